#include "RegistryFixture.h"

#include "Engine/Vision.h"
#include "GameObject/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Scene/WorldFlags.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"

namespace regtest {

bool RecordingScript::ExecuteFunctionArg(const char* function, const char* signature, std::span<const ScriptArg> args) {
    std::string line = std::string(function) + " " + signature;
    for (const ScriptArg& a : args) {
        if (a.kind == ScriptArg::Kind::Int)
            line += " " + std::to_string(a.number);
        else
            line += a.object ? " <object>" : " <null>";
    }
    m_journal.push_back(line);
    return true;
}

void RecordingNeighbours::RemoveTargetObject(CMoverEx* object) {
    m_journal.push_back("RemoveTargetObject " + std::to_string(static_cast<CMover*>(object)->GetID()));
}
void RecordingNeighbours::CancelLoad(std::uint32_t objectId) { m_journal.push_back("CancelLoad " + std::to_string(objectId)); }
void RecordingNeighbours::ClearMapIconCategory(int category) {
    m_journal.push_back("ClearMapIconCategory " + std::to_string(category));
}
void RecordingNeighbours::AddObjectMapIcon(VEventObject* object) {
    m_journal.push_back("AddObjectMapIcon " + std::to_string(object->GetID()));
}
void RecordingNeighbours::OnTargetRemoved(std::uint32_t objectId) {
    m_journal.push_back("OnTargetRemoved " + std::to_string(objectId));
}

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
    GameScriptManager::GetInstance().SetGameScript(&m_script);
    m_neighbours.Install();
}

void RegistryTest::TearDown() {
    GetObjectMngNeighbours() = {};
    GameScriptManager::GetInstance().SetGameScript(nullptr);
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

std::vector<std::string> RegistryTest::LogLinesWith(const std::string& part) {
    std::vector<std::string> lines;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace regtest
