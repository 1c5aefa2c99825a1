#include "app/components/components.h"
#include "menus/menu_audio_manager.h"

namespace kv {

void RegisterMenuComponents() { RegisterComponents<MenuAudioManager>(); }

}  // namespace kv
