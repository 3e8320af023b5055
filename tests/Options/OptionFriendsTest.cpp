// The friend answers the options ask once the in-game ports are installed:
// a listed friend is accepted by the "friends only" settings, a request
// still waiting for its answer and a stranger are not.
#include <gtest/gtest.h>

#include <vector>

#include "Manager/CCommunityManager.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Network/Records/FriendRecords.h"
#include "System/InGamePorts.h"

namespace option_friends_test {

STFriendInfo FriendRow(std::uint32_t id, const wchar_t* name, std::uint8_t state) {
    STFriendInfo row;
    row.characterId = id;
    row.name = name;
    row.state = state;
    return row;
}

class OptionFriends : public ::testing::Test {
protected:
    void SetUp() override {
        InstallInGamePorts();
        CCommunityManager::GetInstance().Clear();
        CCommunityManager::GetInstance().LoadFriends({FriendRow(501, L"Rin", 1), FriendRow(502, L"Kai", 2)});
        COptionManager& options = COptionManager::GetInstance();
        saved = options.m_Game;
        options.m_Game.whisperMsgRecv = options.m_Game.personalTradeRecv = options.m_Game.partyInviteRecv =
            options.m_Game.leagueInviteRecv = 1;
    }
    void TearDown() override {
        COptionManager::GetInstance().m_Game = saved;
        CCommunityManager::GetInstance().Clear();
        RemoveInGamePorts();
    }
    CGameOption saved;
};

TEST_F(OptionFriends, FriendsOnlySettingsAcceptListedFriendsOnly) {
    ASSERT_NE(GetOptionNeighbours().friends, nullptr);
    const COptionManager& options = COptionManager::GetInstance();
    struct Case {
        int id;
        const wchar_t* name;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{501, L"Rin", true}, {502, L"Kai", false}, {503, L"Io", false}, {0, L"", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(options.AcceptsTradeRequestFrom(c.id), c.accepted);
        EXPECT_EQ(options.AcceptsPartyInviteFrom(c.id), c.accepted);
        EXPECT_EQ(options.AcceptsLeagueInviteFrom(c.id), c.accepted);
        EXPECT_EQ(options.AcceptsWhisperFrom(c.name), c.accepted);
    }
    // Removed from the ports, the friends-only settings accept nobody.
    RemoveInGamePorts();
    EXPECT_EQ(GetOptionNeighbours().friends, nullptr);
    EXPECT_FALSE(options.AcceptsTradeRequestFrom(501));
}

}  // namespace option_friends_test
