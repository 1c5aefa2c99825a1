// A textured surface without shine: the shader for scenery.
#include "surface.glsl"
#include "emission.glsl"
uniform sampler2D _MainTex = white;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  fragColor = KvFinish(KvLinear(paint.rgb) * KvLight(normalize(vNormal)) + KvEmission(vUv), paint.a);
}
