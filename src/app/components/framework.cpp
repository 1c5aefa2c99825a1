#include "app/components/components.h"
#include "framework/kv_build_config.h"
#include "framework/kv_links.h"
#include "framework/kv_loading_scene.h"
#include "framework/kv_tools.h"
#include "framework/motion_scripts.h"
#include "framework/screen/kv_safe_area.h"
#include "framework/screen/screen_scripts.h"

namespace kv {

void RegisterFrameworkComponents() {
  RegisterRecordAsset<KVBuildConfig>();
  RegisterComponents<KVTools, KVFirstScene, KVMoreGames, KVOpenLinks, KVRateApp>();
  RegisterComponents<KVLoadingScene, KVSafeArea, KVCanvasResizer, KVButtonCloseInvoke, KVFrameRateDisplay,
                     RichTextHyperLinks>();
  RegisterComponents<BlinkText, QuitOnEscapeOrBack, HideOnMobile, HideOnStandAlone, StandAloneMaximizeQuitButton,
                     CorrectImageFillOrigin>();
  RegisterComponents<ObjectShake, MoveForward, RAround, SetPositionTo>();
}

}  // namespace kv
