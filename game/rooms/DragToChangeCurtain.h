// A curtain or quilt pulled across by a finger: its picture is scaled horizontally about its own
// position (the edge it hangs from) between an open and a drawn width. Window curtains darken the
// room and cover their pane; bunk-bed curtains, the shower curtain and quilts only remember how
// far they are drawn. Nothing moves while a Moffle is being dragged.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class Room;
class SquareWindow;

class DragToChangeCurtain : public Component,
                            public IPointerClickHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler {
 public:
  using DraggingPivotPoint = moffles::DraggingPivotPoint;
  using TypeOfCurtain = moffles::TypeOfCurtain;
  using DragEvent = Event<bool>;

  // Raised at every change of how far the curtain is drawn: true when drawn to at least 0.95.
  DragEvent draggedToFullEvent;

  float Procentage() const { return _procentage; }
  float CurrentScale() const { return _currentScale; }
  bool CanDrag() const { return _canDrag; }
  DraggingPivotPoint PivotSide() const { return _thisDraggingPivotPoint; }
  TypeOfCurtain CurtainType() const { return _thisTypeOfCurtain; }
  // Where this curtain's value is kept in the house's memory.
  float RememberedValue() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  // A tap that is no pull: the cloth sways a little with its sound, so the child sees it is a
  // thing to take hold of.
  void OnPointerClick(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<DragToChangeCurtain>& t);

 private:
  float GetProcentageForThisCurtain() const;
  void SetScale(float procentage);
  void SetCurtainValueForNonNormalType(float value);
  void EnableCanDrag(bool enable);
  void MoffleIsDragged(bool isMoffleDragged);

  DraggingPivotPoint _thisDraggingPivotPoint = DraggingPivotPoint::LeftSide;
  TypeOfCurtain _thisTypeOfCurtain = TypeOfCurtain::Normal;
  bool _isQuilt = false;
  float _topScale = 1;
  float _bottomScale = 0;
  float _dragingRange = 1;
  bool _canChangeLightInRoom = false;
  const AudioClip* _draggedInCurtainSound = nullptr;
  float _volumeForSound = 1;
  float _procentage = 0;
  float _currentScale = 0;
  Vec3 _draggingPosition;
  float _pivotPoint = 0;
  Ref<Room> _thisRoom;
  Ref<SquareWindow> _thisWindow;
  bool _canDrag = true;
  Ref<BoxCollider2D> _collider;
  Ref<AudioSource> _audioSource;
  float _swayStarted = -1;  // game time of the last tap's sway; below 0 when still
};

}  // namespace moffles
