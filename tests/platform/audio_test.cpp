// Audio sources and the mixer: timing without a device, samples from Render, the voice pool, the
// log of started sounds, and Render on its own thread.
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>

#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace moffles;

namespace {

// Clip frames per second. Test clips are laid out with it, and renders sized as kRate / 2 or kRate
// / 5 last half or a fifth of a second only while the mixer's output rate equals it.
constexpr int kRate = AudioClip::kSampleRate;

// Fills an interleaved stereo buffer with one sine and registers it under the name. Both channels
// get the same value, so a test may look at the left one alone. With unit gains the amplitude is
// the peak to expect in the output; phase is in radians, so pi / 2 starts the wave at its crest.
const AudioClip* Sine(const std::string& name, float hz, float seconds, float amplitude = 0.5f,
                      float phase = 0) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    float v = amplitude *
              std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate + phase);
    s[2 * static_cast<size_t>(i)] = s[2 * static_cast<size_t>(i) + 1] = v;
  }
  return Assets::Get().AddClip(name, std::move(s));
}

// Made once: adding a clip again under its name replaces the samples a voice may be reading.
const AudioClip* OneSecond() {
  static const AudioClip* clip = Sine("test/one-second", 440, 1.0f);
  return clip;
}

// Two floats per frame, left then right. Each call moves the playing voices on, so calls in a row
// return consecutive stretches of sound, not the same stretch again.
std::vector<float> RenderFrames(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  mixer.Render(out.data(), frames);
  return out;
}

// Largest absolute sample over both channels, 0 for an empty buffer. A NaN loses the comparison
// inside std::max and is passed over, so this cannot be used to find one.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Counts sign changes between neighbouring left samples, with zero taken as positive. A sine
// changes sign twice a period, so 440 Hz over 0.25 s gives about 220. A change that falls between
// two separately rendered blocks is not counted.
int ZeroCrossingsLeft(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 2; i < s.size(); i += 2) n += (s[i - 2] < 0) != (s[i] < 0);
  return n;
}

// Gives each test its own engine and with it an empty mixer, while the clips live in the shared
// Assets. As set up here, engine.Step moves the voices. The mixer reference is bound from the
// engine, so it has to be declared after it.
class AudioTest : public ::testing::Test {
 protected:
  // Setting the clip starts nothing; a test calls Play or PlayOneShot itself. With a parent, the
  // new object hangs below that transform.
  AudioSource* MakeSource(const std::string& name, const AudioClip* clip,
                          Transform* parent = nullptr) {
    auto* s = engine.CreateGameObject(name, parent)->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }
  // Steps until the source falls silent; returns the game time that took.
  float SecondsUntilSilent(AudioSource* s, float dt = 0.01f, float limit = 10) {
    float t = 0;
    // isPlaying covers one-shots as well as the main clip, so this waits for the last voice of the
    // source. The answer is a whole number of steps and can overshoot by one, which is why callers
    // allow 0.011 with a dt of 0.01. The limit ends the wait for a voice that would go on forever.
    while (s->isPlaying() && t < limit) {
      engine.Step(dt);
      t += dt;
    }
    return t;
  }
  Engine engine;
  AudioMixer& mixer = engine.audio();
};

// ---- Timing without a device ---------------------------------------------------------------

TEST_F(AudioTest, ClipEndsAfterLengthOverPitch) {
  for (float pitch : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(pitch);
    AudioSource* s = MakeSource("Src", OneSecond());
    s->SetPitch(pitch);
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    engine.Step(0.25f);
    EXPECT_NEAR(s->time(), 0.25f * pitch, 1e-3f);
    // The quarter second already stepped counts too. At pitch 2 it used up 0.5 clip seconds, the
    // other 0.5 take 0.25 s, and the total is 0.5 s.
    float total = 0.25f + SecondsUntilSilent(s);
    EXPECT_NEAR(total, 1.0f / pitch, 0.011f);
    // A clip that has run out reports time 0, not its length.
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(mixer.voicesInUse(), 0);
    engine.Destroy(s->gameObject());
  }
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsTime) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->SetLoop(true);
  s->SetPitch(2);
  s->Play();
  for (int i = 0; i < 13; ++i) engine.Step(0.1f);  // 2.6 clip seconds
  EXPECT_TRUE(s->isPlaying());
  // 2.6 clip seconds are two whole passes and 0.6 of the third.
  EXPECT_NEAR(s->time(), 0.6f, 1e-3f);
  // Turning the loop off lets the current pass finish.
  s->SetLoop(false);
  // 0.4 clip seconds are left in this pass, which take 0.2 s at pitch 2.
  EXPECT_NEAR(SecondsUntilSilent(s), 0.2f, 0.011f);
}

TEST_F(AudioTest, PauseHoldsTimeAndUnPauseResumes) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->Play();
  engine.Step(0.3f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Two seconds of steps, longer than the whole clip: if the pause let time through, the voice
  // would have ended.
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);
  EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  engine.Step(0.2f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  EXPECT_NEAR(SecondsUntilSilent(s), 0.5f, 0.011f);
}

