// The akashic action data of the class slots over a data directory of its
// own: three classes in tb_Character_Info, the effect and trigger files of
// classes 2 and 3 (class 1's effect file missing), loaded as start-up does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Combat/VActionResourceManager.h"
#include "Combat/VAkashicResourceManager.h"
#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Manager/AkashicRecordManager.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"

namespace akashic_record_test {

namespace {

// Fills only the key and the file stem and leaves the rest of the row zeroed. The fixture's keys
// 1000, 2000 and 3000 belong to the classes that the tests address as slots 1, 2 and 3.
TB_CHARACTER_INFO ClassRow(std::uint16_t key, const wchar_t* stem) {
    TB_CHARACTER_INFO row{};
    row.key = key;
    row.effectFolder = stem;
    return row;
}

// Builds a file with one sequence holding one particle, whose bone and delay are fixed. The
// arguments are pasted in without escaping, so they must not contain quotes or angle brackets.
std::string EffectFile(const char* sequence, const char* particle) {
    return std::string("<effects>\n  <sequence name=\"") + sequence + "\">\n    <particle file=\"" + particle +
           "\" bone=\"Bip01 R Hand\" delay=\"0.5\"/>\n  </sequence>\n</effects>\n";
}

class AkashicRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Data directories are static state that outlives a test, so any left from before must go
        // first, or their files could be found instead of the ones written here.
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(dir.path().c_str()));
        VisResourceSystem_cl::Reset();
        RegisterGameResourceManagers();
        CDebugLog::ClearAll();
        qmtest::LoadTableRows<TB_CHARACTER_INFO>(
            {ClassRow(1000, L"Sentinel"), ClassRow(2000, L"Ranger"), ClassRow(3000, L"Mystic")});
        std::filesystem::create_directories(dir / "Character/ActionData");
        // The tests recognise this trigger by its kind, 9. The fixture keeps it until TearDown,
        // because a test body may write it into a second file.
        trigger = NewActionTrigger(9);
        // The entry name has no "1:" in front, unlike the sequence names in the effect files, so
        // here the two halves of a class are looked up under different keys.
        const AkashicFileEntry entries[] = {{"Card_Fire", {trigger}}};
        for (const char* stem : {"Sentinel", "Ranger", "Mystic"})
            qmtest::WriteFile(dir / (std::string("Character/ActionData/") + stem + "_Akashic.adf"),
                              WriteAkashicFile(150, entries));
        // Sentinel is left without an effect file on purpose. Ranger and Mystic get different
        // sequences, so a key found in slot 2 but not in slot 3 shows that the slots are kept
        // apart.
        qmtest::WriteFile(dir / "Character/ActionData/Ranger_AkashicFX.XML", EffectFile("1:Card_Fire", "FX/Fire.xwfx"));
        qmtest::WriteFile(dir / "Character/ActionData/Mystic_AkashicFX.XML", EffectFile("1:Card_Ice", "FX/Ice.xwfx"));
    }
    // The records are emptied while the resource managers are still registered, and only then are
    // the managers, the directories and the table rows taken away.
    void TearDown() override {
        records().Release();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveAllDataDirectories();
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        trigger->Release();
    }
    // The manager is one shared instance, so a slot filled by one test would still be filled in
    // the next without the Release in TearDown.
    static AkashicRecordManager& records() { return AkashicRecordManager::GetInstance(); }

    // GoogleTest makes a new fixture object for each test, so files written or replaced by one
    // test are not seen by another.
    qmtest::TempDir dir;
    ActionTrigger* trigger = nullptr;
};

// The engine's frame ticks the registered managers: the akashic manager
// keeps the engine's tick, the action manager's does nothing.
TEST_F(AkashicRecordTest, TheFrameTicksTheAkashicManagerAndNotTheActionManager) {
    ASSERT_NE(g_pActionResourceManager, nullptr);
    ASSERT_NE(g_pAkashicResourceManager, nullptr);
    // The counts are taken as a baseline, so the test holds whatever number of ticks came before.
    // Two frames must then add exactly 2 to the akashic count and 0 to the other.
    const int akashic = g_pAkashicResourceManager->GetTickCount();
    const int action = g_pActionResourceManager->GetTickCount();
    VisResourceSystem_cl::TickResourceManagers(0.1f);
    VisResourceSystem_cl::TickResourceManagers(0.1f);
    EXPECT_EQ(g_pAkashicResourceManager->GetTickCount(), akashic + 2);
    EXPECT_EQ(g_pActionResourceManager->GetTickCount(), action);
}

