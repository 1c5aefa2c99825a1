#include <httplib.h>

#include "engine/core/files.h"
#include "engine/platform/web.h"
#include "engine/ui/image.h"
#include "services/ads/kv_ad_back_fill.h"
#include "services/services_game.h"
#include "support/network_support.h"

namespace kv {
namespace {

constexpr const char* kCachedIcon = "BACKFILL_ICON_IMAGE_URL.png";

/// A static host on loopback, whose backfill text names one address for the icon.
class ContentHost {
 public:
  ContentHost() : port_(server_.bind_to_any_port("127.0.0.1")) {
    const Bytes good = ImageData(7, 7, kWhite).Encode();
    const Bytes other = ImageData(9, 9, kBlack).Encode();
    files_ = {{"/good.png", good},
              {"/other.png", other},
              {"/truncated.png", other.substr(0, other.size() / 2)},
              {"/huge.png", ImageData(5000, 9).Encode()},
              {"/heavy.png", other + Bytes(5 << 20, 'x')}};
    server_.Get("/redirect", [](const httplib::Request& request, httplib::Response& response) {
      response.set_redirect(request.get_param_value("to"));
    });
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      const bool text = request.path == "/ANDROID_GOOGLEPLAY/example.korvale.flight.txt";
      if (!text) ++picturesAsked;
      response.body = text ? "BACKFILL_ICON_IMAGE_URL|" + iconAddress : files_[request.path];
      response.status = response.body.empty() ? 404 : 200;
    });
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    PollUntil([this] { return server_.is_running(); });
  }
  ~ContentHost() { server_.stop(); }

  std::string Address(const std::string& host = "127.0.0.1") const { return fmt::format("http://{}:{}/", host, port_); }

  std::string iconAddress;
  std::atomic<int> picturesAsked = 0;

 private:
  httplib::Server server_;
  int port_;
  std::map<std::string, Bytes> files_;
  std::jthread thread_;
};

/// Starts the game on the profile and lets its downloads end; checks the width of the icon that it then shows.
void ExpectIcon(const ContentHost& host, const TemporaryFolder& profile, testing::Matcher<int> width) {
  RunAsNewProcess([&] {
    ServicesGame game({.profileFolder = profile.Path(), .contentServer = host.Address()});
    EXPECT_TRUE(PollUntil([&] {
      game.Run(0.2);
      return Web::PendingCount() == 0;
    }));
    game.Run(0.2);
    EXPECT_THAT(Scene::Find<KVAdBackFill>()->backFillIcon->sprite.Picture()->width, width) << host.iconAddress;
  });
}

TEST(BackFill, AChangedTextBringsNewPicturesAndAnUnchangedOneNone) {
  ContentHost host;
  const TemporaryFolder profile;
  host.iconAddress = host.Address() + "good.png";
  ExpectIcon(host, profile, 7);
  ExpectIcon(host, profile, testing::_);
  EXPECT_EQ(host.picturesAsked, 1);

  host.iconAddress = host.Address() + "redirect?to=/other.png";
  ExpectIcon(host, profile, 9);
}

TEST(BackFill, ABadDownloadLeavesTheOldPicture) {
  ContentHost host;
  const TemporaryFolder profile;
  host.iconAddress = host.Address() + "good.png";
  ExpectIcon(host, profile, 7);
  const std::optional<Bytes> cached = ReadFile(profile / kCachedIcon);
  ASSERT_TRUE(WriteFile(profile / "private.png", ImageData(3, 3).Encode()));

  // 0.0.0.0 reaches the same host, but is no loopback address.
  const std::string inTheClear = host.Address("0.0.0.0") + "other.png";
  const std::string local = "file://" + profile / "private.png";
  const std::string base = host.Address();
  for (const std::string& address :
       {base + "missing.png", base + "truncated.png", base + "huge.png", base + "heavy.png", local, inTheClear,
        base + "redirect?to=" + local, base + "redirect?to=" + inTheClear}) {
    host.iconAddress = address;
    ExpectIcon(host, profile, 7);
    EXPECT_EQ(ReadFile(profile / kCachedIcon), cached) << address;
  }
}

TEST(BackFill, ReadsTheTextLineByLine) {
  const KVAdConfig build{.BACKFILL_BANNER_IMAGE_URL = "banner", .BACKFILL_ICON_IMAGE_URL = "icon"};
  const KVAdConfig config = KVAdBackFill::ParseBackFillConfig(
      "BACKFILL_GAME_NAME|first\r\n\r\nBACKFILL_BANNER_IMAGE_URL\r\nBACKFILL_ICON_IMAGE_URL|\r\n# BACKFILL_GAME_NAME| "
      "last |x",
      build);
  EXPECT_EQ(config.BACKFILL_GAME_NAME, "last");
  EXPECT_EQ(config.BACKFILL_BANNER_IMAGE_URL, "banner");
  EXPECT_EQ(config.BACKFILL_ICON_IMAGE_URL, "");
}

}  // namespace
}  // namespace kv
