// Satin parts with a picture of their own: stores, floats, pods.
#include "surface.glsl"
uniform sampler2D _MainTex = white;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec3 albedo = KvLinear(texture(_MainTex, vUv).rgb * vColor.rgb);
  fragColor = KvFinish(KvShade(albedo, normalize(vNormal), 0.5, 0.0, vColor.g), 1.0);
}
