/*
 * Keeps a table of operations by type and name, and runs the calls that content binds to them.
 * Invoke resolves the target and method to a component and a table entry, then hands over the
 * argument's text; each failure ends in a log line.
 */
#include "engine/ui/PersistentCall.h"

#include <map>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Built on first use, because ENGINE_OPERATIONS registers during static initialisation, possibly
// before this file's own globals would exist.
std::map<std::pair<const TypeInfo*, std::string>, Operations::Call, std::less<>>& Table() {
  static std::map<std::pair<const TypeInfo*, std::string>, Operations::Call, std::less<>> table;
  return table;
}

}  // namespace

void Operations::Register(const TypeInfo& type, std::string name, Call call) {
  // Registering the same type and name again replaces the earlier call.
  Table()[{&type, std::move(name)}] = std::move(call);
}

const Operations::Call* Operations::Find(const TypeInfo& type, std::string_view name) {
  // Walks from the type itself to its bases, so a derived type's entry hides a base's.
  for (const TypeInfo* t = &type; t != nullptr; t = t->base()) {
    auto it = Table().find(std::make_pair(t, std::string(name)));
    if (it != Table().end()) return &it->second;
  }
  return nullptr;
}

bool PersistentCall::Resolve(Component*& component, const Operations::Call*& call) const {
  Object* object = target.get();
  if (object == nullptr) return false;
  std::string_view typeName, operation = method;
  // "Door.Open" looks for Open only on components whose type or a base is named Door; without a
  // dot every component is a candidate and the first with the operation wins.
  if (const size_t dot = method.rfind('.'); dot != std::string::npos) {
    typeName = std::string_view(method).substr(0, dot);
    operation = std::string_view(method).substr(dot + 1);
  }
  for (const auto& c : object->components()) {
    if (!typeName.empty()) {
      bool named = false;
      for (const TypeInfo* t = &c->GetType(); t && !named; t = t->base()) named = t->name() == typeName;
      if (!named) continue;
    }
    if (const Operations::Call* found = Operations::Find(c->GetType(), operation)) {
      component = c.get();
      call = found;
      return true;
    }
  }
  return false;
}

void PersistentCall::Invoke() const {
  // Comes before the component lookup, so a live target's components never receive this name; with
  // no target it falls through to the error below.
  if (method == kSetActive && target) {
    bool active = false;
    if (Operations::Parse(argument, active))
      target->SetActive(active);
    else
      Log::Error("Bound call SetActive cannot take the argument \"" + argument + "\"");
    return;
  }
  Component* component = nullptr;
  const Operations::Call* call = nullptr;
  if (!Resolve(component, call)) {
    Log::Error("Bound call " + method + " names no operation of " +
               (target ? target->name() : std::string("a missing object")));
    return;
  }
  if (!(*call)(*component, argument))
    Log::Error("Bound call " + method + " cannot take the argument \"" + argument + "\"");
}

}  // namespace engine
