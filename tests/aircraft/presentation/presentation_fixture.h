#pragma once

#include <filesystem>

#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"
#include "aircraft/presentation/kv_particles_controller.h"
#include "engine/effects/effect_components.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "support/test_support.h"

namespace kv {

/// An engine with the baked resources in a data folder of its own, to which a test may add bundles.
class PresentationTest : public testing::Test {
 protected:
  PresentationTest() {
    engine_.Add<PhysicsSystem>();
    engine_.Add<RenderSystem>();
    RegisterEffectComponents();
    RegisterComponents<KVParticlesController>();
  }

  /// Makes the object an aircraft with no parts but its inputs and its facade.
  static KVAircraft& MakeAircraft(Object* object = Object::Create("Aircraft")) {
    auto* aircraft = object->Add<KVAircraft>();
    aircraft->aircraftTransform = aircraft->airplaneCenter = object;
    aircraft->aircraftConfig.aircraft = aircraft->aiShadow.aircraft = aircraft;
    aircraft->inputManager = object->Add<KVInputManager>();
    aircraft->instrumentsManager = std::make_unique<KVInstrumentsManager>(aircraft);
    return *aircraft;
  }

  TemporaryFolder data_;

 private:
  std::string LinkBakedData() const {
    for (const char* name : {"resources", "project.json"}) {
      std::filesystem::create_symlink(BakedData() + '/' + name, data_ / name);
    }
    return data_.Path();
  }

 protected:
  Engine engine_{{.dataFolder = LinkBakedData()}};
};

}  // namespace kv
