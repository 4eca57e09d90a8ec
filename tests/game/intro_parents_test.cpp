// The intro as it ships: every part comes alive at its time with its own sound, and the parents'
// corner on it: the birth-year gates typed on their digit pads, every button sounding, the house
// kept shut while a gate is open, and a long run of a child's random fingers on the gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "game/core/GameController.h"
#include "game/objects/entrance/IntroTimeline.h"
#include "game/ui/ParentsControl.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"

using namespace moffles;

namespace {

const std::string kContent = MOFFLES_CONTENT_DIR;
constexpr Application::Date kToday{2031, 3, 14, 9, 30};
const Vec2 kStartButton{6.4f, -3.0f};  // the intro's way into the house
const Vec2 kFrontDoor{0.0f, -1.7f};

// The real house at its intro, with the shipped settings and a pinned calendar.
struct Intro {
  Engine engine;
  Headless headless{engine};

  Intro() {
    InstallRecipeLoader();
    engine.SetContentRoot(kContent);
    engine.application().LoadSettings(kContent + "/settings.json");
    engine.application().PinDate(kToday);
    engine.LoadScene("Init");
    EXPECT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();
    headless.Frames(2);  // the controller's start loads the intro at the end of its frame
    EXPECT_EQ(engine.sceneName(), "Intro");
  }
  Application& app() { return engine.application(); }
  GameObject* At(const std::string& path) {
    GameObject* root = engine.FindRoot(path.substr(0, path.find('/')));
    if (!root || path.find('/') == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(path.find('/') + 1));
    return t ? t->gameObject() : nullptr;
  }
  GameObject& Must(const std::string& path) {
    GameObject* go = At(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
  }
  std::vector<StartedSound> Sounds() { return engine.audio().TakeStartedSounds(); }
  bool CanEnterHouse() { return IntroTimeline::Instance()->canClickToTuffelby; }
};

// One of the two gates of the parents' corner, reached through its badge.
struct Gate {
  Intro& intro;
  std::string base;     // "ParentsCanvas/WebsiteGate"
  std::string badge;    // "ParentsCanvas/WebsiteButton"
  std::string setting;  // the settings key of the address it opens