TEST_F(AkashicRecordTest, AMissingEffectFileOfOneClassLeavesTheOthersLoadedAndInitFalse) {
    // One failing class makes the whole result false, yet Init goes on to the classes after it, as
    // the checks on slots 2 and 3 show.
    EXPECT_FALSE(records().Init());
    // Class 1: no effect data; its trigger file is still taken.
    EXPECT_EQ(records().GetParticleData(1, "1:Card_Fire"), nullptr);
    // The file says "Card_Fire" and the lookup "card_fire", so trigger names are matched without
    // regard to case.
    EXPECT_NE(records().GetActionData(1, "card_fire"), nullptr);
    // Classes 2 and 3 loaded both files.
    const auto* fire = records().GetParticleData(2, "1:Card_Fire");
    // A fatal check, since the pointer is dereferenced below.
    ASSERT_NE(fire, nullptr);
    ASSERT_EQ(fire->size(), 1u);
    EXPECT_EQ((*fire)[0].file, "FX/Fire.xwfx");
    EXPECT_FLOAT_EQ((*fire)[0].delay, 0.5f);
    EXPECT_NE(records().GetParticleData(3, "1:Card_Ice"), nullptr);
    EXPECT_EQ(records().GetParticleData(3, "1:Card_Fire"), nullptr) << "an unknown key";
    const auto* triggers = records().GetActionData(2, "Card_Fire");
    ASSERT_NE(triggers, nullptr);
    ASSERT_EQ(triggers->size(), 1u);
    EXPECT_EQ((*triggers)[0]->m_byKind, 9);
    // "Card_Ice" occurs only in class 3's effect file; no trigger file has it.
    EXPECT_EQ(records().GetActionData(2, "Card_Ice"), nullptr);
}

TEST_F(AkashicRecordTest, SlotsOutsideTheTableOrWithoutDataGiveNull) {
    // Slot 2 is filled first, so the nulls below come from the slot number or the key and not from
    // a manager that is empty altogether.
    ASSERT_TRUE(records().LoadSlot(2));
    for (int slot : {-1, 10, 11}) {
        EXPECT_EQ(records().GetParticleData(slot, "1:Card_Fire"), nullptr) << slot;
        EXPECT_EQ(records().GetActionData(slot, "Card_Fire"), nullptr) << slot;
        EXPECT_FALSE(records().LoadSlot(slot)) << slot;
    }
    EXPECT_EQ(records().GetActionData(5, "Card_Fire"), nullptr) << "a slot never loaded";
    // The table has rows for slots 1 to 3 only, so slot 4 has no stem from which to name its
    // files.
    EXPECT_FALSE(records().LoadSlot(4)) << "no class row";
    // A null key is allowed and finds nothing, even in a loaded slot.
    EXPECT_EQ(records().GetParticleData(2, nullptr), nullptr);
    // Release empties every slot.
    records().Release();
    EXPECT_EQ(records().GetParticleData(2, "1:Card_Fire"), nullptr);
    EXPECT_FALSE(records().HasActionResource(2));
}

TEST_F(AkashicRecordTest, WithoutTheResourceManagerASlotFails) {
    UnregisterGameResourceManagers();
    // LoadSlot needs both halves to succeed. Without the manager the trigger half fails, but the
    // effect data already read stays in the slot and is not rolled back.
    EXPECT_FALSE(records().LoadSlot(2));
    EXPECT_NE(records().GetParticleData(2, "1:Card_Fire"), nullptr) << "the effect file was read";
    EXPECT_FALSE(records().HasActionResource(2));
    // Puts the managers back so that TearDown finds the state it expects to undo.
    RegisterGameResourceManagers();
}

// Counts the log entries that contain the text anywhere, so anything the log puts before or after
// it does not matter. An entry counts once, however often the text occurs in it.
std::size_t LogCount(const std::string& line) {
    const std::vector<std::string> history = CDebugLog::GetHistory();
    return static_cast<std::size_t>(std::count_if(history.begin(), history.end(), [&](const std::string& entry) {
        return entry.find(line) != std::string::npos;
    }));
}

