// The parents' corner: the birth-year gate typed on its digit pad, the addresses it opens (only the
// ones in the settings), the intro kept closed while the gate is open, and a long run of random
// fingers on the gate.
#include <charconv>
#include <fstream>
#include <map>
#include <random>

#include "game/objects/entrance/IntroTimeline.h"
#include "game/ui/ParentsControl.h"
#include "game_fixture.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/InputField.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

const char* kFixtureSettings = MOFFLES_FIXTURES "/game/settings.json";
const char* kShippedSettings = MOFFLES_CONTENT_DIR "/settings.json";
// The fixture's gate: lowest year 1920, minimum age 21, so in 2030 the years 1920 to 2008 pass.
constexpr Application::Date kToday{2030, 6, 1, 12, 0};
const char* kFixtureWebsite = "https://maker.test/";

std::string Element(const std::string& name, float x, float y, float w, float h,
                    const std::string& components, const std::string& extra = "") {
  char rect[256];
  std::snprintf(
      rect, sizeof rect,
      R"({"type": "RectTransform", "anchoredPosition": [%g, %g], "sizeDelta": [%g, %g]}, )", x, y,
      w, h);
  return R"({"name": ")" + name + R"(", "components": [)" + rect + R"({"type": "Image"})" +
         (components.empty() ? "" : ", " + components) + "]" + extra + "}";
}

std::string Key(const std::string& name, float x, float y, const std::string& key) {
  return Element(name, x, y, 160, 150,
                 R"({"type": "Button"}, {"type": "DigitPadKey", )" + key + "}");
}

// The intro's parents' corner on its own canvas: the parents' button at the top right, and the
// gate in the middle with its field, a 3×4 digit pad (1–9, then erase, 0, check), an exit button
// and a page that starts hidden.
std::string GateScene(const std::string& action, bool panelActive) {
  std::string keys;
  for (int d = 1; d <= 9; ++d) {
    float x = -200.0f + 200.0f * static_cast<float>((d - 1) % 3);
    float y = 150.0f - 170.0f * static_cast<float>((d - 1) / 3);
    keys += Key("Key" + std::to_string(d), x, y, R"("_digit": )" + std::to_string(d)) + ",\n";
  }
  keys += Key("Key0", 0, -360, R"("_digit": 0)") + ",\n";
  keys += Key("Erase", -200, -360, R"("_isEraseKey": true)") + ",\n";
  const std::string gate =
      R"({"type": "ParentsControl", "_thisCheckButton": "ParentsCanvas/Gate/Check",
          "_exitButton": "ParentsCanvas/Gate/Exit", "_thisActionAfterCorrectBirthYear": ")" +
      action + R"(", "_otherRectTransformToShow": "ParentsCanvas/Gate/Page"},
         {"type": "Animator", "controller": "ParentsGate"})";
  return R"({"name": "ParentsCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}],
             "children": [)" +
         Element("ParentsButton", 860, 440, 120, 120,
                 R"({"type": "Button"}, {"type": "OpenParentControlPanel",
                     "_thisParentControlPanel": "ParentsCanvas/Gate"})") +
         ",\n" +
         Element("Gate", 0, 0, 1000, 900, gate,
                 std::string(R"(, "active": )") + (panelActive ? "true" : "false") +
                     R"(, "children": [)" +
                     Element("Field", 0, 330, 600, 120,
                             R"({"type": "InputField", "characterLimit": 4})") +
                     ",\n" + keys + Element("Check", 200, -360, 160, 150, R"({"type": "Button"})") +
                     ",\n" + Element("Exit", 440, 390, 100, 100, R"({"type": "Button"})") + ",\n" +
                     Element("Page", 0, 0, 900, 800, "") + "]") +
         "]}";
}

// The intro's timeline, with or without its clickable area over the whole view.
const char* kIntro = R"({"name": "Intro", "components": [{"type": "IntroTimeline"}]})";
const char* kClickableIntro = R"({"name": "Intro", "position": [0, 0, 5], "components": [
    {"type": "IntroTimeline"}, {"type": "BoxCollider2D", "size": [20, 12]}]})";

struct Gate {
  GameWorld w;
  ParentsControl* control = nullptr;
  GameObject* panel = nullptr;
  InputField* field = nullptr;
  Animator* animator = nullptr;

