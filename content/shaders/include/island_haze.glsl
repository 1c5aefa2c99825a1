// The air over the menu's islands, which are seen from much farther than the weather's fog allows for.
uniform float _Haze = 0.2;

vec4 KvIslandHaze(vec3 point) {
  vec4 haze = KvFogAt(point * _Haze);
  float gone = smoothstep(24000.0, 42000.0, length(point));
  return mix(haze, vec4(KvSky(normalize(point)), 1.0), gone);
}
