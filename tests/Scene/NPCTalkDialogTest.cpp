// The NPC conversation window on fixture tables: opening on an NPC and
// closing again (the blur, the player's input, the NPC's conversation bit,
// the greeting, the matching guard), the window keys by state, the function
// buttons, the quest list's admission and order, and the speech steps.
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/COptionManager.h"
#include "Scene/GameCommonScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Script/VGameHelper.h"
#include "QuestMgrFixture.h"
#include "Sound/VFmodManager.h"
#include "Support/GuildRows.h"
#include "Support/PlayingCut.h"
#include "System/CKeyboardBuffer.h"
#include "System/GameSoundSystem.h"
#include "LoopbackServer.h"
#include "Manager/CBoosterEffectManager.h"
#include "Network/Records/MissionRecords.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Support/BoosterRows.h"
#include "Table/Rows/TB_CLASS_FORM.h"
#include "Table/Rows/TB_CLASS_SPEECH.h"
#include "Table/Rows/TB_CUSTOMER_BENEFIT.h"
#include "Table/Rows/TB_CUSTOMER_GRADE.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_SPEECH.h"
#include "Table/Rows/TB_SPEECH_STRING.h"
#include "Table/Rows/TB_SPEECH_TAG.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_REWARD.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "Support/ParserSocket.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "Win32/Time.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"

namespace npc_talk_dialog_test {

namespace {

using qmtest::EpisodeSpec;

// NPC table ids.
constexpr std::uint32_t kTalker = 500;      // functions (1, 2, 0), default speech 100
constexpr std::uint32_t kTransport = 501;   // first function the regional transport
constexpr std::uint32_t kEndsEarly = 502;   // functions (1, 15, 2)
constexpr std::uint32_t kEmptyButton = 503;  // function 10
constexpr std::uint32_t kLeague = 504;      // function 7
constexpr std::uint32_t kOther = 505;
constexpr std::uint32_t kMazeGate = 506;    // function 21, the maze entrance
// Object ids.
constexpr std::uint32_t kNpcObject = 90;

TB_NPC NpcRow(std::uint32_t id, std::uint8_t f1, std::uint8_t f2, std::uint8_t f3, std::uint32_t speech = 100) {
    TB_NPC row{};
    row.key = id;
    row.scriptId = 8500;  // name
    row.functionTypes[0] = f1;
    row.functionTypes[1] = f2;
    row.functionTypes[2] = f3;
    row.facePlayer = 1;  // faces the player
    row.greetingSound = L"Npc_Greet";
    row.defaultSpeech = speech;
    row.talkImage = L"npc_mira";
    return row;
}

TB_SPEECH Speech(std::uint32_t id, std::uint32_t text, std::uint32_t next, std::uint32_t npc = kTalker,
                 std::uint8_t fade = 0, const wchar_t* cut = L"0", std::uint32_t classSpeech = 0) {
    TB_SPEECH row{};
    row.key = id;
    row.screenFade = fade;
    row.npcFrame = 2;
    row.nextSpeech = next;
    row.npcId = npc;
    row.classSpeech = classSpeech;
    row.cutScene = cut;
    row.textId = text;
    return row;
}

TB_SPEECH_STRING SpeechText(std::uint32_t id, const wchar_t* text) {
    TB_SPEECH_STRING row{};
    row.key = id;
    row.text = text;
    return row;
}

TB_UI_POPUP Popup(int id) {
    TB_UI_POPUP row{};
    row.key = static_cast<std::uint16_t>(id);
    row.buttonTextId[0] = 9;
    row.buttonTextId[1] = 10;
    row.bodyTextId = 11;
    row.titleTextId = 12;
    return row;
}

// Class speech 30: class 1 speaks with its form and both texts; class 2
// has only an NPC text with no NPC; class 3 only an NPC text with its NPC.
TB_CLASS_SPEECH ClassSpeech() {
    TB_CLASS_SPEECH row{};
    row.key = 30;
    row.playerTexts[0] = 9301;  // class 1 player text
    row.playerFrames[0] = 4;    // class 1 player frame
    row.classForms[0] = 5;    // class 1 form
    row.npcTexts[0] = 9302;  // class 1 NPC text
    row.npcFrames[0] = 6;     // class 1 NPC frame
    row.npcIds[0] = kTalker;
    row.npcTexts[1] = 9303;  // class 2 NPC text, no NPC
    row.npcTexts[2] = 9304;  // class 3 NPC text
    row.npcIds[2] = kTalker;
    return row;
}

// The own character as a league member of grade 1 whose grade holds the
// authority bits; the in-league flag is set apart.
void GiveLeagueAuthorities(std::uint32_t characterId, std::uint32_t bits) {
    CLeagueManager& league = CLeagueManager::GetInstance();
    const bool member = league.IsLeagueMember();
    STLeagueInfo info = league.GetMyLeagueInfo() ? *league.GetMyLeagueInfo() : STLeagueInfo{};
    info.authorityBits[1] = bits;
    league.SetMyLeagueInfo(info);
    league.SetLeagueMember(member);
    LeagueMemberInfo self;
    self.characterId = characterId;
    self.position = 1;
    league.AddMember(self);
}

// A play scene made current without its world start: the helper's fade
// queries read the main camera's fade modifier through it.
class ResidentPlayScene : public PlayScene {
public:
    int ActivateScene() override { return 0; }
    int DeactivateScene() override { return 0; }
};

class NPCTalkDialogTest : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        Start({}, {}, 10);
        qmtest::LoadTableRows<TB_NPC>({NpcRow(kTalker, 1, 2, 0), NpcRow(kTransport, 8, 0, 0),
                                       NpcRow(kEndsEarly, 1, 15, 2), NpcRow(kEmptyButton, 10, 0, 0),
                                       NpcRow(kLeague, 7, 0, 0), NpcRow(kOther, 1, 0, 0),
                                       NpcRow(kMazeGate, 21, 0, 0)});
        TB_NPC_SCRIPT name{};
        name.key = 8500;
        name.text = L"Mira";
        qmtest::LoadTableRows<TB_NPC_SCRIPT>({name});
        qmtest::LoadTableRows<TB_UI_STRING>({
            uitest::TextRow(701, L"Shop {0}"), uitest::TextRow(702, L"Bank {0}"), uitest::TextRow(754, L"Go {0}"),
            uitest::TextRow(18917, L"Found {0}"), uitest::TextRow(18918, L"Leagues {0}"),
            uitest::TextRow(18919, L"League bag {0}"), uitest::TextRow(716, L"Next"), uitest::TextRow(718, L"Back"),
            uitest::TextRow(10245, L"Report"), uitest::TextRow(10247, L"Running"), uitest::TextRow(9, L"Yes"),
            uitest::TextRow(10, L"No"), uitest::TextRow(11, L"Body"), uitest::TextRow(12, L"Title"),
            uitest::TextRow(21000, L"Too low"), uitest::TextRow(37363, L"Mazes {0}")});
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(1493), Popup(29102), Popup(21000), Popup(21058)});
        qmtest::LoadTableRows<TB_SPEECH>({
            Speech(100, 9100, 0),
            Speech(200, 9200, 201), Speech(201, 9201, 202, kTalker, 0, L"Cut1"), Speech(202, 9202, 0, kTalker, 2),
            Speech(210, 9200, 211), Speech(211, 9201, 0, kTalker, 0, L"0abc"),
            Speech(220, 9200, 221), Speech(221, 0, 222), Speech(222, 9202, 0, kTalker, 1),  // 221 has no text
            Speech(300, 0, 0, 0, 0, L"0", 30),
            Speech(400, 9200, 401), Speech(401, 9201, 400),  // a chain that loops back
        });
        qmtest::LoadTableRows<TB_SPEECH_STRING>({SpeechText(9100, L"Welcome"), SpeechText(9200, L"First"),
                                                 SpeechText(9201, L"Second"), SpeechText(9202, L"Third"),
                                                 SpeechText(9301, L"I am here"), SpeechText(9302, L"So you are"),
                                                 SpeechText(9303, L"Nobody"), SpeechText(9304, L"Class three")});
        qmtest::LoadTableRows<TB_CLASS_SPEECH>({ClassSpeech()});
        TB_CLASS_FORM form{};
        form.key = 5;
        form.formImage = L"form_warrior";
        qmtest::LoadTableRows<TB_CLASS_FORM>({form});
        Fire(movie, "onLoadNpcTalk", {UiMovie::AddClip(root, "NPC_conv")});
        me->SetPosition(hkvVec3(40.0f, 30.0f, 0.0f));
        me->SetID(7);
        me->SetClass(1);
        me->SetLevel(30);
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        VFmodManager::GlobalManager().ClearJournal();
        UiMovie::ClearJournal();
        Sent().clear();
    }
    void TearDown() override {
        TearDownCamera();
        g_pObjectMng->DestroyAllNpc();
        CBattleArenaManager::GetInstance().Release();
        CLeagueManager::GetInstance().Release();
        GameSoundSystem::GetInstance().m_iBlockPlay = 0;
        AppearanceJournal::Enable(false);
        for (auto* clear : {+[] { qmtest::LoadTableRows<TB_NPC>({}); }, +[] { qmtest::LoadTableRows<TB_SPEECH>({}); },
                            +[] { qmtest::LoadTableRows<TB_SPEECH_STRING>({}); },
                            +[] { qmtest::LoadTableRows<TB_CLASS_SPEECH>({}); },
                            +[] { qmtest::LoadTableRows<TB_CLASS_FORM>({}); },
                            +[] { qmtest::LoadTableRows<TB_NPC_SCRIPT>({}); },
                            +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); }})
            clear();
        QuestMgrTest::TearDown();
    }

    CNpc* MakeNpc(std::uint32_t tableId, bool withRow = true) {
        auto* npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(120.0f, 80.0f, 0.0f)));
        npc->SetID(kNpcObject);
        npc->SetNpcRow(withRow ? CTableManager::FindNpc(tableId) : nullptr);
        g_pObjectMng->AppendEntity(kNpcObject, npc);
        return npc;
    }
    NPCTalkDialog_cl* talk() { return panel->GetDialogAs<NPCTalkDialog_cl>(NPCTalkDialog_cl::kWindowIndex); }
    // Opens the window on the NPC of the table id as picking does.
    CNpc* OpenOn(std::uint32_t tableId) {
        CNpc* npc = MakeNpc(tableId);
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, npc);
        return npc;
    }
    // The window's movie calls of a function, in order.
    static std::vector<std::string> Talk(const char* function) {
        std::vector<std::string> lines;
        for (const std::string& line : CallLines(function))
            if (line.find("NPC_conv.") != std::string::npos) lines.push_back(line);
        return lines;
    }
    // The window's movie functions called, in order.
    static std::vector<std::string> TalkFunctions() {
        std::vector<std::string> names;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
            const std::size_t at = line.find("NPC_conv.");
            if (at == std::string::npos) continue;
            const std::size_t from = at + 9;
            names.push_back(line.substr(from, line.find('(', from) - from));
        }
        return names;
    }
    // The main camera with its modifiers, and with `playScene` a current play
    // scene through which the fade queries read the camera's fade.
    void SetUpCamera(bool playScene) {
        g_spMainCamera = new CLogicCamera_cl();
        if (!g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType)) g_spMainCamera->CreateModifiers();
        if (!playScene) return;
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.AddScene("PlayScene", new ResidentPlayScene());
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    }
    void TearDownCamera() {
        SceneManager::GetInstance().DeInit();
        g_spMainCamera = nullptr;
    }
    // Whether the event of the name was asked for (each project it is
    // looked up in records one attempt).
    static int SoundAttempts(const std::string& name) {
        int n = 0;
        for (const VFmodJournalEntry& entry : VFmodManager::GlobalManager().GetJournal())
            n += entry.name.find(name) != std::string::npos &&
                         (entry.op == VFmodJournalEntry::CreateEvent || entry.op == VFmodJournalEntry::CreateEventFailed)
                     ? 1
                     : 0;
        return n > 0 ? 1 : 0;
    }
};

// ---- Opening and closing --------------------------------------------------------------------

