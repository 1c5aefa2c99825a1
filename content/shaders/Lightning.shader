// A bolt: ribbons with a white core in a violet glow, flickering as its strokes follow one another.
#pragma queue 3040
#pragma blend Additive
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
varying vec2 vAcross;
varying vec4 vColor;

#pragma vertex
void main() {
  // Where it strikes decides which way it leans, so that no two in a row look alike.
  float lean = fract((uModel[3].x + uEye.x) * 0.013) * 2.0 - 1.0;
  vec3 local = vec3(aPosition.x * sign(lean) + aPosition.y * lean * 0.25, aPosition.yz);
  vAcross = aUv;
  vColor = vec4(aColor.rgb, aColor.a * (0.75 + 0.25 * sin(uTime * 70.0)));
  gl_Position = uViewProjection * vec4(KvPlace(local), 1.0);
}

#pragma fragment
void main() {
  float glow = max(1.0 - length(vAcross), 0.0);
  float core = smoothstep(0.8, 0.95, glow) * vColor.r;
  fragColor = vec4(vec3(0.42, 0.4, 0.7) * (glow * glow * glow) + core, vColor.a);
}
