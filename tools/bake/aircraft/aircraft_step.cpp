/*
 * Plans the baking of the aircraft: one step for the catalogue, then for each aircraft one for its
 * textures and one for its meshes and templates. Each of these two reads the description and
 * builds the model for itself, so neither waits for the other's results. KV_BAKE_STEP takes the
 * planning function.
 */
#include <algorithm>

#include "bake/aircraft/assembly/aircraft_template.h"
#include "bake/aircraft/fleet.h"
#include "bake/aircraft/paint/skin_painter.h"
#include "bake/content.h"
#include "bake/plan.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

void BakeTemplates(const std::string& id, Output& output) {
  const AircraftDescription aircraft = ReadAircraft(id);
  const AircraftModel model = BuildAircraftModel(aircraft);
  for (const ModelPart& part : model.parts) {
    // A part without triangles gets no mesh file but stays in the model that is assembled below.
    if (part.mesh.indices.empty()) continue;
    const Quat toPart = Inverse(part.rotation);
    // Moves the mesh into the part's own frame, with the pivot as origin: unrotated, a vertex at x
    // = 3 with its pivot at x = 2 is written at x = 1.
    output.WriteResource(MeshName(aircraft, part) + ".glb", Placed(part.mesh, toPart * -part.pivot, toPart).Encode());
  }
  const std::vector<Livery> liveries = ReadLiveries(aircraft);
  output.WriteTemplate(id, AssembleAircraft(aircraft, model, liveries, Pilot::Player));
  output.WriteTemplate(id + "_AI", AssembleAircraft(aircraft, model, liveries, Pilot::Other));
}

void BakeTextures(const std::string& id, Output& output) {
  const AircraftDescription aircraft = ReadAircraft(id);
  // Writes a bundle of one image. The folder's name also decides where it goes, so the "_low"
  // ending that writeBoth adds must match the test here.
  const auto write = [&](const std::string& folder, const std::string& name, const ImageData& image) {
    const std::map<std::string, Bytes> files = {{name + ".png", image.Encode()}};
    if (aircraft.IsHelicopter()) output.WriteBundle("aircraft_textures/helicopter/" + folder + "/" + name, files);
    // Missions load every aircraft as an aeroplane, at the low resolution.
    if (!aircraft.IsHelicopter() || folder.ends_with("_low") || folder == "shadow") {
      output.WriteBundle("aircraft_textures/airplane/" + folder + "/" + name, files);
    }
  };
  const auto writeBoth = [&](const std::string& kind, const std::string& name, const ImageData& image) {
    constexpr int kLowDivisor = 4;
    write(kind + "_high", name, image);
    // A quarter in each direction, so a sixteenth of the pixels.
    write(kind + "_low", name, image.Resized(image.width / kLowDivisor, image.height / kLowDivisor));
  };
  const AircraftModel model = BuildAircraftModel(aircraft);
  const SkinPainter painter(aircraft, model);
  const std::vector<Livery> liveries = ReadLiveries(aircraft);
  // Names and paints are paired by index, so ReadLiveries must keep the order of the aircraft's
  // list.
  for (size_t i = 0; i < liveries.size(); ++i)
    writeBoth("livery", LiveryTextureName(id, aircraft.liveries[i]), painter.PaintLivery(liveries[i]));
  // One mask serves all the liveries, and the first decides whether it is matt; the list must not
  // be empty.
  const bool matt = !liveries.front().camouflage.empty();
  writeBoth("set", SharedTextureName(aircraft, "set"),
            painter.PaintMask(matt).Resized(PaintAtlas::kWidth / 2, PaintAtlas::kHeight / 2));
  write("shadow", SharedTextureName(aircraft, "shadow"), painter.PaintShadow());
  write("cockpit", SharedTextureName(aircraft, "day"), PaintCockpit(aircraft, false));
  write("cockpit", SharedTextureName(aircraft, "night"), PaintCockpit(aircraft, true));
}

void PlanAircraft(Plan& plan) {
  plan.push_back({"aircraft/catalogue", {"content/aircraft/catalogue.txt"}, [](Output& output) {
                    output.WriteResource("aircraft_catalogue.txt", Trim(ReadContentFile("aircraft/catalogue.txt")));
                  }});
  for (const std::string& id : ListAircraft()) {
    std::vector<std::string> inputs = ModelInputs(id);
    // Takes its own copy of the inputs, so the ones added below concern the templates alone. The
    // id is captured by value because the step runs after this loop has moved on.
    plan.push_back({.name = "aircraft/" + id + "/textures",
                    .inputs = inputs,
                    .run = [id](Output& output) { BakeTextures(id, output); },
                    .seconds = 3});
    inputs.insert(inputs.end(),
                  {"tools/bake/aircraft", "content/fragments/sounds", "content/templates/effects/landing_spot.json"});
    plan.push_back({"aircraft/" + id + "/templates", inputs, [id](Output& output) { BakeTemplates(id, output); }});
  }
}

KV_BAKE_STEP(PlanAircraft);

}  // namespace
}  // namespace kv::bake
