/*
 * Drives the remap screen as a player would, by touches at the places where its widgets are drawn,
 * and reads the result from the widgets' text. Time is stopped throughout, so the screen has to
 * work without game time passing.
 */
#include "engine/ui/remap_screen.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "support/test_support.h"

namespace kv {
namespace {

Widget WidgetAt(const std::string& path) {
  // Held by value, since the list changes from frame to frame. A path that is not found gives an
  // empty Widget, which makes the comparison of its text fail rather than crash.
  const std::vector<Widget> widgets = Ui::Widgets();
  const auto found = std::ranges::find_if(widgets, [&](const Widget& widget) { return widget.path.ends_with(path); });
  return found == widgets.end() ? Widget() : *found;
}

TEST(RemapScreen, RebindsByTouchWhilePausedAndKeepsItsKeysFromTheGame) {
  const ErrorLog log;
  Engine engine({.dataFolder = BakedData()});
  engine.Add<InputSystem>();
  engine.Add<RenderSystem>();
  engine.Add<UiSystem>();
  const auto send = [&](std::initializer_list<DeviceEvent> events) {
    for (const DeviceEvent& event : events) Input::Feed(event);
    engine.Run(0.1);
  };
  const auto tap = [&](const std::string& path) {
    const Vec2 point = WidgetAt(path).rect.Center();
    // Down and up go in together; the 0.1 seconds that follow leave frames enough for both phases.
    send({TouchEvent{0, TouchEvent::Phase::Down, point}, TouchEvent{0, TouchEvent::Phase::Up, point}});
  };
  Time::SetScale(0);
  RemapScreen::Open();
  // Lets frames pass so that the widgets exist before the first tap looks for one.
  send({});

  tap("Brakes/Pad");
  EXPECT_FALSE(WidgetAt("Done").interactable);
  send({PadEvent{"righty", -1}});
  EXPECT_EQ(WidgetAt("Brakes/Pad").text, "Right stick up");
  // The stick direction moved to the brakes, so the action that had it shows a dot for no binding.
  EXPECT_EQ(WidgetAt("Look up/Pad").text, "·");
  tap("Defaults");
  EXPECT_EQ(WidgetAt("Brakes/Pad").text, "A");

  Input::Feed(KeyEvent{"Escape", true});
  // A single frame, because KeyPressed holds only for the frame of the press.
  engine.Frame(0.02);
  EXPECT_FALSE(Input::KeyPressed(Key::Escape));
  send({});
  EXPECT_THAT(Ui::Widgets(), testing::IsEmpty());
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

}  // namespace
}  // namespace kv
