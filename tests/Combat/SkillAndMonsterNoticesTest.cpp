// The server's skill notices and monster state messages reaching the play
// scene: other movers' skill starts, HP changes, cool-down changes, card
// uses, stat changes, hit status, immunity and super armour change the
// movers and the skill list as the server says; the timing echoes go back on
// the wire; a body that does not read whole changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "GameObject/Player/CPlayer.h"
#include "Combat/CMySkillList.h"
#include "Combat/SkillDamage.h"
#include "GamePlugin/ActionTrigger.h"
#include "Engine/VAnimationEntity.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/RegistryFixture.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/PlayScene.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

using nettest::Bytes;

template <class T>
void Put(Bytes& out, T value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// The timing record of an answer: sequence, kind, sent tick, six ticks in
// all and the frame rate (57 bytes).
Bytes Timing(std::uint32_t sequence, std::uint64_t sentTick) {
    Bytes out;
    Put<std::uint32_t>(out, sequence);
    out.push_back(3);
    Put<std::uint64_t>(out, sentTick);
    for (int i = 0; i < 5; ++i) Put<std::uint64_t>(out, 100 + i);
    Put<std::uint32_t>(out, 0);
    return out;
}

// A skill-start broadcast: skill, mover, position, yaw, the 16-bit value and
// two bytes, the divergence id, a value, a byte, the trap index and the
// animation variant (42 bytes).
Bytes SkillStart(std::uint32_t skill, std::uint32_t mover, float x, float y, float z, float yaw,
                 std::uint32_t divergence, std::uint32_t trap, std::uint8_t variant) {
    Bytes out;
    Put(out, skill), Put(out, mover), Put(out, x), Put(out, y), Put(out, z), Put(out, yaw);
    Put<std::uint16_t>(out, 0), out.push_back(0), out.push_back(0);
    Put(out, divergence), Put<std::uint32_t>(out, 0), out.push_back(0), Put(out, trap), out.push_back(variant);
    return out;
}

struct StatEntry {
    float value;
    std::uint16_t index;
    std::uint64_t large;
};
Bytes Stats(std::uint32_t id, const std::vector<StatEntry>& entries) {
    Bytes out;
    Put(out, id);
    out.push_back(static_cast<std::uint8_t>(entries.size()));
    for (const StatEntry& e : entries) Put(out, e.value), Put(out, e.index), Put(out, e.large);
    return out;
}

class SkillAndMonsterNotices : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        m_level = CDebugLog::GetNormalLogLv();
        CDebugLog::SetNormalLogLv(0);
        CDebugLog::ClearAll();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void TearDown() override {
        CMySkillList::GetInstance().Release();
        CDebugLog::SetNormalLogLv(m_level);
        RegistryTest::TearDown();
    }
    void Deliver(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields) {
        const Bytes frame = nettest::FrameWithFields(fields, mainCmd, subCmd);
        XPacket view{std::span<const std::uint8_t>(frame)};
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&view);
        m_scene.Notify(snapshot, mainCmd, STNotifyArgs{subCmd});
    }
    CMonster* AddMonster(std::uint32_t id, hkvVec3 at = {}) {
        auto* monster = Add<CMonster>("CMonster", id, at);
        monster->SetMaxHP(1000);
        monster->SetHP(400);
        return monster;
    }
    bool Sent(std::uint8_t mainCmd, std::uint8_t subCmd) const {
        for (auto [m, s] : CPacketParser::GetInstance().GetSocket().m_SentRequests)
            if (m == mainCmd && s == subCmd) return true;
        return false;
    }

    PlayScene m_scene;
    int m_level = 0;
};

// ---------------------------------------------------------------- skill notices

