/*
 * Reads value ranges from content and draws the place and direction of a particle's birth from a
 * shape.
 */
#include "engine/effects/particle.h"

#include "engine/core/fields.h"

namespace kv {

void ValueRange::Load(const Data& data, Loader& loader) {
  if (data.IsNumber()) {
    *this = data.AsFloat();
    return;
  }
  const bool isPair = data.IsList() && data.Size() == 2 && data.Items()[0].IsNumber() && data.Items()[1].IsNumber();
  // Data of the wrong form leaves the range as it was.
  if (loader.Expect(isPair, "a number or [low, high]", data)) *this = {data.AsVec2().x, data.AsVec2().y};
}

Ray ParticleShape::Draw(Generator& random) const {
  if (kind == Kind::Sphere) {
    const Vec3 direction = random.OnUnitSphere();
    // Volume grows with the cube of the radius, so the cube root spreads births evenly instead of
    // crowding the middle: 0.125 lands at half the radius.
    return {center + direction * (radius * std::cbrt(random.Value())), direction};
  }
  const Vec2 spot = random.InsideUnitCircle();
  // The further out the spot, the greater the lean: halfway out with an angle of 30 it is 15
  // degrees.
  const float lean = Length(spot) * angle * kDegreesToRadians;
  const Vec3 direction(Normalized(spot) * std::sin(lean), std::cos(lean));
  if (kind == Kind::Cone) return {center + Vec3(spot * radius, 0), direction};
  const Vec3 corner{random.Value(), random.Value(), random.Value()};
  return {center + (corner - 0.5f) * size, direction};
}

void ParticleShape::Describe(Fields& fields) { KV_FIELDS(kind, center, radius, angle, size); }

void ParticleBurst::Describe(Fields& fields) { KV_FIELDS(time, count); }

}  // namespace kv
