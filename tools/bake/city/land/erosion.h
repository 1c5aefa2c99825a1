#pragma once

#include "bake/city/land/field.h"

namespace kv::bake {

/// Cuts branching gullies into the slopes where water would gather, from broad side valleys down to single cells.
/// `strength` is 1 for high mountains.
void Erode(Field& heights, float strength, uint32_t seed);

}  // namespace kv::bake
