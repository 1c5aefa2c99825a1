/*
 * Gives tests access to the baked data, to templates written inline and to processes of their own,
 * and collects logged errors under a lock, from whichever thread they come.
 */
#include "support/test_support.h"

#include "bake/content.h"
#include "common/processes.h"

namespace kv {

std::string BakedData() { return bake::BakeFolders().data; }

Object* Build(std::string_view json, Object* parent) {
  return Instantiate(Template(bake::Expand(Data::Parse(json), "inline")), parent);
}

void RunAsNewProcess(const std::function<void()>& body) {
  const auto run = [&body](int /*index*/) {
    body();
    // Failures recorded in the child stay in its own memory, so this result carries them to the
    // parent.
    return !testing::Test::HasFailure();
  };
  EXPECT_THAT(tool::RunInProcesses(1, 1, run), testing::IsEmpty()) << "the run in its own process failed";
}

// The listener is the last member, so the mutex and the list exist before the first line can
// arrive and outlive the listener.
ErrorLog::ErrorLog()
    : listener_([this](LogLevel level, std::string_view line) {
        const std::lock_guard lock(mutex_);
        if (level == LogLevel::Error) lines_.emplace_back(line);
      }) {}

std::vector<std::string> ErrorLog::Lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace kv
