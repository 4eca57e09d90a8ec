// The interface: the change panel with its fade into the change-background mode, the change
// button, the panel's tabs, colour and picture buttons, and close-ups of activity objects.
#include <algorithm>

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/interaction/ObjectWithAnimation.h"
#include "game/ui/ChangeButton.h"
#include "game/ui/ChangeColorGUIButton.h"
#include "game/ui/FrameWithPicture.h"
#include "game/ui/GUIController.h"
#include "game/ui/ResetUIButton.h"
#include "game/ui/SelectExclusiveGUIButton.h"
#include "game_fixture.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace moffles {

// Stands in for the interface's basket: records what the interface asks of it.
class BasketProbe : public Component {
 public:
  // Kept in call order, so a test can tell a single switch-off from a repeated one, and
  // off-then-on from the reverse.
  std::vector<bool> calls;
  void EnableBasket(bool enable) { calls.push_back(enable); }
  // Registers the method under its name. The tests never call it themselves, so every entry in
  // calls came from the interface.
  static void Describe(TypeInfo<BasketProbe>& t) {
    t.Method("EnableBasket", &BasketProbe::EnableBasket);
  }
};
// Makes the type known by name, which the scene JSON needs in order to create it from
// "BasketProbe".
MOFFLES_COMPONENT(BasketProbe);

}  // namespace moffles

