// The sea far from any shore.
#include "terrain.glsl"
uniform vec4 _SeaColor = vec4(0.04, 0.25, 0.47, 1);

#pragma vertex
void main() { KvTerrainVertex(); }

#pragma fragment
void main() { fragColor = KvFinish(KvSea(_SeaColor.rgb, KvFineDetail(1.0), KvBroadDetail(1.0)), 1.0); }
