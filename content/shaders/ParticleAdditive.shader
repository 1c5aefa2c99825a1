// Fire, sparks and glows.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Additive
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;

#pragma vertex
void main() {
  KvSurfaceVertex();
  vColor.a *= 1.0 - vFog.a;
}

#pragma fragment
void main() { fragColor = texture(_MainTex, vUv) * vColor; }