  explicit Gate(const std::string& action = "OpenMoffleWebsite",
                const char* settings = kFixtureSettings, bool panelActive = true,
                const char* intro = kIntro) {
    if (settings) w.engine.application().LoadSettings(settings);
    w.engine.application().PinDate(kToday);
    w.Spawn(intro);
    w.Spawn(GateScene(action, panelActive));
    panel = Find("ParentsCanvas/Gate");
    control = panel->GetComponent<ParentsControl>();
    field = Find("ParentsCanvas/Gate/Field")->GetComponent<InputField>();
    animator = panel->GetComponent<Animator>();
  }
  static GameObject* Find(const std::string& path) {
    GameObject* root = Engine::Current().FindRoot(path.substr(0, path.find('/')));
    return root->transform().Find(path.substr(path.find('/') + 1))->gameObject();
  }
  Vec2 At(const std::string& element) const {
    return w.headless.Resolve(
        Json(element.find('/') == std::string::npos ? "ParentsCanvas/Gate/" + element : element));
  }
  void Tap(const std::string& element) { w.headless.Tap(At(element)); }
  void Open() { Tap("ParentsCanvas/ParentsButton"); }
  // Digits on the pad, '<' on the erase key; anything else is offered to the field as a
  // keyboard would, and must be refused.
  void Type(const std::string& keys) {
    for (char c : keys) {
      if (c >= '0' && c <= '9')
        Tap(std::string("Key") + c);
      else if (c == '<')
        Tap("Erase");
      else
        field->Append(c);
    }
  }
  void Confirm() { Tap("Check"); }
  const std::vector<std::string>& Opened() { return w.engine.application().openedURLs(); }
  bool CanEnterHouse() { return IntroTimeline::Instance()->canClickToTuffelby; }
};

}  // namespace

TEST(ParentsGateTest, YearsOnThePad) {
  struct Case {
    const char* typed;
    bool opens;
  };
  const Case cases[] = {
      {"", false},        // nothing typed
      {"abcd", false},    // letters are refused: still nothing typed
      {"1a9b8c0", true},  // only the digits arrive: 1980
      {"19801", true},    // the fifth digit is refused: 1980
      {"20091", false},   // likewise: 2009, too recent
      {"2029", false},    // a child's year
      {"2031", false},    // a year still to come
      {"2009", false},    // exactly the minimum age
      {"2008", true},     // one year more
      {"1920", true},     // the lowest accepted year
      {"1919", false},    // one below it
      {"1066", false},    // far too old
      {"0012", false},    // leading zeros make 12
      {"198", false},     // three digits
      {"1988<7", true},   // a slip taken back: 1987
      {"19877<", false},  // the refused fifth digit is not the one erased: 198
      {"1<<<", false},    // erased down to nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Gate g;
    g.Open();
    g.Type(c.typed);
    g.Confirm();
    EXPECT_EQ(g.field->text, "") << "the field is emptied either way";
    EXPECT_TRUE(g.panel->activeSelf()) << "the gate stays open";
    if (c.opens) {
      EXPECT_EQ(g.Opened(), std::vector<std::string>{kFixtureWebsite});
      EXPECT_FALSE(g.animator->IsInState("WrongYear"));
    } else {
      EXPECT_TRUE(g.Opened().empty());
      EXPECT_TRUE(g.animator->IsInState("WrongYear")) << "the \"Show\" feedback plays";
    }
  }
}

// With the shipped settings each action opens its own address, once per correct year, and a
// wrong year opens nothing.
TEST(ParentsGateTest, EachActionOpensExactlyItsConfiguredAddress) {
  const std::map<std::string, const char*> actions = {
      {"OpenMoffleWebsite", ParentsControl::kWebsiteSetting},
      {"OpenPlatformStore", ParentsControl::kStorePageSetting}};
  for (const auto& [action, setting] : actions) {
    SCOPED_TRACE(action);
    Gate g(action, kShippedSettings);
    const Application& app = g.w.engine.application();
    const std::string address = app.Setting(setting);
    ASSERT_FALSE(address.empty());
    const int lastPassing = kToday.year - app.SettingInt(ParentsControl::kMinimumAgeSetting) - 1;

    g.Open();
    g.Type(std::to_string(lastPassing + 1));
    g.Confirm();
    EXPECT_TRUE(g.Opened().empty());
    g.Type(std::to_string(lastPassing));
    g.Confirm();
    g.Type(std::to_string(kToday.year - 40));
    g.Confirm();
    EXPECT_EQ(g.Opened(), (std::vector<std::string>{address, address}));
    g.Type(std::to_string(kToday.year - 12));
    g.Confirm();
    EXPECT_EQ(g.Opened().size(), 2u) << "a twelve-year-old does not pass the shipped gate";
  }
}

