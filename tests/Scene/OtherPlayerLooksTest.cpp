// Another player in view whose equipment the server changes: what the parts
// change shows at its end (blends, dyes, the hit effect row, the damage
// motion), the class's upper part under a linked body piece, and the
// weapon's effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_HITVFX.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_RESVFX.h"

namespace other_player_looks_test {
namespace {

STItemInfo Item(std::int32_t id, std::int64_t serial) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = 1;
    item.durability = 100;
    return item;
}
STItemSlotInfo At(int type, int slot, const STItemInfo& item) {
    return {STItemPos{static_cast<std::uint8_t>(type), static_cast<std::uint16_t>(slot)}, item};
}
XPacket Message(std::uint8_t main, std::uint8_t sub, const STItemMoveBt& body) {
    XPacket m(main, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, body));
    return m;
}

// A weapon (part code 1, worn in slot 0) and two costume parts (part codes
// 11 and 14, worn in slots 2 and 5).
class OtherPlayerLooks : public playmsgtest::PlayMessagesTest {
protected:
    static constexpr std::uint32_t kWeapon = 5002, kOldWeapon = 5003, kHat = 5004, kBoots = 5005;
    void SetUp() override {
        PlayMessagesTest::SetUp();
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kWeapon, 80), ItemRow(kOldWeapon, 80), ItemRow(kHat, 82),
                                        ItemRow(kBoots, 85)});
        TB_ITEM_CLASSIFY weapon = ClassifyRow(80), hat = ClassifyRow(82), boots = ClassifyRow(85);
        weapon.equipSlot = 1, hat.equipSlot = 11, boots.equipSlot = 14;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, hat, boots});
        other = AddPlayer(playmsgtest::kOther, L"Rival", hkvVec3(260.0f, -90.0f, 0.0f));
        ASSERT_NE(other, nullptr);
    }
    void TearDown() override {
        AppearanceJournal::Enable(false);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        PlayMessagesTest::TearDown();
    }
    static TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify) {
        TB_ITEM r{};
        r.key = key;
        r.classifyId = classify;
        return r;
    }
    static TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t key) {
        TB_ITEM_CLASSIFY r{};
        r.key = key;
        return r;
    }
    std::uint32_t Worn(int slot) const {
        const CItem* item = other->GetEquip()->GetEquipItem(slot);
        return item && item->IsValid() ? item->GetID() : 0;
    }
    CPlayer* other = nullptr;
};

// The parts change a delivered equipment change runs ends in the player's
// resumption: blends in progress dropped, dyes put on again, the hit effect
// row chosen by the hit-effect stat and the upper-body damage motion ended.
TEST_F(OtherPlayerLooks, TheChangeEndsWithTheLooksRefreshed) {
    TB_DYE dye{};
    dye.key = 9;
    dye.materialName = L"MT_Dye_Red";
    qmtest::LoadTableRows<TB_DYE>({dye});
    TB_HITVFX classHit{}, statHit{};
    classHit.key = 101, statHit.key = 130;
    qmtest::LoadTableRows<TB_HITVFX>({classHit, statHit});
    TB_CHARACTER_INFO info{};
    info.key = 2000;
    info.hitEffectId = 101;
    other->ApplyCharacterInfoRow(&info);
    ASSERT_TRUE(other->GetHitVFXRow());
    other->SetStatValue(CMoverEx::StatIndex(120), 130.0f);
    other->SetUpperDamageAnimationTime(0.4f);
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    const int blends = other->GetAnimEntity().GetTransitionBlendResets();
    const int clears = other->GetUpperDamageClearCount();

    STItemInfo hat = Item(kHat, 71);
    hat.dyeId = 9;
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(1, 0, hat)}, 0}}));
    ASSERT_EQ(Worn(2), kHat);
    const std::string id = std::to_string(other->GetID());
    EXPECT_FALSE(AppearanceJournal::LinesStartingWith("ChangeMaterial " + id + " 2 MT_Dye_Red 1").empty());
    EXPECT_FALSE(AppearanceJournal::LinesStartingWith("ResetEquipTransitionBlending").empty());
    EXPECT_GT(other->GetAnimEntity().GetTransitionBlendResets(), blends);
    EXPECT_GT(other->GetUpperDamageClearCount(), clears);
    EXPECT_EQ(other->GetUpperDamageAnimationTime(), 0.0f);
    ASSERT_NE(other->GetCachedHitVFXRow(), nullptr);
    EXPECT_EQ(other->GetCachedHitVFXRow()->key, 130) << "the stat's row";
    // Without the stat the class's own row comes back.
    other->SetStatValue(CMoverEx::StatIndex(120), 0.0f);
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(1, 0, Item(kBoots, 72))}, 0}}));
    ASSERT_EQ(Worn(5), kBoots);
    EXPECT_EQ(other->GetCachedHitVFXRow()->key, 101);
    AppearanceJournal::Enable(false);
    other->ApplyCharacterInfoRow(nullptr);
    qmtest::LoadTableRows<TB_DYE>({});
    qmtest::LoadTableRows<TB_HITVFX>({});
}

