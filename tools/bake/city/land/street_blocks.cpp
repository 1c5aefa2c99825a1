/*
 * Fills one repeating pattern of city blocks with buildings and trees, once for dense districts
 * and once for suburbs. LayOut walks the grid of blocks and hands each one's inner corner to the
 * dense or suburban filler, which appends its lots to a shared list. A single generator runs
 * through all the blocks, so one more or one fewer random draw changes everything laid out after
 * it.
 */
#include "bake/city/land/street_blocks.h"

#include "bake/city/land/palette.h"

namespace kv::bake {
namespace {

using Shape = ScatterItem::Shape;

constexpr Vec2 kInner = StreetBlocks::kBlockSize - StreetBlocks::kRoadWidth;

ScatterItem StreetTree(Vec2 at, Generator& random) {
  const float size = random.Range(9, 15);
  return {Shape::Broadleaf, at, Vec3(size), random.Range(0, 180),
          Pick({0x3f5f2c, 0x4b6b30, 0x36552b, 0x587236}, random)};
}

void AddDenseBlock(std::vector<ScatterItem>& lots, Vec2 corner, Generator& random) {
  const auto build = [&](float x, float width, float y, float depth) {
    const float height = random.Value() < 0.07f ? random.Range(1.7f, 2.8f) : random.Range(0.6f, 1.3f);
    lots.push_back({Shape::Block,
                    corner + Vec2(x + width / 2, y + depth / 2),
                    {width - 1.5f, height, depth},
                    0,
                    Pick({0x94644f, 0x84604e, 0xb59f80, 0xc4b8a0, 0xa88c6c, 0x9c9891, 0xc8c2b4, 0xb0a48c}, random),
                    Pick({0x7c7b78, 0x5e5d5c, 0x94938e, 0x4c4c4e, 0x6e675e, 0xa3a29e, 0x6f5c52, 0x66686a}, random)});
  };
  for (float x = 0; x < kInner.x - 1;) {
    // A remainder under 28 m is too narrow for a plot and joins this one: with 50 m left and 30
    // wanted, the plot takes all 50. That also ends the loop.
    const float wanted = random.Range(30, 58), width = kInner.x - x - wanted < 28 ? kInner.x - x : wanted;
    if (random.Value() < 0.36f) {
      build(x, width, 4, kInner.y - 8);
    } else {
      // The block is about 68 m deep, so two rows of at most 29 m leave a yard of at least 10 m
      // for the tree.
      const float south = random.Range(21, 29), north = random.Range(21, 29);
      build(x, width, 0, south);
      build(x, width, kInner.y - north, north);
      lots.push_back(StreetTree(corner + Vec2(x + width * random.Range(0.2f, 0.8f), kInner.y / 2), random));
    }
    x += width;
  }
}

void AddSuburbanBlock(std::vector<ScatterItem>& lots, Vec2 corner, Generator& random) {
  constexpr int kHouses = 10;
  const float leafy = random.Range(0.25f, 0.95f);
  if (random.Value() < 0.06f) {
    lots.push_back({Shape::Block,
                    corner + kInner * Vec2(0.3f, 0.5f),
                    {random.Range(70, 115), 8, random.Range(40, 58)},
                    0,
                    Rgb(0xb9b2a4),
                    Pick({0x74746e, 0x6a6c6a, 0x7c766c}, random)});
    return;
  }
  for (int house = 0; house < 2 * kHouses; ++house) {
    const int pair = house / 2;  // houses stand in pairs, back to back
    // Each pair gets 22.8 m of frontage, so houses up to 19 m wide never touch their neighbours.
    const float x = (static_cast<float>(pair) + 0.5f) * kInner.x / kHouses, side = house % 2 == 0 ? -1 : 1;
    lots.push_back({Shape::House,
                    corner + Vec2(x, kInner.y / 2 + side * random.Range(20, 24)),
                    {random.Range(13, 19), random.Range(4, 7), random.Range(12, 17)},
                    0,
                    Pick({0xe0dcd0, 0xc9bda5, 0xa9705a, 0xb7c0c4}, random),
                    Pick({0x6d6b6a, 0x8a8580, 0x565454, 0x80604f, 0x9b9892, 0x74645a}, random)});
    if (random.Value() < leafy) {
      // Either by the street, about 1 m inside the block's edge and clear of the house fronts, or
      // in the back gardens, short of the rear walls, which start at least 11.5 m from the middle.
      const float y = random.Value() < 0.3f ? 33 : random.Range(0, 10);
      lots.push_back(StreetTree(corner + Vec2(x + random.Range(-9, 9), kInner.y / 2 + side * y), random));
    }
  }
}

std::vector<ScatterItem> LayOut(bool dense) {
  Generator random(dense ? 1 : 2);
  std::vector<ScatterItem> lots;
  // Gives 8 by 12 blocks; the added half keeps a quotient just under 12 from truncating to 11.
  const glm::ivec2 blocks(StreetBlocks::kPatternSize / StreetBlocks::kBlockSize + 0.5f);
  for (int block = 0; block < blocks.x * blocks.y; ++block) {
    const Vec2 corner =
        Vec2(block % blocks.x, block / blocks.x) * StreetBlocks::kBlockSize + StreetBlocks::kRoadWidth / 2.0f;
    (dense ? AddDenseBlock : AddSuburbanBlock)(lots, corner, random);
  }
  return lots;
}

}  // namespace

std::span<const ScatterItem> StreetBlocks::Lots(bool dense) {
  // Both patterns are built on the first call and kept, so the returned spans stay valid for later
  // callers.
  static const std::vector<ScatterItem> town = LayOut(true), suburb = LayOut(false);
  return dense ? town : suburb;
}

}  // namespace kv::bake
