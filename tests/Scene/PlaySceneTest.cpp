// The play scene: activation and its failure route, the start-of-play
// requests on the socket's request journal, the pop-up flags, the maze-end
// sequence, delayed client monsters, the input slots, the focus position,
// world events, the window refresh, the world change and the minimap.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include "UI/Dialog/Community/ChattingDialog_cl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Camera/CutSceneManager_cl.h"
#include "Scene/CWorldModeManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "GamePlugin/VGroupTalkObject.h"
#include "Script/ScriptHookJournal.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CParty.h"
#include "GamePlugin/CItem.h"
#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisVideo.h"
#include "GamePlugin/VElectronicDisplay.h"
#include "Support/CameraFileRoot.h"
#include "UI/Framework/VGamePluginScaleformReceiverManager.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CGameNavigatorManager.h"
#include "Network/Records/ExchangeRecords.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CWorldEventManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandTable.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/EventRecords.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/STWorldDate.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "System/CGameServerTimeManager.h"
#include "Scene/ReceiveTable.h"
#include "Scene/SceneManager.h"
#include "Support/TestSupport.h"
#include "Engine/VInputManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_INFO.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_REWARD.h"
#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"
#include "Support/CameraFileRoot.h"
#include "Support/LocalPlayer.h"
#include "UI/Framework/VUserInterfaceScaleformPanel.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/QuestRows.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_NAVIGATION_WARPMAP.h"
#include "Scene/SectorHandler.h"
#include "UI/Dialog/Quest/QuestAlram.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "System/AreaPorts.h"
#include "System/CKeyboardBuffer.h"
#include "System/GeneralHelpers.h"
#include "System/LoadTimeObjects.h"
#include "Win32/CrtRandom.h"
#include "Scene/GameWorldManager.h"
#include "Support/PlayingCut.h"
#include "Table/Rows/AllRows.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillGageUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "../UI/UITestSupport.h"
#include "PlaySceneFixture.h"

namespace play_scene_test {

namespace {

// ---- activation ----

TEST_F(PlaySceneFixture, ActivationWithoutLocalPlayerStopsEarlyAndStillResetsTheVisitState) {
    SetMyPlayer(nullptr);
    scene.SetMazeEndState(PlayScene::kMazeEndResultClosed);
    scene.SetIntroCameraPlayAfterJob([] {});
    EXPECT_EQ(scene.ActivateScene(), 1);
    EXPECT_EQ(scene.GetMazeEndState(), 0);
    EXPECT_FALSE(scene.HasIntroCameraPlayAfterJob());
    EXPECT_TRUE(scene.IsFirstActivate());  // nothing of the play entry ran
    EXPECT_TRUE(uitest::LogHas("Play Scene ActivateScene >> no local player"));
}

// An early stop is no failure: the scene manager keeps the play scene
// current (only a negative result is one).
TEST_F(PlaySceneFixture, AnEarlyStopLeavesThePlaySceneCurrent) {
    SetMyPlayer(nullptr);
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    scenes.Update(0.0f);
    EXPECT_TRUE(scenes.IsCurrentScene("PlayScene"));
    EXPECT_FALSE(scenes.IsCurrentScene("LoginScene"));
    scenes.DeInit();
}

TEST_F(PlaySceneFixture, ActivationRunsItsStepsInOrderAndOpensTheWindows) {
    EXPECT_EQ(scene.GetPopupFlags(), 0u);
    constexpr std::uint32_t kMember = 4242;
    LoadGameContainer();
    SeedPartyWithFrames(kMember);
    ASSERT_EQ(scene.ActivateScene(), 0);
    // The party's member buffs were cleared on the frames, types 0 to 2 (the
    // log line only names the step).
    const std::string cleared = "party.ClearBuff(" + std::to_string(kMember) + ", ";
    EXPECT_EQ(ClearBuffCalls(kMember), (std::vector<std::string>{cleared + "0)", cleared + "1)", cleared + "2)"}));
    CParty::GetInstance() = CParty();
    const std::vector<std::string> expected = {
        "Play Scene ActivateScene >> Start...",
        "GameCommon Scene ActivateScene >> begin",
        "GameCommon Scene ActivateScene >> End",
        "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'PlayScene::ActivateScene()' ",
        "Play Scene ActivateScene >> ClearPartyMemberAllBuff",
        "Play Scene ActivateScene >> QuestAlram",
        "Play Scene ActivateScene >> ApplyGraphicAll",
        "Play Scene ActivateScene >> End...",
    };
    std::size_t next = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (next < expected.size() && line.find(expected[next]) != std::string::npos) ++next;
    EXPECT_EQ(next, expected.size()) << "missing: " << (next < expected.size() ? expected[next] : "");
    ASSERT_NE(UIManager::GetCurrentPanel(), nullptr);
    EXPECT_STREQ(UIManager::GetCurrentPanel()->GetClassName(), "InGamePanel_cl");
    ASSERT_NE(scene.GetInGamePanel(), nullptr);
    EXPECT_EQ(scene.GetInGamePanel()->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)->GetMaxLines(), 100);
    EXPECT_EQ(CountCalls("SetGroupsCollision(18,17,false)"), 1);
    EXPECT_EQ(CountCalls("SetGroupsCollision(25,18,false)"), 1);
    EXPECT_EQ(player->m_byWorldReady, 1);
}

// The help pop-ups the scene asks for.
class HelpPopups : public IHelpPopupPort {
public:
    void ShowHelpPopup(int id) override { shown.push_back(id); }
    std::vector<int> shown;
};

TEST_F(PlaySceneFixture, ActivationPreparesTheVisitAndClearsThePartyBuffs) {
    LoadGameContainer();
    HelpPopups help;
    SetHelpPopupPort(&help);
    CMover::m_vGateOrPortalPos = hkvVec3(5.0f, 5.0f, 5.0f);
    CMyPlayer::SetPendingSkill(77);
    VGamePlugInSceneManager::GetInstance().SetRenderLoopLock(1);
    CMySkillList::GetInstance().SetInGamePanel(nullptr);
    constexpr std::uint32_t kMember = 4243;
    SeedPartyWithFrames(kMember);
    const int fakeHdr = player->GetEquip() ? player->GetEquip()->GetFakeHDRCount() : 0;
    ASSERT_EQ(scene.ActivateScene(), 0);
    SetHelpPopupPort(nullptr);
    EXPECT_EQ(CMover::m_vGateOrPortalPos, hkvVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u);
    EXPECT_EQ(VGamePlugInSceneManager::GetInstance().GetRenderLoopLock(), 0);
    EXPECT_EQ(CMySkillList::GetInstance().GetInGamePanel(), scene.GetInGamePanel());
    ASSERT_NE(player->GetEquip(), nullptr);
    EXPECT_EQ(player->GetEquip()->GetFakeHDRCount(), fakeHdr + 1);
    EXPECT_EQ(help.shown, std::vector<int>{101});
    EXPECT_GT(UIManager::GetInstance().GetInputHandler().GetLastInputTime(), 0);
    // The party's member buffs are cleared, once per entry: three types.
    EXPECT_EQ(ClearBuffCalls(kMember).size(), 3u);
    EXPECT_TRUE(CParty::GetInstance().GetMemberBuffs(kMember)->empty());
    CParty::GetInstance() = CParty();
}

struct LeftOverBoxCase {
    int boxId;
    bool closed;
};
class LeftOverBox : public PlaySceneFixture, public ::testing::WithParamInterface<LeftOverBoxCase> {};

TEST_P(LeftOverBox, EntryIntoPlayClosesBox29105Only) {
    // The in-game panel's movie is loaded and bound ahead of play, as the
    // login scene leaves it; the box was opened over the panel before.
    scene.PreloadInGamePanel();
    LoadGameContainer();
    ASSERT_NE(uitest::ShowPanel("LoginPanel_cl"), nullptr);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    MessageBoxRequest request;
    request.m_iBoxId = GetParam().boxId;
    request.m_sButton[0] = L"OK";
    ASSERT_TRUE(box->OpenMessageBox(request));
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(box->GetCurrentBoxId(), GetParam().closed ? 0 : GetParam().boxId);
}
INSTANTIATE_TEST_SUITE_P(Cases, LeftOverBox,
                         ::testing::Values(LeftOverBoxCase{29105, true}, LeftOverBoxCase{4321, false}));

TEST_F(PlaySceneFixture, DeactivationEndsTheVisitsPartyStatesBoxTargetsAndCollision) {
    Activate();
    LoadGameContainer();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
    // The player's own entry stands for any bar (a player's entry has no
    // movie bar).
    if (hud) {
        hud->CreateMonsterTarget(player->GetID(), 1, 2);
        EXPECT_TRUE(hud->HasMonsterTarget(player->GetID()));
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    MessageBoxRequest request;
    request.m_iBoxId = 4321;
    request.m_sButton[0] = L"OK";
    ASSERT_TRUE(box->OpenMessageBox(request));
    player->SetCollisionEnable(false);
    // A party of one other member, both ready.
    CParty& party = CParty::GetInstance();
    SPartyInfo member;
    member.dwMemberID = player->GetID() + 1;
    member.bReady = true;
    party.SetMemberList({member});
    party.SetMemberReady(player->GetID(), 1);
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_FALSE(party.GetMemberList()[0].bReady);
    EXPECT_EQ(party.GetMyReady(), 0);
    party = CParty();
    EXPECT_EQ(box->GetCurrentBoxId(), 0);
    if (hud) EXPECT_FALSE(hud->HasMonsterTarget(player->GetID()));
    EXPECT_TRUE(player->IsCollisionEnable());
    // Outside a party the member states are left alone.
    ASSERT_EQ(scene.ActivateScene(), 0);
    party.SetMemberReady(player->GetID(), 1);
    scene.DeactivateScene();
    EXPECT_EQ(party.GetMyReady(), 1);
    party = CParty();
}

// The local player's stamina gauge over its head never outlives a scene
// change: the scene hides it through the player at activation and at
// deactivation.
// The skill, card and item-group cool-downs of the world left end with the
// visit: the next world's quick slots are free at once.
TEST_F(PlaySceneFixture, DeactivationEndsTheSkillCardAndGroupCoolDowns) {
    Activate();
    CMySkillList& skills = CMySkillList::GetInstance();
    TB_SKILL skill{};
    skill.key = 2101;
    skill.coolGroup = 2101;
    skill.coolTimeMs = 30000;
    skill.globalCoolTimeMs = 1000;
    skills.StartCoolTimeMs(&skill, 30000);
    TB_AKASHIC_RECORDS card{};
    card.key = 501;
    card.coolGroup = 501;
    card.coolTimeMs = 30000;
    skills.StartCardCoolTime(&card);
    skills.StartGroupCoolTimeMs(77, 30000.0f);
    ASSERT_GT(skills.GetRemainingCoolTime(2101, 0), 0.0f);
    ASSERT_GT(skills.GetRemainingCoolTime(501, 1), 0.0f);
    ASSERT_NE(skills.FindCoolTime(3, 77), nullptr);
    ASSERT_GT(skills.GetGlobalCoolEnd(0), 0.0f);
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(skills.GetRemainingCoolTime(2101, 0), 0.0f);
    EXPECT_EQ(skills.GetRemainingCoolTime(501, 1), 0.0f);
    EXPECT_EQ(skills.FindCoolTime(3, 77), nullptr);
    EXPECT_EQ(skills.GetGlobalCoolEnd(0), 0.0f);
    skills.Release();
}

// Leaving the world stops the player's auto-run and drops a skill icon the
// user is still dragging ("SetClearIcon" on the icon manager).
TEST_F(PlaySceneFixture, DeactivationStopsTheAutoRunAndDropsADraggedSkillIcon) {
    Activate();
    LoadGameContainer();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    ScaleformListener_cl::BindMovieValue(panel, "IconManager", UiMovie::AddClip(UiMovie::Root(movie), "IconManager"));
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Skill, 0, 2, 2101);
    ASSERT_TRUE(panel->IsDragging(true));
    player->SetAutoRun(true);
    UiMovie::ClearJournal();
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_FALSE(panel->IsDragging(true));
    EXPECT_FALSE(UiMovie::Calls(movie, "SetClearIcon").empty());
    EXPECT_FALSE(player->IsAutoRun());
}

// A wait message left up by the world before ("the others are skipping")
// ends when the next world's play scene starts.
TEST_F(PlaySceneFixture, ActivationEndsAWaitMessageLeftUp) {
    Activate();
    LoadGameContainer();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(scene.DeactivateScene(), 0);
    panel->StartWaitMessage(L"Please wait", L"The others are skipping");
    ASSERT_TRUE(panel->IsWaitMessageActive());
    UiMovie::ClearJournal();
    Activate();
    EXPECT_FALSE(panel->IsWaitMessageActive());
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "EndWaitMessage").size(), 1u);
}

// A raid notice still counting down when the world is left is taken off at
// once; without one nothing is deleted.
TEST_F(PlaySceneFixture, DeactivationTakesOffARaidNoticeStillShown) {
    Activate();
    LoadGameContainer();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    const auto deleted = [] {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteCasualraidNotics").size() +
               UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "DeleteRaidBossNotice").size();
    };
    UiMovie::ClearJournal();
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(deleted(), 0u);
    Activate();
    LoadGameContainer();
    panel->SetCasualraidNotics(L"The raid begins", 10.0f);
    ASSERT_GT(panel->GetRaidNoticeTime(), 0.0f);
    UiMovie::ClearJournal();
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(deleted(), 2u);
    EXPECT_EQ(panel->GetRaidNoticeTime(), 0.0f);
}

TEST_F(PlaySceneFixture, TheLocalPlayersStaminaGaugeGoesAtActivationAndDeactivation) {
    VUserInterfaceScaleformPanelManager& panels = VUserInterfaceScaleformPanelManager::GlobalManager();
    player->ShowStaminaDisplay(true, 1, 2);
    ASSERT_NE(panels.FindById(player->GetID()), nullptr);
    Activate();
    EXPECT_EQ(panels.FindById(player->GetID()), nullptr);
    player->ShowStaminaDisplay(true, 1, 2);
    ASSERT_NE(panels.FindById(player->GetID()), nullptr);
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(panels.FindById(player->GetID()), nullptr);
    panels.RemoveAll();
}

