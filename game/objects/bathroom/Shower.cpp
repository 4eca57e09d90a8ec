#include "game/objects/bathroom/Shower.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/ClickedOnObjectPart.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/PressedDownOnObject.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/objects/bathroom/BathroomToy.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/SingleInstance.h"

namespace moffles {

Ref<Shower> Shower::_instance;
bool Shower::_hasMoffleInsideBathTube = false;

void Shower::Describe(TypeInfo<Shower>& t) {
  t.Field("_bathTubPlug", &Shower::_bathTubPlug);
  t.Field("_showerWaters", &Shower::_showerWaters);
  t.Field("_bathTubWaters", &Shower::_bathTubWaters);
  t.Field("_clickedOnShowerheadWater", &Shower::_clickedOnShowerheadWater);
  t.Field("_clickedOnSoapBottle", &Shower::_clickedOnSoapBottle);
  t.Field("_pressedDownOnBathTubPlug", &Shower::_pressedDownOnBathTubPlug);
  t.Field("_soapBubbleAnimator", &Shower::_soapBubbleAnimator);
  t.Field("_showerheadAudioSource", &Shower::_showerheadAudioSource);
  t.Field("_bathTubPlugAudioSource", &Shower::_bathTubPlugAudioSource);
  t.Field("_showerheadSound", &Shower::_showerheadSound);
  t.Field("_bathTubPlugOffWithWaterSound", &Shower::_bathTubPlugOffWithWaterSound);
  t.Field("_bathTubPlugOffNOWaterSound", &Shower::_bathTubPlugOffNOWaterSound);
  t.Field("_bathTubPlugInSound", &Shower::_bathTubPlugInSound);
  t.Field("_soapSound", &Shower::_soapSound);
  t.Field("_toySplashSound", &Shower::_toySplashSound);
  t.Field("_offsetPosition", &Shower::_offsetPosition);
  t.Field("_waterRenderer", &Shower::_waterRenderer);
  t.Field("_rimLeft", &Shower::_rimLeft);
  t.Field("_rimRight", &Shower::_rimRight);
  t.Field("_toyWaterLevel", &Shower::_toyWaterLevel);
  t.Field("_toyBottomLevel", &Shower::_toyBottomLevel);
  t.Field("_tubTop", &Shower::_tubTop);
  t.Method("HideWater", &Shower::HideWater);
}
MOFFLES_COMPONENT(Shower);

namespace {
GameObject* ChildOf(GameObject* go, int i) {
  if (!go || go->transform().childCount() <= i) return nullptr;
  return go->transform().GetChild(i)->gameObject();
}
void Show(const Ref<SpriteRenderer>& r, bool shown) {
  if (SpriteRenderer* s = r.Get()) s->SetShown(shown);
}
// A piece of water is drawn in parts (the water's near edge, bubbles drifting off the heap): all
// of them come and go together, except the parts below `except`, which have their own say.
void ShowAllBelow(const Ref<SpriteRenderer>& r, bool shown, const Ref<SpriteRenderer>& except = {}) {
  SpriteRenderer* s = r.Get();
  if (!s) return;
  GameObject* skip = except.Get() ? except.Get()->gameObject() : nullptr;
  for (SpriteRenderer* part : s->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
    bool below = false;
    for (Transform* t = &part->transform(); skip && t; t = t->parent())
      if (t == &skip->transform()) below = true;
    if (!below) part->SetShown(shown);
  }
}
bool Remembered(ShowerConditions c) {
  GameController* gc = GameController::Instance();
  return gc && gc->GetBathRoomCondition(c);
}
void Remember(ShowerConditions c, bool v) {
  if (GameController* gc = GameController::Instance()) gc->SetBathRoomConditions(c, v);
}
}  // namespace

void Shower::Awake() { ClaimSingleInstance(_instance, this); }

void Shower::OnDestroy() { ReleaseSingleInstance(_instance, this); }

void Shower::Start() {
  // The shower head's water and the soap.
  HasMoffleInsideBathTube(Remembered(ShowerConditions::HasMoffleInBathTub));
  if (GameObject* w = ChildOf(_showerWaters.Get(), 0)) _showerheadWater = w->GetComponentInChildren<SpriteRenderer>(true);
  if (GameObject* inside = ChildOf(_bathTubWaters.Get(), 0)) {
    _waterInsideBathTub = inside->GetComponent<SpriteRenderer>();
    _waterInsideBathTubCollider = inside->GetComponent<BoxCollider2D>();
    if (GameObject* soap = ChildOf(inside, 0)) _soapBubbles = soap->GetComponentInChildren<SpriteRenderer>(true);
  }
  if (GameObject* out = ChildOf(_bathTubWaters.Get(), 1)) _waterOutsideBathTub = out->GetComponentInChildren<SpriteRenderer>(true);
  ShowShowerheadWaterSprites(Remembered(ShowerConditions::ShowerheadWaterRunning));
  ShowSoapBobblesSprites(Remembered(ShowerConditions::SoapBubblesInWater));

  // The water in the tub: whether it is still draining is not remembered, only whether it is full.
  _isBathTubeFullOfWater = _doesBathTubContainWater = Remembered(ShowerConditions::WaterInBathTub);
  ShowAllBelow(_waterRenderer, _isBathTubeFullOfWater, _soapBubbles);
  // Soap on no water would float in the air: it went with the water.
  if (!_doesBathTubContainWater) ShowSoapBobblesSprites(false);

  // The plug.
  if (GameObject* in = ChildOf(_bathTubPlug.Get(), 0)) _bathTubPlugIn = in->GetComponent<SpriteRenderer>();
  if (GameObject* out = ChildOf(_bathTubPlug.Get(), 1)) _bathTubPlugOut = out->GetComponent<SpriteRenderer>();
  _isBathTubPlugedIn = Remembered(ShowerConditions::BathTubPlugedIn);
  ShowBathTubPlugPluggedInSprites(_isBathTubPlugedIn);

  UpdateAllWaterForTheShower();

  // Sounds. The bath's own hum waits for the next change of the tub or its bather; a running
  // shower is heard as soon as it is seen.
  _bathAudioSource = GetComponent<AudioSource>();
  if (AudioSource* a = _bathAudioSource.Get()) a->SetLoop(true);
  if (AudioSource* s = _showerheadAudioSource.Get()) {
    s->SetClip(_showerheadSound);
    s->SetLoop(true);
    if (_isShowerheadWaterRunning) s->Play();
  }

  if (PressedDownOnObject* p = _pressedDownOnBathTubPlug.Get()) p->pressDownEvent.Add(this, &Shower::SwitchBathTubPlug);
  if (ClickedOnObjectPart* c = _clickedOnShowerheadWater.Get()) c->clickedEvent.Add(this, &Shower::SwitchShowerheadWater);
  if (ClickedOnObjectPart* c = _clickedOnSoapBottle.Get()) c->clickedEvent.Add(this, &Shower::ShowSoapBubbleFallIntoBathtub);
  if (GameObject* inside = ChildOf(_bathTubWaters.Get(), 0))
    if (ReceiveDropEffect* d = inside->GetComponent<ReceiveDropEffect>()) d->dropObjectEvent.Add(this, &Shower::PlaceBathTubToy);
  // Every collider of the house is switched off and on again around close-ups and the paints; the
  // water's must come back only if there is water to float on.
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, [this](bool) { EnableWaterCollider(_isBathTubeFullOfWater); });

