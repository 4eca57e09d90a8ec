// Grass that answers a finger: where it is tapped a flower springs up out of it with a soft pop,
// sways a while and sinks back. The flowers are the object's children, reused in turn, so the
// intro's hills can be tapped all over without end.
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

class SproutOnTap : public Component, public IPointerClickHandler {
 public:
  int FlowersShown() const;

  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<SproutOnTap>& t);

 private:
  Routine Grow(size_t i);

  const AudioClip* _sound = nullptr;
  float _seconds = 4;  // how long a flower stays before it sinks back
  Ref<AudioSource> _audioSource;
  std::vector<Ref<SpriteRenderer>> _flowers;
  std::vector<RoutineId> _growing;
  size_t _next = 0;
};

}  // namespace moffles
