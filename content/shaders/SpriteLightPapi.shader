// Glide-slope lights: white from above their angle, red from below.
#include "sprite_light.glsl"

#pragma vertex
void main() {
  vec3 point = KvPlace(aPosition);
  float seenFrom = degrees(atan(-point.y, length(point.xz)));
  float above = smoothstep(-0.03, 0.03, seenFrom - KvLightParameter());
  KvEmitLight(point, mix(vec3(1.0, 0.03, 0.02), vec3(1.0, 0.97, 0.9), above), 1.4 * KvBeam(point), 3.6);
}
