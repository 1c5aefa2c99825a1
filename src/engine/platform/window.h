#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace kv {

struct WindowOptions {
  std::string title;
  int width = 1280;  ///< pixels
  int height = 720;  ///< pixels
  bool fullscreen = false;
  /// Needs no display, takes no device events, and makes its context only when first asked to draw.
  bool offscreen = false;
};

/// The game's one window and its OpenGL ES 3 context (8-bit colour, 24-bit depth, 8-bit stencil). It keeps `Screen`
/// current.
class Window {
 public:
  /// Throws std::runtime_error, with one line fit to show to the player, when there is no display or no context.
  explicit Window(WindowOptions options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The open window, or null.
  static Window* Current();

  bool IsOffscreen() const { return options_.offscreen; }
  bool HasContext() const { return context_ != nullptr; }

  /// Call before any GL call: makes the context if there is none yet. Framebuffer 0 then has the size of `Screen`.
  /// Throws std::runtime_error when no context can be had.
  void PrepareToDraw();

  /// Shows what was drawn to framebuffer 0.
  void Present();

  /// The context and everything made in it survive.
  void Resize(int width, int height);

  bool IsFullscreen() const { return options_.fullscreen; }
  void SetFullscreen(bool fullscreen);
  void SetVerticalSync(bool enabled);
  void SetKeepAwake(bool keepAwake);

  /// `pixels` holds RGBA rows from the top.
  void SetIcon(int width, int height, std::span<const std::uint8_t> pixels);

  /// Takes all waiting events. Acts on those about the window and the application, and hands on the rest.
  void Pump(const std::function<void(const SDL_Event&)>& onDeviceEvent);

 private:
  void Open();
  void Close();
  void CreateSurface();
  void PublishScreen();
  bool Handle(const SDL_Event& event);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace kv