// Without a lowest year and a usable minimum age the gate lets nobody through.
TEST(ParentsGateTest, MissingOrBrokenGateSettingsKeepItShut) {
  const char* broken[] = {
      R"({"makerWebsiteURL": "https://maker.test/"})",
      R"({"makerWebsiteURL": "https://maker.test/", "parentsGateMinimumAge": 21})",
      R"({"makerWebsiteURL": "https://maker.test/", "parentsGateLowestBirthYear": 1920,
          "parentsGateMinimumAge": "21"})",
      R"({"makerWebsiteURL": "https://maker.test/", "parentsGateLowestBirthYear": 1920,
          "parentsGateMinimumAge": -5})",
  };
  const std::string file = ::testing::TempDir() + "/gate_settings.json";
  for (const char* settings : broken) {
    SCOPED_TRACE(settings);
    std::ofstream(file) << settings;
    Gate g("OpenMoffleWebsite", file.c_str());
    g.Open();
    g.Type("1980");
    g.Confirm();
    EXPECT_TRUE(g.Opened().empty());
    EXPECT_TRUE(g.animator->IsInState("WrongYear"));
  }
}

// A field that admits long numbers can hold one that is no 32-bit year: the check leaves it be.
TEST(ParentsGateTest, ANumberTooLongToReadIsLeftAlone) {
  Gate g;
  g.Open();
  g.field->characterLimit = 0;
  g.field->SetText("99999999999");
  g.Confirm();
  EXPECT_EQ(g.field->text, "99999999999");
  EXPECT_TRUE(g.Opened().empty());
  EXPECT_FALSE(g.animator->IsInState("WrongYear"));
}

TEST(ParentsGateTest, TheIntroStaysOutsideWhileTheGateIsOpen) {
  Gate g("OpenMoffleWebsite", kFixtureSettings, true, kClickableIntro);
  EXPECT_FALSE(g.panel->activeSelf()) << "the intro opens with the gate closed";
  const Vec2 outside{-7, -4};

  g.Open();
  EXPECT_TRUE(g.panel->activeSelf());
  EXPECT_FALSE(g.Find("ParentsCanvas/Gate/Page")->activeSelf()) << "the extra page starts hidden";
  EXPECT_FALSE(g.CanEnterHouse());
  g.w.headless.Tap(outside);
  g.w.headless.Frames(2);
  EXPECT_EQ(g.w.engine.sceneName(), "Intro");

  g.Tap("Exit");
  EXPECT_FALSE(g.panel->activeSelf());
  EXPECT_TRUE(g.CanEnterHouse());
  EXPECT_TRUE(g.Opened().empty());
  g.w.headless.Tap(outside);
  g.w.headless.Frames(2);
  EXPECT_EQ(g.w.engine.sceneName(), "EntranceHall");
}

TEST(URLLinkButtonTest, OpensOnlyAnAddressFromTheSettings) {
  struct Case {
    const char* link;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"storePageURL", {"https://store.test/details?id=moffles"}},
      {"https://elsewhere.example/", {}},  // an address in the scene is no setting
      {"noSuchSetting", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    GameWorld w;
    w.engine.application().LoadSettings(kFixtureSettings);
    w.Spawn(
        R"({"name": "Page", "components": [{"type": "Canvas"}], "children": [)" +
        Element("Link", 0, 0, 300, 120,
                std::string(R"({"type": "Button"}, {"type": "URLLinkButton", "_linkToURL": ")") +
                    c.link + R"("})") +
        "]}");
    w.headless.Tap(w.headless.Resolve("Page/Link"));
    EXPECT_EQ(w.engine.application().openedURLs(), c.opened);
  }
}

