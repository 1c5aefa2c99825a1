// Copies the 3D picture to the screen, blurring along the direction of each edge to hide its steps.
#pragma cull Off
#pragma depthTest Off
#pragma depthWrite Off
#include "common.glsl"
uniform sampler2D _MainTex = white clamp sharp;
varying vec2 vUv;

#pragma vertex
void main() {
  vUv = aPosition.xy + 0.5;
  gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0);
}

#pragma fragment
float Brightness(vec2 uv) { return dot(texture(_MainTex, uv).rg, vec2(0.35, 0.65)); }

void main() {
  vec2 pixel = 1.0 / vec2(textureSize(_MainTex, 0));
  float a = Brightness(vUv + pixel * vec2(-0.5, -0.5));
  float b = Brightness(vUv + pixel * vec2(0.5, -0.5));
  float c = Brightness(vUv + pixel * vec2(-0.5, 0.5));
  float d = Brightness(vUv + pixel * vec2(0.5, 0.5));
  vec2 along = vec2(c + d - a - b, a + c - b - d);
  vec2 size = abs(along);
  // The flatter an edge lies, the longer its steps and the further the blur must reach.
  along /= min(size.x, size.y) * 3.0 + max(size.x, size.y) * 0.7 + 0.05;
  fragColor = vec4((texture(_MainTex, vUv + along * pixel * 0.8).rgb + texture(_MainTex, vUv - along * pixel * 0.8).rgb) * 0.5, 1.0);
}
