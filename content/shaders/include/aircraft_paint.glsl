// An airframe: the livery, and a mask of glass (R), cabin light (G) and matt parts (B).
#include "surface.glsl"
uniform sampler2D _MainTex = white smooth;
uniform sampler2D _WindowMask = black;
uniform float _Lights = 0;

#ifdef VERTEX
void main() { KvSurfaceVertex(); }
#else
void main() {
  vec4 livery = texture(_MainTex, vUv);
  vec3 mask = texture(_WindowMask, vUv).rgb;
  vec3 albedo = KvLinear(livery.rgb * vColor.rgb);
  float gloss = mix(mix(0.88, 0.25, mask.b), 1.0, mask.r);
  vec3 normal = normalize(vNormal);
  vec3 light = KvShade(albedo + mask.r * 0.1, normal, gloss, mask.r * 0.8, vColor.g);
  // A soft fill from the eye keeps white paint white on the side away from the sun, and rounds it off.
  float facing = max(-dot(normalize(vPoint), normal), 0.0);
  light += albedo * uAmbientSky.g * (0.12 + 0.3 * facing) * (1.0 - 1.6 * max(dot(normal, uSunDirection), 0.0) * min(uSunColor.g, 1.0));
  // The player must still make out the aircraft on a moonless night.
  light += albedo * vec3(0.018, 0.022, 0.03) * (uNight * (0.75 + 0.25 * normal.y));
  light += vec3(1.3, 0.9, 0.45) * (mask.g * max(uNight, _Lights));
  fragColor = KvFinish(light, livery.a);
}
#endif
