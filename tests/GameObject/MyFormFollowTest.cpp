// The local player driving a monster form stays where the form goes: each
// think puts the player at the form's position while the held key walks
// the form on.
#include <gtest/gtest.h>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "MyPlayerFixture.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"

namespace regtest::my_form_follow_test {
namespace {

constexpr int kWolfForm = 401;
constexpr std::uint32_t kWolfObject = 8801;

class MyFormFollow : public MyPlayerWireTest {
protected:
    void LoadWolf() {
        TB_MONSTER_PARTS parts{};
        parts.key = 8;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER row{};
        row.key = kWolfForm;
        row.resourceName = L"MOB_Wolf";
        row.partsId = 8;
        row.scale = 1.0f;
        row.physicsRadius = 30;
        row.physicsHeight = 180;
        LoadRows<TB_MONSTER>("tb_Monster", {row});
    }
};

TEST_F(MyFormFollow, ThePlayerStaysWhereTheDrivenFormGoes) {
    LoadWolf();
    me->SetMonsterForm(hkvVec3(), kWolfObject, kWolfForm, 1.0f, 0.2f, nullptr, true);
    CMonster* form = me->GetMonsterForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->IsLocalControl());
    KeyDown(kW);
    for (int i = 0; i < 60; ++i) Frame();
    KeyUp(kW);
    Frame();
    ASSERT_GT(form->GetPosition().y, 1.0f) << "the form walked";
    EXPECT_EQ(me->GetPosition(), form->GetPosition());
}

}  // namespace
}  // namespace regtest::my_form_follow_test
