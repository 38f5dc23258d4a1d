#pragma once
// Sizes its own rectangle to its content's minimum or preferred size on the chosen axes.
#include "engine/object/Component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
  ENGINE_TYPE(ContentSizeFitter)
 public:
  static void Reflect(FieldsBuilder<ContentSizeFitter>& b);
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  // Applies the fit now.
  void Fit();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FitMode, {"Unconstrained", engine::FitMode::Unconstrained},
                  {"MinSize", engine::FitMode::MinSize}, {"PreferredSize", engine::FitMode::PreferredSize})
