// A sound recipe played through an audio source and the mixer, as the sound card hears it: its
// pitch follows the source's pitch and its level stays where the recipe put it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Synth.h"

using namespace moffles;

namespace {

// Zero crossings of the left channel, upward, per second.
double Frequency(const std::vector<float>& stereo) {
  int ups = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) ups += stereo[i - 2] < 0 && stereo[i] >= 0;
  return ups / (static_cast<double>(stereo.size() / 2) / AudioClip::kSampleRate);
}

float Peak(const std::vector<float>& stereo) {
  float p = 0;
  for (float s : stereo) p = std::max(p, std::fabs(s));
  return p;
}

TEST(RecipeThroughMixerTest, PitchAndLevelSurviveTheMixer) {
  Json recipe = Json::parse(R"({"length": 1.0, "layers": [{"wave": "sine", "freq": 440,
                                 "length": 1.0, "envelope": {"attack": 0.01, "sustain": 1, "release": 0.01}}]})");
  std::vector<float> samples = RenderRecipe(recipe, "test");
  float recipePeak = Peak(samples);
  ASSERT_GT(recipePeak, 0.3f);
  ASSERT_LE(recipePeak, 0.709f);
  const AudioClip* clip = Assets::Get().AddClip("recipe-mixer-sine", samples);

  struct Case {
    float pitch, volume;
    double hz;
  } cases[] = {{1, 1, 440}, {2, 1, 880}, {0.5f, 1, 220}, {1, 0.5f, 440}};
  for (const Case& c : cases) {
    Engine engine;
    engine.audio().SetDeviceDriven(true);
    auto* src = engine.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    src->SetClip(clip);
    src->SetPitch(c.pitch);
    src->SetVolume(c.volume);
    src->Play();
    // A quarter second from the middle of the sound, well past its attack.
    std::vector<float> out(static_cast<size_t>(AudioClip::kSampleRate / 4) * 2);
    std::vector<float> skip(2048 * 2);
    for (int i = 0; i < 4; ++i) engine.audio().Render(skip.data(), 2048);
    engine.audio().Render(out.data(), static_cast<int>(out.size() / 2));
    EXPECT_NEAR(Frequency(out), c.hz, c.hz * 0.02) << "pitch " << c.pitch;
    EXPECT_NEAR(Peak(out), recipePeak * c.volume, 0.03) << "volume " << c.volume;
  }
}

}  // namespace
