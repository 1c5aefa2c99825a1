#pragma once

#include <string>
#include <vector>

#include "app/game.h"
#include "engine/assets/image_data.h"

namespace kv {
class Camera;
class KVAircraft;
class Object;
}  // namespace kv

namespace kv::bake {

/// Photographs baked aircraft with the game's renderer, under its sky. There can be one in a process.
class AircraftStudio {
 public:
  enum class Stance { Parked, Flying };

  explicit AircraftStudio(const std::string& dataFolder);

  /// Replaces the aircraft on show.
  KVAircraft& Show(const std::string& id, Stance stance);
  void Repaint(int livery);
  void SetHour(float hour);
  /// Lets the aircraft's moving parts, lights and effects run.
  void Run(float seconds);

  /// From `bearing` degrees left of the nose and `elevation` above it, with the aircraft filling `frame`: a part of
  /// the picture, 0..1 from its bottom left.
  ImageData Portrait(float bearing, float elevation, int width, int height, Rect frame = {0.04f, 0.06f, 0.92f, 0.88f});
  /// From one of the aircraft's camera mounts.
  ImageData ViewFrom(const std::string& mount, int width, int height);

 private:
  ImageData Take(int width, int height);

  Game game_;
  Object* ground_ = nullptr;
  Camera* camera_ = nullptr;
  Ref<KVAircraft> aircraft_;
  std::vector<Vec3> outline_;  // Points of the aircraft that a portrait must hold.
};

}  // namespace kv::bake
