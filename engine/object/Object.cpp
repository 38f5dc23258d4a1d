/*
 * Implements the object tree and its effective active state. An object is owned by its parent's
 * child list or by the scene's root list; SetParent moves that ownership by detaching, adopting
 * and then refreshing activation, in that order. RefreshActivation passes changes to the Lifecycle
 * of the current World, whose steps may alter the tree during the walk. ResolveContentReference
 * stands apart from this: it turns a JSON reference into a live target while content loads.
 */
#include "engine/object/Object.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/object/Component.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Scene.h"
#include "engine/kernel/World.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  // Children first, then components, so nothing outlives what it hangs on.
  children_.clear();
  components_.clear();
}

Object* Object::Create(std::string name, Object* parent) { return World::Current().CreateObject(std::move(name), parent); }

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Object " + name_ + ": layer " + std::to_string(layer) + " is outside 0-31");
    return;
  }
  layer_ = layer;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::string Object::path() const {
  std::string out = name_;
  for (const Object* o = parent_; o; o = o->parent_) out = o->name_ + "/" + out;
  return out;
}

std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

// Walks one name per pass: "Room 1/Door" first looks for "Room 1", sets start to 7, then looks for
// "Door" under the match. The first child with the name that is not being destroyed is taken, and
// a later sibling of the same name is not tried if the rest of the path fails.
Object* Object::FindChild(const std::string& nameOrPath) const {
  const Object* at = this;
  size_t start = 0;
  while (at && start <= nameOrPath.size()) {
    size_t slash = nameOrPath.find('/', start);
    std::string part = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Object* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part && !c->destroying_) {
        next = c.get();
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(at == this ? nullptr : at);
}

// The walk starts at the object itself, so an object counts as its own child. SetParent relies on
// this to refuse parenting an object under itself.
bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int current = siblingIndex();
  // An object missing from its owner's list stops here, which also keeps an empty list from giving
  // clamp an upper bound of -1.
  if (current < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[current]);
  // The index is the position after removal: moving A to 2 in A, B, C, D leaves B, C, D and then
  // gives B, C, A, D.
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Hands ownership to the caller, or returns null if the owner's list does not hold the object.
// scene_ is kept, because SetParent needs it to make the object a root.
std::unique_ptr<Object> Object::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == this) {
      auto self = std::move(*it);
      list.erase(it);
      parent_ = nullptr;
      return self;
    }
  return nullptr;
}

