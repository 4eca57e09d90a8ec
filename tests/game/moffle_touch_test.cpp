// A Moffle answers every touch: scripted sessions on the real house, checked on the game's state
// dump (the rig's animator state, the sounds started and by whom).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/characters/IMoffleInteractiveObject.h"
#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"

using namespace moffles;
namespace fs = std::filesystem;

namespace {

// A whole game run for one test, driven by small scripts and read back as JSON. Each test builds
// its own, and some build one per case, so what one run moves or gives away is not carried into
// the next. A Moffle pointer belongs to the run it was fetched in, so fetch it again through M()
// after building another House.
struct House {
  Engine engine;
  // Must stay below engine: members are built in the order they are declared and destroyed in
  // reverse, and this one is built from the engine.
  Headless headless{engine};
  fs::path dir;

  House() {
    InstallRecipeLoader();
    engine.SetContentRoot(MOFFLES_CONTENT_DIR);
    engine.LoadScene("Init");
    // A constructor cannot use ASSERT_*, which returns from the function, so a failed load is
    // noted here and the test body still runs.
    EXPECT_EQ(engine.lastLoadError(), nullptr);
    headless.Frames(2);
    headless.dump = [this] { return DumpEngineState(engine); };
    // The folder name carries the test's name, so the tests of a run keep apart.
    // current_test_info() is null outside a running test, so a House can only be built inside one.
    // Houses built one after another in the same test get the same path, which works because the
    // destructor removes the folder before the next is built.
    dir = fs::temp_directory_path() / ("moffle-touch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~House() { fs::remove_all(dir); }

  void EnterHall() {
    Play("{\"wait\": 1}\n{\"tap\": {\"component\": \"IntroTimeline\"}}\n{\"wait\": 1}\n");
    // ASSERT leaves only EnterHall, not the test that called it, so a wrong scene is followed by
    // more failures from the caller.
    ASSERT_EQ(engine.sceneName(), "EntranceHall");
  }
  void Play(const std::string& script) { headless.Run(ParseScript(script)); }
  // Plays `script` and then dumps the state; returns the dump.
  Json PlayAndDump(const std::string& script) {
    std::string file = (dir / "state.json").string();
    // The dump is added as one more script line, so a non-empty script must end in a newline. The
    // same file is written again on each call, and the parsed Json returned does not depend on it.
    Play(script + "{\"dump\": \"" + file + "\"}\n");
    std::ifstream in(file);
    return Json::parse(in);
  }
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
};

// The pointer leads into the dump passed in, so keep that Json in a variable for as long as the
// result is used. Null means no object has exactly this path.
const Json* ObjectAt(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// Gives the state of the rig's first animator. A missing rig or an empty animator list gives "",
// so the caller's comparison fails with a readable message instead of a crash.
std::string RigState(const Json& dump, const std::string& moffle) {
  const Json* o = ObjectAt(dump, "GameController/" + moffle + "/Body/Rig");
  if (!o || !o->contains("animators") || (*o)["animators"].empty()) return "";
  return (*o)["animators"][0]["state"].get<std::string>();
}

// The clips a Moffle's rig started, as "moffle/NAME-WORD".
std::vector<std::string> VoicesOf(const Json& dump, const std::string& moffle) {
  std::vector<std::string> out;
  for (const Json& s : dump["sounds"])
    if (s["object"] == "GameController/" + moffle + "/Body/Rig") out.push_back(s["clip"].get<std::string>());
  return out;
}

// Takes what follows the last underscore: "React_StandHold_Wave" gives "Wave". With no underscore
// rfind returns npos, npos + 1 wraps to 0, and the whole string comes back, so "Stand" stays
// "Stand".
std::string ReactionOf(const std::string& state) {
  return state.substr(state.rfind('_') + 1);
}

TEST(MoffleTouchTest, ATapOnAStandingMoffleStartsAReactionWithItsVoiceNeverTheSameTwiceRunning) {
  House h;
  h.EnterHall();
  std::string lastReaction, lastVoice;
  std::set<std::string> seen;
  // Taps far apart and taps in the middle of a reaction.
  const char* waits[] = {"1.8", "0.3", "2.0", "0.1", "1.0", "2.0", "0.4", "1.5", "2.0", "0.2"};
  for (const char* wait : waits) {
    // One frame after the tap is enough to start the reaction and too short for it to end, so the
    // dump shows the state the tap chose.
    Json d = h.PlayAndDump("{\"tap\": \"GameController/Tivra/Body\"}\n{\"frames\": 1}\n");
    std::string state = RigState(d, "Tivra");
    // rfind with position 0 can match only at the start, so this is a prefix check. The closing
    // underscore matters: it keeps out the "React_StandHold_" states of a Moffle with full hands.
    ASSERT_EQ(state.rfind("React_Stand_", 0), 0u) << state;
    std::string reaction = ReactionOf(state);
    EXPECT_NE(reaction, lastReaction) << "the same reaction twice running";
    std::vector<std::string> voices = VoicesOf(d, "Tivra");
    // Stops the test here because voices[0] is read next. A count of one also relies on a dump
    // listing only the sounds started since the dump before it.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].rfind("moffle/tivra-", 0), 0u) << voices[0] << ": Tivra's own voice";
    EXPECT_NE(voices[0], lastVoice) << "the same voice twice running";
    lastReaction = reaction;
    lastVoice = voices[0];
    seen.insert(reaction);
    // The wait comes after the check, so it sets how far the next tap is from this one: after
    // "0.1" the next tap lands inside the reaction just started.
    h.Play(std::string("{\"wait\": ") + wait + "}\n");
  }
  // Two reactions taking turns would pass the no-repeat check above; a third one rules that out.
  EXPECT_GE(seen.size(), 3u) << "ten taps show most of what a Moffle does";
  // Left alone, the reaction ends where it began.
  Json d = h.PlayAndDump("{\"wait\": 2.5}\n");
  EXPECT_EQ(RigState(d, "Tivra"), "Stand");
}

TEST(MoffleTouchTest, AMoffleHoldingSomethingReactsWithoutLettingGo) {
  House h;
  h.EnterHall();
  // The hall's ball, handed to Zibba.
  Vec3 zibba = h.M(MoffleName::Zibba)->transform().position();
  // The drop point is 0.8 above Zibba's root, on the body and not at the feet.
  h.Play("{\"drag\": {\"from\": \"Ball\", \"to\": [" + std::to_string(zibba.x) + ", " + std::to_string(zibba.y + 0.8f) +
         "], \"seconds\": 0.4}}\n{\"wait\": 0.5}\n");
  ASSERT_NE(h.M(MoffleName::Zibba)->HeldObject(), nullptr);
  // Dumped only to use up the sounds so far. Without it the thank-you would be counted with the
  // first tap's voice, and the check for exactly one would fail.
  h.PlayAndDump("");  // the thank-you for the ball
  std::string last;
  for (int i = 0; i < 4; ++i) {
    Json d = h.PlayAndDump("{\"tap\": \"GameController/Zibba/Head\"}\n{\"frames\": 1}\n");
    std::string state = RigState(d, "Zibba");
    EXPECT_EQ(state.rfind("React_StandHold_", 0), 0u) << state;
    EXPECT_NE(ReactionOf(state), "Wave") << "busy hands don't wave";
    // Whole states can be compared here, since the check above already expects the same prefix on
    // each of them.
    EXPECT_NE(state, last);
    last = state;
    EXPECT_EQ(VoicesOf(d, "Zibba").size(), 1u);
    h.Play("{\"wait\": 1.2}\n");
  }
  EXPECT_NE(h.M(MoffleName::Zibba)->HeldObject(), nullptr) << "still holding the ball";
}

// A stand-in bed: takes the Moffle and forgets it when it leaves.
class TestBed : public Component, public IMoffleInteractiveObject {
 public:
  void RemoveMoffleFromObject() override { occupied = false; }
  bool occupied = true;
};

TEST(MoffleTouchTest, AMoffleInBedStillFallsAsleepAndWakesByTapAndDoesNotReact) {
  House h;
  h.EnterHall();
  Moffle* tivra = h.M(MoffleName::Tivra);
  GameObject* bedObject = h.engine.CreateGameObject("TestBed");
  TestBed* bed = bedObject->AddComponent<TestBed>();
  // Puts Tivra to bed by a direct call, so the test needs no real bed in the hall and no drag onto
  // one.
  tivra->PlaceMoffleOnBed(MoffleDirection::Right, bed, {0, 0, 0});
  h.Play("{\"wait\": 0.5}\n");
  ASSERT_TRUE(tivra->IsLayingInBed());
  // The same tap does two jobs: on a Moffle lying awake it brings sleep, and the next one, on the
  // sleeper, wakes it.
  Json d = h.PlayAndDump("{\"tap\": \"GameController/Tivra/Head\"}\n{\"wait\": 0.3}\n");
  EXPECT_TRUE(tivra->IsSleeping());
  EXPECT_EQ(RigState(d, "Tivra"), "Sleep");
  std::vector<std::string> v = VoicesOf(d, "Tivra");
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v[0], "moffle/tivra-yawn") << "falls asleep with a yawn (then breathes in its sleep)";
  d = h.PlayAndDump("{\"tap\": \"GameController/Tivra/Head\"}\n{\"wait\": 0.3}\n");
  EXPECT_FALSE(tivra->IsSleeping());
  // Awake again means "Lie", not "Stand": the tap ends the sleep but leaves Tivra in the bed.
  EXPECT_EQ(RigState(d, "Tivra"), "Lie");
  EXPECT_TRUE(VoicesOf(d, "Tivra").empty()) << "waking is quiet, and no reaction";
}

// Points on each Moffle's shoes, its ear or antenna tips and its hands, from its root.
struct Spot {
  const char* what;
  // Added to the root's world position to get the point the finger touches.
  Vec2 offset;
};

TEST(MoffleTouchTest, AFingerAnywhereOnAMoffleTakesIt) {
  const Spot spots[] = {{"left shoe", {-0.46f, 0.03f}}, {"right shoe", {0.46f, 0.03f}},
                        {"toe tip", {0.5f, 0.06f}},      {"top of the head", {0.0f, 1.7f}},
                        {"left hand", {-0.6f, 0.5f}},    {"right hand", {0.6f, 0.5f}}};
  for (const Spot& s : spots) {
    for (const char* name : {"Tivra", "Zibba"}) {
      // A fresh house for each spot and Moffle, twelve in all, so each touch meets a Moffle where
      // the hall first puts it and not where the last drop left it.
      House h;
      h.EnterHall();
      Moffle* m = h.M(name[0] == 'T' ? MoffleName::Tivra : MoffleName::Zibba);
      Vec3 root = m->transform().position();
      Vec2 at{root.x + s.offset.x, root.y + s.offset.y};
      h.headless.Down(at);
      // The finger first moves off a little, about 0.67 units, and then goes on to the middle of
      // the room, so the touch reads as a drag and not a tap.
      h.headless.Move(at + Vec2{0.3f, 0.6f});
      h.headless.Move({0, 1.5f});
      EXPECT_TRUE(m->IsBeingDragged()) << name << "'s " << s.what;
      Json d = h.PlayAndDump("{\"frames\": 2}\n");
      // If the Moffle was not taken, the failure is already noted above; checking its pose too
      // would only report it twice.
      if (m->IsBeingDragged()) {
        EXPECT_EQ(RigState(d, name), "Dangle") << "lifted, it dangles";
      }
      h.headless.Up({0, 1.5f});
    }
  }
}

TEST(MoffleTouchTest, ALiftedMoffleSquealsDanglesAndLandsWithAThumpAndAWord) {
  House h;
  h.EnterHall();
  // The script has no "up", so the finger stays down after the dump and Zibba is still held when
  // the next script begins.
  Json d = h.PlayAndDump("{\"down\": \"GameController/Zibba/Body\"}\n{\"move\": [2, 0]}\n{\"move\": [1, 1]}\n"
                         "{\"move\": [0.5, 1.5]}\n");
  EXPECT_EQ(RigState(d, "Zibba"), "Dangle");
  // Comparing the whole list also proves that the squeal comes once, though the finger moves three
  // times.
  EXPECT_EQ(VoicesOf(d, "Zibba"), std::vector<std::string>{"moffle/zibba-squeal"});
  // Let go high up: it falls, still dangling, and lands on the floor.
  d = h.PlayAndDump("{\"up\": [0.5, 1.5]}\n{\"wait\": 0.3}\n");
  EXPECT_EQ(RigState(d, "Zibba"), "Dangle");
  EXPECT_TRUE(VoicesOf(d, "Zibba").empty());
  d = h.PlayAndDump("{\"wait\": 1.0}\n");
  EXPECT_FALSE(h.M(MoffleName::Zibba)->IsFalling());
  std::vector<std::string> v = VoicesOf(d, "Zibba");
  // Both entries are read below, so a wrong count must stop the test. Their order counts as well:
  // the thump first, then the word.
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], "moffle/land-thump");
  EXPECT_TRUE(v[1] == "moffle/zibba-oof" || v[1] == "moffle/zibba-uhoh") << v[1];
  d = h.PlayAndDump("{\"wait\": 1.0}\n");
  EXPECT_EQ(RigState(d, "Zibba"), "Stand") << "squashed on landing, then standing";
}

}  // namespace

