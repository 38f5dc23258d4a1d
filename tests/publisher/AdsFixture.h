#pragma once
// A world for the ad flow: ads that load at once and answer on the next frame, an empty readiness cache, a
// monetization manager, a wallet, and rewarded controls with their video and plain buttons.
#include <string>

#include "core/UserConfig.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Button.h"
#include "publisher/MonetizationManager.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RewardedButton.h"
#include "tests/publisher/PublisherFixture.h"
#include "ui/UIController.h"

namespace publishertest {

class AdsTest : public PublisherTest {
 protected:
  static constexpr const char* kFastAds = R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0}})";

  AdsTest() {
    game::RUZURE::AdManager::Instance().adReady.clear();
    game::UserConfig::ResetStatics();
    game::UIController::lastBottomOffsetPIXELS = 0;
    Configure(kFastAds);
  }
  ~AdsTest() override {
    game::RUZURE::AdManager::Instance().adReady.clear();
    game::UIController::lastBottomOffsetPIXELS = 0;
  }

  game::MonetizationManager* Monetization() {
    auto* manager = engine::Object::Create("Monetization")->AddComponent<game::MonetizationManager>();
    Frames(1);
    return manager;
  }

  game::CurrencyManager* Wallet() {
    auto* wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
    Frames(1);
    return wallet;
  }

  // The publisher has a video loaded for the position.
  void Ready(const std::string& position) {
    engine::PublisherSdk::RequestAd(position);
    Frames(1);
  }

  // A rewarded control of type T with its video button and the plain alternative beside it, enabled once
  // it is set up; it starts on the next frame.
  template <class T>
  T* Control(const std::string& name = "Control", const std::string& adName = "", float scale = 1.0f) {
    engine::Object* object = engine::Object::Create(name);
    object->SetActive(false);
    object->transform().SetLocalScale(glm::vec3(scale));
    object->AddComponent<engine::Button>();
    T* control = object->AddComponent<T>();
    video = engine::Object::Create("Video")->AddComponent<engine::Button>();
    plain = engine::Object::Create("Plain")->AddComponent<engine::Button>();
    control->rewaButton = video;
    control->normalButton = plain;
    control->AdName = adName;
    object->SetActive(true);
    return control;
  }

  engine::Button* video = nullptr;
  engine::Button* plain = nullptr;
};

}  // namespace publishertest
