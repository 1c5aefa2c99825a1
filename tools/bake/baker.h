#pragma once

#include <map>
#include <set>
#include <string>

#include "bake/plan.h"

namespace kv::bake {

struct BakeOptions {
  /// Only the jobs whose names start with this.
  std::string only;
  /// A folder that keeps results by their inputs, to share them between checkouts. May be empty.
  std::string cache;
  int processes = 1;
  bool force = false;
};

/// Runs the jobs whose inputs changed, each in a process of its own, and removes the files that no job makes any more.
class Baker {
 public:
  explicit Baker(BakeOptions options) : options_(std::move(options)) {}

  /// False when a job failed.
  bool Run(const Plan& plan);

 private:
  bool RunStage(const Plan& plan, int stage);
  std::string KeyOf(const Job& job);
  uint64_t HashOf(const std::string& input);
  bool RestoreFromCache(const Job& job, const std::string& key) const;
  bool RunJob(const Job& job, const std::string& key) const;

  BakeOptions options_;
  std::map<std::string, uint64_t> hashes_;
};

}  // namespace kv::bake
