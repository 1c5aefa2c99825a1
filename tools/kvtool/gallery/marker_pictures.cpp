#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "hud/messages/hud_chat_box.h"
#include "hud/navigation/landing_helper.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/posed_flight.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

/// Far enough that the camera's drift over a picture's settling doesn't move it.
constexpr float kObjectiveDistance = 1500;

/// Canvas units from the edge of the marker's area inside which an objective counts as on the screen, and a little
/// more.
constexpr float kOnScreenInset = 22;

/// Where the objective lies for one picture: at a point of the screen, as fractions of where it still counts as on
/// the screen, from the lower left corner, or off the screen in a direction seen from the camera (x right, y up, z
/// ahead).
struct Placement {
  std::string name;
  std::optional<Vec2> onScreen;
  Vec3 direction{0};
};

const Placement kPlacements[] = {
    {"on_right", Vec2(1, 0.5f)},
    {"on_left", Vec2(0, 0.5f)},
    {"on_top", Vec2(0.5f, 1)},
    {"on_bottom", Vec2(0.5f, 0)},
    {"on_top_right", Vec2(1, 1)},
    {"on_top_left", Vec2(0, 1)},
    {"on_bottom_right", Vec2(1, 0)},
    {"on_bottom_left", Vec2(0, 0)},
    {"on_right_high", Vec2(0.96f, 0.75f)},
    {"on_left_high", Vec2(0.04f, 0.8f)},
    {"on_top_left_of_header", Vec2(0.2f, 0.92f)},
    {"on_bottom_beside_rudder", Vec2(0.3f, 0)},
    {"on_bottom_beside_stick", Vec2(0.7f, 0)},
    {"off_right", std::nullopt, {1, 0, 0.2f}},
    {"off_left", std::nullopt, {-1, 0, 0.2f}},
    {"off_above", std::nullopt, {0, 1, 0.2f}},
    {"off_below", std::nullopt, {0, -1, 0.2f}},
    {"off_up_right", std::nullopt, {1, 0.7f, 0.2f}},
    {"off_up_left", std::nullopt, {-1, 0.7f, 0.2f}},
    {"off_down_right", std::nullopt, {1, -0.6f, 0.2f}},
    {"off_down_left", std::nullopt, {-1, -0.6f, 0.2f}},
    {"off_behind", std::nullopt, {0.1f, 0, -1}},
};

Vec3 ObjectiveFor(const Placement& placement) {
  const Camera& camera = *Camera::Main();
  if (placement.onScreen) {
    const LandingHelper& marker = *LandingHelper::Instance;
    const UiFrame area = UiFrame::Of(marker.Owner()->Parent());
    const Vec2 reach = area.rect.Size() / 2.0f - kOnScreenInset;
    const Vec2 point = area.LocalToScreen(area.rect.Center() + reach * (*placement.onScreen * 2.0f - 1.0f));
    return camera.ScreenToWorldPoint(Vec3(point, kObjectiveDistance));
  }
  const Object& eye = *camera.Owner();
  const Vec3 direction =
      eye.Right() * placement.direction.x + eye.Up() * placement.direction.y + eye.Forward() * placement.direction.z;
  return eye.Position() + Normalized(direction) * kObjectiveDistance;
}

void ListMarkerPictures(Sittings& sittings) {
  struct Shape {
    int width, height;
    ScreenInsets insets;
  };
  for (const Shape& shape : {Shape{1600, 900, {}}, Shape{2340, 1080, {.left = 120, .right = 40}}}) {
    const std::string sheet = fmt::format("hud_marker_{}x{}", shape.width, shape.height);
    sittings.push_back(
        {sheet, [shape, sheet](const Album& album) {
           Harness game({.pad = false});
           Screen::Resize(shape.width, shape.height);
           Screen::SetInsets(shape.insets);
           const PosedFlight approach{
               .choice = {.aircraft = "arbus_320"}, .offset = {-3600, 190, -540}, .heading = 81, .speed = 75};
           approach.Start(game);
           // The gear key made the stick a choice.
           GameManager::ShowCalibrateScreen();
           game.Tap("Use Stick");
           LandingHelper& marker = *LandingHelper::Instance;
           const auto take = [&](const Placement& placement, const std::string& name) {
             marker.SetTargetActive(true, true, true);
             approach.Arrive(game, 0.5);
             marker.SetTargetPosition(ObjectiveFor(placement));
             approach.Arrive(game, 1.1);
             album.Add(fmt::format("{}/{}", sheet, name), game.Shot());
           };
           for (const Placement& placement : kPlacements) take(placement, placement.name);

           // The other things that a flight may put up at the edges.
           GameManager::ChatBox()->showBox("Turn left towards the marker, and keep the wings level.", true,
                                           HUDChatBox::ChatBoxPrefix::Instructor);
           take({"", Vec2(0.05f, 0.95f)}, "message_top_left");
           take({"", std::nullopt, {-1, 0.8f, 0.2f}}, "message_off_up_left");
           GameManager::ChatBox()->hideBox();
           while (game.State()["camera"].AsText() != "Clear") game.Tap("Systems/Camera");
           take({"", Vec2(0.5f, 0.5f)}, "display_ahead");
           take({"", Vec2(0.5f, 0)}, "display_on_bottom");
         }});
  }
}

KV_GALLERY(ListMarkerPictures);

}  // namespace
}  // namespace kv::tool
