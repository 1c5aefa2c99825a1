// A template as content might hold it: parsed, with its includes, overrides and parameters resolved against the
// project's own fragments and constants, then built as a scene would build it, without being switched on.
#include "engine/scene/template.h"
#include "bake/content.h"
#include "engine/effects/effect_components.h"
#include "engine/environment/sky.h"
#include "engine_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  static const bool registered = [] {
    fuzz::SharedEngine();
    RegisterEffectComponents();
    RegisterEnvironmentComponents();
    return true;
  }();
  (void)registered;
  try {
    const Data written = Data::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.json");
    Template(bake::Expand(written, "fuzz.json")).Validate();
  } catch (const ContentError&) {
    // Content that can't be used is refused, with a message that names the place.
  }
  fuzz::FinishFrame();
  return 0;
}
