// Lights seen from ahead only: thresholds, runway ends, approach bars.
#include "sprite_light.glsl"

#pragma vertex
void main() {
  vec3 point = KvPlace(aPosition);
  KvEmitLight(point, aColor.rgb, KvLightsOn() * KvBeam(point), 3.6);
}
