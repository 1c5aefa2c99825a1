// The air, the sun and the high layer of cloud, on a box around the eye behind everything else.
#pragma queue 2900
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
uniform sampler2D _CloudMap = "textures/environment/sky_clouds" sharp;  // R heaps, G their light, B cirrus
uniform float _Exposure = 1;
uniform vec4 _SunDisc = vec4(1, 1, 1, 1);
uniform vec4 _CloudLit = vec4(1, 1, 1, 1);     // a: how much of the sky the heaps hide
uniform vec4 _CloudShade = vec4(0.6, 0.6, 0.7, 0);  // a: how much the cirrus hides
uniform vec4 _CloudLayer = vec4(0, 0, 1, 0.05);  // drift, the height in the map where cloud begins, fade at the horizon

#pragma vertex
void main() {
  vPoint = aPosition;
  gl_Position = (uViewProjection * vec4(aPosition, 0.0)).xyww * vec4(1.0, 1.0, 0.999999, 1.0);
}

#pragma fragment
void main() {
  vec3 direction = normalize(vPoint);
  vec3 color = KvSky(direction);

  vec3 offSun = direction - uGlowDirection;
  float offSun2 = dot(offSun, offSun);
  float disc = clamp((0.00021 - offSun2) * 16000.0, 0.0, 1.0);
  float nearSun = 1.0 / (1.0 + offSun2 * 60.0);
  float aureole = 0.75 / (1.0 + offSun2 * 1500.0) + 0.22 * nearSun;
  float risen = clamp(direction.y * 90.0, 0.0, 1.0);
  vec3 sun = (_SunDisc.rgb * aureole + (_SunDisc.rgb + 0.3) * disc) * (_SunDisc.a * risen);
  color += sun * (1.0 - 0.55 * color);

  // The layer bends down to the horizon as the earth's does.
  vec3 layer = texture(_CloudMap, direction.xz * (0.2 / (max(direction.y, 0.0) + 0.16)) + _CloudLayer.xy).rgb;
  float clear = smoothstep(0.0, 1.0, (direction.y - _CloudLayer.w * 0.25) / _CloudLayer.w);
  vec3 lit = _CloudLit.rgb + _SunDisc.rgb * (_SunDisc.a * 0.45 * nearSun);
  color = mix(color, lit, layer.b * _CloudShade.a * clear);
  float heap = smoothstep(0.0, 0.22, layer.r - _CloudLayer.z);
  color = mix(color, mix(_CloudShade.rgb, lit, layer.g), heap * _CloudLit.a * clear);

  // Half a step of noise hides the bands of an 8-bit gradient.
  float dither = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
  fragColor = vec4(color * _Exposure + dither / 255.0, 1.0);
}