TEST_F(AudioTest, PlayRestartsTheMainClip) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->Play();
  engine.Step(0.6f);
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  // The second Play takes the place of the first main voice. Main clips of one source do not pile
  // up as one-shots do.
  EXPECT_EQ(mixer.voicesInUse(), 1);
  EXPECT_NEAR(SecondsUntilSilent(s), 1.0f, 0.011f);
}

TEST_F(AudioTest, OneShotsOverlapUseTheSourcePitchAndStopWithTheSource) {
  const AudioClip* shortClip = Sine("test/quarter", 660, 0.25f);
  AudioSource* s = MakeSource("Src", OneSecond());
  s->SetPitch(0.5f);
  s->PlayOneShot(shortClip);
  s->PlayOneShot(shortClip, 0.5f);
  EXPECT_EQ(mixer.voicesInUse(), 2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);  // time belongs to the main clip, which is not playing
  // 0.25 s of clip at pitch 0.5 lasts 0.5 s, so the one-shots follow the pitch of the source they
  // were played on.
  EXPECT_NEAR(SecondsUntilSilent(s), 0.5f, 0.011f);

  s->Play();
  s->PlayOneShot(shortClip);
  s->PlayOneShot(shortClip);
  // One main voice and two one-shots are running here, and a single Stop ends all three.
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(mixer.voicesInUse(), 0);
}

TEST_F(AudioTest, PitchChangeReachesVoicesAlreadyPlaying) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->Play();
  s->PlayOneShot(OneSecond());
  engine.Step(0.25f);
  s->SetPitch(2);
  // 0.75 clip seconds left for both voices, now at double speed.
  engine.Step(0.37f);
  // 0.37 s at pitch 2 covers 0.74 of the 0.75 clip seconds left, so both voices are just short of
  // their end. The next 0.01 s brings them to 0.76 and past it.
  EXPECT_EQ(mixer.voicesInUse(), 2);
  engine.Step(0.01f);
  EXPECT_EQ(mixer.voicesInUse(), 0);
}

TEST_F(AudioTest, NewClipStopsTheMainOneButNotOneShots) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->Play();
  s->PlayOneShot(OneSecond());
  s->SetClip(Sine("test/other", 330, 1.0f));
  // The voice left is the one-shot, which goes on with the clip it was started with. The new clip
  // does not sound until Play adds a second voice.
  EXPECT_EQ(mixer.voicesInUse(), 1);
  EXPECT_EQ(s->time(), 0.0f);
  s->Play();
  EXPECT_EQ(mixer.voicesInUse(), 2);
}

TEST_F(AudioTest, SilencedWhenDisabledDeactivatedOrDestroyed) {
  struct Case {
    const char* what;
    std::function<void(Engine&, AudioSource*)> act;
  };
  const Case cases[] = {
      {"disable", [](Engine&, AudioSource* s) { s->SetEnabled(false); }},
      {"deactivate", [](Engine&, AudioSource* s) { s->gameObject()->SetActive(false); }},
      {"deactivate parent",
       [](Engine&, AudioSource* s) { s->transform().parent()->gameObject()->SetActive(false); }},
      {"destroy object", [](Engine& e, AudioSource* s) { e.Destroy(s->gameObject()); }},
      {"destroy component", [](Engine& e, AudioSource* s) { e.Destroy(s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = engine.CreateGameObject("Room");
    AudioSource* s = MakeSource("Tap", OneSecond(), &parent->transform());
    // With a loop and a one-second one-shot neither voice can run out during the test, so a count
    // of zero can only come from the action.
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(OneSecond());
    // Tells after the action whether the component still exists. In the two destroy cases s must
    // not be used again, and the checks under the if are skipped.
    Ref<AudioSource> ref(s);
    c.act(engine, s);
    // Checked before any Step: the voices go with the action itself, not with the next update.
    EXPECT_EQ(mixer.voicesInUse(), 0);
    engine.Step(0.1f);
    if (ref) {
      EXPECT_FALSE(s->isPlaying());
      s->Play();  // ignored while it cannot sound
      s->PlayOneShot(OneSecond());
      EXPECT_EQ(mixer.voicesInUse(), 0);
    }
    engine.Destroy(parent);
  }
}

TEST_F(AudioTest, PlayOnAwakePlaysAtEveryEnable) {
  GameObject* go = engine.CreateGameObject("Radio");
  // The object is inactive while the component is set up, so the first enable comes when the clip
  // and playOnAwake are already in place.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(OneSecond());
  s->SetPlayOnAwake(true);
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  engine.Step(0.3f);
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  // Disabling and enabling again starts the clip over; it does not resume at 0.3.
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, SceneFieldsReadByName) {
  // Registers the clip before the JSON is read, since the "clip" field finds it by this name.
  const AudioClip* clip = OneSecond();
  GameObject* go = engine.CreateGameObject("Radio");
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  LoadContext ctx;
  ctx.file = "test";
  ctx.object = go;
  // Goes through the registered description of the type instead of the setters, so this checks the
  // field names a scene file has to use.
  ReadFields(*Registry::Of(s), Registry::Of(s)->fromComponent(s),
             Json::parse(R"({"clip": "test/one-second", "volume": 0.25, "pitch": 1.5,
                             "loop": true, "playOnAwake": true, "mute": true})"),
             ctx);
  EXPECT_EQ(s->clip(), clip);
  EXPECT_EQ(s->volume(), 0.25f);
  EXPECT_EQ(s->pitch(), 1.5f);
  EXPECT_TRUE(s->loop());
  EXPECT_TRUE(s->mute());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());  // muted sources still play
  engine.Step(1.0f);
  EXPECT_TRUE(s->isPlaying());
  // One second at pitch 1.5 is 1.5 clip seconds, which the loop wraps to 0.5.
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, BackgroundPauseHoldsEverySource) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->Play();
  engine.Step(0.2f);
  engine.SetPaused(true);
  engine.Step(0.5f);
  // The paused step of 0.5 s leaves no trace; the later one brings the time from 0.2 to 0.7.
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
  engine.SetPaused(false);
  engine.Step(0.5f);
  EXPECT_NEAR(s->time(), 0.7f, 1e-3f);
}

