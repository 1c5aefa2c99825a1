/*
 * Checks the texts of the flight instruments at their limits, then the heading tape, the objective
 * marker and the airliner display in a running flight. The flight tests pin the aircraft to a
 * chosen pose with Put, let frames pass so that the HUD catches up, and read the widgets or
 * components. Positions are written without the world offset, which is added or taken away
 * wherever a scene position is set or read.
 */
#include "hud/hud_flight.h"
#include "hud/hud_support.h"
#include "hud/instruments/boeing_alt_speed.h"
#include "hud/navigation/hud_ruller.h"
#include "hud/navigation/landing_helper.h"
#include "hud/screens/mission_end_banner.h"
#include "hud/screens/top_bar_menu.h"

namespace kv::tool {
namespace {

/// Holds the aircraft still at a world position.
void Put(Harness& game, Vec3 position, Vec3 angles, Vec3 velocity = {}, double seconds = 0.3) {
  GameManager::WarpAircraft(position);
  // Pose and velocities are set again before each frame, because the frame itself would let the
  // aircraft move on. The instruments can thus read a velocity while the place stays fixed.
  for (double left = seconds; left > 0; left -= game.FrameSeconds()) {
    const KVAircraft& aircraft = *Harness::Aircraft();
    // The offset is read anew on each pass, so the aircraft keeps its place even if the world
    // shifts between frames.
    aircraft.Owner()->SetPose(position + GameManager::WorldOffset(), Euler(angles));
    aircraft.aircraftRigidBody->SetVelocity(velocity);
    aircraft.aircraftRigidBody->SetAngularVelocity(Vec3(0));
    game.Frame();
  }
}

TEST(HudTexts, ChangeFormAtTheirLimits) {
  // Most pairs sit on either side of a change of form. Values are cut, not rounded up: 999.9 m
  // stays "999 m" and 59.9 s stays "00:59". For the arrival time, 5939 m at 1 m/s is 98:59, while
  // 5940 would be 99:00 and gives dashes, as does a speed of zero.
  const std::pair<std::string, std::string_view> cases[] = {{FlightClock(59), "59 MIN"},
                                                            {FlightClock(65), "01:05"},
                                                            {FlightClock(750), "12:30"},
                                                            {MCManager::FormatTime(59.9f), "00:59"},
                                                            {MCManager::FormatTime(3600), "60:00"},
                                                            {LandingHelper::FormatDistance(999.9f, false), "999 m"},
                                                            {LandingHelper::FormatDistance(1000, false), "1.0 km"},
                                                            {LandingHelper::FormatDistance(1000, true), "0.6 mi"},
                                                            {LandingHelper::FormatDistance(101, true), "331 ft"},
                                                            {LandingHelper::FormatETA(6000, 100), "1:00"},
                                                            {LandingHelper::FormatETA(5939, 1), "98:59"},
                                                            {LandingHelper::FormatETA(5940, 1), "---"},
                                                            {LandingHelper::FormatETA(0, 0), "---"},
                                                            {std::string(TopBarMenu::PilotLevel(35999)), "Rookie"},
                                                            {std::string(TopBarMenu::PilotLevel(36000)), "Student"},
                                                            {std::string(TopBarMenu::PilotLevel(179999)), "Commercial"},
                                                            {std::string(TopBarMenu::PilotLevel(180000)), "ACE"}};
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(HeadingTape, NamesTheAirportAheadEvenAtTheSameDistanceAsTheLast) {
  HudFlight game;
  // The expected text below is in kilometres, so the units can't be left to the settings.
  GameManager::MenuConfigs.SetMesurementSystem(MenuConfiguration::MeasurementSystems::Metric);
  const auto& airports = GameManager::instance->airportList;
  const Vec3 first = airports[0]->Position() - GameManager::WorldOffset();
  const Vec3 second = airports[1]->Position() - GameManager::WorldOffset();
  // Halfway between the two airports, both are expected to show the same distance, so only the
  // name tells which one the header chose.
  const Vec3 between = (first + second) / 2.0f + Vec3(0, 900, 0);
  const float heading = SignedAngle(kForward, Horizontal(first - between), kUp);
  const std::string distance = fmt::format(": {} km", RoundToInt(Distance(first, between) / 1000));

  Put(game, between, {0, heading, 0});
  EXPECT_EQ(game.TextOf("Header/Airport"), airports[0]->Name() + distance);
  // Kept to check that the ruler is back at the same x after the half turn towards the other
  // airport.
  const Vec2 ruler = Scene::Find<HUDRuller>()->ruller->anchoredPosition;
  Put(game, between, {0, heading + 180, 0});
  EXPECT_EQ(game.TextOf("Header/Airport"), airports[1]->Name() + distance);
  EXPECT_NEAR(Scene::Find<HUDRuller>()->ruller->anchoredPosition.x, ruler.x, 0.5f);

  // An airport to the right of the nose is to the right on the tape.
  Put(game, between, {0, heading - 35, 0});
  // With the nose 35 degrees to the left of the airport, the icon stands 140 units right: 4 units
  // for each degree.
  EXPECT_NEAR(Scene::FindObject(airports[0]->Name() + "_icon")->Get<RectTransform>()->anchoredPosition.x, 140, 1);
  Put(game, between, {0, 5.7f, 0});
  // 5.7 degrees is cut to 5 and filled up with zeros to three digits.
  EXPECT_EQ(game.TextOf("Header/Heading/Value"), "005");
}

TEST(ObjectiveMarker, WaitsAtTheEdgeOnTheObjectivesSideAndSurvivesAWorldShift) {
  HudFlight game;
  LandingHelper& marker = *LandingHelper::Instance;
  const Vec3 aircraft(0, 1000, 0);
  // The first Put settles the aircraft before the target is set, and the second gives the marker
  // 0.3 seconds to get there before its position is read.
  const auto seen = [&](Vec3 fromAircraft) {
    Put(game, aircraft, {});
    marker.SetTargetActive(true, true, true);
    marker.SetTargetPosition(aircraft + fromAircraft + GameManager::WorldOffset());
    Put(game, aircraft, {});
    return marker.Get<RectTransform>()->ScreenPosition();
  };
  // Straight ahead is the middle of a screen 1280 wide. The 2000 m are 1.24 miles, shown as 1.2.
  EXPECT_NEAR(seen({0, 0, 2000}).x, 640, 5);
  EXPECT_EQ(game.TextOf("Marker/Label/Distance"), "DISTANCE: 1.2 mi");
  // On the objective's side of a 1280x720 screen, and inside the buttons along that edge.
  for (const float ahead : {100.0f, -2000.0f}) {
    // 960 and 320 mark the outer quarters of the width. The side must hold for an objective behind
    // as well, where a plain projection would swap left and right.
    EXPECT_GT(seen({1000, 0, ahead}).x, 960);
    EXPECT_NEAR(marker.Owner()->LocalAngles().z, 90, 35);
    EXPECT_LT(seen({-1000, 0, ahead}).x, 320);
  }
  // Below and behind, the marker belongs in the lowest quarter of the 720 pixels, and there its
  // distance label is hidden.
  EXPECT_LT(seen({0, -300, -2000}).y, 180);
  EXPECT_FALSE(game.Shows("Marker/Label/Distance"));

  // The place is compared without the offset, since a shift changes the stored position and the
  // offset together. Flying 5 km away must leave the difference as it was.
  const Vec3 place = marker.objectivePosition - GameManager::WorldOffset();
  Put(game, {5000, 1000, 0}, {});
  EXPECT_LT(Distance(marker.objectivePosition - GameManager::WorldOffset(), place), 0.01f);
}

TEST(AirlinerDisplay, KeepsUpWhileHiddenAndShowsTheAttitudeTheRightWayRound) {
  HudFlight game;
  BOEINGAltSpeed::Show();
  game.Run(0.2);
  const BOEINGAltSpeed& display = *BOEINGAltSpeed::instance;
  EXPECT_EQ(display.LabelSpeed[0]->text, "-40");
  EXPECT_FALSE(display.LabelAltitude[2]->IsEnabled());
  EXPECT_NEAR(display.altitudeLessZeroImage->fillAmount, 0.5f, 0.02f);

  // The next readings are taken before the display is shown again, so they prove that it updates
  // while hidden.
  BOEINGAltSpeed::Hide();
  const Vec3 overTheSea = GameManager::AircraftPosition() + Vec3(-3000, 500, 0);
  // A negative pitch is nose up and a negative roll is a bank to the right. The horizon must
  // answer the other way: 10 degrees up moves it by -90, and the roll of -30 turns it by +30.
  const Vec3 noseUpBankedRight(-10, 4.5f, -30);
  Put(game, overTheSea, noseUpBankedRight, {0, 5.5f, 50.2f});
  EXPECT_EQ(display.Speed->text, "50");
  EXPECT_EQ(display.altitudeLessZeroImage->fillAmount, 0);
  BOEINGAltSpeed::Show();
  Put(game, overTheSea, noseUpBankedRight, {0, 5.5f, 50.2f});
  EXPECT_NEAR(display.labelSpeedTraco[3]->anchoredPosition.y, 59.85f, 0.01f);
  EXPECT_EQ(display.LabelSpeed[3]->text, "60");
  EXPECT_NEAR(display.imageInclinometer->anchoredPosition.y, -90, 2);
  EXPECT_NEAR(display.imageInclinometer->Owner()->LocalAngles().z, 30, 1);
  EXPECT_NEAR(std::stof(game.TextOf("Climb/Label")), 440, 20);
  EXPECT_EQ(game.TextOf("Dial/Value"), "H 4");
  // The marks count tens of degrees, so a heading of 4.5 lies between 36 (360 degrees) and 1 (10
  // degrees).
  EXPECT_EQ(game.TextOf("Mark 1/Label") + " " + game.TextOf("Mark 2/Label"), "36 1");
}

}  // namespace
}  // namespace kv::tool
