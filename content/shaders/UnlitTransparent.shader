#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Alpha
#include "unlit.glsl"
