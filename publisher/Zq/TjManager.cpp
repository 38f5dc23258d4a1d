/*
 * Hands analytics events to the publisher SDK unchanged, through one stateless object made on
 * first use. Level ids and scores travel as text, so a caller with numbers has to format them
 * before the call.
 */
#include "publisher/Zq/TjManager.h"

#include "engine/device/PublisherSdk.h"

namespace game::Zq {

TjManager* TjManager::Instance() {
  static TjManager manager;
  return &manager;
}

void TjManager::TJCustomEvent(std::string_view name) {
  engine::PublisherSdk::TJCustomEvent(name);
}

void TjManager::TJCustomEvent(std::string_view name, const Attributes& attributes) {
  engine::PublisherSdk::TJCustomEvent(name, attributes);
}

void TjManager::StartLevel(std::string_view levelId) {
  engine::PublisherSdk::StartLevel(levelId);
}

void TjManager::FinishLevel(std::string_view levelId, std::string_view score) {
  engine::PublisherSdk::FinishLevel(levelId, score);
}

void TjManager::FailLevel(std::string_view levelId, std::string_view score) {
  engine::PublisherSdk::FailLevel(levelId, score);
}

}  // namespace game::Zq
