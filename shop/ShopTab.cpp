/*
 * Turns a click on its own object's button into a static event shared by the tabs; the event
 * carries the clicked tab, so a listener can read its category.
 */
#include "shop/ShopTab.h"

#include "engine/ui/Button.h"

namespace game {

ENGINE_REGISTER(ShopTab, engine::Component, "ShopTab")

void ShopTab::Reflect(engine::FieldsBuilder<ShopTab>& b) {
  b.Field("_tabCategory", &ShopTab::_tabCategory);
}

void ShopTab::OnCreate() {
  _tabImage = GetComponent<engine::Image>();
}

void ShopTab::OnStart() {
  if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.Add([this] { OnTabClicked(); }, this);
}

void ShopTab::OnTabClicked() {
  OnTabSelectedEvent.Raise(this);
}

void ShopTab::SetColor(const glm::vec4& colour) {
  // Does nothing on a tab without an image.
  if (engine::Image* image = _tabImage.get()) image->color = colour;
}

}  // namespace game