TEST_F(SkillAndMonsterNotices, AnotherMoversSkillStartPlacesItAndKeepsTheServersValues) {
    CMonster* monster = AddMonster(5001, hkvVec3(10.0f, 20.0f, 0.0f));
    Deliver(6, 16, SkillStart(9001, 5001, 300.0f, -40.0f, 12.0f, 90.0f, 77, 41, 2));
    const hkvVec3 at = monster->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 300.0f);
    EXPECT_FLOAT_EQ(at.y, -40.0f);
    const CMoverEx::ServerNoticeState& notice = monster->GetServerNotice();
    EXPECT_TRUE(notice.weaponDrawn);
    EXPECT_EQ(notice.divergenceId, 77u);   // only the ordinary start keeps it
    EXPECT_EQ(notice.animationVariant, 2);
    EXPECT_EQ(monster->GetRandomTrapIndex(), 41u);
    // The forced start keeps the divergence as it was.
    Deliver(6, 28, SkillStart(9001, 5001, 310.0f, -40.0f, 12.0f, 90.0f, 99, 7, 0));
    EXPECT_EQ(monster->GetServerNotice().divergenceId, 77u);
    EXPECT_FLOAT_EQ(monster->GetPosition().x, 310.0f);
    EXPECT_FALSE(Sent(4, 49));
}

// Another mover's skill started by the server plays its action to the end
// and ends as a skill: its skill state (the turn lock and the air-skill
// status, the skill table index, the skill row) is cleared once the action
// is over, for a monster and for another player alike.
TEST_F(SkillAndMonsterNotices, AnotherMoversSkillThatPlaysToItsEndEndsTheSkill) {
    TB_SKILL smash{};
    smash.key = 9101;
    smash.phaseAnims[0] = L"Skill_Smash";
    LoadRows<TB_SKILL>("tb_Skill", {smash});
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 1 1 0 0 N_Stand 2\nanim 2 1 0 1 B_Stand 2\nanim 600 60 0 0 Skill_Smash 0.5 fixed\n"), 0);
    CMoverEx* movers[] = {AddMonster(5002), Add<CPlayer>("CPlayer", 5003)};
    for (CMoverEx* mover : movers) {
        SCOPED_TRACE(mover->GetID());
        mover->GetAnimEntity().SetAnimationSet(set);
        mover->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        Deliver(6, 16, SkillStart(9101, mover->GetID(), 0.0f, 0.0f, 0.0f, 90.0f, 0, 0, 0));
        ASSERT_EQ(mover->GetCurSkillTableIdx(), 9101);
        EXPECT_TRUE(mover->IsStatus(CMoverEx::ST_ACTION));
        EXPECT_TRUE(mover->IsStatus(CMoverEx::ST_TURN_LOCK));
        auto run = [&](float seconds) {
            for (float t = 0.0f; t < seconds; t += 0.05f) {
                m_pTimer->SetTime(m_pTimer->GetTime() + 0.05f);
                m_pTimer->SetTimeDifference(0.05f);
                mover->PreThinkFunction();
                mover->ThinkFunction();
            }
        };
        run(0.3f);
        EXPECT_EQ(mover->GetCurSkillTableIdx(), 9101) << "the action (0.5 s) still plays";
        run(0.5f);
        EXPECT_FALSE(mover->IsStatus(CMoverEx::ST_ACTION));
        EXPECT_FALSE(mover->IsStatus(CMoverEx::ST_TURN_LOCK | CMoverEx::ST_AIR_SKILL));
        EXPECT_EQ(mover->GetCurSkillTableIdx(), 0);
        EXPECT_EQ(mover->GetCurSkillRow(), 0);
    }
}