// A linked body piece (slot 8) put on over underwear (slot 7): the body
// mesh becomes the class's upper part with its second model as the piece's
// sub-item; at the cut-scene place the mesh keeps its action data (flag 0).
TEST_F(OtherPlayerLooks, ALinkedBodyPieceOverUnderwearShowsTheClassUpperPart) {
    constexpr std::uint32_t kUnderwear = 5020, kBody = 5021;
    TB_ITEM underwear = ItemRow(kUnderwear, 90), body = ItemRow(kBody, 91);
    body.linkFlag = 1;
    qmtest::LoadTableRows<TB_ITEM>({underwear, body});
    TB_ITEM_CLASSIFY under = ClassifyRow(90), upper = ClassifyRow(91);
    under.equipSlot = 16, upper.equipSlot = 17;  // worn in slots 7 and 8
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({under, upper});
    TB_CHARACTER_PARTS part{};
    part.key = 2101;
    part.subPartCount = 2;
    part.modelName = L"PC_Upper";
    part.secondModelName = L"PC_Upper_Sub";
    qmtest::LoadTableRows<TB_CHARACTER_PARTS>({part});
    TB_CHARACTER_INFO info{};
    info.key = 2000;
    info.upperPart = 2101;
    other->ApplyCharacterInfoRow(&info);
    AppearanceJournal::Enable(true);
    const std::string id = std::to_string(other->GetID());
    for (std::uint8_t place : {std::uint8_t{3}, std::uint8_t{1}}) {
        g_nPlaceKind = place;
        AppearanceJournal::Clear();
        Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther,
                                            {{At(1, 0, Item(kUnderwear, 80 + place)), At(1, 0, Item(kBody, 90 + place))}, 0}}));
        ASSERT_EQ(Worn(8), kBody);
        ASSERT_EQ(Worn(7), kUnderwear);
        EXPECT_STREQ(other->GetMeshModelPath(), "PC_Upper") << int(place);
        EXPECT_EQ(other->GetMeshFlag(), place == 3 ? 0 : 1) << int(place);
        const auto subs = AppearanceJournal::LinesStartingWith("GenerateSubItem " + std::to_string(kBody) + " PC_Upper_Sub");
        ASSERT_FALSE(subs.empty()) << int(place);
        EXPECT_NE(subs.back().find(" " + id + " " + std::to_string(place)), std::string::npos) << subs.back();
    }
    g_nPlaceKind = 0;
    AppearanceJournal::Enable(false);
    other->ApplyCharacterInfoRow(nullptr);
    qmtest::LoadTableRows<TB_CHARACTER_PARTS>({});
}