TEST_F(PlaySceneFixture, ActivationAndDeactivationHideTheMazeRetryButton) {
    const auto hidden = [] {
        std::vector<std::string> out;
        for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowMazeRetryBtn")) {
            if (e.args.size() != 4) {
                out.push_back("bad arguments");
                continue;
            }
            const bool off = e.args[0].IsBool() && !e.args[0].GetBool() && e.args[1].IsNumeric() &&
                             e.args[1].GetNumber() == 0 && e.args[2].IsBool() && !e.args[2].GetBool() &&
                             e.args[3].IsStringW() && e.args[3].GetStringW().empty();
            out.push_back(off ? "hidden" : "shown");
        }
        return out;
    };
    Activate();
    LoadGameContainer();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    UiMovie::ClearJournal();
    scene.RefreshInGameUI();  // the activation's UI step
    EXPECT_EQ(hidden(), (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RemoveAllDropTarget").size(), 1u);
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RemoveAllCultivationTarget").size(), 1u);
    EXPECT_EQ(panel->GetMazeRetryState(), InGamePanel_cl::MazeRetryState{});
    UiMovie::ClearJournal();
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(hidden(), (std::vector<std::string>{"hidden"}));
}

// The activation's UI step reads the local player's 64-bit HP: a full HP
// above 2^31 - 1 turns no low-HP blur on, a low one does.
TEST_F(PlaySceneFixture, TheActivationsHpStepReadsHpAboveTheSignedRange) {
    Activate();
    LoadGameContainer();
    HeadUpDisplay_cl::SetLowHpBlurSwitch(true);
    for (const auto& [hp, low] : {std::pair<std::int64_t, bool>{3000000000LL, false}, {1000000000LL, true}}) {
        SCOPED_TRACE(hp);
        VGamePlugInSceneManager::GetInstance().ShowCriticalShotedBlur(0, 0);
        player->SetMaxHP(3000000000LL);
        player->SetHP(hp);
        scene.RefreshInGameUI();
        EXPECT_EQ(VGamePlugInSceneManager::GetInstance().IsCriticalShotedBlurShown(), low);
    }
    HeadUpDisplay_cl::SetLowHpBlurSwitch(false);
    VGamePlugInSceneManager::GetInstance().ShowCriticalShotedBlur(0, 0);
    EXPECT_EQ(scene.DeactivateScene(), 0);
}

// The activation's UI step tells the cinematic talk window the player's
// class, and in a maze loads the common talks in that class's voice once.
TEST_F(PlaySceneFixture, TheActivationTellsTheTalkWindowTheClassAndLoadsTheCommonTalksInAMaze) {
    Activate();
    LoadGameContainer();
    auto* talk = scene.GetInGamePanel()->GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->GetCommonTalkPlayer(), nullptr) << "a district activation loads no common talks";
    player->SetClass(4);
    scene.RefreshInGameUI();
    EXPECT_EQ(talk->GetCharacterClass(), 4);
    EXPECT_EQ(talk->GetCommonTalkPlayer(), nullptr);
    g_bInMaze = 1;
    scene.RefreshInGameUI();
    VGroupTalkObject* common = talk->GetCommonTalkPlayer();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->GetFileName(), "Scripts/CinemaTalk/CT_Common.xml");
    EXPECT_EQ(common->GetCharacterClass(), 4);
    scene.RefreshInGameUI();
    EXPECT_EQ(talk->GetCommonTalkPlayer(), common) << "loaded once";
    g_bInMaze = 0;
    talk->StopTalks();
    EXPECT_EQ(scene.DeactivateScene(), 0);
}

// The skill gauge of the panel, bound to a clip of a bare movie; its calls
// as "function(args)" text.
class SkillGaugeInPlay : public PlaySceneFixture {
protected:
    SkillGageUI_cl* BindGauge() {
        InGamePanel_cl* panel = scene.GetInGamePanel();
        if (!panel) return nullptr;
        auto* gauge = panel->GetDialogAs<SkillGageUI_cl>(SkillGageUI_cl::kWindowIndex);
        if (!gauge) return nullptr;
        m_gaugeMovie = UiMovie::CreateMovie("GUI\\skillgage.gfx");
        ScaleformListener_cl::BindMovieValue(gauge, SkillGageUI_cl::kValueName, UiMovie::Root(m_gaugeMovie));
        UiMovie::ClearJournal();
        return gauge;
    }
    std::vector<std::string> GaugeCalls() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, m_gaugeMovie)) {
            const std::size_t dot = e.text.find('.');
            out.push_back(dot == std::string::npos ? e.text : e.text.substr(dot + 1));
        }
        return out;
    }
    VScaleformMovieInstance* m_gaugeMovie = nullptr;
};

TEST_F(SkillGaugeInPlay, LeavingThePlaySceneFillsTheGaugeToThePlayersMaximum) {
    Activate();
    ASSERT_NE(BindGauge(), nullptr);
    player->GetServerNotice().floatStats[3] = 40.0f;
    player->GetServerNotice().floatStats[14] = 250.0f;
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(GaugeCalls(), (std::vector<std::string>{"SetSp(250, 250, 250, false)"}));
}

TEST_F(SkillGaugeInPlay, TheMarkingWindowShowsItsTimeAndTakesTheGaugeAwayWhenItRunsOut) {
    Activate();
    ASSERT_NE(BindGauge(), nullptr);
    player->StartLockOn(2.5f, 3);
    EXPECT_EQ(GaugeCalls(), (std::vector<std::string>{"SetSkillGage(1, 2.5, L\"\")"}));
    player->UpdateLockOnTargets(1.0f);
    EXPECT_EQ(GaugeCalls().size(), 1u) << "still running";
    player->UpdateLockOnTargets(2.0f);
    EXPECT_EQ(GaugeCalls(), (std::vector<std::string>{"SetSkillGage(1, 2.5, L\"\")", "SetSkillGageDelete()"}));
}

TEST_F(PlaySceneFixture, EnteringTheWorldRedrawsTheBarsHelperSlotAndPageDropdowns) {
    scene.PreloadInGamePanel();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex);
    ASSERT_NE(bar, nullptr);
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\hotkey.gfx");
    ScaleformListener_cl::BindMovieValue(bar, QuickSlotDialog_cl::kValueName, UiMovie::Root(movie));
    // A skill put on the bar's first group while the play scene was away.
    CMySkillList& skills = CMySkillList::GetInstance();
    const std::int32_t kept = skills.GetActiveGroupSkill(0, 0);
    ASSERT_TRUE(skills.SetActiveGroupSkill(0, 0, 1234));
    UiMovie::ClearJournal();
    ASSERT_EQ(scene.ActivateScene(), 0);
    (void)skills.SetActiveGroupSkill(0, 0, kept);
    const auto called = [&](const char* function) { return UiMovie::Calls(movie, function).size(); };
    // The skill list redraws every group of the bar, the first with its skill.
    const auto inits = UiMovie::Calls(movie, "HotKeyInit");
    ASSERT_GE(inits.size(), 6u);
    std::vector<int> groups;
    for (std::size_t i = 0; i < 6; ++i) groups.push_back(static_cast<int>(inits[i].Arg(0).GetNumber()));
    EXPECT_EQ(groups, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(inits[0].Arg(1).GetStringW(), MakeSkillIconPathW(1234));
    ASSERT_EQ(called("ShowHelperSummonInfo"), 1u);
    EXPECT_FALSE(UiMovie::Calls(movie, "ShowHelperSummonInfo")[0].Arg(0).GetBool()) << "no helper to summon";
    ASSERT_EQ(called("SetVisibleQuickSlotPageDropdownMenu"), 1u);
    EXPECT_TRUE(UiMovie::Calls(movie, "SetVisibleQuickSlotPageDropdownMenu")[0].Arg(0).GetBool()) << "a district";
    // The four item slots are usable in a district.
    std::vector<std::string> states;
    for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "SetHotKeyState"))
        if (static_cast<int>(e.Arg(0).GetNumber()) >= 41) states.push_back(e.text.substr(e.text.find("SetHotKeyState")));
    EXPECT_EQ(states, (std::vector<std::string>{"SetHotKeyState(41, 0)", "SetHotKeyState(42, 0)",
                                                "SetHotKeyState(43, 0)", "SetHotKeyState(44, 0)"}));
}

// A maze whose row bans items (its use-block flag) greys the four item
// slots (state 3).
TEST_F(PlaySceneFixture, EnteringAMazeThatBansItemsGreysTheItemSlots) {
    TB_MAZE_INFO banned{};
    banned.key = 20010, banned.itemUseBlocked = 1;
    qmtest::LoadTableRows<TB_MAZE_INFO>({banned});
    g_bInMaze = 1;
    g_nCurrentMazeKind = 3;
    const int world = g_nCurrentWorldID;
    g_nCurrentWorldID = 20010;
    scene.PreloadInGamePanel();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex);
    ASSERT_NE(bar, nullptr);
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\hotkey.gfx");
    ScaleformListener_cl::BindMovieValue(bar, QuickSlotDialog_cl::kValueName, UiMovie::Root(movie));
    UiMovie::ClearJournal();
    ASSERT_EQ(scene.ActivateScene(), 0);
    std::vector<std::string> states;
    for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "SetHotKeyState"))
        if (static_cast<int>(e.Arg(0).GetNumber()) >= 41) states.push_back(e.text.substr(e.text.find("SetHotKeyState")));
    EXPECT_EQ(states, (std::vector<std::string>{"SetHotKeyState(41, 3)", "SetHotKeyState(42, 3)",
                                                "SetHotKeyState(43, 3)", "SetHotKeyState(44, 3)"}));
    g_nCurrentWorldID = world;
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// The minimap's district alarm, as the world-mode manager shows it.
class AlarmDisplay : public IWorldModeDisplay {
public:
    bool HasInGamePanel() override { return true; }
    bool HasMiniMap() override { return miniMap; }
    void SetDistrictAlarmTime(std::uint8_t, int, int) override {}
    void SetVisibleDistrictAlarm(bool visible, bool second) override { alarms.emplace_back(visible, second); }
    void SetNoticeLine(const std::wstring&) override {}
    void ReplaceCasualRaidNotice(const std::wstring&, std::uint32_t) override {}
    void PlayInfoMovie(const std::wstring&) override {}
    void StartRaidTimer(std::int64_t, int) override {}
    void RemoveRaidTimer(int) override {}
    void RefreshWorldBossList() override {}
    bool IsDirectingActive() override { return false; }
    bool miniMap = true;
    std::vector<std::pair<bool, bool>> alarms;
};

TEST_F(PlaySceneFixture, ActivationShowsTheDistrictAlarmOnTheMinimapByTheSchedule) {
    AlarmDisplay display;
    CWorldModeManager& modes = CWorldModeManager::GetInstance();
    modes.SetDisplay(&display);
    modes.SetSchedule({});
    ASSERT_EQ(scene.ActivateScene(), 0);
    scene.DeactivateScene();
    display.miniMap = false;
    ASSERT_EQ(scene.ActivateScene(), 0);  // no minimap: nothing shown
    modes.SetDisplay(nullptr);
    EXPECT_EQ(display.alarms, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(PlaySceneFixture, DeactivationStopsARunningCutsceneAndFreesTheUser) {
    VSmartPtr<CutSceneManager_cl> cutscenes(new CutSceneManager_cl());
    CutSceneManager_cl* before = g_pCutSceneManager;
    g_pCutSceneManager = cutscenes.GetPtr();
    Activate();
    ASSERT_NE(qmtest::StartTestCut(*cutscenes), nullptr);
    ASSERT_TRUE(cutscenes->IsUserLock());
    ASSERT_TRUE(cutscenes->IsRegisteredForUpdate());
    scene.DeactivateScene();
    EXPECT_FALSE(cutscenes->IsPlay());
    EXPECT_FALSE(cutscenes->IsUserLock());
    // The cut is gone with its per-frame step, and the player takes input.
    EXPECT_EQ(cutscenes->GetCurrentCut(), nullptr);
    EXPECT_FALSE(cutscenes->IsRegisteredForUpdate());
    if (CMyPlayer* me = GetMyPlayer()) EXPECT_FALSE(me->GetInputLock() & CMyPlayer::eInputLock_CutScene);
    g_pCutSceneManager = before;
}

TEST_F(PlaySceneFixture, FirstActivationSendsTheStartOfPlayRequestsOnce) {
    options.option11 = 1;
    ASSERT_EQ(scene.ActivateScene(), 0);
    const std::vector<Sent> expected = {
        Key(eSUB_CMD_ITEM_INVEN_INFO),        Key(eSUB_CMD_PARTY_UPDATE_INFO),     Key(eSUB_CMD_PARTY_RECRUIT_LIST),
        Key(eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST), Key(eSUB_CMD_ITEM_BANK_INFO), Key(eSUB_CMD_FRIEND_RECOMMAND_LIST),
        Key(eSUB_CMD_FRIEND_RECRUIT_LIST),    Key(eSUB_CMD_FRIEND_RECRUIT_INFO),   Key(eSUB_CMD_EXCHANGE_INTEREST_LIST),
        Key(eSUB_CMD_EXCHANGE_MY_LIST),       Key(eSUB_CMD_CHARACTER_LOAD_TITLE),  Key(eSUB_CMD_POST_INFO),
        Key(eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE),
    };
    std::vector<Sent> sent = SentRequests();
    ASSERT_GE(sent.size(), expected.size());
    sent.resize(expected.size());
    EXPECT_EQ(sent, expected);
    EXPECT_FALSE(scene.IsFirstActivate());

    scene.DeactivateScene();
    SentRequests().clear();
    ASSERT_EQ(scene.ActivateScene(), 0);
    for (const Sent& request : expected)
        EXPECT_EQ(std::count(SentRequests().begin(), SentRequests().end(), request), 0);
}

TEST_F(PlaySceneFixture, ServerOption11OffSendsNoMarketRequestsButResetsTheLists) {
    options.option11 = 0;
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(CountSent(eSUB_CMD_EXCHANGE_INTEREST_LIST), 0);
    EXPECT_EQ(CountSent(eSUB_CMD_EXCHANGE_MY_LIST), 0);
    EXPECT_EQ(CountCalls("ResetExchangeInterestList"), 1);
    EXPECT_EQ(CountCalls("ResetExchangeMyList"), 1);
}

// A second character entered after a lobby return must not see the first
// one's market lists, whether or not the market is open on the server.
class MarketListsAtPlayStart : public PlaySceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MarketListsAtPlayStart, EmptiesBothListsAndAsksOnlyWhileTheMarketIsOpen) {
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    market.AddInterest(7001);
    market.AddInterest(7002);
    STExchangeMyItem listing;
    listing.saleId = 9001;
    listing.item.serial = 55;
    listing.item.count = 1;
    market.UpdateRegistration(&listing);
    ASSERT_EQ(market.GetRegistrationCount(), 1u);

    options.option11 = GetParam();
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_TRUE(market.GetInterests().empty());
    EXPECT_EQ(market.GetRegistrationCount(), 0u);
    const int expectedRequests = GetParam() ? 1 : 0;
    EXPECT_EQ(CountSent(eSUB_CMD_EXCHANGE_INTEREST_LIST), expectedRequests);
    EXPECT_EQ(CountSent(eSUB_CMD_EXCHANGE_MY_LIST), expectedRequests);
    // The interest list is asked for before the own list.
    if (GetParam()) {
        const std::vector<Sent>& sent = SentRequests();
        const auto interest = std::find(sent.begin(), sent.end(), Key(eSUB_CMD_EXCHANGE_INTEREST_LIST));
        const auto mine = std::find(sent.begin(), sent.end(), Key(eSUB_CMD_EXCHANGE_MY_LIST));
        EXPECT_LT(interest, mine);
    }
}
INSTANTIATE_TEST_SUITE_P(Option11, MarketListsAtPlayStart, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("On") : std::string("Off"); });

