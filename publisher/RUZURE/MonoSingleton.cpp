/*
 * Builds the name of a singleton's holder object from the type's full name.
 */
#include "publisher/RUZURE/MonoSingleton.h"

#include "core/YZ/Scripts/Core/TextUtil.h"

namespace game::RUZURE::detail {

std::string SingletonObjectName(const std::type_info& type) {
  return "(singleton)" + YZ::Scripts::Core::TextUtil::FullName(type);
}

}  // namespace game::RUZURE::detail
