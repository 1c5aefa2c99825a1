/*
 * Loads the textures of one livery from their bundles, builds materials from them and hands these
 * to the aircraft's renderers. LoadTexture runs the whole sequence; the folders are chosen first,
 * because the airframe and cockpit steps build their bundle paths from them. The paths stay in
 * members, from which ReleaseTextures later closes the bundles. Painting goes through Paint, which
 * extends a slot to the moving parts below it. LoadShadow sets up its own folder and so can also
 * be called alone.
 */
#include "aircraft/presentation/kv_aircraft_config.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/effects/blob_shadow_projector.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "framework/kv_asset_bundle.h"

namespace kv {
namespace {

constexpr float kCockpitGlassReflection = 0.25f;
constexpr float kCockpitGlassTransparency = 0.25f;

std::string KindOf(bool isHelicopter) { return isHelicopter ? "helicopter" : "airplane"; }

std::string Folder(std::string_view kind, std::string_view name) {
  return fmt::format("/aircraft_textures/{}/{}/", kind, name);
}

std::string BundlePath(const std::string& folder, const std::string& fileName) {
  // Only the file name is put in lower case, the folder stays as given: "Blue" for a
  // high-resolution airplane livery ends in "/aircraft_textures/airplane/livery_high/blue". An
  // empty file name leaves a path ending in a slash, which LoadFromBundle answers with null.
  return Resources::DataFolder() + folder + ToLower(fileName);
}

/// A bundle holds one texture, named like itself. Null when the path has no file name.
Asset<Texture> LoadFromBundle(const std::string& path) {
  // Without a slash, rfind returns npos, and adding 1 wraps to 0, so the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.empty() ? nullptr : KVAssetBundle::LoadAssetFromAssetBundle<Texture>(path, name);
}

Asset<Material> Textured(std::string_view shader, const Asset<Texture>& texture) {
  auto material = Material::Create(shader);
  material->SetTexture("_MainTex", texture);
  return material;
}

}  // namespace

void KVAircraftConfig::Describe(Fields& fields) {
  KV_FIELDS(liveryList, title, aircraft);
  KV_FIELDS(texture_propeller, texture_set, texture_shadow, texture_extra, cockpit_day, cockpit_night);
  KV_FIELDS(COCKPIT_COCKPIT, COCKPIT_GLASS, COCKPIT_AIRPLANE, COCKPIT_CHROME);
  KV_FIELDS(AIRPLANE_GLASS, AIRPLANE_OPACITY_DEFAULT, AIRPLANE_OPACITY_CARGO, AIRPLANE_AIRPLANE, AIRPLANE_AIRPLANE_LOD,
            AIRPLANE_EXTRA_LOD, AIRPLANE_GEAR, AIRPLANE_CHROME, AIRPLANE_EXTRA, AIRPLANE_PROPELLER_BLUR,
            AIRPLANE_PROPELLER_FIXED);
}

void KVAircraftConfig::LoadTexture(int index, bool load_cockpit_textures, bool isPlayer, bool isHelicopter) {
  ChooseFolders(isPlayer, isHelicopter);
  PaintAirframe(ChooseLivery(index));
  PaintCockpit(load_cockpit_textures);
  PaintChromeAndGlass();
  LoadShadow(isHelicopter);
  // Comes last, when the painted slots have let go of the materials of the previous livery.
  Resources::CollectGarbage();
}

void KVAircraftConfig::LoadShadow(bool isHelicopter) {
  airplaneFolder = KindOf(isHelicopter);
  texture_folder_shadow = Folder(airplaneFolder, "shadow");
  shadow_file = BundlePath(texture_folder_shadow, texture_shadow);
  // The texture is loaded once and reused by later calls. The path above is set on every call,
  // since ReleaseTextures needs it.
  if (!shadow) shadow = LoadFromBundle(shadow_file);

  const Object* holder = shadow ? aircraft->aircraftTransform->Find("airplane_shadow") : nullptr;
  if (!holder) return;
  shadowMaterial = Textured(isHelicopter ? "KVAircraft-AIRCRAFT-SHADOW" : "BlobShadowMultiplyShader", shadow);
  if (auto* mesh = holder->Get<MeshRenderer>()) mesh->material = shadowMaterial;
  auto* projector = holder->Get<BlobShadowProjector>();
  // The mesh takes the material for both kinds of aircraft, the projector only for an airplane.
  if (projector && !isHelicopter) projector->material = shadowMaterial;
}

void KVAircraftConfig::ReleaseTextures() {
  for (const auto* path :
       {&livery_file, &extra_file, &set_file, &cockpit_day_file, &cockpit_night_file, &shadow_file}) {
    // A path is empty until its step has run; the cockpit paths stay so if no load has asked for
    // cockpit textures.
    if (!path->empty()) KVAssetBundle::UnloadAssetBundle(*path);
  }
}

void KVAircraftConfig::ChooseFolders(bool highResolution, bool isHelicopter) {
  airplaneFolder = KindOf(isHelicopter);
  texture_folder_livery = Folder(airplaneFolder, highResolution ? "livery_high" : "livery_low");
  texture_folder_set = Folder(airplaneFolder, highResolution ? "set_high" : "set_low");
  texture_folder_cockpit = Folder(airplaneFolder, "cockpit");
}

// The index may come from another player, so a negative one is refused too.
KVAircraftLivery KVAircraftConfig::ChooseLivery(int index) const {
  // std::ssize is signed, so -1 is compared as a negative number. With three liveries 0 to 2 pass,
  // while -1 and 3 are logged and give the first livery. An empty list gives a blank livery, whose
  // empty texture name loads as null.
  if (index >= 0 && index < std::ssize(liveryList)) return liveryList[index];
  LogError("[PARSER] nao encontrada livery no indice: {}", index);
  return liveryList.empty() ? KVAircraftLivery() : liveryList.front();
}

void KVAircraftConfig::PaintAirframe(const KVAircraftLivery& livery) {
  // The showroom loads one livery after another, and the release at the end knows only the last.
  const std::string previous = std::exchange(livery_file, BundlePath(texture_folder_livery, livery.texture));
  // Loading the same livery again leaves its bundle open, since the two paths are equal.
  if (!previous.empty() && previous != livery_file) KVAssetBundle::UnloadAssetBundle(previous);
  set_file = BundlePath(texture_folder_set, texture_set);
  extra_file = BundlePath(texture_folder_livery, texture_extra);
  const auto picture = LoadFromBundle(livery_file);
  const auto extra = LoadFromBundle(extra_file);
  const auto windowMask = LoadFromBundle(set_file);
  // Each call makes a new material around the same picture and window mask. Slots that are to
  // share one must be given the same result.
  const auto painted = [&](std::string_view shader) {
    auto material = Textured(shader, picture);
    material->SetTexture("_WindowMask", windowMask);
    return material;
  };

  const auto seeThrough = painted("KVAircraft-AIRCRAFT-TRANSPARENCY");
  Paint(AIRPLANE_OPACITY_DEFAULT, seeThrough);
  Paint(AIRPLANE_OPACITY_CARGO, seeThrough);
  // Switches whole objects, so whatever hangs below the hidden mesh disappears with it.
  if (AIRPLANE_OPACITY_DEFAULT) AIRPLANE_OPACITY_DEFAULT->Owner()->SetActive(!livery.cargo);
  if (AIRPLANE_OPACITY_CARGO) AIRPLANE_OPACITY_CARGO->Owner()->SetActive(livery.cargo);

  if (AIRPLANE_AIRPLANE) {
    const auto body = painted("KVAircraft-AIRCRAFT-DIFUSE");
    // The gear and the airframe parts seen from the cockpit share the body's material, and are
    // painted here only if the body slot is set.
    for (const auto& slot : {AIRPLANE_AIRPLANE, AIRPLANE_GEAR, COCKPIT_AIRPLANE}) Paint(slot, body);
  }
  Paint(AIRPLANE_AIRPLANE_LOD, painted("KVAircraft-AIRCRAFT-DIFUSE"));

  // The spinning disc takes its texture from the template, not from a bundle. The fixed blades
  // below use the same shader with the livery's picture and window mask.
  const auto blur = Textured("KVAircraft-AIRCRAFT-PROPELLER", texture_propeller);
  for (const auto& slot : AIRPLANE_PROPELLER_BLUR) Paint(slot, blur);
  const auto blades = painted("KVAircraft-AIRCRAFT-PROPELLER");
  for (const auto& slot : AIRPLANE_PROPELLER_FIXED) Paint(slot, blades);

  for (const auto& slot : {AIRPLANE_EXTRA, AIRPLANE_EXTRA_LOD}) {
    Paint(slot, Textured("KVAircraft-AIRCRAFT-EXTRA", extra));
  }
}

void KVAircraftConfig::PaintCockpit(bool loadTextures) {
  Asset<Texture> day;
  Asset<Texture> night;
  if (loadTextures) {
    cockpit_day_file = BundlePath(texture_folder_cockpit, cockpit_day);
    cockpit_night_file = BundlePath(texture_folder_cockpit, cockpit_night);
    day = LoadFromBundle(cockpit_day_file);
    night = LoadFromBundle(cockpit_night_file);
  }
  // The day texture alone decides whether the cockpit shows; a missing night texture just leaves
  // "_NightTex" null. COCKPIT_AIRPLANE is hidden as well, although PaintAirframe may have painted
  // it.
  if (!day) {
    for (const auto& slot : {COCKPIT_COCKPIT, COCKPIT_GLASS, COCKPIT_AIRPLANE, COCKPIT_CHROME}) {
      for (MeshRenderer* renderer : RenderersOf(slot)) renderer->SetEnabled(false);
    }
  }
  const auto panel = Material::Create("KVAircraft-COCKPIT-DIFUSE");
  panel->SetTexture("_DayTex", day);
  panel->SetTexture("_NightTex", night);
  Paint(COCKPIT_COCKPIT, panel);
}

void KVAircraftConfig::PaintChromeAndGlass() {
  const auto chrome = Material::Create("KVAircraft-AIRCRAFT-CHROME");
  Paint(AIRPLANE_CHROME, chrome);
  Paint(COCKPIT_CHROME, chrome);

  Paint(AIRPLANE_GLASS, Material::Create("KVAircraft-AIRCRAFT-GLASS"));
  const auto canopy = Material::Create("KVAircraft-COCKPIT-GLASS");
  canopy->SetFloat("_Reflection", kCockpitGlassReflection);
  canopy->SetFloat("_Transparency", kCockpitGlassTransparency);
  Paint(COCKPIT_GLASS, canopy);
}

void KVAircraftConfig::Paint(MeshRenderer* slot, const Asset<Material>& material) const {
  // The list is complete before the first assignment. That matters because RenderersOf recognises
  // parts painted earlier by comparing them with the slot's present material, which this loop
  // replaces.
  for (MeshRenderer* renderer : RenderersOf(slot)) renderer->material = material;
}

// A moving part has no material in the template, and after a load it has the one of its slot.
std::vector<MeshRenderer*> KVAircraftConfig::RenderersOf(MeshRenderer* slot) const {
  if (!slot) return {};
  std::vector<MeshRenderer*> renderers{slot};
  // Walks the tree with an explicit stack instead of recursion. The order of the result does not
  // matter, as each renderer receives the same treatment.
  std::vector<Object*> waiting = slot->Owner()->Children();
  while (!waiting.empty()) {
    const Object* object = waiting.back();
    waiting.pop_back();
    auto* renderer = object->Get<MeshRenderer>();
    // Leaves out the other slot and its whole subtree, as the parts below it belong to that slot.
    if (renderer && IsSlot(renderer)) continue;
    // A renderer with a different material of its own is not taken, but its children are still
    // visited, so an unpainted part beneath it is found.
    if (renderer && (!renderer->material || renderer->material == slot->material)) renderers.push_back(renderer);
    waiting.insert(waiting.end(), object->Children().begin(), object->Children().end());
  }
  return renderers;
}

bool KVAircraftConfig::IsSlot(const MeshRenderer* renderer) const {
  const auto matches = [renderer](const Ref<MeshRenderer>& slot) { return slot.Get() == renderer; };
  // A slot added to the class must be listed here too; otherwise a slot above it could take it for
  // a moving part and paint over it. Unset slots never match, because the caller passes only
  // renderers that exist.
  const auto slots = {COCKPIT_COCKPIT,        COCKPIT_GLASS,     COCKPIT_AIRPLANE,
                      COCKPIT_CHROME,         AIRPLANE_GLASS,    AIRPLANE_OPACITY_DEFAULT,
                      AIRPLANE_OPACITY_CARGO, AIRPLANE_AIRPLANE, AIRPLANE_AIRPLANE_LOD,
                      AIRPLANE_EXTRA_LOD,     AIRPLANE_GEAR,     AIRPLANE_CHROME,
                      AIRPLANE_EXTRA};
  return std::ranges::any_of(slots, matches) || std::ranges::any_of(AIRPLANE_PROPELLER_BLUR, matches) ||
         std::ranges::any_of(AIRPLANE_PROPELLER_FIXED, matches);
}

}  // namespace kv
