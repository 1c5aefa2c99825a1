/*
 * Tracks the place in the content that is being read and collects faults that name it. Steps add
 * to the path and cut it back as they end, so they must be nested.
 */
#include "engine/core/loader.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace kv {

Loader::Step::Step(Loader& loader, std::string_view key) : loader_(loader), length_(loader.path_.size()) {
  // The first key gets no slash. Key "lights", index 2 and key "color" make "lights[2]/color".
  if (length_ > 0) loader.path_ += '/';
  loader.path_ += key;
}

Loader::Step::Step(Loader& loader, size_t index) : loader_(loader), length_(loader.path_.size()) {
  fmt::format_to(std::back_inserter(loader.path_), "[{}]", index);
}

void Loader::Fail(std::string_view message) {
  faults_.push_back(fmt::format("{}: {}{}{}", file_, path_, path_.empty() ? "" : ": ", message));
}

bool Loader::Expect(bool condition, std::string_view what, const Data& found) {
  // Shows at most 60 characters of the content, so a large map doesn't flood the message.
  if (!condition) Fail(fmt::format("expected {}, found {:.60}", what, found.Dump()));
  return condition;
}

void Loader::LogFaults() const {
  for (const std::string& fault : faults_) Log::Write(LogLevel::Error, fault);
}

void Loader::ThrowFaults() const {
  if (!faults_.empty()) throw ContentError(fmt::format("{}", fmt::join(faults_, "\n")));
}

std::shared_ptr<void> Loader::LoadAsset(std::string_view /*type*/, const Data& data) {
  // The plain loader knows no assets, so anything but null is a fault. Callers get null either
  // way.
  Expect(data.IsNull(), "no asset here", data);
  return nullptr;
}

void Loader::LoadReference(RefBase& /*reference*/, std::string_view /*type*/, const Data& data) {
  Expect(data.IsNull(), "no reference here", data);
}

}  // namespace kv
