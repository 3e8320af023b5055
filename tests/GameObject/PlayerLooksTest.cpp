// Player looks: legwear, underwear and age textures on the body and the
// clothing, dye materials and which refreshes they start, and the weapon's
// overlap and blade surfaces and effects.
#include <gtest/gtest.h>

#include "GamePlugin/GamePlugin.h"
#include "PlayerFixture.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SUBMODEL.h"
#include "Table/Rows/TB_RESVFX.h"

namespace regtest::player_looks_test {
namespace {

// Loads small item, model, colour, dye and effect tables, then calls a player's appearance methods
// and checks what reaches the surfaces. SetUp loads the same rows before each test, and the ids
// below tie those rows to the calls. Tests make players with NewPlayer and place items through
// Wear, which skips the equipment change, or through EquipChange, which runs it. Results are read
// from the body, the equipment, the worn items and AppearanceJournal. The journal is shared static
// state, so a test clears it just before the calls whose entries it counts.
constexpr std::uint32_t kSocks = 6010, kSocksSet = 6011, kSocksNoModel = 6012, kSocksListed = 6013;
// kUnderwear and kNotUnderwear share model 110 and differ only in their classify, so a different
// outcome between them comes from the classify row and not from the textures.
constexpr std::uint32_t kUnderwear = 6020, kNotUnderwear = 6021, kShortSecond = 6022;
constexpr std::uint32_t kWeapon = 6030, kUpper = 6040, kClothing = 6041;
// kDyeZero does have a row, but its material name is "0", which the tests expect to switch no
// material.
constexpr std::uint16_t kDyeRed = 31, kDyeZero = 32;

class PlayerLooksTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        auto item = [](std::uint32_t key, std::uint32_t classify, std::uint32_t model, std::uint32_t subModel = 0) {
            TB_ITEM row{};
            row.key = key;
            row.classifyId = classify;
            row.subModelId = subModel;
            row.modelId = model;
            row.slotMask = L"000000000000000000";
            return row;
        };
        // kSocksSet has both model 100 and sub-model 300, so its texture depends on the index
        // passed with it. Model 0, used by kSocksNoModel, kUpper and kClothing, has no row in the
        // model table.
        LoadRows<TB_ITEM>("tb_Item", {item(kSocks, 10, 100), item(kSocksSet, 10, 100, 300), item(kSocksNoModel, 10, 0),
                                      item(kSocksListed, 10, 101), item(kUnderwear, 16, 110),
                                      item(kNotUnderwear, 17, 110), item(kShortSecond, 16, 111),
                                      item(kWeapon, 1, 120), item(kUpper, 8, 0), item(kClothing, 11, 0)});
        // The second name lands in animationPath; for underwear it is the upper texture, shown on
        // MT_TOP, while the first goes to MT_UNDER.
        auto model = [](std::uint32_t key, const wchar_t* first, const wchar_t* second,
                        std::array<std::uint16_t, 3> effects = {}) {
            TB_ITEM_MODEL row{};
            row.key = key;
            row.modelPath = first;
            row.animationPath = second;
            row.effectIds[0] = effects[0], row.effectIds[1] = effects[1], row.effectIds[2] = effects[2];
            return row;
        };
        // The second name "0x" is longer than the plain "0" used elsewhere, so it covers a name
        // that merely starts with 0. The weapon's effects 501, 0 and 502 mix an id with a row, an
        // empty entry and an id without a row.
        LoadRows<TB_ITEM_MODEL>("tb_item_model",
                                {model(100, L"Textures\\Sock_A", L"0"), model(101, L"Textures\\Sock_B", L"0"),
                                 model(110, L"Textures\\Under_L", L"Textures\\Under_U"), model(111, L"Textures\\U2", L"0x"),
                                 model(120, L"Weapon", L"0", {501, 0, 502})});
        // Index 1 leads from kSocksSet through row 300 to kSocksListed, then to model 101 and
        // Sock_B. The other members stay zero from the braces, which gives index 4 its case
        // without an item.
        TB_ITEM_SUBMODEL sub{};
        sub.key = 300;
        sub.memberItem1 = kSocksListed;
        LoadRows<TB_ITEM_SUBMODEL>("tb_Item_SubModel", {sub});
        auto classify = [](std::uint32_t key, std::uint8_t type) {
            TB_ITEM_CLASSIFY row{};
            row.key = key;
            row.itemKind = type;
            return row;
        };
        LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {classify(16, 16), classify(17, 5)});
        // Colour rows are keyed by item id. Only kSocks has one, so other legwear in these tests
        // is expected to get opaque black.
        TB_COLOR colour{};
        colour.key = kSocks;
        colour.channels[0] = 255, colour.channels[1] = 0, colour.channels[2] = 51, colour.channels[3] = 255;
        LoadRows<TB_COLOR>("tb_Color", {colour});
        auto dye = [](std::uint16_t key, const wchar_t* material) {
            TB_DYE row{};
            row.key = key;
            row.materialName = material;
            return row;
        };
        LoadRows<TB_DYE>("tb_Dye", {dye(kDyeRed, L"MT_Cloth_Red"), dye(kDyeZero, L"0")});
        // Only effect 501 gets a row, so the weapon can end up with one attached effect at most.
        TB_RESVFX vfx{};
        vfx.key = 501;
        vfx.effectName = L"Weapon_Bone01";
        vfx.attach = 1;
        vfx.looping = 1;  // a lasting effect: the item keeps its handle
        LoadRows<TB_RESVFX>("tb_ResVFX", {vfx});
    }
    // Puts an item in the slot without the equipment change around it.
    CItem* Wear(CPlayer* player, std::uint32_t id, int slot, std::uint32_t dye = 0) {
        auto item = Item(id, slot);
        item->SetDyeID(dye);
        CItem* placed = item.get();
        player->GetEquip()->AdoptEquipItem(slot, std::move(item));
        return placed;
    }
};

