#pragma once

#include "engine/scene/component.h"
#include "missions/mission_category.h"
#include "session/menu_configuration.h"

namespace kv {

class BotsManager;
class Fadeout;
class HUDChatBox;
class HUDJoystick;
class HUDManager;
class KVAircraft;
class KVCameraManager;
class KVCityAssetBundleLoader;
class KVSay;
class MultiplayerManager;
class RainManager;
class Sky;

/// The controller of a flight: it turns the menu's choices into an aircraft over a city and drives the main loop.
/// Its statics are the session's state for everyone else; those about hours and missions work without a flight.
class GameManager : public Component {
 public:
  using MenuConfiguration = kv::MenuConfiguration;
  enum class ControllerTypes { Joystick, Accelerometer };
  enum class PlayerRanks { Student, Private, Commercial, ACE };

  /// The session exists, and its aircraft has moved, before any other component of the scene is called.
  static constexpr int kOrder = -100;
  static constexpr float OFFSET_DISTANCE = 1000;  ///< m
  static constexpr float AUTOSAVE_PERIOD = 60;    ///< s

  /// Empty outside a flight.
  static inline Ref<GameManager> instance;
  static inline Ref<Object> AircraftTransform;
  static inline Ref<Object> MainCamTransform;
  /// The city's root, which stands at the world offset.
  static inline Ref<Object> TerrainTransform;
  static inline float MaxAircraftVolume = 1;
  static inline MenuConfiguration MenuConfigs;

  Ref<KVCityAssetBundleLoader> cityAssetLoader;
  Ref<Fadeout> fadeOut;
  Ref<HUDManager> aircraftUI;
  Ref<HUDJoystick> joystickUI;
  /// The player's. A developer's scene may preset one.
  Ref<KVAircraft> aircraft;
  Ref<BotsManager> botsManager;
  Ref<MultiplayerManager> multiplayerManager;
  LayerMask airplaneCameraLayerMask = LayerMask::All();
  LayerMask cockpitCameraLayerMask = LayerMask::All();
  LayerMask clearCameraLayerMask = LayerMask::All();
  /// Degrees that the follow view looks down at the least.
  float leastFollowPitch = 5;

  Ref<KVCameraManager> cameraManager;
  Ref<Object> multiplayerPlayerObj;
  /// "FREEFLIGHT", "MISSION" or "MULTIPLAYER".
  std::string gameMode;
  /// The template's name, without a cargo mark.
  std::string airplaneName;
  std::string scenarioName;
  std::string missionPrefabName;
  Ref<Object> airplane;
  Ref<RainManager> rainManager;
  /// Those that volumes and world shifts act on. Whoever makes an aircraft adds it; destroyed ones read as empty.
  std::vector<Ref<KVAircraft>> allAircraftsOnScene;
  Ref<Sky> sky;
  std::vector<Ref<Object>> airportList;
  /// Set when the area's guard destroyed the aircraft; the revive clears it.
  bool explodedOutsideMap = false;
  Asset<Template> missionPrefab;
  /// Whether the flight's clocks run.
  bool updateFlightTime = true;
  float flightTime = 0;      ///< s of game time
  float realFlightTime = 0;  ///< s of real time, pauses aside, not yet credited
  float autoSaveTime = 0;    ///< s

  /// The nearby terrain is in.
  bool SceneLoadCompleted() const { return sceneLoadCompleted; }
  static bool IsPCBuild() { return false; }
  static ControllerTypes ControllerType();
  /// These two are null outside a flight.
  static HUDChatBox* ChatBox();
  static KVSay* KvSay();
  /// Seconds of this flight, or of its mission.
  static float FlightTime();
  static float GameHour();
  static void SetGameHour(float hour);
  static float SqrDistance2D(const Vec3& a, const Vec3& b) { return LengthSquared(Horizontal(a - b)); }

  static void ShowCalibrateScreen();
  static void HideMinimap();
  static void SetMinimapLockedState(bool locked);
  /// Move the aircraft's sound level to `to` at `speed` a second.
  static void AirplaneSFXfadeOut(float to, float speed);
  static void AirplaneSFXfadeIn(float to, float speed);

