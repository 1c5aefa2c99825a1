// A point of light on a quad that faces the eye; BuildSpriteLightMesh packs the vertices.
#pragma queue 3050
#pragma blend Premultiplied
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
uniform float _SpriteLightBrightness = 0;
uniform float _SpriteLightStrobeStep = 1;
uniform float _ByDay = 0.2;  // the share of its brightness that a light keeps in daylight
varying vec2 vCorner;
varying vec4 vColor;

#ifdef VERTEX
float KvLightParameter() { return abs(aUv.y) - 1.0; }
float KvLightsOn() { return mix(_ByDay, 1.0, max(uNight, clamp(uFogScale * 6000.0 - 1.0, 0.0, 1.0) * step(0.01, _ByDay))); }

// How squarely the light's beam meets the eye, seen from above; 1 for a light without a direction.
float KvBeam(vec3 point) {
  vec2 beam = (mat3(uModel) * aNormal).xz;
  if (dot(beam, beam) < 1e-4) return 1.0;
  return smoothstep(0.0, 0.5, -dot(normalize(beam), normalize(point.xz)));
}

// A far light keeps `leastPixels` of radius and dims in place of shrinking.
void KvEmitLight(vec3 point, vec3 color, float strength, float leastPixels) {
  float metres = length(point);
  float radius = abs(aUv.x);
  // In the dark a lamp glares, the more the nearer it is.
  float glare = 1.0 + uNight * 2.2 / (1.0 + metres * 0.006);
  float least = leastPixels * glare * (uPixelAngle * metres + uPixelSize);
  float shown = max(radius, least);
  // Lamps carry further through fog than lit surfaces do, but must be gone at the far plane.
  strength *= (1.0 - KvFogAmount(metres * 0.7)) * clamp(5.0 - 5.0 * metres / uFarPlane, 0.0, 1.0);
  strength *= mix(0.04 + 0.16 * uNight, 1.0, sqrt(radius / shown)) * (1.0 + 0.4 * _SpriteLightBrightness) * aColor.a;
  vCorner = sign(aUv);
  vColor = vec4(color, strength);
  // Drawn nearer than it stands, so that the ground does not cut off the lower half of its glow.
  float pull = uPixelSize > 0.0 ? 1.0 : 1.0 - min(0.012 + 2.0 * radius / metres, 0.3);
  vec3 corner = (uEyeRight * vCorner.x + uEyeUp * vCorner.y) * (strength > 0.01 ? shown : 0.0);
  gl_Position = uViewProjection * vec4((point + corner) * pull, 1.0);
}
#else
void main() {
  float glow = max(1.0 - dot(vCorner, vCorner), 0.0);
  glow *= glow;
  float core = glow * glow;
  // It also hides what lies behind its middle, so that red stays red over sunlit grass.
  fragColor = vec4((vColor.rgb * (0.5 * glow + 1.3 * core) + 0.45 * core * core) * vColor.a, min(glow * vColor.a * 1.3, 1.0));
}
#endif
