// The local player's skill lengths: the first animation, the middle (the
// row's fixed middle time, else the middle animation) and the last
// animation, from the player's animation catalogue; the skill chain's
// navigation entries last that long and two seconds more.
#include "Combat/QuickSlotFixture.h"
#include "Engine/VAnimationEntity.h"
#include "Support/TestSupport.h"

namespace {

using qmtest::SkillRow;

class SkillDuration : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        auto anims = std::make_shared<VAnimationSet>();
        anims->RegisterAnimInfo(200, 70, 0, "Start", 1, 0.4f);
        anims->RegisterAnimInfo(201, 71, 0, "Loop", 1, 3.0f);
        anims->RegisterAnimInfo(202, 72, 0, "Finish", 1, 0.75f);
        player().GetAnimEntity().SetAnimationSet(anims);
    }
    static TB_SKILL Row(std::uint32_t id, const wchar_t* first, const wchar_t* middle, const wchar_t* last,
                        std::uint32_t fixedMiddleMs) {
        TB_SKILL row = SkillRow({.id = id, .startAnim = first});
        row.phaseAnims[1] = middle;
        row.phaseAnims[2] = last;
        row.fixedMiddleTimeMs = fixedMiddleMs;
        return row;
    }
};

TEST_F(SkillDuration, FirstMiddleAndLastAnimationOrTheFixedMiddleTime) {
    struct Case {
        const char* what;
        TB_SKILL row;
        float seconds;
    };
    const Case cases[] = {
        {"three animations", Row(1, L"Start", L"Loop", L"Finish", 0), 0.4f + 3.0f + 0.75f},
        {"a fixed middle time replaces the middle animation", Row(2, L"Start", L"Loop", L"Finish", 500),
         0.4f + 0.5f + 0.75f},
        {"a missing animation adds nothing", Row(3, L"Start", L"Missing", L"", 0), 0.4f},
        {"no animation named", Row(4, L"", L"", L"", 0), 0.0f},
    };
    std::vector<TB_SKILL> rows;
    for (const Case& c : cases) rows.push_back(c.row);
    qmtest::LoadTableRows<TB_SKILL>(rows);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(player().GetSkillDuration(static_cast<int>(c.row.key)), c.seconds) << c.what;
    EXPECT_EQ(player().GetSkillDuration(99), 0.0f) << "a skill without a row";
    player().GetAnimEntity().SetAnimationSet(nullptr);
    EXPECT_FLOAT_EQ(player().GetSkillDuration(2), 0.5f) << "no catalogue: the fixed middle time alone";
}

}  // namespace
