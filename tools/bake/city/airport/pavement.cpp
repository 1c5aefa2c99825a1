/*
 * Paints an airport's ground as one mesh of flat coloured strips, and builds plainer meshes for
 * its colliders. Paint has no height offset, so strips overlap in one plane and their order in the
 * mesh decides which lies on top: surfaces first, then markings, tyre marks, shadows and the
 * helipad. Strips are cut into pieces where the pavement bends. Painted surfaces and colliders
 * share the same margins and cutting, so a change to one side needs the other.
 */
#include "bake/city/airport/pavement.h"

#include <map>

#include "bake/city/land/palette.h"
#include "bake/geometry/mesh_tools.h"

namespace kv::bake {
namespace {

using Runway = AirportLayout::Runway;

constexpr Vec4 kWhitePaint(0.93f, 0.93f, 0.9f, 0.92f), kYellowPaint(0.93f, 0.74f, 0.16f, 0.92f);

/// The strokes of a runway sign, as lines through points of a box 2 wide and 6 high, each point two digits.
const std::map<char, std::vector<std::string_view>> kGlyphs = {{'0', {"0006262000"}},
                                                               {'1', {"051610"}},
                                                               {'2', {"05062624020020"}},
                                                               {'3', {"062614232000"}},
                                                               {'4', {"160222", "2420"}},
                                                               {'5', {"260604242000"}},
                                                               {'6', {"160400202303"}},
                                                               {'7', {"062610"}},
                                                               {'8', {"0006262000", "0323"}},
                                                               {'9', {"102226060323"}},
                                                               {'L', {"060020"}},
                                                               {'R', {"0006262303", "1320"}},
                                                               {'C', {"26060020"}},
                                                               {'H', {"0006", "2026", "0323"}}};

/// How many pieces a strip needs to follow the pavement's profile.
int PiecesOf(const Strip& strip, const AirportLayout& airport) {
  // A strip counts as bent when its middle lies over 1 cm off the line between its ends. Bent, 100
  // m is cut into 13 pieces of 7.7 m; straight, it stays whole.
  const Vec2 from = strip.At(-strip.length / 2, 0), to = strip.At(strip.length / 2, 0);
  const bool bent = std::abs(airport.Height(strip.centre) - (airport.Height(from) + airport.Height(to)) / 2) > 0.01f;
  return static_cast<int>(strip.length / (bent ? 8 : 220)) + 1;
}

// Collects paint in `mesh`, in the order of the calls. Random details come from one generator with
// a fixed seed, so the same airport gives the same picture, but an added or moved draw changes
// those after it. It keeps a reference to the airport, which has to outlive it.
class Painter {
 public:
  explicit Painter(const AirportLayout& airport) : airport_(airport) {}

  void PaintSurfaces() {
    for (const Strip& taxiway : airport_.taxiways) Paint(taxiway.Grown(1.5f), Vec4(Rgb(kTaxiwayColour), 1));
    for (const auto& apron : airport_.aprons) {
      if (const auto court = apron.Forecourt()) Paint(*court, Vec4(Rgb(kTaxiwayColour), 1));
      Paint(apron.Plot().Grown(1), Vec4(Rgb(kConcreteColour) * 0.9f, 1));
      PaintApron(apron.strip);
    }
    // Drawn after the aprons so that the line stays visible across them, and stopped half a width
    // short of each end. On a Strip, Part takes its place from the middle; on a Runway it measures
    // from the threshold and has its arguments in another order.
    for (const Strip& taxiway : airport_.taxiways)
      Paint(taxiway.Part(0, 0, taxiway.length - taxiway.width, 0.4f), kYellowPaint);
    // Each layer is finished for all runways before the next begins. Where two cross, the shoulder
    // of one therefore cannot cover the asphalt or lines of the other.
    ForEachRunway([this](const Strip& strip) { Paint(strip.Grown(strip.width * 0.09f), Vec4(Rgb(0x7b7a76), 1)); });
    ForEachRunway([this](const Strip& strip) { PaintAsphalt(strip); });
    ForEachRunway([this](const Strip& strip) { PaintLines(strip); });
  }

