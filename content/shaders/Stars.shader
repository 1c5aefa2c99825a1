// One small quad for each star; a vertex's position is its direction on the turning heavens.
#pragma queue 2901
#pragma blend Additive
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
uniform float _Visibility = 1;
varying vec2 vCorner;
varying vec3 vColor;

#pragma vertex
void main() {
  vec3 direction = mat3(uModel) * aPosition;
  vCorner = aUv;
  vColor = aColor.rgb * (aColor.a * _Visibility * smoothstep(0.02, 0.3, direction.y));
  direction += (uEyeRight * aUv.x + uEyeUp * aUv.y) * (uPixelAngle * (1.3 + 1.2 * aColor.a));
  gl_Position = (uViewProjection * vec4(direction, 0.0)).xyww * vec4(1.0, 1.0, 0.999999, 1.0);
}

#pragma fragment
void main() {
  float glow = max(1.0 - dot(vCorner, vCorner), 0.0);
  fragColor = vec4(vColor * glow * glow, 1.0);
}
