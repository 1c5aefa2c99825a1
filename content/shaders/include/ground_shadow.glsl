// A painted shadow on the ground, for aircraft too far away for the sun's shadow map.
#pragma queue 2800
#pragma blend Multiply
#pragma cull Off
#pragma depthWrite Off
#pragma depthOffset 5
#include "surface.glsl"
uniform sampler2D _MainTex = clear clamp;

#ifdef VERTEX
void main() { KvSurfaceVertex(); }
#else
void main() {
  float cover = texture(_MainTex, vUv).a * vColor.a * (1.0 - vFog.a);
  fragColor = vec4(mix(vec3(1.0), vec3(0.5, 0.53, 0.6), cover), 1.0);
}
#endif
