// Loading a synthetic scene of 500 objects from JSON text: parse, objects, two components each,
// fields, and a reference or two per object resolved by path. The draft is thrown away unused, so
// the figure is the loader's alone.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

using namespace moffles;

namespace {

class BenchMover : public Component {
 public:
  float _speed = 0;
  std::string _label;
  Vec2 _offset{};
  Ref<GameObject> _target;
  Ref<SpriteRenderer> _renderer;
  std::vector<Ref<GameObject>> _stops;
  static void Describe(TypeInfo<BenchMover>& t) {
    t.Field("_speed", &BenchMover::_speed);
    t.Field("_label", &BenchMover::_label);
    t.Field("_offset", &BenchMover::_offset);
    t.Field("_target", &BenchMover::_target);
    t.Field("_renderer", &BenchMover::_renderer);
    t.Field("_stops", &BenchMover::_stops);
  }
};
MOFFLES_COMPONENT(BenchMover);

constexpr int kRooms = 50;
constexpr int kItemsPerRoom = 9;  // 50 rooms × (1 + 9) = 500 objects

std::string Components(const std::string& label, const std::string& refs, int order) {
  return R"("components": [{"type": "SpriteRenderer", "color": "#FFAA33", "sortingOrder": )" +
         std::to_string(order) +
         R"(, "sortingLayer": "Default"}, {"type": "BenchMover", "_speed": )" +
         std::to_string(order % 7) + R"(.5, "_label": ")" + label +
         R"(", "_offset": [0.25, -1], )" + refs + "}]";
}

std::string SyntheticScene() {
  std::string s = R"({"objects": [)";
  for (int r = 0; r < kRooms; ++r) {
    std::string room = "Room" + std::to_string(r);
    if (r) s += ",";
    s += R"({"name": ")" + room + R"(", "position": [)" + std::to_string(r) + R"(, 0, 1], )" +
         Components(room, R"("_target": "./Item3", "_renderer": ".")", r) + R"(, "children": [)";
    for (int i = 0; i < kItemsPerRoom; ++i) {
      std::string refs = R"("_target": "../Item)" + std::to_string((i + 1) % kItemsPerRoom) + "\"";
      if (i % 3 == 0)
        refs += R"(, "_stops": ["Room)" + std::to_string((r + 1) % kRooms) + R"(/Item0", ".."])";
      if (i) s += ",";
      s += R"({"name": "Item)" + std::to_string(i) + R"(", "tag": "Item", "position": [)" +
           std::to_string(i) + R"(, 1], "rotation": [15], "scale": [-1, 1], )" +
           Components("item", refs, i) + "}";
    }
    s += "]}";
  }
  return s + "]}";
}

void BM_LoadSyntheticScene(benchmark::State& state) {
  Engine engine;
  const std::string text = SyntheticScene();
  size_t objects = 0;
  for (auto _ : state) {
    auto draft = SceneLoader::LoadJson(engine, Json::parse(text), "synthetic.json");
    objects = draft->objects.size();
    state.PauseTiming();
    draft.reset();
    state.ResumeTiming();
  }
  if (objects != kRooms * (1 + kItemsPerRoom)) state.SkipWithError("wrong object count");
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSyntheticScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The JSON parse alone, to show how the load's time divides.
void BM_ParseSyntheticScene(benchmark::State& state) {
  const std::string text = SyntheticScene();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}
BENCHMARK(BM_ParseSyntheticScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The loader alone, from parsed JSON.
void BM_BuildParsedSyntheticScene(benchmark::State& state) {
  Engine engine;
  const Json scene = Json::parse(SyntheticScene());
  for (auto _ : state) {
    auto draft = SceneLoader::LoadJson(engine, scene, "synthetic.json");
    state.PauseTiming();
    draft.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildParsedSyntheticScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// A whole scene swap: the same load installed as the running scene, replacing the previous copy
// (its teardown, and the new objects' Awake/OnEnable/Start, included).
void BM_LoadAndInstallSyntheticScene(benchmark::State& state) {
  Engine engine;
  const std::string text = SyntheticScene();
  for (auto _ : state) {
    engine.InstallScene("synthetic",
                        SceneLoader::LoadJson(engine, Json::parse(text), "synthetic.json"));
  }
}
BENCHMARK(BM_LoadAndInstallSyntheticScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
