/*
 * Plays fingers against buttons, sliders, toggles, lists and a canvas in the world, and checks who
 * reacts. Input goes in as touch events with a frame run after each, so presses, drags and
 * releases are spread over frames as on a device. Counters subscribed to the widgets' actions show
 * what was heard. Several tests also compare this with the widget listing, which must agree with
 * what a finger can really reach.
 */
#include "engine/render/camera.h"
#include "engine/ui/ui_stage.h"

namespace kv {
namespace {

class Touching : public UiStage {
 protected:
  // The counter is held by reference for as long as the action lives, so it must still exist
  // whenever the action is raised.
  static void Count(Action<>& action, int& count) {
    action.SubscribeForever([&count] { ++count; });
  }
  // Every event takes a frame, so `frames` sets the speed: 400 pixels in the usual 10 moves are 40
  // a frame. The last move lands exactly on `to` before the finger lifts.
  void Drag(Vec2 from, Vec2 to, int frames = 10) {
    Finger(Phase::Down, from);
    for (int frame = 1; frame <= frames; ++frame)
      Finger(Phase::Move, Lerp(from, to, static_cast<float>(frame) / frames));
    Finger(Phase::Up, to);
  }

  static constexpr Vec2 kMiddle{640, 360};
  int clicks = 0;
};

TEST_F(Touching, AButtonRespondsExactlyWhenTheListingSaysSo) {
  const std::string button = R"({"include": "fragments/ui/button", "with": {"text": "GO"}})";
  const auto within = [&](const std::string& components) {
    return R"({"components": {)" + components + R"(}, "children": [)" + button + "]}";
  };
  // Whatever is drawn above the button decides. A label lets the touch through and a veil stops
  // it, unless its group does not block. The veil on a canvas with a higher sort order wins
  // although it is listed first.
  const std::pair<std::string, bool> cases[] = {
      {button, true},
      {button + R"(, {"include": "fragments/ui/label", "with": {"text": "over it"}})", true},
      {button + R"(, {"include": "fragments/ui/veil"})", false},
      {button + R"(, {"include": "fragments/ui/veil", "components": {"CanvasGroup": {"blocksTouches": false}}})", true},
      {R"({"components": {"Canvas": {"sortOrder": 1}}, "children": [{"include": "fragments/ui/veil"}]},)" + button,
       false},
      {R"({"include": "fragments/ui/button", "components": {"Button": {"interactable": false}}})", false},
      {within(R"("CanvasGroup": {"interactable": false})"), false}};
  for (const auto& [content, reachable] : cases) {
    Show(content);
    // The assignment resets the counter and yields `clicks` itself, so the reference binds to the
    // member.
    Count(The<Button>("Button").onClick, clicks = 0);
    Tap(kMiddle);
    EXPECT_EQ(clicks, reachable ? 1 : 0) << content;
    EXPECT_EQ(Ui::Widgets().at(0).interactable, reachable) << content;
    // Holds for the blocked cases too: something of the interface is under the finger even if the
    // button cannot be used.
    EXPECT_TRUE(Ui::IsOver(kMiddle));
    // Show would only replace the reference, and the old canvas would stay on screen.
    DestroyNow(canvas);
  }
}

TEST_F(Touching, TheListingCountsFromTheTopAndARoundMaskCutsTouches) {
  Show(R"({"components": {"RectTransform": {"place": ["BottomLeft", 0, 0, 100, 100]}, "Mask": {"cornerRadius": 50}},
           "children": [{"include": "fragments/ui/button", "with": {"text": "<icon=flight> <b>GO</b>", "place": ["Fill", -50, -50, -50, -50]}}]})");
  const Widget widget = Ui::Widgets().at(0);
  // The listing measures y from the top, so a square in the bottom left corner starts at 720 - 100
  // = 620. The button reaches 50 beyond the mask on all sides but is listed as cut to it.
  EXPECT_EQ(widget.rect, (Rect{0, 620, 100, 100}));
  EXPECT_EQ(widget.kind + " " + widget.text, "button GO");
  // From the mask's centre (50, 50) the first point is 45 away, inside the radius of 50, and the
  // corner point about 64.
  EXPECT_TRUE(Ui::IsOver({50, 95}));
  EXPECT_FALSE(Ui::IsOver({95, 95}));
}

TEST_F(Touching, APressAlwaysEndsButOnlyClicksWhereItBegan) {
  Show(R"({"include": "fragments/ui/button", "components": {"PointerTrigger": {}}})");
  int releases = 0;
  Count(The<Button>("Button").onClick, clicks);
  Count(The<PointerTrigger>("Button").onUp, releases);
  // Three attempts without a click: released elsewhere, begun elsewhere, and the canvas switched
  // off while held. The first and the last did press the button, so they must report a release.
  Drag(kMiddle, {100, 100});
  Drag({100, 100}, kMiddle);
  Finger(Phase::Down, kMiddle);
  canvas->SetActive(false);
  Finger(Phase::Up, kMiddle);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(releases, 2);
  EXPECT_FALSE(The<Button>("Button").IsPressed());

  canvas->SetActive(true);
  // The handler destroys the button that is raising the action. The first tap has to survive that,
  // and the second finds nothing to click.
  The<Button>("Button").onClick.SubscribeForever([this] { DestroyNow(canvas); });
  const ErrorLog log;
  Tap(kMiddle);
  Tap(kMiddle);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST_F(Touching, TwoFingersHoldTwoSliders) {
  Show(
      R"({"include": "fragments/ui/slider", "name": "A", "with": {"place": ["Left", 0, 0, 428, 48], "min": 1, "max": 5, "whole": true}},
          {"name": "B", "components": {"RectTransform": {"place": ["Right", 0, 0, 60, 200]}, "Slider": {"direction": "TopToBottom"}}})");
  Slider& a = The<Slider>("A");
  Slider& b = The<Slider>("B");
  Finger(Phase::Down, a.ScreenPointOf(2), 1);
  Finger(Phase::Down, {1250, 410}, 2);
  // B covers heights 260 to 460 and counts from the top, so 410 is 50 / 200 = 0.25.
  EXPECT_EQ(Vec2(a.Value(), b.Value()), Vec2(2, 0.25f));
  // Both fingers leave their sliders sideways or past the end, yet each keeps the slider it
  // pressed. B's value stops at 1.
  Finger(Phase::Move, {300, 600}, 1);
  Finger(Phase::Move, {900, 0}, 2);
  EXPECT_EQ(Vec2(a.Value(), b.Value()), Vec2(4, 1));
  EXPECT_EQ(BoundsOf("Fill").width, 300);
}

TEST_F(Touching, AGroupKeepsOneToggleOnAndSwitchesTheOldOneOffFirst) {
  Show(R"({"include": "fragments/ui/row", "components": {"ToggleGroup": {}},
           "children": [{"include": "fragments/ui/option", "name": "${index}", "each": [{"isOn": true}, {}], "with": {"group": ".."}}]})");
  std::string heard;
  for (const std::string name : {"0", "1"}) {
    // `name` is copied because the loop variable is gone by the time of the taps. Subscribing
    // after Show keeps the starting state out of `heard`.
    The<Toggle>(name).onValueChanged.SubscribeForever([&heard, name](bool on) { heard += name + (on ? "+" : "-"); });
  }
  Tap(BoundsOf("1").Center());
  Tap(BoundsOf("1").Center());
  // The second tap on the chosen toggle adds nothing, since the group does not let its last one go
  // off.
  EXPECT_EQ(heard, "0-1+");
  EXPECT_FALSE(canvas->Find("Row/0/Selection")->IsActive());
}

TEST_F(Touching, AListTakesADragFromItsButtonsAndSpringsBackFromItsEnds) {
  Show(R"({"include": "fragments/ui/list", "with": {"place": ["Center", 0, 0, 300, 200], "spacing": 0, "items": [
            {"include": "fragments/ui/button", "name": "${index}", "each": [{}, {}, {}, {}, {}, {}], "with": {"place": ["Top", 0, 0, 0, 100]}}]}})");
  Count(The<Button>("1").onClick, clicks);
  // With game time stopped the list must still glide and spring back, as in a paused game.
  Time::SetScale(0);
  // Three pixels still count as a click; the 400 pixel drag below starts on the same button and
  // must scroll instead.
  Drag({640, 300}, {640, 303});
  EXPECT_EQ(clicks, 1);
  Drag({640, 300}, {640, 700});
  engine.Run(2);
  EXPECT_EQ(clicks, 1);
  // The view spans heights 260 to 460, so the last button rests on its lower edge however far the
  // flick went.
  EXPECT_EQ(BoundsOf("5").y, 260);
  The<ScrollList>("List").CenterOn(canvas->FindDescendant("2"));
  EXPECT_EQ(BoundsOf("2").Center(), kMiddle);
}

