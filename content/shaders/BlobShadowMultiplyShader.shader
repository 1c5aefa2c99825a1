#include "ground_shadow.glsl"
