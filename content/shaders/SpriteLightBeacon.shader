// A turning beacon's lamps: each shines in one narrow beam, and flashes as the beam sweeps past the eye.
#include "sprite_light.glsl"

#pragma vertex
void main() {
  vec3 point = KvPlace(aPosition);
  vec2 beam = (mat3(uModel) * aNormal).xz;
  vec2 away = point.xz;
  // From straight above no beam meets the eye.
  float facing = dot(away, away) < 1e-2 ? 0.0 : max(-dot(normalize(beam), normalize(away)), 0.0);
  // About 20 degrees across at half strength: at the beacon's turn a flash lasts half a second.
  float flash = pow(facing, 40.0);
  KvEmitLight(point, aColor.rgb, 0.08 + 3.0 * flash, 3.0 + 18.0 * flash);
}
