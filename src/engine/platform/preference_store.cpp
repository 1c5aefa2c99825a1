/*
 * Keeps the preferences in a map and copies changes to an SQLite file. The constructor loads
 * everything once; after that reads and writes touch only the map, and changedKeys_ records what
 * the file lacks. Save writes those keys in one transaction, either on the caller's thread or on a
 * worker with a copy of the store. Both ways first settle an earlier background save, whose keys
 * return to the set if it failed.
 */
#include "engine/platform/preference_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/jobs.h"
#include "engine/core/log.h"

namespace kv {
namespace {

constexpr int kBusyTimeoutMilliseconds = 3000;

struct DatabaseError : std::runtime_error {
  DatabaseError(int resultCode, const std::string& message) : std::runtime_error(message), code(resultCode) {}

  /// SQLITE_ERROR is what a table of another shape gives. A busy, full or forbidden file is not damaged.
  bool IsDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

  int code;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// A connection for the length of one load or save. Closing it rolls back whatever was not committed.
class Database {
 public:
  explicit Database(const std::string& file) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    // Owned before the check, since SQLite can give a handle even when opening fails, and that
    // handle holds the message and must be closed.
    handle_.reset(handle);
    Check(result);
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    // The value column has no type, so SQLite keeps 5 and 5.0 apart and ReadValue gets back the
    // type that was bound.
    Run("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
  }

  void Run(const char* sql) { Check(sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr)); }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(handle_.get(), sql, -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
  }

  /// True while it gives a row.
  bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }

 private:
  int Check(int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
    throw DatabaseError(result, sqlite3_errmsg(handle_.get()));
  }

  // sqlite3_close refuses while a statement is open, so each Statement must be gone before its
  // Database.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> handle_{nullptr, sqlite3_close};
};

std::string ReadText(const Statement& row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
  // The byte count keeps text whole that has a zero byte in it.
  return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
}

std::optional<PreferenceValue> ReadValue(const Statement& row, int column) {
  switch (sqlite3_column_type(row.get(), column)) {
    case SQLITE_INTEGER: return sqlite3_column_int(row.get(), column);
    case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row.get(), column));
    case SQLITE_TEXT: return ReadText(row, column);
    default: return std::nullopt;
  }
}

