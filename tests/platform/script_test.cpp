// Reading scripted sessions: every command form, and the line number of the first bad line.
#include <gtest/gtest.h>

#include "platform/headless/Script.h"

using namespace moffles;

TEST(ScriptTest, ReadsEveryCommand) {
  auto cmds = ParseScript(
      "# a comment\n"
      "{\"wait\": 0.5}\n"
      "\n"
      "{\"frames\": 3}\n"
      "{\"down\": [1, 2], \"finger\": 1}\n"
      "{\"move\": \"Hall/DoorLeft\"}\n"
      "{\"up\": {\"component\": \"Bed\", \"where\": {\"_thisBedType\": \"TopBed\"}}}\n"
      "{\"tap\": [0, 0]}\n"
      "{\"drag\": {\"from\": [0, 0], \"to\": [3, 1], \"seconds\": 0.2, \"finger\": 2}}\n"
      "{\"key\": \"back\"}\n"
      "{\"dump\": \"out.json\"}\n"
      "{\"screenshot\": \"out.png\"}\n");
  ASSERT_EQ(cmds.size(), 10u);
  using K = ScriptCommand::Kind;
  EXPECT_EQ(cmds[0].kind, K::Wait);
  EXPECT_DOUBLE_EQ(cmds[0].seconds, 0.5);
  EXPECT_EQ(cmds[0].line, 2);
  EXPECT_EQ(cmds[1].frames, 3);
  EXPECT_EQ(cmds[2].kind, K::Down);
  EXPECT_EQ(cmds[2].finger, 1);
  // A target written as a string or an object stays as the JSON that was written. Parsing does not
  // turn it into coordinates, so a bad path or component name cannot show up here.
  EXPECT_EQ(cmds[3].point, Json("Hall/DoorLeft"));
  EXPECT_EQ(cmds[4].point["component"], "Bed");
  EXPECT_EQ(cmds[6].kind, K::Drag);
  EXPECT_EQ(cmds[6].to, Json::array({3, 1}));
  EXPECT_DOUBLE_EQ(cmds[6].seconds, 0.2);
  EXPECT_EQ(cmds[6].finger, 2);
  EXPECT_EQ(cmds[7].text, "back");
  EXPECT_EQ(cmds[9].text, "out.png");
}

TEST(ScriptTest, NamesTheFirstBadLine) {
  struct Case {
    const char* line;
    // A fragment that must occur somewhere in the error message, so the rest of the wording is
    // free to change.
    const char* says;
  } cases[] = {
      {"{\"wait\": ", "not JSON"},
      {"[1, 2]", "expected one JSON object"},
      {"{\"jump\": 1}", "unknown command"},
      {"{\"wait\": -1}", "wait"},
      {"{\"wait\": 0.1, \"extra\": 1}", "unknown key"},
      {"{\"frames\": 1.5}", "frames"},
      {"{\"tap\": [1]}", "tap"},
      {"{\"tap\": [1, 2], \"finger\": 12}", "finger"},
      {"{\"drag\": {\"from\": [0, 0]}}", "drag"},
      {"{\"drag\": {\"from\": [0, 0], \"to\": 7}}", "drag.to"},
      {"{\"key\": \"home\"}", "key"},
      {"{\"dump\": \"\"}", "dump"},
      {"{\"down\": {\"component\": \"Bed\", \"where\": 3}}", "where"},
  };
  for (const Case& c : cases) {
    std::string script = std::string("{\"frames\": 1}\n{\"wait\": 0}\n") + c.line + "\n{\"frames\": 1}\n";
    try {
      ParseScript(script);
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, 3) << c.line;
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}
