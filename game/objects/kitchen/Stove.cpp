/*
 * Keeps the stove's wood count and fire flag, and makes the pictures, flame, light and sound
 * follow them. Wood arrives through the drop event, a burning lighter through the hover event, and
 * a tap on the burning stove clears both. StoreInMemory copies the two values to the
 * GameController, and Start rebuilds the stove from that copy. TurnOnFire and TurnOffFire store
 * the count together with the flag, so the count has to be right before either is called.
 */
#include "game/objects/kitchen/Stove.h"

#include "game/core/GameController.h"
#include "game/interaction/DragableObject.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "game/objects/kitchen/Lighter.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Stove::Describe(TypeInfo<Stove>& t) {
  t.Field("_firewoods", &Stove::_firewoods);
  t.Field("_scaleForOneWood", &Stove::_scaleForOneWood);
  t.Field("_scaleForTwoWood", &Stove::_scaleForTwoWood);
  t.Field("_scaleForThreeWood", &Stove::_scaleForThreeWood);
  t.Field("_lightRangeForOneWood", &Stove::_lightRangeForOneWood);
  t.Field("_lightRangeForTwoWood", &Stove::_lightRangeForTwoWood);
  t.Field("_lightRangeForThreeWood", &Stove::_lightRangeForThreeWood);
  t.Field("_placeFirewoodInStoveSound", &Stove::_placeFirewoodInStoveSound);
  t.Field("_knockOnColdStoveSound", &Stove::_knockOnColdStoveSound);
  t.Field("_putOutFireSound", &Stove::_putOutFireSound);
}
MOFFLES_COMPONENT(Stove);

void Stove::Awake() {
  // This cached size is the bound for the index checks below, so the list has to be filled before
  // Awake and keep its length afterwards.
  _numberOfFirewoodSprites = static_cast<int32_t>(_firewoods.size());
  _thisStoveDrop = GetComponent<ReceiveDropEffect>();
  _thisStoveHover = GetComponent<ReceiveHoverEffect>();
  // The flame is found by position as the fourth child, so the order of the children matters. With
  // three or fewer there is no flame, and the code that uses it skips it.
  if (transform().childCount() > 3) _fireInStove = transform().GetChild(3)->gameObject()->GetComponent<SpriteRenderer>();
  _fireLight = gameObject()->GetComponentInChildren<Light2D>(true);
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void Stove::Start() {
  if (ReceiveDropEffect* d = _thisStoveDrop.Get()) d->dropObjectEvent.Add(this, &Stove::DroppedOnStove);
  if (ReceiveHoverEffect* h = _thisStoveHover.Get()) h->hoverObjectEvent.Add(this, &Stove::HoverOverStove);
  GameController* gc = GameController::Instance();
  if (gc) {
    gc->changeObjectCollidersEvent.Add(this, &Stove::EnableCollider);
    // Applied once by hand, so that a state set before the stove subscribed is not missed.
    EnableCollider(gc->ObjectCollidersEnabled());
  }
  HideAllFirewood();
  // Read before the fire is switched below: both branches end in StoreInMemory, which would
  // otherwise write a count of 0 over the remembered wood.
  _numberOfFirewoodInStove = gc ? gc->numberOfFirewoodsInStove : 0;
  if (_numberOfFirewoodInStove > 0) EnableFirewoodAtIndex(_numberOfFirewoodInStove - 1, true);
  if (gc && gc->isFireInStoveOn)
    TurnOnFire(_numberOfFirewoodInStove);
  else
    TurnOffFire();
}

void Stove::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

// Scans all the pictures and keeps the highest index that is shown, so it reports what is on
// screen and not what the count says.
int Stove::ShownFirewoodPicture() const {
  int shown = -1;
  for (int i = 0; i < _numberOfFirewoodSprites; ++i)
    if (SpriteRenderer* r = _firewoods[static_cast<size_t>(i)].Get(); r && r->shown()) shown = i;
  return shown;
}

SpriteRenderer* Stove::Flame() const { return _fireInStove.Get(); }
Light2D* Stove::FireLight() const { return _fireLight.Get(); }
AudioSource* Stove::FireSound() const { return _thisAudioSource.Get(); }

// Each picture stands for the whole pile, so showing one hides the one below it: index 2 replaces
// index 1. Only that one neighbour is hidden, which is enough while wood is added piece by piece;
// a jump needs HideAllFirewood first, as in Start.
void Stove::EnableFirewoodAtIndex(int index, bool enable) {
  if (index < 0 || index >= _numberOfFirewoodSprites) return;
  if (SpriteRenderer* r = _firewoods[static_cast<size_t>(index)].Get()) r->SetShown(enable);
  if (enable && index > 0)
    if (SpriteRenderer* r = _firewoods[static_cast<size_t>(index - 1)].Get()) r->SetShown(false);
}

void Stove::HideAllFirewood() {
  for (const Ref<SpriteRenderer>& w : _firewoods)
    if (SpriteRenderer* r = w.Get()) r->SetShown(false);
}

void Stove::StoreInMemory() {
  if (GameController* gc = GameController::Instance()) {
    gc->numberOfFirewoodsInStove = _numberOfFirewoodInStove;
    gc->isFireInStoveOn = _isOnFire;
  }
}

void Stove::DroppedOnStove(GameObject* object) {
  if (!object || !object->GetComponent<DragableObject>()) return;
  if (_numberOfFirewoodInStove >= kMostFirewood) return;  // full: refused without a sound
  // The count goes up before everything else because the picture and the fire are derived from it.
  // A third piece on a burning stove shows picture 2, hides picture 1 and, with the default
  // fields, brings the flame to scale 1.0 and the light to range 50.
  ++_numberOfFirewoodInStove;
  StoreInMemory();
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_placeFirewoodInStoveSound);
  EnableFirewoodAtIndex(_numberOfFirewoodInStove - 1, true);
  if (_isOnFire) TurnOnFire(_numberOfFirewoodInStove);
}

