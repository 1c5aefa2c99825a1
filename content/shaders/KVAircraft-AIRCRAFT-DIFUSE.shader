#include "aircraft_paint.glsl"
