// A lamp's glare: white at the core, coloured around it. By day it also covers, or a bright sky would wash its colour out.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Premultiplied
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;

#pragma vertex
void main() {
  KvSurfaceVertex();
  vColor.a *= 1.0 - vFog.a * vFog.a;
}

#pragma fragment
void main() {
  float glare = texture(_MainTex, vUv).a;
  glare *= mix(glare, 1.0, 0.35 + 0.65 * uNight);
  float core = glare * glare * glare;
  fragColor = vec4(vColor.rgb * (glare * 1.3) + core * 0.6, glare * (1.0 - uNight) * 0.8) * vColor.a;
}
