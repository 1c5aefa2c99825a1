#pragma once

#include "engine/assets/bundle.h"

namespace kv {

/// The one place that opens asset bundles, each once. Paths are absolute, with or without ".resource". Nothing throws:
/// what is missing is empty, and is logged in a debug build only; a damaged file is always an error.
class KVAssetBundle {
 public:
  KVAssetBundle() = delete;

  static std::shared_ptr<Bundle> GetAssetBundle(std::string_view assetBundlePath);

  template <class T>
  static Asset<T> LoadAssetFromAssetBundle(std::string_view assetBundlePath, std::string_view assetName) {
    const std::shared_ptr<Bundle> bundle = BundleWith(assetBundlePath, assetName);
    return bundle ? bundle->Load<T>(assetName) : nullptr;
  }

  /// Null, and no callback, without a bundle or a name. A missing asset completes empty.
  template <class T>
  static std::shared_ptr<AssetRequest<T>> LoadAssetFromAssetBundleAsync(
      std::string_view assetBundlePath, std::string_view assetName,
      std::function<void(const AssetRequest<T>&)> onAssetLoaded) {
    const std::shared_ptr<Bundle> bundle = GetAssetBundle(assetBundlePath);
    return bundle && !assetName.empty() ? bundle->LoadAsync<T>(assetName, std::move(onAssetLoaded)) : nullptr;
  }

  static void UnloadAssetBundle(std::string_view assetBundlePath);
  static void UnloadAllAssetBundles();

 private:
  /// The bundle, if it holds the asset.
  static std::shared_ptr<Bundle> BundleWith(std::string_view assetBundlePath, std::string_view assetName);

  /// The engine owns a bundle until it is unloaded.
  static inline std::map<std::string, std::weak_ptr<Bundle>> assetBundles;
};

}  // namespace kv
