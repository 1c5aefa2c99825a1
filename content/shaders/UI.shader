// Pictures and text of the interface, on the screen or in the world.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Alpha
#include "common.glsl"
uniform sampler2D _MainTex = white clamp;
varying vec2 vUv;
varying vec4 vColor;

#pragma vertex
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(KvPlace(aPosition), 1.0);
}

#pragma fragment
// The bias keeps a picture at its full sharpness until it is shown at half its size.
void main() { fragColor = texture(_MainTex, vUv, -0.45) * vColor; }
