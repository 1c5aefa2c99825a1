#pragma once

#include "engine/ui/image.h"

namespace kv {

class GameManager;
class HUDNamesFade;

/// One of the dots that fan over the camera button.
class HUDCameraDot : public Component {
 public:
  Ref<RectTransform> myRect;
  Ref<Image> imageOn;

  void setSelected(bool isSelected) const { imageOn->SetEnabled(isSelected); }
  void SetEnableAndDisabled(bool State) const { Owner()->SetActive(State); }

  void Describe(Fields& fields) override { KV_REQUIRED(myRect, imageOn); }
};

/// The camera button: it goes to the next view, or first puts a dragged view back.
class HUDCamera : public Component {
 public:
  Ref<HUDNamesFade> namesFade;
  Asset<Template> dotTemplate;
  Sprite CameraIcon, ResetCameraIcon;
  Ref<Image> MyImg;
  int cameraIndex = 0;
  std::vector<std::string> cameraNames;
  bool ResetAvailable = false;

  void initCameras(GameManager* manager);
  void onClick();
  /// Lights a view's dot and fades its name in, without switching to it.
  void ShowCamera(int index);

  void Describe(Fields& fields) override;

 private:
  void OnCameraMoved(bool moved);
  void OfferReset(bool offered);

  std::vector<Ref<HUDCameraDot>> greenDots;
  Ref<GameManager> gameManager;
};

}  // namespace kv
