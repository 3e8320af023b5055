// Golden rows of the revival and motion-state requests (main 3) and the
// defensive-weapon seat requests (main 23): each builder called on a socket
// connected to the loopback server, every byte the server receives named
// with the log line and its level; the table's builders are exactly the
// catalogue's for its commands.
#include <gtest/gtest.h>

#include <string>

#include "BuilderTableCheck.h"
#include "ContentRequestFixture.h"
#include "Network/CQMSocket.h"
#include "Network/Records/CharacterRecords.h"

namespace {

using namespace nettest;

constexpr std::uint32_t kCharacterId = 0x0A0B0C0D;  // 0D 0C 0B 0A, 168496141

const ContentRequest kCharacterMonsterRequests[] = {
    // The selected character's id, then the revival kind.
    {"Revival", "SendRevivalRequest", eSUB_CMD_CHARACTER_REVIVAL,
     [](CQMSocket& s) {
         STCharInfo selected;
         selected.objectId = kCharacterId;
         s.SetSelectedCharacter(selected);
         s.SendRevivalRequest(2);
     },
     "03 42 | 0D 0C 0B 0A | 02", "CQMSocket::SendRevivalRequest"},
    {"RevivalAlternate", "SendRevivalAlternate", eSUB_CMD_CHARACTER_PARTY_REVIVAL_ACCEPT,
     [](CQMSocket& s) { s.SendRevivalAlternate(); }, "03 49", "CQMSocket::SendRevivalAlternate"},
    {"MotionStateOfTwoSignedValues", "SendMotionState", eSUB_CMD_CHARACTER_MOTION_STATE,
     [](CQMSocket& s) { s.SendMotionState(-2, 0x0304); }, "03 45 | FE FF | 04 03", "CQMSocket::SendMotionState"},
    {"DefensiveWeaponUse", "SendDefensiveWeaponUse", eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_USE,
     [](CQMSocket& s) { s.SendDefensiveWeaponUse(kCharacterId); }, "17 41 | 0D 0C 0B 0A",
     "SendDefensiveWeaponUse 168496141"},
    {"DefensiveWeaponLeave", "SendDefensiveWeaponLeave", eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_LEAVE_REQ,
     [](CQMSocket& s) { s.SendDefensiveWeaponLeave(kCharacterId); }, "17 43 | 0D 0C 0B 0A",
     "SendDefensiveWeaponLeave 168496141"},
};

class CharacterMonsterRequestGoldenTest : public ::testing::TestWithParam<ContentRequest>,
                                          protected RequestSocketFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }
};

TEST_P(CharacterMonsterRequestGoldenTest, SendsTheseBytesAndLogsThisLine) {
    ExpectSendsTheseBytesAndLogsThisLine(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Requests, CharacterMonsterRequestGoldenTest, ::testing::ValuesIn(kCharacterMonsterRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's builders are exactly the catalogue's for the table's commands,
// and each is a row of the request lists.
TEST(CharacterMonsterRequestTable, BuildersAreExactlyTheCataloguesForItsCommands) {
    ExpectBuildersAreTheCataloguesForTheirCommands(kCharacterMonsterRequests);
}

}  // namespace

std::vector<nettest::BuilderUse> nettest::CharacterMonsterRequestBuilders() {
    return BuildersOf(kCharacterMonsterRequests);
}
