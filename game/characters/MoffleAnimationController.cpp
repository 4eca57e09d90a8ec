/*
 * Turns what a Moffle is doing into animator flags, mirrored scales, clothes sprites, draw order
 * and sounds. Awake caches the animator, the sorters and the unmirrored scale that the pose
 * methods rely on, and Start subscribes to the turntable and to the game's animation switch. The
 * Show methods set poses on request, while Update watches the owning Moffle's drag and fall flags
 * and acts on their changes. A single audio source carries both the looping sound and the one-shot
 * voices, and the flag for a running loop must be cleared before another can begin.
 */
#include "game/characters/MoffleAnimationController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "game/characters/Moffle.h"
#include "game/characters/MoffleRendererSorter.h"
#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/interaction/MovableObject.h"
#include "game/objects/kitchen/Cup.h"
#include "game/objects/living_room/VinylTurntable.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

// The strings are the names these members are found by, so a C++ member can be renamed freely, but
// a changed string breaks whatever refers to it.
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
  t.Field("_reactionVoices", &MoffleAnimationController::_reactionVoices);
  t.Field("_liftVoice", &MoffleAnimationController::_liftVoice);
  t.Field("_landVoices", &MoffleAnimationController::_landVoices);
  t.Field("_landSound", &MoffleAnimationController::_landSound);
  t.Field("_yawnVoice", &MoffleAnimationController::_yawnVoice);
  t.Field("_heldThingSize", &MoffleAnimationController::_heldThingSize);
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
  // Read before any pose has mirrored the transform, since both scales come from it: (0.5, 0.5, 1)
  // gives a mirror of (-0.5, 0.5, 1). The pose methods write these stored values back, so a size
  // set on this transform later lasts only until the next such call.
  _normalVector = transform().localScale();
  _mirrorVector = {-_normalVector.x, _normalVector.y, _normalVector.z};
  _isPlayingLoopSound = false;
  _lastUsedMoffleDirection = MoffleDirection::Front;
  _moffle = gameObject()->GetComponentInParent<Moffle>();
  _lastPosition = transform().position();
}

