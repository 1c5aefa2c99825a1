// Striped cloth along +z that ripples, and sags the more the lower its mouth points. uv.y runs from mouth to tail.
#pragma cull Off
#include "surface.glsl"

#pragma vertex
void main() {
  KvSurfaceVertex();
  vec3 along = KvTurn(vec3(0.0, 0.0, 1.0));
  float reach = aUv.y * aUv.y * length(uModel[2].xyz);
  float strength = 1.0 + min(along.y, 0.0);
  vec3 ripple = vec3(sin(uTime * 7.0 - aUv.y * 7.0), sin(uTime * 9.3 - aUv.y * 5.0), sin(uTime * 6.1 - aUv.y * 6.0));
  KvEmit(vPoint + (ripple * (0.02 + 0.08 * strength) + (vec3(0.0, -1.0, 0.0) - along) * (1.0 - strength) * 0.9) * reach);
}

#pragma fragment
void main() {
  vec3 cloth = fract(vUv.y * 2.5) < 0.5 || vUv.y > 0.9 ? vec3(1.0, 0.33, 0.08) : vec3(0.96);
  vec3 light = KvLight(normalize(vNormal)) * 0.8 + uSunColor * 0.2 + 0.25 * uNight;
  fragColor = KvFinish(KvLinear(cloth) * light, 1.0);
}
