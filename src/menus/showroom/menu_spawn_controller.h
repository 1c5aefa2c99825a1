#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace kv {

class Camera;
class Image;
class KVAircraft;
class Light;
class MenuCameraAnimation;
class MenuPayload;

/// The menu's showroom, which loads the chosen aircraft behind a fade and puts it on one of its stands.
class MenuSpawnController : public Component {
 public:
  /// Indices into the lists that have one entry for each stand.
  enum Stand { kFlying, kHangar, kApron, kMilitary, kWeather };

  /// Raised when a loaded aircraft is ready, and with null when a load failed.
  Event<KVAircraft*> aircraftSpawned;
  /// Raised whenever a stand is applied; true only for the hangar.
  Event<bool> sceneChange;
  Ref<Image> fadeOutImage;
  Ref<KVAircraft> aircraft;
  /// A template's name. Requests are taken up once a frame, so the latest wins.
  std::string nextAircraftToLoad;
  std::string lastAircraftLoaded;
  /// Indices into the aircraft's liveries; -1 is none.
  int nextLiveryToLoad = -1;
  int lastLiveryLoaded = -1;
  /// No load is running.
  bool aircraftLoaded = true;
  bool liveryLoaded = true;
  Vec3 originalAircraftPosition;
  Quat originalAircraftRotation;
  Quat originalModelRotation;
  Ref<MenuCameraAnimation> cameraAnimation;
  std::vector<LayerMask> layersScenario;
  std::vector<Ref<Object>> camerasTransforms;
  std::vector<Ref<Object>> aircraftsTransforms;
  /// Each has a stand's cargo items as its children.
  std::vector<Ref<Object>> cargoTransforms;
  Ref<Camera> mainCamera;
  /// The screen last shown: 0 flying, 1 weather, 2 payload.
  int lastAircraftPosition = 0;
  Ref<Light> hangarDirectionalLight;
  Ref<Light> sceneDirectionalLight;
  std::string currentFamilySelected;
  Ref<MenuPayload> menuPayload;
  /// The families of the hangar, the apron and the military base.
  std::array<std::vector<std::string>, 3> familyPositionAtMenu;
  /// The camera's shot starts over when the flying stand is shown next.
  bool switchCamera = true;
  int selectedTextureIndex = 0;

  MenuSpawnController();

  void SetAircraftPositionFlying();
  void SetAircraftPositionWeather();
  void SetAircraftPositionPayload();
  void SetAircraftPosition(int aircraftPosition);
  void ReloadAircraftPosition();
  /// `percent` is 0..1.
  void SetCargo(float percent);
  void SetAircraftFlying(bool flying);
  void LoadAircraft(std::string aircraftName) { nextAircraftToLoad = std::move(aircraftName); }
  void LoadLivery(int index) { nextLiveryToLoad = index; }
  void ReloadTextures();
  void StartLoadTexture(int index);
  void DestroyAircraft();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Routine StartLoadAircraft(std::string aircraftName);
  void LoadAircraftFromFile(const std::string& aircraftName);
  Routine FadeIn() { return FadeTo(1); }
  Routine FadeOut() { return FadeTo(0); }
  Routine FadeTo(float alpha);
  void PlaceInTheAir();
  void PlaceOnTheGround(int stand);
  void CastShadowOn(int stand);
};

}  // namespace kv
