/*
 * Refreshes the pictures of the game's own ads. Refresh fetches a text of keys and values, and
 * LoadBackFillConfig compares it with the copy in the preferences. Only a text that differs is
 * stored and has its pictures downloaded into the profile's files, from which they are then shown.
 * Decoding and file access run as jobs, while the routines wait frame by frame.
 */
#include "services/ads/kv_ad_back_fill.h"

#include <algorithm>

#include "engine/assets/image_data.h"
#include "engine/core/jobs.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/web.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"
#include "online/online_settings.h"
#include "services/ads/kv_ad_back_fill_lines.h"
#include "services/ads/kv_ad_network.h"

namespace kv {
namespace {

constexpr std::string_view kConfigKey = "BACKFILL_CONFIG";
constexpr size_t kMaxTextBytes = 16 * 1024;
constexpr size_t kMaxPictureBytes = 4 << 20;
// Given to the decoder as its limit, since a file of few bytes can still unpack to a huge picture.
constexpr int kMaxPictureSide = 2048;

std::string CachedFile(const BackFillLine& line) {
  // Named after the key and not the address, so a new picture replaces the old one, for example in
  // BACKFILL_ICON_IMAGE_URL.png.
  return OnlineSettings::Current().ProfileFile(std::string(line.key) + ".png");
}

std::shared_ptr<const WebCall> Fetch(std::string url, size_t maxBytes) {
  WebRequest request;
  request.url = std::move(url);
  request.maxBytes = maxBytes;
  request.allows = [](std::string_view scheme, std::string_view host) {
    // Plain http is accepted for a loopback host only, such as a server on the same machine; other
    // hosts need https.
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(host));
  };
  return Web::Send(std::move(request));
}

/// Empty when the file is damaged, cut short or too large.
Asset<ImageData> DecodePicture(std::string_view file) {
  try {
    return std::make_shared<ImageData>(ImageData::Decode(file, kMaxPictureSide));
  } catch (const std::exception&) {
    return nullptr;
  }
}

Routine OnWorker(std::function<void()> work) {
  // Shared with the completion callback, which can then still write to it if the routine is gone
  // first.
  const auto done = std::make_shared<bool>(false);
  Jobs::Run(std::move(work), [done] { *done = true; });
  while (!*done) co_await NextFrame();
}

Routine DownloadPicture(std::string url, std::string file) {
  const auto call = Fetch(std::move(url), kMaxPictureBytes);
  while (!call->done) co_await NextFrame();
  // A failed download leaves the earlier file as it was.
  if (!call->response.Ok()) co_return;
  const std::function<void()> store = [call, file] {
    // Decoded and encoded again, so only a readable picture within the size limit replaces the
    // cached file.
    const Asset<ImageData> picture = DecodePicture(call->response.body);
    if (picture && !WriteFile(file, picture->Encode())) {
      LogError("[KVAdBackFill] Download Texture Error: {} could not be written", file);
    }
  };
  co_await OnWorker(store);
}

Routine ShowCachedPicture(std::string file, Ref<Image> image) {
  const auto picture = std::make_shared<Asset<ImageData>>();
  const std::function<void()> read = [picture, file] { *picture = DecodePicture(ReadFile(file).value_or("")); };
  co_await OnWorker(read);
  // Without a readable picture, the image keeps the sprite it has.
  if (*picture) image->sprite = Sprite(*picture);
}

void StoreSeed() {
  std::string seed;
  // Written in the form that ParseBackFillConfig reads, one key, "|" and value per line. The last
  // line break is trimmed below, because LoadBackFillConfig compares trimmed texts.
  for (const BackFillLine& line : kBackFillLines) seed += fmt::format("{}|{}\n", line.key, BuildAdConfig().*line.field);
  Preferences::SetString(kConfigKey, Trim(seed));
  Preferences::Save();
}

std::string ConfigAddress() {
  const auto& game = KVTools::Instance()->buildConfig->GameConfig;
  // Nothing is put between the server and the platform name, so the setting must bring any slash
  // it needs there.
  return fmt::format("{}{}/{}.txt", OnlineSettings::Current().contentServer, EnumName(game.BUILD_PLATFORM),
                     game.BUNDLE_ID);
}

}  // namespace

Routine KVAdBackFill::Refresh() {
  backFillGameName->text = BuildAdConfig().BACKFILL_GAME_NAME;
  // Must come before the comparison in LoadBackFillConfig: on a first run, a served text equal to
  // the build's own values then doesn't count as new.
  if (!Preferences::HasKey(kConfigKey)) StoreSeed();
  if (OnlineSettings::Current().contentServer.empty()) co_return;

  const auto call = Fetch(ConfigAddress(), kMaxTextBytes);
  while (!call->done) co_await NextFrame();
  if (call->response.Ok()) co_await LoadBackFillConfig(std::string(Trim(call->response.body)));
  if (!hasNewConfig) co_return;
  co_await ShowCachedPicture(CachedFile(kBackFillIcon), backFillIcon);
  co_await ShowCachedPicture(CachedFile(kBackFillBanner), bannerImage);
  co_await ShowCachedPicture(CachedFile(kBackFillInterstitial), backFillImage);
}

Routine KVAdBackFill::LoadBackFillConfig(std::string newConfig) {
  // An empty text is never new, so an empty answer can't wipe the stored one.
  hasNewConfig = !newConfig.empty() && newConfig != Trim(Preferences::GetString(kConfigKey));
  if (!hasNewConfig) co_return;
  Preferences::SetString(kConfigKey, newConfig);
  // Starts from the build's values, so a key that the text leaves out keeps the build's address.
  const KVAdConfig config = ParseBackFillConfig(newConfig, BuildAdConfig());
  for (const BackFillLine& line : kBackFillPictures) {
    if (!(config.*line.field).empty()) co_await DownloadPicture(config.*line.field, CachedFile(line));
  }
}

void KVAdBackFill::OpenBackFillBanner() {
  const std::string_view url = Trim(BuildAdConfig().BACKFILL_GAME_URL);
  if (!url.empty()) UrlOpener::Open(url);
}

}  // namespace kv