  FindMoffleInBath();
  UpdateToysInTub();
}

// The Moffle bathing here when the room was left is still in the tub: it must find its tub again
// when it is lifted out, or the house would keep the tub occupied for good.
void Shower::FindMoffleInBath() {
  MofflePanelController* panel = MofflePanelController::Instance();
  GameController* gc = GameController::Instance();
  if (!panel || !gc) return;
  bool found = false;
  for (int i = 0; i < kMoffleCount; ++i) {
    auto name = static_cast<MoffleName>(i);
    Moffle* m = panel->GetMoffle(name);
    if (!m || !m->IsInBath() || gc->GetPlacementOfMoffle(name) != gc->CurrentRoomName()) continue;
    m->UpdateInteractiveObject(this);
    found = true;
  }
  if (_hasMoffleInsideBathTube != found) HasMoffleInsideBathTube(found);
}

bool Shower::AreSoapBubblesShown() const {
  SpriteRenderer* s = _soapBubbles.Get();
  return s && s->shown();
}

bool Shower::IsOutflowShown() const {
  SpriteRenderer* s = _waterOutsideBathTub.Get();
  return s && s->shown();
}

bool Shower::IsBathSoundPlaying() const {
  AudioSource* a = _bathAudioSource.Get();
  return a && a->isPlaying();
}

