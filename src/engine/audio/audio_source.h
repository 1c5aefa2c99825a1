#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace kv {

/// Plays clips, everywhere alike or from where its object is. It keeps time on the engine's real-time clock, so it
/// behaves the same with a sound device and without, and a time scale of 0 doesn't stop it. Disabling it does.
class AudioSource : public Component {
 public:
  /// What the next `Play` plays.
  Asset<AudioClip> clip;
  float volume = 1;  ///< held to 0..1
  float pitch = 1;   ///< 1 is as recorded, 0 stands still
  bool loop = false;
  /// Plays whenever it is enabled.
  bool playOnAwake = false;
  /// Comes from its object's place: at full volume within `minDistance`, half at twice that, silent at `maxDistance`.
  bool spatial = false;
  float minDistance = 20;    ///< m
  float maxDistance = 2000;  ///< m
  bool ignoreListenerPause = false;

  /// From the beginning, also when it is playing.
  void Play();
  /// Over whatever else this source plays, with its volume times `volumeScale`.
  void PlayOneShot(const Asset<AudioClip>& shot, float volumeScale = 1);
  void Stop();
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  /// One-shots count. It stays true while the listener is paused.
  bool IsPlaying() const { return !paused_ && !playbacks_.empty(); }

  /// Seconds into the clip that `Play` started; 0 when it has ended.
  float Position() const;
  void Seek(float seconds);

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  friend class AudioSystem;

  struct Playback {
    Asset<AudioClip> clip;
    bool isOneShot = false;
    float volumeScale = 1;
    double position = 0;  ///< seconds
    /// Names its voice in the output. A new one makes the output start afresh.
    std::uint64_t id = 0;
  };

  void Begin(const Asset<AudioClip>& sound, bool isOneShot, float volumeScale);

  std::vector<Playback> playbacks_;
  bool paused_ = false;
};

}  // namespace kv
