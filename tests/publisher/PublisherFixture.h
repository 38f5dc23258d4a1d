#pragma once
// A world whose publisher answers from a configuration given by the test, with empty key caches and the
// static analytics and network-time state of a fresh process.
#include <string>
#include <string_view>

#include "core/ZqPlayerPrefs.h"
#include "engine/device/PublisherSdk.h"
#include "publisher/TJ.h"
#include "publisher/UJ/VersionUpdate.h"
#include "publisher/VQToolTimeManager.h"
#include "support/TestWorld.h"

namespace publishertest {

// Calls made to the publisher of this operation (and argument, when one is given).
inline int CountCalls(const std::string& operation, const std::string& argument = "") {
  int n = 0;
  for (const auto& call : engine::PublisherSdk::Calls())
    if (call.operation == operation && (argument.empty() || call.argument == argument)) ++n;
  return n;
}

class PublisherTest : public testing_support::WorldTest {
 protected:
  PublisherTest() {
    game::ZqPlayerPrefs::ClearCaches();
    game::VQToolTimeManager::ResetStatics();
    game::UJ::VersionUpdate::ResetStatics();
    ResetRun();
  }
  ~PublisherTest() override {
    game::ZqPlayerPrefs::ClearCaches();
    game::VQToolTimeManager::ResetStatics();
    game::UJ::VersionUpdate::ResetStatics();
    engine::PublisherSdk::UseDefaults();
  }

  static void ResetRun() {
    game::TJ::self_play_start = 0;
    game::TJ::self_play_HP = 0;
    game::TJ::self_play_pass = 0;
    game::TJ::self_hero_outfit.clear();
    game::TJ::gameRevive = game::TJ::gamePass = game::TJ::gameAward = game::TJ::oT = 0;
  }

  void Configure(std::string_view json) {
    ASSERT_TRUE(engine::PublisherSdk::ConfigureFromText(json, "test"));
  }

  const engine::AnalyticsEvent* LastEvent(std::string_view name) const {
    const auto& events = engine::PublisherSdk::AnalyticsEvents();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
};

}  // namespace publishertest
