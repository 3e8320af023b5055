// The client's answers about allied summons: a character of the local
// player's party or force counts as an ally, the local player and strangers do not;
// helpers refresh the party display; automatic chat goes to the scene's
// chat auto-words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Scene/ClientMonsterWorld.h"
#include "Scene/PlaySceneServices.h"
#include "Support/LocalPlayer.h"

namespace {

// Fixture for ally queries. The party, the force and the scene services are singletons that
// outlive a test, so both SetUp and TearDown empty them; members left behind would turn strangers
// into allies in a later test.
class ClientMonsterWorldAllies : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests use 10 as the local player's own id, so it must be set before any list that
        // contains 10 is queried.
        player->SetID(10);
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetMembers({});
        PlaySceneServices::Get().Reset();
    }
    void TearDown() override {
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetMembers({});
        PlaySceneServices::Get().Reset();
    }
    static SPartyInfo Member(std::uint32_t id) {
        SPartyInfo info;
        info.dwMemberID = id;
        return info;
    }
    qmtest::ScopedLocalPlayer player;
    ClientMonsterWorld& world = ClientMonsterWorld::GetInstance();
};

TEST_F(ClientMonsterWorldAllies, OnlyOtherMembersOfTheOwnPartyAreAllies) {
    EXPECT_FALSE(world.IsAllyOfLocalPlayer(20)) << "no party";
    // The list holds the player's own id next to 20, so the refusal of 10 below proves an explicit
    // self check and not just a missing entry.
    CParty::GetInstance().SetMemberList({Member(10), Member(20)});
    EXPECT_TRUE(world.IsAllyOfLocalPlayer(20));
    EXPECT_FALSE(world.IsAllyOfLocalPlayer(10)) << "the local player itself";
    EXPECT_FALSE(world.IsAllyOfLocalPlayer(30)) << "not in the party";
}

TEST_F(ClientMonsterWorldAllies, ForceMembersAreAlliesWithoutAParty) {
    ForceMemberInfo unknown, other, me;
    other.objectId = 40;
    me.objectId = 10;
    // No party is set here, so the yes for 40 can come only from the force list.
    CForceMgr::GetInstance().SetMembers({unknown, other, me});
    EXPECT_TRUE(world.IsAllyOfLocalPlayer(40));
    EXPECT_FALSE(world.IsAllyOfLocalPlayer(10)) << "the local player itself";
    EXPECT_FALSE(world.IsAllyOfLocalPlayer(0)) << "a member whose character is unknown matches nothing";
    EXPECT_FALSE(world.IsAllyOfLocalPlayer(50));
}

TEST_F(ClientMonsterWorldAllies, AutoWordsGoToTheScenesChat) {
    world.SendAutoWordMessage(6);
    const std::vector<std::string>& calls = PlaySceneServices::Get().calls;
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "SendAutoWordMessage(6)");
}

}  // namespace