// ---- The log of started sounds ---------------------------------------------------------------

TEST_F(AudioTest, StartedSoundsInOrderWithSourcePaths) {
  const AudioClip* knock = Sine("door/knock", 200, 0.1f);
  GameObject* room = engine.CreateGameObject("Kitchen");
  AudioSource* tap = MakeSource("Tap", OneSecond(), &room->transform());
  AudioSource* door = MakeSource("Door", knock);
  tap->Play();
  door->PlayOneShot(knock);
  tap->PlayOneShot(knock);
  // Taking the log returns its entries and empties it. Sounds are logged when they are started: no
  // time has been stepped or rendered here. A source is named by its path from the root object,
  // with slashes.
  auto started = mixer.TakeStartedSounds();
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(started[0].clip, "test/one-second");
  EXPECT_EQ(started[0].source, "Kitchen/Tap");
  EXPECT_EQ(started[1].clip, "door/knock");
  EXPECT_EQ(started[1].source, "Door");
  EXPECT_EQ(started[2].source, "Kitchen/Tap");
  EXPECT_TRUE(mixer.TakeStartedSounds().empty());

  // Bounded between takes: the first ones are kept, the rest counted.
  const size_t extra = 10;
  for (size_t i = 0; i < AudioMixer::kMaxStartedLog + extra; ++i) door->PlayOneShot(knock);
  EXPECT_EQ(mixer.droppedStartedSounds(), extra);
  EXPECT_EQ(mixer.TakeStartedSounds().size(), AudioMixer::kMaxStartedLog);
  // Taking the log also sets the count of dropped entries back to zero, so the count belongs to
  // one stretch between takes.
  EXPECT_EQ(mixer.droppedStartedSounds(), 0u);
}

// ---- The voice pool --------------------------------------------------------------------------

TEST(AudioMixerPool, FullPoolTakesTheOldestOneShotNeverALoop) {
  AudioMixer mixer;
  const AudioClip* clip = OneSecond();
  VoiceStart loop{.clip = clip, .owner = 1, .loop = true};
  VoiceStart shot{.clip = clip, .owner = 2, .oneShot = true};
  // The loop is started first and is the oldest voice of all, so choosing by age alone would take
  // the music.
  VoiceHandle music = mixer.Start(loop);
  std::vector<VoiceHandle> shots;
  // Counts from 1 because the loop already holds one voice; the pool is then exactly full.
  for (int i = 1; i < AudioMixer::kMaxVoices; ++i) shots.push_back(mixer.Start(shot));
  ASSERT_EQ(mixer.voicesInUse(), AudioMixer::kMaxVoices);

  VoiceHandle late = mixer.Start(shot);
  EXPECT_TRUE(mixer.IsSounding(late));
  // The new shot took the voice of the oldest one, and its old handle now reads as not sounding.
  // The count stays at the maximum.
  EXPECT_FALSE(mixer.IsSounding(shots[0]));
  EXPECT_TRUE(mixer.IsSounding(shots[1]));
  EXPECT_TRUE(mixer.IsSounding(music));
  EXPECT_EQ(mixer.voicesInUse(), AudioMixer::kMaxVoices);

  // A pool of nothing but loops has nothing to give.
  mixer.StopAll();
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.IsSounding(mixer.Start(loop)));
  // A start that finds no voice still returns a handle, one that is not sounding. Callers need no
  // separate error path.
  EXPECT_FALSE(mixer.IsSounding(mixer.Start(shot)));
}

TEST(AudioMixerPool, StaleHandleDoesNotReachTheVoiceThatReusedItsSlot) {
  AudioMixer mixer;
  VoiceHandle first = mixer.Start({.clip = OneSecond(), .owner = 1});
  mixer.Stop(first);
  VoiceHandle second = mixer.Start({.clip = OneSecond(), .owner = 2});
  // Makes sure the slot really was reused. Both handles now have the same index, so something
  // other than the index has to tell them apart, or the calls below would stop or loop the second
  // sound.
  ASSERT_EQ(first.index, second.index);
  mixer.Stop(first);
  mixer.SetLoop(first, true);
  EXPECT_TRUE(mixer.IsSounding(second));
  // Longer than the one-second clip: a voice that had been turned into a loop would still be
  // sounding.
  mixer.Advance(1.5f);
  EXPECT_FALSE(mixer.IsSounding(second));  // the loop flag did not land on it
}

