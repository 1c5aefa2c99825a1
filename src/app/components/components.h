#pragma once

// The list of the component types that content may name, one file for each subsystem.

#include "engine/scene/component_type.h"

namespace kv {

void RegisterFrameworkComponents();
void RegisterAircraftComponents();
void RegisterSessionComponents();
void RegisterHudComponents();
void RegisterWorldComponents();
void RegisterMissionComponents();
void RegisterMenuComponents();
void RegisterShowroomComponents();
void RegisterMultiplayerComponents();
void RegisterServiceComponents();

inline void RegisterGameComponents() {
  RegisterFrameworkComponents();
  RegisterAircraftComponents();
  RegisterSessionComponents();
  RegisterHudComponents();
  RegisterWorldComponents();
  RegisterMissionComponents();
  RegisterMenuComponents();
  RegisterShowroomComponents();
  RegisterMultiplayerComponents();
  RegisterServiceComponents();
}

}  // namespace kv
