#pragma once

#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/preferences.h"

namespace kv {

/// Preferences in memory, backed by an SQLite file. A save writes only the keys that changed, in one transaction,
/// so two programs that share the file lose nothing of each other's.
class PreferenceStore {
 public:
  /// An empty name gives a store in memory. A damaged file is moved aside and the store starts empty.
  explicit PreferenceStore(std::string file = {});

  /// Null when absent.
  const PreferenceValue* Find(std::string_view key) const;
  void Set(std::string_view key, PreferenceValue value);
  void Delete(std::string_view key);
  void DeleteAll();
  bool Save();
  /// The next save waits for this one, and takes over its changes if it failed.
  void SaveInBackground();

 private:
  void MoveDamagedFileAside(std::string_view reason);
  /// Waits for the last background save.
  void SettleBackgroundSave();

  std::string file_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
  std::set<std::string, std::less<>> changedKeys_;
  std::future<bool> backgroundSave_;
  std::set<std::string, std::less<>> backgroundKeys_;
};

}  // namespace kv
