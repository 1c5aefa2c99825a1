#include "app/components/components.h"

namespace kv {

void RegisterMissionComponents() {}

}  // namespace kv