bool Shower::IsInsideTub(Vec3 p) const {
  return p.x >= _rimLeft - 0.05f && p.x <= _rimRight + 0.05f && p.y >= _toyBottomLevel - 0.1f && p.y <= _tubTop;
}

// ---- Small operations, each remembered ------------------------------------------------------

void Shower::HasMoffleInsideBathTube(bool hasMoffle) {
  _hasMoffleInsideBathTube = hasMoffle;
  UpdateBathSound();
  Remember(ShowerConditions::HasMoffleInBathTub, hasMoffle);
}

void Shower::ShowShowerheadWaterSprites(bool show) {
  Show(_showerheadWater, show);
  _isShowerheadWaterRunning = show;
  Remember(ShowerConditions::ShowerheadWaterRunning, show);
}

void Shower::ShowSoapBobblesSprites(bool show) {
  ShowAllBelow(_soapBubbles, show);
  Remember(ShowerConditions::SoapBubblesInWater, show);
}

void Shower::ShowBathTubPlugPluggedInSprites(bool pluggedIn) {
  Show(_bathTubPlugIn, pluggedIn);
  Show(_bathTubPlugOut, !pluggedIn);
  Remember(ShowerConditions::BathTubPlugedIn, pluggedIn);
}

void Shower::EnableWaterInsideTube(bool enable) {
  ShowAllBelow(_waterRenderer, enable, _soapBubbles);
  _doesBathTubContainWater = enable;
}

void Shower::ShowWaterRunningOutOfBathTub(bool show) {
  Show(_waterOutsideBathTub, show);
  // One drain at a time: a second pull of the plug while the water is already running away does
  // not start a second drain beside the first (their chains would only pile up).
  if (show && _bathTubPlugOffWithWaterSound && !IsInvoking("HideWater"))
    Invoke("HideWater", _bathTubPlugOffWithWaterSound->length());
}

void Shower::UpdateBathSound() {
  AudioSource* a = _bathAudioSource.Get();
  if (!a) return;
  if (_hasMoffleInsideBathTube && _isBathTubeFullOfWater)
    a->Play();
  else
    a->Stop();
}

void Shower::EnableWaterCollider(bool enable) {
  GameController* gc = GameController::Instance();
  if (BoxCollider2D* c = _waterInsideBathTubCollider.Get()) c->SetEnabled(enable && (!gc || gc->ObjectCollidersEnabled()));
}

// ---- The tub's water ------------------------------------------------------------------------

void Shower::UpdateAllWaterForTheShower() {
  if (_isShowerheadWaterRunning) {
    bool full;
    if (_isBathTubPlugedIn) {
      ShowWaterRunningOutOfBathTub(false);
      EnableWaterInsideTube(true);
      full = true;
    } else {
      ShowWaterRunningOutOfBathTub(true);
      full = false;
    }
    Remember(ShowerConditions::WaterInBathTub, full);
    _isBathTubeFullOfWater = full;
    UpdateBathSound();
    EnableWaterCollider(full);
  } else {
    ShowWaterRunningOutOfBathTub(false);
  }
  if (_doesBathTubContainWater && !_isBathTubPlugedIn) {
    ShowWaterRunningOutOfBathTub(true);
    Remember(ShowerConditions::WaterInBathTub, false);
    _isBathTubeFullOfWater = false;
    UpdateBathSound();
    EnableWaterCollider(false);
  }
  UpdateToysInTub();
}

// The end of a drain. A tub that is full again by now (the plug was put back while the shower ran)
// keeps its water: hidden, it would look empty while the house remembered it full, even after the
// shower was turned off.
void Shower::HideWater() {
  if (_isBathTubeFullOfWater) {
    UpdateAllWaterForTheShower();
    return;
  }
  EnableWaterInsideTube(false);
  UpdateAllWaterForTheShower();
  ShowSoapBobblesSprites(false);
  UpdateToysInTub();
}

