#include "app/components/components.h"

namespace kv {

void RegisterAircraftComponents() {}

}  // namespace kv
