// Glide-slope lights: white from above their angle, red from below.
#include "sprite_light.glsl"

#pragma vertex
void main() {
  vec3 point = KvPlace(aPosition);
  float seenFrom = degrees(atan(-point.y, length(point.xz)));
  float above = smoothstep(-0.03, 0.03, seenFrom - KvLightParameter());
  // A light whose direction is n units long is the nth of a row; from afar they move apart, to be counted still.
  vec3 beam = mat3(uModel) * aNormal;
  point += vec3(beam.z, 0.0, -beam.x) * max(5.0 * uPixelAngle * length(point) - 7.0, 0.0);
  // Its beam is for the approach: it is lost far away and high above.
  float reach = (1.0 - smoothstep(5000.0, 8000.0, length(point))) * (1.0 - smoothstep(10.0, 16.0, seenFrom));
  KvEmitLight(point, mix(vec3(1.0, 0.03, 0.02), vec3(1.0, 0.97, 0.9), above), (1.5 + length(point) / 1500.0) * reach * KvBeam(point), 3.6);
}
