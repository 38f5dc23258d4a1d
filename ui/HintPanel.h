#pragma once
// The toast: a short text that pops up above everything and goes away by itself, used for refusals such as
// "not enough gems". Its overlay is built in code on the first toast, under the persistent singleton, and
// runs on unscaled time so a toast also shows while the game is hard-paused. A new toast restarts the
// animation with its own text.
#include <string>
#include <string_view>

#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "publisher/RUZURE/MonoSingleton.h"

namespace game {

class HintPanel : public RUZURE::MonoSingleton<HintPanel> {
  ENGINE_TYPE(HintPanel)
 public:
  static constexpr const char* kFrameSprite = "out_ui_kuang";
  static constexpr const char* kFont = "Arial.ttf";
  static constexpr int kSortingOrder = 20000;
  // Texts longer than this (in UTF-16 units) wrap inside a frame of fixed width.
  static constexpr std::size_t kFittedLength = 17;
  static constexpr float kWrappedWidth = 500.0f;

  engine::Ref<engine::Object> ImageFrame;
  engine::Ref<engine::ContentSizeFitter> ImageTer;
  engine::Ref<engine::ContentSizeFitter> TextTer;
  engine::Ref<engine::Text> text;

  void Show(const std::string& s);

  // The length of a UTF-8 text counted in UTF-16 units.
  static std::size_t Utf16Length(std::string_view s);

 private:
  void Build();
};

}  // namespace game