TEST_F(PlayerLooksTest, SocksOfNoItemPutTheAlphaBlackTexture) {
    CPlayer* player = NewPlayer(1);
    // Real legwear goes on first, so the next call has a stored id, a texture and a colour to
    // replace.
    player->ChangeSocks(kSocks, 0);
    player->ChangeSocks(0, 0);
    EXPECT_EQ(player->GetSocks(), std::make_pair(0, 0));
    const CEquipItem* equip = player->GetEquip();
    EXPECT_STREQ(equip->GetSocksTexture(), "Textures\\AlphaBlack.dds");
    EXPECT_EQ(equip->GetSocksColour(), (CEquipItem::Colour{0, 0, 0, 1}));
    const MeshSurfaces& body = player->GetBodySurfaces();
    EXPECT_EQ(body.GetTexture("MT_SOCK"), "Textures\\AlphaBlack.dds");
    EXPECT_EQ(body.GetTexture("MT_AGE"), "Textures\\AgeTextures.dds");
    EXPECT_EQ(body.GetTexture2("MT_AGE"), "Textures\\AgeTextures.dds");
}

TEST_F(PlayerLooksTest, SocksTakeTheModelTextureAndTheItemColour) {
    struct Case {
        std::uint32_t item;
        int index;
        std::pair<int, int> stored;
        const char* texture;
        // Channels are bytes in the table and fractions here: 255 becomes 1.0 and 51 becomes 51 /
        // 255 = 0.2.
        CEquipItem::Colour colour;
    } cases[] = {
        {kSocks, 0, {int(kSocks), 0}, "Textures\\Sock_A.dds", {1.0f, 0.0f, 0.2f, 1.0f}},
        // Another index takes the model of the item the sub-model row lists.
        {kSocksSet, 1, {int(kSocksSet), 1}, "Textures\\Sock_B.dds", {0, 0, 0, 1}},
        // A listed index without an item leaves the texture empty.
        {kSocksSet, 4, {int(kSocksSet), 4}, "", {0, 0, 0, 1}},
        // No model row: the stored ids stay, the texture is empty.
        {kSocksNoModel, 0, {0, 0}, "", {0, 0, 0, 1}},
    };
    // The id is raised before use, giving players 11 to 14. A fresh player for each case keeps one
    // case's texture from passing as the result of the next.
    std::uint32_t id = 10;
    for (const Case& c : cases) {
        CPlayer* player = NewPlayer(++id);
        player->ChangeSocks(c.item, c.index);
        EXPECT_EQ(player->GetSocks(), c.stored) << c.item;
        EXPECT_STREQ(player->GetEquip()->GetSocksTexture(), c.texture) << c.item;
        EXPECT_EQ(player->GetBodySurfaces().GetTexture("MT_SOCK"), c.texture) << c.item;
        const CEquipItem::Colour& got = player->GetEquip()->GetSocksColour();
        // Compared with a tolerance because 0.2 has no exact float form.
        EXPECT_NEAR(got.r, c.colour.r, 1e-6) << c.item;
        EXPECT_NEAR(got.b, c.colour.b, 1e-6) << c.item;
        EXPECT_NEAR(got.a, c.colour.a, 1e-6) << c.item;
    }
}

