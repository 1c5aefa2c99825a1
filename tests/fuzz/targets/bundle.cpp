// A bundle file as it might be damaged: it is opened, every file in it is read, and each is decoded as the game
// decodes its kind (templates are checked as a scene would build them).
#include <fmt/format.h>
#include <unistd.h>

#include "engine/assets/bundle.h"
#include "engine/assets/image_data.h"
#include "engine/assets/mesh_data.h"
#include "engine/scene/template.h"
#include "engine_fixture.h"

namespace kv {
namespace {

void Decode(Bundle& bundle, const std::string& file, const Bytes& bytes) {
  try {
    if (file.ends_with(".json")) {
      Template(Data::Parse(bytes, file), file, bundle.shared_from_this()).Validate();
    } else if (file.ends_with(".png") || file.ends_with(".jpg")) {
      ImageData::Decode(bytes);
    } else if (file.ends_with(".glb")) {
      MeshData::Decode(bytes);
    }
  } catch (const std::exception&) {
    // A damaged file is refused by an exception, which its loader logs.
  }
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::SharedEngine();
  static const std::string path =
      fmt::format("{}/fuzz-bundle-{}{}", std::filesystem::temp_directory_path().string(), getpid(), Bundle::kExtension);
  if (!WriteFile(path, {reinterpret_cast<const char*>(data), size})) return 0;
  std::shared_ptr<Bundle> bundle;
  try {
    bundle = Bundle::Open(path);
  } catch (const ContentError&) {
    return 0;
  }
  if (!bundle) std::abort();
  for (const std::string& file : bundle->Files()) {
    if (const std::optional<Bytes> bytes = bundle->Read(file)) Decode(*bundle, file, *bytes);
  }
  bundle->Unload();
  fuzz::FinishFrame();
  return 0;
}
