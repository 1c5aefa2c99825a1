/*
 * Turns a few fuselage cross-sections into a smooth body and answers where its surface lies. The
 * constructor interpolates every section field into a dense row of samples, and all queries read
 * those samples, mostly through SectionAt. Skin uses them twice, first to decide where rings are
 * most needed and then to shape them. The description needs at least two sections, ordered from
 * front to back with falling z.
 */
#include "bake/aircraft/body_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::bake {
namespace {

// The fields that are interpolated; one missing from this list would keep its default value in
// every sample.
constexpr std::array kSectionFields = {&BodySection::z,         &BodySection::bottom, &BodySection::top,
                                       &BodySection::halfWidth, &BodySection::waist,  &BodySection::squareness,
                                       &BodySection::crown};

Vec4 Outline(const BodySection& section) { return {section.z, section.bottom, section.top, section.halfWidth}; }

/// The slope at a key of a cubic that never overshoots its keys, so that a straight barrel stays straight.
float MonotoneSlope(const std::vector<float>& times, const std::vector<float>& values, size_t key) {
  const auto secant = [&](size_t i) { return (values[i + 1] - values[i]) / (times[i + 1] - times[i]); };
  if (key == 0) return secant(0);
  if (key + 1 == times.size()) return secant(key - 1);
  const float before = secant(key - 1), after = secant(key);
  // At a peak, a dip or the edge of a flat stretch the curve must level out. This also keeps zero
  // out of the divisions below.
  if (before * after <= 0) return 0;
  const float left = times[key] - times[key - 1], right = times[key + 1] - times[key];
  // A weighted harmonic mean, which leans towards the gentler side: with equal spacing, secants of
  // 1 and 3 give 1.5 rather than 2.
  return 3 * (left + right) / ((2 * right + left) / before + (right + 2 * left) / after);
}

// Slopes are per whole span, not per unit of time, which is why the constructor multiplies them by
// the span's length.
float Hermite(float from, float to, float fromSlope, float toSlope, float t) {
  return glm::mix(from, to, t * t * (3 - 2 * t)) + t * (1 - t) * ((1 - t) * fromSlope - t * toSlope);
}

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken off and
// put back.
float SignedPower(float value, float exponent) { return std::copysign(std::pow(std::abs(value), exponent), value); }

// Traces a superellipse from the bottom point round through negative x, with separate exponents
// above and below the waist; a squareness of 2 is an ellipse and more is boxier. The ring has
// sides + 1 points, and i % sides makes the last equal the first exactly.
Ring RingOf(const BodySection& section, int sides) {
  const float waist = glm::mix(section.bottom, section.top, section.waist);
  Ring ring;
  for (int i = 0; i <= sides; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    // A sine that should be 0 comes out near 1e-7, and an exponent of 0.5 would turn that into a
    // visible 3e-4.
    const auto exact = [](float value) { return std::abs(value) < 1e-5f ? 0 : value; };
    const float across = exact(-std::sin(angle)), up = exact(-std::cos(angle));
    const float exponent = 2 / (up > 0 ? section.crown : section.squareness);
    const float reach = up > 0 ? section.top - waist : waist - section.bottom;
    ring.emplace_back(SignedPower(across, exponent) * section.halfWidth, waist + SignedPower(up, exponent) * reach,
                      section.z);
  }
  return ring;
}

}  // namespace

BodyShape::BodyShape(const BodyDescription& body) {
  constexpr size_t kSamplesPerSpan = 16;
  const std::vector<BodySection>& keys = body.sections;
  std::vector<float> times = {0};
  for (size_t i = 1; i < keys.size(); ++i) {
    // Keys are spaced by distance along the outline rather than by z alone, so a blunt nose can
    // rise steeply. The floor keeps the times strictly increasing, as the secants divide by their
    // differences.
    const Vec4 step = (Outline(keys[i]) - Outline(keys[i - 1])) * Vec4(1, 0.58f, 0.58f, 0.58f);
    times.push_back(times.back() + std::max(glm::length(step), 1e-4f));
  }
  samples_.resize((keys.size() - 1) * kSamplesPerSpan + 1);
  for (auto field : kSectionFields) {
    std::vector<float> values, slopes;
    for (const BodySection& key : keys) values.push_back(key.*field);
    for (size_t i = 0; i < keys.size(); ++i) slopes.push_back(MonotoneSlope(times, values, i));
    // A dome leaves its tip sideways.
    if (keys.front().halfWidth == 0 && !body.pointed) slopes.front() *= field == &BodySection::z ? 0.0f : 1.45f;
    for (size_t i = 0; i < samples_.size(); ++i) {
      // The last sample would start a span that does not exist; with 5 keys, sample 64 is put in
      // span 3 with t = 1.
      const size_t span = std::min(i / kSamplesPerSpan, keys.size() - 2);
      const float t = static_cast<float>(i - span * kSamplesPerSpan) / kSamplesPerSpan,
                  length = times[span + 1] - times[span];
      samples_[i].*field = Hermite(values[span], values[span + 1], slopes[span] * length, slopes[span + 1] * length, t);
    }
  }
}

