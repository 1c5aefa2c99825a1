/*
 * Loads the baked content and fails if any error is logged on the way. The work is split over
 * `kShares` processes, each with its own headless game, which walk the same lists of scenes,
 * resource files and bundles and check only their own share. Faults reach the result through the
 * log: a listener prints each distinct error line and remembers it.
 */
#include <set>

#include "app/game.h"
#include "bake/content.h"
#include "common/processes.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "kvtool/command.h"

namespace kv::tool {
namespace {

constexpr int kShares = 8;

/// Loads one file. A record other than a material is checked through the templates that name it.
void ValidateFile(AssetStore& store, const std::string& file) {
  const std::string_view name = WithoutExtension(file);
  if (!file.ends_with(".json")) {
    // A file whose extension belongs to no asset type is passed over without a fault.
    if (const AssetType* type = FindAssetTypeByExtension(file.substr(name.size()))) store.Load(type->name, name);
    return;
  }
  const Asset<Template> data = store.Load<Template>(name);
  if (!data) return;
  // A material is loaded a second time under its own type, since loading it as a template only
  // gives access to its root.
  if (data->Root().Has("shader")) store.Load<Material>(name);
  if (!data->Root().Has("components") && !data->Root().Has("children")) return;
  for (const std::string& fault : data->Validate()) Log::Write(LogLevel::Error, fault);
}

void ValidateBundle(const std::string& path) {
  try {
    const std::shared_ptr<Bundle> bundle = Bundle::Open(path);
    // The bundle itself serves as the store, so its files are looked up there and not in the
    // game's resources.
    for (const std::string& file : bundle->Files()) ValidateFile(*bundle, file);
    bundle->Unload();
  } catch (const ContentError& failure) {
    // Logging the failure makes the listener count it, and the share goes on with its next bundle.
    Log::Write(LogLevel::Error, failure.what());
  }
}

/// Checks every `kShares`-th resource and bundle.
bool ValidateShare(const std::string& dataFolder, int share) {
  std::set<std::string> reported;
  // Set up before the game, so that errors logged while it starts count as well.
  const LogListener listener([&reported](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error && reported.emplace(line).second) PrintLine(Data::Map({{"fault", line}}));
  });
  Game game({.headless = true, .engine = {.dataFolder = dataFolder}});
  int count = 0;
  // The count runs on through all three loops, so share 3 takes items 3, 11, 19 and so on. Shares
  // cover everything only if each process lists the items in the same order.
  const auto isMine = [&] { return count++ % kShares == share; };
  for (const std::string& scene : Scene::Names()) {
    if (isMine() && !Resources::Store().Contains("scenes/" + scene))
      LogError("project.json: there is no scene {}", scene);
  }
  for (const std::string& file : Resources::Store().Files()) {
    if (isMine()) ValidateFile(Resources::Store(), file);
  }
  for (const std::string& file : ListFiles(dataFolder)) {
    // The extension is tested first, so other files don't advance the count.
    if (file.ends_with(Bundle::kExtension) && isMine()) ValidateBundle(fmt::format("{}/{}", dataFolder, file));
  }
  return reported.empty();
}

bool Validate(const Command::Arguments& arguments) {
  const std::string& given = arguments.at("--data");
  const std::string dataFolder = given.empty() ? bake::BakeFolders().data : given;
  return RunInProcesses(kShares, 0, [&](int share) { return ValidateShare(dataFolder, share); }).empty();
}

const Command kValidate{"validate",
                        "Loads every scene, template and bundle, and prints each fault",
                        {{"--data", "The folder of the baked data"}},
                        Validate};
KV_COMMAND(kValidate);

}  // namespace
}  // namespace kv::tool
