// Scripted sessions: the text is read as `moffles --script` reads it, and what reads is played on a
// small headless room (objects by name and path, a component to query, an interface element), so
// point resolution sees fuzzed names, paths and queries. A bad line must be a ScriptError, and so
// must a point that matches nothing when the script runs.
//
// Playing is bounded: waits and drags are cut to half a second and frame counts to 30, and dumps
// and screenshots, which write files the script names, are left out.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzContent.h"
#include "fuzz/JsonMutator.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/headless/Headless.h"
#include "platform/headless/Script.h"

using namespace moffles;

namespace {

constexpr const char* kRoom = R"({"objects": [
  {"name": "Ball", "position": [-2, 1],
   "components": [{"type": "CircleCollider2D", "radius": 0.5}]},
  {"name": "Shelf", "position": [3, 0], "children": [
    {"name": "Cup", "position": [0, 1], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Cup", "position": [1, 1], "active": false}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [600, 200]},
      {"type": "Image", "raycastTarget": true}]}]}]})";

std::vector<ScriptCommand> Bounded(std::vector<ScriptCommand> script) {
  using K = ScriptCommand::Kind;
  std::erase_if(
      script, [](const ScriptCommand& c) { return c.kind == K::Dump || c.kind == K::Screenshot; });
  for (ScriptCommand& c : script) {
    c.seconds = std::min(c.seconds, 0.5);
    c.frames = std::min(c.frames, 30);
  }
  if (script.size() > 64) script.resize(64);
  return script;
}

}  // namespace

MOFFLES_JSON_MUTATOR(true)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Mutator().LoadDictionary(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> script;
  try {
    script = ParseScript(text);
  } catch (const ScriptError&) {
    return 0;
  }

  Engine engine;
  engine.SetContentRoot(fuzz::Content().root());
  Headless headless(engine);
  engine.InstallObjects(SceneLoader::LoadJson(engine, Json::parse(kRoom), "script room"));
  try {
    headless.Run(Bounded(std::move(script)));
  } catch (const ScriptError&) {
  }
  return 0;
}
