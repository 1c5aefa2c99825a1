/*
 * Serves all preference calls from one shared store, which is in memory until `Open` puts another
 * in its place. Reads go through `Find` and hand out copies, so callers keep no pointer into the
 * store. Writes and saves pass straight on, and nothing here takes a lock.
 */
#include "engine/platform/preferences.h"

#include "engine/platform/preference_store.h"

namespace kv {
namespace {

PreferenceStore& Store() {
  static PreferenceStore store;
  return store;
}

template <typename Value>
const Value* Find(std::string_view key) {
  // `get_if` gives null both for a null pointer and for another type, so an absent key and a
  // mismatch look the same: after `SetInt("a", 3)`, `GetFloat("a", 1)` gives 1.
  return std::get_if<Value>(Store().Find(key));
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

std::optional<PreferenceValue> Preferences::Get(std::string_view key) {
  const PreferenceValue* value = Store().Find(key);
  return value ? std::optional(*value) : std::nullopt;
}

bool Preferences::HasKey(std::string_view key) { return Store().Find(key) != nullptr; }

void Preferences::SetInt(std::string_view key, int value) { Store().Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store().Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }
void Preferences::DeleteKey(std::string_view key) { Store().Delete(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
bool Preferences::Save() { return Store().Save(); }
void Preferences::SaveInBackground() { Store().SaveInBackground(); }

// Replaces the whole store, so values set before this are no longer found.
void Preferences::Open(const std::string& file) { Store() = PreferenceStore(file); }

}  // namespace kv
