// Player equipment and base parts: building parts, putting on and taking
// off, covered slots, the post-effect registrations around a change, the
// furniture stash, costume sets.
#include <gtest/gtest.h>

#include "GamePlugin/GamePlugin.h"
#include "PlayerFixture.h"
#include "Support/ActionTriggerSupport.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_ITEM_MODEL.h"

namespace regtest {
namespace {

TEST_F(PlayerTest, BasePartsFromPartsKeys) {
    CPlayer* player = NewPlayer(1);
    CItem* hair = player->ChangePartsBaseEquip(kHairPart, 1, 12);
    ASSERT_NE(hair, nullptr);
    EXPECT_STREQ(hair->GetModelPath(), "Character\\PC_Blade\\Hair.model");
    EXPECT_EQ(hair->GetModelParts(), 1);
    EXPECT_TRUE(hair->IsDefault());
    EXPECT_TRUE(hair->HasEntity());
    // Parts id 0 clears the part and returns it.
    EXPECT_EQ(player->ChangePartsBaseEquip(0, 1, 12), hair);
    EXPECT_FALSE(hair->IsValid());
    EXPECT_FALSE(hair->HasEntity());
    // A key without a row is logged; the part keeps what it had.
    CItem* face = player->ChangePartsBaseEquip(kFacePart, 2, 13);
    EXPECT_EQ(player->ChangePartsBaseEquip(4242, 2, 13), nullptr);
    EXPECT_EQ(LogLinesWith("ChangePartsBaseEquip>> Wrong parts id : 4242 (2)").size(), 1u);
    EXPECT_EQ(face->GetID(), kFacePart);
}

TEST_F(PlayerTest, UpperBodyMeshFlagByPlace) {
    CPlayer* player = NewPlayer(1);
    for (std::uint8_t place : {0, 1, 2, 3}) {
        g_nPlaceKind = place;
        player->ChangePartsBaseEquip(kUpperPart, 3, 8);
        EXPECT_EQ(player->GetMeshFlag(), place == 3 ? 0 : 1) << int(place);
        EXPECT_STREQ(player->GetMeshAnimPath(), "Character\\PC_Blade\\Blade.anim");
    }
}

TEST_F(PlayerTest, HeadItemHidesTheHairWhenShown) {
    CPlayer* player = NewPlayer(1);
    player->ChangePartsBaseEquip(kHairPart, 1, 12);
    ASSERT_EQ(player->EquipChange(Item(kHeadItem, 3), 0, 3), 1);
    player->ResumePostEffects();
    player->SetVisibleEquipItem(true);
    EXPECT_FALSE(player->GetEquip()->GetBaseEquipItem(1)->IsEntityShown());
    EXPECT_TRUE(player->GetEquip()->GetEquipItem(3)->IsEntityShown());
}

TEST_F(PlayerTest, TakingOffTheUpperBodyRebuildsTheDefault) {
    CPlayer* player = NewPlayer(1);
    player->GetEquip()->GetBaseEquipItem(3)->Clear();
    ASSERT_EQ(player->EquipChange(Item(kOnePiece, 8), 0, 8), 1);
    ASSERT_EQ(player->EquipChange(nullptr, 0, 8), 1);
    EXPECT_EQ(player->GetEquip()->GetBaseEquipItem(3)->GetID(), kUpperPart);
    EXPECT_FALSE(player->GetEquip()->IsEquip(8));
    EXPECT_EQ(player->GetPostEffectFlags() & 0x30000, 0x30000);
}

TEST_F(PlayerTest, RefusedItemLeavesTheSlotUnchanged) {
    CPlayer* player = NewPlayer(1);
    ASSERT_EQ(player->EquipChange(Item(kHeadItem, 3), 0, 3), 1);
    CItem* worn = player->GetEquip()->GetEquipItem(3);
    EXPECT_EQ(player->EquipChange(Item(kNoRowItem, 3), 0, 3), 0);
    EXPECT_EQ(player->GetEquip()->GetEquipItem(3), worn);
    EXPECT_EQ(worn->GetID(), kHeadItem);
    EXPECT_EQ(player->EquipChange(Item(kHeadItem, 18), 0, 18), 0);  // no such slot
}

// The trajectory events of a player's action turn its weapon's trails on
// and off: index 0 the first trail, any other the second; no weapon, no trail.
TEST_F(PlayerTest, TrajectoryEventsSwitchTheWeaponsTrails) {
    CPlayer* player = NewPlayer(7);
    auto run = [player](std::uint8_t kind, std::uint8_t index) {
        VSmartPtr<ActionTrigger> trigger =
            qmtest::MakeTrigger<TrajectoryTrigger>(0, 1, [index](auto& t) { t.value1 = index; });
        tagACTION_BUFFER entry = qmtest::EntryWith(kind, trigger.GetPtr());
        player->ActionBufferProcess(entry);
    };
    AppearanceJournal::Clear();
    run(12, 1);
    EXPECT_TRUE(Appearance("WeaponTrajectory").empty());
    ASSERT_TRUE(player->GetEquip()->AdoptEquipItem(0, Item(kHeadItem, 0)));
    run(12, 1);
    run(12, 0);
    run(13, 2);
    EXPECT_EQ(Appearance("WeaponTrajectory"),
              (std::vector<std::string>{"WeaponTrajectory 7 component 1 active 1",
                                        "WeaponTrajectory 7 component 0 active 1",
                                        "WeaponTrajectory 7 component 1 active 0"}));
    player->GetEquip()->ClearEquipItem(0);
}

TEST_F(PlayerTest, TwoSuspendsSaveTheRegistrationsOnce) {
    CPlayer* player = NewPlayer(1);
    auto& scene = VGamePlugInSceneManager::GetInstance();
    scene.AddMotionBlurMover(1, 1.0f, 0.5f);
    scene.AddCustomRimLightingMover(1, {0.25f, 0.75f, 3.0f, 4.0f});
    scene.AddFakeHDRMover(1);
    AppearanceJournal::Clear();
    player->SuspendPostEffects();
    player->SuspendPostEffects();
    EXPECT_EQ(player->GetPostEffectFlags(), 0x1 | 0x2 | 0x4 | 0x8);
    EXPECT_EQ(Appearance("RemoveMotionBlurMover").size(), 1u);
    EXPECT_FALSE(scene.HasMotionBlur(1));
    player->ResumePostEffects();
    EXPECT_EQ(player->GetPostEffectFlags(), 0);
    EXPECT_TRUE(scene.HasMotionBlur(1));
    EXPECT_TRUE(scene.HasFakeHDR(1));
    EXPECT_EQ(Appearance("AddCustomRimLightingMover 1 0.25 0.75 3 4").size(), 1u);
    AppearanceJournal::Clear();
    player->ResumePostEffects();  // without a suspension: nothing
    EXPECT_TRUE(AppearanceJournal::Lines().empty());
    scene.RemoveMotionBlurMover(1), scene.RemoveFakeHDRMover(1), scene.RemoveCustomRimLightingMover(1);
}

TEST_F(PlayerTest, FurnitureStashTakesSlot5ButNotTheHair) {
    CPlayer* player = NewPlayer(1);
    player->SetFurnitureHidesEquipment(true);
    ASSERT_EQ(player->EquipChange(Item(kGloves, 5), 0, 5), 1);
    EXPECT_FALSE(player->GetEquip()->IsEquip(5));
    EXPECT_EQ(player->GetStashedEquip(5).itemId, kGloves);
    ASSERT_EQ(player->EquipChange(Item(kHairItem, 12), 0, 12), 1);
    EXPECT_TRUE(player->GetEquip()->IsEquip(12));
    EXPECT_TRUE(player->GetStashedEquip(12).IsEmpty());
    // Taking slot 5 off clears its record only.
    ASSERT_EQ(player->EquipChange(nullptr, 0, 5), 1);
    EXPECT_TRUE(player->GetStashedEquip(5).IsEmpty());
}

TEST_F(PlayerTest, CostumeSetTiersByPiecesWorn) {
    CPlayer* player = NewPlayer(1);
    player->SetFurnitureHidesEquipment(false);
    ASSERT_EQ(player->EquipChange(Item(kOnePiece, 8), 0, 8), 1);
    ASSERT_EQ(player->EquipChange(Item(kGloves, 5), 0, 5), 1);
    ASSERT_EQ(player->EquipChange(Item(5006, 6), 0, 6), 1);
    player->ResumePostEffects();
    std::vector<std::uint32_t> effects;
    player->GetActiveCostumeSets(effects);
    EXPECT_EQ(effects, std::vector<std::uint32_t>{7001});  // three pieces: tier (2, A) only
}

TEST_F(PlayerTest, FindEquipItemFollowsCoveredSlots) {
    CPlayer* player = NewPlayer(1);
    ASSERT_EQ(player->EquipChange(Item(kOnePiece, 15), 0, 15), 1);  // a one-piece worn as lower body covers 8
    EXPECT_EQ(player->FindEquipItem(20), nullptr);
    CItem* onePiece = player->GetEquip()->GetEquipItem(15);
    EXPECT_EQ(player->FindEquipItem(8), onePiece);
    EXPECT_EQ(player->FindEquipItem(15), onePiece);
    EXPECT_EQ(player->FindEquipItem(4), nullptr);
    // Shown, the covered slot counts as worn through a fake-id item.
    player->ResumePostEffects();
    player->SetVisibleEquipItem(true);
    ASSERT_NE(player->GetEquip()->GetEquipItem(8), nullptr);
    EXPECT_TRUE(player->GetEquip()->GetEquipItem(8)->HasFakeID());
    EXPECT_FALSE(player->GetEquip()->GetBaseEquipItem(3)->IsEntityShown());
    EXPECT_EQ(player->FindEquipItem(8), onePiece);
}

TEST_F(PlayerTest, SlotAndBasePartRoles) {
    struct Case {
        int itemType;
        int basePart;
    };
    const Case cases[] = {{12, 1}, {13, 2}, {8, 3}, {6, 4}, {11, 5}, {15, 6}, {0, 255}, {7, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(CEquipItem::ItemTypeToBaseEquip(c.itemType), c.basePart) << c.itemType;
        if (c.basePart != 255) EXPECT_EQ(CEquipItem::BaseEquipToItemType(c.basePart), c.itemType);
    }
    EXPECT_EQ(CEquipItem::BaseEquipToItemType(0), 255);
    EXPECT_EQ(CEquipItem::BaseEquipToItemType(7), 255);
}

}  // namespace
}  // namespace regtest

namespace regtest {
namespace {

// Customisation: appearance keys to parts, textures and colours.
class PlayerCustomize : public PlayerTest {
protected:
    static constexpr std::uint32_t kHat = 5103;  // a head item whose model carries hair colours
    static constexpr int kEmptyLook = 24;        // an appearance row without parts or colour
    void SetUp() override {
        PlayerTest::SetUp();
        auto look = [](std::uint32_t key, std::uint16_t parts, std::uint16_t colour, std::uint8_t material = 0) {
            TB_APPEARANCE row{};
            row.key = key, row.parts = parts, row.colour = colour, row.hairMaterial = material;
            return row;
        };
        // The class default face (character info f40 = kFacePart) is also an appearance key here.
        LoadRows<TB_APPEARANCE>("tb_Appearance", {look(kFacePart, kFacePart, 0), look(21, kHairPart, 31, 0),
                                                  look(22, kHairPart, 32, 1), look(23, kFacePart, 0),
                                                  look(kEmptyLook, 0, 0)});
        auto colour = [](std::uint32_t key, std::uint8_t red) {
            TB_COLOR row{};
            row.key = key, row.channels[0] = red, row.channels[9] = 255;  // group 1 red; group 4 red
            return row;
        };
        LoadRows<TB_COLOR>("tb_Color", {colour(31, 51), colour(32, 102), colour(kHairItem, 255)});
        TB_ITEM hat{};
        hat.key = kHat, hat.modelId = 900, hat.slotMask = L"000100000000000000";
        TB_ITEM hair{};
        hair.key = kHairItem, hair.slotMask = L"000000000000100000";
        LoadRows<TB_ITEM>("tb_Item", {hat, hair});
        TB_ITEM_MODEL model{};
        model.key = 900, model.hairMaterial = 2;
        LoadRows<TB_ITEM_MODEL>("tb_item_model", {model});
        CMover::ClearMaterialColors();
    }
    void TearDown() override {
        CMover::ClearMaterialColors();
        PlayerTest::TearDown();
    }
};

TEST_F(PlayerCustomize, FaceFallsBackToTheClassDefault) {
    CPlayer* player = NewPlayer(1);
    player->GetEquip()->GetBaseEquipItem(2)->Clear();
    player->SetAppearanceKey(8, 4444);  // a face key without a row
    player->ChangeCustomizePart(0, 4, false);
    EXPECT_EQ(player->GetEquip()->GetBaseEquipItem(2)->GetID(), kFacePart);
}

// A given key whose row carries no parts or colour key for the kind falls
// back to the stored key of that kind, as a key without a row does.
TEST_F(PlayerCustomize, AGivenRowWithoutTheKindsKeyFallsBackToTheStoredKey) {
    CPlayer* player = NewPlayer(1);
    player->SetAppearanceKey(0, 21);
    player->SetAppearanceKey(1, 21);
    player->GetEquip()->GetBaseEquipItem(1)->Clear();
    player->ChangeCustomizePart(kEmptyLook, 0, false);
    EXPECT_EQ(player->GetEquip()->GetBaseEquipItem(1)->GetID(), kHairPart);
    player->ChangeCustomizePart(kEmptyLook, 1, false);
    EXPECT_EQ(player->GetHairColorID(), 31);
    // The face: a given row without parts and a face key without a row give
    // the class default.
    player->GetEquip()->GetBaseEquipItem(2)->Clear();
    player->SetAppearanceKey(8, 4444);
    player->ChangeCustomizePart(kEmptyLook, 4, false);
    EXPECT_EQ(player->GetEquip()->GetBaseEquipItem(2)->GetID(), kFacePart);
}

TEST_F(PlayerCustomize, HairStyleStaysHiddenUnderAHairItem) {
    CPlayer* player = NewPlayer(1);
    ASSERT_EQ(player->EquipChange(Item(kHairItem, 12), 0, 12), 1);
    player->ResumePostEffects();
    EXPECT_NE(player->ChangeHairStyle(kHairPart), nullptr);
    EXPECT_FALSE(player->GetEquip()->GetBaseEquipItem(1)->IsEntityShown());
    EXPECT_EQ(player->ChangeHairStyle(4242), nullptr);
}

TEST_F(PlayerCustomize, HairColourStoreFlagAndMaterialSource) {
    CPlayer* player = NewPlayer(1);
    player->SetAppearanceKey(1, 21);
    player->ChangeCustomizePart(21, 1, false);
    EXPECT_EQ(player->GetHairColorID(), 31);
    EXPECT_FLOAT_EQ(player->GetEquip()->GetHairColor(0).r, 51 / 255.0f);
    // Put on and taken off, a hair item's colour is not stored.
    player->ChangeHairColor(32, false, false, true);
    EXPECT_EQ(player->GetHairColorID(), 31);
    // A hat with a hair material: the material colours come from the hat's mesh.
    ASSERT_EQ(player->EquipChange(Item(kHat, 3), 0, 3), 1);
    player->ResumePostEffects();
    player->GetEquip()->GetEquipItem(3)->SetModelPath("Item\\Hat.model");
    CMover::SetMaterialColors("Item\\Hat.model", "materials", {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}, {0, 0, 0.5f, 1});
    AppearanceJournal::Clear();
    player->ChangeCustomizePart(21, 1, false);
    EXPECT_EQ(Appearance("GetMaterialColor2 1 Item\\Hat.model materials 1").size(), 1u);
    EXPECT_FLOAT_EQ(player->GetEquip()->GetHairColor(3).r, 0.5f);
    // Ignoring the hat, the override hair style's material byte decides (the base hair's mesh).
    player->SetAppearanceKey(4, 22);
    AppearanceJournal::Clear();
    player->ChangeCustomizePart(21, 1, true);
    EXPECT_EQ(Appearance("GetMaterialColor2 1 Item\\Hat.model").size(), 0u);
    EXPECT_EQ(Appearance("GetMaterialColor2 1").size(), 1u);
}

}  // namespace
}  // namespace regtest
