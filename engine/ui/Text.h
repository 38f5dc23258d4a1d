#pragma once
// Plain interface text (the first of the two kinds; translation visits these before rich texts).
#include "engine/ui/TextBase.h"

namespace engine {

class Text : public TextBase {
  ENGINE_TYPE(Text)
 public:
  Text();
};

}  // namespace engine
