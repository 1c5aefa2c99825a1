// Tinted glass; the alpha of _Color is how much it hides.
#pragma queue 3000
#pragma blend Premultiplied
#pragma depthWrite Off
#include "surface.glsl"
uniform float _Reflection = 1;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() { fragColor = KvGlass(vColor.rgb, vColor.a, _Reflection); }
