// Islands and the sea around them.
#include "terrain.glsl"

#pragma vertex
void main() { KvTerrainVertex(); }

#pragma fragment
void main() {
  vec3 colour = texture(_ColourMap, vMaps.xy).rgb;
  vec4 relief = texture(_ReliefMap, vMaps.zw);
  float shore = KvShore(relief), wet = step(shore, 0.0);
  vec4 fine = KvFineDetail(wet), broad = KvBroadDetail(wet);
  float canopy = max(relief.b * 2.0 - 1.0, 0.0), lamps = max(1.0 - relief.b * 2.0, 0.0);
  // Sand is smoother than grass.
  float rough = clamp(3.4 - 3.6 * colour.r, 0.3, 1.0);
  vec3 light = KvLight(KvReliefNormal(relief, (broad.xy - 0.5) * (0.2 + 0.4 * canopy) * rough));
  light += kLampColor * (uNight * lamps * 0.5 * broad.a * broad.a * broad.a * broad.a);
  vec3 land = KvLinear(colour * mix(1.0, KvGrain(fine, broad, canopy), rough)) * light;
  vec3 sea = KvSea(mix(colour, vec3(0.96), KvSurf(shore, fine, broad) * 0.85), fine, broad);
  fragColor = KvFinish(mix(sea, land, KvDryness(shore)), 1.0);
}
