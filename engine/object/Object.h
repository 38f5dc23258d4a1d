#pragma once
// An object of a scene: a name, a tag, a layer, an active flag, a transform, an ordered list of children and
// the components that give it behaviour. Objects are owned by their parent, or by their scene when they are
// roots; game code keeps Ref<Object>, never raw pointers across frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/object/Transform.h"

namespace engine {

class Component;
class Scene;

enum class HideFlags : unsigned { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

class Object final : public Handled {
 public:
  // A new empty root object in the active scene (or under `parent`), active.
  static Object* Create(std::string name = "GameObject", Object* parent = nullptr);
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  HideFlags hideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags f) { hideFlags_ = f; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Enable and disable steps (and the creation step the first time) run inside this call.
  void SetActive(bool active);

  // True from Destroy until the end of the frame, when the object is torn down.
  bool isDestroying() const { return destroying_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Object* parent() const { return parent_; }
  Object* root();
  // The names from the root down, joined by '/' ("Level/Room 1/Door").
  std::string path() const;
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const { return children_[index].get(); }
  std::vector<Object*> children() const;
  // A direct child by name, or a path of names separated by '/'.
  Object* FindChild(const std::string& nameOrPath) const;
  bool IsChildOf(const Object* ancestor) const;

  // Moves the object under `parent` (nullptr: a root of its scene). The world pose is kept when asked.
  void SetParent(Object* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), StepMaskOf<T>::value);
    return raw;
  }
  // Adds a component by its registered type name; nullptr when no such type exists.
  Component* AddComponentByType(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) out.push_back(t);
    return out;
  }
  // Self first, then children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const Object& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst(includeInactive, [&](const Object& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Self, then each parent in turn.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Object* o = this; o; o = o->parent_)
      if (includeInactive || o->activeInHierarchy_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Depth-first walk from this object; `visit` returns false to stop. Inactive subtrees are skipped unless
  // asked for.
  template <class F>
  bool VisitDepthFirst(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (destroying_) return true;
    if (!visit(*this)) return false;
    for (auto& c : children_)
      if (!c->VisitDepthFirst(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class Component;
  friend class ContentLoader;
  friend class Lifecycle;
  friend class SceneLoader;
  explicit Object(std::string name);

  // `stepMask`: the per-frame steps the component's type overrides (StepMaskOf).
  void Attach(std::unique_ptr<Component> component, uint8_t stepMask);
  static bool IsGone(const Component& c);
  void RefreshActivation();
  void MarkDestroying();
  std::unique_ptr<Object> DetachFromOwner();
  void AdoptChild(std::unique_ptr<Object> child, int index = -1);
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  HideFlags hideFlags_ = HideFlags::None;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool torndown_ = false;
  bool suspended_ = false;  // being built or copied: no steps run until it is complete
  Transform transform_{*this};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Content references: {"ref": "id"} names an object of the same file, {"template": "Name"} a template,
// {"asset": "Name"} a data asset; null is an empty reference.
Handled* ResolveContentReference(const Json& j, LoadContext& ctx, const std::function<Handled*(Handled*)>& pick,
                                 const char* expected);

template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(const Json& j, Ref<T>& v, LoadContext& ctx) {
    v.Reset();
    if (j.is_null()) return;
    if (!j.is_object()) ctx.Fail("expected a reference ({\"ref\": id}, {\"template\": name} or {\"asset\": name})");
    Ref<T>* target = &v;
    ctx.Defer([target, j, &ctx] {
      Handled* h = ResolveContentReference(
          j, ctx,
          [](Handled* found) -> Handled* {
            if (auto* t = dynamic_cast<T*>(found)) return t;
            if constexpr (std::is_base_of_v<Component, T>) {
              if (auto* o = dynamic_cast<Object*>(found)) return o->template GetComponent<T>();
            }
            return nullptr;
          },
          typeid(T).name());
      *target = Ref<T>(static_cast<T*>(h));
    });
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const CopyContext& ctx) {
    T* t = s.get();
    d = t ? Ref<T>(static_cast<T*>(ctx.Remap(t))) : Ref<T>();
  }
  static Json Dump(const Ref<T>& v) {
    if (!v) return nullptr;
    return Json{{"instance", v.get()->instanceId()}};
  }
};

}  // namespace engine
