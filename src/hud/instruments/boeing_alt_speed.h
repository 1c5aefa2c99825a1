#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;
class KVAircraft;
class RectTransform;
class Slider;
class Text;

/// The airliner's primary flight display, which the "Clear" view shows: speed and height tapes, their trends, the
/// attitude, and mirrors of the levers. It also binds the small instruments below it.
class BOEINGAltSpeed : public Component {
 public:
  static inline Ref<BOEINGAltSpeed> instance;
  static inline bool shown = false;

  /// The tapes' ticks, from the lowest. The scene's first and last speed tick bound the band in which ticks show.
  std::vector<Ref<RectTransform>> labelSpeedTraco, labelAltitudeTraco;
  /// One number for each tick.
  std::vector<Ref<Text>> LabelSpeed, LabelAltitude;
  Ref<Text> Altimeter, Speed;
  /// The pitch ladder. It moves by its own width for 72 degrees.
  Ref<RectTransform> imageInclinometer;
  /// The band that marks the ground; it hangs from its pivot.
  Ref<RectTransform> altitudeLessZero;
  Ref<Image> altitudeLessZeroImage;
  /// The scene gives these their full lengths.
  Ref<RectTransform> tendencyAltimeter, tendencySpeedometer;
  Ref<Image> tendencyCompassLeft, tendencyCompassRight;
  Ref<Slider> sliderThrottle, sliderFlaps, sliderTrim;

  static void AircraftOnScene(KVAircraft* aircraft);
  static void Show() { SetShown(true); }
  static void Hide() { SetShown(false); }

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static void SetShown(bool show);
  void aircraftOnScene(KVAircraft* boundAircraft);
  void InitializeIndicators() const;
  void atualizarSpeed();
  void ScrollSpeedTape(int speed) const;
  void ScrollAltitudeTape(int altitude) const;
  /// Places a tick, and shows it with its number if it is wanted and within the band.
  void PlaceTick(RectTransform& tick, Text& label, float y, int number, bool wanted) const;
  void ShowTrends() const;
  void findAcelerations();

  Ref<KVAircraft> aircraft;
  Vec2 minMaxTracoPosition;
  float maxDeslocY = 0;
  float tendencyAltimeterMax = 0, tendencySpeedMax = 0;
  float oldIAS = 0;    ///< m/s
  float oldAngle = 0;  ///< degrees
  /// Each -1..1.
  float altimeterTendencyPercent = 0, speedometerTendencyPercent = 0, compassTendencyPercent = 0;
};

}  // namespace kv
