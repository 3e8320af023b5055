// The local player dressed from its character record: which entries become
// equipped items in which slots, what a record entry without a table row
// leaves, and the stance the record's world gives (battle in a maze, except
// maze kind 6; unchanged elsewhere). Sample tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlugin/CItem.h"
#include "MyPlayerFixture.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Support/TestPaths.h"

namespace regtest {
namespace {

constexpr std::uint32_t kTestWeapon = 111000001;  // the sample's class-1 weapon
constexpr std::uint32_t kUpperItem = 30008;       // a sample item of slot 8
constexpr std::uint32_t kHeadItem = 30003;        // a sample item of slot 3
constexpr std::uint32_t kUnknownItem = 99999;     // no tb_Item row

struct DressCase {
    const char* name;
    std::uint32_t weapon;
    std::vector<std::pair<int, std::uint32_t>> entries;  // equipment entry, item id
    bool inMaze;
    std::uint8_t mazeKind;
    int equipped;                                        // the answer
    std::vector<std::pair<int, std::uint32_t>> slots;    // slot, item id (0: empty)
    bool battle;
};

class CharInfoEquipment : public MyPlayerTest, public ::testing::WithParamInterface<DressCase> {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    }
    void TearDown() override {
        for (int slot = 0; slot < 18; ++slot) me->GetEquip()->ClearEquipItem(slot);
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        MyPlayerTest::TearDown();
    }
};

TEST_P(CharInfoEquipment, TheRecordDressesThePlayer) {
    const DressCase& c = GetParam();
    STMyCharInfoEx record;
    record.Clear();
    record.objectId = kMe;
    record.points.current[0] = record.points.maximum[0] = 100;
    record.slot0ItemId = c.weapon;
    for (const auto& [entry, id] : c.entries) record.equipment[entry].itemId = id;
    g_bInMaze = c.inMaze ? 1 : 0;
    g_nCurrentMazeKind = c.mazeKind;
    me->ApplyCharInfo(record);

    EXPECT_EQ(me->ApplyCharInfoEquipment(record), c.equipped) << c.name;
    for (const auto& [slot, id] : c.slots) {
        const CItem* item = me->GetEquip()->GetEquipItem(slot);
        EXPECT_EQ(item && item->IsValid() ? item->GetID() : 0u, id) << c.name << " slot " << slot;
    }
    EXPECT_EQ(me->IsBattleStance(), c.battle) << c.name;
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Records, CharInfoEquipment, ::testing::Values(
    DressCase{"weapon in a maze", kTestWeapon, {}, true, 3, 1, {{0, kTestWeapon}, {1, 0}}, true},
    DressCase{"entries go to their slots", kTestWeapon, {{6, kUpperItem}, {1, kHeadItem}}, true, 3, 3,
              {{0, kTestWeapon}, {8, kUpperItem}, {3, kHeadItem}, {2, 0}}, true},
    DressCase{"an item without a row is skipped", kUnknownItem, {{6, kUnknownItem}}, true, 3, 0,
              {{0, 0}, {8, 0}}, true},
    DressCase{"no weapon", STCharInfo::kNoItem, {}, true, 3, 0, {{0, 0}}, true},
    DressCase{"outside a maze the stance stays", kTestWeapon, {}, false, 0, 1, {{0, kTestWeapon}}, false},
    DressCase{"maze kind 6 is not fought in", kTestWeapon, {}, true, 6, 1, {{0, kTestWeapon}}, false}),
    [](const ::testing::TestParamInfo<DressCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });
// clang-format on

TEST_F(MyPlayerTest, ARecordEntryWithoutARowIsLoggedAndKeepsTheSlot) {
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    STMyCharInfoEx record;
    record.Clear();
    record.objectId = kMe;
    record.slot0ItemId = kUnknownItem;
    EXPECT_EQ(me->ApplyCharInfoEquipment(record), 0);
    EXPECT_EQ(LogLinesWith("ApplyCharInfoEquipment>> item 99999 of slot 0 has no row").size(), 1u);
    EXPECT_FALSE(me->GetEquip()->IsEquip(0));
}

}  // namespace
}  // namespace regtest
