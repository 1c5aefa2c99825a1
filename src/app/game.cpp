/*
 * Settles the data folder, builds the engine with its systems and component types, and then paces
 * its frames. The folder must be known before the Engine base is constructed, so it is found in
 * the initializer list, and the online settings are stored before the first system is added. Start
 * requests a scene, and Play then loops until the application quits.
 */
#include "app/game.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/components/components.h"
#include "engine/assets/image_data.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/files.h"
#include "engine/effects/effect_components.h"
#include "engine/environment/sky.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace kv {
namespace {

constexpr int kIconSide = 128;

/// Looks where an installation keeps the data, and then where the build does.
EngineSettings WithDataFolder(EngineSettings settings) {
  std::string& folder = settings.dataFolder;
  for (const char* place : {"/../share/korvale-flight", "/../../data", "/../data"}) {
    // A folder given by the caller, or an earlier place that matched, ends the search, so the list
    // is in order of preference.
    if (!folder.empty()) break;
    if (FileExists(ProgramFolder() + place + "/project.json")) folder = ProgramFolder() + place;
  }
  // The fallback isn't checked for project.json, and weakly_canonical accepts a path that doesn't
  // exist.
  folder = std::filesystem::weakly_canonical(folder.empty() ? ProgramFolder() + "/../data" : folder);
  return settings;
}

void SetWindowIcon() {
  if (const std::optional<Bytes> file = Resources::Store().Read("art/ui/logo.png")) {
    const ImageData icon = ImageData::Decode(*file).Resized(kIconSide, kIconSide);
    Window::Current()->SetIcon(icon.width, icon.height, icon.pixels);
  }
}

}  // namespace

Game::Game(const GameOptions& options) : Engine(WithDataFolder(options.engine)) {
  OnlineSettings::Current() = options.online;
  const WindowOptions window{kProductName, options.width, options.height, options.fullscreen, options.headless};
  Add<PlatformSystem>(PlatformSettings{kProductName, options.online.profileFolder, window});
  Add<InputSystem>();
  Add<PhysicsSystem>();
  Add<RenderSystem>();
  Add<UiSystem>();
  Add<AudioSystem>(options.headless ? AudioMode::Silent : AudioMode::Device);
  RegisterCameraRigComponents();
  RegisterEffectComponents();
  RegisterEnvironmentComponents();
  RegisterGameComponents();
  if (!options.headless) SetWindowIcon();
}

void Game::Start() { Scene::Load(0); }

void Game::Play() {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  auto last = Clock::now();
  auto due = last;
  while (!Application::IsQuitting()) {
    const auto now = Clock::now();
    Frame(Seconds(now - last).count(), true);
    Window::Current()->Present();
    last = now;
    if (const int rate = Screen::TargetFrameRate(); rate > 0) {
      // Counting from the last due time keeps small oversleeps from adding up, and the clock is
      // the lower bound so that a slow frame isn't followed by a rush. At 50 frames a second, a
      // due time of 100 ms moves to 120; if the clock already reads 150, it becomes 150 and the
      // sleep ends at once.
      due = std::max(due + std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / rate)), Clock::now());
      std::this_thread::sleep_until(due);
    }
  }
}

}  // namespace kv
