// The type registry: each component type registers its name, a factory, its data fields by their
// scene names and the operations that animation key frames and delayed calls reach by name.
//
//   class Door : public Component {
//     static void Describe(TypeInfo<Door>& t) {
//       t.Field("_doorDirection", &Door::_doorDirection);
//       t.Method("DoorHasOpen", &Door::DoorHasOpen);
//     }
//   };
//   MOFFLES_COMPONENT(Door)   // in Door.cpp
//
// Field values are read from scene JSON by Codec<M>: numbers, flags, strings, enumerations by their
// value's text (RegisterEnum), vectors, colours, sprites, clips, materials, lists, fixed arrays,
// described structs and references by object path (resolved once every object of the scene exists).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace moffles {

using Json = nlohmann::json;

class Component;
class GameObject;
struct Sprite;
struct AudioClip;
class Material;
class AnimatorController;

// A content error: names the file, the object path and the field.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string objectPath, std::string field, std::string problem);
  std::string file, objectPath, field, problem;
};

// Resolves object paths during a load: absolute paths ("Room/DoorLeft", first the scene's roots,
// then the persistent ones) and relative ones ("." this object, "./Arm/Hand", "../Sibling").
class PathResolver {
 public:
  virtual ~PathResolver() = default;
  virtual GameObject* Resolve(GameObject* from, std::string_view path) const = 0;
};

class LoadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string field;
  GameObject* object = nullptr;  // the object whose fields are being read
  const PathResolver* resolver = nullptr;

  [[noreturn]] void Fail(const std::string& problem) const;
  // Runs after every object of the load exists; the context is restored for its errors.
  void Defer(std::function<void(LoadContext&)> fn);
  void RunDeferred();

 private:
  struct Pending {
    std::string objectPath, field;
    GameObject* object;
    std::function<void(LoadContext&)> fn;
  };
  std::vector<Pending> _deferred;
};

// ---- Enumerations by text ----------------------------------------------------------------

template <class E>
struct EnumTable {
  static std::vector<std::pair<std::string, E>>& Entries() {
    static std::vector<std::pair<std::string, E>> entries;
    return entries;
  }
};

template <class E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> entries) {
  auto& t = EnumTable<E>::Entries();
  t.clear();
  for (auto& [name, value] : entries) t.emplace_back(name, value);
}

template <class E>
bool EnumFromString(std::string_view text, E& out) {
  for (auto& [name, value] : EnumTable<E>::Entries())
    if (name == text) {
      out = value;
      return true;
    }
  return false;
}

template <class E>
const std::string& EnumToString(E value) {
  static const std::string unknown = "?";
  for (auto& [name, v] : EnumTable<E>::Entries())
    if (v == value) return name;
  return unknown;
}

// ---- Codecs --------------------------------------------------------------------------------

template <class T>
struct TypeInfo;

template <class M>
concept Described = requires(TypeInfo<M>& t) { M::Describe(t); };

template <class M>
struct Codec;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

// Reads a reference field; the target must be an object with (when T is not GameObject) a
// component of type T. Null or "" is no reference.
GameObject* ResolveReferencePath(const Json& j, LoadContext& ctx, std::string& pathOut);
std::string PathOf(const Object* o);

template <class M>
struct Codec {
  static void Read(const Json& j, M& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<M, bool>) {
      if (!j.is_boolean()) ctx.Fail("expected true or false");
      out = j.get<bool>();
    } else if constexpr (std::is_enum_v<M>) {
      if (!j.is_string()) ctx.Fail("expected the text of an enumeration value");
      if (!EnumFromString(j.get<std::string>(), out))
        ctx.Fail("unknown enumeration value \"" + j.get<std::string>() + "\"");
    } else if constexpr (std::is_integral_v<M>) {
      if (!j.is_number_integer()) ctx.Fail("expected a whole number");
      out = j.get<M>();
    } else if constexpr (std::is_floating_point_v<M>) {
      if (!j.is_number()) ctx.Fail("expected a number");
      out = j.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (!j.is_string()) ctx.Fail("expected a text");
      out = j.get<std::string>();
    } else if constexpr (IsRef<M>::value) {
      using T = typename IsRef<M>::Target;
      if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = nullptr;
        return;
      }
      if (!j.is_string()) ctx.Fail("expected an object path");
      Json copy = j;
      ctx.Defer([&out, copy](LoadContext& c) {
        std::string path;
        GameObject* go = ResolveReferencePath(copy, c, path);
        if constexpr (std::is_same_v<T, GameObject>) {
          out = go;
        } else {
          T* comp = FindComponentOf<T>(go);
          if (!comp) c.Fail("object \"" + path + "\" has no component of the expected type");
          out = comp;
        }
      });
    } else if constexpr (Described<M>) {
      ReadDescribed(j, out, ctx);
    } else {
      static_assert(sizeof(M) == 0, "no codec for this field type");
    }
  }

  static Json Write(const M& v) {
    if constexpr (std::is_enum_v<M>) {
      return EnumToString(v);
    } else if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
      return v;
    } else if constexpr (IsRef<M>::value) {
      auto* p = v.Get();
      if (!p) return nullptr;
      if constexpr (std::is_base_of_v<Object, typename IsRef<M>::Target>)
        return PathOf(p);
      else
        return PathOf(dynamic_cast<const Object*>(p));
    } else if constexpr (Described<M>) {
      return WriteDescribed(v);
    } else {
      return nullptr;
    }
  }

  template <class T>
  static T* FindComponentOf(GameObject* go);
  static void ReadDescribed(const Json& j, M& out, LoadContext& ctx);
  static Json WriteDescribed(const M& v);
};