// The start's end-special-mode byte (the second byte after the 16-bit value)
// ends another player's running special weapon mode; without it the mode
// goes on.
TEST_F(SkillAndMonsterNotices, TheEndSpecialModeByteEndsAnotherPlayersRunningSpecialMode) {
    auto* player = Add<CPlayer>("CPlayer", 5002, hkvVec3());
    ASSERT_NE(player, nullptr);
    player->SetSpecialModeId(1);
    player->SetSpecialModeTime(12.0f);
    Bytes keep = SkillStart(9001, 5002, 1.0f, 2.0f, 3.0f, 0.0f, 0, 0, 0);
    Deliver(6, 16, keep);
    EXPECT_EQ(player->GetSpecialModeId(), 1u);
    EXPECT_FLOAT_EQ(player->GetSpecialModeTime(), 12.0f);
    Bytes end = keep;
    end[27] = 1;  // after skill, mover, x, y, z, yaw (24 bytes), the 16-bit value and the reserved byte
    Deliver(6, 28, end);
    EXPECT_EQ(player->GetSpecialModeId(), 0u);
    EXPECT_FLOAT_EQ(player->GetSpecialModeTime(), 0.0f);
}

TEST_F(SkillAndMonsterNotices, AForcedSkillStartOfAnUnknownMoverAsksForItTheOrdinaryOneDoesNot) {
    Deliver(6, 16, SkillStart(9001, 6001, 1.0f, 2.0f, 3.0f, 0.0f, 0, 0, 0));
    EXPECT_FALSE(Sent(4, 49));
    Deliver(6, 28, SkillStart(9001, 6001, 1.0f, 2.0f, 3.0f, 0.0f, 0, 0, 0));
    EXPECT_TRUE(Sent(4, 49));
}

TEST_F(SkillAndMonsterNotices, ASkillStartWithANonFinitePositionLeavesTheMoverWhereItIs) {
    CMonster* monster = AddMonster(5001, hkvVec3(10.0f, 20.0f, 0.0f));
    Deliver(6, 16, SkillStart(9001, 5001, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f, 5, 1, 1));
    EXPECT_FLOAT_EQ(monster->GetPosition().x, 10.0f);
    EXPECT_EQ(monster->GetServerNotice().divergenceId, 0u);
}

TEST_F(SkillAndMonsterNotices, AnHpChangeSetsTheServersHpAndFlashesTheMover) {
    CMonster* monster = AddMonster(5001);
    Bytes body;
    Put<std::uint32_t>(body, 5001), Put<std::int16_t>(body, 0), Put<std::int64_t>(body, 150), Put<std::int64_t>(body, 250),
        Put<std::uint32_t>(body, 0);
    Deliver(6, 23, body);
    EXPECT_EQ(monster->GetHP(), 250);
    EXPECT_EQ(monster->GetDamageEffectState(), 1);
    EXPECT_EQ(monster->GetRenderFlags() & CMoverEx::RF_DAMAGE, CMoverEx::RF_DAMAGE);
}

// Damage over time on a player shows its number but not the hit look of a
// blow: neither the local player's damage look nor another player's flash.
TEST_F(SkillAndMonsterNotices, AnHpChangeOnAPlayerLeavesItsHitLookOff) {
    CMyPlayer* me = AddMyPlayer(10001);
    auto* other = Add<CPlayer>("CPlayer", 10002);
    ASSERT_NE(other, nullptr);
    for (CPlayer* player : {static_cast<CPlayer*>(me), other}) {
        player->SetRenderFlags(0);
        Bytes body;
        Put<std::uint32_t>(body, player->GetID()), Put<std::int16_t>(body, 0), Put<std::int64_t>(body, 40),
            Put<std::int64_t>(body, 60), Put<std::uint32_t>(body, 0);
        Deliver(6, 23, body);
        EXPECT_EQ(player->GetHP(), 60) << player->GetID();
        EXPECT_EQ(player->GetRenderFlags() & (CMoverEx::RF_DAMAGE | CMoverEx::RF_MY_DAMAGE), 0u) << player->GetID();
    }
}

