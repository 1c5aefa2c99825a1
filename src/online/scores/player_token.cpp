#include "online/scores/player_token.h"

#include <sodium.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace kv {
namespace {

using Secret = std::array<unsigned char, 32>;

void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
}

std::string ToHexadecimal(const Secret& bytes) {
  std::array<char, 2 * sizeof(Secret) + 1> text{};
  return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

// mkstemp makes a file that only its owner can read. Linking it into place is all or nothing, and never replaces
// the token of another copy of the game that got there first.
void CreateTokenFile(const std::string& file) {
  StartSodium();
  Secret secret{};
  randombytes_buf(secret.data(), secret.size());
  const std::string token = ToHexadecimal(secret);

  std::string draft = file + ".XXXXXX";
  const int descriptor = mkstemp(draft.data());
  if (descriptor < 0) return;
  if (write(descriptor, token.data(), token.size()) == std::ssize(token) && fsync(descriptor) == 0) {
    [[maybe_unused]] const int linked = link(draft.c_str(), file.c_str());
  }
  close(descriptor);
  unlink(draft.c_str());
}

}  // namespace

std::optional<std::string> LoadOrCreatePlayerToken(const std::string& file) {
  if (access(file.c_str(), F_OK) != 0) CreateTokenFile(file);
  std::string token;
  std::ifstream(file) >> token;
  return IsPlayerToken(token) ? std::optional(token) : std::nullopt;
}

bool IsPlayerToken(std::string_view text) {
  return text.size() == 2 * sizeof(Secret) && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string HashPlayerToken(std::string_view token) {
  StartSodium();
  Secret hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  return ToHexadecimal(hash);
}

}  // namespace kv