  void PaintRunwayEnd(const Runway& runway) {
    const float width = runway.strip.width, scale = Clamp(runway.strip.length / 1500, 0.5f, 1);
    // A width of 45 m gives 6 keys on each side, 3.25 m apart, from 2.4 to 18.65 m off the centre
    // line.
    const int keys = static_cast<int>(width / 7.4f);
    for (const float side : {-1.0f, 1.0f}) {
      for (int key = 0; key < keys; ++key) {
        Paint(runway.Part(5, 30 * scale,
                          side * (2.4f + static_cast<float>(key) * (width / 2 - 3) / static_cast<float>(keys)), 1.7f),
              kWhitePaint);
      }
      const float aiming = runway.AimingDistance();
      Paint(runway.Part(aiming, 45 * scale, side * width * 0.25f, width * 0.14f), kWhitePaint);
      // Bars per side are 3 at 150 m, 2 at 450 m and 1 each at 600 and 750 m. Zone 2 is left out
      // because on runways this long the aiming mark already lies at 300 m.
      for (int zone = 1; zone <= 5 && runway.strip.length > 1900; ++zone) {
        for (int bar = 0; bar < 3 - zone / 2 && zone != 2; ++bar) {
          Paint(runway.Part(static_cast<float>(zone) * 150, 22, side * (width * 0.2f + static_cast<float>(bar) * 3.2f),
                            1.8f),
                kWhitePaint);
        }
      }
    }
    const Vec2 size = Vec2(std::min(width * 0.13f, 5.5f), 18 * scale);
    float along = 5 + 42 * scale;
    // A third character lies nearest to the threshold and pushes the digits inwards: at full scale
    // it starts at 47 m and they start at 72 m. Names need two or three characters, each with an
    // entry in `kGlyphs`.
    if (runway.name.size() > 2) {
      PaintGlyph(runway.name[2], runway.Part(along, size.y, 0, size.x), kWhitePaint);
      along += size.y + 7;
    }
    for (size_t digit = 0; digit < 2; ++digit) {
      PaintGlyph(runway.name[digit], runway.Part(along, size.y, (digit == 0 ? -0.95f : 0.95f) * size.x, size.x),
                 kWhitePaint);
    }
  }

  void PaintTyreMarks(const Runway& runway) {
    const float length = runway.strip.length;
    for (int mark = 0; mark < (length > 1900 ? 22 : 8); ++mark) {
      // With an aiming distance of 300 m the marks start between 150 and 570 m, and overlapping
      // ones add up to a darker patch.
      const float from = runway.AimingDistance() * random_.Range(0.5f, 1.9f);
      const float right = (mark % 2 == 0 ? 1.0f : -1.0f) * runway.strip.width * random_.Range(0.02f, 0.13f);
      const float run = length * random_.Range(0.03f, 0.1f);
      Paint(runway.Part(from, run, right, random_.Range(0.4f, 1.3f)), {0.1f, 0.1f, 0.11f, 0.26f});
    }
  }

  void PaintShadow(const Strip& shadow) { Paint(shadow, {0.04f, 0.05f, 0.08f, 0.42f}); }

  void PaintHelipad() {
    // The pad lies level at its own height, so the pavement's profile is overridden until the
    // reset below; paint added later would otherwise float at this height.
    level_ = airport_.HelipadHeight();
    const Strip& pad = airport_.helipad;
    Paint(pad, Vec4(Rgb(0x8f908c), 1));
    constexpr int kRingPieces = 20;
    for (int piece = 0; piece < kRingPieces; ++piece) {
      // Pieces are 2.85 m long but only 2.67 m apart along the ring, so they overlap without gaps.
      // Opaque paint keeps those overlaps from showing.
      const Vec2 outwards = DirectionOf(360.0f / kRingPieces * static_cast<float>(piece));
      Paint({pad.centre + outwards * 8.5f, RightOf(outwards), 2.85f, 0.9f}, Vec4(Vec3(kYellowPaint), 1));
    }
    PaintGlyph('H', pad.Part(0, 0, 7, 4), kWhitePaint);
    level_.reset();
  }

  MeshData mesh;

 private:
  // Steps over the opposite directions, so that what covers a whole runway is painted once.
  template <class Visit>
  void ForEachRunway(Visit visit) const {
    for (size_t index = 0; index < airport_.runways.size(); index += 2) visit(airport_.runways[index].strip);
  }

  Vec3 Surface(Vec2 point) const { return Raised(point, level_.value_or(airport_.Height(point))); }

