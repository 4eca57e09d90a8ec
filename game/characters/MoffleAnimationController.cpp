#include "game/characters/MoffleAnimationController.h"

#include "game/characters/MoffleRendererSorter.h"
#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/interaction/MovableObject.h"
#include "game/objects/living_room/VinylTurntable.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

void MoffleAnimationController::Describe(TypeInfo<MoffleAnimationController>& t) {
  RegisterEnum<MoffleBodyPart>({{"LeftArm", MoffleBodyPart::LeftArm},
                                {"RightArm", MoffleBodyPart::RightArm},
                                {"LeftLeg", MoffleBodyPart::LeftLeg},
                                {"RightLeg", MoffleBodyPart::RightLeg},
                                {"Body", MoffleBodyPart::Body}});
  t.Field("_dayClothes", &MoffleAnimationController::_dayClothes);
  t.Field("_nightClothes", &MoffleAnimationController::_nightClothes);
  t.Field("_moffleTorso", &MoffleAnimationController::_moffleTorso);
  t.Field("_moffleLeftLeg", &MoffleAnimationController::_moffleLeftLeg);
  t.Field("_moffleRightLeg", &MoffleAnimationController::_moffleRightLeg);
  t.Field("_moffleObject", &MoffleAnimationController::_moffleObject);
  t.Field("_leftArmF", &MoffleAnimationController::_leftArmF);
  t.Field("_rightArmF", &MoffleAnimationController::_rightArmF);
  t.Field("_leftFootF", &MoffleAnimationController::_leftFootF);
  t.Field("_rightFootF", &MoffleAnimationController::_rightFootF);
  t.Field("_leftArmClothesF", &MoffleAnimationController::_leftArmClothesF);
  t.Field("_rightArmClothesF", &MoffleAnimationController::_rightArmClothesF);
  t.Field("_leftFootClothesF", &MoffleAnimationController::_leftFootClothesF);
  t.Field("_rightFootClothesF", &MoffleAnimationController::_rightFootClothesF);
  t.Field("_bodyClothesF", &MoffleAnimationController::_bodyClothesF);
  t.Field("_holderObjectMoffleRenderer", &MoffleAnimationController::_holderObjectMoffleRenderer);
  t.Field("_animationsSounds", &MoffleAnimationController::_animationsSounds);
  t.Field("_getObjectSounds", &MoffleAnimationController::_getObjectSounds);
  t.Method("SetBodyPartToFront", &MoffleAnimationController::SetBodyPartToFront);
  t.Method("SetBodyPartToBack", &MoffleAnimationController::SetBodyPartToBack);
  t.Method("SetSpriteForBody", &MoffleAnimationController::SetSpriteForBody);
  t.Method("SetSpriteForLeftArm", &MoffleAnimationController::SetSpriteForLeftArm);
  t.Method("SetSpriteForRightArm", &MoffleAnimationController::SetSpriteForRightArm);
  t.Method("SetSpriteForLeftLeg", &MoffleAnimationController::SetSpriteForLeftLeg);
  t.Method("SetSpriteForRightLeg", &MoffleAnimationController::SetSpriteForRightLeg);
  t.Method("SetSoundForObject", &MoffleAnimationController::SetSoundForObject);
  t.Method("MoffleDoneDrinking", &MoffleAnimationController::MoffleDoneDrinking);
}
MOFFLES_COMPONENT(MoffleAnimationController);

Animator* MoffleAnimationController::ThisAnimator() const { return _thisAnimator.Get(); }

void MoffleAnimationController::Awake() {
  _thisAnimator = gameObject()->GetComponentInChildren<Animator>(true);
  _allMoffleRendererSorters.clear();
  for (MoffleRendererSorter* s : gameObject()->GetComponentsInChildren<MoffleRendererSorter>(true))
    _allMoffleRendererSorters.emplace_back(s);
  _numberOfMoffleRendererSorters = static_cast<int32_t>(_allMoffleRendererSorters.size());
  _thisAudioSource = GetComponent<AudioSource>();
  _hasDayClothesOn = true;
  _normalVector = transform().localScale();
  _mirrorVector = {-_normalVector.x, _normalVector.y, _normalVector.z};
  _isPlayingLoopSound = false;
  _lastUsedMoffleDirection = MoffleDirection::Front;
}

void MoffleAnimationController::Start() {
  VinylTurntable::playingMusicEvent.Add(this, &MoffleAnimationController::ShouldTheMoffleDance);
  VinylTurntable::playingMusicEvent.Add(this, &MoffleAnimationController::CheckIfDanceMusicIsPlaying);
  if (GameController* gc = GameController::Instance())
    gc->enableMoffleAnimationsEvent.Add(this, &MoffleAnimationController::EnableMoffleAnimation);
}

