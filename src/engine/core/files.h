#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// The contents of a file, text or binary.
using Bytes = std::string;

std::optional<Bytes> ReadFile(const std::string& path);
/// Writes the whole file or leaves the old one, making folders as needed.
[[nodiscard]] bool WriteFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);
/// Every file below `folder`, relative to it and sorted.
std::vector<std::string> ListFiles(const std::string& folder);
/// The folder that holds the running program.
std::string ProgramFolder();
/// "a/b.c" without ".c".
std::string_view WithoutExtension(std::string_view path);
/// "a/b.c" without "a/".
std::string_view FileName(std::string_view path);

}  // namespace kv
