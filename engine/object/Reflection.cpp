/*
 * Carries out the loading, copying and dumping that the field lists describe, and keeps the
 * registry of types by name. During a load the LoadContext tracks the current place for error
 * messages, collects ids and queues fixups; RunFixups then settles what had to wait. TypeInfo
 * methods walk from the concrete type through its bases, while the free LoadFields and DumpFields
 * work on the flat list of a plain record.
 */
#include "engine/object/Reflection.h"

#include <algorithm>
#include <map>

#include "engine/log/Quote.h"
#include "engine/math/Mathf.h"

namespace engine {

// For the file "door.json" and the path "parts", "0" this gives "door.json: /parts/0".
std::string LoadContext::Where() const {
  std::string where = file_ + ": /";
  for (size_t i = 0; i < path_.size(); ++i) {
    if (i) where += '/';
    where += Printable(path_[i]);  // keys are the file's own text
  }
  return where;
}

void LoadContext::Fail(const std::string& what) const { throw ContentError(Where() + ": " + what); }

void LoadContext::Defer(std::function<void()> fixup) { fixups_.push_back(Fixup{path_, std::move(fixup)}); }

void LoadContext::RunFixups() {
  // Fixups may add fixups (a template loaded on the way); run until none is left.
  for (size_t i = 0; i < fixups_.size(); ++i) {
    auto saved = path_;
    path_ = fixups_[i].path;
    auto run = std::move(fixups_[i].run);
    run();
    path_ = std::move(saved);
  }
  fixups_.clear();
}

void LoadContext::DefineId(const std::string& id, Object* object) {
  // emplace leaves an existing entry alone and reports false, which is how a repeated id is
  // caught.
  if (!ids_.emplace(id, object).second) Fail("the id " + Quote(id) + " is used twice");
}

Object* LoadContext::FindId(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

void LoadFields(const std::vector<const FieldInfo*>& fields, void* self, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an object of fields");
  for (auto& item : j.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo* f) { return f->name == key; });
    if (it == fields.end()) ctx.Fail("unknown field " + Quote(key));
    LoadContext::Scope scope(ctx, key);
    (*it)->load(self, value, ctx);
  }
}

Json DumpFields(const std::vector<const FieldInfo*>& fields, const void* self) {
  Json o = Json::object();
  for (const FieldInfo* f : fields) o[f->name] = f->dump(self);
  return o;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

// The derived type is searched before its bases, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

void TypeInfo::LoadFields(Handled& target, const Json& j, LoadContext& ctx) const {
  if (!j.is_object()) ctx.Fail("expected an object of fields");
  auto loadOne = [&](const std::string& key, const Json& value) {
    for (const TypeInfo* t = this; t; t = t->base_)
      for (auto& f : t->fields_)
        if (f.name == key) {
          LoadContext::Scope scope(ctx, key);
          // The accessors cast the void pointer to the class that declared the field, so the
          // pointer must come from that same class's cast_ and not from the concrete type's.
          f.load(t->cast_(&target), value, ctx);
          return;
        }
    ctx.Fail("unknown field " + Quote(key) + " of " + name_);
  };
  for (auto& item : j.items()) {
    const std::string& key = item.key();
    if (key == "type" || key == "enabled") continue;
    if (key != "fields") {
      loadOne(key, item.value());
      continue;
    }
    // Fields whose names clash with the node's own keys ("type", "enabled") are written inside "fields".
    LoadContext::Scope scope(ctx, "fields");
    if (!item.value().is_object()) ctx.Fail("expected an object of fields");
    for (auto& inner : item.value().items()) loadOne(inner.key(), inner.value());
  }
}

void TypeInfo::CopyFields(const Handled& source, Handled& copy, const CopyContext& ctx) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    if (t->fields_.empty()) continue;
    void* src = t->cast_(const_cast<Handled*>(&source));
    void* dst = t->cast_(&copy);
    for (auto& f : t->fields_) f.copy(src, dst, ctx);
  }
}

Json TypeInfo::DumpFields(const Handled& target) const {
  Json o = Json::object();
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& f : t->fields_) o[f.name] = f.dump(t->cast_(const_cast<Handled*>(&target)));
  return o;
}

namespace {
// A function-local static is built on first use, so types can register during static
// initialization whatever the order of the source files.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

// A second type with the same name replaces the first.
void TypeRegistry::Register(const TypeInfo* type) { Types()[type->name()] = type; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : Types()) out.push_back(t);
  return out;
}

void FieldTraits<glm::quat>::Load(const Json& j, glm::quat& v, LoadContext& ctx) {
  if (j.is_object() && j.contains("quat")) {
    const Json& q = j["quat"];
    if (!q.is_array() || q.size() != 4) ctx.Fail("expected {\"quat\": [x, y, z, w]}");
    for (auto& n : q)
      if (!n.is_number()) ctx.Fail("expected {\"quat\": [x, y, z, w]}");
    // The JSON order is x, y, z, w but the glm constructor takes w first, hence q[3] in front.
    // Normalizing lets content give rounded components.
    v = glm::normalize(glm::quat(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>()));
    return;
  }
  glm::vec3 euler;
  FieldTraits<glm::vec3>::Load(j, euler, ctx);
  v = Quat::Euler(euler);
}

Json FieldTraits<glm::quat>::Dump(const glm::quat& v) { return Json{{"quat", {v.x, v.y, v.z, v.w}}}; }

}  // namespace engine
