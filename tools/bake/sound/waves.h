#pragma once

#include "bake/sound/sound_signal.h"
#include "engine/core/random.h"

namespace kv::bake {

/// The raw wave of a layer, at any level.
Signal MakeWave(const SoundLayer& layer, const Timeline& timeline, Generator& random);

/// A smooth random line within plus and minus its depth.
Signal MakeWander(const SoundWander& wander, const Timeline& timeline, Generator& random);

}  // namespace kv::bake
