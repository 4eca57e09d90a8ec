// The bedroom's toys on the real content: the teddy bear rides in its wagon and comes out again
// (and is found in it after a visit elsewhere, once), the music box plays its tune for a while at a
// tap, and the dream catcher goes to hang at the nearer of its two places.
#include <algorithm>

#include "game_fixture.h"

#include "game/interaction/MovableObject.h"
#include "game/objects/bedroom/BedroomToy.h"
#include "game/objects/bedroom/MusicBox.h"
#include "game/objects/bedroom/TeddyBear.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

struct Bedroom : GameWorld {
  Bedroom() : GameWorld(Prepare()) { Go(RoomName::Bedroom); }
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  void Go(RoomName room) {
    headless.Wait(0.5f);
    gc().ChangeRoom(room);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), EnumToString(room));
  }
  Vec2 Grip(GameObject* go) { return go->GetComponent<BoxCollider2D>()->WorldAABB().Center(); }
  int Count(const std::vector<std::string>& sounds, const char* clip) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }
};

TEST(BedroomToysTest, TheBearRidesInItsWagonIsFoundThereAfterAVisitAndComesOutAgain) {
  Bedroom b;
  GameObject* bear = GameObject::Find("TeddyBear");
  BedroomToy* wagon = b.Get<BedroomToy>("Wagon");
  ASSERT_NE(bear, nullptr);
  ASSERT_NE(wagon, nullptr);
  BoxCollider2D* wagonCollider = wagon->GetComponent<BoxCollider2D>();
  BoxCollider2D* bearCollider = bear->GetComponent<BoxCollider2D>();
  const Vec2 wagonSize = wagonCollider->size, bearSize = bearCollider->size;
  b.Sounds();
  b.headless.Drag(b.Grip(bear), b.Grip(wagon->gameObject()), 0.4f);
  b.headless.Wait(0.5f);
  ASSERT_EQ(wagon->TeddyBearInToy(), bear->GetComponent<TeddyBear>());
  EXPECT_FALSE(bear->GetComponent<SpriteRenderer>()->shown()) << "the wagon's picture shows it now";
  EXPECT_TRUE(wagon->transform().Find("BearInside")->gameObject()->GetComponent<SpriteRenderer>()->shown());
  EXPECT_EQ(wagonCollider->size, (Vec2{1.0f, 0.9f})) << "the wagon is bigger with the bear in it";
  EXPECT_EQ(bearCollider->size, (Vec2{0.55f, 0.55f})) << "the bear is taken where it sits";
  EXPECT_TRUE(bearCollider->enabled());
  EXPECT_EQ(b.Count(b.Sounds(), "wagon-ride"), 1);
  MovableObject* m = bear->GetComponent<MovableObject>();
  EXPECT_FALSE(m->IsFalling());
  // Away and back: the fresh wagon shows the bear in it, and there is one bear.
  b.Go(RoomName::Upstairs);
  b.Go(RoomName::Bedroom);
  wagon = b.Get<BedroomToy>("Wagon");
  ASSERT_EQ(GameObject::Find("TeddyBear"), bear) << "one bear, the one that rode in";
  EXPECT_EQ(wagon->TeddyBearInToy(), bear->GetComponent<TeddyBear>());
  EXPECT_TRUE(wagon->transform().Find("BearInside")->gameObject()->GetComponent<SpriteRenderer>()->shown());
  EXPECT_EQ(b.Count(b.Sounds(), "wagon-ride"), 0) << "seated again without a sound";
  int bears = 0;
  for (GameObject* go : b.engine.AllObjects())
    if (go && !go->destroyed() && go->GetComponent<TeddyBear>()) ++bears;
  EXPECT_EQ(bears, 1);
  // Out by a drag where it sits: its own picture and colliders again, the wagon empty.
  b.headless.Drag(b.Grip(bear), {0.5f, -1.0f}, 0.4f);
  b.headless.Wait(2.0f);
  EXPECT_EQ(wagon->TeddyBearInToy(), nullptr);
  EXPECT_TRUE(bear->GetComponent<SpriteRenderer>()->shown());
  EXPECT_FALSE(wagon->transform().Find("BearInside")->gameObject()->GetComponent<SpriteRenderer>()->shown());
  EXPECT_EQ(bearCollider->size, bearSize);
  EXPECT_EQ(wagon->GetComponent<BoxCollider2D>()->size, wagonSize);
  EXPECT_LT(bear->transform().position().y, -2.0f) << "it fell to the floor like any thing";
  EXPECT_EQ(bear->transform().parent()->gameObject(), b.gc().ContentOfRoom(RoomName::Bedroom)) << "it stays with the room";
}

