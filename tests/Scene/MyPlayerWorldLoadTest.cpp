// The local player when a world has loaded around it and when the maze's
// death countdown runs out, through the roads the running client takes:
// the registry's world-loaded step (which the world manager's load
// completion calls) runs the player's scene change and the head-up refresh
// of the map; the in-game panel's timer pass hands the countdown's message
// to the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/GameDirector.h"
#include "Combat/CMySkillList.h"
#include "Engine/VCallback.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/COptionManager.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "PlayMessagesFixture.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"

namespace my_player_world_load_test {
namespace {

using Sent = std::pair<std::uint8_t, std::uint8_t>;

// The common row that gives the number of skill pages.
TB_COMMON SkillPageCount(float pages) {
    TB_COMMON row{};
    row.key = 80001;
    row.value = pages;
    return row;
}

class MyPlayerWorldLoad : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(g_pObjectMng, nullptr);
        // The player drops its messages while a world loads: a load an
        // earlier test began and never ended would swallow the countdown's.
        ASSERT_FALSE(CMyPlayer::s_bWorldLoading) << "a world load is still under way";
    }
    void TearDown() override {
        COptionManager::GetInstance().SetOtherPlayerEffectOverride(false);
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        PlayMessagesTest::TearDown();
    }
    // A maze (or, kind < 0, a district) finished loading.
    void WorldLoaded(int mazeKind) {
        g_bInMaze = mazeKind >= 0 ? 1 : 0;
        g_nCurrentMazeKind = static_cast<std::uint8_t>(mazeKind >= 0 ? mazeKind : 0);
        g_pObjectMng->ResetForNewWorld();
    }
    static std::vector<Sent>& Sent_() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }

    InGamePanel_cl* panel = nullptr;
};

// Maze kind 10 shows every other player's effects and selects skill page 5;
// the next world of another kind gives the option its say back.
TEST_F(MyPlayerWorldLoad, MazeKindTenShowsEveryEffectAndTakesSkillPageFive) {
    qmtest::LoadTableRows<TB_COMMON>({SkillPageCount(6.0f)});  // six skill pages
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.ChangeSkillQuickSlotPage(0, false);
    WorldLoaded(10);
    EXPECT_TRUE(COptionManager::GetInstance().GetOtherPlayerEffectOverride());
    EXPECT_EQ(skills.GetCurrentSkillPage(), 5);
    skills.ChangeSkillQuickSlotPage(1, false);
    WorldLoaded(5);
    EXPECT_FALSE(COptionManager::GetInstance().GetOtherPlayerEffectOverride());
    EXPECT_EQ(skills.GetCurrentSkillPage(), 1);
    skills.ChangeSkillQuickSlotPage(0, false);
    qmtest::LoadTableRows<TB_COMMON>({});
}

// The head-up markers of the old world's interaction targets go, and the
// skill navigation that was counting down ends.
TEST_F(MyPlayerWorldLoad, TheOldWorldsMarkersGoAndTheSkillNavigationEnds) {
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    ASSERT_NE(hud, nullptr);
    hud->SetDropTarget(1, 0.5f, 0.5f, 77);
    ASSERT_EQ(hud->GetDropTargets().size(), 1u);
    me().SetSkillNaviKeyTime(2.0f);
    WorldLoaded(-1);
    EXPECT_TRUE(hud->GetDropTargets().empty());
    EXPECT_EQ(me().GetSkillNaviKeyTime(), 0.0f);
}

// The tutorial maze (map type 1) closes the chat and keeps the bar's hot
// keys off until its episode is done; any other world opens the chat and
// gives the hot keys and the quick menu's toggle back.
TEST_F(MyPlayerWorldLoad, TheTutorialMazeClosesTheChatAndOtherWorldsOpenIt) {
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    auto* menu = FindInGameDialog<QuickMenuDialog_cl>();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(menu, nullptr);
    if (!chat->IsOpen()) panel->Toggle(ChattingDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(chat->IsOpen());
    menu->SetQuickMenuToggleUI(false);
    WorldLoaded(1);
    EXPECT_FALSE(chat->IsOpen()) << "the tutorial maze closes the chat";
    EXPECT_FALSE(menu->GetQuickMenuToggleUI());
    WorldLoaded(-1);
    EXPECT_TRUE(chat->IsOpen()) << "a district opens it again";
    EXPECT_TRUE(menu->GetQuickMenuToggleUI());
}

// The quick-slot bar's hot-key switch as the movie was told, in order.
std::vector<std::string> HotKeyToggles() {
    std::vector<std::string> out;
    for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetHotKeyToggleUI")) {
        const std::size_t at = e.text.find('(');
        out.push_back(at == std::string::npos ? e.text : e.text.substr(at));
    }
    return out;
}

