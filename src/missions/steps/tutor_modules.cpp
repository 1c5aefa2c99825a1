/*
 * Guides the pilot by voice and by marks on the HUD. The spoken step writes its phrase into the
 * shared KVSay object, raises a request flag there and completes when KVSay reports the end. The
 * indicator step completes at once, while its mark stays up until the step named as its end
 * completes.
 */
#include "missions/steps/tutor_modules.h"

#include "engine/audio/audio_source.h"
#include "hud/messages/hud_chat_box.h"
#include "missions/mission_support.h"
#include "session/game_manager.h"
#include "session/kv_say.h"

namespace kv {

void KVSayModule::Initialize() {
  Module::Initialize();
  KVSay& say = *GameManager::KvSay();
  say.testeIsInstrutorSpeaking = recording == Recording::Instructor;
  say.testeIsTurnRight = turnDirection == TurnDirection::TurnRightTo;
  say.testeIsKilometer = speedUnit == SpeedUnit::KMH;
  say.testeIsFeet = altitudeUnit == AltitudeUnit::Feets;
  say.testeSayThisNumber = value;
  Request(true);
  say.OnMessageRequested.Subscribe(this, [] {
    GameManager::ChatBox()->showBox(GameManager::KvSay()->getText(), true, HUDChatBox::ChatBoxPrefix::None);
  });
  say.OnMessageComplete.Subscribe(this, [] { Complete(); });
  GameManager::AirplaneSFXfadeOut(kVolumeUnderSpeech, 1);
}

void KVSayModule::Stop() {
  Module::Stop();
  GameManager::ChatBox()->hideBox();
  KVSay& say = *GameManager::KvSay();
  // A step that is skipped, or passed on the way to a checkpoint, has nothing more to say.
  Request(false);
  say.changeState(KVSay::SAY_IDLE);
  say.myAudio->Stop();
  say.OnMessageRequested.Unsubscribe(this);
  say.OnMessageComplete.Unsubscribe(this);
  GameManager::AirplaneSFXfadeIn(kVolumeAfterPhrase, 1);
}

// The conditional yields a reference to one of three flags, so the same choice raises the request
// and withdraws it. talkType must therefore not change in between.
void KVSayModule::Request(bool wanted) const {
  KVSay& say = *GameManager::KvSay();
  (talkType == TalkType::Degrees ? say.playDegreesTalk
   : talkType == TalkType::Speed ? say.playSpeedTalk
                                 : say.playAltimeterTalk) = wanted;
}

void HUDIndicatorModule::Initialize() {
  Module::Initialize();
  // Must come before Complete(): a Hide() that runs within that call sets the flag, and clearing
  // it afterwards would bring up a mark that has already ended.
  hidden_ = false;
  if (endsWith) endsWith->OnModuleComplete.Subscribe(this, &HUDIndicatorModule::Hide);
  Complete();
  // Its end may have come with the steps that followed at once.
  if (hidden_) return;
  if (startDelay > 0) {
    StartRoutine(ShowLater());
  } else {
    Show();
  }
}

Routine HUDIndicatorModule::ShowLater() {
  co_await Seconds(startDelay);
  Show();
}

void HUDIndicatorModule::Show() {
  HUDIndicator::ShowAt(target);
  HUDIndicator::ShowSpecialControl(display);
}

void HUDIndicatorModule::Hide() {
  hidden_ = true;
  // Ends a ShowLater() that is still waiting, which would otherwise show the mark after this.
  StopAllRoutines();
  HUDIndicator::Hide();
  HUDIndicator::HideSpecialControl(display);
}

}  // namespace kv