TEST_F(NPCTalkDialogTest, OpeningOnAnNpcBlursLocksInputMarksTheNpcAndShowsItsButtonsListAndGreeting) {
    me->SetMoving(true);
    // A held key and a pending skill key in the keyboard buffer.
    CKeyboardBuffer keys;
    const CKeyboardBuffer::PendingSkillInput noSkillInput = keys.GetPendingSkillInput();
    struct Installed {
        explicit Installed(CKeyboardBuffer* buffer) { g_pKeyboardBuffer = buffer; }
        ~Installed() { g_pKeyboardBuffer = nullptr; }
    } installed(&keys);
    keys.OnKeyEvent(65, 0);
    keys.SetPendingSkillInput(66, 1);
    ASSERT_TRUE(keys.IsKeyHeld(65));
    ASSERT_NE(keys.GetPendingSkillInput(), noSkillInput);
    CNpc* npc = OpenOn(kTalker);
    ASSERT_TRUE(talk()->IsOpen());
    EXPECT_FALSE(keys.IsKeyHeld(65)) << "the keyboard buffer forgets its presses";
    EXPECT_EQ(keys.GetPendingSkillInput(), noSkillInput);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("SetParamPostProcessDepthOfField"),
              std::vector<std::string>{"SetParamPostProcessDepthOfField 0.0 1.0 5.0"});
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ShowPostProcessDepthOfField"),
              std::vector<std::string>{"ShowPostProcessDepthOfField 1"});
    EXPECT_TRUE(panel->IsHiddenForFullScreen());
    EXPECT_EQ(npc->GetTargetID(), me->GetID()) << "the face byte turns the NPC to the player";
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_TALK, CNpc::UI_TALK);
    EXPECT_EQ(talk()->GetNpcID(), kNpcObject);
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, CMyPlayer::eInputLock_UI);
    EXPECT_FALSE(me->IsMoving());
    EXPECT_EQ(SoundAttempts("Npc_Greet"), 1);
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
    const std::vector<std::string> functions = TalkFunctions();
    const std::vector<std::string> opening(functions.begin() + 1, functions.end());  // after onToggleUI
    EXPECT_EQ(opening, (std::vector<std::string>{"SetNpcTalkBtnText", "SetFunctionDialog", "SetQuestListDialog",
                                                 "SetQuestCountButton", "SetObjectLayout", "ShowDefaultButtonLayer",
                                                 "OpenNpcImg", "OpenNpcImg", "SetNpcName", "SetSpeechText",
                                                 "SetFeelingBarVisible"}));
    EXPECT_EQ(Talk("SetFeelingBarVisible"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFeelingBarVisible(false)"})
        << "no affinity record for the NPC's group hides the bar";
    EXPECT_EQ(Talk("SetNpcTalkBtnText"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetNpcTalkBtnText(L\"Next\", L\"Back\", L\"\", "
                                       "L\"\", L\"\", L\"\", L\"\", L\"\")"});
    EXPECT_EQ(Talk("SetSpeechText"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetSpeechText(L\"Welcome\")"});
    EXPECT_TRUE(uitest::LogHas("SetEnableInputProcess(FALSE) => from 'NPCTalkDialog_cl::OpenDialog"));
}

TEST_F(NPCTalkDialogTest, ClosingGivesTheControlsBackClearsTheNpcBitAndTheBlur) {
    CNpc* npc = OpenOn(kTalker);
    AppearanceJournal::Clear();
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ShowPostProcessDepthOfField"),
              std::vector<std::string>{"ShowPostProcessDepthOfField 0"});
    EXPECT_FALSE(panel->IsHiddenForFullScreen());
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_TALK, 0u);
    EXPECT_EQ(talk()->GetNpcID(), 0u);
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
    EXPECT_TRUE(uitest::LogHas("SetEnableInputProcess(TRUE) => from 'NPCTalkDialog_cl::CloseDialog()'"));
}

// The closing fade by the state of the main camera's fade modifier: a fade
// of kind 0 for 1.0 s only while a fade-out (mode 1) runs in the play scene.
TEST_F(NPCTalkDialogTest, TheCloseFadeRunsOnlyWhileTheFadeModifierIsBusyInModeOne) {
    struct FadeRecorder : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
            if (auto* fade = dynamic_cast<VScreenFadeSeqObject_cl*>(data))
                fades.push_back(std::to_string(fade->m_iKind) + " " + std::to_string(fade->m_fSeconds));
        }
        std::vector<std::string> fades;
    };
    enum class Fade { None, Out, OutStopped, OutIn, In };
    const struct Case {
        const char* name;
        bool playScene;
        Fade fade;
        std::vector<std::string> fades;
    } cases[] = {
        {"no play scene", false, Fade::Out, {}},
        {"no fade", true, Fade::None, {}},
        {"a running fade-out", true, Fade::Out, {"0 1.000000"}},
        {"a fade-out that stopped", true, Fade::OutStopped, {}},
        {"a running fade out and in", true, Fade::OutIn, {}},
        {"a running fade-in", true, Fade::In, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpCamera(c.playScene);
        VGameHelper& helper = VGameHelper::GetInstance();
        const VColorRef black(0, 0, 0, 255);
        switch (c.fade) {
            case Fade::None: break;
            case Fade::Out: helper.DoScreenFadeOut(2.0f, black, false); break;
            case Fade::OutStopped:
                helper.DoScreenFadeOut(2.0f, black, false);
                helper.DoScreenFadeRecovery();
                break;
            case Fade::OutIn: helper.DoScreenFadeInOut(2.0f, black, false); break;
            case Fade::In: helper.DoScreenFadeIn(2.0f, black, false); break;
        }
        OpenOn(kTalker);
        FadeRecorder recorder;
        GamePluginCallbacks::Callbacks().OnScreenFadeSequence.RegisterCallback(&recorder);
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
        GamePluginCallbacks::Callbacks().OnScreenFadeSequence.DeregisterCallback(&recorder);
        EXPECT_FALSE(talk()->IsOpen());
        EXPECT_EQ(recorder.fades, c.fades);
        TearDownCamera();
        g_pObjectMng->DestroyAllNpc();
    }
}

// While a camera directing runs (a victory motion plays) the closing leaves
// the player's input locked and the target markers as they were; otherwise
// the input comes back and the markers are looked up again (the NPC by the
// player, having a talk id, becomes the target).
TEST_F(NPCTalkDialogTest, ACameraDirectingKeepsTheInputLockedAndTheMarkersOverTheClose) {
    constexpr int kWinMotion = 90;
    constexpr std::uint32_t kStaleTarget = 4321;
    TB_NPC talker = NpcRow(kTalker, 1, 2, 0);
    talker.talkId = 77;  // a talk id
    qmtest::LoadTableRows<TB_NPC>({talker});
    TB_WIN_POSE pose{};
    pose.key = 1;
    pose.classNumber = 1;  // the player's class
    pose.animationName = L"Win_A";
    qmtest::LoadTableRows<TB_WIN_POSE>({pose});
    auto anims = std::make_shared<VAnimationSet>();
    anims->RegisterAnimInfo(10, CMoverEx::MOTION_STAND, 0, "Stand", 0, 1.0f);
    anims->RegisterAnimInfo(12, kWinMotion, 0, "Win_A", 0, 2.0f);
    me->GetAnimEntity().SetAnimationSet(anims);
    g_bInMaze = 1;
    g_nCurrentMazeKind = 2;
    me->SetWinMotionList({{1, 1}});
    me->SetupWinMotionClass();
    for (const bool directing : {true, false}) {
        SCOPED_TRACE(directing ? "directing" : "no directing");
        OpenOn(kTalker);
        me->SetMotion(directing ? kWinMotion : static_cast<int>(CMoverEx::MOTION_STAND), true, 1);
        ASSERT_EQ(me->IsCameraDirectingActive(), directing);
        me->SetTargetNpcID(kStaleTarget);
        CDebugLog::ClearAll();
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
        EXPECT_FALSE(talk()->IsOpen());
        EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, directing ? CMyPlayer::eInputLock_UI : 0u);
        EXPECT_EQ(me->GetTargetNpcID(), directing ? kStaleTarget : kNpcObject);
        EXPECT_EQ(uitest::LogHas("SetEnableInputProcess(TRUE) => from 'NPCTalkDialog_cl::CloseDialog()'"), !directing);
        EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
        g_pObjectMng->DestroyAllNpc();
    }
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    qmtest::LoadTableRows<TB_WIN_POSE>({});
}

TEST_F(NPCTalkDialogTest, WithoutAnNpcTheWindowLogsAndClosesAgain) {
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_TRUE(uitest::LogHas("OpenDialog(void* pDataA) => pNpc data is Null !!"));
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u) << "input is given back on the close";
}

TEST_F(NPCTalkDialogTest, AnNpcWithoutRowLogsAndStaysOpenEmptyWithTheInputOn) {
    CNpc* npc = MakeNpc(kTalker, false);
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, npc);
    EXPECT_TRUE(talk()->IsOpen());
    EXPECT_TRUE(uitest::LogHas("OpenDialog(void* pDataA) => pNpcTB data is Null !!"));
    EXPECT_TRUE(Talk("SetFunctionDialog").empty());
    EXPECT_TRUE(Talk("ShowDefaultButtonLayer").empty());
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_TALK, 0u);
}

TEST_F(NPCTalkDialogTest, TheGreetingPlaysOnlyUnmutedAndWithAName) {
    struct Case {
        int mute;
        const wchar_t* sound;
        int attempts;
    };
    for (const Case& c : {Case{0, L"Npc_Greet", 1}, Case{2, L"Npc_Greet", 0}, Case{0, L"0", 0}}) {
        SCOPED_TRACE(c.mute);
        TB_NPC row = NpcRow(kTalker, 1, 2, 0);
        row.greetingSound = c.sound;
        qmtest::LoadTableRows<TB_NPC>({row});
        GameSoundSystem::GetInstance().m_iBlockPlay = c.mute;
        VFmodManager::GlobalManager().ClearJournal();
        OpenOn(kTalker);
        EXPECT_EQ(SoundAttempts("Npc_Greet"), c.attempts);
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
        g_pObjectMng->DestroyAllNpc();
    }
}

TEST_F(NPCTalkDialogTest, TheFirstOpeningSetUpRunsOnceOverTwoOpenings) {
    EXPECT_EQ(talk()->GetState() & NPCTalkDialog_cl::kFirstOpeningBit, 0u);
    OpenOn(kTalker);
    EXPECT_EQ(talk()->GetState() & NPCTalkDialog_cl::kFirstOpeningBit, NPCTalkDialog_cl::kFirstOpeningBit);
    EXPECT_EQ(talk()->GetToolTip(), panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    talk()->SetToolTip(nullptr);
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    g_pObjectMng->DestroyAllNpc();
    OpenOn(kTalker);
    EXPECT_EQ(talk()->GetToolTip(), nullptr) << "the second opening does not take the tooltip again";
}

struct GuardCase {
    int kind;
    int box;
    int button;
    std::pair<std::uint8_t, std::uint8_t> sent;  // (0, 0): none
    bool staysOpen;
};
class NPCTalkMatchingGuard : public NPCTalkDialogTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(NPCTalkMatchingGuard, TheTransportNpcAsksWhileAMatchingRuns) {
    const GuardCase& c = GetParam();
    CBattleArenaManager::GetInstance().SetMatchingState(1);
    CBattleArenaManager::GetInstance().SetMatchingKind(c.kind);
    OpenOn(kTransport);
    ASSERT_TRUE(talk()->IsOpen());
    ASSERT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), c.box);
    EXPECT_TRUE(uitest::AnswerBox(c.box, c.button));
    if (c.sent.first != 0) EXPECT_EQ(SentCount(c.sent.first, c.sent.second), 1);
    EXPECT_EQ(Sent().size(), c.sent.first != 0 ? 1u : 0u);
    EXPECT_EQ(talk()->IsOpen(), c.staysOpen);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NPCTalkMatchingGuard,
                         ::testing::Values(GuardCase{2, 29102, 0, {51, 3}, true}, GuardCase{2, 29102, 1, {0, 0}, false},
                                           GuardCase{1, 1493, 0, {51, 50}, true},
                                           GuardCase{1, 1493, 1, {0, 0}, false}));

TEST_F(NPCTalkDialogTest, NoGuardWithoutAMatchingOrForAnotherFirstFunction) {
    OpenOn(kTransport);
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 0);
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    g_pObjectMng->DestroyAllNpc();
    CBattleArenaManager::GetInstance().SetMatchingState(1);
    CBattleArenaManager::GetInstance().SetMatchingKind(2);
    OpenOn(kTalker);
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 0);
}

TEST_F(NPCTalkDialogTest, ThePlayersPlacementClearsTheConversationImages) {
    me->OnBeforeSceneChange();
    EXPECT_EQ(Talk("ClearNPCImageArr"), std::vector<std::string>{"Invoke GameContainer/NPC_conv.ClearNPCImageArr()"});
}

// ---- Keys ------------------------------------------------------------------------------------

TEST_F(NPCTalkDialogTest, KeysAreConsumedWhileOpenAndRefusedWhileClosedOrInACutscene) {
    EXPECT_FALSE(talk()->HandleKey(NPCTalkDialog_cl::kKeyConfirm)) << "closed";
    OpenOn(kTalker);
    for (int key : {159, 176, 177, 178, 196, 208, 209, 100}) {
        SCOPED_TRACE(key);
        for (int state = 0; state <= 10; ++state) {
            if (key == 176 || key == 177 || key == 178) continue;  // the function keys close the window
            talk()->SetTalkState(state);
            EXPECT_TRUE(talk()->HandleKey(key));
            if (!talk()->IsOpen()) OpenOn(kTalker);
        }
    }
    CutSceneManager_cl cutscenes;
    qmtest::StartTestCut(cutscenes);
    g_pCutSceneManager = &cutscenes;
    EXPECT_FALSE(talk()->HandleKey(NPCTalkDialog_cl::kKeyConfirm));
    g_pCutSceneManager = nullptr;
}

TEST_F(NPCTalkDialogTest, ThePanelsTopPopUpCloseClosesTheConversation) {
    OpenOn(kTalker);
    ASSERT_TRUE(talk()->IsOpen());
    // The panel offers the close to its open windows in turn; the
    // conversation takes it.
    EXPECT_TRUE(panel->CloseTopPopup());
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_FALSE(panel->CloseTopPopup()) << "nothing is left to close";
}

TEST_F(NPCTalkDialogTest, ConfirmInTheDefaultStateWithAnEmptyListDoesNothingButIsConsumed) {
    OpenOn(kTalker);
    UiMovie::ClearJournal();
    EXPECT_TRUE(talk()->HandleKey(NPCTalkDialog_cl::kKeyConfirm));
    EXPECT_TRUE(TalkFunctions().empty());
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
}

TEST_F(NPCTalkDialogTest, KeyActionsByState) {
    // State 0: 176 runs the first function button (the shop, dialog 5).
    OpenOn(kTalker);
    EXPECT_TRUE(talk()->HandleKey(176));
    EXPECT_FALSE(talk()->IsOpen()) << "the conversation closes first";
    EXPECT_EQ(panel->GetDialog(5)->GetReservedToggleIndex(), 5) << "the shop opens once its movie is loaded";
    g_pObjectMng->DestroyAllNpc();
    // A speech state: 159 steps, 196 steps back, 208 goes home.
    OpenOn(kTalker);
    talk()->SetTalkState(NPCTalkDialog_cl::eState_Accepted);
    talk()->ShowSpeech(CTableManager::FindSpeech(200));
    EXPECT_TRUE(talk()->HandleKey(159));
    EXPECT_EQ(talk()->GetCurSpeech()->key, 201u);
    EXPECT_TRUE(talk()->HandleKey(196));
    EXPECT_EQ(talk()->GetCurSpeech()->key, 200u);
    EXPECT_TRUE(talk()->HandleKey(208));
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
    EXPECT_EQ(talk()->GetCurSpeech()->key, 100u) << "home shows the default speech";
}

// ---- Function buttons ------------------------------------------------------------------------

TEST_F(NPCTalkDialogTest, SlotsOneTwoZeroGiveTwoNumberedButtonsUnderTheNpcName) {
    OpenOn(kTalker);
    ASSERT_EQ(talk()->GetFunctions().size(), 2u);
    EXPECT_EQ(Talk("SetFunctionDialog"),
              std::vector<std::string>{
                  "Invoke GameContainer/NPC_conv.SetFunctionDialog(L\"Mira\", L\"Shop 1\", L\"Bank 2\")"});
    EXPECT_EQ(Talk("ShowDefaultButtonLayer"),
              std::vector<std::string>{
                  "Invoke GameContainer/NPC_conv.ShowDefaultButtonLayer(true, true, false, false)"});
}