void MoffleAnimationController::Start() {
  // Two listeners share the event: one switches the animator's dance at once, the other remembers
  // that music is on, so that a jump can be refused and ShowMoffleAsNormal can take the dance up
  // again.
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

// One side pose serves both directions: Left shows it unmirrored, Right flips it through the
// negative x scale, and Front clears ToTheSide. Only the animator's Dance flag is dropped here;
// _isDancingMusicPlaying stays set, so the Moffle dances again once it is shown as normal.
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

// The mirroring is the reverse of sitting: Right is unmirrored and Left is flipped. Front leaves
// the scale as it was.
void MoffleAnimationController::ShowMoffleLaying(MoffleDirection direction) {
  SetBool("Laying", true);
  if (direction == MoffleDirection::Right) transform().SetLocalScale(_normalVector);
  if (direction == MoffleDirection::Left) transform().SetLocalScale(_mirrorVector);
}

void MoffleAnimationController::ShowMoffleInBath() { SetBool("InBath", true); }
void MoffleAnimationController::ShowMoffleWashingHands() { SetBool("WashingHands", true); }

void MoffleAnimationController::ShowMoffleJumping() {
  // _isMoffleJumping stays set until EndJump or ShowMoffleAsNormal clears it, so repeated calls
  // during one jump do not fire the trigger again.
  if (_isDancingMusicPlaying || _isMoffleJumping) return;
  _isMoffleJumping = true;
  SetBool("Jumping", true);
  SetTrigger("Jump");
}

void MoffleAnimationController::EndJump() {
  _isMoffleJumping = false;
  SetBool("Jumping", false);
}

// Leaves every placed pose at once, whichever was active. Sleeping is not among the flags cleared,
// so a sleeper must also be woken through MakeMoffleSleeping(false).
void MoffleAnimationController::ShowMoffleAsNormal() {
  transform().SetLocalScale(_normalVector);
  _isMyffleMirrored = false;
  for (const char* p : {"Sitting", "Laying", "InBath", "WashingHands", "Jumping"}) SetBool(p, false);
  // Restored from the remembered flag instead of being cleared, so a Moffle that leaves its seat
  // keeps hold of its object.
  SetBool("Holding", _isMoffleHoldingAnObject);
  _lastUsedMoffleDirection = MoffleDirection::Front;
  _isMoffleJumping = false;
  SetBool("Dance", _isDancingMusicPlaying);
  StopSound();
}

void MoffleAnimationController::MakeMoffleSleeping(bool sleeping) {
  // Falling asleep in view yawns; waking, or a sleeper put back by its room, does not.
  if (sleeping && !_isSleeping)
    if (Moffle* m = _moffle.Get(); m && m->IsShown()) PlayVoice(_yawnVoice);
  // Stored only after the yawn test, which needs the old value: a second call with true finds the
  // flag already set and stays silent.
  _isSleeping = sleeping;
  SetBool("Sleeping", sleeping);
}

void MoffleAnimationController::SetMoffleToHoldAnObject(bool holding) {
  SetBool("Holding", holding);
  _isMoffleHoldingAnObject = holding;
  if (!holding) StopSound();
}

// The trigger fired is the action's own text, so each action other than NoAction needs an animator
// trigger of that name. A null object still gives the holding pose and the sound, but nothing is
// attached to the hand.
void MoffleAnimationController::GiveObjectToMoffle(MoffleOnDropAction action, MovableObject* object) {
  SetMoffleToHoldAnObject(true);
  if (action != MoffleOnDropAction::NoAction) SetTrigger(ToText(action).c_str());
  _objectMoffleIsHolding = object;
  if (object)
    if (MoffleRendererSorter* hand = _holderObjectMoffleRenderer.Get()) {
      // Attached and zeroed before fitting, because FitHeldThingInHands measures world bounds, and
      // these depend on the new parent's scale and position.
      object->transform().SetParent(&hand->transform());
      object->transform().SetLocalPosition({0, 0, 0});
      FitHeldThingInHands(object);
    }
  UpdateSortingForObjectMoffleIsHolding();
  // Picks one of the first three clips; with fewer than three in the list nothing plays.
  if (_getObjectSounds.size() >= 3)
    if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_getObjectSounds[static_cast<size_t>(Random::Range(0, 3))]);
}

namespace {

// The box of everything a thing shows, in world units.
bool ShownBounds(GameObject* go, Rect& out) {
  bool any = false;
  for (SpriteRenderer* r : go->GetComponentsInChildren<SpriteRenderer>(false)) {
    if (!r->sprite || !r->shown()) continue;
    Rect b = r->WorldBounds();
    // The first box is copied, not merged with an empty one, which would stretch the result to the
    // world's origin. After that the edges are joined: boxes spanning x 1 to 3 and 2 to 5 give x 1
    // and width 4.
    if (!any) {
      out = b;
      any = true;
      continue;
    }
    float x0 = std::min(out.x, b.x), y0 = std::min(out.y, b.y);
    float x1 = std::max(out.x + out.width, b.x + b.width), y1 = std::max(out.y + out.height, b.y + b.height);
    out = {x0, y0, x1 - x0, y1 - y0};
  }
  return any;
}

}  // namespace

