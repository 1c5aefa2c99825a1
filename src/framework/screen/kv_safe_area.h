#pragma once

#include "engine/platform/screen.h"
#include "engine/scene/action.h"
#include "engine/ui/canvas.h"

namespace kv {

/// Fits a canvas's first child into the part of the screen that is free of notches, and reports when the screen turns.
class KVSafeArea : public Component {
 public:
  Action<> onOrientationChange;
  Action<> onResolutionChange;
  bool isLandscape = false;
  std::vector<Ref<KVSafeArea>> helpers;
  Vec2 wantedReferenceResolution{1920, 1080};
  Ref<Camera> wantedCanvasCamera;

  void SetAllCanvasCamera(Camera* cam);
  Vec2 CanvasSize() const;
  Vec2 SafeAreaSize() const;
  Vec2 GetReferenceResolution() const;

  void Describe(Fields& fields) override {
    KV_FIELDS(onOrientationChange, onResolutionChange, wantedReferenceResolution, wantedCanvasCamera);
  }
  void OnCreate() override;
  void OnStart() override { ApplySafeArea(); }
  void OnUpdate() override;
  void OnDestroy() override { std::erase(helpers, this); }

 private:
  void UpdateCanvasCamera();
  void ApplySafeArea();
  void RememberScreen();

  /// The three below hold what the screen was when this was created.
  bool screenChangeVarsInitialized = false;
  ScreenOrientation lastOrientation = ScreenOrientation::PortraitUpsideDown;
  Vec2 lastResolution;  ///< pixels
  Vec2 lastSafeArea;    ///< pixels, the size last applied
  Ref<Canvas> canvas;
  Ref<CanvasScaler> scaler;
  Ref<RectTransform> rectTransform;
  Ref<RectTransform> safeAreaTransform;
  Rect safeArea;  ///< pixels
};

/// Gives a canvas its safe area, and keeps the canvas's first child clear of the ad banner.
class KVCanvasResizer : public Component {
 public:
  Ref<Canvas> myCanvas;
  bool useSafeArea = true;
  bool receiveAdsBannerHeight = true;

  /// `bannerHeight` is in pixels.
  void Ads_OnBannerHeightChanged(float bannerHeight);
  static void OpenURL(std::string_view url);

  void Describe(Fields& fields) override {
    KV_FIELDS(myCanvas, useSafeArea, receiveAdsBannerHeight);
    KV_OPERATIONS(OpenURL);
  }
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override { CheckSafeArea(); }
  void OnUpdate() override;

 private:
  void CheckSafeArea();

  float bannerHeight_ = 0;
  float appliedScale_ = 0;
};

}  // namespace kv
