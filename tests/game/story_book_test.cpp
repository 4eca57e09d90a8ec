// The bedtime story book on the real content: its close-up turns pages by a tap, a drag across the
// middle (the page narrows and shows its back) and a swipe, stops at both ends, and opens at its
// first spread whenever it is handed to a Moffle.
#include <cmath>

#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/objects/bedroom/BedtimeStoryBook.h"
#include "game/objects/bedroom/TurnPage.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

struct Bedroom : GameWorld {
  Bedroom() : GameWorld(Prepare()) {
    headless.Wait(0.5f);
    gc().ChangeRoom(RoomName::Bedroom);
    headless.Wait(0.5f);
    EXPECT_EQ(engine.sceneName(), "Bedroom");
    book = Get<BedtimeStoryBook>("StoryBook");
  }
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  void Open() {
    headless.Tap(headless.Resolve(Json("StoryBook")));
    headless.Wait(0.4f);
    headless.Tap(headless.Resolve(Json("Bedroom/Things/StoryBook/PopUp")));
    headless.Wait(0.6f);
    ASSERT_TRUE(book->GetComponent<ObjectWithActivity>()->ActivityCloseUp()->activeInHierarchy());
  }
  TurnPage* Page(const char* name) {
    return book->GetComponent<ObjectWithActivity>()->ActivityCloseUp()->transform().Find(name)->gameObject()->GetComponent<TurnPage>();
  }
  const Sprite* Shown(TurnPage* p) { return p->GetComponent<SpriteRenderer>()->sprite; }
  // The middle of a page of the open book, where a finger taps it.
  Vec2 Middle(TurnPage* p) { return p->GetComponent<BoxCollider2D>()->WorldAABB().Center(); }
  // A finger moving slowly (under the swipe's step) from where it is to `to`.
  void SlowMove(Vec2 from, Vec2 to) {
    int n = static_cast<int>(std::ceil(std::abs(to.x - from.x) / 0.08f)) + 1;
    for (int i = 1; i <= n; ++i) {
      headless.Move(from + (to - from) * (static_cast<float>(i) / n));
      headless.Frames(1);
    }
  }
  Vec2 Spine() { return Page("RightPage")->transform().position().xy(); }
  BedtimeStoryBook* book = nullptr;
};

TEST(StoryBookTest, TapsTurnSpreadsAndStopAtBothEnds) {
  Bedroom b;
  ASSERT_NE(b.book, nullptr);
  ASSERT_EQ(b.book->HighestPageCounter(), 4) << "ten pages, five spreads";
  b.Open();
  TurnPage* left = b.Page("LeftPage");
  TurnPage* right = b.Page("RightPage");
  EXPECT_EQ(b.book->PageCounter(), 0);
  EXPECT_FALSE(left->GetComponent<BoxCollider2D>()->enabled()) << "nothing before the first spread";
  EXPECT_EQ(b.Shown(left), b.book->Page(0));
  EXPECT_EQ(b.Shown(right), b.book->Page(1));
  b.Sounds();
  for (int spread = 1; spread <= 4; ++spread) {
    b.headless.Tap(b.Middle(right));
    b.headless.Frames(2);
    EXPECT_EQ(b.book->PageCounter(), spread);
    EXPECT_EQ(b.Shown(left), b.book->Page(2 * spread));
    EXPECT_EQ(b.Shown(right), b.book->Page(2 * spread + 1));
  }
  auto sounds = b.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "page-turn"), 4) << "a soft page sound at every turn";
  EXPECT_FALSE(right->GetComponent<BoxCollider2D>()->enabled()) << "nothing after the last spread";
  b.book->FlipPages(BedtimeStoryBook::PageSide::RightPage);
  EXPECT_EQ(b.book->PageCounter(), 4) << "forwards on the last spread stays there";
  for (int spread = 3; spread >= 0; --spread) {
    b.headless.Tap(b.Middle(left));
    b.headless.Frames(2);
    EXPECT_EQ(b.book->PageCounter(), spread);
  }
  b.book->FlipPages(BedtimeStoryBook::PageSide::LeftPage);
  EXPECT_EQ(b.book->PageCounter(), 0);
  EXPECT_EQ(b.Shown(left), b.book->Page(0)) << "the pages are refreshed all the same";
}

