#pragma once

#include <optional>
#include <string>
#include <string_view>

// A player's token is their only credential: 32 random bytes, in hexadecimal. It must never reach a log.
namespace kv {

/// Reads the token from the file, making both on first use. Nothing when the file can't be made or is damaged.
std::optional<std::string> LoadOrCreatePlayerToken(const std::string& file);
bool IsPlayerToken(std::string_view text);
/// What a server keeps in the token's place. A fast hash will do, since the token is too random to be guessed.
std::string HashPlayerToken(std::string_view token);

}  // namespace kv