// Things are drawn with their pivot where they stand on the floor (a cup's, a duck's bottom);
// in the hands they are held by their middle, and a big one is held smaller, so that whatever
// it is it sits at the chest.
void MoffleAnimationController::FitHeldThingInHands(MovableObject* object) {
  MoffleRendererSorter* hand = _holderObjectMoffleRenderer.Get();
  // A held size of zero or less in either direction turns fitting off, and the object then keeps
  // its scale with its pivot at the hand.
  if (!hand || _heldThingSize.x <= 0 || _heldThingSize.y <= 0) return;
  Rect b;
  if (!ShownBounds(object->gameObject(), b) || b.width <= 0 || b.height <= 0) return;
  Vec3 moffleScale = transform().lossyScale();
  // Taken from y because mirroring changes the sign of x; abs keeps the factor positive whatever
  // the parents do.
  float room = std::abs(moffleScale.y);
  // The tighter direction decides, and the 1 stops small things from being enlarged. With a held
  // size of 1 by 1, a room of 0.5 and a thing 2 wide and 1 high, the candidates are 1, 0.25 and
  // 0.5, so it shrinks to a quarter.
  float fit = std::min({1.0f, _heldThingSize.x * room / b.width, _heldThingSize.y * room / b.height});
  Transform& t = object->transform();
  Vec3 ls = t.localScale();
  t.SetLocalScale({ls.x * fit, ls.y * fit, ls.z});
  // Measured again because scaling about the pivot moves the middle. If the pivot is at y 0, the
  // middle at 0.5 and the hand at 2, the object moves to y 1.5 and its middle lands on the hand.
  if (!ShownBounds(object->gameObject(), b)) return;
  Vec3 at = hand->transform().position();
  Vec3 p = t.position();
  t.SetPosition({p.x + at.x - b.Center().x, p.y + at.y - b.Center().y, p.z});
}

// Copies the hand's layer and order once and does not follow them, so it has to run again after
// the hand's sorting changes.
void MoffleAnimationController::UpdateSortingForObjectMoffleIsHolding() {
  MovableObject* o = _objectMoffleIsHolding.Get();
  MoffleRendererSorter* hand = _holderObjectMoffleRenderer.Get();
  if (o && hand) o->SetSortingForRenderersWithIndex(hand->GetSortingLayer(), hand->GetSortingOrder());
}

// Ends only the Moffle's side of holding. The object is neither detached from the hand nor given
// back its earlier scale here; that is left to the caller.
void MoffleAnimationController::TakeObjectFromMoffle() {
  SetMoffleToHoldAnObject(false);
  _objectMoffleIsHolding = nullptr;
  _cupMoffleIsDrinkingFrom = nullptr;
  StopSound();
}

void MoffleAnimationController::UpdateMoffleHoldingAnimation() {
  SetTrigger("UpdateHolding");
  UpdateSortingForObjectMoffleIsHolding();
}

// Forgets the music as well as stopping the dance; otherwise the next ShowMoffleAsNormal would
// start it again.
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
  // One above the index handed out by the game controller: 4 gives 5, and without a controller the
  // result is 1. With shouldUpdate false the number is stored but the sorters receive only the
  // layer.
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

// No sprite changes here: the flag selects which clothes list the next SetSpriteForSideBodyPart
// call reads.
void MoffleAnimationController::UseDayClothesForMoffle(bool day) {
  _hasDayClothesOn = day;
  SetTrigger("Idle");
}

void MoffleAnimationController::EnableMoffle(bool enable) {
  for (auto* part : {&_moffleTorso, &_moffleLeftLeg, &_moffleRightLeg})
    if (GameObject* go = part->Get()) go->SetActive(enable);
  // Paused, not stopped, so that a looping sound goes on from the same place when the Moffle is
  // shown again.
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
  // PlaySoundForObject refuses to start while this is set, so stopping the source without clearing
  // it would block later loops.
  _isPlayingLoopSound = false;
}

void MoffleAnimationController::PlayRandomToiletSoundOnce() {
  AudioSource* a = _thisAudioSource.Get();
  if (!a || _animationsSounds.size() < 13) return;
  // The size test above guarantees that both index 11 and index 12 exist.
  a->PlayOneShot(_animationsSounds[Random::Range(0, 2) == 0 ? 11 : 12]);
}

void MoffleAnimationController::MoffleDrinksFromCup(Cup* cup) { _cupMoffleIsDrinkingFrom = cup; }

void MoffleAnimationController::MoffleDoneDrinking() {
  // Drinking animations call this at the end of each pass. A cup is drunk up in one: it shows
  // its plain picture again and the Moffle stops gulping and just holds it, in the pose it has.
  Cup* cup = _cupMoffleIsDrinkingFrom.Get();
  if (!cup) return;
  // Cleared on the first pass, so later passes of the same animation return at the null test.
  _cupMoffleIsDrinkingFrom = nullptr;
  cup->SetCupToNormal(true);
  StopSound();
  Animator* a = _thisAnimator.Get();
  if (!a) return;
  std::string_view state = a->currentStateName();
  // Stand_Drink becomes StandHold and SitFront_Drink becomes SitFrontHold. Any other state is left
  // alone, as is a pose whose hold state the controller lacks.
  for (const char* pose : {"Stand", "SitFront", "SitSide"})
    if (state == std::string(pose) + "_Drink") {
      std::string hold = std::string(pose) + "Hold";
      if (a->controller && a->controller->FindState(hold) >= 0) a->Play(hold);
    }
}

