// The house's own content, played: every file loads, the first scene holds what the game needs,
// the Moffles' animation answers every pose and action, and a child's first minutes work end to
// end through scripted fingers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/objects/living_room/VinylTurntable.h"
#include "game/rooms/Lamp.h"
#include "game/rooms/Room.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"

using namespace moffles;
namespace fs = std::filesystem;

namespace {

// Root that the content checks list files under, and that House and the bare engines are pointed
// at. The path arrives as the macro MOFFLES_CONTENT_DIR, so nothing here builds it from the
// working directory.
const fs::path kContent = MOFFLES_CONTENT_DIR;

// Names come back relative to dir, with forward slashes and without the extension, which is the
// form the scene and template loaders are called with below. Without recursive, subfolders are
// skipped, so listing scenes leaves scenes/templates out. A missing dir throws from the directory
// iterator.
std::vector<std::string> JsonNames(const fs::path& dir, bool recursive) {
  std::vector<std::string> out;
  auto take = [&](const fs::directory_entry& e) {
    if (!e.is_regular_file() || e.path().extension() != ".json") return;
    std::string rel = fs::relative(e.path(), dir).generic_string();
    // Five is the length of ".json": "Init.json" has nine characters, of which the first four,
    // "Init", are kept.
    out.push_back(rel.substr(0, rel.size() - 5));
  };
  if (recursive)
    for (auto& e : fs::recursive_directory_iterator(dir)) take(e);
  else
    for (auto& e : fs::directory_iterator(dir)) take(e);
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // each run.
  std::sort(out.begin(), out.end());
  return out;
}

// A file that can't be opened gives an empty string, not an error, so the complaint is left to
// whoever parses the text.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The real house: the first scene of content/ loaded and its intro started.
struct House {
  // Declared before headless, which is built from it: members are constructed in this order and
  // destroyed in reverse, so the engine outlives its driver.
  Engine engine;
  Headless headless{engine};

  // Expectations here use EXPECT, since gtest's ASSERT macros return from the function and can't
  // be used in a constructor. If Init fails to load, the test body still runs.
  House() {
    InstallRecipeLoader();
    engine.SetContentRoot(kContent.string());
    engine.LoadScene("Init");
    // The message is only evaluated when the expectation fails, that is when the error pointer
    // isn't null, so what() isn't called on null.
    EXPECT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();
    headless.Frames(2);  // the controller's start loads the intro at the end of its frame
  }
  // Asks for the instance on each call and keeps no copy, so it is only valid once the constructor
  // has loaded Init.
  GameController& gc() { return *GameController::Instance(); }
  // Takes the started sounds out of the audio system, so each call reports what began since the
  // one before. Tests call it and drop the result to clear the list before the action they listen
  // to.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& s : engine.audio().TakeStartedSounds()) out.push_back(s.clip);
    return out;
  }

