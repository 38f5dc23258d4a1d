/*
 * Passes the exit request to the publisher SDK, through one stateless object made on first use.
 */
#include "publisher/Zq/ToolManager.h"

#include "engine/device/PublisherSdk.h"

namespace game::Zq {

ToolManager* ToolManager::Instance() {
  static ToolManager manager;
  return &manager;
}

void ToolManager::ApplicationExit() {
  engine::PublisherSdk::ApplicationExit();
}

}  // namespace game::Zq