  GameObject& panel() { return intro.Must(base); }
  InputField& field() { return *intro.Must(base + "/Card/Field").GetComponent<InputField>(); }
  Animator& animator() { return *panel().GetComponent<Animator>(); }
  bool open() { return panel().activeSelf(); }
  Vec2 Where(const std::string& element) {
    return intro.headless.Resolve(Json(base + "/Card/" + element));
  }
  void Tap(const std::string& element) { intro.headless.Tap(Where(element)); }
  void Open() { intro.headless.Tap(intro.headless.Resolve(Json(badge))); }
  // Digits on the pad, '<' on the erase key; anything else is offered to the field as a
  // keyboard would.
  void Type(const std::string& keys) {
    for (char c : keys) {
      if (c >= '0' && c <= '9')
        Tap(std::string("Key") + c);
      else if (c == '<')
        Tap("Erase");
      else
        field().Append(c);
    }
  }
  void Confirm() { Tap("Check"); }
};

Gate WebsiteGate(Intro& i) {
  return {i, "ParentsCanvas/WebsiteGate", "ParentsCanvas/WebsiteButton",
          ParentsControl::kWebsiteSetting};
}
Gate StoreGate(Intro& i) {
  return {i, "ParentsCanvas/StoreGate", "ParentsCanvas/StoreButton",
          ParentsControl::kStorePageSetting};
}

// What the shipped gate should let through, worked out here from the settings alone.
bool Passes(Application& app, int year) {
  return year >= app.SettingInt(ParentsControl::kLowestYearSetting) &&
         year < kToday.year - app.SettingInt(ParentsControl::kMinimumAgeSetting);
}

}  // namespace

// ---- The intro's parts -------------------------------------------------------------------

// Every one of the timeline's fifteen parts is its own object; each waits hidden until its time
// (plus the first start's delay), then plays its animation and, from it, its sound.
TEST(IntroPartsTest, EachPartComesAliveAtItsTimeWithItsSound) {
  std::ifstream in(kContent + "/scenes/Intro.json");
  const Json scene = Json::parse(in);
  Json timeline;
  std::function<void(const Json&)> find = [&](const Json& o) {
    for (const Json& c : o.value("components", Json::array()))
      if (c["type"] == "IntroTimeline") timeline = c;
    for (const Json& child : o.value("children", Json::array())) find(child);
  };
  for (const Json& o : scene["objects"]) find(o);
  ASSERT_TRUE(timeline.is_object());

  struct Part {
    std::string field, path;
    float start;
  };
  std::vector<Part> parts;
  for (const char* f :
       {"_animal1", "_animal2", "_animal3", "_bird", "_chimney1", "_chimney2", "_chimney3",
        "_cloud", "_door", "_owl", "_plane", "_startButton", "_window1", "_window2", "_window3"}) {
    ASSERT_TRUE(timeline.contains(f)) << f;
    parts.push_back({f, timeline[f], timeline.value(std::string(f) + "StartTime", 0.0f)});
  }
  std::set<std::string> paths;
  for (const Part& p : parts)
    EXPECT_TRUE(paths.insert(p.path).second) << p.field << " shares " << p.path;
  std::sort(parts.begin(), parts.end(),
            [](const Part& a, const Part& b) { return a.start < b.start; });

  Intro h;
  const float delay = timeline.value("_delayTime", 0.0f);
  std::map<std::string, std::string> heardFrom;  // object path → first clip it started
  float now = 0;
  auto waitUntil = [&](float t) {
    if (t > now) h.headless.Wait(t - now);
    now = std::max(now, t);
    for (const StartedSound& s : h.Sounds()) heardFrom.emplace(s.source, s.clip);
  };
  for (const Part& p : parts) {
    SCOPED_TRACE(p.field);
    Animator* a = h.Must(p.path).GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    waitUntil(delay + p.start - 0.1f);
    EXPECT_EQ(a->currentStateName(), "Idle") << "waits for its time";
    EXPECT_EQ(heardFrom.count(p.path), 0u);
    waitUntil(delay + p.start + 0.25f);
    EXPECT_EQ(a->currentStateName(), "Play");
  }
  // Each part's animation plays its sound, some a moment into the motion.
  waitUntil(now + 1.0f);
  for (const Part& p : parts) EXPECT_EQ(heardFrom.count(p.path), 1u) << p.field << " sounds";
  // The music started with the sequence, from the timeline's own source.
  bool music = false;
  for (const auto& [source, clip] : heardFrom) music |= clip == "intro";
  EXPECT_TRUE(music);
  EXPECT_EQ(h.engine.sceneName(), "Intro");
}

TEST(IntroPartsTest, TheThirdChimneyIsTheStovepipeWithItsOwnSmokeAndSound) {
  Intro h;
  h.Sounds();
  h.headless.Tap(h.headless.Resolve(Json("Intro/Chimney3")));
  h.headless.Wait(0.2f);
  Animator* a = h.Must("Intro/Chimney3").GetComponent<Animator>();
  EXPECT_EQ(a->currentStateName(), "Play");
  EXPECT_EQ(h.Must("Intro/Chimney1").GetComponent<Animator>()->currentStateName(), "Idle");
  std::vector<std::string> clips;
  for (const StartedSound& s : h.Sounds())
    if (s.source == "Intro/Chimney3") clips.push_back(s.clip);
  EXPECT_EQ(clips, std::vector<std::string>{"intro/toot"});
  EXPECT_EQ(h.engine.sceneName(), "Intro");
}

// The intro waits its delay before the sequence and the music, except when the child has just
// come into the hall from the intro and gone straight out again: then it starts at once.
TEST(IntroPartsTest, TheSequenceStartsAtOnceOnlyWhenTheChildWentStraightBackOutOfTheHall) {
  std::ifstream in(kContent + "/scenes/Intro.json");
  const Json scene = Json::parse(in);
  float delay = -1;
  std::function<void(const Json&)> find = [&](const Json& o) {
    for (const Json& c : o.value("components", Json::array()))
      if (c["type"] == "IntroTimeline") delay = c.value("_delayTime", 0.0f);
    for (const Json& child : o.value("children", Json::array())) find(child);
  };
  for (const Json& o : scene["objects"]) find(o);
  ASSERT_GT(delay, 0.5f) << "a delay long enough to be seen";

  struct Case {
    const char* what;
    std::vector<RoomName> visits;  // rooms walked through after the hall, before going out
    float expectedDelay;
  } cases[] = {
      {"the first start", {}, delay},
      {"out of the hall just entered from the intro", {RoomName::EntranceHall}, 0},
      {"out of the hall after a visit to the kitchen",
       {RoomName::EntranceHall, RoomName::Kitchen, RoomName::EntranceHall}, delay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Intro h;
    if (!c.visits.empty()) {
      h.headless.Wait(0.5f);
      h.headless.Tap(kStartButton);
      h.headless.Frames(2);
      ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
      for (size_t i = 1; i < c.visits.size(); ++i) {
        GameController::Instance()->ChangeRoom(c.visits[i]);
        h.headless.Wait(0.5f);
      }
      h.Sounds();
      GameController::Instance()->ChangeRoom(RoomName::Intro);  // out through the front door
      h.headless.Frames(1);
      ASSERT_EQ(h.engine.sceneName(), "Intro");
    }
    // The cloud comes first, at 0 s of the sequence.
    Animator* cloud = h.Must("Intro/Cloud").GetComponent<Animator>();
    bool music = false;
    auto listen = [&] {
      for (const StartedSound& s : h.Sounds()) music |= s.clip == "intro";
    };
    if (c.expectedDelay > 0) {
      h.headless.Wait(c.expectedDelay - 0.15f);
      listen();
      EXPECT_EQ(cloud->currentStateName(), "Idle") << "still waiting";
      EXPECT_FALSE(music);
    }
    h.headless.Wait(0.3f);
    listen();
    EXPECT_EQ(cloud->currentStateName(), "Play");
    EXPECT_TRUE(music) << "the music starts with the sequence";
  }
}

// A part tapped before its time plays at once, and still comes alive again at its own time.
TEST(IntroPartsTest, APartTappedEarlyStillComesAliveAtItsTime) {
  Intro h;
  h.headless.Wait(0.5f);
  h.Sounds();
  auto toots = [&] {
    int n = 0;
    for (const StartedSound& s : h.Sounds()) n += s.source == "Intro/Chimney3";
    return n;
  };
  h.headless.Tap(h.headless.Resolve(Json("Intro/Chimney3")));
  h.headless.Wait(0.3f);
  Animator* a = h.Must("Intro/Chimney3").GetComponent<Animator>();
  EXPECT_EQ(a->currentStateName(), "Play") << "at once";
  // The stovepipe's own time: the delay (1 s) and its start (16 s) after the intro began. Until
  // then only the tap's play is heard (its toots); at that time it plays once more, just as long.
  h.headless.Wait(16.9f - h.engine.time());
  const int tapped = toots();
  EXPECT_GT(tapped, 0);
  EXPECT_EQ(a->currentStateName(), "Idle") << "the tap's play is over";
  h.headless.Wait(0.3f);
  EXPECT_EQ(a->currentStateName(), "Play") << "its scheduled turn";
  h.headless.Wait(2.0f);
  EXPECT_EQ(toots(), tapped);
}

// ---- The parents' corner ------------------------------------------------------------------

TEST(ParentsCornerTest, TheYearRulesThroughTheRealPad) {
  Application app;
  app.LoadSettings(kContent + "/settings.json");
  const int lowest = app.SettingInt(ParentsControl::kLowestYearSetting);
  const int age = app.SettingInt(ParentsControl::kMinimumAgeSetting);
  ASSERT_GT(lowest, 1000);
  ASSERT_GT(age, 0);
  const std::string tooYoung = std::to_string(kToday.year - age);
  const std::string oldEnough = std::to_string(kToday.year - age - 1);
  struct Case {
    std::string typed;
    std::string inField;  // what the field holds before the check
    bool opens;
  };
  const Case cases[] = {
      {tooYoung, tooYoung, false},  // exactly the minimum age
      {oldEnough, oldEnough, true},
      {std::to_string(lowest), std::to_string(lowest), true},
      {std::to_string(lowest - 1), std::to_string(lowest - 1), false},
      {"", "", false},
      {oldEnough + "3", oldEnough, true},     // a fifth digit is not taken
      {"1a9-8 0x", "1980", true},             // letters and signs from a keyboard are not taken
      {"19<<" + oldEnough, oldEnough, true},  // a slip erased
  };
  for (auto gateOf : {WebsiteGate, StoreGate}) {
    for (const Case& c : cases) {
      Intro h;
      Gate g = gateOf(h);
      SCOPED_TRACE(g.base + " typed \"" + c.typed + "\"");
      g.Open();
      ASSERT_TRUE(g.open());
      g.Type(c.typed);
      EXPECT_EQ(g.field().text, c.inField);
      h.Sounds();
      g.Confirm();
      h.headless.Frames(2);
      EXPECT_EQ(g.field().text, "") << "the field is emptied either way";
      EXPECT_TRUE(g.open()) << "the gate stays open";
      bool nope = false;
      for (const StartedSound& s : h.Sounds()) nope |= s.clip == "parents/nope";
      if (c.opens) {
        EXPECT_EQ(h.app().openedURLs(), std::vector<std::string>{h.app().Setting(g.setting)});
        EXPECT_FALSE(g.animator().IsInState("WrongYear"));
        EXPECT_FALSE(nope);
      } else {
        EXPECT_TRUE(h.app().openedURLs().empty());
        EXPECT_TRUE(g.animator().IsInState("WrongYear")) << "the \"Show\" feedback plays";
        EXPECT_TRUE(nope);
      }
    }
  }
}

TEST(ParentsCornerTest, EveryButtonOfTheCornerSounds) {
  Intro h;
  Gate g = WebsiteGate(h);
  h.headless.Wait(0.3f);
  h.Sounds();
  auto heard = [&] {
    h.headless.Frames(1);
    return !h.Sounds().empty();
  };
  g.Open();
  EXPECT_TRUE(heard()) << "the badge";
  for (const char* key : {"Key0", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8",
                          "Key9", "Erase", "Check"}) {
    g.Tap(key);
    EXPECT_TRUE(heard()) << key;
  }
  h.headless.Wait(1);
  h.Sounds();
  g.Tap("Exit");
  EXPECT_FALSE(g.open());
  EXPECT_TRUE(heard()) << "the exit still sounds as its page goes";
}

// The gate's backdrop covers the intro, and a finger already on the way in when the gate opened
// is held back by the timeline's flag; after the exit, the same taps lead into the hall.
TEST(ParentsCornerTest, AnOpenGateKeepsTheChildOutsideAndItsExitLetsThemIn) {
  for (Vec2 way : {kStartButton, kFrontDoor}) {
    for (auto gateOf : {WebsiteGate, StoreGate}) {
      Intro h;
      Gate g = gateOf(h);
      SCOPED_TRACE(g.base + (way.x > 1 ? " start button" : " front door"));
      EXPECT_FALSE(g.open()) << "the intro opens with its gates closed";
      h.headless.Wait(0.5f);

      h.headless.Down(way, 0);
      h.headless.Tap(h.headless.Resolve(Json(g.badge)), 1);
      ASSERT_TRUE(g.open());
      EXPECT_FALSE(h.CanEnterHouse());
      h.headless.Up(way, 0);
      h.headless.Frames(2);
      EXPECT_EQ(h.engine.sceneName(), "Intro") << "a finger that was on the way in";
      h.headless.Tap(way);
      h.headless.Frames(2);
      EXPECT_EQ(h.engine.sceneName(), "Intro") << "a tap over the open gate";

      g.Tap("Exit");
      EXPECT_FALSE(g.open());
      EXPECT_TRUE(h.CanEnterHouse());
      h.headless.Tap(way);
      h.headless.Frames(2);
      EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
      EXPECT_TRUE(h.app().openedURLs().empty());
    }
  }
}

// Ten thousand gestures of one to four fingers on both gates, their badges and the intro around
// them. Whatever the fingers do, an address is opened exactly once for every check that found a
// passing year in its field, never otherwise, and only the one its gate stands for; the field
// never holds more than four digits; the house stays shut exactly while a gate is open.
TEST(ParentsCornerTest, AChildsRandomFingersOpenAnAddressOnlyForAPassingYear) {
  Intro h;
  Gate gates[] = {WebsiteGate(h), StoreGate(h)};
  std::vector<std::string> opened;
  h.engine.application().opener = [&](const std::string& a) {
    opened.push_back(a);
    return true;
  };
  // Subscribed before a gate is first shown, so these read the field before the gate's check.
  std::vector<std::string> expected;
  int passing = 0, failing = 0;
  for (Gate& g : gates) {
    Button* check = h.Must(g.base + "/Card/Check").GetComponent<Button>();
    check->onClick.Add(nullptr, [&h, &g, &expected, &passing, &failing] {
      const std::string& t = g.field().text;
      int year = -1;
      std::from_chars(t.data(), t.data() + t.size(), year);
      if (!t.empty() && Passes(h.app(), year)) {
        ++passing;
        expected.push_back(h.app().Setting(g.setting));
      } else {
        ++failing;
      }
    });
  }

  // Where fingers go: every element of both gates (found while each is open), the badges, and
  // the intro's way in and some of its parts.
  std::vector<Vec2> onGate[2];
  for (int i = 0; i < 2; ++i) {
    gates[i].Open();
    ASSERT_TRUE(gates[i].open());
    for (int d = 0; d <= 9; ++d) onGate[i].push_back(gates[i].Where("Key" + std::to_string(d)));
    for (const char* e : {"Erase", "Check", "Exit", "Field", "Birthday", "Target", "Prompt"})
      onGate[i].push_back(gates[i].Where(e));
    onGate[i].push_back((gates[i].Where("Key1") + gates[i].Where("Key2")) * 0.5f);
    gates[i].Tap("Exit");
    ASSERT_FALSE(gates[i].open());
  }
  const std::vector<Vec2> badges = {h.headless.Resolve(Json(gates[0].badge)),
                                    h.headless.Resolve(Json(gates[1].badge))};
  const std::vector<Vec2> wayIn = {kStartButton, kFrontDoor};
  const std::vector<Vec2> elsewhere = {{-7.5f, -4}, {8.2f, 0}, {-1.7f, 4.4f}, {0, 2.3f}, {-3, 3}};

  std::mt19937 rng(1517);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto any = [&](const std::vector<Vec2>& v) {
    return v[static_cast<size_t>(pick(int(v.size())))];
  };
  auto openGate = [&]() -> int {
    for (int i = 0; i < 2; ++i)
      if (gates[i].open()) return i;
    return -1;
  };
  for (int gesture = 0; gesture < 10000; ++gesture) {
    int shown = openGate();
    // With both gates closed a finger goes to a badge or to the intro away from its way in (the
    // gates' places lie over the front door); the way in is tried only while a gate is open, and
    // must then lead nowhere.
    auto target = [&]() -> Vec2 {
      const int k = pick(10);
      if (shown < 0) return k < 4 ? any(badges) : any(elsewhere);
      if (k < 7) return any(onGate[shown]);
      if (k < 8) return any(elsewhere);
      return k < 9 ? any(wayIn) : any(badges);
    };
    const int kind = pick(100);
    if (kind < 10) {
      // A parent at work: opens a gate if need be, clears the field, types a year near the
      // gate's edges and checks it.
      if (shown < 0) {
        h.headless.Tap(badges[static_cast<size_t>(pick(2))]);
        shown = openGate();
        ASSERT_GE(shown, 0);
      }
      for (int i = 0; i < 4; ++i) gates[shown].Tap("Erase");
      for (char c : std::to_string(1890 + pick(150))) gates[shown].Tap(std::string("Key") + c);
      gates[shown].Confirm();
    } else if (kind < 70) {
      h.headless.Tap(target(), pick(4));
    } else {
      // Several fingers down, then lifted in any order, some of them somewhere else.
      const int fingers = 2 + pick(3);
      std::vector<Vec2> at;
      for (int f = 0; f < fingers; ++f) {
        at.push_back(target());
        h.headless.Down(at.back(), f);
      }
      std::vector<int> order(static_cast<size_t>(fingers));
      for (int f = 0; f < fingers; ++f) order[static_cast<size_t>(f)] = f;
      std::shuffle(order.begin(), order.end(), rng);
      for (int f : order) h.headless.Up(pick(10) < 7 ? at[static_cast<size_t>(f)] : target(), f);
      h.headless.Frames(1);
    }
    ASSERT_EQ(h.engine.sceneName(), "Intro") << "gesture " << gesture;
    ASSERT_EQ(opened, expected) << "gesture " << gesture;
    ASSERT_EQ(h.app().openedURLs().size(), opened.size());
    ASSERT_LE(int(gates[0].open()) + int(gates[1].open()), 1) << "gesture " << gesture;
    for (Gate& g : gates) {
      const std::string& t = g.field().text;
      ASSERT_LE(t.size(), 4u) << "gesture " << gesture;
      ASSERT_EQ(t.find_first_not_of("0123456789"), std::string::npos) << "gesture " << gesture;
    }
    ASSERT_EQ(h.CanEnterHouse(), openGate() < 0) << "gesture " << gesture;
  }
  EXPECT_EQ(h.engine.input().pointersDown(), 0);
  // The run is only worth something if it checked plenty of both kinds.
  EXPECT_GT(passing, 200);
  EXPECT_GT(failing, 200);
}