// ---- Samples from Render ---------------------------------------------------------------------

class AudioRenderTest : public AudioTest {
 protected:
  // From here on voices move by the frames rendered and not by engine.Step, and a stopped source
  // fades out in the next render.
  void SetUp() override { mixer.SetDeviceDriven(true); }
};

TEST_F(AudioRenderTest, PitchScalesFrequencyAtAnyOutputRate) {
  struct Case {
    float pitch;
    int outputRate;
  };
  for (Case c : {Case{0.5f, 44100}, Case{1, 44100}, Case{2, 44100}, Case{1, 48000}, Case{2, 48000},
                 Case{1.5f, 22050}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " at " << c.outputRate);
    mixer.SetOutputRate(c.outputRate);
    AudioSource* s = MakeSource("Src", OneSecond());
    s->SetPitch(c.pitch);
    s->Play();
    const float seconds = 0.25f;
    auto out = RenderFrames(mixer, static_cast<int>(seconds * static_cast<float>(c.outputRate)));
    // The count depends on pitch and seconds, not on the output rate: pitch 2 gives 440 both at
    // 44100 and at 48000. A mixer that stepped one clip frame per output frame would fail at 48000
    // and 22050. The 2 allows for a crossing at either end.
    EXPECT_NEAR(ZeroCrossingsLeft(out), 2 * 440 * c.pitch * seconds, 2);
    EXPECT_NEAR(s->time(), seconds * c.pitch, 1e-3f);
    EXPECT_NEAR(Peak(out), 0.5f, 0.01f);
    mixer.StopAll();
  }
}

TEST_F(AudioRenderTest, VolumeAndMasterScaleThePeak) {
  struct Case {
    // The clip peaks at 0.5 and the three gains multiply: 0.5 * 0.5 * 0.5 * 0.5 = 0.0625 in the
    // last case.
    float volume, scale, master, peak;
  };
  for (Case c : {Case{1, 1, 1, 0.5f}, Case{0.5f, 1, 1, 0.25f}, Case{1, 0.5f, 1, 0.25f},
                 Case{1, 1, 0.5f, 0.25f}, Case{0.5f, 0.5f, 0.5f, 0.0625f}}) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.scale << " " << c.master);
    mixer.SetMasterVolume(c.master);
    RenderFrames(mixer, 256);  // let the master's ramp settle
    AudioSource* s = MakeSource("Src", OneSecond());
    // Set before the voice starts, so no ramp down from a louder level can enter the measured
    // peak.
    s->SetVolume(c.volume);
    s->PlayOneShot(OneSecond(), c.scale);
    EXPECT_NEAR(Peak(RenderFrames(mixer, 4410)), c.peak, 0.005f);
    mixer.StopAll();
  }
}

TEST_F(AudioRenderTest, VolumeChangeWhilePlayingRampsToTheNewLevel) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->Play();
  RenderFrames(mixer, 512);
  s->SetVolume(0.5f);
  auto ramp = RenderFrames(mixer, 512);
  // No step: the first frames of the ramp are still near the old level.
  float early = Peak(std::vector<float>(ramp.begin(), ramp.begin() + 200));
  // The 200 floats are 100 stereo frames, about one period of 440 Hz at 44100 frames per second,
  // so they hold a crest. A sudden change to the new volume would show there as 0.25.
  EXPECT_GT(early, 0.4f);
  EXPECT_NEAR(Peak(RenderFrames(mixer, 512)), 0.25f, 0.005f);
}

TEST_F(AudioRenderTest, TwoVoicesSum) {
  // Two peaks of 0.3 add up to 0.6 at most, below full scale, so the limiter has no reason to
  // change the sum.
  const AudioClip* low = Sine("test/low", 220, 0.5f, 0.3f);
  const AudioClip* high = Sine("test/high", 550, 0.5f, 0.3f);
  AudioSource* a = MakeSource("A", low);
  AudioSource* b = MakeSource("B", high);
  // An uneven pitch makes this voice read between clip frames, so the sum is checked for resampled
  // sound too.
  b->SetPitch(1.3f);
  const int frames = 4096;
  a->Play();
  auto onlyA = RenderFrames(mixer, frames);
  // Clears the voice before the next render, or its sound would be in onlyB as well and the sum
  // below would not hold.
  mixer.StopAll();
  b->Play();
  auto onlyB = RenderFrames(mixer, frames);
  mixer.StopAll();
  a->Play();
  b->Play();
  auto both = RenderFrames(mixer, frames);
  for (size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], onlyA[i] + onlyB[i], 1e-5f) << i;
}

