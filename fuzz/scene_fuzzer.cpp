// Scenes and template instances, read the way the game reads them and then played: what loads is
// installed into a headless engine with every game component type registered, runs a few frames
// with taps and a drag on whatever has a collider, and is torn down with the engine. A content
// error is the only acceptable way for a load to fail; anything else the sanitizers or libFuzzer
// see is a fault.
//
// An input is a scene file ({"objects": […]}), or a template instance ({"template": "NAME", …
// overrides}) that is instantiated under a live parent, as game code does at run time.
//
// MOFFLES_FUZZ_WRITE_SEEDS=DIR makes the fuzzer write, instead of fuzzing, one seed scene per
// registered component type (every field with its default value) and DIR/components.dict with
// the type and field names, so the corpus starts with every real field in reach.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzContent.h"
#include "fuzz/JsonMutator.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"
#include "platform/TypeRegistry.h"
#include "platform/headless/Headless.h"

using namespace moffles;

namespace {

// The fields of a fresh component of `type`, as a scene would write them.
Json DefaultFields(Engine& engine, const std::string& type) {
  Json scene = {{"objects", {{{"name", "Probe"}, {"components", {{{"type", type}}}}}}}};
  auto draft = SceneLoader::LoadJson(engine, scene, "seed");
  Component* c = draft->objects.front()->components().back().get();
  const TypeDesc& desc = *Registry::Of(c);
  Json fields = WriteFields(desc, desc.fromComponent(c));
  fields["type"] = type;
  return fields;
}

void WriteSeeds(const std::string& dir) {
  Engine engine;
  engine.SetContentRoot(fuzz::Content().root());
  std::set<std::string> words;
  Json all = Json::array();
  for (const std::string& type : Registry::Names()) {
    const TypeDesc* desc = Registry::Find(type);
    if (!desc || !desc->create) continue;
    words.insert(type);
    for (const FieldDesc& f : desc->fields) words.insert(f.name);
    Json fields;
    try {
      fields = DefaultFields(engine, type);
    } catch (const ContentError& e) {
      // A default that does not read back is worth knowing, but it is no seed.
      std::cerr << "no seed for " << type << ": " << e.what() << "\n";
      continue;
    }
    Json object = {{"name", type},
                   {"position", {0, 0}},
                   {"components", {fields, {{"type", "BoxCollider2D"}}}}};
    all.push_back(object);
    std::ofstream(dir + "/component-" + type + ".json") << Json{{"objects", {object}}}.dump(1);
  }
  std::ofstream(dir + "/components-all.json") << Json{{"objects", all}}.dump(1);
  std::ofstream dict(dir + "/components.dict");
  for (const std::string& w : words) dict << Json(w).dump() << "\n";
}

// Taps whatever can be touched, drags between the first two, presses back: enough for the game's
// pointer handlers to see the fuzzed data.
void Play(Engine& engine, Headless& headless) {
  headless.Frames(2);
  std::vector<Vec2> spots;
  for (Component* c : engine.AllComponents()) {
    auto* col = dynamic_cast<Collider2D*>(c);
    if (col && col->enabled() && col->gameObject()->activeInHierarchy())
      spots.push_back(col->WorldAABB().Center());
    if (spots.size() == 4) break;
  }
  for (Vec2 p : spots) headless.Tap(p);
  if (spots.size() >= 2) headless.Drag(spots[0], spots[1], 0.1f);
  headless.Key("back");
  headless.Frames(2);
}

}  // namespace

MOFFLES_JSON_MUTATOR(false)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Mutator().LoadDictionary(*argc, *argv);
  InstallRecipeLoader();  // clip fields name recipes as well as WAV files
  if (const char* dir = std::getenv("MOFFLES_FUZZ_WRITE_SEEDS")) {
    WriteSeeds(dir);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::ContentFolder& content = fuzz::Content();
  Engine engine;
  engine.SetContentRoot(content.root());
  Headless headless(engine);

  // A template instance is told from a scene by its top-level "template" key. Instances come
  // from game code rather than files, so only scenes go through the file.
  Json parsed = Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  try {
    if (parsed.is_object() && parsed.contains("template")) {
      if (!parsed["template"].is_string()) return 0;
      std::string name = parsed["template"].get<std::string>();
      parsed.erase("template");  // in place: a deep value is never copied here
      GameObject* holder = engine.CreateGameObject("Holder");
      Instantiate(engine, name, &holder->transform(), parsed);
    } else {
      content.Write("scenes/fuzz.json", data, size);
      engine.InstallObjects(SceneLoader::LoadScene(engine, "fuzz"));
    }
  } catch (const ContentError&) {
    return 0;
  }
  Play(engine, headless);
  return 0;
}
