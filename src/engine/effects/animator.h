#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Moves one object as one parameter changes. Its keys are relative to the pose that the object has in the template.
struct AnimatorTrack {
  std::string parameter;
  Ref<Object> target;
  /// The parameter's value at each key, rising; without them the keys are spread evenly over 0..1.
  std::vector<float> times;
  /// In the target's own frame.
  Vec3 axis{kRight};
  std::vector<float> angles;  ///< degrees
  /// Added to the local position, m.
  std::vector<Vec3> offsets;
  /// Multiplied into the local scale.
  std::vector<Vec3> scales;
  /// Eases in and out of every key.
  bool smooth = false;
  /// The target is inactive while the parameter lies beyond these.
  std::optional<float> hideBelow;
  std::optional<float> hideAbove;

  void Describe(Fields& fields);
  void OnLoaded(Loader& loader) const;
};

/// Poses objects from named float parameters. It has no clock and no frame callback: setting a parameter moves its
/// targets at once. Tracks on one target add up, and a track rests until its parameter is first set.
class Animator : public Component {
 public:
  std::vector<AnimatorTrack> tracks;

  /// A parameter that no track uses is ignored.
  void SetFloat(std::string_view parameter, float value);
  /// 0 for a parameter that was never set, or that no track uses.
  float GetFloat(std::string_view parameter) const;

  void Describe(Fields& fields) override { KV_FIELDS(tracks); }

 private:
  /// An animated object, its pose in the template and the tracks that move it.
  struct Joint {
    Ref<Object> object;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    std::vector<size_t> tracks;
  };

  void FindJoints();
  void Pose(const Joint& joint) const;

  std::vector<Joint> joints_;
  /// For each track.
  std::vector<std::optional<float>> values_;
};

}  // namespace kv
