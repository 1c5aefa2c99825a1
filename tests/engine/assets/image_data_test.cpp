/*
 * Checks how pictures are made smaller or larger: Halve changes an image in place, while Resized
 * returns another. AllNear compares a whole image with one colour, and the mixed cases check the
 * averages by number.
 */
#include "engine/assets/image_data.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

/// Every channel of every pixel within `tolerance` codes of `color`.
testing::AssertionResult AllNear(const ImageData& image, Color color, int tolerance = 1) {
  // The wanted colour goes through the same conversion to bytes as the image under test, so
  // rounding can't make them differ.
  const ImageData wanted(1, 1, color);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      for (int channel = 0; channel < 4; ++channel) {
        if (std::abs(image.At(x, y)[channel] - wanted.At(0, 0)[channel]) > tolerance) {
          return testing::AssertionFailure()
                 << "pixel " << x << ", " << y << " channel " << channel << " is " << int{image.At(x, y)[channel]};
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(ImageData, HalvingAveragesFourPixelsDownToOne) {
  ImageData image(4, 2);
  // Row by row, four to a row: the pixel at x 1, y 1 takes index 5, which is 110.
  const uint8_t values[] = {0, 10, 20, 31, 100, 110, 120, 131};
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) std::fill_n(image.At(x, y), 4, values[y * 4 + x]);
  }
  ImageData half = image;
  half.Halve();
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.At(0, 0)[0], 55);  // (0 + 10 + 100 + 110) / 4
  // The sum is 302, a quarter of it 75.5, which rounds up to 76. Cutting off the fraction would
  // give 75.
  EXPECT_EQ(half.At(1, 0)[3], 76);  // (20 + 31 + 120 + 131) / 4, rounded

  struct Case {
    int width, height, halfWidth, halfHeight;
  };
  // Each side is halved and rounded down but never below 1, so 5 by 3 becomes 2 by 1 and 1 by 8
  // becomes 1 by 4. A flat colour must survive without losing a single code.
  for (const Case& size : {Case{1, 1, 1, 1}, Case{1, 8, 1, 4}, Case{5, 3, 2, 1}, Case{7, 1, 3, 1}}) {
    ImageData halved(size.width, size.height, kRed);
    halved.Halve();
    EXPECT_EQ(halved.width, size.halfWidth);
    EXPECT_EQ(halved.height, size.halfHeight);
    EXPECT_TRUE(AllNear(halved, kRed, 0)) << size.width << " by " << size.height;
  }
}

TEST(ImageData, ResizingKeepsFlatColoursAtEverySize) {
  constexpr Color kSeeThroughBlue{0.2f, 0.4f, 0.9f, 0.5f};
  // Sizes below, equal to and above the original 16, some of them uneven, so the filter's weights
  // have to add up to one throughout.
  for (const auto& [columns, rows] : {std::pair{1, 1}, {3, 7}, {16, 16}, {40, 9}, {200, 120}}) {
    EXPECT_TRUE(AllNear(ImageData(16, 16, kSeeThroughBlue).Resized(columns, rows), kSeeThroughBlue))
        << columns << " by " << rows;
  }
}

TEST(ImageData, ResizingMixesLightAndLeavesOutWhatIsClear) {
  // In linear light, black and white mix to half the light, which sRGB writes as 188 rather than 128.
  ImageData checks(8, 8, kBlack);
  for (int y = 0; y < 8; ++y) {
    // Starts at 0 in even rows and at 1 in odd ones, which makes 32 of the 64 pixels white.
    for (int x = (y % 2); x < 8; x += 2) checks.Set(x, y, kWhite);
  }
  const ImageData mixed = checks.Resized(1, 1);
  EXPECT_NEAR(mixed.At(0, 0)[0], 188, 2);
  EXPECT_EQ(mixed.At(0, 0)[3], 255);

  // A clear pixel's colour counts for nothing, however bright.
  ImageData half(8, 8, kRed);
  for (int y = 0; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) half.Set(x, y, {0, 1, 0, 0});
  }
  // Half the pixels are clear, so opacity falls to about 128, while red stays at 255. A plain
  // average would have halved the red and let green in.
  const ImageData shrunk = half.Resized(1, 1);
  EXPECT_NEAR(shrunk.At(0, 0)[0], 255, 1);
  EXPECT_EQ(shrunk.At(0, 0)[1], 0);
  EXPECT_NEAR(shrunk.At(0, 0)[3], 128, 2);
}

}  // namespace
}  // namespace kv
