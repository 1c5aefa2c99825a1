#pragma queue 2950
#pragma blend Alpha
#include "aircraft_paint.glsl"
