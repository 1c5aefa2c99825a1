// A textured, tinted surface with a normal: the vertex stage of most shaders, and shiny lighting.
#include "common.glsl"

uniform vec4 _Color = vec4(1, 1, 1, 1);
uniform vec4 _Tiling = vec4(1, 1, 0, 0);
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vNormal;

#ifdef VERTEX
void KvSurfaceVertex() {
  vUv = aUv * _Tiling.xy + _Tiling.zw;
  vColor = aColor * _Color;
  vNormal = KvTurn(aNormal);
  KvEmit(KvPlace(aPosition));
}
#endif

#ifdef FRAGMENT
// What a mirror shows: the sky above, and below it a ground that darkens away from the horizon.
vec3 KvSurroundings(vec3 direction) {
  float band = 0.25 / (0.25 + abs(direction.y));
  vec3 sky = KvLinear(mix(uSkyZenith, uSkyHorizon, band));
  sky += KvLinear(uSkySunward) * (band * band * max(dot(direction, uGlowDirection), 0.0));
  vec3 ground = uAmbientGround * (0.25 + 0.35 * band);
  return mix(ground, sky, clamp(direction.y * 12.0 + 0.6, 0.0, 1.0));
}

float KvFresnel(float facing) {
  float grazing = 1.0 - clamp(facing, 0.0, 1.0);
  float grazing2 = grazing * grazing;
  return grazing2 * grazing2;
}

// The sun's image on a surface: a tight core with a long tail.
float KvHighlight(vec3 mirrored, float gloss) {
  float sharpness = 6.0 + 260.0 * gloss * gloss * gloss;
  float lobe = 1.0 / (1.0 + sharpness * (1.0 - dot(mirrored, uSunDirection)));
  float sheen = 1.0 / (1.0 + 9.0 * (1.0 - dot(mirrored, uSunDirection)));
  return lobe * lobe * (0.05 + 2.2 * gloss * gloss) + sheen * sheen * (0.2 * gloss);
}

// Paint, metal or anything between. `open` is the share of the surroundings that reaches the spot.
vec3 KvShade(vec3 albedo, vec3 normal, float gloss, float metal, float open) {
  vec3 view = normalize(vPoint);
  float facing = -dot(view, normal);
  vec3 mirrored = view + 2.0 * facing * normal;
  float sunlit = KvShadow();
  vec3 mirror = mix(vec3((0.075 + 0.7 * KvFresnel(facing)) * gloss * gloss), albedo, metal * 0.75);
  vec3 light = albedo * KvLight(normal, sunlit) * (1.0 - mirror.g * 0.6) * (1.0 - 0.55 * metal);
  light += mirror * KvSurroundings(mirrored) * open;
  float sunward = clamp(dot(normal, uSunDirection) * 6.0, 0.0, 1.0) * sunlit * open;
  return light + uSunColor * mix(vec3(0.6), albedo * 1.5, metal) * (KvHighlight(mirrored, gloss) * sunward);
}

// See-through glass, for the Premultiplied blend: its reflections add to what lies behind it.
vec4 KvGlass(vec3 tint, float opacity, float reflection) {
  vec3 view = normalize(vPoint);
  vec3 normal = normalize(vNormal);
  normal = faceforward(normal, view, normal);
  float facing = -dot(view, normal);
  vec3 mirrored = view + 2.0 * facing * normal;
  float mirror = (0.14 + 0.8 * KvFresnel(facing)) * reflection;
  float cover = opacity + (1.0 - opacity) * mirror;
  vec3 light = KvLinear(tint) * KvAmbient(normal) * opacity + KvSurroundings(mirrored) * mirror;
  vec3 glint = uSunColor * (KvHighlight(mirrored, 1.0) * reflection * 0.5 * (1.0 - vFog.a));
  return vec4(KvFinish(light / max(cover, 1e-3), 1.0).rgb * cover + glint, cover);
}
#endif
