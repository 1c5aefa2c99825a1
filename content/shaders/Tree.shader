// A tree as a picture that faces the eye. All four vertices stand at its middle; aNormal is the corner's offset.
#pragma queue 2450
#pragma cull Off
#include "common.glsl"
uniform sampler2D _MainTex = "textures/city/trees" clamp;
uniform float TREE_COLOR_MULTIPLIER = 1;
varying vec2 vUv;
varying vec3 vLight;

#pragma vertex
void main() {
  vec3 middle = KvPlace(aPosition), view = normalize(middle);
  vec3 right = normalize(vec3(view.z, 0.0, -view.x) + vec3(1e-4, 0.0, 0.0)), up = cross(view, right);
  // Lit as the ball that its crown roughly is.
  vec3 normal = normalize(right * (sign(aNormal.x) * 0.7) + up * (sign(aNormal.y) * 0.5) - view * 0.45 + vec3(0.0, 0.8, 0.0));
  vec3 light = KvAmbient(normal) + uSunColor * (0.22 + 0.85 * max(dot(normal, uSunDirection), 0.0));
  vLight = KvLinear(aColor.rgb * 2.0) * light * TREE_COLOR_MULTIPLIER;
  vUv = aUv;
  KvEmit(middle + right * aNormal.x + up * aNormal.y);
}

#pragma fragment
void main() {
  vec4 leaves = texture(_MainTex, vUv);
  if (leaves.a < 0.42) discard;
  fragColor = KvFinish(KvLinear(leaves.rgb) * vLight, 1.0);
}
