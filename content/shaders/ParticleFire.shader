// Burning gas that cools to soot. The red of a particle's colour is its heat; the picture's bright billows burn longest.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Premultiplied
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec4 billow = texture(_MainTex, vUv);
  float heat = max(vColor.r * 1.4 + (billow.r - 0.92) * 1.5 + (billow.a - 1.0) * 0.25, 0.0) * min(vColor.r * 6.0, 1.0);
  vec3 flame = clamp(vec3(heat * 1.7, heat * 0.72 - 0.04, heat * heat * 0.42 - 0.1), 0.0, 1.0);
  vec3 soot = sqrt(uAmbientSky + uSunColor * 0.6) * (0.17 * billow.r);
  float cover = billow.a * vColor.a;
  // Flames add their light and hide less than soot does.
  fragColor = vec4(mix(max(flame, soot), vFog.rgb, vFog.a) * cover, cover * (1.0 - 0.1 * min(heat, 1.0)));
}
