/*
 * Draws a flight display for one bound aircraft. AircraftOnScene makes sure the display has been
 * found and then binds it, which measures the layout and starts two repeating calls 0.1 s apart.
 * One rewrites the numbers, tapes and trend bars; the other moves the smoothed trends that those
 * bars show. The sliders and the horizon follow every frame instead, and do nothing until an
 * aircraft is bound. The visibility flag is kept apart from the display's object, so it can be
 * chosen before the display exists.
 */
#include "hud/instruments/boeing_alt_speed.h"

#include "aircraft/kv_aircraft.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "hud/instruments/small_instruments.h"

namespace kv {
namespace {

constexpr float kRefreshSeconds = 0.1f;
constexpr float kTickPitch = 119.7f;
constexpr int kTicksBelowCenter = 2;
constexpr int kSpeedPerTick = 20;
constexpr int kFeetPerTick = 100;
constexpr float kTapeHeight = 600;
// What fills a trend bar: m/s of climb, and m/s gained between two samples.
constexpr float kFullClimb = 10;
constexpr float kFullSpeedGain = 0.5f;

/// Where the tick with this index stands while the tape shows `value`, and the number on it.
std::pair<float, int> TickOf(int index, int value, int perTick) {
  // Index 2 sits at the center or less than one tick from it. A speed of 130 with 20 per tick
  // gives offset 0.5, so index 2 stands at -59.85 with 120 and index 3 at 59.85 with 140. Below
  // zero, remainder and quotient both round toward zero, so -50 ft puts the 0 tick at 59.85, above
  // the center.
  const int steps = index - kTicksBelowCenter;
  const float offset = static_cast<float>(value % perTick) / static_cast<float>(perTick);
  return {(static_cast<float>(steps) - offset) * kTickPitch, (steps + value / perTick) * perTick};
}

void Smooth(float& trend, float raw) {
  constexpr float kStep = 0.005f;
  const float goal = Clamp(raw, -1, 1);
  // Moves a fixed step per call, however far the goal is. At ten calls a second, going from 0 to 1
  // takes about 20 s.
  trend += trend < goal ? kStep : -kStep;
  // Snaps when close; otherwise the trend would keep stepping back and forth around its goal.
  if (std::abs(trend - goal) <= 2 * kStep) trend = goal;
}

void ShowBar(RectTransform& bar, float trend, float fullHeight) {
  // The size carries the amount and the half turn below carries the sign, so a falling trend
  // points the other way.
  bar.sizeDelta.y = std::abs(trend) * fullHeight;
  bar.SetAngle(trend < 0 ? 180 : 0);
}

}  // namespace

void BOEINGAltSpeed::Describe(Fields& fields) {
  KV_REQUIRED(labelSpeedTraco, labelAltitudeTraco, LabelSpeed, LabelAltitude, Altimeter, Speed, imageInclinometer);
  KV_REQUIRED(altitudeLessZero, altitudeLessZeroImage, tendencyAltimeter, tendencySpeedometer);
  KV_REQUIRED(tendencyCompassLeft, tendencyCompassRight, sliderThrottle, sliderFlaps, sliderTrim);
}

void BOEINGAltSpeed::OnLoaded(Loader& loader) {
  // aircraftOnScene takes the first and last speed tick, and the scrolling uses one index for tick
  // and label, so an empty speed tape or unequal lists must be refused here.
  if (LabelSpeed.empty() || LabelSpeed.size() != labelSpeedTraco.size() ||
      LabelAltitude.size() != labelAltitudeTraco.size()) {
    loader.Fail("each tape needs ticks, and one label for each");
  }
}

void BOEINGAltSpeed::OnCreate() {
  instance = this;
  Owner()->SetActive(shown);
}

// The next display starts hidden unless SetShown is called again.
void BOEINGAltSpeed::OnDestroy() { shown = false; }

void BOEINGAltSpeed::SetShown(bool show) {
  shown = show;
  if (!instance) instance = Scene::Find<BOEINGAltSpeed>(Search::All);
  if (instance) instance->Owner()->SetActive(shown);
}

void BOEINGAltSpeed::AircraftOnScene(KVAircraft* aircraft) {
  // Called for its lookup as much as for the visibility: it fills in the instance that the next
  // line needs.
  SetShown(shown);
  if (instance) instance->aircraftOnScene(aircraft);
}

void BOEINGAltSpeed::aircraftOnScene(KVAircraft* boundAircraft) {
  aircraft = boundAircraft;
  maxDeslocY = imageInclinometer->Size().x / 2;
  // The full bar heights must be read before the first ShowBar, which overwrites these same sizes.
  tendencyAltimeterMax = tendencyAltimeter->sizeDelta.y;
  tendencySpeedMax = tendencySpeedometer->sizeDelta.y;
  // Taken from the layout before the ticks are moved. The first speed tick gives the lower limit
  // and the last the upper one, for both tapes.
  minMaxTracoPosition = {labelSpeedTraco.front()->anchoredPosition.y, labelSpeedTraco.back()->anchoredPosition.y};
  CallRepeating(kRefreshSeconds, kRefreshSeconds, [this] { atualizarSpeed(); });
  CallRepeating(kRefreshSeconds, kRefreshSeconds, [this] { findAcelerations(); });
  InitializeIndicators();
}

void BOEINGAltSpeed::InitializeIndicators() const {
  for (DisplayInstrument* instrument : Owner()->GetAllInChildren<DisplayInstrument>(Search::All)) {
    instrument->aircraftOnScene(aircraft);
  }
}

void BOEINGAltSpeed::OnUpdate() {
  if (!aircraft) return;
  const KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  // Counting at least two detents keeps the divisor at 1 or more, even without flap angles. With 4
  // angles, position 3 gives 1 and position 1 gives a third.
  const auto lastDetent = static_cast<float>(std::max<size_t>(instruments.GetFlapAngles().size(), 2) - 1);
  sliderThrottle->SetValue(aircraft->Channel(KVControllerSurface::THROTTLE));
  sliderFlaps->SetValue(static_cast<float>(instruments.GetFlapPosition()) / lastDetent);
  sliderTrim->SetValue(aircraft->Channel(KVControllerSurface::ELEVATOR_TRIM));

  const Vec3 angles = aircraft->Owner()->LocalAngles();
  imageInclinometer->SetAngle(-angles.z);
  // DeltaAngle makes the pitch signed, so 350 degrees counts as -10 and the horizon does not jump
  // at level flight. With maxDeslocY at 360, a pitch of 10 moves it by 100.
  imageInclinometer->anchoredPosition.y = maxDeslocY * DeltaAngle(0, angles.x) / 180 * 5;
}

void BOEINGAltSpeed::atualizarSpeed() {
  const int ctdSpeed = static_cast<int>(aircraft->instrumentsManager->GetAirspeedMS());
  const int ctdAltitude = static_cast<int>(aircraft->instrumentsManager->GetAltitudeFeet(true));
  Speed->Format("{}", ctdSpeed);
  // Only the readout stops at zero; the tape below still gets the negative altitude.
  Altimeter->Format("{}", std::max(ctdAltitude, 0));
  ScrollSpeedTape(ctdSpeed);
  ScrollAltitudeTape(ctdAltitude);
  ShowTrends();
}

void BOEINGAltSpeed::ScrollSpeedTape(int speed) const {
  for (int index = 0; index < std::ssize(labelSpeedTraco); ++index) {
    const auto [y, number] = TickOf(index, speed, kSpeedPerTick);
    PlaceTick(*labelSpeedTraco[index], *LabelSpeed[index], y, number, true);
  }
}

void BOEINGAltSpeed::ScrollAltitudeTape(int altitude) const {
  // Emptied first, because only a tick numbered 0 fills it again; higher up, no tick has that
  // number.
  altitudeLessZeroImage->fillAmount = 0;
  for (int index = 0; index < std::ssize(labelAltitudeTraco); ++index) {
    const auto [y, number] = TickOf(index, altitude, kFeetPerTick);
    PlaceTick(*labelAltitudeTraco[index], *LabelAltitude[index], y, number, number > 0);
    if (number != 0) continue;
    altitudeLessZero->anchoredPosition = labelAltitudeTraco[index]->anchoredPosition;
    // Fills the tape up to the zero tick. At 0 ft the tick is at 0 and half is filled; at 100 ft
    // it is at -119.7, which leaves about 0.3.
    altitudeLessZeroImage->fillAmount = (y + kTapeHeight / 2) / kTapeHeight;
  }
}

void BOEINGAltSpeed::PlaceTick(RectTransform& tick, Text& label, float y, int number, bool wanted) const {
  // A tick outside the measured range is hidden but still moved and numbered.
  const bool visible = wanted && y >= minMaxTracoPosition.x && y <= minMaxTracoPosition.y;
  tick.anchoredPosition.y = y;
  tick.Get<Image>()->SetEnabled(visible);
  label.SetEnabled(visible);
  label.Format("{}", number);
}

void BOEINGAltSpeed::ShowTrends() const {
  ShowBar(*tendencyAltimeter, altimeterTendencyPercent, tendencyAltimeterMax);
  ShowBar(*tendencySpeedometer, speedometerTendencyPercent, tendencySpeedMax);
  // The sign picks the side, so at most one of the two compass bars is filled.
  tendencyCompassLeft->fillAmount = std::max(-compassTendencyPercent, 0.0f);
  tendencyCompassRight->fillAmount = std::max(compassTendencyPercent, 0.0f);
}

void BOEINGAltSpeed::findAcelerations() {
  const float speed = aircraft->instrumentsManager->GetAirspeedMS();
  const float yaw = aircraft->Owner()->LocalAngles().y;
  // The exchange stores this sample and returns the last one, so the trend is the gain between two
  // calls: 0.25 m/s more gives a goal of 0.5.
  Smooth(speedometerTendencyPercent, (speed - std::exchange(oldIAS, speed)) / kFullSpeedGain);
  Smooth(altimeterTendencyPercent, aircraft->aircraftRigidBody->Velocity().y / kFullClimb);
  // Not scaled, so a turn of one degree between samples already asks for a full bar.
  Smooth(compassTendencyPercent, yaw - std::exchange(oldAngle, yaw));
}

}  // namespace kv
