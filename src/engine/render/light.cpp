#include "engine/render/light.h"

namespace kv {

Light* Light::Sun() {
  Light* sun = nullptr;
  for (Light* light : Enabled()) {
    if (light->type != Kind::Directional) continue;
    if (!sun || LengthSquared(light->Radiance()) > LengthSquared(sun->Radiance())) sun = light;
  }
  return sun;
}

}  // namespace kv
