// Doors a small finger can hit: on a small screen a door's hit area is at least a finger across
// and takes in its arrow, without taking the middle of anything else in the room.
#include "game_fixture.h"

#include "game/rooms/Door.h"
#include "platform/BoxCollider2D.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

using namespace moffles;

namespace {

struct Screen {
  const char* name;
  int width, height;
};

// Screen pixels of a world box.
Rect OnScreen(Rect world) {
  const Camera& cam = Camera::Main();
  Vec2 a = cam.WorldToScreen({world.x, world.y + world.height});
  Vec2 b = cam.WorldToScreen({world.x + world.width, world.y});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

struct House : test::HouseInTheHall {
  std::vector<Door*> Doors() {
    std::vector<Door*> out;
    for (const char* name : {Door::leftDoorName, Door::rightDoorName})
      if (Door* d = Get<Door>(name)) out.push_back(d);
    return out;
  }
  void Visit(RoomName room) {
    gc().ChangeRoom(room);
    headless.Wait(1.0f);
  }
};

}  // namespace

TEST(DoorReachTest, EveryDoorAndArrowIsAFingerWideAndTakesNothingElsesMiddle) {
  House h;
  // 46 pixels at the headless screen's 96 pixels per inch.
  const float finger = h.engine.input().dpi * 0.48f;
  const Screen screens[] = {{"upright phone's band", 390, 293}, {"small landscape phone", 640, 360},
                            {"full HD", 1920, 1080}};
  const RoomName rooms[] = {RoomName::EntranceHall, RoomName::Kitchen, RoomName::LivingRoom,
                            RoomName::Bathroom, RoomName::Upstairs, RoomName::Bedroom};
  for (const Screen& s : screens) {
    Camera::Main().SetScreenSize(s.width, s.height);
    for (RoomName room : rooms) {
      h.Visit(room);
      const std::string where = std::string(s.name) + " in " + h.engine.sceneName();
      std::vector<Door*> doors = h.Doors();
      ASSERT_FALSE(doors.empty()) << where;
      for (Door* door : doors) {
        auto* box = door->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // Its part on the screen is a finger across, or as far as reaches the middle of a thing
        // fixed in the room beside it.
        Rect world = box->WorldAABB(), seen = Camera::Main().VisibleWorld();
        float x0 = std::max(world.x, seen.x), x1 = std::min(world.x + world.width, seen.x + seen.width);
        Rect hit = OnScreen({x0, world.y, x1 - x0, world.height});
        bool stoppedByAThing = false;
        for (Collider2D* c : h.engine.physics().colliders()) {
          Vec2 m = c->WorldAABB().Center();
          if (c != box && !c->attachedRigidbody() && m.y >= world.y && m.y <= world.y + world.height &&
              (std::abs(m.x - x0) < 0.05f || std::abs(m.x - x1) < 0.05f))
            stoppedByAThing = true;
        }
        if (!stoppedByAThing) {
          EXPECT_GE(hit.width, finger - 0.5f) << where << ": " << door->gameObject()->name();
        }
        EXPECT_GE(hit.width, finger * 0.8f) << where << ": " << door->gameObject()->name();
        EXPECT_GE(hit.height, finger - 0.5f) << where << ": " << door->gameObject()->name();
        // A tap on the door's arrow lands on the door.
        for (Transform* t : door->transform().parent()->children()) {
          if (t->gameObject()->name().rfind("Arrow", 0) != 0) continue;
          Vec2 middle = t->gameObject()->GetComponent<SpriteRenderer>()->WorldBounds().Center();
          EXPECT_EQ(Physics2D::Raycast(Camera::Main().WorldToScreen(middle)).collider, box)
              << where << ": the arrow of " << door->gameObject()->name();
        }
      }
      // Whatever else can be touched still answers a tap on its middle: the doors grew over
      // bare wall, not over the things of the room.
      for (Collider2D* c : h.engine.physics().colliders()) {
        if (c->isTrigger || c->GetComponent<Door>()) continue;
        Vec2 middle = c->WorldAABB().Center();
        Collider2D* hit = Physics2D::Raycast(Camera::Main().WorldToScreen(middle)).collider;
        if (!hit || !hit->GetComponent<Door>()) continue;
        // Where the door's own picture is, the door was there first.
        if (auto* r = hit->GetComponent<SpriteRenderer>(); r && r->WorldBounds().Contains(middle)) continue;
        ADD_FAILURE()
            << where << ": a door took the middle of " << c->gameObject()->name();
      }
    }
  }
  Camera::Main().SetScreenSize(1920, 1080);
}

TEST(DoorReachTest, ATapOnTheArrowOfTheUprightPhonesSmallDoorWalksThrough) {
  House h;
  Camera::Main().SetScreenSize(390, 293);
  h.headless.Frames(1);
  // The arrow above the hall's left door leads to the kitchen; it lies above the door as drawn.
  Vec2 arrow = h.At("ArrowLeft");
  h.headless.Tap(arrow);
  h.headless.Wait(1.5f);
  EXPECT_EQ(h.engine.sceneName(), "Kitchen");
  Camera::Main().SetScreenSize(1920, 1080);
}
