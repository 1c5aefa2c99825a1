/*
 * Looks up layer names in the project's settings and packs them into masks, where bit n stands for
 * layer n.
 */
#include "engine/scene/layers.h"

#include "engine/scene/project_settings.h"

namespace kv {

ProjectSettings& ProjectSettings::Current() {
  static ProjectSettings project;
  return project;
}

int Layers::Find(std::string_view name) {
  const auto& layers = ProjectSettings::Current().layers;
  const auto layer = layers.find(name);
  // A number outside 0 to 31 counts as no layer, so callers can shift by whatever isn't negative.
  return layer != layers.end() && LayerMask::All().Has(layer->second) ? layer->second : -1;
}

std::string_view Layers::Name(int layer) {
  for (const auto& [name, number] : ProjectSettings::Current().layers) {
    if (number == layer) return name;
  }
  return "";
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (const std::string_view name : names) {
    if (const int layer = Layers::Find(name); layer >= 0) mask.bits |= 1u << layer;
  }
  return mask;
}

void LayerMask::Load(const Data& data, Loader& loader) {
  const bool inverted = data.Has("except") || data.AsText() == "all";
  const Data& names = inverted ? data["except"] : data;
  // Data of the wrong form leaves the mask as it was.
  if (!loader.Expect(inverted || names.IsList(), "a list of layers", data)) return;
  bits = 0;
  for (const Data& name : names.Items()) {
    if (loader.Expect(Layers::Find(name.AsText()) >= 0, "a layer", name)) bits |= Of({name.AsText()}).bits;
  }
  // "all" lists no names, so 0 turns into all 32 bits; excepting layers 0 and 2 turns 5 into
  // 0xFFFFFFFA.
  if (inverted) bits = ~bits;
}

}  // namespace kv
