/*
 * Turns one Reflect listing per type into type-erased load, copy and dump functions. FieldsBuilder
 * records a FieldInfo for each member, whose functions forward to the FieldTraits of the member's
 * type; traits for vectors, maps and records call the traits of their elements in turn. Handled
 * types keep their fields in a TypeInfo linked to its base, built on first use by ENGINE_REGISTER,
 * and records use the cached list of RecordFields. A LoadContext passes through every load, and
 * its RunFixups must follow once the objects exist.
 */
#pragma once
// Field reflection. Each component, data asset and plain record lists its saved fields once, in a static
// Reflect(FieldsBuilder<T>&). The same list loads content JSON, copies fields in Instantiate (remapping
// references into the copied tree) and dumps state for debugging.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/Quote.h"
#include "engine/object/Handle.h"

namespace engine {

using Json = nlohmann::json;
class Object;

// Bad content: the message names the file and the place inside it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a load is in a content file, and what must wait until the whole file has been read.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& what) const;
  std::string Where() const;
  const std::string& file() const { return file_; }

  // Adds one path segment for the lifetime of a block. Scopes must nest, because the destructor
  // drops whatever segment is last. Fail builds its message before the exception unwinds them, so
  // the full path is still there.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.path_.push_back(std::move(segment)); }
    // Array positions become text, so element 2 of "points" reads as points/2.
    Scope(LoadContext& ctx, size_t index) : Scope(ctx, std::to_string(index)) {}
    ~Scope() { ctx_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };

  // References inside a file are resolved once every object of the file exists.
  void Defer(std::function<void()> fixup);
  // Call while the loaded values are still at the addresses they were loaded at: the fixup of a
  // Ref field holds a raw pointer to that field and a reference to this context.
  void RunFixups();
  void DefineId(const std::string& id, Object* object);
  Object* FindId(const std::string& id) const;

 private:
  std::string file_;
  std::vector<std::string> path_;
  std::unordered_map<std::string, Object*> ids_;
  // The path is copied when the fixup is queued, since the scopes that formed it are gone by the
  // time it runs.
  struct Fixup {
    std::vector<std::string> path;
    std::function<void()> run;
  };
  std::vector<Fixup> fixups_;
};

// What an Instantiate copied, mapped to its copy.
class CopyContext {
 public:
  void Map(const Handled* source, Handled* copy) { map_[source] = copy; }
  // A target that was not copied maps to itself, so a reference leading out of the copied tree
  // still points at the original, while one inside it points at the copy.
  Handled* Remap(Handled* target) const {
    auto it = map_.find(target);
    return it == map_.end() ? target : it->second;
  }

 private:
  std::unordered_map<const Handled*, Handled*> map_;
};

// The void pointers must point at exactly the class whose Reflect listed the field, because the
// functions static_cast them back to it without a check.
struct FieldInfo {
  std::string name;
  std::function<void(void* self, const Json&, LoadContext&)> load;
  std::function<void(const void* source, void* copy, const CopyContext&)> copy;
  std::function<Json(const void* self)> dump;
};

// Left undefined here, so listing a member of an unsupported type fails to compile. Enable gives
// partial specializations a place for their enable_if condition.
template <class V, class Enable = void>
struct FieldTraits;  // Load(json, V&, ctx), Copy(const V&, V&, ctx), Dump(const V&)

template <class T>
class FieldsBuilder {
 public:
  explicit FieldsBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
  template <class V>
  FieldsBuilder& Field(const char* name, V T::*member) {
    // The lambdas capture only the pointer to member, so one FieldInfo serves all instances of T.
    fields_.push_back(FieldInfo{
        name,
        [member](void* self, const Json& j, LoadContext& ctx) {
          FieldTraits<V>::Load(j, static_cast<T*>(self)->*member, ctx);
        },
        [member](const void* src, void* dst, const CopyContext& ctx) {
          FieldTraits<V>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
        },
        [member](const void* self) { return FieldTraits<V>::Dump(static_cast<const T*>(self)->*member); }});
    return *this;
  }

 private:
  // Refers to the caller's vector, which must outlive the builder.
  std::vector<FieldInfo>& fields_;
};

