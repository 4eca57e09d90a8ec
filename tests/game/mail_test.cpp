// The hall's letter and the front door's mail slot, on the real content: the letter's picture and
// collider follow the way its holder faces, it folds closed when taken away, and the slot's flap
// lifts only for the letter, with a sound each way.
#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/interaction/MovableObject.h"
#include "game/objects/entrance/Letter.h"
#include "game/objects/entrance/MailSlot.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

struct Hall : GameWorld {
  Hall() : GameWorld(Prepare()) {
    headless.Wait(0.5f);
    gc().ChangeRoom(RoomName::EntranceHall);
    headless.Wait(0.5f);
    EXPECT_EQ(engine.sceneName(), "EntranceHall");
    letter = GameObject::Find("Letter");
  }
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
  Vec2 Body(MoffleName n) {
    return M(n)->gameObject()->transform().Find("Body")->gameObject()->GetComponent<Collider2D>()->WorldAABB().Center();
  }
  Vec2 Grip(GameObject* go) { return go->GetComponent<BoxCollider2D>()->WorldAABB().Center(); }
  // The picture's file, without the pivot the asset's name carries.
  static std::string File(const Sprite* s) { return s->name.substr(0, s->name.find('@')); }
  std::string Picture() { return File(letter->GetComponent<SpriteRenderer>()->sprite); }
  BoxCollider2D* Collider() { return letter->GetComponent<BoxCollider2D>(); }
  GameObject* letter = nullptr;
};

TEST(LetterTest, HeldItShowsTheReadingPictureOfItsHoldersDirectionAndFoldsWhenTakenAway) {
  Hall h;
  ASSERT_NE(h.letter, nullptr);
  EXPECT_EQ(h.Picture(), "entrance_hall/letter_closed");
  Vec2 closedSize = h.Collider()->size;
  h.Sounds();
  h.headless.Drag(h.Grip(h.letter), h.Body(MoffleName::Tivra), 0.4f);
  h.headless.Wait(0.3f);
  Moffle* tivra = h.M(MoffleName::Tivra);
  ASSERT_EQ(tivra->HeldObject(), h.letter->GetComponent<MovableObject>()) << "Tivra took the letter";
  auto sounds = h.Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "letter-unfold"), sounds.end());
  // Facing the child, then turned to either side as it sits (a chair would do it); the holder
  // tells the letter after every change of pose.
  struct Case {
    MoffleDirection d;
    const char* picture;
    bool mirroredOnScreen;
  };
  const Case cases[] = {{MoffleDirection::Front, "entrance_hall/letter_front_reading", false},
                        {MoffleDirection::Left, "entrance_hall/letter_side_reading", false},
                        {MoffleDirection::Right, "entrance_hall/letter_side_reading", true},
                        {MoffleDirection::Right, "entrance_hall/letter_side_reading", true},
                        {MoffleDirection::Front, "entrance_hall/letter_front_reading", false}};
  Letter* l = h.letter->GetComponent<Letter>();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToString(c.d));
    if (c.d == MoffleDirection::Front)
      tivra->AnimationController()->ShowMoffleAsNormal();
    else
      tivra->AnimationController()->ShowMoffleSitting(c.d);
    h.letter->GetComponent<MovableObject>()->UpdateObjectForChangeSprite(false);
    EXPECT_EQ(h.Picture(), c.picture);
    EXPECT_EQ(l->LastUsedMoffleDirection(), c.d);
    EXPECT_EQ(h.letter->transform().lossyScale().x < 0, c.mirroredOnScreen)
        << "the side picture turns with its holder, and only with it";
    Vec2 want = c.d == MoffleDirection::Front ? Vec2{0.6f, 0.72f} : Vec2{0.32f, 0.8f};
    EXPECT_EQ(h.Collider()->size, want) << "the collider covers the picture shown";
  }
  // Taken out of the hand it is the closed envelope again, with its own collider.
  tivra->AnimationController()->ShowMoffleAsNormal();
  h.Sounds();
  h.headless.Drag(h.Grip(h.letter), {1.5f, -2.5f}, 0.4f);
  h.headless.Wait(0.5f);
  EXPECT_EQ(tivra->HeldObject(), nullptr);
  EXPECT_EQ(h.Picture(), "entrance_hall/letter_closed");
  EXPECT_EQ(h.Collider()->size, closedSize);
  sounds = h.Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "letter-fold"), sounds.end());
}

TEST(MailSlotTest, TheFlapLiftsWhileTheLetterIsOverItAndDropsWhenItLeavesOrIsPosted) {
  Hall h;
  MailSlot* slot = h.Get<MailSlot>("MailSlot");
  ASSERT_NE(slot, nullptr);
  SpriteRenderer* flap = slot->gameObject()->GetComponent<SpriteRenderer>();
  Vec2 over = h.Grip(slot->gameObject());
  auto flapPicture = [&] { return Hall::File(flap->sprite); };
  EXPECT_EQ(flapPicture(), "entrance_hall/mail_slot_closed");
  // Another thing dragged across leaves the flap shut and silent.
  h.headless.Drag(h.Grip(GameObject::Find("Ball")), over, 0.4f);
  EXPECT_FALSE(slot->IsOpen());
  h.headless.Wait(1.5f);
  // A tap flips the flap once.
  h.headless.Tap(over);
  EXPECT_TRUE(slot->IsOpen());
  h.headless.Wait(0.6f);
  EXPECT_FALSE(slot->IsOpen());
  h.Sounds();
  // The letter over it and off again.
  h.headless.Down(h.Grip(h.letter));
  for (Vec2 p : {Vec2{-0.8f, -2.0f}, Vec2{-1.4f, -1.5f}, over}) {
    h.headless.Move(p);
    h.headless.Frames(1);
  }
  h.headless.Frames(2);
  EXPECT_TRUE(slot->IsOpen());
  EXPECT_EQ(flapPicture(), "entrance_hall/mail_slot_open");
  EXPECT_EQ(h.Sounds(), std::vector<std::string>{"mail-slot-open"});
  h.headless.Move({-3.5f, -0.5f});
  h.headless.Frames(2);
  EXPECT_FALSE(slot->IsOpen());
  EXPECT_EQ(h.Sounds(), std::vector<std::string>{"mail-slot-close"});
  // Back over it and let go: posted, the flap shuts on it and the letter stays in the slot.
  h.headless.Move(over);
  h.headless.Frames(2);
  EXPECT_TRUE(slot->IsOpen());
  h.Sounds();
  h.headless.Up(over);
  h.headless.Wait(1.0f);
  EXPECT_FALSE(slot->IsOpen());
  auto sounds = h.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "mail-slot-close"), 1);
  Vec3 at = h.letter->transform().position();
  EXPECT_NEAR(at.x, slot->transform().position().x, 1e-4f);
  EXPECT_NEAR(at.y, slot->transform().position().y - 0.28f, 1e-4f) << "it does not fall out";
}

}  // namespace
