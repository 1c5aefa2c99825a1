#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/game.h"
#include "common/temporary_folder.h"
#include "engine/assets/image_data.h"
#include "engine/core/data.h"
#include "engine/ui/ui_system.h"

namespace kv {
class KVAircraft;
class Slider;
}  // namespace kv

namespace kv::tool {

/// What was asked of the harness could not be done.
class HarnessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HarnessOptions {
  /// Without a profile folder the run gets a fresh one. The date is fixed, so that the sun stands the same every day.
  GameOptions game{.engine = {.today = Date{2026, 6, 15}}, .online = {.localRoomPort = 0}};
  int framesPerSecond = 60;
  /// Paces the clock and lets background work take its time, for play against a server.
  bool realtime = false;
  /// A pad is plugged in from the start, since plugging one in pauses a flight. `Controls` steers with it.
  bool pad = true;
};

/// What the player holds. An empty one is let go: a stick centres, and a lever stays where it is.
struct Controls {
  std::optional<float> elevator;  ///< -1..1, negative is nose up
  std::optional<float> aileron;   ///< -1..1
  std::optional<float> rudder;    ///< -1..1
  std::optional<float> throttle;  ///< 0..1
  std::optional<float> trim;      ///< -1..1
  std::optional<float> brake;     ///< on from 0.5
};

/// The stored choices of a flight, as the menu would leave them.
struct FlightChoice {
  std::string aircraft = "air_grob";
  int livery = 0;
  std::string city = "saintmartin";
  std::string airport = "TNCM";
  std::string spawn = "Runway 10";
  /// A mission's name; it then decides the place.
  std::string mission;
};

/// The real game from its first scene, with no window, on a virtual clock, drawn only when asked. Input enters where
/// the devices' events do. One harness lives at a time. Closing it ends the run, as quitting the application would:
/// the game's statics are put back, so that the next harness of the process, or of one forked from it, starts afresh.
/// What is set in them before a harness is made, such as `GameManager::MenuConfigs`, is its game's to read.
/// Screen positions are pixels from the top left.
class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  ~Harness();

  Game& TheGame() { return *game_; }
  const std::string& ProfileFolder() const { return options_.game.online.profileFolder; }
  float FrameSeconds() const { return 1.0f / static_cast<float>(options_.framesPerSecond); }
  void SetFramesPerSecond(int framesPerSecond) { options_.framesPerSecond = framesPerSecond; }
  /// Error lines logged since the start.
  int Errors() const;

  void Frame();
  void Run(double seconds);
  /// False when `limit` seconds pass first.
  bool RunUntil(const std::function<bool()>& condition, double limit);

  /// Asks for a scene through the loading screen.
  void Load(std::string_view scene);
  /// These run until the scene is loaded and has faded in, or throw. A flight's calibrate screen is confirmed.
  void UntilMenu(double limit = 30);
  void UntilFlight(double limit = 30);
  /// Stores the choices and goes straight to the flight, past the menu. Set `GameManager::MenuConfigs` before.
  void StartFlight(const FlightChoice& choice = {});

  /// The visible widget whose path is or ends in `path`, or else whose text it is; a control that can be reached
  /// comes before any other.
  static std::optional<Widget> FindWidget(std::string_view path);
  /// A touch down and up in the widget's middle, whatever lies there. Throws when there is no such widget.
  void Tap(std::string_view path);
  void TapAt(Vec2 point);
  /// Drags a slider from where it stands to a value.
  void Slide(std::string_view path, float value);
  void Drag(Vec2 from, Vec2 to, double seconds = 0.2);
  /// Presses a key, by SDL's name, for one frame.
  void PressKey(const std::string& name);

  /// Applied in every frame of a flight, through the pad's sticks and the HUD's sliders.
  Controls controls;
  /// The player's, or null.
  static KVAircraft* Aircraft();
  /// The answer to a "state" request.
  Data State() const;

  ImageData Shot();
  /// Runs, and returns what was heard as a WAV file.
  Bytes Record(double seconds);

 private:
  /// A finger that keeps a slider at a value.
  struct Thumb {
    int finger = 0;
    bool down = false;
    Vec2 point;

    void Hold(const Slider* slider, std::optional<float> value);
  };

  static Widget RequireWidget(std::string_view path);
  void ApplyControls();

  HarnessOptions options_;
  std::optional<TemporaryFolder> freshProfile_;
  int errorsBefore_;
  std::unique_ptr<Game> game_;
  std::chrono::steady_clock::time_point frameDue_;
  Controls applied_;
  Thumb throttleThumb_{101};
  Thumb trimThumb_{102};
};

}  // namespace kv::tool
