#include "publisher/Zq/ADManager.h"

#include <utility>

namespace game::Zq {

ADManager* ADManager::Instance() {
  static ADManager manager;
  return &manager;
}

void ADManager::OpenAd(std::string_view position, ADCallback callback, ADStartCallback /*startCallback*/) {
  // The SDK has no "show started" notice of its own; nothing in the game waits on it.
  engine::PublisherSdk::OpenAd(position, std::move(callback));
}

bool ADManager::IsAdReady(std::string_view position) {
  return engine::PublisherSdk::IsAdReady(position);
}

void ADManager::CloseAd(std::string_view position) {
  engine::PublisherSdk::CloseAd(position);
}

bool ADManager::IsAdBeOpenInLevel(std::string_view position, int level) {
  return engine::PublisherSdk::IsAdBeOpenInLevel(position, level);
}

void ADManager::OpenYsAd(const ADRect& rect, std::string_view position) {
  engine::PublisherSdk::OpenYsAd(rect, position);
}

void ADManager::OpenYsAdWhenReady(const ADRect& rect, std::string_view position) {
  engine::PublisherSdk::OpenYsAdWhenReady(rect, position);
}

}  // namespace game::Zq
