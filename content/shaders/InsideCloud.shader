// The veil in front of a camera inside cloud: wisps stream out from the middle of the picture.
#pragma queue 3900
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
uniform sampler2D _MainTex = "textures/environment/sky_clouds" sharp;
uniform vec4 _Color = vec4(1, 1, 1, 1);
varying vec2 vAcross;

#pragma vertex
void main() {
  vec3 point = _Color.a > 0.0 ? KvPlace(aPosition) : vec3(0.0);
  vAcross = vec2(dot(point, uEyeRight), dot(point, uEyeUp)) / 5.0;
  gl_Position = uViewProjection * vec4(point, 1.0);
}

#pragma fragment
void main() {
  float radius = length(vAcross) + 0.25;
  float wisp = texture(_MainTex, vAcross / radius * 0.11 + (0.05 / radius + uTime * 0.12) * vec2(0.7, 0.4)).r;
  // The opacity jumps about between a half and one; only a little of that is let through, or it would strobe.
  float cover = min(_Color.a * 2.0, 0.96 + 0.04 * _Color.a) * (0.3 + 0.62 * wisp);
  fragColor = vec4(uSkyHorizon * _Color.rgb * (0.98 + 0.14 * wisp), cover);
}
