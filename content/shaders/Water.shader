// A sheet of water over a map of its depth: 0 at the shore, 1 in the deep.
#pragma queue 2550
#include "water.glsl"
uniform sampler2D _DepthMap = white clamp sharp;
uniform vec4 _DeepColor = vec4(0.03, 0.2, 0.38, 1);
uniform vec4 _ShallowColor = vec4(0.2, 0.74, 0.74, 1);
varying vec2 vPlace;

#pragma vertex
void main() {
  KvSurfaceVertex();
  vPlace = aPosition.xz * vec2(length(uModel[0].xyz), length(uModel[2].xyz));
}

#pragma fragment
void main() {
  float depth = texture(_DepthMap, vUv).r;
  vec3 waves = KvWaves(vPlace);
  vec3 body = mix(_ShallowColor.rgb, _DeepColor.rgb, depth * (2.0 - depth));
  float surf = clamp((waves.z - depth * 16.0) * 3.0 - 0.4, 0.0, 1.0);
  vec3 light = KvWater(KvLinear(mix(body, vec3(0.92), surf)), waves);
  // Sheets of water have few vertices, too few to carry the fog.
  vec4 fog = KvFogAt(vPoint);
  fragColor = vec4(mix(KvToneMap(light), fog.rgb, fog.a), 1.0);
}
