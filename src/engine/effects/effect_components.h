#pragma once

namespace kv {

/// Lets content name this module's components. It needs no system: they step themselves and the renderer draws them.
void RegisterEffectComponents();

}  // namespace kv
