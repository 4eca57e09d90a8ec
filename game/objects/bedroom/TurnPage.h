// A page of the open book that a finger turns: it narrows towards the book's middle as the finger
// nears it and shows its back once the finger has crossed; let go beyond the middle it turns the
// spread, let go before it grows back. A quick flick across it turns it too.
#pragma once

#include "game/objects/bedroom/BedtimeStoryBook.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class SpriteRenderer;

class TurnPage : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using PageSide = BedtimeStoryBook::PageSide;
  using UpdateSortingOrder = Event<PageSide>;
  using ScalePage = Event<PageSide, float>;
  static UpdateSortingOrder updateSortingOrderEvent;
  static ScalePage scalePageEvent;

  PageSide Side() const { return _thisPageSide; }
  float CurrentScale() const { return _currentScale; }
  bool IsGrowingBack() const { return _shouldScalePageUp; }
  void SetSpriteForPage(const Sprite* sprite);
  void EnableCollider(bool enable);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<TurnPage>& t);

 private:
  void UpdateThisPageSortingOrder(PageSide pageSide);
  void StartScalingUpPage(PageSide pageSide, float scaleValue);
  void SetScale(float scale);

  PageSide _thisPageSide = PageSide::RightPage;
  float _dragingRange = 5;
  float _turningBackSpeed = 3;
  Vec3 _draggingPosition{};
  float _draggingValue = 1;
  float _currentScale = 1;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<BedtimeStoryBook> _thisBedtimeStoryBook;
  bool _wasLastDraggingOnThisPageSide = true;
  bool _shouldScalePageUp = false;
  bool _dragging = false;
  float _lastStepX = 0;  // screen units, the last move of the drag that went anywhere
};

}  // namespace moffles
