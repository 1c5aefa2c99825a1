#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/ref.h"

namespace kv {

class Object;

/// Where fields are being read from. It collects faults, each naming the file and the path inside it, and its
/// subclasses know how to find assets and scene objects.
class Loader {
 public:
  /// Adds a key or a list index to the path while it lives.
  class Step {
   public:
    Step(Loader& loader, std::string_view key);
    Step(Loader& loader, size_t index);
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { loader_.path_.resize(length_); }

   private:
    Loader& loader_;
    size_t length_;
  };

  /// `file` must outlive the loader.
  explicit Loader(std::string_view file) : file_(file) {}
  virtual ~Loader() = default;

  void Fail(std::string_view message);
  /// Fails with "expected <what>" unless `condition` holds, which it returns.
  bool Expect(bool condition, std::string_view what, const Data& found);
  const std::vector<std::string>& Faults() const { return faults_; }
  void LogFaults() const;
  /// Throws one `ContentError` that lists the faults, if there are any.
  void ThrowFaults() const;

  virtual std::shared_ptr<void> LoadAsset(std::string_view type, const Data& data);
  virtual void LoadReference(RefBase& reference, std::string_view type, const Data& data);
  /// The object whose component is being read, if any.
  virtual Object* CurrentObject() const { return nullptr; }

 private:
  std::string_view file_;
  std::string path_;
  std::vector<std::string> faults_;
};

}  // namespace kv
