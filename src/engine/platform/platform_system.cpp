/*
 * Brings up the application state, the window and the preferences in that order, delivers web
 * results at the start of each frame, and saves and closes on the way out.
 */
#include "engine/platform/platform_system.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/web.h"
#include "engine/scene/scene.h"

namespace kv {
namespace {

std::string PreparePreferenceFile(const std::string& folder) {
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Doesn't stop the start: the path is returned all the same.
  if (error) LogError("Cannot make the profile folder {}: {}", folder, error.message());
  return folder + "/preferences.db";
}

}  // namespace

PlatformSystem::PlatformSystem(PlatformSettings settings) {
  // Comes before the signals are caught, because Begin clears the quit flag and would lose a
  // request that had already arrived.
  Application::Begin(settings.productName, settings.profileFolder);
  UrlOpener::ForgetRecorded();
  if (settings.window) {
    if (settings.window->title.empty()) settings.window->title = settings.productName;
    if (!settings.window->offscreen) Application::CatchTerminationSignals();
    window_ = std::make_unique<Window>(*settings.window);
  }
  Preferences::Open(PreparePreferenceFile(settings.profileFolder));

  Scene::Loaded().Subscribe(this, [](const std::string&) { Preferences::Save(); });
  Application::FocusChanged().Subscribe(this, [](bool focused) {
    if (!focused) Preferences::Save();
  });
}

PlatformSystem::~PlatformSystem() {
  Preferences::Save();
  // Follows the save, which must still go to the profile's file.
  Preferences::Open({});
  Web::CancelAll();
}

void PlatformSystem::BeginFrame() { Web::Deliver(); }

}  // namespace kv
