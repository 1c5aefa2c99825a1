// Flashing lights; their phases make a row of them run towards the runway.
#include "sprite_light.glsl"

#pragma vertex
void main() {
  vec3 point = KvPlace(aPosition);
  float sinceFlash = fract(uTime / _SpriteLightStrobeStep - KvLightParameter());
  KvEmitLight(point, aColor.rgb, max(1.6 - sinceFlash * 14.0, 0.0) * KvBeam(point), 6.5);
}
