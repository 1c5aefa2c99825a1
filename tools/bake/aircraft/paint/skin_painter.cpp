/*
 * Paints the textures of an aircraft's atlas, and its shadow. The constructor surveys the model
 * once into a shared array of texels, which holds where each one lies on the aircraft and the
 * shading and trim that do not depend on the livery. PaintLivery only reads that array, so one
 * painter can serve several liveries; it mixes colour and artwork texel by texel, then lays flat
 * swatches and small cells on top. The mask and the shadow do without the array: one starts from
 * flat fills, the other from the model's triangles.
 */
#include "bake/aircraft/paint/skin_painter.h"

#include <algorithm>
#include <glm/gtc/noise.hpp>

#include "bake/geometry/rasterizer.h"

namespace kv::bake {
namespace {

constexpr int kWidth = PaintAtlas::kWidth, kHeight = PaintAtlas::kHeight;
constexpr Color kBareMetal = Color::Hex(0xc9ced4);
constexpr Color kSeal = Color::Hex(0x1b1f24);

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

// An unset wing, engine or belly falls back to the body colour. An unset fin takes the main
// colour, or the body's under camouflage, so that the patches lie on the same ground there.
Color PaintOf(Paint paint, const Livery& livery) {
  const bool camouflaged = !livery.camouflage.empty();
  switch (paint) {
    case Paint::Body: return livery.body;
    case Paint::Wing: return livery.wing.value_or(livery.body);
    case Paint::Fin: return livery.fin.value_or(camouflaged ? livery.body : livery.main);
    case Paint::Engine: return livery.engine.value_or(livery.body);
    case Paint::Belly: {
      // With these stripes the main colour wins even over a belly colour that the livery sets.
      const bool paintedBelow =
          livery.stripes == Stripes::Swoosh || livery.stripes == Stripes::Wave || livery.stripes == Stripes::Split;
      return paintedBelow ? livery.main : livery.belly.value_or(livery.body);
    }
    case Paint::Accent: return livery.main;
    case Paint::Metal: return kBareMetal;
    case Paint::Dark: return Color::Hex(0x33373d);
    case Paint::Rubber: return Color::Hex(0x26272a);
    case Paint::White: return Color::Hex(0xf2f3f5);
  }
  return kWhite;
}

Vec3 Camouflaged(Vec3 colour, Vec3 position, float upwards, const Livery& livery, float patchSize) {
  Vec3 place = position * Vec3(0.7f, 0.7f, 1) / patchSize;
  for (Color patch : livery.camouflage) {
    // The shift gives each patch colour a pattern of its own, laid over the earlier ones. The
    // blend factor is 0 at a noise of 0.12 and 1 at 0.16, which keeps the edges narrow.
    place += 17.3f;
    colour = Lerp(colour, Rgb(patch), (glm::simplex(place) - 0.12f) * 25);
  }
  // The belly colour sets in where the normal's y falls below -0.42 and is complete near -0.53.
  return livery.belly ? Lerp(colour, Rgb(*livery.belly), (-0.42f - upwards) * 9) : colour;
}

/// A flat engine breathes through an oval on each side of its spinner. Negative inside one.
float DistanceToCoolingInlet(const AircraftDescription& aircraft, Vec3 position) {
  constexpr float kRadius = 0.055f, kHalfLength = 0.035f, kCowlingNose = 0.45f;
  const EngineDescription& engine = aircraft.engines.back();
  const Vec3 offset = Vec3(std::abs(position.x), position.y, position.z) - engine.position;
  const bool isFlat = engine.kind == EngineKind::Piston && aircraft.cockpit.style != CockpitStyle::Vintage;
  if (!isFlat || offset.z < -kCowlingNose || offset.z > 0) return kInfinity;
  // Folds x about the engine's own axis, so one oval serves both sides. With a spinner of 0.3 its
  // middle is 0.265 from the axis and it spans 0.175 to 0.355.
  const float across = std::abs(std::abs(offset.x) - engine.spinner / 2 - 0.115f);
  return std::hypot(std::max(across - kHalfLength, 0.0f), offset.y - 0.02f) - kRadius;
}

void FillSwatch(ImageData& image, Paint paint, Color color) {
  const Vec2 corner = PaintAtlas::CornerOf(paint);
  image.Paste(ImageData(PaintAtlas::kCellSize, PaintAtlas::kCellSize, color), static_cast<int>(corner.x),
              static_cast<int>(corner.y));
}

}  // namespace

// Keeps references to both arguments, so they must outlive the painter.
SkinPainter::SkinPainter(const AircraftDescription& aircraft, const AircraftModel& model)
    : aircraft_(aircraft),
      model_(model),
      bounds_(model.Exterior().ComputeBounds()),
      texels_(static_cast<size_t>(kWidth) * kHeight) {
  // The order matters: panel lines darken only texels that the survey has given a chart, and the
  // gutters must copy texels whose shade is already final.
  SurveyCharts();
  AddPanelLines();
  FillGutters();
}

void SkinPainter::SurveyCharts() {
  const PaintAtlas& atlas = model_.atlas;
  const bool bareLeadingEdges = aircraft_.cockpit.style == CockpitStyle::Airliner;
  // A seal is at least 1.2 texels wide, or it would break up in a coarse atlas: at 40 texels per
  // metre that makes 0.03 instead of 0.022.
  const float density = atlas.TexelsPerMetre(), sealWidth = std::max(0.022f, 1.2f / density);
  for (size_t index = 0; index < atlas.Charts().size(); ++index) {
    const Chart& chart = atlas.Charts()[index];
    const MeshData& mesh = chart.surface;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const MeshVertex a = VertexAt(mesh, mesh.indices[i]), b = VertexAt(mesh, mesh.indices[i + 1]),
                       c = VertexAt(mesh, mesh.indices[i + 2]);
      const auto survey = [&](int x, int y, Vec3 weights) {
        Texel& texel = texels_[static_cast<size_t>(y) * kWidth + x];
        texel.chart = static_cast<int>(index);
        texel.position = Mat3(a.position, b.position, c.position) * weights;
        texel.upwards = Dot(weights, {a.normal.y, b.normal.y, c.normal.y});
        const float chordFraction = Dot(weights, {a.color.r, b.color.r, c.color.r});
        // The vertex colour's red serves as the fraction of the chord. Metal goes from 0 at 0.094
        // to 1 at 0.086, and around 0.03 on a fin.
        if (bareLeadingEdges)
          texel.metal = InverseLerp(0.004f, -0.004f, chordFraction - (chart.paint == Paint::Fin ? 0.03f : 0.09f));
        // Times the density, a distance counts in texels, so the edge fades over one texel and is
        // half black on the outline. Infinity gives 0.
        texel.black = Clamp01(0.5f - DistanceToCoolingInlet(aircraft_, texel.position) * density);
        if (!chart.isHull || texel.position.z < model_.cabin.back - 2) return;
        // The added width cancels the one subtracted below: black ends at the canopy volume's own
        // surface, but reaches sealWidth beyond a window.
        float distance =
            model_.cabin.underCanopy ? model_.cabin.underCanopy->Distance(texel.position) + sealWidth : kInfinity;
        for (const ConvexVolume& window : model_.cabin.windows)
          distance = std::min(distance, window.Distance(texel.position));
        texel.black = std::max(texel.black, Clamp01((sealWidth - distance) * density + 0.5f));
      };
      RasterizeTriangle(atlas.TexelOf(index, a.uv), atlas.TexelOf(index, b.uv), atlas.TexelOf(index, c.uv), kWidth,
                        kHeight, survey);
    }
  }
}

