/*
 * Registers general types that aren't tied to one part of the game: app tools, loading and screen
 * helpers, small motion scripts and developer tests. RegisterGameComponents calls it before the
 * other groups.
 */
#include "app/components/components.h"
#include "framework/developer/editing_tools.h"
#include "framework/developer/kv_screen_shot_position.h"
#include "framework/developer/kv_tools_mediation_test.h"
#include "framework/developer/kv_tools_test.h"
#include "framework/developer/test_drivers.h"
#include "framework/kv_build_config.h"
#include "framework/kv_links.h"
#include "framework/kv_loading_scene.h"
#include "framework/kv_tools.h"
#include "framework/motion_scripts.h"
#include "framework/screen/kv_safe_area.h"
#include "framework/screen/screen_scripts.h"

namespace kv {

void RegisterFrameworkComponents() {
  // KVBuildConfig is registered as a record asset rather than a component, so it goes through a
  // call of its own and doesn't belong in the lists below.
  RegisterRecordAsset<KVBuildConfig>();
  RegisterComponents<KVTools, KVFirstScene, KVMoreGames, KVOpenLinks, KVRateApp>();
  RegisterComponents<KVLoadingScene, KVSafeArea, KVCanvasResizer, KVButtonCloseInvoke, KVFrameRateDisplay,
                     RichTextHyperLinks>();
  RegisterComponents<BlinkText, QuitOnEscapeOrBack, HideOnMobile, HideOnStandAlone, StandAloneMaximizeQuitButton,
                     CorrectImageFillOrigin>();
  RegisterComponents<ObjectShake, MoveForward, RAround, SetPositionTo>();
  // No build switch surrounds the test types: they are registered wherever this function runs.
  RegisterComponents<KVToolsTest, KVToolsMediationTest, KVToolsMediationNetworkTest, KVScreenShotPosition>();
  RegisterComponents<FindDrawCallOnCanvas, Gambiarras, RotateAll, TestCompression, PlayMultipleAnimations, KVSkyHelper,
                     KVDependencyMarker>();
  RegisterComponents<ForceThrottleMobile, TestInputs, SignedBankDegreesTest, shadowtestscript>();
}

}  // namespace kv
