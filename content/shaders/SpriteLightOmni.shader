// Lights seen from all around: runway and taxiway edges.
#include "sprite_light.glsl"

#pragma vertex
void main() { KvEmitLight(KvPlace(aPosition), aColor.rgb, KvLightsOn(), 3.2); }