// The market's search results and price history of the character that was
// in play go with the start of play.
TEST_F(PlaySceneFixture, TheStartOfPlayEmptiesTheMarketsSearchResultsAndPriceHistory) {
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    STExchangeItem found{};
    found.item.itemId = -1;  // no row: kept whatever the class
    market.AddSearchResult(&found);
    STExchangePriceEntry price{};
    market.AddPriceHistory(&price);
    ASSERT_EQ(market.GetSearchResults().size(), 1u);
    ASSERT_EQ(market.GetPriceHistory().size(), 1u);
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_TRUE(market.GetSearchResults().empty());
    EXPECT_TRUE(market.GetPriceHistory().empty());
}

struct PopupCase {
    const char* name;
    bool weekly;
    bool notices;
    bool attendance;
    std::uint32_t flags;
};
class PopupFlags : public PlaySceneFixture, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupFlags, EntryQueuesThePopupsInTheirOrder) {
    PlaySceneServices& services = PlaySceneServices::Get();
    services.weeklyMissionEntries = services.weeklyMissionShowOnEntry = GetParam().weekly;
    services.noticeEntries = services.noticePending = GetParam().notices;
    services.attendancePending = GetParam().attendance;
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(scene.GetPopupFlags(), GetParam().flags);

    scene.DoUpdateScene(0.1f);
    if (GetParam().weekly) {
        // The notices wait until the weekly-mission window passes its step.
        EXPECT_EQ(CountCalls("RefreshWeeklyMissionDialog(-1)"), 1);
        EXPECT_EQ(CountCalls("ShowNoticePopup"), 0);
        scene.AddFlags(PlayScene::kPopupWeeklyMissionPassed);
        scene.DoUpdateScene(0.1f);
    }
    EXPECT_EQ(CountCalls("ShowNoticePopup"), 1);
    EXPECT_EQ(CountCalls("OpenAttendanceDialog"), 0);  // waits for the notice service
    scene.AddFlags(PlayScene::kPopupNoticesDone);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(CountCalls("OpenAttendanceDialog"), 1);
    EXPECT_EQ(scene.GetPopupFlags(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Cases, PopupFlags,
                         ::testing::Values(PopupCase{"AllPending", true, true, true, 0x01 | 0x04 | 0x10},
                                           PopupCase{"NoWeeklyMission", false, true, true, 0x02 | 0x04 | 0x10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySceneFixture, PopupFlagOperations) {
    scene.RemoveFlags(0x01);  // nothing to clear on an empty word
    EXPECT_EQ(scene.GetPopupFlags(), 0u);
    scene.AddFlags(0x05);
    EXPECT_TRUE(scene.HasSceneFlag(0x04));
    EXPECT_TRUE(scene.HasSceneFlag(0x06));
    scene.RemoveFlags(0x01);
    EXPECT_EQ(scene.GetPopupFlags(), 0x04u);
    scene.SetPopupFlags(0x10);
    EXPECT_EQ(scene.GetPopupFlags(), 0x10u);
}

TEST_F(PlaySceneFixture, MazeOpenNoticesAndTheSpecialMazeMap) {
    STMazeOpenNotice notice;
    notice.worldIds = {20001, 20002};
    scene.AddMazeOpenNotice(std::move(notice));
    EXPECT_TRUE(scene.HasMazeOpenNotice(20002));
    EXPECT_FALSE(scene.HasMazeOpenNotice(20003));
    scene.RemoveMazeOpenNotice(20001);
    EXPECT_EQ(scene.GetMazeOpenNoticeCount(), 0u);

    TB_SPECIALMAZE_OPEN first{};
    first.key = 1;
    first.mazeIds[0] = 20010;
    first.mazeIds[1] = 20011;
    TB_SPECIALMAZE_OPEN second{};
    second.key = 2;
    second.mazeIds[0] = 20011;  // already mapped: the first row wins
    second.mazeIds[1] = 0;
    second.mazeIds[2] = 20099;  // after the first 0: not read
    qmtest::LoadTableRows<TB_SPECIALMAZE_OPEN>({first, second});
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(scene.GetSpecialMazeGroup(20010), 1);
    EXPECT_EQ(scene.GetSpecialMazeGroup(20011), 1);
    EXPECT_EQ(scene.GetSpecialMazeGroup(20099), 0);
    qmtest::LoadTableRows<TB_SPECIALMAZE_OPEN>({});
}

// ---- world events ----

std::wstring Date(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    wchar_t text[64];
    std::swprintf(text, 64, L"%d-%d-%d %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return text;
}

TEST_F(PlaySceneFixture, WorldEventsRequestOnlyTheFirstActiveRow) {
    const std::time_t now = std::time(nullptr);
    STWorldDate date;
    date.time = static_cast<std::uint64_t>(now);
    CGameServerTimeManager::GetInstance().SetServerTime(&date);
    auto row = [&](std::uint32_t key, std::time_t start, std::time_t end, std::uint8_t enabled) {
        TB_WORLD_EVENT r{};
        r.key = key;
        r.listed = enabled;
        r.startDate = Date(start);
        r.endDate = Date(end);
        return r;
    };
    struct Case {
        const char* name;
        std::vector<TB_WORLD_EVENT> rows;
        bool clockSet;
        bool requested;
    };
    // An end written without its time is that day's start, not the
    // default date of 2000 (the date is read as far as it goes).
    TB_WORLD_EVENT dayOnly = row(6, now - 60, now + 60, 1);
    dayOnly.endDate = L"2038-1-1";
    TB_WORLD_EVENT pastDayOnly = row(7, now - 60, now + 60, 1);
    pastDayOnly.endDate = L"2001-1-1";
    const Case cases[] = {
        {"a row starting now is not open yet (start excluded)", {row(1, now, now + 3600, 1)}, true, false},
        {"a row that started a second ago is", {row(1, now - 1, now + 3600, 1)}, true, true},
        {"an end without its time: the day's start", {dayOnly}, true, true},
        {"an end without its time in the past", {pastDayOnly}, true, false},
        {"a row ending now does not (end excluded)", {row(1, now - 3600, now, 1)}, true, false},
        {"a disabled row does not count", {row(2, now - 60, now + 60, 0)}, true, false},
        {"the first of several active rows", {row(2, now - 60, now + 60, 0), row(3, now - 60, now + 60, 1),
                                              row(4, now - 3600, now + 3600, 1)}, true, true},
        {"without the clock the time is 0: nothing is open", {row(1, now - 60, now + 60, 1)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameServerTimeManager::GetInstance().Reset();
        if (c.clockSet) CGameServerTimeManager::GetInstance().SetServerTime(&date);
        qmtest::LoadTableRows<TB_WORLD_EVENT>(c.rows);
        // What an earlier visit left; a request empties it first.
        STWorldEventInfo earlier;
        earlier.worldEventId = 99;
        earlier.rewards = {STWorldEventReward{5, 1, 2}};
        CWorldEventManager::GetInstance().SetEventInfo(earlier);
        SentRequests().clear();
        PlaySceneServices::Get().calls.clear();
        ASSERT_EQ(scene.ActivateScene(), 0);
        EXPECT_EQ(CountSent(eSUB_CMD_EVENT_WORLD_EVENT_INFO), c.requested ? 1 : 0);
        EXPECT_EQ(CountCalls("ResetWorldEventLists"), c.requested ? 1 : 0);
        EXPECT_EQ(CWorldEventManager::GetInstance().nEventId, c.requested ? 0u : 99u);
        EXPECT_EQ(CWorldEventManager::GetInstance().Rewards.empty(), c.requested);
    }
    CGameServerTimeManager::GetInstance().Reset();
    CWorldEventManager::GetInstance().Reset();
    qmtest::LoadTableRows<TB_WORLD_EVENT>({});
}

// ---- tables read by the activation and the refresh ----

TEST_F(PlaySceneFixture, MazeRowBytesGiveTheGraphicsOptionAndTheQuickSlotLock) {
    auto maze = [](std::uint16_t key, std::uint8_t graphics, std::uint8_t quickSlots) {
        TB_MAZE_INFO r{};
        r.key = key;
        r.graphicsOption = graphics;
        r.quickSlotsUnlocked = quickSlots;
        return r;
    };
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze(20001, 0, 1), maze(20002, 1, 0), maze(20003, 2, 0), maze(20004, 3, 0)});
    const std::pair<int, int> cases[] = {{20001, 2}, {20002, -1}, {20003, 1}, {20004, 0}, {20005, -1}};
    for (const auto& [world, forced] : cases) EXPECT_EQ(PlaySceneServices::ForcedGraphicsOption(world), forced) << world;
    EXPECT_TRUE(PlaySceneServices::QuickSlotsOpen(20001));
    EXPECT_FALSE(PlaySceneServices::QuickSlotsOpen(20002));
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// An activation that crosses between a district and a maze brings the view
// back to its class distance; one within the same kind keeps the zoom. Each
// takes the "CameraSensitivity" option to the follow camera's mouse turn.
TEST_F(PlaySceneFixture, ActivationBetweenDistrictAndMazeResetsTheZoomAndTakesTheSensitivity) {
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    CGameOption& game = COptionManager::GetInstance().m_Game;
    const int stored = game.cameraSensitivity;
    const struct {
        int inMaze, wasInMaze, sensitivity;
        bool reset;
        float mouse;
    } cases[] = {{1, 0, 7, true, 0.7f}, {0, 1, 0, true, 0.1f}, {0, 0, 3, false, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inMaze << c.wasInMaze);
        follow->SetTarget(player.get(), 0, false);
        const float classDistance = follow->GetCurrentDistance();
        follow->ApplyZoomInput(1.0f);
        follow->Update(1.0f);
        const float zoomed = follow->GetCurrentDistance();
        ASSERT_NE(zoomed, classDistance);
        g_bInMaze = c.inMaze;
        g_bWasInMaze = c.wasInMaze;
        game.cameraSensitivity = c.sensitivity;
        follow->m_fMouseSensitivity = 0.5f;
        ASSERT_EQ(scene.ActivateScene(), 0);
        EXPECT_FLOAT_EQ(follow->GetCurrentDistance(), c.reset ? classDistance : zoomed);
        EXPECT_FLOAT_EQ(follow->m_fMouseSensitivity, c.mouse);
        scene.DeactivateScene();
    }
    game.cameraSensitivity = stored;
    g_bInMaze = 0;
    g_bWasInMaze = 0;
}

// The activation takes the world's forced graphics to the engine and pushes
// the stored values again; the terrain visibility follows a force of 0 or 1.
TEST_F(PlaySceneFixture, ActivationPushesTheWorldsForcedGraphicsToTheEngine) {
    CGraphicOption& graphic = COptionManager::GetInstance().m_Graphic;
    const CGraphicOption stored = graphic;
    graphic.terrainVisibilityQuality = 2;
    graphic.shadowQuality = 1;
    g_nCurrentWorldID = 20001;
    const struct {
        std::uint8_t graphicsByte;
        bool row;
        int force;
        int terrain;
    } cases[] = {{3, true, 0, 0}, {2, true, 1, 1}, {0, true, 2, 2}, {1, true, -1, 2}, {3, false, -1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.graphicsByte) << (c.row ? "" : " no row"));
        TB_MAZE_INFO row{};
        row.key = 20001;
        row.graphicsOption = c.graphicsByte;
        qmtest::LoadTableRows<TB_MAZE_INFO>(c.row ? std::vector<TB_MAZE_INFO>{row} : std::vector<TB_MAZE_INFO>{});
        SystemOption& engine = SystemOption::GetInstance();
        engine.Reset();
        ASSERT_EQ(scene.ActivateScene(), 0);
        EXPECT_EQ(engine.GetForceOption(), c.force);
        EXPECT_EQ(engine.GetLastValue("SetTerrainVisibility"), c.terrain);
        EXPECT_EQ(engine.GetLastValue("SetShadowQuality"), 1);
        scene.DeactivateScene();
    }
    graphic = stored;
    SystemOption::GetInstance().Reset();
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

TEST_F(PlaySceneFixture, ChatKeepsTwentyLinesInWorldKind12) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 12;
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(GetInGamePanel()->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)->GetMaxLines(), 20);
}

// The container's mode layouts follow the world kind: both switched off, then
// the battle room's in kind 10 and the roguelike's in kind 15.
TEST_F(PlaySceneFixture, TheHudModeLayoutsFollowTheWorldKind) {
    const auto calls = [] {
        std::vector<std::string> out;
        for (const char* name : {"SetRoguelikeHUD", "SetBattleRoomHUD"})
            for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, name))
                if (e.args.size() == 1 && e.args[0].IsBool())
                    out.push_back(std::string(name) + (e.args[0].GetBool() ? " on" : " off"));
        return out;
    };
    Activate();
    LoadGameContainer();
    const struct {
        int kind;
        std::vector<std::string> expected;
    } cases[] = {
        {0, {"SetRoguelikeHUD off", "SetBattleRoomHUD off"}},
        {10, {"SetRoguelikeHUD off", "SetBattleRoomHUD off", "SetBattleRoomHUD on"}},
        {15, {"SetRoguelikeHUD off", "SetRoguelikeHUD on", "SetBattleRoomHUD off"}},
        {12, {"SetRoguelikeHUD off", "SetBattleRoomHUD off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        g_bInMaze = c.kind != 0;
        g_nCurrentMazeKind = c.kind;
        UiMovie::ClearJournal();
        scene.RefreshInGameUI();
        EXPECT_EQ(calls(), c.expected);
    }
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
}

// Entering a maze of kind 2 gathers the world's chaos aura effects at the
// player; another maze kind leaves them where the world put them.
TEST_F(PlaySceneFixture, ActivationInAMazeOfKindTwoGathersTheChaosAuraAtThePlayer) {
    TB_MAZE_INFO chaos{};
    chaos.key = 20002;
    chaos.mazeKind = 2;
    TB_MAZE_INFO plain = chaos;
    plain.key = 20003;
    plain.mazeKind = 3;
    qmtest::LoadTableRows<TB_MAZE_INFO>({chaos, plain});
    ScopedHandler scoped;
    scoped.handler.SetWorldType(1);
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    const hkvVec3 away(900.0f, 900.0f, 0.0f);
    std::vector<VSmartPtr<VisParticleEffect_cl>> auras;
    for (const char* key : {"EF_Aura_ChaosParticle_01", "EF_Aura_ChaosParticle_04"}) {
        auras.emplace_back(VisParticleEffect_cl::Make({}, away));
        auras.back()->SetObjectKey(key);
        effects.AddEffect(auras.back().GetPtr());
    }
    for (const int maze : {20003, 20002}) {
        SCOPED_TRACE(maze);
        scoped.handler.SetCurrentWorldId(maze);
        Activate();
        // Where the activation left the player.
        const hkvVec3 at = player->GetPosition();
        ASSERT_NE(at, away);
        const hkvVec3 expected = maze == 20002 ? at : away;
        for (const auto& aura : auras) EXPECT_EQ(aura->GetPosition(), expected) << aura->GetObjectKey();
        scene.DeactivateScene();
    }
    effects.PurgeEffects(true);
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// In the battle room's world (kind 10) the activation puts the player's
// photo on the room's first profile display; elsewhere the display stays
// dark.
TEST_F(PlaySceneFixture, ActivationInTheBattleRoomShowsThePlayersPhotoOnTheProfileDisplay) {
    VGamePluginScaleformReceiverManager* receivers = UIManager::GetInstance().GetMovieReceiverManager();
    ASSERT_NE(receivers, nullptr);
    qmtest::ScopedCameraFiles files;  // a data folder for the display's movie
    files.AddBytes("GUI/Profile.gfx", "movie");
    VSmartPtr<VElectronicDisplay_cl> display = new VElectronicDisplay_cl();
    display->SetObjectKey("PlayerProfile_01");
    // The leaving scene gives the world's receivers back: each visit makes
    // the display's receiver again, as the world's load does.
    for (const int kind : {0, 10}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(receivers->CreateReceiver(display.GetPtr()));
        VGamePluginScaleformReceiver* receiver = receivers->FindReceiver("PlayerProfile_01");
        ASSERT_NE(receiver, nullptr);
        ASSERT_TRUE(receiver->LoadMovie("GUI/Profile.gfx"));
        g_bInMaze = kind != 0;
        g_nCurrentMazeKind = kind;
        UiMovie::ClearJournal();
        const int shown = display->GetDisplayOnCount();
        Activate();
        int photos = 0;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, receiver->GetMovieInstance()))
            photos += e.text.find("SetPhoto(") != std::string::npos;
        EXPECT_EQ(photos, kind == 10 ? 1 : 0);
        EXPECT_EQ(display->GetDisplayOnCount(), shown + (kind == 10 ? 1 : 0));
        scene.DeactivateScene();
    }
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    receivers->RemoveAllReceivers();
}

// Step 30: a maze shows the hidden-quest guide held back over the world
// change (with help pop-up 309); a district closes the guide a maze left
// shown. Either way the guide shows again from then on.
TEST_F(PlaySceneFixture, ActivationShowsTheHeldGuideInAMazeAndClosesItInADistrict) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    TB_EVENT_CONDITION event{};
    event.key = 1, event.scriptTextId = 5, event.textMode = 4, event.kind = 8, event.count = 3;
    qmtest::LoadQuestTables({}, {}, {}, {}, {event}, {qmtest::QuestScriptRow(5, L"Count %d")});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    HelpPopups help;
    SetHelpPopupPort(&help);
    quests.SetGuideSuppressed(true);
    quests.SetHiddenQuest(1);
    EXPECT_FALSE(panel->IsHiddenQuestEffectShown());

    g_bInMaze = 1;
    g_nCurrentMazeKind = 12;
    ASSERT_EQ(scene.ActivateScene(), 0);
    // (The activation loads the container afresh; the panel keeps the
    // effect's state for the movie.)
    EXPECT_TRUE(panel->IsHiddenQuestEffectShown());
    EXPECT_EQ(std::count(help.shown.begin(), help.shown.end(), CQuestMgr::kHelpPopupGuide), 1);
    EXPECT_FALSE(quests.IsGuideSuppressed());

    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    quests.SetGuideSuppressed(true);
    ASSERT_EQ(scene.ActivateScene(), 0);
    SetHelpPopupPort(nullptr);
    EXPECT_FALSE(panel->IsHiddenQuestEffectShown());
    EXPECT_EQ(std::count(help.shown.begin(), help.shown.end(), CQuestMgr::kHelpPopupGuide), 1) << "no second pop-up";
    EXPECT_EQ(quests.GetHiddenQuestGuide().eventConditionId, 0u);
    EXPECT_FALSE(quests.IsGuideSuppressed());
    quests.Release();
    qmtest::UnloadQuestTables();
    quests.Init();
}

// The quest alarm panel: activation asks its next pass to fill it (the
// panel starts filled), deactivation makes every entry forget its route and
// target (the world's boxes go with the world).
TEST_F(PlaySceneFixture, ActivationAsksTheQuestAlarmsToFillAndDeactivationClearsTheirRoutes) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* alarm = panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex);
    ASSERT_NE(alarm, nullptr);
    ASSERT_TRUE(alarm->IsFilled());
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_FALSE(alarm->IsFilled());

