/*
 * Runs a plan's jobs stage by stage and skips those whose results are still in the data folder or
 * can be copied from the cache. A job's key hashes its name and the contents of its inputs, and
 * its stamp keeps that key beside the list of files it made. RunStage picks the due jobs, then
 * runs them in other processes, so their results come back through files and stamps and not
 * through members. The first stage that fails ends the run.
 */
#include "bake/baker.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "bake/content.h"
#include "common/processes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

namespace fs = std::filesystem;

/// The code that shapes every job's results.
constexpr std::array kCommonInputs{"tools/bake/content.cpp", "src/engine/assets/mesh_data.cpp"};

std::string InData(const std::string& path) { return BakeFolders().data + '/' + path; }

/// A stamp records the key that a job last ran with and the files it made.
std::string StampFolder() { return BakeFolders().data + "-stamps"; }

std::string StampOf(const Job& job) { return StampFolder() + '/' + ReplaceAll(job.name, "/", "~"); }

// A missing stamp reads as null and one that can't be parsed as empty data, so callers need no
// case of their own for either.
Data ReadStamp(const std::string& path) {
  try {
    return Data::Parse(ReadFile(path).value_or("null"));
  } catch (const ContentError&) {
    return {};
  }
}

bool IsFresh(const Job& job, const std::string& key) {
  const Data stamp = ReadStamp(StampOf(job));
  return stamp["key"].AsText() == key && std::ranges::all_of(stamp["files"].Items(), [](const Data& file) {
           return FileExists(InData(file.AsText()));
         });
}

std::set<std::string> StampedFiles() {
  std::set<std::string> files;
  for (const std::string& name : ListFiles(StampFolder())) {
    const Data stamp = ReadStamp(StampFolder() + '/' + name);
    for (const Data& file : stamp["files"].Items()) files.insert(file.AsText());
  }
  return files;
}

void RemoveStampsOfVanishedJobs(const Plan& plan) {
  for (const std::string& name : ListFiles(StampFolder())) {
    const std::string path = StampFolder() + '/' + name;
    if (std::ranges::count(plan, path, StampOf) == 0) fs::remove(path);
  }
}

// Stops at the first file that can't be read or written and may leave a partial copy, so callers
// write the stamp only after this succeeds.
bool CopyFiles(const Data& stamp, const std::string& from, const std::string& to) {
  return std::ranges::all_of(stamp["files"].Items(), [&](const Data& file) {
    const std::optional<Bytes> bytes = ReadFile(from + '/' + file.AsText());
    return bytes && WriteFile(to + '/' + file.AsText(), *bytes);
  });
}

class FolderOutput : public Output {
 public:
  void Write(const std::string& path, std::string_view bytes) override {
    if (!WriteFile(InData(path), bytes)) throw ContentError(InData(path) + " can't be written");
    // The lock guards only the set of names, which also lists a file once when it is written
    // twice.
    const std::lock_guard lock(mutex_);
    files_.insert(path);
  }
  std::vector<std::string> Files() const { return {files_.begin(), files_.end()}; }

 private:
  std::mutex mutex_;
  std::set<std::string> files_;
};

}  // namespace

bool Baker::Run(const Plan& plan) {
  std::set<int> stages;
  for (const Job& job : plan) stages.insert(job.stage);
  // Taken before the stamps of vanished jobs go, or nothing would remember which files those jobs
  // made.
  const std::set<std::string> before = StampedFiles();
  RemoveStampsOfVanishedJobs(plan);
  for (const int stage : stages) {
    const bool sound = RunStage(plan, stage);
    const std::set<std::string> wanted = StampedFiles();
    for (const std::string& file : before) {
      // If a job made a and b before and now makes only a, b is in the old set but not in the new
      // one. It goes before the next stage starts, so a folder hashed there no longer holds it.
      if (!wanted.contains(file)) fs::remove(InData(file));
    }
    if (!sound) return false;
  }
  return true;
}

