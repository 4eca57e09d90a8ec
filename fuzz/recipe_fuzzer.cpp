// Sound recipes, read from a file as Assets reads content/audio/NAME.json and rendered. Besides
// the sanitizers it holds the synthesizer to what it promises: a recipe error is a RecipeError,
// and a clip is finite, no louder than −3 dBFS and no longer than the longest sound allowed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzContent.h"
#include "fuzz/JsonMutator.h"
#include "platform/Synth.h"

using namespace moffles;

namespace {

// The echo's tail is cut at the longest sound as well, so nothing may pass this.
constexpr size_t kMaxSamples = 2 * static_cast<size_t>(kMaxRecipeSeconds * 44100 + 1);

[[noreturn]] void Broken(const char* what, size_t at, float value) {
  std::fprintf(stderr, "recipe fuzzer: %s (sample %zu: %g)\n", what, at,
               static_cast<double>(value));
  std::abort();
}

}  // namespace

MOFFLES_JSON_MUTATOR(false)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Mutator().LoadDictionary(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = fuzz::Content().Write("audio/fuzz.json", data, size);
  std::vector<float> clip;
  try {
    clip = RenderRecipeFile(file);
  } catch (const RecipeError&) {
    return 0;
  }
  if (clip.size() % 2 != 0) Broken("a clip of odd length is not stereo", clip.size(), 0);
  if (clip.size() > kMaxSamples) Broken("longer than the longest sound", clip.size(), 0);
  for (size_t i = 0; i < clip.size(); ++i) {
    if (!std::isfinite(clip[i])) Broken("a sample is not finite", i, clip[i]);
    if (std::fabs(clip[i]) > kRecipePeak) Broken("a sample is louder than -3 dBFS", i, clip[i]);
  }
  return 0;
}
