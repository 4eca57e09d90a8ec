/*
 * Shows a picture book as a series of spreads drawn from a flat list of pages, with _pageCounter
 * holding the open spread. FlipPages moves the counter and UpdatePageGraphics redraws the open
 * pages and those beneath them. A Moffle's pose picks the book's own sprite and returns it to the
 * first spread. The activity's events lift the close-up into the room and later hang it under the
 * book again. Awake must come first, because it reads the page count and the book's size that the
 * rest depends on.
 */
#include "game/objects/bedroom/BedtimeStoryBook.h"

#include <algorithm>
#include <cmath>

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/objects/bedroom/TurnPage.h"
#include "platform/AudioSource.h"
#include "platform/Rendering.h"

namespace moffles {

namespace {
// The variable exists for its initializer, which registers the names of the page sides once during
// static initialization; nothing reads it afterwards.
[[maybe_unused]] const bool registered = [] {
  RegisterEnum<BedtimeStoryBook::PageSide>(
      {{"LeftPage", BedtimeStoryBook::PageSide::LeftPage}, {"RightPage", BedtimeStoryBook::PageSide::RightPage}});
  return true;
}();
}  // namespace

void BedtimeStoryBook::Describe(TypeInfo<BedtimeStoryBook>& t) {
  t.Field("_bookClosed", &BedtimeStoryBook::_bookClosed);
  t.Field("_bookFrontReading", &BedtimeStoryBook::_bookFrontReading);
  t.Field("_bookSideReading", &BedtimeStoryBook::_bookSideReading);
  t.Field("_allPages", &BedtimeStoryBook::_allPages);
  t.Field("_rightPageToTurn", &BedtimeStoryBook::_rightPageToTurn);
  t.Field("_leftPageToTurn", &BedtimeStoryBook::_leftPageToTurn);
  t.Field("_nextRightPage", &BedtimeStoryBook::_nextRightPage);
  t.Field("_nextLeftPage", &BedtimeStoryBook::_nextLeftPage);
  t.Field("_rightPageTurnSound", &BedtimeStoryBook::_rightPageTurnSound);
  t.Field("_leftPageTurnSound", &BedtimeStoryBook::_leftPageTurnSound);
  t.Field("_closeUpScale", &BedtimeStoryBook::_closeUpScale);
}
MOFFLES_COMPONENT(BedtimeStoryBook);

void BedtimeStoryBook::Awake() {
  _numberOfPages = static_cast<int>(_allPages.size());
  // Spread c holds pages 2c and 2c + 1, so 8 pages give spreads 0 to 3 (8 / 2 - 1 = 3). The max
  // keeps the limit at 0 for an empty list, where the sum would be -1.
  _highestValueForPageCounter = std::max(0, _numberOfPages / 2 - 1);
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisObjectWithActivity = GetComponent<ObjectWithActivity>();
  _thisAudioSource = GetComponent<AudioSource>();
  // Taken without its sign, as the book may be mirrored in x. This one number later serves for
  // both x and y.
  _roomScale = std::abs(transform().localScale().x);
}

void BedtimeStoryBook::Start() {
  if (MovableObject* m = GetComponent<MovableObject>()) m->SetChangeSprite(this);
  if (ObjectWithActivity* a = _thisObjectWithActivity.Get()) {
    a->hidedActivity.Add(this, &BedtimeStoryBook::ActivityHidden);
    a->triggeredActivity.Add(this, &BedtimeStoryBook::ActivityShown);
  }
  _pageCounter = 0;
  UpdatePageGraphics(0);
}

const Sprite* BedtimeStoryBook::Page(int i) const {
  // An empty list must be caught first: the clamp below would get an upper bound of -1, under its
  // lower one.
  if (_numberOfPages == 0) return nullptr;
  return _allPages[static_cast<size_t>(std::clamp(i, 0, _numberOfPages - 1))];
}

// With 8 pages and c = 1, pages 2 and 3 lie open, with 0 and 5 beneath them. At the first spread
// the left page's collider is off and at the last the right one's, so a page with nothing behind
// it can't be grabbed; the indices beneath are held to 0 and 7.
void BedtimeStoryBook::UpdatePageGraphics(int c) {
  if (TurnPage* l = _leftPageToTurn.Get()) {
    l->SetSpriteForPage(Page(2 * c));
    l->EnableCollider(c > 0);
  }
  if (TurnPage* r = _rightPageToTurn.Get()) {
    r->SetSpriteForPage(Page(2 * c + 1));
    r->EnableCollider(c < _highestValueForPageCounter);
  }
  if (SpriteRenderer* n = _nextLeftPage.Get()) n->sprite = Page(std::max(2 * c - 2, 0));
  if (SpriteRenderer* n = _nextRightPage.Get()) n->sprite = Page(std::min(2 * c + 3, _numberOfPages - 1));
}

void BedtimeStoryBook::FlipPages(PageSide pageSide) {
  int c = _pageCounter + (pageSide == PageSide::RightPage ? 1 : -1);
  c = std::clamp(c, 0, _highestValueForPageCounter);
  _pageCounter = c;
  UpdatePageGraphics(c);
}

// The next page is the back of the leaf being turned, not the page beneath it: at spread 1 the
// right leaf shows 3 with 4 on its back, and the left shows 2 with 1 on its back. The answer
// follows _pageCounter, so after FlipPages it speaks of the new spread.
const Sprite* BedtimeStoryBook::GetSpriteForPage(PageSide pageSide, bool getNext) const {
  int c = _pageCounter;
  if (pageSide == PageSide::RightPage) return Page(2 * c + 1 + (getNext ? 1 : 0));
  return Page(2 * c - (getNext ? 1 : 0));
}

void BedtimeStoryBook::PlaySound(PageSide pageSide) {
  const AudioClip* clip = pageSide == PageSide::RightPage ? _rightPageTurnSound : _leftPageTurnSound;
  if (AudioSource* a = _thisAudioSource.Get(); a && clip) a->PlayOneShot(clip);
}

void BedtimeStoryBook::ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) {
  // Without a Moffle the book is treated as seen from the front; every direction other than Front
  // uses the side picture.
  MoffleDirection d = moffle ? moffle->LastUsedMoffleDirection() : MoffleDirection::Front;
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = d == MoffleDirection::Front ? _bookFrontReading : _bookSideReading;
  _lastUsedMoffleDirection = d;
  UpdateGraphic();
  if (wasDropped)
    if (ObjectWithActivity* a = _thisObjectWithActivity.Get()) a->ActiateActivityButtonFromMoffle(moffle);
  // This stands outside the wasDropped test, so a mere change of pose also returns the book to its
  // first spread.
  _pageCounter = 0;
  UpdatePageGraphics(0);
}

