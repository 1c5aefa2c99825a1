// Smoke, dust and spray: they take the colour of the daylight, unless _Glow makes them shine.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Alpha
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;
uniform float _Glow = 0;

#pragma vertex
void main() {
  KvSurfaceVertex();
  vColor.rgb *= mix(KvToneMap(uAmbientSky * 1.15 + uSunColor * 0.7), vec3(1.0), _Glow);
}

#pragma fragment
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  fragColor = vec4(mix(paint.rgb, vFog.rgb, vFog.a), paint.a);
}