namespace {

// The position in this list is the colour's index throughout: it picks the sprite "panels/c" plus
// index, and MarkedColour returns it. Reordering the names would break the expected numbers.
const char* kColours[] = {"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};
// The position is the tab's button id and the background argument of ColourRow, ColourTab and
// ColourButton, so Floor is 3 in the tests.
const char* kBackgrounds[] = {"Top", "Middle", "Bottom", "Floor"};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Takes the fields by value and adds the type to its own copy, so a caller's object is left alone
// and a component without fields needs no second argument.
Json C(const char* type, Json fields = Json::object()) {
  fields["type"] = type;
  return fields;
}
Json Rt(float x, float y, float w = 80, float h = 80) {
  return C("RectTransform", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}});
}
// With hits off the image takes no taps. The faces and marks inside the colour buttons use that so
// that they do not get in the way of the button beneath them.
Json Img(bool hits = true) {
  return C("Image", {{"raycastTarget", hits}});
}
// The children key is written only when there are some, so leaf objects stay free of an empty
// list.
Json Node(const std::string& name, Json components, Json children = Json::array()) {
  Json o = {{"name", name}, {"components", std::move(components)}};
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

// The tab and its content are two objects: the tab holds the button, and its child Row holds the
// Animator that slides the content, reached through "./Row". The type groups tabs that exclude one
// another, and the id tells them apart within that group.
Json Tab(const std::string& name, int id, const char* type, float x, Json row = Json::array()) {
  Json tab = C("SelectExclusiveGUIButton", {{"_thisAnimator", "./Row"},
                                            {"_thisButtonID", id},
                                            {"_thisTypeOfButton", type},
                                            {"_clickSound", "tab_click"},
                                            {"_panelOutSound", "tab_out"},
                                            {"_panelInSound", "tab_in"}});
  Json rowNode = Node(
      "Row", Json::array({C("Animator", {{"controller", "Tab"}}), C("InExitModeTriggerCallback")}),
      std::move(row));
  return Node(name, Json::array({Rt(x, 420, 100, 60), Img(), C("Button"), C("AudioSource"), tab}),
              Json::array({rowNode}));
}

// Six colour buttons in a column under their tab; the mark is each button's second child.
Json ColourRow(int background) {
  // The buttons are 60 high and 70 apart, which leaves a gap of 10: y runs from -80 for Red down
  // to -430 for Orange. No two overlap, so a tap on one cannot land on its neighbour.
  Json row = Json::array();
  for (int c = 0; c < 6; ++c)
    row.push_back(Node(kColours[c],
                       Json::array({Rt(0, -80.0f - 70.0f * c, 60, 60), Img(), C("Button"),
                                    C("AudioSource", {{"clip", "paint"}}),
                                    C("ChangeColorGUIButton",
                                      {{"_colorForThisButton", kColours[c]},
                                       {"_backgroundForThisButton", kBackgrounds[background]}})}),
                       Json::array({Node("Face", Json::array({Img(false)})),
                                    Node("Mark", Json::array({Img(false)}))})));
  return row;
}

// The interface as the house's canvas carries it: the change button top right, the Moffle strip
// bottom left, the change panel on the right with its five pages.
Json Gui(bool withBasket) {
  // The tabs are 100 wide and 120 apart, at x = -240, -120, 0 and 120, so they do not overlap. The
  // loop index serves as id, position and background at once, which ties each tab to its own row
  // of colours.
  Json colours = Json::array();
  for (int i = 0; i < 4; ++i)
    colours.push_back(Tab(std::string("Tab") + kBackgrounds[i], i, "ColorButton",
                          -240.0f + 120.0f * i, ColourRow(i)));
  Json pictures = Json::array();
  for (int i = 0; i < 5; ++i)
    pictures.push_back(
        Node("Picture" + std::to_string(i),
             Json::array({Rt(-240.0f + 110.0f * i, 300), Img(), C("Button"),
                          C("AudioSource", {{"clip", "picture"}}),
                          C("ChangePictureGUIButton", {{"_idForThisPicture", i}})})));
  // The five pages lie under the one panel whose Animator moves them in and out together. The
  // controller gets their paths below, so renaming a page here means changing its path there as
  // well.
  Json panel = Node(
      "Panel",
      Json::array({Rt(400, -40, 600, 1000), Img(), C("Animator", {{"controller", "ChangePanel"}}),
                   C("EndOfMovingChangePanelIn")}),
      Json::array(
          {Node("Colors", Json::array(), colours), Node("Pictures", Json::array(), pictures),
           Node("Phone", Json::array(),
                Json::array({Tab("Call0", 0, "Phone", -200), Tab("Call1", 1, "Phone", -80)})),
           Node("Drink", Json::array(), Json::array({Tab("Mix0", 0, "Drink", -200)})),
           Node("Watch", Json::array())}));
  Json button =
      Node("ChangeButton",
           Json::array({Rt(860, 440, 120, 120), Img(), C("Button"),
                        C("Animator", {{"controller", "ChangeButton"}}),
                        C("AudioSource", {{"clip", "click"}}),
                        C("ChangeButton", {{"_turnOnChangeBackgroundImage", "panels/on"},
                                           {"_turnOffChangeBackgroundImage", "panels/off"}})}));
  Json moffles = Node(
      "Moffles", Json::array({C("MofflePanelController")}),
      Json::array(
          {Node("Spot", Json::array({Rt(-860, -440, 120, 120), Img(), C("CanvasGroup"),
                                     C("DragMoffleIcon", {{"_nameOfThisMoffle", "Dombi"}})}))}));
  // The paths start at the root name Gui, so they depend on the names used above. The fading time
  // of 0.5 seconds is what the waits in the tests are measured against.
  Json controller = C("GUIController", {{"_changeColor", "Gui/Panel/Colors"},
                                        {"_changePictures", "Gui/Panel/Pictures"},
                                        {"_phoneBook", "Gui/Panel/Phone"},
                                        {"_changeDrink", "Gui/Panel/Drink"},
                                        {"_watch", "Gui/Panel/Watch"},
                                        {"_changePanelAnimator", "Gui/Panel"},
                                        {"_materialUsedOnObjects", "RoomObjects"},
                                        {"_fadingTime", 0.5}});
  Json children = Json::array({button, moffles, panel});
  // The path to the basket is set only together with the object it points to, so a house without a
  // basket also tests the controller with that field left out.
  if (withBasket) {
    controller["_thisBasket"] = "Gui/Basket";
    children.push_back(Node("Basket", Json::array({C("BasketProbe")})));
  }
  return Node("Gui", Json::array({controller}), children);
}

// A live object by its path from a root ("Room/Floor").
GameObject* ByPath(const std::string& path) {
  // The part before the first slash is looked up as a root and the rest below it. Without a slash
  // substr takes the whole path and the root itself is returned; a root or child that is not found
  // gives null.
  size_t slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

Json Wall(const char* name) {
  return Node(name, Json::array({C("SpriteRenderer")}),
              Json::array({Node("Door", Json::array({C("SpriteRenderer")})),
                           Node("Arrow", Json::array({C("SpriteRenderer")}))}));
}

// The type is used both as the object's name and as its background type, which lets PieceSprite
// find it. Its six sprites follow the order of kColours, so sprite c1 on a piece means Green.
Json Piece(const char* type, float y) {
  Json sprites = Json::array();
  for (int i = 0; i < 6; ++i) sprites.push_back("panels/c" + std::to_string(i));
  Json o = Node(type, Json::array({C("SpriteRenderer"), C("BoxCollider2D", {{"size", {2, 1}}}),
                                   C("ChangeColorObject", {{"_spritesToChooseBetween", sprites},
                                                           {"_thisBackgroundType", type}})}));
  o["position"] = {-3, y};
  return o;
}

// A framed picture on the wall with its pop-up button beside it, and its close-up.
std::vector<Json> Frame(const std::string& name, float x) {
  // The close-up is a root object of its own and not a child of the frame, so the frame's scale
  // and collider do not affect it. The two are joined by name alone: the frame called Frame
  // expects FrameCloseUp.
  Json frame = Node(
      name,
      Json::array({C("ObjectWithActivity", {{"_activityCloseUp", name + "CloseUp"},
                                            {"_contentPanelForThisActivity", "MofflePictures"},
                                            {"_showingTimeForActivityButton", 3},
                                            {"_canBeActivatedByClicking", true},
                                            {"_openSound", "open"}}),
                   C("BoxCollider2D", {{"size", {1.5, 1.5}}}),
                   C("SpriteRenderer", {{"material", "RoomObjects"}}), C("AudioSource"),
                   C("FrameWithPicture", {{"_smallPictureSpriteRenderer", name + "/Small"},
                                          {"_bigPictureSpriteRenderer", name + "CloseUp/Big"}})}),
      Json::array({Node("Small", Json::array({C("SpriteRenderer")})),
                   Node("PopUp", Json::array({C("Button"), C("SpriteRenderer"),
                                              C("BoxCollider2D", {{"size", {0.8, 0.8}}}),
                                              C("Animator", {{"controller", "PopUp"}})}))}));
  frame["position"] = {x, 2};
  frame["scale"] = {1.6, 1.6, 1};
  // Index 1 is PopUp, since Small comes first in the list; swapping the two would move the small
  // picture instead. Under the frame's scale of 1.6 the offset of 0.8 becomes 1.28 world units.
  frame["children"][1]["position"] = {0.8, 0.8};
  Json closeUp = Node(name + "CloseUp", Json::array(),
                      Json::array({Node("Big", Json::array({C("SpriteRenderer")}))}));
  return {frame, closeUp};
}

// What a house room's scene brings: the room with walls, two background pieces, a toy made of
// the shared object material, and picture frames.
std::string RoomScene(RoomName room, int frames) {
  // Returns the objects joined by commas without enclosing brackets, the form Spawn is also given
  // elsewhere for several objects at once. The toy and the frames share the RoomObjects material,
  // so one fade reaches them all.
  Json room_ = Node("Room",
                    Json::array({C("Room", {{"_leftWall", "Room/LeftWall"},
                                            {"_rightWall", "Room/RightWall"},
                                            {"_nameOfThisRoom", ToText(room)},
                                            {"_thisRoomsPlacement", "InTheMiddel"}})}),
                    Json::array({Node("Light", Json::array({C("Light2D", {{"kind", "Global"}})})),
                                 Wall("LeftWall"), Wall("RightWall"), Piece("Top", 4.5f),
                                 Piece("Floor", -4.5f)}));
  room_["tag"] = "Room";
  Json toy = Node(
      "Toy", Json::array({C("MovableObject"), C("SpriteRenderer", {{"material", "RoomObjects"}}),
                          C("BoxCollider2D"), C("Rigidbody2D")}));
  toy["position"] = {-7.5, 0};
  std::string out = room_.dump() + "," + toy.dump();
  // The first frame is called plain Frame and the next Frame2, spaced 3 units apart from x = -5,
  // so tests with a single frame need no number.
  for (int i = 0; i < frames; ++i)
    for (const Json& j :
         Frame(i == 0 ? "Frame" : "Frame" + std::to_string(i + 1), -5.0f + 3.0f * i))
      out += "," + j.dump();
  return out;
}

struct House : GameWorld {
  GameObject* gui = nullptr;

  // The room is entered first, then the interface is hung under the Canvas object, and the room's
  // contents come last. Hanging it there is what makes the path GameController/Canvas/Gui used by
  // TapUi valid.
  explicit House(bool withBasket = false, int frames = 1) {
    gc().ChangeRoom(RoomName::EntranceHall);
    Transform* canvas =
        GameObject::Find("Canvas") ? &GameObject::Find("Canvas")->transform() : nullptr;
    EXPECT_TRUE(canvas);
    Json scene = {{"objects", Json::array({Gui(withBasket)})}};
    gui = engine.InstallObjects(SceneLoader::LoadJson(engine, scene, "gui"), canvas);
    Spawn(RoomScene(RoomName::EntranceHall, frames));
  }
  // Changing the room does not bring the test's objects with it, so they are spawned by hand
  // afterwards. The interface is not rebuilt: gui stays in use from room to room.
  void Enter(RoomName room, int frames = 1) {
    gc().ChangeRoom(room);
    Spawn(RoomScene(room, frames));
  }

  GUIController& controller() { return *GUIController::Instance(); }
  // Searches from the interface's own transform, which also reaches pages and a panel that are
  // switched off. Paths are relative to Gui, unlike the full ones ByPath takes.
  GameObject* At(const std::string& path) {
    Transform* t = gui->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  template <class T>
  T* In(const std::string& path) {
    GameObject* go = At(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The position is resolved at the moment of the tap, so a panel or row that is still sliding is
  // touched where it is then. Tests wait for the movement to end before they tap something inside
  // it.
  void TapUi(const std::string& path) {
    headless.Tap(headless.Resolve("GameController/Canvas/Gui/" + path));
  }
  void TapWorld(const std::string& path) { headless.Tap(headless.Resolve(path)); }

  ChangeButton& button() { return *In<ChangeButton>("ChangeButton"); }
  Animator& panel() { return *In<Animator>("Panel"); }
  // Reads the shared material and not a single sprite, so its alpha stands for the fade of all
  // objects made of it.
  Color Material() { return Assets::Get().GetMaterial("RoomObjects")->color; }
  SelectExclusiveGUIButton& ColourTab(int i) {
    return *In<SelectExclusiveGUIButton>(std::string("Panel/Colors/Tab") + kBackgrounds[i]);
  }
  ChangeColorGUIButton& ColourButton(int background, int colour) {
    return *In<ChangeColorGUIButton>(std::string("Panel/Colors/Tab") + kBackgrounds[background] +
                                     "/Row/" + kColours[colour]);
  }
  // The colour index marked in a background's row; -1 for none, -2 for more than one.
  int MarkedColour(int background) {
    // The first marked colour replaces -1 and a further one turns the result into -2, where it
    // stays: marks on 1, 3 and 4 give 1, -2, -2. A stale mark left in the row therefore cannot
    // pass for a valid index.
    int marked = -1;
    for (int c = 0; c < 6; ++c)
      if (ColourButton(background, c).IsMarked()) marked = marked == -1 ? c : -2;
    return marked;
  }
  Color WallColour() {
    return GameObject::Find("Room")
        ->transform()
        .Find("LeftWall")
        ->gameObject()
        ->GetComponent<SpriteRenderer>()
        ->color;
  }
  const Sprite* PieceSprite(const char* type) {
    return GameObject::Find("Room")
        ->transform()
        .Find(type)
        ->gameObject()
        ->GetComponent<SpriteRenderer>()
        ->sprite;
  }
  bool ColliderOn(const std::string& path) {
    return ByPath(path)->GetComponent<BoxCollider2D>()->enabled();
  }
  Color IconColour() { return In<Image>("Moffles/Spot")->color; }

  // From idle into the change-background mode, with the panel arrived and its first tab out.
  void OpenChangeBackgroundMode() {
    // One second covers the half-second fade, the panel's arrival and the opening of its first
    // tab. Callers can rely on the change button taking taps again afterwards.
    TapUi("ChangeButton");
    headless.Wait(1.0f);
  }
  int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
};

}  // namespace

// ---- The interface controller and the change button -----------------------------------------

TEST(GUIControllerTest, StartsIdleAndASecondControllerGivesWay) {
  House w;
  EXPECT_FALSE(w.At("Panel")->activeSelf());
  for (const char* page :
       {"Panel/Colors", "Panel/Pictures", "Panel/Phone", "Panel/Drink", "Panel/Watch"})
    EXPECT_FALSE(w.At(page)->activeSelf()) << page;
  EXPECT_EQ(w.Material(), Color::White());
  EXPECT_FALSE(w.button().IsShowingExitImage());
  EXPECT_EQ(w.In<Image>("ChangeButton")->sprite->picture, "panels/on");

  GUIController* first = &w.controller();
  w.engine.LoadScene("SecondGui");  // a scene that brings an interface controller of its own
  // The scene's own controller is removed by the time a frame has passed; checking straight after
  // the load could still find its object.
  w.headless.Frames(1);
  EXPECT_EQ(GUIController::Instance(), first);
  EXPECT_FALSE(GameObject::Find("Gui2"));
}

TEST(GUIControllerTest, TheFadeTakesTheRoomToExactlyTransparentAndBackToExactlyOpaque) {
  House w(true);
  BasketProbe* basket = w.In<BasketProbe>("Basket");
  // Empties the sound record, so the check after the tap sees the sounds of that tap alone.
  w.Sounds();
  w.TapUi("ChangeButton");
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"click"}));
  EXPECT_TRUE(w.controller().InChangeBackgroundMode());
  EXPECT_FALSE(w.In<Button>("ChangeButton")->interactable) << "no taps while fading";
  EXPECT_FALSE(w.ColliderOn("Toy")) << "object colliders go off as the fade begins";
  EXPECT_TRUE(w.At("Panel/Colors")->activeSelf());
  EXPECT_TRUE(w.panel().GetBool("MoveIn"));
  // Half of the 0.5 second fade, where a steady fade would have the alpha near 0.5. The wide band
  // from 0.2 to 0.8 leaves the exact frame open and still rules out a jump to either end.
  w.headless.Wait(0.25f);
  float half = w.Material().a;
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  w.TapUi("ChangeButton");  // ignored mid-fade
  EXPECT_TRUE(w.controller().InChangeBackgroundMode());
  // The alpha keeps falling after the extra tap, which shows that the fade was neither stopped nor
  // turned round by it.
  EXPECT_LT(w.Material().a, half);

  w.headless.Wait(0.5f);
  // Compared exactly: the last step has to set alpha to 0 itself, because adding up frame times
  // would usually end slightly beside it.
  EXPECT_EQ(w.Material(), (Color{1, 1, 1, 0}));
  EXPECT_FALSE(w.controller().IsFading());
  EXPECT_TRUE(w.In<Button>("ChangeButton")->interactable);
  EXPECT_TRUE(w.button().IsShowingExitImage());
  EXPECT_EQ(w.In<Image>("ChangeButton")->sprite->picture, "panels/off");
  EXPECT_EQ(w.WallColour(), kGrey);
  EXPECT_TRUE(w.ColliderOn("Room/Floor")) << "the backgrounds can be tapped now";
  EXPECT_FALSE(w.ColliderOn("Toy"));
  EXPECT_FALSE(w.ColliderOn("Frame"));
  EXPECT_EQ(w.IconColour(), kGrey);
  // A single false: the basket is switched off once for the whole way into the mode, not on each
  // frame of the fade.
  EXPECT_EQ(basket->calls, (std::vector<bool>{false}));
  EXPECT_TRUE(w.ColourTab(0).IsShowingContent())
      << "the first tab opens once the panel has arrived";

  w.TapUi("ChangeButton");
  // Longer than on the way in, because the first tab is open and has to slide back before the
  // half-second fade begins; only after that is the panel put away.
  w.headless.Wait(1.5f);
  EXPECT_EQ(w.Material(), Color::White());
  EXPECT_FALSE(w.controller().InChangeBackgroundMode());
  EXPECT_FALSE(w.button().IsShowingExitImage());
  EXPECT_EQ(w.WallColour(), Color::White());
  EXPECT_FALSE(w.ColliderOn("Room/Floor"));
  EXPECT_TRUE(w.ColliderOn("Toy"));
  EXPECT_TRUE(w.ColliderOn("Frame"));
  EXPECT_EQ(w.IconColour(), Color::White());
  EXPECT_EQ(basket->calls, (std::vector<bool>{false, true}));
  EXPECT_FALSE(w.At("Panel")->activeSelf()) << "the panel is put away after the fade back";
  EXPECT_FALSE(w.At("Panel/Colors")->activeSelf());
}

TEST(GUIControllerTest, ClosingWithAnOpenTabWaitsForTheTabToSlideBack) {
  House w;
  w.OpenChangeBackgroundMode();
  // The second tab is opened on purpose, so the close has to find the tab that is out now and not
  // the one that opened by itself.
  w.TapUi("Panel/Colors/TabBottom");
  w.headless.Wait(0.5f);
  ASSERT_TRUE(w.ColourTab(2).IsShowingContent());
  ASSERT_FALSE(w.ColourTab(0).IsShowingContent());

  w.TapUi("ChangeButton");
  // Exit mode is the time between the tap and the end of the tab's slide. The controller is still
  // in its faded state then, and the fade back starts only when the slide has ended.
  EXPECT_TRUE(w.controller().IsInExitMode());
  EXPECT_FALSE(w.ColourTab(2).IsShowingContent());
  EXPECT_TRUE(w.In<Animator>("Panel/Colors/TabBottom/Row")->IsInState("Closing"));
  w.headless.Wait(0.2f);
  EXPECT_FALSE(w.controller().IsFading()) << "the fade back waits for the tab";
  // The objects are still fully transparent 0.2 seconds after the tap. By 0.4 seconds the slide
  // has ended and the fade is running, so the hand-over lies between these two checks.
  EXPECT_EQ(w.Material().a, 0.0f);
  w.headless.Wait(0.2f);
  EXPECT_FALSE(w.controller().IsInExitMode());
  EXPECT_TRUE(w.controller().IsFading());
  // At most 0.2 seconds of the fade have passed already, so 0.6 more is enough to finish its 0.5
  // seconds and put the panel away.
  w.headless.Wait(0.6f);
  EXPECT_EQ(w.Material(), Color::White());
  EXPECT_FALSE(w.At("Panel")->activeSelf());
}

TEST(GUIControllerTest, ClosingWithNoOpenTabFadesBackAtOnce) {
  House w;
  w.OpenChangeBackgroundMode();
  w.TapUi("Panel/Colors/TabTop");  // the tab that opened by itself goes back
  // Lets the slide finish, so that no tab is out or on its way when the change button is tapped;
  // otherwise this would repeat the waiting case of the test before.
  w.headless.Wait(0.4f);
  ASSERT_FALSE(w.controller().IsShowingAnyButtons());
  w.TapUi("ChangeButton");
  EXPECT_FALSE(w.controller().IsInExitMode());
  EXPECT_FALSE(w.controller().InChangeBackgroundMode());
  // With nothing to wait for, exit mode is skipped and the fade is already running directly after
  // the tap.
  EXPECT_TRUE(w.controller().IsFading());
}

TEST(GUIControllerTest, ATapWhileATabIsClosingForTheCloseIsIgnored) {
  House w;
  w.OpenChangeBackgroundMode();
  w.TapUi("ChangeButton");
  w.headless.Wait(0.12f);  // the button has turned back to its change face
  ASSERT_TRUE(w.controller().IsInExitMode());
  ASSERT_FALSE(w.button().IsShowingExitImage());
  // The button shows its opening face at this point although the mode has not ended, so a handler
  // going by the face alone would start opening again in the middle of the close.
  w.TapUi("ChangeButton");
  w.headless.Wait(1.5f);
  EXPECT_FALSE(w.controller().InChangeBackgroundMode());
  EXPECT_FALSE(w.button().IsShowingExitImage()) << "idle again, showing the face that opens";
  EXPECT_EQ(w.Material(), Color::White());
  // Opening once more shows that the ignored tap left nothing behind: the fade still reaches full
  // transparency.
  w.OpenChangeBackgroundMode();
  EXPECT_EQ(w.Material().a, 0.0f);
}

TEST(GUIControllerTest, AFadeCutShortByTheInterfaceGoingAwayEndsWhereItWasGoing) {
  House w;
  w.TapUi("ChangeButton");
  // Well inside the 0.5 second fade, so it is cut off at a partial alpha when the interface is
  // switched off.
  w.headless.Wait(0.2f);
  ASSERT_TRUE(w.controller().IsFading());
  w.gc().TurnGameGUIOn(false);
  // The end state has to be in place at once, since no frame runs between the switch-off and these
  // checks: full transparency, background colliders on and object colliders off.
  EXPECT_EQ(w.Material().a, 0.0f);
  EXPECT_TRUE(w.ColliderOn("Room/Floor"));
  EXPECT_FALSE(w.ColliderOn("Toy"));
  w.gc().TurnGameGUIOn(true);
  w.headless.Frames(1);
  // The button was locked when the fade began and is normally released at its end, so a fade that
  // never runs to its end needs another way to release it.
  EXPECT_TRUE(w.In<Button>("ChangeButton")->interactable) << "the button is not left locked";
}

TEST(GUIControllerTest, ThePageShownLastDecidesWhichFirstTabOpensOnArrival) {
  struct Case {
    ChangePanelContent content;
    const char* openTab;  // "" for none
  } cases[] = {{ChangePanelContent::MoffleColors, "Colors/TabTop"},
               {ChangePanelContent::MofflePhoneBook, "Phone/Call0"},
               {ChangePanelContent::MoffleDrink, "Drink/Mix0"},
               {ChangePanelContent::MofflePictures, ""},
               {ChangePanelContent::MoffleWatch, ""}};
  // Holds second tabs as well as first ones, so a page that opened the wrong tab, or more than
  // one, would be noticed.
  const char* tabs[] = {"Colors/TabTop", "Colors/TabMiddle", "Phone/Call0", "Phone/Call1",
                        "Drink/Mix0"};
  for (const Case& c : cases) {
    House w;
    w.controller().EnableActivityPanel(c.content, true);
    w.headless.Wait(0.5f);
    EXPECT_EQ(w.controller().LastSelectedChangePanelContent(), c.content);
    // Checks all the tabs against the one expected, not just that one. Building a std::string
    // compares the text and not the pointers, and the empty openTab matches no tab, so for those
    // pages all of them must be closed.
    for (const char* tab : tabs)
      EXPECT_EQ(w.In<SelectExclusiveGUIButton>(std::string("Panel/") + tab)->IsShowingContent(),
                tab == std::string(c.openTab))
          << EnumToString(c.content) << " " << tab;
  }
}

TEST(GUIControllerTest, TheWatchPageHidesThePanelBackgroundUntilThePanelIsPutAway) {
  House w;
  Image* background = w.In<Image>("Panel");
  GUIController& gui = w.controller();
  gui.EnableActivityPanel(ChangePanelContent::MoffleWatch, true);
  EXPECT_FALSE(background->enabled());
  // Sliding the panel out does not bring the background back, which would otherwise appear while
  // the panel is still in view. It returns when another page is shown or when the panel is put
  // away.
  gui.EnableActivityPanel(ChangePanelContent::MoffleWatch, false);
  w.headless.Wait(0.5f);
  EXPECT_FALSE(background->enabled());
  EXPECT_TRUE(w.At("Panel")->activeSelf())
      << "closing an activity page leaves the panel's object shown";
  EXPECT_FALSE(w.panel().GetBool("MoveIn"));
  gui.EnableActivityPanel(ChangePanelContent::MofflePictures, true);
  EXPECT_TRUE(background->enabled());
  gui.EnableActivityPanel(ChangePanelContent::MofflePictures, false);

  // Hides the background a second time, so the check after Nothing has something to lose: a call
  // that showed a page or reset the panel would switch it on again.
  gui.EnableActivityPanel(ChangePanelContent::MoffleWatch, true);
  gui.EnableActivityPanel(ChangePanelContent::MoffleWatch, false);
  gui.EnableActivityPanel(ChangePanelContent::Nothing, true);  // does nothing
  EXPECT_FALSE(background->enabled());
  w.OpenChangeBackgroundMode();
  // Leaving the change-background mode is the way that switches the panel's object off, unlike
  // closing an activity page, which leaves it shown.
  w.TapUi("ChangeButton");
  w.headless.Wait(1.5f);
  EXPECT_FALSE(w.At("Panel")->activeSelf());
  EXPECT_TRUE(background->enabled())
      << "put away, the panel gets its background back for next time";
}

// ---- Tabs ------------------------------------------------------------------------------------

TEST(SelectExclusiveGUIButtonTest, OneTabOfATypeIsOutAtATimeAndTheControllerKnowsWhich) {
  House w;
  w.OpenChangeBackgroundMode();
  ASSERT_TRUE(w.ColourTab(0).IsShowingContent());
  // The tap on the change button and the tab that opened by itself have made sounds already; they
  // are dropped here so the counts below belong to the one tap.
  w.Sounds();
  w.TapUi("Panel/Colors/TabMiddle");
  EXPECT_FALSE(w.ColourTab(0).IsShowingContent());
  EXPECT_TRUE(w.ColourTab(1).IsShowingContent());
  std::vector<std::string> sounds = w.Sounds();
  EXPECT_EQ(w.Count(sounds, "tab_click"), 1);
  EXPECT_EQ(w.Count(sounds, "tab_out"), 1);
  // Three is the number of colour tabs minus the one tapped. Bottom and Floor were in already and
  // sound their closing all the same, so the count does not tell how many were out.
  EXPECT_EQ(w.Count(sounds, "tab_in"), 3) << "each other colour tab sounds its closing";
  EXPECT_TRUE(w.controller().IsShowingAnyButtons());

  // Another type's notification leaves the colour tabs as they are.
  SelectExclusiveGUIButton::TriggerClickedEvent(0, TypeOfGUIButton::Drink);
  EXPECT_TRUE(w.ColourTab(1).IsShowingContent());
  EXPECT_FALSE(w.ColourTab(0).IsShowingContent());
  // The same notification again works as a toggle. Left out, the drink tab would still be counted
  // as showing and the last check, that no buttons are out, would fail.
  SelectExclusiveGUIButton::TriggerClickedEvent(0,
                                                TypeOfGUIButton::Drink);  // the drink tab back in

  // A tap on the tab that is out closes it and opens no other, so the whole type ends with nothing
  // shown.
  w.TapUi("Panel/Colors/TabMiddle");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(w.ColourTab(i).IsShowingContent()) << i;
  EXPECT_FALSE(w.controller().IsShowingAnyButtons());
}

// ---- Colour buttons --------------------------------------------------------------------------

TEST(ChangeColorGUIButtonTest, PaintingMovesOnlyItsRowsMarkAndEachRoomKeepsItsColours) {
  House w;
  w.OpenChangeBackgroundMode();
  // The hall starts Top red, Middle green, Bottom blue, Floor yellow.
  EXPECT_EQ(w.MarkedColour(0), 0);
  EXPECT_EQ(w.MarkedColour(3), 3);
  // The row must be out before one of its colours can be tapped, hence the wait; the sounds made
  // by the tab are dropped afterwards so that only the paint remains.
  w.TapUi("Panel/Colors/TabFloor");
  w.headless.Wait(0.4f);
  w.Sounds();
  w.TapUi("Panel/Colors/TabFloor/Row/Green");
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"paint"}));
  EXPECT_EQ(w.MarkedColour(3), 1);
  // The other three rows keep 0, 1 and 2. Middle was Green from the start, so it also shows that
  // the same colour may be marked in two rows without one clearing the other.
  EXPECT_EQ(w.MarkedColour(0), 0);
  EXPECT_EQ(w.MarkedColour(1), 1);
  EXPECT_EQ(w.MarkedColour(2), 2);
  EXPECT_EQ(w.PieceSprite("Floor")->picture, "panels/c1");
  // The colour stored by the game controller is checked besides the sprite on the wall, because
  // the stored one is what later visits to the room are built from.
  EXPECT_EQ(w.gc().GetColorOfBackgroundType(BackgroundType::Floor), Index(MoffleColor::Green));
  w.TapUi("ChangeButton");
  w.headless.Wait(1.5f);

  // The living room has colours of its own (Floor orange); the marks follow the room on screen.
  w.Enter(RoomName::LivingRoom);
  // Orange is index 5 in kColours. Green from the hall would show as c1, so this tells a colour
  // belonging to the room apart from one carried over.
  EXPECT_EQ(w.PieceSprite("Floor")->picture, "panels/c5");
  w.OpenChangeBackgroundMode();
  EXPECT_EQ(w.MarkedColour(3), 5);
  w.TapUi("ChangeButton");
  w.headless.Wait(1.5f);

  // The room's objects are spawned anew here, so the green floor can only come from the stored
  // colours. Top was never painted and still has its starting red.
  w.Enter(RoomName::EntranceHall);
  EXPECT_EQ(w.PieceSprite("Floor")->picture, "panels/c1");
  EXPECT_EQ(w.PieceSprite("Top")->picture, "panels/c0");
  w.OpenChangeBackgroundMode();
  EXPECT_EQ(w.MarkedColour(3), 1);
}

