// Polished metal, tinted by the vertex colours.
#include "surface.glsl"

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() { fragColor = KvFinish(KvShade(KvLinear(vColor.rgb) * 0.9, normalize(vNormal), 0.85, 1.0, 1.0), 1.0); }
