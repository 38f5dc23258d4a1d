#pragma once
// Rich interface text (the second kind): markup is always read.
#include "engine/ui/TextBase.h"

namespace engine {

class RichText : public TextBase {
  ENGINE_TYPE(RichText)
 public:
  RichText();
};

}  // namespace engine
