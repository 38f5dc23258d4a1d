#pragma once
// Calls that a scene binds to its controls: "press this button, call that operation of that component".
// Component types list the operations a scene may bind once, by name, with at most one argument (bool,
// whole number, number, text or a named enumerator), and content then names them:
//   "onClick": [{"target": {"ref": "menu"}, "method": "ActivateGameScene", "argument": "false"}]
// The method is the operation's name, or "Type.Operation" when several components of the target carry one
// of that name; "SetActive" (with "true" or "false") switches the target object itself. A call that names
// nothing that exists is logged when it runs; content tests check every bound call with Resolves().
#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {

class Operations {
 public:
  // Runs the operation on `self` with the argument's text; false when the text is not a value of the
  // operation's argument type.
  using Call = std::function<bool(Component& self, const std::string& argument)>;

  static void Register(const TypeInfo& type, std::string name, Call call);
  // The operation of that name on the type or the nearest base that has one.
  static const Call* Find(const TypeInfo& type, std::string_view name);

  template <class T, class R, class... A>
  static void Add(const char* name, R (T::*op)(A...)) {
    static_assert(sizeof...(A) <= 1, "a bound operation takes at most one argument");
    Register(T::StaticType(), name, [op](Component& c, const std::string& argument) -> bool {
      T* self = dynamic_cast<T*>(&c);
      if (self == nullptr) return false;
      if constexpr (sizeof...(A) == 0) {
        (self->*op)();
        return true;
      } else {
        return InvokeWith<T, R, A...>(*self, op, argument);
      }
    });
  }

  // An operation written as a function of the component and one argument (for overloads and defaults).
  template <class T, class A, class F>
  static void AddCall(const char* name, F fn) {
    Register(T::StaticType(), name, [fn](Component& c, const std::string& argument) -> bool {
      T* self = dynamic_cast<T*>(&c);
      A value{};
      if (self == nullptr || !Parse(argument, value)) return false;
      fn(*self, value);
      return true;
    });
  }

  // The argument's text as a value of V.
  template <class V>
  static bool Parse(const std::string& text, V& out) {
    if constexpr (std::is_same_v<V, bool>) {
      if (text != "true" && text != "false") return false;
      out = text == "true";
      return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
      out = text;
      return true;
    } else if constexpr (std::is_enum_v<V>) {
      if constexpr (EnumNames<V>::declared) {
        for (const auto& [n, v] : EnumNames<V>::Names())
          if (text == n) {
            out = v;
            return true;
          }
      }
      std::underlying_type_t<V> raw{};
      if (!Parse(text, raw)) return false;
      out = static_cast<V>(raw);
      return true;
    } else if constexpr (std::is_integral_v<V>) {
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
      return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    } else if constexpr (std::is_floating_point_v<V>) {
      try {
        size_t used = 0;
        out = static_cast<V>(std::stod(text, &used));
        return used == text.size();
      } catch (const std::exception&) {
        return false;
      }
    } else {
      static_assert(sizeof(V) == 0, "unsupported argument type of a bound operation");
    }
  }

 private:
  template <class T, class R, class A>
  static bool InvokeWith(T& self, R (T::*op)(A), const std::string& argument) {
    std::decay_t<A> value{};
    if (!Parse(argument, value)) return false;
    (self.*op)(value);
    return true;
  }
};

// One bound call of a control.
struct PersistentCall {
  Ref<Object> target;
  std::string method;
  std::string argument;

  static void Reflect(FieldsBuilder<PersistentCall>& b) {
    b.Field("target", &PersistentCall::target)
        .Field("method", &PersistentCall::method)
        .Field("argument", &PersistentCall::argument);
  }

  // The component of the target that has the operation, and the operation; false when either is missing.
  bool Resolve(Component*& component, const Operations::Call*& call) const;
  bool Resolves() const {
    Component* c = nullptr;
    const Operations::Call* op = nullptr;
    return (method == kSetActive && target) || Resolve(c, op);
  }
  static constexpr const char* kSetActive = "SetActive";

  // Runs it; a call that does not resolve, or whose argument does not fit, is logged and does nothing.
  void Invoke() const;
};

}  // namespace engine

// Lists the operations of T that scenes may bind: ENGINE_OPERATIONS(MainMenuManager, ENGINE_OP(Reset), ...).
#define ENGINE_OPERATIONS(T, ...)                                                   \
  namespace {                                                                       \
  [[maybe_unused]] const bool ENGINE_CONCAT(engine_operations_, __COUNTER__) = [] { \
    using OperationsOwner = T;                                                      \
    __VA_ARGS__;                                                                    \
    return true;                                                                    \
  }();                                                                              \
  }
#define ENGINE_OP(name) ::engine::Operations::Add(#name, &OperationsOwner::name)
// An overloaded operation: the member's exact type picks the overload.
#define ENGINE_OP_AS(name, signature) \
  ::engine::Operations::Add(#name, static_cast<signature>(&OperationsOwner::name))
