// The moffles command as people and tools use it: exit codes, scripted sessions, the state dump
// and screenshots compared with a reference picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Handing it to posix_spawn lets the child see
// variables a test has set with setenv.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The exit code stays -1 when the program could not be started, which matches none of the codes
// the tests expect.
struct RunResult {
  int exitCode = -1;
  std::string err;
};

// Runs moffles with the arguments, standard error into a file.
RunResult Moffles(std::vector<std::string> args) {
  // The process id keeps test programs running side by side apart. Within one process the name is
  // reused, which works because each run is waited for and its file removed before the next.
  fs::path errFile = fs::temp_directory_path() / ("moffles_err_" + std::to_string(::getpid()) + ".txt");
  std::vector<std::string> all{MOFFLES_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, so that vector must not change from here until
  // the program has been spawned.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // A file rather than a pipe: the child can write as much as it likes while the parent only
  // waits, with nobody having to drain it.
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  RunResult r;
  if (posix_spawn(&pid, MOFFLES_BINARY, &fa, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal becomes 128 plus its number, as shells report it: a segmentation fault
    // (11) gives 139, which cannot be taken for the program's own 0, 1 or 2.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&fa);
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  fs::remove(errFile);
  return r;
}

fs::path Temp(const std::string& name) { return fs::temp_directory_path() / (std::to_string(::getpid()) + "_" + name); }

std::string Write(const std::string& name, const std::string& text) {
  fs::path p = Temp(name);
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before a child is started to read it.
  std::ofstream(p) << text;
  return p.string();
}

const std::string kDemo = MOFFLES_FIXTURES "/demo";

TEST(MofflesCommandTest, BadCommandLinesExitWithTwo) {
  // An unknown option, a missing value, values that do not parse and values that are refused must
  // all end the same way. The failure message prints only the option, so the two --seed cases
  // share a label, as do the two --size ones.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--seed"}, {"--seed", "x"}, {"--size", "10x10"}, {"--size", "wide"}, {"--scene", ""},
           {"--monkey", "5"}}) {
    RunResult r = Moffles(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_NE(r.err.find("usage"), std::string::npos) << args[0];
  }
}

TEST(MofflesCommandTest, AScriptLineThatCannotBeReadIsNamedWithExitTwo) {
  std::string script = Write("bad.jsonl", "{\"wait\": 0.1}\n{\"tap\": [1]}\n");
  RunResult r = Moffles({"--headless", "--content", kDemo, "--scene", "Demo", "--script", script});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST(MofflesCommandTest, AMissingSceneIsAContentErrorWithExitOne) {
  RunResult r = Moffles({"--headless", "--content", kDemo, "--scene", "NoSuchRoom"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("NoSuchRoom.json"), std::string::npos) << r.err;
}

TEST(MofflesCommandTest, TwoFingersDragTwoToysAtOnceInAScriptedSession) {
  std::string dump = Temp("dump.json").string();
  // The steps of the two fingers are interleaved, so each toy moves while the other is held; a
  // session that followed one finger only would leave a toy behind. The dump comes last, after
  // both releases.
  std::string script = Write("two.jsonl",
                             "{\"frames\": 2}\n"
                             "{\"down\": \"Ball\", \"finger\": 0}\n"
                             "{\"down\": \"Cup\", \"finger\": 1}\n"
                             "{\"move\": [-3, 1], \"finger\": 0}\n"
                             "{\"move\": [3, 1], \"finger\": 1}\n"
                             "{\"move\": [-2, 2], \"finger\": 0}\n"
                             "{\"move\": [2, 2.5], \"finger\": 1}\n"
                             "{\"up\": [-2, 2], \"finger\": 0}\n"
                             "{\"up\": [2, 2.5], \"finger\": 1}\n"
                             "{\"wait\": 0.2}\n"
                             "{\"dump\": \"" + dump + "\"}\n");
  RunResult r = Moffles({"--headless", "--content", kDemo, "--scene", "Demo", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Json d = Json::parse(std::ifstream(dump));
  EXPECT_EQ(d["scene"], "Demo");
  // Looked up by path, so the order of objects in the dump does not matter. A toy missing from it
  // yields a null value, and reading a number from that throws, which fails the test.
  std::map<std::string, Json> byPath;
  for (auto& o : d["objects"]) byPath[o["path"]] = o;
  EXPECT_NEAR(byPath["Ball"]["position"][0].get<double>(), -2, 1e-3);
  EXPECT_NEAR(byPath["Ball"]["position"][1].get<double>(), 2, 1e-3);
  EXPECT_NEAR(byPath["Cup"]["position"][0].get<double>(), 2, 1e-3);
  EXPECT_NEAR(byPath["Cup"]["position"][1].get<double>(), 2.5, 1e-3);
  EXPECT_NEAR(byPath["Duck"]["position"][0].get<double>(), 0, 1e-6) << "untouched";
  // Each press popped and each release ticked: four sounds, from the two toys.
  std::vector<std::string> sounds;
  for (auto& s : d["sounds"]) sounds.push_back(s["clip"].get<std::string>() + "@" + s["object"].get<std::string>());
  // The whole list is compared, so order counts, and one sound too many fails as surely as one
  // missing.
  EXPECT_EQ(sounds, (std::vector<std::string>{"pop@Ball", "pop@Cup", "tap@Ball", "tap@Cup"}));
  fs::remove(dump);
}

// The demo scene drawn headless matches the reference picture within a small tolerance.
TEST(MofflesCommandTest, DemoScreenshotMatchesTheReference) {
  std::string shot = Temp("demo.png").string();
  RunResult r = Moffles({"--headless", "--content", kDemo, "--scene", "Demo", "--size", "480x270", "--seconds", "0.5",
                   "--screenshot", shot});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  SDL_Surface* got = IMG_Load(shot.c_str());
  SDL_Surface* want = IMG_Load((kDemo + "/expected.png").c_str());
  ASSERT_TRUE(got && want) << IMG_GetError();
  // RGBA32 means the bytes lie in the order red, green, blue, alpha on every machine, so the two
  // pictures can be compared byte by byte whatever format the PNGs were loaded in.
  SDL_Surface* a = SDL_ConvertSurfaceFormat(got, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* b = SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_RGBA32, 0);
  // Fatal on a mismatch, because the loops below use the size of `a` to walk both pictures.
  ASSERT_EQ(a->w, b->w);
  ASSERT_EQ(a->h, b->h);
  long total = 0, far = 0;
  for (int y = 0; y < a->h; ++y) {
    // Rows are reached by pitch, since a surface may pad them beyond four bytes a pixel.
    auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; ++x) {
      int d = std::abs(pa[x] - pb[x]);
      total += d;
      far += d > 40;
    }
  }
  // The two limits catch different faults: the mean a slight change over the whole picture, the
  // count a small area that is quite wrong. At 480x270 there are 518400 channels, so fewer than
  // 5184 may differ by more than 40.
  double mean = static_cast<double>(total) / (a->w * a->h * 4.0);
  EXPECT_LT(mean, 2.0);
  EXPECT_LT(far, a->w * a->h * 4 / 100) << "more than 1% of channels far off";
  // And it is not blank: the toys are there.
  long coloured = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    for (int x = 0; x < a->w; ++x) coloured += p[x * 4] > 180 && p[x * 4 + 1] < 110;  // the red of the cup and ball
  }
  // Needed beside the comparison, which would also pass if the picture and its reference were both
  // blank.
  EXPECT_GT(coloured, 200);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  SDL_FreeSurface(got);
  SDL_FreeSurface(want);
  fs::remove(shot);
}

TEST(MofflesCommandTest, CheckContentReportsEveryBrokenFileInOneRun) {
  fs::path root = Temp("content");
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "animations");
  fs::create_directories(root / "audio");
  fs::create_directories(root / "art");
  // Each file is broken in its own way: a component type of no known name, JSON cut short, a
  // number as the states, an unknown wave and an SVG with text. A check that gave up at the first
  // error would leave some of the names out of its output.
  std::ofstream(root / "scenes" / "A.json") << "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"Nope\"}]}]}";
  std::ofstream(root / "scenes" / "B.json") << "{\"objects\": [";
  std::ofstream(root / "animations" / "C.json") << "{\"states\": 3}";
  std::ofstream(root / "audio" / "d.json") << "{\"layers\": [{\"wave\": \"kazoo\"}]}";
  std::ofstream(root / "art" / "e.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>hi</text></svg>";
  RunResult r = Moffles({"--check-content", "--content", root.string()});
  EXPECT_EQ(r.exitCode, 1);
  for (const char* file : {"A.json", "B.json", "C.json", "d.json", "e.svg"})
    EXPECT_NE(r.err.find(file), std::string::npos) << file << " in:\n" << r.err;
  fs::remove_all(root);
}

// Rooms broken in the two ways the room cannot see for itself: a second floor piece, and a
// wall with a door but without its arrow. Both are named; the house's own content is clean.
TEST(MofflesCommandTest, CheckContentNamesARoomsSecondPieceAndItsMissingArrow) {
  RunResult r = Moffles({"--check-content", "--content", MOFFLES_FIXTURES "/broken_rooms"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("TwoFloors.json: TwoFloors/Background/Rug: ChangeColorObject._thisBackgroundType:"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("NoArrow.json: NoArrow/WallLeft: children[1]:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("2 content errors"), std::string::npos) << r.err;

  // The counterpart of the broken rooms: the same check must pass the game's real content, so a
  // rule made too strict shows up here.
  RunResult house = Moffles({"--check-content", "--content", MOFFLES_SOURCE_DIR "/content"});
  EXPECT_EQ(house.exitCode, 0) << house.err;
  EXPECT_NE(house.err.find("0 content errors"), std::string::npos) << house.err;
}

// Played, such a room stops with the same message instead of coming up half-drawn or crashing.
TEST(MofflesCommandTest, PlayingABrokenRoomIsAContentErrorNotACrash) {
  for (const char* scene : {"TwoFloors", "NoArrow"}) {
    RunResult r = Moffles({"--headless", "--content", MOFFLES_FIXTURES "/broken_rooms", "--scene", scene});
    // A crash would come back as 128 or more, so an exit code of exactly 1 shows that the program
    // ended by itself.
    EXPECT_EQ(r.exitCode, 1) << scene << ": " << r.err;
    EXPECT_NE(r.err.find("content error"), std::string::npos) << scene << ": " << r.err;
  }
}

TEST(MofflesCommandTest, NoWindowIsAClearMessageAndExitOne) {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  // Run without --headless, so that a window is really asked for. The variable is set in this
  // process and inherited by the child, then removed again so that later runs do not get it.
  RunResult r = Moffles({"--content", kDemo, "--scene", "Demo"});
  ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("window"), std::string::npos) << r.err;
}

}  // namespace
