#pragma once

#include "engine/assets/image_data.h"

// The tiling pictures that every city's shaders use.
namespace kv::bake {

/// Slopes of small bumps or waves (red, green), the grain of the ground (blue) and tree crowns (alpha).
ImageData PaintGroundDetail();
/// Dense blocks above suburban ones, relative to their average colours; alpha is the light of the street lamps.
ImageData PaintStreetPattern();
/// Where the windows are (red), how brightly each is lit at night (green) and its tint (blue); alpha is the
/// panes of a glass wall.
ImageData PaintFacade();
/// A broadleaf tree, a palm, a conifer and a bush side by side, to be multiplied by twice a leaf colour.
ImageData PaintTrees();

}  // namespace kv::bake
