/*
 * Checks the window, the screen, quitting on a signal and the opening of addresses, all without a
 * real display. Screen, Application and UrlOpener are used through static calls, so their state is
 * shared by the whole process and a new PlatformSystem has to reset it. Tests that change signals
 * or need another environment run in a process of their own where that matters.
 */
#include "engine/platform/window.h"

#include <GLES3/gl3.h>

#include <csignal>

#include "engine/platform/application.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"
#include "engine/platform/url_opener.h"
#include "support/test_support.h"

namespace kv {
namespace {

int GlNumber(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

TEST(Window, OffscreenMakesItsContextLateAndKeepsItAcrossAResize) {
  Window window({.title = "Test", .width = 64, .height = 48, .offscreen = true});
  EXPECT_FALSE(window.HasContext());
  window.PrepareToDraw();
  EXPECT_GE(GlNumber(GL_DEPTH_BITS), 24);
  EXPECT_GE(GlNumber(GL_STENCIL_BITS), 8);
  // The clear colour belongs to the context. It is set before the resize and used after it, so a
  // context made anew would clear to transparent black instead of green.
  glClearColor(0, 1, 0, 1);

  Screen::Resize(300, 500);
  Screen::SetInsets({.top = 40, .bottom = 10});
  glClear(GL_COLOR_BUFFER_BIT);
  std::array<std::uint8_t, 4> corner{};
  // The outermost pixel of 300 by 500 lies far outside the first 64 by 48, so it also proves that
  // the surface grew.
  glReadPixels(299, 499, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
  EXPECT_THAT(corner, testing::ElementsAre(0, 255, 0, 255));
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
  // The safe area is measured from the bottom: it starts at the lower inset of 10 and is 500 - 40
  // - 10 = 450 high.
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 10, 300, 450}));
}

TEST(Window, WithoutADisplayItSaysSoInOneLine) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  EXPECT_THAT([] { Window({.title = "Test"}); },
              testing::ThrowsMessage<std::runtime_error>(testing::MatchesRegex("No display[^\n]*")));
}

TEST(Application, ATerminationSignalAsksTheLoopToEnd) {
  RunAsNewProcess([] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    engine.Add<PlatformSystem>(PlatformSettings{.window = WindowOptions()});
    EXPECT_FALSE(Application::IsQuitting());
    // raise returns only after the handler has run, so the flag can be read at once without a
    // frame.
    std::raise(SIGTERM);
    EXPECT_TRUE(Application::IsQuitting());
  });
}

TEST(UrlOpener, TakesOnlyWebMailAndStoreAddresses) {
  // Addresses are recorded for a run, and one starts with the platform.
  Engine engine;
  engine.Add<PlatformSystem>(PlatformSettings{});
  // The capital scheme must be accepted, and the shell characters must arrive unchanged, as the
  // recorded list is compared with this one.
  const std::vector<std::string> allowed = {"http://example.org", "HTTPS://example.org/?a=$(b)",
                                            "market://details?id=a",
                                            "mailto:a@example.org?subject=" + UrlOpener::Escape("[BUG] é")};
  for (const std::string& url : allowed) EXPECT_TRUE(UrlOpener::Open(url)) << url;
  // Besides foreign schemes, these are texts that a launched program could take for an option or a
  // path, and addresses with a leading space or a line break.
  for (const char* url : {"", "file:///etc/passwd", "javascript:x", "--help", "/bin/sh", " http://a", "http://a\nb"}) {
    EXPECT_FALSE(UrlOpener::Open(url)) << url;
  }
  EXPECT_EQ(UrlOpener::Recorded(), allowed);
  // Escaping works on bytes: é is two bytes in UTF-8 and gives %C3%A9, and a space becomes %20,
  // not a plus.
  EXPECT_THAT(allowed.back(), testing::EndsWith("=%5BBUG%5D%20%C3%A9"));
}

TEST(Platform, ANewEngineHasTheWindowlessScreenAndNoneOfTheLastOnesAddresses) {
  {
    Engine last;
    last.Add<PlatformSystem>(PlatformSettings{});
    Screen::Resize(300, 500);
    Screen::SetInsets({.top = 40});
    UrlOpener::Open("https://korvale.example/");
  }
  Engine engine;
  engine.Add<PlatformSystem>(PlatformSettings{});
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1280, 720}));
  EXPECT_THAT(UrlOpener::Recorded(), testing::IsEmpty());
}

}  // namespace
}  // namespace kv
