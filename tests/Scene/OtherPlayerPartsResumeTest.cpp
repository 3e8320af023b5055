// Another player's equipment change, as the server's message runs it, ends
// with the player's parts and buffs shown again: the base parts play the
// animation the player plays, and the effects of a running buff are put on
// afresh (the old particle removed, a new one in its place).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/VAnimationEntity.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_RESVFX.h"

namespace other_player_parts_resume_test {
namespace {

// Checks what an equipment-change message leaves on another player. The fixture loads the hat's
// table rows, adds the other player and turns the appearance journal on. A test then gives that
// player something to keep, a playing animation or a running buff, delivers the packet built by
// HatChange, and reads the player's equipment and buff slots. Both tests first assert that the hat
// reached slot 2, so the later checks can't pass on a message that changed nothing.
constexpr std::uint32_t kHat = 5104;
constexpr std::uint16_t kGlowBuff = 601;

XPacket HatChange(std::int64_t serial) {
    STItemInfo hat;
    hat.itemId = kHat;
    hat.serial = serial;
    hat.count = 1;
    hat.durability = 100;
    XPacket m(8, 13);
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and this function
    // returns the packet.
    EXPECT_TRUE(Wire::WriteRecord(
        m, STItemMoveBt{playmsgtest::kOther, {{STItemSlotInfo{STItemPos{1, 0}, hat}}, 0}}));
    return m;
}

class OtherPlayerPartsResume : public playmsgtest::PlayMessagesTest {
protected:
    // The rows link by key: item 5104 names classify 82, whose equipSlot 11 puts the hat in slot
    // 2, the slot the tests read.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        TB_ITEM hat{};
        hat.key = kHat;
        hat.classifyId = 82;
        qmtest::LoadTableRows<TB_ITEM>({hat});
        TB_ITEM_CLASSIFY slot{};
        slot.key = 82;
        slot.equipSlot = 11;  // the first costume part, worn in slot 2
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({slot});
        other = AddPlayer(playmsgtest::kOther, L"Rival", hkvVec3(260.0f, -90.0f, 0.0f));
        ASSERT_NE(other, nullptr);
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
    }
    // Empties the buff and effect tables too, though one test loads them, so they are cleared even
    // when an ASSERT ended that test early.
    void TearDown() override {
        AppearanceJournal::Enable(false);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_RESVFX>({});
        PlayMessagesTest::TearDown();
    }
    CPlayer* other = nullptr;
};

TEST_F(OtherPlayerPartsResume, TheBasePartsPlayThePlayersAnimationAfterTheChange) {
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 2 1 0 1 B_Stand 2\n"), 0);
    other->GetAnimEntity().SetAnimationSet(set);
    // The animation has to run before the message arrives, since the test asks whether the changed
    // parts take it up again.
    other->GetAnimEntity().PlaySequence(set->GetAnimIndex("B_Stand"), true);
    ASSERT_TRUE(other->GetAnimEntity().IsPlaying());
    Deliver(HatChange(71));
    ASSERT_NE(other->GetEquip()->GetEquipItem(2), nullptr);
    ASSERT_EQ(other->GetEquip()->GetEquipItem(2)->GetID(), kHat);
    for (int part : {1, 2, 4, 5, 6})
        EXPECT_STREQ(other->GetEquip()->GetBaseEquipItem(part)->GetPlayedAnimation(), "B_Stand") << part;
}

TEST_F(OtherPlayerPartsResume, ARunningBuffsEffectIsPutOnAgainAfterTheChange) {
    TB_RESVFX glow{};
    glow.key = 3;
    glow.effectName = L"FX/Glow";
    glow.animName = L"0";
    glow.boneName = L"";
    glow.attach = 1;
    glow.looping = 1;
    qmtest::LoadTableRows<TB_RESVFX>({glow});
    TB_BUFF buff{};
    buff.key = kGlowBuff;
    buff.effectKind = 2;
    buff.level = 1;
    buff.effectValueMs = 10000;
    buff.animName = L"0";
    buff.soundName = L"0";
    // Names the TB_RESVFX row by its key 3; this is the link from the buff to the glow.
    buff.activeEffect1 = 3;
    buff.everyone = 1;
    qmtest::LoadTableRows<TB_BUFF>({buff});
    other->AddComponent(new VCharacterParticleComponent("FXs\\P.XML"));
    XPacket add(6, 20);
    add.Write<std::uint32_t>(playmsgtest::kOther);
    add.Write<std::uint16_t>(kGlowBuff);
    add.Write<float>(8.0f);
    add.Write<std::uint8_t>(1);
    add.Write<std::uint32_t>(10);
    add.Write<std::uint8_t>(1);
    Deliver(add);
    // Stays -1 when no slot holds the buff, and the ASSERT_GE below stops the test before -1 is
    // used as an index.
    int slot = -1;
    for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s)
        if (!other->GetBuffSlot(s).IsFree() && other->GetBuffSlot(s).buffId == kGlowBuff) slot = s;
    ASSERT_GE(slot, 0);
    const int before = other->GetBuffSlot(slot).effectHandles[0];
    ASSERT_NE(before, -1) << "the buff shows its effect";
    // Drops the lines written so far, so a removal line found at the end comes from the hat
    // change.
    AppearanceJournal::Clear();
    Deliver(HatChange(72));
    ASSERT_NE(other->GetEquip()->GetEquipItem(2), nullptr);
    ASSERT_EQ(other->GetEquip()->GetEquipItem(2)->GetID(), kHat);
    // Reads the same slot again. A new handle alone would not show that the old particle went, so
    // the journal must also hold its removal line. The number is followed by " removed" in the
    // search text, so handle 4 does not match a line about handle 41.
    const int after = other->GetBuffSlot(slot).effectHandles[0];
    EXPECT_NE(after, -1);
    EXPECT_NE(after, before) << "a new particle";
    EXPECT_FALSE(AppearanceJournal::LinesStartingWith("Particle " + std::to_string(before) + " removed").empty());
}

}  // namespace
}  // namespace other_player_parts_resume_test