TEST_F(NPCTalkDialogTest, TypeFifteenEndsTheBuildWithoutSendingAndKeepsTheEarlierEntries) {
    OpenOn(kEndsEarly);
    ASSERT_EQ(talk()->GetFunctions().size(), 1u);
    EXPECT_EQ(talk()->GetFunctions()[0].type, 1);
    EXPECT_TRUE(Talk("SetFunctionDialog").empty());
    EXPECT_EQ(Talk("ShowDefaultButtonLayer"),
              std::vector<std::string>{
                  "Invoke GameContainer/NPC_conv.ShowDefaultButtonLayer(true, false, false, false)"});
}

TEST_F(NPCTalkDialogTest, ATypeTenButtonShowsAndItsClickDoesNothing) {
    OpenOn(kEmptyButton);
    ASSERT_EQ(talk()->GetFunctions().size(), 1u);
    EXPECT_EQ(Talk("SetFunctionDialog"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFunctionDialog(L\"Mira\", L\"Go 1\")"});
    Fire(movie, "onClickFunction", {0});
    EXPECT_TRUE(talk()->IsOpen());
}

TEST_F(NPCTalkDialogTest, AFunctionClickClosesTheConversationAndOpensItsWindowOnTheNpc) {
    CNpc* npc = OpenOn(kTalker);
    Fire(movie, "onClickFunction", {1});
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_EQ(CallLines("UILoad"), std::vector<std::string>{"Invoke GameContainer.UILoad(\".gfx\", L\"bank\")"})
        << "the bank loads on demand and opens once loaded";
    EXPECT_EQ(panel->GetDialog(2)->GetReservedToggleIndex(), 2);
    EXPECT_EQ(panel->GetDialog(2)->GetReservedToggleArgument(), npc) << "with the NPC";
    EXPECT_EQ(npc->GetFunctionParam2(), 2) << "the type in the active-function fields";
    Fire(movie, "onClickFunction", {5});  // no such button
}

// The maze entrance button: the HUD part at position 12 (UI 118), not the
// window at index 12 (the maze result).
TEST_F(NPCTalkDialogTest, TheMazeEntranceButtonLoadsTheEntranceAndItsReservationOpensIt) {
    auto* maze = panel->GetDialogAs<MazeEnterUI_cl>(118);
    ASSERT_NE(maze, nullptr);
    ASSERT_FALSE(maze->IsLoaded());
    // The map is the current district's: its world id is the map's key.
    WorldResourceHandler world;
    world.SetCurrentWorldId(10001);
    g_pWorldResourceHandler = &world;
    struct Unset {
        ~Unset() { g_pWorldResourceHandler = nullptr; }
    } unset;
    CNpc* npc = OpenOn(kMazeGate);
    ASSERT_EQ(talk()->GetFunctions().size(), 1u);
    EXPECT_EQ(Talk("SetFunctionDialog"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFunctionDialog(L\"Mira\", L\"Mazes 1\")"});
    UiMovie::ClearJournal();
    Fire(movie, "onClickFunction", {0});
    EXPECT_FALSE(talk()->IsOpen()) << "the conversation closes first";
    EXPECT_EQ(npc->GetFunctionParam2(), 21) << "the type in the active-function fields";
    EXPECT_EQ(maze->GetPortalNpcId(), kNpcObject) << "the portal list for the NPC";
    EXPECT_EQ(maze->GetPortalMapValue(), 10001) << "the district's map";
    EXPECT_EQ(maze->GetOpenMode(), 2);
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_HUD, 0u) << "the NPC holds the entrance as its open part";
    EXPECT_EQ(CallLines("UILoad"), std::vector<std::string>{"Invoke GameContainer.UILoad(\".gfx\", L\"maze\")"})
        << "the entrance's movie asked for";
    EXPECT_NE(maze->GetFlags() & static_cast<unsigned>(UI_FLAG_TOGGLE_RESERVED), 0u) << "its toggle reserved";
    EXPECT_FALSE(maze->IsOpenUI()) << "open only once loaded";
    EXPECT_FALSE(panel->GetDialogAs<QuillmarchDialogBase_cl>(12)->IsOpen()) << "the maze result stays shut";
    // What the reservation runs once the movie is loaded: the entrance
    // opens in district mode with the player's input held.
    maze->ProcessToggleReservation();
    EXPECT_TRUE(maze->IsOpenUI());
    EXPECT_EQ(maze->GetOpenMode(), 2);
    EXPECT_NE(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u) << "input held while the entrance is open";
    maze->SetOpenUI(false);
}

TEST_F(NPCTalkDialogTest, TheMazeEntranceButtonLeavesAnOpenEntranceAlone) {
    auto* maze = panel->GetDialogAs<MazeEnterUI_cl>(118);
    ASSERT_NE(maze, nullptr);
    maze->SetOpenMode(1);
    maze->SetOpenUI(true);
    OpenOn(kMazeGate);
    UiMovie::ClearJournal();
    Fire(movie, "onClickFunction", {0});
    EXPECT_FALSE(talk()->IsOpen()) << "the conversation closes all the same";
    EXPECT_EQ(maze->GetPortalNpcId(), 0u) << "no new portal list";
    EXPECT_EQ(maze->GetOpenMode(), 1);
    EXPECT_TRUE(CallLines("UILoad").empty());
    maze->SetOpenUI(false);
}

struct LeagueCase {
    bool member;
    int skill;
    std::uint32_t authority;
    std::vector<std::uint16_t> values;
};
class NPCTalkLeagueEntries : public NPCTalkDialogTest, public ::testing::WithParamInterface<LeagueCase> {};

TEST_P(NPCTalkLeagueEntries, ByTheLeagueState) {
    const LeagueCase& c = GetParam();
    CLeagueManager& league = CLeagueManager::GetInstance();
    league.SetLeagueMember(c.member);
    league.SetLearnedSkillLevel(1, c.skill);
    GiveLeagueAuthorities(me->GetID(), c.authority);
    OpenOn(kLeague);
    std::vector<std::uint16_t> values;
    for (const NPCFunctionEntry& entry : talk()->GetFunctions()) values.push_back(entry.value);
    EXPECT_EQ(values, c.values);
}

INSTANTIATE_TEST_SUITE_P(States, NPCTalkLeagueEntries,
                         ::testing::Values(LeagueCase{false, 0, 0, {1, 5}}, LeagueCase{true, 0, 4, {}},
                                           LeagueCase{true, 1, 4, {4}}, LeagueCase{true, 1, 0, {}}));

TEST_F(NPCTalkDialogTest, FoundingALeagueAtLevelNineteenShowsTheLevelBoxAfterTheConversationClosed) {
    me->SetLevel(19);
    OpenOn(kLeague);
    Fire(movie, "onClickFunction", {0});
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 21000);
    EXPECT_FALSE(panel->GetDialogAs<QuillmarchDialogBase_cl>(37)->IsOpen());
}

// Outside a league the NPC offers founding (button 0) and the league list
// (button 1). Founding needs level 20 and 100000 money, else its box; with
// both the manager window takes the founding mode and opens on the NPC.
// The list keeps the NPC and asks for the first page.
TEST_F(NPCTalkDialogTest, FoundingAndTheLeagueListFromTheNpcOutsideALeague) {
    qmtest::LoadTableRows<TB_UI_POPUP>({Popup(1493), Popup(29102), Popup(21000), Popup(21001), Popup(21058)});
    const struct Case {
        const char* name;
        int button;
        int level;
        std::int64_t money;
        int box;
        int mode;
        int listRequests;
    } cases[] = {
        {"founding below the money", 0, 20, 99999, 21001, LeagueManagerDialog_cl::eMode_None, 0},
        {"the league list", 1, 1, 0, 0, LeagueManagerDialog_cl::eMode_None, 1},
        {"founding", 0, 20, 100000, 0, LeagueManagerDialog_cl::eMode_Found, 0},  // last: it reserves the window
    };
    auto* manager = panel->GetDialogAs<LeagueManagerDialog_cl>(LeagueManagerDialog_cl::kWindowIndex);
    auto* list = panel->GetDialogAs<LeagueListDialog_cl>(LeagueListDialog_cl::kWindowIndex);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetMode(LeagueManagerDialog_cl::eMode_None);
        list->SetNpcId(0);
        me->SetLevel(c.level);
        me->SetMoney(c.money);
        CNpc* npc = OpenOn(kLeague);
        ASSERT_EQ(talk()->GetFunctions().size(), 2u);
        Sent().clear();
        Fire(movie, "onClickFunction", {c.button});
        EXPECT_FALSE(talk()->IsOpen());
        EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), c.box);
        EXPECT_EQ(manager->GetMode(), c.mode);
        const bool founded = c.mode == LeagueManagerDialog_cl::eMode_Found;
        EXPECT_EQ(manager->IsOpen() || manager->GetReservedToggleIndex() == LeagueManagerDialog_cl::kWindowIndex, founded)
            << "the manager window opens (or waits for its movie) only when founding";
        EXPECT_EQ(SentCount(34, 3), c.listRequests);
        EXPECT_EQ(list->GetNpcId(), c.listRequests ? npc->GetID() : 0u);
        if (c.box != 0) EXPECT_TRUE(uitest::AnswerBox(c.box, 0));
        g_pObjectMng->DestroyAllNpc();
    }
}

TEST_F(NPCTalkDialogTest, TheLeagueInventoryButtonAsksForTheInventoryOrRefusesWithoutTheAuthorities) {
    CLeagueManager& league = CLeagueManager::GetInstance();
    league.SetLeagueMember(true);
    league.SetLeagueId(33);
    league.SetLearnedSkillLevel(1, 1);
    struct Case {
        std::uint32_t authority;
        bool loaded;
        int requests;
        int box;
        const char* load;  // the inventory's movie asked for, or null
    };
    for (const Case& c : {Case{4 | 8, false, 1, 0, nullptr}, Case{4 | 8, true, 0, 0, "leagueinven"},
                          Case{4, false, 0, 21058, nullptr}}) {
        SCOPED_TRACE(c.authority);
        GiveLeagueAuthorities(me->GetID(), c.authority);
        auto* inventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
        ASSERT_NE(inventory, nullptr);
        if (c.loaded) inventory->MarkContentsValid();
        else inventory->ClearSlots();
        CNpc* npc = OpenOn(kLeague);
        ASSERT_EQ(talk()->GetFunctions().size(), 1u);
        Sent().clear();
        UiMovie::ClearJournal();
        Fire(movie, "onClickFunction", {0});
        EXPECT_FALSE(talk()->IsOpen());
        EXPECT_EQ(SentCount(34, 86), c.requests);
        EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), c.box);
        if (c.box == 0) EXPECT_EQ(inventory->GetNpcID(), npc->GetID());
        const std::vector<std::string> loads = CallLines("UILoad");
        EXPECT_EQ(loads.size(), c.load ? 1u : 0u);
        if (c.load && !loads.empty()) EXPECT_NE(loads[0].find(c.load), std::string::npos) << loads[0];
        if (c.box != 0) EXPECT_TRUE(uitest::AnswerBox(c.box, 0));
        g_pObjectMng->DestroyAllNpc();
    }
}

// ---- Quest list ------------------------------------------------------------------------------

class NPCTalkQuestList : public NPCTalkDialogTest {
protected:
    void SetUp() override {
        NPCTalkDialogTest::SetUp();
        qmtest::LoadQuestTables(
            {
                {.id = 1, .bitIndex = 1, .kind = 1, .minLevel = 5, .startNpc = kTalker, .scriptText = 9001},
                {.id = 2, .bitIndex = 2, .kind = 0, .minLevel = 3, .startNpc = kTalker, .scriptText = 9002},
                {.id = 3, .bitIndex = 3, .kind = 1, .minLevel = 9, .startNpc = kTalker},
                {.id = 4, .bitIndex = 4, .kind = 6, .minLevel = 20, .startNpc = kTalker},
                {.id = 5, .bitIndex = 5, .kind = 6, .minLevel = 25, .startNpc = kTalker},
                // Its prerequisite 9 is another class's: ignored.
                {.id = 6, .bitIndex = 6, .kind = 4, .prerequisites = {9}, .startNpc = kTalker},
                {.id = 7, .bitIndex = 7, .kind = 0, .startNpc = kTalker, .endNpc = kOther},  // reports elsewhere
                {.id = 8, .bitIndex = 8, .kind = 2, .startNpc = kOther, .endNpc = kTalker},  // reports here
                {.id = 9, .bitIndex = 9, .classRequirement = 5},
                {.id = 10, .bitIndex = 10, .kind = 0, .startNpc = kOther},  // another NPC's
            },
            {}, {}, {}, {}, {qmtest::QuestScriptRow(9001, L"Wolves"), qmtest::QuestScriptRow(9002, L"Herbs")});
        quests.Release();
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        for (std::uint32_t id : {1u, 2u, 3u, 6u, 10u}) quests.AddEpisode(id, QuestEpisodeState::kOffered, false);
        quests.AddEpisode(4, QuestEpisodeState::kAccepted, false);
        quests.AddEpisode(5, QuestEpisodeState::kOffered, true);
        quests.AddEpisode(7, QuestEpisodeState::kReady, false)->state = QuestEpisodeState::kReady;
        quests.AddEpisode(7, QuestEpisodeState::kAccepted, false)->state = QuestEpisodeState::kReady;
        quests.AddEpisode(8, QuestEpisodeState::kAccepted, false)->state = QuestEpisodeState::kReady;
        UiMovie::ClearJournal();
    }
};

TEST_F(NPCTalkQuestList, AdmissionAndOrder) {
    OpenOn(kTalker);
    // Group B (state 7 here) first, then C by type 0, 4, 1 and level, then
    // the types above 5 by level whatever their state.
    EXPECT_EQ(talk()->GetQuestList(), (std::vector<std::uint32_t>{8, 2, 6, 3, 1, 5, 4}));
    EXPECT_EQ(talk()->GetSelectedEpisodeID(), 8);
    EXPECT_EQ(Talk("SetQuestCountButton"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetQuestCountButton(1)"});
}

TEST_F(NPCTalkQuestList, FiveValuesPerQuestWithItsMarkAndTheLateFlag) {
    me->SetLevel(12);  // episode 1 (level 5, type 1) is late, 3 (level 9) not
    OpenOn(kTalker);
    const std::vector<std::string> lines = Talk("SetQuestListDialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(8, 2, L\"\", L\"Report\", false, 2, 0, L\"Herbs\", L\"\", false, 6, 4, L\"\", L\"\", "
                            "false, 3, 1, L\"\", L\"\", false, 1, 1, L\"Wolves\", L\"\", true, 5, 6, L\"\", L\"\", "
                            "false, 4, 6, L\"\", L\"Running\", false)"),
              std::string::npos)
        << lines[0];
}

TEST_F(NPCTalkQuestList, ATitleLongerThan255CharactersGoesWhole) {
    const std::wstring title(300, L'q');
    qmtest::LoadTableRows<TB_QUEST_SCRIPT>({qmtest::QuestScriptRow(9002, title.c_str())});
    OpenOn(kTalker);
    const std::vector<std::string> lines = Talk("SetQuestListDialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("L\"" + std::string(300, 'q') + "\""), std::string::npos);
}