TEST(BedroomToysTest, TheMusicBoxPlaysItsTuneForAWhileAtATap) {
  Bedroom b;
  MusicBox* box = b.Get<MusicBox>("MusicBox");
  ASSERT_NE(box, nullptr);
  Animator* anim = box->GetComponent<Animator>();
  AudioSource* tune = box->GetComponent<AudioSource>();
  Vec2 at = b.Grip(box->gameObject());
  EXPECT_FALSE(box->IsPlayingMusic()) << "still at every visit";
  b.Sounds();
  b.headless.Tap(at);
  b.headless.Wait(0.5f);
  EXPECT_TRUE(box->IsPlayingMusic());
  EXPECT_TRUE(anim->GetBool("IsPlaying"));
  EXPECT_TRUE(tune->isPlaying());
  b.headless.Wait(2.0f);
  b.headless.Tap(at);  // a tap while it plays changes nothing
  b.headless.Wait(0.5f);
  EXPECT_TRUE(box->IsPlayingMusic());
  EXPECT_EQ(b.Count(b.Sounds(), "music-box-tune"), 1) << "not restarted";
  b.headless.Wait(8.5f);  // 11.5 s since the first tap
  EXPECT_FALSE(box->IsPlayingMusic());
  EXPECT_FALSE(anim->GetBool("IsPlaying"));
  b.headless.Frames(3);
  EXPECT_FALSE(tune->isPlaying()) << "the tune stops with the dancer";
  b.headless.Tap(at);
  b.headless.Wait(0.3f);
  EXPECT_TRUE(box->IsPlayingMusic()) << "and plays again at the next tap";
}

TEST(BedroomToysTest, TheDreamCatcherHangsAtTheNearerOfItsPlaces) {
  struct Case {
    Vec2 letGo;
    Vec2 hangsAt;
  };
  const Case cases[] = {
      {{0.5f, 4.0f}, {-3.4f, 3.1f}},   // high up: the high hook
      {{-6.0f, 2.5f}, {-3.4f, 3.1f}},  // just above the line
      {{-6.0f, 1.8f}, {5.4f, 1.2f}},   // just below it: the low hook
      {{2.0f, -2.5f}, {5.4f, 1.2f}},   // low down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "let go at (" << c.letGo.x << ", " << c.letGo.y << ")");
    Bedroom b;
    GameObject* dc = GameObject::Find("Dreamcatcher");
    ASSERT_NE(dc, nullptr);
    b.Sounds();
    b.headless.Drag(b.Grip(dc), c.letGo, 0.4f);
    b.headless.Wait(1.0f);
    Vec3 p = dc->transform().position();
    EXPECT_NEAR(p.x, c.hangsAt.x, 1e-4f);
    EXPECT_NEAR(p.y, c.hangsAt.y, 1e-4f);
    EXPECT_FALSE(dc->GetComponent<MovableObject>()->IsFalling()) << "it hangs; it does not fall";
    EXPECT_EQ(dc->GetComponent<SpriteRenderer>()->sortingLayerName(), "PlacedWallObjects");
    EXPECT_EQ(b.Count(b.Sounds(), "dream-catcher-hang"), 1);
  }
}

}  // namespace
