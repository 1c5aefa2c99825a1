// A canopy seen from inside: it must hardly dim the view.
#pragma queue 3000
#pragma blend Premultiplied
#pragma depthWrite Off
#include "surface.glsl"
uniform float _Reflection = 0.25;
uniform float _Transparency = 0.25;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() { fragColor = KvGlass(vec3(0.5, 0.62, 0.68), _Transparency * 0.15, _Reflection * 0.5); }