TEST_F(SkillAndMonsterNotices, TheServerStartsAndRescalesTheLocalPlayersCoolDowns) {
    CMyPlayer* me = AddMyPlayer(10001);
    TB_SKILL skill{};
    skill.key = 4100;
    skill.coolTimeMs = 10000;  // cool-down (ms)
    skill.coolGroup = 4100;   // cool-down group
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    Bytes start;
    Put<std::uint32_t>(start, 10001), Put<std::uint32_t>(start, 4100);
    Deliver(6, 126, start);
    const CoolTimeEntry* entry = CMySkillList::GetInstance().FindCoolTime(0, 4100);
    ASSERT_NE(entry, nullptr);
    const float fullEnd = entry->end;
    EXPECT_NEAR(fullEnd - entry->start, 10.0f, 0.01f);
    // Another mover's rate changes nothing; the local player's halves it.
    Bytes other;
    Put<std::uint32_t>(other, 5555), Put<float>(other, 50.0f);
    Deliver(6, 124, other);
    EXPECT_FLOAT_EQ(CMySkillList::GetInstance().FindCoolTime(0, 4100)->end, fullEnd);
    Bytes own;
    Put<std::uint32_t>(own, me->GetID()), Put<float>(own, 50.0f);
    Deliver(6, 124, own);
    entry = CMySkillList::GetInstance().FindCoolTime(0, 4100);
    EXPECT_NEAR(entry->end - entry->start, 5.0f, 0.01f);
    // A rate that is not a percent is refused.
    Bytes wild;
    Put<std::uint32_t>(wild, me->GetID()), Put<float>(wild, std::numeric_limits<float>::infinity());
    Deliver(6, 124, wild);
    EXPECT_NEAR(CMySkillList::GetInstance().FindCoolTime(0, 4100)->end - entry->start, 5.0f, 0.01f);
    // A skill without a row starts nothing.
    Bytes missing;
    Put<std::uint32_t>(missing, 10001), Put<std::uint32_t>(missing, 4999);
    Deliver(6, 126, missing);
    EXPECT_EQ(CMySkillList::GetInstance().FindCoolTime(0, 4999), nullptr);
}

// The server's cool-down rate re-times every skill cool-down the local
// player keeps, one that has run out included (its shortened total is what
// a next rate works on).
TEST_F(SkillAndMonsterNotices, TheCoolDownRateRetimesEverySkillCoolDownRunningOrNot) {
    CMyPlayer* me = AddMyPlayer(10001);
    TB_SKILL shortOne{};
    shortOne.key = 4200;
    shortOne.coolTimeMs = 2000;
    shortOne.coolGroup = 4200;
    TB_SKILL longOne = shortOne;
    longOne.key = 4201;
    longOne.coolTimeMs = 10000;
    longOne.coolGroup = 4201;
    LoadRows<TB_SKILL>("tb_Skill", {shortOne, longOne});
    m_pTimer->SetTime(100.0f);
    for (std::uint32_t id : {4200u, 4201u}) {
        Bytes start;
        Put<std::uint32_t>(start, 10001), Put<std::uint32_t>(start, id);
        Deliver(6, 126, start);
    }
    m_pTimer->SetTime(105.0f);  // the 2 s one has run out
    Bytes rate;
    Put<std::uint32_t>(rate, me->GetID()), Put<float>(rate, 50.0f);
    Deliver(6, 124, rate);
    const CMySkillList& list = CMySkillList::GetInstance();
    ASSERT_NE(list.FindCoolTime(0, 4200), nullptr);
    EXPECT_EQ(list.FindCoolTime(0, 4200)->total, 1000u);
    EXPECT_FLOAT_EQ(list.FindCoolTime(0, 4200)->end, 101.0f);
    EXPECT_EQ(list.FindCoolTime(0, 4201)->total, 5000u);
    EXPECT_FLOAT_EQ(list.FindCoolTime(0, 4201)->end, 105.0f);
}

