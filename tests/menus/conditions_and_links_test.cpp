/*
 * Drives the menu by touch to check the wind pad and the links, and tries the airport label
 * component on an object built for the purpose. The menu tests go through OpenMenu first, then tap
 * their way to a page by widget path. Results are read from the shared menu settings, the recorded
 * addresses and the scene's transforms.
 */
#include "engine/input/device_event.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"
#include "kvtool/gallery/menu_tour.h"
#include "menus/conditions/menu_weather.h"
#include "menus/location/city_marker.h"
#include "session/game_manager.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using tool::Harness;
using tool::TapThrough;
using Phase = TouchEvent::Phase;

void OpenMenu(Harness& game) {
  game.UntilMenu();
  TapThrough(game, {"Panel/Confirm"});
}

// Each touch gets a frame of its own, so the pad has handled it before the test reads the wind.
// The finger number stays 0, which makes successive calls one drag.
void Finger(Harness& game, Phase phase, const Vec2& point) {
  Input::Feed(TouchEvent{0, phase, point});
  game.Frame();
}

TEST(MenuConditions, TheWindPadBlowsFromWhereItIsTouchedAndHoldsTheKnobInsideItsRim) {
  Harness game;
  OpenMenu(game);
  TapThrough(game, {"Ways/Start", "Steps/Weather"});
  // Touches are measured from the top of the screen, and the canvas from its bottom.
  const auto middleOf = [](const RectTransform& rect) {
    const Vec2 point = rect.LocalToScreen(rect.LocalRect().Center());
    return Vec2(point.x, Screen::Size().y - point.y);
  };
  const MenuWeatherWind& control = *Scene::Find<MenuWeatherWind>();
  const RectTransform& pad = *control.Get<RectTransform>();
  const Vec2 middle = middleOf(pad);
  // Half the pad's width is in canvas units. The distance on the screen between two points one
  // unit apart turns it into pixels, whatever the canvas scale.
  const float radius = pad.Size().x / 2 * Distance(pad.LocalToScreen({1, 0}), pad.LocalToScreen({0, 0}));
  const auto knob = [&] { return middleOf(*control.pointer); };
  const MenuConfiguration& wind = GameManager::MenuConfigs;

  struct Touch {
    Vec2 along;  ///< from the middle, in radii, screen axes (down is positive)
    float degrees;
    float speed;
    Vec2 knobAlong;
  };
  // Degrees run clockwise from the top, and speed is the square of the distance from the middle:
  // 0.9 gives 0.81 and 0.5 gives 0.25. Past the rim, speed stops at 0.999 and the knob stays on
  // the rim in the same direction, so (2, -2) puts it at 0.7071 on both axes.
  const Touch touches[] = {
      {{0.9f, 0}, 90, 0.81f, {0.9f, 0}},    // right
      {{0, -0.5f}, 0, 0.25f, {0, -0.5f}},   // half-way up
      {{0, 0.6f}, -180, 0.36f, {0, 0.6f}},  // down
      {{-3, 0}, -90, 0.999f, {-1, 0}},      // far past the left rim
      {{2, -2}, 45, 0.999f, {0.7071f, -0.7071f}},
  };
  // The press starts inside the pad, and the finger stays down through all the moves, so the pad
  // must keep following it beyond the rim.
  Finger(game, Phase::Down, middle + touches[0].along * radius);
  for (const Touch& touch : touches) {
    Finger(game, Phase::Move, middle + touch.along * radius);
    EXPECT_NEAR(wind.windDegrees, touch.degrees, 0.5f) << touch.along.x << ", " << touch.along.y;
    EXPECT_NEAR(wind.windSpeed, touch.speed, 0.01f) << touch.along.x << ", " << touch.along.y;
    EXPECT_LT(Distance(knob(), middle + touch.knobAlong * radius), 2) << touch.along.x << ", " << touch.along.y;
  }
  Finger(game, Phase::Up, middle + touches[4].along * radius);
  EXPECT_EQ(game.Errors(), 0);
}

TEST(MenuOptions, EachLinkOpensItsAddress) {
  Harness game;
  OpenMenu(game);
  TapThrough(game, {"Tabs/Options", "Links/Rate", "Links/Contact", "Links/Bug", "Links/Games", "Links/Privacy"});
  const auto& links = KVTools::Instance()->buildConfig->GameConfig;
  // ElementsAre checks number and order as well: one address for each link, in the order of the
  // taps.
  EXPECT_THAT(
      UrlOpener::Recorded(),
      ElementsAre(StartsWith("market://details?id="), AllOf(StartsWith("mailto:"), HasSubstr("REVIEW")),
                  AllOf(StartsWith("mailto:"), HasSubstr("BUG")), links.MORE_GAMES_URL, links.PRIVACY_POLICY_URL));
  EXPECT_EQ(game.Errors(), 0);
}

// Nothing in the menu turns a label, so the component is tried on a turned one of its own.
TEST(MenuGlobe, AnAirportLabelStaysUprightOnATurnedMarker) {
  Harness game;
  game.UntilMenu();
  Object* marker = Build(R"({"name": "Turned", "layer": "UI",
                             "components": {"RectTransform": {}, "UIAuxOnEditMode": {"myRect": ".", "airport": "Airport"}},
                             "children": [{"name": "Airport", "components": {"RectTransform": {}}}]})",
                         Scene::FindObject("Menu"));
  // 200 degrees goes past a half turn, where an angle may come back in its negative form.
  for (const float turn : {0.0f, 30.0f, 200.0f}) {
    marker->SetLocalAngles({0, 0, turn});
    game.Frame();
    // The child's world angle is measured, so it must cancel the parent's turn. The remainder
    // brings 359.99 to -0.01, which would otherwise look far from upright.
    EXPECT_NEAR(std::remainder(marker->Child(0)->Angles().z, 360.0f), 0, 0.01f) << turn;
  }
}

}  // namespace
}  // namespace kv