TEST_F(PlayerLooksTest, UnderwearOfAnotherClassifyChangesNothing) {
    CPlayer* player = NewPlayer(1);
    player->ChangeUnderwear(kUnderwear, 0);
    // Drops the entries of the accepted change, so the empty journal below speaks only for the
    // refused one.
    AppearanceJournal::Clear();
    player->ChangeUnderwear(kNotUnderwear, 0);
    EXPECT_EQ(player->GetUnderwear(), std::make_pair(int(kUnderwear), 0));
    EXPECT_TRUE(Appearance("ChangeTexture").empty());
    // Both items would give this same texture, so the stored id and the empty journal are what
    // prove the refusal.
    EXPECT_STREQ(player->GetEquip()->GetUpperUnderwearTexture(), "Textures\\Under_U.dds");
}

TEST_F(PlayerLooksTest, UnderwearTexturesAndTheirRemoval) {
    CPlayer* player = NewPlayer(1);
    // Gives the body its own first-layer textures. Underwear is drawn in the second layer, read
    // with GetTexture2, and taking it off must copy these names there.
    player->ChangeTexture(nullptr, "MT_UNDER", "Body_Under.dds");
    player->ChangeTexture(nullptr, "MT_TOP", "Body_Top.dds");
    player->ChangeUnderwear(kUnderwear, 0);
    EXPECT_EQ(player->GetBodySurfaces().GetTexture2("MT_UNDER"), "Textures\\Under_L.dds");
    EXPECT_EQ(player->GetBodySurfaces().GetTexture2("MT_TOP"), "Textures\\Under_U.dds");
    // A second name starting with the character 0 gives no upper texture.
    player->ChangeUnderwear(kShortSecond, 0);
    EXPECT_EQ(player->GetBodySurfaces().GetTexture2("MT_TOP"), "");
    // Taking it off puts the body's own diffuse textures back.
    player->ChangeUnderwear(0, 0);
    EXPECT_EQ(player->GetUnderwear(), std::make_pair(0, 0));
    EXPECT_EQ(player->GetBodySurfaces().GetTexture2("MT_UNDER"), "Body_Under.dds");
    EXPECT_EQ(player->GetBodySurfaces().GetTexture2("MT_TOP"), "Body_Top.dds");
}

