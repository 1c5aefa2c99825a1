#pragma once

#include "engine/ui/rect_transform.h"

namespace kv {

class Painter;

/// Something that is drawn in its object's rect. Fields may be written at any time; `SetEnabled` shows and hides it.
class Graphic : public Component {
 public:
  Color color = kWhite;
  /// Touches stop here and go to the nearest handler on or above this object. A control needs none to be touched.
  bool raycastTarget = false;

  void Describe(Fields& fields) override { KV_FIELDS(color, raycastTarget); }
  virtual void Paint(Painter& painter, const Rect& rect) = 0;

  /// The object's `RectTransform`, added (filling the parent) when it has none.
  RectTransform* Transform() const {
    auto* transform = Get<RectTransform>();
    return transform ? transform : Owner()->Add<RectTransform>();
  }
};

}  // namespace kv
