/*
 * Loads and releases scenery on demand. NearCameraSwitch turns the camera's distance into two
 * actions, while TreeArea and SpawnBuildings offer Show and Hide, the first for a mesh loaded in
 * the background and the second for an instance made at once.
 */
#include "world/streaming/scenery/nearby_scenery.h"

#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/template.h"
#include "framework/kv_asset_bundle.h"

namespace kv {

void NearCameraSwitch::OnUpdate() {
  // Leaving takes a little more, so that a camera on the border doesn't switch to and fro.
  constexpr float kLeavingShare = 1.1f;
  const Camera* camera = Camera::Main();
  if (!camera) return;
  // With a distance of 1000 m, the camera arrives within 1000 m and leaves at 1100 m.
  const bool near = Distance(camera->Owner()->Position(), Owner()->Position()) < distance * (near_ ? kLeavingShare : 1);
  // Raises an action only on a change. The state starts as far, so a camera that is far from the
  // beginning raises nothing.
  if (near != std::exchange(near_, near)) (near ? onNear : onFar).Raise();
}

void TreeArea::Show() {
  if (req) return;
  // Stops an unload still waiting from an earlier Hide, which would take the new mesh away.
  StopAllRoutines();
  const auto onLoaded = [self = Ref<TreeArea>(this)](const AssetRequest<Mesh>& finished) {
    // Hide lets go of the request, so a result that arrives after it is ignored.
    if (!self || self->req.get() != &finished) return;
    if (self->mFilter) self->mFilter->mesh = finished.asset;
    self->req.reset();
  };
  req = UseAssetBundle ? KVAssetBundle::LoadAssetFromAssetBundleAsync<Mesh>(
                             Resources::DataFolder() + "/world_files/common", MeshName, onLoaded)
                       : Resources::Store().LoadAsync<Mesh>(MeshName, onLoaded);
}

void TreeArea::Hide() {
  // A load still pending is simply given up.
  if (std::exchange(req, nullptr) || !mFilter) return;
  if (UseAssetBundle) mFilter->mesh.reset();
  StartRoutine(UnloadLater());
}

Routine TreeArea::UnloadLater() {
  // Areas that are hidden together are unloaded in different frames.
  constexpr float kLongestWait = 2;
  co_await RealSeconds(Random::Range(0, kLongestWait));
  mFilter->mesh.reset();
}

void TreeArea::Reset() {
  auto* renderer = Get<MeshRenderer>();
  // The name is read from the mesh just taken out. Without a mesh the stored name stays, so a
  // second call doesn't lose it.
  if (renderer && renderer->mesh) MeshName = std::exchange(renderer->mesh, nullptr)->Name();
}

void SpawnBuildings::Show() {
  if (!instanceObj) Instance();
}

void SpawnBuildings::Hide() { Destroy(std::exchange(instanceObj, nullptr).Get()); }

void SpawnBuildings::Instance() {
  const std::string name = cityName + "/" + Owner()->Name();
  instanceObj = Instantiate(name, Owner());
  if (!instanceObj) return LogError("There is no template \"{}\"", name);
  // Puts the instance at its parent's origin, whatever position the template has.
  instanceObj->SetLocalPosition(Vec3(0));
}

}  // namespace kv
