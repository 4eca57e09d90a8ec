// How long sound recipes take to render: every clip is made at start-up, so this is load time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/Synth.h"

using namespace moffles;

namespace {

// One second of a swept, filtered, vibrato tone over filtered noise.
void BM_OneSecondTone(benchmark::State& state) {
  Json r = Json::parse(R"({"layers": [
    {"wave": "saw", "freq": 220, "sweep": {"to": 440}, "vibrato": {"depth": 20}, "length": 1,
     "filter": {"type": "lowpass", "cutoff": 3000, "to": 500, "q": 2}},
    {"wave": "pink-noise", "length": 1, "filter": {"type": "bandpass", "cutoff": 800}}]})");
  for (auto _ : state) benchmark::DoNotOptimize(RenderRecipe(r, "bench"));
}
BENCHMARK(BM_OneSecondTone)->Unit(benchmark::kMillisecond);

// One second of tune: eight notes on each instrument.
void BM_OneSecondTune(benchmark::State& state) {
  Json r = Json::parse(R"({"length": 1, "layers": []})");
  for (const char* inst : {"marimba", "music-box", "bells", "soft-piano", "pluck", "soft-pad"})
    r["layers"].push_back({{"instrument", inst},
                           {"tempo", 240},
                           {"notes", Json::parse(R"([["C5",0.5],["E5",0.5],["G5",0.5],["C6",0.5],
                                                     ["A4",0.5],["F5",0.5],["D5",0.5],["B4",0.5]])")}});
  for (auto _ : state) benchmark::DoNotOptimize(RenderRecipe(r, "bench"));
}
BENCHMARK(BM_OneSecondTune)->Unit(benchmark::kMillisecond);

// Every recipe of the house, as at start-up.
void BM_AllContentRecipes(benchmark::State& state) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(MOFFLES_SOURCE_DIR "/content/audio"))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  for (auto _ : state)
    for (const auto& f : files) benchmark::DoNotOptimize(RenderRecipeFile(f));
  state.counters["recipes"] = static_cast<double>(files.size());
}
BENCHMARK(BM_AllContentRecipes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