template <class M>
struct Codec<std::vector<M>> {
  static void Read(const Json& j, std::vector<M>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    out.clear();
    out.resize(j.size());  // sized once: deferred references point into it
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      Codec<M>::Read(j[i], out[i], ctx);
    }
    ctx.field = field;
  }
  static Json Write(const std::vector<M>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<M>::Write(e));
    return a;
  }
};

template <class M, size_t N>
struct Codec<std::array<M, N>> {
  static void Read(const Json& j, std::array<M, N>& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected a list of " + std::to_string(N));
    std::string field = ctx.field;
    for (size_t i = 0; i < N; ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      Codec<M>::Read(j[i], out[i], ctx);
    }
    ctx.field = field;
  }
  static Json Write(const std::array<M, N>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<M>::Write(e));
    return a;
  }
};

#define MOFFLES_DECLARE_CODEC(T)                                 \
  template <>                                                    \
  struct Codec<T> {                                              \
    static void Read(const Json& j, T& out, LoadContext& ctx);   \
    static Json Write(T const& v);                               \
  }

MOFFLES_DECLARE_CODEC(Vec2);       // [x, y]
MOFFLES_DECLARE_CODEC(Vec3);       // [x, y] or [x, y, z]
MOFFLES_DECLARE_CODEC(Color);      // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
MOFFLES_DECLARE_CODEC(Rect);       // [x, y, width, height]
MOFFLES_DECLARE_CODEC(const Sprite*);      // "dir/name" or {"picture": "dir/name", "pivot": [px, py]}
MOFFLES_DECLARE_CODEC(const AudioClip*);   // "name" of content/audio/name.(json|wav)
MOFFLES_DECLARE_CODEC(Material*);          // a shared material by name

// ---- Type descriptions ---------------------------------------------------------------------

// The argument of an operation called by name (from a key frame or a delayed call).
struct MethodArg {
  bool present = false;
  bool isNumber = false;
  std::string text;  // the argument as written
  double number = 0;
  static MethodArg From(const Json& j);  // null: no argument
};

struct FieldDesc {
  std::string name;
  std::function<void(void*, const Json&, LoadContext&)> read;
  std::function<Json(const void*)> write;
};

struct MethodDesc {
  std::string name;
  bool takesArgument = false;
  std::function<void(void*, const MethodArg&)> call;
};

struct TypeDesc {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // null for plain structs
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;
  std::function<void*(Component*)> fromComponent;  // Component* → the described type's address
  // Checks a loaded component against the rest of its scene (what its children must be, what
  // may not appear twice); runs once every object of the load exists and fails like a field.
  std::function<void(void*, LoadContext&)> check;

  const FieldDesc* FindField(std::string_view n) const;
  const MethodDesc* FindMethod(std::string_view n) const;
};

template <class T>
struct ArgFrom {
  static bool Convert(const MethodArg& a, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      out = a.isNumber ? a.number != 0 : a.text == "true";
    } else if constexpr (std::is_enum_v<T>) {
      if (!a.isNumber) return EnumFromString(a.text, out);
      out = static_cast<T>(static_cast<int>(a.number));
    } else if constexpr (std::is_arithmetic_v<T>) {
      out = static_cast<T>(a.number);
    } else if constexpr (std::is_same_v<T, std::string>) {
      out = a.text;
    } else {
      static_assert(sizeof(T) == 0, "unsupported argument type for an operation called by name");
    }
    return true;
  }
};

