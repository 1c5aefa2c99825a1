// The menu's archipelago, land and sea alike. Its pictures repeat every 12 km of the mesh's own x and z.
//   _ReliefMap  rg: the normal; b: 1 on land
#include "water.glsl"
#include "island_haze.glsl"
uniform sampler2D _ColourMap = "textures/menus/islands" sharp;
uniform sampler2D _ReliefMap = "textures/menus/islands_relief";
uniform sampler2D _DetailMap = "textures/city/ground_detail";
uniform float _Scale = 1;
varying vec2 vPlace;

#pragma vertex
void main() {
  vPlace = aPosition.xz * _Scale;
  KvEmit(KvPlace(aPosition));
}

#pragma fragment
void main() {
  vec2 uv = vPlace * vec2(1.0, -1.0) / 12000.0 + 0.5;
  vec3 colour = texture(_ColourMap, uv).rgb;
  vec3 relief = texture(_ReliefMap, uv).rgb;
  vec4 detail = texture(_DetailMap, vPlace / 1000.0);
  vec2 lean = relief.xy * 2.0 - 1.0;
  vec3 normal = normalize(vec3(lean.x, sqrt(max(1.0 - dot(lean, lean), 0.02)), lean.y));
  float forest = clamp(2.6 - 3.2 * colour.r, 0.0, 1.0);
  vec3 land = KvLinear(colour * mix(1.0, 0.68 + 0.7 * detail.a, forest)) * KvLight(normal, 1.0);
  vec3 sea = KvWater(KvLinear(colour * (0.95 + 0.1 * detail.x)), vec3((detail.xy - 0.5) * 0.14, 0.0));
  vec4 haze = KvIslandHaze(vPoint);
  fragColor = vec4(mix(KvToneMap(mix(sea, land, relief.b)), haze.rgb, haze.a), 1.0);
}
