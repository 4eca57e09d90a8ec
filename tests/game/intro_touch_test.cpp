// The intro's sun and grass answer a tap too, and the ways into the house still lead in.
#include <gtest/gtest.h>

#include "game/objects/entrance/SproutOnTap.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"

using namespace moffles;

namespace {

// Boots the shipped content through "Init" into the intro and lets one second pass. Sounds started
// by then are thrown away, so a test hears only what its own taps set off.
struct Intro {
  Engine engine;
  Headless headless{engine};
  Intro() {
    InstallRecipeLoader();
    engine.SetContentRoot(MOFFLES_CONTENT_DIR);
    engine.LoadScene("Init");
    headless.Frames(2);
    headless.Wait(1);
    engine.audio().TakeStartedSounds();
  }
  // Taking the sounds empties the engine's list, so each call covers only what started since the
  // last one. Sounds that don't match are lost as well, so a second clip can't be looked for
  // afterwards.
  bool Heard(const std::string& clip, const std::string& by) {
    for (auto& s : engine.audio().TakeStartedSounds())
      if (s.clip == clip && s.source == by) return true;
    return false;
  }
};

TEST(IntroTouchTest, TheSunLaughsWhenTapped) {
  Intro in;
  ASSERT_EQ(in.engine.sceneName(), "Intro");
  in.headless.Tap({-6.2f, 3.3f});
  in.headless.Wait(0.3f);
  EXPECT_TRUE(in.Heard("intro/sun-laugh", "Intro/Sun"));
  GameObject* face = GameObject::Find("Face");
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->GetComponent<SpriteRenderer>()->shown()) << "its laughing face shows";
  in.headless.Wait(2);
  // The same pointer is read again, so the face object must outlive its laugh and only stop being
  // drawn.
  EXPECT_FALSE(face->GetComponent<SpriteRenderer>()->shown()) << "and goes again";
}

TEST(IntroTouchTest, AFlowerSpringsUpWhereTheGrassIsTapped) {
  Intro in;
  SproutOnTap* grass = GameObject::Find("Grass")->GetComponent<SproutOnTap>();
  // Five taps 0.4 s apart: the first flower must still stand about 2 s after its tap, or the last
  // count falls short of 5.
  const Vec2 taps[] = {{-7.5f, -4.0f}, {-1.2f, -4.6f}, {3.4f, -4.0f}, {6.4f, -4.8f}, {8.4f, -2.5f}};
  int n = 0;
  for (Vec2 p : taps) {
    in.headless.Tap(p);
    in.headless.Wait(0.4f);
    ++n;
    EXPECT_TRUE(in.Heard("intro/bloom", "Intro/Grass")) << p.x << ", " << p.y;
    EXPECT_EQ(grass->FlowersShown(), n) << p.x << ", " << p.y;
  }
  in.headless.Wait(5);
  EXPECT_EQ(grass->FlowersShown(), 0) << "they sink back after a while";
  EXPECT_EQ(in.engine.sceneName(), "Intro") << "the grass does not lead into the house";
}

TEST(IntroTouchTest, TheStartButtonAndTheDoorStillLeadIn) {
  for (Vec2 p : {Vec2{6.4f, -2.95f}, Vec2{0.0f, -1.74f}}) {
    // A fresh intro for each point, since the tap before has already left for the hall.
    Intro in;
    in.headless.Tap(p);
    in.headless.Wait(0.5f);
    EXPECT_EQ(in.engine.sceneName(), "EntranceHall") << p.x << ", " << p.y;
  }
}

}  // namespace