// A mover switching to akashic action data looks "<number>:<action>" up in
// slot 1: class 1's files here hold the particle list of "1:Card_Fire" and
// "1:Card_Wind", the trigger entries of "1:Card_Fire" and "1:Card_Rock".
TEST_F(AkashicRecordTest, AMoverSwitchesToTheSlotOneEntryOfItsKey) {
    qmtest::WriteFile(dir / "Character/ActionData/Sentinel_AkashicFX.XML",
                      "<effects>\n  <sequence name=\"1:Card_Fire\">\n    <particle file=\"FX/Fire.xwfx\" "
                      "bone=\"Bip01 R Hand\" delay=\"0.5\"/>\n  </sequence>\n  <sequence name=\"1:Card_Wind\">\n"
                      "    <particle file=\"FX/Wind.xwfx\" bone=\"Bip01\" delay=\"0\"/>\n  </sequence>\n</effects>\n");
    // The names carry the "1:" here because a mover uses one and the same key for both lookups.
    // With the effect file above, Fire is in both files, Wind only among the particles, Rock only
    // among the triggers and Ice in neither, which covers all four combinations.
    const AkashicFileEntry entries[] = {{"1:Card_Fire", {trigger}}, {"1:Card_Rock", {trigger}}};
    qmtest::WriteFile(dir / "Character/ActionData/Sentinel_Akashic.adf", WriteAkashicFile(150, entries));
    // Must come after both files are written, since the slot is filled from what they hold at this
    // moment.
    ASSERT_TRUE(records().LoadSlot(1));
    // The two flags say which half should be found; the expected return value and log lines are
    // derived from them.
    struct Case {
        int number;
        const char* action;
        const char* key;
        bool actions, particles;
        const char* what;
    };
    const Case cases[] = {
        {1, "Card_Fire", "1:Card_Fire", true, true, "a known key: both found"},
        {1, "Card_Ice", "1:Card_Ice", false, false, "an unknown key: both lines"},
        {1, "Card_Wind", "1:Card_Wind", false, true, "particles only: the action line"},
        {1, "Card_Rock", "1:Card_Rock", true, false, "triggers only: the particle line"},
        {2, "Card_Fire", "2:Card_Fire", false, false, "another number is another key"},
        {-7, nullptr, "-7:", false, false, "no action name"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a count of 0 or 1 speaks of this case alone.
        CDebugLog::ClearAll();
        VSmartPtr<CMoverEx> mover(new CMoverEx());
        // The switch succeeds only if both halves are found. "Card_Wind" returns false, yet the
        // mover still reports its particle data, so a failed switch may leave one half set.
        EXPECT_EQ(mover->ChangeToAkashicData(c.number, c.action), c.actions && c.particles) << c.what;
        EXPECT_EQ(mover->GetAkashicDataKey(), c.key) << c.what;
        EXPECT_EQ(mover->HasAkashicActionData(), c.actions) << c.what;
        EXPECT_EQ(mover->HasAkashicParticleData(), c.particles) << c.what;
        const std::string actionLine = std::string("ChangeToAkashicData>> No action data found. Key:") + c.key;
        const std::string particleLine = std::string("ChangeToAkashicData>> No particle data found. Key:") + c.key;
        // Each missing half logs one line of its own: "Card_Ice" gives both lines, "Card_Rock"
        // only the particle line.
        EXPECT_EQ(LogCount(actionLine), c.actions ? 0u : 1u) << c.what;
        EXPECT_EQ(LogCount(particleLine), c.particles ? 0u : 1u) << c.what;
    }
    // What the known key names: the particle list and the trigger entry.
    const auto* fire = records().GetParticleData(CMoverEx::kAkashicDataSlot, "1:Card_Fire");
    ASSERT_NE(fire, nullptr);
    ASSERT_EQ(fire->size(), 1u);
    EXPECT_EQ((*fire)[0].file, "FX/Fire.xwfx");
    const auto* triggers = records().GetActionData(CMoverEx::kAkashicDataSlot, "1:Card_Fire");
    ASSERT_NE(triggers, nullptr);
    ASSERT_EQ(triggers->size(), 1u);
    EXPECT_EQ((*triggers)[0]->m_byKind, 9);
    // Slot 10 holds nothing for the same key.
    EXPECT_EQ(records().GetParticleData(10, "1:Card_Fire"), nullptr);
    EXPECT_EQ(records().GetActionData(10, "1:Card_Fire"), nullptr);
}

}  // namespace

}  // namespace akashic_record_test
