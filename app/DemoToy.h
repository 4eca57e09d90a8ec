// The toy of the demo scene (tests/fixtures/demo): squashes when pressed with a pop, follows the
// finger or the mouse, and bounces back into shape with a tick when let go.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;

class DemoToy : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IBeginDragHandler,
                public IDragHandler {
 public:
  void Awake() override;
  void Update() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<DemoToy>& t);

 private:
  const AudioClip* _pressSound = nullptr;
  const AudioClip* _releaseSound = nullptr;
  Vec3 _restScale{1, 1, 1};
  float _squash = 0;  // 1 pressed flat, 0 at rest; springs back
  bool _pressed = false;
  Ref<AudioSource> _audio;
};

}  // namespace moffles
