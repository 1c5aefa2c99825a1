// Vertex colours in the light, without a texture.
#include "surface.glsl"
#include "emission.glsl"

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  fragColor = KvFinish(KvLinear(vColor.rgb) * KvLight(normalize(vNormal)) + KvEmission(vUv), vColor.a);
}