    // A tracked episode whose objective is box 9001 of district 10.
    WorldResourceHandler world;
    world.SetWorldType(0);
    world.SetCurrentWorldId(10);
    WorldResourceHandler* previous = g_pWorldResourceHandler;
    g_pWorldResourceHandler = &world;
    TB_QUEST_CONDITION condition = qmtest::ConditionRow(qmtest::ConditionSpec{.id = 51, .kind = 3, .goal = 2});
    condition.destinationDistrict = 10;    // the destination district
    condition.destinationTargetBox = 9001;  // the target box
    qmtest::LoadQuestTables({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {});
    qmtest::LoadTableRows<TB_QUEST_CONDITION>({condition});
    TB_NAVIGATION_WARPMAP warp{};  // district 10 is a place of the warp map
    warp.key = 1;
    warp.portalId = 9101;
    warp.sourceDistrict = 10;
    warp.targetDistrict = 11;
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({warp});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.Release();
    quests.Init();
    quests.ClearAll();
    quests.AcceptEpisode(5);
    QuestEpisodeState* episode = quests.FindCompleteEpisode(5);
    ASSERT_NE(episode, nullptr);
    episode->alarmRegistered = true;
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VEventBox>(5, 9001, hkvVec3(500, 0, 0)));
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadQuestAlarm", {UiMovie::AddClip(UiMovie::Root(movie), "questalarm")});
    alarm->GetNavigator().BuildGraph();
    alarm->AddAlram(*episode);
    QuestAlram* entry = alarm->FindAlram(5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetRoute().size(), 1u);
    EXPECT_EQ(entry->GetTargetId(), 9001);

    scene.DeactivateScene();
    EXPECT_TRUE(entry->GetRoute().empty());
    EXPECT_EQ(entry->GetTarget(), nullptr);
    alarm->ClearAllAlram();
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({});
    g_pWorldResourceHandler = previous;
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    quests.Release();
    qmtest::UnloadQuestTables();
    quests.Init();
}

// ---- client monsters ----

class SpawnBoxes : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RunLoadTimeList();  // the engine creates monsters by class name
        TB_MONSTER monster{};
        monster.key = 501;
        monster.kind = 9;
        TB_MONSTER other{};
        other.key = 502;
        other.kind = 1;  // not a client monster kind
        qmtest::LoadTableRows<TB_MONSTER>({monster, other});
        // Both rows name parts 0, which creation needs.
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({TB_MONSTER_PARTS{}});
        // The client's own IDs, as the plug-in's counter starts them.
        CMover::m_sCreateMonsterID = CObjectMng::kFirstClientMonsterID;
    }
    void TearDown() override {
        g_pObjectMng->DestroyAllMonster();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({});
        PlaySceneFixture::TearDown();
    }
    VMonsterSpawnBox& AddBox(int id, std::vector<VMonsterSpawnBox::Slot> slots, float delay = 0.0f) {
        auto box = std::make_unique<VMonsterSpawnBox>(id, hkvVec3(100.0f * id, 0, 0), hkvVec3(), VMonsterSpawnBox::Spawn{});
        for (int i = 0; i < VMonsterSpawnBox::kSlotCount; ++i)
            box->SetSlot(i, i < static_cast<int>(slots.size()) ? slots[i] : VMonsterSpawnBox::Slot{});
        box->SetCreationDelay(delay);
        VMonsterSpawnBox& ref = *box;
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
        return ref;
    }
};

TEST_F(SpawnBoxes, ChancesOfTenThousandAlwaysAndZeroNeverCreate) {
    AddBox(1, {{501, 0, 10000}});
    AddBox(2, {{501, 0, 0}});
    AddBox(3, {{502, 0, 10000}});  // wrong kind: never chosen
    AddBox(4, {{501, 1, 10000}});  // monster box type not 0: skipped
    for (int seed : {1, 7, 12345}) {
        SCOPED_TRACE(seed);
        QmSrand(static_cast<unsigned>(seed));
        g_pObjectMng->DestroyAllMonster();
        scene.SpawnClientMonsters();
        EXPECT_EQ(g_pObjectMng->GetMonsterCount(), 1);
    }
    EXPECT_TRUE(scene.GetDelayedSpawns().empty());
}

TEST_F(SpawnBoxes, ADelayedSpawnComesWhenItsTimeIsReachedAndNeverInAMaze) {
    AddBox(1, {{501, 0, 10000}}, 0.5f);
    scene.SpawnClientMonsters();
    EXPECT_EQ(g_pObjectMng->GetMonsterCount(), 0);
    ASSERT_EQ(scene.GetDelayedSpawns().size(), 1u);
    g_bInMaze = 1;
    scene.UpdateDelayedSpawns(1.0f);  // delays do not run in a maze
    EXPECT_EQ(scene.GetDelayedSpawns().size(), 1u);
    g_bInMaze = 0;
    scene.UpdateDelayedSpawns(0.25f);
    EXPECT_EQ(g_pObjectMng->GetMonsterCount(), 0);
    scene.UpdateDelayedSpawns(0.25f);
    EXPECT_EQ(g_pObjectMng->GetMonsterCount(), 1);
    EXPECT_TRUE(scene.GetDelayedSpawns().empty());
    EXPECT_EQ(CMover::m_sCreateMonsterID, CObjectMng::kFirstClientMonsterID + 1);
}

// Only monsters the server placed hold the client's spawns back: the
// client's own (a scene script's, an earlier spawn) do not.
TEST_F(SpawnBoxes, OnlyServerMonstersHoldTheClientSpawnsBack) {
    AddBox(1, {{501, 0, 10000}});
    struct Case {
        const char* what;
        std::uint32_t present;  // 0: none
        int servers;
        int created;
    };
    for (const Case& c : {Case{"none", 0, 0, 1}, Case{"server's", 77, 1, 0},
                          Case{"last server id", CObjectMng::kFirstClientMonsterID - 1, 1, 0},
                          Case{"plug-in counter's", CObjectMng::kFirstClientMonsterID + 5, 0, 1},
                          Case{"script's", CObjectMng::kFirstScriptMonsterID, 0, 1}}) {
        SCOPED_TRACE(c.what);
        g_pObjectMng->DestroyAllMonster();
        if (c.present) ASSERT_NE(g_pObjectMng->CreateMonster(hkvVec3(), c.present, 501, nullptr, nullptr), nullptr);
        EXPECT_EQ(g_pObjectMng->GetServerMonsterCount(), c.servers);
        const int before = g_pObjectMng->GetMonsterCount();
        const std::uint32_t next = CMover::m_sCreateMonsterID;
        scene.SpawnClientMonsters();
        EXPECT_EQ(g_pObjectMng->GetMonsterCount() - before, c.created);
        EXPECT_EQ(g_pObjectMng->GetServerMonsterCount(), c.servers);
        if (c.created) {
            EXPECT_NE(g_pObjectMng->GetMonster(next), nullptr);
            EXPECT_TRUE(uitest::LogHas("SpawnClientMonsters >> box 1: monster 501 as " + std::to_string(next)));
        }
    }
}

// ---- per-frame update ----

TEST_F(PlaySceneFixture, MazeEndWaitsTwoSecondsAfterTheBossThenPosesAndOpensTheResult) {
    // The pose stands the player on the ground below it.
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    LoadGameContainer();
    Activate();
    scene.SetMazeEndState(PlayScene::kMazeEndBossCleared);
    scene.SetFlags(PlayScene::kStateMazeReward | PlayScene::kStateBossCleared);
    for (int i = 0; i < 30; ++i) scene.DoUpdateScene(0.1f);  // no exit portal yet: no progress
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndBossCleared);
    EXPECT_EQ(scene.GetMazeEndTimer(), 0.0f);

    scene.SetFlags(PlayScene::kStateExitPortal);
    for (int i = 0; i < 3; ++i) scene.DoUpdateScene(0.5f);
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndBossCleared);
    scene.DoUpdateScene(0.5f);  // exactly 2.0 s
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndWinPose);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndResult);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndResult);
    EXPECT_FALSE(scene.GetFlags() & PlayScene::kStateWinPose);  // the pose's camera work has ended
}

TEST_F(PlaySceneFixture, WaitingForTheResultAloneLetsTheSequenceRun) {
    Activate();
    scene.SetMazeEndState(PlayScene::kMazeEndBossCleared);
    scene.SetFlags(PlayScene::kStateWaitResult);
    for (int i = 0; i < 4; ++i) scene.DoUpdateScene(0.5f);
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndWinPose);
}

