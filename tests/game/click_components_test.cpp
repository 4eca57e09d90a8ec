// Click and press components: their events, picture cycling, taps that ended a drag, busy audio
// sources and the shared collider switch.
#include <memory>

#include "game/interaction/ChangeSpriteOnClick.h"
#include "game/interaction/ClickedOnObjectPart.h"
#include "game/interaction/PlaySoundOnClick.h"
#include "game/interaction/PressedDownOnObject.h"
#include "game/interaction/ReuseAnimator.h"
#include "game_fixture.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

// Makes its object draggable in place, the way a movable object would be, so a press on it can
// turn into a drag that ends on it.
class StayPutDrag : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData&) override {}
};

std::string Part(const char* name, const char* components) {
  return std::string(R"({"name": ")") + name + R"(", "position": [0, 0, 0], "components": [)" +
         R"({"type": "BoxCollider2D", "size": [2, 2]}, {"type": "SpriteRenderer"}, )" + components +
         "]}";
}

const char* kThreePictures =
    R"({"type": "ChangeSpriteOnClick", "_sprites": ["clicks/red", "clicks/green", "clicks/blue"]})";

// A press that moves 0.8 units and comes back up on the same object.
void DragOnTheSpot(GameWorld& w) {
  w.headless.Drag({-0.4f, 0}, {0.4f, 0}, 0.2f);
}

}  // namespace

TEST(ChangeSpriteOnClickTest, StartsAtTheFirstPictureAndTapsGoRound) {
  GameWorld w;
  GameObject* go = w.Spawn(Part("Box", kThreePictures));
  auto* change = go->GetComponent<ChangeSpriteOnClick>();
  auto* renderer = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer->sprite, nullptr);
  EXPECT_EQ(renderer->sprite->picture, "clicks/red");
  EXPECT_EQ(change->IndexCounter(), 0);

  std::vector<int> raised;
  change->changedSpriteEvent.Add(nullptr, [&](int32_t i) { raised.push_back(i); });
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    w.headless.Tap({0, 0});
    shown.push_back(renderer->sprite->picture);
  }
  EXPECT_EQ(raised, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(shown, (std::vector<std::string>{"clicks/green", "clicks/blue", "clicks/red",
                                             "clicks/green"}));
}

TEST(ChangeSpriteOnClickTest, AnEmptyPictureListIsAContentError) {
  GameWorld w;
  Json scene = Json::parse(
      "{\"objects\": [" + Part("Box", R"({"type": "ChangeSpriteOnClick", "_sprites": []})") + "]}");
  try {
    SceneLoader::LoadJson(w.engine, scene, "test scene");
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.field, "ChangeSpriteOnClick._sprites");
    EXPECT_EQ(e.objectPath, "Box");
    EXPECT_NE(e.problem.find("at least one picture"), std::string::npos) << e.problem;
  }
}

