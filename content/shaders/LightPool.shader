// The light that a lamp throws on the ground; daylight drowns it.
#pragma queue 2810
#pragma depthWrite Off
#pragma cull Off
#pragma blend Additive
#pragma depthOffset 8
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;

#pragma vertex
void main() {
  KvSurfaceVertex();
  vColor.a *= (1.0 - vFog.a) * (0.06 + 0.94 * uNight);
}

#pragma fragment
void main() { fragColor = texture(_MainTex, vUv) * vColor; }
