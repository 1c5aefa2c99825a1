/*
 * Draws small SVG documents given as text and checks the size and pixels of the image, or the
 * error when a document can't be drawn.
 */
#include "bake/art/svg.h"

#include "support/test_support.h"

namespace kv::bake {
namespace {

TEST(Svg, IsDrawnWithStraightAlphaAtTheAskedScale) {
  const ImageData image = RenderSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">
                                         <rect width="2" height="2" fill="#ff8000" opacity="0.5"/></svg>)",
                                    3, "a.svg");
  ASSERT_EQ(Vec2(image.width, image.height), Vec2(12, 6));
  // Straight alpha leaves the colour at full strength beside an alpha of 0.5; premultiplied, the
  // red would be 0.5. The rectangle fills columns 0 to 5 of 12, so column 9 is empty.
  EXPECT_LT(glm::distance(image.Get(2, 2).ToVec4(), Vec4(1, 0.5f, 0, 0.5f)), 0.01f);
  EXPECT_EQ(image.Get(9, 2).a, 0);
}

TEST(Svg, ADamagedOrSizelessDrawingIsAnErrorThatNamesTheFile) {
  // The first document is cut off within its tag; the second is well formed but gives no size.
  for (const char* document : {"<svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"}) {
    EXPECT_THAT([&] { RenderSvg(document, 1, "bad.svg"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("bad.svg")));
  }
}

}  // namespace
}  // namespace kv::bake
