// The menu's globe, for an orthographic camera that looks along z. It has a daylight and an atmosphere of its own.
#include "surface.glsl"
uniform sampler2D _MainTex = white sharp;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec3 normal = normalize(vNormal);
  float lit = dot(normal, vec3(-0.42, 0.46, -0.78));
  vec3 colour = texture(_MainTex, vUv).rgb * (0.58 + 0.56 * smoothstep(-0.25, 1.0, lit));
  float rim = 1.0 + normal.z;
  fragColor = vec4(mix(colour, vec3(0.5, 0.8, 1.0) * (0.75 + 0.35 * lit), rim * rim * rim * 0.95), 1.0);
}
