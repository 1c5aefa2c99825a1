/*
 * Draws the airline-style emblems of a livery from two colours. DrawEmblem sets up a pen that maps
 * a unit square onto the given centre and radius, then builds each emblem from leaves, stars and
 * polygons, with discs, arcs and thick lines put straight on the canvas. Later shapes cover
 * earlier ones, so the order within a case is part of the picture.
 */
#include "bake/aircraft/paint/livery.h"

namespace kv::bake {
namespace {

/// Draws in a square from -1 to 1 whose +x is the direction of flight.
class EmblemPen {
 public:
  EmblemPen(PaintCanvas& canvas, Vec2 centre, float radius) : canvas_(canvas), centre_(centre), radius_(radius) {}

  // Takes the corners by value because it moves them into place. They may lie outside the square,
  // as many trails and wing tips do.
  void Polygon(std::vector<Vec2> corners, Color color) {
    for (Vec2& corner : corners) corner = centre_ + corner * radius_;
    canvas_.Polygon(corners, color);
  }
  /// A pointed leaf between two points whose two edges bow out by different amounts.
  void Blade(Vec2 from, Vec2 to, float firstBow, float secondBow, Color color) {
    // At right angles to the blade, to the left of its direction, and as long as the blade. The
    // bows are therefore fractions of its length.
    const Vec2 across(from.y - to.y, to.x - from.x);
    std::vector<Vec2> corners;
    for (int i = 0; i < 32; ++i) {
      // Runs out along one edge and back along the other, so each tip appears once. 4t(1 - t) is 1
      // halfway: a blade from (0, 0) to (0, 2) with a first bow of 0.1 bulges to x = -0.2. Bows of
      // opposite sign make a leaf, of the same sign a crescent.
      const float t = static_cast<float>(i < 16 ? i : 32 - i) / 16;
      corners.push_back(Lerp(from, to, t) + across * 4.0f * t * (1 - t) * (i < 16 ? firstBow : secondBow));
    }
    Polygon(corners, color);
  }
  void Star(int points, float outer, float inner, Color color) {
    std::vector<Vec2> corners;
    // Outer and inner corners alternate, so 7 points make 14 corners, about 26 degrees apart.
    for (int i = 0; i < 2 * points; ++i)
      corners.push_back(
          OnDial({}, i % 2 == 0 ? outer : inner, 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    Polygon(corners, color);
  }

 private:
  PaintCanvas& canvas_;
  Vec2 centre_;
  float radius_;
};

}  // namespace

void DrawEmblem(PaintCanvas& canvas, Emblem emblem, Vec2 centre, float radius, Color first, Color second) {
  EmblemPen pen(canvas, centre, radius);
  switch (emblem) {
    case Emblem::None: break;
    case Emblem::Sun:
      pen.Star(14, 1.15f, 0.68f, second);
      // Smaller than the star's inner radius of 0.68, so a ring of the second colour stays
      // visible. Shapes drawn on the canvas itself must be scaled by `radius` here.
      canvas.Disc(centre, radius * 0.55f, first);
      break;
    case Emblem::Star:
      pen.Blade({0.1f, -0.3f}, {-1.6f, -0.95f}, -0.16f, -0.04f, second);
      pen.Blade({0, 0.2f}, {-1.7f, -0.3f}, -0.16f, -0.05f, second);
      pen.Star(7, 0.85f, 0.38f, first);
      break;
    case Emblem::Bird:
      pen.Blade({0.3f, -0.4f}, {-0.35f, 1.3f}, -0.2f, -0.02f, second);
      // Three feathers fan out from one shoulder over the far wing.
      for (Vec2 tip : {Vec2(-1.2f, 1.1f), Vec2(-1.15f, 0.62f), Vec2(-0.98f, 0.2f)})
        pen.Blade({0.35f, -0.5f}, tip, -0.15f, 0, first);
      pen.Blade({0.72f, -0.2f}, {-1.1f, -0.85f}, 0.12f, -0.05f, first);
      canvas.Disc(centre + Vec2(0.64f, -0.24f) * radius, radius * 0.15f, first);
      pen.Polygon({{0.74f, -0.15f}, {1.08f, -0.27f}, {0.74f, -0.33f}}, second);
      break;
    case Emblem::Chevrons:
      for (float x : {-0.65f, 0.0f, 0.65f}) {
        // The comparison with 0 further down is exact, which works because the middle x is a
        // literal; the same goes for -0.1f in Waves.
        pen.Polygon({{x - 0.55f, 0.8f},
                     {x - 0.15f, 0.8f},
                     {x + 0.5f, 0},
                     {x - 0.15f, -0.8f},
                     {x - 0.55f, -0.8f},
                     {x + 0.1f, 0}},
                    x == 0 ? second : first);
      }
      break;
    case Emblem::Leaf:
      pen.Blade({0.55f, -0.9f}, {-0.6f, 1.2f}, 0.17f, -0.17f, first);
      pen.Blade({0.4f, -0.98f}, {-1.15f, -0.15f}, 0.17f, -0.12f, second);
      pen.Blade({0.72f, -0.85f}, {0.75f, 0.55f}, 0.1f, -0.18f, second);
      break;
    case Emblem::Waves:
      for (float y : {-0.75f, -0.1f, 0.55f})
        pen.Blade({1.7f - y, y - 0.45f}, {-1.7f - y * 0.5f, y + 0.55f}, 0.14f, 0.04f, y == -0.1f ? second : first);
      break;
    case Emblem::Globe:
      canvas.Arc(centre, radius * 0.85f, 0, 360, radius * 0.1f, first);
      // Both bows lean to the same side, so each blade is a thin curved line, widest halfway: a
      // meridian.
      for (float side : {-1.0f, 1.0f}) pen.Blade({0, -0.85f}, {0, 0.85f}, side * 0.27f, side * 0.2f, first);
      pen.Blade({1.3f, -0.35f}, {-1.3f, 0.45f}, 0.12f, 0.03f, second);
      break;
    case Emblem::Cross:
      // A negative radius gives the opposite end, so three lines make six arms.
      for (float angle : {0.0f, 60.0f, 120.0f})
        canvas.Line({OnDial(centre, radius, angle), OnDial(centre, -radius, angle)}, radius * 0.42f, first);
      canvas.Disc(centre, radius * 0.22f, second);
      break;
    case Emblem::Flash:
      pen.Polygon({{-0.75f, 1.15f}, {0.45f, 0.2f}, {0.05f, 0.02f}, {0.9f, -1.1f}, {-0.6f, 0.02f}, {-0.2f, 0.22f}},
                  second);
      break;
    case Emblem::Peak:
      // Drawn first so that the mountain hides its lower part.
      canvas.Disc(centre + Vec2(-0.4f, 0.5f) * radius, radius * 0.45f, second);
      pen.Polygon({{-1.05f, -0.7f}, {-0.45f, 0.15f}, {-0.2f, -0.15f}, {0.25f, 0.6f}, {1.15f, -0.7f}}, first);
      break;
  }
}

}  // namespace kv::bake
