// The script manager: handler globals, proxies, main and scene scripts,
// event-box triggers and the table of script functions.
#include <gtest/gtest.h>

#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VisError.h"
#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/GameScriptManager.h"
#include "ScriptTestSupport.h"
#include "Support/LocalPlayer.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

// Runs scripts through GameScriptManager on a real Lua state and judges them by two things: the
// values a chunk or scene function hands back, and the lines left in the debug log. The fixture
// clears the logs and builds a new script environment for every test; the scripts are small Lua
// files written to a temporary directory or the samples in the source tree. The script manager,
// the log and the data directories are global, so a test that changes them puts them back before
// it ends.
class GameScriptManagerTest : public ::testing::Test {
protected:
    // Logs are cleared so that a line from an earlier test can't satisfy Logged. The cut-scene
    // manager exists before the script environment, whose CinematicHandler global is expected to
    // have its type.
    void SetUp() override {
        CDebugLog::ClearAll();
        VisError_cl::ClearJournal();
        g_pCutSceneManager = new CutSceneManager_cl();
        env = std::make_unique<qmtest::ScriptEnvironment>();
    }
    // Reverse of SetUp: the script environment goes while the cut-scene manager still exists, and
    // the global is nulled so that it doesn't dangle.
    void TearDown() override {
        env.reset();
        delete g_pCutSceneManager;
        g_pCutSceneManager = nullptr;
    }
    // Compares whole lines, so the expected text must match to the last character; one failure
    // text below ends in a blank.
    bool Logged(const std::string& line) const {
        for (const auto& l : CDebugLog::GetHistory())
            if (l == line) return true;
        return false;
    }
    std::unique_ptr<qmtest::ScriptEnvironment> env;
    qmtest::TempDir dir;
};

TEST_F(GameScriptManagerTest, RegistrationSetsTheHandlerGlobals) {
    // Run answers "ok:" and then the chunk's return values joined by commas. A nil shows as "nil",
    // and a chunk that returns nothing gives "ok:" alone.
    EXPECT_EQ(env->Run("return swig_type(PartyHandler), swig_type(CinematicHandler), swig_type(QuestHandler), InGamePanel"),
              "ok:CParty *,CutSceneManager_cl *,CQuestMgr *,nil");
    // A script's own handler is kept across registrations.
    EXPECT_EQ(env->Run("QuestHandler = Quillmarch.hkvVec3(1, 2, 3)"), "ok:");
    VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
    // The y of 2 shows that this is still the script's own vector, not merely a value of the same
    // type.
    EXPECT_EQ(env->Run("return swig_type(QuestHandler), QuestHandler.y"), "ok:hkvVec3 *,2");
    EXPECT_EQ(lua_gettop(env->L()), 0);
}

TEST_F(GameScriptManagerTest, ProxiesAreTheGameClasses) {
    // OnStartSceneScript receives the local player, so one must exist before the scene script
    // runs.
    qmtest::ScopedLocalPlayer me;
    CPlayer other;
    CNpc npc;
    CMonster monster;
    qmtest::WriteFile(dir / "Scene.lua",
                      "seen = {}\n"
                      "function OnSpawnPlayer(id, o) seen[#seen + 1] = swig_type(o) end\n"
                      "function OnStartSceneScript(p, party) seen[#seen + 1] = swig_type(p) .. '+' .. swig_type(party) end\n"
                      "function Seen() return table.concat(seen, ',') end\n");
    GameScriptManager::GetInstance().RunSceneScript((dir / "Scene.lua").c_str());
    // The three objects are passed as the same base pointer type, so the class that Lua reports
    // has to come from the object itself.
    for (VTypedObject* o : std::initializer_list<VTypedObject*>{&other, &npc, &monster})
        EXPECT_TRUE(GameScriptManager::CallScriptFunction(ScriptFunction::OnSpawnPlayer, 7, o));
    IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
    ASSERT_NE(scene, nullptr);
    // The stack depth is taken before the call because CallFunction must leave it unchanged, even
    // when it returns a value.
    const int top = lua_gettop(env->L());
    const char* text = nullptr;
    ASSERT_TRUE(scene->CallFunction("Seen", ">s", &text));
    EXPECT_STREQ(text, "CMyPlayer *+CParty *,CPlayer *,CNpc *,CMonster *");
    EXPECT_EQ(lua_gettop(env->L()), top);
    // The scene script's own globals live in its environment.
    EXPECT_EQ(env->Run("return seen"), "ok:nil");
}

// A handler that answers first keeps its proxy.
struct FirstHandler : IVisCallbackHandler_cl {
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        auto* d = static_cast<VScriptProxyCreationData*>(data);
        lua_pushstring(d->m_pLuaState, "mine");
        d->m_bProcessed = true;
    }
    // The test relies on -1 sorting ahead of the game's own handler.
    std::int64_t GetCallbackSortingKey(VCallback*) override { return -1; }
};

TEST_F(GameScriptManagerTest, AProcessedProxyRequestIsLeftAlone) {
    FirstHandler first;
    IVScriptManager::OnScriptProxyCreation.RegisterCallback(&first);
    CNpc npc;
    LUA_PushObjectProxy(env->L(), &npc);
    EXPECT_STREQ(lua_tostring(env->L(), -1), "mine");
    lua_pop(env->L(), 1);
    // The handler is a local object; left registered, its pointer would outlive it in the callback
    // list.
    IVScriptManager::OnScriptProxyCreation.DeregisterCallback(&first);
}