  // Walks a slash-separated path: the first part is looked up among the scene roots, each later
  // one among the direct children of the object found so far. "GameController/Dombi" finds the
  // root GameController, then its child Dombi. A part that isn't found gives null. Where siblings
  // share a name, the last one is taken.
  GameObject* At(const std::string& path) const {
    std::stringstream ss(path);
    std::string part;
    std::getline(ss, part, '/');
    GameObject* go = engine.FindRoot(part);
    while (go && std::getline(ss, part, '/')) {
      GameObject* next = nullptr;
      for (Transform* t : go->transform().children())
        if (t->gameObject()->name() == part) next = t->gameObject();
      go = next;
    }
    return go;
  }
  // Throwing, where At returns null, ends the test at once with the path in the message, so
  // callers can use the reference without a check.
  GameObject& Must(const std::string& path) {
    GameObject* go = At(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
  }
  // The Moffles hang under GameController, not under a room's root, so the same path finds them in
  // whichever scene is loaded. The object must carry a Moffle component, as the result is
  // dereferenced unchecked.
  Moffle& MoffleNamed(const std::string& name) {
    return *Must("GameController/" + name).GetComponent<Moffle>();
  }
  MoffleAnimationController& Anim(const std::string& name) {
    return *MoffleNamed(name).AnimationController();
  }
  // The state machine sits on the Rig child, apart from the Moffle component at the top, so tests
  // read states here and give orders through Anim.
  Animator& RigAnimator(const std::string& name) {
    return *Must("GameController/" + name + "/Body/Rig").GetComponent<Animator>();
  }
  // An object without a renderer or sprite gives "", which differs from showing the picture
  // "common/empty"; an object that doesn't exist throws through Must.
  std::string Picture(const std::string& path) {
    const SpriteRenderer* r = Must(path).GetComponent<SpriteRenderer>();
    return r && r->sprite ? r->sprite->picture : "";
  }
  // Uses up the sounds it searches: after one call, a second only sees what has started since. To
  // look for two sounds from the same moment, take the list once with Sounds and search that.
  bool Heard(const std::string& clip) {
    auto s = Sounds();
    return std::find(s.begin(), s.end(), clip) != s.end();
  }
  // From the intro into the hall with the start button.
  void EnterHouse() {
    headless.Wait(0.5f);
    headless.Tap({6.4f, -3.0f});
    headless.Frames(2);
    ASSERT_EQ(engine.sceneName(), "EntranceHall");
  }
};

// The object names under GameController, in the order the first-scene test expects the components.
// With the first letter in lower case they are also the picture folders, so "Dombi" goes with
// "moffles/dombi".
const char* const kMoffles[] = {"Dombi", "Bimmel", "Tivra", "Zibba"};

}  // namespace

// ---- Every file loads --------------------------------------------------------------------

