/*
 * Walks the menu by taps from the first start to the fuel screen, calling a visitor at each stop,
 * and registers a sitting of that walk for each of three screen shapes. TourMenu hands each stop's
 * taps to TapThrough, which scrolls, taps and waits. The stops form a chain: each one's paths are
 * looked for on the screen that the stop before left open, so none can be moved or dropped alone.
 */
#include "kvtool/gallery/menu_tour.h"

#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_list.h"
#include "kvtool/gallery/gallery.h"

namespace kv::tool {
namespace {

// An item matches by the end of its path, from a whole name on: "Content/BR" fits ".../Content/BR"
// but not ".../My Content/BR". A path that is in no list scrolls nothing, so plain buttons can be
// passed too.
void ScrollTo(const std::string& path) {
  for (ScrollList* list : Scene::FindAll<ScrollList>()) {
    for (const Object* item : list->content->Owner()->Children()) {
      if (item->IsActive() && item->Path().ends_with('/' + path)) list->CenterOn(item);
    }
  }
}

void ListMenuPictures(Sittings& sittings) {
  struct Shape {
    int width, height;
    ScreenInsets insets;
  };
  for (const Shape& shape :
       {Shape{1280, 720, {}}, Shape{2400, 1080, {.left = 120, .right = 40}}, Shape{1024, 768, {}}}) {
    const std::string sheet = fmt::format("menu_{}x{}", shape.width, shape.height);
    sittings.push_back({sheet, [shape, sheet](const Album& album) {
                          Harness game;
                          Screen::Resize(shape.width, shape.height);
                          Screen::SetInsets(shape.insets);
                          // Counts within one sitting, so each shape's pictures start at
                          // "01_flags" and sort in the order of the tour.
                          int number = 0;
                          TourMenu(game, [&](const std::string& screen) {
                            album.Add(fmt::format("{}/{:02}_{}", sheet, ++number, screen), game.Shot());
                          });
                        }});
  }
}

KV_GALLERY(ListMenuPictures);

}  // namespace

void TapThrough(Harness& game, std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    ScrollTo(path);
    // A frame passes between scrolling and tapping, so that the tap finds the item at its new
    // place.
    game.Frame();
    game.Tap(path);
    game.Run(0.1);
    game.UntilMenu();
    game.Frame();
  }
}

void TourMenu(Harness& game, const std::function<void(const std::string& screen)>& visit) {
  const auto show = [&](const std::string& screen, std::initializer_list<std::string> taps) {
    TapThrough(game, taps);
    game.Run(1);
    visit(screen);
  };
  game.UntilMenu();
  show("flags", {});
  show("home", {"Content/BR", "Panel/Confirm"});
  show("globe", {"Ways/Start"});
  show("map", {"Earth Panel/Runway"});
  show("hangar", {"Steps/Payload"});
  show("families", {"Family/Picture"});
  show("military", {"Content/modernfighters"});
  show("apron", {"Family/Picture", "Content/b747"});
  show("liveries", {"Livery/Picture"});
  show("weather", {"Livery List/Close", "Steps/Weather"});
  show("missions", {"Tabs/Missions"});
  show("missions_commercial", {"Categories/Commercial"});
  show("missions_war", {"Categories/War", "Content/Mission 6"});
  show("profile", {"Tabs/Profile"});
  show("options", {"Tabs/Options"});
  show("fuel", {"Fuel Bar"});
}

}  // namespace kv::tool
