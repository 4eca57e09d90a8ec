// The bare room answers a finger too: a tap that lands on no thing of the room (a wall, the
// floor, the sky of the intro) gets a soft little sound, a note of a friendly scale, and a ring
// with sparkles that spreads from the fingertip and fades. It takes only the taps nothing else
// takes (the pointer's background target, so it has no collider to weigh on the physics), and
// not while the room's colliders are off (a close-up, the paints), nor in the intro, whose
// grass, sun and door answer in their own ways.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class SpriteRenderer;

class TouchRipple : public Component, public IPointerClickHandler {
 public:
  void EnableCollider(bool enable);
  bool IsListening() const { return _collidersOn && _inHouse; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<TouchRipple>& t);

 private:
  Routine Spread(size_t i);

  const AudioClip* _sound = nullptr;
  std::vector<float> _pitches;  // scene data: the notes of the scale, as playback rates
  Ref<AudioSource> _audioSource;
  std::vector<Ref<SpriteRenderer>> _rings;
  std::vector<RoutineId> _spreading;
  size_t _next = 0;
  size_t _lastNote = 0;
  bool _collidersOn = true;  // the room's object colliders are on
  bool _inHouse = false;     // a house room is loaded (the intro has answers of its own)
};

}  // namespace moffles
