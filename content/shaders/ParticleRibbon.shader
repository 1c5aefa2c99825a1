// A trail of smoke or vapour in the colour of the daylight. Its picture repeats along it.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Alpha
#include "surface.glsl"
uniform sampler2D _MainTex = white;

#pragma vertex
void main() {
  KvSurfaceVertex();
  vColor.rgb *= KvToneMap(uAmbientSky * 1.3 + uSunColor);
}

#pragma fragment
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  fragColor = vec4(mix(paint.rgb, vFog.rgb, vFog.a), paint.a);
}