// Waiting for the exit portal (state 4 without one) ends the frame: the
// re-entry deadline and the delayed spawns wait until the sequence lets the
// frame go on.
TEST_F(PlaySceneFixture, MazeEndWithoutPortalEndsTheFrameBeforeTheDeadlineAndTheSpawns) {
    qmtest::ScopedManualTimer timer;
    Activate();
    scene.SetMazeEndState(PlayScene::kMazeEndResultClosed);
    scene.SetFlags(PlayScene::kStateWaitResult);
    scene.AddDelayedSpawn({1, 501, 0.1f, hkvVec3()});
    CPacketParser::GetInstance().GetSocket().SetPacketLock(true);
    scene.StartWorldReenter(1.0f);
    timer.Set(7.0f);
    scene.DoUpdateScene(0.2f);
    EXPECT_GT(scene.GetReenterDeadline(), 0.0f);
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().IsPacketLocked());
    EXPECT_EQ(scene.GetDelayedSpawns().size(), 1u);
    EXPECT_FALSE(uitest::LogHas("Not packet recieve!!! (eSUB_CMD_CHARACTER_DB_LOAD_SYNC)"));
    // Out of the portal wait, the next frame runs them.
    scene.SetMazeEndState(0);
    scene.DoUpdateScene(0.2f);
    EXPECT_EQ(scene.GetReenterDeadline(), 0.0f);
    EXPECT_FALSE(scene.IsWorldReentering());
    EXPECT_FALSE(CPacketParser::GetInstance().GetSocket().IsPacketLocked());
    EXPECT_TRUE(scene.GetDelayedSpawns().empty());
    EXPECT_TRUE(uitest::LogHas("Not packet recieve!!! (eSUB_CMD_CHARACTER_DB_LOAD_SYNC)"));
}

TEST_F(PlaySceneFixture, ReentryDeadlineFinishesTheServerMoveOnce) {
    qmtest::ScopedManualTimer timer;
    Activate();
    timer.Set(1.0f);
    scene.StartWorldReenter(1.0f);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(CountSent(eSUB_CMD_CHARACTER_INFO_REQ), 0);
    timer.Set(6.5f);
    scene.DoUpdateScene(0.1f);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(CountSent(eSUB_CMD_CHARACTER_INFO_REQ), 1);
    EXPECT_EQ(CountSent(eSUB_CMD_WORLD_LOADING_DONE), 1);
    EXPECT_EQ(scene.GetReenterDeadline(), 0.0f);
}

TEST_F(PlaySceneFixture, IntroCameraWithEmptyNameDoesNothingInAMaze) {
    ScopedHandler scoped;
    scoped.handler.SetWorldType(1, 0);
    scene.PlayIntroCamera("");
    EXPECT_FALSE(scene.HasIntroCameraPlayAfterJob());
    EXPECT_FALSE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    scene.PlayIntroCamera("Town.cam");  // a named camera plays anywhere
    EXPECT_TRUE(scene.HasIntroCameraPlayAfterJob());
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    EXPECT_TRUE(CMover::m_bOutlineForcedRendering);
    CMover::m_bOutlineForcedRendering = false;
}

// The town of the intro-camera tests: district 10, current, whose row names
// a one-second intro camera file written for the test.
struct IntroCameraTown {
    IntroCameraTown() {
        camwriter::File intro;
        intro.version = camwriter::kVersionTrackFlags;
        intro.duration = 1.0f;
        camwriter::Track track;
        camwriter::Frame from, to;
        from.time = 0.0f, from.fov = 1.0f, from.position = {0, -900, 600}, from.target = {0, 0, 100};
        to.time = 1.0f, to.fov = 1.0f, to.position = {0, -400, 300}, to.target = {0, 0, 100};
        track.frames = {from, to};
        intro.tracks = {track};
        files.Add("Camera/Intro/Town.CAM", intro);
        TB_DISTRICT town{};
        town.key = 10;
        town.introCamera = L"Camera/Intro/Town";
        qmtest::LoadTableRows<TB_DISTRICT>({town});
        scoped.handler.SetWorldType(0, 0);
        scoped.handler.SetCurrentWorldId(10);
        g_spMainCamera->InitFunction();
    }
    ~IntroCameraTown() {
        g_spMainCamera->DeInitFunction();
        qmtest::LoadTableRows<TB_DISTRICT>({});
        CMover::m_bOutlineForcedRendering = false;
    }
    qmtest::ScopedCameraFiles files;
    ScopedHandler scoped;
};

// The activation plays the district's intro camera for a marked player; the
// camera holds its last frame (flag 0x01), so the end job runs in the first
// frame after the file has played although the modifier stays enabled: the
// input comes back, the follow camera returns and the key guide is toggled.
TEST_F(PlaySceneFixture, TheHeldIntroCameraEndsAfterItsFileAndTogglesTheKeyGuide) {
    qmtest::ScopedManualTimer timer;
    IntroCameraTown town;

    player->m_bIntroCameraMark = true;
    Activate();
    LoadGameContainer();
    EXPECT_FALSE(player->m_bIntroCameraMark) << "the mark plays once";
    ASSERT_TRUE(scene.HasIntroCameraPlayAfterJob());
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    auto* animation = static_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->IsPlaying());
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    QuillmarchUIBase_cl* guide = panel->GetDialog(69);
    ASSERT_NE(guide, nullptr);
    const std::uint32_t guideFlags = guide->GetFlags();

    // Half-way: still playing, the player still held.
    timer.SetStep(0.5f);
    g_spMainCamera->ThinkFunction();
    scene.DoUpdateScene(0.5f);
    EXPECT_TRUE(scene.HasIntroCameraPlayAfterJob());
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    EXPECT_EQ(guide->GetFlags(), guideFlags);

    // Past its end: held on the last frame, enabled, no longer playing.
    timer.SetStep(0.6f);
    g_spMainCamera->ThinkFunction();
    EXPECT_TRUE(animation->IsEnabled());
    EXPECT_FALSE(animation->IsPlaying());
    scene.DoUpdateScene(0.6f);
    EXPECT_FALSE(scene.HasIntroCameraPlayAfterJob());
    EXPECT_FALSE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    EXPECT_FALSE(CMover::m_bOutlineForcedRendering);
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);
    // The guide's movie is not loaded: the toggle is reserved for its load.
    EXPECT_TRUE(guide->GetFlags() & UI_FLAG_TOGGLE_RESERVED);
}

// A world change before the intro camera has ended (the server placing the
// new character again) plays it again in the next activation instead of
// dropping its end job and the key guide with it; once ended, a later
// activation plays nothing.
TEST_F(PlaySceneFixture, AnIntroCameraCutShortByAWorldChangePlaysAgain) {
    qmtest::ScopedManualTimer timer;
    IntroCameraTown town;
    player->m_bIntroCameraMark = true;
    Activate();
    ASSERT_TRUE(scene.HasIntroCameraPlayAfterJob());
    scene.DeactivateScene();
    Activate();
    EXPECT_TRUE(scene.HasIntroCameraPlayAfterJob()) << "played again";
    EXPECT_FALSE(player->m_bIntroCameraMark);
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    auto* animation = static_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying());

    timer.SetStep(1.1f);
    g_spMainCamera->ThinkFunction();
    scene.DoUpdateScene(1.1f);
    EXPECT_FALSE(scene.HasIntroCameraPlayAfterJob());
    scene.DeactivateScene();
    Activate();
    EXPECT_FALSE(scene.HasIntroCameraPlayAfterJob()) << "an ended intro plays once";
    EXPECT_FALSE(player->GetInputLock() & CMyPlayer::kUIInputLock);
}

// ---- input slots ----

struct AxisCase {
    float newValue;
    float oldValue;
    int vertical;
    std::vector<std::pair<int, int>> keys;  // (down 1 / up 0, action)
};
class PadAxis : public PlaySceneFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(PadAxis, GivesKeyDownsAndUpsOfTheAxisActions) {
    scene.OnPadAxis(GetParam().newValue, GetParam().oldValue, GetParam().vertical);
    EXPECT_EQ(scene.keys, GetParam().keys);
}
INSTANTIATE_TEST_SUITE_P(Cases, PadAxis,
                         ::testing::Values(AxisCase{-0.3f, 0.5f, 0, {{1, 0}, {0, 1}}},
                                           AxisCase{0.4f, 0.0f, 0, {{1, 1}}},
                                           AxisCase{0.0f, 0.4f, 0, {{0, 1}}},
                                           AxisCase{0.6f, 0.2f, 1, {{1, 3}}},
                                           AxisCase{-0.6f, 0.0f, 1, {{1, 2}}}));

// The key slot over the client's keyboard buffer, with the default key
// bindings; the buffer's accepted events are recorded where the global key
// actions would take them.
class PlaySceneKeys : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        COptionManager::GetInstance().m_Key.Reset();
        g_pKeyboardBuffer = &buffer;
        Dispatched().clear();
        CKeyboardBuffer::SetDispatcher(&RecordDispatch);
    }
    void TearDown() override {
        CKeyboardBuffer::SetDispatcher(nullptr);
        g_pKeyboardBuffer = nullptr;
        COptionManager::GetInstance().m_Key.Reset();
        g_bInMaze = 0;
        PlaySceneFixture::TearDown();
    }
    static std::vector<std::pair<int, int>>& Dispatched() {
        static std::vector<std::pair<int, int>> events;
        return events;
    }
    static void RecordDispatch(int code, int state) { Dispatched().emplace_back(code, state); }
    static int Code(int action) { return COptionManager::GetInstance().m_Key.GetKey(action); }
    CKeyboardBuffer buffer;
};

TEST_F(PlaySceneKeys, BoundActionsPressAndReleaseTheirKeysInTheKeyboardBuffer) {
    for (int action : {CKeyOption::Up, CKeyOption::Right, CKeyOption::Jump, CKeyOption::Evade}) {
        SCOPED_TRACE(action);
        const int code = Code(action);
        ASSERT_NE(code, CKeyOption::kNoKey);
        Dispatched().clear();
        EXPECT_EQ(scene.OnInputKey(1, action), 1);
        EXPECT_TRUE(buffer.IsKeyHeld(code));
        EXPECT_EQ(buffer.GetKeyRecord(0).key, code);
        EXPECT_EQ(scene.OnInputKey(0, action), 1);
        EXPECT_FALSE(buffer.IsKeyHeld(code));
        // The buffer handed both on to the global key actions.
        ASSERT_FALSE(Dispatched().empty());
        EXPECT_EQ(Dispatched().front().first, code);
    }
}

TEST_F(PlaySceneKeys, TheScreenshotActionPressesTheScreenshotKey) {
    COptionManager::GetInstance().m_Game.screenShotKey = 200;
    EXPECT_EQ(scene.OnInputKey(1, 81), 1);
    EXPECT_TRUE(buffer.IsKeyHeld(200));
    scene.OnInputKey(0, 81);
    EXPECT_FALSE(buffer.IsKeyHeld(200));
    COptionManager::GetInstance().m_Game.screenShotKey = CKeyOption::kNoKey;
}

TEST_F(PlaySceneKeys, AHeldDirectionMovesThePlayer) {
    player->SetPosition(hkvVec3(500.0f, -200.0f, 0.0f));
    scene.OnInputKey(1, CKeyOption::Up);
    player->PreThinkFunction();
    EXPECT_EQ(player->GetMoveKeyFlags() & 1, 1);
    EXPECT_TRUE(player->HasMoveTarget());
    scene.OnInputKey(0, CKeyOption::Up);
    player->PreThinkFunction();
    EXPECT_EQ(player->GetMoveKeyFlags(), 0);
}

TEST_F(PlaySceneKeys, UnboundSetTargetSwitchesLockOnOnOncePerPressAndStaysOutOfTheBuffer) {
    ASSERT_EQ(Code(CKeyOption::SetTarget), CKeyOption::kNoKey);  // unbound by default
    g_bInMaze = 1;
    EXPECT_EQ(scene.OnInputKey(1, CKeyOption::SetTarget), 0);
    EXPECT_TRUE(player->IsLockOnMode());
    EXPECT_EQ(buffer.GetKeyRecord(0).key, 0);
    EXPECT_TRUE(Dispatched().empty());
    // Held, it does not act again; released and pressed, it steps to the next
    // target and lock-on stays on.
    player->SetLockOnMode(false);
    scene.OnInputKey(1, CKeyOption::SetTarget);
    EXPECT_FALSE(player->IsLockOnMode());
    scene.OnInputKey(0, CKeyOption::SetTarget);
    scene.OnInputKey(1, CKeyOption::SetTarget);
    EXPECT_TRUE(player->IsLockOnMode());
    scene.OnInputKey(0, CKeyOption::SetTarget);
    scene.OnInputKey(1, CKeyOption::SetTarget);
    EXPECT_TRUE(player->IsLockOnMode());
    scene.OnInputKey(0, CKeyOption::SetTarget);
    // Outside a maze lock-on does not switch on.
    player->SetLockOnMode(false);
    g_bInMaze = 0;
    scene.OnInputKey(1, CKeyOption::SetTarget);
    EXPECT_FALSE(player->IsLockOnMode());
    scene.OnInputKey(0, CKeyOption::SetTarget);
}

TEST_F(PlaySceneKeys, UnboundTurnAroundNeverReachesTheKeyboardBuffer) {
    COptionManager::GetInstance().m_Key.SetBinding(CKeyOption::TurnAround, CKeyOption::kNoKey, CKeyOption::kNoKey);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.OnInputKey(1, CKeyOption::TurnAround), 0);
    scene.OnInputKey(0, CKeyOption::TurnAround);
    EXPECT_EQ(buffer.GetKeyRecord(0).key, 0);
    EXPECT_TRUE(Dispatched().empty());
}

struct FocusCase {
    const char* window;
    int width;
    int height;
    float in[2];
    float out[2];
};
class FocusPosition : public PlaySceneFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusPosition, MapsTheLayoutToTheScreen) {
    Vision::Video::SetVideoMode(GetParam().width, GetParam().height);
    PlaySceneServices::Get().padFocusWindow = GetParam().window;
    float point[2] = {GetParam().in[0], GetParam().in[1]};
    scene.ToScreenFocusPosition(point, 0, 0);
    EXPECT_FLOAT_EQ(point[0], GetParam().out[0]);
    EXPECT_FLOAT_EQ(point[1], GetParam().out[1]);
}
INSTANTIATE_TEST_SUITE_P(Cases, FocusPosition,
                         ::testing::Values(FocusCase{"MazeResult", 2560, 1080, {100, 200}, {420, 200}},
                                           FocusCase{"mazeresult", 1920, 1080, {100, 200}, {100, 200}},
                                           FocusCase{"Inventory", 1280, 720, {960, 540}, {640, 360}},
                                           FocusCase{"NpcTalk", 1280, 1024, {960, 540}, {640, 522}}));

// ---- world change and minimap ----

