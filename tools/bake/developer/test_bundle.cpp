/*
 * Colours one SVG drawing four ways and bundles the resulting PNG pictures, as a step of the bake
 * plan.
 */
#include "bake/art/svg.h"
#include "bake/content.h"
#include "bake/plan.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

/// The bundle that the framework's test scene loads its cubes' textures from.
void BakeCubeTextures(Output& output) {
  const std::string file = "developer/cube_texture.svg";
  const std::map<std::string, std::string> colors = {
      {"RED", "#ff6262"}, {"GREEN", "#3ddc97"}, {"BLUE", "#3c8cff"}, {"WHITE", "#f2f6fc"}};
  std::map<std::string, Bytes> pictures;
  for (const auto& [name, color] : colors) {
    // Only parts drawn in "currentColor" change; a fixed colour in the drawing stays the same in
    // all four pictures.
    const std::string drawing = ReplaceAll(ReadContentFile(file), "currentColor", color);
    // "RED" becomes "CUBE_TEXTURE_RED.png", the key of its picture in the bundle.
    pictures["CUBE_TEXTURE_" + name + ".png"] = RenderSvg(drawing, 2, file).Encode();
  }
  output.WriteBundle("test/cube_texture", pictures);
}

void PlanTestBundle(Plan& plan) {
  plan.push_back({"developer/cube_texture", {"content/developer", "tools/bake/developer"}, BakeCubeTextures});
}

KV_BAKE_STEP(PlanTestBundle);

}  // namespace
}  // namespace kv::bake