  // Lays a band of vertex pairs, left then right, one pair for each cut. The normal slot holds
  // half the vector from the strip's start to its end instead of a facing. The texture coordinates
  // hold metres from the middle line and a run from -1 to 1 along the strip.
  void Paint(const Strip& strip, Vec4 colour) {
    const int pieces = PiecesOf(strip, airport_);
    const Vec3 half = (Surface(strip.At(strip.length / 2, 0)) - Surface(strip.At(-strip.length / 2, 0))) / 2.0f;
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int cut = 0; cut <= pieces; ++cut) {
      const float along = 2 * static_cast<float>(cut) / static_cast<float>(pieces) - 1;
      for (const float right : {-strip.width / 2, strip.width / 2}) {
        AddVertex(mesh, {Surface(strip.At(along * strip.length / 2, right)), half, {right, along}, colour});
      }
      // Joins this pair to the one before it: for the first piece of a new mesh the triangles are
      // 2, 3, 1 and 2, 1, 0.
      const uint32_t far = first + 2 * static_cast<uint32_t>(cut);
      if (cut > 0) mesh.indices.insert(mesh.indices.end(), {far, far + 1, far - 1, far, far - 1, far - 2});
    }
  }

  void PaintGlyph(char glyph, const Strip& box, Vec4 colour) {
    const float weight = box.width * 0.28f;
    // The first digit runs 0 to 2 from left to right, the second 0 to 6 from near to far. In a box
    // 4 m wide and 7 m long, "26" is its far right corner, 2 m right and 3.5 m ahead of the
    // middle.
    const auto point = [&](std::string_view digits) {
      return box.At((static_cast<float>(digits[1] - '0') / 6 - 0.5f) * box.length,
                    (static_cast<float>(digits[0] - '0') - 1) * box.width / 2);
    };
    for (const std::string_view line : kGlyphs.at(glyph)) {
      // Each point is joined to the next, so "062610" makes two strokes. A character without an
      // entry throws in the lookup above.
      for (size_t at = 0; at + 2 < line.size(); at += 2) {
        Strip stroke = Strip::Between(point(line.substr(at)), point(line.substr(at + 2)), weight);
        // Square strokes overlap at their corners; a slanting one would stick out.
        if (line[at] == line[at + 2] || line[at + 1] == line[at + 3]) stroke.length += weight;
        // Opaque whatever the colour's alpha, because strokes overlap and would look denser there.
        Paint(stroke, Vec4(Vec3(colour), 1));
      }
    }
  }

  /// In stretches of slightly different age.
  void PaintAsphalt(const Strip& strip) {
    Paint(strip, Vec4(Rgb(kAsphaltColour), 1));
    // One patch for each full 170 m, 11 on 2000 m, by turns darker and lighter. They are faint, so
    // the asphalt must already lie beneath them.
    for (int repair = 0; repair < static_cast<int>(strip.length / 170); ++repair) {
      const float along = random_.Range(-0.42f, 0.42f) * strip.length,
                  right = random_.Range(-0.36f, 0.36f) * strip.width;
      Paint(strip.Part(along, right, random_.Range(15, 70), strip.width * 0.14f),
            Vec4(Vec3(repair % 2 == 0 ? 0.2f : 0.5f), 0.16f));
    }
  }

  void PaintLines(const Strip& strip) {
    // Dashes keep clear of the numbers at both ends, and of a letter too when there is more than
    // one runway. A single runway of 2000 m gets 37 dashes with centres from -905 to 905 m, about
    // 50 m apart.
    const float scale = Clamp(strip.length / 1500, 0.5f, 1),
                clear = strip.length / 2 - (airport_.runways.size() > 2 ? 115 : 95) * scale;
    for (const float side : {-1.0f, 1.0f})
      Paint(strip.Part(0, side * (strip.width / 2 - 0.8f), strip.length, 0.9f * scale), kWhitePaint);
    const int dashes = RoundToInt(clear / (25 * scale));
    for (int dash = 0; dash <= dashes; ++dash) {
      Paint(strip.Part(Lerp(-clear, clear, static_cast<float>(dash) / static_cast<float>(dashes)), 0, 30 * scale,
                       0.9f * scale),
            kWhitePaint);
    }
  }