TEST_F(PlaySceneFixture, MinimapAsksForChannelsOutsideMazeIds) {
    ScopedHandler scoped;
    WorldResourceHandler& handler = scoped.handler;
    const std::pair<int, int> cases[] = {{25000, 0}, {10, 1}, {30000, 1}};
    for (const auto& [world, requests] : cases) {
        SCOPED_TRACE(world);
        SentRequests().clear();
        handler.SetCurrentWorldId(world);
        scene.LoadWorldMiniMap();
        EXPECT_EQ(CountSent(eSUB_CMD_CHANNEL_INFO), requests);
    }
}

TEST_F(PlaySceneFixture, ChangeWorldToTheMazeAndBackReachesPlayTwiceWithoutRepeatingTheRequests) {
    ScopedHandler scoped;
    WorldResourceHandler& handler = scoped.handler;
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    auto* play = dynamic_cast<PlayScene*>(scenes.GetScene("PlayScene"));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    scenes.Update(0.0f);
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    EXPECT_EQ(CountSent(eSUB_CMD_ITEM_INVEN_INFO), 1);

    for (int world : {20001, 10}) {
        SCOPED_TRACE(world);
        CPacketParser::GetInstance().m_iWorldFlag = -1;
        play->ChangeWorld(world, hkvVec3(10, 20, 30), 90.0f);
        EXPECT_EQ(CPacketParser::GetInstance().m_iWorldFlag, 1) << "no row sets the world byte";
        EXPECT_EQ(handler.GetCurrentWorldId(), world);
        EXPECT_EQ(handler.GetWorldType(), world >= 20000 ? 1 : 0);
        EXPECT_EQ(player->m_byWorldReady, 0);
        EXPECT_TRUE(uitest::LogHas("Change World"));
        EXPECT_TRUE(scenes.IsPending());
        // The loading itself is the loading scene's; the play scene comes back.
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
        EXPECT_EQ(player->m_byWorldReady, 1);
    }
    EXPECT_EQ(CountSent(eSUB_CMD_ITEM_INVEN_INFO), 1);
    EXPECT_EQ(CountSent(eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE), 1);
    EXPECT_EQ(GameWorldManager::GetInstance().GetLastSettingPosition().x, 10.0f);
    scenes.DeInit();
}

TEST_F(PlaySceneFixture, RoomWithoutItsPacketsAsksTheUserAndBuildsNothing) {
    Activate();
    g_bInMaze = 1;
    g_nCurrentMazeKind = 6;
    PlaySceneServices::Get().roomStep = 2;
    CMyRoomMgr::GetInstance().ResetEnterCoolTime();
    scene.InitMyRoomData();
    EXPECT_EQ(CountSent(eSUB_CMD_SYSTEM_CLIENT_LOG), 1);
    EXPECT_EQ(scene.GetBatchLayer(), nullptr);
    // The room's enter cool-down starts again on this path too.
    EXPECT_TRUE(CMyRoomMgr::GetInstance().IsInEnterCoolTime());
    CMyRoomMgr::GetInstance().ResetEnterCoolTime();
}

// Every refresh hides the tutorial's end button; the tutorial shows it again
// when it wants it.
TEST_F(PlaySceneFixture, TheRefreshHidesTheTutorialEndButton) {
    Activate();
    LoadGameContainer();
    UiMovie::ClearJournal();
    scene.RefreshInGameUI();
    const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowTutorialEndButton");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_FALSE(calls[0].args.empty());
    EXPECT_FALSE(calls[0].args[0].GetBool());
}

// ------------------------------------------------------------ world entry

struct WorldEntryCase {
    int worldId;
    bool district;
};

class WorldEntry : public PlaySceneFixture, public testing::WithParamInterface<WorldEntryCase> {};

TEST_P(WorldEntry, ChangesWorldShowsTheZoneNameOnlyInADistrictAndDropsAPendingFadeClosure) {
    const WorldEntryCase& c = GetParam();
    ScopedHandler scoped;
    scoped.handler.SetCurrentWorldId(10);
    g_bDistrictEntered = false;
    bool warped = false;
    scene.DoScreenFadeInOut(0.5f, GameCommonScene::eFade_OutIn, VColorRef(255, 255, 255, 255), false,
                            [&] { warped = true; }, false);
    player->SetFurnitureObjectID(77);  // seated: the entry makes it leave the furniture
    Deliver(scene, WorldEnter(c.worldId));
    EXPECT_EQ(player->GetFurnitureObjectID(), -1);
    EXPECT_TRUE(uitest::LogHas("Change World 10 => " + std::to_string(c.worldId)));
    EXPECT_EQ(scoped.handler.GetCurrentWorldId(), c.worldId);
    EXPECT_EQ(scoped.handler.GetWorldType(), c.district ? 0 : 1);
    EXPECT_EQ(CountCalls("ShowZoneName"), c.district ? 1 : 0);
    EXPECT_EQ(g_bDistrictEntered, c.district);
    EXPECT_EQ(g_byCurrentChannel, 3);
    EXPECT_EQ(g_byVersusMode, 1);
    EXPECT_EQ(player->m_byChallenge, 1);
    std::int32_t a = 0, b = 0;
    std::uint32_t low = 0, high = 0;
    CPacketParser::GetInstance().GetSocket().GetServerEnterInfo(a, b, low, high);
    EXPECT_EQ(b, c.worldId);
    EXPECT_EQ(low, 3u << 24 | 0x77);
    // The fade runs out; the closure of the world left behind never runs.
    for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
    EXPECT_FALSE(warped);
    g_bDistrictEntered = false;
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldEntry,
                         testing::Values(WorldEntryCase{19999, true}, WorldEntryCase{20000, false}));

// The zone name shown on entry is the name of the district or maze entered;
// a zone without a name text shows no banner.
TEST_F(PlaySceneFixture, TheZoneNameShownIsTheNameOfTheDistrictOrMazeEntered) {
    ScopedHandler scoped;
    UIManager::SetCurrentPanel(GetInGamePanel());
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    LoadGameContainer();
    TB_DISTRICT town{};
    town.key = 10001;
    town.nameTextId = 5001;
    TB_DISTRICT nameless{};
    nameless.key = 10002;
    qmtest::LoadTableRows<TB_DISTRICT>({town, nameless});
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    maze.nameTextId = 5002;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5001, L"Harbour"), uitest::TextRow(5002, L"Old Mine")});
    const auto banners = [&] { return UiMovie::Calls(movie, "SetZoneNameNotics"); };
    UiMovie::ClearJournal();
    scoped.handler.SetCurrentWorldId(10001);
    scoped.handler.SetWorldType(0);
    scene.ShowZoneName();
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0].Arg(0).GetStringW(), std::wstring(L"Harbour"));
    scoped.handler.SetCurrentWorldId(10002);
    scene.ShowZoneName();
    EXPECT_EQ(banners().size(), 1u);
    scoped.handler.SetCurrentWorldId(20001);
    scoped.handler.SetWorldType(1);
    scene.ShowZoneName();
    ASSERT_EQ(banners().size(), 2u);
    EXPECT_EQ(banners()[1].Arg(0).GetStringW(), std::wstring(L"Old Mine"));
    qmtest::LoadTableRows<TB_DISTRICT>({});
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(PlaySceneFixture, WorldEntryWithTheServerMoveFlagReconnectsWithoutChangingWorld) {
    ScopedHandler scoped;
    scoped.handler.SetCurrentWorldId(10);
    Deliver(scene, WorldEnter(10001, 1));
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    EXPECT_EQ(socket.GetConnectPurpose(), CQMSocket::kPurposeWorldChange);
    EXPECT_EQ(socket.GetConnectParameter(), 3);  // the channel
    EXPECT_FALSE(uitest::LogHas("Change World"));
    EXPECT_EQ(scoped.handler.GetCurrentWorldId(), 10);
}

TEST_F(PlaySceneFixture, WorldEntryRefusedOrUnreadableChangesNothing) {
    ScopedHandler scoped;
    scoped.handler.SetCurrentWorldId(10);
    Deliver(scene, WorldEnter(10001, 0, 7));
    XPacket shortBody(4, 2);
    shortBody.Write<std::uint32_t>(1);
    Deliver(scene, shortBody);
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_WORLD_ENTER_RES : unreadable body"));
    EXPECT_FALSE(uitest::LogHas("Change World"));
    EXPECT_EQ(scoped.handler.GetCurrentWorldId(), 10);
    EXPECT_EQ(CountCalls("ShowZoneName"), 0);
}

TEST_F(PlaySceneFixture, SameWorldGameServerEntryHoldsRequestsUntilTheLoadSync) {
    ScopedHandler scoped;
    scoped.handler.SetCurrentWorldId(10001);
    qmtest::ScopedManualTimer timer;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // Not the active scene: nothing happens.
    Deliver(scene, GameServerEntry(10001));
    EXPECT_FALSE(socket.IsPacketLocked());
    Activate();
    timer.Set(2.0f);
    // A refusal, and a non-zero second byte, change nothing either.
    Deliver(scene, GameServerEntry(10001, 1));
    Deliver(scene, GameServerEntry(10001, 0, 1));
    EXPECT_FALSE(socket.IsPacketLocked());
    Deliver(scene, GameServerEntry(10001));
    EXPECT_TRUE(socket.IsPacketLocked());
    EXPECT_FLOAT_EQ(scene.GetReenterDeadline(), 7.0f);
    EXPECT_FALSE(uitest::LogHas("Change World"));
    Deliver(scene, XPacket(3, 48));
    EXPECT_FALSE(socket.IsPacketLocked());
    EXPECT_EQ(scene.GetReenterDeadline(), 0.0f);
    EXPECT_EQ(CountSent(eSUB_CMD_CHARACTER_INFO_REQ), 1);
    EXPECT_EQ(CountSent(eSUB_CMD_WORLD_LOADING_DONE), 1);
}

TEST_F(PlaySceneFixture, GameServerEntryIntoAnotherWorldChangesWorld) {
    ScopedHandler scoped;
    scoped.handler.SetCurrentWorldId(10001);
    Activate();
    Deliver(scene, GameServerEntry(20005));
    EXPECT_TRUE(uitest::LogHas("Change World 10001 => 20005"));
    EXPECT_FALSE(CPacketParser::GetInstance().GetSocket().IsPacketLocked());
    EXPECT_EQ(GameWorldManager::GetInstance().GetLastSettingPosition().x, 5.0f);
}

// ------------------------------------------------------------------ warps

// A warp record: result, x, y, z, yaw, portal id.
void PutWarp(XPacket& m, std::uint8_t result, const hkvVec3& at, float yaw, std::uint32_t portal) {
    m.Write<std::uint8_t>(result);
    for (float v : {at.x, at.y, at.z, yaw}) m.Write<float>(v);
    m.Write<std::uint32_t>(portal);
}

XPacket Warp(std::uint32_t id, const hkvVec3& at, std::uint8_t result = 0) {
    XPacket m(4, 8);
    m.Write<std::uint32_t>(id);
    PutWarp(m, result, at, 90.0f, 0);
    return m;
}

// One zone from (0, 0) to (1000, 1000), loaded or not.
struct ScopedZone {
    explicit ScopedZone(bool loaded) {
        std::vector<std::unique_ptr<VisZoneResource_cl>> zones;
        hkvAlignedBBox box;
        box.m_vMin = hkvVec3(0, 0, -100);
        box.m_vMax = hkvVec3(1000, 1000, 100);
        zones.push_back(std::make_unique<VisZoneResource_cl>("World/Zones/Town_01.vzone", box, 0.0f, 1));
        manager.SetZones(std::move(zones));
        if (!loaded) return;
        manager.GetResourceByIndex(0)->DoReload();
        for (int i = 0; i < 4 && manager.GetResourceByIndex(0)->GetState() != VisZoneResource_cl::STATE_LOADED; ++i)
            manager.TickStreaming();
    }
    ~ScopedZone() { manager.SetZones({}); }
    void Load() {
        for (int i = 0; i < 4 && manager.GetResourceByIndex(0)->GetState() != VisZoneResource_cl::STATE_LOADED; ++i)
            manager.TickStreaming();
    }
    VisZoneResourceManager_cl& manager = VisZoneResourceManager_cl::GlobalManager();
};

class LocalWarp : public PlaySceneFixture, public testing::WithParamInterface<bool> {};

TEST_P(LocalWarp, FadesWhiteHalfASecondOrWaitsForTheZoneThenPlacesThePlayer) {
    const bool loaded = GetParam();
    ScopedHandler scoped;
    ScopedZone zone(loaded);
    ASSERT_EQ(scene.IsZoneLoadedAt(hkvVec3(500, 500, 0)), loaded);
    const hkvVec3 target(500, 400, 0);
    player->SetFurnitureObjectID(77);  // seated: the warp makes it leave the furniture
    Deliver(scene, Warp(player->GetID(), target));
    EXPECT_EQ(scene.IsZoneDelayActive(), !loaded);
    EXPECT_EQ(player->GetFurnitureObjectID(), 77);
    EXPECT_FALSE(uitest::LogHas("zone warp ("));
    if (loaded) {
        EXPECT_EQ(scene.GetFadeMode(), 2);
        EXPECT_FLOAT_EQ(scene.GetFadeTimer().GetMaxTimer(), 0.5f);
        scene.WarpFunction(0.2f);
        EXPECT_FALSE(uitest::LogHas("zone warp ("));
        scene.WarpFunction(0.1f);  // past the midpoint
    } else {
        scene.DoZoneLoadingScreenDelayFinish();
        EXPECT_FALSE(uitest::LogHas("zone warp ("));
        zone.Load();
        scene.DoZoneLoadingScreenDelayFinish();
    }
    EXPECT_TRUE(uitest::LogHas("zone warp (500.000000,400.000000,0.000000)"));
    EXPECT_FLOAT_EQ(player->GetPosition().x, 500.0f);
    EXPECT_FLOAT_EQ(player->GetPosition().y, 400.0f);
    EXPECT_EQ(player->GetFurnitureObjectID(), -1);
    EXPECT_EQ(CountCalls("ShowZoneName"), 1);
}

INSTANTIATE_TEST_SUITE_P(ZoneLoaded, LocalWarp, testing::Bool());

