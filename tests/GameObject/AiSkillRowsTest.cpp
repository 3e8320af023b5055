// The AI's skill rows read from the skill table through the named skill
// columns; a row set by hand wins, and a table loaded again is read anew.
#include <gtest/gtest.h>

#include "GameObject/Monster/CAi.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

class AiSkillRows : public RegistryTest {
protected:
    void TearDown() override {
        AiSkillTable::Clear();
        RegistryTest::TearDown();
    }
    static TB_SKILL Bite(std::uint16_t rangeMax) {
        TB_SKILL row{};
        row.key = 9001;
        row.type = 3;      // skill type
        row.knockedDown = 1;      // knocked-down flag
        row.rangeMin = 40;     // use range
        row.rangeMax = rangeMax;
        row.facingTolerance = 15;     // facing tolerance
        row.turnMode = 1;      // turn at once
        row.coolTimeMs = 1500;   // cool-down, ms
        row.coolGroup = 7;      // cool-down group
        row.globalCoolTimeMs = 250;    // global delay, ms
        return row;
    }
};

TEST_F(AiSkillRows, ReadFromTheSkillTableByColumn) {
    LoadRows<TB_SKILL>("tb_Skill", {Bite(300)});
    const AiSkillRow* row = AiSkillTable::Find(9001);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 9001u);
    EXPECT_EQ(row->skillType, 3);
    EXPECT_EQ(row->hitType, 2) << "a knocked-down skill row hits with type 2";
    EXPECT_EQ(row->rangeMin, 40);
    EXPECT_EQ(row->rangeMax, 300);
    EXPECT_EQ(row->facingTolerance, 15);
    EXPECT_EQ(row->turnMode, 1);
    EXPECT_EQ(row->coolDownMs, 1500u);
    EXPECT_EQ(row->coolDownGroup, 7u);
    EXPECT_EQ(row->globalDelayMs, 250);
    EXPECT_EQ(AiSkillTable::Find(9002), nullptr);

    // The table loaded again with another range: read anew.
    LoadRows<TB_SKILL>("tb_Skill", {Bite(500)});
    EXPECT_EQ(AiSkillTable::Find(9001)->rangeMax, 500);

    // A row set by hand wins over the table's.
    AiSkillRow own;
    own.id = 9001;
    own.rangeMax = 77;
    AiSkillTable::Set(own);
    EXPECT_EQ(AiSkillTable::Find(9001)->rangeMax, 77);
    AiSkillTable::Clear();
    EXPECT_EQ(AiSkillTable::Find(9001)->rangeMax, 500);
}

}  // namespace
}  // namespace regtest
