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
float Brightness(ivec2 at) { return dot(texelFetch(_MainTex, at, 0).rg, vec2(0.35, 0.65)); }

void main() {
  ivec2 last = textureSize(_MainTex, 0) - 1;
  ivec2 low = max(ivec2(gl_FragCoord.xy) - 1, 0);
  ivec2 high = min(ivec2(gl_FragCoord.xy) + 1, last);
  float a = Brightness(low);
  float b = Brightness(ivec2(high.x, low.y));
  float c = Brightness(ivec2(low.x, high.y));
  float d = Brightness(high);
  vec2 along = vec2(c + d - a - b, a + c - b - d);
  vec2 size = abs(along);
  float contrast = max(size.x, size.y);
  // The flatter an edge lies, the longer its steps and the further the blur must reach. Faint edges are left sharp.
  along *= smoothstep(0.04, 0.22, contrast) / (min(size.x, size.y) * 1.1 + contrast * 0.36 + 1e-3);
  along /= vec2(last + 1);
  vec3 sum = texture(_MainTex, vUv + along).rgb + texture(_MainTex, vUv - along).rgb;
  fragColor = vec4(sum * 0.32 + texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb * 0.36, 1.0);
}
