/*
 * Builds and queries class and array objects in memory. Add copies names into the graph's arena
 * and appends a member; Find looks one up by name, Get turns a missing one into a FormatError, and
 * the typed getters go through Typed, which adds the class and member name to conversion errors.
 * Expect and ExpectIn compare a whole declaration with what a mapping wants, while HasLayout
 * answers the cheaper question whether an object still matches the layout it was made from.
 */
#include "engine/format/NrbfObject.h"

#include "engine/format/NrbfError.h"

namespace engine::nrbf {

// Does not look for an existing member of the same name; with duplicates, Find returns the one
// added first. Use the returned reference before the next Add, since growing the list may move its
// members.
Member& ClassObject::Add(std::string_view memberName, const TypeInfo& type, Value value) {
  TypeInfo kept = type;
  // The caller's views may point at temporary text, so each is replaced by a view of the arena's
  // copy before the member is stored.
  kept.typeName = arena_->Keep(type.typeName);
  kept.library = arena_->Keep(type.library);
  members.push_back(Member{arena_->Keep(memberName), kept, value});
  return members.back();
}

Member& ClassObject::Add(std::string_view memberName, Value value) {
  TypeInfo type;
  if (value.IsPrimitive()) {
    type = TypeInfo::Primitive(value.Primitive());
  } else if (value.IsString()) {
    type = TypeInfo::String();
  } else {
    // A class or array value does not say how the member was declared, for example as Object or as
    // a specific class, so the caller has to state it.
    throw FormatError("member '" + std::string(memberName) + "' of class '" + std::string(name) + "' holds " +
                      value.Describe() + "; give its declared type");
  }
  return Add(memberName, type, value);
}

const Member* ClassObject::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

Member* ClassObject::Find(std::string_view memberName) {
  for (Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

const Value& ClassObject::Get(std::string_view memberName) const {
  const Member* m = Find(memberName);
  if (m == nullptr)
    throw FormatError("class '" + std::string(name) + "' has no member '" + std::string(memberName) + "'");
  return m->value;
}

// Get stays outside the try because its error already names the class and member; only conversion
// errors are wrapped. decltype(auto) keeps a getter's reference result a reference.
template <typename Getter>
decltype(auto) ClassObject::Typed(std::string_view memberName, Getter getter) const {
  const Value& v = Get(memberName);
  try {
    return getter(v);
  } catch (const FormatError& e) {
    throw FormatError("member '" + std::string(memberName) + "' of class '" + std::string(name) +
                      "': " + e.what());
  }
}

bool ClassObject::GetBoolean(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsBoolean(); });
}
std::int32_t ClassObject::GetInt32(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsInt32(); });
}
std::int64_t ClassObject::GetInt64(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsInt64(); });
}
float ClassObject::GetSingle(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsSingle(); });
}
double ClassObject::GetDouble(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsDouble(); });
}
std::string_view ClassObject::GetString(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsString(); });
}
std::optional<std::string_view> ClassObject::GetStringOrNull(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsStringOrNull(); });
}
// The lambda spells out its reference return type because plain deduction would return a
// ClassObject by value, and objects cannot be copied.
const ClassObject& ClassObject::GetClass(std::string_view n) const {
  return Typed(n, [](const Value& v) -> const ClassObject& { return v.AsClass(); });
}
const ClassObject* ClassObject::GetClassOrNull(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsClassOrNull(); });
}
const ArrayObject& ClassObject::GetArray(std::string_view n) const {
  return Typed(n, [](const Value& v) -> const ArrayObject& { return v.AsArray(); });
}
const ArrayObject* ClassObject::GetArrayOrNull(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsArrayOrNull(); });
}

// Checks go from name to member count to each member in order. The count comes before the loop so
// that members[i] exists for every expected index.
void ClassObject::Expect(std::string_view className, std::span<const MemberSpec> expected) const {
  if (!SameTypeName(name, className)) {
    throw FormatError("expected class '" + std::string(className) + "', found '" + std::string(name) + "'");
  }
  if (members.size() != expected.size()) {
    throw FormatError("class '" + std::string(name) + "' has " + std::to_string(members.size()) +
                      " members, expected " + std::to_string(expected.size()));
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Member& m = members[i];
    if (m.name != expected[i].name) {
      throw FormatError("class '" + std::string(name) + "' member " + std::to_string(i) + " is '" +
                        std::string(m.name) + "', expected '" + std::string(expected[i].name) + "'");
    }
    if (!m.type.Matches(expected[i].type)) {
      throw FormatError("member '" + std::string(m.name) + "' of class '" + std::string(name) +
                        "' is declared " + m.type.Describe() + ", expected " + expected[i].type.Describe());
    }
  }
}

void ClassObject::ExpectIn(std::string_view libraryName, std::string_view className,
                           std::span<const MemberSpec> expected) const {
  Expect(className, expected);
  if (!SameLibrary(library, libraryName)) {
    throw FormatError("class '" + std::string(className) + "' comes from library '" + std::string(library) +
                      "', expected '" + std::string(libraryName) + "'");
  }
}

// Values are ignored. The count catches members added later, and the loop catches a name or type
// changed through the public fields.
bool ClassObject::HasLayout(const ClassLayout* layout) const {
  if (layout == nullptr || layout_ != layout) return false;
  // Compares addresses, not characters: equal text stored elsewhere counts as different. A false
  // result therefore does not prove that the declarations differ, only that a full check is
  // needed.
  auto same = [](std::string_view a, std::string_view b) {
    return a.data() == b.data() && a.size() == b.size();
  };
  if (!same(name, layout->name) || !same(library, layout->library) ||
      members.size() != layout->members.size())
    return false;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    const MemberSpec& want = layout->members[i];
    if (!same(m.name, want.name) || m.type.binary != want.type.binary ||
        m.type.primitive != want.type.primitive || !same(m.type.typeName, want.type.typeName) ||
        !same(m.type.library, want.type.library))
      return false;
  }
  return true;
}

// With three items, indexes 0 to 2 are accepted and 3 throws.
const Value& ArrayObject::At(std::size_t index) const {
  if (index >= items.size()) {
    throw FormatError("array index " + std::to_string(index) + " out of range (size " +
                      std::to_string(items.size()) + ")");
  }
  return items[index];
}

}  // namespace engine::nrbf
