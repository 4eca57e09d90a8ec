// Mixing cost: one device block of 1024 frames with 16 looping voices at mixed pitches (the
// busiest room we expect), and with the whole pool of 48 sounding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Assets.h"
#include "platform/Audio.h"

using namespace moffles;

namespace {

// Makes one second of interleaved stereo, a sine on the left and a cosine on the right. The
// frequencies are whole numbers of hertz (220, 257, 294 and so on), so a whole number of cycles
// fits the clip and it loops without a jump.
const AudioClip* Tone(int i) {
  const int frames = AudioClip::kSampleRate;  // one second
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  const float hz = 220.0f + 37.0f * static_cast<float>(i);
  for (int f = 0; f < frames; ++f) {
    float t = static_cast<float>(f) / AudioClip::kSampleRate;
    s[2 * static_cast<size_t>(f)] = 0.1f * std::sin(2 * std::numbers::pi_v<float> * hz * t);
    s[2 * static_cast<size_t>(f) + 1] = 0.1f * std::cos(2 * std::numbers::pi_v<float> * hz * t);
  }
  return Assets::Get().AddClip("bench/tone" + std::to_string(i), std::move(s));
}

void BM_Render1024(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  AudioMixer mixer;
  mixer.SetDeviceDriven(true);
  for (int i = 0; i < voices; ++i) {
    VoiceStart v;
    v.clip = Tone(i);
    v.owner = static_cast<uint64_t>(i) + 1;
    // The modulo keeps the pitch in range with 48 voices: voice 15 gets 2.0, voice 16 starts again
    // at 0.5.
    v.pitch = 0.5f + 0.1f * static_cast<float>(i % 16);  // 0.5 … 2.0
    v.volume = 0.8f;
    // Without looping the voices would run out during the measurement, and later blocks would mix
    // fewer of them.
    v.loop = true;
    mixer.Start(v);
  }
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Items are sample frames, so the reported rate divided by the sample rate tells how many times
  // faster than real time the mixing runs.
  state.SetItemsProcessed(state.iterations() * 1024);
  state.counters["voices"] = voices;
}
BENCHMARK(BM_Render1024)
    ->Arg(16)
    ->Arg(48)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
