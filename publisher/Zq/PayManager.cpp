/*
 * Passes the exit and "more games" calls straight to the publisher SDK, through one stateless
 * object made on first use.
 */
#include "publisher/Zq/PayManager.h"

#include "engine/device/PublisherSdk.h"

namespace game::Zq {

PayManager* PayManager::Instance() {
  static PayManager manager;
  return &manager;
}

bool PayManager::IsSupportExit() {
  return engine::PublisherSdk::IsSupportExit();
}

void PayManager::OpenExitGame() {
  engine::PublisherSdk::OpenExitGame();
}

void PayManager::OpenMoreGame() {
  engine::PublisherSdk::OpenMoreGame();
}

}  // namespace game::Zq