// The child must already be detached. A negative index, or one past the last child, appends.
// Activation is not refreshed here; SetParent does that once the pose is settled.
void Object::AdoptChild(std::unique_ptr<Object> child, int index) {
  child->parent_ = this;
  child->SetSceneRecursive(scene_);
  if (index < 0 || index >= static_cast<int>(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Object " + name_ + ": cannot be parented under its own child");
    return;
  }
  // The world pose must be read before detaching, while the old parent still contributes to it.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();
  auto self = DetachFromOwner();
  if (!self) return;
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else {
    Scene* scene = scene_;
    scene->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    // Local scale is world scale divided by the new parent's, per axis: 6 under a parent of 2
    // becomes 3. An axis where the parent is 0 keeps the world value to avoid dividing by zero.
    glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
    transform_.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
  }
  RefreshActivation();
}

// Kept out of line because Object.h only forward-declares Component, yet its GetComponent
// templates need this flag.
bool Object::IsGone(const Component& c) { return c.destroying_; }

void Object::Attach(std::unique_ptr<Component> component, uint8_t stepMask) {
  Component* c = component.get();
  Lifecycle& life = World::Current().lifecycle();
  c->object_ = this;
  c->serial_ = life.NextSerial();
  c->stepMask_ = stepMask;
  c->objectDestroying_ = destroying_;
  components_.push_back(std::move(component));
  // Activation comes last, since it can run component code that expects the owner, serial and step
  // mask to be set.
  if (activeInHierarchy_) life.Activate(*c);
}

// Returns null for a type that has no factory or is not a Component; the second check is what
// makes the static_cast below valid. The mask comes from the TypeInfo because the concrete type is
// not known here.
Component* Object::AddComponentByType(const TypeInfo& type) {
  if (!type.CanCreate() || !type.IsA(Component::StaticType())) return nullptr;
  std::unique_ptr<Handled> made = type.Create();
  auto* c = static_cast<Component*>(made.release());
  Attach(std::unique_ptr<Component>(c), type.stepMask());
  return c;
}

void Object::RefreshActivation() {
  bool should = activeSelf_ && !torndown_ && !suspended_ &&
                (parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr && scene_->isLive()));
  if (should == activeInHierarchy_) return;
  // Stored before any step runs, so a step that calls SetActive compares against the new state and
  // the loops below can notice a reversal.
  activeInHierarchy_ = should;
  Lifecycle& life = World::Current().lifecycle();
  // Steps may add, remove or destroy components and children, so the walk uses a snapshot of Refs
  // instead of iterating the live lists.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  std::vector<Ref<Object>> kids;
  kids.reserve(children_.size());
  for (auto& k : children_) kids.emplace_back(k.get());
  if (should) {
    for (auto& r : comps) {
      if (!activeInHierarchy_) return;  // a step switched the object off again
      if (Component* c = r.get()) life.Activate(*c);
    }
    for (auto& k : kids) {
      if (!activeInHierarchy_) return;
      // A child that a step moved elsewhere is skipped. One whose own flag is off sees no change
      // and returns early, which leaves its subtree alone.
      if (Object* o = k.get(); o && o->parent_ == this) o->RefreshActivation();
    }
  } else {
    for (auto& r : comps) {
      if (activeInHierarchy_) return;  // a step switched the object on again
      if (Component* c = r.get()) life.Deactivate(*c);
    }
    for (auto& k : kids) {
      if (activeInHierarchy_) return;
      if (Object* o = k.get(); o && o->parent_ == this) o->RefreshActivation();
    }
  }
}

// Only flags the whole subtree; nothing is removed here. FindChild and VisitDepthFirst skip
// flagged objects from then on.
void Object::MarkDestroying() {
  destroying_ = true;
  for (auto& c : components_) c->objectDestroying_ = true;
  for (auto& c : children_) c->MarkDestroying();
}

Handled* ResolveContentReference(const Json& j, LoadContext& ctx, const std::function<Handled*(Handled*)>& pick,
                                 const char* expected) {
  Handled* found = nullptr;
  std::string what;
  if (j.contains("ref") && j["ref"].is_string()) {
    what = "object " + Quote(j["ref"].get<std::string>());
    Object* holder = ctx.FindId(j["ref"].get<std::string>());
    found = holder;
    if (!found) ctx.Fail("no object with the id " + Quote(j["ref"].get<std::string>()) + " in this file");
    // {"ref": id, "path": "A/B"}: an object inside the tree of that id, such as one a template made.
    if (j.contains("path")) {
      if (!j["path"].is_string()) ctx.Fail("a reference's path is a text");
      const std::string path = j["path"].get<std::string>();
      // Fail does not return, so holder is not null at this point.
      found = holder->FindChild(path);
      if (!found) ctx.Fail("no object at " + Quote(path) + " under the " + what);
      what += " at " + Quote(path);
    }
  } else if (j.contains("template") && j["template"].is_string()) {
    what = "template " + Quote(j["template"].get<std::string>());
    found = Resources::LoadTemplate(j["template"].get<std::string>());
    if (!found) ctx.Fail("no template named " + Quote(j["template"].get<std::string>()));
  } else if (j.contains("asset") && j["asset"].is_string()) {
    what = "data asset " + Quote(j["asset"].get<std::string>());
    found = Resources::LoadAsset(j["asset"].get<std::string>());
    if (!found) ctx.Fail("no data asset named " + Quote(j["asset"].get<std::string>()));
  } else {
    ctx.Fail("expected a reference ({\"ref\": id}, {\"template\": name} or {\"asset\": name})");
  }
  // The caller's pick narrows the target to the wanted type, for instance from an object to one of
  // its components.
  Handled* picked = pick(found);
  if (!picked) ctx.Fail("the " + what + " is not or has no " + expected);
  return picked;
}

}  // namespace engine
