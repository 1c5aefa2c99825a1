// What every shader of the 3D picture builds on. Points are relative to the eye, which keeps them
// precise far from the origin. Lighting is linear; the sky and the fog are display colours.

// Mirrors FrameUniforms in frame_uniforms.h.
layout(std140) uniform Frame {
  mat4 uViewProjection;
  mat4 uShadowMatrix;
  vec3 uEye;            float uTime;          // scene position; game seconds
  vec3 uEyeRight;       float uPixelAngle;    // metres that a pixel covers one metre away
  vec3 uEyeUp;          float uNight;         // 0 by day, 1 when the lights are on
  vec3 uEyeForward;     float uShadowTexel;   // m
  vec3 uSunDirection;   float uFogStart;      // towards the sun, or the moon at night; m
  vec3 uSunColor;       float uFogScale;      // 1 / the depth of the fog
  vec3 uAmbientSky;     float uHaze;          // per metre
  vec3 uAmbientGround;  float uHorizonWidth;
  vec3 uSkyZenith;      float uFarPlane;      // m
  vec3 uSkyHorizon;     float uSaturation;
  vec3 uSkyBelow;       float uBelowWidth;
  vec3 uSkySunward;     float uPixelSize;     // metres that a pixel covers in an orthographic view
  vec3 uSkyGlow;        float uFrameUnused0;
  vec3 uGlowDirection;  float uFrameUnused1;  // towards the sun, even below the horizon
  vec4 uLampPosition[2];                      // w: 1 / range squared
  vec4 uLampDirection[2];                     // w: cosine of the cone's half angle
  vec4 uLampColor[2];                         // w: 1 / the width of the cone's soft edge
};

varying vec4 vFog;    // colour, amount
varying vec3 vPoint;  // from the eye to the surface
#ifdef SHADOWS
varying vec3 vShadow;
#endif

vec3 KvLinear(vec3 display) { return display * display; }

// Leaves the mid tones as they were painted and rolls the highlights off towards white.
vec3 KvToneMap(vec3 light) {
  const float knee = 0.6;
  vec3 excess = max(light - knee, 0.0);
  return sqrt(min(light, knee) + excess * (1.0 - knee) / (excess + (1.0 - knee)));
}

// The colour of the air towards a direction, without sun disc, stars or clouds.
vec3 KvSky(vec3 direction) {
  float towardsSun = dot(direction, uGlowDirection) * 0.5 + 0.5;
  float near2 = towardsSun * towardsSun;
  float near8 = near2 * near2 * near2 * near2;
  float height = max(direction.y, 0.0);
  float band = uHorizonWidth * (1.0 - height) / (uHorizonWidth + height);
  vec3 horizon = mix(uSkyHorizon, uSkySunward, near2 * towardsSun);
  float low = band * band * band;
  // High up the horizon's tint turns to plain brightness, or a sunset would go muddy on its way to blue.
  vec3 pale = vec3(0.8, 0.99, 1.08) * dot(horizon, vec3(0.36, 0.48, 0.16));
  vec3 air = mix(uSkyZenith, mix(pale, horizon, 0.35 + 0.65 * band), band);
  air += uSkyGlow * (1.1 - 0.8 * air) * (near8 * near8 * (0.45 + 0.5 * band + 0.5 * low));
  // Below the horizon it darkens into the blue of far land and sea, so that the world seems to go on past the fog.
  float depth = max(-direction.y, 0.0);
  return mix(air, uSkyBelow, depth / (depth + uBelowWidth));
}

// The share of a surface that the air hides at a distance.
float KvFogAmount(float metres) {
  float fog = clamp((metres - uFogStart) * uFogScale, 0.0, 1.0);
  // It sets in gently, so that far peaks and shores stay in sight for most of the way.
  fog *= 0.45 + 0.55 * fog;
  return 1.0 - (1.0 - fog * fog * (3.0 - 2.0 * fog)) / (1.0 + metres * uHaze);
}

vec4 KvFogAt(vec3 point) {
  float metres = max(length(point), 1e-4);
  float amount = KvFogAmount(metres);
  // Thin haze is bluer than the horizon that it finally becomes.
  vec3 air = KvSky(point / metres);
  return vec4(mix(mix(air, uSkyZenith, 0.4), air, amount), amount);
}

vec3 KvAmbient(vec3 normal) { return mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5); }

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv2;
uniform mat4 uModel;

vec3 KvPlace(vec3 local) { return (uModel * vec4(local, 1.0)).xyz; }
vec3 KvTurn(vec3 normal) { return normalize(mat3(uModel) * normal); }

// Ends a vertex shader: projects the point and prepares its fog and shadow.
void KvEmit(vec3 point) {
  gl_Position = uViewProjection * vec4(point, 1.0);
  vPoint = point;
  vFog = KvFogAt(point);
#ifdef SHADOWS
  // Looking the shadow up a little off the surface keeps a caster from speckling itself.
  vec3 lift = mat3(uModel) * aNormal;
  lift *= 1.8 * uShadowTexel * inversesqrt(dot(lift, lift) + 1e-12);
  vShadow = (uShadowMatrix * vec4(point + lift, 1.0)).xyz;
#endif
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;

#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
// 1 in the sun, 0 in shadow.
float KvShadow() {
  vec2 fromCentre = abs(vShadow.xy - 0.5);
  float outside = clamp(max(fromCentre.x, fromCentre.y) * 50.0 - 24.0, 0.0, 1.0);
  // The sun is no point: far below its caster a shadow fades away.
  float faded = clamp(vShadow.z * 0.07 - 0.26, 0.0, 1.0);
  return max(texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 0.9999))), max(outside, faded));
}
#else
float KvShadow() { return 1.0; }
#endif

vec3 KvLamps(vec3 normal) {
  vec3 light = vec3(0.0);
#ifdef LAMPS
  for (int i = 0; i < 2; ++i) {
    vec3 toLamp = uLampPosition[i].xyz - vPoint;
    float squared = dot(toLamp, toLamp);
    toLamp *= inversesqrt(squared + 1e-6);
    float reach = max(1.0 - squared * uLampPosition[i].w, 0.0);
    float cone = clamp((-dot(toLamp, uLampDirection[i].xyz) - uLampDirection[i].w) * uLampColor[i].w, 0.0, 1.0);
    light += uLampColor[i].rgb * (reach * reach * cone * cone * max(dot(normal, toLamp) * 0.7 + 0.3, 0.0));
  }
#endif
  return light;
}

vec3 KvLight(vec3 normal, float sunlit) {
  return KvAmbient(normal) + uSunColor * (max(dot(normal, uSunDirection), 0.0) * sunlit) + KvLamps(normal);
}

// All the diffuse light that falls on a surface.
vec3 KvLight(vec3 normal) { return KvLight(normal, KvShadow()); }

// Ends a fragment shader: from linear light to the fogged display colour.
vec4 KvFinish(vec3 light, float alpha) {
  light = mix(vec3(dot(light, vec3(0.3, 0.55, 0.15))), light, uSaturation);
  return vec4(mix(KvToneMap(light), vFog.rgb, vFog.a), alpha);
}
#endif
