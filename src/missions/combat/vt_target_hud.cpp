/*
 * Puts an image over a position in the scene, held inside a screen area less a margin.
 */
#include "missions/combat/vt_target_hud.h"

#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace kv {

void VTTargetHUD::OnCreate() {
  MyImg = Get<Image>();
  MyImg->SetEnabled(false);
}

void VTTargetHUD::ToggleTarget(bool value, const Vec3& targetPosition) {
  constexpr float kMargin = 20;
  if (!MyImg) return;
  MyImg->SetEnabled(value);
  if (!value) return;
  const Vec3 projected = Camera::Main()->WorldToScreenPoint(targetPosition);
  const Rect area = screen->LocalRect();
  // A point behind the camera projects mirrored and with negative depth; the sign turns it back to
  // the correct side.
  const Vec2 fromCenter = (screen->ScreenToLocal(projected) - area.Center()) * Sign(projected.z);
  const Vec2 reach = area.Size() / 2.0f - kMargin;
  MyImg->Transform()->SetScreenPosition(screen->LocalToScreen(area.Center() + glm::clamp(fromCenter, -reach, reach)));
}

}  // namespace kv