void Bind(const Statement& statement, int index, int value) { sqlite3_bind_int(statement.get(), index, value); }
void Bind(const Statement& statement, int index, float value) { sqlite3_bind_double(statement.get(), index, value); }
void Bind(const Statement& statement, int index, const std::string& value) {
  // SQLITE_STATIC makes no copy, so the string must live until the statement has run.
  sqlite3_bind_text64(statement.get(), index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::map<std::string, PreferenceValue, std::less<>> ReadAll(Database& database) {
  const Statement check = database.Prepare("PRAGMA integrity_check(1)");
  if (database.Step(check) && ReadText(check, 0) != "ok") throw DatabaseError(SQLITE_CORRUPT, "it fails its check");

  std::map<std::string, PreferenceValue, std::less<>> values;
  const Statement rows = database.Prepare("SELECT key, value FROM preferences");
  while (database.Step(rows)) {
    // Rows of another type, such as blobs, are skipped but stay in the file, because only changed
    // keys are written.
    if (std::optional<PreferenceValue> value = ReadValue(rows, 1)) values.emplace(ReadText(rows, 0), std::move(*value));
  }
  return values;
}

void Write(Database& database, const std::string& key, const PreferenceValue* value) {
  const Statement statement = database.Prepare(value ? "INSERT OR REPLACE INTO preferences VALUES (?, ?)"
                                                     : "DELETE FROM preferences WHERE key = ?");
  Bind(statement, 1, key);
  if (value) std::visit([&](const auto& typed) { Bind(statement, 2, typed); }, *value);
  database.Step(statement);
}

}  // namespace

PreferenceStore::PreferenceStore(std::string file) : file_(std::move(file)) {
  std::error_code ignored;
  // A missing file is no error; the first save that has changes makes it.
  if (file_.empty() || !std::filesystem::exists(file_, ignored)) return;
  try {
    Database database(file_);
    // Assigned only once everything has been read, so a failure midway leaves the map empty.
    values_ = ReadAll(database);
  } catch (const DatabaseError& error) {
    if (error.IsDamage()) {
      // The connection is already closed here, as leaving the try block destroyed it.
      MoveDamagedFileAside(error.what());
    } else {
      // Saving over a file that we couldn't read would replace the player's progress with defaults.
      LogError("Cannot read the preferences in {}, so none will be saved: {}", std::exchange(file_, {}), error.what());
    }
  }
}

// The pointer stays good until the key is deleted; a later Set changes the value it points to.
const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  const PreferenceValue* old = Find(key);
  // An equal value of the same type costs no write. The int 1 and the float 1 differ, so that
  // change is saved.
  if (old && *old == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  changedKeys_.emplace(key);
}

void PreferenceStore::Delete(std::string_view key) {
  // The deleted key is remembered, or its row would come back with the next load.
  if (values_.erase(std::string(key)) > 0) changedKeys_.emplace(key);
}

void PreferenceStore::DeleteAll() {
  for (const auto& [key, value] : values_) changedKeys_.insert(key);
  values_.clear();
}

void PreferenceStore::SaveInBackground() {
  // Waits for the earlier save, so that an older copy can't overwrite a newer one.
  SettleBackgroundSave();
  auto copy = std::make_shared<PreferenceStore>();
  copy->file_ = file_;
  copy->values_ = values_;
  // The keys are also kept here, so that they can be put back if the worker fails.
  copy->changedKeys_ = backgroundKeys_ = std::exchange(changedKeys_, {});
  // The worker uses only the copy, so the game may go on changing this store. If the task is
  // dropped without running, its future throws, which SettleBackgroundSave expects.
  auto task = std::make_shared<std::packaged_task<bool()>>([copy] { return copy->Save(); });
  backgroundSave_ = task->get_future();
  Jobs::Run([task] { (*task)(); }, [] {});
}

void PreferenceStore::SettleBackgroundSave() {
  // Not valid when no save was started or its result was already taken, since get() uses the
  // future up.
  if (!backgroundSave_.valid()) return;
  try {
    if (backgroundSave_.get()) return;
  } catch (const std::future_error&) {
    // The engine ended before a worker took the job.
  }
  // Only names go back: the next save looks up their current values, so a newer Set isn't undone.
  changedKeys_.merge(backgroundKeys_);
}

bool PreferenceStore::Save() {
  SettleBackgroundSave();
  // A store in memory has nowhere to write them, and would otherwise remember every key it was ever given.
  if (file_.empty()) changedKeys_.clear();
  if (file_.empty() || changedKeys_.empty()) return true;
  try {
    Database database(file_);
    // Takes the write lock at the start, so waiting for another connection happens before any row
    // is written.
    database.Run("BEGIN IMMEDIATE");
    // A deleted key has no value: Find gives null and Write removes the row.
    for (const std::string& key : changedKeys_) Write(database, key, Find(key));
    database.Run("COMMIT");
  } catch (const DatabaseError& error) {
    LogError("Cannot save the preferences in {}: {}", file_, error.what());
    return false;
  }
  // Reached only after the commit. A failed save keeps its keys, and the next one tries them
  // again.
  changedKeys_.clear();
  return true;
}

void PreferenceStore::MoveDamagedFileAside(std::string_view reason) {
  std::error_code error;
  std::string aside = file_ + ".damaged";
  // A rename would replace an earlier damaged file, so a free name is sought: ".damaged", then
  // ".damaged-2", ".damaged-3".
  for (int number = 2; std::filesystem::exists(aside, error); ++number) {
    aside = file_ + ".damaged-" + std::to_string(number);
  }
  std::filesystem::rename(file_, aside, error);
  if (error)
    return LogError("The preferences in {} are damaged ({}) and can't be moved: {}", file_, reason, error.message());
  // SQLite finds a journal by the database's name and could roll an old one into the new file.
  // Often there is none, so the error is ignored.
  std::filesystem::rename(file_ + "-journal", aside + "-journal", error);
  LogWarning("The preferences in {} are damaged ({}); they are kept as {}", file_, reason, aside);
}

}  // namespace kv
