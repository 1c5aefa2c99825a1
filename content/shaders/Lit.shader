// Anything from rubber to chrome, with highlights and the sky's reflection.
#include "surface.glsl"
#include "emission.glsl"
uniform sampler2D _MainTex = white;
uniform float _Gloss = 0.5;
uniform float _Metal = 0;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  vec3 light = KvShade(KvLinear(paint.rgb), normalize(vNormal), _Gloss, _Metal, 1.0);
  fragColor = KvFinish(light + KvEmission(vUv), paint.a);
}