void MoffleAnimationController::SetBool(const char* name, bool v) {
  if (Animator* a = _thisAnimator.Get()) a->SetBool(name, v);
}
void MoffleAnimationController::SetTrigger(const char* name) {
  if (Animator* a = _thisAnimator.Get()) a->SetTrigger(name);
}

void MoffleAnimationController::ShouldTheMoffleDance(bool playing) { SetBool("Dance", playing); }
void MoffleAnimationController::CheckIfDanceMusicIsPlaying(bool playing) { _isDancingMusicPlaying = playing; }

void MoffleAnimationController::ShowMoffleSitting(MoffleDirection direction) {
  if (_isDancingMusicPlaying) SetBool("Dance", false);
  SetBool("Sitting", true);
  _lastUsedMoffleDirection = direction;
  switch (direction) {
    case MoffleDirection::Right:
      transform().SetLocalScale(_mirrorVector);
      SetBool("ToTheSide", true);
      _isMyffleMirrored = true;
      break;
    case MoffleDirection::Front:
      transform().SetLocalScale(_normalVector);
      SetBool("ToTheSide", false);
      _isMyffleMirrored = false;
      break;
    case MoffleDirection::Left:
      transform().SetLocalScale(_normalVector);
      SetBool("ToTheSide", true);
      _isMyffleMirrored = false;
      break;
  }
}

void MoffleAnimationController::ShowMoffleLaying(MoffleDirection direction) {
  SetBool("Laying", true);
  if (direction == MoffleDirection::Right) transform().SetLocalScale(_normalVector);
  if (direction == MoffleDirection::Left) transform().SetLocalScale(_mirrorVector);
}

void MoffleAnimationController::ShowMoffleInBath() { SetBool("InBath", true); }
void MoffleAnimationController::ShowMoffleWashingHands() { SetBool("WashingHands", true); }

void MoffleAnimationController::ShowMoffleJumping() {
  if (_isDancingMusicPlaying || _isMoffleJumping) return;
  _isMoffleJumping = true;
  SetBool("Jumping", true);
  SetTrigger("Jump");
}

void MoffleAnimationController::EndJump() {
  _isMoffleJumping = false;
  SetBool("Jumping", false);
}

void MoffleAnimationController::ShowMoffleAsNormal() {
  transform().SetLocalScale(_normalVector);
  _isMyffleMirrored = false;
  for (const char* p : {"Sitting", "Laying", "InBath", "WashingHands", "Jumping"}) SetBool(p, false);
  SetBool("Holding", _isMoffleHoldingAnObject);
  _lastUsedMoffleDirection = MoffleDirection::Front;
  _isMoffleJumping = false;
  SetBool("Dance", _isDancingMusicPlaying);
  StopSound();
}

void MoffleAnimationController::MakeMoffleSleeping(bool sleeping) { SetBool("Sleeping", sleeping); }

void MoffleAnimationController::SetMoffleToHoldAnObject(bool holding) {
  SetBool("Holding", holding);
  _isMoffleHoldingAnObject = holding;
  if (!holding) StopSound();
}

void MoffleAnimationController::GiveObjectToMoffle(MoffleOnDropAction action, MovableObject* object) {
  SetMoffleToHoldAnObject(true);
  if (action != MoffleOnDropAction::NoAction) SetTrigger(ToText(action).c_str());
  _objectMoffleIsHolding = object;
  if (object)
    if (MoffleRendererSorter* hand = _holderObjectMoffleRenderer.Get()) {
      object->transform().SetParent(&hand->transform());
      object->transform().SetLocalPosition({0, 0, 0});
    }
  UpdateSortingForObjectMoffleIsHolding();
  if (_getObjectSounds.size() >= 3)
    if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_getObjectSounds[static_cast<size_t>(Random::Range(0, 3))]);
}

void MoffleAnimationController::UpdateSortingForObjectMoffleIsHolding() {
  MovableObject* o = _objectMoffleIsHolding.Get();
  MoffleRendererSorter* hand = _holderObjectMoffleRenderer.Get();
  if (o && hand) o->SetSortingForRenderersWithIndex(hand->GetSortingLayer(), hand->GetSortingOrder());
}

void MoffleAnimationController::TakeObjectFromMoffle() {
  SetMoffleToHoldAnObject(false);
  _objectMoffleIsHolding = nullptr;
  StopSound();
}

void MoffleAnimationController::UpdateMoffleHoldingAnimation() {
  SetTrigger("UpdateHolding");
  UpdateSortingForObjectMoffleIsHolding();
}

void MoffleAnimationController::StopMoffleDance() {
  _isDancingMusicPlaying = false;
  SetBool("Dance", false);
}

void MoffleAnimationController::SetColorForMoffle(Color c) {
  for (auto& r : _allMoffleRendererSorters)
    if (MoffleRendererSorter* s = r.Get())
      if (s->enabled()) s->SetColor(c);
}

