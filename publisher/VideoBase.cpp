/*
 * Registers the component under the name "VideoBase"; it adds no behaviour.
 */
#include "publisher/VideoBase.h"

namespace game {

ENGINE_REGISTER(VideoBase, engine::Component, "VideoBase")

}  // namespace game
