#pragma once

#include "engine/assets/asset_store.h"

namespace kv {

/// The packaged resources: the files below "resources" in the data folder, by path without extension.
class Resources {
 public:
  template <class T>
  static Asset<T> Load(std::string_view name) {
    return Store().Load<T>(name);
  }
  static AssetStore& Store();
  /// The application's read-only data folder, without a closing slash.
  static const std::string& DataFolder();
  /// Releases every cached asset, here and in the open bundles, that nothing references.
  static void CollectGarbage();

  /// The engine calls this at its start.
  static void Mount(const std::string& dataFolder);
};

}  // namespace kv
