// The registry's akashic factory: rows, name, components, parts and
// animation, the move of a known id and the removal.
#include <gtest/gtest.h>

#include "GameObject/Objects/CAkashicObject.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Physics/vHavokCharacterController.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_AKASHIC_PARTS.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace regtest {
namespace {

// Seeds a small set of linked tables for the tests below: card 500 points at parts rows 11 and 12
// and at two name texts, while part id 99 and the part id 98 of card 501 are deliberately left
// without a row.
class AkashicCreation : public RegistryTest {
protected:
    // The base set-up has to run first, because the rows are loaded on top of what it prepares and
    // every test here then reads the same cards.
    void SetUp() override {
        RegistryTest::SetUp();
        TB_AKASHIC_RECORDS card{}, broken{};
        // Each column its own value: the name text and the group key, the
        // icon image and the figure's effect name differ.
        card.key = 500, card.nameTextId = 7001, card.groupKey = 7002, card.imageName = L"Icon_Wolf", card.effectName = L"Card_Wolf";
        // Only 11 and 12 get a parts row further down, so this one card covers a main part, an
        // attached part and a part that cannot be found.
        card.partsId = 11, card.partsId2 = 12, card.partsId3 = 99;
        broken.key = 501, broken.partsId = 98;  // parts row missing
        LoadRows<TB_AKASHIC_RECORDS>("tb_Akashic_Records", {card, broken});
        TB_AKASHIC_PARTS main{}, second{};
        main.key = 11, main.modelName = L"Akashic/Wolf.model", main.animationName = L"Akashic/Wolf";
        second.key = 12, second.modelName = L"Akashic/Wolf_Tail.model";
        LoadRows<TB_AKASHIC_PARTS>("tb_Akashic_Parts", {main, second});
        TB_UI_STRING name{}, group{};
        name.key = 7001, name.text = L"Spirit Wolf";
        group.key = 7002, group.text = L"Wolf Pack";
        LoadRows<TB_UI_STRING>("tb_UI_String", {name, group});
    }
};

TEST_F(AkashicCreation, ACardBecomesARegisteredFigure) {
    CAkashicObject* figure = m_registry->CreateAkashicObject(hkvVec3(5, 6, 7), 900, 500, nullptr);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(m_registry->GetAkashicObject(900), figure);
    EXPECT_EQ(figure->GetID(), 900u);
    EXPECT_STREQ(figure->GetName(), "Spirit Wolf");
    EXPECT_NE(figure->GetRecordRow(), nullptr);
    EXPECT_EQ(figure->GetResourceIndex(), 500);
    EXPECT_FALSE(figure->IsCollisionEnable());
    EXPECT_EQ(figure->GetLightInfluenceBitmask(), 1u);
    // The main part is the figure's mesh; the second hangs on it as an
    // entity of its own; the third (no row) attaches nothing.
    EXPECT_STREQ(figure->GetMeshModelPath(), "Akashic/Wolf.model");
    EXPECT_STREQ(figure->GetMeshAnimPath(), "Akashic/Wolf");
    // The three parts columns land in base equip slots 3, 4 and 5 in order, so slot 3 holds part
    // 11. It has no entity of its own because its model is already the figure's mesh.
    const CItem* body = figure->GetEquip()->GetBaseEquipItem(3);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetID(), 11u);
    EXPECT_EQ(body->GetType(), 8);
    EXPECT_TRUE(body->IsDefault());
    EXPECT_FALSE(body->HasEntity());
    const CItem* tail = figure->GetEquip()->GetBaseEquipItem(4);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->GetID(), 12u);
    EXPECT_EQ(tail->GetType(), 6);
    EXPECT_STREQ(tail->GetModelPath(), "Akashic/Wolf_Tail.model");
    ASSERT_NE(tail->GetEntity(), nullptr);
    EXPECT_EQ(tail->GetEntity()->GetParent(), figure);
    const CItem* third = figure->GetEquip()->GetBaseEquipItem(5);
    ASSERT_NE(third, nullptr);
    // Slot 5 still returns an item for the missing part 99, so a caller must test IsValid and not
    // only the pointer.
    EXPECT_FALSE(third->IsValid());
    EXPECT_FALSE(third->HasEntity());
    // Both file names are built from the one animationName of the main part: "Akashic/Wolf" gives
    // "Akashic/Wolf.anim" and "Akashic/Wolf.vTransition".
    EXPECT_EQ(figure->GetAnimationFile(), "Akashic/Wolf.anim");
    EXPECT_EQ(figure->GetTransitionFile(), "Akashic/Wolf.vTransition");
    auto* particles = static_cast<VCharacterParticleComponent*>(
        figure->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    ASSERT_NE(particles, nullptr);
    // The path comes from effectName, not from imageName: "Card_Wolf" is put between "FXs\\" and
    // ".XML". A mix-up of the two columns would show "Icon_Wolf" here.
    EXPECT_STREQ(particles->GetEffectPath(), "FXs\\Card_Wolf.XML");
    EXPECT_EQ(particles->GetStartCount(), 1);
    EXPECT_NE(figure->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)), nullptr);
    // The figure switched to the card's entry of the akashic action data
    // (none loaded here: neither part found).
    EXPECT_EQ(figure->GetAkashicDataKey(), "500:Card_Wolf");
    EXPECT_FALSE(figure->HasAkashicActionData());
    EXPECT_FALSE(figure->HasAkashicParticleData());
}