TEST_F(NPCTalkQuestList, ADroppedEpisodeReadsAsNotListed) {
    OpenOn(kTalker);
    ASSERT_NE(talk()->FindListedEpisode(2), nullptr);
    quests.Release();
    EXPECT_EQ(talk()->FindListedEpisode(2), nullptr);
    EXPECT_EQ(talk()->FindListedEpisode(-1), nullptr);
}

TEST_F(NPCTalkDialogTest, AnEmptyListSendsNoValuesAndKeepsTheSelection) {
    OpenOn(kTalker);
    EXPECT_EQ(Talk("SetQuestListDialog"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetQuestListDialog()"});
    EXPECT_EQ(talk()->GetSelectedEpisodeID(), -1);
    EXPECT_TRUE(talk()->GetQuestList().empty());
}

TEST_F(NPCTalkDialogTest, TheRankTable) {
    NPCTalkDialog_cl::QuestListLess less{talk()};
    TB_QUEST_EPISODE row{};
    QuestEpisodeState record;
    record.row = &row;
    struct Case {
        std::uint32_t state;
        std::uint8_t type;
        int rank;
    };
    for (const Case& c : {Case{7, 0, 6}, Case{7, 4, 7}, Case{7, 3, 8}, Case{7, 5, 9}, Case{7, 1, 10}, Case{7, 2, 11},
                          Case{3, 0, 12}, Case{3, 2, 17}, Case{5, 0, 18}, Case{5, 2, 23}, Case{5, 6, 100},
                          Case{2, 0, 100}, Case{1, 0, 100}}) {
        record.state = c.state;
        row.kind = c.type;
        EXPECT_EQ(less.Rank(&record), c.rank) << c.state << "/" << int(c.type);
    }
    EXPECT_EQ(less.Rank(nullptr), 100);
    record.row = nullptr;
    EXPECT_EQ(less.Rank(&record), 100);
}

// ---- Speech steps ----------------------------------------------------------------------------

TEST_F(NPCTalkDialogTest, TheShowableTable) {
    OpenOn(kTalker);
    NPCTalkDialog_cl& w = *talk();
    EXPECT_FALSE(w.IsSpeechShowable(nullptr));
    EXPECT_TRUE(w.IsSpeechShowable(CTableManager::FindSpeech(200)));
    EXPECT_FALSE(w.IsSpeechShowable(CTableManager::FindSpeech(221))) << "no text";
    struct Case {
        int playerClass;
        bool showable;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{0, false},
                          Case{10, false}, Case{200, false}}) {
        me->SetClass(c.playerClass);
        EXPECT_EQ(w.IsSpeechShowable(CTableManager::FindSpeech(300)), c.showable) << c.playerClass;
    }
}

TEST_F(NPCTalkDialogTest, AClassSpeechShowsThePlayerAndTheNpcTextWins) {
    OpenOn(kTalker);
    UiMovie::ClearJournal();
    talk()->SetTalkState(NPCTalkDialog_cl::eState_Accepted);
    talk()->ShowSpeech(CTableManager::FindSpeech(300));
    EXPECT_EQ(Talk("OpenNpcImg"),
              (std::vector<std::string>{"Invoke GameContainer/NPC_conv.OpenNpcImg(L\"form_warrior.gfx\", 4, true)",
                                        "Invoke GameContainer/NPC_conv.OpenNpcImg(L\"npc_mira.gfx\", 6, false)"}));
    EXPECT_EQ(Talk("SetSpeechText"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetSpeechText(L\"So you are\")"});
    // A class outside the nine columns shows no class columns.
    UiMovie::ClearJournal();
    me->SetClass(12);
    talk()->ShowSpeech(CTableManager::FindSpeech(300));
    EXPECT_EQ(Talk("OpenNpcImg"), (std::vector<std::string>{"Invoke GameContainer/NPC_conv.OpenNpcImg(L\"\", 1, true)",
                                                            "Invoke GameContainer/NPC_conv.OpenNpcImg(L\"\", 1, false)"}));
    EXPECT_TRUE(Talk("SetSpeechText").empty());
}

TEST_F(NPCTalkDialogTest, TheConversationButtonsByState) {
    OpenOn(kTalker);
    struct Case {
        int state;
        const char* line;  // null: no call
    };
    for (const Case& c : {Case{2, "(true, false, true)"}, Case{4, "(true, false, true)"}, Case{9, "(true, false, true)"},
                          Case{10, "(true, false, true)"}, Case{0, nullptr}, Case{1, nullptr}, Case{3, nullptr},
                          Case{8, nullptr}}) {
        talk()->ShowQuestListButtonLayer();  // an empty list: only the history is cleared
        UiMovie::ClearJournal();
        talk()->SetTalkState(c.state);
        talk()->ShowSpeech(CTableManager::FindSpeech(200));
        const std::vector<std::string> lines = Talk("SetVisbleQuestConvButton");
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << c.state;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.state;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << c.state << ": " << lines[0];
    }
    talk()->SetTalkState(NPCTalkDialog_cl::eState_FreeSpeech);
    talk()->ShowSpeech(CTableManager::FindSpeech(201));
    UiMovie::ClearJournal();
    talk()->ShowSpeech(CTableManager::FindSpeech(202));
    EXPECT_NE(Talk("SetVisbleQuestConvButton").at(0).find("(false, true, false)"), std::string::npos);
}

TEST_F(NPCTalkDialogTest, FadeBytesAndCutscenesOnTheWay) {
    struct FadeRecorder : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
            if (auto* fade = dynamic_cast<VScreenFadeSeqObject_cl*>(data))
                fades.push_back(std::to_string(fade->m_iKind) + "/" + std::to_string(fade->m_iFlag));
        }
        std::vector<std::string> fades;
    } recorder;
    GamePluginCallbacks::Callbacks().OnScreenFadeSequence.RegisterCallback(&recorder);
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    OpenOn(kTalker);
    talk()->SetTalkState(NPCTalkDialog_cl::eState_Accepted);
    talk()->ShowSpeech(CTableManager::FindSpeech(200));
    talk()->NextSpeech();  // 201 carries "Cut1"
    EXPECT_TRUE(cutscenes.IsCutPlay("Cut1.cut"));
    cutscenes.Clear();
    talk()->NextSpeech();  // 202 fades in (byte 2)
    EXPECT_EQ(recorder.fades, std::vector<std::string>{"0/0"});
    // "0abc" starts nothing.
    talk()->ShowSpeech(CTableManager::FindSpeech(210));
    talk()->NextSpeech();
    EXPECT_EQ(cutscenes.GetCurrentCut(), nullptr);
    // Byte 1 fades out while the fade modifier is idle.
    recorder.fades.clear();
    talk()->ShowSpeech(CTableManager::FindSpeech(222));
    EXPECT_EQ(recorder.fades, std::vector<std::string>{"1/1"});
    g_pCutSceneManager = nullptr;
    GamePluginCallbacks::Callbacks().OnScreenFadeSequence.DeregisterCallback(&recorder);
}

// The fade bytes against the play scene's fade: byte 1 fades out only while
// the camera's fade is neither in mode 1 nor running; byte 2 always fades in.
TEST_F(NPCTalkDialogTest, TheSpeechFadeBytesAgainstTheRunningFade) {
    struct FadeRecorder : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
            if (auto* fade = dynamic_cast<VScreenFadeSeqObject_cl*>(data))
                fades.push_back(std::to_string(fade->m_iKind) + "/" + std::to_string(fade->m_iFlag) + " " +
                                std::to_string(fade->m_fSeconds));
        }
        std::vector<std::string> fades;
    };
    enum class Fade { None, Out, OutStopped, In };
    const struct Case {
        const char* name;
        Fade fade;
        std::uint32_t speech;  // 222 carries byte 1, 202 byte 2
        std::vector<std::string> fades;
    } cases[] = {
        {"byte 1, no fade", Fade::None, 222, {"1/1 1.000000"}},
        {"byte 1, a running fade-out", Fade::Out, 222, {}},
        {"byte 1, a fade-out that stopped (still mode 1)", Fade::OutStopped, 222, {}},
        {"byte 1, a running fade-in", Fade::In, 222, {}},
        {"byte 2, a running fade-out", Fade::Out, 202, {"0/0 1.000000"}},
        {"byte 2, no fade", Fade::None, 202, {"0/0 1.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpCamera(true);
        VGameHelper& helper = VGameHelper::GetInstance();
        const VColorRef black(0, 0, 0, 255);
        if (c.fade == Fade::Out || c.fade == Fade::OutStopped) helper.DoScreenFadeOut(2.0f, black, false);
        if (c.fade == Fade::OutStopped) helper.DoScreenFadeRecovery();
        if (c.fade == Fade::In) helper.DoScreenFadeIn(2.0f, black, false);
        OpenOn(kTalker);
        talk()->SetTalkState(NPCTalkDialog_cl::eState_Accepted);
        FadeRecorder recorder;
        GamePluginCallbacks::Callbacks().OnScreenFadeSequence.RegisterCallback(&recorder);
        talk()->ShowSpeech(CTableManager::FindSpeech(c.speech));
        GamePluginCallbacks::Callbacks().OnScreenFadeSequence.DeregisterCallback(&recorder);
        EXPECT_EQ(recorder.fades, c.fades);
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
        TearDownCamera();
        g_pObjectMng->DestroyAllNpc();
    }
}

TEST_F(NPCTalkDialogTest, SkipStepBackAndTheEndOfAChain) {
    OpenOn(kTalker);
    NPCTalkDialog_cl& w = *talk();
    w.ShowQuestListButtonLayer();  // an empty list: only the history is cleared
    w.SetTalkState(NPCTalkDialog_cl::eState_Accepted);
    w.ShowSpeech(CTableManager::FindSpeech(220));  // 221 is not showable
    EXPECT_TRUE(w.HasNextSpeech());
    w.NextSpeech();
    EXPECT_EQ(w.GetCurSpeech()->key, 222u) << "the step without a text is passed over";
    w.StepBack();
    EXPECT_EQ(w.GetCurSpeech()->key, 220u);
    ASSERT_EQ(w.GetSpeechHistory().size(), 1u);
    w.StepBack();
    EXPECT_EQ(w.GetCurSpeech()->key, 220u) << "one step: nothing";

    w.ShowQuestListButtonLayer();
    w.SetTalkState(NPCTalkDialog_cl::eState_Accepted);
    w.ShowSpeech(CTableManager::FindSpeech(200));
    UiMovie::ClearJournal();
    struct FadeRecorder : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
            if (auto* fade = dynamic_cast<VScreenFadeSeqObject_cl*>(data)) kinds.push_back(fade->m_iKind);
        }
        std::vector<int> kinds;
    } recorder;
    GamePluginCallbacks::Callbacks().OnScreenFadeSequence.RegisterCallback(&recorder);
    w.SkipSpeech();
    GamePluginCallbacks::Callbacks().OnScreenFadeSequence.DeregisterCallback(&recorder);
    EXPECT_EQ(w.GetCurSpeech()->key, 202u) << "the chain's last step at once";
    EXPECT_EQ(recorder.kinds, std::vector<int>{0}) << "with its fade (byte 2)";
    EXPECT_EQ(Talk("SetSpeechText"), std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetSpeechText(L\"Third\")"});
    w.StepBack();
    EXPECT_EQ(w.GetCurSpeech()->key, 201u) << "three steps: the second";

    // The end of the chain in state 4 without a quest mark closes the window
    // and suppresses the player's input.
    w.ShowSpeech(CTableManager::FindSpeech(202));
    w.NextSpeech();
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(me->IsInputSuppressed());
}

TEST_F(NPCTalkDialogTest, AMissingSpeechRowClosesTheWindowAndSuppressesInput) {
    OpenOn(kTalker);
    talk()->ShowSpeech(nullptr);
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_TRUE(me->IsInputSuppressed());
}

// The confirm key at the end of an accepted quest's speech, by an NPC with
// no quest mark left, ends the conversation: the key is the window's, and
// the player is held (not free-standing) until its first movement key; key
// reads without one keep the hold.
TEST_F(NPCTalkDialogTest, TheKeyThatEndsTheConversationLeavesThePlayerHeldUntilTheFirstMovementKey) {
    OpenOn(kTalker);
    talk()->SetTalkState(NPCTalkDialog_cl::eState_Accepted);
    talk()->ShowSpeech(CTableManager::FindSpeech(100));  // one step
    ASSERT_TRUE(me->IsFreeStanding());
    EXPECT_TRUE(talk()->HandleKey(NPCTalkDialog_cl::kKeyConfirm));
    EXPECT_FALSE(talk()->IsOpen());
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u) << "the input is back";
    EXPECT_FALSE(me->IsFreeStanding()) << "but not for the rest of this frame";
    me->MoveKeyCheck();
    EXPECT_FALSE(me->IsFreeStanding()) << "a read without a movement key keeps the hold";
    // The first movement key (the engine's W, the default forward key).
    CKeyboardBuffer keys;
    CKeyboardBuffer* const previous = g_pKeyboardBuffer;
    g_pKeyboardBuffer = &keys;
    CKeyOption& bindings = COptionManager::GetInstance().m_Key;
    const CKeyOption savedBindings = bindings;
    bindings.Reset();
    VInputKeyDataObject down(&VInputCallbacks::OnKeyDown, 87);
    VInputCallbacks::OnKeyDown.TriggerCallbacks(&down);
    me->MoveKeyCheck();
    VInputKeyDataObject release(&VInputCallbacks::OnKeyUp, 87);
    VInputCallbacks::OnKeyUp.TriggerCallbacks(&release);
    bindings = savedBindings;
    g_pKeyboardBuffer = previous;
    EXPECT_TRUE(me->IsFreeStanding());
}