void MoffleAnimationController::SetSortingLayerForMoffle(SortingLayers layer, bool shouldUpdate) {
  GameController* gc = GameController::Instance();
  _currentAddedSortingIndex = (gc ? gc->GetPlacedMoffleSortingIndex() : 0) + 1;
  if (_allMoffleRendererSorters.empty()) return;
  MoffleRendererSorter* main = _moffleObject.Get();
  for (auto& r : _allMoffleRendererSorters) {
    MoffleRendererSorter* s = r.Get();
    if (!s) continue;
    s->SetSortingLayer(layer);
    if (main) main->SetSortingLayer(layer);
    if (shouldUpdate) {
      s->UpdateSortingOrder(_currentAddedSortingIndex);
      if (main) main->UpdateSortingOrder(_currentAddedSortingIndex);
    }
  }
}

void MoffleAnimationController::UseDayClothesForMoffle(bool day) {
  _hasDayClothesOn = day;
  SetTrigger("Idle");
}

void MoffleAnimationController::EnableMoffle(bool enable) {
  for (auto* part : {&_moffleTorso, &_moffleLeftLeg, &_moffleRightLeg})
    if (GameObject* go = part->Get()) go->SetActive(enable);
  PauseSound(!enable);
}

std::vector<GameObject*> MoffleAnimationController::ShownParts() const {
  std::vector<GameObject*> parts;
  for (auto* part : {&_moffleTorso, &_moffleLeftLeg, &_moffleRightLeg})
    if (GameObject* go = part->Get()) parts.push_back(go);
  return parts;
}

void MoffleAnimationController::PauseSound(bool pause) {
  AudioSource* a = _thisAudioSource.Get();
  if (!a) return;
  if (pause)
    a->Pause();
  else
    a->UnPause();
}

void MoffleAnimationController::StopSound() {
  if (AudioSource* a = _thisAudioSource.Get()) {
    a->SetLoop(false);
    a->Stop();
  }
  _isPlayingLoopSound = false;
}

void MoffleAnimationController::PlayRandomToiletSoundOnce() {
  AudioSource* a = _thisAudioSource.Get();
  if (!a || _animationsSounds.size() < 13) return;
  a->PlayOneShot(_animationsSounds[Random::Range(0, 2) == 0 ? 11 : 12]);
}

void MoffleAnimationController::MoffleDoneDrinking() {
  // Drinking animations call this at their end; the kitchen's cups listen for it once they exist.
}

void MoffleAnimationController::EnableMoffleAnimation(bool enable) {
  if (Animator* a = _thisAnimator.Get()) a->speed = enable ? 1.0f : 0.0f;
  SetColorForMoffle(enable ? MoffleColorValues::normal : MoffleColorValues::disabledColor);
}

void MoffleAnimationController::SetLayerForBodyPart(MoffleBodyPart part, bool toFront) {
  auto move = [toFront](const Ref<MoffleRendererSorter>& a, const Ref<MoffleRendererSorter>& b) {
    if (MoffleRendererSorter* s = a.Get()) s->MoveRendererToFront(toFront);
    if (MoffleRendererSorter* s = b.Get()) s->MoveRendererToFront(toFront);
  };
  switch (part) {
    case MoffleBodyPart::LeftArm: move(_leftArmF, _leftArmClothesF); break;
    case MoffleBodyPart::RightArm: move(_rightArmF, _rightArmClothesF); break;
    case MoffleBodyPart::LeftLeg: move(_leftFootF, _leftFootClothesF); break;
    case MoffleBodyPart::RightLeg: move(_rightFootF, _rightFootClothesF); break;
    case MoffleBodyPart::Body: break;
  }
}

void MoffleAnimationController::SetSpriteForSideBodyPart(MoffleBodyPart part, int i) {
  const auto& clothes = _hasDayClothesOn ? _dayClothes : _nightClothes;
  if (i < 0 || i >= static_cast<int>(clothes.size())) return;
  const Ref<MoffleRendererSorter>* target = nullptr;
  switch (part) {
    case MoffleBodyPart::LeftArm: target = &_leftArmClothesF; break;
    case MoffleBodyPart::RightArm: target = &_rightArmClothesF; break;
    case MoffleBodyPart::LeftLeg: target = &_leftFootClothesF; break;
    case MoffleBodyPart::RightLeg: target = &_rightFootClothesF; break;
    case MoffleBodyPart::Body: target = &_bodyClothesF; break;
  }
  if (MoffleRendererSorter* s = target->Get()) s->SetClothesSprite(clothes[static_cast<size_t>(i)]);
}

void MoffleAnimationController::PlaySoundForObject(int i) {
  if (_isPlayingLoopSound) return;
  AudioSource* a = _thisAudioSource.Get();
  if (!a || i < 0 || i >= static_cast<int>(_animationsSounds.size())) return;
  a->SetClip(_animationsSounds[static_cast<size_t>(i)]);
  a->SetLoop(true);
  a->Play();
  _isPlayingLoopSound = true;
}

}  // namespace moffles
