/*
 * Registers the sittings that picture aircraft for the gallery. Each listed aircraft is posed in a
 * studio for portraits, cockpit views and liveries; four are also shown through the game's own
 * cameras during a take-off roll, and one gets a night portrait. Each sitting builds its own
 * studio or game, so none relies on another.
 */
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"
#include "aircraft/systems/kv_doors.h"
#include "bake/aircraft/fleet.h"
#include "bake/aircraft/pictures/aircraft_studio.h"
#include "bake/content.h"
#include "engine/render/lod_group.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/harness.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

using bake::AircraftStudio;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kMorning = 10, kNight = 22.5f;

void TakePortraits(const std::string& id, const Album& album) {
  // One studio serves all the pictures here, and changes made for one carry over to the next, so
  // the order of the steps matters.
  AircraftStudio studio(bake::BakeFolders().data);
  studio.Show(id, AircraftStudio::Stance::Flying);
  album.Add("aircraft_flying/" + id, studio.Portrait(42, -3, kWidth, kHeight));

  KVAircraft& aircraft = studio.Show(id, AircraftStudio::Stance::Parked);
  album.Add("aircraft_parked/" + id, studio.Portrait(40, 7, kWidth, kHeight));
  album.Add("cockpits/" + id, studio.ViewFrom("Cockpit", kWidth, kHeight));
  const std::vector<std::string> liveries = bake::ReadAircraft(id).liveries;
  for (size_t i = 0; i < liveries.size(); ++i) {
    studio.Repaint(static_cast<int>(i));
    // Alternate sides show that the lettering reads correctly on both.
    album.Add("liveries/" + id + "-" + liveries[i],
              studio.Portrait(i % 2 == 0 ? 55 : -65, 8, kWidth * 3 / 4, kHeight / 2));
  }

  // Back to the first livery, since the loop leaves the last one on.
  studio.Repaint(0);
  aircraft.doors->SetDoorState(true);
  aircraft.instrumentsManager->SetFlapPosition(std::ssize(aircraft.instrumentsManager->GetFlapAngles()));
  aircraft.instrumentsManager->SetSpoilerState(true);
  // Gives doors, flaps and spoilers 20 s to travel before the picture.
  studio.Run(20);
  album.Add("aircraft_open/" + id, studio.Portrait(130, 20, kWidth, kHeight));
  studio.SetHour(kNight);
  album.Add("cockpits_night/" + id, studio.ViewFrom("Cockpit", kWidth, kHeight));

  studio.SetHour(kMorning);
  // Has to come between Show, which returns the aircraft to change, and the portrait. That picture
  // is a quarter of the usual size each way, 320 by 180.
  studio.Show(id, AircraftStudio::Stance::Flying).airplane_model->Get<LodGroup>()->levels.front().distance = 0;
  album.Add("aircraft_distant/" + id, studio.Portrait(42, -3, kWidth / 4, kHeight / 4));
}

void TakeNightPicture(const Album& album) {
  AircraftStudio studio(bake::BakeFolders().data);
  studio.SetHour(kNight);
  studio.Show("boeing_747", AircraftStudio::Stance::Parked)
      .instrumentsManager->SetLightState(KVAircraftLight::LightTypes::None, true);
  studio.Run(3);
  album.Add("aircraft_night/boeing_747", studio.Portrait(50, 7, kWidth, kHeight));
}

/// The real game: the take-off roll, through every camera on the aircraft.
void TakeFlightPictures(const std::string& id, const Album& album) {
  Harness game;
  game.controls = {.throttle = 1};
  game.StartFlight({.aircraft = id});
  game.Run(6);
  // The names follow the order in which NextCamera steps through the views. The clear view gets no
  // picture but keeps its place, as without it the later names would be one view off.
  for (const char* view : {"follow", "cockpit", "clear", "wing", "tail", "gear"}) {
    if (std::string_view(view) != "clear") album.Add("aircraft_views/" + id + "-" + view, game.Shot());
    GameManager::instance->NextCamera();
    game.Run(0.1);
  }
}

void ListAircraftPictures(Sittings& sittings) {
  for (const std::string& id : bake::ListAircraft()) {
    // The sitting runs after the loop has moved on, so the lambda keeps its own copy of the id.
    sittings.push_back({"aircraft/" + id, [id](const Album& album) { TakePortraits(id, album); }});
  }
  for (const std::string id : {"air_grob", "arbus_320", "jet_viper", "ww2_gullwing"}) {
    sittings.push_back({"aircraft_views/" + id, [id](const Album& album) { TakeFlightPictures(id, album); }});
  }
  sittings.push_back({"aircraft/night", TakeNightPicture});
}

KV_GALLERY(ListAircraftPictures);

}  // namespace
}  // namespace kv::tool