// ---- Close-ups -------------------------------------------------------------------------------

TEST(ObjectWithActivityTest, TheButtonGoesBackOnTheFirstFrameAfterItsTime) {
  House w;
  ObjectWithActivity* frame = w.Get<ObjectWithActivity>("Frame");
  w.TapWorld("Frame");
  // Taken after the tap has been played, as the zero point for the button's three seconds.
  const float cameOut = w.engine.time();
  ASSERT_TRUE(frame->IsShowingActivityButton());
  // While the button is out, doors and the change button are blocked and the frame's own collider
  // is off, so a further tap on the frame has nothing to hit.
  EXPECT_FALSE(w.gc().canClickOnDoors);
  EXPECT_FALSE(w.gc().canClickOnChangeBackgroundButton);
  EXPECT_FALSE(w.ColliderOn("Frame"));
  EXPECT_EQ(GameObject::Find("PopUp")->transform().localScale().x, 1.0f)
      << "its animation brought it in";

  // A tap on the change face now is refused, silently.
  w.Sounds();
  w.TapUi("ChangeButton");
  EXPECT_FALSE(w.controller().InChangeBackgroundMode());
  EXPECT_TRUE(w.Sounds().empty());

  w.headless.Wait(1.5f);
  // Tapped halfway through: if this restarted the time, the button would stay until about 4.5
  // seconds after the first tap and the upper limit below would fail.
  w.TapWorld("Frame");  // its collider is off: the time keeps running from the first tap
  while (frame->IsShowingActivityButton() && w.engine.time() < cameOut + 10) w.headless.Frames(1);
  EXPECT_GT(w.engine.time() - cameOut, 3.0f);
  // The two limits pin the frame down: the time now is past 3 seconds, and one step earlier it was
  // not. The 1e-4 allows for rounding in the summed frame times.
  EXPECT_LE(w.engine.time() - Headless::kStep - cameOut, 3.0f + 1e-4f);
  EXPECT_TRUE(w.gc().canClickOnDoors);
  EXPECT_TRUE(w.gc().canClickOnChangeBackgroundButton);
  EXPECT_TRUE(w.ColliderOn("Frame"));
  // The pop-up's animation needs one more frame after the button's state has changed before its
  // scale reads 0.
  w.headless.Frames(1);
  EXPECT_EQ(GameObject::Find("PopUp")->transform().localScale().x, 0.0f);
}

