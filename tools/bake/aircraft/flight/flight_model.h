#pragma once

#include "bake/aircraft/aircraft_description.h"
#include "bake/aircraft/template_node.h"

namespace kv::bake {

/// Adds to an aircraft's template all that makes it fly, derived from its description: the root component, the rigid
/// body, panels, engines, wheels and crash colliders. Nothing of it is drawn or heard.
void AddFlightModel(const AircraftDescription& description, TemplateNode& root);

}  // namespace kv::bake
