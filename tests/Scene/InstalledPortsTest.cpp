// The local player's windows as the running client installs them: the
// planting answer finds its item in the real inventory window and sends its
// place; the equipment window's gear list and the skill window answer the
// player's set and motion steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CCommunityManager.h"
#include "Network/Records/FriendRecords.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CTitleManager.h"
#include "Scene/WorldFlags.h"
#include "System/InGamePorts.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_POLLEN.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"

namespace installed_ports_test {

namespace {

class InstalledWindows : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        inventory = FindInGameDialog<InventoryDialog_cl>();
        ASSERT_NE(inventory, nullptr);
        inventory->SetOpenSlots(2, 2, 16);
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void TearDown() override {
        inventory->ClearBag(2);
        qmtest::LoadTableRows<TB_POLLEN>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        PlayMessagesTest::TearDown();
    }
    static int Plantings() {
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::pair<std::uint8_t, std::uint8_t>{38, 49}));
    }
    InventoryDialog_cl* inventory = nullptr;
};

TEST_F(InstalledWindows, ThePlantingAnswerSendsTheInventorysSeed) {
    TB_POLLEN pollen{};
    pollen.key = 55;
    pollen.requiredItem = 8800;
    qmtest::LoadTableRows<TB_POLLEN>({pollen});
    TB_ITEM row{};
    row.key = 8800, row.stackLimit = 1;
    qmtest::LoadTableRows<TB_ITEM>({row});
    me().OnPlantingAnswer(55, 0);  // no seed in the bag: the box, nothing sent
    EXPECT_EQ(Plantings(), 0);
    STItemInfo seed;
    seed.itemId = 8800;
    seed.serial = 4100;
    seed.count = 1;
    ASSERT_TRUE(inventory->AddItem(2, 5, seed, false));
    int slot = -1, position = -1;
    ASSERT_TRUE(MyPlayerWindows().FindInventoryItem(8800, slot, position));
    EXPECT_EQ(std::make_pair(slot, position), std::make_pair(2, 5));
    me().OnPlantingAnswer(55, 0);
    EXPECT_EQ(Plantings(), 1);
}

TEST_F(InstalledWindows, TheEquipmentAndSkillWindowsAnswer) {
    std::vector<IMyPlayerWindows::EquipSlot> gear;
    ASSERT_TRUE(MyPlayerWindows().GetEquipmentSlotList(1, gear));
    EXPECT_EQ(gear.size(), static_cast<std::size_t>(EquipmentDialog_cl::kListSizes[EquipmentDialog_cl::kGearList]));
    EXPECT_TRUE(std::all_of(gear.begin(), gear.end(), [](const auto& s) { return s.flags == 2 && !s.hasItem; }));
    EXPECT_FALSE(MyPlayerWindows().GetEquipmentSlotList(2, gear)) << "no equipment container 2";
    EXPECT_TRUE(gear.empty());
    SkillDialog_cl* skills = FindInGameDialog<SkillDialog_cl>();
    ASSERT_NE(skills, nullptr);
    EXPECT_TRUE(MyPlayerWindows().HasSkillWindow());
    const int refreshes = skills->GetMotionListRefreshes();
    MyPlayerWindows().RefreshSkillMotionList();
    EXPECT_EQ(skills->GetMotionListRefreshes(), refreshes + 1);
}

// What the other players ask of the community and the title data, as start-up
// installs it: league membership by character from the league's member list,
// the versus mode from its flag, the own two worn titles from the title data
// (the name plate's title line asks these).
TEST_F(InstalledWindows, TheCommunityAndTitleAnswersComeFromTheirOwners) {
    InstallInGamePorts();
    IPlayerCommunity* community = GetPlayerNeighbours().community;
    IPlayerPanels* panels = GetPlayerNeighbours().panels;
    ASSERT_NE(community, nullptr);
    ASSERT_NE(panels, nullptr);
    CLeagueManager& league = CLeagueManager::GetInstance();
    EXPECT_FALSE(community->IsLeagueMember(77u));
    LeagueMemberInfo member{};
    member.characterId = 77;
    league.AddMember(member);
    EXPECT_TRUE(community->IsLeagueMember(77u));
    EXPECT_FALSE(community->IsLeagueMember(78u));
    league.RemoveMember(77);

    g_byVersusMode = 0;  // the server options of an earlier test may have set it
    EXPECT_FALSE(community->IsVersusMode());
    g_byVersusMode = 1;
    EXPECT_TRUE(community->IsVersusMode());
    g_byVersusMode = 0;

    EXPECT_TRUE(panels->HasTitleWindow());
    CTitleManager& titles = CTitleManager::GetInstance();
    titles.SetEquipped(31, 32, 33, 34);  // the answer's order: slots 3, 4, 1, 2
    int first = 0, second = 0;
    panels->GetMyTitles(first, second);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(33, 34));
    titles.SetEquipped(0, 0, 0, 0);
    panels->GetMyTitles(first, second);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(0, 0));
    RemoveInGamePorts();
}

// The crowd's ranking of players waiting to be built, with the community
// port start-up installs: a row of the friend list ranks before a nearer
// stranger.
TEST_F(InstalledWindows, TheCrowdRankingTakesFriendsFromTheFriendList) {
    InstallInGamePorts();
    using C = CObjectMng::PendingCandidate;
    const auto ranked = [] {
        std::vector<C> list = {{41, {10, 0, 0}, 0, 0}, {42, {900, 0, 0}, 0, 0}};
        CObjectMng::SortPendingPlayerCandidates(hkvVec3(), 0, GetPlayerNeighbours().community, list);
        return std::make_pair(list[0].id, list[1].id);
    };
    EXPECT_EQ(ranked(), std::make_pair(41u, 42u)) << "no friends: nearest first";
    STFriendInfo row;
    row.name = L"Ada";
    row.characterId = 42;
    CCommunityManager& community = CCommunityManager::GetInstance();
    ASSERT_TRUE(community.AddFriend(row));
    EXPECT_EQ(ranked(), std::make_pair(42u, 41u));
    community.RemoveFriend(42);
    RemoveInGamePorts();
}

}  // namespace

}  // namespace installed_ports_test
