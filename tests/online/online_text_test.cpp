/*
 * These tests cover the text and files that online play depends on: cleaning text for display,
 * reading server addresses, and keeping the player's token in a private file.
 */
#include <sys/stat.h>

#include "engine/core/files.h"
#include "online/online_settings.h"
#include "online/plain_text.h"
#include "online/scores/player_token.h"
#include "support/test_support.h"

namespace kv {
namespace {

TEST(PlainText, KeepsWholePrintableCharacters) {
  // The limit of 5 counts characters, not bytes: five "é" take ten bytes. Cut-off sequences,
  // overlong forms and surrogates vanish, and of an escape sequence only the control byte goes.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a\r\n\x1b[2Jb", "a[2Jb"}, {"ééééééé", "ééééé"}, {"a\xC3", "a"},           {"\xC0\xAFz", "z"},
      {"\xED\xA0\x80z", "z"},     {"\xFF\x80z", "z"},   {"x\xE2\x80\xA8y", "xy"}, {"✈🛩", "✈🛩"}};
  for (const auto& [given, expected] : cases) EXPECT_EQ(PlainText(given, 5), expected);
}

TEST(ServerAddress, ReadsAHostAndPortAndNothingElse) {
  EXPECT_EQ(ServerAddress::Parse("example.org")->port, kDefaultServerPort);
  EXPECT_EQ(ServerAddress::Parse("10.0.0.2:81")->ToString(), "10.0.0.2:81");
  // 65536 is one above the highest port.
  for (const char* text : {"", ":80", "a:", "a:0", "a:65536", "a:8x", "127.0.0.1@evil.org", "a/b"}) {
    EXPECT_FALSE(ServerAddress::Parse(text)) << text;
  }
  EXPECT_TRUE(IsLoopbackHost("127.8.0.1"));
  EXPECT_FALSE(IsLoopbackHost("127.0.0.1.evil.org"));
}

TEST(PlayerToken, IsMadeOnceInAFileThatOnlyItsOwnerReads) {
  const TemporaryFolder folder;
  // With no mask, the 0600 checked below must come from the code that creates the file.
  umask(0);
  const std::optional<std::string> token = LoadOrCreatePlayerToken(folder / "token");
  ASSERT_TRUE(token);
  EXPECT_EQ(LoadOrCreatePlayerToken(folder / "token"), token);
  EXPECT_THAT(ListFiles(folder.Path()), testing::ElementsAre("token"));
  EXPECT_NE(LoadOrCreatePlayerToken(folder / "other"), token);

  struct stat status {};
  stat((folder / "token").c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace kv
