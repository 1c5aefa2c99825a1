#pragma once

#include "engine/assets/asset_store.h"

namespace kv {

/// A zip file of assets. It stays open, with its cache, until it is unloaded.
class Bundle : public AssetStore {
 public:
  static constexpr std::string_view kExtension = ".resource";

  /// Empty when there is no such file. Throws a `ContentError` that names the file when it is damaged.
  static std::shared_ptr<Bundle> Open(const std::string& path);
  static std::vector<std::shared_ptr<Bundle>> Opened();
  static void UnloadAll();
  /// Lets go of every asset; those still in use live on with their users.
  void Unload();

  /// The bytes of a bundle with these files (names with extensions), the same for the same input.
  static Bytes Pack(const std::map<std::string, Bytes>& files);

 protected:
  using AssetStore::AssetStore;
};

}  // namespace kv