// A type that merely inherits a Reflect taking FieldsBuilder<Base>& does not qualify, as
// FieldsBuilder<T> is an unrelated type. Base fields are therefore not listed again under the
// derived type.
template <class T>
concept Reflected = requires(FieldsBuilder<T>& b) { T::Reflect(b); };

// Loads an object of named fields into `self`; unknown names are errors.
void LoadFields(const std::vector<const FieldInfo*>& fields, void* self, const Json& j, LoadContext& ctx);
Json DumpFields(const std::vector<const FieldInfo*>& fields, const void* self);

// The per-frame steps a component type overrides, one bit each; the frame loop calls a component only for
// these. StepMaskOf<T> finds them for component types (Component.h); other types have none.
enum StepMaskBits : uint8_t {
  kFixedUpdateStep = 1,
  kUpdateStep = 2,
  kLateUpdateStep = 4,
  kApplicationPauseStep = 8,
  // The four bits together: 1 + 2 + 4 + 8 = 15.
  kAllSteps = 15
};
template <class T, class Enable = void>
struct StepMaskOf {
  static constexpr uint8_t value = 0;
};

// Type information of a component or data asset (things that live behind a handle).
class TypeInfo {
 public:
  using Factory = std::function<std::unique_ptr<Handled>()>;
  using Cast = void* (*)(Handled*);
  // base is kept as a plain pointer, so it must outlive this object; MakeTypeInfo passes the
  // static object from Base::StaticType().
  TypeInfo(std::string name, const TypeInfo* base, Factory factory, Cast cast)
      : name_(std::move(name)), base_(base), factory_(std::move(factory)), cast_(cast) {}

  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(factory_); }
  // Check CanCreate first: calling an empty std::function throws std::bad_function_call.
  std::unique_ptr<Handled> Create() const { return factory_(); }
  // What StepMaskOf found for the type Create() makes.
  uint8_t stepMask() const { return stepMask_; }
  void SetStepMask(uint8_t mask) { stepMask_ = mask; }

  // Holds the fields this type declares itself. Inherited ones are reached through base().
  std::vector<FieldInfo>& ownFields() { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;

  void LoadFields(Handled& target, const Json& j, LoadContext& ctx) const;
  void CopyFields(const Handled& source, Handled& copy, const CopyContext& ctx) const;
  Json DumpFields(const Handled& target) const;

 private:
  std::string name_;
  const TypeInfo* base_;
  Factory factory_;
  // Goes from Handled* to the declaring class before the address is erased to void*, so any offset
  // between the two is applied.
  Cast cast_;
  uint8_t stepMask_ = 0;
  std::vector<FieldInfo> fields_;
};

class TypeRegistry {
 public:
  // Keeps the pointer, so the TypeInfo must live as long as the registry. ENGINE_REGISTER passes a
  // static one.
  static void Register(const TypeInfo* type);
  static const TypeInfo* Find(std::string_view name);
  // Sorted by name, since the registry is an ordered map.
  static std::vector<const TypeInfo*> All();
};

template <class T, class Base>
TypeInfo MakeTypeInfo(const char* name) {
  TypeInfo::Factory factory;
  // An abstract type, or one without a default constructor, keeps an empty factory. CanCreate then
  // reports false and AddComponentByType returns null for it.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    factory = [] { return std::unique_ptr<Handled>(new T()); };
  // Calling Base::StaticType() here makes sure the base's information is built before the derived
  // type links to it.
  TypeInfo info(name, &Base::StaticType(), std::move(factory),
                [](Handled* h) -> void* { return static_cast<T*>(h); });
  info.SetStepMask(StepMaskOf<T>::value);
  if constexpr (Reflected<T>) {
    FieldsBuilder<T> b(info.ownFields());
    T::Reflect(b);
  }
  return info;
}

// Enumerations load from their number or, when names are declared with ENGINE_ENUM_NAMES, by name.
template <class E>
struct EnumNames {
  static constexpr bool declared = false;
};

// Takes pairs such as {"Open", DoorState::Open}. Use it at global scope or inside namespace
// engine, since a template can only be specialized in a namespace that encloses it. The
// specialization must be visible before the traits of that enumeration are first used.
#define ENGINE_ENUM_NAMES(E, ...)                                              \
  template <>                                                                  \
  struct engine::EnumNames<E> {                                                \
    static constexpr bool declared = true;                                     \
    static const std::vector<std::pair<const char*, E>>& Names() {             \
      static const std::vector<std::pair<const char*, E>> names{__VA_ARGS__};  \
      return names;                                                            \
    }                                                                          \
  };

