// The bare room answers a finger too: a tap that lands on no thing of the room (a wall, the
// floor, the sky of the intro) gets a soft little sound, a note of a friendly scale, and a ring
// with sparkles that spreads from the fingertip and fades. Its collider lies behind everything
// with a picture, so whatever is drawn there answers in its own way first; it is switched off
// with the room's other colliders (a close-up, the paints), and in the intro, whose grass, sun
// and sky answer in their own ways and whose door must lead in.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class TouchRipple : public Component, public IPointerClickHandler {
 public:
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<TouchRipple>& t);

 private:
  Routine Spread(size_t i);

  const AudioClip* _sound = nullptr;
  std::vector<float> _pitches;  // scene data: the notes of the scale, as playback rates
  Ref<AudioSource> _audioSource;
  Ref<BoxCollider2D> _collider;
  std::vector<Ref<SpriteRenderer>> _rings;
  std::vector<RoutineId> _spreading;
  size_t _next = 0;
  size_t _lastNote = 0;
  bool _collidersOn = true;  // the room's object colliders are on
  bool _inHouse = false;     // a house room is loaded (the intro has answers of its own)
};

}  // namespace moffles
