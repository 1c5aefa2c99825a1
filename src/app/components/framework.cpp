#include "app/components/components.h"
#include "framework/kv_build_config.h"
#include "framework/kv_links.h"
#include "framework/kv_tools.h"
#include "framework/motion_scripts.h"

namespace kv {

void RegisterFrameworkComponents() {
  RegisterRecordAsset<KVBuildConfig>();
  RegisterComponents<KVTools, KVFirstScene, KVMoreGames, KVOpenLinks, KVRateApp>();
  RegisterComponents<ObjectShake, MoveForward, RAround, SetPositionTo>();
}

}  // namespace kv
