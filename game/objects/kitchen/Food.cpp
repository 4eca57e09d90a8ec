#include "game/objects/kitchen/Food.h"

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

void Food::Describe(TypeInfo<Food>& t) {
  t.Field("_bites", &Food::_bites);
  t.Field("_biteSound", &Food::_biteSound);
  t.Field("_lastBiteSound", &Food::_lastBiteSound);
  t.Field("_firstBiteAfter", &Food::_firstBiteAfter);
  t.Field("_timeBetweenBites", &Food::_timeBetweenBites);
}
MOFFLES_COMPONENT(Food);

void Food::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void Food::Start() {
  if (MovableObject* m = GetComponent<MovableObject>()) m->SetChangeSprite(this);
}

void Food::ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) {
  // Only the hand-over starts a meal; a change of pose goes on with it.
  if (!moffle || !wasDropped || _eating) return;
  _eating = StartCoroutine(Eat());
}

void Food::ChangeSpriteOnRemove() { StopEating(); }

void Food::StopEating() {
  if (_eating) StopCoroutine(_eating);
  _eating = 0;
}

void Food::ShowBite(int bite) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get(); r && bite >= 0 && bite < NumberOfBites()) r->sprite = _bites[static_cast<size_t>(bite)];
}

Routine Food::Eat() {
  co_await WaitForSeconds(_firstBiteAfter);
  while (true) {
    ++_bitesTaken;
    bool last = _bitesTaken >= NumberOfBites();
    if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(last && _lastBiteSound ? _lastBiteSound : _biteSound);
    if (last) break;
    ShowBite(_bitesTaken);
    co_await WaitForSeconds(_timeBetweenBites);
  }
  _eating = 0;
  Eaten();
}

// All gone: the Moffle's hand is empty again and the food is no more, in this visit or any later
// one (its scene already counts it as taken away).
void Food::Eaten() {
  MovableObject* m = GetComponent<MovableObject>();
  if (Moffle* holder = m ? m->ThisObjectIsHoldByMoffle() : nullptr) holder->RemoveObjectFromMoffle();
  gameObject()->SetActive(false);
  Destroy(gameObject());
}

}  // namespace moffles