void Stove::HoverOverStove(GameObject* object, bool isOver) {
  // Only the start of a hover over a cold stove with wood in it can light the fire; the lighter
  // must already be burning at that moment.
  if (!isOver || !object || _isOnFire || _numberOfFirewoodInStove < 1) return;
  Lighter* lighter = object->GetComponent<Lighter>();
  if (!lighter || !lighter->IsFireOn()) return;
  TurnOnFire(_numberOfFirewoodInStove);
}

// Serves both to light the fire and to make it grow. Two pieces give, with the default fields,
// scale 0.8, range 30 and volume 0.2. A count outside 1 to 3 gives scale 0 and leaves the light's
// range and the volume as they were.
void Stove::TurnOnFire(int pieces) {
  Light2D* light = _fireLight.Get();
  AudioSource* sound = _thisAudioSource.Get();
  float scale = 0;
  switch (pieces) {
    case 1: scale = _scaleForOneWood; break;
    case 2: scale = _scaleForTwoWood; break;
    case 3: scale = _scaleForThreeWood; break;
    default: break;
  }
  if (pieces >= 1 && pieces <= 3) {
    static constexpr float kVolumes[] = {0.1f, 0.2f, 0.3f};
    const float ranges[] = {_lightRangeForOneWood, _lightRangeForTwoWood, _lightRangeForThreeWood};
    if (light) light->range = ranges[pieces - 1];
    if (sound) sound->SetVolume(kVolumes[pieces - 1]);
  }
  _scaledVector = {scale, scale, scale};
  if (SpriteRenderer* flame = _fireInStove.Get()) {
    flame->transform().SetLocalScale(_scaledVector);
    flame->SetShown(true);
  }
  if (light) light->SetEnabled(true);
  // Taken before the flag is set, since it tells a new fire from a growing one when the sound is
  // started below.
  bool wasBurning = _isOnFire;
  _isOnFire = true;
  StoreInMemory();
  // A growing fire keeps crackling: starting the loop again would be heard as a jump.
  if (sound && !wasBurning) sound->Play();
}

void Stove::TurnOffFire() {
  _scaledVector = {0, 0, 0};
  if (SpriteRenderer* flame = _fireInStove.Get()) {
    flame->transform().SetLocalScale(_scaledVector);
    flame->SetShown(false);
  }
  if (Light2D* l = _fireLight.Get()) l->SetEnabled(false);
  _isOnFire = false;
  StoreInMemory();
  if (AudioSource* a = _thisAudioSource.Get()) a->Stop();
}

void Stove::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  if (!_isOnFire) {
    if (_knockOnColdStoveSound)
      if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_knockOnColdStoveSound);
    return;
  }
  HideAllFirewood();
  // Cleared before TurnOffFire, which stores the count along with the flag. The sound for putting
  // out the fire comes last because TurnOffFire stops the same audio source.
  _numberOfFirewoodInStove = 0;
  TurnOffFire();
  if (_putOutFireSound)
    if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_putOutFireSound);
}

}  // namespace moffles
