/*
 * Owns the SDL window and its OpenGL ES context, and passes what SDL reports on to `Screen` and
 * `Application`. A visible window opens both in the constructor; an off-screen one waits until
 * `PrepareToDraw`, so `window_` and `context_` may be null until then. `Resize`, `SetFullscreen`
 * and size or display events end in `PublishScreen`. `Screen` reaches the window through
 * `Current`, and events are acted on only while `Pump` is called.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/platform/application.h"
#include "engine/platform/screen.h"

namespace kv {
namespace {

constexpr int kSmallestSide = 320;
constexpr float kOffscreenDpi = 160;

Window* currentWindow = nullptr;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

void StartVideo(bool offscreen) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Taken from `Screen`, so a wish made before the window opened still counts.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, Screen::KeepsAwake() ? "0" : "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Left to itself SDL falls back on a driver that shows nothing, and the game would run unseen.
  const char* drivers = offscreen ? "offscreen" : (asked && *asked ? asked : nullptr);
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL tries the names from left to right: X11 first, then Wayland if its display is announced,
  // otherwise KMS, which needs no display server.
  if (!drivers) drivers = SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm";
#endif
  // Override priority is needed because the environment variable wins over a plain hint. Null
  // leaves the choice to SDL.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    Fail(offscreen ? "Cannot draw off screen" : "No display to open a window on");
}

// Must run before `CreateSurface`, because SDL picks the window's pixel format by these
// attributes. The sizes are minimums.
void AskForContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

bool IsFullscreenShortcut(const SDL_KeyboardEvent& key) {
  return key.keysym.scancode == SDL_SCANCODE_F11 ||
         (key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

Window::Window(WindowOptions options) : options_(std::move(options)) {
  // If this throws, `currentWindow` is untouched and the destructor does not run, so `Open` has to
  // undo its own work.
  if (!options_.offscreen) Open();
  currentWindow = this;
  PublishScreen();
}

Window::~Window() {
  Close();
  // A window made later keeps its place as the current one.
  if (currentWindow == this) currentWindow = nullptr;
}

Window* Window::Current() { return currentWindow; }

void Window::PrepareToDraw() {
  if (!context_) Open();
}

void Window::Present() {
  if (context_ && !options_.offscreen) SDL_GL_SwapWindow(window_);
}

void Window::Resize(int width, int height) {
  options_.width = std::max(width, 1);
  options_.height = std::max(height, 1);
  if (!options_.offscreen) {
    SDL_SetWindowSize(window_, options_.width, options_.height);
  } else if (window_) {
    // An off-screen surface keeps the size it was made with, so the context moves to a new one.
    SDL_Window* old = window_;
    // If this throws, `window_` still names the old surface. On success the context is made
    // current on the new surface before the old one is destroyed.
    CreateSurface();
    SDL_GL_MakeCurrent(window_, context_);
    SDL_DestroyWindow(old);
  }
  PublishScreen();
}

void Window::SetFullscreen(bool fullscreen) {
  if (options_.offscreen) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    // Noted only on success, so that the shortcut, which flips this value, stays in step with the
    // window.
    options_.fullscreen = fullscreen;
  }
  PublishScreen();
}

void Window::SetVerticalSync(bool enabled) {
  if (!options_.offscreen) SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

void Window::SetKeepAwake(bool keepAwake) {
  if (options_.offscreen) return;
  keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::SetIcon(int width, int height, std::span<const std::uint8_t> pixels) {
  // A 32x32 icon needs 4096 bytes; any other length is ignored. Widening first keeps the product
  // from overflowing an `int`.
  if (options_.offscreen || std::ssize(pixels) != std::ptrdiff_t{width} * height * 4) return;
  // The surface borrows the caller's pixels. SDL makes its own copy for the window, so the surface
  // can be freed at once.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void Window::Pump(const std::function<void(const SDL_Event&)>& onDeviceEvent) {
  if (options_.offscreen) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!Handle(event)) onDeviceEvent(event);
  }
}

void Window::Open() {
  // Outside the `try`, since a failed start leaves no video system to quit.
  StartVideo(options_.offscreen);
  try {
    AskForContext();
    CreateSurface();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) Fail("OpenGL ES 3 is not available");
  } catch (const std::runtime_error&) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // `Close` takes a null window to mean that video is not running; a pointer left here would
    // make it quit twice.
    window_ = nullptr;
    throw;
  }
  if (options_.offscreen) return;
  SDL_SetWindowMinimumSize(window_, kSmallestSide, kSmallestSide);
  // Nothing is typed in this game, and an input method would swallow held keys.
  SDL_StopTextInput();
}

void Window::Close() {
  if (!window_) return;
  // The context goes before its window, and the window before the video system.
  SDL_GL_DeleteContext(std::exchange(context_, nullptr));
  SDL_DestroyWindow(std::exchange(window_, nullptr));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::CreateSurface() {
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!options_.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!options_.offscreen && options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options_.width, options_.height, flags);
  if (!window) Fail("Cannot open a window");
  window_ = window;
}

void Window::PublishScreen() {
  if (options_.offscreen) return Screen::Publish(options_.width, options_.height, kOffscreenDpi, false);
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  const int display = SDL_GetWindowDisplayIndex(window_);
  float dpi = 0;
  // When the display reports no density, the last published value stays.
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = Screen::Dpi();
  const SDL_DisplayOrientation orientation = SDL_GetDisplayOrientation(display);
  Screen::Publish(width, height, dpi,
                  orientation == SDL_ORIENTATION_LANDSCAPE_FLIPPED || orientation == SDL_ORIENTATION_PORTRAIT_FLIPPED);
}

bool Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: Application::Quit(); return true;
    case SDL_APP_LOWMEMORY: Application::LowMemory().Raise(); return true;
    case SDL_APP_WILLENTERBACKGROUND: Application::SetFocus(false); return true;
    case SDL_APP_DIDENTERFOREGROUND: Application::SetFocus(true); return true;
    case SDL_DISPLAYEVENT: PublishScreen(); return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) PublishScreen();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
      return true;
    case SDL_KEYDOWN:
      if (!IsFullscreenShortcut(event.key)) return false;
      // A held key sends repeats, which are used up here without toggling again.
      if (!event.key.repeat) SetFullscreen(!options_.fullscreen);
      return true;
    default: return false;
  }
}

}  // namespace kv
