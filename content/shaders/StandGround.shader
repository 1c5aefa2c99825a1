// The ground of the showroom's stands. Vertex alpha is 1 on concrete slabs. It is floodlit around the origin at night.
#pragma queue 2500
#include "surface.glsl"
uniform sampler2D _DetailMap = "textures/city/ground_detail";
uniform float _Slab = 6;    // m
uniform float _Polish = 0;  // 1 for a painted floor that mirrors the daylight of the door ahead
varying vec2 vPlace;

#pragma vertex
void main() {
  KvSurfaceVertex();
  vPlace = aPosition.xz;
}

#pragma fragment
void main() {
  vec2 slabs = mat2(0.819, 0.574, -0.574, 0.819) * vPlace / _Slab;
  vec2 pixel = fwidth(slabs) + 1e-5;
  vec2 joint = clamp(1.0 - (0.5 - abs(fract(slabs) - 0.5)) / (pixel + 0.004), 0.0, 1.0) / (1.0 + pixel * 30.0);
  float tone = fract(sin(dot(floor(slabs), vec2(12.99, 78.23))) * 437.5) - 0.5;
  float grain = texture(_DetailMap, vPlace / 9.0).b * 0.5 + texture(_DetailMap, vPlace / 130.0).b * 0.5 - 0.5;
  float shade = 1.0 + grain * mix(0.5, 0.3, vColor.a) * (1.0 - 0.7 * _Polish);
  shade += vColor.a * (tone * 0.07 * (1.0 - 0.6 * _Polish) - 0.3 * max(joint.x, joint.y));

  vec3 light = KvLight(normalize(vNormal));
  light += vec3(0.2, 0.16, 0.11) * (uNight * (1.0 - _Polish) / (1.0 + dot(vPlace, vPlace) / 5000.0));
  light *= KvLinear(vColor.rgb * shade);
  float door = 1.0 / (1.0 + pow(abs(vPlace.x + 2.0) / (6.0 + 0.22 * max(vPlace.y + 10.0, 0.0)), 4.0));
  light = mix(light * mix(1.0, 0.55 + 0.45 * door, _Polish), KvLinear(uSkyHorizon), _Polish * door * 0.7 * KvFresnel(-normalize(vPoint).y));
  vec4 fog = KvFogAt(vPoint);
  fragColor = vec4(mix(KvToneMap(light), fog.rgb, fog.a * (1.0 - _Polish)), 1.0);
}
