// The globe of the location screen, and the pins of the airport map.

#include <stdexcept>

#include "bake/city/land/noise.h"
#include "bake/environment/paint.h"
#include "bake/menus/menu_set.h"
#include "engine/core/files.h"
#include "menus/location/earth_canvas_managers.h"

namespace kv::bake {
namespace {

constexpr const char* kEarthPicture = "/usr/share/xplanet/images/earth.jpg";

/// Of radius 1, for a picture whose middle is latitude and longitude 0.
MeshData Sphere() {
  // Twice as many columns as rows, since longitude spans 360 degrees and latitude 180. The first
  // and last columns share their places but have u = 0 and u = 1, so the picture doesn't run
  // backwards across the seam.
  constexpr int kRows = 32;
  MeshData mesh;
  for (int row = 0; row <= kRows; ++row) {
    for (int column = 0; column <= 2 * kRows; ++column) {
      const Vec2 uv = Vec2(column, row) / Vec2(2 * kRows, kRows);
      // The picture's top row is latitude 90 and its left edge longitude -180; uv (0.75, 0.25) is
      // latitude 45, longitude 90.
      const Vec3 direction = GlobeDirection(90 - 180 * uv.y, 360 * uv.x - 180);
      AddVertex(mesh, {direction, direction, uv});
    }
  }
  JoinRows(mesh, 2 * kRows + 1);
  return mesh;
}

/// The photograph is dark, so its land is lifted and its seas are painted anew.
ImageData Earth() {
  const auto file = ReadFile(kEarthPicture);
  if (!file) throw std::runtime_error(std::string(kEarthPicture) + " is missing: install xplanet-images");
  const ImageData photograph = ImageData::Decode(*file);
  // Shrinking and enlarging again is a cheap wide blur, which carries the brightness of land out
  // over the nearby sea.
  const ImageData blurred = photograph.Resized(256, 128).Resized(photograph.width, photograph.height);
  return PaintPixels(photograph.width, photograph.height, [&](Vec2 uv) {
    const glm::ivec2 pixel(uv * Vec2(photograph.width, photograph.height));
    const Vec3 seen(photograph.Get(pixel.x, pixel.y).ToVec4());
    // Water is where blue leads both other channels; ice and cloud, nearly grey, stay with the
    // land.
    const float water = Ramp(0.0f, 0.07f, seen.b - std::max(seen.r, seen.g));
    // The blurred green brightens a broad belt along the shore, the pixel's own green adds the
    // finer detail.
    const float coast = Ramp(0.03f, 0.3f, blurred.Get(pixel.x, pixel.y).g) * 0.7f + Ramp(0.1f, 0.45f, seen.g);
    const Vec3 sea = Lerp(Rgb(0x12498c), Rgb(0x2a9cc4), coast + 0.12f * FractalNoise(uv * Vec2(16, 8), 4, 3, 0.5f, 16));
    // Powers below 1 lift dark values, green the most: 0.25 becomes 0.38 in red, 0.41 in green and
    // 0.35 in blue.
    return Vec4(Lerp(glm::pow(seen, Vec3(0.7f, 0.64f, 0.76f)), sea, water), 1);
  });
}

/// An amber disc one unit across that bears a shape, given by its right half.
MeshData Pin(const MeshData& rightHalf) {
  // The tops are stepped at 0.014, 0.017 and 0.02, so the amber disc shows above the white one,
  // which is left as a rim, and the shape above both.
  Structure pin;
  pin.Add(Cylinder({}, kUp * 0.014f, 0.62f, 0.62f, 32), Vec3(1));
  pin.Add(Cylinder({}, kUp * 0.017f, 0.55f, 0.55f, 32), Rgb(0xffb938));
  pin.Add(WithMirrorImage(rightHalf), Rgb(0x0a1220));
  return pin.mesh;
}

MeshData Flat(std::vector<Vec2> outline) { return Extrude(std::move(outline), 0, 0.02f); }

}  // namespace

void BakeGlobe(Output& output) {
  WriteMenuMesh(output, "globe", Sphere());
  output.WriteResource("textures/menus/earth.jpg", Earth().EncodeJpeg(92));
  // The outline starts and ends on x = 0, where the mirrored half meets it.
  WriteMenuMesh(output, "pin_aeroplane",
                Pin(Flat({{0, 0.44f},
                          {0.06f, 0.36f},
                          {0.06f, 0.14f},
                          {0.42f, -0.08f},
                          {0.42f, -0.17f},
                          {0.06f, -0.05f},
                          {0.05f, -0.27f},
                          {0.17f, -0.36f},
                          {0.17f, -0.42f},
                          {0, -0.38f}})));
  MeshData helicopter = Flat({{0, 0.32f},
                              {0.1f, 0.24f},
                              {0.13f, 0.05f},
                              {0.04f, -0.14f},
                              {0.03f, -0.37f},
                              {0.13f, -0.38f},
                              {0.13f, -0.44f},
                              {0, -0.44f}});
  // One rotor blade that already crosses the axis; its mirror image in Pin makes the second, and
  // together they form an X.
  Append(helicopter, Flat(Strip::Between({-0.3f, -0.22f}, {0.3f, 0.38f}, 0.06f).Corners()));
  WriteMenuMesh(output, "pin_helicopter", Pin(helicopter));
}

}  // namespace kv::bake