// A tap that ended a drag is no tap for the components that say so; the plain part still
// reports it and leaves the judgement to its listener.
TEST(ClickComponentsTest, ATapThatEndedADrag) {
  GameWorld w;
  GameObject* sprite = w.Spawn(Part("Box", kThreePictures));
  sprite->AddComponent<StayPutDrag>();
  DragOnTheSpot(w);
  EXPECT_EQ(sprite->GetComponent<ChangeSpriteOnClick>()->IndexCounter(), 0);
  sprite->SetActive(false);

  GameObject* sound = w.Spawn(Part("Bell", R"({"type": "AudioSource"},
      {"type": "PlaySoundOnClick", "_soundToPlayOnClick": "click"})"));
  sound->AddComponent<StayPutDrag>();
  w.Sounds();
  DragOnTheSpot(w);
  EXPECT_TRUE(w.Sounds().empty());
  sound->SetActive(false);

  GameObject* part = w.Spawn(Part("Knob", R"({"type": "ClickedOnObjectPart"})"));
  part->AddComponent<StayPutDrag>();
  int clicks = 0;
  part->GetComponent<ClickedOnObjectPart>()->clickedEvent.Add(nullptr, [&] { ++clicks; });
  DragOnTheSpot(w);
  EXPECT_EQ(clicks, 1);
}

TEST(PlaySoundOnClickTest, PlaysOnceAndNotOverItsOwnBusySource) {
  GameWorld w;
  GameObject* go = w.Spawn(Part("Bell", R"({"type": "AudioSource"},
      {"type": "PlaySoundOnClick", "_soundToPlayOnClick": "click"})"));
  w.Sounds();
  w.headless.Tap({0, 0});
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"click"});
  w.headless.Tap({0, 0});  // two frames later the first click still rings
  EXPECT_TRUE(w.Sounds().empty());
  w.headless.Wait(0.2f);
  w.headless.Tap({0, 0});
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"click"});

  // Its own loop keeps the source busy for good.
  auto* source = go->GetComponent<AudioSource>();
  source->SetClip(Assets::Get().GetClip("furniture"));
  source->SetLoop(true);
  source->Play();
  w.headless.Wait(0.5f);
  w.Sounds();
  w.headless.Tap({0, 0});
  EXPECT_TRUE(w.Sounds().empty());
}

TEST(PressedDownOnObjectTest, RaisesAtThePressNotAtTheRelease) {
  GameWorld w;
  GameObject* go = w.Spawn(Part("Plug", R"({"type": "PressedDownOnObject"})"));
  int presses = 0;
  go->GetComponent<PressedDownOnObject>()->pressDownEvent.Add(nullptr, [&] { ++presses; });
  w.headless.Down({0, 0});
  EXPECT_EQ(presses, 1);
  w.headless.Up({0, 0});
  EXPECT_EQ(presses, 1);
}

// One call of the controller switches every member's collider, except a part told to keep its own.
TEST(ClickComponentsTest, CollidersFollowTheControllersSwitch) {
  struct Case {
    const char* components;
    bool follows;
  };
  const Case cases[] = {
      {R"({"type": "ClickedOnObjectPart"})", true},
      {R"({"type": "ClickedOnObjectPart", "_shouldIgnoreColliderCallback": true})", false},
      {R"({"type": "PressedDownOnObject"})", true},
      {R"({"type": "PressedDownOnObject", "_shouldIgnoreColliderCallback": true})", false},
      {kThreePictures, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    GameWorld w;
    GameObject* go = w.Spawn(Part("Thing", c.components));
    int events = 0;
    if (auto* p = go->GetComponent<ClickedOnObjectPart>())
      p->clickedEvent.Add(nullptr, [&] { ++events; });
    if (auto* p = go->GetComponent<PressedDownOnObject>())
      p->pressDownEvent.Add(nullptr, [&] { ++events; });
    if (auto* p = go->GetComponent<ChangeSpriteOnClick>())
      p->changedSpriteEvent.Add(nullptr, [&](int32_t) { ++events; });
    auto* collider = go->GetComponent<BoxCollider2D>();

    w.gc().EnableAllColliders(false);  // a close-up opens
    EXPECT_EQ(collider->enabled(), !c.follows);
    w.headless.Tap({0, 0});
    EXPECT_EQ(events, c.follows ? 0 : 1) << "tappable only while its collider is on";

    w.gc().EnableAllColliders(true);
    EXPECT_TRUE(collider->enabled());
    w.headless.Tap({0, 0});
    EXPECT_EQ(events, c.follows ? 1 : 2);
  }
}

// The door animation's key frames call these names; without them the clip has nowhere to go.
TEST(ReuseAnimatorTest, AnswersTheDoorAnimationsCalls) {
  GameWorld w;
  GameObject* go = w.Spawn(R"({"name": "Hatch", "components": [{"type": "ReuseAnimator"}]})");
  auto* reuse = go->GetComponent<ReuseAnimator>();
  EXPECT_TRUE(reuse->CallMethod("PlayOpenDoorSoundEffect"));
  EXPECT_TRUE(reuse->CallMethod("DoorHasOpen"));
}