TEST_F(AudioRenderTest, LimiterKeepsLoudMixesBelowFullScale) {
  // Six of these could reach 5.4 together. Their pitches run from 1.0 to 1.5, so the waves drift
  // against each other and the loudness keeps changing.
  const AudioClip* loud = Sine("test/loud", 440, 1.0f, 0.9f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 6; ++i) {
    sources.push_back(MakeSource("Loud" + std::to_string(i), loud));
    sources.back()->SetPitch(1.0f + 0.1f * static_cast<float>(i));
    sources.back()->Play();
  }
  float peak = 0;
  int crossings = 0;
  for (int block = 0; block < 20; ++block) {
    auto out = RenderFrames(mixer, 1024);
    peak = std::max(peak, Peak(out));
    crossings += ZeroCrossingsLeft(out);
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);  // limited, not silenced
  // A flat line held near full scale would pass both peak checks; the crossings show that a wave
  // still comes through.
  EXPECT_GT(crossings, 100);

  // After the crowd stops, a quiet sound comes back to its own level.
  mixer.StopAll();
  MakeSource("Quiet", OneSecond())->Play();
  // Half a second for the limiter to let go. The one-second clip is still playing afterwards, so
  // the next block has something to measure.
  RenderFrames(mixer, kRate / 2);
  EXPECT_NEAR(Peak(RenderFrames(mixer, 1024)), 0.5f, 0.01f);
}

TEST_F(AudioRenderTest, LoopIsSeamlessAndAnEndedClipIsSilent) {
  // 44 whole periods of 440 Hz fit into 0.1 s, so a loop of it is one continuous wave. It starts
  // at its crest: wrapping to silence instead of the first frame would show as a jump.
  const AudioClip* tone = Sine("test/loop-tone", 440, 0.1f, 0.5f, std::numbers::pi_v<float> / 2);
  AudioSource* looped = MakeSource("Loop", tone);
  looped->SetLoop(true);
  looped->SetPitch(0.73f);  // below 1, every pass reads the last frame
  looped->Play();
  auto out = RenderFrames(mixer, kRate / 2);
  float maxStep = 0;
  for (size_t i = 2; i < out.size(); i += 2)
    maxStep = std::max(maxStep, std::fabs(out[i] - out[i - 2]));
  // The steepest step a clean sine can take between frames: amplitude * 2 pi * frequency * pitch /
  // rate, about 0.023 at 44100. A wrap through silence at the crest would be a step of up to 0.5.
  const float sineStep = 0.5f * 2 * std::numbers::pi_v<float> * 440 * 0.73f / kRate;
  EXPECT_LT(maxStep, sineStep * 1.05f);
  EXPECT_TRUE(looped->isPlaying());
  mixer.StopAll();

  AudioSource* once = MakeSource("Once", tone);
  once->Play();
  out = RenderFrames(mixer, kRate / 5);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(mixer.voicesInUse(), 0);
  // The clip ends at frame kRate / 10, and two floats make a frame. The loud part is read up to
  // ten frames before that point and the silent part from one frame after it, which keeps the edge
  // out of both. After the end the output is exactly zero.
  EXPECT_GT(Peak(std::vector<float>(out.begin(), out.begin() + kRate / 10 * 2 - 20)), 0.45f);
  EXPECT_EQ(Peak(std::vector<float>(out.begin() + kRate / 10 * 2 + 2, out.end())), 0.0f);
}

TEST_F(AudioRenderTest, StopFadesOutOverOneBlockThenFreesTheVoice) {
  // A constant clip makes the output show the gain itself, so the shape of the fade can be read
  // straight from the samples.
  std::vector<float> level(static_cast<size_t>(kRate) * 2, 0.5f);
  AudioSource* s = MakeSource("Src", Assets::Get().AddClip("test/level", level));
  s->Play();
  RenderFrames(mixer, 256);
  s->Stop();
  // The source counts as silent at once, although its voice is still to be heard in the next
  // render.
  EXPECT_FALSE(s->isPlaying());
  auto fade = RenderFrames(mixer, 256);
  EXPECT_NEAR(fade[0], 0.5f, 0.01f);
  // The left sample of the last of the 256 frames: the fade spans the whole block, however long it
  // is, and does not stop partway.
  EXPECT_NEAR(fade[255 * 2], 0.0f, 0.01f);
  for (size_t i = 2; i < fade.size(); i += 2) ASSERT_LE(fade[i], fade[i - 2]);
  EXPECT_EQ(mixer.voicesInUse(), 0);
  EXPECT_EQ(Peak(RenderFrames(mixer, 256)), 0.0f);
}