TEST_F(NPCTalkDialogTest, AChainThatLoopsBackEndsTheWalks) {
    OpenOn(kTalker);
    talk()->SetTalkState(NPCTalkDialog_cl::eState_Accepted);
    TB_SPEECH_STRING none{};
    qmtest::LoadTableRows<TB_SPEECH_STRING>({});  // nothing is showable now
    EXPECT_EQ(talk()->FindShowableSpeech(400), nullptr);
    qmtest::LoadTableRows<TB_SPEECH_STRING>({SpeechText(9200, L"First"), SpeechText(9201, L"Second")});
    talk()->ShowSpeech(CTableManager::FindSpeech(400));
    talk()->SkipSpeech();
    EXPECT_TRUE(talk()->IsOpen());
    (void)none;
}

}  // namespace

// ---- The quest conversation ------------------------------------------------------------------

namespace talkquest {

// Items: 700 and 701 go to the common bag (inventory kind 0), 702 to the
// costume bag (kind 2), 703 needs no room (kind 5); 710 and 711 are reward
// items of the common bag, 712 a costume reward, 720-722 class rewards.
// Each item's script row has its own id.
constexpr std::uint32_t kRing = 700, kLetter = 701, kCoat = 702, kCoin = 703;
constexpr std::uint32_t kSword = 710, kShield = 711, kHat = 712;

// Episodes at the talker (kTalker): 20 offered with two accept items of the
// common bag; 21 offered without accept items whose accepted speech is
// missing; 22 in progress whose talk condition 2201 targets the talker; 23
// in progress starting here whose talk condition targets another NPC; 24
// ready with fixed and selectable rewards; 25 ready without selectable
// rewards; 26 in progress whose open talk condition carries a second target
// byte.
constexpr std::uint32_t kOffer = 20, kOfferNoSpeech = 21, kTalk = 22, kStartedHere = 23, kReport = 24,
                        kReportPlain = 25, kSecondByte = 26;

TB_QUEST_EPISODE Episode(std::uint32_t id, std::uint32_t bit, std::uint32_t startNpc, std::uint32_t endNpc,
                         std::vector<std::uint32_t> conditions = {}) {
    qmtest::EpisodeSpec spec;
    spec.id = id;
    spec.bitIndex = bit;
    spec.startNpc = startNpc;
    spec.endNpc = endNpc;
    spec.conditions = std::move(conditions);
    spec.scriptText = 9000 + id;
    TB_QUEST_EPISODE row = qmtest::EpisodeRow(spec);
    // Speeches: offer 200 (the chain 200 -> 201 -> 202), in progress 210,
    // completion 220, report 210, accepted 100.
    row.offerSpeech = 200;
    row.progressSpeech = 210;
    row.completionSpeech = 220;
    row.reportSpeech = 210;
    row.acceptedSpeech = 100;
    return row;
}

TB_QUEST_CONDITION TalkCondition(std::uint32_t id, std::uint32_t npc, std::uint32_t speech) {
    TB_QUEST_CONDITION row = qmtest::ConditionRow({.id = id, .kind = 0, .targetType = 0, .target = npc});
    row.talkSpeech = speech;
    return row;
}

TB_ITEM Item(std::uint32_t id, std::uint32_t classify, std::uint8_t grade = 0) {
    TB_ITEM row{};
    row.key = id;
    row.classifyId = classify;
    row.attachKind = grade;
    row.scriptId = id;
    return row;
}
TB_ITEM_CLASSIFY Classify(std::uint32_t id, std::uint8_t inventoryKind, std::uint8_t equipSlot = 0) {
    TB_ITEM_CLASSIFY row{};
    row.key = id;
    row.inventoryType = inventoryKind;
    row.equipSlot = equipSlot;
    return row;
}
TB_ITEM_SCRIPT ItemScript(std::uint32_t id, const wchar_t* icon, const wchar_t* name) {
    TB_ITEM_SCRIPT row{};
    row.key = id;
    row.iconName = icon;
    row.markedText = name;
    return row;
}

}  // namespace talkquest

class NPCTalkQuestTalk : public NPCTalkDialogTest {
protected:
    void SetUp() override {
        NPCTalkDialogTest::SetUp();
        using namespace talkquest;
        TB_QUEST_EPISODE offer = Episode(kOffer, 20, kTalker, kTalker);
        offer.acceptItemFlags[0] = 1;
        offer.acceptItemFlags[1] = 1;
        offer.acceptItems[0] = kRing;
        offer.acceptItems[1] = kLetter;
        TB_QUEST_EPISODE noSpeech = Episode(kOfferNoSpeech, 21, kTalker, kTalker);
        noSpeech.acceptedSpeech = 999;
        TB_QUEST_EPISODE report = Episode(kReport, 24, kOther, kTalker, {2401});
        report.rewardGold = 120;   // gold
        report.rewardExp = 1001;  // experience
        report.fixedRewardKind = 1;     // fixed items
        report.fixedRewardIds[0] = kSword;
        report.fixedRewardIds[1] = 0;
        report.fixedRewardIds[2] = kShield;
        report.fixedRewardCounts[0] = 2;
        report.fixedRewardCounts[2] = 3;
        report.choiceRewardKind = 2;  // selectable by class
        report.choiceRewardIds[0] = 88;  // no such tb_Quest_Reward row: left out
        report.choiceRewardIds[1] = 89;
        report.choiceRewardIds[2] = 90;
        report.choiceRewardCounts[1] = 4;
        report.choiceRewardCounts[2] = 5;
        qmtest::LoadTableRows<TB_QUEST_EPISODE>({
            offer, noSpeech, Episode(kTalk, 22, kOther, kTalker, {2201}),
            Episode(kStartedHere, 23, kTalker, kOther, {2301}), report,
            Episode(kReportPlain, 25, kOther, kTalker, {2501}), Episode(kSecondByte, 26, kOther, kOther, {2601}),
        });
        TB_QUEST_CONDITION talk = TalkCondition(2201, kTalker, 202);
        talk.givenItems[0] = kRing;     // given
        talk.givenItems[1] = kLetter;   // given
        talk.collectedItems[0] = kCoat;     // collected
        talk.collectedItems[1] = kCoin;     // collected
        TB_QUEST_CONDITION secondByte = TalkCondition(2601, kTalker, 202);
        secondByte.secondTargetType = 1;
        qmtest::LoadTableRows<TB_QUEST_CONDITION>({talk, TalkCondition(2301, kOther, 202),
                                                   TalkCondition(2401, kOther, 202), TalkCondition(2501, kOther, 202),
                                                   secondByte});
        qmtest::LoadTableRows<TB_ITEM>({Item(kRing, 70), Item(kLetter, 70), Item(kCoat, 72), Item(kCoin, 73),
                                        Item(kSword, 70, 2), Item(kShield, 70), Item(kHat, 72), Item(720, 70),
                                        Item(721, 72)});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(70, 0, 3), Classify(72, 2), Classify(73, 5)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ItemScript(kRing, L"i_ring", L"Ring"), ItemScript(kLetter, L"i_letter", L"Letter"),
                                               ItemScript(kCoat, L"i_coat", L"Coat"), ItemScript(kCoin, L"i_coin", L"Coin"),
                                               ItemScript(kSword, L"i_sword", L"Sword"),
                                               ItemScript(kShield, L"i_shield", L"Shield"),
                                               ItemScript(720, L"i_staff", L"Staff"),
                                               ItemScript(721, L"i_robe", L"Robe")});
        TB_QUEST_REWARD staff{};
        staff.key = 89;
        staff.classItemId[0] = 720;
        TB_QUEST_REWARD robe{};
        robe.key = 90;
        robe.classItemId[0] = 721;
        qmtest::LoadTableRows<TB_QUEST_REWARD>({staff, robe});
        qmtest::LoadTableRows<TB_QUEST_SCRIPT>({qmtest::QuestScriptRow(9020, L"Find the ring")});
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(1493), Popup(29102), Popup(21000), Popup(21058), Popup(52264),
                                            Popup(52294)});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(716, L"Next"), uitest::TextRow(9, L"Yes"),
                                             uitest::TextRow(10, L"No"), uitest::TextRow(11, L"Body"),
                                             uitest::TextRow(12, L"Title"), uitest::TextRow(49993, L"Choose a reward"),
                                             uitest::TextRow(49975, L"{0} (Lv {1})")});
        quests.Release();
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.SetPlayerLevel(30);
        quests.AddEpisode(kOffer, QuestEpisodeState::kOffered, false);
        quests.AddEpisode(kOfferNoSpeech, QuestEpisodeState::kOffered, false);
        for (std::uint32_t id : {kTalk, kStartedHere, kSecondByte}) quests.ApplyAcceptedEpisode(id, 0);
        quests.ApplyAcceptedEpisode(kReport, 1);
        quests.ApplyAcceptedEpisode(kReportPlain, 1);
        inventory()->SetOpenSlots(2, 1, 8);
        inventory()->SetOpenSlots(4, 1, 8);
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(900000);
        socket().ClearRequestCoolTime(21, 3);
        socket().ClearRequestCoolTime(21, 5);
        UiMovie::ClearJournal();
        Sent().clear();
    }
    void TearDown() override {
        Win32Clock::SetManual(false);
        socket().ClearRequestCoolTime(21, 3);
        socket().ClearRequestCoolTime(21, 5);
        for (auto* clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                            +[] { qmtest::LoadTableRows<TB_QUEST_REWARD>({}); },
                            +[] { qmtest::LoadTableRows<TB_BOOSTER>({}); }})
            clear();
        CBoosterEffectManager::GetInstance().Release();
        NPCTalkDialogTest::TearDown();
    }
    static CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    InventoryDialog_cl* inventory() { return panel->GetDialogAs<InventoryDialog_cl>(0); }
    // Fills a bag up to `free` empty slots.
    void LeaveFree(int bag, int free) {
        const int slots = inventory()->GetBag(bag)->GetSlotCount();
        for (int slot = 0; slot < slots - free; ++slot) {
            STItemInfo item;
            item.itemId = 9999;
            item.count = 1;
            inventory()->SetSlotItem(bag, slot, item);
        }
    }
    // Opens on the talker and chooses the quest.
    void Choose(std::uint32_t episode) {
        OpenOn(kTalker);
        talk()->SelectQuest(static_cast<std::int32_t>(episode));
    }
    int Count(std::uint8_t sub) const { return SentCount(21, sub); }
};

TEST_F(NPCTalkQuestTalk, TheListAdmitsATalkTargetAndRanksItBeforeACompletableOne) {
    OpenOn(kTalker);
    const std::vector<std::uint32_t>& list = talk()->GetQuestList();
    // 22 (talk condition here, group A) before the ready 24 and 25 (group B),
    // then the offered and the one started here; 26's talk condition reads
    // as this NPC's too (the second target byte is not tested by the list).
    ASSERT_FALSE(list.empty());
    const auto at = [&](std::uint32_t id) { return std::find(list.begin(), list.end(), id) - list.begin(); };
    EXPECT_LT(at(talkquest::kTalk), at(talkquest::kReport));
    EXPECT_LT(at(talkquest::kSecondByte), at(talkquest::kReport));
    EXPECT_LT(at(talkquest::kReport), at(talkquest::kOffer));
    EXPECT_NE(at(talkquest::kStartedHere), static_cast<long>(list.size()));
    ASSERT_NE(talk()->FindTalkCondition(*quests.FindProgressEpisode(talkquest::kTalk)), nullptr);
    EXPECT_EQ(talk()->FindTalkCondition(*quests.FindProgressEpisode(talkquest::kTalk))->conditionId, 2201u);
    EXPECT_EQ(talk()->FindTalkCondition(*quests.FindProgressEpisode(talkquest::kStartedHere)), nullptr);
    EXPECT_EQ(talk()->FindTalkCondition(*quests.FindProgressEpisode(talkquest::kOffer)), nullptr) << "not in progress";
}

// The one transition table, driven through the events and keys.
TEST_F(NPCTalkQuestTalk, TheConversationStates) {
    using S = NPCTalkDialog_cl;
    struct Case {
        std::uint32_t episode;
        int chosen;       // the state after the choice
        std::uint32_t speech;  // the speech on show
    };
    for (const Case& c : {Case{talkquest::kOffer, S::eState_Offer, 200}, Case{talkquest::kTalk, S::eState_TalkTarget, 202},
                          Case{talkquest::kStartedHere, S::eState_InProgress, 210},
                          Case{talkquest::kReport, S::eState_Report, 210},
                          // The second target byte keeps the talk condition
                          // from the choice: nothing follows the list.
                          Case{talkquest::kSecondByte, S::eState_QuestList, 100}}) {
        SCOPED_TRACE(c.episode);
        OpenOn(kTalker);
        Fire(movie, "onClickBtnQuest", {});
        EXPECT_EQ(talk()->GetTalkState(), S::eState_QuestList);
        Fire(movie, "onClickQuestList", {static_cast<double>(c.episode)});
        EXPECT_EQ(talk()->GetTalkState(), c.chosen);
        ASSERT_NE(talk()->GetCurSpeech(), nullptr);
        EXPECT_EQ(talk()->GetCurSpeech()->key, c.speech);
        EXPECT_EQ(talk()->GetSelectedEpisodeID(), static_cast<std::int32_t>(c.episode));
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
        g_pObjectMng->DestroyAllNpc();
    }
}

