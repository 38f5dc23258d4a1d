#include "engine/format/NrbfGraph.h"

namespace engine::nrbf {

StringObject& Graph::NewString(std::string text) {
  auto object = std::make_unique<StringObject>(std::move(text));
  StringObject& ref = *object;
  objects_.push_back(std::move(object));
  return ref;
}

ClassObject& Graph::NewClass(std::string name, std::string library) {
  auto object = std::make_unique<ClassObject>(std::move(name), std::move(library), false);
  ClassObject& ref = *object;
  objects_.push_back(std::move(object));
  return ref;
}

ClassObject& Graph::NewValueClass(std::string name, std::string library) {
  auto object = std::make_unique<ClassObject>(std::move(name), std::move(library), true);
  ClassObject& ref = *object;
  objects_.push_back(std::move(object));
  return ref;
}

ArrayObject& Graph::NewArray(TypeInfo element) {
  auto object = std::make_unique<ArrayObject>(std::move(element));
  ArrayObject& ref = *object;
  objects_.push_back(std::move(object));
  return ref;
}

}  // namespace engine::nrbf
