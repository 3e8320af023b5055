// The loading panel over its movie journal: the fill by loading kind, the
// people it lists, the tip and image picks (repeated until an image is
// picked), the re-arming Hide and the finished report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLoadingTipManager.h"
#include "Manager/CParty.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_LOADING.h"
#include "Table/Rows/TB_LOADING_IMG.h"
#include "Table/Rows/TB_LOADING_STRING.h"
#include "Table/Rows/TB_RANK_TIER.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using uitest::UIManagerTest;
using UiMovie::EntryKind;

constexpr int kWorldKey = 10;  // the loading key of the world being entered
// The battle set has its own screen key, so LoadTips gives it a TB_LOADING row next to the
// world's; a pick made for either key then finds the same tip and image.
constexpr int kBattleKey = 0;

// The functions called on the panel's value, in order.
std::vector<std::string> PanelCalls(const VScaleformMovieInstance* movie) {
    // The journal holds each call made on the movie. The empty third argument leaves the function
    // name open, while "LoadingContainer" keeps only calls on the panel's own value. Order is
    // kept, so callers can compare the whole sequence.
    std::vector<std::string> names;
    for (const auto& entry : UiMovie::Find(EntryKind::Invoke, movie, {}, "LoadingContainer"))
        names.push_back(entry.function);
    return names;
}

// Shared fixture: each test starts with one tip and one image loaded, the panel shown and an empty
// journal. The tests then drive the panel directly and read back what reached the movie.
class LoadingPanel : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // No ranking tiers: a member's tier shows as -1 (an earlier test may
        // have left the sample's tiers loaded).
        qmtest::LoadTableRows<TB_RANK_TIER>({});
        // The world is set as the target here, so a test that calls UpdatePanel right away already
        // has an image to pick.
        LoadTips(true);
        m_panel = FindUIPanel<LoadingPanel_cl>();
        ASSERT_NE(m_panel, nullptr);
        m_movie = uitest::ShowPanel(LoadingPanel_cl::kClassName);
        ASSERT_NE(m_movie, nullptr);
        // Calls recorded while the panel was being shown are dropped, so the exact counts in the
        // tests cover only what each test triggers.
        UiMovie::ClearJournal();
    }
    // The party, the force, the tables and the tip manager are global and outlive the fixture.
    // Anything a test may have filled is emptied here, or the next test would list leftover
    // members or pick leftover tips.
    void TearDown() override {
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetMembers({});
        qmtest::LoadTableRows<TB_LOADING>({});
        qmtest::LoadTableRows<TB_LOADING_STRING>({});
        qmtest::LoadTableRows<TB_LOADING_IMG>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_RANK_TIER>({});
        CLoadingTipManager::GetInstance().Release();
        CLoadingTipManager::GetInstance().SetTarget(-1);
        UIManagerTest::TearDown();
    }
    // One tip and one image (with its cover) for the world and the battle set.
    static void LoadTips(bool withImage) {
        TB_LOADING world{}, battle{};
        // Groups tie the tables together: both rows name tip group 1 and image group 1, which the
        // single tip row and image row below carry as groupId. With one candidate per group, a
        // pick has only one possible result.
        world.key = 1, world.tipGroup = 1, world.screenKey = kWorldKey, world.imageGroup = 1;
        battle.key = 2, battle.tipGroup = 1, battle.screenKey = kBattleKey, battle.imageGroup = 1;
        TB_LOADING_STRING tip{};
        tip.key = 1, tip.groupId = 1, tip.textId = 500;
        TB_LOADING_IMG image{};
        // The image has no extension and is reported by the panel as "Loading/world.png"; the
        // cover already has one and comes back unchanged as "Loading/cover.dds".
        image.key = 1, image.groupId = 1, image.image = L"Loading/world", image.coverImage = L"Loading/cover.dds";
        qmtest::LoadTableRows<TB_LOADING>({world, battle});
        qmtest::LoadTableRows<TB_LOADING_STRING>({tip});
        // Both branches spell out the vector type because a bare braced list cannot be an operand
        // of the conditional operator.
        qmtest::LoadTableRows<TB_LOADING_IMG>(withImage ? std::vector<TB_LOADING_IMG>{image}
                                                        : std::vector<TB_LOADING_IMG>{});
        // Row 500 is the text the tip's textId points to. Row 1531 is the format for a battle room
        // record: nRecord 7 becomes "7 wins".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(500, L"Tip"), uitest::TextRow(1531, L"{0} wins")});
        CLoadingTipManager::GetInstance().Init();
        CLoadingTipManager::GetInstance().SetTarget(kWorldKey);
    }
    static LoadingUserInfo User(const wchar_t* name, int level) {
        LoadingUserInfo user;
        user.sName = name;
        user.nLevel = level;
        return user;
    }

    // Looked up, not created, by the fixture, so it is not deleted here. m_movie comes from
    // ShowPanel and is taken again when a test hides and reshows the panel.
    LoadingPanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