TEST_F(NPCTalkQuestTalk, TheAcceptAndCompleteButtonsConfirmOnlyWhileTheirPromptIsOnShow) {
    using S = NPCTalkDialog_cl;
    struct Case {
        int state;                 // the window's state at the click
        std::uint32_t episode;     // the record chosen
        const char* input;         // a movie callback, or "key" for the confirm key
        int accepts, completes, talkEvents;  // (21, 3), (21, 5), (21, 8) sent
    };
    const Case cases[] = {
        {S::eState_AcceptPrompt, talkquest::kOffer, "onClickBtnQuestAccept", 1, 0, 0},
        {S::eState_CompletePrompt, talkquest::kReportPlain, "onClickBtnQuestComplete", 0, 1, 0},
        // After the accept answer the record is in progress with a talk
        // condition on this NPC: a late click sends nothing.
        {S::eState_Accepted, talkquest::kTalk, "onClickBtnQuestAccept", 0, 0, 0},
        {S::eState_Accepted, talkquest::kTalk, "onClickBtnQuestComplete", 0, 0, 0},
        {S::eState_QuestList, talkquest::kTalk, "onClickBtnQuestAccept", 0, 0, 0},
        {S::eState_Offer, talkquest::kOffer, "onClickBtnQuestAccept", 0, 0, 0},
        {S::eState_InProgress, talkquest::kTalk, "onClickBtnQuestComplete", 0, 0, 0},
        {S::eState_Completed, talkquest::kReportPlain, "onClickBtnQuestComplete", 0, 0, 0},
        {S::eState_QuestList, talkquest::kReportPlain, "onClickBtnQuestComplete", 0, 0, 0},
        {S::eState_Offer, talkquest::kTalk, "onClickBtnQuestComplete", 0, 0, 0},
        {S::eState_InProgress, talkquest::kOffer, "onClickBtnQuestAccept", 0, 0, 0},
        {S::eState_Completed, talkquest::kTalk, "onClickBtnQuestAccept", 0, 0, 0},
        // The confirm key in the two prompts, as before.
        {S::eState_AcceptPrompt, talkquest::kOffer, "key", 1, 0, 0},
        {S::eState_CompletePrompt, talkquest::kReportPlain, "key", 0, 1, 0},
    };
    LeaveFree(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " in state " + std::to_string(c.state) + " on " + std::to_string(c.episode));
        socket().ClearRequestCoolTime(21, 3);
        socket().ClearRequestCoolTime(21, 5);
        Choose(c.episode);
        talk()->SetTalkState(c.state);
        Sent().clear();
        if (std::string(c.input) == "key")
            EXPECT_TRUE(talk()->HandleKey(NPCTalkDialog_cl::kKeyConfirm));
        else
            Fire(movie, c.input, {});
        EXPECT_EQ(Count(3), c.accepts);
        EXPECT_EQ(Count(5), c.completes);
        EXPECT_EQ(Count(8), c.talkEvents);
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
        g_pObjectMng->DestroyAllNpc();
    }
    // The end of a talk target's chain still confirms: the talk event.
    Choose(talkquest::kTalk);
    ASSERT_EQ(talk()->GetTalkState(), S::eState_TalkTarget);
    Sent().clear();
    talk()->NextSpeech();
    EXPECT_EQ(Count(8), 1);
}

TEST_F(NPCTalkQuestTalk, TheOfferEndsOnTheAcceptPromptWithTheSummaryAndTheAcceptSpeechFollows) {
    Choose(talkquest::kOffer);
    UiMovie::ClearJournal();
    talk()->SkipSpeech();
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_AcceptPrompt);
    EXPECT_EQ(Talk("SetObjectLayout"), std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetObjectLayout(0, 1, 3)"});
    EXPECT_EQ(Talk("SetSpeechText"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetSpeechText(L\"Find the ring\")"});
    // Two accept items of the common bag with two free slots: the request.
    LeaveFree(2, 2);
    EXPECT_TRUE(talk()->HandleKey(NPCTalkDialog_cl::kKeyConfirm));
    EXPECT_EQ(Count(3), 1);
    EXPECT_TRUE(uitest::LogHas("send_eSUB_CMD_QUEST_ACCEPT : 20"));
    // The server accepts: the accepted speech (100), state 4, the list again.
    quests.AcceptEpisode(talkquest::kOffer);
    talk()->OnQuestAccepted(talkquest::kOffer);
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Accepted);
    ASSERT_NE(talk()->GetCurSpeech(), nullptr);
    EXPECT_EQ(talk()->GetCurSpeech()->key, 100u);
    // The end of the accepted chain: the NPC still shows a mark and the list
    // is not empty -> the quest list.
    talk()->NextSpeech();
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_QuestList);
}

TEST_F(NPCTalkQuestTalk, TheAcceptPromptLaysOutTheSelectableRewardSlot) {
    // A quest with a selectable reward: layout 4 as well.
    OpenOn(kTalker);
    talk()->SetQuestInfo(talkquest::kReport, false);
    ASSERT_FALSE(talk()->GetChoiceRewards().empty());
    UiMovie::ClearJournal();
    talk()->ShowQuestAcceptButtonLayer();
    EXPECT_EQ(Talk("SetObjectLayout"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetObjectLayout(0, 1, 3, 4)"});
}

TEST_F(NPCTalkQuestTalk, AcceptItemsWithoutRoomShowTheBoxAndACoolDownSwallowsTheSecondConfirm) {
    Choose(talkquest::kOffer);
    talk()->SkipSpeech();
    LeaveFree(2, 1);
    talk()->ConfirmQuest();
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 52264);
    EXPECT_EQ(Count(3), 0);
    ASSERT_TRUE(uitest::AnswerBox(52264, 0));
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_AcceptPrompt) << "the state stays";
    // Room for both: sent; again within 5 s: nothing; after 5 s: sent.
    inventory()->ClearSlot(2, 0);
    talk()->ConfirmQuest();
    EXPECT_EQ(Count(3), 1);
    Win32Clock::AdvanceMilliseconds(4999);
    talk()->ConfirmQuest();
    EXPECT_EQ(Count(3), 1);
    Win32Clock::AdvanceMilliseconds(1);
    talk()->ConfirmQuest();
    EXPECT_EQ(Count(3), 2);
}

TEST_F(NPCTalkQuestTalk, AnAcceptAnswerWithoutItsSpeechClosesTheWindowAndStillCallsTheScriptHook) {
    qmtest::WriteFile(scripts / "Scripts/QuillmarchMain.lua",
                      std::string(questtest::kMainScript) +
                          "function OnCompleteNPCSpeech(id) calls[#calls + 1] = 'speech ' .. id end\n");
    GameScriptManager::GetInstance().RunMainScript();
    Choose(talkquest::kOfferNoSpeech);
    ScriptCalls();
    quests.AcceptEpisode(talkquest::kOfferNoSpeech);
    talk()->OnQuestAccepted(talkquest::kOfferNoSpeech);
    EXPECT_FALSE(talk()->IsOpen());
    // The offer chain 200 -> 201 -> 202 was on show: its last row, once.
    EXPECT_EQ(ScriptCalls(), "speech 202");
}

TEST_F(NPCTalkQuestTalk, TheTalkEventCountsGivenHeldAndLinkedItems) {
    struct Case {
        const char* name;
        bool holdCollected;   // the coat and the coin are held
        std::uint32_t linked;  // 0: none; 2301 gives the ring
        int free;              // free common-bag slots
        bool sent;
    };
    TB_QUEST_CONDITION linked = talkquest::TalkCondition(2301, kOther, 202);
    linked.givenItems[0] = talkquest::kRing;
    for (const Case& c : {Case{"held: n = 0", true, 0, 0, true}, Case{"not held: n = 2, one slot", false, 0, 1, false},
                          Case{"not held: n = 2, two slots", false, 0, 2, true},
                          Case{"linked: n = 1, no slot", true, 2301, 0, false},
                          Case{"linked: n = 1, one slot", true, 2301, 1, true}}) {
        SCOPED_TRACE(c.name);
        TB_QUEST_CONDITION row = talkquest::TalkCondition(2201, kTalker, 202);
        row.givenItems[0] = talkquest::kRing;
        row.givenItems[1] = talkquest::kLetter;
        row.collectedItems[0] = talkquest::kCoat;
        row.collectedItems[1] = talkquest::kCoin;
        row.linkedCondition = c.linked;
        qmtest::LoadTableRows<TB_QUEST_CONDITION>({row, linked});
        // The records take the new rows.
        quests.Release();
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.ApplyAcceptedEpisode(talkquest::kTalk, 0);
        for (int bag : {2, 4}) {
            for (int slot = 0; slot < inventory()->GetBag(bag)->GetSlotCount(); ++slot) inventory()->ClearSlot(bag, slot);
        }
        LeaveFree(2, c.free);
        if (c.holdCollected) {
            STItemInfo coat;
            coat.itemId = talkquest::kCoat;
            coat.count = 1;
            inventory()->SetSlotItem(4, 0, coat);
            STItemInfo coin = coat;
            coin.itemId = talkquest::kCoin;
            inventory()->SetSlotItem(4, 1, coin);
        }
        Sent().clear();
        Choose(talkquest::kTalk);
        ASSERT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_TalkTarget);
        talk()->NextSpeech();  // the end of the talk chain confirms
        EXPECT_EQ(Count(8), c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 52264);
            EXPECT_TRUE(uitest::AnswerBox(52264, 0));
        }
        EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_TalkTarget) << "it stays until the update";
        panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
        g_pObjectMng->DestroyAllNpc();
    }
}

TEST_F(NPCTalkQuestTalk, AnUpdateThatCompletesTheQuestBringsTheReportAndThePrompt) {
    Choose(talkquest::kTalk);
    // The update of the talk condition: every condition is done.
    const bool done = quests.UpdateCondition(2201, 1);
    ASSERT_TRUE(done);
    talk()->OnQuestConditionUpdated(2201, done);
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Report);
    EXPECT_EQ(talk()->GetCurSpeech()->key, 210u);
    EXPECT_EQ(talk()->GetSelectedEpisodeID(), static_cast<std::int32_t>(talkquest::kTalk));
    talk()->NextSpeech();  // 210 -> 211, the chain's last step
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Report);
    talk()->NextSpeech();
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_CompletePrompt);
    EXPECT_EQ(Talk("SetObjectLayout").back(), "Invoke GameContainer/NPC_conv.SetObjectLayout(1, 3)");
    // Completed by the server: the completion speech; its end closes the
    // window once the NPC shows no mark for it any more.
    talk()->OnQuestCompleted(talkquest::kTalk);
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Completed);
    EXPECT_EQ(talk()->GetCurSpeech()->key, 220u);
    talk()->GoHome();
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
}

TEST_F(NPCTalkQuestTalk, AnUpdateNotAllDoneShowsTheDefaultLayerAndAClosedWindowDrawsNothing) {
    Choose(talkquest::kTalk);
    talk()->OnQuestConditionUpdated(2201, false);
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    talk()->OnQuestConditionUpdated(2201, true);
    EXPECT_TRUE(TalkFunctions().empty()) << "a closed window draws no layer and no speech";
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Default);
}

TEST_F(NPCTalkQuestTalk, CompleteChecksTheChoiceTheRoomAndTheCoolDown) {
    Choose(talkquest::kReport);
    ASSERT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_Report);
    ChattingDialog_cl* chat = panel->GetDialogAs<ChattingDialog_cl>(9);
    ASSERT_NE(chat, nullptr);
    chat->ClearLines();
    // No choice, and a negative one, are none: the chat line, nothing sent.
    for (double choice : {-1.0, -2.0, 2.0}) {
        Fire(movie, "onClickChoiceRewardSlot", {choice});
        EXPECT_EQ(talk()->GetSelectedChoiceReward(), -1) << choice;
        talk()->ConfirmQuest();
    }
    ASSERT_EQ(chat->GetLines().size(), 3u);
    EXPECT_EQ(chat->GetLines()[0].text, L"Choose a reward");
    EXPECT_EQ(Count(5), 0);
    // A chosen costume reward (the robe, slot 2 of the row) without costume
    // room: the notice.
    Fire(movie, "onClickChoiceRewardSlot", {1.0});
    EXPECT_EQ(talk()->GetSelectedChoiceReward(), 1);
    LeaveFree(4, 0);
    LeaveFree(2, 8);
    talk()->ConfirmQuest();
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 52294);
    EXPECT_TRUE(uitest::AnswerBox(52294, 0));
    EXPECT_EQ(Count(5), 0);
    // With room it goes, and a second confirm within 5 s is swallowed.
    inventory()->ClearSlot(4, 3);
    talk()->ConfirmQuest();
    EXPECT_EQ(Count(5), 1);
    talk()->ConfirmQuest();
    EXPECT_EQ(Count(5), 1);
}

TEST_F(NPCTalkQuestTalk, TheFixedRewardsNeedRoomToo) {
    Choose(talkquest::kReport);
    Fire(movie, "onClickChoiceRewardSlot", {0.0});
    LeaveFree(2, 1);  // sword and shield need two
    talk()->ConfirmQuest();
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 52294);
    EXPECT_EQ(Count(5), 0);
}

