/*
 * Keeps a cup's content, its colour and its normal or drinking picture, and copies content and
 * colour to the GameController under the movable object's HomeKey. EnableContentInCup and
 * SetColorOfContent are the two ways to change the content, and both call Remember. Start restores
 * the remembered state, after which taps, drops on a Moffle and running water change it. The
 * colour has no field of its own: it lives in the content renderer.
 */
#include "game/objects/kitchen/Cup.h"

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/TapAnswer.h"
#include "game/objects/kitchen/Water.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Cup::Describe(TypeInfo<Cup>& t) {
  t.Field("_thisCupContentRenderer", &Cup::_thisCupContentRenderer);
  t.Field("_normalCup", &Cup::_normalCup);
  t.Field("_drinkingCup", &Cup::_drinkingCup);
  t.Field("_emptySound", &Cup::_emptySound);
  t.Field("_fillSound", &Cup::_fillSound);
  t.Field("_waterColor", &Cup::_waterColor);
  t.Field("_startsFull", &Cup::_startsFull);
  t.Field("_startColor", &Cup::_startColor);
}
MOFFLES_COMPONENT(Cup);

void Cup::Awake() {
  if (SpriteRenderer* r = _thisCupContentRenderer.Get()) r->SetShown(false);
  // The flag is set directly, without Remember, so the stored content is still there for Start to
  // read.
  _hasContentInCup = false;
  _thisAudioSource = GetComponent<AudioSource>();
  _thisMovableObject = GetComponent<MovableObject>();
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _tapAnswer = GetComponent<TapAnswer>();
  _isShowingDrinkingCup = false;
}

void Cup::Start() {
  if (MovableObject* m = _thisMovableObject.Get()) {
    m->SetDropOnMyffle(this);
    m->beganDragEvent.Add(this, &Cup::BeganDrag);
    GameController* gc = GameController::Instance();
    const GameController::CupContent* c = gc ? gc->GetCupContent(m->HomeKey()) : nullptr;
    if (c) {
      // The copy is needed because SetColorOfContent calls Remember while _hasContentInCup is
      // still false. For a cup stored as full and red, that first call stores empty and red; a
      // full flag read through the pointer afterwards could already be lost.
      GameController::CupContent remembered = *c;
      SetColorOfContent(remembered.colour);
      EnableContentInCup(remembered.full);
    } else if (_startsFull) {
      SetColorOfContent(_startColor);
      EnableContentInCup(true);
    }
  }
}

Color Cup::ColorOfContent() const {
  const SpriteRenderer* r = _thisCupContentRenderer.Get();
  // Without a content renderer the colour reads as opaque white.
  return r ? r->color : Color{1, 1, 1, 1};
}

bool Cup::IsPouringSoundPlaying() const {
  const AudioSource* a = _thisAudioSource.Get();
  return a && a->isPlaying();
}

void Cup::Remember() const {
  const MovableObject* m = _thisMovableObject.Get();
  if (!m) return;
  if (GameController* gc = GameController::Instance())
    gc->SetCupContent(m->HomeKey(), {_hasContentInCup, ColorOfContent()});
}

void Cup::EnableContentInCup(bool enable) {
  if (SpriteRenderer* r = _thisCupContentRenderer.Get()) r->SetShown(enable);
  _hasContentInCup = enable;
  Remember();
}

void Cup::SetCupToNormal(bool useNormal) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) {
    const Sprite* s = useNormal ? _normalCup : _drinkingCup;
    // With no sprite set for the wanted state the old picture stays, but the flag below still
    // changes.
    if (s) r->sprite = s;
  }
  _isShowingDrinkingCup = !useNormal;
}

void Cup::SetColorOfContent(Color colour) {
  if (SpriteRenderer* r = _thisCupContentRenderer.Get()) r->color = colour;
  Remember();
}

void Cup::PlayPourLiquidSound(bool play) {
  AudioSource* a = _thisAudioSource.Get();
  if (!a) return;
  if (play)
    a->Play();
  else
    a->Stop();
}

void Cup::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  // Every tap clinks and wobbles the cup; a full one is tipped out as well.
  if (TapAnswer* t = _tapAnswer.Get()) t->OnPointerClick(data);
  if (!_hasContentInCup) return;
  EnableContentInCup(false);
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_emptySound);
}

void Cup::BeganDrag() {
  // Picking the cup up also ends the drinking picture, so a tipped-up cup is not dragged about.
  if (_isShowingDrinkingCup) SetCupToNormal(true);
}

MoffleOnDropAction Cup::DroppedOnMoffle(Moffle* moffle) {
  // An empty cup leaves picture and Moffle alone. A full one is emptied here at once, so dropping
  // it again before a refill gives NoAction.
  if (!_hasContentInCup) return MoffleOnDropAction::NoAction;
  EnableContentInCup(false);
  SetCupToNormal(false);
  if (moffle) moffle->MoffleHoldsACup(this);
  return MoffleOnDropAction::Drink;
}

void Cup::OnTriggerEnter2D(Collider2D& other) {
  Water* water = other.gameObject()->GetComponentInParent<Water>();
  // Only the running stream fills a cup, not the tap's body it is pushed against.
  if (!water || !water->IsRunning() || !water->IsStream(&other)) return;
  // Must be worked out before the two calls below, which make it true in any case. A cup already
  // full of water is topped up silently, while an empty one or one holding another colour turns to
  // water with the fill sound.
  bool wasFull = _hasContentInCup && ColorOfContent() == _waterColor;
  SetColorOfContent(_waterColor);
  EnableContentInCup(true);
  if (!wasFull)
    if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_fillSound);
}

}  // namespace moffles
