/*
 * Two components that react when a thing is dropped. One registers itself with the MovableObject
 * beside it, which asks it for the Moffle's action at the hand-over. The other listens to the
 * ReceiveDropEffect on its own object and puts whatever was dropped at an offset from itself, on a
 * chosen sorting layer, with an optional sound.
 */
#include "game/interaction/MovableObject.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/SentAnimationForMoffleOnDrop.h"
#include "game/interaction/SetPositionAndSortingLayerOnDropEffect.h"
#include "platform/AudioSource.h"

namespace moffles {

MOFFLES_COMPONENT(SentAnimationForMoffleOnDrop);
MOFFLES_COMPONENT(SetPositionAndSortingLayerOnDropEffect);

void SentAnimationForMoffleOnDrop::Awake() { _movableObject = GetComponent<MovableObject>(); }

void SentAnimationForMoffleOnDrop::Start() {
  if (MovableObject* m = _movableObject.Get()) m->SetDropOnMyffle(this);
}

void SetPositionAndSortingLayerOnDropEffect::Describe(TypeInfo<SetPositionAndSortingLayerOnDropEffect>& t) {
  t.Field("_offsetPosition", &SetPositionAndSortingLayerOnDropEffect::_offsetPosition);
  t.Field("_seletedSortingLayer", &SetPositionAndSortingLayerOnDropEffect::_seletedSortingLayer);
  t.Field("_canPlaySoundOnDrop", &SetPositionAndSortingLayerOnDropEffect::_canPlaySoundOnDrop);
  t.Field("_soundToPlayOnDrop", &SetPositionAndSortingLayerOnDropEffect::_soundToPlayOnDrop);
}

void SetPositionAndSortingLayerOnDropEffect::Start() {
  if (ReceiveDropEffect* r = GetComponent<ReceiveDropEffect>())
    r->dropObjectEvent.Add(this, &SetPositionAndSortingLayerOnDropEffect::SetPositionAndSortingLayerForObject);
  if (_canPlaySoundOnDrop) _audioSource = GetComponent<AudioSource>();
}

void SetPositionAndSortingLayerOnDropEffect::SetPositionAndSortingLayerForObject(GameObject* object) {
  if (!object) return;
  object->transform().SetPosition(transform().position() + _offsetPosition);
  if (MovableObject* m = object->GetComponent<MovableObject>()) {
    // DeselectObject sets a released thing falling unless this flag is up, so it stays where it
    // was just put. SelectObject clears the flag at the next drag.
    m->shouldIgnoreDeselect = true;
    m->SetSortingForRenderers(_seletedSortingLayer, false);
  }
  if (_canPlaySoundOnDrop)
    if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_soundToPlayOnDrop);
}

}  // namespace moffles
