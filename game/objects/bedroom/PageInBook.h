// A page of the open book that answers a tap (the right page forward, the left back) and a swipe
// (to the left on the right page forward, to the right on the left page back).
#pragma once

#include "game/objects/bedroom/BedtimeStoryBook.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class SpriteRenderer;

class PageInBook : public Component, public IPointerClickHandler {
 public:
  using PageSide = BedtimeStoryBook::PageSide;
  PageSide PageSideOfThisPage() const { return _thisPageSide; }
  void EnableCollider(bool enable);
  void UpdateSpriteOnPage(const Sprite* sprite);
  // The end of a drag on the page, with the pointer's last step across the screen; a drag's end
  // reaches the page through the turning page on the same object.
  void DragEnded(float dx);

  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<PageInBook>& t);

 private:
  PageSide _thisPageSide = PageSide::RightPage;
  float _minimumDeltaValueForSwipe = 12;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<BedtimeStoryBook> _thisBedtimeStoryBook;
};

}  // namespace moffles