// A cool-down the server starts counts the cool-down bonus of the deck the
// local player uses, as one its own skill result starts does.
TEST_F(SkillAndMonsterNotices, AServerStartedCoolDownCountsTheUsedDecksBonus) {
    CMyPlayer* me = AddMyPlayer(10001);
    TB_SKILL skill{};
    skill.key = 4100;
    skill.coolTimeMs = 10000;
    skill.coolGroup = 4100;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    TB_DECK_BONUS bonus{};
    bonus.bonusKind = 1;  // cool-down
    bonus.rate = 0.2f;
    struct Case {
        const char* name;
        const TB_DECK_BONUS* deck;
        float seconds;
    };
    for (const Case& c : {Case{"no deck bonus", nullptr, 10.0f}, Case{"a 20 % deck bonus", &bonus, 8.0f}}) {
        SCOPED_TRACE(c.name);
        CMySkillList::GetInstance().ClearCoolTimesOfKind(0);
        me->SetUsingDeckBonus(c.deck);
        Bytes start;
        Put<std::uint32_t>(start, 10001), Put<std::uint32_t>(start, 4100);
        Deliver(6, 126, start);
        const CoolTimeEntry* entry = CMySkillList::GetInstance().FindCoolTime(0, 4100);
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(entry->end - entry->start, c.seconds, 0.01f);
    }
    me->SetUsingDeckBonus(nullptr);
}

TEST_F(SkillAndMonsterNotices, ARefusedMoveActionPutsTheLocalPlayerBackWhereItLastReported) {
    CMyPlayer* me = AddMyPlayer(10001);
    me->SetPosition(hkvVec3(500.0f, 600.0f, 0.0f));
    const hkvVec3 reported = me->GetMoveSyncState().lastSentPos;
    Bytes none;
    Put<std::uint16_t>(none, 0);
    Deliver(6, 7, none);  // no text: nothing
    EXPECT_FLOAT_EQ(me->GetPosition().x, 500.0f);
    Bytes refused;
    Put<std::uint16_t>(refused, 1234);
    Deliver(6, 7, refused);
    EXPECT_FLOAT_EQ(me->GetPosition().x, reported.x);
    EXPECT_FLOAT_EQ(me->GetPosition().y, reported.y);
    EXPECT_FALSE(me->IsMoving());
}

TEST_F(SkillAndMonsterNotices, AnotherMoverShowsItsCardOnlyWhenTheCardExists) {
    CMonster* monster = AddMonster(5001);
    Bytes body;
    Put<std::uint32_t>(body, 880001), Put<std::uint32_t>(body, 5001);
    for (int i = 0; i < 4; ++i) Put<float>(body, 0.0f);
    Put<std::uint16_t>(body, 0), body.push_back(0), body.push_back(0);
    Deliver(6, 34, body);  // no such card row
    EXPECT_EQ(monster->GetServerNotice().shownCard, 0u);
}

// The local player's accepted card use: the card row's kind byte (field 8)
// decides, and a kind 1 or 2 card starts the skill of its skill column
// (field 25) before its cool-down. The byte before the book index and the
// name text id hold other values here.
TEST_F(SkillAndMonsterNotices, TheOwnCardUseFollowsTheCardsKindAndSkillColumns) {
    CMyPlayer* me = AddMyPlayer(10001);
    auto card = [](std::uint32_t key, std::uint8_t kind, std::uint32_t skill, std::uint32_t group) {
        TB_AKASHIC_RECORDS row{};
        row.key = key, row.kind = kind, row.skillId = skill;
        row.nameTextId = 4300, row.groupRarity = 1;  // neither a card kind nor a skill of this test
        row.coolTimeMs = 3000, row.coolGroup = group;
        return row;
    };
    // 880011: kind 4, only its cool-down runs; 880012: kind 1 with a skill
    // that has no row, so nothing runs.
    LoadRows<TB_AKASHIC_RECORDS>("tb_Akashic_Records", {card(880011, 4, 0, 71), card(880012, 1, 4999, 72)});
    TB_SKILL named{};
    named.key = 4300;  // the name text id is a skill id: a wrong column would find it
    LoadRows<TB_SKILL>("tb_Skill", {named});
    auto use = [&](std::uint32_t cardId) {
        Bytes body;
        Put<std::uint16_t>(body, 0);
        Put<std::uint32_t>(body, cardId), Put<std::uint32_t>(body, me->GetID());
        for (int i = 0; i < 4; ++i) Put<float>(body, 0.0f);
        Put<std::uint16_t>(body, 0), body.push_back(0), body.push_back(0);
        const Bytes timing = Timing(1, 0);
        body.insert(body.end(), timing.begin(), timing.end());
        Deliver(6, 33, body);
    };
    use(880011);
    const CoolTimeEntry* entry = CMySkillList::GetInstance().FindCoolTime(1, 71);
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(entry->end - entry->start, 3.0f, 0.01f);
    use(880012);
    EXPECT_EQ(CMySkillList::GetInstance().FindCoolTime(1, 72), nullptr);
}

