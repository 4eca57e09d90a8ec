/*
 * Reads component fields from JSON, writes them back, and keeps the table of registered component
 * types. ReadFields looks up each key in a type description and calls that field's reader, which
 * ends in a codec. The load context travels along and carries the current object and field, so a
 * failure anywhere below can say where it happened. Object references are queued on the context
 * while fields are read, and RunDeferred must be called once the objects exist to fill them in.
 */
#include "platform/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace moffles {

// The base class is built first, so the message is put together from the parameters before they
// are moved into the members. Empty parts drop out with their colon: file "a.json", no object and
// field "x" give "a.json: x: " and then the problem.
ContentError::ContentError(std::string file_, std::string objectPath_, std::string field_,
                           std::string problem_)
    : std::runtime_error(file_ + ": " + (objectPath_.empty() ? "" : objectPath_ + ": ") +
                         (field_.empty() ? "" : field_ + ": ") + problem_),
      file(std::move(file_)),
      objectPath(std::move(objectPath_)),
      field(std::move(field_)),
      problem(std::move(problem_)) {}

void LoadContext::Fail(const std::string& problem) const {
  throw ContentError(file, objectPath, field, problem);
}

void LoadContext::Defer(std::function<void(LoadContext&)> fn) {
  // The present location is stored with the work, since the context will have moved on by the time
  // it runs. A deferred reference writes to the address of its field, so the object being read
  // must not move before then.
  _deferred.push_back({objectPath, field, object, std::move(fn)});
}

void LoadContext::RunDeferred() {
  // Deferred work may defer more (a list of references inside a struct); run until none is left.
  for (size_t i = 0; i < _deferred.size(); ++i) {
    // A copy, because the work may add entries and make the vector reallocate while it runs.
    Pending p = _deferred[i];
    objectPath = p.objectPath;
    field = p.field;
    object = p.object;
    p.fn(*this);
  }
  _deferred.clear();
}

MethodArg MethodArg::From(const Json& j) {
  MethodArg a;
  if (j.is_null()) return a;
  a.present = true;
  // Numbers and flags keep both forms: 3 becomes number 3 and text "3", true becomes number 1 and
  // text "true". A string stays text only, which lets an enumeration argument be looked up by
  // name.
  if (j.is_number()) {
    a.isNumber = true;
    a.number = j.get<double>();
    a.text = j.dump();
  } else if (j.is_boolean()) {
    a.isNumber = true;
    a.number = j.get<bool>() ? 1 : 0;
    a.text = j.get<bool>() ? "true" : "false";
  } else if (j.is_string()) {
    a.text = j.get<std::string>();
  } else {
    a.text = j.dump();
  }
  return a;
}

std::string PathOf(const Object* o) {
  if (!o) return {};
  if (auto* go = dynamic_cast<const GameObject*>(o)) return go->Path();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject()->Path();
  return {};
}

GameObject* ResolveReferencePath(const Json& j, LoadContext& ctx, std::string& path) {
  path = j.get<std::string>();
  if (!ctx.resolver) ctx.Fail("references cannot be resolved here");
  GameObject* go = ctx.resolver->Resolve(ctx.object, path);
  // Fail throws, so callers never receive null from here.
  if (!go) ctx.Fail("no object at path \"" + path + "\"");
  return go;
}

// ---- Value codecs --------------------------------------------------------------------------

static float Num(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  return j.get<float>();
}

void Codec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
  if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y]");
  out = {Num(j[0], ctx), Num(j[1], ctx)};
}
Json Codec<Vec2>::Write(const Vec2& v) { return Json::array({v.x, v.y}); }

void Codec<Vec3>::Read(const Json& j, Vec3& out, LoadContext& ctx) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y] or [x, y, z]");
  // With two elements, z is set to 0 rather than left at its former value.
  out = {Num(j[0], ctx), Num(j[1], ctx), j.size() == 3 ? Num(j[2], ctx) : 0.0f};
}
Json Codec<Vec3>::Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

static int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void Codec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    float c[4] = {1, 1, 1, 1};
    // Each step reads the two digits after position i. "#FF8000" runs for i = 0, 2 and 4, giving
    // 1, 128/255 and 0, and alpha keeps its 1; the nine-character form takes a fourth step for
    // alpha.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
      if (hi < 0 || lo < 0) ctx.Fail("bad colour \"" + s + "\"");
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour");
  out = {Num(j[0], ctx), Num(j[1], ctx), Num(j[2], ctx), j.size() == 4 ? Num(j[3], ctx) : 1.0f};
}
Json Codec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

