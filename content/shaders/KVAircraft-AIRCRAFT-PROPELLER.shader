// Still blades and the blurred disc of turning ones; lit alike from both sides.
#pragma queue 3010
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#include "surface.glsl"
uniform sampler2D _MainTex = white clamp;
uniform sampler2D _WindowMask = black;
uniform float _Alpha = 1;

#pragma vertex
void main() { KvSurfaceVertex(); }

#pragma fragment
void main() {
  vec4 paint = texture(_MainTex, vUv) * vColor;
  float sunlit = 0.35 + 0.5 * abs(dot(vNormal, uSunDirection));
  fragColor = KvFinish(KvLinear(paint.rgb) * (uAmbientSky + uSunColor * sunlit), paint.a * _Alpha);
}
