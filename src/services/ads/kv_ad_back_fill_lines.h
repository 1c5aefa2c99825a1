#pragma once

#include <array>
#include <string_view>

#include "services/kv_ad_config.h"

namespace kv {

/// A key of the backfill text, and the field that it sets.
struct BackFillLine {
  std::string_view key;
  std::string KVAdConfig::*field;
};

inline constexpr BackFillLine kBackFillIcon{"BACKFILL_ICON_IMAGE_URL", &KVAdConfig::BACKFILL_ICON_IMAGE_URL};
inline constexpr BackFillLine kBackFillBanner{"BACKFILL_BANNER_IMAGE_URL", &KVAdConfig::BACKFILL_BANNER_IMAGE_URL};
inline constexpr BackFillLine kBackFillInterstitial{"BACKFILL_INTERSTITIAL_IMAGE_URL",
                                                    &KVAdConfig::BACKFILL_INTERSTITIAL_IMAGE_URL};
inline constexpr std::array kBackFillPictures = {kBackFillIcon, kBackFillBanner, kBackFillInterstitial};
/// In the order in which a line is matched against them.
inline constexpr std::array kBackFillLines = {BackFillLine{"BACKFILL_GAME_NAME", &KVAdConfig::BACKFILL_GAME_NAME},
                                              BackFillLine{"BACKFILL_GAME_URL", &KVAdConfig::BACKFILL_GAME_URL},
                                              kBackFillIcon, kBackFillBanner, kBackFillInterstitial};

}  // namespace kv