TEST(StoryBookTest, APageDraggedAcrossTheMiddleShowsItsBackAndTurnsTheSpread) {
  Bedroom b;
  b.Open();
  TurnPage* left = b.Page("LeftPage");
  TurnPage* right = b.Page("RightPage");
  Vec2 spine = b.Spine();
  // Not carried across: the page narrows, then grows back and the spread stays.
  Vec2 at = b.Middle(right);
  b.headless.Down(at);
  b.SlowMove(at, {spine.x + 1.0f, spine.y});
  EXPECT_LT(right->CurrentScale(), 0.4f) << "narrowed towards the middle";
  EXPECT_GT(right->CurrentScale(), 0);
  EXPECT_EQ(b.Shown(right), b.book->Page(1)) << "its front while on its own half";
  b.headless.Up({spine.x + 1.0f, spine.y});
  b.headless.Frames(1);
  EXPECT_EQ(b.book->PageCounter(), 0);
  EXPECT_TRUE(right->IsGrowingBack());
  b.headless.Wait(0.5f);
  EXPECT_FLOAT_EQ(right->CurrentScale(), 1) << "back at full width";
  EXPECT_FALSE(right->IsGrowingBack());
  // Carried across: its back (the next spread's left page) shows, mirrored the right way round.
  b.headless.Down(at);
  b.SlowMove(at, {spine.x - 1.0f, spine.y});
  EXPECT_EQ(b.Shown(right), b.book->Page(2));
  EXPECT_LT(right->transform().localScale().x, 0) << "lying across the middle";
  EXPECT_TRUE(right->GetComponent<SpriteRenderer>()->flipX) << "its picture reads the right way";
  // Back over its own half: its front again.
  b.SlowMove({spine.x - 1.0f, spine.y}, {spine.x + 1.5f, spine.y});
  EXPECT_EQ(b.Shown(right), b.book->Page(1));
  b.SlowMove({spine.x + 1.5f, spine.y}, {spine.x - 1.5f, spine.y});
  float released = std::abs(right->CurrentScale());
  b.headless.Up({spine.x - 1.5f, spine.y});
  b.headless.Frames(1);
  EXPECT_EQ(b.book->PageCounter(), 1) << "let go beyond the middle, the spread turns";
  EXPECT_FLOAT_EQ(right->CurrentScale(), 1);
  EXPECT_EQ(b.Shown(right), b.book->Page(3));
  EXPECT_EQ(b.Shown(left), b.book->Page(2));
  EXPECT_TRUE(left->IsGrowingBack()) << "the new left page grows from where the turned page was let go";
  EXPECT_LT(left->CurrentScale(), 1);
  EXPECT_GE(left->CurrentScale(), released - 0.1f);
  b.headless.Wait(0.5f);
  EXPECT_FLOAT_EQ(left->CurrentScale(), 1);
}

TEST(StoryBookTest, ASwipeTurnsOnlyWhenQuickEnoughAndTheRightWay) {
  Bedroom b;
  b.Open();
  TurnPage* right = b.Page("RightPage");
  TurnPage* left = b.Page("LeftPage");
  struct Case {
    TurnPage* page;
    float lastStepWorld;  // the finger's last step across the page
    int spreadAfter;
  };
  // A world unit is 108 screen pixels at 1920 × 1080; the swipe needs 12 in its last step.
  const Case cases[] = {
      {right, -0.05f, 0},  // too short
      {right, -0.4f, 1},   // to the left on the right page: forwards
      {right, 0.4f, 1},    // to the right on the right page: nothing
      {left, 0.4f, 0},     // to the right on the left page: back
  };
  for (const Case& c : cases) {
    Vec2 from = b.Middle(c.page);
    b.headless.Down(from);
    b.headless.Move(from + Vec2{c.lastStepWorld * 2, 0.01f});
    b.headless.Move(from + Vec2{c.lastStepWorld * 3, 0.01f});
    b.headless.Up(from + Vec2{c.lastStepWorld * 3, 0.01f});
    b.headless.Wait(0.6f);
    EXPECT_EQ(b.book->PageCounter(), c.spreadAfter) << c.lastStepWorld;
  }
}

TEST(StoryBookTest, HandedToAMoffleItIsReadAndOpensAtItsFirstSpread) {
  Bedroom b;
  b.Open();
  b.book->FlipPages(BedtimeStoryBook::PageSide::RightPage);
  b.book->FlipPages(BedtimeStoryBook::PageSide::RightPage);
  ASSERT_EQ(b.book->PageCounter(), 2);
  b.gc().HideActivity();
  b.headless.Wait(0.6f);
  // Dombi out of the panel into the bedroom, and the book into her hands.
  Moffle* dombi = MofflePanelController::Instance()->GetMoffle(MoffleName::Dombi);
  b.headless.Drag(b.headless.Resolve(Json("GameController/GameGUI/MofflePanel/SpotDombi")), {-1.0f, -1.0f}, 0.5f);
  b.headless.Wait(2.0f);
  ASSERT_TRUE(dombi->IsShown());
  Vec2 body = dombi->transform().Find("Body")->gameObject()->GetComponent<Collider2D>()->WorldAABB().Center();
  b.headless.Drag(b.headless.Resolve(Json("StoryBook")), body, 0.4f);
  b.headless.Wait(0.3f);
  ASSERT_EQ(dombi->HeldObject()->gameObject(), b.book->gameObject());
  EXPECT_EQ(b.book->PageCounter(), 0) << "it opens at its first spread";
  const Sprite* s = b.book->GetComponent<SpriteRenderer>()->sprite;
  EXPECT_EQ(s->name.substr(0, s->name.find('@')), "bedroom/book_front_reading") << "read facing the child";
  EXPECT_TRUE(b.book->GetComponent<ObjectWithActivity>()->IsShowingActivityButton()) << "its close-up is offered";
  // Its close-up shows upright at its own size, in the middle of the screen, out of the hand.
  b.headless.Tap(b.headless.Resolve(Json("GameController/Dombi/Body/Rig/Pose/Torso/Hand/StoryBook/PopUp")));
  b.headless.Wait(0.6f);
  GameObject* closeUp = b.book->GetComponent<ObjectWithActivity>()->ActivityCloseUp();
  ASSERT_TRUE(closeUp->activeInHierarchy());
  EXPECT_NEAR(closeUp->transform().position().x, 0, 1e-4f) << "its middle line in the middle";
  EXPECT_NEAR(closeUp->transform().lossyScale().x, 0.85f, 1e-4f);
  EXPECT_NEAR(closeUp->transform().eulerAngles().z, 0, 1e-3f);
  b.gc().HideActivity();
  b.headless.Wait(0.3f);
  EXPECT_EQ(closeUp->transform().parent(), &b.book->transform()) << "folded back into the book";
}

}  // namespace
