/*
 * Turns a tap or a swipe on one page into FlipPages on the book found among its parents. A tap
 * plays the turning sound here, while a swipe doesn't, because TurnPage already played it when the
 * drag began.
 */
#include "game/objects/bedroom/PageInBook.h"

#include <cmath>

#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void PageInBook::Describe(TypeInfo<PageInBook>& t) {
  t.Field("_thisPageSide", &PageInBook::_thisPageSide);
  t.Field("_minimumDeltaValueForSwipe", &PageInBook::_minimumDeltaValueForSwipe);
}
MOFFLES_COMPONENT(PageInBook);

void PageInBook::Awake() {
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisBedtimeStoryBook = GetComponentInParent<BedtimeStoryBook>();
}

void PageInBook::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

void PageInBook::UpdateSpriteOnPage(const Sprite* sprite) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = sprite;
}

void PageInBook::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  if (BedtimeStoryBook* b = _thisBedtimeStoryBook.Get()) {
    b->PlaySound(_thisPageSide);
    b->FlipPages(_thisPageSide);
  }
}

void PageInBook::DragEnded(float dx) {
  // The threshold is held against one step of the pointer, not the whole drag. With the default
  // 12, a step of -20 on the right page flips it, -8 is too short, and +20 does nothing there.
  if (std::abs(dx) < _minimumDeltaValueForSwipe) return;
  BedtimeStoryBook* b = _thisBedtimeStoryBook.Get();
  if (!b) return;
  if (dx > 0 && _thisPageSide == PageSide::LeftPage) b->FlipPages(PageSide::LeftPage);
  if (dx <= 0 && _thisPageSide == PageSide::RightPage) b->FlipPages(PageSide::RightPage);
}

}  // namespace moffles