// The binary search depends on z falling from sample to sample. Beyond either end the nearest end
// section is returned unchanged.
BodySection BodyShape::SectionAt(float z) const {
  const auto after = std::ranges::partition_point(samples_, [&](const BodySection& sample) { return sample.z > z; });
  if (after == samples_.begin()) return samples_.front();
  if (after == samples_.end()) return samples_.back();
  BodySection section = *(after - 1);
  const float t = (section.z - z) / (section.z - after->z);
  for (auto field : kSectionFields) section.*field = glm::mix(section.*field, (*after).*field, t);
  return section;
}

float BodyShape::HalfWidthAt(float z, float y) const {
  const BodySection section = SectionAt(z);
  // Besides answering 0 outside the body, this keeps the height below between 0 and 1, where the
  // powers are defined.
  if (z > Front() || z < Back() || y <= section.bottom || y >= section.top) return 0;
  const float waist = glm::mix(section.bottom, section.top, section.waist);
  const float height = (y - waist) / ((y > waist ? section.top : section.bottom) - waist);
  const float exponent = y > waist ? section.crown : section.squareness;
  // Solves the superellipse of RingOf for x: half width 2, exponent 2 and height 0.6 give 1.6.
  return section.halfWidth * std::pow(1 - std::pow(height, exponent), 1 / exponent);
}

// Searches from the nose for the first place where the top climbs through y, and falls back to the
// front if it never does.
float BodyShape::WhereTopReaches(float y) const {
  for (size_t i = 1; i < samples_.size(); ++i) {
    const BodySection &before = samples_[i - 1], &after = samples_[i];
    if (after.top >= y && before.top < y)
      return glm::mix(before.z, after.z, (y - before.top) / (after.top - before.top));
  }
  return Front();
}

MeshVertex BodyShape::SideAt(float z, float y) const {
  constexpr float kStep = 0.02f;
  // Central differences of the half width, negated, give the outward normal of the right-hand
  // side.
  const Vec3 normal(2 * kStep, HalfWidthAt(z, y - kStep) - HalfWidthAt(z, y + kStep),
                    HalfWidthAt(z - kStep, y) - HalfWidthAt(z + kStep, y));
  return {{HalfWidthAt(z, y), y, z}, glm::normalize(normal)};
}

Ring BodyShape::RingAt(float z, int sides) const { return RingOf(SectionAt(z), sides); }

MeshData BodyShape::Skin(int rings, int sides) const {
  std::vector<float> effort = {0};
  Vec4 heading(0);
  for (size_t i = 1; i < samples_.size(); ++i) {
    const Vec4 step = Outline(samples_[i]) - Outline(samples_[i - 1]);
    const float length = std::max(glm::length(step), 1e-6f);
    // Measures the change of direction since the previous step; the first step has nothing to
    // compare with.
    const float bend = i == 1 ? 0 : glm::distance(step / length, heading);
    const float share = length / (Front() - Back());
    heading = step / length;
    // Rings are spread evenly over this running total, so bends attract more of them than straight
    // stretches. The share is always positive, so the total keeps rising and the division below is
    // never by zero.
    effort.push_back(effort.back() + share + 0.08f * bend + 0.9f * std::sqrt(bend * share));
  }
  std::vector<Ring> skin;
  size_t next = 1;
  for (int ring = 0; ring < rings; ++ring) {
    // Needs at least two rings, the first at the nose and the last at the tail. As wanted only
    // grows, next never has to go back.
    const float wanted = effort.back() * static_cast<float>(ring) / static_cast<float>(rings - 1);
    while (next + 1 < effort.size() && effort[next] < wanted) ++next;
    const float t = (wanted - effort[next - 1]) / (effort[next] - effort[next - 1]);
    skin.push_back(RingAt(glm::mix(samples_[next - 1].z, samples_[next].z, t), sides));
  }
  return Loft(skin);
}

}  // namespace kv::bake
