// The last creation steps of a player hand their work to the areas around
// it: a party member's buffs to the party frames, a buff the player already
// had to its effect, the social-item pose and the skill window (step 35) and
// the pending furniture use (step 36), recorded by a fake of those areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/CPlayer.h"
#include "GameObject/PlayerCreationHooks.h"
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
    void ShowBuffEffect(CPlayer&, int index, bool shown) override {
        calls.push_back("effect " + std::to_string(index) + " " + (shown ? "1" : "0"));
    }
    void ReapplySocialPose(CPlayer& player) override { calls.push_back("pose " + std::to_string(player.GetID())); }
    void SkillWindowHook(CPlayer&, int on) override { calls.push_back("skill window " + std::to_string(on)); }
    bool UsePendingFurniture(CPlayer& player) override {
        calls.push_back("furniture " + std::to_string(player.GetID()));
        return true;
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

TEST_F(CreationHooks, PartyMembersBuffsGoToTheFramesAndKnownBuffsToTheirEffect) {
    SPartyInfo member;
    member.dwMemberID = 800;
    CParty::GetInstance().SetMemberList({member});
    STCharInfoEx info;
    CPlayer* player = Player(800, info);
    ASSERT_NE(player, nullptr);
    player->RunCreationStep(info, 34);
    EXPECT_EQ(m_hooks.calls, (std::vector<std::string>{"member 800 11 30 2"}));
    // The buff is known now: a second pass shows its effect as the record says.
    m_hooks.calls.clear();
    player->RunCreationStep(info, 34);
    ASSERT_EQ(m_hooks.calls.size(), 2u);
    EXPECT_EQ(m_hooks.calls[0], "member 800 11 30 2");
    EXPECT_EQ(m_hooks.calls[1].rfind("effect ", 0), 0u);
    EXPECT_EQ(m_hooks.calls[1].back(), '1');

    // Not in the party: nothing for the frames.
    STCharInfoEx stranger;
    CPlayer* other = Player(801, stranger);
    ASSERT_NE(other, nullptr);
    m_hooks.calls.clear();
    other->RunCreationStep(stranger, 34);
    EXPECT_TRUE(m_hooks.calls.empty());
}

TEST_F(CreationHooks, PoseAndSkillWindowInStep35FurnitureInStep36) {
    STCharInfoEx info;
    CPlayer* player = Player(802, info);
    ASSERT_NE(player, nullptr);
    player->RunCreationStep(info, 35);
    EXPECT_EQ(m_hooks.calls, (std::vector<std::string>{"pose 802", "skill window 1"}));
    m_hooks.calls.clear();
    player->RunCreationStep(info, 36);
    EXPECT_EQ(m_hooks.calls, (std::vector<std::string>{"furniture 802"}));
}

}  // namespace
}  // namespace regtest
