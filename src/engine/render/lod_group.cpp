/*
 * Picks a level from the scaled distance to the owner, and marks the renderers below each level's
 * objects with a bit per level, which Renderer::IsInRange tests.
 */
#include "engine/render/lod_group.h"

#include "engine/render/renderer.h"
#include "engine/render/view.h"

namespace kv {

void LodGroup::OnLoaded(Loader& loader) {
  if (levels.size() > kMaxLevels) loader.Fail(fmt::format("more than {} levels", kMaxLevels));
}

size_t LodGroup::LevelFor(const View& view) const {
  if (!IsEnabled()) return 0;
  const float distance = Distance(view.position, Owner()->Position()) * view.lensScale;
  size_t level = 0;
  while (level < levels.size() && level < kMaxLevels && distance > levels[level].distance) ++level;
  return level;
}

void LodGroup::Gather() {
  for (size_t level = 0; level < levels.size() && level < kMaxLevels; ++level) {
    for (const Object* object : levels[level].objects) {
      if (!object) continue;
      for (Renderer* renderer : object->GetAllInChildren<Renderer>(Search::All)) {
        renderer->lodGroup_ = this;
        // Bits add up, so a renderer listed under levels 0 and 2 holds 0b101 and shows in both.
        renderer->lodLevels_ |= 1u << level;
      }
    }
  }
}

}  // namespace kv
