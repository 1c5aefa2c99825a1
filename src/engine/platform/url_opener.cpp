/*
 * Checks an address against a short list of schemes, then either hands it to the system or,
 * without a visible window, notes it in a shared list. A refused address is never noted, so the
 * list shows what would have been handed over. `Escape` stands apart and prepares text for callers
 * who build addresses.
 */
#include "engine/platform/url_opener.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 4> kSchemes = {"http://", "https://", "mailto:", "market://"};

std::vector<std::string> recorded;

bool IsAllowed(std::string_view url) {
  const auto hasScheme = [url](std::string_view scheme) {
    // The length test keeps the comparison inside the view and refuses a bare `mailto:`. Case is
    // ignored, so an upper-case scheme passes.
    return url.size() > scheme.size() && SDL_strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
  };
  return std::ranges::any_of(kSchemes, hasScheme) &&
         std::ranges::none_of(url, [](unsigned char letter) { return std::iscntrl(letter) != 0; });
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    LogWarning("Refusing to open the address {:?}", url);
    return false;
  }
  const Window* window = Window::Current();
  if (!window || window->IsOffscreen()) {
    recorded.emplace_back(url);
    return true;
  }
  // SDL starts the system's opener directly, with the address as its one argument.
  if (SDL_OpenURL(std::string(url).c_str()) == 0) return true;
  LogWarning("Cannot open {}: {}", url, SDL_GetError());
  return false;
}

const std::vector<std::string>& UrlOpener::Recorded() { return recorded; }

void UrlOpener::ForgetRecorded() { recorded.clear(); }

std::string UrlOpener::Escape(std::string_view text) {
  constexpr std::string_view kUnreserved = "-._~";
  std::string escaped;
  for (const char letter : text) {
    const auto byte = static_cast<unsigned char>(letter);
    const bool plain = std::isalnum(byte) || kUnreserved.find(letter) != std::string_view::npos;
    // Works byte by byte: a space becomes `%20` and a two-byte UTF-8 é becomes `%C3%A9`. A percent
    // sign is encoded too, so text must be escaped only once.
    escaped += plain ? std::string(1, letter) : fmt::format("%{:02X}", byte);
  }
  return escaped;
}

}  // namespace kv
