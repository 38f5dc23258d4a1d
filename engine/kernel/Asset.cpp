/*
 * Builds Asset's single TypeInfo on first use, with its cast from Handled.
 */
#include "engine/kernel/Asset.h"

namespace engine {

const TypeInfo& Asset::StaticType() {
  static const TypeInfo info("Asset", nullptr, nullptr, [](Handled* h) -> void* { return static_cast<Asset*>(h); });
  return info;
}

}  // namespace engine
