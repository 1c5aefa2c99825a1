#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/temporary_folder.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"

namespace kv {

using tool::TemporaryFolder;

/// The folder that kvbake filled, for `EngineSettings::dataFolder`.
std::string BakedData();

/// Instantiates a template written as JSON; it may include the project's fragments.
Object* Build(std::string_view json, Object* parent = nullptr);

/// Runs `body` in a process of its own, as one run of the game: statics start afresh and are gone afterwards.
/// Its failed expectations fail the test.
void RunAsNewProcess(const std::function<void()>& body);

/// Keeps the error lines that are logged while it lives.
class ErrorLog {
 public:
  ErrorLog();
  std::vector<std::string> Lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  LogListener listener_;
};

}  // namespace kv
