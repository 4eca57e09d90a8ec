// render-sound: turns sound recipes into WAV files to listen to, and prints their levels.
//
//   render-sound content/audio/pop.json                 -> ./pop.wav
//   render-sound --out /tmp/sounds content/audio/*.json -> /tmp/sounds/NAME.wav
//   render-sound --out pop-test.wav content/audio/pop.json
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Synth.h"

namespace {

// Low byte goes first whatever the host's byte order, because WAV fields are little-endian: 0x1234
// is written as 34 12.
void Put16(std::ofstream& o, uint16_t v) {
  o.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& o, uint32_t v) {
  Put16(o, v & 0xffff), Put16(o, static_cast<uint16_t>(v >> 16));
}

// Takes interleaved left/right floats and writes 16-bit PCM. An existing file at the path is
// replaced.
bool WriteWav(const std::string& path, const std::vector<float>& stereo) {
  std::ofstream o(path, std::ios::binary);
  if (!o) return false;
  // Two bytes per float, so one second of stereo, 88200 floats, takes 176400 bytes.
  uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36.
  o.write("RIFF", 4), Put32(o, 36 + bytes), o.write("WAVE", 4);
  o.write("fmt ", 4), Put32(o, 16), Put16(o, 1), Put16(o, 2), Put32(o, 44100);
  Put32(o, 44100 * 4), Put16(o, 4), Put16(o, 16);
  o.write("data", 4), Put32(o, bytes);
  std::string data(bytes, '\0');
  for (size_t i = 0; i < stereo.size(); ++i) {
    // Clamping comes before scaling, since a sample past full scale would not fit in int16_t: 1.5
    // becomes 32767, -1.5 becomes -32767.
    auto v =
        static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, stereo[i])) * 32767));
    data[2 * i] = static_cast<char>(v & 0xff);
    data[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
  }
  o.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(o);
}

// Amplitude to decibels relative to 1.0: 0.5 gives about -6.0, and silence gives -inf.
double Db(double v) {
  return v > 0 ? 20 * std::log10(v) : -INFINITY;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string out = ".";
  std::vector<std::string> recipes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A trailing --out with no value falls through to the dash check below and ends as a usage
    // error.
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "-h" || a == "--help" || a.starts_with("-")) {
      std::fprintf(stderr, "usage: render-sound [--out DIR|FILE.wav] RECIPE.json...\n");
      return a.starts_with("-h") || a == "--help" ? 0 : 2;
    } else {
      recipes.push_back(a);
    }
  }
  if (recipes.empty()) {
    std::fprintf(stderr, "usage: render-sound [--out DIR|FILE.wav] RECIPE.json...\n");
    return 2;
  }
  // The extension alone decides: "pop-test.wav" is a file, "/tmp/sounds" a directory.
  bool toFile = fs::path(out).extension() == ".wav";
  if (toFile && recipes.size() > 1) {
    std::fprintf(stderr, "render-sound: --out names one file but there are %zu recipes\n",
                 recipes.size());
    return 2;
  }
  if (!toFile) fs::create_directories(out);
  std::printf("%-22s %8s %9s %9s %9s\n", "sound", "seconds", "peak dB", "rms dB", "render ms");
  int failures = 0;
  for (const std::string& recipe : recipes) {
    try {
      auto t0 = std::chrono::steady_clock::now();
      std::vector<float> s = moffles::RenderRecipeFile(recipe);
      auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0);
      double peak = 0, sum = 0;
      // Levels come from the unclamped floats, so a peak above 0 dB means WriteWav flattened
      // samples in the file.
      for (float v : s) peak = std::fmax(peak, std::fabs(v)), sum += double(v) * v;
      double rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
      std::string stem = fs::path(recipe).stem().string();
      std::string file = toFile ? out : (fs::path(out) / (stem + ".wav")).string();
      if (!WriteWav(file, s)) {
        std::fprintf(stderr, "render-sound: cannot write %s\n", file.c_str());
        ++failures;
        continue;
      }
      // Halving the size turns floats into stereo frames: 88200 floats print as 1.000 seconds.
      std::printf("%-22s %8.3f %9.1f %9.1f %9.2f\n", stem.c_str(), s.size() / 2 / 44100.0, Db(peak),
                  Db(rms), ms.count());
    } catch (const std::exception& e) {
      // A recipe that throws is counted and the loop moves on to the next.
      std::fprintf(stderr, "%s\n", e.what());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