// A loading kind and the full sequence of calls that its first fill must make on the movie.
struct KindCase {
    int kind;
    std::vector<std::string> calls;
};

class LoadingKind : public LoadingPanel, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LoadingKind, FillsTheMovieOnce) {
    m_panel->SetLoadingType(GetParam().kind);
    // The first update picks an image, which completes the fill; the second must leave the journal
    // as it is.
    m_panel->UpdatePanel();
    m_panel->UpdatePanel();  // filled: nothing more
    EXPECT_EQ(PanelCalls(m_movie), GetParam().calls);
    const auto open = UiMovie::Calls(m_movie, "Open");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].Arg(0).GetInt(), GetParam().kind);
    // The function name is spelled "SetProgess" in the calls to the movie, so the lookup has to
    // use the same spelling. A fill ends by setting progress to 0.
    EXPECT_EQ(UiMovie::Calls(m_movie, "SetProgess").back().Arg(0).GetInt(), 0);
}

// Kinds 0 and 9 send no people. Kinds 1 to 3 add SetUserInfo, 4 also puts a title and text before
// it, and 5 uses its own cover and user calls. Image, tip text and progress close every sequence.
// Tests are named by kind, such as Kind5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadingKind,
    ::testing::Values(KindCase{0, {"Open", "SetImg", "SetText", "SetProgess"}},
                      KindCase{1, {"Open", "SetUserInfo", "SetImg", "SetText", "SetProgess"}},
                      KindCase{2, {"Open", "SetUserInfo", "SetImg", "SetText", "SetProgess"}},
                      KindCase{3, {"Open", "SetUserInfo", "SetImg", "SetText", "SetProgess"}},
                      KindCase{4, {"Open", "SetBattleTitle", "SetBattleText", "SetUserInfo", "SetImg", "SetText",
                                   "SetProgess"}},
                      KindCase{5, {"Open", "SetBattleRoomCoverImg", "SetBattleRoomUserInfo", "SetImg", "SetText",
                                   "SetProgess"}},
                      KindCase{9, {"Open", "SetImg", "SetText", "SetProgess"}}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(LoadingPanel, PartyListShowsThePlayerFirst) {
    qmtest::ScopedLocalPlayer player;
    CMyPlayer::Profile profile;
    profile.name = L"Me";
    profile.characterType = 2;
    player->SetProfile(profile);
    player->SetLevel(30);
    std::vector<SPartyInfo> members(2);
    // The vector value-initialises its members, so the rest of strName is zero and one character
    // makes a complete name.
    members[0].strName[0] = u'A', members[0].byLevel = 11, members[0].byClass = 3;
    members[1].strName[0] = u'B', members[1].byLevel = 12, members[1].byClass = 4, members[1].byPortrait = 1;
    CParty::GetInstance().SetMemberList(members);
    m_panel->SetLoadingType(LoadingPanel_cl::eLoadingType_Party);
    m_panel->UpdatePanel();

    const auto& users = m_panel->GetUserList();
    // The member list holds only A and B; the panel adds the local player in front, giving three.
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[0].sName, L"Me");
    EXPECT_EQ(users[1].sName, L"A");
    EXPECT_EQ(users[2].sName, L"B");
    const auto sent = UiMovie::Calls(m_movie, "SetUserInfo");
    ASSERT_EQ(sent.size(), 1u);
    const std::string& text = sent[0].text;
    // The whole list goes out in one call, so the order of people is checked by where their names
    // stand in its text.
    const auto me = text.find("sUserName: L\"Me\""), a = text.find("sUserName: L\"A\""),
               b = text.find("sUserName: L\"B\"");
    ASSERT_NE(me, std::string::npos) << text;
    EXPECT_LT(me, a);
    EXPECT_LT(a, b);
    // Level 30 belongs only to the local player; the members have 11 and 12. The character value
    // checked next is B's: class 4 + 30 x portrait set 1 = 34.
    EXPECT_NE(text.find("nLevel: 30"), std::string::npos) << text;
    // Portrait frame without a fixed-portrait photo row: character + 30 x set.
    EXPECT_NE(text.find("nCharacter: 34"), std::string::npos) << text;
    EXPECT_NE(text.find("nRankingTier: -1"), std::string::npos) << text;
}

TEST_F(LoadingPanel, ForceListsItsMembers) {
    ForceMemberInfo first, second;
    first.objectId = 1, second.objectId = 2;
    first.name = L"F1";
    second.name = L"F2";
    CForceMgr::GetInstance().SetMembers({first, second});
    m_panel->SetLoadingType(LoadingPanel_cl::eLoadingType_Force);
    m_panel->UpdatePanel();
    // The list holds exactly the two force members, in the order they were given.
    ASSERT_EQ(m_panel->GetUserList().size(), 2u);
    EXPECT_EQ(m_panel->GetUserList()[1].sName, L"F2");
}

