#include "app/components/components.h"

namespace kv {

void RegisterMultiplayerComponents() {}

}  // namespace kv