// The weapon's model effects hang on the player's character effects: a
// player without them gets none when its new weapon is shown.
TEST_F(OtherPlayerLooks, WeaponEffectsNeedTheCharacterEffects) {
    TB_ITEM weapon = ItemRow(kWeapon, 80);
    weapon.modelId = 7301;
    qmtest::LoadTableRows<TB_ITEM>({weapon, ItemRow(kOldWeapon, 80)});
    TB_ITEM_MODEL model{};
    model.key = 7301;
    model.effectIds[0] = 640;
    qmtest::LoadTableRows<TB_ITEM_MODEL>({model});
    other->ChangeBattlePose(true, false);  // the weapon drawn
    AppearanceJournal::Enable(true);
    const std::string effect = "AttachResVfx " + std::to_string(other->GetID()) + " 640";
    AppearanceJournal::Clear();
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(1, 0, Item(kWeapon, 44))}, 0}}));
    ASSERT_EQ(Worn(0), kWeapon);
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith(effect).empty());
    other->AddComponent(new VCharacterParticleComponent("FXs\\PC_Test.XML"));
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(1, 0, Item(kOldWeapon, 45))}, 0}}));
    AppearanceJournal::Clear();
    Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(1, 0, Item(kWeapon, 46))}, 0}}));
    ASSERT_EQ(Worn(0), kWeapon);
    EXPECT_FALSE(AppearanceJournal::LinesStartingWith(effect).empty());
    AppearanceJournal::Enable(false);
    qmtest::LoadTableRows<TB_ITEM_MODEL>({});
}

// A worn item's effects live in the item: taking it off detaches them before
// it goes, so taking an item off and putting it on again, as the server's
// moves do, leaves the player with the effects of what it wears and no more.
TEST_F(OtherPlayerLooks, AnItemTakenOffAndPutOnAgainLeavesNoEffectBehind) {
    constexpr std::uint32_t kCharm = 5006;
    TB_ITEM weapon = ItemRow(kWeapon, 80), charm = ItemRow(kCharm, 81);
    weapon.modelId = 7301;
    charm.modelId = 7302;
    qmtest::LoadTableRows<TB_ITEM>({weapon, charm});
    TB_ITEM_CLASSIFY weaponSlot = ClassifyRow(80), second = ClassifyRow(81);
    weaponSlot.equipSlot = 1;  // the weapon part, worn in slot 0
    second.equipSlot = 2;  // the second weapon part, worn in slot 1
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weaponSlot, second});
    TB_ITEM_MODEL weaponModel{}, charmModel{};
    weaponModel.key = 7301;
    weaponModel.effectIds[0] = 640;
    charmModel.key = 7302;
    charmModel.effectIds[0] = 641;
    qmtest::LoadTableRows<TB_ITEM_MODEL>({weaponModel, charmModel});
    TB_RESVFX glow{};
    glow.effectName = L"FX/Glow";
    glow.animName = L"0";
    glow.attach = 1;
    glow.looping = 1;
    TB_RESVFX spark = glow;
    glow.key = 640;
    spark.key = 641;
    qmtest::LoadTableRows<TB_RESVFX>({glow, spark});
    auto* particles = new VCharacterParticleComponent("FXs\\PC_Test.XML");
    other->AddComponent(particles);
    other->ChangeBattlePose(true, false);  // the weapon drawn: its effects show
    AppearanceJournal::Enable(true);
    const auto move = [this](int part, const STItemInfo& item) {
        Deliver(Message(8, 13, STItemMoveBt{playmsgtest::kOther, {{At(1, part, item)}, 0}}));
    };
    const STItemInfo none = Item(STItemInfo::kNoItem, 0);
    for (int round = 0; round < 3; ++round) {
        move(1, Item(kCharm, 60 + round));
        move(0, Item(kWeapon, 70 + round));
        ASSERT_EQ(Worn(1), kCharm);
        ASSERT_EQ(Worn(0), kWeapon);
        EXPECT_EQ(particles->GetExtraParticles().size(), 2u) << "round " << round;
        const int charmEffect = other->GetEquip()->GetEquipItem(1)->GetItemEffect();
        ASSERT_NE(charmEffect, -1);
        move(1, none);
        move(0, none);
        EXPECT_EQ(Worn(1), 0u);
        EXPECT_EQ(Worn(0), 0u);
        EXPECT_TRUE(particles->GetExtraParticles().empty()) << "round " << round;
        EXPECT_FALSE(
            AppearanceJournal::LinesStartingWith("Particle " + std::to_string(charmEffect) + " removed").empty());
    }
    AppearanceJournal::Enable(false);
    qmtest::LoadTableRows<TB_ITEM_MODEL>({});
    qmtest::LoadTableRows<TB_RESVFX>({});
}

}  // namespace
}  // namespace other_player_looks_test
