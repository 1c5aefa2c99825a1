#pragma once

#include "bake/sound/sound_signal.h"
#include "engine/core/random.h"

namespace kv::bake {

/// Plays a layer's `notes` on its `partials`. Throws a `ContentError` for a word that is no note.
Signal PlayNotes(const SoundLayer& layer, const Timeline& timeline, Generator& random);

}  // namespace kv::bake
