// The interface's art: our own drawings, and the fonts and flags of system packages.

#include <fmt/core.h>

#include "bake/art/svg.h"
#include "bake/content.h"
#include "bake/plan.h"
#include "engine/core/text.h"
#include "engine/ui/sprite.h"

namespace kv::bake {
namespace {

constexpr const char* kCode = "tools/bake/art";
constexpr const char* kIconTable = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";
constexpr std::pair<const char*, const char*> kFonts[] = {
    {"sans.otf", "opentype/b612/B612-Regular.otf"},
    {"sans_bold.otf", "opentype/b612/B612-Bold.otf"},
    {"mono.otf", "opentype/b612/B612Mono-Regular.otf"},
    {"mono_bold.otf", "opentype/b612/B612Mono-Bold.otf"},
    {"fallback.ttf", "truetype/dejavu/DejaVuSans.ttf"},
    {"fallback_bold.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"icons.ttf", "truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"}};

constexpr const char* kFlagFolder = "/usr/share/iso-flags-png-320x240/";
/// The flag of a pilot who has chosen none.
constexpr const char* kFirstFlag = "_earth_pernefeldt.png";
constexpr int kFlagWidth = 160;
constexpr int kFlagHeight = 120;
constexpr int kLeastJpegPixels = 512 * 512;
/// Above 90 the colours are not halved.
constexpr int kJpegQuality = 93;

Bytes ReadInstalledFile(const std::string& path) {
  std::optional<Bytes> bytes = ReadFile(path);
  if (!bytes) throw ContentError(path + " is missing; install the packages in tools/packages.txt");
  return std::move(*bytes);
}

/// The table's lines read `"flight": e539,`.
Data ReadIconNames() {
  Data names = Data::Map();
  for (const std::string& line : Split(ReadInstalledFile(kIconTable), '\n')) {
    const std::vector<std::string> pieces = Split(line, '"');
    if (pieces.size() == 3 && pieces[2].starts_with(": ")) {
      names.Members().push_back({pieces[1], std::strtol(pieces[2].c_str() + 1, nullptr, 16)});
    }
  }
  return names;
}

void BakeFonts(Output& output) {
  for (const auto& [name, source] : kFonts) {
    output.WriteResource(std::string("Fonts/") + name, ReadInstalledFile(std::string("/usr/share/fonts/") + source));
  }
  output.WriteResource("Fonts/icons.json", ReadIconNames().Dump());
}

/// A pilot's choice is stored as an index, so the files are numbered.
void BakeFlags(Output& output) {
  std::vector<std::string> files{kFirstFlag};
  for (const std::string& file : ListFiles(kFlagFolder)) {
    if (WithoutExtension(file).size() == 2 && file != "zz.png") files.push_back(file);
  }
  ParallelFor(static_cast<int>(files.size()), [&](int index) {
    const ImageData flag = ImageData::Decode(ReadInstalledFile(kFlagFolder + files[index]));
    output.WriteResource(fmt::format("FlagSprites/flags/{:03}_{}", index, index == 0 ? "earth.png" : files[index]),
                         flag.Resized(kFlagWidth, kFlagHeight).Encode());
  });
}

/// A large drawing that covers its whole frame, such as a loading picture, decodes three times faster as a JPEG;
/// at this quality its colours are kept at full resolution, so its edges stay clean.
bool StoresAsJpeg(const ImageData& drawing) {
  if (drawing.width * drawing.height < kLeastJpegPixels) return false;
  for (size_t alpha = 3; alpha < drawing.pixels.size(); alpha += 4) {
    if (drawing.pixels[alpha] != 255) return false;
  }
  return true;
}

void BakeDrawings(Output& output) {
  for (const std::string& path : ListContent("art", ".svg")) {
    const ImageData drawing = RenderSvg(ReadContentFile(path), Sprite::kArtDensity, path);
    const bool jpeg = StoresAsJpeg(drawing);
    output.WriteResource(std::string(WithoutExtension(path)) + (jpeg ? ".jpg" : ".png"),
                         jpeg ? drawing.EncodeJpeg(kJpegQuality) : drawing.Encode());
  }
}

void PlanArt(Plan& plan) {
  plan.push_back({"art/fonts", {kCode}, BakeFonts});
  plan.push_back({"art/flags", {kCode}, BakeFlags});
  plan.push_back({"art/drawings", {kCode, "content/art"}, BakeDrawings});
}

KV_BAKE_STEP(PlanArt);

}  // namespace
}  // namespace kv::bake
