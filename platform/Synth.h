// Sound recipes: every sound of the house is a small JSON file under content/audio that says how
// to make it (oscillators, envelopes, sweeps, filters, little tunes on simple instruments), turned
// into a clip when it is first needed. The format is described for content authors in
// docs/sound-recipes.md.
//
// Rendering is deterministic (noise is seeded), so a clip is the same whichever thread makes it and
// whenever.
// Loud sounds are scaled down so no clip peaks above −3 dBFS; quiet ones stay as quiet as written.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace moffles {

using Json = nlohmann::json;

// A malformed recipe: "content/audio/pop.json: layers[2].envelope.attack: expected a number".
class RecipeError : public std::runtime_error {
 public:
  RecipeError(std::string file, std::string element, std::string problem);
  std::string file, element, problem;
};

constexpr float kRecipePeak = 0.708f;        // −3 dBFS
constexpr double kMaxRecipeSeconds = 120.0;  // longer than any tune the house plays

// Interleaved stereo at 44.1 kHz. Throws RecipeError naming `fileForErrors` and the element.
std::vector<float> RenderRecipe(const Json& recipe, const std::string& fileForErrors);
// Reads and renders one recipe file; a missing file or bad JSON is a RecipeError too.
std::vector<float> RenderRecipeFile(const std::string& path);
// Lets Assets load content/audio/NAME.json as a clip, made when it is first wanted.
void InstallRecipeLoader();

// Renders every recipe under contentRoot/audio on several threads (all cores when 0) and keeps
// them as clips, so a scene's sounds are ready when it loads. Returns how many were made; a
// recipe that fails is left for the load that asks for it to report.
int PrerenderRecipes(const std::string& contentRoot, unsigned threads = 0);

// Starts the workers that make recipes in the background (one core is left to the thread that
// loads and draws, and there are two at most) and returns at once. A recipe clip is checked when a scene loads it and queued
// for them then, the scene being loaded or foreseen before what waits; it is taken when it is first
// played, or made then by the player if no worker has begun it (one being made is waited for).
// Nothing is made that no scene asked for, so the sounds kept grow with the rooms seen. With a
// single core nothing is started. Returns the workers there are.
unsigned StartPrerenderingRecipes(const std::string& contentRoot);
// Lets the workers finish the sound in hand and waits for them; the rest is made when asked for.
void StopPrerenderingRecipes();

// Begins making the recipe content/audio/NAME.json on a background thread, to be taken by the
// loader when the clip is asked for (a record's tune, while the needle drops). False where there
// are no threads to spare; the clip is then made when it is asked for. Nothing for a clip already
// made or begun.
bool MakeRecipeAhead(const std::string& name);

}  // namespace moffles
