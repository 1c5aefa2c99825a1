#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/engine.h"

namespace kv {

class AudioOutput;
class AudioSource;

enum class AudioMode {
  Silent,  ///< sources keep time, and nothing is mixed except while recording
  Device,  ///< the same as `Silent` when there is no sound device
};

/// Moves every source along its clips and has the audible ones mixed. Add it after the systems that move things.
class AudioSystem : public System {
 public:
  explicit AudioSystem(AudioMode mode = AudioMode::Silent);
  ~AudioSystem() override;

  /// From now on each frame's sound is mixed into memory, in place of any device. Throws when that is not possible.
  void StartRecording();
  /// What was heard since `StartRecording`, in stereo.
  AudioClip StopRecording();

  void AfterLateUpdate() override;

 private:
  friend class AudioSource;

  static void Watch(AudioSource* source);
  void OpenOutput();
  void Advance(AudioSource& source, float seconds);

  AudioMode mode_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<Ref<AudioSource>> sources_;
  std::optional<AudioClip> recording_;
  double recordedSeconds_ = 0;
};

}  // namespace kv
