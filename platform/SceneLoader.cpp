/*
 * Turns scene and template JSON into a SceneDraft, a set of new objects that the draft owns until
 * they are installed. LoadScene and LoadTemplate each run a Builder under Guarded, which reports
 * failures as content errors with their place. The Builder goes through objects depth first: an
 * object naming a template is first merged into it, then created, given its components, and
 * followed by its children. Component checks are deferred until every object of the draft exists.
 * An error abandons the load, and the draft's destructor deletes what was built so far.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace moffles {

namespace {

// Bounds that keep recursion (ours, and the JSON library's when it copies a value) far from the
// stack's end on any input. The library parses and frees without recursion, and a scene's own
// text is only copied where a template instance's overrides are merged, so the depth check runs
// on templates and instances alone.
constexpr size_t kMaxJsonDepth = 200;
// Roots have depth 0, so depth 64 is still accepted and 65 fails.
constexpr int kMaxObjectDepth = 64;
// Counts the templates open at one time, those of enclosing objects included.
constexpr size_t kMaxTemplateChain = 32;
// A path with 64 slashes or more is refused, so 64 parts are the longest.
constexpr size_t kMaxPathParts = 64;
constexpr double kMaxTransformValue = 1e6;

// False for a missing path, a folder or a read error. The error_code overload keeps a failed file
// query from throwing.
bool ReadText(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out = ReadStream(in);
  return !in.bad();
}

// Uses its own stack instead of recursion, since the input may be deeper than the call stack
// allows. The root is level 1 and plain values do not count, so 200 nested lists pass and 201 do
// not.
bool TooDeep(const Json& root) {
  std::vector<std::pair<const Json*, size_t>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [j, depth] = stack.back();
    stack.pop_back();
    if (!j->is_structured()) continue;
    if (depth > kMaxJsonDepth) return true;
    for (const Json& e : *j) stack.emplace_back(&e, depth + 1);
  }
  return false;
}

Json ParseText(const std::string& text, const std::string& file) {
  // Caught here for a clearer message than the parser's complaint about an unexpected end.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos)
    throw ContentError(file, "", "", "the file is empty");
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::out_of_range& e) {
    // A number too large for a double, such as 1e999, raises this instead of a parse error.
    throw ContentError(file, "", "", std::string("unreadable number: ") + e.what());
  } catch (const Json::parse_error& e) {
    // The library counts bytes read; the offending one is the last of them.
    size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
    size_t column = lineStart == std::string::npos || at == 0 ? at + 1 : at - lineStart;
    std::string detail = e.what();
    // Drops the library's prefix up to the first ": " after "parse error", since our message
    // already states the position.
    size_t colon = detail.find(": ", detail.find("parse error"));
    if (colon != std::string::npos) detail = detail.substr(colon + 2);
    throw ContentError(file, "", "",
                       "malformed JSON at line " + std::to_string(line) + ", column " +
                           std::to_string(column) + ": " + detail);
  }
  return j;
}

std::string SceneFile(const Engine& engine, const std::string& name) {
  return engine.contentRoot() + "/scenes/" + name + ".json";
}

std::string TemplateFile(const Engine& engine, const std::string& name) {
  return engine.contentRoot() + "/scenes/templates/" + name + ".json";
}

// The pointer leads into j itself, so it lasts only as long as j does. Null means the key is
// absent.
const Json* Member(const Json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// Builds one draft. It is also the draft's path resolver.
class Builder final : public PathResolver {
 public:
  // sceneLoad narrows what Resolve may find outside the draft. installParent, which may be null,
  // is the future parent of the draft's roots, so that ".." can climb out of them.
  Builder(Engine& engine, SceneDraft& draft, std::string file, bool sceneLoad,
          Transform* installParent)
      : _engine(engine), _draft(draft), _sceneLoad(sceneLoad), _installParent(installParent) {
    _ctx.file = std::move(file);
    // The context points back at this object, so a Builder must stay where it was constructed.
    _ctx.resolver = this;
  }

  LoadContext& ctx() { return _ctx; }

  void Scene(const Json& scene) {
    if (!scene.is_object()) _ctx.Fail("a scene file holds {\"objects\": [ … ]}");
    // Unknown keys are refused before anything is built, so a misspelt key is reported rather than
    // ignored.
    for (auto& [key, value] : scene.items()) {
      _ctx.field = key;
      if (key != "objects") _ctx.Fail("unknown scene key");
    }
    const Json* objects = Member(scene, "objects");
    _ctx.field = "objects";
    if (!objects) _ctx.Fail("a scene file holds {\"objects\": [ … ]}");
    if (!objects->is_array()) _ctx.Fail("expected a list of objects");
    for (size_t i = 0; i < objects->size(); ++i)
      Object((*objects)[i], nullptr, "", "objects[" + std::to_string(i) + "]", 0);
    Finish();
  }

  void Template(const std::string& name, const Json& overrides) {
    // Comes before the copy below, because copying a JSON value recurses.
    if (TooDeep(overrides)) _ctx.Fail("nested more than 200 levels deep");
    if (!overrides.is_null() && !overrides.is_object()) _ctx.Fail("overrides must be an object");
    if (overrides.contains("template")) {
      _ctx.field = "template";
      _ctx.Fail("overrides name no template of their own");
    }
    // Wraps the request as an ordinary template instance, so it takes the same path as one written
    // in a scene file. Name "lamp" with overrides {"position": [1, 2]} becomes {"position": [1,
    // 2], "template": "lamp"}. Null overrides mean none.
    Json instance = overrides.is_null() ? Json::object() : overrides;
    instance["template"] = name;
    Object(instance, nullptr, "", name, 0);
    Finish();
  }

  // Paths starting with "." or ".." are relative to from; in others the first part names a root.
  // The draft's own roots are tried before those already in the engine, so a new object hides an
  // older one of the same name. Gives null when nothing fits.
  GameObject* Resolve(GameObject* from, std::string_view path) const override {
    if (path.empty() || std::count(path.begin(), path.end(), '/') >= long(kMaxPathParts))
      return nullptr;
    if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../"))
      return from ? Walk(from, path) : nullptr;
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    // A trailing slash, as in "room/", is malformed and must not find the root itself.
    if (slash != std::string_view::npos && rest.empty()) return nullptr;
    for (GameObject* r : _draft.roots)
      if (r->name() == root)
        if (GameObject* found = Walk(r, rest)) return found;
    for (GameObject* r : _engine.RootObjects()) {
      if (r->destroyed() || r->name() != root) continue;
      // During a scene load, roots of other scenes are passed over and only persistent ones count.
      if (_sceneLoad && r->scene() != GameObject::kPersistentScene) continue;
      if (GameObject* found = Walk(r, rest)) return found;
    }
    return nullptr;
  }

 private:
  // Clears the last object's place first, so an error in deferred work does not start out blamed
  // on it. Runs once, after the last object is built.
  void Finish() {
    _ctx.objectPath.clear();
    _ctx.field.clear();
    _ctx.object = nullptr;
    _ctx.RunDeferred();
  }

  // The first match wins; same-named siblings are tried in order until the rest of the path fits.
  GameObject* Walk(GameObject* at, std::string_view rest) const {
    if (rest.empty()) return at;
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    std::string_view next = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    // Refuses empty parts, as in "a//b" or "a/".
    if (part.empty() || (slash != std::string_view::npos && next.empty())) return nullptr;
    if (part == ".") return Walk(at, next);
    if (part == "..") {
      GameObject* up = nullptr;
      // A draft root has no parent until it is installed, so the climb goes on from the intended
      // parent. Without one, ".." from a root finds nothing.
      if (Transform* p = at->transform().parent())
        up = p->gameObject();
      else if (_installParent && IsDraftRoot(at))
        up = _installParent->gameObject();
      return up ? Walk(up, next) : nullptr;
    }
    for (Transform* child : at->transform().children()) {
      GameObject* c = child->gameObject();
      if (c->destroyed() || c->name() != part) continue;
      if (GameObject* found = Walk(c, next)) return found;
    }
    return nullptr;
  }

  bool IsDraftRoot(GameObject* go) const {
    return std::find(_draft.roots.begin(), _draft.roots.end(), go) != _draft.roots.end();
  }

  // ---- Templates ----

  const Json& LoadTemplateFile(const Json& nameJson) {
    // Parses each template once and hands out a reference into the map. Expand keeps that
    // reference while loading further templates, which works because std::map does not move its
    // elements on insertion.
    if (!nameJson.is_string()) _ctx.Fail("expected a template name");
    const std::string name = nameJson.get<std::string>();
    // The name becomes part of a file path, so it is checked first; "../x" fails because dots are
    // not allowed.
    if (!SceneLoader::IsPlainName(name, true))
      _ctx.Fail("template name \"" + name +
                "\" is not a plain name (letters, digits, _, - and / between folders)");
    auto it = _templates.find(name);
    if (it != _templates.end()) return it->second;
    std::string file = TemplateFile(_engine, name);
    std::string text;
    if (!ReadText(file, text)) _ctx.Fail("missing template \"" + name + "\" (" + file + ")");
    Json parsed = ParseText(text, file);
    // Errors in the template's own text name the template's file, not the file that uses it.
    if (!parsed.is_object()) throw ContentError(file, "", "", "a template holds one object");
    if (TooDeep(parsed)) throw ContentError(file, "", "", "nested more than 200 levels deep");
    return _templates.emplace(name, std::move(parsed)).first->second;
  }

  // The instance merged into its template (and that into its own template, and so on). Pushes the
  // names it expands onto the chain, which the caller pops once the subtree is built.
  Json Expand(const Json& instance, size_t& pushed) {
    // Checked before Merge copies any of the instance. The caller has made sure that "template" is
    // present.
    if (TooDeep(instance)) _ctx.Fail("nested more than 200 levels deep");
    const Json& nameJson = *Member(instance, "template");
    const Json& base = LoadTemplateFile(nameJson);
    const std::string name = nameJson.get<std::string>();
    // A name still on the chain is being expanded by this object or one around it, so going on
    // would never end. If a uses b and b uses a, the message reads "a → b → a".
    if (std::find(_chain.begin(), _chain.end(), name) != _chain.end()) {
      std::string cycle;
      for (auto it = std::find(_chain.begin(), _chain.end(), name); it != _chain.end(); ++it)
        cycle += *it + " → ";
      _ctx.Fail("template cycle: " + cycle + name);
    }
    if (_chain.size() >= kMaxTemplateChain) _ctx.Fail("templates nested more than 32 deep");
    _chain.push_back(name);
    // Counts through all levels of the recursion, so Object can remove exactly the names added for
    // it.
    ++pushed;
    // The deepest template is the starting point and each user is merged over it, so the outermost
    // instance has the last word. The result has no "template" key, which Plain would refuse as
    // unknown.
    Json result = base.contains("template") ? Expand(base, pushed) : base;
    Merge(result, instance, true);
    return result;
  }

  // The name an object will have, looking through its templates when it names none itself.
  std::string NameOf(const Json& object, int depth = 0) {
    // An empty result means that no name could be found, and MergeChildren then appends the child.
    // The depth limit also ends template cycles here, leaving Expand to report them.
    if (!object.is_object()) return {};
    if (const Json* n = Member(object, "name")) return n->is_string() ? n->get<std::string>() : "";
    const Json* t = Member(object, "template");
    if (!t || depth >= int(kMaxTemplateChain)) return {};
    return NameOf(LoadTemplateFile(*t), depth + 1);
  }

  // Lays over on top of base, changing base in place. Only "components" and "children" lists are
  // matched up entry by entry; any other value replaces the old one whole, so a new position never
  // mixes with the template's.
  void Merge(Json& base, const Json& over, bool topLevel) {
    if (!base.is_object() || !over.is_object()) {
      base = over;
      return;
    }
    for (auto& [key, value] : over.items()) {
      // The instance's own template is already being expanded. A child's "template" is kept,
      // because Object expands it later.
      if (topLevel && key == "template") continue;
      auto target = base.find(key);
      if (target != base.end() && target->is_array() && value.is_array() && key == "components")
        MergeComponents(*target, value);
      else if (target != base.end() && target->is_array() && value.is_array() && key == "children")
        MergeChildren(*target, value);
      else
        base[key] = value;
    }
  }

  // Null for a malformed component. Merging then just appends it, and Components reports the fault
  // in its place.
  static const Json* TypeOf(const Json& component) {
    if (!component.is_object()) return nullptr;
    const Json* t = Member(component, "type");
    return t && t->is_string() ? t : nullptr;
  }

  // Matches by type and by order among equals: the second Light2D in over changes the second in
  // base. If base has only one, the second is appended as a new component.
  void MergeComponents(Json& base, const Json& over) {
    std::map<std::string, int> seen;
    for (const Json& c : over) {
      Json* into = nullptr;
      if (const Json* type = TypeOf(c)) {
        int n = seen[type->get<std::string>()]++;
        for (Json& b : base) {
          const Json* bt = TypeOf(b);
          // The countdown moves only on entries of the same type, since && stops before n-- for
          // the others.
          if (bt && *bt == *type && n-- == 0) {
            into = &b;
            break;
          }
        }
      }
      if (!into) {
        base.push_back(c);
        continue;
      }
      // Fields are replaced one by one, without merging inside their values; fields not mentioned
      // keep the template's.
      for (auto& [key, value] : c.items()) (*into)[key] = value;
    }
  }

  // Matches children by name as MergeComponents does by type, so the second "cup" in over changes
  // the second "cup" in base. Children without a match are appended.
  void MergeChildren(Json& base, const Json& over) {
    std::vector<std::string> baseNames;
    // Names are collected before merging. As new children only go to the end, the indices stay
    // right, and an appended child is never taken for one of the template's.
    for (const Json& b : base) baseNames.push_back(NameOf(b));
    std::map<std::string, int> seen;
    for (const Json& c : over) {
      std::string name = NameOf(c);
      Json* into = nullptr;
      if (!name.empty()) {
        int n = seen[name]++;
        for (size_t i = 0; i < baseNames.size(); ++i)
          if (baseNames[i] == name && n-- == 0) {
            into = &base[i];
            break;
          }
      }
      if (into)
        Merge(*into, c, false);
      else
        base.push_back(c);
    }
  }

  // ---- Objects ----

  void Object(const Json& j, GameObject* parent, const std::string& parentPath,
              const std::string& where, int depth) {
    // Until the object has its name, errors point at its place in the list (or the name the
    // instance gives it).
    std::string place = where;
    const Json* n = j.is_object() ? Member(j, "name") : nullptr;
    if (n && n->is_string() && !n->get_ref<const std::string&>().empty())
      place = n->get<std::string>();
    _ctx.objectPath = parentPath.empty() ? place : parentPath + "/" + place;
    _ctx.field.clear();
    // Until the object exists, the context holds its parent, or null for a root.
    _ctx.object = parent;
    if (depth > kMaxObjectDepth) _ctx.Fail("objects nested more than 64 deep");
    if (!j.is_object()) _ctx.Fail("expected an object { \"name\": … }");
    size_t pushed = 0;
    if (const Json* t = Member(j, "template")) {
      _ctx.field = "template";
      Json merged = Expand(j, pushed);
      std::string templateName = t->get<std::string>();
      Plain(merged, parent, parentPath, depth, &templateName);
    } else {
      Plain(j, parent, parentPath, depth, nullptr);
    }
    // Names leave the chain only after the children are built. That is how a template containing
    // itself among its own children is caught as a cycle.
    _chain.resize(_chain.size() - pushed);
  }

  void Plain(const Json& j, GameObject* parent, const std::string& parentPath, int depth,
             const std::string* templateName) {
    const Json* name = Member(j, "name");
    _ctx.field = "name";
    if (!name) _ctx.Fail("an object needs a name");
    if (!name->is_string()) _ctx.Fail("expected a text");
    const std::string& n = name->get_ref<const std::string&>();
    // The slash separates the parts of a path, so a name containing one could not be found.
    if (n.empty() || n.find('/') != std::string::npos)
      _ctx.Fail("a name is a non-empty text without \"/\"");
    std::string path = parentPath.empty() ? n : parentPath + "/" + n;
    _ctx.objectPath = path;

    GameObject* go = _engine.CreateDraftObject(n, parent);
    // Recorded at once, so that a failure in any later step still deletes the object.
    _draft.objects.push_back(go);  // owned by the draft from here on
    if (!parent) _draft.roots.push_back(go);
    _ctx.object = go;

    // Both lists are only noted during the loop and handled after it. The object's tag, active
    // state and transform are thus set before its components are read, whatever the order of keys.
    const Json* components = nullptr;
    const Json* children = nullptr;
    Transform& t = go->transform();
    for (auto& [key, value] : j.items()) {
      _ctx.field = key;
      if (key == "name") {
      } else if (key == "tag") {
        if (!value.is_string()) _ctx.Fail("expected a text");
        go->SetTag(value.get<std::string>());
      } else if (key == "active") {
        if (!value.is_boolean()) _ctx.Fail("expected true or false");
        go->SetActive(value.get<bool>());
      } else if (key == "position") {
        t.SetLocalPosition(Vector(value, 0.0f));
      } else if (key == "rotation") {
        t.SetLocalEulerAngles(Rotation(value));
      } else if (key == "scale") {
        // Missing z is 1 for a scale but 0 for a position: [2, 3] scales by (2, 3, 1).
        t.SetLocalScale(Vector(value, 1.0f));
      } else if (key == "components") {
        components = &value;
      } else if (key == "children") {
        children = &value;
      } else {
        _ctx.Fail("unknown object key");
      }
    }

    if (components) {
      _ctx.field = "components";
      try {
        Components(*components, go);
      } catch (const ContentError& e) {
        // Names the template in the message, because the faulty component may not appear in the
        // file being loaded. Children are built outside this try, so their errors do not collect
        // the note again at each level.
        if (!templateName) throw;
        throw ContentError(
            e.file, e.objectPath, e.field,
            e.problem + " (the object comes from template \"" + *templateName + "\")");
      }
    }
    if (children) {
      _ctx.field = "children";
      if (!children->is_array()) _ctx.Fail("expected a list of objects");
      for (size_t i = 0; i < children->size(); ++i)
        Object((*children)[i], go, path, "children[" + std::to_string(i) + "]", depth + 1);
    }
  }

  void Components(const Json& list, GameObject* go) {
    if (!list.is_array()) _ctx.Fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      // Errors name the entry by index, as in "components[1].type", until its type is known; from
      // then on they use the type name.
      _ctx.field = "components[" + std::to_string(i) + "]";
      if (!c.is_object()) _ctx.Fail("expected a component { \"type\": … }");
      const Json* type = Member(c, "type");
      _ctx.field += ".type";
      if (!type) _ctx.Fail("a component needs a type");
      if (!type->is_string()) _ctx.Fail("expected the name of a component type");
      const std::string& typeName = type->get_ref<const std::string&>();
      const TypeDesc* desc = Registry::Find(typeName);
      // A registered type without a create function cannot be a component, so it counts as
      // unknown.
      if (!desc || !desc->create) _ctx.Fail("unknown component type \"" + typeName + "\"");
      Component* comp = go->AddComponent(desc->create());
      _ctx.field = typeName;
      if (const Json* enabled = Member(c, "enabled")) {
        _ctx.field = typeName + ".enabled";
        if (!enabled->is_boolean()) _ctx.Fail("expected true or false");
        comp->SetEnabled(enabled->get<bool>());
        _ctx.field = typeName;
      }
      // "type" and "enabled" are dealt with here, so they are named as keys that are not the
      // component's own fields.
      ReadFields(*desc, desc->fromComponent(comp), c, _ctx, {"type", "enabled"});
      if (desc->check) {
        void* obj = desc->fromComponent(comp);
        // Waits until the whole draft is built, so a check can look at objects that come later in
        // the file. The captured pointer holds until then because the draft owns the object.
        _ctx.Defer([desc, obj](LoadContext& ctx) { desc->check(obj, ctx); });
      }
    }
  }

  float Number(const Json& v) {
    if (!v.is_number()) _ctx.Fail("expected a number");
    double d = v.get<double>();
    // Tested as a double, before narrowing to float. A value of exactly 1e6 passes.
    if (!std::isfinite(d) || std::fabs(d) > kMaxTransformValue)
      _ctx.Fail("number out of range (at most 1e6 either way)");
    return static_cast<float>(d);
  }

  Vec3 Vector(const Json& v, float defaultZ) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3))
      _ctx.Fail("expected [x, y] or [x, y, z]");
    return {Number(v[0]), Number(v[1]), v.size() == 3 ? Number(v[2]) : defaultZ};
  }

  // 30, [30] and [0, 0, 30] all mean the same turn about z. The function ends in Fail without a
  // return, so it relies on Fail never returning.
  Vec3 Rotation(const Json& v) {
    if (v.is_number()) return {0, 0, Number(v)};
    if (v.is_array() && v.size() == 1) return {0, 0, Number(v[0])};
    if (v.is_array() && v.size() == 3) return {Number(v[0]), Number(v[1]), Number(v[2])};
    _ctx.Fail("expected degrees: z, [z] or [x, y, z]");
  }

  Engine& _engine;
  SceneDraft& _draft;
  bool _sceneLoad;
  Transform* _installParent;
  LoadContext _ctx;
  std::vector<std::string> _chain;         // templates being expanded, outermost first
  std::map<std::string, Json> _templates;  // parsed once per load
};

// Runs a build; anything but a content error that escapes it (a library's complaint about an
// input we did not foresee) still becomes one, with the place it happened.
template <class F>
void Guarded(Builder& b, F&& build) {
  // The narrower handlers must stand first, as the last one catches every standard exception.
  // Content errors already carry their place, and running out of memory is not the content's
  // fault, so both pass through unchanged.
  try {
    build();
  } catch (const ContentError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    LoadContext& c = b.ctx();
    throw ContentError(c.file, c.objectPath, c.field, e.what());
  }
}

}  // namespace

// Deletes what the list still holds, newest first. Parents are created before their children, so
// children go first.
SceneDraft::~SceneDraft() {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) delete *it;
}

// Accepts "rooms/bath" only with folders on; "/a", "a//b" and "a/" fail either way. partStart is
// true while the current part has no character yet, which catches empty parts, including one at
// the end.
bool SceneLoader::IsPlainName(std::string_view name, bool folders) {
  if (name.empty() || name.size() > 200) return false;
  bool partStart = true;
  for (char c : name) {
    if (c == '/') {
      if (!folders || partStart) return false;
      partStart = true;
      continue;
    }
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
    partStart = false;
  }
  return !partStart;
}

std::unique_ptr<SceneDraft> SceneLoader::LoadScene(Engine& engine, const std::string& name) {
  // Built before the name check only so that the error can name a file; nothing is read until the
  // name has passed.
  std::string file = SceneFile(engine, name);
  if (!IsPlainName(name, false))
    throw ContentError(
        file, "", "", "scene name \"" + name + "\" is not a plain name (letters, digits, _ and -)");
  std::string text;
  if (!ReadText(file, text)) throw ContentError(file, "", "", "missing scene file");
  return LoadJson(engine, ParseText(text, file), file);
}

// The file name serves only for error messages here; the scene is already parsed.
std::unique_ptr<SceneDraft> SceneLoader::LoadJson(Engine& engine, const Json& scene,
                                                  const std::string& file) {
  auto draft = std::make_unique<SceneDraft>();
  Builder b(engine, *draft, file, true, nullptr);
  Guarded(b, [&] { b.Scene(scene); });
  return draft;
}

// Nothing is attached to installParent here. It only lets ".." paths climb out of the draft.
std::unique_ptr<SceneDraft> SceneLoader::LoadTemplate(Engine& engine, const std::string& name,
                                                      const Json& overrides,
                                                      Transform* installParent) {
  auto draft = std::make_unique<SceneDraft>();
  Builder b(engine, *draft, TemplateFile(engine, name), false, installParent);
  Guarded(b, [&] { b.Template(name, overrides); });
  return draft;
}

GameObject* Instantiate(Engine& engine, const std::string& templateName, Transform* parent,
                        const Json& overrides) {
  // The same parent goes to both calls, so paths resolved while loading agree with where the
  // objects end up.
  return engine.InstallObjects(SceneLoader::LoadTemplate(engine, templateName, overrides, parent),
                               parent);
}

}  // namespace moffles