TEST(ObjectWithActivityTest, DraggingTheObjectAwayTakesItsButtonBack) {
  House w;
  w.Spawn(R"({"name": "Book", "position": [-3, 0], "components": [
      {"type": "MovableObject"}, {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"},
      {"type": "ObjectWithActivity", "_activityCloseUp": "BookCloseUp", "_contentPanelForThisActivity": "MofflePictures"}],
    "children": [
      {"name": "Grip", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "ColliderSwitch"}]},
      {"name": "PopUp", "position": [0.9, 0.9], "components": [{"type": "Button"}, {"type": "SpriteRenderer"},
        {"type": "BoxCollider2D", "size": [0.6, 0.6]}, {"type": "Animator", "controller": "PopUp"}]}]},
    {"name": "BookCloseUp"})");
  ObjectWithActivity* book = w.Get<ObjectWithActivity>("Book");
  w.TapWorld("Book");
  ASSERT_TRUE(book->IsShowingActivityButton());
  EXPECT_FALSE(w.gc().canClickOnDoors);
  w.headless.Down({-3, 0});
  // Ten small moves lead from (-3, 0) to (-1, 1), the point where the finger is lifted later. The
  // checks after the loop run while it is still down, so the button goes back during the drag and
  // not at the release.
  for (int i = 1; i <= 10; ++i) w.headless.Move({-3.0f + 0.2f * i, 0.1f * i});
  EXPECT_FALSE(book->IsShowingActivityButton());
  EXPECT_FALSE(GameObject::Find("Book")
                   ->transform()
                   .Find("PopUp")
                   ->gameObject()
                   ->GetComponent<SpriteRenderer>()
                   ->shown());
  EXPECT_TRUE(w.gc().canClickOnDoors);
  EXPECT_TRUE(w.gc().canClickOnChangeBackgroundButton);
  // Unlike while the button is out, the book's collider has to be on again here, or the release
  // could not count as a tap on it.
  EXPECT_TRUE(GameObject::Find("Book")->GetComponent<BoxCollider2D>()->enabled());
  // Let go on the book itself: that counts as a tap on it, so the button comes out again.
  w.headless.Up({-1, 1});
  EXPECT_TRUE(book->IsShowingActivityButton());
}