// ------------------------------------------------------- monster state messages

TEST_F(SkillAndMonsterNotices, StatChangesSetHpMaximumAndFloatStatsAndSkipAWrongIndex) {
    CMonster* monster = AddMonster(5001);
    Deliver(23, 18, Stats(5001, {{0.0f, 1, 650}, {0.0f, 10, 2000}, {12.5f, 5, 0}, {3.0f, 80, 0}}));
    EXPECT_EQ(monster->GetHP(), 650);
    EXPECT_EQ(monster->GetMaxHP(), 2000);
    EXPECT_FLOAT_EQ(monster->GetServerNotice().floatStats[5], 12.5f);
    EXPECT_EQ(LogLinesWith("Wrong Stat index >> 80 : 3.00").size(), 1u);
}

TEST_F(SkillAndMonsterNotices, HitStatusImmunityAndSuperArmourFollowTheServer) {
    CMonster* monster = AddMonster(5001);
    Bytes hit;
    Put<std::uint32_t>(hit, 5001), Put<std::int16_t>(hit, 16), Put<std::int16_t>(hit, 3);
    Deliver(23, 51, hit);
    EXPECT_EQ(monster->GetServerNotice().hitStatus, 16);
    EXPECT_EQ(monster->GetServerNotice().hitStatusValue, 3);
    // Zero seconds: only the super armour.
    Bytes brief;
    Put<std::uint32_t>(brief, 5001), brief.push_back(2), Put<float>(brief, 0.0f);
    Deliver(23, 52, brief);
    EXPECT_EQ(monster->GetReactionImmunity(), 0);
    EXPECT_FLOAT_EQ(monster->GetEscapeDamageTime(), 0.5f);
    Bytes lasting;
    Put<std::uint32_t>(lasting, 5001), lasting.push_back(2), Put<float>(lasting, 4.0f);
    Deliver(23, 52, lasting);
    EXPECT_EQ(monster->GetReactionImmunity(), 2);
    EXPECT_FLOAT_EQ(monster->GetSingleImmunityTime(), 4.0f);
    // The gauge; an unchanged maximum marks the restore-defence type 4.
    Bytes armour;
    Put<std::uint32_t>(armour, 5001), Put<std::uint64_t>(armour, 30), Put<double>(armour, 100.0);
    Deliver(23, 83, armour);
    EXPECT_FLOAT_EQ(monster->GetCurSuperArmorGage(), 30.0f);
    EXPECT_FLOAT_EQ(monster->GetMaxSuperArmorGage(), 100.0f);
    EXPECT_NE(monster->GetRestoreDefenseType(), 4);
    Deliver(23, 83, armour);
    EXPECT_EQ(monster->GetRestoreDefenseType(), 4);
}

