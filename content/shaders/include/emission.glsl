// Light that a surface gives off itself; compiled in by the material keyword EMISSION.
#ifdef EMISSION
uniform sampler2D _EmissionTex = white;
uniform vec4 _EmissionColor = vec4(1, 1, 1, 1);
uniform float _Lights = 1;
uniform float _GlowByDay = 0;
#endif

#ifdef FRAGMENT
vec3 KvEmission(vec2 uv) {
#ifdef EMISSION
  return KvLinear(texture(_EmissionTex, uv).rgb * _EmissionColor.rgb) * (_Lights * max(uNight, _GlowByDay));
#else
  return vec3(0.0);
#endif
}
#endif