TEST_F(PlayerLooksTest, RefreshesReachTheClothingAndTheBaseParts) {
    CPlayer* player = NewPlayer(1);
    CEquipItem* equip = player->GetEquip();
    // Sets up base part 3 so the last check can show that underwear also reaches a base part, not
    // just worn items.
    player->ChangePartsBaseEquip(kUpperPart, 3, 8);
    CItem* upper = Wear(player, kUpper, 8);
    // Adds a second entity to the upper item; the loop below expects it to receive the same
    // legwear and age textures as the item itself.
    upper->GenerateSubItem("Upper_2.model");
    CItem* clothing = Wear(player, kClothing, 11);
    player->ChangeSocks(kSocks, 0);
    player->ChangeUnderwear(kUnderwear, 0);
    player->RefreshSocksTextures();
    player->RefreshUnderwearTextures();
    for (const CItem* target : {upper, upper->GetSecondEntity()}) {
        EXPECT_EQ(target->GetSurfaces().GetTexture("MT_SOCK"), "Textures\\Sock_A.dds");
        EXPECT_EQ(target->GetSurfaces().GetTexture2("MT_AGE"), "Textures\\AgeTextures.dds");
    }
    EXPECT_EQ(upper->GetSurfaces().GetTexture2("MT_UNDER"), "Textures\\Under_L.dds");
    EXPECT_EQ(upper->GetSurfaces().GetTexture2("MT_TOP"), "Textures\\Under_U.dds");
    // Slot 11 takes the legwear but no age layer.
    EXPECT_EQ(clothing->GetSurfaces().GetTexture("MT_SOCK"), "Textures\\Sock_A.dds");
    EXPECT_EQ(clothing->GetSurfaces().GetTexture("MT_AGE"), "");
    EXPECT_EQ(equip->GetBaseEquipItem(3)->GetSurfaces().GetTexture2("MT_TOP"), "Textures\\Under_U.dds");
}

TEST_F(PlayerLooksTest, DyeRefreshesBySlot) {
    struct Case {
        int slot;
        // Whether a dye in this slot must start the legwear and the underwear refresh. Slot 3 is
        // the control that starts neither.
        bool socks, underwear;
    } cases[] = {{11, true, false}, {7, false, true}, {8, true, true}, {10, true, true}, {15, true, true},
                 {3, false, false}};
    for (const Case& c : cases) {
        CPlayer* player = NewPlayer(100 + c.slot);
        const std::string id = std::to_string(100 + c.slot);
        // The same item is worn in every case, so the slot alone decides which refreshes run.
        Wear(player, kClothing, c.slot);
        player->ChangeUnderwear(kUnderwear, 0);
        // ChangeUnderwear may write the very entries searched for below, so they are dropped
        // before the dye is applied.
        AppearanceJournal::Clear();
        player->ApplyDye(c.slot, "MT_Cloth", kDyeRed, false);
        EXPECT_EQ(player->GetChangedMaterial(c.slot), "MT_Cloth") << c.slot;
        // The player id is part of the entry, for example "ChangeTexture 108 body MT_SOCK" for
        // slot 8. The space after ChangeTexture keeps ChangeTexture2 entries out of the match.
        EXPECT_EQ(!Appearance("ChangeTexture " + id + " body MT_SOCK").empty(), c.socks) << c.slot;
        EXPECT_EQ(!Appearance("ChangeTexture2 " + id + " body MT_UNDER").empty(), c.underwear) << c.slot;
        EXPECT_EQ(player->GetEquip()->GetEquipItem(c.slot)->GetDyeID(), kDyeRed) << c.slot;
    }
}

TEST_F(PlayerLooksTest, DyePreviewLeavesTheItemsDye) {
    CPlayer* player = NewPlayer(1);
    // The item starts with dye 5, which differs from kDyeRed, so an overwritten dye would show.
    CItem* item = Wear(player, kClothing, 11, 5);
    player->ApplyDye(11, "MT_Cloth", kDyeRed, true);
    EXPECT_EQ(item->GetPreviewDyeID(), kDyeRed);
    EXPECT_EQ(item->GetDyeID(), 5u);
    // An empty slot still switches the material.
    player->ApplyDye(9, "MT_Ring", kDyeRed, false);
    EXPECT_EQ(player->GetChangedMaterial(9), "MT_Ring");
    // A slot outside the equipment does nothing.
    AppearanceJournal::Clear();
    player->ApplyDye(18, "MT_X", kDyeRed, false);
    player->ApplyDye(-1, "MT_X", kDyeRed, false);
    EXPECT_TRUE(Appearance("ChangeMaterial").empty());
}

