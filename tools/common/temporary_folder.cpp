/*
 * Makes a uniquely named folder and deletes it again; mkdtemp writes the final name into path_
 * itself.
 */
#include "common/temporary_folder.h"

#include <cstdlib>
#include <filesystem>

namespace kv::tool {

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "kvflight-XXXXXX") {
  if (!mkdtemp(path_.data())) throw std::runtime_error("no temporary folder can be made at " + path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

}  // namespace kv::tool