void SkinPainter::AddPanelLines() {
  const PaintAtlas& atlas = model_.atlas;
  PaintCanvas lines({0, 0, kWidth, kHeight}, 1);
  for (size_t index = 0; index < atlas.Charts().size(); ++index) {
    for (std::vector<Vec2> seam : atlas.Charts()[index].seams) {
      for (Vec2& point : seam) point = atlas.TexelOf(index, point);
      lines.Line(seam, 6, kBlack.WithAlpha(0.018f));
      lines.Line(seam, 1.2f, kBlack.WithAlpha(0.17f));
    }
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Texel& texel = texels_[static_cast<size_t>(y) * kWidth + x];
      // The half samples the middle of the texel. A line's alpha of 0.17 leaves a shade of 0.83.
      if (texel.chart >= 0) texel.shade = 1 - lines.Sample(Vec2(x, y) + 0.5f).a;
    }
  }
}

/// Smears each chart outwards, so that filtering at its edges picks up its own colours.
void SkinPainter::FillGutters() {
  constexpr int kReach = 10;
  for (int stride : {1, -1, kWidth, -kWidth}) {
    // Counts restart for each direction, so the vertical sweeps also extend what the horizontal
    // ones filled, and corners get covered.
    std::vector<uint8_t> steps(texels_.size(), 0);
    const int count = static_cast<int>(texels_.size());
    for (int n = std::abs(stride); n < count; ++n) {
      // Runs along the stride, so a texel just filled can feed the next: from a chart ending at 5,
      // texels 6 to 15 are filled and 16 is refused. Starting n at the stride's size keeps `from`
      // inside the array.
      const auto to = static_cast<size_t>(stride > 0 ? n : count - 1 - n), from = to - stride;
      if (texels_[to].chart >= 0 || texels_[from].chart < 0 || steps[from] >= kReach) continue;
      texels_[to] = texels_[from];
      steps[to] = steps[from] + 1;
    }
  }
}

