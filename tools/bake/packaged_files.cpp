// Scenes, templates, materials and shaders: JSON is expanded, anything else is copied.

#include "bake/content.h"
#include "bake/plan.h"

namespace kv::bake {
namespace {

void PackageFolder(const std::string& folder, const std::string& destination, Output& output) {
  for (const std::string& path : ListContent(folder)) {
    const std::string file = destination + path.substr(folder.size() + 1);
    output.WriteResource(file, path.ends_with(".json") ? ReadContent(path).Dump() : ReadContentFile(path));
  }
}

void PlanPackagedFiles(Plan& plan) {
  plan.push_back({"project", {"content/project.json"}, [](Output& output) {
                    output.Write("project.json", ReadContent("project.json").Dump());
                  }});
  for (const std::string folder : {"scenes", "templates", "materials", "shaders"}) {
    // Any file may be included, and this is quick.
    plan.push_back({folder, {"content", "tools/bake/packaged_files.cpp"}, [folder](Output& output) {
                      PackageFolder(folder, folder == "templates" ? "" : folder + '/', output);
                    }});
  }
}

KV_BAKE_STEP(PlanPackagedFiles);

}  // namespace
}  // namespace kv::bake
