#pragma once
// The quest manager in the in-game panel with its container and the quest
// alarm window bound, a registry with the local player, a main script that
// records its quest functions, an engine timer that moves when set, the
// quest texts, and a recorder of the help pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptTestSupport.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/QuestRows.h"
#include "Support/TableRows.h"
#include "System/AreaPorts.h"
#include "System/LoadTimeObjects.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/InGameMonsterPresentation.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "../UI/UITestSupport.h"

namespace questtest {

// The main script: each quest function appends "<function> <id>"; Calls()
// answers the list and empties it.
inline constexpr const char* kMainScript =
    "calls = {}\n"
    "function InitScript(root) return true end\n"
    "function OnQuestConditionStart(id) calls[#calls + 1] = 'start ' .. id end\n"
    "function OnQuestConditionEnd(id) calls[#calls + 1] = 'end ' .. id end\n"
    "function OnQuestComplete(id) calls[#calls + 1] = 'complete ' .. id end\n"
    "function Calls() local text = table.concat(calls, ',') calls = {} return text end\n";

class RecordingHelpPopups : public IHelpPopupPort {
public:
    void ShowHelpPopup(int id) override { shown.push_back(id); }
    std::vector<int> shown;
};

// The scene the manager reports as the play scene; its activation is set
// by the test.
class StandInPlayScene : public AbstractScene {
public:
    StandInPlayScene() : AbstractScene("PlayScene") {}
    void SetActivated(bool on) { m_bActivated = on ? 1 : 0; }
};

class QuestMgrTest : public uitest::UIManagerTest {
public:  // the case tables reach the fixture through it
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(me.get());
        RunLoadTimeList();
        RegisterGamePluginTypes();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        Fire(movie, "onLoadQuestAlarm", {UiMovie::AddClip(root, "questalarm")});
        script = std::make_unique<qmtest::ScriptEnvironment>();
        qmtest::WriteFile(scripts / "Scripts/QuillmarchMain.lua", kMainScript);
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(scripts.path().c_str()));
        GameScriptManager::GetInstance().RunMainScript();
        ASSERT_NE(VScriptResourceManager::GetInstance()->GetGameScript(), nullptr);
        SetHelpPopupPort(&help);
        g_pMonsterPresentation = &InGameMonsterPresentation::GetInstance();
        COptionManager::GetInstance().m_Game.questMarkLevel = 0;
        qmtest::LoadTableRows<TB_UI_STRING>({
            uitest::TextRow(49006, L" {0}/{1}"),
            uitest::TextRow(49917, L"Hidden quest"),
            uitest::TextRow(49976, L"Item: {0}"),
            uitest::TextRow(49977, L"Given: {0}"),
            uitest::TextRow(49979, L"Failed: {0}"),
            uitest::TextRow(49980, L"Given up: {0}"),
            uitest::TextRow(49981, L"Completed: {0}"),
            uitest::TextRow(49982, L"Accepted: {0}"),
            uitest::TextRow(49983, L" (done)"),
        });
        Sent().clear();
    }
    void TearDown() override {
        CQuestMgr& q = CQuestMgr::GetInstance();
        q.Release();
        qmtest::UnloadQuestTables();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        q.Init();
        q.SetGuideSuppressed(false);
        EntityHeadUpDisplayMgr::GetInstance().Release();
        g_pMonsterPresentation = nullptr;
        SetHelpPopupPort(nullptr);
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        VisFile_cl::RemoveDataDirectory(scripts.path().c_str());
        script.reset();
        COptionManager::GetInstance().m_Game.questMarkLevel = 0;
        Sent().clear();
        UIManagerTest::TearDown();
    }

    // Loads the tables and starts the manager for a class-1 character at
    // the level.
    void Start(const std::vector<qmtest::EpisodeSpec>& episodes, const std::vector<qmtest::ConditionSpec>& conditions,
               std::uint32_t level = 10, const std::vector<TB_QUEST_SCRIPT>& texts = {},
               const std::vector<TB_EVENT_CONDITION>& events = {}) {
        qmtest::LoadQuestTables(episodes, conditions, {}, {}, events, texts);
        quests.Release();
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.SetPlayerLevel(level);
        ScriptCalls();
        Sent().clear();
        UiMovie::ClearJournal();
    }
    // The quest functions the main script saw since the last call.
    std::string ScriptCalls() {
        IVScriptInstance* main = VScriptResourceManager::GetInstance()->GetGameScript();
        const char* text = nullptr;
        if (!main || !main->CallFunction("Calls", ">s", &text) || !text) return "?";
        return text;
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    int SentCount(std::uint8_t main, std::uint8_t sub) const {
        int n = 0;
        for (const auto& s : Sent()) n += s == std::make_pair(main, sub) ? 1 : 0;
        return n;
    }
    // The texts of the calls of a function on the container or the alarm
    // window, in order.
    static std::vector<std::string> CallLines(const char* function) {
        std::vector<std::string> lines;
        const std::string part = std::string(".") + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }

    CQuestMgr& quests = CQuestMgr::GetInstance();
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Scaleform::GFx::Value root;
    std::unique_ptr<qmtest::ScriptEnvironment> script;
    qmtest::TempDir scripts;
    qmtest::ScopedLocalPlayer me;
    qmtest::ScopedManualTimer timer;
    RecordingHelpPopups help;
};

}  // namespace questtest
