// Players and monsters coming into and going out of view, and the server's
// HP word on monsters and skill hits, as the views around them see it: the
// own titles and name plate, the party and force views, a guild member's
// whereabouts, a versus maze's head-up displays, the target frame told at
// once of a monster that goes, the frame following hostile monsters only, companions' party entries, a traced
// target's push and a card's hits counting for its owner's combo.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayerFixture.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Player/CPlayer.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/NpcRecords.h"
#include "Scene/PlayScene.h"
#include "Scene/ReceiveTable.h"
#include "Scene/WorldFlags.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameMonsterPresentation.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "../Scene/HeadUpJournal.h"

namespace regtest::in_view_test {
namespace {

// The two rows differ in their kind: 0 for the wolf, an ordinary monster, and 10 for the
// companion, whose HP belongs in the party list instead of the target frame.
constexpr std::uint32_t kWolfRow = 910, kCompanionRow = 911;
constexpr std::uint32_t kOther = 40;

TB_MONSTER MonsterRow(std::uint32_t key, std::uint8_t kind) {
    TB_MONSTER row{};
    row.key = key;
    row.grade = 2;
    row.kind = kind;
    return row;
}

// Tests here build a packet, send it through the scene's receive table and then look at the
// singletons and panels it should have changed. Those outlive a test, so TearDown empties them
// again.
class InView : public MyPlayerTest {
protected:
    // The UI manager has to be initialised before the target frame can be found, and the frame
    // needs a movie clip bound to it before it counts as loaded; the tests that watch the frame
    // rely on both.
    void SetUp() override {
        MyPlayerTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        qmtest::LoadTableRows<TB_MONSTER>({MonsterRow(kWolfRow, 0), MonsterRow(kCompanionRow, 10)});
        frame = TargetUI_cl::Find();
        ASSERT_NE(frame, nullptr);
        // No movie file is played here: an empty movie gets a clip named Target, and binding that
        // clip gives the frame the value it draws through.
        ScaleformListener_cl::BindMovieValue(
            frame, "Target", UiMovie::AddClip(UiMovie::Root(UiMovie::CreateMovie("GUI\\target.gfx")), "Target"));
        ASSERT_TRUE(frame->IsLoaded());
        g_byVersusMode = 0;
    }
    // The party, force and guild singletons, the world globals and the table rows are all shared
    // by the process, so they are emptied before the base fixture goes down.
    void TearDown() override {
        CParty::GetInstance().SetMemberList({});
        CParty::GetInstance().SetPartyLeaderID(CParty::kNoLeader);
        CForceMgr::GetInstance().SetMembers({});
        CForceMgr::GetInstance().SetForceId(0);
        CLeagueManager::GetInstance().ClearMembers();
        CLeagueManager::GetInstance().SetLeagueMember(false);
        g_nCurrentWorldID = 0;
        g_byVersusMode = 0;
        UIManager::GetInstance().Shutdown();
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        qmtest::LoadTableRows<TB_FACTION>({});
        // Run after the faction rows are emptied, so that the registry does not keep the hostility
        // one test loads. The registry may already be gone, hence the null check.
        if (g_pObjectMng) g_pObjectMng->InitStartUp();
        MyPlayerTest::TearDown();
    }
    // The packet is turned into bytes and read back, so a test covers the wire layout as well as
    // the handler, which is found by the two command numbers. A failed assertion in here ends only
    // this helper, not the calling test.
    void Deliver(const XPacket& built) {
        const nettest::Bytes bytes = nettest::Serialized(built);
        // The view reads straight from the byte buffer, which therefore has to live until the
        // handler returns.
        XPacket view{std::span<const std::uint8_t>(bytes)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // A player entering view (4, 17) with the given titles and world key.
    void EnterView(std::uint32_t id, std::uint32_t prefix = 0, std::uint32_t suffix = 0, std::uint64_t worldKey = 0) {
        // Fields not set here keep the record's defaults, so a test passes only the titles or the
        // world key it is about.
        STCharInfoEx info;
        info.objectId = id;
        info.base.name = L"Aldra";
        info.titlePrefix = prefix;
        info.titleSuffix = suffix;
        info.header.headerValue = worldKey;
        XPacket m(4, 17);
        ASSERT_TRUE(Wire::WriteRecord(m, info));
        Deliver(m);
    }
    // The row is assigned before the table setup that reads it, and the nation and health come
    // after, so every monster starts at 700 of 1000 HP whatever its row says.
    CMonster* Monster(std::uint32_t id, std::uint32_t row, int nation) {
        auto* m = Add<CMonster>("CMonster", id, hkvVec3(300.0f, 0.0f, 0.0f));
        m->InitialObjectInfo(id, row, "Wolf");
        m->SetupFromMonsterTable();
        m->SetNation(nation);
        m->SetMaxHP(1000);
        m->SetHP(700);
        return m;
    }
    // A monster HP stat update (23, 18): stat 1 to the value.
    void HpUpdate(std::uint32_t id, std::uint64_t hp) {
        // The explicit types fix the width of each field on the wire; the HP goes as 64 bits, and
        // a narrower type would shift what the handler reads.
        XPacket m(23, 18);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(1);
        m.Write<float>(0.0f);
        m.Write<std::uint16_t>(1);
        m.Write<std::uint64_t>(hp);
        Deliver(m);
    }
    // A skill hit (6, 19) of the attacker on one target.
    void Hit(std::uint32_t attacker, STDamageInfo target, float attackerYaw = 0.0f, std::int16_t combo = 0) {
        // Builds a message with one target. The combo count travels in hitValue2, and the
        // attacker's yaw matters to reactions that push the target along its facing.
        STDamageMessage message;
        message.targets.push_back(target);
        message.hit.attackerId = attacker;
        message.hit.pos.yaw = attackerYaw;
        message.hit.hitValue2 = combo;
        XPacket m(6, 19);
        ASSERT_TRUE(Wire::WriteRecord(m, message));
        Deliver(m);
    }
    // The own entry is a copy of the member's with another id, so both start at 700 of 1000 HP.
    // The local player leads, and a companion is entered with the player kind too.
    void JoinParty(std::uint32_t memberId) {
        SPartyInfo member;
        member.dwKind = SPartyInfo::kKindPlayer;
        member.dwMemberID = memberId;
        member.nHP = 700;
        member.dwMaxHP = 1000;
        SPartyInfo own = member;
        own.dwMemberID = kMe;
        CParty::GetInstance().SetMemberList({own, member});
        CParty::GetInstance().SetPartyLeaderID(kMe);
    }
    // Gives null for an id that is not in the party. The pointer leads into the party's list, so
    // it should not be kept across a SetMemberList.
    const SPartyInfo* PartyEntry(std::uint32_t id) {
        for (const SPartyInfo& member : CParty::GetInstance().GetMemberList())
            if (member.dwMemberID == id) return &member;
        return nullptr;
    }

    PlayScene scene;
    TargetUI_cl* frame = nullptr;
};

// ---- players in view ----------------------------------------------------------

TEST_F(InView, TheOwnRecordSetsTheTitlesAndRedrawsTheNamePlate) {
    // The journal has to exist before the packet arrives, since it can only record the calls made
    // while it is listening.
    qmtest::HeadUpJournal plates;
    EnterView(kMe, 12, 34);
    EXPECT_EQ(me->GetTitle(0), 12);
    EXPECT_EQ(me->GetTitle(1), 34);
    // The plate's line is matched by its start, with the space after the 7 keeping out ids such as
    // 70. More than one redraw is accepted, none is not.
    EXPECT_GE(std::count_if(plates.calls.begin(), plates.calls.end(),
                            [](const std::string& c) { return c.rfind("NamePlate 7 ", 0) == 0; }),
              1);
}

TEST_F(InView, AnotherPlayersRecordLeavesTheOwnTitles) {
    Add<CPlayer>("CPlayer", kOther, hkvVec3(0.0f, 300.0f, 0.0f));
    // Values other than the 12 and 34 in the packet, so titles written to the wrong player would
    // show.
    me->SetTitles(5, 6);
    EnterView(kOther, 12, 34);
    EXPECT_EQ(me->GetTitle(0), 5);
    EXPECT_EQ(me->GetTitle(1), 6);
}

TEST_F(InView, APartyMemberComingIntoViewRedrawsTheParty) {
    Add<CPlayer>("CPlayer", kOther, hkvVec3(0.0f, 300.0f, 0.0f));
    JoinParty(kOther);
    // The change flags are lowered first, so a raised flag at the end can only come from the
    // member's entering view.
    for (const SPartyInfo& member : CParty::GetInstance().GetMemberList()) const_cast<SPartyInfo&>(member).bChanged = false;
    EnterView(kOther);
    ASSERT_NE(PartyEntry(kOther), nullptr);
    EXPECT_TRUE(PartyEntry(kOther)->bChanged);
}

// The member starts with no dirty bits. Entering view sets the lowest eleven at once, 2047 being 2
// to the 11th minus 1, so the whole entry is redrawn and not single fields.
TEST_F(InView, AForceMemberComingIntoViewIsMarkedWhole) {
    ForceMemberInfo member;
    member.objectId = kOther;
    member.dirty = 0;
    CForceMgr& force = CForceMgr::GetInstance();
    force.SetForceId(3);
    force.SetMembers({member});
    Add<CPlayer>("CPlayer", kOther, hkvVec3(0.0f, 300.0f, 0.0f));
    EnterView(kOther);
    ASSERT_NE(force.FindMember(kOther), nullptr);
    EXPECT_EQ(force.FindMember(kOther)->dirty, 2047u);
}

// The same member as in the test above, but no force id is set. The record alone must not count as
// membership, so its dirty bits stay 0.
TEST_F(InView, OutsideAForceTheMemberRecordIsLeft) {
    ForceMemberInfo member;
    member.objectId = kOther;
    member.dirty = 0;
    CForceMgr& force = CForceMgr::GetInstance();
    force.SetMembers({member});
    Add<CPlayer>("CPlayer", kOther, hkvVec3(0.0f, 300.0f, 0.0f));
    EnterView(kOther);
    ASSERT_NE(force.FindMember(kOther), nullptr);
    EXPECT_EQ(force.FindMember(kOther)->dirty, 0u);
}

TEST_F(InView, AGuildMembersRecordTakesTheWorldAndChannelOfTheWorldKey) {
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    leagues.SetLeagueMember(true);
    LeagueMemberInfo member;
    member.characterId = kOther;
    leagues.AddMember(member);
    Add<CPlayer>("CPlayer", kOther, hkvVec3(0.0f, 300.0f, 0.0f));
    // The world sits in the upper 32 bits of the key and the channel in bits 24 to 31. The 0x77
    // below them must not leak into either, so the expected values are exactly 20001 and 4.
    EnterView(kOther, 0, 0, std::uint64_t{20001} << 32 | std::uint64_t{4} << 24 | 0x77);
    const LeagueMemberInfo* seen = leagues.FindMember(kOther);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->zoneId, 20001);
    EXPECT_EQ(seen->valueByte, 4);
}

// In this world the entering player gets display state 1 with its values and gauges. State 0 must
// not be sent as well, or the ordinary display would appear beside the versus one.
TEST_F(InView, InAVersusMazeTheEnteringPlayerShowsItsEnemyValuesAndGauges) {
    qmtest::HeadUpJournal heads;
    CPlayer* rival = Add<CPlayer>("CPlayer", kOther, hkvVec3(0.0f, 300.0f, 0.0f));
    // Half health gives the gauges real numbers to show; the test checks only that they are drawn
    // once, not what they hold.
    rival->SetMaxHP(1000);
    rival->SetHP(500);
    g_nCurrentWorldID = 20005;  // the versus world
    EnterView(kOther);
    EXPECT_EQ(heads.Count("Values 40 0 0"), 1);
    EXPECT_EQ(heads.Count("State 40 1"), 1);
    EXPECT_EQ(std::count_if(heads.calls.begin(), heads.calls.end(),
                            [](const std::string& c) { return c.rfind("Gauges 40 ", 0) == 0; }),
              1);
    EXPECT_EQ(heads.Count("State 40 0"), 0);
}

// The counterpart to the versus test: with the world id left alone, the same packet leads to state
// 0 and never to state 1.
TEST_F(InView, ElsewhereTheEnteringPlayerShowsTheOrdinaryDisplay) {
    qmtest::HeadUpJournal heads;
    Add<CPlayer>("CPlayer", kOther, hkvVec3(0.0f, 300.0f, 0.0f));
    EnterView(kOther);
    EXPECT_EQ(heads.Count("State 40 0"), 1);
    EXPECT_EQ(heads.Count("State 40 1"), 0);
}

// ---- monsters ------------------------------------------------------------------

TEST_F(InView, AMonsterGoingOutOfViewLeavesTheTargetFrameAtOnce) {
    // The registry's target-window neighbour, as the client's start wires it.
    IRegistryTargetWindow* const saved = GetObjectMngNeighbours().targetWindow;
    // The registry reports a departing monster through this pointer. It is shared by all tests, so
    // the old value is kept and put back below.
    GetObjectMngNeighbours().targetWindow = &InGameMonsterPresentation::GetInstance();
    CMonster* wolf = Monster(20, kWolfRow, 2);
    frame->SetTarget(wolf, true);
    ASSERT_TRUE(frame->IsShowingTarget(20));
    STObjectIdList gone;
    gone.objectIds = {20};
    XPacket m(4, 22);
    ASSERT_TRUE(Wire::WriteRecord(m, gone));
    Deliver(m);
    // The monster may sit in any of the three slots, so all are searched for its id together with
    // the removed mark. The result is held in a flag so that the neighbour is restored before the
    // check.
    bool removed = false;
    for (int slot = 0; slot < 3; ++slot)
        if (frame->GetSlot(slot).objectId == 20u && frame->GetSlot(slot).removed) removed = true;
    GetObjectMngNeighbours().targetWindow = saved;
    EXPECT_TRUE(removed);
}

// Both halves select the monster and send the same HP update; they differ in the monster's nation,
// so hostility is what decides whether the frame appears.
TEST_F(InView, TheTargetFrameFollowsTheHpOfAHostileMonsterOnly) {
    // Nation 2 is hostile to the player's nation.
    TB_FACTION hostile{};
    // The relation joins nation 2 to whatever nation the player has, so the test does not depend
    // on the fixture's choice of nation.
    hostile.key = 1;
    hostile.factionA = 2;
    hostile.factionB = static_cast<std::uint8_t>(me->GetNation());
    hostile.relation = 1;
    qmtest::LoadTableRows<TB_FACTION>({hostile});
    // The relations are taken up by this call, so it has to follow the loading of the row.
    g_pObjectMng->InitStartUp();
    CMonster* wolf = Monster(20, kWolfRow, 2);
    me->SetTargetId(20);
    HpUpdate(20, 600);
    EXPECT_TRUE(frame->IsShowingTarget(20)) << "a hostile monster, the player's target";
    // Clears the wolf from the frame, so that the second half starts with nothing shown.
    frame->HideAllTargets();
    (void)wolf;
    Monster(21, kWolfRow, me->GetNation());
    me->SetTargetId(21);
    HpUpdate(21, 600);
    EXPECT_FALSE(frame->IsShowingTarget(21)) << "a monster of the player's side";
}

// The monster is selected as the target, which would draw the frame for a hostile wolf, yet its
// kind sends the HP to the party list. The entry drops from 700 to 250 while its maximum stays
// 1000.
TEST_F(InView, ACompanionsHpGoesToItsPartyEntryAndNotToTheTargetFrame) {
    CMonster* companion = Monster(22, kCompanionRow, 2);
    JoinParty(22);
    me->SetTargetId(22);
    HpUpdate(22, 250);
    EXPECT_FALSE(frame->IsShowingTarget(22));
    ASSERT_NE(PartyEntry(22), nullptr);
    EXPECT_EQ(PartyEntry(22)->nHP, 250);
    EXPECT_EQ(PartyEntry(22)->dwMaxHP, 1000u);
    (void)companion;
}

// ---- skill hits ----------------------------------------------------------------

TEST_F(InView, AHitOnACompanionGoesToItsPartyEntry) {
    Monster(22, kCompanionRow, 2);
    Monster(20, kWolfRow, 2);
    JoinParty(22);
    STDamageInfo target;
    target.targetId = 22;
    // The value is the HP left after the hit, not the loss: the entry ends at 300, where
    // subtracting 300 from 700 would give 400.
    target.damageValue = 300;
    Hit(20, target);
    ASSERT_NE(PartyEntry(22), nullptr);
    EXPECT_EQ(PartyEntry(22)->nHP, 300);
}

// For reaction 3 the extra move supplies only a length: its horizontal part (3, 4) is 5 long, and
// the 7 of height is ignored. The direction comes from the attacker's yaw, so the trace point goes
// from (100, 100) to (100, 95).
TEST_F(InView, ATracedTargetIsPushedAlongTheAttackersFacingByThePushLength) {
    CMonster* boar = Monster(21, kWolfRow, 2);
    // Tracing has to be on for a hit to move the trace point; the test with the untraced target
    // shows the other side.
    boar->SetTraceUser(true);
    boar->SetPosition(hkvVec3(100.0f, 100.0f, 0.0f));
    STDamageInfo target;
    target.targetId = 21;
    target.damageValue = 500;
    target.reactionType = 3;
    target.extraMove[0] = 3.0f;
    target.extraMove[1] = 4.0f;
    target.extraMove[2] = 7.0f;
    Hit(kMe, target, 0.0f);
    // Yaw 0 faces -y: five units (the push's horizontal length) that way.
    const hkvVec3 point = boar->GetRemoteTrace().point;
    EXPECT_NEAR(point.x, 100.0f, 1e-3f);
    EXPECT_NEAR(point.y, 95.0f, 1e-3f);
    EXPECT_NEAR(point.z, 0.0f, 1e-3f);
}

// For reaction 1 the extra move is itself the destination, height included. The attacker's yaw of
// 90 is there to show that the facing plays no part.
TEST_F(InView, OtherReactionsMoveATracedTargetToTheExtraMove) {
    CMonster* boar = Monster(21, kWolfRow, 2);
    boar->SetTraceUser(true);
    STDamageInfo target;
    target.targetId = 21;
    target.damageValue = 500;
    target.reactionType = 1;
    target.extraMove[0] = 30.0f;
    target.extraMove[1] = 40.0f;
    target.extraMove[2] = 7.0f;
    Hit(kMe, target, 90.0f);
    EXPECT_EQ(boar->GetRemoteTrace().point, hkvVec3(30.0f, 40.0f, 7.0f));
}

// The hit has the same reaction and push as the traced case, but tracing was never switched on, so
// the point set beforehand has to survive unchanged.
TEST_F(InView, AnUntracedTargetKeepsItsTracePoint) {
    CMonster* boar = Monster(21, kWolfRow, 2);
    boar->SetTracePoint(hkvVec3(1.0f, 2.0f, 3.0f));
    STDamageInfo target;
    target.targetId = 21;
    target.damageValue = 500;
    target.reactionType = 3;
    target.extraMove[0] = 3.0f;
    target.extraMove[1] = 4.0f;
    Hit(kMe, target);
    EXPECT_EQ(boar->GetRemoteTrace().point, hkvVec3(1.0f, 2.0f, 3.0f));
}

// The attacker in the packet is the summoned figure, id 60, and not the player. The count reaches
// the player because the figure was adopted by it and its card is of kind 1.
TEST_F(InView, ASummoningCardsHitsCountForItsOwnersCombo) {
    auto* figure = Add<CAkashicObject>("CAkashicObject", 60, {0.0f, -10.0f, 0.0f});
    static const CMoverEx::AkashicRecord record{};
    me->SetAkashicRecord(false, &record, 1);
    me->AdoptAkashicObject(*figure, false);
    TB_AKASHIC_RECORDS card{};
    card.kind = 1;
    // The figure keeps the row's address and not a copy, which is why changing card.kind further
    // down is enough to give it another kind.
    figure->SetRecordRow(&card);
    Monster(20, kWolfRow, 2);
    STDamageInfo target;
    target.targetId = 20;
    target.damageValue = 600;
    Hit(60, target, 0.0f, 7);
    EXPECT_EQ(me->GetComboCount(), 7);
    // A card of another kind hits for nobody's combo.
    card.kind = 2;
    // The packet carries 9 so that a wrongly counted hit would show; the player's count has to
    // stay at the 7 from the first hit.
    Hit(60, target, 0.0f, 9);
    EXPECT_EQ(me->GetComboCount(), 7);
}

}  // namespace
}  // namespace regtest::in_view_test
