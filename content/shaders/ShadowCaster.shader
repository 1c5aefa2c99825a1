// Depth alone, as the sun sees it.
#pragma cull Off
#pragma depthOffset -2
#include "common.glsl"

#pragma vertex
void main() { gl_Position = uViewProjection * vec4(KvPlace(aPosition), 1.0); }

#pragma fragment
void main() {}