// The server's immunity is what a hit on the monster meets: for its time a
// kind-1 monster flinches where it would be knocked down, a kind-3 one
// takes no push either, and once the time is over both come back.
TEST_F(SkillAndMonsterNotices, TheServersImmunityTurnsHitsIntoFlinchesForItsTime) {
    CMonster* attacker = AddMonster(5002, hkvVec3(0.0f, -100.0f, 0.0f));
    CMonster* monster = AddMonster(5001, hkvVec3(0.0f, 100.0f, 0.0f));
    AttackJudgmentTrigger trigger;
    trigger.damageFactor = 1.0f;
    trigger.reactionKind = 3;
    trigger.pushDirectionMode = 3;
    trigger.pushDistance = 100.0f;
    trigger.pushHeightOnGround = 20.0f;
    auto pushY = [&] {
        hkvVec3 push;
        float yaw = 10.0f;
        ComputeHitPush(push, attacker, monster, &trigger, attacker->GetPosition(), yaw);
        return push.y;
    };
    auto immunity = [&](std::uint8_t kind, float seconds) {
        Bytes body;
        Put<std::uint32_t>(body, 5001), body.push_back(kind), Put<float>(body, seconds);
        Deliver(23, 52, body);
    };
    auto run = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            m_pTimer->SetTime(m_pTimer->GetTime() + 0.05f);
            m_pTimer->SetTimeDifference(0.05f);
            monster->PreThinkFunction();
            monster->ThinkFunction();
        }
    };
    constexpr int kKnockDown = 2, kKnockDownMotion = 19;
    auto isFlinch = [](int motion) { return motion == 15 || motion == 16; };
    ASSERT_EQ(monster->ChooseHitReaction(kKnockDown, 0.0f, 0, 0), kKnockDownMotion);
    ASSERT_FLOAT_EQ(pushY(), -100.0f);

    immunity(1, 1.0f);
    EXPECT_TRUE(isFlinch(monster->ChooseHitReaction(kKnockDown, 0.0f, 0, 0)));
    EXPECT_FLOAT_EQ(pushY(), -100.0f) << "kind 1 alone still takes the push";

    // A new immunity replaces the one before.
    immunity(3, 1.0f);
    EXPECT_TRUE(isFlinch(monster->ChooseHitReaction(kKnockDown, 0.0f, 0, 0)));
    EXPECT_FLOAT_EQ(pushY(), 0.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(pushY(), 0.0f) << "still immune half-way";
    run(0.6f);
    EXPECT_FLOAT_EQ(pushY(), -100.0f);
    EXPECT_EQ(monster->ChooseHitReaction(kKnockDown, 0.0f, 0, 0), kKnockDownMotion);
}

