// An airport's pavement in the flight.
#include "pavement.glsl"
uniform sampler2D _DetailMap = "textures/city/ground_detail";

#pragma vertex
void main() { KvPavementVertex(); }

#pragma fragment
void main() {
  // Close up the stones show; the wear that runs along the pavement shows much further.
  float stones = texture(_DetailMap, vPlace.xy / 2.6).b, wear = texture(_DetailMap, vPlace.zw).b;
  float grain = 0.74 + 0.24 * stones + 0.28 * wear;
  // The lamps around it keep it from going quite dark, and aprons are floodlit.
  vec3 light = KvLight(vec3(0.0, 1.0, 0.0)) + uNight * mix(vec3(0.05, 0.045, 0.035), vec3(0.17, 0.13, 0.08), vWide);
  fragColor = KvFinish(KvLinear(vColor.rgb * grain) * light, KvPavementCover());
}
