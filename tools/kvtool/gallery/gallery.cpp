/*
 * Gathers the sittings that other sources registered, runs those that pass the filter in at most
 * four processes at a time, and then tiles the pictures into contact sheets. The registered
 * functions are kept in one shared list, filled at start-up and read by TakeGallery. The pictures
 * pass between the steps only as files: a sitting's Album writes them under the folder, and the
 * sheets are made from what the folder holds after the processes have ended.
 */
#include "kvtool/gallery/gallery.h"

#include <algorithm>

#include "common/processes.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "kvtool/command.h"
#include "kvtool/gallery/contact_sheet.h"

namespace kv::tool {
namespace {

/// Drawing on the processor is parallel already.
constexpr int kSittingsAtOnce = 4;
// A folder of 45 pictures gets three sheets, of 20, 20 and 5.
constexpr size_t kPicturesOnASheet = 20;

// The list is built at the first call, so sources can register during static initialisation in
// whatever order that happens.
std::vector<void (*)(Sittings&)>& Lists() {
  static std::vector<void (*)(Sittings&)> lists;
  return lists;
}

void WritePicture(const std::string& path, const ImageData& picture) {
  if (!WriteFile(path, picture.Encode())) throw std::runtime_error(path + " can't be written");
}

void WriteContactSheets(const std::string& folder) {
  std::map<std::string, std::vector<std::string>> sheets;
  for (const std::string& file : ListFiles(folder)) {
    // A file directly in the folder has no slash, which keeps the sheets of an earlier run from
    // being tiled themselves.
    const size_t slash = file.find('/');
    if (slash != std::string::npos && file.ends_with(".png")) {
      sheets[file.substr(0, slash)].push_back(fmt::format("{}/{}", folder, file));
    }
  }
  for (const auto& [sheet, files] : sheets) {
    for (size_t first = 0; first < files.size(); first += kPicturesOnASheet) {
      // With first at 20 the suffix is "_2"; the first sheet has none.
      const std::string page = first == 0 ? "" : fmt::format("_{}", first / kPicturesOnASheet + 1);
      const std::string path = fmt::format("{}/{}{}.png", folder, sheet, page);
      WritePicture(path, MakeContactSheet({&files[first], std::min(kPicturesOnASheet, files.size() - first)}));
      PrintLine(Data::Map({{"file", path}}));
    }
  }
}

bool TakeGallery(const Command::Arguments& arguments) {
  Sittings sittings;
  for (const auto list : Lists()) list(sittings);
  std::erase_if(sittings, [&](const Sitting& sitting) { return !Contains(sitting.name, arguments.at("filter")); });
  const Album album(arguments.at("folder"));
  const auto failed = RunInProcesses(static_cast<int>(sittings.size()), kSittingsAtOnce, [&](int index) {
    // Only errors logged during this sitting count against it, so the count is compared with the
    // one before.
    const int errors = Log::ErrorCount();
    sittings[index].take(album);
    return Log::ErrorCount() == errors;
  });
  for (const int index : failed) LogError("The pictures of {} failed", sittings[index].name);
  if (sittings.empty()) LogError("No pictures have \"{}\" in their names", arguments.at("filter"));
  WriteContactSheets(arguments.at("folder"));
  return failed.empty() && !sittings.empty();
}

const Command kGallery{"gallery",
                       "Writes pictures of every screen, aircraft, airport and weather, and contact sheets of them",
                       {{"folder", "Where to write them", "", Command::Option::Kind::Required},
                        {"filter", "Only the sittings that have this in their names"}},
                       TakeGallery};
KV_COMMAND(kGallery);

}  // namespace

void Album::Add(const std::string& name, const ImageData& picture) const {
  const std::string path = fmt::format("{}/{}.png", folder_, name);
  WritePicture(path, picture);
  const FrameStatistics cost = Graphics::Statistics();
  PrintLine(Data::Map({{"file", path}, {"draw_calls", cost.drawCalls}, {"triangles", cost.triangles}}));
}

// The result lets KV_GALLERY make the call as the initialiser of a constant.
bool RegisterSittings(void (*list)(Sittings&)) {
  Lists().push_back(list);
  return true;
}

}  // namespace kv::tool
