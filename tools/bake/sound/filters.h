#pragma once

#include "bake/sound/sound_signal.h"

namespace kv::bake {

void ApplyFilters(Signal& signal, const std::vector<SoundFilter>& filters, const Timeline& timeline);

/// Each channel gets a slightly different room, which makes a stereo sound wide.
void ApplyReverb(Signal& signal, const SoundReverb& reverb, const Timeline& timeline, int channel);

}  // namespace kv::bake