TEST_F(AudioRenderTest, PausesGiveSilenceAndHoldPosition) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->Play();
  RenderFrames(mixer, 4410);
  engine.Step(0.5f);  // with a device, game time does not move voices
  // 4410 frames at 44100 are 0.1 s. The half second of game time was not added.
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);

  mixer.SetPaused(true);
  EXPECT_EQ(Peak(RenderFrames(mixer, 4410)), 0.0f);
  mixer.SetPaused(false);
  s->Pause();
  EXPECT_EQ(Peak(RenderFrames(mixer, 4410)), 0.0f);
  // Two blocks were rendered in between, one under each kind of pause, and neither moved the
  // voice.
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->UnPause();
  EXPECT_GT(Peak(RenderFrames(mixer, 4410)), 0.45f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(AudioRenderTest, SourceDestroyedWhilePlayingFreesItsVoices) {
  AudioSource* s = MakeSource("Src", OneSecond());
  s->SetLoop(true);
  s->Play();
  s->PlayOneShot(OneSecond());
  RenderFrames(mixer, 512);
  engine.Destroy(s->gameObject());
  // The voices may sound through this block while they fade; only after it must they be gone. The
  // main clip loops and the one-shot lasts a second, so neither would have ended by itself.
  RenderFrames(mixer, 512);
  EXPECT_EQ(mixer.voicesInUse(), 0);
  EXPECT_EQ(Peak(RenderFrames(mixer, 512)), 0.0f);
}

// The front end renders on SDL's audio thread while the game plays and stops sounds. Run both at
// once for a while; the sanitizers watch the memory and the locking.
TEST_F(AudioRenderTest, RenderOnAnotherThreadWhileSourcesComeAndGo) {
  // The clips are all made before the audio thread starts, because adding one again under its name
  // would replace samples that thread is reading.
  const AudioClip* clips[] = {OneSecond(), Sine("test/short", 880, 0.02f, 0.9f),
                              Sine("test/mid", 300, 0.2f, 0.9f)};
  std::atomic<bool> done{false};
  std::atomic<long> blocks{0};
  // Plain variables: only the audio thread touches them while it runs, and this thread reads them
  // after join.
  float worst = 0;
  bool finite = true;
  std::thread audio([&] {
    std::vector<float> out(256 * 2);
    while (!done.load()) {
      mixer.Render(out.data(), 256);
      for (float v : out) {
        // Kept apart from the peak, since std::max would pass over a NaN.
        finite = finite && std::isfinite(v);
        worst = std::max(worst, std::fabs(v));
      }
      blocks.fetch_add(1);
    }
  });

  std::vector<AudioSource*> live;
  for (int i = 0; i < 3000; ++i) {
    if (live.size() < 20) {
      AudioSource* s = MakeSource("S" + std::to_string(i), clips[i % 3]);
      s->SetLoop(i % 5 == 0);
      s->Play();
      live.push_back(s);
    }
    // The list cannot be empty here: a round that finds fewer than 20 sources has just added one.
    // Multiplying by 7 spreads the picks over the list, so old and new sources both get their
    // turn.
    AudioSource* s = live[static_cast<size_t>(i * 7) % live.size()];
    (void)s->isPlaying();
    switch (i % 6) {
      case 0:
        s->PlayOneShot(clips[(i / 6) % 3], 0.7f);
        break;
      case 1:
        s->SetPitch(0.5f + static_cast<float>(i % 10) * 0.2f);
        break;
      case 2:
        s->Pause();
        break;
      case 3:
        s->UnPause();
        break;
      case 4:
        s->Stop();
        break;
      case 5:
        engine.Destroy(s->gameObject());
        // The pointer leaves the list together with the object, so no later round can pick a
        // destroyed source.
        std::erase(live, s);
        break;
    }
    if (i % 50 == 0) mixer.TakeStartedSounds();
    if (i % 100 == 0) std::this_thread::yield();
  }
  for (AudioSource* s : live) engine.Destroy(s->gameObject());
  // The first block to finish after this may have begun before the last Destroy. The second began
  // after it, so that one renders the fades in full and the voices are free.
  long seen = blocks.load();
  while (blocks.load() < seen + 2) std::this_thread::yield();  // fades finish
  done = true;
  audio.join();

  EXPECT_TRUE(finite);
  EXPECT_LE(worst, 1.0f);
  EXPECT_EQ(mixer.voicesInUse(), 0);
}

}  // namespace

TEST(AudioClipTest, StoredSamplesRoundToTheNearestStepAndClipWhatLiesBeyondFullScale) {
  // 0.5 is 16383.5 steps and rounds up to 16384; 0.6 of a step rounds to 1. Values beyond full
  // scale stop at 32767 or -32767, so both sides have the same range, and a NaN is stored as
  // silence.
  const std::vector<float> in = {0.0f, 1.0f, -1.0f, 0.5f, 1.5f, -3.0f, std::nanf(""), 1.0f / 32767.0f * 0.6f};
  const std::vector<int16_t> want = {0, 32767, -32767, 16384, 32767, -32767, 0, 1};
  EXPECT_EQ(AudioClip::Store(in), want);
  const AudioClip* c = Assets::Get().AddClip("stored-steps", in);
  EXPECT_EQ(c->frames(), 4);
  // Sample counts single values, not frames: the eight inputs are four stereo frames, and index 1
  // is the right channel of the first.
  EXPECT_FLOAT_EQ(c->Sample(1), 1.0f);
  EXPECT_NEAR(c->Sample(3), 0.5f, 1.0f / 32767.0f);
}

