// The akashic figure: its owner held by object id, the combo columns and
// the motion end that frees the owner's slot and asks for destruction.
#include <gtest/gtest.h>

#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Monster/CMonster.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"

namespace regtest {
namespace {

class AkashicObject : public RegistryTest {
protected:
    // An owner that has the figure in its first or second slot.
    CAkashicObject* Figure(CMoverEx* owner, std::uint32_t id, bool second) {
        auto* figure = Add<CAkashicObject>("CAkashicObject", id);
        static const CMoverEx::AkashicRecord record{};
        owner->SetAkashicRecord(second, &record, 1);
        owner->AdoptAkashicObject(*figure, second);
        return figure;
    }
};

TEST_F(AkashicObject, MotionOneOrNoneEndsItAndFreesOnlyItsOwnSlot) {
    auto* owner = Add<CMonster>("CMonster", 7);
    for (const bool second : {false, true}) {
        const std::uint32_t id = second ? 41 : 40;
        CAkashicObject* figure = Figure(owner, id, second);
        ASSERT_EQ(figure->GetOwner(), owner);
        const int before = m_registry->GetDestroyRequestCount();
        EXPECT_TRUE(figure->OnMotionEnd(second ? 1 : -1));
        EXPECT_EQ(owner->GetAkashicObject(second), 0u) << second;
        EXPECT_EQ(owner->GetAkashicRecord(second), nullptr) << second;
        EXPECT_EQ(m_registry->GetDestroyRequestCount(), before + 1);
    }
    // Any other next motion plays on; nothing is destroyed.
    CAkashicObject* figure = Figure(owner, 42, false);
    const int before = m_registry->GetDestroyRequestCount();
    EXPECT_TRUE(figure->OnMotionEnd(CMoverEx::MOTION_IDLE));
    EXPECT_EQ(owner->GetAkashicObject(false), 42u);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), before);
}

TEST_F(AkashicObject, AGoneOwnerCountsAsNone) {
    auto* owner = Add<CMonster>("CMonster", 8);
    CAkashicObject* figure = Figure(owner, 50, false);
    ASSERT_TRUE(m_registry->DestroyMonster(8));
    EXPECT_EQ(figure->GetOwner(), nullptr);
    // The end still asks for destruction.
    const int before = m_registry->GetDestroyRequestCount();
    EXPECT_TRUE(figure->OnMotionEnd(-1));
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), before + 1);
}

TEST_F(AkashicObject, BothComboColumnsMustBeOne) {
    auto* figure = Add<CAkashicObject>("CAkashicObject", 60);
    EXPECT_FALSE(figure->AddsToOwnerCombo());
    struct Case {
        std::uint8_t a, b;
        bool adds;
    };
    for (const Case& c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}, Case{2, 1, false}}) {
        TB_AKASHIC_RECORDS row{};
        row.kind = c.a, row.f21 = c.b;
        figure->SetRecordRow(&row);
        EXPECT_EQ(figure->AddsToOwnerCombo(), c.adds) << int(c.a) << " " << int(c.b);
    }
    figure->SetRecordRow(nullptr);
}

}  // namespace
}  // namespace regtest
