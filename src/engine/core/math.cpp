/*
 * Implements the scalar, angle, vector, rotation and box arithmetic of kv without keeping any
 * state; the smoothing velocity stays with the caller. Scalar angles wrap through Repeat, while
 * rotations are built as quaternions and mostly normalised on the way out so that rounding doesn't
 * build up. Vectors too short to give a direction yield zero or the identity instead of a division
 * by zero.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace kv {
namespace {

constexpr float kTiny = 1e-15f;

float Dot(Quat a, Quat b) { return glm::dot(a, b); }

// Steps a critically damped spring by its exact solution, so a fixed target is reached alike at
// any frame rate. From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, rate is 2, distance
// and travel are -10 and decay is 0.368, giving 2.64 and a velocity of 7.36.
template <class T>
T Damp(T from, T to, T& velocity, float smoothTime, float deltaTime) {
  const float rate = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-rate * deltaTime);
  const T distance = from - to;
  // Needs the velocity from before this step, so it comes ahead of the line that overwrites it.
  const T travel = (velocity + distance * rate) * deltaTime;
  velocity = (velocity - travel * rate) * decay;
  return to + (distance + travel) * decay;
}

// Expects a unit vector. Within about 26 degrees of vertical it crosses with forward, since the
// cross product with up would shrink towards zero there.
Vec3 AnyPerpendicular(Vec3 v) { return Normalized(Cross(std::abs(v.y) < 0.9f ? kUp : kForward, v)); }

}  // namespace

bool Approximately(float a, float b) {
  const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
  // The comparison is strict, so without the few denormals of slack two zeros would count as
  // different.
  return std::abs(a - b) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

// Rounding down makes negatives wrap upwards: -30 in 360 gives 330. The clamp catches rounding at
// the ends, so a tiny negative can come out as `length` itself.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }

float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

// From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20. A half
// turn comes out as +180.
float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

// The result is not wrapped: 350 to 10 at `t` 1 gives 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const float distance = Distance(from, to);
  // The zero test matters when `maxStep` is negative, where equal points would otherwise divide by
  // zero.
  return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
  return Damp(from, to, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
  return Damp(from, to, velocity, smoothTime, deltaTime);
}

// Converting NaN or a value beyond the int range is undefined, so NaN becomes 0 and the rest is
// held to two billion either way.
int RoundToInt(float value) { return std::isnan(value) ? 0 : static_cast<int>(std::rint(Clamp(value, -2e9f, 2e9f))); }

Vec3 ClampLength(Vec3 v, float maxLength) {
  const float length = Length(v);
  return length > maxLength ? v * (maxLength / length) : v;
}

Vec3 Project(Vec3 v, Vec3 onto) {
  const float lengthSquared = LengthSquared(onto);
  return lengthSquared < kTiny ? Vec3(0) : onto * (Dot(v, onto) / lengthSquared);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }

// The arc tangent stays exact near 0 and 180, where an arc cosine loses digits, and the vectors
// need not be unit length because both arguments scale alike.
float Angle(Vec3 from, Vec3 to) {
  if (Length(from) * Length(to) < kTiny) return 0;
  return std::atan2(Length(Cross(from, to)), Dot(from, to)) * kRadiansToDegrees;
}

// Positive when the turn is about `axis`: forward to right about up gives +90.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

Quat Euler(Vec3 degrees) {
  const Vec3 half = degrees * (kDegreesToRadians / 2);
  const Quat pitch(std::cos(half.x), std::sin(half.x), 0, 0);
  const Quat yaw(std::cos(half.y), 0, std::sin(half.y), 0);
  const Quat roll(std::cos(half.z), 0, 0, std::sin(half.z));
  return yaw * pitch * roll;
}

// Reads the angles off the rotated axes. Pitch comes out within 90 degrees of level, so Euler(100,
// 0, 0) returns as about (80, 180, 180), the same rotation in other numbers.
Vec3 EulerAngles(Quat rotation) {
  const Mat3 axes = glm::mat3_cast(rotation);
  const Vec3 forward = axes[2];
  const float level = std::sqrt(Square(forward.x) + Square(forward.z));
  Vec3 radians(std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(axes[0].y, axes[1].y));
  if (level < 1e-4f) {
    // Pointing straight up or down, yaw and roll are the same turn; call it yaw.
    radians.y = std::atan2(-axes[0].z, axes[0].x);
    radians.z = 0;
  }
  // A rounding error just below zero becomes 0 instead of jumping to nearly 360, while -90 becomes
  // 270.
  const auto wrap = [](float angle) {
    const float degrees = angle * kRadiansToDegrees;
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
  };
  return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const float length = Length(axis);
  return length < kTiny ? Quat() : glm::angleAxis(degrees * kDegreesToRadians, axis / length);
}

// `up` is only a hint: the y axis is rebuilt from z and x, so the three stay perpendicular. If
// `up` is zero or parallel to `forward`, any sideways axis will do.
Quat LookRotation(Vec3 forward, Vec3 up) {
  if (LengthSquared(forward) < kTiny) return {};
  const Vec3 z = forward / Length(forward);
  Vec3 x = Normalized(Cross(up, z));
  if (x == Vec3(0)) x = AnyPerpendicular(z);
  return Normalized(glm::quat_cast(Mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = Normalized(from);
  const Vec3 b = Normalized(to);
  // For opposite vectors both parts of the quaternion below vanish and the axis is lost, so this
  // takes a half turn about any perpendicular.
  if (Dot(a, b) < -0.999999f) return AngleAxis(180, AnyPerpendicular(a));
  return Normalized(Quat(1 + Dot(a, b), Cross(a, b)));
}

Quat Normalized(Quat rotation) { return glm::normalize(rotation); }

Quat Lerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping `to` when the dot product is
  // negative keeps to the short way.
  return Normalized(from * (1 - t) + to * (t * Sign(Dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) { return Normalized(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

float Angle(Quat a, Quat b) {
  const Quat turn = Inverse(a) * b;
  // Dropping the sign of w treats a quaternion and its negative as one, so the result stays within
  // 0..180.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadiansToDegrees;
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const Mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

bool Bounds::Contains(Vec3 point) const { return !IsEmpty() && glm::clamp(point, min, max) == point; }

void Bounds::Include(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void Bounds::Include(const Bounds& other) {
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

// Sums how far each half edge reaches along the world axes, which encloses all eight corners
// without transforming them. A box of half size 1 turned 45 degrees about y reaches 1.41 along x
// and z. The matrix must be affine, as w is dropped.
Bounds Bounds::Transformed(const Mat4& matrix) const {
  // An empty box reports zero centre and size, so without this it would turn into a point.
  if (IsEmpty()) return {};
  const Vec3 center = matrix * Vec4(Center(), 1);
  const Vec3 half = Size() * 0.5f;
  const Vec3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
  return {center - reach, center + reach};
}

}  // namespace kv
