// The text of our own ads, as the content server might send it: lines of a key, "|" and a value. A value comes
// trimmed and on one line, and a field that no line names keeps the build's value.
#include <cstdlib>

#include "engine/core/text.h"
#include "services/ads/kv_ad_back_fill.h"
#include "services/ads/kv_ad_back_fill_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  KVAdConfig build;
  for (const BackFillLine& line : kBackFillLines) build.*line.field = std::string(line.key) + " of the build";
  const KVAdConfig parsed = KVAdBackFill::ParseBackFillConfig(text, build);
  for (const BackFillLine& line : kBackFillLines) {
    const std::string& value = parsed.*line.field;
    if (value == build.*line.field) continue;
    if (!Contains(text, line.key) || Contains(value, "\n") || Contains(value, "|") || Trim(value) != value)
      std::abort();
  }
  return 0;
}
