/*
 * Stores players and their best scores in SQLite. The constructor opens the file and creates
 * missing tables, and each operation then builds a Query, which prepares the SQL, binds its
 * arguments and is stepped for rows. A Query lives only within one operation, so its statement is
 * finalized before the connection closes. Failures to open, prepare or step go through Fail and
 * leave as exceptions.
 */
#include "server/score_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace kv {
namespace {

// How long a statement waits for a lock held by another connection before SQLite reports it as
// busy, which Step turns into an exception.
constexpr int kBusyMilliseconds = 500;
// Runs at each opening, so the tables and the index are created only if absent. The index has the
// order that Ranking sorts by: score downwards, then the earlier time.
constexpr const char* kSchema = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS scores (
    board TEXT NOT NULL, player TEXT NOT NULL REFERENCES players (id), score INTEGER NOT NULL, reached REAL NOT NULL,
    PRIMARY KEY (board, player));
  CREATE INDEX IF NOT EXISTS ranking ON scores (board, score DESC, reached);
)";

[[noreturn]] void Fail(sqlite3* database) {
  // The message is copied into the exception here, before unwinding can close the connection that
  // owns it.
  throw std::runtime_error(std::string("score database: ") + sqlite3_errmsg(database));
}

/// A prepared statement with its parameters bound in order.
class Query {
 public:
  template <class... Parameters>
  Query(sqlite3* database, const char* sql, const Parameters&... parameters) : database_(database) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(database);
    statement_.reset(statement);
    // SQLite counts parameters from 1, and the comma fold runs left to right, so the first
    // argument gets index 1 and the second index 2.
    int index = 0;
    (Bind(++index, parameters), ...);
  }

  /// Runs to the next row; false when there is none.
  bool Step() {
    const int result = sqlite3_step(statement_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) Fail(database_);
    return result == SQLITE_ROW;
  }
  int64_t Number(int column) const { return sqlite3_column_int64(statement_.get(), column); }
  std::string Text(int column) const {
    // The column must not be NULL, because a std::string can't be built from a null pointer. The
    // text is copied, so it outlives the next step.
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
  }

 private:
  void Bind(int index, int64_t value) { sqlite3_bind_int64(statement_.get(), index, value); }
  void Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the bound string may die before the
    // statement runs.
    sqlite3_bind_text(statement_.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }

  sqlite3* database_;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_{nullptr, sqlite3_finalize};
};

}  // namespace

ScoreStore::ScoreStore(const std::string& file) : database_(nullptr, sqlite3_close) {
  sqlite3* database = nullptr;
  const int opened = sqlite3_open(file.c_str(), &database);
  // Owned before the result is checked, because SQLite usually hands out a connection even when
  // opening fails, and that one must be closed too.
  database_.reset(database);
  if (opened != SQLITE_OK) Fail(database);
  sqlite3_busy_timeout(database, kBusyMilliseconds);
  if (sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(database);
}

void ScoreStore::SavePlayer(const PlayerProfile& player, const std::string& tokenHash) {
  // A known token hash keeps its old id and changes only its name; ?3 reuses the third bound
  // value. A known id with another hash breaks the primary key instead, and Step throws.
  Query(database_.get(), "INSERT INTO players VALUES (?, ?, ?) ON CONFLICT (token_hash) DO UPDATE SET name = ?3",
        player.id, tokenHash, player.name)
      .Step();
}

std::optional<PlayerProfile> ScoreStore::FindPlayer(const std::string& tokenHash) {
  Query query(database_.get(), "SELECT id, name FROM players WHERE token_hash = ?", tokenHash);
  if (!query.Step()) return std::nullopt;
  return PlayerProfile{query.Text(0), query.Text(1)};
}

int64_t ScoreStore::RaiseScore(const std::string& board, const std::string& playerId, int64_t score) {
  // With 50 stored, a report of 40 or 50 changes nothing, so an equal score keeps its earlier
  // time, while 60 replaces both score and time.
  Query(database_.get(), R"(
    INSERT INTO scores VALUES (?, ?, ?, julianday()) ON CONFLICT (board, player)
    DO UPDATE SET score = excluded.score, reached = excluded.reached WHERE excluded.score > score)",
        board, playerId, score)
      .Step();
  // Read back because the statement above may have left the old score in place. The row surely
  // exists by now, so the result of Step isn't needed.
  Query best(database_.get(), "SELECT score FROM scores WHERE board = ? AND player = ?", board, playerId);
  best.Step();
  return best.Number(0);
}

std::vector<LeaderboardRow> ScoreStore::Ranking(const std::string& board, int count, const std::string& playerId) {
  // Places are numbered over the whole board before the filter, so the player's own row keeps its
  // true place: with a count of 10 and the player at 57, eleven rows come back, the last with
  // place 57. Equal scores still get different places.
  Query query(database_.get(), R"(
    SELECT place, id, name, score
    FROM (SELECT player, score, row_number() OVER (ORDER BY score DESC, reached, rowid) AS place
          FROM scores WHERE board = ?)
    JOIN players ON id = player WHERE place <= ? OR player = ? ORDER BY place)",
              board, count, playerId);
  std::vector<LeaderboardRow> rows;
  while (query.Step())
    rows.push_back({static_cast<int>(query.Number(0)), {query.Text(1), query.Text(2)}, query.Number(3)});
  return rows;
}

}  // namespace kv
