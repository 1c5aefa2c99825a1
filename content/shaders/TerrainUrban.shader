// A flat city: street blocks on grids of any angle, parks, and the water between them.
#include "terrain.glsl"
uniform sampler2D _StreetPattern = "textures/city/street_pattern";

#pragma vertex
void main() {
  KvTerrainVertex();
  vUv = aUv;
}

#pragma fragment
void main() {
  vec3 colour = texture(_ColourMap, vMaps.xy).rgb;
  vec4 relief = texture(_ReliefMap, vMaps.zw);
  float shore = KvShore(relief), wet = step(shore, 0.0);
  vec4 fine = KvFineDetail(wet), broad = KvBroadDetail(wet);

  // The pattern's halves are mirrored again and again along the avenues, as in StreetBlocks.
  float angle = floor(relief.r * 255.0 + 0.5) * (3.14159265 / 255.0);
  vec2 avenue = vec2(sin(angle), cos(angle));
  vec2 grid = vec2(dot(vUv, vec2(avenue.y, -avenue.x)), dot(vUv, avenue)) / 2048.0;
  vec4 blocks = texture(_StreetPattern, vec2(grid.x, abs(fract(grid.y) - 0.5) + 0.5 * step(relief.g, 0.5)));
  float built = smoothstep(0.35, 0.8, abs(relief.g * 2.0 - 1.0));

  float canopy = max(relief.b * 2.0 - 1.0, 0.0), lamps = max(1.0 - relief.b * 2.0, 0.0);
  vec3 albedo = KvLinear(colour * mix(vec3(KvGrain(fine, broad, canopy)), blocks.rgb * 2.5, built));
  float glow = mix(lamps * (0.05 + 0.5 * broad.a * broad.a * broad.a), blocks.a * (0.7 + 0.3 * blocks.a), built);
  // Far away the streets merge into one glow, which gives way to the sprite lights.
  glow *= 0.4 + 0.6 / (1.0 + dot(vPoint, vPoint) * 6e-8);
  vec3 land = albedo * KvLight(vec3(0.0, 1.0, 0.0)) + kLampColor * (uNight * glow * (0.4 + 1.1 * broad.b));
  vec3 sea = KvSea(mix(colour, vec3(0.85), KvSurf(shore, fine, broad) * clamp(colour.g * 4.0 - 1.5, 0.0, 0.7)), fine, broad);
  fragColor = KvFinish(mix(sea, land, KvDryness(shore)), 1.0);
}
