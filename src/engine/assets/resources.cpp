/*
 * Holds the one mounted folder of resources behind static functions. Mounting replaces the folder
 * and its store together, after the bundles are unloaded.
 */
#include "engine/assets/resources.h"

#include "engine/assets/bundle.h"

namespace kv {
namespace {

class FolderStore : public AssetStore {
 public:
  explicit FolderStore(const std::string& folder) : AssetStore(folder, ListFiles(folder)) {}
  using AssetStore::StopCaching;
  std::optional<Bytes> Read(const std::string& file) const override { return ReadFile(Path() + '/' + file); }
};

struct Mounted {
  std::string dataFolder;
  // Starts as a real store, so that `Store` has something to return before the first `Mount`.
  std::shared_ptr<FolderStore> store = std::make_shared<FolderStore>("");
};

Mounted& State() {
  static Mounted mounted;
  return mounted;
}

}  // namespace

AssetStore& Resources::Store() { return *State().store; }

const std::string& Resources::DataFolder() { return State().dataFolder; }

void Resources::CollectGarbage() {
  // Releasing a material may be what frees its textures.
  for (bool released = true; released;) {
    // Repeats until a whole pass, over the store and the bundles, releases nothing.
    released = Store().ReleaseUnused();
    for (const auto& bundle : Bundle::Opened()) released |= bundle->ReleaseUnused();
  }
}

void Resources::Mount(const std::string& dataFolder) {
  Bundle::UnloadAll();
  State().store->StopCaching();
  // An empty data folder stays empty, since "/resources" would lie at the root.
  State() = {dataFolder, std::make_shared<FolderStore>(dataFolder.empty() ? "" : dataFolder + "/resources")};
}

}  // namespace kv
