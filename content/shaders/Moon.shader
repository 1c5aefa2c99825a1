// The moon as a ball lit by the sun, which gives it its phase, inside a faint halo.
#pragma queue 2902
#pragma blend Premultiplied
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
uniform sampler2D _MainTex = "textures/environment/moon" clamp;
uniform vec4 _Direction = vec4(0, 1, 0, 1);  // w: visibility
varying vec2 vDisc;
varying vec3 vSun;
const float kRadius = 0.021;
const float kHalo = 5.0;

#pragma vertex
void main() {
  vec3 right = normalize(cross(vec3(0.001, 1.0, 0.0), _Direction.xyz));
  vec3 up = cross(_Direction.xyz, right);
  vDisc = aPosition.xy * 2.0 * kHalo;
  vSun = vec3(dot(uGlowDirection, right), dot(uGlowDirection, up), -dot(uGlowDirection, _Direction.xyz));
  vPoint = _Direction.xyz + (right * vDisc.x + up * vDisc.y) * kRadius;
  gl_Position = (uViewProjection * vec4(vPoint, 0.0)).xyww * vec4(1.0, 1.0, 0.999999, 1.0);
}

#pragma fragment
void main() {
  float radius = length(vDisc);
  float disc = clamp((1.0 - radius) * 14.0, 0.0, 1.0);
  vec3 normal = vec3(vDisc, sqrt(max(1.0 - radius * radius, 0.0)));
  float lit = smoothstep(-0.04, 0.22, dot(normal, vSun));
  vec3 face = texture(_MainTex, vDisc * vec2(0.5, -0.5) + 0.5).rgb * (lit + 0.05 * uNight);
  float halo = max(1.0 - radius / kHalo, 0.0);
  vec3 glow = vec3(0.1, 0.12, 0.17) * (halo * halo * halo * (vSun.z + 1.0) * uNight);
  float shown = _Direction.w * clamp(vPoint.y * 25.0, 0.0, 1.0);
  fragColor = vec4(face * disc + glow, disc * lit * 0.6) * shown;
}