TEST_F(GameScriptManagerTest, MainScriptFromTheSampleRootAnswersTrue) {
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
    GameScriptManager::GetInstance().RunMainScript();
    VisFile_cl::RemoveAllDataDirectories();
    EXPECT_TRUE(VisError_cl::Journal().empty());
    bool ran = false;
    // Only the start of the line is compared, since the rest isn't fixed here; Logged would need
    // the full text.
    for (const auto& l : CDebugLog::GetHistory()) ran |= l.find("Lua>> InitScript: client root") == 0;
    EXPECT_TRUE(ran);
}

TEST_F(GameScriptManagerTest, SceneScriptOfTheSampleDistrictGetsPlayerAndParty) {
    qmtest::ScopedLocalPlayer me;
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
    // The path is relative and resolves through the data directory added just before.
    GameScriptManager::GetInstance().RunSceneScript("Scripts/Scene/District_1.lua");
    GameScriptManager::GetInstance().ExecuteEventBoxTrigger(0, 0, 12, 1);
    EXPECT_TRUE(GameScriptManager::CallScriptFunction(ScriptFunction::OnTimerComplete, 5));
    VisFile_cl::RemoveAllDataDirectories();
    EXPECT_TRUE(Logged("Lua>> OnStartSceneScript: CMyPlayer *, CParty *"));
    EXPECT_TRUE(Logged("Lua>> OnTriggerSectorEvent(0, 0, 12, 1)"));
    EXPECT_TRUE(Logged("Lua>> OnTimerComplete: 5"));
}

TEST_F(GameScriptManagerTest, FailuresLogTheirTexts) {
    const std::string mainPath = dir / "Main.lua";
    GameScriptManager::GetInstance().RunSceneScript("");
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
    // Event box without a scene script: only the report line.
    GameScriptManager::GetInstance().ExecuteEventBoxTrigger(1, 2, 3, 4);
    // The whole history is compared, which works only because the empty path above logged nothing.
    EXPECT_EQ(CDebugLog::GetHistory(), std::vector<std::string>{"Lua Reporting : ExecuteEventBoxTrigger( 1, 2, 3, 4 )"});
    GameScriptManager::GetInstance().RunSceneScript((dir / "missing.lua").c_str());
    EXPECT_TRUE(Logged("Lua Error : Scene Script has failed... (" + (dir / "missing.lua") + ")"));
    qmtest::WriteFile(dir / "NoStart.lua", "x = 1");
    // The file loads but has no start function. It still becomes the scene script, so the next
    // trigger reaches it and logs an error on top of the report line.
    GameScriptManager::GetInstance().RunSceneScript((dir / "NoStart.lua").c_str());
    EXPECT_TRUE(Logged("Lua Error : 'OnStartSceneScript' Function failed... (" + (dir / "NoStart.lua") + ") "));
    GameScriptManager::GetInstance().ExecuteEventBoxTrigger(1, 2, 3, 4);
    EXPECT_TRUE(Logged("Lua Error : ExecuteEventBoxTrigger( 1, 2, 3, 4 )"));
    CDebugLog::ClearAll();
    EXPECT_FALSE(GameScriptManager::CallScriptFunction(ScriptFunction::OnClientSync, 1, 2));
    EXPECT_TRUE(Logged("Lua Function 'OnClientSync' have't exist."));
}

TEST_F(GameScriptManagerTest, AChangedSceneFileCountsAtTheNextRun) {
    const std::string path = dir / "Scene.lua";
    qmtest::WriteFile(path, "function OnStartSceneScript() print('first') end");
    GameScriptManager::GetInstance().RunSceneScript(path.c_str());
    qmtest::WriteFile(path, "function OnStartSceneScript() print('second') end");
    // Same path, new content: "second" can only appear if the file is read again instead of the
    // first load being reused.
    GameScriptManager::GetInstance().RunSceneScript(path.c_str());
    EXPECT_TRUE(Logged("Lua>> first"));
    EXPECT_TRUE(Logged("Lua>> second"));
}

TEST_F(GameScriptManagerTest, ReleaseEmptiesBothSlots) {
    qmtest::WriteFile(dir / "Scene.lua", "function OnStartSceneScript() end");
    GameScriptManager::GetInstance().RunSceneScript((dir / "Scene.lua").c_str());
    IVScriptManager* manager = Vision::GetScriptManager();
    ASSERT_NE(manager->GetSceneScript(), nullptr);
    GameScriptManager::GetInstance().Release();
    EXPECT_EQ(manager->GetSceneScript(), nullptr);
    EXPECT_FALSE(IVScriptManager::OnRegisterScriptFunctions.IsRegistered(&GameScriptManager::GetInstance()));
    // The manager is a singleton, so its callbacks are registered again for the tests that follow.
    GameScriptManager::GetInstance().RegisterCallbacks();
}

TEST_F(GameScriptManagerTest, NoScriptManagerMeansNothingHappens) {
    // The environment is dropped before scripting is turned off, and rebuilt at the end so that
    // TearDown and later tests find the usual state.
    env.reset();
    VScriptResourceManager::SetScriptingEnabled(false);
    VScriptResourceManager::InitScripting();
    EXPECT_EQ(Vision::GetScriptManager(), nullptr);
    GameScriptManager::GetInstance().RunMainScript();
    EXPECT_EQ(GameScriptManager::GetInstance().CreateAiScriptInstance("x.lua"), nullptr);
    VScriptResourceManager::SetScriptingEnabled(true);
    env = std::make_unique<qmtest::ScriptEnvironment>();
}

}  // namespace
