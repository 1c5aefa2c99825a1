// Darkens what lies behind it by a picture's colour, as far as the picture is opaque.
#pragma queue 3000
#pragma depthWrite Off
#pragma cull Off
#pragma blend Multiply
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  fragColor = vec4(mix(vec3(1.0), paint.rgb, paint.a * (1.0 - vFog.a)), 1.0);
}
