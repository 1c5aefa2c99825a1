// The panel: its day picture in the light that comes through the windows, its night picture self-lit.
#include "surface.glsl"
uniform sampler2D _DayTex = grey;
uniform sampler2D _NightTex = black;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec3 normal = normalize(vNormal);
  vec3 daylight = vec3(dot(uAmbientSky, vec3(0.45)) * (0.85 + 0.15 * normal.y)) + uSunColor * 0.2 + 0.08;
  daylight += uSunColor * (0.55 * max(dot(normal, uSunDirection), 0.0) * KvShadow());
  vec3 day = KvLinear(texture(_DayTex, vUv).rgb) * daylight;
  vec3 night = KvLinear(texture(_NightTex, vUv).rgb);
  fragColor = vec4(KvToneMap(mix(day, night, uNight) * KvLinear(vColor.rgb)), 1.0);
}
