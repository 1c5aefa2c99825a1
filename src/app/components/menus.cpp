#include "app/components/components.h"

namespace kv {

void RegisterMenuComponents() {}

}  // namespace kv
