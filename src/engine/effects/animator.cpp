/*
 * Poses objects from named float parameters. SetFloat stores a value on the matching tracks and
 * poses again each joint where one changed; a joint gathers the tracks that share a target, along
 * with the local transform it had when first found. Pose starts from that resting transform each
 * time, so repeated calls don't add up.
 */
#include "engine/effects/animator.h"

#include <algorithm>

namespace kv {
namespace {

template <class T>
T Sample(const AnimatorTrack& track, const std::vector<T>& keys, float value) {
  // `keys` must not be empty, or the subtraction wraps round; Pose checks this before it calls.
  const size_t last = keys.size() - 1;
  if (last == 0 || (!track.times.empty() && track.times.size() != keys.size())) return keys.front();
  const auto timeOf = [&](size_t key) {
    return track.times.empty() ? static_cast<float>(key) / static_cast<float>(last) : track.times[key];
  };
  // Finds the pair of keys around `value`; outside the range the blend is clamped, which holds the
  // end key. With three keys and no times they lie at 0, 0.5 and 1, so 0.75 blends the last two by
  // half.
  size_t next = 1;
  while (next < last && timeOf(next) < value) ++next;
  const float blend = InverseLerp(timeOf(next - 1), timeOf(next), value);
  return LerpUnclamped(keys[next - 1], keys[next], track.smooth ? SmoothStep(blend) : blend);
}

/// Starts a channel from its resting value the first time that a track touches it.
template <class T>
T& Touch(std::optional<T>& channel, const T& rest) {
  return channel ? *channel : channel.emplace(rest);
}

}  // namespace

void AnimatorTrack::Describe(Fields& fields) {
  KV_REQUIRED(parameter, target);
  KV_FIELDS(times, axis, angles, offsets, scales, smooth, hideBelow, hideAbove);
}

void AnimatorTrack::OnLoaded(Loader& loader) const {
  // Equal neighbours pass, and make the track jump from one key to the next at that time.
  if (!std::ranges::is_sorted(times)) loader.Fail("the times must rise");
  for (const size_t keys : {angles.size(), offsets.size(), scales.size()}) {
    if (keys != 0 && !times.empty() && keys != times.size()) loader.Fail("expected one key for each of the times");
  }
}

void Animator::SetFloat(std::string_view parameter, float value) {
  if (!std::isfinite(value)) return;
  // A size difference means that tracks were added since the last search, so their joints are
  // found before anything is posed.
  if (values_.size() != tracks.size()) FindJoints();
  for (const Joint& joint : joints_) {
    bool changed = false;
    for (const size_t index : joint.tracks) {
      // A track not yet set holds no value and so differs from any number; the first call poses
      // even for 0.
      if (values_[index] == value || tracks[index].parameter != parameter) continue;
      values_[index] = value;
      changed = true;
    }
    if (changed && joint.object) Pose(joint);
  }
}

float Animator::GetFloat(std::string_view parameter) const {
  for (size_t index = 0; index < values_.size(); ++index) {
    if (tracks[index].parameter == parameter) return values_[index].value_or(0);
  }
  return 0;
}

void Animator::FindJoints() {
  for (size_t index = values_.size(); index < tracks.size(); ++index) {
    Object* target = tracks[index].target;
    // A track without a target joins no joint, so SetFloat passes it over.
    if (!target) continue;
    auto joint = std::ranges::find_if(joints_, [&](const Joint& known) { return known.object.Get() == target; });
    if (joint == joints_.end()) {
      // The resting transform is taken here, before this animator first poses the object.
      joint =
          joints_.insert(joint, {target, target->LocalPosition(), target->LocalRotation(), target->LocalScale(), {}});
    }
    joint->tracks.push_back(index);
  }
  // Comes last, because the loop starts at the old size to visit only new tracks.
  values_.resize(tracks.size());
}

// Only what the tracks animate is written, so code may steer a wheel whose height an animator sets.
void Animator::Pose(const Joint& joint) const {
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  std::optional<bool> shown;
  for (const size_t index : joint.tracks) {
    // Tracks whose parameter has not been set leave their channels alone.
    if (!values_[index]) continue;
    const AnimatorTrack& track = tracks[index];
    const float value = *values_[index];
    if (!track.offsets.empty()) Touch(position, joint.position) += Sample(track, track.offsets, value);
    if (!track.scales.empty()) Touch(scale, joint.scale) *= Sample(track, track.scales, value);
    if (!track.angles.empty()) {
      // Multiplying on the right turns about axes that earlier tracks have already turned, so the
      // order of tracks matters.
      Touch(rotation, joint.rotation) *= AngleAxis(Sample(track, track.angles, value), track.axis);
    }
    // Every limit must agree for the object to show, and a value exactly on a limit still shows
    // it.
    if (track.hideBelow) Touch(shown, true) &= value >= *track.hideBelow;
    if (track.hideAbove) Touch(shown, true) &= value <= *track.hideAbove;
  }
  if (position) joint.object->SetLocalPosition(*position);
  if (rotation) joint.object->SetLocalRotation(*rotation);
  if (scale) joint.object->SetLocalScale(*scale);
  if (shown) joint.object->SetActive(*shown);
}

}  // namespace kv