  /// Null, with an error logged, when there is none.
  static Object* GetSpawnPoint(const Object* scenario, std::string_view cityName, std::string_view airportName,
                               std::string_view spawnName);
  int GetMissionLivery(bool isCargo, const KVAircraft* missionAircraft) const;

  void AddCameras();
  void NextCamera();
  void ResetCameraView();

  // The floating origin: world position = scene position - offset.

  /// Raised with the new offset, once the city and the player have moved.
  using onWorldOffsetChanged = Event<Vec3>;
  /// A flight starts and ends without subscribers.
  static inline onWorldOffsetChanged OnWorldOffsetChanged;
  /// A jetman's world is shifted only once in a flight.
  static inline bool JETMAN_HACK_FIX = false;
  static Vec3 WorldOffset() { return worldOffset; }
  static Vec3 PrevWorldOffset() { return prevWorldOffset; }
  /// Moves the city to the offset and the player over the scene's origin.
  static void SetWorldOffset(const Vec3& value);
  /// Puts the player at a world position.
  static void WarpAircraft(const Vec3& position);
  /// World positions; zero when there is no such thing.
  static Vec3 AircraftPosition() { return AircraftTransform ? AircraftTransform->Position() - worldOffset : Vec3(); }
  static Vec3 MainCamPosition() { return MainCamTransform ? MainCamTransform->Position() - worldOffset : Vec3(); }

  // Flight time, in seconds despite the names.

  static float FlightHours();
  /// Only ever raises the total, and reports it to the leaderboard.
  static void SetFlightHours(float value);
  /// The autosaved time of a flight that has not been credited.
  static float CachedFlightHours();
  static void SetCachedFlightHours(float value);
  /// Credits the running flight and returns what that added.
  static float ComputeFlightHours();
  static PlayerRanks PlayerRank();

  /// Forgets the run: the conditions and units of the menu, the flight hours read from the store, the mission keys
  /// and the world offset start as they do when the application starts.
  static void ResetRunState();

  // The preference keys that mark missions as won, by category and number - 1.

  static void SetupMissionKeys();
  static std::string GetMissionKey(int index, MissionCategory category);
  static const std::vector<std::string>& GetCategoryMissionKeys(MissionCategory category);
  static bool MissionKeysInitialized();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  /// What the stored choices ask for beyond the fields above.
  struct Choices {
    bool isCargo = false;
    bool endsWithCargoMark = false;
    int livery = 0;
  };

  void PrepareScene();
  void ConfigureMessageBox();
  bool ReadChoices(Choices& choices);
  bool LoadAircraftAndCity(Choices& choices);
  void JoinRoom(const Choices& choices);
  void ApplyLoad();
  void ApplyConditions();
  static Routine AdjustVolumes();

  void CityAssetLoader_AirportsLoaded();
  void CityAssetLoader_NearbyTerrainsLoaded();
  void PlaceOnSpawnPoint();
  void StartMission();
  void OnFadeDoneShowCalibrate();
  void RestoreAirplaneMovement();
  void OnAircraftDestroyed(bool destroyed) { updateFlightTime = !destroyed; }
  void OnLowMemory();

  void UpdateClocks();
  void UpdateGameSFX();
  void SetAircraftVolumes(float level);
  void FadeAircraftSound(int direction, float floor, float ceiling, float speed);
  static void MergePendingFlightHours();

  static inline Vec3 worldOffset;
  static inline Vec3 prevWorldOffset;
  static inline bool flightHoursInitialized = false;
  static inline std::map<MissionCategory, std::vector<std::string>> missionKeys;

  Ref<KVSay> kvSay;
  Ref<HUDChatBox> chatBox;
  bool sceneLoadCompleted = false;
  bool loadedFirstTime = false;
  /// The start got as far as a flyable aircraft.
  bool sessionStarted_ = false;
  int airplaneSFXupdateState = 0;  ///< 1 fading in, -1 fading out
  float airplaneSFXspeed = 0.2f;
  float airplaneSFXelapsed = 1;
  float airplaneSFXmin = 0;
  float airplaneSFXmax = 1;
};

}  // namespace kv