TEST_F(NPCTalkQuestTalk, TheRewardsAndTitleOverTheMovie) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(727, L"{0} EXP"), uitest::TextRow(49996, L"Rewards"),
                                         uitest::TextRow(49997, L"Choose one")});
    // Two active boosters of 0.25 experience (type 19) each.
    qmtest::LoadTableRows<TB_BOOSTER>({qmtest::BoosterRow(61, {{19, 0.25f}}), qmtest::BoosterRow(62, {{19, 0.25f}})});
    for (const std::uint16_t id : {std::uint16_t{61}, std::uint16_t{62}}) {
        STBoosterEntry entry;
        entry.boosterId = id;
        entry.boosterTime = 600;
        CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&entry, 1);
    }
    OpenOn(kTalker);
    UiMovie::ClearJournal();
    talk()->SetQuestInfo(talkquest::kReport, true);
    // No text 726: "Gold %d" filled; the booster 0.5 on 1001 gives 500.
    EXPECT_EQ(Talk("SetBasicReward"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetBasicReward(L\"Rewards\", L\"Gold 120\", "
                                       "L\"1001 EXP\", L\"0\", L\"0\", L\"\", L\"(+500 EXP)\")"});
    // The two fixed items with their counts; the selectable rewards keep
    // their source slots (row slot 0 is missing).
    ASSERT_EQ(talk()->GetBasicRewards().size(), 2u);
    EXPECT_EQ(talk()->GetBasicRewards()[1].count, 3);
    ASSERT_EQ(talk()->GetChoiceRewards().size(), 2u);
    EXPECT_EQ(talk()->GetChoiceRewards()[0].sourceSlot, 1);
    EXPECT_EQ(talk()->GetChoiceRewards()[1].sourceSlot, 2);
    const std::vector<std::string> items = Talk("SetChoiceRewardItem");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(items[0].find("L\"i_staff.png\""), std::string::npos) << items[0];
    EXPECT_NE(items[0].find("L\"i_robe.png\""), std::string::npos) << items[0];
    // Without show booster there is no bonus; with text 726 the text.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(726, L"{0} gold"), uitest::TextRow(727, L"{0} EXP")});
    UiMovie::ClearJournal();
    talk()->SetQuestInfo(talkquest::kReport, false);
    EXPECT_EQ(Talk("SetBasicReward"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetBasicReward(L\"\", L\"120 gold\", "
                                       "L\"1001 EXP\", L\"0\", L\"0\", L\"\", L\"\")"});
}

TEST_F(NPCTalkQuestTalk, AHelperAndFiveItemsAreSixRewardsAllSent) {
    TB_QUEST_EPISODE row = *CTableManager::FindQuestEpisode(talkquest::kReport);
    row.helperRewardId = 55;  // helper
    row.fixedRewardIds[0] = row.fixedRewardIds[1] = row.fixedRewardIds[2] = row.fixedRewardIds[3] = row.fixedRewardIds[4] = talkquest::kSword;
    row.fixedRewardCounts[0] = 1;
    row.fixedRewardCounts[1] = 2;
    row.fixedRewardCounts[2] = 3;
    row.fixedRewardCounts[3] = 4;
    row.fixedRewardCounts[4] = 5;
    std::vector<TB_QUEST_EPISODE> rows;
    for (const TB_QUEST_EPISODE& r : CTableManager::GetTable<TB_QUEST_EPISODE>())
        rows.push_back(r.key == talkquest::kReport ? row : r);
    qmtest::LoadTableRows<TB_QUEST_EPISODE>(rows);
    TB_HELPER helper{};
    helper.key = 55;
    helper.iconName = L"h_owl";
    qmtest::LoadTableRows<TB_HELPER>({helper});
    quests.Release();
    quests.Init();
    quests.ClearAll();
    quests.SetClassInfo(1, 0);
    quests.ApplyAcceptedEpisode(talkquest::kReport, 1);
    OpenOn(kTalker);
    UiMovie::ClearJournal();
    talk()->SetQuestInfo(talkquest::kReport, false);
    ASSERT_EQ(talk()->GetBasicRewards().size(), 6u);
    EXPECT_EQ(talk()->GetBasicRewards()[0].kind, NPCRewardEntry::kHelper);
    const std::vector<std::string> items = Talk("SetBasicRewardItem");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].find("SetBasicRewardItem(L\"h_owl.png\""), items[0].find("SetBasicRewardItem("));
    EXPECT_NE(items[0].find(", 5)"), std::string::npos) << "the sixth reward's count is sent: " << items[0];
    qmtest::LoadTableRows<TB_HELPER>({});
}

TEST_F(NPCTalkQuestTalk, ChoosingAQuestResetsTheChosenReward) {
    Choose(talkquest::kReport);
    Fire(movie, "onClickChoiceRewardSlot", {1.0});
    ASSERT_EQ(talk()->GetSelectedChoiceReward(), 1);
    talk()->GoHome();
    talk()->SelectQuest(talkquest::kReport);
    EXPECT_EQ(talk()->GetSelectedChoiceReward(), -1);
}

// ---- Speech tags, the script hook and free speeches ------------------------------------------

TEST_F(NPCTalkDialogTest, SpeechTagsByKindAndClass) {
    TB_SPEECH_TAG name{};
    name.key = 2;
    name.tag = L"%username%";
    name.tagKind = 3;
    TB_SPEECH_TAG upper = name;
    upper.key = 3;
    upper.tag = L"%USERNAME%";
    TB_SPEECH_TAG word{};
    word.key = 1;
    word.tag = L"<weapon>";
    word.tagKind = 0;
    word.classTexts[0] = 9401;  // class 1
    word.classTexts[1] = 9402;  // class 2
    TB_SPEECH_TAG none = word;
    none.key = 4;
    none.tag = L"<none>";
    none.tagKind = 1;
    qmtest::LoadTableRows<TB_SPEECH_TAG>({word, name, upper, none});
    qmtest::LoadTableRows<TB_SPEECH_STRING>({SpeechText(9401, L"sword"), SpeechText(9402, L"staff")});
    struct Case {
        int playerClass;  // 0: no local player
        const wchar_t* playerName;
        const wchar_t* text;
        const wchar_t* expected;
    };
    for (const Case& c : {Case{1, L"Kai", L"My <weapon>", L"My sword"}, Case{2, L"Kai", L"My <weapon>", L"My staff"},
                          Case{3, L"Kai", L"My <weapon>", L"My <weapon>"},
                          Case{1, L"Kai", L"%USERNAME% <none>", L"%USERNAME% <none>"},
                          Case{1, L"Kai", L"%username% and %username%", L"Kai and Kai"},
                          Case{1, L"%username%x", L"Hi %username%!", L"Hi %username%x!"},
                          Case{0, L"Kai", L"%username% <weapon>", L"%username% <weapon>"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        me->SetClass(c.playerClass == 0 ? 1 : c.playerClass);
        me->SetNameW(c.playerName);
        if (c.playerClass == 0) SetMyPlayer(nullptr);
        EXPECT_EQ(talk()->FormatSpeechText(c.text), c.expected);
        SetMyPlayer(me.get());
    }
    qmtest::LoadTableRows<TB_SPEECH_TAG>({});
    EXPECT_EQ(std::wstring(L"a"), [] {
        std::wstring text = L"a";
        NPCTalkDialog_cl::ReplaceAllInText(text, L"", L"b");
        return text;
    }());
}

TEST_F(NPCTalkDialogTest, FreeSpeechOpensInStateTenWithTheBarHiddenAndHomeRestartsIt) {
    talk()->StartSpeech(200);
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_FreeSpeech);
    UiMovie::ClearJournal();
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(talk()->IsOpen());
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_FreeSpeech);
    EXPECT_EQ(Talk("SetFeelingBarVisible"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFeelingBarVisible(false)"});
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, CMyPlayer::eInputLock_UI);
    talk()->NextSpeech();
    EXPECT_EQ(talk()->GetCurSpeech()->key, 201u);
    talk()->GoHome();
    EXPECT_EQ(talk()->GetTalkState(), NPCTalkDialog_cl::eState_FreeSpeech);
    EXPECT_EQ(talk()->GetCurSpeech()->key, 200u) << "home restarts the free speech";
    talk()->StartSpeech(12345);  // no such speech: nothing changes
    EXPECT_EQ(talk()->GetFreeSpeechID(), 200);
}

TEST_F(NPCTalkDialogTest, CloseIfOpenClosesOnlyAnOpenWindow) {
    EXPECT_FALSE(talk()->CloseIfOpen());
    OpenOn(kTalker);
    EXPECT_TRUE(talk()->CloseIfOpen());
    EXPECT_FALSE(talk()->IsOpen());
}

// ---- The quest requests on the wire -----------------------------------------------------------

class NPCTalkQuestWire : public NPCTalkQuestTalk {
protected:
    void SetUp() override {
        NPCTalkQuestTalk::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        server.ClearFrames();
        Sent().clear();
        LeaveFree(2, 8);
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        NPCTalkQuestTalk::TearDown();
    }
    // The bodies (after main and sub) of the frames the server got.
    std::vector<std::vector<std::uint8_t>> Bodies() {
        EXPECT_TRUE(server.WaitForFrames(Sent().size(), 3000));
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& frame : server.GetFrames())
            out.emplace_back(frame.body.begin() + 2, frame.body.end());
        return out;
    }
    qmloop::LoopbackServer server;
};

TEST_F(NPCTalkQuestWire, TheCompleteSendsTheChosenSlotsValueOrTheItemOrZero) {
    // Episode 24's selectable rewards are by class (kind 2) from row slots 1
    // and 2 (slot 0 names no reward): the second choice sends slot 2's value
    // 90, not the value of list position 1.
    Choose(talkquest::kReport);
    Fire(movie, "onClickChoiceRewardSlot", {1.0});
    talk()->ConfirmQuest();
    // Episode 25 has no selectable reward: 0.
    socket().ClearRequestCoolTime(21, 5);
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    g_pObjectMng->DestroyAllNpc();
    Choose(talkquest::kReportPlain);
    talk()->ConfirmQuest();
    // Items by id (kind 1): the chosen item's id.
    TB_QUEST_EPISODE row = *CTableManager::FindQuestEpisode(talkquest::kReport);
    row.choiceRewardKind = 1;
    row.choiceRewardIds[0] = 0;
    row.choiceRewardIds[1] = talkquest::kShield;
    row.choiceRewardIds[2] = talkquest::kSword;
    std::vector<TB_QUEST_EPISODE> rows;
    for (const TB_QUEST_EPISODE& r : CTableManager::GetTable<TB_QUEST_EPISODE>())
        rows.push_back(r.key == talkquest::kReport ? row : r);
    qmtest::LoadTableRows<TB_QUEST_EPISODE>(rows);
    quests.Release();
    quests.Init();
    quests.ClearAll();
    quests.SetClassInfo(1, 0);
    quests.ApplyAcceptedEpisode(talkquest::kReport, 1);
    socket().ClearRequestCoolTime(21, 5);
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    g_pObjectMng->DestroyAllNpc();
    Choose(talkquest::kReport);
    Fire(movie, "onClickChoiceRewardSlot", {1.0});
    talk()->ConfirmQuest();
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0], (std::vector<std::uint8_t>{24, 0, 0, 0, 90, 0, 0, 0}));
    EXPECT_EQ(bodies[1], (std::vector<std::uint8_t>{25, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bodies[2], (std::vector<std::uint8_t>{24, 0, 0, 0, 0xC6, 2, 0, 0})) << "item 710";
}

TEST_F(NPCTalkQuestWire, TheAcceptAndTheTalkEventBodies) {
    Choose(talkquest::kOffer);
    talk()->SkipSpeech();
    talk()->ConfirmQuest();
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    g_pObjectMng->DestroyAllNpc();
    Choose(talkquest::kTalk);
    talk()->NextSpeech();  // the talk chain's one step ends
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], (std::vector<std::uint8_t>{20, 0, 0, 0}));
    // Episode, condition 2201 (0x899), the NPC's table id 500 (0x1F4), 0.
    EXPECT_EQ(bodies[1], (std::vector<std::uint8_t>{22, 0, 0, 0, 0x99, 0x08, 0, 0, 0xF4, 1, 0, 0, 0, 0, 0, 0}));
}

// ---- The affinity bar and its tooltip ----------------------------------------------------------

class NPCTalkFeeling : public NPCTalkQuestTalk {
protected:
    static constexpr std::uint16_t kGroup = 7;
    void SetUp() override {
        NPCTalkQuestTalk::SetUp();
        TB_NPC npc = NpcRow(kTalker, 1, 2, 0);
        npc.affinityGroup = kGroup;
        qmtest::LoadTableRows<TB_NPC>({npc});
        std::vector<TB_CUSTOMER_GRADE> grades;
        for (std::uint16_t grade = 1; grade <= 5; ++grade) {
            TB_CUSTOMER_GRADE row{};
            row.key = static_cast<std::uint16_t>(kGroup * 10 + grade);
            row.maxProgress = static_cast<std::uint16_t>(grade * 100);  // maximum
            row.requirement = 3;                                        // requirement
            row.giftPackage = 800;                                      // gift package
            row.benefits[0] = 1;  // 250 hundredths of a percent
            row.benefits[1] = grade == 5 ? 5 : 2;  // an item's name; grade 5 names the NPC instead
            row.benefits[2] = 3;  // the NPC
            row.benefits[3] = 4;  // plain
            row.benefits[4] = 6;  // no text: left out
            grades.push_back(row);
        }
        qmtest::LoadTableRows<TB_CUSTOMER_GRADE>(grades);
        auto benefit = [](std::uint32_t id, std::uint16_t text, std::uint8_t kind, std::uint16_t value,
                          std::uint32_t item) {
            TB_CUSTOMER_BENEFIT row{};
            row.key = id;
            row.textId = text;
            row.kind = kind;
            row.value = value;
            row.itemIds[0] = item;
            return row;
        };
        qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({benefit(1, 31001, 1, 250, 0), benefit(2, 31007, 7, 0, talkquest::kRing),
                                                    benefit(3, 31008, 8, 0, 0), benefit(4, 31009, 9, 0, 0),
                                                    benefit(5, 31008, 8, 0, 0), benefit(6, 39999, 1, 100, 0)});
        TB_ITEM_PACKAGE package{};
        package.key = 800;
        package.itemIds[0] = 4242;  // no such item
        package.itemIds[1] = talkquest::kRing;
        package.itemIds[2] = talkquest::kLetter;
        package.counts[1] = 2;
        package.counts[2] = 5;
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
        std::vector<TB_ITEM> items;
        for (const TB_ITEM& row : CTableManager::GetTable<TB_ITEM>()) items.push_back(row);
        items.push_back(talkquest::Item(800, 73, 3));
        qmtest::LoadTableRows<TB_ITEM>(items);
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (const TB_ITEM_SCRIPT& row : CTableManager::GetTable<TB_ITEM_SCRIPT>()) scripts.push_back(row);
        scripts.push_back(talkquest::ItemScript(800, L"i_gift", L"Gift box"));
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21002, L"Grade {0}"), uitest::TextRow(21027, L"Reached"),
                                             uitest::TextRow(21028, L"Not yet"), uitest::TextRow(21007, L"{0} x{1}"),
                                             uitest::TextRow(31001, L"Discount {0}{1}"),
                                             uitest::TextRow(31007, L"Gift: {0}"), uitest::TextRow(31008, L"{0} likes you"),
                                             uitest::TextRow(31009, L"Free repairs")});
        CCustomerGradeMgr::GetInstance().SetGradeInfo(kGroup, {40, 2, 2});
    }
    void TearDown() override {
        CCustomerGradeMgr::GetInstance().Release();
        qmtest::LearnLeagueSkillOfKind(CCustomerGradeMgr::kRequirementLeagueSkill, 0);
        for (auto* clear : {+[] { qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({}); },
                            +[] { qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_PACKAGE>({}); }})
            clear();
        NPCTalkQuestTalk::TearDown();
    }
};

