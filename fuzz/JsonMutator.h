// A mutator that edits JSON as JSON. Byte-level mutations break nearly every input at the syntax,
// so the readers' deeper paths (fields of real components, template merging, the state machine,
// the synthesizer) see few of them; most mutations here change a value, a key or a list and keep
// the text well formed. Some still go to libFuzzer's own byte mutations, which find the syntax
// errors. Words come from the fuzzer's -dict file and from the input itself.
//
// A fuzzer uses it by defining, in one translation unit:
//   MOFFLES_JSON_MUTATOR(/*lines=*/false)  // true for JSON Lines: one line is edited at a time
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace moffles::fuzz {

using Json = nlohmann::json;

// Values the readers treat specially: bounds, overflows, tiny and negative numbers.
inline const std::vector<Json>& Interesting() {
  static const std::vector<Json> values = [] {
    std::vector<Json> v;
    for (double d :
         {0.0, 0.5, -0.5, 3.0, 1e6, 1e7, 1e9, 1e38, 1e39, -1e6, 1e-3, 1e-9, 1e-40, 1e300})
      v.emplace_back(d);
    for (long long i : {0LL, 1LL, -1LL, 2LL, 16LL, 64LL, 255LL, 1000LL, 4294967296LL, -2147483649LL,
                        9007199254740993LL})
      v.emplace_back(i);
    for (const char* s : {"", "#FF8800", ".", "..", "../", "a/b"}) v.emplace_back(s);
    for (const Json& j : {Json(true), Json(false), Json(nullptr), Json::array(), Json::object(),
                          Json::array({0, 0}), Json::array({1, 2, 3})})
      v.push_back(j);
    return v;
  }();
  return values;
}

class JsonMutator {
 public:
  // Reads the words of a libFuzzer dictionary ("-dict=FILE" among the arguments).
  void LoadDictionary(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
      std::string_view a = argv[i];
      if (a.rfind("-dict=", 0) != 0) continue;
      std::ifstream in(std::string(a.substr(6)));
      std::string line;
      while (std::getline(in, line)) {
        size_t open = line.find('"'), close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::string word = Unescape(line.substr(open + 1, close - open - 1));
        // A word that is JSON itself ("[0, 0]", "{}", "1e6") goes in as that value.
        Json value = Json::parse(word, nullptr, false);
        if (!value.is_discarded() && !value.is_string())
          _values.push_back(std::move(value));
        else
          _words.push_back(word);
      }
    }
  }

  size_t Mutate(uint8_t* data, size_t size, size_t maxSize, unsigned seed, bool lines) {
    std::minstd_rand rng(seed);
    if (rng() % 5 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string out;
    if (lines) {
      std::vector<std::string> all = SplitLines(text);
      if (all.empty()) all.emplace_back("{}");
      size_t pick = rng() % all.size();
      switch (rng() % 6) {
        case 0:  // a copy of another line
          all.insert(all.begin() + static_cast<long>(rng() % (all.size() + 1)), all[pick]);
          break;
        case 1:
          if (all.size() > 1) all.erase(all.begin() + static_cast<long>(pick));
          break;
        default:
          if (!EditText(all[pick], rng)) return LLVMFuzzerMutate(data, size, maxSize);
      }
      for (auto& l : all) out += l + "\n";
    } else {
      out = text;
      if (!EditText(out, rng)) return LLVMFuzzerMutate(data, size, maxSize);
    }
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
  }

  // Grafts a value (a line, for JSON Lines) from the second input into the first. When that can't
  // be done the first input comes back as it was.
  size_t CrossOver(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize, uint8_t* out,
                   size_t maxSize, unsigned seed, bool lines) {
    std::minstd_rand rng(seed);
    std::string text;
    if (lines) {
      std::vector<std::string> x = SplitLines(std::string(reinterpret_cast<const char*>(a), aSize));
      std::vector<std::string> y = SplitLines(std::string(reinterpret_cast<const char*>(b), bSize));
      if (!y.empty())
        x.insert(x.begin() + static_cast<long>(rng() % (x.size() + 1)), y[rng() % y.size()]);
      for (auto& l : x) text += l + "\n";
    } else {
      Json x = Json::parse(a, a + aSize, nullptr, false);
      Json y = Json::parse(b, b + bSize, nullptr, false);
      if (Usable(x) && Usable(y)) {
        std::vector<Json*> xs = Nodes(x), ys = Nodes(y);
        *xs[rng() % xs.size()] = *ys[rng() % ys.size()];
        if (Usable(x)) text = x.dump();
      }
    }
    if (text.empty() || text.size() > maxSize) text.assign(reinterpret_cast<const char*>(a), aSize);
    size_t n = std::min(text.size(), maxSize);
    std::memcpy(out, text.data(), n);
    return n;
  }

 private:
  static constexpr size_t kMaxDepth = 100;   // copying and writing JSON recurse; keep well away
  static constexpr size_t kMaxNodes = 4096;  // edits pick among the first this many values

  static std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '\\' || i + 1 == s.size()) {
        out += s[i];
      } else if (s[i + 1] == 'x' && i + 3 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else {
        out += s[++i];
      }
    }
    return out;
  }

  static std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }

  static bool Usable(const Json& j) {
    if (j.is_discarded()) return false;
    std::vector<std::pair<const Json*, size_t>> stack{{&j, 1}};
    while (!stack.empty()) {
      auto [at, depth] = stack.back();
      stack.pop_back();
      if (depth > kMaxDepth) return false;
      if (at->is_structured())
        for (const Json& e : *at) stack.emplace_back(&e, depth + 1);
    }
    return true;
  }

  // Every value, parents before children, up to kMaxNodes.
  static std::vector<Json*> Nodes(Json& root) {
    std::vector<Json*> out{&root};
    for (size_t i = 0; i < out.size() && out.size() < kMaxNodes; ++i)
      if (out[i]->is_structured())
        for (Json& e : *out[i]) out.push_back(&e);
    return out;
  }

  std::string Word(std::minstd_rand& rng, const std::vector<Json*>& nodes) {
    // Half the time a text already in the input: names and paths that resolve.
    if (rng() % 2) {
      for (int tries = 0; tries < 8; ++tries) {
        const Json* n = nodes[rng() % nodes.size()];
        if (n->is_string()) return n->get<std::string>();
        if (n->is_object() && !n->empty()) {
          auto it = n->begin();
          std::advance(it, static_cast<long>(rng() % n->size()));
          return it.key();
        }
      }
    }
    if (!_words.empty()) return _words[rng() % _words.size()];
    return "name";
  }

  Json Value(std::minstd_rand& rng, const std::vector<Json*>& nodes) {
    switch (rng() % 4) {
      case 0:
        return Word(rng, nodes);
      case 1:
        if (!_values.empty()) return _values[rng() % _values.size()];
        [[fallthrough]];
      case 2:
        return Interesting()[rng() % Interesting().size()];
      default:
        return *nodes[rng() % nodes.size()];  // a copy of another part of the input
    }
  }

  // One edit of one JSON text; false when the text is not JSON we can edit.
  bool EditText(std::string& text, std::minstd_rand& rng) {
    Json root = Json::parse(text, nullptr, false);
    if (!Usable(root)) return false;
    std::vector<Json*> nodes = Nodes(root);
    Json& n = *nodes[rng() % nodes.size()];
    switch (rng() % 8) {
      case 0:
      case 1:
        n = Value(rng, nodes);
        break;
      case 2:  // nudge a number
        if (n.is_number()) {
          static const double kFactors[] = {10, 0.1, -1, 2, 0.5, 1e3, 1e-3};
          double f = kFactors[rng() % std::size(kFactors)];
          if (n.is_number_integer() && rng() % 3 == 0) {
            long long v = n.get<long long>();
            n = v == std::numeric_limits<long long>::max() ? v : v + 1;
          } else {
            n = n.get<double>() * f;  // past a double's range this writes null
          }
        } else {
          n = Value(rng, nodes);
        }
        break;
      case 3:  // add a key, or an element
        if (n.is_object())
          n[Word(rng, nodes)] = Value(rng, nodes);
        else if (n.is_array())
          n.insert(n.begin() + static_cast<long>(rng() % (n.size() + 1)), Value(rng, nodes));
        else
          n = Json::array({n});
        break;
      case 4:  // remove a key or an element
        if (n.is_structured() && !n.empty()) {
          auto it = n.begin();
          std::advance(it, static_cast<long>(rng() % n.size()));
          n.erase(it);
        }
        break;
      case 5:  // rename a key
        if (n.is_object() && !n.empty()) {
          auto it = n.begin();
          std::advance(it, static_cast<long>(rng() % n.size()));
          std::string key = Word(rng, nodes);  // before the erase: nodes point into n
          Json moved = std::move(*it);
          n.erase(it);
          n[key] = std::move(moved);
        }
        break;
      case 6:  // repeat an element of a list
        if (n.is_array() && !n.empty()) {
          Json copy = n[rng() % n.size()];
          n.push_back(std::move(copy));
        } else {
          n = Value(rng, nodes);
        }
        break;
      default:  // a text edited: a suffix, a path step, or emptied
        if (n.is_string()) {
          static const char* kSuffixes[] = {"/", "/..", "1", "_", "/A", ".svg", " "};
          std::string s = n.get<std::string>();
          n = rng() % 4 ? s + kSuffixes[rng() % std::size(kSuffixes)] : std::string();
        } else {
          n = Value(rng, nodes);
        }
    }
    if (!Usable(root)) return false;
    text = root.dump();
    return true;
  }

  std::vector<std::string> _words;
  std::vector<Json> _values;
};

inline JsonMutator& Mutator() {
  static JsonMutator m;
  return m;
}

}  // namespace moffles::fuzz

#define MOFFLES_JSON_MUTATOR(lines)                                                             \
  extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,         \
                                            unsigned int seed) {                                \
    return ::moffles::fuzz::Mutator().Mutate(data, size, maxSize, seed, lines);                 \
  }                                                                                             \
  extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* a, size_t aSize, const uint8_t* b, \
                                              size_t bSize, uint8_t* out, size_t maxSize,       \
                                              unsigned int seed) {                              \
    return ::moffles::fuzz::Mutator().CrossOver(a, aSize, b, bSize, out, maxSize, seed, lines); \
  }