TEST_F(PlayerLooksTest, DyeMaterialZeroStillMarksTheLegwear) {
    // Slot 9 is the control: it is the one slot here whose dye must not mark the legwear.
    for (int slot : {7, 8, 10, 11, 15, 9}) {
        CPlayer* player = NewPlayer(200 + slot);
        Wear(player, kClothing, slot, kDyeZero);
        // Post effects are suspended before the refresh so that the flag it raises can still be
        // read afterwards.
        player->SuspendPostEffects();
        player->RefreshDyeMaterials();
        EXPECT_EQ(player->GetChangedMaterial(slot), "") << slot;
        EXPECT_EQ((player->GetPostEffectFlags() & CPlayer::PE_SOCKS) != 0, slot != 9) << slot;
    }
    CPlayer* player = NewPlayer(300);
    Wear(player, kClothing, 4, kDyeRed);
    // Here the dye comes from the worn item itself: id 31 leads to its row and on to the material
    // name, with no ApplyDye call.
    player->RefreshDyeMaterials();
    EXPECT_EQ(player->GetChangedMaterial(4), "MT_Cloth_Red");
}

TEST_F(PlayerLooksTest, WeaponShownDuringTheStanceChangeLeavesSurfaceAndEffects) {
    CPlayer* player = NewPlayer(1);
    player->SetClass(4);
    CItem* weapon = Wear(player, kWeapon, 0);
    // Class 4 in motion 28 counts as the stance change; motion 1 below does not.
    player->SetCurMotion(28);
    player->SetWeaponShown(true);
    EXPECT_TRUE(player->GetBodySurfaces().IsSurfaceShown("MT_OVERLAP"));
    EXPECT_EQ(weapon->GetAttachItemEffectCount(), 0);
    // Outside the stance change the overlap goes and the effects come.
    player->SetCurMotion(1);
    // The same argument as before must still take effect, so the call may not be skipped just
    // because the weapon already counts as shown.
    player->SetWeaponShown(true);
    EXPECT_FALSE(player->GetBodySurfaces().IsSurfaceShown("MT_OVERLAP"));
    // Effect 502 has no resource row: it makes no effect and nothing is kept.
    ASSERT_EQ(weapon->GetAttachItemEffectCount(), 1);
    EXPECT_EQ(weapon->GetAttachedEffects()[0].bone, "Weapon_Bone01");
    player->SetWeaponShown(false);
    EXPECT_TRUE(player->GetBodySurfaces().IsSurfaceShown("MT_OVERLAP"));
    EXPECT_EQ(weapon->GetAttachItemEffectCount(), 0);
}

TEST_F(PlayerLooksTest, BladeSurfaceOnlyForItsClass) {
    CPlayer* player = NewPlayer(1);
    CItem* weapon = Wear(player, kWeapon, 0);
    // The class has not been set to 7 yet, so this call must be refused even though a weapon is
    // worn.
    player->ShowBladeSurface(1);
    EXPECT_FALSE(player->IsBladeShown());
    player->SetClass(7);
    player->ShowBladeSurface(1);
    EXPECT_TRUE(player->IsBladeShown());
    EXPECT_TRUE(weapon->GetSurfaces().IsSurfaceShown("MT_BLADE"));
    player->ShowBladeSurface(0);
    EXPECT_FALSE(weapon->GetSurfaces().IsSurfaceShown("MT_BLADE"));
    // Without a weapon nothing changes.
    player->GetEquip()->ClearEquipItem(0);
    player->ShowBladeSurface(1);
    EXPECT_FALSE(player->IsBladeShown());
}

TEST_F(PlayerLooksTest, EquipmentChangesApplyTheLegwearAndUnderwear) {
    CPlayer* player = NewPlayer(1);
    ASSERT_EQ(player->EquipChange(Item(kSocks, 10), 0, 10), 1);
    EXPECT_EQ(player->GetSocks(), std::make_pair(int(kSocks), 0));
    // A null item empties the slot, and the change must clear the stored legwear as well as put
    // the black texture on the body.
    ASSERT_EQ(player->EquipChange(nullptr, 0, 10), 1);
    EXPECT_EQ(player->GetSocks(), std::make_pair(0, 0));
    EXPECT_EQ(player->GetBodySurfaces().GetTexture("MT_SOCK"), "Textures\\AlphaBlack.dds");
}

}  // namespace
}  // namespace regtest::player_looks_test