TEST(ShowStoreBasedOnPlatformTest, ShowsTheGooglePlayBadge) {
  GameWorld w;
  w.Spawn(R"({"name": "Page", "components": [{"type": "Canvas"}], "children": [)" +
          Element("Badge", 0, 0, 300, 120,
                  R"({"type": "ShowStoreBasedOnPlatform", "_appStore": "clicks/red",
                      "_googlePlayStore": "clicks/green"})") +
          "]}");
  const Sprite* shown = Gate::Find("Page/Badge")->GetComponent<Image>()->sprite;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->picture, "clicks/green");
}

// Ten thousand gestures of one to four fingers on every part of the gate and around it. Whatever
// the fingers do, an address is opened exactly once for every confirm that found a passing year in
// the field, the field holds at most four digits, and the intro is closed exactly while the gate
// is open.
TEST(ParentsGateTest, RandomFingersOpenAnAddressOnlyForAPassingYear) {
  Gate g("OpenMoffleWebsite", kFixtureSettings, /*panelActive=*/false);
  // Subscribed before the gate's own first start, so it reads the field before the check does.
  int passing = 0, failing = 0;
  g.Find("ParentsCanvas/Gate/Check")->GetComponent<Button>()->onClick.Add(nullptr, [&] {
    const std::string& t = g.field->text;
    int year = -1;
    std::from_chars(t.data(), t.data() + t.size(), year);
    (!t.empty() && year >= 1920 && year < kToday.year - 21 ? passing : failing)++;
  });

  std::vector<Vec2> targets;
  for (int d = 0; d <= 9; ++d) targets.push_back(g.At("Key" + std::to_string(d)));
  for (const char* e : {"Erase", "Check", "Exit", "Field", "ParentsCanvas/ParentsButton"})
    targets.push_back(g.At(e));
  targets.push_back((g.At("Key1") + g.At("Key2")) * 0.5f);  // between two keys
  targets.push_back({-7, -4});                              // beside the gate
  const std::vector<Vec2> digitKeys(targets.begin(), targets.begin() + 10);

  std::mt19937 rng(20240611);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int gesture = 0; gesture < 10000; ++gesture) {
    const int kind = pick(100);
    if (kind < 10) {
      // A parent at work: opens the gate if need be, clears the field, types a year around the
      // gate's edges and confirms it.
      if (!g.panel->activeSelf()) g.Open();
      for (int i = 0; i < 4; ++i) g.Tap("Erase");
      std::string year = std::to_string(1900 + pick(140));
      for (char c : year) g.w.headless.Tap(digitKeys[static_cast<size_t>(c - '0')]);
      g.w.headless.Tap(g.At("Check"));
    } else if (kind < 70) {
      g.w.headless.Tap(targets[static_cast<size_t>(pick(static_cast<int>(targets.size())))],
                       pick(4));
    } else {
      // Several fingers down, then lifted in any order, some of them somewhere else.
      const int fingers = 2 + pick(3);
      std::vector<Vec2> at;
      for (int f = 0; f < fingers; ++f) {
        at.push_back(targets[static_cast<size_t>(pick(static_cast<int>(targets.size())))]);
        g.w.headless.Down(at.back(), f);
      }
      std::vector<int> order(static_cast<size_t>(fingers));
      for (int f = 0; f < fingers; ++f) order[static_cast<size_t>(f)] = f;
      std::shuffle(order.begin(), order.end(), rng);
      for (int f : order) {
        Vec2 up = pick(10) < 7
                      ? at[static_cast<size_t>(f)]
                      : targets[static_cast<size_t>(pick(static_cast<int>(targets.size())))];
        g.w.headless.Up(up, f);
      }
    }
    ASSERT_EQ(g.Opened().size(), static_cast<size_t>(passing)) << "gesture " << gesture;
    ASSERT_LE(g.field->text.size(), 4u);
    ASSERT_EQ(g.field->text.find_first_not_of("0123456789"), std::string::npos);
    ASSERT_EQ(g.CanEnterHouse(), !g.panel->activeSelf()) << "gesture " << gesture;
  }
  for (const std::string& a : g.Opened()) EXPECT_EQ(a, kFixtureWebsite);
  // The run is only worth something if it confirmed plenty of both kinds.
  EXPECT_GT(passing, 300);
  EXPECT_GT(failing, 300);
}
