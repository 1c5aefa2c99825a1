// Fair-weather clouds over the menu's islands. All four vertices stand at a cloud's middle; aNormal is the corner's offset.
#pragma queue 2960
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#include "common.glsl"
#include "island_haze.glsl"
uniform sampler2D _MainTex = "textures/environment/clouds" clamp;
varying vec2 vUv;
varying float vClearness;

#pragma vertex
void main() {
  vec3 middle = KvPlace(aPosition);
  vUv = aUv;
  vClearness = 1.0 - KvIslandHaze(middle).a;
  KvEmit(middle + uEyeRight * aNormal.x + uEyeUp * aNormal.y);
}

#pragma fragment
void main() {
  vec4 cloud = texture(_MainTex, vUv);
  vec3 light = uAmbientSky * 1.35 + uSunColor * dot(cloud.rgb, vec3(0.25, 0.25, 0.6));
  fragColor = vec4(KvToneMap(light), cloud.a * vClearness);
}
