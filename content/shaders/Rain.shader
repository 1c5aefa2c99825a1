// A streak of rain, a little brighter than the air. None shows within reach of the eye, where a cabin may be.
#pragma queue 3100
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
varying vec2 vAcross;
varying vec4 vColor;

#pragma vertex
void main() {
  vec3 point = KvPlace(aPosition);
  vAcross = aUv * 2.0 - 1.0;
  vColor = vec4(uSkyHorizon * 1.15 + 0.17, aColor.a * smoothstep(2.0, 4.5, length(point)));
  gl_Position = uViewProjection * vec4(point, 1.0);
}

#pragma fragment
void main() {
  vec2 inside = 1.0 - vAcross * vAcross;
#ifdef RING
  float cover = max(1.0 - abs(length(vAcross) - 0.75) * 4.0, 0.0);
#else
  float cover = inside.x * inside.y;
#endif
  fragColor = vec4(vColor.rgb, vColor.a * cover);
}
