/*
 * Draws interface elements into an offscreen window and judges them by the pixels read back. White
 * shapes lie on a black canvas, so the summed brightness of the picture equals the covered area,
 * and single pixels show whether that area is in the right place. Drawing a frame comes first,
 * since the pixel checks read the picture it leaves behind.
 */
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_stage.h"

namespace kv {
namespace {

class Drawing : public testing::Test {
 protected:
  Drawing() {
    engine.Add<RenderSystem>();
    engine.Add<UiSystem>();
    canvas = Build(R"({"components": {"Canvas": {}, "Image": {"color": "#000000"}}})");
  }

  /// Draws, and returns the pixels' worth of white on the screen.
  double Whiteness() {
    // The picture has four bytes a pixel, and the first is enough for black and white. A half
    // covered edge pixel adds about 0.5, so smoothed edges still sum to the true area.
    engine.Frame(0.01, true);
    picture = Graphics::ReadScreen();
    double sum = 0;
    for (size_t index = 0; index < picture.pixels.size(); index += 4) sum += picture.pixels[index] / 255.0;
    return sum;
  }

  // Members are built in this order and destroyed in reverse, so the window exists before the
  // engine and outlives it.
  Window window{{.offscreen = true}};
  Engine engine{{.dataFolder = BakedData()}};
  Ref<Object> canvas;
  ImageData picture;
};

TEST_F(Drawing, ShapesFillsAndMasksCoverTheRightPixels) {
  struct Case {
    const char* components;
    double area;
    /// From the middle, y up.
    Vec2 lit, dark;
  };
  const double disc = kPi * 100 * 100;
  // The shapes sit in a 200 by 200 square, and a corner radius of 500 is limited to 100, giving a
  // disc. A stroke of 10 leaves a ring of 100² - 90² = 1900 out of 10000, hence 0.19. The line is
  // 200 long and 10 thick, and its two round ends add one disc of radius 5.
  const Case cases[] = {
      {R"("Image": {})", 40000, {-99.5, 99.5}, {100.5, 0}},
      {R"("Image": {"cornerRadius": 500})", disc, {0, 98}, {75, 75}},
      {R"("Image": {"cornerRadius": 500, "stroke": 10})", disc * 0.19, {95, 0}, {0, 0}},
      {R"("Image": {"fill": "Vertical", "fillAmount": 0.25, "fillOrigin": 1})", 10000, {0, 55}, {0, 45}},
      {R"("Image": {"cornerRadius": 500, "fill": "Radial", "fillAmount": 0.7})", disc * 0.7, {-50, -50}, {-50, 50}},
      {R"("Image": {"fill": "Radial", "fillAmount": 0.25, "fillOrigin": 1, "fillClockwise": false})",
       10000,
       {50, 50},
       {50, -50}},
      {R"("Mask": {"cornerRadius": 100}, "Image": {})", disc, {0, 98}, {75, 75}},
      {R"("Lines": {"points": [[-60, -80], [60, 80]], "thickness": 10})", 2000 + kPi * 25, {30, 40}, {30, -40}}};
  for (const Case& shape : cases) {
    Object* object = Build(std::string(R"({"components": {"RectTransform": {"place": ["Center", 0, 0, 200, 200]},)") +
                               shape.components + "}}",
                           canvas);
    EXPECT_NEAR(Whiteness(), shape.area, shape.area / 100) << shape.components;
    // Turns a point measured from the middle of a 1280x720 screen, y up, into a pixel counted from
    // the top left. For example, (-99.5, 99.5) becomes pixel (540, 260), the square's first
    // corner.
    const auto at = [&](Vec2 point) {
      return picture.Get(static_cast<int>(640 + point.x), static_cast<int>(360 - point.y)).r;
    };
    EXPECT_EQ(Vec2(at(shape.lit), at(shape.dark)), Vec2(1, 0)) << shape.components;
    // Without this the next shape would be summed together with this one.
    DestroyNow(object);
  }
}

TEST_F(Drawing, ANineSliceKeepsItsMargins) {
  auto art = std::make_shared<ImageData>(90, 90, kWhite);
  art->Paste(ImageData(30, 30, kBlack), 30, 30);
  auto* image = Build(R"({"components": {"RectTransform": {"place": ["Center", 0, 0, 400, 200]},
                                         "Image": {"slice": [15, 15, 15, 15]}}})",
                      canvas)
                    ->Get<Image>();
  image->sprite = Sprite(art);
  // The black middle must grow to 380 by 180, leaving a white rim 10 pixels wide, 11600 in all.
  // Plain stretching would keep the black at a ninth of the area and leave about 71111 white.
  EXPECT_NEAR(Whiteness(), 400 * 200 - 380 * 180, 700);
}

TEST_F(Drawing, AWholeDialogIsOneDrawCallAndSurvivesAFullAtlas) {
  Build(R"({"include": "fragments/ui/dialog", "with": {"title": "TITLE", "message": "<icon=flight> Words",
            "content": [{"include": "fragments/ui/icon", "with": {"sprite": "art/ui/logo"}}],
            "buttons": [{"include": "fragments/ui/primary_button", "with": {"text": "OK"}}]}})",
        canvas);
  const double before = Whiteness();
  // The count belongs to the frame that Whiteness has just drawn.
  EXPECT_EQ(Graphics::Statistics().drawCalls, 1);

  // Forty sizes of a large alphabet are several atlases' worth.
  auto* filler = Build(R"({"components": {"Text": {"text": "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}}})", canvas)->Get<Text>();
  // The text's own size is the loop counter, and a frame is drawn at each step so that the new
  // letters are really needed.
  for (filler->size = 80; filler->size < 240; filler->size += 4) engine.Frame(0.01, true);
  filler->SetEnabled(false);
  // With the filler disabled the dialog must look as before, although its letters and pictures had
  // to share the atlas with the filler's.
  EXPECT_NEAR(Whiteness(), before, 1);
}

}  // namespace
}  // namespace kv
