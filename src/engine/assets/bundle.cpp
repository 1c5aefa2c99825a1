/*
 * Reads assets out of zip files and packs files into new ones. Open wraps an archive in a
 * ZipBundle and adds it to a shared list, which holds it open until Unload removes it. The list
 * has a mutex of its own, and each bundle has another for its archive, so reads from different
 * bundles don't wait for one another.
 */
#include "engine/assets/bundle.h"

#include <fmt/core.h>
#include <zip.h>

namespace kv {
namespace {

/// A damaged directory may claim any size.
constexpr zip_uint64_t kMaxFileSize = zip_uint64_t{256} << 20;
/// A fixed date keeps baking reproducible.
constexpr time_t kFileTime = 946728000;
constexpr zip_uint32_t kCompressionLevel = 4;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

std::mutex openedMutex;
std::vector<std::shared_ptr<Bundle>> opened;

std::vector<std::string> ListEntries(zip_t* archive) {
  std::vector<std::string> files;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
    if (const char* name = zip_get_name(archive, index, 0)) files.emplace_back(name);
  }
  return files;
}

class ZipBundle : public Bundle {
 public:
  // The base is constructed before the members, so the entries are listed while `archive` still
  // owns the handle; only then does it move to archive_.
  ZipBundle(const std::string& path, Archive archive)
      : Bundle(path, ListEntries(archive.get())), archive_(std::move(archive)) {}

  std::optional<Bytes> Read(const std::string& file) const override {
    // Reads share one zip handle, which libzip doesn't let several threads use at once.
    const std::lock_guard lock(mutex_);
    zip_stat_t entry;
    // The size is checked before the buffer is allocated, since it comes from the archive's
    // directory.
    if (zip_stat(archive_.get(), file.c_str(), 0, &entry) != 0 || entry.size > kMaxFileSize) return std::nullopt;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> stream(zip_fopen_index(archive_.get(), entry.index, 0),
                                                                    zip_fclose);
    if (!stream) return std::nullopt;
    Bytes bytes(entry.size, '\0');
    char beyond = 0;
    // The checksum is compared when a read meets the end.
    if (zip_fread(stream.get(), bytes.data(), entry.size) != static_cast<zip_int64_t>(entry.size) ||
        zip_fread(stream.get(), &beyond, 1) != 0) {
      return std::nullopt;
    }
    return bytes;
  }

 private:
  Archive archive_;
  mutable std::mutex mutex_;
};

// These formats are compressed already, so Pack stores them as they are; deflating them again
// would cost time and save little.
bool IsCompressed(std::string_view file) {
  return file.ends_with(".png") || file.ends_with(".jpg") || file.ends_with(".ogg");
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::string& path) {
  if (!FileExists(path)) return nullptr;
  Archive archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr), zip_discard);
  if (!archive) throw ContentError(fmt::format("{}: the bundle is damaged", path));
  const std::lock_guard lock(openedMutex);
  // Opening a path twice gives two bundles, each with its own archive and cache.
  return opened.emplace_back(std::make_shared<ZipBundle>(path, std::move(archive)));
}

std::vector<std::shared_ptr<Bundle>> Bundle::Opened() {
  const std::lock_guard lock(openedMutex);
  return opened;
}

void Bundle::UnloadAll() {
  // The loop runs over a copy of the list, because Unload locks openedMutex and erases from the
  // list itself.
  for (const auto& bundle : Opened()) bundle->Unload();
}

void Bundle::Unload() {
  // The list may hold the last reference, so this one keeps the bundle alive until the function
  // ends. It is declared before the lock and so is released after it.
  const auto self = shared_from_this();
  StopCaching();
  const std::lock_guard lock(openedMutex);
  std::erase(opened, self);
}

Bytes Bundle::Pack(const std::map<std::string, Bytes>& files) {
  const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
      zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  // Closing the archive gives up its reference to the source; this extra one keeps the buffer for
  // reading the result back.
  zip_source_keep(buffer.get());
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
  for (const auto& [name, bytes] : files) {
    // The final 0 leaves the bytes with the caller. They aren't copied, so `files` must stay
    // unchanged until zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(archive, index, IsCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kCompressionLevel);
    zip_file_set_mtime(archive, index, kFileTime, 0);
  }
  zip_stat_t packed;
  if (zip_close(archive) != 0 || zip_source_stat(buffer.get(), &packed) != 0 || zip_source_open(buffer.get()) != 0) {
    throw ContentError("the bundle can't be packed; is it empty?");
  }
  Bytes bytes(packed.size, '\0');
  zip_source_read(buffer.get(), bytes.data(), bytes.size());
  zip_source_close(buffer.get());
  return bytes;
}

}  // namespace kv
