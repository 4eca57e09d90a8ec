// Rooms: light from weather and curtains, the wall fade, wall placement and lamps.
#include "game_fixture.h"

#include "game/rooms/Lamp.h"
#include "game/rooms/Room.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

// The order of the children matters: the light is child 0, the left wall 1 and the right wall 2,
// and in each wall the door is child 0 and the arrow 1, because a test below erases pieces by
// index. snprintf cuts off at the end of buf, so text that outgrows it would come back as broken
// JSON.
std::string RoomJson(const char* placement, float minimum = 0.2f, bool circle = false) {
  char buf[2048];
  std::snprintf(buf, sizeof buf, R"({"name": "Room", "tag": "Room",
    "components": [{"type": "Room", "_leftWall": "Room/LeftWall", "_rightWall": "Room/RightWall",
      "_thisRoomsPlacement": "%s", "_minimumLightValue": %g, "_topDayLightValue": 1.0,
      "_topNightLightValue": 0.4, "_hasCircleWindow": %s}],
    "children": [
      {"name": "Light", "components": [{"type": "Light2D", "kind": "Global"}]},
      {"name": "LeftWall", "components": [{"type": "SpriteRenderer"}], "children": [
        {"name": "Door", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Arrow", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "RightWall", "components": [{"type": "SpriteRenderer"}], "children": [
        {"name": "Door", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Arrow", "components": [{"type": "SpriteRenderer"}]}]}]})",
                placement, minimum, circle ? "true" : "false");
  return buf;
}

// The path is relative to the Room object. No lookup is checked, so the room must be spawned and
// the named piece must carry a SpriteRenderer.
Color ColorOf(const char* path) {
  GameObject* root = GameObject::Find("Room");
  return root->transform().Find(path)->gameObject()->GetComponent<SpriteRenderer>()->color;
}

}  // namespace

TEST(RoomTest, CurtainsShareTheRangeBetweenMinimumAndTheWeathersTop) {
  GameWorld w;
  // Set before the room is spawned, because the first expectation reads the intensity the room
  // worked out on arrival.
  w.gc().SetCurtainValue(DraggingPivotPoint::RightSide, 1);  // the hall's right curtain closed
  w.Spawn(RoomJson("InTheMiddel"));
  Room* room = w.Get<Room>("Room");
  EXPECT_NEAR(room->CurrentLightIntensity(), 0.6f, 1e-5);  // share 0.4: 0.2 + 0.4 + 0
  EXPECT_NEAR(w.gc().GetLightValue(), 0.6f, 1e-5);
  // The curtains stay as they were and the top drops: (0.4 - 0.2) / 2 gives each curtain 0.1, the
  // open left one adds its share and the closed right one nothing, so 0.2 + 0.1 = 0.3. By day the
  // same sum was (1.0 - 0.2) / 2 = 0.4 a curtain.
  room->UpdateLightValues(WeatherTypes::Night, false);
  EXPECT_NEAR(room->CurrentLightIntensity(), 0.3f, 1e-5);  // top 0.4, share 0.1
  EXPECT_EQ(w.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Night);
}

TEST(RoomTest, ACircleWindowRoomTakesTheWeathersTopWhateverTheCurtains) {
  GameWorld w;
  w.gc().SetCurtainValue(DraggingPivotPoint::LeftSide, 1);
  w.gc().SetCurtainValue(DraggingPivotPoint::RightSide, 1);
  w.Spawn(RoomJson("InTheMiddel", 0.2f, true));
  // With both curtains closed a room without the circle window would fall to its minimum, 0.2;
  // this one keeps the full day top of 1.0.
  EXPECT_NEAR(w.Get<Room>("Room")->CurrentLightIntensity(), 1.0f, 1e-5);
}

TEST(RoomTest, WallFadeTouchesOnlyWallsWithDoorsAndClamps) {
  GameWorld w;
  w.Spawn(RoomJson("ToTheLeft"));  // door in the right wall only
  Room* room = w.Get<Room>("Room");
  room->FadeColorOnWalls(false, 1);
  EXPECT_EQ(ColorOf("RightWall"), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(ColorOf("RightWall/Door"), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(ColorOf("RightWall/Arrow"), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(ColorOf("LeftWall"), Color::White());
  // With true the fade runs from half grey at 0 to white at 1, the reverse of false. 1.7 counts as
  // 1; a straight blend without the clamp would reach 0.5 + 0.5 * 1.7 = 1.35.
  room->FadeColorOnWalls(true, 1.7f);
  EXPECT_EQ(ColorOf("RightWall"), Color::White());
  // -0.5 counts as 0, the grey end, where the same unclamped blend would give 0.25.
  room->FadeColorOnWalls(true, -0.5f);
  EXPECT_EQ(ColorOf("RightWall"), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(RoomTest, WallsAndPiecesBesideThemTakeTheirPlaces) {
  GameWorld w;
  struct Case {
    const char* side;
    bool isWall;
    float x;
  } cases[] = {{"Left", true, -7}, {"Right", true, 7}, {"Left", false, -7.9f}, {"Right", false, 7.9f}};
  for (const Case& c : cases) {
    char buf[256];
    // The start x of -6.5 is none of the expected values, so a component that leaves the object
    // alone fails each case, while y and z must come through unchanged.
    std::snprintf(buf, sizeof buf,
                  R"({"name": "Wall", "position": [-6.5, 1, 0.5], "components": [{"type": "ReplaceWallsBasedOnPlatform", "_thisWallSide": "%s", "_isWall": %s}]})",
                  c.side, c.isWall ? "true" : "false");
    GameObject* go = w.Spawn(buf);
    Vec3 p = go->transform().position();
    EXPECT_NEAR(p.x, c.x, 1e-5) << c.side << c.isWall;
    EXPECT_EQ(p.y, 1);
    EXPECT_EQ(p.z, 0.5f);
    w.engine.Destroy(go);
  }
}

// The room takes its doors by child position and its background pieces one per type; a scene
// that breaks either is refused when it is read, naming the object and the field at fault.
TEST(RoomTest, AMissingDoorOrArrowAndASecondPieceOfATypeAreContentErrors) {
  GameWorld w;
  auto piece = [](const char* name, const char* type) {
    return Json{{"name", name},
                {"components", Json::array({{{"type", "SpriteRenderer"}},
                                            {{"type", "ChangeColorObject"}, {"_thisBackgroundType", type}}})}};
  };
  struct Case {
    const char* what;
    const char* placement;
    std::function<void(Json&)> spoil;
    const char* objectPath;  // empty: the scene loads
    const char* field;
  } cases[] = {
      {"a middle room's left wall without its arrow", "InTheMiddel",
       [](Json& room) { room["children"][1]["children"].erase(1); }, "Room/LeftWall", "children[1]"},
      {"a middle room's right wall without its door or arrow", "InTheMiddel",
       [](Json& room) { room["children"][2].erase("children"); }, "Room/RightWall", "children[0]"},
      {"a door child that draws nothing", "ToTheLeft",
       [](Json& room) { room["children"][2]["children"][0]["components"] = Json::array(); },
       "Room/RightWall", "children[0]"},
      {"a left-end room's bare left wall is fine", "ToTheLeft",
       [](Json& room) { room["children"][1].erase("children"); }, "", ""},
      {"a right-end room's bare right wall is fine", "ToTheRight",
       [](Json& room) { room["children"][2].erase("children"); }, "", ""},
      {"a second floor", "InTheMiddel",
       [&](Json& room) {
         // Floor and Rug share a type, with Top between them. The later of the two in child order
         // is the one refused, so the error names Rug and not Floor.
         room["children"].push_back(piece("Floor", "Floor"));
         room["children"].push_back(piece("Top", "Top"));
         room["children"].push_back(piece("Rug", "Floor"));
       },
       "Room/Rug", "ChangeColorObject._thisBackgroundType"},
      {"one piece of each type is fine", "InTheMiddel",
       [&](Json& room) {
         for (const char* t : {"Top", "Middle", "Bottom", "Floor"}) room["children"].push_back(piece(t, t));
       },
       "", ""},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so an edit made by one case does not reach the next.
    Json room = Json::parse(RoomJson(c.placement));
    c.spoil(room);
    Json scene = {{"objects", Json::array({room})}};
    try {
      auto draft = SceneLoader::LoadJson(w.engine, scene, "test scene");
      // Reached only when loading did not throw, which is right just for the cases with an empty
      // path.
      EXPECT_STREQ(c.objectPath, "") << c.what << ": loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file, "test scene") << c.what;
      EXPECT_EQ(e.objectPath, c.objectPath) << c.what << ": " << e.what();
      EXPECT_EQ(e.field, c.field) << c.what << ": " << e.what();
    }
  }
}

TEST(LampTest, ATapSwitchesItWithASoundAndTheHouseRemembers) {
  GameWorld w;
  const char* lamp = R"({"name": "Lamp", "components": [
      {"type": "Lamp", "_nameOfThisLamp": "StandLamp", "_turnLightOnOffSound": "click", "_changeInPitchForSound": 0.1},
      {"type": "SpriteRenderer"}, {"type": "AudioSource"}, {"type": "BoxCollider2D", "size": [1, 2]}],
    "children": [{"name": "Glow", "components": [{"type": "Light2D", "kind": "Point"}]}]})";
  w.Spawn(lamp);
  Light2D* glow = GameObject::Find("Lamp")->GetComponentInChildren<Light2D>(true);
  EXPECT_FALSE(glow->enabled());
  // Reading the sounds also empties the list, so the check after the two taps sees those taps
  // alone.
  w.Sounds();
  w.headless.Tap({0, 0});
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(w.gc().GetLampTurnedOn(LampName::StandLamp));
  w.headless.Tap({0, 0});
  EXPECT_FALSE(glow->enabled());
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"click", "click"}));
  // A third tap leaves the lamp on. A new lamp starts off, so finding it lit after the return
  // shows that its state came from the house.
  w.headless.Tap({0, 0});
  // Leaving and coming back: the lamp reads its state, silently.
  w.engine.Destroy(GameObject::Find("Lamp"));
  w.headless.Frames(1);
  // Throws away the click of the third tap, so that a sound found later can only come from the
  // lamp's arrival.
  w.Sounds();
  w.Spawn(lamp);
  EXPECT_TRUE(GameObject::Find("Lamp")->GetComponentInChildren<Light2D>(true)->enabled());
  EXPECT_TRUE(w.Sounds().empty());
}