TEST(ObjectWithActivityTest, TheHouseFreezesWhileACloseUpIsOpenAndComesBackWhenItCloses) {
  House w(true);
  BasketProbe* basket = w.In<BasketProbe>("Basket");
  ObjectWithActivity* frame = w.Get<ObjectWithActivity>("Frame");
  // Fetched from the frame because GameObject::Find passes over objects that are switched off, as
  // the close-up is at this point.
  GameObject* closeUp = frame->ActivityCloseUp();
  std::vector<bool> moffleAnimations;
  bool closeUpShownWhenRaised = false;
  int opened = 0, hidden = 0;
  // The events take an owner of type Object along with each listener; this empty type supplies one
  // for the length of the test.
  struct Owner : Object {
  } owner;
  w.gc().enableMoffleAnimationsEvent.Add(&owner, [&](bool on) { moffleAnimations.push_back(on); });
  // Notes the close-up's state inside the callback, which shows that the close-up is switched on
  // before the event is raised. A listener may rely on that order.
  frame->triggeredActivity.Add(&owner, [&] {
    ++opened;
    closeUpShownWhenRaised = closeUp->activeSelf();
  });
  frame->hidedActivity.Add(&owner, [&] { ++hidden; });
  EXPECT_FALSE(closeUp->activeSelf());

  w.TapWorld("Frame");
  w.Sounds();
  w.TapWorld("Frame/PopUp");
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"open"}));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(closeUpShownWhenRaised);
  EXPECT_TRUE(closeUp->activeSelf());
  Vec3 at = closeUp->transform().position();
  // The close-up is moved to the middle of the world wherever the frame hangs, here at x = -5 and
  // y = 2; only its depth differs from zero.
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  EXPECT_FLOAT_EQ(at.z, -0.05f);
  // The frame was spawned with a scale of 1.6 and has exactly 1 while its close-up is open. A
  // mirrored one would have -1.
  EXPECT_EQ(GameObject::Find("Frame")->transform().localScale().x, 1.0f)
      << "a frame on the wall is not mirrored";
  EXPECT_EQ(w.gc().LastSelectedObjectWithActivity(), frame);
  EXPECT_EQ(w.gc().LastSelectedFrameWithPicture(), w.Get<FrameWithPicture>("Frame"));
  EXPECT_FALSE(frame->IsShowingActivityButton());
  EXPECT_FALSE(ByPath("Frame/PopUp")->GetComponent<Button>()->interactable);
  // The rest of the house: dimmed, untouchable, frozen.
  EXPECT_FALSE(w.ColliderOn("Toy"));
  EXPECT_FALSE(w.ColliderOn("Frame"));
  EXPECT_EQ(w.WallColour(), kGrey);
  EXPECT_EQ(w.IconColour(), kGrey);
  EXPECT_EQ(basket->calls, (std::vector<bool>{false}));
  EXPECT_EQ(moffleAnimations, (std::vector<bool>{false}));
  EXPECT_FALSE(w.gc().canClickOnDoors);
  EXPECT_FALSE(w.gc().canClickOnChangeBackgroundButton);
  EXPECT_EQ(w.Material(), Color::White()) << "a close-up does not fade the objects";
  // The panel brings the pictures; the change button turns to its exit face.
  EXPECT_TRUE(w.panel().GetBool("MoveIn"));
  EXPECT_TRUE(w.At("Panel/Pictures")->activeSelf());
  // The change button turns its face through an animation, so the exit face is checked only after
  // this wait.
  w.headless.Wait(0.5f);
  EXPECT_TRUE(w.button().IsShowingExitImage());

  // Opening is forbidden now, yet the exit face closes, without the click.
  w.Sounds();
  w.TapUi("ChangeButton");
  // Closing a close-up goes by the exit face, although canClickOnChangeBackgroundButton is false
  // at this time. Going by the flag alone would leave the player unable to get out.
  EXPECT_EQ(w.Count(w.Sounds(), "click"), 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(closeUp->activeSelf());
  EXPECT_TRUE(w.ColliderOn("Toy"));
  EXPECT_TRUE(w.ColliderOn("Frame"));
  EXPECT_EQ(w.WallColour(), Color::White());
  EXPECT_EQ(w.IconColour(), Color::White());
  // The pairs of false and true show that opening and closing each reached the basket and the
  // Moffle animations once, with no doubled call from the panel and the close-up both doing it.
  EXPECT_EQ(basket->calls, (std::vector<bool>{false, true}));
  EXPECT_EQ(moffleAnimations, (std::vector<bool>{false, true}));
  EXPECT_TRUE(w.gc().canClickOnDoors);
  EXPECT_TRUE(w.gc().canClickOnChangeBackgroundButton);
  EXPECT_TRUE(ByPath("Frame/PopUp")->GetComponent<Button>()->interactable);
  EXPECT_FALSE(w.panel().GetBool("MoveIn"));
  EXPECT_FALSE(w.At("Panel/Pictures")->activeSelf());
  w.headless.Wait(0.5f);
  EXPECT_FALSE(w.button().IsShowingExitImage());
  EXPECT_EQ(w.Material(), Color::White());
}

