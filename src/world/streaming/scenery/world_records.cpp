/*
 * Numbers a fixed list of building names, offers that numbering in both directions, and collects
 * the names of the shaders in use below an airport object. The two maps are filled during static
 * initialisation, the second from the first, so they agree.
 */
#include "world/streaming/scenery/world_records.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace kv {
namespace {

// clang-format off
constexpr std::string_view kBuildingNames[] = {
    "antena03", "antenaradar", "caixadaguafina", "caixadaguagrossa", "casacinza", "casatijolotetocinza",
    "casatijolotetocinza_1", "casatijolotetoverm", "casatijolotetoverm_1", "cisterna", "container", "feno", "feno_1",
    "tree02_lod01", "antena_armmetal", "antena_cilind", "casinhapredioclaro01", "casinhaquadradab02",
    "casinhaquadradinhaverm02", "casinhatetobranco01", "casinhatetocinzamet01", "casinhatetoescvermelho02",
    "casinhatijolinha02", "indexbuilding", "predinhocasapubli01", "prediobig4", "prediobig3002", "predioescuro02",
    "prediohorizontal02", "prediopreto01", "teto cinza telhado084", "teto vermlaranja", "tetobranco023",
    "tetometalico02", "antenagrade", "box051", "casaquadradatetoescuro001", "casinhaclara01", "igreja",
    "praiaazul04", "predinhobaixo01", "predinhoclaro02", "predinhotijolinho01", "predinhoverm", "prediobig3046",
    "prediobig3054", "prediobig3057", "prediobig3191", "predioconstru1", "predioconstrub", "predioespelhado",
    "predioespelhadob01", "predioespelhadod01", "predioespelhadoe01", "predioespelhadof02", "quadradatetoclaro",
    "teto vermelho173", "tetocinzaclaro091", "tetometalico02_1"};
// clang-format on

}  // namespace

const std::map<int, std::string> BuildingInfo::BuildingNameByIndex = [] {
  std::map<int, std::string> names;
  // The size before insertion serves as the index, so "antena03" gets 0 and "antenaradar" gets 1.
  // Building types are such indices, so a name inserted anywhere but at the end would shift those
  // behind it.
  for (const std::string_view name : kBuildingNames) names.emplace(static_cast<int>(names.size()), name);
  return names;
}();

// Statics of one source file are initialised in order of definition, so this map must stay below
// the one it reads.
const std::map<std::string, int> BuildingInfo::BuildingIndexByName = [] {
  std::map<std::string, int> indices;
  for (const auto& [index, name] : BuildingNameByIndex) indices.emplace(name, index);
  return indices;
}();

void AirportMaterialInfo::Reset() {
  itens.clear();
  for (const MeshRenderer* renderer : Owner()->GetAllInChildren<MeshRenderer>()) {
    // Renderers that share a shader add an entry each, so names can repeat.
    if (renderer->material && renderer->material->GetShader()) itens.push_back(renderer->material->GetShader()->Name());
  }
}

}  // namespace kv
