// Inputs the fuzzers (fuzz/, tools/fuzz) found to crash, hang or misbehave, kept under
// tests/fixtures/fuzz so every ordinary run checks they now fail cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Synth.h"
#include "platform/headless/Script.h"

namespace moffles {
namespace {

const std::string kFuzz = MOFFLES_FIXTURES "/fuzz";

std::string ReadFixture(const std::string& relative) {
  std::ifstream in(kFuzz + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A number beyond a double's range is the JSON library's out_of_range, not its parse_error; it
// escaped both readers and ended the program.
TEST(FuzzRegressions, RecipeWithANumberBeyondADoubleIsARecipeError) {
  const std::string file = kFuzz + "/recipes/number_overflow.json";
  try {
    RenderRecipeFile(file);
    ADD_FAILURE() << "rendered";
  } catch (const RecipeError& e) {
    EXPECT_EQ(e.file, file);
    EXPECT_NE(e.problem.find("not valid JSON: number overflow"), std::string::npos) << e.problem;
  }
}

TEST(FuzzRegressions, ScriptLineWithANumberBeyondADoubleIsAScriptError) {
  try {
    ParseScript(ReadFixture("scripts/number_overflow.jsonl"));
    ADD_FAILURE() << "parsed";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(std::string(e.what()).find("number overflow"), std::string::npos) << e.what();
  }
}

// Recipes that every per-layer limit allowed but that took seconds to make: the work bound has
// to count what is really made, tones and filter passes included, not only ringing notes.
TEST(FuzzRegressions, CheapLookingRecipesThatAreSlowToMakeAreRefused) {
  struct Case {
    const char* file;
    const char* element;  // the first layer past the bound
  };
  const Case cases[] = {
      {"long_swept_tones.json", "layers[2]"},
      {"filtered_rests.json", "layers[2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      RenderRecipeFile(kFuzz + "/recipes/" + c.file);
      ADD_FAILURE() << "rendered";
    } catch (const RecipeError& e) {
      EXPECT_EQ(e.element, c.element);
      EXPECT_EQ(e.problem.rfind("too much to make", 0), 0u) << e.problem;
    }
  }
}

}  // namespace
}  // namespace moffles
