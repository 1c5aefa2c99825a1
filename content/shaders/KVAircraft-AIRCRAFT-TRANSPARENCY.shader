#pragma queue 2950
#pragma blend Alpha
#pragma depthOffset 1
#include "aircraft_paint.glsl"
