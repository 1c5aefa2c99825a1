/*
 * Chooses the sun by comparing pairs, so casting shadows outweighs any brightness, and on a tie
 * the light listed first stays.
 */
#include "engine/render/light.h"

namespace kv {

Light* Light::Sun() {
  const auto rank = [](const Light* light) { return std::pair(light->shadows, LengthSquared(light->Radiance())); };
  Light* sun = nullptr;
  for (Light* light : Enabled()) {
    if (light->type != Kind::Directional) continue;
    if (!sun || rank(light) > rank(sun)) sun = light;
  }
  return sun;
}

}  // namespace kv