// A zone warp in the sector maze closes the portal the compass pointed at
// (effect 1: it no longer takes the player) and the compass points nowhere;
// in another maze the target stays.
TEST_F(PlaySceneFixture, ASectorMazeZoneWarpClosesTheCompasssPortal) {
    ScopedHandler scoped;
    scoped.handler.SetWorldType(1);
    ScopedZone zone(true);
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.AddEventObject(std::make_unique<VPortalBox>(8, hkvVec3(900, 900, 0), hkvVec3(), VPortalBox::Settings{}));
    auto* portal = static_cast<VPortalBox*>(boxes.SearchEventBoxID(8));
    CGameNavigatorManager& compass = CGameNavigatorManager::GetInstance();
    g_bInMaze = 1;
    for (const int kind : {5, 12}) {
        SCOPED_TRACE(kind);
        g_nCurrentMazeKind = kind;
        portal->SetEffectType(0);
        compass.SetTargetEventBox(8);
        ASSERT_EQ(compass.GetTargetId(), 8);
        Deliver(scene, Warp(player->GetID(), hkvVec3(500, 400, 0)));
        scene.WarpFunction(0.2f);
        scene.WarpFunction(0.1f);  // past the midpoint
        for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
        EXPECT_FLOAT_EQ(player->GetPosition().x, 500.0f);
        EXPECT_EQ(portal->GetEffectType(), kind == 12 ? 1 : 0);
        EXPECT_EQ(compass.GetTargetId(), kind == 12 ? 0 : 8);
    }
    compass.Reset();
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    boxes.ClearEventObjects();
}

// A zone warp that lands inside event box 1001 of the wide-view maze pulls
// the follow camera back to 2800 once it has settled; outside the box, in
// another maze kind or outside a maze the camera keeps its distance.
TEST_F(PlaySceneFixture, AZoneWarpIntoTheWideViewBoxPullsTheFollowCameraBack) {
    ScopedHandler scoped;
    scoped.handler.SetWorldType(1);
    ScopedZone zone(true);
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    auto wide = std::make_unique<VEventBox>(0, 1001, hkvVec3(500, 400, 0));
    wide->SetSize(hkvVec3(200, 200, 200));
    boxes.AddEventObject(std::move(wide));
    const struct {
        int inMaze, kind;
        hkvVec3 at;
        bool widens;
    } cases[] = {{1, 11, hkvVec3(520, 380, 0), true},
                 {1, 11, hkvVec3(800, 800, 0), false},
                 {1, 5, hkvVec3(520, 380, 0), false},
                 {0, 11, hkvVec3(520, 380, 0), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inMaze << " " << c.kind << " " << c.at.x);
        follow->SetTarget(player.get(), 0, false);
        follow->SetMaxDistance(400.0f);
        follow->SetMaxExtraHeight(0.0f);
        follow->ResetZoom();
        follow->Update(1.0f);
        const float before = follow->GetCurrentDistance();
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.kind;
        Deliver(scene, Warp(player->GetID(), c.at));
        scene.WarpFunction(0.2f);
        follow->Update(1.0f);
        EXPECT_FLOAT_EQ(follow->GetCurrentDistance(), before);  // not before the fade's midpoint
        scene.WarpFunction(0.1f);  // past the midpoint
        for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
        EXPECT_FLOAT_EQ(player->GetPosition().x, c.at.x);
        follow->Update(1.0f);
        follow->Update(1.0f);
        EXPECT_FLOAT_EQ(follow->GetCurrentDistance(), c.widens ? 2800.0f : before);
    }
    follow->SetMaxDistance(400.0f);
    follow->SetMaxExtraHeight(0.0f);
    follow->ResetZoom();
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    boxes.ClearEventObjects();
}

// The current play scene's warp into a zone not loaded yet goes on when the
// zone manager reports the zone in: the world resource handler hears it,
// the warp runs, the screen fades back in and the input lock comes off.
TEST_F(PlaySceneFixture, AWarpIntoAZoneNotLoadedGoesOnWhenTheZoneComesIn) {
    ScopedHandler scoped;
    scoped.handler.RegisterCallbacks();
    ScopedZone zone(false);
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    scenes.Update(0.0f);
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    auto* play = static_cast<PlayScene*>(scenes.GetCurrentScene());
    Deliver(*play, Warp(player->GetID(), hkvVec3(500, 400, 0)));
    ASSERT_TRUE(play->IsZoneDelayActive());
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    zone.Load();
    EXPECT_FALSE(play->IsZoneDelayActive());
    EXPECT_TRUE(uitest::LogHas("zone warp (500.000000,400.000000,0.000000)"));
    EXPECT_FLOAT_EQ(player->GetPosition().x, 500.0f);
    EXPECT_FALSE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    EXPECT_EQ(play->GetFadeTimer().GetID(), GameCommonScene::kFadeInTimerId);
    scoped.handler.Release();
    scenes.DeInit();
}

TEST_F(PlaySceneFixture, AFailedWarpOrOneOfAPlayerNotBuiltMovesNobody) {
    ScopedHandler scoped;
    ScopedZone zone(true);
    const hkvVec3 before = player->GetPosition();
    Deliver(scene, Warp(player->GetID(), hkvVec3(500, 400, 0), 1));
    Deliver(scene, Warp(4711, hkvVec3(500, 400, 0)));
    EXPECT_EQ(scene.GetFadeState(), 0);
    for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
    EXPECT_FALSE(uitest::LogHas("zone warp ("));
    EXPECT_FLOAT_EQ(player->GetPosition().x, before.x);
}

TEST_F(PlaySceneFixture, MazeWarpFailuresLogAndLeaveThePlayerWhereItIs) {
    ScopedHandler scoped;
    ScopedZone zone(true);
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.AddEventObject(std::make_unique<VEventBox>(3, 7, hkvVec3(), hkvVec3()));  // not a portal
    XPacket failed(4, 14);
    PutWarp(failed, 1, hkvVec3(500, 400, 0), 0.0f, 7);
    Deliver(scene, failed);
    EXPECT_TRUE(uitest::LogHas("Warp FAILED: The Warp packet result is failed. Can't warp in maze"));
    XPacket notPortal(4, 14);
    PutWarp(notPortal, 0, hkvVec3(500, 400, 0), 0.0f, 7);
    Deliver(scene, notPortal);
    EXPECT_TRUE(uitest::LogHas("Warp FAILED: The portal id is 7, This ID is not a PortalBox. Can't warp in maze"));
    for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
    EXPECT_FALSE(uitest::LogHas("my zone warp"));
    boxes.ClearEventObjects();
}

TEST_F(PlaySceneFixture, MazeWarpThroughAPortalMovesThePlayerBehindTheFade) {
    ScopedHandler scoped;
    ScopedZone zone(true);
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.AddEventObject(std::make_unique<VPortalBox>(8, hkvVec3(), hkvVec3(), VPortalBox::Settings{}));
    CMover::m_vGateOrPortalPos = hkvVec3(1, 2, 3);
    XPacket warp(4, 14);
    PutWarp(warp, 0, hkvVec3(300, 200, 0), 0.0f, 8);
    Deliver(scene, warp);
    EXPECT_TRUE(uitest::LogHas("Warp REPORT: The portal has the callscript value. this value is False"));
    for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
    EXPECT_TRUE(uitest::LogHas("my zone warp (300.000000,200.000000,0.000000)"));
    EXPECT_TRUE(uitest::LogHas("Warp Complete: The portal id is 8, Complete the warp portal in maze"));
    EXPECT_FLOAT_EQ(player->GetPosition().x, 300.0f);
    EXPECT_EQ(CMover::m_vGateOrPortalPos.x, 0.0f);
    boxes.ClearEventObjects();
}

// While a cutscene plays the camera is left to it, but the follow camera
// still turns behind the player for the cutscene's end: after a zone warp
// (facing 90) and after a maze warp (facing 30).
TEST_F(PlaySceneFixture, AWarpDuringACutsceneTurnsTheFollowCameraBehindThePlayer) {
    ScopedHandler scoped;
    ScopedZone zone(true);
    VSmartPtr<CutSceneManager_cl> cutscenes(new CutSceneManager_cl());
    CutSceneManager_cl* previous = g_pCutSceneManager;
    g_pCutSceneManager = cutscenes.GetPtr();
    ASSERT_NE(qmtest::StartTestCut(*cutscenes), nullptr);
    ASSERT_TRUE(cutscenes->IsPlay());
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.AddEventObject(std::make_unique<VPortalBox>(8, hkvVec3(), hkvVec3(), VPortalBox::Settings{}));
    XPacket maze(4, 14);
    PutWarp(maze, 0, hkvVec3(300, 200, 0), 30.0f, 8);
    const struct {
        XPacket packet;
        float behind;
    } cases[] = {{Warp(player->GetID(), hkvVec3(500, 400, 0)), -90.0f}, {maze, -150.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behind);
        g_spMainCamera->SetOrientation(hkvVec3(0.0f, 0.0f, 0.0f));
        XPacket packet = c.packet;
        Deliver(scene, packet);
        for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
        ASSERT_TRUE(cutscenes->IsPlay());
        EXPECT_NEAR(g_spMainCamera->GetOrientation().x, c.behind, 0.01f);
    }
    cutscenes->Clear();
    cutscenes->SetUserLock(false);
    g_pCutSceneManager = previous;
    boxes.ClearEventObjects();
}

// A warp to a place or with a facing that is not finite does not read: the
// fade never starts and the player stays (a NaN place reached the physics
// controller once the fade had run, a later frame apart).
TEST_F(PlaySceneFixture, AWarpToAPlaceThatIsNotFiniteIsRefused) {
    ScopedHandler scoped;
    ScopedZone zone(true);
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.AddEventObject(std::make_unique<VPortalBox>(8, hkvVec3(), hkvVec3(), VPortalBox::Settings{}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const hkvVec3 before = player->GetPosition();
    struct Case {
        hkvVec3 place;
        float yaw;
    };
    for (const Case& c : {Case{hkvVec3(300, 200, nan), 0.0f}, Case{hkvVec3(inf, 200, 0), 0.0f},
                          Case{hkvVec3(300, -inf, 0), 0.0f}, Case{hkvVec3(300, 200, 0), nan}}) {
        CDebugLog::ClearAll();
        XPacket warp(4, 14);
        PutWarp(warp, 0, c.place, c.yaw, 8);
        Deliver(scene, warp);
        EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_WORLD_WARP_MAZE_RES : unreadable body"));
        for (int i = 0; i < 10; ++i) scene.WarpFunction(0.1f);
        EXPECT_FALSE(uitest::LogHas("my zone warp"));
        EXPECT_FLOAT_EQ(player->GetPosition().x, before.x);
    }
    boxes.ClearEventObjects();
}

// A maze warp moves the quest alarms routed through its portal on a step.
TEST_F(PlaySceneFixture, MazeWarpMovesTheQuestAlarmsRoutedThroughItsPortalOn) {
    ASSERT_EQ(scene.ActivateScene(), 0);  // the container and its windows
    ScopedHandler scoped;
    scoped.handler.SetWorldType(1);
    scoped.handler.SetCurrentWorldId(2001);
    ScopedZone zone(true);
    TB_MAZE_INFO maze{};
    maze.key = 2001;
    maze.mazeGroup = 20;  // the maze group
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    TB_NAVIGATION_WARPMAP warp{};  // sector 1201 to 1202 through the maze warp of portal 8
    warp.key = 1;
    warp.portalId = 8;
    warp.portalKind = 0;
    warp.sourceMazeGroup = 20, warp.sourceMazeId = 2001, warp.sourceSector = 1201;
    warp.targetMazeGroup = 20, warp.targetMazeId = 2001, warp.targetSector = 1202;
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({warp});
    TB_QUEST_CONDITION condition = qmtest::ConditionRow(qmtest::ConditionSpec{.id = 51, .kind = 3, .goal = 2});
    condition.destinationMazeGroup = 20, condition.destinationMazes[0] = 2001, condition.destinationSectors[0] = 1202;
    qmtest::LoadQuestTables({{.id = 5, .bitIndex = 1, .conditions = {51}}}, {});
    qmtest::LoadTableRows<TB_QUEST_CONDITION>({condition});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.Release();
    quests.Init();
    quests.ClearAll();
    quests.AcceptEpisode(5);
    QuestEpisodeState* episode = quests.FindCompleteEpisode(5);
    ASSERT_NE(episode, nullptr);
    episode->alarmRegistered = true;
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.AddEventObject(std::make_unique<VPortalBox>(8, hkvVec3(), hkvVec3(), VPortalBox::Settings{}));
    auto sectorBox = std::make_unique<VSectorBox>(1201, hkvVec3(), hkvVec3(), 0, 0, 1211);
    sectorBox->SetSize({200.0f, 200.0f, 200.0f});
    boxes.AddEventObject(std::move(sectorBox));
    SectorHandler sectors;
    g_pSectorHandler = &sectors;
    sectors.Init();
    player->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    sectors.Update(0.1f);
    ASSERT_EQ(sectors.GetCurrentSectorId(), 1201);
    auto* alarm = GetInGamePanel()->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex);
    ASSERT_NE(alarm, nullptr);
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadQuestAlarm", {UiMovie::AddClip(UiMovie::Root(movie), "questalarm")});
    ASSERT_TRUE(alarm->GetRootValue());
    alarm->GetNavigator().BuildGraph();
    alarm->AddAlram(*episode);
    QuestAlram* entry = alarm->FindAlram(5);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetRoute().size(), 2u);
    ASSERT_EQ(entry->GetStep(), 0);

    XPacket answer(4, 14);
    PutWarp(answer, 0, hkvVec3(300, 200, 0), 0.0f, 8);
    Deliver(scene, answer);
    EXPECT_EQ(entry->GetStep(), 1);

    alarm->ClearAllAlram();
    sectors.DeInit();
    g_pSectorHandler = nullptr;
    boxes.ClearEventObjects();
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({});
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    quests.Release();
    qmtest::UnloadQuestTables();
    quests.Init();
}

