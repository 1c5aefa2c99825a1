#pragma once

#include "engine/ui/image.h"

namespace kv {

class CityInfo;

/// The city's map, north up, with its airports and the player. It sits on the map's raw image.
class Minimap : public Component {
 public:
  Sprite airplaneIcon;

  /// Also narrows the map's rect to the city's shape.
  void AwakeCustom(const std::vector<Ref<Object>>& airports);
  /// A world position, and degrees counter-clockwise.
  void Show(Vec3 airplanePos, float heading);
  void ShowPlayer();

  void Describe(Fields& fields) override { KV_REQUIRED(airplaneIcon); }
  void OnUpdate() override { ShowPlayer(); }

 private:
  void ShowCity();
  /// The middle, in a city without bounds.
  Vec2 CanvasPosition(Vec3 worldPosition) const;

  Ref<RectTransform> airplaneTransform;
  Ref<CityInfo> cityInfo;
};

}  // namespace kv
