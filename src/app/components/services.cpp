#include "app/components/components.h"

namespace kv {

void RegisterServiceComponents() {}

}  // namespace kv
