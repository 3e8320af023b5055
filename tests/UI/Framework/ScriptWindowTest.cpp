// The windows as scripts see them: the window and dialog bases, the in-game
// panel's lookups, notices and script timers, the seven dialogs' hooks, the
// cutscene player's skip question, and every row swept from its fixture.
// Observed where the player and the scripts would: the movie journal, the
// scene script's calls, the hook journal and the messages of refused calls.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <optional>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VHashString.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptRowSweep.h"
#include "Script/ScriptTestSupport.h"
#include "Support/PlayingCut.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using qmtest::RunLua;
using qmtest::ScriptRowSweeper;
using UiMovie::EntryKind;

struct Case {
    const char* code;
    const char* expected;
};

constexpr std::uint32_t kHelpText = 100;

// The in-game panel is current with its container bound; scripting runs
// with the panel as "InGamePanel" and a scene script that records its timer
// calls.
class ScriptWindows : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(kHelpText, L"Help text"),
                                             uitest::TextRow(25000, L"End tutorial"),
                                             uitest::TextRow(49600, L"Skip title"),
                                             uitest::TextRow(49601, L"Skip the scene?")});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        env.emplace();
        ScriptHookJournal::Clear();
        qmtest::WriteFile(dir / "Scene.lua",
                          "seen = {}\n"
                          "actions = {}\n"
                          "function OnStartSceneScript() end\n"
                          "function OnTimerComplete(id) seen[#seen + 1] = tostring(id) if actions[id] then actions[id]() end end\n"
                          "function OnNamedTimer(...) seen[#seen + 1] = 'named' .. select('#', ...) end\n"
                          "function Seen() local s = table.concat(seen, ',') seen = {} return s end\n"
                          "function Do(code) local f = assert(loadstring(code)) setfenv(f, getfenv(1)) f() end\n");
        GameScriptManager::GetInstance().RunSceneScript((dir / "Scene.lua").c_str());
        ASSERT_EQ(RunLua("return InGamePanel:GetClassName()"), "ok:InGamePanel_cl");
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        env.reset();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
    static lua_State* L() { return VScriptResourceManager::GetInstance()->GetMasterState(); }
    // What the scene script saw since the last call.
    static std::string Seen() {
        IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
        const char* text = nullptr;
        if (!scene || !scene->CallFunction("Seen", ">s", &text) || !text) return "?";
        std::string out = text;
        lua_settop(L(), 0);
        return out;
    }
    // Runs code in the scene script's own environment.
    static void SceneDo(const std::string& code) {
        IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->CallFunction("Do", "s", code.c_str())) << code;
    }
    // The timer list's handle held by a script's timer value.
    static InGameTimerList::Handle TimerHandle(const char* global) {
        lua_getglobal(L(), global);
        const VScriptObjectRecord* rec = VScript::ToRecord(L(), -1);
        lua_pop(L(), 1);
        return rec ? static_cast<const ScriptTimerHandle*>(rec->address)->handle : 0;
    }
    // Movie calls of one function, as journal lines.
    static std::vector<std::string> Calls(const char* function) {
        std::vector<std::string> lines;
        for (const std::string& line : UiMovie::JournalLines({EntryKind::Invoke}))
            if (line.find(std::string(".") + function + "(") != std::string::npos) lines.push_back(line);
        return lines;
    }

    InGamePanel_cl* panel = nullptr;
    std::optional<qmtest::ScriptEnvironment> env;
    qmtest::TempDir dir;
};

