// The cloud field. A vertex's normal is its cloud's centre, its position the corner of the quad and the brightness,
// and its second uv picks one of eight pictures, which hold the cloud lit from the left, the right and above.
#pragma queue 2960
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
uniform sampler2D _MainTex = "textures/environment/clouds" clamp;
uniform float _Heaviness = 0;
uniform vec4 _ClearColor = vec4(1, 1, 1, 0.9);
uniform vec4 _HeavyColor = vec4(0.7, 0.72, 0.76, 1);  // as a share of the horizon's colour
uniform vec4 _CloudShade = vec4(0.6, 0.67, 0.78, 1);
uniform float _FadeDistance = 10000;
varying vec2 vUv;
varying vec4 vWeights;  // of the three lights; w: the silver lining
varying vec4 vLit;
varying vec3 vShade;

#pragma vertex
void main() {
  vec3 centre = KvPlace(aNormal);
  float metres = length(centre);
  vec3 away = centre / metres;
  vec3 right = normalize(vec3(away.z, 0.0, -away.x) + vec3(1e-5, 0.0, 0.0));
  vec3 up = cross(away, right);
  float size = abs(aPosition.x) * 1.65;

  // A cloud dissolves as the eye enters it, and before its cell is switched off or the fog has swallowed it.
  float fog = KvFogAmount(metres * 0.68);
  float alpha = smoothstep(0.45, 1.15, metres / size) * (1.0 - smoothstep(0.72, 1.0, metres / _FadeDistance));
  alpha *= min(_ClearColor.a * 1.11, 1.0) * (1.0 - fog * fog) * mix(1.0, 0.8, _Heaviness);
  vec2 corner = sign(aPosition.xy);
  float tallness = mix(0.42 + 0.22 * fract(aNormal.z), 0.9, away.y * away.y);
  vec3 point = centre + (right * corner.x + up * (corner.y * tallness)) * (alpha > 0.004 ? size : 0.0);
  gl_Position = uViewProjection * vec4(point, 1.0);

  float picture = floor((1.0 - aUv2.y) * 8.0 + 0.5);
  float flip = fract(aNormal.x) < 0.5 ? -1.0 : 1.0;
  vec2 inPicture = vec2(corner.x * flip, -corner.y) * 0.5 + 0.5;
  vUv = (vec2(mod(picture, 2.0), floor(picture / 2.0)) + inPicture) / vec2(2.0, 4.0);

  float sideways = dot(uSunDirection, right) * flip;
  float behind = dot(uSunDirection, away);
  float frontal = max(-behind, 0.0);
  vec3 weights = vec3(max(-sideways, 0.0), max(sideways, 0.0), max(uSunDirection.y, 0.0) + 0.25);
  weights.xy += 0.22 + 0.4 * frontal;
  weights = mix(weights, vec3(0.3, 0.3, 1.0), _Heaviness);
  float backlit = smoothstep(0.0, 1.0, behind) * (1.0 - _Heaviness);
  // From below one sees more of the shaded base, from above more of the lit top.
  float exposure = 1.5 + 0.2 * frontal - 0.62 * backlit - 0.32 * away.y;
  vWeights = vec4(weights * (exposure / (weights.x + weights.y + weights.z)), backlit);

  vec3 air = KvSky(normalize(point));
  vec3 lit = mix(_ClearColor.rgb * aPosition.z, uSkyHorizon * 1.12, _Heaviness);
  vec3 shade = mix(_CloudShade.rgb, uSkyHorizon * _HeavyColor.rgb, _Heaviness);
  vLit = vec4(mix(lit, air, fog), alpha);
  vShade = mix(shade, air, fog);
}

#pragma fragment
void main() {
  vec4 cloud = texture(_MainTex, vUv);
  float light = clamp(dot(cloud.rgb, vWeights.xyz) + vWeights.w * (1.0 - cloud.a) - 0.12, 0.0, 1.15);
  light -= 0.25 * max(light - 0.55, 0.0);
  fragColor = vec4(mix(vShade, vLit.rgb, light), cloud.a * vLit.a);
}