TEST_F(AkashicCreation, AGivenNameWinsAndAnEmptyOneTakesTheCardText) {
    CAkashicObject* named = m_registry->CreateAkashicObject(hkvVec3(), 901, 500, "Rex");
    CAkashicObject* empty = m_registry->CreateAkashicObject(hkvVec3(), 902, 500, "");
    ASSERT_TRUE(named && empty);
    EXPECT_STREQ(named->GetName(), "Rex");
    EXPECT_STREQ(empty->GetName(), "Spirit Wolf");
}

TEST_F(AkashicCreation, MissingRowsGiveNullAndLeaveNoEntity) {
    // The count is taken before the failing calls, so an entity left behind by a half-finished
    // creation would show as a difference afterwards.
    const int entities = VisGame_cl::GetEntityCount();
    EXPECT_EQ(m_registry->CreateAkashicObject(hkvVec3(), 903, 999, nullptr), nullptr);
    // Card 501 does exist, but its main part 98 has no row, so creation fails at a later step than
    // for the unknown card 999.
    EXPECT_EQ(m_registry->CreateAkashicObject(hkvVec3(), 904, 501, nullptr), nullptr);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
    EXPECT_EQ(m_registry->GetAkashicObject(903), nullptr);
}

TEST_F(AkashicCreation, AKnownIdIsMovedNotMadeAgainAndDestroyRemovesIt) {
    CAkashicObject* figure = m_registry->CreateAkashicObject(hkvVec3(), 905, 500, nullptr);
    ASSERT_NE(figure, nullptr);
    const int entities = VisGame_cl::GetEntityCount();
    // The second call with id 905 returns the same pointer and only moves the figure from the
    // origin to x = 40; the unchanged entity count proves that no second one was made.
    EXPECT_EQ(m_registry->CreateAkashicObject(hkvVec3(40, 0, 0), 905, 500, nullptr), figure);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
    ASSERT_NE(figure->GetPhysicsControl(), nullptr);
    EXPECT_EQ(figure->GetPhysicsControl()->GetPosition(), hkvVec3(40, 0, 0));
    // Emptied so that the comparison below sees only what the removal itself writes to the
    // journal.
    m_journal.clear();
    EXPECT_TRUE(m_registry->DestroyAkashicObject(905));
    EXPECT_EQ(m_registry->GetAkashicObject(905), nullptr);
    // The skill lists forget it as a target first.
    EXPECT_EQ(m_journal, Journal{"RemoveTargetObject 905"});
    // The id is no longer registered after the first removal, so a repeated call reports false.
    EXPECT_FALSE(m_registry->DestroyAkashicObject(905));
}

}  // namespace
}  // namespace regtest