TEST(ObjectWithActivityTest, ACloseUpOfAThingHeldByAMirroredMoffleIsMirrored) {
  // Only a Moffle facing right counts as mirrored, giving -1. The book's own scale is 1.6, so the
  // close-up sets the size to 1 as well as the sign.
  struct Case {
    MoffleDirection direction;
    float scaleX;
  } cases[] = {
      {MoffleDirection::Right, -1}, {MoffleDirection::Front, 1}, {MoffleDirection::Left, 1}};
  for (const Case& c : cases) {
    House w;
    w.Spawn(
        R"({"name": "Dombi", "position": [3, -2], "components": [{"type": "Moffle"}, {"type": "MoffleAnimationController"}]},
      {"name": "Book", "position": [-3, 0], "scale": [1.6, 1.6, 1], "components": [
        {"type": "MovableObject"}, {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"},
        {"type": "ObjectWithActivity", "_activityCloseUp": "BookCloseUp", "_canBeActivatedByClicking": false,
         "_contentPanelForThisActivity": "MofflePictures"}],
       "children": [{"name": "PopUp", "position": [0.9, 0.9], "components": [{"type": "Button"},
         {"type": "BoxCollider2D", "size": [0.6, 0.6]}, {"type": "Animator", "controller": "PopUp"}]}]},
      {"name": "BookCloseUp"})");
    Moffle* dombi = w.Get<Moffle>("Dombi");
    dombi->AnimationController()->ShowMoffleSitting(c.direction);
    MovableObject* book = w.Get<MovableObject>("Book");
    book->PlacedObjectOnMoffle(dombi);
    // The book has clicking switched off, so a tap must do nothing even though it is already
    // placed with the Moffle.
    w.TapWorld("Book");
    EXPECT_FALSE(w.Get<ObjectWithActivity>("Book")->IsShowingActivityButton())
        << "only a hand-over brings it";
    w.Get<ObjectWithActivity>("Book")->ActiateActivityButtonFromMoffle(dombi);
    w.headless.Frames(1);
    w.TapWorld("Book/PopUp");
    EXPECT_TRUE(GameObject::Find("BookCloseUp")->activeSelf());
    EXPECT_EQ(GameObject::Find("Book")->transform().localScale().x, c.scaleX) << Index(c.direction);
    // Dragging is locked while the close-up is open and given back by HideActivity, so the book
    // cannot be pulled out from under its own close-up.
    EXPECT_FALSE(book->isAllowedToBeDragged);
    w.gc().HideActivity();
    EXPECT_TRUE(book->isAllowedToBeDragged);
    EXPECT_FALSE(GameObject::Find("BookCloseUp"));
  }
}

// The Moffle a thing was handed to keeps still (its colliders off) while the thing's button is
// out; when the button goes back on its own, the Moffle is touchable again as it was placed.
TEST(ObjectWithActivityTest, TheMoffleAHandOverButtonCameForIsTouchableAgainWhenTheButtonGoesBack) {
  struct Case {
    const char* what;
    bool sitting;
    // The feet make the difference: a sitting Moffle gets its head and body back but not its feet,
    // so switching all three on again would be wrong for it.
    bool head, body, feet;  // after the button went back
  } cases[] = {{"standing", false, true, true, true}, {"sitting on a chair", true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    House w;
    w.Spawn(
        R"({"name": "Dombi", "position": [3, -2], "components": [{"type": "Moffle", "_headCollider": "Dombi/Head",
          "_bodyCollider": "Dombi/Body", "_feetCollider": "Dombi/Feet"}, {"type": "MoffleAnimationController"}],
        "children": [{"name": "Head", "components": [{"type": "BoxCollider2D", "offset": [0, 1.6]}]},
                     {"name": "Body", "components": [{"type": "BoxCollider2D", "offset": [0, 0.7]}]},
                     {"name": "Feet", "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 0.3]}]}]},
      {"name": "Book", "position": [-3, 0], "scale": [1.6, 1.6, 1], "components": [
        {"type": "MovableObject"}, {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"},
        {"type": "ObjectWithActivity", "_activityCloseUp": "BookCloseUp", "_canBeActivatedByClicking": false,
         "_showingTimeForActivityButton": 3, "_contentPanelForThisActivity": "MofflePictures"}],
       "children": [{"name": "PopUp", "position": [0.9, 0.9], "components": [{"type": "Button"},
         {"type": "BoxCollider2D", "size": [0.6, 0.6]}, {"type": "Animator", "controller": "PopUp"}]}]},
      {"name": "BookCloseUp"})");
    Moffle* dombi = w.Get<Moffle>("Dombi");
    dombi->EnableMoffle(true);
    if (c.sitting) dombi->PlaceMoffleOnChair(MoffleDirection::Front, nullptr);
    auto on = [&](const char* part) { return w.Get<BoxCollider2D>(part)->enabled(); };
    // All three must be on beforehand, in the sitting case too; otherwise finding them off during
    // the hand-over would prove nothing.
    ASSERT_TRUE(on("Head") && on("Body") && on("Feet"));
    ObjectWithActivity* book = w.Get<ObjectWithActivity>("Book");
    w.Get<MovableObject>("Book")->PlacedObjectOnMoffle(dombi);
    book->ActiateActivityButtonFromMoffle(dombi);
    w.headless.Frames(1);
    ASSERT_TRUE(book->IsShowingActivityButton());
    EXPECT_FALSE(on("Head") || on("Body") || on("Feet")) << "kept still while the button is out";
    // The button is out for 3 seconds: at about 2.5 it still has to be there, and one more second
    // brings the time safely past the end.
    w.headless.Wait(2.5f);
    EXPECT_FALSE(on("Head")) << "still out";
    w.headless.Wait(1);
    EXPECT_FALSE(book->IsShowingActivityButton());
    EXPECT_EQ(on("Head"), c.head);
    EXPECT_EQ(on("Body"), c.body);
    EXPECT_EQ(on("Feet"), c.feet);
  }
}

// ---- Pictures --------------------------------------------------------------------------------

TEST(FrameWithPictureTest, APictureChosenForAFrameIsRememberedForItsRoom) {
  // Two frames in the hall, so the picture chosen through one of them can be looked for on the
  // other.
  House w(false, 2);
  // Looks the frame up by name on each call, since entering a room spawns new frames and an older
  // pointer would no longer be the right one.
  auto small = [](const char* frame) {
    return GameObject::Find(frame)
        ->transform()
        .Find("Small")
        ->gameObject()
        ->GetComponent<SpriteRenderer>()
        ->sprite;
  };
  EXPECT_EQ(small("Frame"), w.gc().GetSmallPictureWithID(0)) << "the hall starts with picture 0";
  // The pop-up has to be used first: opening the close-up makes this frame the last selected one,
  // which is where a picture button puts its picture.
  w.TapWorld("Frame");
  w.TapWorld("Frame/PopUp");
  w.headless.Wait(0.5f);
  w.Sounds();
  w.TapUi("Panel/Pictures/Picture3");
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"picture"}));
  EXPECT_EQ(small("Frame"), w.gc().GetSmallPictureWithID(3));
  EXPECT_EQ(ByPath("FrameCloseUp/Big")->GetComponent<SpriteRenderer>()->sprite,
            w.gc().GetBigPictureWithID(3));
  // Keeps the two checks before it meaningful: if the big and small pictures were the same sprite,
  // a mix-up between them would go unnoticed.
  EXPECT_NE(w.gc().GetBigPictureWithID(3), w.gc().GetSmallPictureWithID(3));
  EXPECT_EQ(w.gc().GetPictureIDForCurrentRoom(), 3);
  w.TapUi("ChangeButton");
  w.headless.Wait(0.5f);

  w.Enter(RoomName::LivingRoom);
  EXPECT_EQ(small("Frame"), w.gc().GetSmallPictureWithID(2)) << "the living room keeps its own";
  // The hall is built again with both frames, and both show picture 3 although it was chosen at
  // the first one: the picture is stored for the room and not for the frame.
  w.Enter(RoomName::EntranceHall, 2);
  EXPECT_EQ(small("Frame"), w.gc().GetSmallPictureWithID(3));
  EXPECT_EQ(small("Frame2"), w.gc().GetSmallPictureWithID(3))
      << "one picture serves every frame of a room";
}