void Codec<Rect>::Read(const Json& j, Rect& out, LoadContext& ctx) {
  if (!j.is_array() || j.size() != 4) ctx.Fail("expected [x, y, width, height]");
  out = {Num(j[0], ctx), Num(j[1], ctx), Num(j[2], ctx), Num(j[3], ctx)};
}
Json Codec<Rect>::Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

void Codec<const Sprite*>::Read(const Json& j, const Sprite*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  std::string picture;
  // The centre of the picture, unless the object form gives a pivot.
  Vec2 pivot{0.5f, 0.5f};
  if (j.is_string()) {
    picture = j.get<std::string>();
  } else if (j.is_object() && j.contains("picture") && j["picture"].is_string()) {
    picture = j["picture"].get<std::string>();
    for (auto& [k, v] : j.items()) {
      if (k == "pivot")
        Codec<Vec2>::Read(v, pivot, ctx);
      else if (k != "picture")
        ctx.Fail("unknown sprite key \"" + k + "\"");
    }
  } else {
    ctx.Fail("expected a picture name or {\"picture\": …, \"pivot\": [x, y]}");
  }
  try {
    out = Assets::Get().GetSprite(picture, pivot);
  } catch (const std::runtime_error& e) {
    // Rethrown through the context, so that the error also names the file, object and field.
    ctx.Fail(e.what());
  }
}
Json Codec<const Sprite*>::Write(const Sprite* const& s) {
  if (!s) return nullptr;
  return s->picture;
}

void Codec<const AudioClip*>::Read(const Json& j, const AudioClip*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a sound name");
  try {
    out = Assets::Get().GetClip(j.get<std::string>());
  } catch (const std::runtime_error& e) {
    ctx.Fail(e.what());
  }
}
Json Codec<const AudioClip*>::Write(const AudioClip* const& c) {
  if (!c) return nullptr;
  return c->name;
}

void Codec<Material*>::Read(const Json& j, Material*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string() || j.get<std::string>().empty()) ctx.Fail("expected a material name");
  out = Assets::Get().GetMaterial(j.get<std::string>());
}
Json Codec<Material*>::Write(Material* const& m) {
  if (!m) return nullptr;
  return m->name;
}

// ---- Descriptions and the registry -----------------------------------------------------------

const FieldDesc* TypeDesc::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodDesc* TypeDesc::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void ReadFields(const TypeDesc& desc, void* obj, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> ignored) {
  // Nested structs come back through here, so the field name grows into a path, such as
  // "items[2].size", and is put back at the end for the caller. Keys missing from the JSON leave
  // their fields untouched.
  std::string outer = ctx.field;
  for (auto& [key, value] : j.items()) {
    if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
    ctx.field = outer.empty() ? key : outer + "." + key;
    const FieldDesc* f = desc.FindField(key);
    if (!f) ctx.Fail("unknown field");
    f->read(obj, value, ctx);
  }
  ctx.field = outer;
}

Json WriteFields(const TypeDesc& desc, const void* obj) {
  Json o = Json::object();
  for (auto& f : desc.fields) o[f.name] = f.write(obj);
  return o;
}

namespace {
struct RegistryData {
  std::vector<std::unique_ptr<TypeDesc>> types;
  std::unordered_map<std::string, const TypeDesc*> byName;
  std::unordered_map<std::type_index, const TypeDesc*> byType;
};
RegistryData& Data() {
  // Built on first use, because components register from static initialisers in their own .cpp
  // files, whose order across files is not fixed.
  static RegistryData d;
  return d;
}
}  // namespace

const TypeDesc& Registry::Add(std::type_index type, std::unique_ptr<TypeDesc> d) {
  RegistryData& r = Data();
  // Taken before the move below. The description lives on the heap, so this address stays valid
  // when the list of types grows. On a repeated name the latest description wins the name lookup,
  // while a repeated type keeps its first.
  const TypeDesc* p = d.get();
  r.byName[d->name] = p;
  r.byType.emplace(type, p);
  r.types.push_back(std::move(d));
  return *p;
}

const TypeDesc* Registry::Find(std::string_view name) {
  auto& m = Data().byName;
  auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : it->second;
}

const TypeDesc* Registry::Of(const Component* c) {
  if (!c) return nullptr;
  auto& m = Data().byType;
  // Looks up the object's dynamic class exactly: a subclass that was not registered itself is not
  // found through its base.
  auto it = m.find(std::type_index(typeid(*c)));
  return it == m.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() {
  std::vector<std::string> names;
  for (auto& t : Data().types) names.push_back(t->name);
  // The list is in registration order, which may differ between builds; sorting makes the result
  // stable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace moffles
