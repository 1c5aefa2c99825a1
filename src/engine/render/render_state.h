#pragma once

namespace kv {

enum class BlendMode { Off, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode { Back, Front, Off };

/// Lower queues are drawn first: front to back before the sky, back to front from it on.
struct RenderQueue {
  static constexpr int kSolid = 2000;
  static constexpr int kSky = 2900;
  static constexpr int kTransparent = 3000;
};

/// When a surface is drawn and how it meets what is already there.
struct RenderState {
  int queue = RenderQueue::kSolid;
  BlendMode blend = BlendMode::Off;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  bool depthTest = true;
  /// Of two surfaces in one plane, the one with the higher offset shows.
  float depthOffset = 0;
};

}  // namespace kv
