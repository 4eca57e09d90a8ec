/*
 * Keeps one hanging piece of clothing showing the outfit its Moffle is not wearing. Start asks the
 * GameController which outfit is worn, and that one flag then decides both the sprite and the
 * spot. A drag lifts the piece to the MovedObject layer with its collider off; a drop its Moffle
 * accepts flips the flag, stores it and dresses the Moffle. The drop has to be handled before
 * OnEndDrag, which puts the piece back and starts the shake if it was refused.
 */
#include "game/characters/MoffleClothes.h"

#include <cmath>

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/core/GameController.h"
#include "game/interaction/RendererSorter.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

namespace {
constexpr float kShakeTime = 0.4f;
}

void MoffleClothes::Describe(TypeInfo<MoffleClothes>& t) {
  t.Field("_thisClothesBelongsTo", &MoffleClothes::_thisClothesBelongsTo);
  t.Field("_normalClothesSprite", &MoffleClothes::_normalClothesSprite);
  t.Field("_nightClothesSprite", &MoffleClothes::_nightClothesSprite);
  t.Field("_takeClothesSound", &MoffleClothes::_takeClothesSound);
  t.Field("_refusedClothesSound", &MoffleClothes::_refusedClothesSound);
  t.Field("_positionForNormalClothes", &MoffleClothes::_positionForNormalClothes);
}
MOFFLES_COMPONENT(MoffleClothes);

void MoffleClothes::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisRendererSorter = GetComponent<RendererSorter>();
  _thisAudioSource = GetComponent<AudioSource>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  // The place the piece has in the scene serves as the night clothes' spot, so it must be read
  // before SetPositionForClothes first moves the piece.
  _positionForNightClothes = transform().localPosition();
}

void MoffleClothes::Start() {
  GameController* gc = GameController::Instance();
  if (gc) {
    _isMoffleUsingNormalClothes = gc->GetMoffleUsingNormalClothes(_thisClothesBelongsTo);
    gc->changeObjectCollidersEvent.Add(this, &MoffleClothes::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
  SetPositionForClothes();
  UpdateClothesSprite();
}

void MoffleClothes::Update() {
  if (_shakeLeft <= 0) return;
  _shakeLeft -= Time::deltaTime();
  // A frame can step past the end, so time and tilt are both set to zero here instead of keeping
  // their last values.
  if (_shakeLeft <= 0) {
    _shakeLeft = 0;
    transform().SetEulerAngles({0, 0, 0});
    return;
  }
  // A quick no-no wiggle about the hook, dying away.
  float t = kShakeTime - _shakeLeft;
  // Six swings a second with fading strength: after 1/24 s the sine is 1 and 0.358 of the 0.4 s is
  // left, so the angle is 9 * 0.896, about 8.1.
  float angle = 9.0f * (_shakeLeft / kShakeTime) * std::sin(t * 2.0f * 3.14159265f * 6.0f);
  transform().SetEulerAngles({0, 0, angle});
}

void MoffleClothes::OnBeginDrag(PointerEventData&) {
  ++_dragsCounted;
  _isBeingDragged = true;
  _refusedOnThisDrag = false;
  _shakeLeft = 0;
  transform().SetEulerAngles({0, 0, 0});
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_takeClothesSound);
  if (RendererSorter* s = _thisRendererSorter.Get())
    s->SetStortingLayerForSpriteRendererUsingNewIndex(SortingLayers::MovedObject, false);
  EnableCollider(false);
}

void MoffleClothes::OnDrag(PointerEventData& data) {
  if (!_isBeingDragged) return;
  GameController* gc = GameController::Instance();
  if (!gc) return;
  Vec3 p = gc->ConvertScreenToWorldCoordinate({data.position, 0});
  p.z = -1;
  transform().SetPosition(p);
}

void MoffleClothes::OnEndDrag(PointerEventData&) {
  if (_dragsCounted == 0) return;
  --_dragsCounted;
  if (_dragsCounted > 0) return;  // another finger still holds the piece
  // Cleared before ResetClothes, because EnableCollider keeps the collider off as long as this is
  // set.
  _isBeingDragged = false;
  ResetClothes();
  if (_refusedOnThisDrag) {
    _refusedOnThisDrag = false;
    _shakeLeft = kShakeTime;
    if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_refusedClothesSound);
  }
}

void MoffleClothes::ResetClothes() {
  SetPositionForClothes();
  if (RendererSorter* s = _thisRendererSorter.Get())
    s->SetStortingLayerForSpriteRendererUsingNewIndex(SortingLayers::PlacedBackgroundObject, false);
  GameController* gc = GameController::Instance();
  EnableCollider(!gc || gc->ObjectCollidersEnabled());
}

bool MoffleClothes::DroppedClothesOnMoffle(Moffle* moffle) {
  if (!moffle) return false;
  // Only this refusal sets the flag, so a null Moffle above leads to no shake.
  if (moffle->NameOfMoffle() != _thisClothesBelongsTo || !moffle->CanMoffleGetClothesOn()) {
    _refusedOnThisDrag = true;
    return false;
  }
  // Flips the flag first so that the Moffle gets the new state: with day clothes on, true becomes
  // false and UseDayClothesForMoffle(false) follows.
  SwitchClothes();
  if (MoffleAnimationController* a = moffle->AnimationController())
    a->UseDayClothesForMoffle(_isMoffleUsingNormalClothes);
  return true;
}

void MoffleClothes::SwitchClothes() {
  _isMoffleUsingNormalClothes = !_isMoffleUsingNormalClothes;
  if (GameController* gc = GameController::Instance())
    gc->SetMoffleUsingNormalClothes(_thisClothesBelongsTo, _isMoffleUsingNormalClothes);
  SetPositionForClothes();
  UpdateClothesSprite();
}

void MoffleClothes::UpdateClothesSprite() {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get())
    r->sprite = _isMoffleUsingNormalClothes ? _nightClothesSprite : _normalClothesSprite;
}

void MoffleClothes::SetPositionForClothes() {
  transform().SetLocalPosition(_isMoffleUsingNormalClothes ? _positionForNightClothes
                                                           : _positionForNormalClothes);
}

void MoffleClothes::EnableCollider(bool enable) {
  // The controller's event can arrive in mid-drag; the second condition stops it from turning the
  // collider back on under the finger.
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable && !_isBeingDragged);
}

}  // namespace moffles