// Every handler reads its whole body or applies nothing: one byte short.
TEST_F(SkillAndMonsterNotices, ABodyOneByteShortChangesNothing) {
    CMonster* monster = AddMonster(5001, hkvVec3(10.0f, 20.0f, 0.0f));
    auto shortOf = [](Bytes b) { b.pop_back(); return b; };
    Bytes hp;
    Put<std::uint32_t>(hp, 5001), Put<std::int16_t>(hp, 0), Put<std::int64_t>(hp, 1), Put<std::int64_t>(hp, 7),
        Put<std::uint32_t>(hp, 0);
    Bytes hit;
    Put<std::uint32_t>(hit, 5001), Put<std::int16_t>(hit, 16), Put<std::int16_t>(hit, 3);
    Bytes immunity;
    Put<std::uint32_t>(immunity, 5001), immunity.push_back(2), Put<float>(immunity, 4.0f);
    Bytes armour;
    Put<std::uint32_t>(armour, 5001), Put<std::uint64_t>(armour, 30), Put<double>(armour, 100.0);
    struct Case {
        const char* name;
        std::uint8_t mainCmd, subCmd;
        Bytes body;
    } cases[] = {
        {"skill start", 6, 16, shortOf(SkillStart(9001, 5001, 300.0f, 0.0f, 0.0f, 0.0f, 77, 41, 2))},
        {"hp change", 6, 23, shortOf(hp)},
        {"stats", 23, 18, shortOf(Stats(5001, {{0.0f, 1, 650}, {0.0f, 10, 2000}}))},
        {"hit status", 23, 51, shortOf(hit)},
        {"immunity", 23, 52, shortOf(immunity)},
        {"super armour", 23, 83, shortOf(armour)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDebugLog::ClearAll();
        Deliver(c.mainCmd, c.subCmd, c.body);
        EXPECT_FALSE(LogLinesWith("unreadable body").empty());
    }
    EXPECT_FLOAT_EQ(monster->GetPosition().x, 10.0f);
    EXPECT_EQ(monster->GetServerNotice().divergenceId, 0u);
    EXPECT_EQ(monster->GetHP(), 400);
    EXPECT_EQ(monster->GetMaxHP(), 1000);
    EXPECT_EQ(monster->GetServerNotice().hitStatus, 0);
    EXPECT_EQ(monster->GetReactionImmunity(), 0);
    EXPECT_FLOAT_EQ(monster->GetMaxSuperArmorGage(), 0.0f);
}

// ------------------------------------------------------------ timing answers

class SkillNoticeTiming : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(m_server));
        m_server.ClearFrames();
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        m_server.Stop();
    }
    // The server sends the message; the client pumps for a while.
    void Receive(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields) {
        ASSERT_TRUE(m_server.Send(qmloop::MakeFrame(mainCmd, subCmd, fields)));
        for (int i = 0; i < 40; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::vector<qmloop::ReceivedFrame> Answers() const {
        std::vector<qmloop::ReceivedFrame> out;
        for (const auto& frame : m_server.GetFrames())
            if (frame.Main() == 1 && frame.Sub() == 33) out.push_back(frame);
        return out;
    }

    PlayScene m_scene;
    qmloop::LoopbackServer m_server;
};

TEST_F(SkillNoticeTiming, ATimingEchoGoesBackWithItsArrivalAndReturnTimeOnlyWhenAsked) {
    Bytes asked;
    Put<std::uint16_t>(asked, 0);
    const Bytes timing = Timing(4242, 1000);
    asked.insert(asked.end(), timing.begin(), timing.end());
    Receive(6, 18, asked);
    ASSERT_TRUE(m_server.WaitForFrames(1, 2000));
    auto answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    XPacket view = answers[0].View();
    EXPECT_EQ(view.Read<std::uint32_t>(), 4242u);
    EXPECT_EQ(view.Read<std::uint8_t>(), 3u);
    EXPECT_EQ(view.Read<std::uint64_t>(), 1000u);
    const std::uint64_t arrived = view.Read<std::uint64_t>();
    const std::uint64_t returned = view.Read<std::uint64_t>();
    EXPECT_GT(arrived, 0u);
    EXPECT_EQ(returned, arrived - 1000u);
    EXPECT_EQ(view.Read<std::uint64_t>(), 102u);  // passed back as they came
    EXPECT_FALSE(view.HasError());
    // A sent tick of 0 asks for nothing.
    m_server.ClearFrames();
    Bytes silent;
    Put<std::uint16_t>(silent, 0);
    const Bytes none = Timing(4243, 0);
    silent.insert(silent.end(), none.begin(), none.end());
    Receive(6, 18, silent);
    EXPECT_TRUE(Answers().empty());
}

// The card-use answer echoes its timing record even when it refuses.
TEST_F(SkillNoticeTiming, ARefusedCardUseStillAnswersItsTimingRecord) {
    Bytes body;
    Put<std::uint16_t>(body, 56002);
    Put<std::uint32_t>(body, 880001), Put<std::uint32_t>(body, 10001);
    for (int i = 0; i < 4; ++i) Put<float>(body, 0.0f);
    Put<std::uint16_t>(body, 0), body.push_back(0), body.push_back(0);
    const Bytes timing = Timing(77, 5000);
    body.insert(body.end(), timing.begin(), timing.end());
    Receive(6, 33, body);
    ASSERT_TRUE(m_server.WaitForFrames(1, 2000));
    const auto answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    XPacket view = answers[0].View();
    EXPECT_EQ(view.Read<std::uint32_t>(), 77u);
}

}  // namespace
