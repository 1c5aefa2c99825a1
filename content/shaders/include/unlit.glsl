// A picture shown as it was painted, whatever the light.
#include "surface.glsl"
uniform sampler2D _MainTex = white;
uniform float _Fog = 1;

#ifdef VERTEX
void main() { KvSurfaceVertex(); }
#else
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  fragColor = vec4(mix(paint.rgb, vFog.rgb, vFog.a * _Fog), paint.a);
}
#endif
