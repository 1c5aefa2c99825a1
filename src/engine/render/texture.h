#pragma once

#include <string>

#include "engine/assets/asset_types.h"
#include "engine/assets/image_data.h"
#include "engine/render/gpu_handle.h"

namespace kv {

/// A picture to draw with (".png" or ".jpg"). It needs no graphics context until it is drawn. How it is filtered and
/// wrapped is up to the shader that samples it.
class Texture {
 public:
  /// A picture from a file at least this large gives up its pixels once the driver has them.
  static constexpr size_t kLargePictureBytes = 1024 * 1024;

  explicit Texture(ImageData image, std::string name = "");
  /// An empty picture for a camera to draw into.
  static Asset<Texture> ForRendering(int width, int height);
  static Asset<Texture> Decode(const AssetFile& file);

  const std::string& Name() const { return name_; }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  Vec2 Size() const { return Vec2(Width(), Height()); }
  /// Whether it is a large picture from a file, which gives up its pixels once the driver has them.
  bool GivesUpPixels() const {
    return fromFile_ && static_cast<size_t>(Width()) * Height() * sizeof(uint32_t) >= kLargePictureBytes;
  }
  /// The pixels of a small picture from a file, which it never gives up or changes, so any thread may read them; else
  /// null.
  const ImageData* FilePixels() const { return fromFile_ && !GivesUpPixels() ? &image_ : nullptr; }

  /// Replaces the pixels under `patch`, whose top left corner goes to (x, y). Only for a texture made in code.
  void Update(const ImageData& patch, int x, int y);
  /// Replaces the whole picture, of any size.
  void Replace(ImageData image);

 private:
  friend class Device;

  std::string name_;
  mutable ImageData image_;
  bool fromFile_ = false;
  mutable GpuHandle handle_;
  mutable int firstStaleRow_ = 0;
  mutable int endStaleRow_ = 0;
  mutable bool hasMipmaps_ = false;
};

}  // namespace kv
