#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "hud/hud_flight.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/navigation/landing_helper.h"
#include "hud/navigation/landing_helper_world.h"
#include "support/layout_check.h"

namespace kv::tool {
namespace {

using testing::IsEmpty;

constexpr float kObjectiveDistance = 1500;
/// Pixels by which the pin may touch what it keeps clear of.
constexpr float kSlack = 1;

const ScreenShape kShapes[] = {{"1600x900", 1600, 900, {}},
                               {"2340x1080 with a notch", 2340, 1080, {.left = 120, .right = 40}}};

/// Pixels from the top left, as widgets have them.
Rect FromTop(const Rect& box) { return {box.x, Screen::Size().y - box.Max().y, box.width, box.height}; }

bool Overlap(const Rect& a, const Rect& b) {
  const Vec2 shared = glm::min(a.Max(), b.Max()) - glm::max(a.Min(), b.Min());
  return std::min(shared.x, shared.y) > kSlack;
}

/// The pin on the screen, or the one that stands on the objective in the world; none when neither is drawn.
std::optional<Rect> ShownPin() {
  const LandingHelper& marker = *LandingHelper::Instance;
  const Image* worldPin = marker.hudManager->landingHelperWorld->pinImage;
  for (const Image* pin : {static_cast<const Image*>(marker.objectivePin), worldPin}) {
    if (!pin->IsEnabled() || !pin->Owner()->IsActive()) continue;
    const UiFrame frame = UiFrame::Of(pin->Owner());
    return FromTop(frame.ScreenBounds(frame.rect));
  }
  return std::nullopt;
}

/// What is wrong with the marker as it stands: its texts or its pin outside the safe area, or over what else the
/// HUD shows. Empty too when nothing of it is drawn, which `Seen` tells apart.
std::vector<std::string> MarkerFaults() {
  std::vector<std::string> faults = LayoutFaults();
  std::erase_if(faults, [](const std::string& fault) { return !Contains(fault, "/Objective/"); });
  const std::optional<Rect> pin = ShownPin();
  if (!pin) return faults;
  const Rect safe = FromTop(Screen::SafeArea());
  if (pin->x < safe.x - kSlack || pin->y < safe.y - kSlack || pin->Max().x > safe.Max().x + kSlack ||
      pin->Max().y > safe.Max().y + kSlack) {
    faults.push_back("the pin leaves the safe area");
  }
  for (const Widget& widget : Ui::Widgets()) {
    const bool own = Contains(widget.path, "/Objective/") || widget.object->GetInParent<Canvas>()->IsInWorld();
    if (!own && !widget.covered && Overlap(*pin, widget.rect)) faults.push_back("the pin is over " + widget.path);
  }
  return faults;
}

/// Holds the aircraft still, high over the sea.
void HoldStill(HudFlight& game, double seconds) {
  const Vec3 high(-3000, 900, 0);
  GameManager::WarpAircraft(high);
  for (double left = seconds; left > 0; left -= game.FrameSeconds()) {
    const KVAircraft& aircraft = *Harness::Aircraft();
    aircraft.Owner()->SetPose(high + GameManager::WorldOffset(), Euler(Vec3(0)));
    aircraft.aircraftRigidBody->SetVelocity(Vec3(0));
    aircraft.aircraftRigidBody->SetAngularVelocity(Vec3(0));
    game.Frame();
  }
}

/// The objective lies 1.5 km off along the camera's line through a point of the screen (pixels from the bottom left),
/// or, for a point behind, mirrored.
void PlaceObjective(HudFlight& game, Vec2 point, bool behind = false) {
  const Object& eye = *Camera::Main()->Owner();
  Vec3 objective = Camera::Main()->ScreenToWorldPoint(Vec3(point, kObjectiveDistance));
  if (behind) objective = eye.Position() - (objective - eye.Position());
  LandingHelper::Instance->SetTargetPosition(objective);
  HoldStill(game, 0.05);
}

/// Objectives all over the screen, up to and past its edges, and behind: the marker's faults at each, and how many
/// times its label and its pin were drawn.
struct Scan {
  std::vector<std::string> faults;
  int labels = 0;
  int pins = 0;
  int unseen = 0;
};

Scan ScanScreen(HudFlight& game, const std::string& layout) {
  constexpr int kSteps = 12;
  LandingHelper& marker = *LandingHelper::Instance;
  marker.SetTargetActive(true, true, true);
  HoldStill(game, 0.5);
  Scan scan;
  const Vec2 screen = Screen::Size();
  const auto look = [&](const std::string& where) {
    const bool label = game.Shows("Objective/Marker/Label/Distance");
    const bool pin = ShownPin().has_value();
    scan.labels += label;
    scan.pins += pin;
    scan.unseen += !label && !pin;
    for (const std::string& fault : MarkerFaults()) scan.faults.push_back(layout + ", " + where + ": " + fault);
  };
  for (int across = 0; across <= kSteps; ++across) {
    for (int along = 0; along <= kSteps / 2; ++along) {
      // From a little outside one edge to a little outside the other.
      const Vec2 share(static_cast<float>(across) / kSteps, static_cast<float>(along) / (kSteps / 2));
      const Vec2 point = screen * (share * 1.04f - 0.02f);
      PlaceObjective(game, point);
      look(fmt::format("at ({:.0f}, {:.0f})", point.x, screen.y - point.y));
    }
  }
  for (const Vec2& share : {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.5f), Vec2(0.9f, 0.9f)}) {
    PlaceObjective(game, screen * share, true);
    look(fmt::format("behind ({:.1f}, {:.1f})", share.x, share.y));
  }
  marker.SetTargetActive(false, true, true);
  return scan;
}

class MarkerLayout : public testing::TestWithParam<ScreenShape> {};

TEST_P(MarkerLayout, KeepsItsLabelWholeAndItsPinAndLabelClearOfTheHud) {
  HudFlight game({.aircraft = "arbus_320"});
  GetParam().Apply();
  GameManager::ShowCalibrateScreen();
  game.Tap("Use Stick");
  std::vector<Scan> scans;
  scans.push_back(ScanScreen(game, "airliner"));
  GameManager::ChatBox()->showBox("Turn towards the marker and hold a gentle bank.", true,
                                  HUDChatBox::ChatBoxPrefix::Instructor);
  scans.push_back(ScanScreen(game, "airliner with a message"));
  GameManager::ChatBox()->hideBox();
  while (game.State()["camera"].AsText() != "Clear") game.Tap("Systems/Camera");
  scans.push_back(ScanScreen(game, "airliner's display"));

  game.StartFlight({});
  GetParam().Apply();
  scans.push_back(ScanScreen(game, "trainer"));

  for (const Scan& scan : scans) {
    EXPECT_THAT(scan.faults, IsEmpty());
    EXPECT_EQ(scan.unseen, 0);
    // The middle of the screen is free, and the edges are taken.
    EXPECT_GT(scan.labels, 10);
    EXPECT_GT(scan.pins, 30);
  }
}

INSTANTIATE_TEST_SUITE_P(Hud, MarkerLayout, testing::ValuesIn(kShapes), [](const auto& shape) {
  return shape.param.width == 1600 ? std::string("Desktop") : std::string("NotchedPhone");
});

}  // namespace
}  // namespace kv::tool