// The bar's hot keys stay off in the tutorial maze while its episode is not
// done, and come back in any other world.
TEST_F(MyPlayerWorldLoad, TheTutorialMazeTurnsTheHotKeysOffAndOtherWorldsOn) {
    auto* bar = FindInGameDialog<QuickSlotDialog_cl>();
    ASSERT_NE(bar, nullptr);
    VScaleformMovieInstance* movie = MakeMovie("GUI\\hotkey.gfx");
    ASSERT_NE(movie, nullptr);
    ScaleformListener_cl::BindMovieValue(bar, QuickSlotDialog_cl::kValueName,
                                         UiMovie::AddClip(UiMovie::Root(movie), "QuickSlot"));
    UiMovie::ClearJournal();
    WorldLoaded(1);
    EXPECT_EQ(HotKeyToggles(), std::vector<std::string>{"(false)"}) << "the tutorial maze";
    UiMovie::ClearJournal();
    WorldLoaded(-1);
    EXPECT_EQ(HotKeyToggles(), std::vector<std::string>{"(true)"}) << "a district";
}

// What the player was doing in the old world does not follow it into the
// new one: the NPC it talked to, the tutorial's lock, a camera zoom that was
// running and the zoom a skill held (also one whose zoom was still running).
TEST_F(MyPlayerWorldLoad, WhatThePlayerWasDoingInTheOldWorldEnds) {
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    follow->SetTarget(&me(), 3, false);
    struct Case {
        const char* name;
        std::function<void(CMyPlayer&)> before;
        std::function<bool(CMyPlayer&)> ended;
    };
    const Case cases[] = {
        {"the NPC it talked to", [](CMyPlayer& p) { p.SetTargetNpcID(55); },
         [](CMyPlayer& p) { return p.GetTargetNpcID() == 0; }},
        {"the tutorial's lock", [](CMyPlayer& p) { p.SetTutorialLock(true); },
         [](CMyPlayer& p) { return !p.GetTutorialLock(); }},
        {"a running camera zoom stops", [](CMyPlayer& p) { ASSERT_TRUE(p.SetCameraZoom(-100.0f, 1.0f)); },
         [follow](CMyPlayer&) { return !follow->IsFovChanging(); }},
        {"a held zoom lets the next one start",
         [follow](CMyPlayer& p) {
             ASSERT_TRUE(p.SetCameraZoom(-100.0f, 0.5f));
             follow->Update(1.0f);
             ASSERT_FALSE(follow->IsFovChanging());
             ASSERT_FALSE(p.SetCameraZoom(-50.0f, 0.5f)) << "a held zoom refuses another";
         },
         [](CMyPlayer& p) { return p.SetCameraZoom(-50.0f, 0.5f); }},
        {"a zoom still running lets the next one start", [](CMyPlayer& p) { ASSERT_TRUE(p.SetCameraZoom(-100.0f, 1.0f)); },
         [](CMyPlayer& p) { return p.SetCameraZoom(-50.0f, 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(me());
        WorldLoaded(-1);
        EXPECT_TRUE(c.ended(me()));
        follow->ResetState();
        me().SetCameraZoom(0.0f, 0.0f);
        follow->ResetState();
    }
    g_spMainCamera = nullptr;
}

// The objects a placing class (2) set down in the old world no longer take
// its two places: its special attack may place again in the new one.
TEST_F(MyPlayerWorldLoad, TheOldWorldsPlacedObjectsFreeTheirPlaces) {
    TB_MONSTER_PARTS parts{};
    parts.key = 7;
    parts.modelName = L"MOB_Wolf";
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({parts});
    TB_MONSTER monster{};
    monster.key = 400;
    monster.resourceName = L"MOB_Wolf";
    monster.partsId = 7;
    monster.scale = 1.0f;
    TB_SKILL placing{};
    placing.key = 7100;
    placing.type = 2;
    qmtest::LoadTableRows<TB_MONSTER>({monster});
    qmtest::LoadTableRows<TB_SKILL>({placing});
    me().SetClass(2);
    for (std::uint32_t id : {9000u, 9001u}) {
        CMonster* placed = g_pObjectMng->CreateMonster(hkvVec3(), id, 400, nullptr, nullptr);
        ASSERT_NE(placed, nullptr);
        placed->SetCurSkillRow(7100);
        me().RegisterPlacedObject(placed);
    }
    ASSERT_FALSE(me().CanPlaceObject()) << "both places taken";
    WorldLoaded(-1);
    EXPECT_TRUE(me().CanPlaceObject());
    EXPECT_EQ(me().GetPlacedObjectID(0), PlayerParts::kNoObject);
    EXPECT_EQ(me().GetPlacedObjectID(1), PlayerParts::kNoObject);
    me().SetClass(3);
    qmtest::LoadTableRows<TB_SKILL>({});
    qmtest::LoadTableRows<TB_MONSTER>({});
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({});
}

// Records the revive directing the player raises.
class ReviveWatch : public IVisCallbackHandler_cl {
public:
    ReviveWatch() { OnReviveDeathEvent.RegisterCallback(this); }
    ~ReviveWatch() override { OnReviveDeathEvent.DeregisterCallback(this); }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        if (auto* event = static_cast<VReviveDeathDataObject_cl*>(data)) kinds.push_back(event->m_iKind);
    }
    std::vector<int> kinds;
};

// A death in a maze of another kind: with the map's tb_Maze_Info row the
// chat shows text 52617; a roguelike maze (kind 15) also raises the mode's
// result flag (2).
TEST_F(MyPlayerWorldLoad, ADeathInAnOrdinaryMazeIsToldInTheChat) {
    struct Case {
        const char* name;
        int kind;
        bool row;
        bool told;
        std::uint32_t flags;
    } cases[] = {{"maze row", 3, true, true, 0}, {"no maze row", 3, false, false, 0}, {"roguelike", 15, true, true, 2}};
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(52617, L"You have fallen.")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_MAZE_INFO maze{};
        maze.key = 20001;
        maze.mazeKind = static_cast<std::uint8_t>(c.kind);
        qmtest::LoadTableRows<TB_MAZE_INFO>(c.row ? std::vector<TB_MAZE_INFO>{maze} : std::vector<TB_MAZE_INFO>{});
        g_nCurrentWorldID = 20001;
        g_bInMaze = 1;
        g_nCurrentMazeKind = static_cast<std::uint8_t>(c.kind);
        CRoguelikeGameModeManager::GetInstance().ProcessDisplayFlags();  // none raised before
        chat()->ClearLines();
        me().ClearStatus(CMoverEx::ST_DEAD);
        me().SetHP(100);
        XPacket death(3, 65);
        death.Write<std::uint32_t>(playmsgtest::kMe);
        death.Write<std::uint32_t>(playmsgtest::kOther);
        death.Write<std::uint32_t>(0);
        Deliver(death);
        ASSERT_TRUE(me().IsStatus(CMoverEx::ST_DEAD));
        bool told = false;
        for (const auto& line : chat()->GetLines()) told = told || line.text == L"You have fallen.";
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(CRoguelikeGameModeManager::GetInstance().GetDisplayFlags(), c.flags);
    }
    CRoguelikeGameModeManager::GetInstance().ProcessDisplayFlags();
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    qmtest::LoadTableRows<TB_UI_STRING>({});
    g_nCurrentWorldID = 0;
}

// A death in maze kind 4 starts the 3-second countdown; when the panel's
// timer pass runs it out the player raises its revive directing and asks
// to leave the maze.
TEST_F(MyPlayerWorldLoad, TheDeathCountdownOfMazeKindFourRevivesAndLeavesTheMaze) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 4;
    XPacket death(3, 65);
    death.Write<std::uint32_t>(playmsgtest::kMe);
    death.Write<std::uint32_t>(playmsgtest::kOther);
    death.Write<std::uint32_t>(0);
    Deliver(death);
    ASSERT_TRUE(me().IsStatus(CMoverEx::ST_DEAD));
    Sent_().clear();
    ReviveWatch revive;
    const Sent exitMaze{17, 35};
    panel->UpdateTimers(2.9f);
    EXPECT_EQ(std::count(Sent_().begin(), Sent_().end(), exitMaze), 0) << "not before its 3 seconds";
    panel->UpdateTimers(0.2f);
    EXPECT_EQ(std::count(Sent_().begin(), Sent_().end(), exitMaze), 1);
    EXPECT_EQ(revive.kinds, std::vector<int>{VReviveDeathDataObject_cl::kRevive});
    panel->UpdateTimers(5.0f);
    EXPECT_EQ(std::count(Sent_().begin(), Sent_().end(), exitMaze), 1) << "the countdown runs once";
}

}  // namespace
}  // namespace my_player_world_load_test
