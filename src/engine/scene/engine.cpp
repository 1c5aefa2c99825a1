/*
 * Sets up the project, resources and world, then steps them frame by frame. A frame advances the
 * clocks, delivers background work, catches up on fixed steps, and then alternates the systems'
 * phases with the components' callbacks. Destruction and scene switches wait until those are over,
 * so the order of calls in `Frame` is what components and systems rely on.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <ctime>

#include "engine/assets/resources.h"
#include "engine/core/jobs.h"
#include "engine/core/memory.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace kv {
namespace {

/// The game slows down over a longer frame, rather than spending the next one catching up.
constexpr double kLongestFrame = 0.25;
constexpr double kFixedStep = 0.02;
// Absorbs rounding in the summed clocks, so that a step due exactly now isn't put off by a frame;
// s.
constexpr double kTolerance = 1e-9;
/// A scene has loaded what it needs at first by then, and what the loading freed can go back to the system; s.
constexpr double kSettleSeconds = 5;

Engine* current = nullptr;

Date DeviceDate() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // `tm` counts years from 1900 and months from 0, so a `tm_mon` of 2 becomes 3 for March.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

ProjectSettings ReadProject(const std::string& dataFolder) {
  if (dataFolder.empty()) return {};
  const std::string path = dataFolder + "/project.json";
  const std::optional<Bytes> json = ReadFile(path);
  if (!json) throw ContentError(path + " can't be read; run kvbake, or name the data folder");
  return LoadRecord<ProjectSettings>(Data::Parse(*json, path), path);
}

void RegisterTemplates() {
  RegisterAssetType({TypeName<Template>(),
                     {".json"},
                     [](const AssetFile& file) {
                       return std::make_shared<Template>(Data::Parse(file.bytes), file.path,
                                                         file.store.shared_from_this());
                     },
                     [](const Data& data, Loader& /*loader*/, AssetStore& store) {
                       return std::make_shared<Template>(data, "inline template", store.shared_from_this());
                     }});
}

}  // namespace

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)) {
  MemoryUpkeep::Configure();
  // Layer names are looked up in these settings, so they must be in place before content with
  // layer masks is read.
  ProjectSettings::Current() = ReadProject(settings_.dataFolder);
  Resources::Mount(settings_.dataFolder);
  RegisterTemplates();
  RegisterComponents<Component>();
  Random::Shared() = Generator(settings_.seed);
  // The clocks are static and outlast an engine; without this a second one would go on from the
  // first one's time.
  Time::state_ = {};
  Time::state_.today = settings_.today.value_or(DeviceDate());
  // A window that was opened before the engine has told the screen its own size.
  if (!Window::Current()) Screen::Reset();
  world_ = std::make_unique<World>();
  current = this;
}

// Destroying objects runs callbacks that may create new roots, hence the loop until none are left.
// It passes a copy because the list shrinks meanwhile.
Engine::~Engine() {
  while (!world_->roots.empty()) world_->DestroyNow(std::vector(world_->roots));
  world_->FinishDestruction();
  Jobs::Abandon();
  Resources::Mount("");
  while (!systems_.empty()) {
    // Taken off the list before it is destroyed, so that `Find` in its destructor meets only the
    // systems that still exist.
    const std::unique_ptr<System> last = std::move(systems_.back());
    systems_.pop_back();
  }
  Jobs::Abandon();
  current = nullptr;
}

Engine* Engine::Current() { return current; }

void Engine::Frame(double realSeconds, bool draw) {
  AdvanceClocks(realSeconds);
  Jobs::Deliver(settings_.deterministic);
  RunSystems(&System::BeginFrame);
  RunFixedSteps();
  RunSystems(&System::BeforeUpdate);
  world_->Run(World::Callback::Update);
  world_->scheduler.Run(Scheduler::Phase::Update);
  RunSystems(&System::AfterUpdate);
  world_->Run(World::Callback::LateUpdate);
  RunSystems(&System::AfterLateUpdate);
  if (draw) Draw();
  world_->scheduler.Run(Scheduler::Phase::EndOfFrame);
  world_->FinishDestruction();
  // Another switch within the wait sets a new time, so memory is handed back once, after the last
  // of them.
  if (world_->SwitchSceneIfAsked()) settledAt_ = Time::RealNow() + kSettleSeconds;
  if (settledAt_ && Time::RealNow() >= *settledAt_) {
    settledAt_.reset();
    MemoryUpkeep::ReturnFreeMemoryInBackground();
  }
  RunSystems(&System::EndFrame);
}

void Engine::Run(double realSeconds, int framesPerSecond) {
  // Rounding keeps an inexact product from losing a frame: 0.5 s at 60 gives 30 frames of 1/60 s.
  for (auto frames = std::lround(realSeconds * framesPerSecond); frames > 0; --frames) Frame(1.0 / framesPerSecond);
}

void Engine::Draw() { RunSystems(&System::Draw); }

void Engine::AdvanceClocks(double realSeconds) {
  Time::State& time = Time::state_;
  // The limit applies before the scale. A frame of 0.4 s at scale 2 moves game time by 0.5 s,
  // while the unscaled clocks get the full 0.4 s.
  const double delta = std::min(realSeconds, kLongestFrame) * time.scale;
  time.delta = static_cast<float>(delta);
  time.unscaledDelta = static_cast<float>(realSeconds);
  time.now += delta;
  time.realNow += realSeconds;
  ++time.frame;
}

void Engine::RunFixedSteps() {
  Time::State& time = Time::state_;
  // What is left over waits for later frames: from 0 with `now` at 0.05, steps end at 0.02 and
  // 0.04, and 0.01 remains.
  while (time.fixedNow + kFixedStep <= time.now + kTolerance) {
    // Repeated before each step, because a component made during the last one must have its
    // `OnStart` before its first `OnFixedStep`.
    world_->RunStarts();
    time.fixedNow += kFixedStep;
    time.inFixedStep = true;
    world_->Run(World::Callback::FixedStep);
    RunSystems(&System::FixedStep);
    world_->scheduler.Run(Scheduler::Phase::FixedStep);
    time.inFixedStep = false;
  }
}

void Engine::RunSystems(void (System::*phase)()) {
  for (size_t index = 0; index < systems_.size(); ++index) {  // NOLINT(modernize-loop-convert): one may add another
    // A system that throws is logged and the rest still get this phase.
    try {
      (systems_[index].get()->*phase)();
    } catch (const std::exception& failure) {
      LogError("An engine system failed: {}", failure.what());
    }
  }
}

}  // namespace kv
