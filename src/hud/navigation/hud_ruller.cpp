/*
 * Turns the aircraft's heading into a three-digit readout and a scrolling tape, and sets a marker
 * on it for each airport. AwakeCustom creates the markers and notes the tape's resting place, from
 * which LateUpdateCustom measures the scroll. Markers are handled in two passes, since their
 * fading depends on the farthest distance of all. The airport closest to the nose, if one is near
 * enough, then has its name and distance written out.
 */
#include "hud/navigation/hud_ruller.h"

#include "aircraft/kv_aircraft.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "session/game_manager.h"

namespace kv {
namespace {

/// Degrees off the nose within which an airport is ahead, and within which it is on the tape.
constexpr float kAhead = 5;
constexpr float kOnTape = 70;
// The anchored offset of a marker that is `kOnTape` degrees off the nose.
constexpr float kHalfTape = 280;
constexpr float kFarthestOpacity = 0.2f;

}  // namespace

void HUDRulerAirport::AwakeCustom(Object* airportTransform) {
  airportWorldTransform = airportTransform;
  airportIcao->text = airportTransform->Name();
  Owner()->SetName(airportTransform->Name() + "_icon");
}

float HUDRulerAirport::LateUpdateCustom(const Object* aircraftTransform) {
  // The square is enough for comparing and fading; ShowDistance takes the root for the one airport
  // it names.
  return dist = LengthSquared(airportWorldTransform->Position() - aircraftTransform->Position());
}

float HUDRulerAirport::setAlfa(float maxDist, const Object* aircraftTransform) const {
  const Vec3 toAirport = airportWorldTransform->Position() - aircraftTransform->Position();
  // atan2 counts from +x towards +z, while a compass counts from +z towards +x: an airport along
  // +x gets 90, one along +z gets 0.
  const float bearing = 90 - std::atan2(toAirport.z, toAirport.x) * kRadiansToDegrees;
  const float relative = DeltaAngle(bearing, aircraftTransform->Angles().y);
  const float off = std::abs(relative);
  airportIcao->color.a = off < kAhead ? 1 : 0;
  // The fade follows the squared distance: an airport half as far as the farthest is at a quarter
  // of the range, so its opacity is 0.8.
  airportIcon->color.a = off < kAhead || off > kOnTape ? 0 : Lerp(1, kFarthestOpacity, InverseLerp(0, maxDist, dist));
  // At 35 degrees off, the marker stands 140 from the middle. Beyond the tape it keeps its old
  // place, which doesn't show, as icon, text and dot are all transparent there.
  if (off <= kOnTape) myRectTransform->anchoredPosition.x = relative / kOnTape * -kHalfTape;
  imgBolinha->color = airportIcao->color;
  return off;
}

void HUDRuller::AwakeCustom(KVAircraft* player, const std::vector<Ref<Object>>& airports) {
  aircraft = player;
  rullerWidth = ruller->Size().x;
  firstPositionRuller = ruller->anchoredPosition;
  for (Object* airport : airports) {
    // Markers hang two levels above the tape's object, so its scrolling doesn't carry them along.
    airportIcons.emplace_back(
        Instantiate(airportIconPrefab, ruller->Owner()->Parent()->Parent())->Get<HUDRulerAirport>());
    airportIcons.back()->AwakeCustom(airport);
  }
}

float HUDRuller::Clamp0360(float eulerAngles) {
  // The ceiling takes the angle to zero or below and the next line lifts it back: 370 becomes
  // -350, then 10; 360 becomes 0; -90 becomes 270.
  const float result = eulerAngles - std::ceil(eulerAngles / 360) * 360;
  return result < 0 ? result + 360 : result;
}

void HUDRuller::LateUpdateCustom() {
  const float heading = aircraft ? aircraft->instrumentsManager->GetHeadingDegrees() : 0;
  // Texts are rebuilt only when what they say changes.
  if (const int angle = static_cast<int>(Clamp0360(heading)); angle != std::exchange(previousAngle, angle)) {
    txtCompass->Format("{:03}", angle);
  }
  // The tape is used twice per turn: a heading of 270 scrolls it by half its width, just as 90
  // does.
  const float offset = (heading > 180 ? heading - 180 : heading) / 180 * rullerWidth;
  ruller->anchoredPosition = firstPositionRuller - Vec2(offset, 0);

  const HUDRulerAirport* ahead = PlaceMarkers();
  activateText = ahead != nullptr;
  if (textAirportDistance->Owner()->IsActiveSelf() != activateText)
    textAirportDistance->Owner()->SetActive(activateText);
  if (ahead) ShowDistance(*ahead);
}

const HUDRulerAirport* HUDRuller::PlaceMarkers() const {
  float maxDist = 0;
  // This pass must finish before setAlfa runs, which needs both the largest distance and the
  // marker's own fresh `dist`.
  for (HUDRulerAirport* marker : airportIcons) maxDist = std::max(maxDist, marker->LateUpdateCustom(aircraft->Owner()));
  const HUDRulerAirport* ahead = nullptr;
  // Starting from the limit leaves out airports 5 degrees off or more, in step with setAlfa's test
  // for showing the identifier.
  float smallest = kAhead;
  for (const HUDRulerAirport* marker : airportIcons) {
    const float off = marker->setAlfa(maxDist, aircraft->Owner());
    if (off >= smallest) continue;
    smallest = off;
    ahead = marker;
  }
  return ahead;
}

void HUDRuller::ShowDistance(const HUDRulerAirport& airport) {
  const bool imperial = GameManager::MenuConfigs.IsImperial();
  const float metres = std::sqrt(airport.dist);
  const int distance = RoundToInt(imperial ? metres * KVConversions::MetersToMiles : metres / 1000);
  // Another airport at the same rounded distance needs its own name; so does a change of units.
  const bool sameText = distance == lastDistance && &airport == lastAirport_ && imperial == lastImperial_;
  if (sameText) return;
  lastDistance = distance;
  lastAirport_ = &airport;
  lastImperial_ = imperial;
  // Below half a kilometre or mile the distance rounds to 0, and the text is emptied rather than
  // naming the airport with a zero.
  if (distance > 0) {
    textAirportDistance->Format("{}: {} {}", airport.airportIcao->text, distance, imperial ? "mi" : "km");
  } else {
    textAirportDistance->text.clear();
  }
}

}  // namespace kv
