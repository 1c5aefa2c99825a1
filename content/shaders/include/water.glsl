// The look of open water, for any shader that draws some. Costs two texture lookups.
#include "surface.glsl"
uniform sampler2D _WaveMap = "textures/environment/waves";

#ifdef FRAGMENT
// The slope of the waves (xy) and a foam pattern (z) at a place given in metres that stay with the
// world, such as a mesh's own x and z. The two layers are turned and scaled so that they never line up.
vec3 KvWaves(vec2 place) {
  vec3 ripples = texture(_WaveMap, place / 47.0 + uTime * vec2(0.013, 0.009)).rgb;
  vec3 swell = texture(_WaveMap, mat2(0.8, 0.6, -0.6, 0.8) * place / 611.0 - uTime * vec2(0.0021, 0.0008)).rgb;
  // From afar the waves merge, which also hides that their picture repeats.
  float far = 1.0 / (1.0 + dot(vPoint, vPoint) * 2.5e-7);
  return vec3((ripples.xy - 0.5) * (0.2 + 0.35 * far) + (swell.xy - 0.5) * (0.05 + 0.17 * far), ripples.z * 0.6 + swell.z * 0.4);
}

// The linear light from water whose body has the given linear colour.
vec3 KvWater(vec3 body, vec3 waves) {
  vec3 view = normalize(vPoint);
  vec3 normal = normalize(vec3(waves.x, 1.0, waves.y));
  float facing = -dot(view, normal);
  vec3 mirrored = view + 2.0 * facing * normal;
  // At a flat angle one sees only the faces of the waves that lean towards one.
  float band = uHorizonWidth / (uHorizonWidth + abs(mirrored.y) * 1.3 + 0.13);
  float sunward = dot(mirrored, uGlowDirection) * 0.5 + 0.5;
  vec3 sky = mix(uSkyZenith, mix(uSkyHorizon, uSkySunward + uSkyGlow, sunward * sunward * sunward), band);
  float mirror = 0.03 + 0.55 * KvFresnel(facing);
  float sunlit = KvShadow();
  vec3 light = mix(body * KvLight(normal, 0.4 + 0.6 * sunlit), KvLinear(sky), mirror);
  float offSun = 1.0 - dot(mirrored, uSunDirection);
  float sparkle = 1.0 / (1.0 + offSun * 320.0);
  float sheen = 1.0 / (1.0 + offSun * 16.0);
  return light + uSunColor * ((sparkle * sparkle * 2.6 + sheen * sheen * 0.22) * (0.35 + 1.6 * mirror) * sunlit);
}
#endif
