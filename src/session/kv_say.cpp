/*
 * Speaks instructions by playing recorded words one after another, and gives the same phrase as
 * text. A request stores the number and the sequence of elements; from then on the update plays
 * one element, waits for its clip and a short gap, and moves to the next. A number is one element
 * that takes several turns, either digit by digit or as a natural number. Both the sound and the
 * text choose their words through `WordOf`, which keeps them alike.
 */
#include "session/kv_say.h"

#include "aircraft/kv_aircraft.h"
#include "engine/core/text.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kNumberVolume = 0.7f;
// The entries up to 19 match their numbers, so a teen is this plus its second digit: 12 is entry
// 10 + 2.
constexpr int kFirstTeen = 10;
/// Added to a digit from 2 on, it gives the entry of its tens word.
constexpr int kTensOffset = 18;

}  // namespace

void KVSay::Describe(Fields& fields) {
  KV_REQUIRED(myAudio, numbersInstrutor, numbersTower, climbTo, descendTo, degrees, turnLeftTo, turnRightTo);
  KV_REQUIRED(feet, feets, meter, meters, kilometerPerHour, kilometersPerHour, milePerHour, milesPerHour);
  KV_REQUIRED(thousand, hundred, reachTheSpeedOf, lazyProgramer);
  // `and` is an operator token in C++ and can't name a member, so the field's name is given by
  // hand.
  fields.Add("and", andWord, true);
  KV_FIELDS(delayBetweenAudios, speedOfVolume);
}

void KVSay::sayDegrees(float degrees0a360, bool turnRight, bool isInstructor) {
  sayTurnRight = turnRight;
  // A full turn is kept as 360 instead of wrapping to 0, while 370 becomes 10.
  StartPhrase(phraseDegrees, RoundToInt(degrees0a360 == 360 ? 360 : Repeat(degrees0a360, 360)), isInstructor);
}

void KVSay::sayAltitude(int altitude, bool isFeets, bool isInstructor) {
  const KVInstrumentsManager& instruments = *GameManager::instance->aircraft->instrumentsManager;
  sayFeet = isFeets;
  // The verb depends on the height at the time of the request and isn't revised while the phrase
  // is spoken. An equal height counts as a descent.
  sayClimb = (isFeets ? instruments.GetAltitudeFeet(false) : instruments.GetAltitudeMeters(false)) <
             static_cast<float>(altitude);
  StartPhrase(phraseAltimeter, altitude, isInstructor);
}

void KVSay::saySpeed(int speed, bool isKilometer, bool isInstructor) {
  sayKilometer = isKilometer;
  StartPhrase(phraseSpeed, speed, isInstructor);
}

// Starting a phrase replaces one that is still being spoken, and the replaced one raises no
// completion event. The sequence must not be empty.
void KVSay::StartPhrase(std::span<const int> phrase, int number, bool isInstructor) {
  toSaySequence = phrase;
  indexSay = indexNumberNatural = 0;
  // A negative number is read as 0, because a minus sign would break the digit arithmetic.
  stringFullNumber = std::to_string(std::max(number, 0));
  instrutorSpeaking = isInstructor;
  changeState(phrase.front());
  // Raised last, so that a listener can already fetch the text of the new phrase.
  OnMessageRequested.Raise();
}

void KVSay::changeState(int newState) {
  state_say = newState == SAY_TURN_LEFT_OR_RIGHT_TO ? Choose(newState) : newState;
  time = 0;
}

int KVSay::getNextSay() const { return indexSay < toSaySequence.size() ? toSaySequence[indexSay] : SAY_WAIT_AND_END; }

int KVSay::Choose(int element) const {
  const bool one = stringFullNumber.ends_with('1');
  switch (element) {
    case SAY_TURN_LEFT_OR_RIGHT_TO: return sayTurnRight ? SAY_TURN_RIGHT_TO : SAY_TURN_LEFT_TO;
    case SAY_FEET_FEETS_METER_METERS:
      if (sayFeet) return one ? SAY_FEET : SAY_FEETS;
      return one ? SAY_METER : SAY_METERS;
    case SAY_MILE_MILES_KILOMETER_KILOMETERS_PER_HOUR:
      if (sayKilometer) return one ? SAY_KILOMETER_PER_HOUR : SAY_KILOMETERS_PER_HOUR;
      return one ? SAY_MILE_PER_HOUR : SAY_MILES_PER_HOUR;
    default: return element;
  }
}

KVSay::Entry KVSay::WordOf(int element) const {
  switch (Choose(element)) {
    case SAY_TURN_LEFT_TO: return {&turnLeftTo, "turn left to"};
    case SAY_TURN_RIGHT_TO: return {&turnRightTo, "turn right to"};
    case SAY_DEGREES: return {&degrees, "degrees"};
    case SAY_CLIMB_TO: return sayClimb ? Entry{&climbTo, "climb to"} : Entry{&descendTo, "descend to"};
    case SAY_FEET: return {&feet, "feet"};
    case SAY_METER: return {&meter, "meter"};
    case SAY_FEETS: return {&feets, "feets"};
    case SAY_METERS: return {&meters, "meters"};
    case SAY_KILOMETER_PER_HOUR: return {&kilometerPerHour, "kilometer per hour"};
    case SAY_KILOMETERS_PER_HOUR: return {&kilometersPerHour, "kilometers per hour"};
    case SAY_MILE_PER_HOUR: return {&milePerHour, "mile per hour"};
    case SAY_MILES_PER_HOUR: return {&milesPerHour, "miles per hour"};
    case SAY_REACH_THE_SPEED_OF: return {&reachTheSpeedOf, "reach the speed of"};
    case SAY_AND: return {&andWord, "and"};
    case SAY_HUNDRED: return {&hundred, "hundred"};
    case SAY_THOUSAND: return {&thousand, "thousand"};
    default: return {&lazyProgramer, "lazy programmer"};
  }
}