TEST_F(LoadingPanel, BattleRoomSendsTheGivenCoverBeforeTheBattlePick) {
    LoadingUserInfo user = User(L"R", 40);
    user.nRecord = 7;
    // The cover is handed over before the fill, because filling sends it first and only then makes
    // the battle pick that overwrites it.
    m_panel->SetBattleRoomInfo("Cover/given.png", {user});
    m_panel->SetLoadingType(LoadingPanel_cl::eLoadingType_BattleRoom);
    m_panel->UpdatePanel();
    const auto cover = UiMovie::Calls(m_movie, "SetBattleRoomCoverImg");
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(cover[0].Arg(0).GetString(), std::string("Cover/given.png"));
    // The battle pick replaced the stored cover afterwards; it is not sent again.
    EXPECT_EQ(m_panel->GetCoverImagePath(), "Loading/cover.dds");
    EXPECT_EQ(m_panel->GetLoadingImagePath(), "Loading/world.png");
    const auto users = UiMovie::Calls(m_movie, "SetBattleRoomUserInfo");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_NE(users[0].text.find("sRecord: L\"7 wins\""), std::string::npos) << users[0].text;
    // Battle room users go out with their own field names: the level is nLv here, but nLevel in
    // SetUserInfo.
    EXPECT_NE(users[0].text.find("nLv: 40"), std::string::npos) << users[0].text;
}

TEST_F(LoadingPanel, BattleCopiesItsValues) {
    std::vector<LoadingUserInfo> users{User(L"P1", 1), User(L"P2", 2)};
    m_panel->SetBattleInfo(77, L"Arena", users);
    // Emptying the caller's vector before the fill shows that the panel kept its own copy; a
    // reference would leave it with no users.
    users.clear();
    m_panel->SetLoadingType(LoadingPanel_cl::eLoadingType_Battle);
    m_panel->UpdatePanel();
    EXPECT_EQ(UiMovie::Calls(m_movie, "SetBattleTitle")[0].Arg(0).GetInt(), 77);
    EXPECT_EQ(UiMovie::Calls(m_movie, "SetBattleText")[0].Arg(0).GetStringW(), std::wstring(L"Arena"));
    EXPECT_EQ(m_panel->GetUserList().size(), 2u);
}

TEST_F(LoadingPanel, FillRepeatsUntilAnImageIsPicked) {
    // Without image rows each update runs the fill again, so two updates give two Open calls and
    // no SetImg.
    LoadTips(false);
    m_panel->UpdatePanel();
    m_panel->UpdatePanel();
    EXPECT_EQ(UiMovie::Calls(m_movie, "Open").size(), 2u);
    EXPECT_TRUE(UiMovie::Calls(m_movie, "SetImg").empty());
    LoadTips(true);
    // The third update finds an image and completes the fill; the fourth adds nothing. That leaves
    // three Open calls in total but a single SetImg.
    m_panel->UpdatePanel();
    m_panel->UpdatePanel();
    EXPECT_EQ(UiMovie::Calls(m_movie, "Open").size(), 3u);
    EXPECT_EQ(UiMovie::Calls(m_movie, "SetImg").size(), 1u);
}

TEST_F(LoadingPanel, HideRearmsTheFillAndShowClearsFinished) {
    m_panel->UpdatePanel();
    Fire(m_movie, "onLoadingFinish");
    EXPECT_TRUE(m_panel->IsFinished());
    // Hiding drops the picked image path and tip, so the next update has to pick again.
    m_panel->Hide();
    EXPECT_TRUE(m_panel->GetLoadingImagePath().empty());
    EXPECT_TRUE(m_panel->GetTipText().empty());
    m_movie = uitest::ShowPanel(LoadingPanel_cl::kClassName);
    EXPECT_FALSE(m_panel->IsFinished());
    // The Open from the first fill is still in the journal; without clearing it the count below
    // would be 2.
    UiMovie::ClearJournal();
    m_panel->UpdatePanel();
    EXPECT_EQ(UiMovie::Calls(m_movie, "Open").size(), 1u);
}

// UpdatePanel is not called here, so no fill adds its own progress of 0 and the journal holds just
// the two values set below. Progress is still passed to the movie after the finished report.
TEST_F(LoadingPanel, FinishBeforeAnyProgressSetsFinished) {
    Fire(m_movie, "onLoadingFinish");
    EXPECT_TRUE(m_panel->IsFinished());
    m_panel->SetProgress(40);
    m_panel->SetProgress(100);
    const auto progress = UiMovie::Calls(m_movie, "SetProgess");
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[1].Arg(0).GetInt(), 100);
}

}  // namespace