namespace {

// The smallest box around both, worked out from the edges because a Rect stores a corner and a
// size. {0, 0, 2, 1} and {1, -1, 3, 1} have edges x 0 to 4 and y -1 to 1, which gives {0, -1, 4,
// 2}.
Rect Union(Rect a, Rect b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Everything a thing shows.
Rect ThingBox(GameObject* thing) {
  Rect box{};
  bool any = false;
  for (SpriteRenderer* r : thing->GetComponentsInChildren<SpriteRenderer>(false)) {
    if (!r->sprite || !r->shown()) continue;
    // The first picture replaces the empty box instead of joining it; otherwise the box would
    // stretch to the world's origin.
    box = any ? Union(box, r->WorldBounds()) : r->WorldBounds();
    any = true;
  }
  return box;
}

// The Moffle's head as drawn: from the bottom of its eyes to the top of its body picture.
Rect HeadBox(GameObject* moffle) {
  const SpriteRenderer* torso = nullptr;
  const SpriteRenderer* eyes = nullptr;
  for (SpriteRenderer* r : moffle->GetComponentsInChildren<SpriteRenderer>(true)) {
    if (r->gameObject()->name() == "Torso") torso = r;
    if (r->gameObject()->name() == "Eyelids") eyes = r;
  }
  if (!torso || !eyes) {
    // Unlike ASSERT_*, ADD_FAILURE does not return, so it can be used in a function that gives
    // back a value. The empty box lets the caller carry on with the test already failed.
    ADD_FAILURE() << "no torso or eyes";
    return {};
  }
  Rect body = torso->WorldBounds();
  Rect e = eyes->WorldBounds();
  // Width comes from the torso, height from the eyes' lower edge to the torso's top. A torso from
  // y 0 to 1.7 with eyes starting at 1.0 gives a box at y 1.0, 0.7 high.
  return {body.x, e.y, body.width, body.y + body.height - e.y};
}

}  // namespace

TEST(MoffleTouchTest, AHeldThingSitsAtTheChestBelowTheFaceOfEveryMoffleInEveryPose) {
  const MoffleName names[] = {MoffleName::Dombi, MoffleName::Bimmel, MoffleName::Tivra, MoffleName::Zibba};
  for (MoffleName name : names) {
    for (const char* thingName : {"ToyDuck", "Cup", "Ball"}) {
      House h;
      h.EnterHall();
      Moffle* m = h.M(name);
      std::string n = EnumToString(name);
      // A Moffle not yet in the room is first dragged out of its own spot, named "Spot" plus its
      // name.
      if (!m->IsShown()) h.headless.Drag(h.headless.Resolve(Json("Spot" + n)), {-1.0f, -2.6f}, 0.4f);
      h.Play("{\"wait\": 1.5}\n");
      // Read after the wait, so the thing is handed to where the Moffle has come to rest.
      Vec3 at = m->transform().position();
      GameObject* thing = GameObject::Find(thingName);
      ASSERT_TRUE(thing);
      h.headless.Drag(h.headless.Resolve(Json(std::string("EntranceHall/Things/") + thingName)),
                      {at.x, at.y + 0.9f}, 0.4f);
      h.Play("{\"wait\": 0.3}\n");
      ASSERT_EQ(m->HeldObject(), thing->GetComponent<MovableObject>()) << n << " takes the " << thingName;
      auto check = [&](const char* pose) {
        // Eight looks 0.3 seconds apart cover 2.4 seconds of the pose, so a thing that swings over
        // the face only partway through a motion can still be caught.
        for (int i = 0; i < 8; ++i) {
          h.headless.Wait(0.3f);
          Rect held = ThingBox(thing), head = HeadBox(m->gameObject());
          // The thing's top may pass the lower edge of the eyes by 0.02 at most.
          EXPECT_LE(held.y + held.height, head.y + 0.02f)
              << n << " " << pose << ": the " << thingName << " reaches over the face by "
              << held.y + held.height - head.y;
          float mid = held.x + held.width / 2;
          EXPECT_GT(mid, head.x) << n << " " << pose;
          EXPECT_LT(mid, head.x + head.width) << n << " " << pose << ": in front of the body";
        }
      };
      check("standing");
      h.Play("{\"tap\": \"GameController/" + n + "/Head\"}\n");
      check("reacting");
      h.Play("{\"tap\": \"GameController/" + n + "/Head\"}\n");
      check("reacting again");
      for (MoffleDirection d : {MoffleDirection::Front, MoffleDirection::Left, MoffleDirection::Right}) {
        m->ShowMoffleSitting(d);
        check(("sitting " + EnumToString(d)).c_str());
        // Ends the sitting pose before the next direction, and before the carrying below, so each
        // starts from the same state.
        m->ShowMoffleNotOverObject();
      }
      // Carried about by a finger on its head.
      Vec2 head = h.headless.Resolve(Json("GameController/" + n + "/Head"));
      h.headless.Down(head);
      // Ten small steps up and to the right, ending at (1.0, 1.2) from the head. The finger is
      // still down while "carried" is checked and lets go at that same point.
      for (int i = 1; i <= 10; ++i) h.headless.Move(head + Vec2{0.1f * i, 0.12f * i});
      check("carried");
      h.headless.Up(head + Vec2{1.0f, 1.2f});
    }
  }
}

TEST(MoffleTouchTest, TheHallsToysAnswerATapWithTheirSoundAndAMotionAndComeBackToRest) {
  struct Case {
    const char* thing;
    const char* sound;  // "" : the thing's older tap sound plays beside it
  };
  const Case cases[] = {{"Ball", "ball-bounce"}, {"ToyDuck", "duck-quack"}, {"Cup", "cup-clink"}};
  House h;
  h.EnterHall();
  for (const Case& c : cases) {
    std::string path = std::string("EntranceHall/Things/") + c.thing;
    Json before = h.PlayAndDump("");
    // Points into before, which therefore has to live until the last comparison in this pass.
    const Json* rest = ObjectAt(before, path);
    ASSERT_TRUE(rest) << path;
    // 0.2 seconds after the tap the toy should be in mid-motion; the check below 1.5 seconds later
    // expects it at rest.
    Json during = h.PlayAndDump("{\"tap\": \"" + path + "\"}\n{\"wait\": 0.2}\n");
    const Json* moving = ObjectAt(during, path);
    // A change in place, turn or size is enough, so each toy may move in its own way.
    bool moved = (*moving)["position"] != (*rest)["position"] || (*moving)["rotation"] != (*rest)["rotation"] ||
                 (*moving)["scale"] != (*rest)["scale"];
    EXPECT_TRUE(moved) << c.thing << " shows it was tapped";
    bool heard = false;
    // Clip and object must match in the same entry, so the right sound from another object does
    // not count.
    for (const Json& s : during["sounds"]) heard = heard || (s["clip"] == c.sound && s["object"] == path);
    EXPECT_TRUE(heard) << c.thing << " sounds";
    Json after = h.PlayAndDump("{\"wait\": 1.5}\n");
    EXPECT_EQ((*ObjectAt(after, path))["position"], (*rest)["position"]) << c.thing << " back where it stood";
    EXPECT_EQ((*ObjectAt(after, path))["rotation"], (*rest)["rotation"]);
  }
}

TEST(MoffleTouchTest, ALiftedThingLeavesItsShadowOnTheFloorBelow) {
  House h;
  h.EnterHall();
  GameObject* ball = GameObject::Find("Ball");
  GameObject* shadow = nullptr;
  for (Transform* t : ball->transform().children())
    if (t->gameObject()->name() == "Shadow") shadow = t->gameObject();
  ASSERT_TRUE(shadow);
  h.Play("{\"frames\": 2}\n");
  float floorY = shadow->transform().position().y;
  // How far the shadow lies from the ball at rest, negative when it is below. The end of the test
  // uses it, because the ball may land at another height: with -0.3 and a ball at y -2.0, the
  // shadow belongs at -2.3.
  float under = floorY - ball->transform().position().y;
  float restWidth = shadow->transform().lossyScale().x;
  EXPECT_TRUE(shadow->GetComponent<SpriteRenderer>()->shown());
  Vec2 from = ball->transform().position().xy();
  h.headless.Down(from);
  // Twelve steps of 0.25 lift the finger 3 units; the check on the ball's height asks for more
  // than 2.5, which leaves room for lag and for where the ball started.
  for (int i = 1; i <= 12; ++i) h.headless.Move(from + Vec2{0, 0.25f * i});
  h.Play("{\"frames\": 2}\n");
  EXPECT_GT(ball->transform().position().y, floorY + 2.5f);
  EXPECT_NEAR(shadow->transform().position().y, floorY, 0.02f) << "the shadow stays on the floor";
  EXPECT_LT(shadow->transform().lossyScale().x, restWidth) << "and is smaller under a thing held high";
  h.headless.Up(from + Vec2{0, 3});
  h.Play("{\"wait\": 1.5}\n");
  EXPECT_FALSE(ball->GetComponent<MovableObject>()->IsFalling());
  EXPECT_NEAR(shadow->transform().position().y, ball->transform().position().y + under, 0.02f)
      << "landed, the shadow is under it again";
  EXPECT_NEAR(shadow->transform().lossyScale().x, restWidth, 0.01f);
}

TEST(MoffleTouchTest, TheBareRoomAnswersATapWithANoteAndARingButNotInTheIntroOrThePaints) {
  // EnterHall is left for later on purpose, since the first tap has to fall in the intro.
  House h;
  // In the intro the sky stays quiet: its door and its grass answer in their own ways.
  Json d = h.PlayAndDump("{\"wait\": 1}\n{\"tap\": [3.0, 1.5]}\n{\"frames\": 2}\n");
  for (const Json& s : d["sounds"]) EXPECT_NE(s["clip"], "touch-plink") << "in the intro";
  h.EnterHall();
  const Vec2 bare[] = {{-3.0f, 2.5f}, {-6.5f, 3.8f}, {-6.6f, -4.6f}};
  std::string last;
  for (Vec2 p : bare) {
    d = h.PlayAndDump("{\"tap\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]}\n{\"frames\": 3}\n");
    int notes = 0;
    // Adds 1 for an entry where both the clip and the object match. Exactly one is wanted, so a
    // doubled note fails as well as a missing one.
    for (const Json& s : d["sounds"]) notes += s["clip"] == "touch-plink" && s["object"] == "GameController/TouchAnswer";
    EXPECT_EQ(notes, 1) << p.x << ", " << p.y;
    int rings = 0;
    for (const Json& o : d["objects"])
      if (o["path"].get<std::string>().rfind("GameController/TouchAnswer/Ring", 0) == 0 && o.contains("renderers"))
        for (const Json& r : o["renderers"]) rings += r["shown"].get<bool>();
    EXPECT_GE(rings, 1) << "a ring spreads from the finger";
    h.Play("{\"wait\": 0.6}\n");
  }
  // A thing answers in its own way, the bare room stays out of it.
  d = h.PlayAndDump("{\"tap\": \"EntranceHall/Things/Ball\"}\n{\"frames\": 3}\n");
  for (const Json& s : d["sounds"]) EXPECT_NE(s["clip"], "touch-plink");
  // With the paints out, a tap on the wall paints it; no note.
  h.Play("{\"tap\": {\"component\": \"ChangeButton\"}}\n{\"wait\": 2}\n");
  // The first of the bare points above, which gave a note there, so the silence now comes from the
  // paints and not from the place.
  d = h.PlayAndDump("{\"tap\": [-3.0, 2.5]}\n{\"frames\": 3}\n");
  for (const Json& s : d["sounds"]) EXPECT_NE(s["clip"], "touch-plink") << "in the paints";
}
