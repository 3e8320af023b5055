/*
 * Sets up and tears down the world a registry test runs in, and records what the registry does to
 * its surroundings. Outgoing calls are captured by two routes: the fakes push text lines into the
 * fixture's journal as they are called, while spawn events pile up inside the Lua scene script
 * until ScriptCalls fetches them. Much of the state involved is process-wide (the registry
 * pointer, script manager, tables, flags), so SetUp and TearDown must stay in step: what one
 * installs, the other has to take out again.
 */
#include "RegistryFixture.h"

#include "Engine/VScriptManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/GameObjectConsoleActions.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Network/ContentsSnapshot.h"
#include "Scene/WorldFlags.h"
#include "Script/GameScriptManager.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"

namespace regtest {

namespace {
// note stores one entry per event, such as "OnSpawnNpc 4 CNpc *". Calls joins the entries with ';'
// and empties the list, so a second call right after returns an empty string.
const char* const kSceneScript =
    "calls = {}\n"
    "local function note(name, id, o) calls[#calls + 1] = name .. ' ' .. id .. ' ' .. swig_type(o) end\n"
    "function OnStartSceneScript() end\n"
    "function OnSpawnPlayer(id, o) note('OnSpawnPlayer', id, o) end\n"
    "function OnSpawnMonster(id, o) note('OnSpawnMonster', id, o) end\n"
    "function OnSpawnNpc(id, o) note('OnSpawnNpc', id, o) end\n"
    "function Calls() local text = table.concat(calls, ';'); calls = {}; return text end\n";
}  // namespace

void RecordingNeighbours::RemoveTargetObject(CMoverEx* object) {
    m_journal.push_back("RemoveTargetObject " + std::to_string(static_cast<CMover*>(object)->GetID()));
}
// The ID is printed as unsigned decimal: 0x80000000 appears as 2147483648.
void RecordingNeighbours::CancelLoad(std::uint32_t objectId) { m_journal.push_back("CancelLoad " + std::to_string(objectId)); }

CPlayer* RecordingNeighbours::Add(const STCharInfoEx& info) {
    // Journalled as AddLoad, not under the method's own name, so expectations must use that word.
    m_journal.push_back("AddLoad " + std::to_string(info.objectId));
    return nullptr;
}
void RecordingNeighbours::ClearMapIconCategory(int category) {
    m_journal.push_back("ClearMapIconCategory " + std::to_string(category));
}
void RecordingNeighbours::AddObjectMapIcon(VEventObject* object) {
    m_journal.push_back("AddObjectMapIcon " + std::to_string(object->GetID()));
}
void RecordingNeighbours::OnTargetRemoved(std::uint32_t objectId) {
    m_journal.push_back("OnTargetRemoved " + std::to_string(objectId));
}

// One object fills all six slots, which keeps calls to different areas in a single order. The
// slots point into the fixture, so they must be emptied before it goes away.
void RecordingNeighbours::Install() {
    ObjectMngNeighbours& n = GetObjectMngNeighbours();
    n.skillList = this;
    n.characterLoads = this;
    n.mapIcons = this;
    n.targetWindow = this;
    n.feralogue = this;
    n.camera = this;
}

void RegistryTest::SetUp() {
    RunLoadTimeList();
    RegisterGamePluginTypes();
    CDebugLog::ClearAll();
    CDebugLog::SetEcho(false);
    m_pTimer = new ManualTimer();
    Vision::SetTimer(m_pTimer);
    m_registry = std::make_unique<CObjectMng>();
    g_pObjectMng = m_registry.get();
    VScriptResourceManager::SetScriptingEnabled(true);
    VScriptResourceManager::InitScripting();
    // Registration comes before the raise below, and both before the scene script runs.
    GameScriptManager::GetInstance().RegisterCallbacks();
    VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
    qmtest::WriteFile(m_tables / "Scene.lua", kSceneScript);
    GameScriptManager::GetInstance().RunSceneScript((m_tables / "Scene.lua").c_str());
    // A fatal failure here leaves SetUp at once; GoogleTest then skips the test body but still
    // runs TearDown.
    ASSERT_NE(VScriptResourceManager::GetInstance()->GetSceneScript(), nullptr);
    m_neighbours.Install();
}

void RegistryTest::LoadSpawnRows(bool npcShownByDefault) {
    auto monster = std::make_unique<TB_MONSTER>();
    monster->key = 300;
    monster->partsId = 7;  // its parts row
    LoadRows<TB_MONSTER>("tb_Monster", {*monster});
    TB_MONSTER_PARTS monsterParts{};
    monsterParts.key = 7;
    LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {monsterParts});
    auto npc = std::make_unique<TB_NPC>();
    npc->key = 400;
    npc->partsId = 8;  // its parts row
    npc->showDefault = npcShownByDefault ? 1 : 0;
    LoadRows<TB_NPC>("tb_NPC", {*npc});
    TB_NPC_PARTS npcParts{};
    npcParts.key = 8;
    LoadRows<TB_NPC_PARTS>("tb_NPC_Parts", {npcParts});
}

// Reading drains the script's list although the method is const. A missing scene script or a
// failed call gives an empty journal, which looks the same as no spawns.
Journal RegistryTest::ScriptCalls() const {
    Journal calls;
    IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
    const char* text = nullptr;
    if (!scene || !scene->CallFunction("Calls", ">s", &text) || !text) return calls;
    std::string all = text;
    // For two 19-character entries the text is 39 long: end is 19, then start is 20, end becomes
    // 39 and start 40, which stops the loop. Empty text yields no entry.
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        calls.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

void RegistryTest::TearDown() {
    // The drops the contents snapshot keeps (and its pick-up lock) go with
    // the registry.
    ContentsSnapshot::GetInstance().Release();
    // Emptied before the registry is destroyed, so its clean-up no longer writes to the journal.
    GetObjectMngNeighbours() = {};
    GameScriptManager::GetInstance().Release();
    VScriptResourceManager::DeInitScripting();
    // The global is cleared first, so nothing running during the destruction can reach the
    // registry through it. A test may already have reset the registry; resetting again does
    // nothing.
    g_pObjectMng = nullptr;
    m_registry.reset();
    VisGame_cl::RemoveAllEntities();
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    Vision::SetTimer(nullptr);
    g_TableManager.Release();
    g_bInMaze = 0;
    g_bShowGameObjectList = 0;
    g_bShowMonsterList = 0;
}

CMyPlayer* RegistryTest::AddMyPlayer(std::uint32_t id) {
    auto* me = Make<CMyPlayer>("CMyPlayer", id);
    m_registry->SetMyPlayer(me);
    m_registry->AppendEntity(id, me);
    return me;
}

// Matching is a case-sensitive substring search, and repeated lines are returned as often as they
// were logged. SetUp clears the log, so earlier tests do not add to the count.
std::vector<std::string> RegistryTest::LogLinesWith(const std::string& part) {
    std::vector<std::string> lines;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace regtest
