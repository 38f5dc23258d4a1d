#pragma once
// A scene: an ordered list of root objects. The world has the active scene, the persistent scene (objects
// kept across loads) and a dormant scene holding loaded templates, whose objects never run.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool live) : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLive() const { return live_; }
  // Roots in order, inactive ones included.
  std::vector<Object*> GetRootObjects() const;
  size_t rootCount() const { return roots_.size(); }

 private:
  friend class Object;
  friend class ContentLoader;
  friend class Lifecycle;
  friend class SceneLoader;
  // Appends a new object tree as the last root.
  void AddRoot(std::unique_ptr<Object> root);
  // Moves a root of another scene here, as the last root.
  void AdoptRoot(Object& root);

  std::string name_;
  int buildIndex_;
  bool live_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
