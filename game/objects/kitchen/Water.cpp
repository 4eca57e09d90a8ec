/*
 * Runs the tap: a click flips the water, and ShowRunning brings the stream's picture, its contact
 * collider and the looping sound into line. The stream's collider depends on two flags,
 * _isAnimationPlaying and _collidersEnabled, so both ShowRunning and EnableCollider work it out
 * from the pair. While the water runs, Update makes the stream's scale waver.
 */
#include "game/objects/kitchen/Water.h"

#include <cmath>

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

void Water::Describe(TypeInfo<Water>& t) {
  t.Field("_turnSound", &Water::_turnSound);
}
MOFFLES_COMPONENT(Water);

void Water::Awake() {
  // The stream has to be the first child. Its scale at rest is kept because Update computes each
  // frame's scale from it.
  if (transform().childCount() > 0) {
    GameObject* stream = transform().GetChild(0)->gameObject();
    _waterSpriteRenderer = stream->GetComponent<SpriteRenderer>();
    _boxColliderOnWater = stream->GetComponent<BoxCollider2D>();
    _streamScale = stream->transform().localScale();
  }
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
  // Comes after the lookups, as it needs them to hide the stream and switch its collider off.
  ShowRunning(false);
}

void Water::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &Water::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

bool Water::IsStreamColliderOn() const {
  const BoxCollider2D* c = _boxColliderOnWater.Get();
  return c && c->enabled();
}

bool Water::IsStream(const Collider2D* c) const {
  return c && c == static_cast<const Collider2D*>(_boxColliderOnWater.Get());
}

void Water::ShowRunning(bool run) {
  _isAnimationPlaying = run;
  if (SpriteRenderer* r = _waterSpriteRenderer.Get()) r->SetShown(run);
  if (BoxCollider2D* c = _boxColliderOnWater.Get()) c->SetEnabled(run && _collidersEnabled);
  if (AudioSource* a = _thisAudioSource.Get()) {
    if (run) {
      a->SetLoop(true);
      a->Play();
    } else {
      a->Stop();
    }
  }
}

void Water::SwitchAnimation() {
  ShowRunning(!_isAnimationPlaying);
  // Played after ShowRunning, whose Stop acts on the same audio source when the water is turned
  // off.
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_turnSound);
}

void Water::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  SwitchAnimation();
}

void Water::EnableCollider(bool enable) {
  // Remembered so that turning the tap later still respects it. If the colliders go off while the
  // water runs, the stream stays visible but loses its contact area, and gets it back when they
  // return.
  _collidersEnabled = enable;
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
  if (BoxCollider2D* c = _boxColliderOnWater.Get()) c->SetEnabled(enable && _isAnimationPlaying);
}

void Water::Update() {
  // The stream shimmers a little as it runs, so it reads as water and not as a glass rod.
  if (!_isAnimationPlaying) return;
  SpriteRenderer* r = _waterSpriteRenderer.Get();
  if (!r) return;
  _flow += Time::deltaTime();
  Transform& s = r->transform();
  // Scaling from the stored rest size keeps the wobble from adding up over the frames. The width
  // stays within 0.94 to 1.06 of it and the height within 0.98 to 1.02; the different rates keep
  // the two from moving in step.
  s.SetLocalScale({_streamScale.x * (1.0f + 0.06f * std::sin(_flow * 23.0f)),
                   _streamScale.y * (1.0f + 0.02f * std::sin(_flow * 17.0f)), _streamScale.z});
}

}  // namespace moffles
