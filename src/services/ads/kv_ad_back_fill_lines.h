#pragma once

#include <array>
#include <string_view>

#include "services/kv_ad_config.h"

namespace kv {

/// A key of the backfill text, and the field that it sets.
struct ConfigLine {
  std::string_view key;
  std::string KVAdConfig::*field;
};

inline constexpr ConfigLine kIcon{"BACKFILL_ICON_IMAGE_URL", &KVAdConfig::BACKFILL_ICON_IMAGE_URL};
inline constexpr ConfigLine kBanner{"BACKFILL_BANNER_IMAGE_URL", &KVAdConfig::BACKFILL_BANNER_IMAGE_URL};
inline constexpr ConfigLine kInterstitial{"BACKFILL_INTERSTITIAL_IMAGE_URL",
                                          &KVAdConfig::BACKFILL_INTERSTITIAL_IMAGE_URL};
inline constexpr std::array kPictureLines = {kIcon, kBanner, kInterstitial};
/// In the order in which a line is matched against them.
inline constexpr std::array kLines = {ConfigLine{"BACKFILL_GAME_NAME", &KVAdConfig::BACKFILL_GAME_NAME},
                                      ConfigLine{"BACKFILL_GAME_URL", &KVAdConfig::BACKFILL_GAME_URL}, kIcon, kBanner,
                                      kInterstitial};

}  // namespace kv
