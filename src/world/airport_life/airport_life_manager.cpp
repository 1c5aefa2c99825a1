/*
 * Drives cars along a network of lanes, picking a random link at each lane's end. OnUpdate moves
 * the cars, CalculateNextDestination chooses the next lane and SendAlong turns a car onto it. The
 * lanes are in the owner's local space and refer to each other by index; Bake produces them from
 * marker objects in the scene.
 */
#include "world/airport_life/airport_life_manager.h"

#include <algorithm>

#include "engine/core/random.h"

namespace kv {
namespace {

constexpr int kPlacingTries = 4;

// The list must not be empty, as it would have no valid index; both callers check that first.
template <class T>
int RandomIndex(const std::vector<T>& list) {
  return Random::Integer(0, static_cast<int>(list.size()));
}

}  // namespace

void AirportLifeManager::OnUpdate() {
  // The cars are gathered once, in the first frame; children added later are not picked up.
  if (!std::exchange(carsTaken_, true)) {
    for (TaxiRouteTruck* car : Owner()->GetAllInChildren<TaxiRouteTruck>()) {
      cars.emplace_back(car);
      car->Init();
      InitCar(*car);
    }
  }
  for (TaxiRouteTruck* car : cars) {
    if (car) MoveCar(*car);
  }
}

void AirportLifeManager::InitCar(TaxiRouteTruck& car) const {
  // A car that finds no place in these tries stays inactive, and MoveCar tries again in the next
  // frame.
  for (int attempt = 0; attempt < kPlacingTries && !edges.empty() && !car.active; ++attempt) {
    const int index = RandomIndex(edges);
    const TaxiRoutingEdge& edge = edges[static_cast<size_t>(index)];
    // A car starts only on a lane that leads on at both ends.
    if (edge.front.empty() || edge.behind.empty()) continue;
    car.transform->SetPosition(Owner()->TransformPoint(edge.start));
    SendAlong(car, index, 1);
    car.active = true;
  }
}

void AirportLifeManager::MoveCar(TaxiRouteTruck& car) const {
  if (!car.active) return InitCar(car);
  const Vec3 position = car.transform->Position();
  const float distance = Distance(position, Owner()->TransformPoint(car.currentDestination));
  if (distance <= car.ApproachDistance()) return CalculateNextDestination(car);
  // A long frame must not carry it past its target, which it would then never reach.
  car.transform->SetPosition(position + car.transform->Forward() * std::min(car.speed * Time::Delta(), distance));
}

void AirportLifeManager::CalculateNextDestination(TaxiRouteTruck& car) const {
  const TaxiRoutingEdge& edge = edges[static_cast<size_t>(car.currentEdge)];
  const bool forward = car.direction > 0;
  const std::vector<NextEdgeInfo>& links = forward ? edge.front : edge.behind;
  // At a dead end the car turns round and drives back along the same lane.
  if (links.empty()) return SendAlong(car, car.currentEdge, -car.direction);
  const NextEdgeInfo& link = links[static_cast<size_t>(RandomIndex(links))];
  // The car was only within its approach distance; without this step it would run beside the new
  // lane instead of on it.
  car.transform->SetPosition(Owner()->TransformPoint(forward ? edge.end : edge.start));
  // A link's direction is relative to forward travel: a car going backwards (-1) over a link of -1
  // enters the next lane forwards (1).
  SendAlong(car, link.index, link.direction * car.direction);
}

void AirportLifeManager::SendAlong(TaxiRouteTruck& car, int edge, int direction) const {
  const TaxiRoutingEdge& lane = edges[static_cast<size_t>(edge)];
  car.transform->SetRotation(
      LookRotation(Owner()->TransformDirection(lane.end - lane.start) * static_cast<float>(direction)));
  // Stays in local space; MoveCar converts it each frame.
  car.currentDestination = direction > 0 ? lane.end : lane.start;
  car.currentEdge = car.nextEdge = edge;
  car.direction = car.nextDirection = direction;
  car.lastDistance = std::numeric_limits<float>::max();
}

void ReferenceAirportLifeManager::OnLoaded(Loader& loader) {
  // SendAlong would read outside the lanes with a bad index, and the direction is used as a sign
  // and multiplied on from lane to lane.
  const auto broken = [this](const AirportLifeManager::NextEdgeInfo& link) {
    return link.index < 0 || link.index >= std::ssize(edges) || std::abs(link.direction) != 1;
  };
  for (ReferenceTaxiRoutingEdge& edge : edges) {
    // The sum makes both lists get cleaned; a logical or would skip the second once the first had
    // lost a link.
    if (std::erase_if(edge.front, broken) + std::erase_if(edge.behind, broken) > 0) {
      loader.Fail("a link needs the index of a lane and a direction of 1 or -1");
    }
  }
}

// Turns the marker objects into plain local positions in the AirportLifeManager, which is added if
// absent, and then removes this component.
void ReferenceAirportLifeManager::Bake() {
  auto* manager = Get<AirportLifeManager>();
  if (!manager) manager = Owner()->Add<AirportLifeManager>();
  const auto place = [this](const Ref<Object>& object) { return Owner()->InverseTransformPoint(object->Position()); };
  const auto stands = [&](const std::vector<Marker>& markers) {
    std::vector<AirportLifeManager::Stand> baked;
    baked.reserve(markers.size());
    for (const Marker& marker : markers) baked.push_back({place(marker.transform), marker.transform->Angles().y});
    return baked;
  };
  // Links are indexes into this list, so it has to start empty and keep the order of the source
  // lanes.
  manager->edges.clear();
  for (const ReferenceTaxiRoutingEdge& edge : edges) {
    manager->edges.push_back({place(edge.start), place(edge.end), edge.behind, edge.front});
  }
  manager->truckParkings = stands(truckParkings);
  manager->truckDestinations = stands(truckDestinations);
  manager->startPoints = stands(startPoints);
  // Must stay last, since the lists read above belong to this component.
  DestroyNow(this);
}

}  // namespace kv
