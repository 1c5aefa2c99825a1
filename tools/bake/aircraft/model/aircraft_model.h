#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "bake/aircraft/aircraft_description.h"
#include "bake/aircraft/body_shape.h"
#include "bake/aircraft/paint/paint_atlas.h"
#include "bake/geometry/mesh_cutting.h"

namespace kv::bake {

/// The objects that the parts hang from; each gives its material to all below it.
inline const std::string kAirframe = "airplane_model/near/airframe";
inline const std::string kGlass = "airplane_model/near/glass";
inline const std::string kCabinWindows = "airplane_model/near/cabin_windows";
inline const std::string kCargoDoor = "airplane_model/near/cargo_door";
inline const std::string kDistant = "airplane_model/distant";
inline const std::string kPropellers = "airplane_model/propellers";
inline const std::string kCockpit = "cockpit_model/interior";

/// What a part's UVs refer to.
enum class Finish { Livery, Glass, Blur, Cockpit };

/// What the aircraft's components do with a part.
enum class Role {
  None,
  Aileron,
  Elevator,
  Rudder,
  TrimTab,
  Spoiler,
  Wheel,
  Steering,
  EngineShaft,
  RotorShaft,
  EngineBlades,
  EngineBlur,
  RotorBlades,
  RotorBlur
};

/// How a part follows an animator's parameter, relative to its rest pose.
struct Motion {
  std::string parameter;
  Vec2 range{0, 1};  // The parameter's values at the two ends.
  Vec3 axis{1, 0, 0};
  Vec2 degrees{0};
  Vec3 fromOffset{0};
  Vec3 toOffset{0};
  bool hiddenAtEnd = false;
};

/// One object of the model. Its pose and mesh are in the aircraft's frame, whatever its parent.
struct ModelPart {
  std::string path;
  MeshData mesh;
  Vec3 pivot{0};
  Quat rotation{1, 0, 0, 0};
  Finish finish = Finish::Livery;
  Role role = Role::None;
  size_t index = 0;  // Of the engine, rotor or leg that the role refers to.
  std::vector<Motion> motions;
};

/// The hull round the crew, which the cockpit lines from inside.
struct Cabin {
  MeshData walls;
  std::vector<std::array<MeshVertex, 2>> windowEdges;
  std::vector<ConvexVolume> windows;
  std::optional<ConvexVolume> underCanopy;
  std::vector<std::vector<Vec3>> canopyHoops;
  float front = 0;  // z
  float back = 0;
};

/// All the geometry of an aircraft, as it stands on its wheels with everything closed.
struct AircraftModel {
  /// Made on first use; parents must be made before their children.
  ModelPart& Part(const std::string& path);
  const ModelPart* Find(const std::string& path) const;
  void AddFixed(const MeshData& mesh) { Append(Part(kAirframe).mesh, mesh); }
  void AddDistant(const MeshData& mesh) { Append(Part(kDistant).mesh, mesh); }
  /// Everything solid that is seen from outside and near, as one mesh.
  MeshData Exterior() const;

  std::deque<ModelPart> parts;
  PaintAtlas atlas;
  Cabin cabin;
};

AircraftModel BuildAircraftModel(const AircraftDescription& aircraft);

// The steps of building it.
void BuildFuselage(const AircraftDescription& aircraft, AircraftModel& model);
void BuildBody(const BodyDescription& body, AircraftModel& model);
void BuildWings(const AircraftDescription& aircraft, AircraftModel& model);
void BuildEngines(const AircraftDescription& aircraft, AircraftModel& model);
void BuildPropellersAndRotors(const AircraftDescription& aircraft, AircraftModel& model);
void BuildGear(const AircraftDescription& aircraft, AircraftModel& model);
void BuildCockpit(const AircraftDescription& aircraft, AircraftModel& model);

/// The (x, z) size of the shadow's picture, which is centred on the origin, for a model of these bounds.
Vec2 ShadowSize(const Bounds& bounds);
/// Moves every vertex along its normal.
MeshData Inflated(MeshData mesh, float distance);
/// A disc facing +z that shows a whole square picture.
MeshData PictureDisc(float radius, int sides);

}  // namespace kv::bake
