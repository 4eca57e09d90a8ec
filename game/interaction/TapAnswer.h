// A thing that answers a tap where it stands: a sound and a little motion of its own (a ball
// bounces, a duck waddles, a cup clinks and wobbles, a boat rocks, a car rolls to and fro, a soft
// block squishes). The motion is played on the thing itself and always ends where it began; a
// finger that starts dragging it stops the motion at once.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;

class TapAnswer : public Component, public IPointerClickHandler, public IBeginDragHandler {
 public:
  enum class Motion : int32_t { Bounce = 0, Waddle = 1, Clink = 2, Rock = 3, Roll = 4, Squish = 5 };

  bool IsAnswering() const { return _routine != 0; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<TapAnswer>& t);

 private:
  Routine Play();
  void Stop();

  Motion _motion = Motion::Bounce;
  const AudioClip* _sound = nullptr;
  float _strength = 1;
  Ref<AudioSource> _audioSource;
  RoutineId _routine = 0;
  Vec3 _basePosition{}, _baseScale{1, 1, 1}, _baseAngles{};
};

}  // namespace moffles