std::string KVSay::getText() const {
  std::string text;
  for (const int element : toSaySequence) {
    const bool isNumber = element == SAY_NUMBER_DEGREES_X || element == SAY_NUMBER_NATURALLY;
    text.append(isNumber ? std::string_view(stringFullNumber) : WordOf(element).text).append(" ");
  }
  // Capitalises the first letter; the trim then drops the space left after the last word. "turn
  // right to 90 degrees " becomes "Turn right to 90 degrees."
  text.replace(0, 1, ToUpper(text.substr(0, 1)));
  return std::string(Trim(text)) + ".";
}

void KVSay::TakeRequests() {
  // Each flag is cleared as it is read, so a request is spoken once. If several are set in one
  // frame, the last one handled wins: speed over altitude over degrees.
  if (std::exchange(playDegreesTalk, false)) {
    sayDegrees(static_cast<float>(testeSayThisNumber), testeIsTurnRight, testeIsInstrutorSpeaking);
  }
  if (std::exchange(playAltimeterTalk, false)) sayAltitude(testeSayThisNumber, testeIsFeet, testeIsInstrutorSpeaking);
  if (std::exchange(playSpeedTalk, false)) saySpeed(testeSayThisNumber, testeIsKilometer, testeIsInstrutorSpeaking);
}

void KVSay::OnUpdate() {
  TakeRequests();
  switch (state_say) {
    case SAY_IDLE: return;
    case SAY_WAIT:
      if (HasWaited()) changeState(next_state_after_wait);
      return;
    case SAY_WAIT_AND_END:
      if (!HasWaited()) return;
      // Idle comes before the event, so that a listener can start the next phrase without having
      // it overwritten.
      changeState(SAY_IDLE);
      return OnMessageComplete.Raise();
    case SAY_NUMBER_DEGREES_X: return ReadDigit();
    case SAY_NUMBER_NATURALLY: return ReadNaturally();
    case SAY_FEET_FEETS_METER_METERS:
    // Only settles which form of the unit applies. The chosen word plays in its own state after
    // the wait, and the sequence advances there.
    case SAY_MILE_MILES_KILOMETER_KILOMETERS_PER_HOUR: return Wait(Choose(state_say));
    case SAY_HUNDRED:
    // Goes back to the number without advancing the sequence, since its remaining digits are still
    // to be read.
    case SAY_THOUSAND: PlayWord(state_say); return Wait(SAY_NUMBER_NATURALLY);
    default:
      // A plain word rewinds the digit reader, so the digits that follow it start from the first
      // one.
      indexNumber = 0;
      PlayWord(state_say);
      return Wait(Advance());
  }
}

void KVSay::ReadDigit() {
  PlayNumber(stringFullNumber[indexNumber++] - '0');
  Wait(indexNumber < stringFullNumber.size() ? SAY_NUMBER_DEGREES_X : Advance());
}

void KVSay::ReadNaturally() {
  // A zero that isn't spoken must not leave the previous word as the clip. It still costs one
  // pause.
  myAudio->clip = nullptr;
  const size_t left = stringFullNumber.size() - indexNumberNatural;
  if (left == 0) return Wait(Advance());
  const int digit = stringFullNumber[indexNumberNatural++] - '0';
  int next = SAY_NUMBER_NATURALLY;
  // Places are told by the digits left: 2 and 5 are the tens of the units and of the thousands.
  // 12500 takes 1 and 2 together as entry 12, then "thousand", 5 and "hundred", and its two zeros
  // stay silent.
  if (left == 2 || left == 5) {
    if (digit == 1) PlayNumber(kFirstTeen + stringFullNumber[indexNumberNatural++] - '0');
    // The teen has used up the digit at place 4, which would otherwise bring the word "thousand".
    if (digit == 1 && left == 5) next = SAY_THOUSAND;
    // 2 gives entry 20, the word for twenty, and 9 gives entry 27, the one for ninety. A 0 here
    // says nothing.
    if (digit >= 2) PlayNumber(kTensOffset + digit);
  } else if (left == 6 || (left < 6 && digit != 0)) {
    PlayNumber(digit);
    if (left == 3 || left == 6) next = SAY_HUNDRED;
  }
  // The word is due even when the digit itself is a silent 0: 20500 reads entry 20 and then
  // "thousand".
  Wait(left == 4 ? SAY_THOUSAND : next);
}

void KVSay::PlayWord(int element) {
  // Each word has two recordings, the instructor's first and the tower's second.
  myAudio->clip = (*WordOf(element).clips)[instrutorSpeaking ? 0 : 1];
  myAudio->Play();
}

void KVSay::PlayNumber(int entry) {
  myAudio->clip = (instrutorSpeaking ? numbersInstrutor : numbersTower)[entry];
  myAudio->volume = kNumberVolume;
  myAudio->Play();
}

int KVSay::Advance() {
  ++indexSay;
  return getNextSay();
}

void KVSay::Wait(int next) {
  next_state_after_wait = next;
  changeState(SAY_WAIT);
}

bool KVSay::HasWaited() {
  // Numbers start at the lower volume and are brought back up here by a fixed step a frame, while
  // the clip plays and during the gap.
  myAudio->volume = Clamp01(myAudio->volume + speedOfVolume);
  if (myAudio->IsPlaying()) return false;
  // The gap is counted only once the clip has ended; `changeState` has set the time to 0.
  time += Time::Delta();
  return time > delayBetweenAudios;
}

}  // namespace kv
