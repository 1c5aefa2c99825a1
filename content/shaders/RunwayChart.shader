// An airport's pavement on the menu's map.
#include "pavement.glsl"

#pragma vertex
void main() { KvPavementVertex(); }

#pragma fragment
void main() { fragColor = vec4(vColor.rgb, KvPavementCover()); }
