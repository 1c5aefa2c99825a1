#pragma once

#include <span>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace kv {

/// Speaks a heading, a height or a speed by joining recorded words, and gives the same sentence as text.
class KVSay : public Component {
 public:
  /// The elements of a phrase, and the states between them.
  enum Element {
    SAY_TURN_LEFT_OR_RIGHT_TO = 0,
    SAY_TURN_LEFT_TO,
    SAY_TURN_RIGHT_TO,
    SAY_NUMBER_DEGREES_X,
    SAY_DEGREES = 5,
    SAY_WAIT,
    SAY_IDLE,
    SAY_CLIMB_TO,
    SAY_NUMBER_NATURALLY,
    SAY_FEET_FEETS_METER_METERS,
    SAY_FEET,
    SAY_METER,
    SAY_FEETS,
    SAY_METERS,
    SAY_KILOMETER_PER_HOUR,
    SAY_KILOMETERS_PER_HOUR,
    SAY_MILE_PER_HOUR,
    SAY_MILES_PER_HOUR,
    SAY_REACH_THE_SPEED_OF,
    SAY_AND,
    SAY_LAZY_PROGRAMMER,
    SAY_HUNDRED,
    SAY_THOUSAND,
    SAY_MILE_MILES_KILOMETER_KILOMETERS_PER_HOUR,
    SAY_WAIT_AND_END
  };
  /// In the instructor's voice, then the tower's.
  using Word = std::array<Asset<AudioClip>, 2>;
  /// Zero to nineteen, then twenty to ninety.
  using Numbers = std::array<Asset<AudioClip>, 28>;

  static constexpr std::array<int, 3> phraseDegrees = {SAY_TURN_LEFT_OR_RIGHT_TO, SAY_NUMBER_DEGREES_X, SAY_DEGREES};
  static constexpr std::array<int, 3> phraseAltimeter = {SAY_CLIMB_TO, SAY_NUMBER_NATURALLY,
                                                         SAY_FEET_FEETS_METER_METERS};
  static constexpr std::array<int, 3> phraseSpeed = {SAY_REACH_THE_SPEED_OF, SAY_NUMBER_NATURALLY,
                                                     SAY_MILE_MILES_KILOMETER_KILOMETERS_PER_HOUR};

  Event<> OnMessageComplete;
  Event<> OnMessageRequested;
  Word climbTo, descendTo, degrees, turnLeftTo, turnRightTo, feet, feets, meter, meters, kilometerPerHour,
      kilometersPerHour, milePerHour, milesPerHour, thousand, hundred, reachTheSpeedOf, lazyProgramer;
  /// Content calls it "and".
  Word andWord;
  Numbers numbersInstrutor, numbersTower;

  /// Setting one of these has that phrase spoken from the next frame on, with the fields below.
  bool playDegreesTalk = false;
  bool playSpeedTalk = false;
  bool playAltimeterTalk = false;
  int testeSayThisNumber = 1001;
  bool testeIsInstrutorSpeaking = true;
  bool testeIsTurnRight = true;
  bool testeIsFeet = true;
  bool testeIsKilometer = true;

  int state_say = SAY_IDLE;
  float delayBetweenAudios = 0.08f;  ///< s
  float speedOfVolume = 0.005f;      ///< a frame
  Ref<AudioSource> myAudio;

  /// A heading is rounded and wrapped; a negative height or speed is spoken as 0.
  void sayDegrees(float degrees0a360, bool turnRight, bool isInstructor);
  void sayAltitude(int altitude, bool isFeets, bool isInstructor);
  void saySpeed(int speed, bool isKilometer, bool isInstructor);
  std::string getText() const;
  void changeState(int newState);
  int getNextSay() const;

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  struct Entry {
    const Word* clips;
    std::string_view text;
  };

  void StartPhrase(std::span<const int> phrase, int number, bool isInstructor);
  void TakeRequests();
  /// The word that an element which stands for one of several comes to.
  int Choose(int element) const;
  Entry WordOf(int element) const;
  void PlayWord(int element);
  void PlayNumber(int entry);
  void ReadDigit();
  void ReadNaturally();
  void Wait(int next);
  int Advance();
  bool HasWaited();

  bool sayTurnRight = true;
  bool sayFeet = true;
  bool sayKilometer = true;
  bool sayClimb = false;
  bool instrutorSpeaking = false;
  std::span<const int> toSaySequence;
  size_t indexSay = 0;
  std::string stringFullNumber;
  size_t indexNumber = 0;
  size_t indexNumberNatural = 0;
  int next_state_after_wait = SAY_IDLE;
  float time = 0;  ///< s
};

}  // namespace kv