TEST(ContentFilesTest, EverySceneLoadsWithoutAContentError) {
  InstallRecipeLoader();
  Engine engine;
  engine.SetContentRoot(kContent.string());
  auto scenes = JsonNames(kContent / "scenes", false);
  std::set<std::string> have(scenes.begin(), scenes.end());
  // The loop below only tries files that exist, so it would pass with one of these missing; they
  // are checked by name first.
  for (const char* needed : {"Init", "Intro", "EntranceHall", "Kitchen"})
    EXPECT_TRUE(have.count(needed)) << "no scene " << needed;
  for (const std::string& s : scenes) {
    try {
      SceneLoader::LoadScene(engine, s);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// The listing is recursive here, so a template in a subfolder is asked for by a name such as
// "folder/name".
TEST(ContentFilesTest, EveryTemplateLoadsOnItsOwn) {
  InstallRecipeLoader();
  Engine engine;
  engine.SetContentRoot(kContent.string());
  for (const std::string& t : JsonNames(kContent / "scenes" / "templates", true)) {
    try {
      SceneLoader::LoadTemplate(engine, t);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Needs no engine: the controller is parsed straight from its text and the result is dropped. What
// the states show and play is left to the Moffle animation tests.
TEST(ContentFilesTest, EveryAnimationControllerParses) {
  Assets::Get().SetContentRoot(kContent.string());  // pictures of sprite tracks are looked up
  for (const std::string& a : JsonNames(kContent / "animations", false)) {
    try {
      AnimatorController::Parse(ReadText(kContent / "animations" / (a + ".json")), a + ".json", a);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// ---- The first scene ---------------------------------------------------------------------

TEST(FirstSceneTest, HoldsTheControllerTheInterfaceFourMofflesAndSixHolders) {
  House h;
  GameObject& root = h.Must("GameController");
  ASSERT_NE(root.GetComponent<GameController>(), nullptr);
  EXPECT_NE(root.GetComponent<AudioSource>(), nullptr);
  EXPECT_EQ(h.gc().selectedColors.size(), 24u);

  // The true argument takes in inactive objects. It is needed because GameGUI is expected to be
  // switched off at this point.
  Canvas* canvas = root.GetComponentInChildren<Canvas>(true);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->gameObject()->name(), "GameGUI");
  EXPECT_FALSE(canvas->gameObject()->activeSelf()) << "the interface is off outside the house";

  std::vector<std::string> names;
  for (Moffle* m : root.GetComponentsInChildren<Moffle>(true))
    names.push_back(EnumToString(m->NameOfMoffle()));
  // Comparing whole lists checks order and number as well as names: a fifth Moffle, or two
  // swapped, would fail.
  EXPECT_EQ(names, (std::vector<std::string>{"Dombi", "Bimmel", "Tivra", "Zibba"}));

  // The holders, in house order, as the controller lists them.
  const TypeDesc* desc = Registry::Find("GameController");
  ASSERT_NE(desc, nullptr);
  const FieldDesc* field = desc->FindField("_contentOfRooms");
  ASSERT_NE(field, nullptr);
  // The list is read through the type registry: the field's description writes it out as JSON from
  // the component, so the test needs no accessor on GameController. Renaming _contentOfRooms
  // breaks the lookup above.
  Json holders = field->write(desc->fromComponent(root.GetComponent<GameController>()));
  ASSERT_EQ(holders.size(), 6u);
  const char* rooms[] = {"EntranceHall", "Kitchen",  "LivingRoom",
                         "Bathroom",     "Upstairs", "Bedroom"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NE(h.At(std::string("GameController/") + rooms[i]), nullptr) << rooms[i];
    // Matches by position: entry 1 must mention "Kitchen" somewhere in its JSON, whatever the rest
    // of the entry holds.
    EXPECT_NE(holders[i].dump().find(rooms[i]), std::string::npos) << holders[i].dump();
  }
}

// Only the presence of each parameter name is checked, not its kind or value. Failures name both
// the Moffle and the missing parameter.
TEST(FirstSceneTest, EveryMoffleStateMachineDefinesTheWholeVocabulary) {
  House h;
  const std::vector<std::string> flags = {"Sitting", "ToTheSide",    "Laying",
                                          "InBath",  "WashingHands", "Jumping",
                                          "Holding", "Sleeping",     "Dance"};
  const std::vector<std::string> triggers = {
      "Jump",  "Idle", "UpdateHolding", "Guitar", "Knitting",  "Phone",     "Book",
      "Drink", "Eat",  "Straw",         "Towel",  "Hairdryer", "Toothbrush"};
  for (const char* name : kMoffles) {
    Json params = h.RigAnimator(name).DumpParameters();
    for (const std::string& f : flags) EXPECT_TRUE(params.contains(f)) << name << " lacks " << f;
    for (const std::string& t : triggers) EXPECT_TRUE(params.contains(t)) << name << " lacks " << t;
  }
}

// ---- The Moffles' poses and actions ------------------------------------------------------

namespace {

// One row of the pose table: what to do to a standing Moffle, then the state, torso clothes and
// sound expected a few frames later. A null loopSound means the sound isn't checked, not that
// there must be silence.
struct PoseCase {
  const char* what;
  std::function<void(MoffleAnimationController&)> act;
  const char* state;
  const char* bodyClothes;  // the picture's name within the Moffle's folder, or a full picture
  const char* loopSound;    // the sound the pose loops, if any
};

const MoffleDirection kFront = MoffleDirection::Front;

// Each act starts from the rest that Relax sets up, so a case holds all the calls its pose needs.
// Dancing ignores the controller it is given and raises the turntable's static music event
// instead. Objects are handed over as null, because only the action matters to these checks.
std::vector<PoseCase> PoseCases() {
  std::vector<PoseCase> c = {
      {"sitting", [](auto& a) { a.ShowMoffleSitting(kFront); }, "SitFront", "day_body_sit",
       nullptr},
      {"sitting to the side", [](auto& a) { a.ShowMoffleSitting(MoffleDirection::Left); },
       "SitSide", "day_body_sit", nullptr},
      {"lying", [](auto& a) { a.ShowMoffleLaying(MoffleDirection::Right); }, "Lie", "day_body_lie",
       nullptr},
      {"asleep",
       [](auto& a) {
         // The sleeping call doesn't choose a pose itself, so the Moffle is laid down first.
         a.ShowMoffleLaying(MoffleDirection::Left);
         a.MakeMoffleSleeping(true);
       },
       "Sleep", "day_body_lie", "moffle/sleep-breath"},
      {"bathing", [](auto& a) { a.ShowMoffleInBath(); }, "Bath", "common/empty",
       "moffle/bath-splash"},
      {"washing hands", [](auto& a) { a.ShowMoffleWashingHands(); }, "Wash", "day_body_stand",
       "moffle/wash-water"},
      {"dancing", [](auto&) { VinylTurntable::playingMusicEvent.Invoke(true); }, "Dance",
       "day_body_stand", nullptr},
      {"holding", [](auto& a) { a.GiveObjectToMoffle(MoffleOnDropAction::NoAction, nullptr); },
       "StandHold", "day_body_stand", nullptr},
      {"drinking while sitting",
       [](auto& a) {
         // The pose is part of the action's state: the same Drink is expected as "SitFront_Drink"
         // after sitting down and as "Stand_Drink" from standing.
         a.ShowMoffleSitting(kFront);
         a.GiveObjectToMoffle(MoffleOnDropAction::Drink, nullptr);
       },
       "SitFront_Drink", "day_body_sit", "moffle/drink-gulps"},
  };
  const std::pair<MoffleOnDropAction, const char*> actions[] = {
      {MoffleOnDropAction::Guitar, "moffle/guitar-strum"},
      {MoffleOnDropAction::Knitting, "moffle/knitting"},
      {MoffleOnDropAction::Phone, "moffle/phone-chatter"},
      {MoffleOnDropAction::Book, "moffle/book-pages"},
      {MoffleOnDropAction::Drink, "moffle/drink-gulps"},
      {MoffleOnDropAction::Eat, "moffle/eat-munch"},
      {MoffleOnDropAction::Straw, "moffle/straw-slurp"},
      {MoffleOnDropAction::Towel, "moffle/towel-rub"},
      {MoffleOnDropAction::Hairdryer, "moffle/hairdryer"},
      {MoffleOnDropAction::Toothbrush, "moffle/toothbrush"},
  };
  static std::vector<std::string> states;
  states.reserve(std::size(actions));
  for (auto [action, sound] : actions) {
    // The expected state is made from the action's text, so a new row in the table above also
    // needs a state of that name in each Moffle's animation.
    states.push_back("Stand_" + ToText(action));
    // The action is captured by value, since the case runs long after this loop variable is gone.
    c.push_back({"an action", [action](auto& a) { a.GiveObjectToMoffle(action, nullptr); },
                 states.back().c_str(), "day_body_stand", sound});
  }
  return c;
}

// Back on its feet, hands empty, no music: the start of every case.
void Relax(House& h, const std::string& name) {
  MoffleAnimationController& a = h.Anim(name);
  // The music event is static and outlasts a case, so it has to be ended here or the dancing case
  // would run on into the next one.
  VinylTurntable::playingMusicEvent.Invoke(false);
  a.MakeMoffleSleeping(false);
  a.TakeObjectFromMoffle();
  a.ShowMoffleAsNormal();
  // Leaving a pose passes through "GetUp" before "Stand", so the state is read only after a second
  // has gone by.
  h.headless.Wait(1.0f);
  ASSERT_EQ(h.RigAnimator(name).currentStateName(), "Stand") << name;
  // Drops the sounds of the last case and of getting up, so that a loop heard next belongs to the
  // new case.
  h.Sounds();
}

}  // namespace

TEST(MoffleAnimationTest, EveryPoseAndActionHasItsStateClothesAndSound) {
  // One House serves all Moffles and cases, which is why each case must begin with Relax.
  House h;
  for (const char* name : kMoffles) {
    std::string folder = name;
    folder[0] = static_cast<char>(std::tolower(folder[0]));
    for (const PoseCase& c : PoseCases()) {
      SCOPED_TRACE(std::string(name) + ", " + c.what + " (" + c.state + ")");
      Relax(h, name);
      c.act(h.Anim(name));
      h.headless.Frames(3);
      EXPECT_EQ(h.RigAnimator(name).currentStateName(), c.state);
      std::string clothes = c.bodyClothes;
      // A bare name is looked up in the Moffle's own folder: "day_body_sit" becomes
      // "moffles/dombi/day_body_sit" for Dombi. A name with a slash, such as "common/empty" for
      // the bath, is taken as it stands.
      if (clothes.find('/') == std::string::npos) clothes = "moffles/" + folder + "/" + clothes;
      EXPECT_EQ(h.Picture("GameController/" + std::string(name) + "/Body/Rig/Pose/Torso/Clothes"),
                clothes);
      if (c.loopSound) {
        auto heard = h.Sounds();
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.loopSound), heard.end())
            << ::testing::PrintToString(heard);
      }
    }
    // Brings the last case to an end too, so this Moffle is at rest before the next one's turn.
    Relax(h, name);
  }
}

TEST(MoffleAnimationTest, SleepingClosesTheEyesAndWakingOpensThem) {
  House h;
  for (const char* name : kMoffles) {
    std::string torso = "GameController/" + std::string(name) + "/Body/Rig/Pose/Torso";
    MoffleAnimationController& a = h.Anim(name);
    a.ShowMoffleLaying(kFront);
    a.MakeMoffleSleeping(true);
    h.headless.Wait(0.5f);
    EXPECT_NE(h.Picture(torso).find("torso_eyes_closed"), std::string::npos) << name;
    a.MakeMoffleSleeping(false);
    h.headless.Wait(0.5f);
    // Waking ends the sleep but not the pose: the Moffle is still lying down, with its eyes open.
    EXPECT_EQ(h.RigAnimator(name).currentStateName(), "Lie") << name;
    EXPECT_EQ(h.Picture(torso).find("torso_eyes_closed"), std::string::npos) << name;
  }
}

TEST(MoffleAnimationTest, ABounceEndsStandingAndGettingUpWobblesFirst) {
  House h;
  MoffleAnimationController& a = h.Anim("Dombi");
  Animator& rig = h.RigAnimator("Dombi");
  a.ShowMoffleJumping();
  h.headless.Frames(2);
  EXPECT_EQ(rig.currentStateName(), "Jump");
  h.headless.Wait(0.45f);
  // The height is read on Pose, inside the rig, because that is the part the bounce lifts; the
  // check falls about half a second into the jump.
  EXPECT_GT(h.Must("GameController/Dombi/Body/Rig/Pose").transform().localPosition().y, 0.5f)
      << "in the air";
  h.headless.Wait(1.5f);
  EXPECT_EQ(rig.currentStateName(), "Stand");

  a.ShowMoffleSitting(kFront);
  // Lets the sitting pose settle, so that the next call has something to get up from.
  h.headless.Wait(0.3f);
  a.ShowMoffleAsNormal();
  h.headless.Frames(2);
  EXPECT_EQ(rig.currentStateName(), "GetUp");
  h.headless.Wait(1.0f);
  EXPECT_EQ(rig.currentStateName(), "Stand");
}

TEST(MoffleAnimationTest, NightClothesComeOnWithTheIdleTrigger) {
  House h;
  for (const char* name : kMoffles) {
    std::string folder = name;
    folder[0] = static_cast<char>(std::tolower(folder[0]));
    std::string rig = "GameController/" + std::string(name) + "/Body/Rig/Pose/";
    // Only the clothes change, not the pose, so a standing Moffle goes from day_body_stand to
    // night_body_stand. A leg is checked as well as the torso, as each part wears a picture of its
    // own.
    h.Anim(name).UseDayClothesForMoffle(false);
    h.headless.Frames(3);
    EXPECT_EQ(h.Picture(rig + "Torso/Clothes"), "moffles/" + folder + "/night_body_stand");
    EXPECT_EQ(h.Picture(rig + "LegLeft/Clothes"), "moffles/" + folder + "/night_leg_left");
    h.Anim(name).UseDayClothesForMoffle(true);
    h.headless.Frames(3);
    EXPECT_EQ(h.Picture(rig + "Torso/Clothes"), "moffles/" + folder + "/day_body_stand");
  }
}

// ---- A child's first minutes -------------------------------------------------------------

TEST(HousePlayTest, TheIntroPlaysItsTuneAndPartsAnswerATap) {
  House h;
  ASSERT_EQ(h.engine.sceneName(), "Intro");
  h.headless.Wait(1.2f);  // the first start waits a moment before the music
  EXPECT_TRUE(h.Heard("intro"));
  // Resolve turns an object's name into the point to tap, so the test doesn't depend on where the
  // part is placed.
  h.headless.Tap(h.headless.Resolve("Window2"));
  h.headless.Wait(0.3f);
  EXPECT_EQ(h.Must("Intro/Window2").GetComponent<Animator>()->currentStateName(), "Play");
  EXPECT_TRUE(h.Heard("moffle-pick-4")) << "the part's sound comes from its animation";
  EXPECT_EQ(h.engine.sceneName(), "Intro") << "a part is not the way in";
}

TEST(HousePlayTest, TheStartButtonAndTheFrontDoorLeadIntoTheHall) {
  // The first point is the start button that EnterHouse uses, the second the front door. Each gets
  // a new House, since the first tap already leaves the intro.
  for (Vec2 tap : {Vec2{6.4f, -3.0f}, Vec2{0.0f, -1.7f}}) {
    House h;
    h.headless.Wait(0.5f);
    h.headless.Tap(tap);
    h.headless.Frames(2);
    EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
    EXPECT_TRUE(h.Must("GameController/GameGUI").activeSelf());
    EXPECT_NE(h.gc().CurrentRoomObject(), nullptr) << "the hall's room registers itself";
  }
}

TEST(HousePlayTest, DoorsOpenWithASoundAndLeadBetweenHallKitchenAndGarden) {
  House h;
  h.EnterHouse();
  // Clears the sounds of the way in, so that "door-open" can only come from the tap that follows.
  h.Sounds();
  h.headless.Tap(h.headless.Resolve("DoorLeft"));
  h.headless.Frames(3);
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall") << "the room changes once the door is open";
  EXPECT_TRUE(h.Heard("door-open"));
  h.headless.Wait(0.8f);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_EQ(h.gc().CurrentRoomName(), RoomName::Kitchen);

  h.headless.Tap(h.headless.Resolve("DoorRight"));
  h.headless.Wait(0.8f);
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  // Having come back, the controller must name the kitchen as the room just left.
  EXPECT_EQ(h.gc().LastRoomName(), RoomName::Kitchen);

  // The front door opens while pressed and, let go, stays open on the garden a moment before it
  // leads out.
  Vec2 front = h.headless.Resolve("FrontDoor");
  // Press and release are sent apart, not as a tap, so the door can be checked while held, just
  // after it is let go, and once it has led out.
  h.headless.Down(front);
  h.headless.Wait(0.2f);
  EXPECT_TRUE(h.Heard("door-open"));
  h.headless.Up(front);
  h.headless.Frames(2);
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  EXPECT_TRUE(h.Must("EntranceHall/FrontDoor").GetComponent<Animator>()->GetBool("Open")) << "the garden shows through it";
  EXPECT_TRUE(h.gc().IsRoomChangePending()) << "and no other door goes meanwhile";
  h.headless.Wait(0.8f);
  EXPECT_EQ(h.engine.sceneName(), "Intro");
}

TEST(HousePlayTest, LampsSwitchWithAClickAndLight) {
  for (const char* room : {"EntranceHall", "Kitchen"}) {
    // A new House for each room, so the kitchen is reached from the hall in the same way a player
    // would.
    House h;
    h.EnterHouse();
    if (std::string(room) == "Kitchen") {
      h.headless.Tap(h.headless.Resolve("DoorLeft"));
      h.headless.Wait(0.8f);
      ASSERT_EQ(h.engine.sceneName(), "Kitchen");
    }
    Lamp* lamp = nullptr;
    // The lamp is found by type, not by name, so the test works in both rooms; with several lamps
    // the last one found is used.
    for (Component* c : h.engine.AllComponents())
      if (auto* l = dynamic_cast<Lamp*>(c)) lamp = l;
    ASSERT_NE(lamp, nullptr) << room;
    Light2D* light = lamp->gameObject()->GetComponentInChildren<Light2D>(true);
    // Kept from before the tap: the lit lamp must show a different sprite, whichever one that is.
    const Sprite* dark = lamp->GetComponent<SpriteRenderer>()->sprite;
    EXPECT_FALSE(light->enabled());
    h.Sounds();
    h.headless.Tap(h.headless.Resolve(lamp->gameObject()->name()));
    h.headless.Frames(1);
    EXPECT_TRUE(light->enabled()) << room;
    EXPECT_NE(lamp->GetComponent<SpriteRenderer>()->sprite, dark) << room;
    EXPECT_TRUE(h.Heard("lamp-switch")) << room;
    // The room's light is its own global light, not the lamp's.
    EXPECT_EQ(h.gc().CurrentRoomObject()->gameObject()->GetComponentInChildren<Light2D>(true)->kind,
              Light2D::Kind::Global);
  }
}

TEST(HousePlayTest, AThingLetGoInTheAirFallsAndLandsOnTheFloorWithASound) {
  House h;
  h.EnterHouse();
  GameObject& ball = h.Must("EntranceHall/Things/Ball");
  h.Sounds();
  // Lets the ball go at x -3, y 2.5. To pass, it must end below y -1.5, a fall of more than four
  // units, with x still within 0.01 of -3, so it has to drop straight down.
  h.headless.Drag(ball.transform().position().xy(), {-3.0f, 2.5f});
  h.headless.Wait(2.5f);
  float y = ball.transform().position().y;
  EXPECT_GT(y, -5.3f);
  EXPECT_LT(y, -1.5f) << "it came down";
  EXPECT_NEAR(ball.transform().position().x, -3.0f, 0.01f);
  const SpriteRenderer* r = ball.GetComponent<SpriteRenderer>();
  EXPECT_EQ(r->sortingLayerName(), "PlacedForegroundObject");
  EXPECT_GT(r->sortingOrder, 0);
  auto s = h.Sounds();
  // Counts the landing sounds of all three kinds together and wants exactly one: a silent landing
  // fails, and so does a bounce that sounds twice.
  int landings = static_cast<int>(std::count_if(s.begin(), s.end(), [](const std::string& c) {
    return c == "drop-land" || c == "place-wood" || c == "place-plop";
  }));
  EXPECT_EQ(landings, 1);
}

TEST(HousePlayTest, AMoffleLetGoInTheAirLandsOnTheFloorInItsLayer) {
  House h;
  h.EnterHouse();
  GameObject& tivra = h.Must("GameController/Tivra");
  ASSERT_TRUE(tivra.GetComponent<Moffle>()->IsShown());
  // The finger takes hold one unit above the Moffle's position, not at the position itself; the
  // other Moffle drags here do the same.
  h.headless.Drag(tivra.transform().position().xy() + Vec2{0, 1.0f}, {-1.0f, 2.0f});
  h.headless.Wait(2.5f);
  float y = tivra.transform().position().y;
  EXPECT_GT(y, -3.3f) << "the floor caught it before the lowest stop";
  EXPECT_LT(y, -2.4f);
  EXPECT_EQ(h.Must("GameController/Tivra/Body/Rig/Pose/Torso")
                .GetComponent<SpriteRenderer>()
                ->sortingLayerName(),
            "PlacedForegroundMoffle");
  // The controller's count of dragged Moffles must be back at zero after the release, or it would
  // still believe one is in hand.
  EXPECT_EQ(h.gc().DumpFlow()["_numberOfMoffleDragged"], 0);
}

TEST(HousePlayTest, ACupHandedToAMoffleIsHeldAndDrunkFrom) {
  House h;
  h.EnterHouse();
  GameObject& cup = h.Must("EntranceHall/Things/Cup");
  GameObject& zibba = h.Must("GameController/Zibba");
  h.Sounds();
  h.headless.Drag(cup.transform().position().xy() + Vec2{0, 0.3f},
                  zibba.transform().position().xy() + Vec2{0, 0.6f});
  h.headless.Frames(3);
  // Being held means being a child of the Hand object, so the cup follows the hand through the
  // animation.
  EXPECT_EQ(cup.transform().parent(),
            &h.Must("GameController/Zibba/Body/Rig/Pose/Torso/Hand").transform());
  EXPECT_EQ(h.RigAnimator("Zibba").currentStateName(), "Stand_Drink");
  // Taken once and searched twice: two calls to Heard would fail here, as the first would use up
  // the drinking sound too.
  auto s = h.Sounds();
  EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const std::string& c) {
    return c.find("zibba-thanks") != std::string::npos;
  }));
  EXPECT_TRUE(std::find(s.begin(), s.end(), "moffle/drink-gulps") != s.end());
  // Held things are drawn with the hand, in front of the Moffle.
  EXPECT_EQ(cup.GetComponent<SpriteRenderer>()->sortingLayerName(),
            h.Must("GameController/Zibba/Body/Rig/Pose/Torso")
                .GetComponent<SpriteRenderer>()
                ->sortingLayerName());
}

TEST(HousePlayTest, AMoffleCarriedThroughADoorArrivesOnTheFloorOfTheNextRoom) {
  House h;
  h.EnterHouse();
  GameObject& tivra = h.Must("GameController/Tivra");
  Vec2 door = h.headless.Resolve("DoorLeft");
  Vec2 from = tivra.transform().position().xy() + Vec2{0, 1.0f};
  h.headless.Down(from);
  // Twenty even steps take the Moffle across like a real finger; at i = 20 the factor is 1, so the
  // last move ends exactly on the door.
  for (int i = 1; i <= 20; ++i) h.headless.Move(from + (door - from) * (i / 20.0f));
  h.headless.Wait(0.7f);  // the door opens while the Moffle hovers over it
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  // The open door alone doesn't change the room while the finger is down; letting go over it does.
  h.headless.Up(door);
  h.headless.Frames(2);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Tivra), RoomName::Kitchen);
  EXPECT_TRUE(h.MoffleNamed("Tivra").IsShown());
  Vec3 p = tivra.transform().position();
  EXPECT_GT(p.x, 4.0f) << "coming in through the kitchen's right-hand door";
  // The same height band as in the landing test above, but read two frames after the release, so
  // there has been no time for a long fall.
  EXPECT_GT(p.y, -3.3f);
  EXPECT_LT(p.y, -2.4f);
  h.headless.Wait(1.0f);
  EXPECT_NEAR(tivra.transform().position().y, p.y, 1e-4) << "it stands where it arrived";
}

TEST(HousePlayTest, AMoffleLetGoOnThePanelGoesBackIntoItsSpot) {
  House h;
  h.EnterHouse();
  GameObject& zibba = h.Must("GameController/Zibba");
  h.Sounds();
  h.headless.Drag(zibba.transform().position().xy() + Vec2{0, 1.0f},
                  h.headless.Resolve("SpotZibba"));
  h.headless.Frames(2);
  EXPECT_FALSE(h.MoffleNamed("Zibba").IsShown());
  // Back on the panel, the Moffle belongs to no room: it is hidden and its remembered placement is
  // cleared as well.
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::None);
  EXPECT_TRUE(h.Heard("pop"));
  // Taken out again, it comes to the finger with a giggle, squeals in its own voice as it is
  // lifted and stays in the room.
  h.headless.Drag(h.headless.Resolve("SpotZibba"), {2.0f, -2.9f});
  h.headless.Wait(0.5f);
  EXPECT_TRUE(h.MoffleNamed("Zibba").IsShown());
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::EntranceHall);
  // The check for "pop" used up the earlier sounds, so this list holds only those of taking the
  // Moffle out again.
  std::vector<std::string> heard = h.Sounds();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "moffle-pick-1"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "moffle/zibba-squeal"), heard.end());
}

TEST(HousePlayTest, OnTheFirstVisitOnlyTheMofflesRememberedInTheHallAreThere) {
  House h;
  h.EnterHouse();
  for (const char* name : kMoffles) {
    // Reads the remembered placement instead of listing names, so changing who starts in the hall
    // needs no change here; what must hold is that shown and remembered agree.
    bool remembered =
        h.gc().GetPlacementOfMoffle(h.MoffleNamed(name).NameOfMoffle()) == RoomName::EntranceHall;
    EXPECT_EQ(h.MoffleNamed(name).IsShown(), remembered) << name;
  }
}