TEST_F(Touching, ASnapListStartsOnItsPageAndRestsOnTheNearest) {
  Show(
      R"({"include": "fragments/ui/list", "components": {"ScrollList": null, "SnapList": {"content": "Content", "startingPage": 2}},
           "with": {"place": ["Center", 0, 0, 300, 300], "spacing": 0, "items": [
            {"include": "fragments/ui/box", "name": "${index}", "each": [{}, {}, {}, {}, {}], "with": {"place": ["Top", 0, 0, 0, 100]}}]}})");
  EXPECT_EQ(BoundsOf("2").Center(), kMiddle);
  // Slow, at 1.5 pixels a frame, so distance decides: 90 is nearer to the next page at 100 than to
  // where it began.
  Drag(kMiddle, kMiddle + Vec2(0, 90), 60);
  engine.Run(1);
  EXPECT_EQ(The<SnapList>("List").CurrentPage(), 3);
  EXPECT_EQ(BoundsOf("3").Center(), kMiddle);
  // From page 3 the first page is 300 pixels away; a drag of 360 overshoots it, and the list must
  // come back to page 0.
  Drag(kMiddle, {640, 0});
  engine.Run(1);
  EXPECT_EQ(BoundsOf("0").Center(), kMiddle);
}

TEST_F(Touching, AWorldCanvasIsTouchedThroughTheCamera) {
  Object* eye = Object::Create("Eye");
  eye->SetTag(std::string(Camera::kMainTag));
  const Camera* camera = eye->Add<Camera>();
  canvas = Build(R"({"position": [2, 1, 10], "rotation": [0, 40, 0], "scale": 0.01,
                     "components": {"Canvas": {"renderMode": "World"}}, "children": [{"include": "fragments/ui/button"}]})");
  Count(The<Button>("Button").onClick, clicks);
  // A point on the button near its edge, 1 world unit from the canvas's centre at scale 0.01, is
  // projected to the screen.
  const Vec2 point = camera->WorldToScreenPoint(canvas->TransformPoint({100, 20, 0}));
  Tap(point);
  // Neither a tap 20 pixels further right nor one at the same point with the camera turned away
  // may click, so the count stays at 1.
  Tap(point + Vec2(20, 0));
  eye->Rotate({0, 180, 0});
  Tap(point);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace kv
