#pragma once

#include <vector>

#include "bake/aircraft/model/aircraft_model.h"
#include "bake/aircraft/paint/livery.h"

namespace kv::bake {

/// Paints a model's atlas texel by texel, from where each texel lies on the aircraft.
class SkinPainter {
 public:
  SkinPainter(const AircraftDescription& aircraft, const AircraftModel& model);

  ImageData PaintLivery(const Livery& livery) const;
  /// Red is glass, green glows at night and blue is matt.
  ImageData PaintMask(bool matt) const;
  /// The silhouette from above, nose at the top, stretched to a square.
  ImageData PaintShadow() const;

 private:
  /// What a texel shows whatever the livery.
  struct Texel {
    int chart = -1;
    Vec3 position;
    float upwards = 0;  // The normal's y.
    float shade = 1;    // Panel lines and grime.
    float metal = 0;
    float black = 0;  // Window seals and the deck under a canopy.
  };

  void SurveyCharts();
  void AddPanelLines();
  void FillGutters();
  Vec3 ColourOf(const Texel& texel, const Livery& livery, const LiveryArt& art) const;

  const AircraftDescription& aircraft_;
  const AircraftModel& model_;
  Bounds bounds_;
  std::vector<Texel> texels_;
};

/// The cockpit's picture, by daylight or lit by its own lamps.
ImageData PaintCockpit(const AircraftDescription& aircraft, bool night);
/// The small pictures along the bottom of the atlas; `mask` draws their part of the mask.
void PaintCells(ImageData& atlas, bool mask);

}  // namespace kv::bake
