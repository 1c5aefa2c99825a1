#include "app/components/components.h"

namespace kv {

void RegisterWorldComponents() {}

}  // namespace kv
