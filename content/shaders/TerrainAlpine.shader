// High mountains, whose valleys lie in shadow while the sun is low.
#include "terrain.glsl"

#pragma vertex
void main() {
  KvTerrainVertex();
  // Height enters the detail's place, or it would be drawn out into streaks on the cliffs.
  vPlace += aPosition.y * vec2(0.35, 0.2);
}

#pragma fragment
void main() {
  vec3 colour = texture(_ColourMap, vMaps.xy).rgb;
  vec4 relief = texture(_ReliefMap, vMaps.zw);
  vec4 fine = KvFineDetail(0.0), broad = KvBroadDetail(0.0);
  float canopy = max(relief.b * 2.0 - 1.0, 0.0), rock = max(1.0 - relief.b * 2.0, 0.0);
  float snow = clamp(colour.b * 5.0 - 3.4, 0.0, 1.0);
  vec3 normal = KvReliefNormal(relief, (broad.xy - 0.5) * (0.35 + 0.9 * rock + 0.3 * canopy) + (fine.xy - 0.5) * 0.5 * rock);
  float grain = mix(KvGrain(fine, broad, canopy) * (1.0 + rock * (broad.b - 0.5) * 0.7), 1.0, snow * 0.9);
  float sunlit = KvShadow() * smoothstep(-0.07, 0.07, uSunDirection.y - relief.a * 0.9);
  fragColor = KvFinish(KvLinear(colour * grain) * KvLight(normal, sunlit), 1.0);
}
