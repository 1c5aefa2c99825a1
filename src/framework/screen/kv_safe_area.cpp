/*
 * Fits a canvas's first child to the notch-free part of the screen and lowers its top edge by the
 * height of the ad banner. KVCanvasResizer adds KVSafeArea to its canvas or removes it. Both then
 * work on the same child without clashing: KVSafeArea writes its anchors, KVCanvasResizer its
 * upper offset. Each polls in OnUpdate and compares with the values it last recorded, so the
 * layout is rewritten only after a change.
 */
#include "framework/screen/kv_safe_area.h"

#include "engine/platform/url_opener.h"
#include "engine/render/camera.h"
#include "framework/kv_tools.h"
#include "services/kv_ads.h"

namespace kv {
namespace {

RectTransform* FirstChildRect(const Object* object) {
  return object->ChildCount() > 0 ? object->Child(0)->Get<RectTransform>() : nullptr;
}

}  // namespace

void KVSafeArea::OnCreate() {
  helpers.emplace_back(this);
  safeArea = Screen::SafeArea();
  canvas = Get<Canvas>();
  scaler = Get<CanvasScaler>();
  rectTransform = Get<RectTransform>();
  if (scaler) wantedReferenceResolution = scaler->referenceResolution;
  UpdateCanvasCamera();
  safeAreaTransform = FirstChildRect(Owner());
  if (std::exchange(screenChangeVarsInitialized, true)) return;
  // Taken before the first OnUpdate, so that the state at the start is not reported as a change.
  RememberScreen();
  lastSafeArea = safeArea.Size();
}

// A changed safe area is refitted before an event is raised, so listeners find the new anchors in
// place. Mobile platforms report turns only, the others changes of size only.
void KVSafeArea::OnUpdate() {
  // A window can be resized and a phone turned, which moves the notch.
  if (Screen::SafeArea() != safeArea) ApplySafeArea();
  if (KVTools::IsMobilePlatform()) {
    if (Screen::Orientation() == lastOrientation) return;
    RememberScreen();
    isLandscape =
        lastOrientation == ScreenOrientation::LandscapeLeft || lastOrientation == ScreenOrientation::LandscapeRight;
    onOrientationChange.Raise();
  } else if (Screen::Size() != lastResolution) {
    RememberScreen();
    isLandscape = lastResolution.y < lastResolution.x;
    onResolutionChange.Raise();
  }
}

void KVSafeArea::SetAllCanvasCamera(Camera* cam) {
  if (cam == wantedCanvasCamera) return;
  wantedCanvasCamera = cam;
  for (KVSafeArea* helper : helpers) helper->UpdateCanvasCamera();
}

Vec2 KVSafeArea::CanvasSize() const { return canvas->Area().Size(); }

Vec2 KVSafeArea::SafeAreaSize() const { return safeAreaTransform ? safeAreaTransform->Size() : CanvasSize(); }

Vec2 KVSafeArea::GetReferenceResolution() const {
  LogInfo("{} -> GetReferenceResolution() wantedReferenceResolution: ({:.2f}, {:.2f})", Owner()->Name(),
          wantedReferenceResolution.x, wantedReferenceResolution.y);
  return wantedReferenceResolution;
}

void KVSafeArea::UpdateCanvasCamera() {
  // A canvas that already has a camera keeps it.
  if (!canvas->camera) canvas->camera = wantedCanvasCamera;
}

void KVSafeArea::ApplySafeArea() {
  // Stored even when there is no child to fit, or OnUpdate would call this again in every frame.
  safeArea = Screen::SafeArea();
  if (!safeAreaTransform) return;
  lastSafeArea = safeArea.Size();
  // Anchors are fractions of the screen: if it is 2400 pixels wide and the safe area runs from 120
  // to 2280, the x anchors become 0.05 and 0.95.
  safeAreaTransform->anchorMin = safeArea.Min() / Screen::Size();
  safeAreaTransform->anchorMax = safeArea.Max() / Screen::Size();
}

void KVSafeArea::RememberScreen() {
  lastOrientation = Screen::Orientation();
  lastResolution = Screen::Size();
}

void KVCanvasResizer::OnCreate() {
  if (!myCanvas) myCanvas = Get<Canvas>();
  CheckSafeArea();
  KVTools::Ads()->OnBannerHeightChanged.Subscribe(this, &KVCanvasResizer::Ads_OnBannerHeightChanged);
  // Applies the present height at once instead of waiting for the next change.
  Ads_OnBannerHeightChanged(KVTools::Ads()->bannerHeight);
}

void KVCanvasResizer::OnEnable() {
  CheckSafeArea();
  myCanvas->pixelPerfect = false;
}

void KVCanvasResizer::OnUpdate() {
  // The offset is in canvas units, so a new scale makes it stale even if the banner stays the
  // same.
  if (myCanvas->ScaleFactor() != appliedScale_) Ads_OnBannerHeightChanged(bannerHeight_);
}

void KVCanvasResizer::Ads_OnBannerHeightChanged(float bannerHeight) {
  bannerHeight_ = bannerHeight;
  // Recorded even when no offset is set, so that OnUpdate doesn't repeat the call. A banner of 150
  // pixels at scale 1.5 gives an offset of -100.
  appliedScale_ = myCanvas->ScaleFactor();
  RectTransform* content = FirstChildRect(myCanvas->Owner());
  if (content && receiveAdsBannerHeight && !myCanvas->IsInWorld())
    content->SetOffsetMax({0, -bannerHeight / appliedScale_});
}

void KVCanvasResizer::OpenURL(std::string_view url) { UrlOpener::Open(url); }

// Called from OnCreate, OnEnable and OnStart. Looking for an existing KVSafeArea first keeps the
// repeats from adding a second one.
void KVCanvasResizer::CheckSafeArea() {
  auto* safeArea = myCanvas->Get<KVSafeArea>();
  if (useSafeArea && !safeArea) myCanvas->Owner()->Add<KVSafeArea>();
  if (!useSafeArea) Destroy(safeArea);
}

}  // namespace kv
