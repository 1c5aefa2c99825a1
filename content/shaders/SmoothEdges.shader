// Copies the 3D picture to the screen, blurring along the direction of each edge to hide its steps.
#pragma cull Off
#pragma depthTest Off
#pragma depthWrite Off
#include "common.glsl"
uniform sampler2D _MainTex = white clamp sharp;
varying vec2 vUv;
flat varying vec2 vPixel;

#pragma vertex
void main() {
  vUv = aPosition.xy + 0.5;
  vPixel = 1.0 / vec2(textureSize(_MainTex, 0));
  gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0);
}

#pragma fragment
const vec3 kLuma = vec3(0.4, 0.5, 0.1);
float Brightness(ivec2 at) { return dot(texelFetch(_MainTex, at, 0).rgb, kLuma); }

void main() {
  ivec2 low = max(ivec2(gl_FragCoord.xy) - 1, 0);
  ivec2 high = min(ivec2(gl_FragCoord.xy) + 1, textureSize(_MainTex, 0) - 1);
  float a = Brightness(low);
  float b = Brightness(ivec2(high.x, low.y));
  float c = Brightness(ivec2(low.x, high.y));
  float d = Brightness(high);
  vec2 along = vec2(c + d - a - b, a + c - b - d);
  vec2 size = abs(along);
  float contrast = max(size.x, size.y);
  // The flatter an edge lies, the longer its steps and the further the blur must reach. Faint edges are left sharp.
  along *= smoothstep(0.03, 0.16, contrast) / (min(size.x, size.y) * 1.1 + contrast * 0.36 + 1e-3);
  vec3 centre = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb;
  vec3 ahead = texture(_MainTex, vUv + along * vPixel).rgb - centre;
  vec3 behind = texture(_MainTex, vUv - along * vPixel).rgb - centre;
  // A step has something else on one side only. Where both sides differ, it is a small thing that must not be smeared.
  vec2 change = vec2(dot(ahead, kLuma), dot(behind, kLuma));
  float oneSided = abs(change.x - change.y) / (abs(change.x) + abs(change.y) + 1e-3);
  float trust = max(oneSided, 1.6 - 0.8 * length(along));
  // Nor may a far tap bring in more contrast than the pixel's own neighbours have.
  trust = min(trust, 0.55 * contrast / (max(abs(change.x), abs(change.y)) + 1e-3));
  fragColor = vec4(centre + (ahead + behind) * (0.36 * min(trust, 1.0)), 1.0);
}
