#include "engine/input/input_system.h"

#include "engine/assets/resources.h"
#include "engine/input/sdl_devices.h"
#include "engine/platform/application.h"
#include "engine/platform/device_info.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"

namespace kv {
namespace {

constexpr const char* kActionsFile = "input/actions.json";

InputSystem* current = nullptr;

}  // namespace

InputSystem::InputSystem() {
  if (const std::optional<Bytes> file = Resources::Store().Read(kActionsFile)) {
    actions_.Load(Data::Parse(*file, kActionsFile));
  }
  // Stays null without a visible window, and then `Input::Feed` is the way for events to get in.
  if (Window::Current() && !Window::Current()->IsOffscreen()) realDevices_ = std::make_unique<SdlDevices>();
  Application::FocusChanged().Subscribe(this, [this](bool focused) {
    if (!focused) devices_.ReleaseAll();
  });
  Scene::Loaded().Subscribe(this, [this](const std::string&) { actions_.ResetLevers(); });
  current = this;
}

InputSystem::~InputSystem() { current = nullptr; }

void InputSystem::BeginFrame() {
  if (realDevices_) {
    Window::Current()->Pump([this](const SDL_Event& event) {
      if (const std::optional<DeviceEvent> translated = realDevices_->Translate(event)) devices_.Queue(*translated);
    });
  }
  // The order matters: actions read the device state, so updating them earlier would leave them a
  // frame behind.
  devices_.BeginFrame();
  actions_.Update(devices_, Time::UnscaledDelta(), Time::Scale() > 0);
  DeviceInfo::ReportAccelerometer(devices_.acceleration.has_value());
}

const DeviceState& Input::Devices() {
  static const DeviceState atRest;
  return current ? current->devices_ : atRest;
}

ActionMap& Input::Actions() {
  static ActionMap none;
  return current ? current->actions_ : none;
}

bool Input::Feed(const DeviceEvent& event) { return current && current->devices_.Queue(event); }

void Input::SwallowPresses() {
  if (!current) return;
  current->devices_.SwallowPresses();
  // The actions were worked out before the swallowing, so they are updated again to drop those
  // presses. Zero time and `running` false keep this second pass from moving ramps or levers.
  current->actions_.Update(current->devices_, 0, false);
}

}  // namespace kv
