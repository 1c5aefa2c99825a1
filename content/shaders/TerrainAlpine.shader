// High mountains, whose valleys lie in shadow while the sun is low.
#include "terrain.glsl"
uniform sampler2D _HorizonMap = black clamp sharp;
uniform float _CitySize = 1;
varying vec2 vCliff;

#pragma vertex
void main() {
  KvTerrainVertex();
  vUv = aUv * vec2(1.0, -1.0) / _CitySize + 0.5;
  // Rock takes its detail from the side as well, or it would be drawn out into streaks on the cliffs.
  vCliff = vec2(aUv.x + aUv.y * 0.6, aPosition.y * 1.3 + (aUv.y - aUv.x * 0.6) * 0.45) / 1900.0;
}

#pragma fragment
void main() {
  vec3 colour = texture(_ColourMap, vMaps.xy).rgb;
  vec4 relief = texture(_ReliefMap, vMaps.zw);
  float canopy = max(relief.b * 2.0 - 1.0, 0.0), rock = max(1.0 - relief.b * 2.0, 0.0);
  float steep = step(0.3, dot(relief.xy * 2.0 - 1.0, relief.xy * 2.0 - 1.0));
  vec4 fine = texture(_DetailMap, mix(vPlace / 32.0, vCliff * 9.7, steep));
  vec4 broad = KvBroadDetail(0.0), cliff = texture(_DetailMap, vCliff);
  // The painted edge of the snow is soft; the detail breaks it up into patches.
  float painted = clamp(colour.b * 2.4 - 1.2, 0.0, 1.0);
  float snow = clamp((painted - 0.5) * 3.5 + 0.5 + (cliff.b + fine.b + cliff.x + broad.a * 0.4 - 1.72) * 2.2 * min(painted * 5.0, 1.0), 0.0, 1.0);
  colour = mix(colour * (1.0 - 0.45 * painted), colour * 0.87 / max(colour.b, 0.1), snow);
  vec2 bumps = (cliff.xy - 0.5) * (0.55 + 0.9 * rock) + (broad.xy - 0.5) * (0.25 + 0.3 * canopy);
  bumps += (fine.xy - 0.5) * (0.15 + 0.9 * rock);
  float grain = KvGrain(fine, broad, canopy) * (1.0 + (cliff.b - 0.5) * (0.25 + 0.4 * rock)) * (1.0 + (fine.a - 0.55) * 0.3 * rock);
  float sunlit = KvShadow() * smoothstep(-0.07, 0.07, uSunDirection.y - texture(_HorizonMap, vUv).r * 0.9);
  fragColor = KvFinish(KvLinear(colour * mix(grain, 1.0, snow * 0.92)) * KvLight(KvReliefNormal(relief, bumps), sunlit), 1.0);
}
