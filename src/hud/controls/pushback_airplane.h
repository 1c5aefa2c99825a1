#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;

/// The push-back button, which is offered to an aeroplane that stands or creeps on the ground.
class PushbackAirplane : public Component {
 public:
  bool Clicked = false;

  void StartCustom();
  void PushBackPressed(bool State);

  void Describe(Fields& fields) override { KV_OPERATIONS(PushBackPressed); }
  void OnUpdate() override;

 private:
  void Offer(bool offered);

  Ref<Image> MyImg;
  float timeToReAppear = 0;  ///< s
  bool initialized = false;
};

}  // namespace kv
