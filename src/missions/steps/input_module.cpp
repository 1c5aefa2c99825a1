/*
 * Reads one control or instrument each frame, tests it against the step's limits and adds the
 * frame's time to a success or a failure counter. Initialize prepares the texts, the comparison
 * and its limits, which OnUpdate then relies on. A normal step completes once its success time has
 * passed. A persistent one lets the mission move on at once, sends warnings to the feedback panel
 * while it is off its condition, and fails the mission when that lasts too long.
 */
#include "missions/steps/input_module.h"

#include "aircraft/kv_aircraft.h"
#include "engine/core/text.h"
#include "hud/hud_manager.h"
#include "hud/messages/hud_chat_box.h"
#include "missions/mission.h"
#include "missions/mission_feedback_ui.h"
#include "missions/mission_support.h"
#include "session/game_manager.h"

namespace kv {
namespace {

using enum InputModule::Operator;

constexpr float kWarningPeriod = 3;  ///< s
constexpr std::string_view kValueMark = "%v";
/// What follows it is for the desktop build.
constexpr std::string_view kDesktopMark = "%PC";

/// By `Operator`.
constexpr std::array<InputModule::Operation, 7> kOperations = {
    ValueComparison::Greater, ValueComparison::GreaterOrEqual, ValueComparison::Less,    ValueComparison::LessOrEqual,
    ValueComparison::Equal,   ValueComparison::Between,        ValueComparison::NotEqual};

/// How the warnings speak of a speed or a height.
struct Wording {
  std::string_view tooLittle, tooMuch, subject;
  std::string_view imperialUnit, metricUnit;
  float toMetric;
};
constexpr Wording kSpeedWording = {"You are too slow. Keep your airspeed above",
                                   "You are too fast. Keep your airspeed below",
                                   "airspeed",
                                   "MPH",
                                   "KM/H",
                                   KVConversions::MphToKmh};
constexpr Wording kHeightWording = {
    "You are too low. Stay above", "You are too high. Stay below", "altitude", "feets", "meters",
    KVConversions::FeetToMeters};

std::string LimitWarning(const InputModule& step, const Wording& wording) {
  const bool imperial = GameManager::MenuConfigs.IsImperial();
  // A range is announced by its middle: limits of 100 and 140 give "close to 120".
  const float limit = step.conditionalOperator == Between ? (step.minValue + step.maxValue) / 2 : step.value;
  // Limits are kept in mph and feet and converted only for metric players. The cast drops the
  // fraction, so 100 mph reads as 160 KM/H.
  const std::string amount = fmt::format("{} {}", static_cast<int>(imperial ? limit : limit * wording.toMetric),
                                         imperial ? wording.imperialUnit : wording.metricUnit);
  switch (step.conditionalOperator) {
    // The warning is sent when the condition is missed, so a lower limit means that the reading is
    // too small.
    case Greater:
    case GreaterOrEqual: return fmt::format("{} {}", wording.tooLittle, amount);
    case Less:
    case LessOrEqual: return fmt::format("{} {}", wording.tooMuch, amount);
    case Equal: return fmt::format("Keep your {} at {}", wording.subject, amount);
    case Between: return fmt::format("Keep your {} close to {}", wording.subject, amount);
    case NotEqual: break;
  }
  return "";
}

}  // namespace

void InputModule::Describe(Fields& fields) {
  KV_FIELDS(input, conditionalOperator, controllerSource, value, minValue, maxValue, successTime, failTime, persist);
  KV_FIELDS(showProgress, progressText, progressTextAlternative);
}

void InputModule::Initialize() {
  Module::Initialize();
  // Cuts the desktop part off before the value mark is looked for, so a mark in that part does not
  // count. Text without the desktop mark stays whole, because find then returns npos.
  for (std::string* text : {&progressText, &progressTextAlternative}) *text = text->substr(0, text->find(kDesktopMark));
  hasValueDisplay = Contains(progressText, kValueMark);
  // Fixed text is shown once here; text with a value is written anew each frame by OnUpdate.
  if (showProgress && !hasValueDisplay) ShowPlainText(ShownText());
  conditionAchieved = false;
  // The table is indexed by the enum's number, so both must keep the same order. A new operator
  // needs its entry at the same place.
  operation = kOperations[static_cast<size_t>(conditionalOperator)];
  // Between reads p[1] as well, so it must get two limits; the other comparisons read only p[0].
  param = conditionalOperator == Between ? std::vector{minValue, maxValue} : std::vector{value};
  // Stays last so that the step is ready before the mission starts the next one.
  if (persist) Persist();
}

void InputModule::Stop() {
  Module::Stop();
  if (showProgress) GameManager::ChatBox()->hideBox();
}

const std::string& InputModule::ShownText() const {
  return GameManager::MenuConfigs.IsImperial() || progressTextAlternative.empty() ? progressText
                                                                                  : progressTextAlternative;
}

float InputModule::ReadValue() const {
  using enum KVControllerSurface;
  const KVInstrumentsManager& instruments = *Aircraft().instrumentsManager;
  // With Both the two sources are added without a clamp: 0.5 on the aircraft and 0.3 on the HUD
  // read as 0.8.
  const auto channel = [this](KVControllerSurface surface) {
    return (controllerSource == ControllerSource::HUD ? 0 : Aircraft().Channel(surface)) +
           (controllerSource == ControllerSource::Airplane ? 0 : FlightHud().GetInput(surface));
  };
  switch (input) {
    case InputType::Throttle: return channel(THROTTLE);
    case InputType::Rudder: return channel(RUDDER);
    case InputType::Wheels: return channel(LANDING_GEAR);
    case InputType::Trim: return channel(ELEVATOR_TRIM);
    case InputType::Aileron: return channel(AILERON);
    case InputType::Elevator: return channel(ELEVATOR);
    case InputType::FlapOpen: return channel(FLAP_OPEN);
    case InputType::FlapClose: return channel(FLAP_CLOSE);
    case InputType::Airspeed: return instruments.GetAirspeedMPH();
    case InputType::Altitude: return instruments.GetAltitudeFeet(false);
    case InputType::Heading: return instruments.GetHeadingDegrees();
    case InputType::RateOfClimb: return instruments.GetRateOfClimbMPS();
    case InputType::EngineRPM: return instruments.GetEngineRPM();
    case InputType::FlapPosition: return static_cast<float>(instruments.GetFlapPosition());
    case InputType::BankDegrees: return instruments.GetBankDegrees();
    case InputType::BankDegreesSigned: return instruments.GetBankDegreesSigned();
    // Flags read as 1 or 0, so they can be tested with Equal like any number.
    case InputType::Stall: return instruments.isStalling ? 1 : 0;
    // Brakes are read from the aircraft whatever controllerSource says.
    case InputType::Brakes: return Aircraft().Channel(WHEEL_BRAKE);
    case InputType::OnGround: return instruments.isOnGround ? 1 : 0;
  }
  return 0;
}

void InputModule::OnUpdate() {
  if (!initialized) return;
  const float reading = ReadValue();
  conditionAchieved = operation(reading, param);
  if (conditionAchieved) {
    // Success time adds up over separate stretches, since a miss does not clear it, while failure
    // time must be unbroken: 2 s on, 1 s off and 2 s on count as 4 s of success.
    successCounter += Time::Delta();
    failCounter = failMessageCounter = 0;
  } else {
    CountMiss();
  }
  if (showProgress && hasValueDisplay) ShowValue(reading);
  // A persistent step with a failTime of 0 fails on its first missed frame, as that frame's time
  // already exceeds 0.
  if ((persist || failTime > 0) && failCounter > failTime) return Fail();
  if (!persist && successCounter > successTime) Complete();
}

void InputModule::CountMiss() {
  failCounter += Time::Delta();
  failMessageCounter += Time::Delta();
  // With a failTime of 10, warnings come just after 3, 6 and 9 s off the condition, before the
  // failure. Getting back on the condition restarts this count too.
  if (!persist || failMessageCounter <= kWarningPeriod) return;
  failMessageCounter = 0;
  std::string warning = Warning();
  // The step's index is the sender, so a repeated warning replaces the step's last one on the
  // panel.
  if (!warning.empty()) Mission::Instance->Feedback->AddMessage({myIndex, std::move(warning)});
}

void InputModule::ShowValue(float reading) {
  std::string_view rest = ShownText();
  text_.clear();
  // Each pass writes the text before a mark, then the reading, and goes on behind the mark. "Speed
  // %v mph" at 120.34 becomes "Speed 120.3 mph"; what is left after the last mark is appended
  // below.
  for (size_t mark = rest.find(kValueMark); mark != std::string_view::npos; mark = rest.find(kValueMark)) {
    fmt::format_to(std::back_inserter(text_), "{}{:.1f}", rest.substr(0, mark), reading);
    rest.remove_prefix(mark + kValueMark.size());
  }
  ShowPlainText(text_.append(rest));
}

std::string InputModule::Warning() const {
  const Operator test = conditionalOperator;
  if (input == InputType::Airspeed) return LimitWarning(*this, kSpeedWording);
  if (input == InputType::Altitude) return LimitWarning(*this, kHeightWording);
  if (input == InputType::Throttle) {
    // Only the two ends of the lever have a wording; for a limit such as 0.5 the result is empty
    // and CountMiss sends nothing.
    if (value == 0 && (test == LessOrEqual || test == Equal)) return "Set the power to idle.";
    if (value == 1 && (test == GreaterOrEqual || test == Equal)) return "You must be at FULL power.";
  }
  if (input == InputType::RateOfClimb && value == 0) {
    if (test == Less) return "You were supposed to be descending.";
    if (test == Greater) return "You were supposed to be ascending.";
  }
  return "";
}

}  // namespace kv
