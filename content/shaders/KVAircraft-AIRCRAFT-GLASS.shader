// A canopy seen from outside; its vertex colours give its tint and how much it hides.
#pragma queue 3000
#pragma blend Premultiplied
#pragma depthWrite Off
#include "surface.glsl"

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() { fragColor = KvGlass(vColor.rgb, vColor.a, 1.0); }
