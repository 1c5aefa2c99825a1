/*
 * Renders the camera into a texture as large as the picture is on screen, and makes a new texture
 * only when that size changes.
 */
#include "menus/location/camera_picture.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets.h"

namespace kv {

void CameraPicture::Describe(Fields& fields) { KV_REQUIRED(camera); }

void CameraPicture::OnLateUpdate() {
  camera->SetEnabled(true);
  const UiFrame frame = UiFrame::Of(Owner());
  // Whole pixels, and at least 1 by 1, so that a collapsed rect still gives a usable texture size.
  const Vec2 pixels = glm::max(glm::round(frame.ScreenBounds(frame.rect).Size()), 1.0f);
  if (camera->targetTexture && camera->targetTexture->Size() == pixels) return;
  camera->targetTexture = Texture::ForRendering(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  Get<RawImage>()->texture = camera->targetTexture;
}

void CameraPicture::OnDisable() {
  if (camera) camera->SetEnabled(false);
}

}  // namespace kv
