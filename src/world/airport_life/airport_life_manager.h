#pragma once

#include "world/airport_life/taxi_route_truck.h"

namespace kv {

/// Lets the vehicles below its object wander over a network of lanes. The lanes are kept in the object's own frame,
/// so they move with the city when the world is re-centred.
class AirportLifeManager : public Component {
 public:
  struct NextEdgeInfo {
    int index = 0;
    /// +1 when that lane runs in the same sense as this one, -1 when it runs the other way.
    int direction = 1;

    void Describe(Fields& fields) { KV_FIELDS(index, direction); }
  };
  struct TaxiRoutingEdge {
    Vec3 start;
    Vec3 end;
    /// The lanes that continue from the start and from the end.
    std::vector<NextEdgeInfo> behind;
    std::vector<NextEdgeInfo> front;
    std::array<float, 2> values{};
  };
  struct Stand {
    Vec3 position;
    float heading = 0;
  };
  using TruckParking = Stand;
  using TruckDestination = Stand;
  using StartPoint = Stand;

  std::vector<Ref<TaxiRouteTruck>> cars;
  std::vector<TaxiRoutingEdge> edges;
  std::vector<TruckParking> truckParkings;
  std::vector<TruckDestination> truckDestinations;
  std::vector<StartPoint> startPoints;

  void OnUpdate() override;

 private:
  void InitCar(TaxiRouteTruck& car) const;
  void MoveCar(TaxiRouteTruck& car) const;
  void CalculateNextDestination(TaxiRouteTruck& car) const;
  void SendAlong(TaxiRouteTruck& car, int edge, int direction) const;

  bool carsTaken_ = false;
};

/// Lanes as they are authored, between scene objects. At its start it hands them to a manager and removes itself.
class ReferenceAirportLifeManager : public Component {
 public:
  struct ReferenceTaxiRoutingEdge {
    Ref<Object> start;
    Ref<Object> end;
    std::vector<AirportLifeManager::NextEdgeInfo> behind;
    std::vector<AirportLifeManager::NextEdgeInfo> front;

    void Describe(Fields& fields) {
      KV_REQUIRED(start, end);
      KV_FIELDS(behind, front);
    }
  };
  struct Marker {
    Ref<Object> transform;

    void Describe(Fields& fields) { KV_REQUIRED(transform); }
  };

  std::vector<ReferenceTaxiRoutingEdge> edges;
  std::vector<Marker> truckParkings;
  std::vector<Marker> truckDestinations;
  std::vector<Marker> startPoints;

  void Bake();

  void Describe(Fields& fields) override { KV_FIELDS(edges, truckParkings, truckDestinations, startPoints); }
  void OnLoaded(Loader& loader) override;
  void OnStart() override { Bake(); }
};

}  // namespace kv
