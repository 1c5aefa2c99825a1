#include "engine/assets/asset_store.h"

#include <algorithm>
#include <set>

#include "engine/assets/image_data.h"
#include "engine/assets/resources.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/core/text.h"

namespace kv {
namespace {

constexpr std::string_view kDataExtension = ".json";
/// Records that name one another deeper than this are taken to form a circle.
constexpr int kMaxNesting = 16;
constexpr std::string_view kIncludeKey = "include";

/// A key that holds a sprite, such as "sprite", "lockedSprites" or "loadingSprite".
bool NamesSprites(std::string_view key) { return ToLower(key).find("sprite") != std::string::npos; }

/// A key such as "text" or "auxText" holds words, or a key that the object looks up, never an asset, even when the
/// words match an asset's name: an achievement about an aircraft names it, and must not load it.
bool NamesWords(std::string_view key) { return ToLower(key).ends_with("text"); }

/// The texts in `data`, and apart those under a key that holds sprites, which are wanted as pixels, not textures, and
/// the fragments that a template includes.
struct Texts {
  std::set<std::string> all;
  std::set<std::string> sprites;
  std::set<std::string> included;

  void Collect(const Data& data, bool underSprite = false) {
    if (data.IsText()) (underSprite ? sprites : all).insert(data.AsText());
    if (const Data* include = data.IsMap() ? data.Find(kIncludeKey) : nullptr; include && include->IsText())
      included.insert(include->AsText());
    for (const Data& item : data.Items()) Collect(item, underSprite);
    for (const auto& [key, value] : data.Members()) {
      if (key != "name" && !NamesWords(key)) Collect(value, underSprite || NamesSprites(key));
    }
  }
};

/// The file that holds the asset `name`, whatever its extension, or null.
const std::string* FindFile(const std::vector<std::string>& files, std::string_view name) {
  const std::string stem = std::string(name) + '.';
  for (auto file = std::ranges::lower_bound(files, stem); file != files.end() && file->starts_with(stem); ++file) {
    if (WithoutExtension(*file) == name) return &*file;
  }
  return nullptr;
}

/// The data of a ".json" file; null when it is damaged, which loading it will report.
Data Peek(const AssetStore& store, const std::string& file) {
  try {
    return Data::Parse(store.Read(file).value_or("null"));
  } catch (const ContentError&) {
    return {};
  }
}

std::string KeyOf(std::string_view type, std::string_view name) { return fmt::format("{} {}", type, name); }

}  // namespace

AssetStore::AssetStore(std::string path, std::vector<std::string> files)
    : path_(std::move(path)), files_(std::move(files)) {
  std::ranges::sort(files_);
}

std::shared_ptr<void> AssetStore::Load(std::string_view type, std::string_view name) {
  const AssetType* assetType = FindAssetType(type);
  if (!assetType) {
    LogError("{}: {} is no registered type of asset", name, type);
    return nullptr;
  }
  const std::string key = KeyOf(type, name);
  if (std::shared_ptr<void> cached = Cached(type, name)) return cached;
  for (const std::string& extension : assetType->extensions) {
    const std::string file = std::string(name) + extension;
    if (!HasFile(file)) continue;
    std::shared_ptr<void> asset = Decode(*assetType, name, file);
    const std::lock_guard lock(mutex_);
    // Another thread may have been quicker.
    return asset && caching_ ? cache_.try_emplace(key, asset).first->second : asset;
  }
  return nullptr;
}

std::shared_ptr<void> AssetStore::Cached(std::string_view type, std::string_view name) {
  const std::lock_guard lock(mutex_);
  const auto cached = cache_.find(KeyOf(type, name));
  return cached == cache_.end() ? nullptr : cached->second;
}

std::shared_ptr<void> AssetStore::Decode(const AssetType& type, std::string_view name, const std::string& file) {
  thread_local int nesting = 0;
  const std::string path = fmt::format("{}/{}", path_, file);
  std::shared_ptr<void> asset;
  ++nesting;
  try {
    if (nesting > kMaxNesting) throw ContentError("it refers to itself");
    std::optional<Bytes> bytes = Read(file);
    if (!bytes) throw ContentError("it can't be read");
    if (type.decode) {
      asset = type.decode({std::string(name), path, std::move(*bytes), *this});
    } else {
      AssetLoader loader(path, this);
      asset = type.fromData(Data::Parse(*bytes), loader, *this);
      loader.LogFaults();
    }
  } catch (const std::exception& failure) {
    LogError("{}: {}", path, failure.what());
  }
  --nesting;
  return asset;
}

void AssetStore::LoadInBackground(std::string_view type, std::string_view name,
                                  std::function<void(const std::shared_ptr<void>&)> onLoaded) {
  auto asset = std::make_shared<std::shared_ptr<void>>();
  Jobs::Run(
      [store = shared_from_this(), type, name = std::string(name), asset] {
        store->Prefetch(name);
        *asset = store->Load(type, name);
      },
      [asset, onLoaded = std::move(onLoaded)] { onLoaded(*asset); });
}

void AssetStore::Prefetch(const Data& data, std::atomic<float>* progress, Reach reach) {
  Texts texts;
  texts.Collect(data);
  std::set<std::string> seen = texts.all;
  seen.insert(texts.sprites.begin(), texts.sprites.end());
  const std::set<std::string> named = seen;
  std::vector<std::string> names(seen.begin(), seen.end());
  std::vector<std::pair<const AssetType*, std::string>> assets;
  const AssetType* pixels = FindAssetType(TypeName<ImageData>());
  for (size_t index = 0; index < names.size(); ++index) {
    const std::string name = names[index];
    const std::string* file = FindFile(files_, name);
    // A material names its shader without the folder, and the shader brings pictures of its own.
    if (!file && Contains("shaders/" + name)) names.push_back("shaders/" + name);
    if (!file) continue;
    if (file->ends_with(kDataExtension)) {
      if (reach == Reach::Built && !named.contains(name) && !texts.included.contains(name)) continue;
      Texts inner;
      inner.Collect(Peek(*this, *file));
      texts.sprites.insert(inner.sprites.begin(), inner.sprites.end());
      texts.all.insert(inner.all.begin(), inner.all.end());
      texts.included.insert(inner.included.begin(), inner.included.end());
      for (const std::set<std::string>* found : {&inner.all, &inner.sprites}) {
        std::ranges::copy_if(*found, std::back_inserter(names),
                             [&](const auto& text) { return seen.insert(text).second; });
      }
    } else if (const AssetType* type = FindAssetTypeByExtension(std::string_view(*file).substr(name.size()))) {
      if (data.IsText() && index == 0) continue;
      // A sprite decoded as a texture would be decoded again as pixels when it is large.
      const bool sprite = pixels && texts.sprites.contains(name) &&
                          std::ranges::count(pixels->extensions, std::string_view(*file).substr(name.size())) > 0;
      if (sprite) assets.emplace_back(pixels, name);
      if (!sprite || texts.all.contains(name)) assets.emplace_back(type, name);
    }
  }
  ForEachInParallel(assets.size(), [&](size_t index) {
    Load(assets[index].first->name, assets[index].second);
    if (progress) *progress += 1 / static_cast<float>(assets.size() + 1);
  });
}

bool AssetStore::Contains(std::string_view name) const { return FindFile(files_, name) != nullptr; }

bool AssetStore::HasFile(std::string_view file) const { return std::binary_search(files_.begin(), files_.end(), file); }

std::vector<std::string> AssetStore::List(std::string_view prefix) const {
  std::set<std::string> names;
  for (const std::string& file : files_) {
    if (file.starts_with(prefix)) names.emplace(WithoutExtension(file));
  }
  return {names.begin(), names.end()};
}

bool AssetStore::ReleaseUnused() {
  const std::lock_guard lock(mutex_);
  return std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0;
}

void AssetStore::StopCaching() {
  const std::lock_guard lock(mutex_);
  caching_ = false;
  cache_.clear();
}

std::shared_ptr<void> AssetLoader::LoadAsset(std::string_view type, const Data& data) {
  if (data.IsNull()) return nullptr;
  AssetStore& store = store_ ? *store_ : Resources::Store();
  const AssetType* assetType = FindAssetType(type);
  if (data.IsMap() && assetType && assetType->fromData) return assetType->fromData(data, *this, store);
  if (!Expect(data.IsText(), fmt::format("the name of a {}", type), data)) return nullptr;
  const std::string& name = data.AsText();
  std::shared_ptr<void> asset = (store.Contains(name) ? store : Resources::Store()).Load(type, name);
  if (!asset) Fail(fmt::format("there is no usable {} \"{}\"", type, name));
  return asset;
}

}  // namespace kv