template <class T>
struct TypeInfo {
  TypeDesc& desc;

  template <class M, class C>
  TypeInfo& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    desc.fields.push_back(FieldDesc{
        name,
        [member](void* obj, const Json& j, LoadContext& ctx) {
          Codec<M>::Read(j, static_cast<T*>(obj)->*member, ctx);
        },
        [member](const void* obj) { return Codec<M>::Write(static_cast<const T*>(obj)->*member); }});
    return *this;
  }

  template <class C>
  TypeInfo& Method(const char* name, void (C::*m)()) {
    desc.methods.push_back(
        MethodDesc{name, false, [m](void* obj, const MethodArg&) { (static_cast<T*>(obj)->*m)(); }});
    return *this;
  }
  template <class C, class A>
  TypeInfo& Method(const char* name, void (C::*m)(A)) {
    using Plain = std::remove_cvref_t<A>;
    desc.methods.push_back(MethodDesc{name, true, [m](void* obj, const MethodArg& a) {
                                        Plain v{};
                                        if (ArgFrom<Plain>::Convert(a, v)) (static_cast<T*>(obj)->*m)(v);
                                      }});
    return *this;
  }

  // A check of the whole loaded component, run after every object of the load exists; it reports
  // a fault with ctx.Fail, naming another object or field in ctx.objectPath / ctx.field if that
  // is where the fault lies.
  template <class F>
  TypeInfo& Check(F fn) {
    desc.check = [fn](void* obj, LoadContext& ctx) { fn(*static_cast<T*>(obj), ctx); };
    return *this;
  }

  // Takes the fields and operations of a base class described by its own Describe.
  template <class B>
  TypeInfo& Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    TypeDesc base;
    TypeInfo<B> bi{base};
    B::Describe(bi);
    for (auto& f : base.fields) {
      auto r = f.read;
      auto w = f.write;
      desc.fields.push_back(FieldDesc{
          f.name,
          [r](void* obj, const Json& j, LoadContext& ctx) {
            r(static_cast<B*>(static_cast<T*>(obj)), j, ctx);
          },
          [w](const void* obj) { return w(static_cast<const B*>(static_cast<const T*>(obj))); }});
    }
    for (auto& m : base.methods) {
      auto c = m.call;
      desc.methods.push_back(MethodDesc{m.name, m.takesArgument, [c](void* obj, const MethodArg& a) {
                                          c(static_cast<B*>(static_cast<T*>(obj)), a);
                                        }});
    }
    return *this;
  }
};

class Registry {
 public:
  template <class T>
  static const TypeDesc& Register(const char* name) {
    auto d = std::make_unique<TypeDesc>();
    d->name = name;
    d->create = [] { return std::unique_ptr<Component>(new T()); };
    d->fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    TypeInfo<T> info{*d};
    T::Describe(info);
    return Add(std::type_index(typeid(T)), std::move(d));
  }

  static const TypeDesc* Find(std::string_view name);
  static const TypeDesc* Of(const Component* c);
  static std::vector<std::string> Names();

 private:
  static const TypeDesc& Add(std::type_index type, std::unique_ptr<TypeDesc> d);
};

template <class T>
const TypeDesc& DescriptionOf() {
  static const TypeDesc desc = [] {
    TypeDesc d;
    d.name = typeid(T).name();
    TypeInfo<T> info{d};
    T::Describe(info);
    return d;
  }();
  return desc;
}

void ReadFields(const TypeDesc& desc, void* obj, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> ignored = {});
Json WriteFields(const TypeDesc& desc, const void* obj);

template <class M>
void Codec<M>::ReadDescribed(const Json& j, M& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an object");
  ReadFields(DescriptionOf<M>(), &out, j, ctx);
}
template <class M>
Json Codec<M>::WriteDescribed(const M& v) {
  return WriteFields(DescriptionOf<M>(), &v);
}

}  // namespace moffles

#include "platform/GameObject.h"

namespace moffles {
template <class M>
template <class T>
T* Codec<M>::FindComponentOf(GameObject* go) {
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace moffles

#define MOFFLES_CONCAT_(a, b) a##b
#define MOFFLES_CONCAT(a, b) MOFFLES_CONCAT_(a, b)
// Registers a component type under its class name; put it in the type's .cpp file.
#define MOFFLES_COMPONENT(T)                                                   \
  [[maybe_unused]] static const ::moffles::TypeDesc& MOFFLES_CONCAT(           \
      moffles_registered_, __LINE__) = ::moffles::Registry::Register<T>(#T)
