// One finger hole of the dial. Pressed, it marks itself and holds the other holes off; turned, it
// drags the disk by the dial's rule; let go inside the finger stop's zone, it dials its digit.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class CircleCollider2D;
class Phone;
class SpriteRenderer;

class DialButton : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerClickHandler {
 public:
  int Digit() const { return _thisButtonValue; }
  float StopAngle() const { return _stopAngel; }
  float ButtonAngle() const { return _buttonAngel; }
  bool IsInsideReleaseZone() const { return _isInsideReleaseZone; }

  void Awake() override;
  void Start() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  // A hole pressed and let go is no tap on the telephone around it (that would bring its pop-up out).
  void OnPointerClick(PointerEventData&) override {}
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  static void Describe(TypeInfo<DialButton>& t);

 private:
  void UpdateColliderOnButtons(bool isPressing, int buttonValue);

  int _thisButtonValue = 0;
  float _stopAngel = 0;
  Vec3 _draggingPosition{};
  Ref<SpriteRenderer> _thisDraggingMarker;
  Ref<CircleCollider2D> _thisCircleCollider2D;
  float _buttonAngel = 0;
  Ref<Phone> _thisPhone;
  bool _isInsideReleaseZone = false;
  bool _isPressed = false;
};

}  // namespace moffles
