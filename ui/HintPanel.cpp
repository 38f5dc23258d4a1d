/*
 * Shows one toast at a time on a single overlay that is kept and reused. Show calls Build if there
 * is no frame yet, restarts the scale animation on that frame, then sizes the box and sets the
 * text. Build leaves four handles behind, and Show works through them, so Build has to come first.
 * Utf16Length decides which of two layouts a text gets.
 */
#include "ui/HintPanel.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace game {

ENGINE_REGISTER(HintPanel, engine::Component, "HintPanel")

std::size_t HintPanel::Utf16Length(std::string_view s) {
  // Steps from lead byte to lead byte, so the input must be well-formed UTF-8. Two Chinese
  // characters are 6 bytes but give 2 units; one 4-byte emoji alone also gives 2.
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += bytes == 4 ? 2 : 1;  // characters beyond the basic plane take a surrogate pair
    i += bytes;
  }
  return units;
}

void HintPanel::Build() {
  engine::Object* canvasObject = engine::Object::Create("Cansas", &object());
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {640.0f, 1136.0f};

  engine::Object* frame = engine::Object::Create("Image", canvasObject);
  frame->AddComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 0.0f};
  auto* layout = frame->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {10, 10, 5, 5};
  // Both fitters follow preferred size, so the label takes the size of its text and the frame
  // grows around the label plus padding.
  auto* frameFitter = frame->AddComponent<engine::ContentSizeFitter>();
  frameFitter->horizontalFit = engine::FitMode::PreferredSize;
  frameFitter->verticalFit = engine::FitMode::PreferredSize;
  auto* image = frame->AddComponent<engine::Image>();
  image->color = {0.0f, 0.0f, 0.0f, 0.5f};
  image->sprite = kFrameSprite;
  image->type = engine::ImageType::Sliced;

  engine::Object* label = engine::Object::Create("Text", frame);
  label->AddComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 0.0f};
  auto* words = label->AddComponent<engine::Text>();
  words->font = kFont;
  words->fontSize = 30;
  words->alignment = engine::TextAnchor::MiddleCenter;
  auto* textFitter = label->AddComponent<engine::ContentSizeFitter>();
  textFitter->horizontalFit = engine::FitMode::PreferredSize;
  textFitter->verticalFit = engine::FitMode::PreferredSize;

  ImageFrame = frame;
  ImageTer = frameFitter;
  TextTer = textFitter;
  text = words;
}

void HintPanel::Show(const std::string& s) {
  if (!ImageFrame) Build();
  engine::Object* frame = ImageFrame.get();
  // An earlier toast's chain ends by deactivating this same frame; left running, it could hide the
  // new text early.
  engine::Tweens::Kill(frame);
  frame->SetActive(true);
  frame->transform().SetLocalScale(glm::vec3(0.5f));

  // The callbacks hold a handle, not the raw pointer, because the frame may be gone by the time
  // they run. Growing takes 1 s and shrinking 0.5 s, so a toast lasts 1.5 s.
  engine::Ref<engine::Object> toast(frame);
  engine::DOScale(frame->transform(), 1.0f, 1.0f)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([toast] {
        engine::Object* shown = toast.get();
        if (shown == nullptr) return;
        engine::DOScale(shown->transform(), 0.5f, 0.5f)
            .SetEase(engine::Ease::InQuad)
            .SetUpdate(true)
            .OnComplete([toast] {
              if (engine::Object* done = toast.get()) done->SetActive(false);
            });
      });

  // 17 units still fit on one line; 18 switch to the fixed width. Both fitters are set on each
  // call, so a short text after a long one shrinks the frame again. Vertical fitting stays on,
  // which lets wrapped text add height.
  const bool wraps = Utf16Length(s) > kFittedLength;
  const engine::FitMode horizontal = wraps ? engine::FitMode::Unconstrained : engine::FitMode::PreferredSize;
  ImageTer->horizontalFit = horizontal;
  TextTer->horizontalFit = horizontal;
  if (wraps) frame->GetComponent<engine::RectTransform>()->SetSizeWithCurrentAnchors(0, kWrappedWidth);
  text->text = s;
}

}  // namespace game
