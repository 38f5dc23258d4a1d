#pragma once
// A button that opens a web address with the platform's link opener.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class LinkOpener : public engine::Component {
  ENGINE_TYPE(LinkOpener)
 public:
  static void Reflect(engine::FieldsBuilder<LinkOpener>& b);

  std::string URL;

  // A press of its own button opens the link.
  void OnCreate() override;
  void OpenLink();
};

}  // namespace game