namespace {

// A clip made when first wanted, with the background's progress in the test's hands.
struct LaterClip {
  // The functions given to this clip capture this, so a LaterClip has to stay where it was built
  // for as long as the clip is used.
  AudioClip clip;
  bool madeAhead = false, comingAhead = false;
  // How often the samples were made, to tell a voice that waits from a start that made them on the
  // spot.
  int made = 0;
  LaterClip(float seconds) {
    clip.name = "test/later";
    const int frames = static_cast<int>(seconds * kRate);
    clip.MakeLater({[this, frames] {
                      ++made;
                      return std::vector<int16_t>(static_cast<size_t>(frames) * 2, 1000);
                    },
                    [this] { return madeAhead; }, [this] { return comingAhead; }, seconds});
  }
};

// A tune still being made in the background when it is started does not hold up the frame: its
// voice waits, sounding and at its start, and begins when the tune is made. A short sound, or one
// nobody is making, is made at once, so a touch's sound starts with the touch.
TEST(AudioWaitTest, ALongClipBeingMadeIsWaitedForByItsVoiceNotByTheFrame) {
  struct Case {
    float seconds;
    bool coming;
    bool waits;
  } cases[] = {{3, true, true}, {3, false, false}, {1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, coming " << c.coming);
    // Declared before the mixer and so destroyed after it: the clip outlives the voice that points
    // to it.
    LaterClip later(c.seconds);
    later.comingAhead = c.coming;
    AudioMixer mixer;
    VoiceStart s;
    s.clip = &later.clip;
    s.owner = 7;
    VoiceHandle h = mixer.Start(s);
    EXPECT_TRUE(mixer.IsSounding(h));
    // Looked at before any Advance: where the voice does not wait, Start itself has made the
    // samples.
    EXPECT_EQ(later.made, c.waits ? 0 : 1);
    mixer.Advance(0.5f);
    EXPECT_TRUE(mixer.OwnerSounding(7));
    EXPECT_NEAR(mixer.Time(h), c.waits ? 0.0f : 0.5f, 1e-3f);
    // Plays the part of the background finishing its work. The waiting voice takes the samples in
    // the next Advance, so made is 1 in all three cases by then.
    later.madeAhead = true;
    later.comingAhead = false;
    mixer.Advance(0.25f);
    EXPECT_EQ(later.made, 1);
    // The half second spent waiting is not caught up: 0.25 for the voice that waited, 0.5 + 0.25
    // for the others.
    EXPECT_NEAR(mixer.Time(h), c.waits ? 0.25f : 0.75f, 1e-3f) << "from its start once made";
  }
}

// Stopped while it waits, it never begins.
TEST(AudioWaitTest, AVoiceStoppedWhileWaitingNeverBegins) {
  LaterClip later(3);
  later.comingAhead = true;
  AudioMixer mixer;
  VoiceStart s;
  s.clip = &later.clip;
  VoiceHandle h = mixer.Start(s);
  mixer.Stop(h);
  later.madeAhead = true;
  later.comingAhead = false;
  // The clip is ready by now, so only the Stop can be what keeps the voice from beginning.
  mixer.Advance(0.1f);
  EXPECT_FALSE(mixer.IsSounding(h));
  EXPECT_EQ(mixer.voicesInUse(), 0);
}

}  // namespace

namespace {

// A tune is let go of once a scene is loaded that does not ask for it (its room was left), unless
// a voice still plays it; a short sound, or one the scene asks for, stays. Let go, it is made
// again when asked for: its making is queued again and it sounds as before.
TEST(AudioLetGoTest, TunesOfRoomsLeftAreLetGoOfAndMadeAgainWhenWanted) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "moffles-let-go-test";
  fs::create_directories(root / "audio");
  // The files only have to be there to be found by name. The loader below looks at the file name
  // and not at the contents.
  for (const char* name : {"tune", "short", "wanted", "playing"})
    std::ofstream(root / "audio" / (std::string(name) + ".tune")) << "x";
  // Assets is shared with the other tests, so the root is remembered here and put back at the end.
  const std::string oldRoot = Assets::Get().contentRoot();
  Assets::Get().SetContentRoot(root.string());
  std::map<std::string, int> made, again, forgotten;
  Assets::Get().SetClipLoader("tune", Assets::LaterClipLoader([&](const std::string& file) {
    const std::string name = fs::path(file).stem().string();
    // 2 s falls on the side of the short sounds that are kept, 30 s on the side of the tunes that
    // can be let go of.
    const float seconds = name == "short" ? 2.0f : 30.0f;
    AudioClip::Later later;
    later.make = [&made, name, seconds] {
      ++made[name];
      return std::vector<int16_t>(static_cast<size_t>(seconds * kRate) * 2, 1000);
    };
    later.seconds = seconds;
    later.again = [&again, name] { ++again[name]; };
    later.forget = [&forgotten, name] { ++forgotten[name]; };
    return later;
  }));
  std::map<std::string, const AudioClip*> clips;
  for (const char* name : {"tune", "short", "wanted", "playing"}) {
    clips[name] = Assets::Get().GetClip(name);
    // All four are made by the end of this loop; the count of 2 for "tune" further down is this
    // making and the one after it was let go of.
    EXPECT_GT(clips[name]->frames(), 0);
  }
  AudioMixer mixer;
  VoiceStart s;
  s.clip = clips["playing"];
  mixer.Start(s);
  // Assets does not know about voices, so it asks through this function whether a clip is still
  // being played.
  auto inUse = [&](const AudioClip& c) { return mixer.Uses(c); };
  Assets::Get().LetGoOfClipsNotWanted(inUse);  // the scene that asked for them all
  Assets::Get().GetClip("wanted");             // the next one asks for this alone
  // Each call closes a scene: what GetClip was asked for since the call before counts as wanted.
  // Of the four only "tune" is long, not asked for again and not held by a voice, hence 1.
  EXPECT_EQ(Assets::Get().LetGoOfClipsNotWanted(inUse), 1);
  EXPECT_FALSE(clips["tune"]->made());
  EXPECT_EQ(forgotten["tune"], 1);
  for (const char* kept : {"short", "wanted", "playing"}) {
    EXPECT_TRUE(clips[kept]->made()) << kept;
    EXPECT_EQ(forgotten[kept], 0) << kept;
  }
  // Letting go drops the samples, not the clip object, so pointers kept from before stay good.
  EXPECT_EQ(Assets::Get().GetClip("tune"), clips["tune"]) << "the same clip, for those who hold it";
  EXPECT_EQ(again["tune"], 1) << "its making queued again";
  EXPECT_EQ(clips["tune"]->frames(), static_cast<int>(30 * kRate));
  EXPECT_EQ(made["tune"], 2);
  EXPECT_EQ(again["wanted"], 0) << "a clip made is not made again";
  // The functions inside these clips refer to the maps of this test, so the clips must not outlive
  // it.
  Assets::Get().Clear();
  Assets::Get().SetContentRoot(oldRoot);
  fs::remove_all(root);
}

// A short sound made ahead for a room and never played is dropped from the background once a
// scene that does not ask for it is loaded, and made ahead again when one does; the first scene's
// sounds (the house's, played from every room), one a voice plays and one made stay.
TEST(AudioLetGoTest, UnplayedSoundsOfRoomsLeftWaitNoLonger) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "moffles-let-go-short-test";
  fs::create_directories(root / "audio");
  const char* names[] = {"house", "room", "played", "playing"};
  for (const char* name : names) std::ofstream(root / "audio" / (std::string(name) + ".snd")) << "x";
  const std::string oldRoot = Assets::Get().contentRoot();
  Assets::Get().SetContentRoot(root.string());
  std::map<std::string, int> again, forgotten;
  Assets::Get().SetClipLoader("snd", Assets::LaterClipLoader([&](const std::string& file) {
    const std::string name = fs::path(file).stem().string();
    AudioClip::Later later;
    later.make = [] { return std::vector<int16_t>(static_cast<size_t>(kRate) * 2, 1000); };
    later.seconds = 1;
    later.again = [&again, name] { ++again[name]; };
    later.forget = [&forgotten, name] { ++forgotten[name]; };
    return later;
  }));
  AudioMixer mixer;
  auto inUse = [&](const AudioClip& c) { return mixer.Uses(c); };
  const AudioClip* house = Assets::Get().GetClip("house");
  // "house" was asked for before the first of these calls, which makes it a sound of the first
  // scene. The other three are asked for after it and belong to a later room.
  Assets::Get().LetGoOfClipsNotWanted(inUse);  // the first scene
  std::map<std::string, const AudioClip*> clips{{"house", house}};
  for (const char* name : {"room", "played", "playing"}) clips[name] = Assets::Get().GetClip(name);
  // Reading the samples makes the clip, which is what counts as played here; no voice is needed
  // for it.
  clips["played"]->Samples();
  VoiceStart s;
  s.clip = clips["playing"];
  mixer.Start(s);
  Assets::Get().LetGoOfClipsNotWanted(inUse);  // the room that asked for them
  for (const char* name : names) EXPECT_EQ(forgotten[name], 0) << name << ": its room is on screen";
  // Nothing was asked for since the last call, so being wanted protects no clip now. "house" stays
  // as a first-scene sound, "played" because it is made and "playing" because of its voice; "room"
  // has none of these.
  Assets::Get().LetGoOfClipsNotWanted(inUse);  // a room that does not
  EXPECT_EQ(forgotten["room"], 1);
  for (const char* kept : {"house", "played", "playing"}) EXPECT_EQ(forgotten[kept], 0) << kept;
  EXPECT_FALSE(clips["room"]->made());
  EXPECT_EQ(Assets::Get().GetClip("room"), clips["room"]) << "the same clip, for those who hold it";
  EXPECT_EQ(again["room"], 1) << "made ahead again";
  EXPECT_EQ(clips["room"]->frames(), static_cast<int>(kRate)) << "and it sounds as before";
  Assets::Get().Clear();
  Assets::Get().SetContentRoot(oldRoot);
  fs::remove_all(root);
}

}  // namespace
