#pragma once
// Builds objects from content JSON and copies object trees.
//
// An object node:
//   {"name": "Door", "id": "door", "active": true, "tag": "Untagged", "layer": 0,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "enabled": true, "size": [1, 2, 1]}],
//    "children": [ ... ]}
// A node with "template": "Name" is a copy of that template; its other keys override the copy's name, id,
// activity, tag, layer and pose, and add components and children.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Object.h"
#include "engine/kernel/Scene.h"

namespace engine {

class ContentLoader {
 public:
  // Content nests at most this deep (objects and arrays counted together).
  static constexpr std::size_t kMaxDepth = 256;

  // Reads and parses a JSON file; ContentError names the file and what is wrong.
  static Json ReadJsonFile(const std::filesystem::path& file);
  // Parses content text; errors name `file`, and for a bad value (a number out of range) the path to it.
  static Json ParseJson(std::string_view text, const std::string& file);
  // Builds a scene document ({"name": ..., "objects": [...]}) into `scene`, then runs creation and enable
  // steps root by root.
  static void BuildScene(const Json& doc, Scene& scene, const std::string& file);
  // Builds one node as a dormant root of `scene` (templates).
  static Object* BuildDormant(const Json& node, Scene& scene, const std::string& file,
                              const std::function<void(Object*)>& built = {});
  static std::unique_ptr<Object> CopyTree(const Object& original);

 private:
  static std::unique_ptr<Object> BuildNode(const Json& node, LoadContext& ctx);
  static void ApplyNode(const Json& node, Object& object, LoadContext& ctx, bool fromTemplate);
};

}  // namespace engine
