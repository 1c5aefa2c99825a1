// Leaves cut out of a picture, lit from either side.
#pragma queue 2450
#pragma cull Off
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;
uniform float _Cutoff = 0.4;
uniform float TREE_COLOR_MULTIPLIER = 1;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  if (paint.a < _Cutoff) discard;
  float sunlit = dot(vNormal, uSunDirection) * 0.45 + 0.45;
  vec3 light = KvAmbient(vNormal) + uSunColor * (sunlit * KvShadow()) + KvLamps(vNormal);
  fragColor = KvFinish(KvLinear(paint.rgb) * TREE_COLOR_MULTIPLIER * light, 1.0);
}
