#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace kv::bake {

enum class Voice {
  Instructor,  ///< beside the player, over the intercom
  Tower,       ///< over the radio
};

enum class Utterance {
  Message,  ///< whole, with the radio's hiss at its end
  Word,     ///< trimmed closely, to be joined with others
};

/// Speaks English text. The same text always gives the same clip. Safe from several threads. Throws for a text with
/// nothing to say. A job that calls it lists "tools/bake/sound" among its inputs.
AudioClip Speak(const std::string& text, Voice voice, Utterance utterance = Utterance::Message);

}  // namespace kv::bake