// Speed 0 freezes the current frame. Dropping _speedFollowsFinger hands the speed back to this
// method; if the Moffle is still dangling once enabled, Update takes it over again.
void MoffleAnimationController::EnableMoffleAnimation(bool enable) {
  _animationsEnabled = enable;
  _speedFollowsFinger = false;
  if (Animator* a = _thisAnimator.Get()) a->speed = enable ? 1.0f : 0.0f;
  SetColorForMoffle(enable ? MoffleColorValues::normal : MoffleColorValues::disabledColor);
}

// A limb and its clothes move together, or a sleeve could end up on the other side of the body
// from its arm. The body itself does not move.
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
  // The limit is that of the list now worn, as day and night lists may differ in length. An index
  // outside it leaves the present sprite in place.
  if (i < 0 || i >= static_cast<int>(clothes.size())) return;
  const Ref<MoffleRendererSorter>* target = nullptr;
  // Each body part must have a case, since target is dereferenced below without a null test.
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
  // Repeated calls from a looping animation therefore do not restart the clip. Changing to another
  // sound needs StopSound first.
  if (_isPlayingLoopSound) return;
  AudioSource* a = _thisAudioSource.Get();
  if (!a || i < 0 || i >= static_cast<int>(_animationsSounds.size())) return;
  a->SetClip(_animationsSounds[static_cast<size_t>(i)]);
  a->SetLoop(true);
  a->Play();
  _isPlayingLoopSound = true;
}

// ---- Answering a finger --------------------------------------------------------------------

namespace {

// In the order of the voices in _reactionVoices and of the clips' names.
constexpr std::array<std::string_view, 4> kReactions{"Giggle", "Wave", "Blink", "Hop"};

// The state a reaction starts from: a reaction's own state, a dance or a getting-up count as
// standing; a state with no reactions of its own (lying, bouncing, dangling) gives none.
std::string_view ReactingState(std::string_view state) {
  // React_SitFront_Wave loses its six-character prefix and is then cut at the last underscore,
  // leaving SitFront. Without this, a tap during a reaction would look for reactions to the
  // reaction. The result is a view into the text passed in.
  if (state.starts_with("React_")) {
    state.remove_prefix(6);
    state = state.substr(0, state.rfind('_'));
  }
  if (state == "Dance" || state == "GetUp" || state == "Land") return "Stand";
  return state;
}

}  // namespace

void MoffleAnimationController::PlayVoice(const AudioClip* clip) {
  if (AudioSource* a = _thisAudioSource.Get(); a && clip) a->PlayOneShot(clip);
}

void MoffleAnimationController::ReactToTap() {
  Animator* a = _thisAnimator.Get();
  if (!a || !a->controller) return;
  std::string_view base = ReactingState(a->currentStateName());
  std::array<int, kReactions.size()> choices{};
  size_t n = 0;
  std::string name;
  for (size_t i = 0; i < kReactions.size(); ++i) {
    // Leaving out the previous reaction is what keeps two taps in a row from giving the same
    // answer.
    if (static_cast<int>(i) == _lastReaction) continue;
    name.assign("React_").append(base).append("_").append(kReactions[i]);
    if (a->controller->FindState(name) >= 0) choices[n++] = static_cast<int>(i);
  }
  if (n == 0) {
    // Nothing else this pose can do (a Moffle bouncing on a bed, or with one reaction left):
    // still a voice, never the last one.
    for (size_t i = 0; i < kReactions.size(); ++i)
      if (static_cast<int>(i) != _lastReaction) choices[n++] = static_cast<int>(i);
    _lastReaction = choices[static_cast<size_t>(Random::Range(0, static_cast<int>(n)))];
  } else {
    _lastReaction = choices[static_cast<size_t>(Random::Range(0, static_cast<int>(n)))];
    // Built afresh because the search loop left the last candidate it tried in name, not the one
    // drawn.
    name.assign("React_").append(base).append("_").append(kReactions[static_cast<size_t>(_lastReaction)]);
    a->Play(name);
  }
  if (_lastReaction < static_cast<int>(_reactionVoices.size()))
    PlayVoice(_reactionVoices[static_cast<size_t>(_lastReaction)]);
}

