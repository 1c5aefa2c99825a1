/*
 * Places the instrument panel relative to the pilot's eye and maps panel, consoles and flat
 * colours to their areas of one picture.
 */
#include "bake/aircraft/model/cockpit_layout.h"

#include <algorithm>

namespace kv::bake {
namespace {

const Vec2 kPictureSize(CockpitLayout::kWidth, CockpitLayout::kHeight);

}  // namespace

CockpitLayout::CockpitLayout(const CockpitDescription& cockpit) : seatOffset(std::abs(cockpit.eye.x)) {
  const bool isAirliner = cockpit.style == CockpitStyle::Airliner,
             isHelicopter = cockpit.style == CockpitStyle::Helicopter;
  z = cockpit.eye.z + (isAirliner ? 0.68f : 0.64f);
  top = cockpit.eye.y - (isHelicopter ? 0.21f : isAirliner ? 0.19f : 0.17f);
  halfWidth = seatOffset + (isHelicopter ? 0.19f : 0.42f);
  // The tighter side sets one scale for both axes. A half width of 0.42 m allows 1829 texels a
  // metre but the height only 1138; at 0.92 m the width wins with 835.
  texelsPerMetre = std::min(kWidth / (2 * halfWidth), kConsoleTop / (kPanelHeight + 0.01f));
}

Vec2 CockpitLayout::PanelUv(Vec2 point) const {
  return Vec2(kWidth / 2.0f + point.x * texelsPerMetre, -point.y * texelsPerMetre) / kPictureSize;
}

Vec2 CockpitLayout::ConsoleUv(Vec2 fraction) {
  return (Vec2(0, kConsoleTop) + fraction * Vec2(kConsoleWidth, kHeight - kConsoleTop)) / kPictureSize;
}

Vec2 CockpitLayout::UpholsteryUv(Upholstery colour) {
  // Aims at a swatch's middle, away from its neighbours: Wall, colour 0, lands on texel (608,
  // 736).
  return Vec2(kConsoleWidth + (static_cast<float>(colour) + 1.5f) * kSwatchSize, kHeight - kSwatchSize / 2) /
         kPictureSize;
}

}  // namespace kv::bake
