/*
 * Runs the game one frame at a time and feeds it touches and keys. Whatever lets time pass goes
 * through Frame, which first applies the held controls and then advances the game by one frame's
 * share of a second. Waits are counted in frames, not by the wall clock, so a limit means game
 * time. Gestures are touch events with a frame after each, aimed at widgets that are looked up
 * afresh for each call.
 */
#include "kvtool/harness/harness.h"

#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "framework/kv_run_state.h"
#include "framework/kv_tools.h"
#include "menus/showroom/menu_spawn_controller.h"

namespace kv::tool {
namespace {

using Clock = std::chrono::steady_clock;
using Phase = TouchEvent::Phase;

/// Clear of the fingers that a script numbers itself.
constexpr int kTapFinger = 100;

// Sliders measure y from the bottom and touches from the top. On a screen 720 high, 100 becomes
// 620, and a second call gives 100 again.
Vec2 FromTop(Vec2 point) { return {point.x, Screen::Size().y - point.y}; }

}  // namespace

// The error count is noted before the game is made, so errors logged while it starts are counted
// by Errors().
Harness::Harness(HarnessOptions options) : options_(std::move(options)), errorsBefore_(Log::ErrorCount()) {
  GameOptions& game = options_.game;
  game.headless = true;
  game.engine.deterministic = !options_.realtime;
  // The folder belongs to the harness and is declared before `game_`, so it outlives the game that
  // writes to it. `game` refers into `options_`, which is how ProfileFolder() comes to know the
  // path.
  if (game.online.profileFolder.empty()) game.online.profileFolder = freshProfile_.emplace().Path();
  game_ = std::make_unique<Game>(game);
  if (options_.pad) Input::Feed(PadConnectionEvent{});
  Game::Start();
}

Harness::~Harness() {
  // The game's objects go first, since some of them leave word for the next scene in statics as they go.
  game_.reset();
  ResetRunState();
}

int Harness::Errors() const { return Log::ErrorCount() - errorsBefore_; }

void Harness::Frame() {
  const double seconds = 1.0 / options_.framesPerSecond;
  if (options_.realtime) {
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Normally a frame is due one frame after the last. After a stall the due time is pulled up to
    // one frame before now, so a second lost at 60 frames per second isn't made up by a burst of
    // 60 frames.
    frameDue_ = std::max(frameDue_ + frame, Clock::now() - frame);
    std::this_thread::sleep_until(frameDue_);
  }
  // Controls go in before the game's frame, so that this frame can already act on them.
  ApplyControls();
  game_->Frame(seconds);
}

void Harness::Run(double seconds) {
  // Rounded to whole frames: at 60 per second, 0.25 seconds are 15 frames and 0.005 seconds are
  // none.
  for (auto frames = std::llround(seconds * options_.framesPerSecond); frames > 0; --frames) Frame();
}

bool Harness::RunUntil(const std::function<bool()>& condition, double limit) {
  // The condition is tested before the first frame and again after the last, so one that already
  // holds costs no time, even with a limit of 0.
  for (auto frames = std::llround(limit * options_.framesPerSecond); !condition(); --frames) {
    if (frames <= 0) return false;
    Frame();
  }
  return true;
}

void Harness::Load(std::string_view scene) {
  // The first scene would ask for the menu afterwards.
  RunUntil([] { return KVTools::Exists(); }, 1);
  // Asked for even if the wait above ran out, since its result isn't looked at.
  KVTools::LoadScene(scene);
  Frame();
}

void Harness::UntilMenu(double limit) {
  // Each of the two waits has the whole limit, so with 30 this can take up to 60 seconds of game
  // time.
  if (!RunUntil([] { return Scene::Name() == "MenuScene"; }, limit)) throw HarnessError("the menu did not come up");
  const auto revealed = [] {
    const auto* showroom = Scene::Find<MenuSpawnController>();
    // An ad that greets the player stops the clock, and with it the cover, until it is closed.
    return Time::Scale() == 0 || (showroom && showroom->aircraft && showroom->aircraftLoaded);
  };
  if (!RunUntil(revealed, limit)) throw HarnessError("the menu stayed black");
}

std::optional<Widget> Harness::FindWidget(std::string_view path) {
  // The slash makes the match begin at a whole name: "Start" finds "Panel/Start" but not
  // "Panel/Restart".
  const std::string ending = fmt::format("/{}", path);
  std::optional<Widget> best;
  int bestRank = 0;
  for (const Widget& widget : Ui::Widgets()) {
    const bool byPath = widget.path == path || widget.path.ends_with(ending);
    if (!byPath && widget.text != path) continue;
    // Ranks are 6 for a control by path, 5 for a control by text, 2 for another widget by path and
    // 1 by text. The first widget of equal rank is kept.
    const int rank = (widget.interactable ? 4 : 0) + (byPath ? 2 : 1);
    if (rank > bestRank) best = widget;
    bestRank = std::max(bestRank, rank);
  }
  return best;
}

Widget Harness::RequireWidget(std::string_view path) {
  std::optional<Widget> widget = FindWidget(path);
  if (!widget) throw HarnessError(fmt::format("there is no visible widget \"{}\"", path));
  return std::move(*widget);
}

void Harness::Tap(std::string_view path) { TapAt(RequireWidget(path).rect.Center()); }

// With no time to move, this is a touch down and a touch up, a frame after each.
void Harness::TapAt(Vec2 point) { Drag(point, point, 0); }

void Harness::Slide(std::string_view path, float value) {
  const auto* slider = RequireWidget(path).object->Get<Slider>();
  if (!slider) throw HarnessError(fmt::format("\"{}\" is no slider", path));
  // Two frames' time gives two moves, one halfway and one at the value.
  Drag(FromTop(slider->ScreenPointOf(slider->Value())), FromTop(slider->ScreenPointOf(value)), 2 * FrameSeconds());
}

void Harness::Drag(Vec2 from, Vec2 to, double seconds) {
  Input::Feed(TouchEvent{kTapFinger, Phase::Down, from});
  Frame();
  const int moves = RoundToInt(static_cast<float>(seconds) / FrameSeconds());
  // Counting from 1 makes the last move land on `to`. At 60 frames per second, 0.2 seconds give 12
  // moves, and 14 frames with the touch down and up.
  for (int move = 1; move <= moves; ++move) {
    Input::Feed(
        TouchEvent{kTapFinger, Phase::Move, Lerp(from, to, static_cast<float>(move) / static_cast<float>(moves))});
    Frame();
  }
  Input::Feed(TouchEvent{kTapFinger, Phase::Up, to});
  Frame();
}

void Harness::PressKey(const std::string& name) {
  for (const bool down : {true, false}) {
    if (!Input::Feed(KeyEvent{name, down})) throw HarnessError(fmt::format("there is no key \"{}\"", name));
    Frame();
  }
}

// Called in each frame. The finger goes down when the slider is off its value, follows while it
// stays off, and lifts once it is there or the slider is gone.
void Harness::Thumb::Hold(const Slider* slider, std::optional<float> value) {
  constexpr float kCloseEnough = 1e-4f;
  // The wanted value is clamped for the comparison. Otherwise 1.5 on a slider that ends at 1 would
  // never be reached and the finger would stay down.
  const bool wanted = slider && value && slider->IsActiveAndEnabled() &&
                      std::abs(slider->Value() - Clamp(*value, slider->minValue, slider->maxValue)) > kCloseEnough;
  if (!wanted) {
    // The exchange sends the touch up just once, at the point last touched.
    if (std::exchange(down, false)) Input::Feed(TouchEvent{finger, Phase::Up, point});
    return;
  }
  const Vec2 target = slider->ScreenPointOf(*value);
  // A touch meant for a covered slider would press whatever covers it.
  if (const Object* hit = down ? nullptr : Ui::ObjectAt(target); !down && !(hit && hit->IsWithin(slider->Owner())))
    return;
  point = FromTop(target);
  // The exchange returns the state before this call, so the first touch is a Down and later ones
  // are Moves.
  Input::Feed(TouchEvent{finger, std::exchange(down, true) ? Phase::Move : Phase::Down, point});
}

ImageData Harness::Shot() {
  // Frames run without drawing, so the picture has to be drawn before the screen is read.
  game_->Draw();
  return Graphics::ReadScreen();
}

Bytes Harness::Record(double seconds) {
  auto* audio = game_->Find<AudioSystem>();
  audio->StartRecording();
  Run(seconds);
  return audio->StopRecording().Encode(SoundFormat::Wav);
}

}  // namespace kv::tool