void Shower::SwitchBathTubPlug() {
  _isBathTubPlugedIn = !_isBathTubPlugedIn;
  ShowBathTubPlugPluggedInSprites(_isBathTubPlugedIn);
  if (AudioSource* a = _bathTubPlugAudioSource.Get()) {
    const AudioClip* clip = _isBathTubPlugedIn     ? _bathTubPlugInSound
                            : _isBathTubeFullOfWater ? _bathTubPlugOffWithWaterSound
                                                     : _bathTubPlugOffNOWaterSound;
    if (clip) a->PlayOneShot(clip);
  }
  UpdateAllWaterForTheShower();
}

void Shower::SwitchShowerheadWater() {
  if (AudioSource* s = _showerheadAudioSource.Get()) {
    if (_isShowerheadWaterRunning)
      s->Stop();
    else
      s->Play();
  }
  ShowShowerheadWaterSprites(!_isShowerheadWaterRunning);
  UpdateAllWaterForTheShower();
}

// ---- Soap -----------------------------------------------------------------------------------

void Shower::ShowSoapBubbleFallIntoBathtub() {
  if (Animator* a = _soapBubbleAnimator.Get()) a->SetBool("Show", true);
  if (AudioSource* s = _bathTubPlugAudioSource.Get(); s && _soapSound) s->PlayOneShot(_soapSound);
}

void Shower::SoapBubbleReachEnd() {
  if (Animator* a = _soapBubbleAnimator.Get()) a->SetBool("Show", false);
  if (_doesBathTubContainWater) ShowSoapBobblesSprites(true);
}

// ---- The bather -----------------------------------------------------------------------------

void Shower::MoffleFallInToThisBath(Moffle* moffle) {
  if (!moffle || _hasMoffleInsideBathTube || moffle->IsCurrentlyPlacedOnObject()) return;
  moffle->SetMoffleAtPosition(BathingPosition());
  moffle->SetSortingLayerForMoffle(SortingLayers::StaticBackgroundObject, false);
  moffle->ShowMoffleInBath();
  moffle->PlaceMoffleInBath(this);
  if (GameController* gc = GameController::Instance()) gc->PlayPlaceMoffleOnInteractibeObjectSound();
  HasMoffleInsideBathTube(true);
}

void Shower::RemoveMoffleFromObject() { HasMoffleInsideBathTube(false); }

// ---- Toys -----------------------------------------------------------------------------------

void Shower::PlaceBathTubToy(GameObject* object) {
  if (!object || !_isBathTubeFullOfWater) return;
  MovableObject* m = object->GetComponent<MovableObject>();
  BathroomToy* toy = object->GetComponent<BathroomToy>();
  if (!m || !toy) return;
  m->shouldIgnoreDeselect = true;
  m->SetSortingForRenderers(SortingLayers::PlacedBackgroundObject, false);
  // Its middle between the rims, so no part of it hangs over the tub's edge.
  float x = std::clamp(object->transform().position().x, _rimLeft, _rimRight);
  m->PlaceObjectAtPosition({x, _toyWaterLevel, 0});
  toy->FloatAt(_toyWaterLevel);
  // Put on the water it lands on nothing, so it would be set down in silence.
  if (AudioSource* a = _bathTubPlugAudioSource.Get(); a && _toySplashSound) a->PlayOneShot(_toySplashSound);
}

void Shower::UpdateToysInTub() {
  for (Component* c : Engine::Current().AllComponents()) {
    auto* toy = dynamic_cast<BathroomToy*>(c);
    if (!toy || !toy->isActiveAndEnabled()) continue;
    MovableObject* m = toy->GetComponent<MovableObject>();
    if (!m || m->IsBeingDragged() || m->ThisObjectIsHoldByMoffle() || m->isPlacedInsideObject) continue;
    Vec3 p = toy->transform().position();
    if (!toy->isInBathTub && !(IsInsideTub(p) && std::abs(p.y - _toyBottomLevel) < 0.05f)) continue;
    if (_doesBathTubContainWater) {
      toy->FloatAt(_toyWaterLevel);
    } else {
      toy->isInBathTub = false;
      toy->transform().SetPosition({p.x, _toyBottomLevel, p.z});
    }
  }
}

}  // namespace moffles
