// The many small lights of a town, lit at night only.
#include "sprite_light.glsl"

#pragma vertex
void main() { KvEmitLight(KvPlace(aPosition), aColor.rgb, uNight, 2.2); }
