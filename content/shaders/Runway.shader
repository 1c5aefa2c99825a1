// An airport's pavement in the flight.
#include "pavement.glsl"
uniform sampler2D _DetailMap = "textures/city/ground_detail";

#pragma vertex
void main() { KvPavementVertex(); }

#pragma fragment
void main() {
  float grain = 0.9 + 0.2 * texture(_DetailMap, vPlace / 21.0).b;
  // The lamps around it keep it from going quite dark.
  vec3 light = KvLight(vec3(0.0, 1.0, 0.0)) + uNight * vec3(0.05, 0.045, 0.035);
  fragColor = KvFinish(KvLinear(vColor.rgb * grain) * light, KvPavementCover());
}
