#include "game/objects/bedroom/TurnPage.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameController.h"
#include "game/objects/bedroom/PageInBook.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

TurnPage::UpdateSortingOrder TurnPage::updateSortingOrderEvent;
TurnPage::ScalePage TurnPage::scalePageEvent;

void TurnPage::Describe(TypeInfo<TurnPage>& t) {
  t.Field("_thisPageSide", &TurnPage::_thisPageSide);
  t.Field("_dragingRange", &TurnPage::_dragingRange);
  t.Field("_turningBackSpeed", &TurnPage::_turningBackSpeed);
}
MOFFLES_COMPONENT(TurnPage);

void TurnPage::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisBedtimeStoryBook = GetComponentInParent<BedtimeStoryBook>();
  updateSortingOrderEvent.Add(this, &TurnPage::UpdateThisPageSortingOrder);
  scalePageEvent.Add(this, &TurnPage::StartScalingUpPage);
}

void TurnPage::OnEnable() {
  _wasLastDraggingOnThisPageSide = true;
  _shouldScalePageUp = false;
  SetScale(1);
}

// The book sets its pages before the close-up has ever been shown, so these look the parts up
// themselves rather than wait for Awake.
void TurnPage::SetSpriteForPage(const Sprite* sprite) {
  if (SpriteRenderer* r = GetComponent<SpriteRenderer>()) r->sprite = sprite;
}

void TurnPage::EnableCollider(bool enable) {
  if (BoxCollider2D* c = GetComponent<BoxCollider2D>()) c->SetEnabled(enable);
}

void TurnPage::UpdateThisPageSortingOrder(PageSide pageSide) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sortingOrder = pageSide == _thisPageSide ? 3 : 2;
}

void TurnPage::StartScalingUpPage(PageSide pageSide, float scaleValue) {
  if (pageSide == _thisPageSide) return;
  _wasLastDraggingOnThisPageSide = true;
  SetScale(scaleValue);
  _shouldScalePageUp = true;
}

void TurnPage::OnBeginDrag(PointerEventData&) {
  _dragging = true;
  _draggingValue = 1;
  _lastStepX = 0;
  updateSortingOrderEvent.Invoke(_thisPageSide);
  _shouldScalePageUp = false;
  if (BedtimeStoryBook* b = _thisBedtimeStoryBook.Get()) b->PlaySound(_thisPageSide);
}

void TurnPage::OnDrag(PointerEventData& data) {
  if (!_dragging) return;
  GameController* gc = GameController::Instance();
  if (!gc || _dragingRange <= 0) return;
  if (data.delta.x != 0) _lastStepX = data.delta.x;
  _draggingPosition = gc->ConvertScreenToWorldCoordinate({data.position, 0});
  // Measured from the book's middle line, where this page is bound.
  float x = _draggingPosition.x - transform().position().x;
  _draggingValue = (_thisPageSide == PageSide::RightPage ? x : -x) / _dragingRange;
  // The flag holds the side of the last move (true before the first one, so the first move on
  // the page's own half puts its front back on).
  bool crossed = _draggingValue < 0;
  if (crossed != _wasLastDraggingOnThisPageSide) {
    _wasLastDraggingOnThisPageSide = crossed;
    if (BedtimeStoryBook* b = _thisBedtimeStoryBook.Get()) SetSpriteForPage(b->GetSpriteForPage(_thisPageSide, crossed));
  }
  SetScale(crossed ? -std::abs(_draggingValue) : std::abs(_draggingValue));
}

void TurnPage::OnEndDrag(PointerEventData& data) {
  if (!_dragging) return;
  _dragging = false;
  BedtimeStoryBook* b = _thisBedtimeStoryBook.Get();
  if (_draggingValue < 0) {
    float released = std::abs(_currentScale);
    if (b) b->FlipPages(_thisPageSide);
    scalePageEvent.Invoke(_thisPageSide, released);
    SetScale(1);
  } else {
    _shouldScalePageUp = true;
    // Not carried across: a quick flick the right way still turns the page.
    // A finger is lifted where it last moved, so the lift itself has no step: the last step that
    // moved is the swipe's.
    if (PageInBook* p = GetComponent<PageInBook>()) p->DragEnded(data.delta.x != 0 ? data.delta.x : _lastStepX);
  }
  _wasLastDraggingOnThisPageSide = true;
}

void TurnPage::Update() {
  if (!_shouldScalePageUp) return;
  SetScale(std::abs(_currentScale) + _turningBackSpeed * Time::deltaTime());
  if (_currentScale >= 1) _shouldScalePageUp = false;
}

// Signed: below 0 the page lies across the middle, mirrored, showing its back the right way
// round.
void TurnPage::SetScale(float scale) {
  _currentScale = std::clamp(scale, -1.0f, 1.0f);
  transform().SetLocalScale({_currentScale, 1, 1});
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->flipX = _currentScale < 0;
}

}  // namespace moffles
