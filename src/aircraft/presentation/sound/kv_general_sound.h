#pragma once

#include "aircraft/presentation/sound/kv_sound.h"

namespace kv {

class KVAircraft;

/// A sound of the airframe whose volume and pitch follow the airspeed: by its curves (over knots) when it has them,
/// else along a line from the minimum to the maximum values.
class KVGeneralSound : public KVSound {
 public:
  /// The ground that a rolling sound belongs to.
  enum class GroundSoundFlags {
    NoFlag,
    Disable,
    Concrete,
    SoftBumpyGroundLandable,
    Water,
    VeryBumpyGrassAndMudCrashable,
    Asphalt,
    ShortGrass,
    LongGrass,
    HardTurf,
    Snow,
    Ice,
    Urban,
    Forest,
    DirtRunway,
    CoralRunway,
    GravelRunway,
    OilTreatedTarAndChipRunway,
    SteelMatsSteelMeshTemporaryRunway,
  };

  float minimumVolume = 0;
  float maximumVolume = 1;
  float minimumRate = 1;
  float maximumRate = 1;
  float minimumSpeed = 0;  ///< knots
  float maximumSpeed = 0;  ///< knots
  /// When content leaves it out, the aircraft that the source is part of.
  Ref<KVAircraft> aircraft;
  GroundSoundFlags groundSoundFlags = GroundSoundFlags::NoFlag;

  void StartCustom();
  void UpdateCustom(float deltaTime, float volume);
  /// Starts `time` seconds into a clip, unless it is playing already.
  void PlaySounds(float volume, float time);
  /// What `UpdateCustom` does at this airspeed.
  void FollowAirspeed(float knots, float volume);

  void Describe(Fields& fields);
};

}  // namespace kv