bool Baker::RunStage(const Plan& plan, int stage) {
  // The stage before may have written files that this one reads, so their hashes can't be kept.
  hashes_.clear();
  std::vector<std::pair<const Job*, std::string>> due;
  for (const Job& job : plan) {
    if (job.stage != stage || !job.name.starts_with(options_.only)) continue;
    std::string key = KeyOf(job);
    // The order matters: the cache is asked only for a job that isn't fresh, since restoring
    // overwrites files, and force passes over both.
    if (options_.force || (!IsFresh(job, key) && !RestoreFromCache(job, key))) due.emplace_back(&job, std::move(key));
  }
  const auto failed = tool::RunInProcesses(static_cast<int>(due.size()), options_.processes, [&](int index) {
    const auto start = std::chrono::steady_clock::now();
    const bool sound = RunJob(*due[index].first, due[index].second);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (sound) fmt::print("[{}/{}] {} ({:.1f} s)\n", index + 1, due.size(), due[index].first->name, took.count());
    return sound;
  });
  for (const int index : failed) LogError("Baking {} failed", due[index].first->name);
  return failed.empty();
}

std::string Baker::KeyOf(const Job& job) {
  uint64_t hash = StableHash(job.name);
  // Each step feeds the hash so far into the next, so the order of the inputs counts too.
  for (const char* input : kCommonInputs) hash = StableHash(input, hash ^ HashOf(input));
  for (const std::string& input : job.inputs) hash = StableHash(input, hash ^ HashOf(input));
  return fmt::format("{:016x}", hash);
}

uint64_t Baker::HashOf(const std::string& input) {
  const auto [entry, isNew] = hashes_.try_emplace(input, 0);
  if (!isNew) return entry->second;
  // An input of data/maps/a is read as maps/a in the data folder; other inputs lie under the
  // project folder.
  const std::string path =
      input.starts_with("data/") ? InData(input.substr(5)) : (fs::path(BakeFolders().project) / input).string();
  uint64_t hash = StableHash(ReadFile(path).value_or(""));
  for (const std::string& file : ListFiles(path)) {
    // For a folder, names go in beside contents, so a renamed file changes the hash. What can't be
    // read counts as empty.
    hash = StableHash(file, StableHash(ReadFile(fs::path(path) / file).value_or(""), hash));
  }
  return entry->second = hash;
}

bool Baker::RestoreFromCache(const Job& job, const std::string& key) const {
  if (options_.cache.empty()) return false;
  const std::string entry = options_.cache + '/' + key;
  const Data stamp = ReadStamp(entry + ".json");
  return stamp.IsMap() && CopyFiles(stamp, entry, BakeFolders().data) && WriteFile(StampOf(job), stamp.Dump());
}

bool Baker::RunJob(const Job& job, const std::string& key) const {
  // A job that fails half way must not look fresh when its inputs are changed back.
  Data stamp = ReadStamp(StampOf(job));
  // Only the key is cleared. The old list of files stays, so after a failure Run still counts them
  // as wanted and keeps them.
  stamp["key"] = nullptr;
  if (!WriteFile(StampOf(job), stamp.Dump())) throw ContentError(StampOf(job) + " can't be written");

  FolderOutput output;
  // A job can also fail by logging an error without throwing, which shows as a change in this
  // count.
  const int errors = Log::ErrorCount();
  job.run(output);
  if (Log::ErrorCount() != errors) return false;

  stamp = Data::Map({{"key", key}, {"files", output.Files()}});
  const std::string entry = options_.cache + '/' + key;
  // The entry's stamp is written after its files, so that a stamp in the cache stands for a full
  // set. A cache that can't be written costs only a warning.
  if (!options_.cache.empty() &&
      !(CopyFiles(stamp, BakeFolders().data, entry) && WriteFile(entry + ".json", stamp.Dump()))) {
    LogWarning("{} can't be written", entry);
  }
  return WriteFile(StampOf(job), stamp.Dump());
}

}  // namespace kv::bake
