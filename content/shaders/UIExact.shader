// The interface's atlas, whose tiles are made at the size they are shown at and so need no mipmaps.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Alpha
#include "common.glsl"
uniform sampler2D _MainTex = white clamp sharp;
varying vec2 vUv;
varying vec4 vColor;

#pragma vertex
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(KvPlace(aPosition), 1.0);
}

#pragma fragment
void main() { fragColor = texture(_MainTex, vUv) * vColor; }
