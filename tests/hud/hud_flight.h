/*
 * Starts a flight and lets HUD tests read widgets by path, press on them and send keys. The
 * constructor returns after the flight has run for one second, and each input helper runs at least
 * a frame, so the next question sees what the input did.
 */
#pragma once

#include "aircraft/kv_aircraft.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "hud/hud_manager.h"
#include "kvtool/harness/harness.h"
#include "session/game_manager.h"
#include "support/test_support.h"

namespace kv::tool {

/// The game in a flight, with shorthands for asking what the HUD shows.
class HudFlight : public Harness {
 public:
  using Phase = TouchEvent::Phase;

  explicit HudFlight(const FlightChoice& choice = {}, HarnessOptions options = {}) : Harness(std::move(options)) {
    StartFlight(choice);
    Run(1);
  }
  // Runs before the Harness base is torn down, so the error count can still be asked for. Any
  // error during the flight fails the test that owns it.
  ~HudFlight() { EXPECT_EQ(Errors(), 0); }

  static HUDManager& Hud() { return *GameManager::instance->aircraftUI; }
  static KVInstrumentsManager& Instruments() { return *Aircraft()->instrumentsManager; }
  static bool Shows(std::string_view path) { return FindWidget(path).has_value(); }
  static bool Offers(std::string_view path) { return FindWidget(path).value_or(Widget()).interactable; }
  static std::string TextOf(std::string_view path) { return FindWidget(path).value_or(Widget()).text; }
  // Throws std::bad_optional_access if the path finds nothing, unlike TextOf and Offers, which
  // then read a default Widget.
  static Vec2 MiddleOf(std::string_view path) { return FindWidget(path).value().rect.Center(); }
  float Number(std::string_view key) const { return State()[key].AsFloat(); }

  void Finger(Phase phase, Vec2 point, int finger = 0) {
    Input::Feed(TouchEvent{finger, phase, point});
    Frame();
  }
  // The point is taken once, so the finger lifts where it went down even if the widget moves or
  // disappears meanwhile.
  void Hold(std::string_view path, double seconds) {
    const Vec2 point = MiddleOf(path);
    Finger(Phase::Down, point);
    Run(seconds);
    Finger(Phase::Up, point);
  }
  void HoldKey(const std::string& key, double seconds) {
    Input::Feed(KeyEvent{key, true});
    Run(seconds);
    Input::Feed(KeyEvent{key, false});
    Frame();
  }
  void OpenDrawer(const std::string& drawer) {
    Tap(drawer + "/Open");
    Run(1);
  }
};

}  // namespace kv::tool
