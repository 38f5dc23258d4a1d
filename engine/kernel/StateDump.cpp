/*
 * Builds a JSON array of the world's objects, and a hash of its text. Places first walks both
 * scenes and gives each object, component, template root and asset a name; only then are fields
 * dumped and their instance ids replaced by those names. The two passes matter, since a field may
 * refer to an object that comes later in the order.
 */
#include "engine/kernel/StateDump.h"

#include <unordered_map>
#include <vector>

#include "engine/kernel/Asset.h"
#include "engine/kernel/World.h"

namespace engine {

namespace {

// Names by instance id for everything a reference in the dump can point at.
class Places {
 public:
  // The active scene is numbered first and the persistent scene continues the count. The third
  // object visited is "#2", and its second component "#2 component 1".
  explicit Places(World& world) {
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
      for (Object* root : scene->GetRootObjects())
        root->VisitDepthFirst(true, [&](const Object& o) {
          objects_.push_back(&o);
          Name(o, "#" + std::to_string(objects_.size() - 1));
          return true;
        });
    // Only the root of a template and the root's components get names; a reference to a child
    // below it reads "elsewhere".
    for (auto& [name, root] : world.templates()) Name(*root, "template " + name);
    for (auto& [name, asset] : world.assets())
      if (asset) names_[asset->instanceId()] = "asset " + name;
  }
  const std::vector<const Object*>& objects() const { return objects_; }

  // Replaces every {"instance": id} of a field dump by the target's place.
  void Rewrite(Json& j) const {
    // Only an object whose single key is "instance" with an unsigned number counts as a reference.
    // Other objects and arrays are searched recursively, so references nested in lists are
    // replaced too.
    if (j.is_object() && j.size() == 1 && j.contains("instance") && j["instance"].is_number_unsigned()) {
      auto it = names_.find(j["instance"].get<uint64_t>());
      j = Json{{"ref", it != names_.end() ? it->second : std::string("elsewhere")}};
      return;
    }
    if (j.is_structured())
      for (auto& item : j) Rewrite(item);
  }

 private:
  void Name(const Object& o, const std::string& place) {
    names_[o.instanceId()] = place;
    for (size_t i = 0; i < o.components().size(); ++i)
      names_[o.components()[i]->instanceId()] = place + " component " + std::to_string(i);
  }
  std::vector<const Object*> objects_;
  std::unordered_map<uint64_t, std::string> names_;
};

}  // namespace

Json DumpState(World& world) {
  Places places(world);
  Json out = Json::array();
  for (const Object* o : places.objects()) {
    const Transform& t = o->transform();
    Json components = Json::array();
    for (const auto& c : o->components()) {
      Json fields = c->GetType().DumpFields(*c);
      // Must come before the fields are moved into the output, or raw instance ids, which can
      // differ between runs, would reach the text and the hash.
      places.Rewrite(fields);
      components.push_back({{"type", c->GetType().name()}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
    }
    out.push_back({{"path", o->path()},
                   {"active", o->activeSelf()},
                   {"tag", o->tag()},
                   {"layer", o->layer()},
                   {"position", FieldTraits<glm::vec3>::Dump(t.localPosition())},
                   {"rotation", FieldTraits<glm::quat>::Dump(t.localRotation())},
                   {"scale", FieldTraits<glm::vec3>::Dump(t.localScale())},
                   {"components", std::move(components)}});
  }
  return out;
}

uint64_t StateHash(World& world) {
  uint64_t hash = 0xcbf29ce484222325ull;
  // Read as unsigned char so that a byte above 127 is not sign-extended into the upper bits of the
  // hash; the multiplication wraps modulo 2^64.
  for (unsigned char ch : DumpState(world).dump()) {
    hash ^= ch;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace engine
