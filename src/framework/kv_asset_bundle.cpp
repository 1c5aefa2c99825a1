/*
 * Opens bundles and remembers them by a normalised path, so that repeated requests share one
 * bundle. The map holds weak references, which do not keep a bundle alive. BundleWith adds the
 * check that an asset is there before it is loaded.
 */
#include "framework/kv_asset_bundle.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace kv {
namespace {

// Both spellings of a path give one key. Applying it twice changes nothing, which BundleWith
// relies on when it passes its key on.
std::string KeyOf(std::string_view path) {
  return fmt::format("{}{}", path, path.ends_with(Bundle::kExtension) ? "" : Bundle::kExtension);
}

void LogInDebugBuild(std::string_view line) {
  if (Application::IsDebugBuild()) LogError("[KVAssetBundle] {}", line);
}

}  // namespace

std::shared_ptr<Bundle> KVAssetBundle::GetAssetBundle(std::string_view assetBundlePath) {
  const std::string key = KeyOf(assetBundlePath);
  if (const auto cached = assetBundles.find(key); cached != assetBundles.end()) {
    // An expired entry falls through to a new opening, which overwrites it.
    if (auto bundle = cached->second.lock()) return bundle;
  }
  try {
    if (auto bundle = Bundle::Open(key)) {
      assetBundles[key] = bundle;
      return bundle;
    }
    LogInDebugBuild("error ao carregar asset bundle: " + key);
  } catch (const std::exception& failure) {
    LogError("[KVAssetBundle] error ao carregar asset bundle: {}", failure.what());
  }
  return nullptr;
}

std::shared_ptr<Bundle> KVAssetBundle::BundleWith(std::string_view assetBundlePath, std::string_view assetName) {
  const std::string key = KeyOf(assetBundlePath);
  std::shared_ptr<Bundle> bundle = GetAssetBundle(key);
  if (bundle && bundle->Contains(assetName)) return bundle;
  if (!bundle) {
    LogInDebugBuild(fmt::format("asset bundle is NULL: {} path: {}", assetName, key));
  } else if (!assetName.empty()) {
    LogInDebugBuild(fmt::format("asset name: {} não existe para o path: {}", assetName, key));
  }
  return nullptr;
}

void KVAssetBundle::UnloadAssetBundle(std::string_view assetBundlePath) {
  // The entry leaves the map first, so the next request opens the file anew. An unknown path only
  // collects garbage.
  if (const auto cached = assetBundles.extract(KeyOf(assetBundlePath))) {
    if (const auto bundle = cached.mapped().lock()) bundle->Unload();
  }
  Resources::CollectGarbage();
}

void KVAssetBundle::UnloadAllAssetBundles() {
  Bundle::UnloadAll();
  assetBundles.clear();
}

}  // namespace kv
