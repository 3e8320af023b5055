#pragma once
// Fixture of the object registry tests: a fresh registry as g_pObjectMng,
// the game classes registered, a scene script that records the spawn
// functions called on it, recording fakes of every neighbouring area
// writing one journal, and a way to put rows into the tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CMover.h"
#include "Support/TestSupport.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"

class CMoverEx;

namespace regtest {

// Everything the neighbours and the script saw, one line per call.
using Journal = std::vector<std::string>;

class RecordingNeighbours : public IRegistrySkillList,
                            public IRegistryCharacterLoads,
                            public IRegistryMapIcons,
                            public IRegistryTargetWindow,
                            public IRegistryFeralogue,
                            public IRegistryCamera {
public:
    explicit RecordingNeighbours(Journal& journal) : m_journal(journal) {}
    void RemoveTargetObject(CMoverEx* object) override;
    void CancelLoad(std::uint32_t objectId) override;
    // Records the load and builds nothing.
    CPlayer* Add(const STCharInfoEx& info) override;
    void CompleteAllLoads() override { m_journal.push_back("CompleteAllLoads"); }
    void ClearMapIconCategory(int category) override;
    void AddObjectMapIcon(VEventObject* object) override;
    void OnTargetRemoved(std::uint32_t objectId) override;
    void Clear() override { m_journal.push_back("Feralogue Clear"); }
    void ResetModifiers() override { m_journal.push_back("ResetModifiers"); }
    void Install();

private:
    Journal& m_journal;
};

// The engine timer of the tests: time moves only when set.
class ManualTimer : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates an entity of the class through the engine and gives it the ID.
    template <class T>
    T* Make(const char* className, std::uint32_t id, hkvVec3 position = {}) {
        auto* entity = static_cast<T*>(VisGame_cl::CreateEntity(className, position));
        EXPECT_NE(entity, nullptr) << className;
        if (auto* mover = dynamic_cast<CMover*>(static_cast<VisBaseEntity_cl*>(entity))) mover->SetID(id);
        return entity;
    }
    // The same, appended to the registry.
    template <class T>
    T* Add(const char* className, std::uint32_t id, hkvVec3 position = {}) {
        T* entity = Make<T>(className, id, position);
        m_registry->AppendEntity(id, entity);
        return entity;
    }
    // A local player given to the registry.
    class CMyPlayer* AddMyPlayer(std::uint32_t id);

    // The spawn functions the scene script saw since the last call, each as
    // "<function> <id> <script type of the object>".
    Journal ScriptCalls() const;

    // Lines of the debug log that contain the text.
    static std::vector<std::string> LogLinesWith(const std::string& part);
    // The rows scripted spawns use: tb_Monster 300 and tb_NPC 400, each with
    // its parts row (7 and 8); the NPC row shows its NPC by default when asked.
    void LoadSpawnRows(bool npcShownByDefault = false);
    // Puts a table file of the rows into the tables.
    template <class Row>
    void LoadRows(const char* tableName, const std::vector<Row>& rows) {
        CTableWriter writer;
        for (const Row& row : rows) ASSERT_TRUE(writer.WriteRow(row));
        qmtest::WriteFile(m_tables / (std::string(tableName) + ".res"), writer.MakeTableFile());
        ASSERT_TRUE(g_TableManager.LoadTable(m_tables.path().c_str(), tableName, 0));
    }

    std::unique_ptr<CObjectMng> m_registry;
    Journal m_journal;
    RecordingNeighbours m_neighbours{m_journal};
    ManualTimer* m_pTimer = nullptr;
    qmtest::TempDir m_tables;
};

}  // namespace regtest
