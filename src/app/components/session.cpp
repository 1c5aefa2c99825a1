#include "app/components/components.h"

namespace kv {

void RegisterSessionComponents() {}

}  // namespace kv