TEST_F(ScriptWindows, PanelLooksUpItsWindows) {
    const Case cases[] = {
        {"return swig_equals(InGamePanel:GetDialog(Quillmarch.eInGamePanelDialogType_Tutorial), "
         "InGamePanel:GetTutorialDialog())",
         "ok:true"},
        {"return InGamePanel:GetTutorialDialog():GetClassName(), swig_type(InGamePanel:GetTutorialDialog())",
         "ok:TutorialDialog_cl,TutorialDialog_cl *"},
        {"return InGamePanel:GetDialog(200), InGamePanel:GetDialog(-1), InGamePanel:GetDialog(106)", "ok:nil,nil,nil"},
        {"return InGamePanel:SearchDialog(Quillmarch.E_INVEN_TYPE_COSTUME):GetClassName()", "ok:InventoryDialog_cl"},
        {"return InGamePanel:SearchDialog(Quillmarch.E_INVE_TYPE_POST)", "ok:nil"},
        {"return InGamePanel:SearchDialog(11):GetClassName(), InGamePanel:SearchDialog(15):GetClassName()",
         "ok:CubeInventoryDialog_cl,LeagueInventoryDialog_cl"},
        {"return InGamePanel:GetQuickSlotDialog_cl():GetClassName(), InGamePanel:GetChattingDialog_cl():GetClassName(), "
         "InGamePanel:GetCinemaTalkDialog():GetClassName(), InGamePanel:GetQuickMenuDialog_cl():GetClassName(), "
         "InGamePanel:GetQuestAlramDialog():GetClassName(), InGamePanel:GetTutorialLargePopupDialog():GetClassName()",
         "ok:QuickSlotDialog_cl,ChattingDialog_cl,CinemaTalkDialog_cl,QuickMenuDialog_cl,QuestAlramDialog_cl,"
         "LargeHelpPopupDialog_cl"},
        // A dialog answers the bases' rows.
        {"local t = InGamePanel:GetTutorialDialog() t:SetEnable(false) local a = t:GetEnable() t:SetEnable(true) "
         "return a, t:GetEnable(), t:IsTextFocus()",
         "ok:false,true,false"},
        {"return swig_type(Quillmarch.TutorialDialog_cl_Cast(nil))", "ok:nil"},
        {"InGamePanel:Toggle(500, nil) InGamePanel:SetVisibleDialog(-1, true) InGamePanel:SetVisibleDialog(106, true)",
         "ok:"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunLua(c.code), c.expected) << c.code;
}

TEST_F(ScriptWindows, SizesGoThroughIntCells) {
    qmtest::SetIntCell(L(), "width", -1);
    qmtest::SetIntCell(L(), "height", -1);
    EXPECT_EQ(RunLua("local t = InGamePanel:GetTutorialDialog() t:SetSize(320, 240) t:GetSize(width, height)"), "ok:");
    EXPECT_EQ(qmtest::CellValue(L(), "width", true), 320);
    EXPECT_EQ(qmtest::CellValue(L(), "height", true), 240);
    const Case refused[] = {
        {"InGamePanel:GetTutorialDialog():GetSize(nil, height)",
         "error:Error in GetSize (arg 2), expected 'int &' got 'nil'"},
        {"InGamePanel:GetTutorialDialog():GetSize(width, 3)",
         "error:Error in GetSize (arg 3), expected 'int &' got 'number'"},
    };
    for (const Case& c : refused) EXPECT_EQ(RunLua(c.code), c.expected) << c.code;
}

TEST_F(ScriptWindows, NoticesShowOnThePanel) {
    qmtest::SetVString(L(), "notice", "hello");
    EXPECT_EQ(RunLua("InGamePanel:NoticeMessage(notice) InGamePanel:ShowHelpText(100) InGamePanel:ShowHelpText(4321)"),
              "ok:");
    const std::vector<std::string> calls = Calls("SetNotics");
    ASSERT_EQ(calls.size(), 2u) << ::testing::PrintToString(UiMovie::JournalLines());
    EXPECT_NE(calls[0].find("(L\"\", L\"hello\")"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find("(L\"\", L\"Help text\")"), std::string::npos) << calls[1];
    const Case refused[] = {
        {"InGamePanel:NoticeMessage(nil)", "error:Error in NoticeMessage (arg 2), expected 'VString' got 'nil'"},
        {"InGamePanel:NoticeMessage('text')", "error:Error in NoticeMessage (arg 2), expected 'VString' got 'string'"},
        {"InGamePanel:ShowHelpText('abc')", "error:Error in NoticeMessage (arg 2), expected 'int' got 'string'"},
        {"InGamePanel:ShowHelpText()", "error:Error in NoticeMessage expected 2..2 args, got 1"},
    };
    for (const Case& c : refused) EXPECT_EQ(RunLua(c.code), c.expected) << c.code;

    panel->SetTutorialEndButtonMark(true);
    UiMovie::ClearJournal();
    EXPECT_EQ(RunLua("InGamePanel:CheckShowTutorialEndButton() InGamePanel:ShowTutorialEndButton(false)"), "ok:");
    const std::vector<std::string> end = Calls("ShowTutorialEndButton");
    ASSERT_EQ(end.size(), 2u);
    EXPECT_NE(end[0].find("(true, L\"End tutorial\")"), std::string::npos) << end[0];
    EXPECT_NE(end[1].find("(false, L\"End tutorial\")"), std::string::npos) << end[1];
}

// The seven dialogs' own operations: the hooks still unfilled, each with its
// converted arguments.
TEST_F(ScriptWindows, DialogOperationsAreHooks) {
    // The bar binds its part of the movie (its toggle is drawn there).
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    Fire(movie, "onLoadHotkey", {UiMovie::AddClip(UiMovie::Root(movie), "hotkey")});
    // So does the chat window (its toggle as well).
    if (auto* chatWindow = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)) chatWindow->RegisterCallbacks();
    Fire(movie, "onLoadChatting", {UiMovie::AddClip(UiMovie::Root(movie), "chat")});
    UiMovie::ClearJournal();
    EXPECT_EQ(RunLua("local t = InGamePanel:GetTutorialDialog()\n"
                     "t:ShowControlTutorial(2) t:HideControlTutorial()\n"
                     "t:ShowTutorialSmallPopup(1, 100, 101) t:ShowTutorialSmallPopup(1, 100, 101, nil)\n"
                     "t:ShowTutorialSmallPopup(1, 100, 101, 'v.bik') t:HideTutorialSmallPopup()\n"
                     "t:SetTutorial(3) t:ShowTutorialFlash(3) t:SetTutorialNotics(100) t:DeleteTutorialNotics()\n"
                     "t:SetCasualRaidNotice(100, 5.0) t:SetCasualRaidNoticeEx(100, 5.0, 1, '12', 0)\n"
                     "InGamePanel:GetTutorialLargePopupDialog():OpenPopup(2)\n"
                     "InGamePanel:GetQuestAlramDialog():OnWarp(30001)\n"
                     "InGamePanel:GetQuickSlotDialog_cl():SetHotKeyUseToggle(true)\n"
                     "InGamePanel:GetChattingDialog_cl():SetChattingUseToggle(false)\n"
                     "local c = InGamePanel:GetCinemaTalkDialog() c:LoadCinemaTalk('talk.xml') c:Play(3) c:RamdomPlay(4)\n"
                     "InGamePanel:GetQuickMenuDialog_cl():SetQuickMenuToggleUI(true)\n"),
              "ok:");
    const std::vector<std::string> expected = {
        "TutorialDialog_cl.ShowControlTutorial 2",
        "TutorialDialog_cl.HideControlTutorial",
        "TutorialDialog_cl.ShowTutorialSmallPopup 1 100 101 (nil)",
        "TutorialDialog_cl.ShowTutorialSmallPopup 1 100 101 (nil)",
        "TutorialDialog_cl.ShowTutorialSmallPopup 1 100 101 v.bik",
        "TutorialDialog_cl.HideTutorialSmallPopup",
        "TutorialDialog_cl.SetTutorialNotics 100",
        "TutorialDialog_cl.DeleteTutorialNotics",
        "TutorialDialog_cl.SetCasualRaidNotice 100 5",
        "TutorialDialog_cl.SetCasualRaidNoticeEx 100 5 1 12 0",
        "LargeHelpPopupDialog_cl.OpenPopup 2",
        "QuestAlramDialog_cl.OnWarp 30001",
        "QuickSlotDialog_cl.SetHotKeyUseToggle 1",
        "ChattingDialog_cl.SetChattingUseToggle 0",
        "CinemaTalkDialog_cl.LoadCinemaTalk talk.xml",
        "CinemaTalkDialog_cl.Play 3",
        "CinemaTalkDialog_cl.RamdomPlay 4",
        "QuickMenuDialog_cl.SetQuickMenuToggleUI 1",
    };
    EXPECT_EQ(ScriptHookJournal::Lines(), expected);
    // The bar's toggle reaches the bar.
    const std::vector<std::string> toggles = Calls("SetHotKeyToggleUI");
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_NE(toggles[0].find("hotkey.SetHotKeyToggleUI(true)"), std::string::npos) << toggles[0];
    // So does the chat window's.
    const std::vector<std::string> chat = Calls("SetChattingToggleUI");
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_NE(chat[0].find("chat.SetChattingToggleUI(false)"), std::string::npos) << chat[0];

    ScriptHookJournal::Clear();
    for (const char* call : {"t:ShowTutorialSmallPopup(1, 100)", "t:ShowTutorialSmallPopup(1, 100, 101, nil, 2)"}) {
        const std::string answer = RunLua(std::string("local t = InGamePanel:GetTutorialDialog() ") + call);
        EXPECT_EQ(answer.rfind("error:Wrong arguments for overloaded function 'TutorialDialog_cl_ShowTutorialSmallPopup'\n", 0),
                  0u)
            << answer;
        EXPECT_NE(answer.find("ShowTutorialSmallPopup(TutorialDialog_cl *,int,int,int)"), std::string::npos) << answer;
        EXPECT_NE(answer.find("ShowTutorialSmallPopup(TutorialDialog_cl *,int,int,int,char const *)"),
                  std::string::npos)
            << answer;
    }
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
}

// Once the panel releases its windows the getters answer nil, and a window a
// script kept no longer resolves.
TEST_F(ScriptWindows, ReleasedWindowsReadAsGone) {
    ASSERT_EQ(RunLua("kept = InGamePanel:GetTutorialDialog() keptbase = InGamePanel:GetDialog(0) return kept:GetClassName()"),
              "ok:TutorialDialog_cl");
    panel->Destroy();
    const Case cases[] = {
        {"return InGamePanel:GetTutorialDialog(), InGamePanel:GetDialog(14), InGamePanel:GetQuickMenuDialog_cl()",
         "ok:nil,nil,nil"},
        // A base row names its own class.
        {"return kept:GetClassName()", "error:Error in QuillmarchUIBase_cl_GetClassName (arg 1), the object no longer exists"},
        {"return kept:ShowControlTutorial(1)",
         "error:Error in TutorialDialog_cl_ShowControlTutorial (arg 1), the object no longer exists"},
        {"return keptbase:DialogToggle()",
         "error:Error in QuillmarchDialogBase_cl_DialogToggle (arg 1), the object no longer exists"},
        // The search ignores the released mark but finds no window either.
        {"return InGamePanel:SearchDialog(4)", "ok:nil"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunLua(c.code), c.expected) << c.code;
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
}

// Script timers on a fake clock: the panel's pass is stepped by hand.
TEST_F(ScriptWindows, TimersFromScripts) {
    struct Step {
        const char* name;
        const char* script;        // run in the main state first
        const char* sceneSetup;    // run in the scene script first
        std::vector<float> steps;  // frame steps
        const char* seen;          // what the scene script saw
        std::size_t left;          // timers left
    };
    const Step steps[] = {
        {"expires once near its time", "InGamePanel:AddTimer(7, 2.0)", "", {1.0f, 0.9f, 0.2f, 5.0f}, "7", 0},
        {"two with one id: the removal takes the earlier",
         "InGamePanel:AddTimer(8, 1.0) InGamePanel:AddTimer(8, 3.0) InGamePanel:RemoveTimer(8)", "", {1.5f, 2.0f},
         "8", 0},
        {"a named timer calls its function with no arguments", "InGamePanel:AddTimerEx('OnNamedTimer', 1.0)", "",
         {1.5f}, "named0", 0},
        {"a named timer without its function goes silently", "InGamePanel:AddTimerEx('NoSuchFunction', 1.0)", "",
         {1.5f}, "", 0},
        {"added in a callback: from the next frame, full time",
         "InGamePanel:AddTimer(9, 1.0)",
         "actions[9] = function() InGamePanel:AddTimer(10, 1.0) "
         "seen[#seen + 1] = 'ex=' .. tostring(InGamePanel:AddTimerEx('OnNamedTimer', 0.5)) end",
         {1.0f, 0.9f, 0.2f, 1.0f}, "9,ex=nil,named0,10", 0},
        {"its own id removed in its callback, once", "InGamePanel:AddTimer(11, 1.0)",
         "actions[11] = function() InGamePanel:RemoveTimer(11) end", {1.0f, 1.0f}, "11", 0},
        // The pass ends its walk at the clear; the list is empty after it.
        {"cleared in a callback: the list is empty after the pass",
         "InGamePanel:AddTimer(12, 1.0) InGamePanel:AddTimer(13, 1.0) InGamePanel:AddTimer(14, 5.0)",
         "actions[12] = function() InGamePanel:ClearAllTimers() end", {1.0f, 10.0f}, "12", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        panel->ClearAllTimers();
        SceneDo(std::string("actions = {} seen = {} ") + s.sceneSetup);
        ASSERT_EQ(RunLua(s.script), "ok:");
        for (float dt : s.steps) panel->UpdateTimers(dt);
        EXPECT_EQ(Seen(), s.seen);
        EXPECT_EQ(panel->GetTimers().GetActiveCount(), s.left);
    }
}

TEST_F(ScriptWindows, TimerAnswersAndTheNameCounter) {
    EXPECT_EQ(RunLua("local t = InGamePanel:AddTimer(1, 1.0) return swig_type(t)"), "ok:LogicTimer *");
    EXPECT_EQ(RunLua("return swig_type(InGamePanel:AddTimerEx('OnNamedTimer', 1.0))"), "ok:LogicTimer *");
    // The counter passes 1,000,000 and starts again at 0: the id is the
    // name's hash plus the counter.
    panel->ClearAllTimers();
    panel->GetTimers().SetNameCounter(1000000);
    ASSERT_EQ(RunLua("named = InGamePanel:AddTimerEx('OnNamedTimer', 1.0)"), "ok:");
    EXPECT_EQ(panel->GetTimers().Find(TimerHandle("named"))->GetID(), VHashString::GetHash("OnNamedTimer") + 1000001);
    // The 1,000,002nd call.
    ASSERT_EQ(RunLua("named = InGamePanel:AddTimerEx('OnNamedTimer', 1.0)"), "ok:");
    EXPECT_EQ(panel->GetTimers().Find(TimerHandle("named"))->GetID(), VHashString::GetHash("OnNamedTimer"));
    ASSERT_EQ(panel->GetTimers().GetActiveCount(), 2u);
    panel->UpdateTimers(2.0f);
    EXPECT_EQ(Seen(), "named0,named0");
    // A value kept after its timer went names nothing.
    EXPECT_EQ(panel->GetTimers().Find(TimerHandle("named")), nullptr);
}

// The skip question: box 77 with texts 49600 and 49601; OK with a cut
// playing (and no world entered) skips it, CANCEL leaves it playing.
TEST_F(ScriptWindows, CutsceneSkipQuestion) {
    CutSceneManager_cl manager;
    g_pCutSceneManager = &manager;
    VScript::PushObject(L(), QuillmarchType(QmType::CutSceneManager_cl), &manager, false);
    lua_setglobal(L(), "cine");
    for (int button : {1, 0}) {
        SCOPED_TRACE(button);
        ASSERT_NE(qmtest::StartTestCut(manager, "intro.xml"), nullptr);
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
        ASSERT_EQ(RunLua("cine:SkipMessageBox(77)"), "ok:");
        const std::vector<std::string> open = Calls("OpenMessageBox");
        ASSERT_EQ(open.size(), 1u) << ::testing::PrintToString(UiMovie::JournalLines());
        EXPECT_NE(open[0].find("77"), std::string::npos) << open[0];
        EXPECT_NE(open[0].find("Skip title"), std::string::npos) << open[0];
        EXPECT_NE(open[0].find("Skip the scene?"), std::string::npos) << open[0];
        EXPECT_TRUE(uitest::AnswerBox(77, button));
        EXPECT_EQ(manager.IsPlay(), button != 0);
        EXPECT_EQ(uitest::LogHas("cutscene skip final"), button == 0);
    }
    // The questions read the manager: a group whose first cut plays.
    manager.AddGroup("chapter", "intro.xml");
    manager.AddGroup("chapter", "outro.xml");
    manager.StartGroup("chapter");
    ASSERT_NE(manager.GetCurrentCut(), nullptr);
    EXPECT_EQ(RunLua("return cine:IsPlay(), cine:IsGroupPlay('chapter')"), "ok:true,false");  // still waiting
    manager.GetCurrentCut()->SetCurrentPlayEvent(CutScene::eCutPlayEvent_Playing);
    EXPECT_EQ(RunLua("return cine:IsPlay(), cine:IsCutPlay('intro.xml'), cine:IsCutPlay('INTRO.xml'), "
                     "cine:IsGroupPlay('chapter'), cine:IsGroupPlay('other'), cine:IsPause(), cine:IsCutPlay(nil)"),
              "ok:true,true,false,true,false,false,false");
    ASSERT_EQ(RunLua("cine:Pause()"), "ok:");
    EXPECT_EQ(RunLua("return cine:IsPause()"), "ok:true");
    ASSERT_EQ(RunLua("cine:Resume() cine:Clear()"), "ok:");
    EXPECT_EQ(RunLua("return cine:IsCutPlay('intro.xml'), cine:IsPause(), cine:IsGroupPlay('chapter'), cine:IsPlay()"),
              "ok:false,false,false,false");
    // The casts: an engine object of another class is nil with the warning.
    g_pCutSceneManager = nullptr;
    lua_pushnil(L());
    lua_setglobal(L(), "cine");
}

class ScriptWindowSweep : public ScriptWindows {
protected:
    void SetUp() override {
        ScriptWindows::SetUp();
        ScriptRowSweeper::Install();
        qmtest::SetIntCell(L(), "width", 0);
        qmtest::SetIntCell(L(), "height", 0);
        qmtest::SetVString(L(), "notice", "notice");
        lua_pushnil(L());
        lua_setglobal(L(), "gone");
    }
    // "gone": a wrapper of the class whose window no longer exists.
    static void PushGone(QmType type) {
        if (type == QmType::InGamePanel_cl) {
            auto* went = new InGamePanel_cl("GUI\\GonePanel.gfx");
            VScript::PushObject(L(), QuillmarchType(type), went, false);
            delete went;
        } else {
            auto* went = new uitest::ProbeDialog;
            went->AddRef();
            VScript::PushObject(L(), QuillmarchType(type), static_cast<QuillmarchDialogBase_cl*>(went), false);
            went->Release();
        }
        lua_setglobal(L(), "gone");
    }
};

TEST_F(ScriptWindowSweep, Windows) {
    struct Target {
        QmType type;
        const char* className;
        const char* self;
        std::set<std::string> overloaded;
    };
    const Target targets[] = {
        {QmType::QuillmarchUIBase_cl, "QuillmarchUIBase_cl", "ui", {}},
        {QmType::QuillmarchDialogBase_cl, "QuillmarchDialogBase_cl", "ui", {}},
        {QmType::InGamePanel_cl, "InGamePanel_cl", "panel", {}},
        {QmType::TutorialDialog_cl, "TutorialDialog_cl", "tutorial", {"ShowTutorialSmallPopup"}},
        {QmType::LargeHelpPopupDialog_cl, "LargeHelpPopupDialog_cl", "largepopup", {}},
        {QmType::QuestAlramDialog_cl, "QuestAlramDialog_cl", "questalarm", {}},
        {QmType::QuickSlotDialog_cl, "QuickSlotDialog_cl", "quickslot", {}},
        {QmType::ChattingDialog_cl, "ChattingDialog_cl", "chatting", {}},
        {QmType::CinemaTalkDialog_cl, "CinemaTalkDialog_cl", "cinematalk", {}},
        {QmType::QuickMenuDialog_cl, "QuickMenuDialog_cl", "quickmenu", {}},
    };
    for (const Target& t : targets) {
        PushGone(t.type);
        ScriptRowSweeper::Sweep(t.className, t.self, t.overloaded);
    }
}

}  // namespace
