#pragma once

// The instruments inside the airliner display.

#include "engine/scene/component.h"

namespace kv {

class Image;
class KVAircraft;
class RectTransform;
class Text;

/// An instrument that the display binds to the aircraft, and that then redraws itself at its own pace.
class DisplayInstrument : public Component {
 public:
  virtual void aircraftOnScene(KVAircraft* boundAircraft) = 0;

 protected:
  void Bind(KVAircraft* boundAircraft, float period, std::function<void()> redraw);

  Ref<KVAircraft> aircraft;
};

/// The angle of attack, on a dial that is wider at small angles.
class INDICATOR_AngleAttack : public DisplayInstrument {
 public:
  Ref<RectTransform> imgNeedle;
  /// Shows the angle.
  Ref<Text> TxtVerticalSpeed;
  float angleAttack = 0;  ///< degrees

  void aircraftOnScene(KVAircraft* boundAircraft) override;
  void Describe(Fields& fields) override { KV_REQUIRED(imgNeedle, TxtVerticalSpeed); }

 private:
  void updateNeedle();

  float startRotation = 0;          ///< degrees
  float angleAttackHasToBeOld = 0;  ///< What the needle is moving to.
};

/// The heading dial.
class NVICompass : public DisplayInstrument {
 public:
  Ref<RectTransform> compass;
  Ref<Text> TxtCompass;

  void aircraftOnScene(KVAircraft* boundAircraft) override;
  void Describe(Fields& fields) override { KV_REQUIRED(compass, TxtCompass); }

 private:
  void updateCompass() const;
};

/// The rate of climb.
class NVIVertical : public DisplayInstrument {
 public:
  Ref<Text> TxtVerticalSpeed;

  void aircraftOnScene(KVAircraft* boundAircraft) override;
  void Describe(Fields& fields) override { KV_REQUIRED(TxtVerticalSpeed); }

 private:
  void updateNeedle() const;
};

/// The bank pointer and the brick below it.
class HUDBankIndicator : public DisplayInstrument {
 public:
  Ref<RectTransform> bankImage, bankSquare;

  void aircraftOnScene(KVAircraft* boundAircraft) override;
  void Describe(Fields& fields) override { KV_REQUIRED(bankImage, bankSquare); }

 private:
  void updateBank() const;
};

/// A strip of headings in tens of degrees that slides as the aircraft turns.
class INDICATOR_SimpleCompass : public DisplayInstrument {
 public:
  /// Three marks with a label below each, and the three marks half-way after them.
  Ref<RectTransform> simpleCompass0, simpleCompass1, simpleCompass2;
  Ref<RectTransform> simpleCompass0_middle, simpleCompass1_middle, simpleCompass2_middle;

  void aircraftOnScene(KVAircraft* boundAircraft) override;
  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  void changeText() const;

  Ref<Text> Texts0, Texts1, Texts2;
  float step = 0;
};

/// Hides the rungs of the pitch ladder near the top and the bottom of the screen.
class IndicatorHorizonte : public Component {
 public:
  std::vector<Ref<Image>> imgs;

  void Describe(Fields& fields) override { KV_REQUIRED(imgs); }
  void OnUpdate() override;
};

}  // namespace kv
