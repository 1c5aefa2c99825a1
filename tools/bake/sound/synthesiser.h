#pragma once

#include "bake/sound/recipe.h"
#include "engine/audio/audio_clip.h"

namespace kv::bake {

/// The same recipe always gives the same clip.
AudioClip Synthesise(const SoundRecipe& recipe);

}  // namespace kv::bake