TEST(FrameWithPictureTest, APictureButtonWithNoFrameOpenedChangesNothing) {
  House w;
  // The page is shown directly, without a frame's pop-up, so there is no selected frame when the
  // picture is tapped. The room must keep its starting picture 0.
  w.controller().EnableActivityPanel(ChangePanelContent::MofflePictures, true);
  w.headless.Wait(0.5f);
  w.TapUi("Panel/Pictures/Picture4");
  EXPECT_EQ(w.gc().GetPictureIDForCurrentRoom(), 0);
}

// ---- Small interactive things ------------------------------------------------------------------

TEST(ObjectWithAnimationTest, TapsSwitchItAndATapThatEndsADragDoesNot) {
  for (bool pause : {false, true}) {
    House w;
    char buf[1280];
    // The one %s receives true or false as bare JSON text. A literal percent sign added to this
    // block would have to be doubled, and the text must stay within the 1280 bytes or snprintf
    // cuts it off.
    std::snprintf(buf, sizeof buf, R"({"name": "Fish", "position": [-3, 0], "components": [
        {"type": "ObjectWithAnimation", "_shouldPauseInsteadOfHiding": %s}, {"type": "MovableObject"},
        {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}, {"type": "AudioSource", "clip": "tab_click", "loop": true}],
      "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Loop"}]},
                   {"name": "Grip", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "ColliderSwitch"}]}]})",
                  pause ? "true" : "false");
    w.Spawn(buf);
    ObjectWithAnimation* fish = w.Get<ObjectWithAnimation>("Fish");
    GameObject* picture = GameObject::Find("Fish")->transform().Find("Picture")->gameObject();
    AudioSource* sound = w.Get<AudioSource>("Fish");
    // What counts as running depends on the mode: with pausing the Animator is switched on and off
    // while the picture stays, and without it the picture itself is shown or hidden.
    auto running = [&] {
      return pause ? picture->GetComponent<Animator>()->enabled()
                   : picture->GetComponent<SpriteRenderer>()->shown();
    };
    EXPECT_FALSE(running()) << pause;
    EXPECT_FALSE(sound->isPlaying());
    w.TapWorld("Fish");
    EXPECT_TRUE(fish->IsAnimationPlaying());
    EXPECT_TRUE(running());
    EXPECT_TRUE(sound->isPlaying());
    w.TapWorld("Fish");
    EXPECT_FALSE(fish->IsAnimationPlaying());
    EXPECT_FALSE(running());
    EXPECT_FALSE(sound->isPlaying());
    if (pause) {
      EXPECT_TRUE(picture->GetComponent<SpriteRenderer>()->shown()) << "paused, the picture stays";
    }
    // The finger is lifted on the fish, which looks like a tap at its end. The fish was switched
    // off just before, so counting the release as a tap would start the animation and the sound.
    w.headless.Drag({-3, 0}, {-1, 1}, 0.3f);
    EXPECT_FALSE(fish->IsAnimationPlaying()) << "the drag ended on it, the click does not count";
    EXPECT_FALSE(sound->isPlaying());
  }
}

TEST(ResetUIButtonTest, ATapPlaysTheResetAndTellsItsListeners) {
  House w;
  Json scene = {
      {"objects", Json::array({Node("Reset", Json::array({Rt(-600, 400), Img(), C("Button"),
                                                          C("Animator", {{"controller", "Reset"}}),
                                                          C("ResetUIButton")}))})}};
  // Hung under the canvas like the rest of the interface, then given one frame before it is looked
  // up and tapped.
  w.engine.InstallObjects(SceneLoader::LoadJson(w.engine, scene, "reset"),
                          &GameObject::Find("Canvas")->transform());
  w.headless.Frames(1);
  int resets = 0;
  struct Owner : Object {
  } owner;
  w.Get<ResetUIButton>("Reset")->resetEvent.Add(&owner, [&] { ++resets; });
  w.headless.Tap(w.headless.Resolve("Reset"));
  // One tap raises the event once, and the animation is already in its Spin state without a
  // further frame being run by the test.
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(w.Get<Animator>("Reset")->IsInState("Spin"));
}
