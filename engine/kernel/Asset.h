#pragma once
// A data asset: designers' data loaded by name from content/data, shared by every user for the whole run.
#include <string>

#include "engine/object/Object.h"

namespace engine {

class Asset : public Handled {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  const std::string& name() const { return name_; }
  // Runs once after the fields are loaded; checks what the fields alone cannot. Throw ContentError on bad data.
  virtual void OnLoaded(LoadContext& /*ctx*/) {}

 private:
  friend class Resources;
  std::string name_;
};

}  // namespace engine