// Layers go on from the bottom up, each covering those before it, with the shade last so that it
// darkens them all. The texel must have a chart.
Vec3 SkinPainter::ColourOf(const Texel& texel, const Livery& livery, const LiveryArt& art) const {
  const Paint paint = model_.atlas.Charts()[static_cast<size_t>(texel.chart)].paint;
  const Vec3 at = texel.position;
  Vec3 colour = Rgb(PaintOf(paint, livery));
  const bool ownColour = (paint == Paint::Fin && livery.fin) || (paint == Paint::Engine && livery.engine);
  if (!livery.camouflage.empty() && !ownColour)
    colour = Camouflaged(colour, at, texel.upwards, livery, 1 + aircraft_.Length() / 6);
  Vec4 artwork(0);
  if (paint == Paint::Body) artwork = (at.x < 0 ? art.left : art.right).Sample({at.z, at.y});
  if (paint == Paint::Fin) artwork = art.fin.Sample({at.z, at.y});
  if (paint == Paint::Wing) artwork = art.wing.Sample({at.x, at.z});
  // Samples come already multiplied by their alpha, so the artwork is added as it is; scaling it
  // again would darken its edges.
  colour = Vec3(artwork) + colour * (1 - artwork.a);
  // The larger term decides: an underside whose normal's y is below -0.25, or the foremost 1.1 of
  // the aircraft's length.
  if (livery.heatShield)
    colour = Lerp(colour, Rgb(kSeal), std::max(-0.25f - texel.upwards, at.z - bounds_.max.z + 1.1f) * 30);
  colour = Lerp(colour, Rgb(livery.heatShield ? kSeal : kBareMetal), texel.metal);
  return Lerp(colour, Rgb(kSeal), texel.black) * texel.shade;
}

ImageData SkinPainter::PaintLivery(const Livery& livery) const {
  const LiveryArt art(aircraft_, livery, bounds_, model_.atlas.TexelsPerMetre() * 1.2f);
  ImageData image(kWidth, kHeight, livery.body);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Texel& texel = texels_[static_cast<size_t>(y) * kWidth + x];
      if (texel.chart < 0) continue;
      const Vec3 colour = ColourOf(texel, livery, art);
      image.Set(x, y, {colour.r, colour.g, colour.b, 1});
    }
  }
  // Counts up to White, so a Paint placed after it would get no swatch.
  for (int paint = 0; paint <= static_cast<int>(Paint::White); ++paint)
    FillSwatch(image, static_cast<Paint>(paint), PaintOf(static_cast<Paint>(paint), livery));
  PaintCells(image, false);
  return image;
}

ImageData SkinPainter::PaintMask(bool matt) const {
  ImageData image(kWidth, kHeight, {0, 0, matt ? 0.55f : 0, 1});
  FillSwatch(image, Paint::Metal, {0.3f, 0, 0, 1});
  FillSwatch(image, Paint::Dark, {0, 0, 0.6f, 1});
  FillSwatch(image, Paint::Rubber, {0, 0, 1, 1});
  PaintCells(image, true);
  return image;
}

ImageData SkinPainter::PaintShadow() const {
  constexpr int kDrawn = 512, kSoftened = 48, kSize = 128;
  const Vec2 extent = ShadowSize(bounds_);
  const MeshData mesh = model_.Exterior();
  ImageData image(kDrawn, kDrawn, kTransparent);
  const auto project = [&](size_t index) {
    const Vec3 position = mesh.positions[mesh.indices[index]];
    // Negating z puts the nose at row 0, and dividing by the extent maps the model's origin to the
    // middle, 256.
    return (Vec2(position.x, -position.z) / extent + 0.5f) * static_cast<float>(kDrawn);
  };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    RasterizeTriangle(project(i), project(i + 1), project(i + 2), kDrawn, kDrawn,
                      [&](int x, int y, Vec3) { image.Set(x, y, kBlack); });
  }
  // The detour through 48 pixels throws away fine detail, which leaves the silhouette with a soft
  // edge.
  return image.Resized(kSoftened, kSoftened).Resized(kSize, kSize);
}

}  // namespace kv::bake
