/*
 * Registers the wallet, advertising and social types, so that content may name them. It joins
 * headers from two directories, online and services, which is why the advertising types are spread
 * over two calls.
 */
#include "app/components/components.h"
#include "online/ads/ad_screens.h"
#include "online/ads/packaged_ad_provider.h"
#include "online/scores/leaderboard_screen.h"
#include "services/ads/kv_ad_back_fill.h"
#include "services/ads/kv_ad_mediation.h"
#include "services/kv_ads.h"
#include "services/kv_social.h"
#include "services/kv_wallet.h"
#include "services/social/kv_social_buttons.h"

namespace kv {

void RegisterServiceComponents() {
  RegisterComponents<KVWallet, KVAds, KVAdMediation, KVAdBackFill>();
  RegisterComponents<PackagedAdProvider, ConsentScreen, AdScreen, AdTestScreen, AdMotion>();
  RegisterComponents<KVSocial, KVSocialButton, KVMenuButtonSocial, LeaderboardScreen, LeaderboardLine>();
}

}  // namespace kv
