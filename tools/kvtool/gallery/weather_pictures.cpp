// Each weather, and four hours of the day in each city.

#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/posed_flight.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

/// From dead astern the aircraft would hide what lies ahead.
void LookOverTheWing() {
  KVCamera& follow = *GameManager::instance->cameraManager->cameras.front();
  follow.horizontal_angle = 16;
  follow.vertical_angle = 0;
}

void TakeWeather(const Album& album, WeatherPreset preset, const std::string& name) {
  // Long enough for the screen to get wet, and in a storm for the first lightning.
  constexpr double kSettling = 6;
  constexpr int kLongestWait = 800;
  PosedFlight view = CityViews().front();
  view.weather = preset;
  Harness game;
  view.Start(game);
  LookOverTheWing();
  view.Arrive(game, kSettling);
  const auto lightningInView = [] {
    const Object* lightning = Scene::FindObject("Lightning");
    return lightning && Angle(-lightning->Forward(), Scene::FindObject("Main Camera")->Forward()) < 22;
  };
  for (int wait = 0; preset == WeatherPreset::Stormy && wait < kLongestWait && !lightningInView(); ++wait) {
    view.Arrive(game, 0.25);
  }
  album.Add(name, game.Shot());
}

void TakeHours(const Album& album, PosedFlight view) {
  // The gallery's date is in June, when the days are longer the further north a city lies.
  const float daylight = view.choice.city == "newyork" ? 7.5f : view.choice.city == "nepal" ? 6.9f : 6.55f;
  // Starting in the dark has the aircraft's lights on.
  view.hour = 0;
  Harness game;
  view.Start(game);
  LookOverTheWing();
  for (const auto& [name, hour] :
       {std::pair("1_dawn", 12.45f - daylight), {"2_noon", 12.0f}, {"3_dusk", 12.05f + daylight}, {"4_night", 23.0f}}) {
    view.hour = hour;
    view.Arrive(game, 3);
    album.Add("hours/" + view.choice.city + "_" + name, game.Shot());
  }
}

void ListWeatherPictures(Sittings& sittings) {
  for (int index = 0; index < static_cast<int>(WeatherPreset::None); ++index) {
    const auto preset = static_cast<WeatherPreset>(index);
    const std::string name = "weather/" + std::to_string(index) + "_" + ToLower(EnumName(preset));
    sittings.push_back({name, [=](const Album& album) { TakeWeather(album, preset, name); }});
  }
  for (const PosedFlight& view : CityViews()) {
    sittings.push_back({"hours/" + view.choice.city, [view](const Album& album) { TakeHours(album, view); }});
  }
}

KV_GALLERY(ListWeatherPictures);

}  // namespace
}  // namespace kv::tool
