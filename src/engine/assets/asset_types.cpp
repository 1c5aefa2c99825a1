/*
 * Keeps the one registry of asset types, searched by name or by extension under a mutex. Searches
 * go from the oldest entry to the newest, so the first type registered for an extension wins.
 */
#include "engine/assets/asset_types.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace kv {
namespace {

std::mutex mutex;

// A list never moves its entries, so the pointers that FindType returns stay valid after the lock
// is released and more types are added.
std::list<AssetType>& Types() {
  static std::list<AssetType> types{
      {TypeName<TextAsset>(),
       {".txt", ".csv", ".bin"},
       [](const AssetFile& file) { return std::make_shared<TextAsset>(TextAsset{file.bytes}); },
       {}}};
  return types;
}

template <class Predicate>
const AssetType* FindType(Predicate matches) {
  const std::lock_guard lock(mutex);
  const auto type = std::ranges::find_if(Types(), matches);
  return type == Types().end() ? nullptr : &*type;
}

}  // namespace

void RegisterAssetType(AssetType type) {
  // A second registration of a name is ignored. The search locks the mutex itself, so it must end
  // before the lock below is taken.
  if (FindAssetType(type.name)) return;
  const std::lock_guard lock(mutex);
  Types().push_back(std::move(type));
}

const AssetType* FindAssetType(std::string_view name) {
  return FindType([name](const AssetType& type) { return type.name == name; });
}

const AssetType* FindAssetTypeByExtension(std::string_view extension) {
  return FindType([extension](const AssetType& type) { return std::ranges::count(type.extensions, extension) > 0; });
}

}  // namespace kv
