// The aircraft catalogue: lines of a family, a comma and an aircraft. Whatever the text, every family is listed once,
// and every line with a comma gives exactly one aircraft.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine_fixture.h"
#include "menus/aircraft/airplanes_type_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::SharedEngine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Object* owner = Object::Create("Catalogue");
  auto* catalogue = owner->Add<AirplanesTypeManager>();
  catalogue->airplanesTxtFile = std::make_shared<TextAsset>(TextAsset{text});
  catalogue->parseFile();

  const auto lines =
      std::ranges::count_if(Split(text, '\n'), [](const std::string& line) { return Contains(line, ","); });
  std::set<std::string> families;
  std::ptrdiff_t aircraft = 0;
  for (const FamilyAndAircrafts& family : catalogue->Families()) {
    if (!families.insert(family.familyName).second) std::abort();
    if (Preferences::GetInt("QT_" + family.familyName) != std::ssize(family.lstAircrafts)) std::abort();
    aircraft += std::ssize(family.lstAircrafts);
  }
  if (aircraft != lines) std::abort();
  DestroyNow(owner);
  Preferences::DeleteAll();
  Preferences::Save();
  fuzz::FinishFrame();
  return 0;
}
