// The yardstick of the drawing benchmarks: two filtered textures blended over the whole target.
#pragma blend Alpha
#pragma cull Off
#pragma depthTest Off
#pragma depthWrite Off
#include "common.glsl"
uniform sampler2D _MainTex = white smooth;
uniform sampler2D _SecondTex = white smooth;
varying vec2 vUv;

#pragma vertex
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0);
}

#pragma fragment
void main() { fragColor = texture(_MainTex, vUv * 3.0) * texture(_SecondTex, vUv * 2.0); }