void BedtimeStoryBook::ChangeSpriteOnRemove() {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _bookClosed;
}

void BedtimeStoryBook::UpdateGraphic() {
  // A Moffle turned to the right is drawn mirrored, its hand and the book in it with it; the book
  // itself keeps its own way round, or it would turn away and back at every change of pose.
  Vec3 s = transform().localScale();
  transform().SetLocalScale({std::abs(s.x), s.y, s.z});
}

void BedtimeStoryBook::ActivityShown() {
  // The close-up hangs beneath the book, which may sit in a mirrored, turned, breathing hand; for
  // as long as it shows it is lifted out of the hand into the room, upright at its own size.
  GameObject* closeUp = _thisObjectWithActivity ? _thisObjectWithActivity->ActivityCloseUp() : nullptr;
  // The world position is read before the book's scale and the close-up's parent change, and is
  // put back last, so the close-up stays where it was on screen.
  Vec3 at = closeUp ? closeUp->transform().position() : Vec3{};
  // Done before the early return, so the book gets its room size even when there is no close-up or
  // no room to move it to.
  transform().SetLocalScale({_roomScale, _roomScale, 1});
  GameController* gc = GameController::Instance();
  Transform* room = gc ? gc->SetObjectToCurrentRoom() : nullptr;
  if (!closeUp || !room) return;
  closeUp->transform().SetParent(room, false);
  closeUp->transform().SetLocalEulerAngles({0, 0, 0});
  closeUp->transform().SetLocalScale({_closeUpScale, _closeUpScale, 1});
  closeUp->transform().SetPosition(at);
}

void BedtimeStoryBook::ActivityHidden() {
  transform().SetLocalScale({_roomScale, _roomScale, 1});
  UpdateGraphic();
  if (GameObject* closeUp = _thisObjectWithActivity ? _thisObjectWithActivity->ActivityCloseUp() : nullptr) {
    // Zero offset, no turn and a scale of 1 make the close-up follow the book again, and the next
    // ActivityShown then starts from the book's own position.
    closeUp->transform().SetParent(&transform(), false);
    closeUp->transform().SetLocalPosition({0, 0, 0});
    closeUp->transform().SetLocalEulerAngles({0, 0, 0});
    closeUp->transform().SetLocalScale({1, 1, 1});
  }
}

}  // namespace moffles