void MoffleAnimationController::Update() {
  // Weight: held by a finger (or falling after it) the Moffle dangles, its legs swinging faster
  // the faster the finger moves; it squeals as it is lifted and lands with a thump and a word.
  // A Moffle standing about costs two flags a frame.
  Moffle* m = _moffle.Get();
  if (!m) return;
  bool shown = m->IsShown();
  bool dragged = shown && m->IsBeingDragged();
  bool airborne = shown && (dragged || m->IsFalling());
  // The two remembered flags keep the method running for one more frame after the fall or the hold
  // ends, so that the landing is noticed and the animator's speed is put back.
  if (!airborne && !_wasAirborne && !_speedFollowsFinger) return;
  Animator* a = _thisAnimator.Get();
  if (!a) return;
  if (dragged && !_wasDragged) PlayVoice(_liftVoice);
  // Position and speed restart at each change, so movement made before the lift does not count as
  // finger speed.
  if (airborne != _wasAirborne) {
    a->SetBool("Lifted", airborne);
    _lastPosition = transform().position();
    _fingerSpeed = 0;
  }
  // Being hidden or set on furniture also ends the airborne state, but neither counts as a
  // landing. The old flags must be read before the lines below overwrite them.
  if (_wasAirborne && !airborne && shown && !m->IsCurrentlyPlacedOnObject()) Landed();
  _wasDragged = dragged;
  _wasAirborne = airborne;

  Vec3 p = transform().position();
  float dt = Time::deltaTime();
  if (dt > 0) {
    Vec3 d = p - _lastPosition;
    float speed = std::sqrt(d.x * d.x + d.y * d.y) / dt;
    // Moves part of the way to the measured speed so the legs do not jerk. At 60 frames a second
    // the share is 0.1, so a jump from 0 to 10 first gives 1; the cap prevents overshooting when a
    // frame lasts longer than a sixth of a second.
    _fingerSpeed += (speed - _fingerSpeed) * std::min(1.0f, dt * 6);
  }
  // Kept up to date even while frozen, so that thawing does not turn the distance covered
  // meanwhile into a burst of speed.
  _lastPosition = p;
  if (!_animationsEnabled) return;  // frozen by a close-up: its speed stays 0
  bool follow = airborne && a->IsInState("Dangle");
  if (follow) {
    // A still finger gives 0.8, a speed of 5 gives 1.4, and from about 13.3 upwards the limit of
    // 2.4 holds.
    a->speed = Clamp(0.8f + 0.12f * _fingerSpeed, 0.8f, 2.4f);
  } else if (_speedFollowsFinger) {
    // Runs once on leaving Dangle, as the flag is cleared just below; otherwise the next animation
    // would keep the dangling speed.
    a->speed = 1;
  }
  _speedFollowsFinger = follow;
}

void MoffleAnimationController::Landed() {
  // A state other than Dangle is not interrupted, though the thump and the voice still play.
  if (Animator* a = _thisAnimator.Get(); a && a->IsInState("Dangle")) a->Play("Land");
  PlayVoice(_landSound);
  size_t n = _landVoices.size();
  if (n == 0) return;
  int i = Random::Range(0, static_cast<int>(n));
  // A repeated draw moves on to the next voice: with three voices and 2 drawn twice, (2 + 1) % 3
  // gives 0. A lone voice has to repeat.
  if (n > 1 && i == _lastLandVoice) i = (i + 1) % static_cast<int>(n);
  _lastLandVoice = i;
  PlayVoice(_landVoices[static_cast<size_t>(i)]);
}

}  // namespace moffles
