#pragma once

#include <limits>

#include "engine/scene/component.h"

namespace kv {

class Image;
class KVAircraft;
class RectTransform;
class Text;

/// An airport's marker on the heading tape. Near the nose it gives way to the airport's identifier.
class HUDRulerAirport : public Component {
 public:
  Ref<Text> airportIcao;
  Ref<Image> airportIcon;
  /// A dot that shows with the identifier.
  Ref<Image> imgBolinha;
  Ref<RectTransform> myRectTransform;
  float dist = 0;  ///< Squared, to the aircraft, m².

  void AwakeCustom(Object* airportTransform);
  /// Returns `dist`.
  float LateUpdateCustom(const Object* aircraftTransform);
  /// Places and fades the marker, and returns how many degrees the airport is off the nose.
  float setAlfa(float maxDist, const Object* aircraftTransform) const;

  void Describe(Fields& fields) override { KV_REQUIRED(airportIcao, airportIcon, imgBolinha, myRectTransform); }

 private:
  Ref<Object> airportWorldTransform;
};

/// The heading tape, with the city's airports along it and the distance to the one ahead.
class HUDRuller : public Component {
 public:
  Ref<Text> txtCompass;
  /// It scrolls by its own width for half a turn.
  Ref<RectTransform> ruller;
  Asset<Template> airportIconPrefab;
  Ref<Text> textAirportDistance;

  void AwakeCustom(KVAircraft* player, const std::vector<Ref<Object>>& airports);
  void LateUpdateCustom();
  static float Clamp0360(float eulerAngles);

  void Describe(Fields& fields) override { KV_REQUIRED(txtCompass, ruller, airportIconPrefab, textAirportDistance); }

 private:
  /// The airport ahead, or null.
  const HUDRulerAirport* PlaceMarkers() const;
  void ShowDistance(const HUDRulerAirport& airport);

  Ref<KVAircraft> aircraft;
  Vec2 firstPositionRuller;
  float rullerWidth = 0;
  std::vector<Ref<HUDRulerAirport>> airportIcons;
  /// What the texts show, so that they are rebuilt only when that changes.
  int previousAngle = -1;  ///< degrees
  int lastDistance = std::numeric_limits<int>::min();
  const HUDRulerAirport* lastAirport_ = nullptr;
  bool lastImperial_ = false;
  /// The distance text is up.
  bool activateText = true;
};

}  // namespace kv