  void PaintApron(const Strip& apron) {
    Paint(apron, Vec4(Rgb(kConcreteColour), 1));
    const float slab = Clamp(apron.length / 14, 12, 50);
    // Joints start one slab in, so none lies on the edge itself. The strips across the apron are
    // turned by a right angle, so their length runs over its width.
    for (float along = slab - apron.length / 2; along < apron.length / 2; along += slab) {
      Paint({apron.At(along, 0), RightOf(apron.direction), apron.width, 0.25f}, {0.2f, 0.2f, 0.2f, 0.35f});
      // Stand lines run midway between joints, from 0.18 of the width left of the middle to 0.42
      // right of it, towards the buildings.
      Paint({apron.At(along - slab / 2, apron.width * 0.12f), RightOf(apron.direction), apron.width * 0.6f, 0.35f},
            kYellowPaint);
    }
    for (float right = slab - apron.width / 2; right < apron.width / 2; right += slab) {
      Paint(apron.Part(0, right, apron.length, 0.25f), {0.2f, 0.2f, 0.2f, 0.35f});
    }
    // Tints about a fifth of the slabs, each picked by chance, so one slab may be tinted twice.
    // Rounding down to a whole slab keeps patches on the grid: 600 m with slabs of 50 gives
    // centres from -275 to 275.
    for (int relaid = 0; relaid < static_cast<int>(apron.length * apron.width / Square(slab) / 5); ++relaid) {
      const auto anySlab = [&](float side) {
        return (std::floor(random_.Value() * std::floor(side / slab)) + 0.5f) * slab - side / 2;
      };
      const Vec2 at{anySlab(apron.length), anySlab(apron.width)};
      Paint(apron.Part(at.x, at.y, slab, slab), Vec4(Vec3(relaid % 3 == 0 ? 0.8f : 0.25f), 0.13f));
    }
    // Lies where the stand lines end on the open side, so that they branch off it.
    Paint(apron.Part(0, -apron.width * 0.18f, apron.length - slab, 0.35f), kYellowPaint);
  }

  const AirportLayout& airport_;
  Generator random_{7};
  /// While it is set, paint lies level at this height.
  std::optional<float> level_;
};

// Uses the same cutting as the paint, with each corner at the pavement's height, so that wheels
// meet the surface that is seen.
void AddSurface(MeshData& mesh, const Strip& strip, const AirportLayout& airport) {
  const int pieces = PiecesOf(strip, airport);
  const float length = strip.length / static_cast<float>(pieces);
  for (int piece = 0; piece < pieces; ++piece) {
    const auto corners =
        strip.Part((static_cast<float>(piece) + 0.5f) * length - strip.length / 2, 0, length, strip.width).Corners();
    AddQuad(mesh, airport.OnPavement(corners[0]), airport.OnPavement(corners[1]), airport.OnPavement(corners[2]),
            airport.OnPavement(corners[3]));
  }
}

}  // namespace

// Shadows come after the markings so that they darken them too. The helipad comes last and stays
// unshaded. Both directions of a runway are visited, as each paints its own end.
MeshData PaintPavement(const AirportLayout& airport, const std::vector<Strip>& shadows) {
  Painter painter(airport);
  painter.PaintSurfaces();
  for (const Runway& runway : airport.runways) {
    painter.PaintRunwayEnd(runway);
    if (runway.glideSlope > 0) painter.PaintTyreMarks(runway);
  }
  for (const Strip& shadow : shadows) painter.PaintShadow(shadow);
  painter.PaintHelipad();
  // A member is not moved by a plain return, which would copy the whole mesh.
  return std::move(painter.mesh);
}

MeshData AsphaltCollider(const AirportLayout& airport) {
  MeshData mesh;
  for (size_t index = 0; index < airport.runways.size(); index += 2) {
    // The margins here and for the taxiways repeat those in PaintSurfaces, so that the solid
    // ground ends where the painted ground does.
    const Strip& strip = airport.runways[index].strip;
    AddSurface(mesh, strip.Grown(strip.width * 0.09f), airport);
  }
  for (const Strip& taxiway : airport.taxiways) AddSurface(mesh, taxiway.Grown(1.5f), airport);
  return mesh;
}

MeshData ConcreteCollider(const AirportLayout& airport) {
  MeshData mesh;
  for (const auto& apron : airport.aprons) AddSurface(mesh, apron.strip, airport);
  const auto corners = airport.helipad.Corners();
  // The pad is level, so one quad at its own height is enough, without following the profile.
  const float height = airport.HelipadHeight();
  AddQuad(mesh, Raised(corners[0], height), Raised(corners[1], height), Raised(corners[2], height),
          Raised(corners[3], height));
  return mesh;
}

}  // namespace kv::bake
