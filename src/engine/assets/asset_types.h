#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/files.h"

namespace kv {

class AssetStore;

/// Assets are shared-owned: unloading never leaves a dangling pointer. As a field, content gives the asset's name
/// without extension (looked up in the same bundle, then in the packaged resources), or a record's fields inline.
template <class T>
using Asset = std::shared_ptr<T>;

/// What a decoder is given.
struct AssetFile {
  /// As it was asked for, without extension.
  std::string name;
  /// For messages.
  std::string path;
  Bytes bytes;
  AssetStore& store;
};

/// A file as it stands (".txt", ".csv" or ".bin").
struct TextAsset {
  std::string text;
};

/// How one type of asset is made. Decoders run on any thread and throw when a file is damaged.
struct AssetType {
  std::string_view name;
  std::vector<std::string> extensions;
  std::function<std::shared_ptr<void>(const AssetFile&)> decode;
  /// Set for types that content may also write inline.
  std::function<std::shared_ptr<void>(const Data&, Loader&, AssetStore&)> fromData;
};

void RegisterAssetType(AssetType type);
const AssetType* FindAssetType(std::string_view name);
/// The first type registered for an extension such as ".png".
const AssetType* FindAssetTypeByExtension(std::string_view extension);

/// Registers a type that is decoded from a file, such as `RegisterAsset<Texture>({".png"}, &Texture::Decode)`.
template <class T, class Decode>
void RegisterAsset(std::vector<std::string> extensions, Decode decode) {
  RegisterAssetType({TypeName<T>(), std::move(extensions), std::move(decode), {}});
}

/// Registers a type with a field list, which is read from a ".json" file or written inline.
template <class T>
void RegisterRecordAsset() {
  const auto fromData = [](const Data& data, Loader& loader, AssetStore& /*store*/) {
    auto record = std::make_shared<T>();
    LoadField(*record, data, loader);
    return record;
  };
  RegisterAssetType({TypeName<T>(), {".json"}, {}, fromData});
}

}  // namespace kv
