#include <gtest/gtest.h>

#include "kvtool/load/attacks.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::IsEmpty;
using tool::Attack;

/// Each attack in short form against a server of its own, while two players fly in it and newcomers join once a
/// second. The server must keep answering, keep the players who behave, and drop the offenders.
class HostileClients : public testing::TestWithParam<Attack> {};

TEST_P(HostileClients, TheServerKeepsAnsweringAndDropsOnlyTheOffenders) {
  tool::AttackRange range;
  const tool::AttackOutcome outcome = range.Run(GetParam(), tool::AttackScale::Short());
  EXPECT_THAT(outcome.Failures(), IsEmpty()) << outcome.ToData().Dump();
}

std::string RowName(const testing::TestParamInfo<Attack>& row) {
  std::string name;
  bool capital = true;
  for (const char letter : tool::AttackName(row.param)) {
    if (!std::isalpha(static_cast<unsigned char>(letter))) {
      capital = true;
    } else {
      name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
      capital = false;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Attacks, HostileClients, testing::ValuesIn(tool::kAllAttacks), RowName);

}  // namespace
}  // namespace kv
