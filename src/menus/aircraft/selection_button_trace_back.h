#pragma once

#include "engine/scene/component.h"

namespace kv {

class MenuFreeFlightSelection;

/// Reports a tap on a family, aircraft or livery button to the pickers.
class SelectionButtonTraceBack : public Component {
 public:
  bool isFamily = false;
  bool isAircraft = false;
  bool isLivery = false;
  Ref<MenuFreeFlightSelection> freeFlightSelection;
  /// A livery's index in its aircraft's list.
  int numberAux = 0;

  void configure(MenuFreeFlightSelection* selection);
  void onClick();

  void Describe(Fields& fields) override { KV_FIELDS(isFamily, isAircraft, isLivery); }
};

/// Tells which livery a button stands for.
class ButtonLivery : public Component {
 public:
  int Id = 0;
  std::string LiveryName;

  void Describe(Fields& fields) override { KV_FIELDS(Id, LiveryName); }
};

}  // namespace kv
