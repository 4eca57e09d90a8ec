// One hand of the big watch in the close-up: it follows the finger round the face (no snapping), a
// soft ticking while it turns; let go, the house remembers it and the watch looks at the time.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class Watch;

class DragHandOnWatch : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The angle of a point about the watch's centre: 0 at twelve, counter-clockwise positive, in
  // (-270, 90].
  static float AngleOfPoint(Vec2 p);
  float Angle() const { return _angelForHand; }
  bool IsSpinning() const { return _shouldHandTurnAround; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<DragHandOnWatch>& t) { t.Field("_thisHandSize", &DragHandOnWatch::_thisHandSize); }

 private:
  void StartTurnHandAroundAnimation();
  void TurnTo(float angle);

  WatchHandSize _thisHandSize = WatchHandSize::Big;
  Vec3 _draggingPosition{};
  float _angelForHand = 0;
  Ref<Watch> _thisWatch;
  Ref<AudioSource> _thisAudioSource;
  bool _shouldHandTurnAround = false;
  bool _turnClockwise = false;
  double _startTime = 0;
  int _drags = 0;
};

}  // namespace moffles
