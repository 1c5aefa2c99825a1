/*
 * Reads, writes and lists files and takes paths apart. Failed reads and writes come back as an
 * empty optional or false, through error codes and stream states.
 */
#include "engine/core/files.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

namespace kv {

namespace fs = std::filesystem;

std::optional<Bytes> ReadFile(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  Bytes bytes(size, '\0');
  // A file that shrank since its size was taken gives a short read, which counts as a failure. An
  // empty file succeeds with empty bytes.
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  static std::atomic<int> count = 0;
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  // The draft lies beside the target so that the rename stays within one file system. Process id
  // and counter keep simultaneous writers apart.
  const std::string draft = fmt::format("{}.{}-{}.draft", path, getpid(), ++count);
  std::ofstream file(draft, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so a full disk may show only now. The check must come after it.
  file.close();
  if (file) fs::rename(draft, path, error);
  if (file && !error) return true;
  fs::remove(draft, error);
  return false;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path().lexically_relative(folder).string());
  }
  std::ranges::sort(files);
  return files;
}

std::string ProgramFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path().string();
}

std::string_view WithoutExtension(std::string_view path) {
  // A dot in a folder name doesn't count: "a.b/c" stays whole, as its last mark is the slash.
  const size_t mark = path.find_last_of("./");
  return mark != std::string_view::npos && path[mark] == '.' ? path.substr(0, mark) : path;
}

// Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

}  // namespace kv
