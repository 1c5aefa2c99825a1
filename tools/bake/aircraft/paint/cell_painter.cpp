/*
 * Paints the small fixed pictures of the atlas, such as fans, hubs and cabin windows. PaintCells
 * gives each cell a fresh canvas from -1 to 1, lets one of the drawing functions fill it and
 * pastes the result at the cell's corner. The same function serves the colour image and the mask,
 * so both land in the same place.
 */
#include "bake/aircraft/paint/skin_painter.h"

namespace kv::bake {
namespace {

void DrawFan(PaintCanvas& canvas) {
  canvas.Clear(Color::Hex(0x0e1013));
  // Twenty blades, 18 degrees apart. Each is 11 degrees wide outside and leans 14 degrees from
  // root to tip, so 7 degrees of dark show between neighbours.
  for (float angle = 0; angle < 360; angle += 18) {
    canvas.Polygon({OnDial({}, 0.25f, angle), OnDial({}, 0.7f, angle + 14), OnDial({}, 0.96f, angle + 14),
                    OnDial({}, 0.96f, angle + 25), OnDial({}, 0.7f, angle + 25), OnDial({}, 0.25f, angle + 13)},
                   Color::Hex(0x4b525c));
  }
  // Covers the blade roots, which start at 0.25. The spiral comes later and stays inside, reaching
  // 400 / 1800 = 0.22.
  canvas.Disc({}, 0.3f, Color::Hex(0x24282e));
  std::vector<Vec2> spiral;
  for (float angle = 0; angle < 420; angle += 20) spiral.push_back(OnDial({}, angle / 1800, angle));
  canvas.Line(spiral, 0.045f, kWhite);
}

void DrawRadial(PaintCanvas& canvas) {
  canvas.Clear(Color::Hex(0x0c0d0f));
  // Nine stacks of seven arcs, each 26 degrees wide with a gap of 14.
  for (float angle = 0; angle < 360; angle += 40) {
    for (float radius = 0.45f; radius < 0.95f; radius += 0.08f)
      canvas.Arc({}, radius, angle - 13, angle + 13, 0.05f, Color::Hex(0x5b6068));
  }
  canvas.Disc({}, 0.38f, Color::Hex(0x7d848c));
}

void DrawHub(PaintCanvas& canvas) {
  canvas.Clear(Color::Hex(0x26272a));
  canvas.Disc({}, 0.9f, Color::Hex(0xb9bec5));
  canvas.Arc({}, 0.74f, 0, 360, 0.07f, Color::Hex(0x80868e));
  for (float angle = 0; angle < 360; angle += 72) canvas.Disc(OnDial({}, 0.47f, angle), 0.13f, Color::Hex(0x30343a));
  canvas.Disc({}, 0.2f, Color::Hex(0x5a6068));
}

void DrawCabinWindow(PaintCanvas& canvas, bool mask) {
  // Nearly clear, not clear, so that filtering blends towards a dark colour.
  canvas.Clear(mask ? kBlack : Color::Hex(0x303840, 0.01f));
  if (!mask) canvas.RoundedBox({}, {0.71f, 0.79f}, 0.29f, Color::Hex(0x9aa3ad, 0.7f));
  // Drawn over the frame, and with the same box in both passes so that the mask matches the pane.
  canvas.RoundedBox({}, {0.61f, 0.71f}, 0.25f, mask ? Color{0.6f, 1, 0, 1} : Color::Hex(0x141e2b));
}

void DrawCargoDoor(PaintCanvas& canvas, bool mask) {
  if (mask) return canvas.Clear(kBlack);
  // Unlike the other pictures, this one does not clear the canvas in the colour pass.
  canvas.RoundedBox({}, {1.8f, 1.8f}, 0.1f, Color::Hex(0x3a4048, 0.65f), 0.035f);
  for (float x = -0.6f; x < 0.7f; x += 0.4f)
    canvas.RoundedBox({x, -0.76f}, {0.14f, 0.06f}, 0, Color::Hex(0x3a4048, 0.7f));
}

}  // namespace

void PaintCells(ImageData& atlas, bool mask) {
  // Window and door draw their own masks; the rest share one flat value. The last branch takes
  // whatever is left, so a new cell needs a test of its own as well as a place in this list.
  for (Cell cell : {Cell::Fan, Cell::Radial, Cell::Hub, Cell::CabinWindow, Cell::CargoDoor}) {
    PaintCanvas canvas({-1, -1, 2, 2}, PaintAtlas::kCellSize / 2.0f);
    if (cell == Cell::CabinWindow)
      DrawCabinWindow(canvas, mask);
    else if (cell == Cell::CargoDoor)
      DrawCargoDoor(canvas, mask);
    else if (mask)
      canvas.Clear({0, 0, 0.8f, 1});
    else if (cell == Cell::Fan)
      DrawFan(canvas);
    else if (cell == Cell::Radial)
      DrawRadial(canvas);
    else
      DrawHub(canvas);
    const Vec2 corner = PaintAtlas::CornerOf(cell);
    atlas.Paste(canvas.ToImage(), static_cast<int>(corner.x), static_cast<int>(corner.y));
  }
}

}  // namespace kv::bake
