// The play scene's buff and aura messages (main 6, subs 20 to 25): the slot
// of a buff is its (buff id, caster) pair, a renewal changes time, stack and
// shown flag of that slot, the party-member list mirrors the buffs, a player
// still loading keeps its additions on its record, brooch buffs choose their
// shown effect again, and an aura without a row ends the running one with
// its end effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyBroachManager.h"
#include "Support/BroachSetRows.h"
#include "Manager/CParty.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "System/General.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "PlayMessagesFixture.h"

namespace buff_messages_test {

namespace bufftest {
namespace {

using playmsgtest::kMe;
using playmsgtest::kOther;

// Buff ids used by the tests, each given a table row in SetUp. The last two count as brooch set
// buffs only in the test that passes them to LoadBroachSetBuffs.
constexpr std::uint16_t kPlain = 501;
constexpr std::uint16_t kOtherBuff = 502;
constexpr std::uint16_t kBroochA = 27001;
constexpr std::uint16_t kBroochB = 27002;

// The id is what activeEffect1 of a buff row and startEffect or endEffect of an aura row refer to,
// so ids used there must match a row built here.
TB_RESVFX Vfx(std::uint16_t id, const wchar_t* name, bool looping) {
    TB_RESVFX row{};
    row.key = id;
    row.effectName = name;
    row.animName = L"0";
    row.boneName = L"";
    row.attach = 1;
    row.updateRotation = 1;
    row.looping = looping ? 1 : 0;
    return row;
}

// With the default activeEffect of 0 a buff names no row of the effect table, which suits tests
// that look only at slots. Fields not set here stay zero, the script key included.
TB_BUFF Buff(std::uint16_t id, std::uint16_t activeEffect = 0) {
    TB_BUFF row{};
    row.key = id;
    row.effectKind = 2;
    row.level = 1;
    row.effectValueMs = 10000;
    row.animName = L"0";
    row.soundName = L"0";
    row.activeEffect1 = activeEffect;
    row.everyone = 1;  // shown to every mover's viewers (the party frames mirror it)
    return row;
}

// Builds the body of an addition. The reader takes the fields in this order and width, so the
// explicit type on each Write matters: a bare literal such as 1 would otherwise go out as an int
// instead of one byte.
XPacket Add(std::uint32_t mover, std::uint16_t buff, float seconds, std::uint8_t overlap, std::uint32_t caster,
            std::uint8_t show) {
    XPacket m(6, 20);
    m.Write<std::uint32_t>(mover);
    m.Write<std::uint16_t>(buff);
    m.Write<float>(seconds);
    m.Write<std::uint8_t>(overlap);
    m.Write<std::uint32_t>(caster);
    m.Write<std::uint8_t>(show);
    return m;
}

XPacket Remove(std::uint32_t mover, std::uint16_t buff, std::uint32_t caster) {
    XPacket m(6, 21);
    m.Write<std::uint32_t>(mover);
    m.Write<std::uint16_t>(buff);
    // This byte sits between buff id and caster. The tests don't vary it, but it has to be written
    // or the caster would be read from the wrong place.
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(caster);
    return m;
}

// Carries only the mover and the aura id. Interval, lifetime, effects and buff come from the
// TB_AURA row with that id, and an id without a row, such as 0, stops the running aura.
XPacket Aura(std::uint32_t mover, std::uint16_t aura) {
    XPacket m(6, 24);
    m.Write<std::uint32_t>(mover);
    m.Write<std::uint16_t>(aura);
    return m;
}

class BuffMessages : public playmsgtest::PlayMessagesTest {
protected:
    // The base fixture comes first because the player is added to the scene it prepares. The
    // tables are filled before any message is delivered, since the handlers look their rows up
    // there.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        // Effects 1 and 5 loop and serve as the running effects of the two brooch buffs. Effect 6
        // plays once and is used as an aura's end effect.
        qmtest::LoadTableRows<TB_RESVFX>({Vfx(1, L"FX/Loop", true), Vfx(5, L"FX/Ahead", true), Vfx(6, L"FX/End", false)});
        qmtest::LoadTableRows<TB_BUFF>({Buff(kPlain), Buff(kOtherBuff), Buff(kBroochA, 1), Buff(kBroochB, 5)});
        // The distance from this position to the local player decides the area aura tests, whose
        // radii of 500 and 700 lie on either side of it.
        other = AddPlayer(kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 4.0f));
        particles = new VCharacterParticleComponent("FXs\\P.XML");
        other->AddComponent(particles);
        // The force manager is a singleton, so entries left by an earlier test would still be
        // found by FindBuff.
        CForceMgr::GetInstance().ClearBuffs();
    }
    // Undoes the shared state before the base fixture goes. It also clears what only single tests
    // set, such as members, brooch set and auras, because a failed ASSERT leaves the test body
    // early while TearDown still runs.
    void TearDown() override {
        CForceMgr::GetInstance().SetMembers({});
        CForceMgr::GetInstance().ClearBuffs();
        qmtest::LoadBroachSetBuffs({});
        AppearanceJournal::Enable(false);
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_RESVFX>({});
        qmtest::LoadTableRows<TB_AURA>({});
        PlayMessagesTest::TearDown();
    }
    // The slots holding the buff id.
    std::vector<int> SlotsOf(CMoverEx& mover, std::uint16_t buff) {
        // Slots are scanned in ascending order, so the result is sorted by index. Free slots are
        // skipped before their id is compared, as a freed slot may still hold an old id.
        std::vector<int> out;
        for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s)
            if (!mover.GetBuffSlot(s).IsFree() && mover.GetBuffSlot(s).buffId == buff) out.push_back(s);
        return out;
    }
    // Matches part of a line, over everything recorded since the last Clear.
    static bool JournalHas(const std::string& text) {
        for (const std::string& line : AppearanceJournal::Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    CPlayer* other = nullptr;
    VCharacterParticleComponent* particles = nullptr;
};

TEST_F(BuffMessages, TheSameCasterRenewsItsSlotAndAnotherCasterTakesASecond) {
    Deliver(Add(kOther, kPlain, 5.0f, 1, 10, 1));
    ASSERT_EQ(SlotsOf(*other, kPlain).size(), 1u);
    const int slot = SlotsOf(*other, kPlain)[0];
    // The new values replace the old ones rather than adding to them: 5.0 then 8.5 seconds must
    // give 8.5, not 13.5, and stacks 1 then 3 must give 3, not 4.
    Deliver(Add(kOther, kPlain, 8.5f, 3, 10, 1));
    ASSERT_EQ(SlotsOf(*other, kPlain), (std::vector<int>{slot})) << "renewed in place";
    EXPECT_FLOAT_EQ(other->GetBuffSlot(slot).remaining, 8.5f);
    EXPECT_EQ(other->GetBuffSlot(slot).stackCount, 3);
    Deliver(Add(kOther, kPlain, 2.0f, 1, 11, 1));
    const std::vector<int> slots = SlotsOf(*other, kPlain);
    ASSERT_EQ(slots.size(), 2u);
    // Index 1 is the second caster's copy because the first caster already holds the lower slot
    // and SlotsOf returns ascending indexes.
    EXPECT_EQ(other->GetBuffSlot(slots[1]).ownerId, 11u);
    EXPECT_FLOAT_EQ(other->GetBuffSlot(slot).remaining, 8.5f) << "the first caster's copy is untouched";
    // Removal names the caster: only its copy goes.
    Deliver(Remove(kOther, kPlain, 10));
    EXPECT_EQ(SlotsOf(*other, kPlain), (std::vector<int>{slots[1]}));
}

TEST_F(BuffMessages, ARenewalChangesTheShownFlagOnlyWhenItDiffers) {
    Deliver(Add(kOther, kPlain, 5.0f, 1, 10, 1));
    const int slot = SlotsOf(*other, kPlain).at(0);
    EXPECT_EQ(other->GetBuffSlot(slot).effectShow, 1);
    Deliver(Add(kOther, kPlain, 5.0f, 1, 10, 0));
    EXPECT_EQ(other->GetBuffSlot(slot).effectShow, 0);
    // The flag is sent unchanged at 0 while the time goes from 5.0 to 6.0, so the time must be
    // renewed even when there is no flag change to apply.
    Deliver(Add(kOther, kPlain, 6.0f, 1, 10, 0));
    EXPECT_EQ(other->GetBuffSlot(slot).effectShow, 0);
    EXPECT_FLOAT_EQ(other->GetBuffSlot(slot).remaining, 6.0f);
}

TEST_F(BuffMessages, ABroochRenewalChoosesTheShownBroochEffectAgain) {
    // Both ids are registered before the first addition, so that they are already treated as
    // brooch buffs when their effects are chosen.
    qmtest::LoadBroachSetBuffs({kBroochA, kBroochB});
    Deliver(Add(kOther, kBroochA, 30.0f, 1, 10, 0));  // not shown
    Deliver(Add(kOther, kBroochB, 30.0f, 1, 10, 1));
    // The indexes stay valid for the rest of the test because a renewal keeps its slot. A missing
    // buff makes at(0) throw, which fails the test instead of reading past the end.
    const int a = SlotsOf(*other, kBroochA).at(0);
    const int b = SlotsOf(*other, kBroochB).at(0);
    // Showing A is a renewal: the shared effect moves to the first shown one.
    Deliver(Add(kOther, kBroochA, 30.0f, 1, 10, 1));
    // A handle of -1 means the slot runs no effect. The checks come in pairs because exactly one
    // of the two brooch buffs may hold the shared effect at a time.
    EXPECT_NE(other->GetBuffSlot(a).effectHandles[0], -1);
    EXPECT_EQ(other->GetBuffSlot(b).effectHandles[0], -1);
    // Hiding A again gives the effect back to B.
    Deliver(Add(kOther, kBroochA, 30.0f, 1, 10, 0));
    EXPECT_EQ(other->GetBuffSlot(a).effectHandles[0], -1);
    EXPECT_NE(other->GetBuffSlot(b).effectHandles[0], -1);
}

TEST_F(BuffMessages, AnAdditionForAPlayerStillLoadingIsKeptOnItsRecord) {
    // Id 557 has only a pending record and no player object, so the addition has no slots to go
    // to.
    g_pObjectMng->AddPendingPlayer(557);
    Deliver(Add(557, kPlain, 12.0f, 2, 10, 1));
    const CObjectMng::PendingPlayer* pending = g_pObjectMng->FindPendingPlayer(557);
    ASSERT_NE(pending, nullptr);
    ASSERT_EQ(pending->buffs.size(), 1u);
    EXPECT_EQ(pending->buffs[0].buffId, kPlain);
    EXPECT_FLOAT_EQ(pending->buffs[0].time, 12.0f);
    EXPECT_EQ(pending->buffs[0].stack, 2);
    EXPECT_EQ(pending->buffs[0].caster, 10u);
    // Removal and change for an object nobody holds are dropped.
    Deliver(Remove(557, kPlain, 10));
    EXPECT_EQ(g_pObjectMng->FindPendingPlayer(557)->buffs.size(), 1u);
}

TEST_F(BuffMessages, ThePartyMemberListMirrorsTheBuffsOfItsMembers) {
    ForceMemberInfo member;
    // The list is keyed by object id, so the member must carry the id of the mover the messages
    // name, and must be set before the first addition.
    member.objectId = kOther;
    member.online = true;
    CForceMgr::GetInstance().SetMembers({member});
    TB_BUFF_SCRIPT script{};  // the script row the buff rows name (key 0)
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({script});
    CForceMgr& force = CForceMgr::GetInstance();
    Deliver(Add(kOther, kPlain, 7.0f, 2, 10, 1));
    const ForceMemberBuff* buff = force.FindBuff(kOther, kPlain);
    ASSERT_NE(buff, nullptr);
    // The slot counts in seconds and the party list in milliseconds: 7.0 is mirrored as 7000.
    EXPECT_FLOAT_EQ(buff->remaining, 7000.0f);  // milliseconds
    EXPECT_EQ(buff->overlap, 2u);
    // A change moves the list from the old buff to the new one.
    XPacket change(6, 22);
    // Body of a change: mover, old buff, new buff, seconds, stack, caster. The old id precedes the
    // new one, and there is no shown flag as in an addition.
    change.Write<std::uint32_t>(kOther);
    change.Write<std::uint16_t>(kPlain);
    change.Write<std::uint16_t>(kOtherBuff);
    change.Write<float>(9.0f);
    change.Write<std::uint8_t>(1);
    change.Write<std::uint32_t>(10);
    Deliver(change);
    EXPECT_TRUE(SlotsOf(*other, kPlain).empty());
    ASSERT_EQ(SlotsOf(*other, kOtherBuff).size(), 1u);
    EXPECT_FLOAT_EQ(other->GetBuffSlot(SlotsOf(*other, kOtherBuff)[0]).remaining, 9.0f);
    EXPECT_EQ(force.FindBuff(kOther, kPlain), nullptr);
    EXPECT_NE(force.FindBuff(kOther, kOtherBuff), nullptr);
    Deliver(Remove(kOther, kOtherBuff, 10));
    // Asks for the member's whole list, so an entry left behind by either the change or the
    // removal would show up.
    std::vector<ForceMemberBuff*> left;
    force.GetMemberBuffs(kOther, left);
    EXPECT_TRUE(left.empty());
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
}

TEST_F(BuffMessages, TheOwnBuffsRefillTheVisibleStatusWindow) {
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    ASSERT_NE(status, nullptr);
    Deliver(Add(kMe, kPlain, 5.0f, 1, kMe, 1));
    EXPECT_EQ(status->GetSubStatusRefreshCount(), 0) << "closed: nothing";
    // The status window counts as open while the equipment window is.
    FindInGameDialog<EquipmentDialog_cl>()->Open(nullptr);
    Deliver(Add(kMe, kOtherBuff, 5.0f, 1, kMe, 1));
    Deliver(Remove(kMe, kPlain, kMe));
    // One refresh for the addition and one for the removal. The first addition came while the
    // window was closed and is not made up for on opening.
    EXPECT_EQ(status->GetSubStatusRefreshCount(), 2);
    // The local player is the caster here but not the target: the refresh depends on whose buff it
    // is, not on who cast it.
    Deliver(Add(kOther, kPlain, 5.0f, 1, kMe, 1));
    EXPECT_EQ(status->GetSubStatusRefreshCount(), 2) << "another mover's buffs leave it";
}

TEST_F(BuffMessages, AnAuraWithoutARowEndsTheRunningOneWithItsEndEffect) {
    TB_AURA aura{};
    aura.key = 4;
    aura.intervalMs = 1500;  // interval, ms
    aura.lifetimeMs = 0;     // endless
    aura.startEffect = 1;     // start effect
    aura.endEffect = 6;     // end effect
    qmtest::LoadTableRows<TB_AURA>({aura});
    Deliver(Aura(kOther, 4));
    EXPECT_EQ(other->GetAuraId(), 4);
    EXPECT_NE(other->GetAuraEffect(), -1);
    EXPECT_FLOAT_EQ(other->GetAuraInterval(), 1.5f);
    EXPECT_FLOAT_EQ(other->GetAuraEndTime(), 0.0f);
    // Clears the lines of the starting aura, so the end effect found below can only come from the
    // next message.
    AppearanceJournal::Clear();
    Deliver(Aura(kOther, 9));  // no row
    EXPECT_EQ(other->GetAuraId(), 0);
    EXPECT_EQ(other->GetAuraEffect(), -1);
    EXPECT_FLOAT_EQ(other->GetAuraInterval(), 0.0f);
    // The name comes from effect row 6, the aura's endEffect, with the extension added to FX/End.
    EXPECT_TRUE(JournalHas("load FX/End.xml"));
}

// Auras while skills play locally: the aura's buff reaches its owner (mode
// 1) or the local player within its radius, for the aura's lifetime, and
// goes with the aura.
class LocalAuras : public BuffMessages {
protected:
    void SetUp() override {
        BuffMessages::SetUp();
        // The flag belongs to a singleton, so its former value is kept here and put back in
        // TearDown. With 1 the client applies the aura's buff itself.
        m_testClient = CGeneral::GetInstance().m_iTestClient;
        CGeneral::GetInstance().m_iTestClient = 1;
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iTestClient = m_testClient;
        BuffMessages::TearDown();
    }
    // Both effect ids stay 0, so these rows test only the buff. Mode 1 targets the owner and is
    // used with radius 0, mode 2 targets the area.
    static TB_AURA AuraRow(std::uint16_t key, std::uint8_t mode, std::uint32_t radius, std::uint32_t lifetimeMs) {
        TB_AURA aura{};
        aura.key = key;
        aura.targetMode = mode;
        aura.radius = radius;
        aura.intervalMs = 1000;
        aura.lifetimeMs = lifetimeMs;
        aura.buffId = kPlain;
        return aura;
    }
    int m_testClient = 0;
};

TEST_F(LocalAuras, AnOwnersAuraGivesItsBuffForTheLifetimeAndTakesItAway) {
    qmtest::LoadTableRows<TB_AURA>({AuraRow(4, 1, 0, 4000)});
    Deliver(Aura(kOther, 4));
    const int slot = other->FindBuffStatus(kPlain, kOther);
    ASSERT_GE(slot, 0);
    // The buff's time is the aura's lifetime in seconds: 4000 ms gives 4.0. Its caster is the
    // aura's owner, which is why kOther is the second key in the lookups.
    EXPECT_FLOAT_EQ(other->GetBuffSlot(slot).remaining, 4.0f);
    EXPECT_LT(me().FindBuffStatus(kPlain, kOther), 0);
    Deliver(Aura(kOther, 0));
    EXPECT_LT(other->FindBuffStatus(kPlain, kOther), 0);
}

TEST_F(LocalAuras, AnAreaAuraReachesTheLocalPlayerOnlyWithinItsRadius) {
    // The local player stands about 604 units from the owner.
    qmtest::LoadTableRows<TB_AURA>({AuraRow(5, 2, 500, 0), AuraRow(6, 2, 700, 0)});
    Deliver(Aura(kOther, 5));
    EXPECT_LT(me().FindBuffStatus(kPlain, kOther), 0) << "out of reach";
    EXPECT_LT(other->FindBuffStatus(kPlain, kOther), 0) << "an area aura leaves its owner";
    Deliver(Aura(kOther, 6));
    EXPECT_GE(me().FindBuffStatus(kPlain, kOther), 0);
    // Gone with the aura, even after the player walked out of reach.
    me().SetPosition(hkvVec3(4000.0f, 4000.0f, 0.0f));
    Deliver(Aura(kOther, 0));
    EXPECT_LT(me().FindBuffStatus(kPlain, kOther), 0);
}

TEST_F(LocalAuras, WithTheServerPlayingNoAuraGivesABuff) {
    // Overrides the 1 from SetUp. TearDown restores the value saved before either.
    CGeneral::GetInstance().m_iTestClient = 0;
    qmtest::LoadTableRows<TB_AURA>({AuraRow(4, 1, 0, 4000), AuraRow(6, 2, 700, 0)});
    Deliver(Aura(kOther, 4));
    EXPECT_LT(other->FindBuffStatus(kPlain, kOther), 0);
    Deliver(Aura(kOther, 6));
    EXPECT_LT(me().FindBuffStatus(kPlain, kOther), 0);
    // Shows that the messages were handled and the aura did change, so only the buff was held
    // back.
    EXPECT_EQ(other->GetAuraId(), 6);
}

TEST_F(BuffMessages, TheBroochSetResetRefillsTheEquipmentMenu) {
    XPacket m(6, 25);
    m.Write<std::uint32_t>(0);
    Deliver(m);
    ASSERT_NE(FindInGameDialog<EquipmentDialog_cl>(), nullptr);
    EXPECT_EQ(FindInGameDialog<EquipmentDialog_cl>()->GetBroochMenuRefreshCount(), 1);
}

TEST_F(BuffMessages, AnAdditionThatDoesNotReadWholeAppliesNothing) {
    const XPacket whole = Add(kOther, kPlain, 5.0f, 1, 10, 1);
    // One less than the full size cuts off the shown flag, the last field. Mover, buff, time,
    // stack and caster are all readable, yet no slot may be filled.
    Deliver(whole, nettest::Fields(whole).size() - 1);
    EXPECT_TRUE(SlotsOf(*other, kPlain).empty());
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_SKILL_BUFF_ADD : unreadable body").size(), 1u);
}

}  // namespace
}  // namespace bufftest

}  // namespace buff_messages_test
