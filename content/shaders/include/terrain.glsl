// The ground and the sea of a city. A vertex's uv is its world position, and two pictures cover a square of the world:
//   _ColourMap  the colour of the ground or of the water's body, with its occlusion
//   _ReliefMap  rg: the normal (in a town: the street grid's angle, and dense blocks above 0.5, suburbs below)
//               b: trees above 0.5, rock or lamplight below; a: the shore's distance 
// Land and water are one surface, so a shore can't flicker; they share the two lookups of the detail picture.
#pragma queue 2500
#include "water.glsl"
uniform sampler2D _ColourMap = grey clamp;
uniform sampler2D _ReliefMap = grey clamp sharp;
uniform sampler2D _DetailMap = "textures/city/ground_detail";
uniform vec4 _Square = vec4(0, 0, 1, 0);  // corner x and z, side
uniform vec4 _Pixels = vec4(2, 2, 0, 0);  // across the two pictures
uniform float _Sink = 0;
varying vec4 vMaps;
varying vec2 vPlace;  // metres from the patch's corner

#ifdef VERTEX
void KvTerrainVertex() {
  vec2 within = (aUv - _Square.xy) / _Square.z;
  within.y = 1.0 - within.y;
  vMaps = (within.xyxy * (_Pixels.xxyy - 1.0) + 0.5) / _Pixels.xxyy;
  vPlace = aPosition.xz;
  vec3 point = KvPlace(aPosition);
  // Along the line of sight, so that the picture stays as it is.
  KvEmit(point * (1.0 + 0.02 * _Sink / (length(point) + 1.0)));
}
#endif

#ifdef FRAGMENT
const vec3 kLampColor = vec3(1.0, 0.56, 0.2);

// Both repeat a whole number of times across a patch. On water they drift.
vec4 KvFineDetail(float water) { return texture(_DetailMap, vPlace / 32.0 + water * uTime * vec2(0.011, 0.007)); }
vec4 KvBroadDetail(float water) {
  return texture(_DetailMap, mat2(3.0, 4.0, -4.0, 3.0) * vPlace / 2048.0 - water * uTime * vec2(0.0034, 0.0012));
}

// Metres inland.
float KvShore(vec4 relief) { return (relief.a - 0.5) * 160.0; }
float KvDryness(float shore) { return clamp(shore / (fwidth(shore) + 0.6) + 0.5, 0.0, 1.0); }

vec3 KvReliefNormal(vec4 relief, vec2 bumps) {
  vec2 lean = relief.xy * 2.0 - 1.0;
  return normalize(vec3(lean.x + bumps.x, sqrt(max(1.0 - dot(lean, lean), 0.02)), lean.y + bumps.y));
}

// How much the grain of the ground and the crowns of trees lighten or darken the painted colour.
float KvGrain(vec4 fine, vec4 broad, float canopy) {
  float ground = (0.74 + 0.52 * fine.b) * (0.82 + 0.36 * broad.b);
  // Close by, real trees stand on it, and the painted crowns fade to undergrowth.
  float crowns = mix(0.92, 0.5 + broad.a, clamp(length(vPoint) / 420.0, 0.3, 1.0));
  return mix(ground, crowns * (0.62 + 0.5 * fine.b + 0.25 * fine.a), canopy);
}

vec3 KvSea(vec3 body, vec4 fine, vec4 broad) {
  // From afar the waves merge, which also hides that their picture repeats.
  float near = 1.0 / (1.0 + dot(vPoint, vPoint) * 4e-7);
  vec2 waves = (fine.xy - 0.5) * 0.5 + (broad.xy - 0.5) * (0.03 + 0.29 * near);
  return KvWater(KvLinear(body * (1.0 + near * (0.12 * (broad.b - 0.5) + 0.16 * (broad.x + fine.y - 1.0)))), vec3(waves, 0.0));
}

// 0..1: the foam of waves that run in to a shore.
float KvSurf(float shore, vec4 fine, vec4 broad) {
  float wave = fract(shore / 19.0 - uTime * 0.11 + broad.b * 0.9);
  float near = clamp(1.0 + shore / 34.0, 0.0, 1.0), crest = wave * wave * clamp((1.0 - wave) * 14.0, 0.0, 1.0);
  float foam = crest * near * 1.25 + clamp(1.0 + shore / 5.0, 0.0, 1.0) * 0.7;
  return clamp((foam + fine.b - 0.95) * 2.2, 0.0, 1.0) * min(foam * 3.0, 1.0);
}
#endif
