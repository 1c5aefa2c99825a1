#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kv {

using PreferenceValue = std::variant<int, float, std::string>;

/// The player's settings and progress. A key holds one type; asking for another gives the default.
/// Writes stay in memory until `Save`, which also runs on each scene change, on losing focus and on exit.
/// Without a `PlatformSystem` the store is empty and lives in memory only, so tests can use it as it is.
class Preferences {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static std::optional<PreferenceValue> Get(std::string_view key);
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes all changes or none. On failure it logs, keeps them for the next try, and returns false.
  static bool Save();
  /// The same without waiting for the disk, which takes longer than a frame.
  static void SaveInBackground();

 private:
  friend class PlatformSystem;
  /// An empty name gives a store in memory.
  static void Open(const std::string& file);
};

}  // namespace kv