TEST_F(NPCTalkFeeling, TheBarShowsTheNextGradeAndWhetherItCanBeReached) {
    // Counter 2 below the requirement 3: state 0; the league skill's 0 adds
    // nothing.
    OpenOn(kTalker);
    EXPECT_EQ(Talk("SetFeelingBarVisible"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFeelingBarVisible(true)"});
    EXPECT_EQ(Talk("SetFeelingBar"), std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFeelingBar(0, "
                                                              "L\"Grade 2\", 40, 300, 2, 40, 300)"});
    panel->Toggle(NPCTalkDialog_cl::kWindowIndex, nullptr);
    g_pObjectMng->DestroyAllNpc();
    CCustomerGradeMgr::GetInstance().SetGradeInfo(kGroup, {40, 3, 2});
    UiMovie::ClearJournal();
    OpenOn(kTalker);
    EXPECT_NE(Talk("SetFeelingBar").at(0).find("SetFeelingBar(2, "), std::string::npos);
    // The league skill value raises the requirement past the counter.
    EXPECT_TRUE(CCustomerGradeMgr::GetInstance().CanAdvanceGrade(kGroup));
    qmtest::LearnLeagueSkillOfKind(CCustomerGradeMgr::kRequirementLeagueSkill, 1);
    EXPECT_FALSE(CCustomerGradeMgr::GetInstance().CanAdvanceGrade(kGroup));
}

TEST_F(NPCTalkFeeling, TheGradeTooltipByHoveredSlot) {
    OpenOn(kTalker);
    struct Case {
        double slot;
        bool canAdvance;
        const char* start;  // the tooltip's first values
    };
    for (const Case& c : {Case{1, false, "SetFeelingToolTip(4, L\"Grade 2\", L\"Mira\", L\"Reached\", "},
                          Case{2, true, "SetFeelingToolTip(2, L\"Grade 3\", L\"Mira\", L\"Not yet\", "},
                          Case{2, false, "SetFeelingToolTip(3, L\"Grade 3\", L\"Mira\", L\"Not yet\", "},
                          Case{3, false, "SetFeelingToolTip(0, L\"Grade 4\", L\"Mira\", L\"Not yet\", "},
                          Case{6, false, "SetFeelingToolTip(0, L\"Grade 7\", L\"Mira\", L\"Not yet\", "}}) {
        SCOPED_TRACE(c.slot);
        CCustomerGradeMgr::GetInstance().SetGradeInfo(kGroup, {40, static_cast<std::int16_t>(c.canAdvance ? 3 : 2), 2});
        UiMovie::ClearJournal();
        Fire(movie, "onOverFeelingBar", {c.slot});
        EXPECT_EQ(Talk("SetFeelingToolTipVisible"),
                  std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFeelingToolTipVisible(true)"});
        const std::vector<std::string> lines = Talk("SetFeelingToolTip");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.start), std::string::npos) << lines[0];
    }
    // The values: the reached grade's maximum, the progress, 0; a slot
    // above 4 reads grade 5's row (its maximum 500 and its NPC line).
    const auto line = [&](double slot) {
        UiMovie::ClearJournal();
        Fire(movie, "onOverFeelingBar", {slot});
        return Talk("SetFeelingToolTip").at(0);
    };
    CCustomerGradeMgr::GetInstance().SetGradeInfo(kGroup, {40, 2, 2});
    EXPECT_NE(line(1).find(", 200, 200)"), std::string::npos);
    EXPECT_NE(line(2).find(", 40, 300)"), std::string::npos);
    EXPECT_NE(line(3).find(", 0, 400)"), std::string::npos);
    EXPECT_NE(line(6).find(", 0, 500)"), std::string::npos);
    // The benefit lines: 250 shows "2" and "%", the item's name, the NPC's
    // name, the plain text; a benefit without its text is left out.
    EXPECT_NE(line(1).find("L\"Discount 2%\\nGift: Ring\\nMira likes you\\nFree repairs\""), std::string::npos)
        << line(1);
    EXPECT_NE(line(6).find("L\"Discount 2%\\nMira likes you\\nMira likes you\\nFree repairs\""),
              std::string::npos)
        << line(6);
    Fire(movie, "onOutFeelingBar", {});
    EXPECT_EQ(Talk("SetFeelingToolTipVisible").back(),
              "Invoke GameContainer/NPC_conv.SetFeelingToolTipVisible(false)");
}

TEST_F(NPCTalkFeeling, TheGiftPackageStartsWithALineBreakWhenItsFirstItemIsMissing) {
    OpenOn(kTalker);
    UiMovie::ClearJournal();
    Fire(movie, "onOverFeelingBar", {1.0});
    const std::vector<std::string> lines = Talk("SetFeelingToolTipItem");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SetFeelingToolTipItem(L\"i_gift.png\", "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("L\"Gift box\", L\"\\nRing x2\\nLetter x5\")"), std::string::npos) << lines[0];
}

TEST_F(NPCTalkFeeling, NoRecordHidesTheBarAndShowsNoTooltip) {
    CCustomerGradeMgr::GetInstance().Release();
    OpenOn(kTalker);
    EXPECT_EQ(Talk("SetFeelingBarVisible"),
              std::vector<std::string>{"Invoke GameContainer/NPC_conv.SetFeelingBarVisible(false)"});
    EXPECT_TRUE(Talk("SetFeelingBar").empty());
    Fire(movie, "onOverFeelingBar", {1.0});
    EXPECT_TRUE(Talk("SetFeelingToolTip").empty());
}

// ---- Reward-slot tooltips ----------------------------------------------------------------------

TEST_F(NPCTalkQuestTalk, RewardTooltipsWithinTheListsAndTheWornItemToCompare) {
    OpenOn(kTalker);
    talk()->SetQuestInfo(talkquest::kReport, false);
    ASSERT_EQ(talk()->GetBasicRewards().size(), 2u);
    UiMovie::ClearJournal();
    for (double slot : {-1.0, 2.0}) Fire(movie, "onOverRewardSlot", {slot});
    Fire(movie, "onOverChoiceRewardSlot", {2.0});
    EXPECT_TRUE(qmtest::ShownTooltips().empty()) << "-1 and the list's size show nothing";
    // The sword (part 1) beside the worn item of part 1.
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    TB_ITEM_CLASSIFY weapon = talkquest::Classify(70, 0, 1);
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, talkquest::Classify(72, 2), talkquest::Classify(73, 5)});
    STItemInfo worn;
    worn.itemId = 650;
    worn.serial = 9650;
    worn.count = 1;
    ASSERT_TRUE(equipment->SetSlotItem(1, 0, worn));
    qmtest::DeliverTooltipClips(movie);
    Fire(movie, "onOverRewardSlot", {0.0});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Sword"});
    EXPECT_EQ(talk()->GetState() & eDialogState_ToolTipShown,
              static_cast<unsigned>(eDialogState_ToolTipShown));
    Fire(movie, "onOutRewardSlot", {});
    EXPECT_EQ(talk()->GetState() & eDialogState_ToolTipShown, 0u);
    equipment->ClearSlot(1, 0);
}

TEST_F(NPCTalkQuestTalk, AHelperRewardShowsItsTooltipAmongTheFixedRewardsOnly) {
    TB_HELPER helper{};
    helper.key = 55;
    helper.classNumber = 12;
    helper.iconName = L"h_owl";
    qmtest::LoadTableRows<TB_HELPER>({helper});
    OpenOn(kTalker);
    NPCRewardEntry entry;
    entry.kind = NPCRewardEntry::kHelper;
    entry.helper = CTableManager::FindHelper(55);
    entry.count = 1;
    UiMovie::ClearJournal();
    talk()->ShowRewardTooltip({entry}, 0, false);
    EXPECT_TRUE(CallLines("ShowMonsterTooltip").empty()) << "a selectable helper shows nothing";
    talk()->ShowRewardTooltip({entry}, 0, true);
    ASSERT_NE(talk()->GetToolTip(), nullptr);
    EXPECT_EQ(talk()->GetToolTip()->GetState(), ToolTip_cl::eTooltipState_Text) << "the helper's text tooltip";
    qmtest::LoadTableRows<TB_HELPER>({});
}

TEST_F(NPCTalkQuestTalk, TitlesByClassColumnAndNoClassItemForClassTen) {
    TB_QUEST_EPISODE row = *CTableManager::FindQuestEpisode(talkquest::kReport);
    row.titleRewards[0] = 61;
    std::vector<TB_QUEST_EPISODE> rows;
    for (const TB_QUEST_EPISODE& r : CTableManager::GetTable<TB_QUEST_EPISODE>())
        rows.push_back(r.key == talkquest::kReport ? row : r);
    qmtest::LoadTableRows<TB_QUEST_EPISODE>(rows);
    TB_TITLE_REWARD reward{};
    reward.key = 61;
    reward.classTitleId[0] = 62;
    reward.classTitleId[1] = 63;
    qmtest::LoadTableRows<TB_TITLE_REWARD>({reward});
    TB_TITLE_INFO first{};
    first.key = 62;
    first.nameTextId = 64;
    TB_TITLE_INFO second{};
    second.key = 63;
    second.nameTextId = 65;
    qmtest::LoadTableRows<TB_TITLE_INFO>({first, second});
    TB_TITLE_STRING firstName{};
    firstName.key = 64;
    firstName.name = L"Boar hunter";
    TB_TITLE_STRING secondName{};
    secondName.key = 65;
    secondName.name = L"Boar sage";
    qmtest::LoadTableRows<TB_TITLE_STRING>({firstName, secondName});
    quests.Release();
    quests.Init();
    quests.ClearAll();
    quests.SetClassInfo(1, 0);
    quests.ApplyAcceptedEpisode(talkquest::kReport, 1);
    OpenOn(kTalker);
    struct Case {
        int playerClass;
        const char* titles;
        std::size_t choices;  // class items found
    };
    for (const Case& c : {Case{1, "L\"[Boar hunter]\"", 2}, Case{2, "L\"[Boar sage]\"", 0},
                          Case{10, "L\"[Boar hunter]\"", 0}}) {
        SCOPED_TRACE(c.playerClass);
        me->SetClass(c.playerClass);
        UiMovie::ClearJournal();
        talk()->SetQuestInfo(talkquest::kReport, false);
        EXPECT_NE(Talk("SetBasicReward").at(0).find(c.titles), std::string::npos) << Talk("SetBasicReward").at(0);
        EXPECT_EQ(talk()->GetChoiceRewards().size(), c.choices);
    }
    for (auto* clear : {+[] { qmtest::LoadTableRows<TB_TITLE_REWARD>({}); },
                        +[] { qmtest::LoadTableRows<TB_TITLE_INFO>({}); },
                        +[] { qmtest::LoadTableRows<TB_TITLE_STRING>({}); }})
        clear();
}

// ---- The neighbours the conversation asks ----------------------------------------------------

TEST(NPCTalkNeighbours, TheBoostersSumAnEffectExceptFifteenWhoseFirstCounts) {
    qmtest::LoadTableRows<TB_BOOSTER>({qmtest::BoosterRow(1, {{19, 0.25f}, {7, 2.0f}}),
                                       qmtest::BoosterRow(2, {{19, 0.5f}, {15, 0.3f}}),
                                       qmtest::BoosterRow(3, {{15, 0.4f}})});
    CBoosterEffectManager boosters;
    float value = -1.0f;
    EXPECT_FALSE(boosters.GetEffectValue(19, &value));
    EXPECT_EQ(value, 0.0f);
    for (const std::uint16_t id : {std::uint16_t{3}, std::uint16_t{1}, std::uint16_t{2}}) {
        STBoosterEntry entry;
        entry.boosterId = id;
        entry.boosterTime = 600;
        boosters.AddOrUpdateBooster(&entry, 1);
    }
    EXPECT_TRUE(boosters.GetEffectValue(19, &value));
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_TRUE(boosters.GetEffectValue(15, &value));
    EXPECT_FLOAT_EQ(value, 0.3f) << "the lower booster id of effect 15 alone";
    boosters.Release();
    EXPECT_FALSE(boosters.GetEffectValue(19, &value));
    qmtest::LoadTableRows<TB_BOOSTER>({});
}

TEST_F(NPCTalkQuestTalk, TheInventoryFindsTheNthEmptySlotOfABag) {
    InventoryDialog_cl* bags = inventory();
    const int slots = bags->GetBag(2)->GetSlotCount();
    ASSERT_GE(slots, 3);
    LeaveFree(2, 0);
    EXPECT_EQ(bags->FindEmptySlot(2, 1), -1);
    bags->ClearSlot(2, 0);
    bags->ClearSlot(2, 2);
    EXPECT_EQ(bags->FindEmptySlot(2, 1), 0);
    EXPECT_EQ(bags->FindEmptySlot(2, 2), 2);
    EXPECT_EQ(bags->FindEmptySlot(2, 3), -1);
    EXPECT_EQ(bags->FindEmptySlot(2, 0), -1);
    EXPECT_EQ(bags->FindEmptySlot(7, 1), -1) << "not one of the bags";
}

TEST_F(NPCTalkFeeling, TheGradeRowClampsToFiveAndNeedsARecord) {
    CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    ASSERT_NE(grades.FindGradeRow(kGroup, -1), nullptr);
    EXPECT_EQ(grades.FindGradeRow(kGroup, -1)->key, kGroup * 10 + 3) << "the record's grade 2 + 1";
    EXPECT_EQ(grades.FindGradeRow(kGroup, 9)->key, kGroup * 10 + 5);
    grades.SetGradeInfo(kGroup, {0, 9, 5});
    EXPECT_EQ(grades.FindGradeRow(kGroup, -1)->key, kGroup * 10 + 5) << "grade 5 + 1 stays at 5";
    EXPECT_EQ(grades.FindGradeRow(kGroup + 1, 1), nullptr) << "no record for the group";
    EXPECT_FALSE(grades.CanAdvanceGrade(kGroup + 1));
}

TEST_F(NPCTalkQuestTalk, LongRewardTextsAndNamesGoWhole) {
    const std::wstring gold = std::wstring(300, L'g') + L"{0}";
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(726, gold.c_str())});
    OpenOn(kTalker);
    UiMovie::ClearJournal();
    talk()->SetQuestInfo(talkquest::kReport, false);
    EXPECT_NE(Talk("SetBasicReward").at(0).find("L\"" + std::string(300, 'g') + "120\""), std::string::npos);
    // A name beyond 256 characters is inserted whole.
    TB_SPEECH_TAG name{};
    name.key = 1;
    name.tag = L"%username%";
    name.tagKind = 3;
    qmtest::LoadTableRows<TB_SPEECH_TAG>({name});
    const std::wstring longName(400, L'n');
    me->SetNameW(longName.c_str());
    EXPECT_EQ(talk()->FormatSpeechText(L"<%username%>"), L"<" + longName + L">");
    qmtest::LoadTableRows<TB_SPEECH_TAG>({});
}

}  // namespace npc_talk_dialog_test