TEST_F(PlaySceneFixture, PortalEnableSetsTheEffectTheTargetAndTheExitPortal) {
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.AddEventObject(std::make_unique<VPortalBox>(9, hkvVec3(50, 60, 0), hkvVec3(), VPortalBox::Settings{}));
    boxes.AddEventObject(std::make_unique<VPortalBox>(10, hkvVec3(70, 80, 0), hkvVec3(), VPortalBox::Settings{}));
    auto* portal = dynamic_cast<VPortalBox*>(boxes.SearchEventBoxID(9));
    ASSERT_NE(portal, nullptr);
    auto enable = [&](std::uint32_t id, std::uint8_t on, std::uint8_t exitPortal) {
        XPacket m(4, 9);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(on);
        m.Write<std::uint8_t>(exitPortal);
        Deliver(scene, m);
    };
    enable(9, 1, 0);
    EXPECT_EQ(portal->GetEffectType(), 0);
    EXPECT_EQ(scene.GetLastEnabledPortal(), 9);
    EXPECT_EQ(CMover::m_vGateOrPortalPos.x, 50.0f);
    // The second message with the flag clear closes it again.
    enable(9, 0, 0);
    EXPECT_EQ(portal->GetEffectType(), 1);
    EXPECT_EQ(CMover::m_vGateOrPortalPos.x, 0.0f);
    // The exit portal: remembered, flagged, and the target.
    enable(10, 1, 1);
    EXPECT_EQ(scene.GetExitPortalId(), 10u);
    EXPECT_EQ(scene.GetExitPortal(), boxes.SearchEventBoxID(10));
    EXPECT_TRUE(scene.GetFlags() & PlayScene::kStateExitPortal);
    EXPECT_EQ(CMover::m_vGateOrPortalPos.x, 70.0f);
    EXPECT_TRUE(uitest::LogHas("EndMazeProcess3: Generate MazeExitPortal "));
    // An unknown id changes nothing, an exit portal among them.
    enable(11, 1, 0);
    enable(12, 1, 1);
    EXPECT_EQ(scene.GetLastEnabledPortal(), 9);
    EXPECT_EQ(scene.GetExitPortalId(), 10u);
    scene.SetExitPortalId(std::nullopt);
    scene.ClearFlags(PlayScene::kStateExitPortal);
    CMover::m_vGateOrPortalPos = hkvVec3(0, 0, 0);
    boxes.ClearEventObjects();
}

// A portal that opens under the local player: the player is marked inside
// it, and a party or force member is carried through at once (the portal's
// entry is reported to the game as a collision; the world manager then
// jumps). Without a party it only marks the box; a second enable of the same
// portal reports nothing more. The compass points at the opened portal.
TEST_F(PlaySceneFixture, APortalOpeningUnderAPartyMemberCarriesItThrough) {
    struct Reports : IVisCallbackHandler_cl {
        std::vector<std::pair<int, int>> seen;  // box id, enter
        void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
            auto* report = static_cast<VEventObjectCallData*>(data);
            seen.emplace_back(report->GetEventObject()->GetID(), report->IsEnter());
        }
    } reports;
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.OnCollisionEventObjectCallBack.RegisterCallback(&reports);
    VPortalBox::Settings closed{};
    closed.effectType = 1;
    for (int id : {21, 22}) {
        auto box = std::make_unique<VPortalBox>(id, hkvVec3(0, 0, 0), hkvVec3(), closed);
        box->SetSize(hkvVec3(300, 300, 300));
        boxes.AddEventObject(std::move(box));
    }
    auto* alone = dynamic_cast<VPortalBox*>(boxes.SearchEventBoxID(21));
    auto* portal = dynamic_cast<VPortalBox*>(boxes.SearchEventBoxID(22));
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(portal, nullptr);
    player->SetPosition(hkvVec3(0, 0, 0));
    auto enable = [&](std::uint32_t id) {
        XPacket m(4, 9);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(1);
        m.Write<std::uint8_t>(0);
        Deliver(scene, m);
    };
    // Alone: marked, not carried.
    enable(21);
    EXPECT_EQ(alone->GetEffectType(), 0);
    EXPECT_EQ(alone->GetState() & 1u, 1u);
    EXPECT_TRUE(reports.seen.empty());
    // In a party: carried through, once.
    SPartyInfo member;
    member.dwKind = SPartyInfo::kKindPlayer;
    member.dwMemberID = 0x00100020;
    CParty::GetInstance().SetMemberList({member});
    enable(22);
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_EQ(reports.seen[0], std::make_pair(22, 1));
    EXPECT_EQ(portal->GetState() & 1u, 1u);
    enable(22);
    EXPECT_EQ(reports.seen.size(), 1u) << "already marked";
    // Outside the box nothing is reported.
    portal->SetState(0);
    player->SetPosition(hkvVec3(5000, 0, 0));
    enable(22);
    EXPECT_EQ(reports.seen.size(), 1u);
    CParty::GetInstance().SetMemberList({});
    boxes.OnCollisionEventObjectCallBack.DeregisterCallback(&reports);
    CMover::m_vGateOrPortalPos = hkvVec3(0, 0, 0);
    boxes.ClearEventObjects();
}

// The result closed, the exit portal's step looks its box up by id when it
// acts: while no portal box of the world has the id (its world gone, the
// next not in yet) the step waits; once one has, it acts on that box.
TEST_F(PlaySceneFixture, TheExitPortalStepActsOnTheBoxOfItsIdAndWaitsWhileThereIsNone) {
    Activate();
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    scene.SetExitPortalId(10u);
    scene.SetMazeEndState(PlayScene::kMazeEndResultClosed);
    scene.SetFlags(PlayScene::kStateWaitResult);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(scene.GetExitPortal(), nullptr);
    EXPECT_EQ(scene.GetFlags() & PlayScene::kStateWaitResult, PlayScene::kStateWaitResult) << "nothing to act on";
    boxes.AddEventObject(std::make_unique<VPortalBox>(10, hkvVec3(70, 80, 0), hkvVec3(), VPortalBox::Settings{}));
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(scene.GetFlags(), 0u) << "the step has acted on box 10";
    scene.SetExitPortalId(std::nullopt);
    boxes.ClearEventObjects();
}

// The client reports a maze loaded from its loading screen, so the server
// may end the maze (the boss sector, the reward, the exit portal) before
// the play scene is activated: the activation keeps that end for the visit
// it belongs to, and the sequence runs on to the result; the next visit
// starts without it.
TEST_F(PlaySceneFixture, AMazeEndReadWhileTheWorldLoadsIsKeptByTheActivation) {
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    GameWorldManager::GetInstance().SetCurrentMazeId(20001);
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    VGamePlugInSceneManager& boxes = VGamePlugInSceneManager::GetInstance();
    auto boss = std::make_unique<VSectorBox>(1202, hkvVec3(900, 0, 0), hkvVec3(), 300002, 0);
    boss->SetSectorType(VSectorBox::kBossSector);
    boxes.AddEventObject(std::move(boss));
    boxes.AddEventObject(std::make_unique<VPortalBox>(10, hkvVec3(70, 80, 0), hkvVec3(), VPortalBox::Settings{}));
    auto deliverRecord = [&](std::uint8_t sub, const auto& record) {
        XPacket built(17, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(scene, built);
    };
    auto endTheMaze = [&] {
        deliverRecord(82, STMazeSectorClear{1202, 1});
        STMazeReward reward;
        reward.clearTime = 36615;
        deliverRecord(117, reward);
        XPacket exit(4, 9);
        exit.Write<std::uint32_t>(10);
        exit.Write<std::uint8_t>(1);
        exit.Write<std::uint8_t>(1);
        Deliver(scene, exit);
    };
    const unsigned endBits = PlayScene::kStateMazeReward | PlayScene::kStateExitPortal | PlayScene::kStateBossCleared;

    ASSERT_FALSE(scene.IsActivated());
    endTheMaze();
    EXPECT_TRUE(scene.HasMazeEndBeforeActivation());
    // The boxes the end was read against go with their world, and the maze's
    // own boxes come: the exit portal is the box of that id now, whichever
    // world's list held the message's box.
    boxes.ClearEventObjects();
    auto bossAgain = std::make_unique<VSectorBox>(1202, hkvVec3(900, 0, 0), hkvVec3(), 300002, 0);
    bossAgain->SetSectorType(VSectorBox::kBossSector);
    boxes.AddEventObject(std::move(bossAgain));
    boxes.AddEventObject(std::make_unique<VPortalBox>(10, hkvVec3(-70, -80, 0), hkvVec3(), VPortalBox::Settings{}));
    LoadGameContainer();
    Activate();
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndBossCleared);
    EXPECT_EQ(scene.GetFlags() & endBits, endBits);
    ASSERT_NE(scene.GetExitPortal(), nullptr);
    EXPECT_EQ(scene.GetExitPortal(), boxes.SearchEventBoxID(10));
    EXPECT_EQ(scene.GetExitPortal()->GetPos().x, -70.0f);
    EXPECT_FALSE(scene.HasMazeEndBeforeActivation());
    // The sequence goes on from there: the boss's delay, the pose, the result.
    for (int i = 0; i < 4; ++i) scene.DoUpdateScene(0.5f);
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndWinPose);

    // The next visit (a maze end read while activated) starts anew.
    ASSERT_EQ(scene.DeactivateScene(), 0);
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(scene.GetMazeEndState(), 0);
    EXPECT_EQ(scene.GetFlags() & endBits, 0u);
    EXPECT_EQ(scene.GetExitPortal(), nullptr);
    endTheMaze();
    EXPECT_FALSE(scene.HasMazeEndBeforeActivation());
    ASSERT_EQ(scene.DeactivateScene(), 0);
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(scene.GetMazeEndState(), 0);
    EXPECT_EQ(scene.GetFlags() & endBits, 0u);

    boxes.ClearEventObjects();
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    GameWorldManager::GetInstance().SetCurrentMazeId(0);
}

TEST_F(PlaySceneFixture, GateEnableWithTheExitFlagMarksTheExitPortal) {
    XPacket m(4, 10);
    m.Write<std::uint32_t>(12);
    m.Write<std::uint8_t>(1);
    m.Write<std::uint8_t>(1);
    m.Write<std::uint32_t>(0);
    Deliver(scene, m);
    EXPECT_TRUE(scene.GetFlags() & PlayScene::kStateExitPortal);
    scene.ClearFlags(PlayScene::kStateExitPortal);
    XPacket cut(4, 10);
    cut.Write<std::uint32_t>(12);
    Deliver(scene, cut);
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_WORLD_GATE_ENABLE_RES : unreadable body"));
}

TEST_F(PlaySceneFixture, MazeWarpTimeShowsTheSecondsOrClearsTheLine) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(661, L"Warp in {0} s")});
    for (std::uint32_t seconds : {30u, 0u}) {
        XPacket m(4, 15);
        m.Write<std::uint32_t>(seconds);
        Deliver(scene, m);
    }
    qmtest::LoadTableRows<TB_UI_STRING>({});
    const auto& calls = PlaySceneServices::Get().calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "SetNotics(Warp in 30 s)");
    EXPECT_EQ(calls.back(), "SetNotics()");
}

// An attendance reward in a town asks for the attendance window; the play
// scene's next update opens it (window 59), once.
TEST_F(PlaySceneFixture, AnAttendanceRewardInATownOpensTheWindowAtTheNextUpdate) {
    LoadGameContainer();
    ScopedHandler scoped;
    scoped.handler.SetWorldType(0);
    TB_CHECK_ATTENDANCE_INFO event{};
    event.key = 7;
    event.dayCount = 3;
    qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_INFO>({event});
    TB_CHECK_ATTENDANCE_REWARD day{};
    day.key = 701;
    qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_REWARD>({day});
    CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    attendance.Reset();
    Activate();
    InGamePanel_cl* panel = scene.GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* window = panel->GetDialogAs<AttendanceCheckDialog_cl>(AttendanceCheckDialog_cl::kWindowIndex);
    ASSERT_NE(window, nullptr);
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadAttendanceCheck",
                                   {UiMovie::AddClip(UiMovie::Root(movie), "attendancecheck")});
    ASSERT_TRUE(window->IsLoaded());
    XPacket reward(42, 2);
    reward.Write<std::uint32_t>(7);
    for (int i = 0; i < 14; ++i) reward.Write<std::uint64_t>(0);
    reward.Write<std::uint8_t>(1);
    reward.Write<std::uint8_t>(0);
    reward.Write<std::uint32_t>(0);
    Deliver(scene, reward);
    EXPECT_FALSE(window->IsOpen());
    scene.DoUpdateScene(0.1f);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(attendance.m_bOpenPending);
    EXPECT_EQ(scene.GetPopupFlags(), 0u);
    attendance.Reset();
    qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_INFO>({});
    qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_REWARD>({});
}

}  // namespace

namespace {

// The play scene's frame watches the pad: a pad that comes opens the
// connection box, whose answer sets the pad up in the play scene; one that
// goes while it is in use opens the other box, whose answer stops the use
// (kept, not saved); while it is not in use nothing is shown.
TEST_F(PlaySceneFixture, TheFrameWatchesThePadComingAndGoing) {
    COptionManager& options = COptionManager::GetInstance();
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    pad.SetConnected(false);
    options.WatchGamePadConnection();  // a known state: no pad
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    scenes.Update(0.0f);
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);  // it hosts the boxes
    auto boxes = [] { return uitest::LogLinesWith("OpenMessageBox>> box ").size(); };
    auto lastBoxId = [] {
        const std::vector<std::string> lines = uitest::LogLinesWith("OpenMessageBox>> box ");
        int id = 0;
        if (!lines.empty()) std::sscanf(lines.back().substr(lines.back().find("box ")).c_str(), "box %d", &id);
        return id;
    };
    CDebugLog::ClearAll();
    scenes.Update(0.016f);
    EXPECT_EQ(boxes(), 0u);

    pad.SetName("Xbox Wireless Controller");
    pad.SetConnected(true);
    scenes.Update(0.016f);
    scenes.Update(0.016f);
    ASSERT_EQ(boxes(), 1u);
    UiMovie::ClearJournal();
    EXPECT_TRUE(uitest::AnswerBox(lastBoxId(), 0));
    EXPECT_FALSE(UiMovie::Find(UiMovie::EntryKind::Manager, nullptr, "RegisterGamePadTrigger").empty());

    options.m_Control.useGamePad = 0;
    pad.SetConnected(false);
    scenes.Update(0.016f);
    ASSERT_EQ(boxes(), 2u);
    const std::string file = COptionManager::GetCommonOptionPath();
    const bool fileBefore = std::filesystem::exists(file);
    const std::string before = fileBefore ? qmtest::ReadFile(file) : std::string();
    EXPECT_TRUE(uitest::AnswerBox(lastBoxId(), 0));
    EXPECT_EQ(options.m_Control.useGamePad, 1);
    EXPECT_EQ(std::filesystem::exists(file), fileBefore);
    if (fileBefore) EXPECT_EQ(qmtest::ReadFile(file), before);

    // Not in use: plugging and unplugging shows only the connection box.
    pad.SetConnected(true);
    scenes.Update(0.016f);
    pad.SetConnected(false);
    scenes.Update(0.016f);
    EXPECT_EQ(boxes(), 3u);
    scenes.DeInit();
    pad.SetName("");
}

}  // namespace

}  // namespace play_scene_test