// ---- field traits for the value kinds the game uses ----

template <>
struct FieldTraits<bool> {
  static void Load(const Json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
  static void Copy(const bool& s, bool& d, const CopyContext&) { d = s; }
  static Json Dump(const bool& v) { return v; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Load(const Json& j, V& v, LoadContext& ctx) {
    // A number written with a fraction, even 3.0, is stored as floating point and is refused here.
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    if constexpr (std::is_signed_v<V>) {
      auto x = j.get<int64_t>();
      // Compared at 64 bits before narrowing: for int8_t, 200 is above 127 and fails instead of
      // wrapping to -56.
      if (x < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
          x > static_cast<int64_t>(std::numeric_limits<V>::max()))
        ctx.Fail("number out of range");
      v = static_cast<V>(x);
    } else {
      // The JSON parser stores whole numbers of zero or more as unsigned, so a negative one falls
      // to the else branch. For uint8_t, 300 is above 255 and fails.
      if (j.is_number_unsigned()) {
        auto x = j.get<uint64_t>();
        if (x > static_cast<uint64_t>(std::numeric_limits<V>::max())) ctx.Fail("number out of range");
        v = static_cast<V>(x);
      } else {
        ctx.Fail("expected a number of zero or more");
      }
    }
  }
  static void Copy(const V& s, V& d, const CopyContext&) { d = s; }
  static Json Dump(const V& v) { return v; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Load(const Json& j, V& v, LoadContext& ctx) {
    // Whole numbers are accepted too, so 2 loads like 2.0.
    if (!j.is_number()) ctx.Fail("expected a number");
    v = j.get<V>();
  }
  static void Copy(const V& s, V& d, const CopyContext&) { d = s; }
  static Json Dump(const V& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static void Load(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    v = j.get<std::string>();
  }
  static void Copy(const std::string& s, std::string& d, const CopyContext&) { d = s; }
  static Json Dump(const std::string& v) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static void Load(const Json& j, E& v, LoadContext& ctx) {
    if (j.is_string()) {
      if constexpr (EnumNames<E>::declared) {
        // Names must match exactly, including case. Fail does not return, so text input does not
        // reach the numeric path below.
        for (auto& [name, value] : EnumNames<E>::Names())
          if (j.get<std::string>() == name) {
            v = value;
            return;
          }
        ctx.Fail("unknown name " + Quote(j.get<std::string>()));
      } else {
        ctx.Fail("expected the number of an enumeration member");
      }
    }
    U raw{};
    // Uses the integer traits of the underlying type for the range check. The value is not
    // compared with the declared names, so combined flags can be loaded as a number.
    FieldTraits<U>::Load(j, raw, ctx);
    v = static_cast<E>(raw);
  }
  static void Copy(const E& s, E& d, const CopyContext&) { d = s; }
  static Json Dump(const E& v) {
    // A value without a declared name falls through and is written as its number, which Load
    // accepts as well.
    if constexpr (EnumNames<E>::declared) {
      for (auto& [name, value] : EnumNames<E>::Names())
        if (value == v) return name;
    }
    return static_cast<U>(v);
  }
};

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Load(const Json& j, V& v, LoadContext& ctx) {
    // The length must match exactly: a vec3 refuses both two and four numbers.
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) {
      if (!j[i].is_number()) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
      v[i] = j[i].get<float>();
    }
  }
  static void Copy(const V& s, V& d, const CopyContext&) { d = s; }
  static Json Dump(const V& v) {
    Json a = Json::array();
    for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

// Rotations: [x, y, z] Euler degrees, or {"quat": [x, y, z, w]}.
template <>
struct FieldTraits<glm::quat> {
  static void Load(const Json& j, glm::quat& v, LoadContext& ctx);
  static void Copy(const glm::quat& s, glm::quat& d, const CopyContext&) { d = s; }
  static Json Dump(const glm::quat& v);
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static void Load(const Json& j, std::vector<V>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    // Clearing first gives each element fresh defaults, so a field left out of a record does not
    // keep an old value.
    v.clear();
    // Sized once before any element loads, because a Ref inside an element defers a fixup holding
    // its address. Growing the vector during the loop could move elements and leave those
    // addresses dangling.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope scope(ctx, i);
      FieldTraits<V>::Load(j[i], v[i], ctx);
    }
  }
  static void Copy(const std::vector<V>& s, std::vector<V>& d, const CopyContext& ctx) {
    d.resize(s.size());
    // Copies element by element instead of assigning the vector, so that references inside are
    // remapped through ctx.
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(s[i], d[i], ctx);
  }
  static Json Dump(const std::vector<V>& v) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(FieldTraits<V>::Dump(x));
    return a;
  }
};

template <class V>
struct FieldTraits<std::map<std::string, V>> {
  static void Load(const Json& j, std::map<std::string, V>& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    v.clear();
    for (auto& [key, value] : j.items()) {
      LoadContext::Scope scope(ctx, key);
      // v[key] creates the entry and loads it in place. Map entries do not move when others are
      // added, so addresses held by deferred fixups stay valid.
      FieldTraits<V>::Load(value, v[key], ctx);
    }
  }
  static void Copy(const std::map<std::string, V>& s, std::map<std::string, V>& d, const CopyContext& ctx) {
    d.clear();
    for (auto& [key, value] : s) FieldTraits<V>::Copy(value, d[key], ctx);
  }
  static Json Dump(const std::map<std::string, V>& v) {
    Json o = Json::object();
    for (auto& [key, value] : v) o[key] = FieldTraits<V>::Dump(value);
    return o;
  }
};

// Plain records (structs with a static Reflect) load from an object of their fields.
template <class S>
const std::vector<const FieldInfo*>& RecordFields() {
  // Built on first use and then left unchanged. The pointers collected below aim into this vector,
  // so it must be complete before they are taken and must not grow afterwards.
  static const std::vector<FieldInfo> own = [] {
    std::vector<FieldInfo> f;
    FieldsBuilder<S> b(f);
    S::Reflect(b);
    return f;
  }();
  static const std::vector<const FieldInfo*> all = [] {
    std::vector<const FieldInfo*> p;
    for (auto& f : own) p.push_back(&f);
    return p;
  }();
  return all;
}

// Handled types are excluded because they have identity and load through their TypeInfo, which
// also covers base classes. A record has just the fields its own Reflect lists.
template <class S>
struct FieldTraits<S, std::enable_if_t<Reflected<S> && !std::is_base_of_v<Handled, S>>> {
  static void Load(const Json& j, S& v, LoadContext& ctx) { LoadFields(RecordFields<S>(), &v, j, ctx); }
  static void Copy(const S& s, S& d, const CopyContext& ctx) {
    // Goes through each field's traits, so a Ref nested in a record is remapped too.
    for (const FieldInfo* f : RecordFields<S>()) f->copy(&s, &d, ctx);
  }
  static Json Dump(const S& v) { return DumpFields(RecordFields<S>(), &v); }
};

}  // namespace engine

// Declares the type hooks of a component or data asset class; ENGINE_REGISTER in its source file defines them.
#define ENGINE_TYPE(T)                                                        \
 public:                                                                      \
  static const ::engine::TypeInfo& StaticType();                              \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                                              \
 private:                                                                     \
  template <class, class>                                                     \
  friend struct ::engine::StepMaskOf;                                         \
                                                                              \
 private:

// Defines the type hooks and registers the type under `name` (the name content files use).
#define ENGINE_REGISTER(T, Base, name)                                                 \
  const ::engine::TypeInfo& T::StaticType() {                                          \
    static const ::engine::TypeInfo info = ::engine::MakeTypeInfo<T, Base>(name);      \
    return info;                                                                       \
  }                                                                                    \
  namespace {                                                                          \
  [[maybe_unused]] const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = [] {    \
    ::engine::TypeRegistry::Register(&T::StaticType());                                \
    return true;                                                                       \
  }();                                                                                 \
  }

// Two levels are needed because ## pastes its operands unexpanded. The outer macro expands
// __COUNTER__ first, so each registration in a source file gets its own variable name.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
