// Apart from the rest of the component, so that the reading of the text can be tested on its own.
#include <algorithm>

#include "engine/core/text.h"
#include "services/ads/kv_ad_back_fill.h"
#include "services/ads/kv_ad_back_fill_lines.h"

namespace kv {

KVAdConfig KVAdBackFill::ParseBackFillConfig(std::string_view text, KVAdConfig config) {
  for (const std::string& line : Split(text, '\n')) {
    const std::vector<std::string> pieces = Split(line, '|');
    const auto known =
        std::ranges::find_if(kBackFillLines, [&](const BackFillLine& entry) { return Contains(line, entry.key); });
    if (pieces.size() > 1 && known != kBackFillLines.end()) config.*known->field = Trim(pieces[1]);
  }
  return config;
}

}  // namespace kv
