#pragma once

#include <atomic>
#include <mutex>

#include "engine/assets/asset_types.h"

namespace kv {

/// An asset that is being loaded in the background.
template <class T>
struct AssetRequest {
  bool done = false;
  /// Empty when it is missing or damaged.
  Asset<T> asset;
};

/// A set of asset files, and the cache of what was made from them. Loading is safe from any thread.
class AssetStore : public std::enable_shared_from_this<AssetStore> {
 public:
  virtual ~AssetStore() = default;

  /// Empty without a word when the asset is missing; empty with an error that names the file when it is damaged.
  template <class T>
  Asset<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(Load(TypeName<T>(), name));
  }
  /// Decodes on a worker (a template together with the assets that it names) and calls back on the main loop.
  template <class T>
  std::shared_ptr<AssetRequest<T>> LoadAsync(std::string_view name,
                                             std::function<void(const AssetRequest<T>&)> onLoaded = {}) {
    auto request = std::make_shared<AssetRequest<T>>();
    LoadInBackground(TypeName<T>(), name, [request, onLoaded](const std::shared_ptr<void>& asset) {
      *request = {true, std::static_pointer_cast<T>(asset)};
      if (onLoaded) onLoaded(*request);
    });
    return request;
  }
  std::shared_ptr<void> Load(std::string_view type, std::string_view name);
  /// The asset if it is decoded already, else null; it loads nothing.
  template <class T>
  Asset<T> Cached(std::string_view name) {
    return std::static_pointer_cast<T>(Cached(TypeName<T>(), name));
  }
  std::shared_ptr<void> Cached(std::string_view type, std::string_view name);

  /// Whether there is an asset of this name, of any type.
  bool Contains(std::string_view name) const;
  /// The names of the assets that start with `prefix`, sorted, without extensions.
  std::vector<std::string> List(std::string_view prefix = "") const;
  /// Every file, with its extension, sorted.
  const std::vector<std::string>& Files() const { return files_; }
  bool HasFile(std::string_view file) const;
  virtual std::optional<Bytes> Read(const std::string& file) const = 0;
  const std::string& Path() const { return path_; }

  /// How far `Prefetch` follows the records that a record names.
  enum class Reach {
    /// Every record named, and the records they name: all that the objects may load later.
    Everything,
    /// Only the fragments that a template includes: what building it loads at once.
    Built,
  };
  /// Decodes the assets that the texts in `data` name, so that instantiating it finds them ready.
  void Prefetch(const Data& data, std::atomic<float>* progress = nullptr, Reach reach = Reach::Everything);
  /// Drops the cached assets that nothing else holds; true when there were any.
  bool ReleaseUnused();

 protected:
  AssetStore(std::string path, std::vector<std::string> files);
  void StopCaching();

 private:
  void LoadInBackground(std::string_view type, std::string_view name,
                        std::function<void(const std::shared_ptr<void>&)> onLoaded);
  std::shared_ptr<void> Decode(const AssetType& type, std::string_view name, const std::string& file);

  std::string path_;
  std::vector<std::string> files_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<void>> cache_;
  bool caching_ = true;
};

/// Reads fields whose assets come from one store, or else from the packaged resources.
class AssetLoader : public Loader {
 public:
  /// `store` may be null.
  AssetLoader(std::string_view file, AssetStore* store) : Loader(file), store_(store) {}
  std::shared_ptr<void> LoadAsset(std::string_view type, const Data& data) override;

 private:
  AssetStore* store_;
};

}  // namespace kv
