/*
 * Bakes the captioned pictures and templates of the menu's livery, aircraft and family buttons,
 * with one plan step per aircraft. A step keeps a single flying aircraft in the studio and
 * repaints it before each livery or catalogue portrait; a family portrait reuses the paint of the
 * entry before it. Every portrait goes through WriteButton, which adds the caption and writes the
 * picture and its template under matching names.
 */
#include <algorithm>

#include "bake/aircraft/fleet.h"
#include "bake/aircraft/pictures/aircraft_studio.h"
#include "bake/content.h"
#include "bake/plan.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

constexpr int kWidth = 400, kHeight = 240;
constexpr float kCaptionHeight = 46;
// The frame's lower edge is at 0.22 * 240 = 52.8 pixels, which keeps the aircraft above the 46
// pixel caption.
constexpr Rect kFrame{0.05f, 0.22f, 0.9f, 0.73f};

/// The panel shows a button's picture by itself, so the caption is part of it.
ImageData Captioned(ImageData picture, const std::string& caption) {
  PaintCanvas canvas({0, 0, kWidth, kHeight}, 1);
  canvas.RoundedBox({kWidth / 2, kCaptionHeight / 2}, {kWidth, kCaptionHeight}, 0, Color::Hex(0x0b1524, 0.8f));
  // The limit of 364 leaves 18 pixels free at either end; a longer caption is drawn smaller.
  canvas.Text(ToUpper(caption), {kWidth / 2, kCaptionHeight / 2}, 19, kWhite, Typeface::Cockpit, kWidth - 36);
  const ImageData overlay = canvas.ToImage();
  // The picture must be kWidth by kHeight, like the overlay it is blended with.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      picture.Set(x, y, Lerp(picture.Get(x, y), overlay.Get(x, y), overlay.Get(x, y).a).WithAlpha(1));
  }
  return picture;
}

/// `kind` is "Family", "Aircraft" or "Livery".
void WriteButton(Output& output, const std::string& kind, const std::string& name, const std::string& caption,
                 const ImageData& portrait) {
  const std::string picture = "MenuPictures/" + kind + "/" + name;
  output.WriteResource(picture + ".jpg", Captioned(portrait, caption).EncodeJpeg(95));
  // The template names the picture without the .jpg that its file has.
  const Data parameters = Data::Map({{"picture", picture},
                                     {"isFamily", kind == "Family"},
                                     {"isAircraft", kind == "Aircraft"},
                                     {"isLivery", kind == "Livery"}});
  output.WriteTemplate("MenuButtons/" + kind + "/" + name,
                       Data::Map({{"include", "fragments/menus/picker_button"}, {"name", name}, {"with", parameters}}));
}

void BakeButtons(const std::string& id, Output& output) {
  const AircraftDescription aircraft = ReadAircraft(id);
  const std::vector<Livery> liveries = ReadLiveries(aircraft);
  AircraftStudio studio(BakeFolders().data);
  studio.Show(id, AircraftStudio::Stance::Flying);
  for (size_t i = 0; i < liveries.size(); ++i) {
    studio.Repaint(static_cast<int>(i));
    // One index serves the studio's paint, the livery's name and the aircraft's own list, so all
    // three must keep the same order.
    WriteButton(output, "Livery", LiveryButtonName(id, aircraft.liveries[i]), liveries[i].name,
                studio.Portrait(66, -8, kWidth, kHeight, kFrame));
  }
  const std::vector<CatalogueEntry> catalogue = ReadCatalogue();
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.Model() != id) continue;
    // Takes the first livery whose cargo flag matches the entry, so a freighter never wears a
    // passenger livery or the other way round.
    const auto livery = std::ranges::find(liveries, entry.IsFreighter(), &Livery::cargo);
    if (livery == liveries.end()) throw ContentError("aircraft/catalogue.txt: " + entry.id + " has no livery to wear");
    studio.Repaint(static_cast<int>(livery - liveries.begin()));
    WriteButton(output, "Aircraft", entry.id, aircraft.title + (entry.IsFreighter() ? " Freighter" : ""),
                studio.Portrait(46, -8, kWidth, kHeight, kFrame));
    // Only the first catalogue entry of a family goes on to write the family's button. The search
    // covers the whole catalogue, not just this model, so aircraft of one family do not each write
    // it.
    if (std::ranges::find(catalogue, entry.family, &CatalogueEntry::family)->id != entry.id) continue;
    const std::string family = ReadContent("aircraft/families.json")[entry.family].AsText();
    if (family.empty()) throw ContentError("aircraft/families.json: the family " + entry.family + " has no name");
    WriteButton(output, "Family", entry.family, family, studio.Portrait(32, -6, kWidth, kHeight, kFrame));
  }
}

void PlanMenuButtons(Plan& plan) {
  for (const std::string& id : ListAircraft()) {
    std::vector<std::string> inputs = ModelInputs(id);
    inputs.insert(inputs.end(), {"tools/bake/aircraft/pictures", "content/aircraft/catalogue.txt",
                                 "content/aircraft/families.json", "content/fragments/aircraft_studio.json",
                                 "content/fragments/menus/picker_button.json", "content/constants.json"});
    // The id is captured by value because the step can run after the loop's string is gone.
    plan.push_back({"aircraft/" + id + "/buttons", inputs, [id](Output& output) { BakeButtons(id, output); }, 1, 2});
  }
}

KV_BAKE_STEP(PlanMenuButtons);

}  // namespace
}  // namespace kv::bake
