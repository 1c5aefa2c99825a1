/*
 * Keeps the program's name, profile folder, focus and quit request in globals that Begin sets for
 * a run.
 */
#include "engine/platform/application.h"

#include <signal.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace kv {
namespace {

std::string product;
std::string profile;
// Atomic because a signal handler writes it, at any point of the main loop.
std::atomic<bool> quitting = false;
bool hasFocus = true;

}  // namespace

const std::string& Application::ProductName() { return product; }

bool Application::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

const std::string& Application::ProfileFolder() { return profile; }

std::string Application::DefaultProfileFolder(const std::string& productName) {
  std::string name;
  // Unsigned, since isalnum is undefined for negative values. "My Game 2" becomes "my-game-2".
  for (const unsigned char letter : productName) {
    name += std::isalnum(letter) ? static_cast<char>(std::tolower(letter)) : '-';
  }
  // The XDG rules say to ignore a relative path.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return data + ("/" + name);
  const char* home = std::getenv("HOME");
  return (home && *home ? home : ".") + ("/.local/share/" + name);
}

void Application::Quit() { quitting = true; }
bool Application::IsQuitting() { return quitting; }

bool Application::HasFocus() { return hasFocus; }

void Application::SetFocus(bool focused) {
  // The new state is stored before the event is raised, so handlers that ask HasFocus see it.
  // Repeating the same state raises nothing.
  if (std::exchange(hasFocus, focused) != focused) FocusChanged().Raise(focused);
}

Event<bool>& Application::FocusChanged() {
  static Event<bool> event;
  return event;
}

Event<>& Application::LowMemory() {
  static Event<> event;
  return event;
}

void Application::Begin(std::string productName, std::string profileFolder) {
  product = std::move(productName);
  profile = std::move(profileFolder);
  // A request left from an earlier run in this process would end the new one at once.
  quitting = false;
  hasFocus = true;
}

void Application::CatchTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = [](int) { quitting = true; };
  // The second signal ends a program that is stuck.
  action.sa_flags = SA_RESETHAND;
  // Each signal is reset on its own: after one SIGINT, a first SIGTERM still only sets the flag.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace kv
