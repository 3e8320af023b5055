// The akashic action data of the class slots over a data directory of its
// own: three classes in tb_Character_Info, the effect and trigger files of
// classes 2 and 3 (class 1's effect file missing), loaded as start-up does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/AkashicRecordManager.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"

namespace akashic_record_test {

namespace {

TB_CHARACTER_INFO ClassRow(std::uint16_t key, const wchar_t* stem) {
    TB_CHARACTER_INFO row{};
    row.key = key;
    row.effectFolder = stem;
    return row;
}

std::string EffectFile(const char* sequence, const char* particle) {
    return std::string("<effects>\n  <sequence name=\"") + sequence + "\">\n    <particle file=\"" + particle +
           "\" bone=\"Bip01 R Hand\" delay=\"0.5\"/>\n  </sequence>\n</effects>\n";
}

class AkashicRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(dir.path().c_str()));
        VisResourceSystem_cl::Reset();
        RegisterGameResourceManagers();
        CDebugLog::ClearAll();
        qmtest::LoadTableRows<TB_CHARACTER_INFO>(
            {ClassRow(1000, L"Sentinel"), ClassRow(2000, L"Ranger"), ClassRow(3000, L"Mystic")});
        std::filesystem::create_directories(dir / "Character/ActionData");
        trigger = NewActionTrigger(9);
        const AkashicFileEntry entries[] = {{"Card_Fire", {trigger}}};
        for (const char* stem : {"Sentinel", "Ranger", "Mystic"})
            qmtest::WriteFile(dir / (std::string("Character/ActionData/") + stem + "_Akashic.adf"),
                              WriteAkashicFile(150, entries));
        qmtest::WriteFile(dir / "Character/ActionData/Ranger_AkashicFX.XML", EffectFile("1:Card_Fire", "FX/Fire.xwfx"));
        qmtest::WriteFile(dir / "Character/ActionData/Mystic_AkashicFX.XML", EffectFile("1:Card_Ice", "FX/Ice.xwfx"));
    }
    void TearDown() override {
        records().Release();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveAllDataDirectories();
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        trigger->Release();
    }
    static AkashicRecordManager& records() { return AkashicRecordManager::GetInstance(); }

    qmtest::TempDir dir;
    ActionTrigger* trigger = nullptr;
};

TEST_F(AkashicRecordTest, AMissingEffectFileOfOneClassLeavesTheOthersLoadedAndInitFalse) {
    EXPECT_FALSE(records().Init());
    // Class 1: no effect data; its trigger file is still taken.
    EXPECT_EQ(records().GetParticleData(1, "1:Card_Fire"), nullptr);
    EXPECT_NE(records().GetActionData(1, "card_fire"), nullptr);
    // Classes 2 and 3 loaded both files.
    const auto* fire = records().GetParticleData(2, "1:Card_Fire");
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
    EXPECT_EQ(records().GetActionData(2, "Card_Ice"), nullptr);
}

TEST_F(AkashicRecordTest, SlotsOutsideTheTableOrWithoutDataGiveNull) {
    ASSERT_TRUE(records().LoadSlot(2));
    for (int slot : {-1, 10, 11}) {
        EXPECT_EQ(records().GetParticleData(slot, "1:Card_Fire"), nullptr) << slot;
        EXPECT_EQ(records().GetActionData(slot, "Card_Fire"), nullptr) << slot;
        EXPECT_FALSE(records().LoadSlot(slot)) << slot;
    }
    EXPECT_EQ(records().GetActionData(5, "Card_Fire"), nullptr) << "a slot never loaded";
    EXPECT_FALSE(records().LoadSlot(4)) << "no class row";
    EXPECT_EQ(records().GetParticleData(2, nullptr), nullptr);
    // Release empties every slot.
    records().Release();
    EXPECT_EQ(records().GetParticleData(2, "1:Card_Fire"), nullptr);
    EXPECT_FALSE(records().HasActionResource(2));
}

TEST_F(AkashicRecordTest, WithoutTheResourceManagerASlotFails) {
    UnregisterGameResourceManagers();
    EXPECT_FALSE(records().LoadSlot(2));
    EXPECT_NE(records().GetParticleData(2, "1:Card_Fire"), nullptr) << "the effect file was read";
    EXPECT_FALSE(records().HasActionResource(2));
    RegisterGameResourceManagers();
}

}  // namespace

}  // namespace akashic_record_test
