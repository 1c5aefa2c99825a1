#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class Material;
class MeshRenderer;
class Texture;

/// One paint scheme of an aircraft.
struct KVAircraftLivery {
  /// The name that the menus show.
  std::string livery;
  /// The file name of its picture.
  std::string texture;
  /// Shows the cargo version's see-through mesh in place of the passenger version's.
  bool cargo = false;

  void Describe(Fields& fields) { KV_FIELDS(livery, texture, cargo); }
};

/// An aircraft's appearance. Templates ship unpainted; this loads one livery's textures from their bundles and gives
/// each renderer slot its material. A slot also stands for the unpainted renderers below it, the moving parts.
struct KVAircraftConfig {
  std::vector<KVAircraftLivery> liveryList;
  std::string title;
  Asset<Texture> texture_propeller;
  /// File names in the bundle folders. The "set" is the window mask that all liveries share.
  std::string texture_set;
  std::string texture_shadow;
  std::string texture_extra;
  std::string cockpit_day;
  std::string cockpit_night;

  /// Every slot is optional.
  Ref<MeshRenderer> COCKPIT_COCKPIT;
  Ref<MeshRenderer> COCKPIT_GLASS;
  Ref<MeshRenderer> COCKPIT_AIRPLANE;
  Ref<MeshRenderer> COCKPIT_CHROME;
  Ref<MeshRenderer> AIRPLANE_GLASS;
  Ref<MeshRenderer> AIRPLANE_OPACITY_DEFAULT;
  Ref<MeshRenderer> AIRPLANE_OPACITY_CARGO;
  Ref<MeshRenderer> AIRPLANE_AIRPLANE;
  Ref<MeshRenderer> AIRPLANE_AIRPLANE_LOD;
  Ref<MeshRenderer> AIRPLANE_EXTRA_LOD;
  Ref<MeshRenderer> AIRPLANE_GEAR;
  Ref<MeshRenderer> AIRPLANE_CHROME;
  Ref<MeshRenderer> AIRPLANE_EXTRA;
  std::vector<Ref<MeshRenderer>> AIRPLANE_PROPELLER_BLUR;
  std::vector<Ref<MeshRenderer>> AIRPLANE_PROPELLER_FIXED;

  Asset<Material> shadowMaterial;
  /// The folders of the last load, relative to the data folder.
  std::string texture_folder_livery;
  std::string texture_folder_set;
  std::string texture_folder_cockpit;
  std::string texture_folder_shadow;
  /// "airplane" or "helicopter".
  std::string airplaneFolder;
  /// The bundles of the last load.
  std::string extra_file;
  std::string livery_file;
  std::string set_file;
  std::string cockpit_day_file;
  std::string cockpit_night_file;
  std::string shadow_file;
  Ref<KVAircraft> aircraft;
  /// Kept when the livery changes.
  Asset<Texture> shadow;

  /// `isPlayer` chooses the high resolution. Without its textures the cockpit is not shown.
  void LoadTexture(int index, bool load_cockpit_textures, bool isPlayer, bool isHelicopter);
  void LoadShadow(bool isHelicopter);
  /// Closes the bundles. Materials share the ownership of their textures, so another aircraft in the same livery
  /// keeps its paint.
  void ReleaseTextures();

  void Describe(Fields& fields);

 private:
  void ChooseFolders(bool highResolution, bool isHelicopter);
  KVAircraftLivery ChooseLivery(int index) const;
  void PaintAirframe(const KVAircraftLivery& livery);
  void PaintCockpit(bool loadTextures);
  void PaintChromeAndGlass();
  void Paint(MeshRenderer* slot, const Asset<Material>& material) const;
  std::vector<MeshRenderer*> RenderersOf(MeshRenderer* slot) const;
  bool IsSlot(const MeshRenderer* renderer) const;
};

}  // namespace kv
