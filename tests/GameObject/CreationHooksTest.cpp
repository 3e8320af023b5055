// The last creation steps of a player: a party or force member's buffs go
// to the party and force windows (recorded by a fake of their hook), a buff
// the player already had takes the record's effect switch, and step 35 puts
// on the social-item pose the player was using when it came into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerCreationHooks.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "PlayerFixture.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_BUFF.h"

namespace regtest {
namespace {

class RecordingHooks : public IPlayerCreationHooks {
public:
    void UpdateMemberBuff(std::uint32_t playerId, const TB_BUFF&, std::uint16_t buffId, float time,
                          int stackCount) override {
        calls.push_back("member " + std::to_string(playerId) + " " + std::to_string(buffId) + " " +
                        std::to_string(static_cast<int>(time)) + " " + std::to_string(stackCount));
    }
    std::vector<std::string> calls;
};

class CreationHooks : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SetPlayerCreationHooks(&m_hooks);
        TB_BUFF buff{};
        buff.key = 11;
        qmtest::LoadTableRows<TB_BUFF>({buff});
    }
    void TearDown() override {
        SetPlayerCreationHooks(nullptr);
        CParty::GetInstance().SetMemberList({});
        CForceMgr::GetInstance().SetForceId(0);
        CForceMgr::GetInstance().SetMembers({});
        qmtest::LoadTableRows<TB_BUFF>({});
        PlayerTest::TearDown();
    }
    CPlayer* Player(std::uint32_t id, STCharInfoEx& info) {
        info.objectId = id;
        info.base.charClass = kClass;
        info.base.name = L"P" + std::to_wstring(id);
        STBuffInfo buff;
        buff.buffId = 11, buff.remainingTime = 30.0f, buff.casterId = 5;
        buff.buffValue = 2;   // the stack count
        buff.stackCount = 1;  // the effect is shown
        info.buffs.push_back(buff);
        CPlayer* player = m_registry->CreatePlayer(hkvVec3(), "Hooked", kClass, id, 0, 0, 0, false);
        EXPECT_NE(player, nullptr);
        if (player) player->ApplyCharInfo(info);
        return player;
    }
    RecordingHooks m_hooks;
};

TEST_F(CreationHooks, PartyAndForceMembersBuffsGoToTheFramesAndKnownBuffsTakeTheEffectSwitch) {
    SPartyInfo member;
    member.dwMemberID = 800;
    CParty::GetInstance().SetMemberList({member});
    ForceMemberInfo forceMember;
    forceMember.objectId = 803;
    CForceMgr::GetInstance().SetForceId(1);
    CForceMgr::GetInstance().SetMembers({forceMember});
    STCharInfoEx info;
    CPlayer* player = Player(800, info);
    ASSERT_NE(player, nullptr);
    player->RunCreationStep(info, 34);
    EXPECT_EQ(m_hooks.calls, (std::vector<std::string>{"member 800 11 30 2"}));
    const int slot = player->FindBuffStatus(11, 5);
    ASSERT_GE(slot, 0);
    // Known now: a second pass takes the record's switch (off this time; the
    // record is taken again when the steps start over at 4).
    info.buffs[0].stackCount = 0;
    player->RunCreationStep(info, 4);
    player->RunCreationStep(info, 34);
    EXPECT_EQ(player->GetBuffSlot(slot).effectShow, 0);
    EXPECT_EQ(m_hooks.calls.size(), 2u);

    STCharInfoEx forceInfo;
    CPlayer* inForce = Player(803, forceInfo);
    ASSERT_NE(inForce, nullptr);
    m_hooks.calls.clear();
    inForce->RunCreationStep(forceInfo, 34);
    EXPECT_EQ(m_hooks.calls, (std::vector<std::string>{"member 803 11 30 2"}));

    // Neither in the party nor in the force: nothing for the frames.
    STCharInfoEx stranger;
    CPlayer* other = Player(801, stranger);
    ASSERT_NE(other, nullptr);
    m_hooks.calls.clear();
    other->RunCreationStep(stranger, 34);
    EXPECT_TRUE(m_hooks.calls.empty());
}

TEST_F(CreationHooks, Step35TakesTheSocialItemUseTheRegistryKeptForThePlayer) {
    STCharInfoEx info;
    CPlayer* player = Player(802, info);
    ASSERT_NE(player, nullptr);
    m_registry->AddSocialItemUseInfo(802, 11, 1000, 1, 2);
    player->RunCreationStep(info, 34);
    EXPECT_TRUE(m_registry->HasSocialItemUseInfo(802));
    player->RunCreationStep(info, 35);
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(802));
    EXPECT_EQ(player->GetSocialItemID(), 11);
}

// A player that comes into view dead inside a maze takes the death reset at
// its stance step: no hit points, dead, and its worn accessories play their
// death animation. Outside a maze the player's death reset does nothing.
TEST_F(CreationHooks, APlayerSeenDeadInAMazeTakesTheDeathResetWithItsAccessoriesDeathAnimation) {
    for (const bool maze : {true, false}) {
        SCOPED_TRACE(maze ? "maze" : "district");
        g_bInMaze = maze ? 1 : 0;
        g_nCurrentMazeKind = maze ? 1 : 0;
        STCharInfoEx info;
        info.stateFlags = CPlayer::kRecordDead;
        CPlayer* player = Player(maze ? 0x7101u : 0x7102u, info);
        ASSERT_NE(player, nullptr);
        CItem charm(9002, 2);
        player->GetEquip()->SetEquipItem(2, &charm);
        player->RunCreationStep(info, 34);
        EXPECT_EQ(player->IsStatus(CMoverEx::ST_NO_HP) != 0, maze);
        EXPECT_EQ(std::string(charm.GetPlayedAnimation()) == "ACC_Death", maze) << charm.GetPlayedAnimation();
        player->GetEquip()->SetEquipItem(2, nullptr);
    }
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
}

}  // namespace
}  // namespace regtest
