// Houses, towers and everything else that is built. Vertex alpha is 1 for masonry and 0 for glass; uv (0, 0) is bare
// wall. Faces are flat, so they are lit at the vertices.
#include "common.glsl"
uniform sampler2D _Facade = "textures/city/facade";
uniform float _Floodlight = 0;
varying vec2 vUv;
varying vec4 vWall;
varying vec4 vPane;  // a: 1 on a roof
flat varying float vBusy;

#pragma vertex
void main() {
  vec3 point = KvPlace(aPosition), normal = KvTurn(aNormal), view = normalize(point);
  vec3 albedo = KvLinear(aColor.rgb);
  vec3 light = KvAmbient(normal) + uSunColor * max(dot(normal, uSunDirection), 0.0);
  // Sunlit ground and neighbours brighten the shaded walls.
  light += uSunColor * (0.17 * (1.0 - normal.y) * max(uSunDirection.y, 0.0));
  // At night the streets light the walls from below.
  light += uNight * (vec3(0.022, 0.017, 0.014) * (1.0 - normal.y) + _Floodlight * vec3(1.0, 0.85, 0.62));
  vec3 mirrored = reflect(view, normal);
  vec3 sky = KvLinear(KvSky(normalize(vec3(mirrored.x, abs(mirrored.y) + 0.12, mirrored.z))));
  float glint = pow(max(dot(mirrored, uSunDirection), 0.0), 12.0);
  vec3 curtain = albedo * (light * 0.6 + sky * 0.55) + sky * 0.06 + uSunColor * (glint * 0.35);
  float roof = step(0.99, normal.y);
  vPane = vec4(mix(mix(curtain, albedo * light * 0.3 + sky * 0.09, aColor.a), albedo * light, roof), roof);
  vWall = vec4(mix(curtain * 0.5, albedo * light, aColor.a), aColor.a);
  vUv = aUv;
  // Some buildings are at work all night and some asleep; their hue tells them apart.
  vBusy = fract(floor(aColor.r / (aColor.b + 0.01) * 14.0) * 0.618 + floor(dot(aNormal.xz, vec2(1.3, 2.1))) * 0.27);
  KvEmit(point);
}

#pragma fragment
void main() {
  vec4 facade = texture(_Facade, vUv);
  vec3 lamp = mix(vec3(1.0, 0.62, 0.26), vec3(0.72, 0.82, 0.9), facade.b * facade.b * (1.3 - vWall.a * 0.7));
  // On a flat roof the windows that would be lit stand for skylights and machinery.
  float pane = mix(mix(facade.a, facade.r, vWall.a), facade.g, vPane.a);
  vec3 light = mix(vWall.rgb, vPane.rgb * (1.0 + (facade.b - 0.5) * (0.35 + 1.3 * vPane.a)), pane);
  // Whole offices are lit or dark together, which keeps a skyline sparkling when its windows are too small to see.
  vec2 office = floor(vUv * vec2(5.333, 8.0));
  float dice = fract(fract(dot(office, vec2(0.1031, 0.3713)) + vBusy) * fract(dot(office, vec2(0.4137, 0.1193))) * 43.7);
  float shine = 0.32 + 3.4 * smoothstep(0.85 - 0.5 * vBusy, 1.1 - 0.3 * vBusy, dice);
  fragColor = KvFinish(light + lamp * (facade.g * (0.6 + 0.6 * facade.g) * shine * uNight * min(1.0 + length(vPoint) / 2500.0, 3.0) * (1.0 - vPane.a)), 1.0);
}
