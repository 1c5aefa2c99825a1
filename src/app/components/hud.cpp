#include "app/components/components.h"

namespace kv {

void RegisterHudComponents() {}

}  // namespace kv
