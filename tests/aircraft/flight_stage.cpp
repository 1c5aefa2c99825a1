/*
 * Builds one aircraft from its content description, stands it on level ground and drives it
 * through a component on the aircraft's own object. Spawn has to come first, since the other calls
 * work on the aircraft it makes. A second Spawn destroys the earlier aircraft and forgets the held
 * inputs.
 */
#include "aircraft/flight_stage.h"

#include "app/components/components.h"
#include "bake/aircraft/flight/flight_model.h"
#include "bake/content.h"
#include "engine/physics/physics_system.h"

namespace kv {

/// Calls the aircraft as a flight's session and HUD do.
class FlightStage::Driver : public Component {
 public:
  void OnFixedStep() override { stage->aircraft->FixedUpdateCustom(); }
  void OnUpdate() override { stage->aircraft->UpdateCustom(Time::Delta(), stage->worldOffset); }
  void OnLateUpdate() override {
    // Written after the frame's update, so the aircraft reads a held value in the next frame.
    for (const auto& [channel, value] : stage->held) stage->aircraft->inputManager->SetInput(channel, value, true);
  }

  FlightStage* stage = nullptr;
};

FlightStage::FlightStage() : engine({.dataFolder = BakedData()}) {
  engine.Add<PhysicsSystem>();
  RegisterAircraftComponents();
  // The box is 100 high around a centre at -50, so its top lies at height 0.
  ground = Build(R"({"layer": "KV_GROUND", "tag": "Asphalt",
                     "components": {"BoxCollider": {"center": [0, -50, 0], "size": [4e5, 100, 4e5]}}})");
}

KVAircraft& FlightStage::Spawn(const std::string& id, const std::string& changes) {
  if (aircraft) DestroyNow(aircraft->Owner());
  held.clear();
  Data file = bake::ReadContent("aircraft/" + id + ".json");
  const Data replacements = Data::Parse(changes);
  // A change replaces the whole value under a top-level key; nothing nested is merged.
  for (const auto& [key, value] : replacements.Members()) file[key] = value;
  bake::TemplateNode root(id);
  bake::AddFlightModel(bake::ParseAircraftDescription(id, file), root);
  aircraft = Instantiate(Template(root.ToData()))->Get<KVAircraft>();
  aircraft->StartCustom(true);
  instruments = aircraft->instrumentsManager.get();
  aircraft->inputManager->useAccelerometer = false;
  aircraft->aircraftTransform->SetPose(aircraft->groundPosition, Euler(aircraft->groundAngle));
  aircraft->aircraftRigidBody->SetKinematic(false);
  aircraft->Owner()->Add<Driver>()->stage = this;
  return *aircraft;
}

void FlightStage::PutInTheAir(float height, float speed) {
  aircraft->aircraftTransform->SetPose(kUp * height, Quat());
  aircraft->aircraftRigidBody->SetVelocity(kForward * speed);
  // At the default rate this is 36 frames, so the aircraft has already flown on when the call
  // returns.
  Run(0.6f);
}

void FlightStage::Press(KVControllerSurface button) {
  aircraft->inputManager->SetInput(button, 1, true);
  engine.Frame(1.0 / framesPerSecond);
}

}  // namespace kv
