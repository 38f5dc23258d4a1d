#include "engine/format/NrbfObject.h"

#include "engine/format/NrbfError.h"

namespace engine::nrbf {

Member& ClassObject::Add(std::string memberName, TypeInfo type, Value value) {
  members.push_back(Member{std::move(memberName), std::move(type), std::move(value)});
  return members.back();
}

Member& ClassObject::Add(std::string memberName, Value value) {
  TypeInfo type;
  if (value.IsPrimitive()) {
    type = TypeInfo::Primitive(value.Primitive());
  } else if (value.IsString()) {
    type = TypeInfo::String();
  } else {
    throw FormatError("member '" + memberName + "' of class '" + name + "' holds " + value.Describe() +
                      "; give its declared type");
  }
  return Add(std::move(memberName), std::move(type), std::move(value));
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
  if (m == nullptr) throw FormatError("class '" + name + "' has no member '" + std::string(memberName) + "'");
  return m->value;
}

template <typename Getter>
decltype(auto) ClassObject::Typed(std::string_view memberName, Getter getter) const {
  const Value& v = Get(memberName);
  try {
    return getter(v);
  } catch (const FormatError& e) {
    throw FormatError("member '" + std::string(memberName) + "' of class '" + name + "': " + e.what());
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
const std::string& ClassObject::GetString(std::string_view n) const {
  return Typed(n, [](const Value& v) -> const std::string& { return v.AsString(); });
}
const std::string* ClassObject::GetStringOrNull(std::string_view n) const {
  return Typed(n, [](const Value& v) { return v.AsStringOrNull(); });
}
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

void ClassObject::Expect(std::string_view className, const std::vector<MemberSpec>& expected) const {
  if (name != className) {
    throw FormatError("expected class '" + std::string(className) + "', found '" + name + "'");
  }
  if (members.size() != expected.size()) {
    throw FormatError("class '" + name + "' has " + std::to_string(members.size()) + " members, expected " +
                      std::to_string(expected.size()));
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Member& m = members[i];
    if (m.name != expected[i].name) {
      throw FormatError("class '" + name + "' member " + std::to_string(i) + " is '" + m.name +
                        "', expected '" + expected[i].name + "'");
    }
    if (!(m.type == expected[i].type)) {
      throw FormatError("member '" + m.name + "' of class '" + name + "' is declared " + m.type.Describe() +
                        ", expected " + expected[i].type.Describe());
    }
  }
}

const Value& ArrayObject::At(std::size_t index) const {
  if (index >= items.size()) {
    throw FormatError("array index " + std::to_string(index) + " out of range (size " +
                      std::to_string(items.size()) + ")");
  }
  return items[index];
}

}  // namespace engine::nrbf
