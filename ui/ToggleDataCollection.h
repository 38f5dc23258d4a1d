/*
 * Gives the base consent switch its own key and holds the latest answer in memory.
 */
#pragma once
// Consent to data collection.
#include "ui/ConsentToggle.h"

namespace game {

class ToggleDataCollection : public ConsentToggle {
  ENGINE_TYPE(ToggleDataCollection)
 public:
  static constexpr const char* kKey = "GDPR_collectData";
  bool dataCollection = false;

 protected:
  const char* Key() const override { return kKey; }
  // Only sets the field; nothing is stored here.
  void Remember(bool given) override { dataCollection = given; }
};

}  // namespace game
