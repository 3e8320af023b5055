// The client-side monster AI over a fixture world (registry, seeded
// generator, manual clock): the state machine, the condition kinds, the
// durations and the weighted choice, skills, targets and moves, and the
// local move messages in the own delayed buffer.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VAnimationEntity.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Network/CPacketParser.h"
#include "Network/Records/MovementRecords.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Physics/vHavokAiModule.h"
#include "RegistryFixture.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptTestSupport.h"
#include "System/General.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Win32/CrtRandom.h"

namespace regtest {
namespace {

// The local move messages the delayed buffer hands to the scenes.
class MoveProbe : public RemoteSnapshotObserver {
public:
    void OnServerError(IRemoteSnapshot&, std::uint16_t) override {}
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override {
        XPacket* packet = snapshot.GetCurrent();
        if (!packet || mainCmd != 5 || args.sub != 1) return false;
        STMoveInfo info;
        if (ReadMoveInfo(*packet, info)) moves.push_back(info);
        return false;
    }
    std::vector<STMoveInfo> moves;
};

class MonsterAi : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        QmSrand(7);
        vHavokAiModule::GetInstance()->ResetPathing();
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER_SCRIPT script{};
        script.key = 70;
        script.text = L"Grey Wolf";
        LoadRows<TB_MONSTER_SCRIPT>("tb_Monster_script", {script});
        TB_MONSTER row{};
        row.key = 400;
        row.resourceName = L"MOB_Wolf";
        row.scriptId = 70;
        row.partsId = 7;
        row.scale = 1.0f;
        row.physicsRadius = 30;
        row.physicsHeight = 180;
        LoadRows<TB_MONSTER>("tb_Monster", {row});
        monster = m_registry->CreateMonster(hkvVec3(0, 0, 0), 100, 400, nullptr, nullptr);
        ASSERT_NE(monster, nullptr);
        monster->SetMaxHP(100);
        monster->SetHP(100);
        monster->SetCreatePos(hkvVec3(0, 0, 0));
        monster->m_bAiActive = true;  // its skills are started here
        ai.Initialize(monster);
        CPacketParser::GetInstance().GetPacketBuffer().Clear();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        RemoteSnapshot::GetInstance().AddObserver(&probe);
    }
    void TearDown() override {
        RemoteSnapshot::GetInstance().RemoveObserver(&probe);
        CPacketParser::GetInstance().GetPacketBuffer().Clear();
        AiSkillTable::Clear();
        ai.Destroy();
        vHavokAiModule::GetInstance()->ResetPathing();  // path failures set by a test
        RegistryTest::TearDown();
    }
    // Another monster in the registry (no row: kind 0).
    CMonster* Other(std::uint32_t id, hkvVec3 at) { return Add<CMonster>("CMonster", id, at); }
    CMyPlayer* Player(hkvVec3 at) {
        CMyPlayer* me = AddMyPlayer(900);
        me->SetPosition(at);
        return me;
    }
    void Deliver() { CPacketParser::GetInstance().GetPacketBuffer().Update(0.01f); }
    AiSkillRow Skill(std::uint32_t id, std::uint16_t rmin, std::uint16_t rmax, std::uint32_t coolMs = 0,
                     std::uint32_t group = 1) {
        AiSkillRow row;
        row.id = id;
        row.rangeMin = rmin;
        row.rangeMax = rmax;
        row.coolDownMs = coolMs;
        row.coolDownGroup = group;
        AiSkillTable::Set(row);
        return row;
    }
    static int CountSent(std::uint8_t mainCmd, std::uint8_t subCmd) {
        int n = 0;
        for (auto [m, s] : CPacketParser::GetInstance().GetSocket().m_SentRequests) n += m == mainCmd && s == subCmd;
        return n;
    }

    CMonster* monster = nullptr;
    CAi ai;
    MoveProbe probe;
};

// ---- the machine ----

struct OpCase {
    const char* op;
    int a, b;
    int value;
    bool intResult;
    bool floatResult;
};
TEST_F(MonsterAi, OperatorsTestByMode) {
    const OpCase cases[] = {
        {"=", 5, 0, 5, true, true},    {"!=", 5, 0, 5, false, false}, {">", 5, 0, 6, true, true},
        {"<", 5, 0, 6, false, false},  {"&", 4, 0, 6, true, false},   {"<>", 2, 8, 8, false, false},
        {"<>", 2, 8, 2, true, true},   {"!<>", 2, 8, 8, true, true},  {"&=", 3, 0, 3, true, true},
        {"==", 3, 0, 3, false, false},
    };
    for (const OpCase& c : cases) {
        AiCondition cond;
        cond.m_nOp = AiOperatorOf(c.op);
        cond.m_nA = c.a, cond.m_nB = c.b;
        cond.m_fA = static_cast<float>(c.a), cond.m_fB = static_cast<float>(c.b);
        EXPECT_EQ(cond.TestInt(c.value), c.intResult) << c.op << " " << c.value;
        EXPECT_EQ(cond.TestFloat(static_cast<float>(c.value)), c.floatResult) << c.op << " " << c.value;
    }
    AiCondition ne;
    ne.m_nOp = 2;
    EXPECT_TRUE(ne.TestFloat(std::nanf("")));
}

TEST_F(MonsterAi, SixReturnsToThePreviousStateEndInWait) {
    AiStateMachine& sm = *ai.GetStateMachine();
    for (int s : {35, 36}) sm.RegisterState(s, nullptr, nullptr, nullptr);
    sm.Start(4);
    for (int s : {35, 36, 4, 35, 36, 4}) sm.ChangeState(s);
    EXPECT_EQ(sm.GetHistory().size(), 5u);
    for (int i = 0; i < 6; ++i) sm.ReturnToPrevious(sm.GetState());
    EXPECT_EQ(sm.GetState(), 1);
}

std::vector<std::string> g_order;
void RecordExit35(CAi* ai) { g_order.push_back("exit35 now " + std::to_string(ai->GetState())); }
void RecordEnter36(CAi* ai) { g_order.push_back("enter36 now " + std::to_string(ai->GetState())); }

TEST_F(MonsterAi, ChangeExitsBeforeTheSwitchReturnAfterIt) {
    AiStateMachine& sm = *ai.GetStateMachine();
    sm.RegisterState(35, nullptr, nullptr, &RecordExit35);
    sm.RegisterState(36, nullptr, &RecordEnter36, nullptr);
    g_order.clear();
    sm.Start(36);
    sm.ChangeState(35);
    sm.ChangeState(36);  // exit of 35 while 35 is current
    sm.ChangeState(35);
    sm.ReturnToPrevious(35);  // exit of 35 after 36 became current
    EXPECT_EQ(g_order, (std::vector<std::string>{"enter36 now 36", "exit35 now 35", "enter36 now 36",
                                                 "exit35 now 36", "enter36 now 36"}));
    // A change to a state nobody registered does nothing.
    sm.ChangeState(77);
    EXPECT_EQ(sm.GetState(), 36);
}

TEST_F(MonsterAi, ASelfTransitionReportsAChangeAndRollsANewDuration) {
    ai.RegisterStateVars(4, 0, 1000, 3000);
    ai.RegisterConditions(4, 4, 1, "=", 0);  // no target
    ai.Start(4);
    ai.m_fStateElapsed = 0.7f;
    AiStateMachine& sm = *ai.GetStateMachine();
    EXPECT_EQ(sm.Evaluate(1.0f), 4);
    ai.OnStateChanged();
    EXPECT_FLOAT_EQ(ai.m_fStateElapsed, 0.0f);
    EXPECT_GE(ai.m_fStateDuration, 1.0f);
}

TEST_F(MonsterAi, GroupThreeMakesTheFirstTransitionAndTimersResetOnPass) {
    ai.RegisterConditions(35, 4, 1, "=", 0, 0, 3);
    ai.RegisterConditions(35, 4, 7, ">", 0.5f, 0, 1);  // the same transition (now group 1)
    ai.RegisterConditions(35, 4, 10, "<", 0, 0, 1);     // fails: HP percent 100
    AiState* s = ai.GetStateMachine()->FindState(35);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_vecTransition.size(), 1u);
    EXPECT_EQ(s->m_vecTransition[0].m_vecCondition.size(), 3u);
    ai.GetStateMachine()->Start(35);
    EXPECT_EQ(ai.GetStateMachine()->Evaluate(1.0f), 0);
    EXPECT_FLOAT_EQ(s->m_vecTransition[0].m_fTime, 0.0f);  // the passed timer restarted
    // An unknown operator still makes an empty transition that never fires.
    ai.RegisterConditions(35, 5, 1, "==", 1);
    EXPECT_EQ(s->m_vecTransition.size(), 2u);
    EXPECT_TRUE(s->m_vecTransition[1].m_vecCondition.empty());
}

// A timer condition with a drawn threshold draws a new one each time it
// holds (from the last drawn value up), as at the state's entry.
TEST_F(MonsterAi, APassingTimerConditionDrawsANewThreshold) {
    ai.RegisterConditions(35, 4, 7, ">", 5.0f, 50.0f, 1);
    ai.RegisterConditions(35, 4, 10, "<", 0, 0, 1);  // fails: HP percent 100
    AiState* s = ai.GetStateMachine()->FindState(35);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_vecTransition.size(), 1u);
    const AiCondition* timer = s->m_vecTransition[0].m_vecCondition[0];
    ASSERT_EQ(timer->m_nMode, 4);
    ai.GetStateMachine()->Start(35);
    float last = timer->m_fA;
    EXPECT_GE(last, 5.0f);
    int changes = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ai.GetStateMachine()->Evaluate(60.0f), 0);
        EXPECT_FLOAT_EQ(s->m_vecTransition[0].m_fTime, 0.0f);
        EXPECT_GE(timer->m_fA, last);
        EXPECT_LE(timer->m_fA, 50.0f);
        if (timer->m_fA != last) ++changes;
        last = timer->m_fA;
    }
    EXPECT_GT(changes, 0);
}

// The free time (kind 44) counts while the monster may attack, the move
// time (kind 43) while it may move (a dead monster may attack, not move),
// each for the transitions of the state it was spent in.
TEST_F(MonsterAi, FreeAndMoveTimeCountForTheStateTheyWereSpentIn) {
    struct Case {
        int kind;
        bool dead, fires;
    };
    for (const Case& c : {Case{44, false, true}, Case{43, false, true}, Case{44, true, true}, Case{43, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.dead ? ", dead" : ""));
        ai.Destroy();
        ai.Initialize(monster);
        monster->ClearStatus(CMoverEx::ST_DEAD);
        if (c.dead) monster->SetStatus(CMoverEx::ST_DEAD);
        ai.RegisterConditions(35, 36, c.kind, ">", 0.5f);
        ai.RegisterConditions(36, 35, 10, "<", 0);  // HP percent below 0: never
        ai.SetAiCheckTime(0.1f);
        ai.ChangeAiState(35);
        ASSERT_EQ(ai.GetState(), 35);
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) ai.Update(1.0f / 120.0f);
        };
        frames(36);  // 0.3 s in state 35
        EXPECT_EQ(ai.GetState(), 35);
        // A second spent in state 36 is its own transitions' time.
        ai.ChangeAiState(36);
        for (int i = 0; i < 120; ++i) ai.GetStateMachine()->AddFreeTime(1.0f / 120.0f);
        for (int i = 0; i < 120; ++i) ai.GetStateMachine()->AddMoveTime(1.0f / 120.0f);
        ai.ChangeAiState(35);
        frames(12);  // 0.4 s of state 35 in all
        EXPECT_EQ(ai.GetState(), 35);
        frames(36);  // 0.7 s
        EXPECT_EQ(ai.GetState(), c.fires ? 36 : 35);
    }
}

TEST_F(MonsterAi, NoStateMachineMeansNothingHappens) {
    CAi bare;
    bare.Update(1.0f);
    bare.ChangeAiState(3);
    bare.RegisterConditions(1, 3, 1, "=", 1);
    EXPECT_EQ(bare.GetState(), 0);
    EXPECT_EQ(bare.GetConditionIntData(60, 0), 0);
}

// ---- condition kinds ----

struct KindCase {
    int kind;
    int param;
    float expected;
};
TEST_F(MonsterAi, KindsOverTheFixtureWorld) {
    CMyPlayer* me = Player(hkvVec3(300, 400, 0));
    monster->SetHP(40);
    monster->SetTargetID(me->GetID());
    Other(101, hkvVec3(310, 400, 0))->SetTargetID(me->GetID());
    Other(102, hkvVec3(2000, 0, 0));
    ai.m_nHelpCount = 2;
    ai.m_nRunawayCount = 3;
    ai.m_nHitCount = 4;
    ai.m_fStateElapsed = 1.5f;
    const KindCase cases[] = {
        {1, 0, 1},    {2, 0, 500},  {4, 0, 2},   {6, 0, 0},    {8, 0, 1.5f}, {10, 0, 40}, {13, 0, 1},
        {14, 0, 0},   {16, 0, 2},   {17, 0, 3},  {21, 0, 3},   {23, 0, 3},   {24, 0, 4},  {34, 0, -1},
        {35, 0, -1},  {38, 0, 500}, {41, 50, 1}, {41, 0, 0},   {42, 50, 1},  {49, 3, -1}, {50, 3, 0},
        {51, 600, 1}, {52, 600, 1}, {55, 0, 0},  {56, 500, 1}, {56, 499, 0}, {57, 0, 0},  {0, 0, 0},
    };
    for (const KindCase& c : cases) {
        const auto kind = static_cast<std::uint16_t>(c.kind);
        const float v = ai.HasIntEvaluator(c.kind) ? static_cast<float>(ai.GetConditionIntData(kind, c.param))
                                                   : ai.GetConditionFloatData(kind, c.param);
        EXPECT_NEAR(v, c.expected, 0.01f) << "kind " << c.kind << " param " << c.param;
    }
    // Kind 12 rolls and keeps the roll for 13.
    const int roll = ai.GetConditionIntData(12, 0);
    EXPECT_EQ(ai.GetConditionIntData(13, 0), roll);
    EXPECT_FLOAT_EQ(ai.GetConditionFloatData(10, 0), 0.0f);  // an integer kind on the float table
    monster->SetTargetID(0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(ai.GetConditionFloatData(2, 0), -1.0f);
    EXPECT_EQ(ai.GetConditionIntData(15, 0), -1);
}

TEST_F(MonsterAi, RegistrationsConvertOperandsAndPickModes) {
    auto last = [&](int from) {
        AiState* s = ai.GetStateMachine()->FindState(from);
        return s->m_vecTransition.back().m_vecCondition.back();
    };
    ai.RegisterConditions(35, 1, 10, "=", 2.5f);
    EXPECT_EQ(last(35)->m_nA, 3);
    ai.RegisterConditions(35, 2, 10, "=", -0.7f);
    EXPECT_EQ(last(35)->m_nA, 0);
    ai.RegisterConditionsEx(35, 3, 10, "=", "12abc", nullptr);
    EXPECT_EQ(last(35)->m_nA, 12);
    ai.RegisterConditions(35, 4, 2, "<>", 100, 300);
    EXPECT_EQ(last(35)->m_nMode, 4);
    ai.RegisterConditions(35, 5, 2, "<>", 100, 0);
    AiCondition* never = last(35);
    EXPECT_EQ(never->m_nMode, 2);
    for (float d : {0.0f, 100.0f, 250.0f, 1000.0f}) EXPECT_FALSE(never->TestFloat(d));
    ai.RegisterConditions(35, 6, 29, "=", 1, 1234);
    AiCondition* buff = last(35);
    EXPECT_EQ(buff->m_nMode, 1);
    buff->ReRoll();
    EXPECT_EQ(buff->m_nA, 1);
    // Kind 10 ">" 30/60 narrows: each roll starts from the last one.
    ai.RegisterConditions(35, 7, 10, ">", 30, 60);
    AiCondition* hp = last(35);
    ASSERT_EQ(hp->m_nMode, 3);
    int previous = 30;
    for (int i = 0; i < 20; ++i) {
        hp->ReRoll();
        EXPECT_GE(hp->m_nA, previous);
        EXPECT_LT(hp->m_nA, 60);
        previous = hp->m_nA;
    }
}

// ---- durations and choice ----

TEST_F(MonsterAi, DurationsInWholeMilliseconds) {
    ai.RegisterStateVars(35, 0, 1000, 0);
    ai.RegisterStateFunctions(35);
    ai.ChangeAiState(35);
    EXPECT_FLOAT_EQ(ai.m_fStateDuration, 1.0f);
    ai.RegisterStateVars(35, 0, 1000, 3000);
    for (int i = 0; i < 30; ++i) {
        ai.OnStateChanged();
        EXPECT_GE(ai.m_fStateDuration, 1.0f);
        EXPECT_LE(ai.m_fStateDuration, 2.9995f);
        const float ms = ai.m_fStateDuration * 1000.0f;
        EXPECT_NEAR(ms, std::round(ms), 0.05f);
    }
    ai.RegisterStateVars(35, 0, -1, 500);
    ai.OnStateChanged();
    EXPECT_LT(ai.m_fStateDuration, 0.0f);
}

TEST_F(MonsterAi, ActionChoice) {
    Player(hkvVec3(300, 0, 0));
    monster->SetTargetID(900);
    // One action: no roll, pair 4 of state 3.
    ai.RegisterStateVars(3, 4, 4, 10);
    ai.RunInitialState();
    EXPECT_EQ(ai.m_nActionCount, 1);
    ai.GetStateMachine()->Start(3);
    QmSrand(7);
    const int before = QmRand();
    QmSrand(7);
    ai.SelectAction();
    EXPECT_EQ(ai.GetState(), 4);
    EXPECT_EQ(QmRand(), before);  // nothing was rolled
    // A 50, W 50, no fuzzy terms: the weights stay.
    ai.m_StateVars = AiStateVarsTable{};
    ai.RegisterStateVars(3, 4, 8, 50);
    ai.RegisterStateVars(3, 4, 4, 50);
    ai.RunInitialState();
    EXPECT_EQ(ai.m_nActionCount, 2);
    ai.ChangeAiState(3);
    ai.SelectAction();
    EXPECT_EQ(ai.m_anLastActionWeight[0], 50);
    EXPECT_EQ(ai.m_anLastActionWeight[5], 50);
    // R above the runaway HP is dropped; with only R left the total is 0.
    ai.m_anActionWeight[0] = 0;
    ai.m_anActionWeight[5] = 0;
    ai.m_anActionWeight[2] = 40;
    ai.SetRunawayHP(30);
    monster->SetHP(31);
    ai.GetStateMachine()->ChangeState(4);
    ai.ChangeAiState(3);
    ai.SelectAction();
    EXPECT_EQ(ai.GetState(), 4);  // back to the previous state
    monster->SetHP(30);
    ai.ChangeAiState(3);
    ai.SelectAction();
    EXPECT_EQ(ai.GetState(), 33);
}

TEST_F(MonsterAi, FuzzyScoresAndMemberships) {
    struct M {
        float low, high, v, expected;
    };
    for (M m : {M{20, 80, 50, 0.5f}, M{80, 20, 50, 0.5f}, M{50, 50, 50, 0.0f}, M{20, 80, 10, 0.0f},
                M{20, 80, 90, 1.0f}, M{80, 20, 90, 0.0f}, M{80, 20, 10, 1.0f}})
        EXPECT_FLOAT_EQ(CAi::FuzzyMembership(m.low, m.high, m.v), m.expected) << m.low << " " << m.high << " " << m.v;
    // A group scoring 1.0 with base weight 80 gains 20.
    ai.RegisterFuzzyConditions(0, 10, 2.0f, 0, 50);  // HP 100 -> 1.0
    ai.RunInitialState();                            // normalises the weight to 1
    EXPECT_EQ(ai.FuzzyAdjust(0, 80), 20);
    EXPECT_EQ(ai.FuzzyAdjust(0, 40), 20);
    std::string actions, fuzzy;
    ai.GetDebugText(actions, fuzzy);
    EXPECT_EQ(fuzzy, "A:100/M:0/R:0/P:0");
    EXPECT_EQ(actions, "A:0/M:0/R:0/P:0/G:0/W:0");
}

// ---- skills ----

TEST_F(MonsterAi, SkillSlotChoice) {
    EXPECT_EQ(ai.PickSkillSlot(2), 2);  // groups off: slot g + 1
    monster->SetSkillID(1, 501);
    monster->SetSkillID(2, 502);
    Skill(501, 0, 200, 5000, 1);
    Skill(502, 0, 200, 5000, 2);
    ai.SetSkillGroupInfo(0, 2, 2, 1, 0);
    EXPECT_EQ(ai.PickSkillSlot(0), 1);  // entry 0 is slot 2
    EXPECT_EQ(ai.m_anSkillGroupNext[0], 1);
    ai.RecordCoolDown(AiSkillTable::Find(501));
    ai.RecordCoolDown(AiSkillTable::Find(502));
    ai.m_anSkillGroupNext[0] = 0;
    EXPECT_EQ(ai.PickSkillSlot(0), 0);  // all cooling: slot 1
    EXPECT_EQ(ai.m_anSkillGroupNext[0], 1);
    EXPECT_FLOAT_EQ(ai.GetConditionFloatData(46, 0), 1.0f);
    EXPECT_FLOAT_EQ(ai.GetConditionFloatData(47, 502), 1.0f);
    m_pTimer->SetTime(6.0f);
    EXPECT_FLOAT_EQ(ai.GetConditionFloatData(47, 502), 0.0f);
    // Conditions of a slot gate it.
    ai.RegisterSkillConditions(2, 10, "<", 50);  // HP 100: fails
    EXPECT_FALSE(ai.CheckSkillConditions(1, 0));
    EXPECT_TRUE(ai.CheckSkillConditions(0, 0));
}

// A group's cool-down that has run out counts as none; the group's next
// skill starts a whole new one, and a shorter skill of the group never cuts
// a running one short.
TEST_F(MonsterAi, ACoolDownThatRanOutStartsAfreshWithTheNextSkill) {
    Skill(501, 0, 200, 5000, 3);
    Skill(502, 0, 200, 1000, 3);
    ai.RecordCoolDown(AiSkillTable::Find(501));
    EXPECT_FLOAT_EQ(ai.GetCoolDown(3), 5.0f);
    m_pTimer->SetTime(2.0f);
    ai.RecordCoolDown(AiSkillTable::Find(502));  // ends at 3 s, before the running one
    EXPECT_FLOAT_EQ(ai.GetCoolDown(3), 3.0f);
    m_pTimer->SetTime(6.0f);
    EXPECT_FLOAT_EQ(ai.GetCoolDown(3), 0.0f);
    EXPECT_FLOAT_EQ(ai.GetCoolDown(3), 0.0f);  // asked again: still none
    ai.RecordCoolDown(AiSkillTable::Find(502));
    EXPECT_FLOAT_EQ(ai.GetCoolDown(3), 1.0f);
    m_pTimer->SetTime(6.5f);
    EXPECT_FLOAT_EQ(ai.GetCoolDown(3), 0.5f);
    m_pTimer->SetTime(7.5f);
    EXPECT_FLOAT_EQ(ai.GetCoolDown(3), 0.0f);
}

// Each cool-down group keeps its own cool-down, however many groups a
// monster's skills have used (more than there are skill slots: slots whose
// skills were changed), and a group never seen has none.
TEST_F(MonsterAi, EveryCoolDownGroupKeepsItsOwnCoolDown) {
    constexpr int kGroups = CAi::kSkillSlots * 3;
    for (int g = 0; g < kGroups; ++g) {
        Skill(600 + g, 0, 200, 1000 * (g + 1), 100 + g);
        ai.RecordCoolDown(AiSkillTable::Find(600 + g));
    }
    for (int g = 0; g < kGroups; ++g) EXPECT_NEAR(ai.GetCoolDown(100 + g), 1.0f * (g + 1), 1e-4) << "group " << 100 + g;
    EXPECT_FLOAT_EQ(ai.GetCoolDown(99), 0.0f);
    EXPECT_FLOAT_EQ(ai.GetCoolDown(100 + kGroups), 0.0f);
    // Later: the short ones have run out, the long ones still run, and a
    // group used again starts afresh without touching the others.
    m_pTimer->SetTime(15.5f);
    for (int g = 0; g < kGroups; ++g)
        EXPECT_NEAR(ai.GetCoolDown(100 + g), g + 1 > 15.5f ? (g + 1) - 15.5f : 0.0f, 1e-4) << "group " << 100 + g;
    ai.RecordCoolDown(AiSkillTable::Find(600));
    EXPECT_NEAR(ai.GetCoolDown(100), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(ai.GetCoolDown(101), 0.0f);
    EXPECT_NEAR(ai.GetCoolDown(100 + kGroups - 1), kGroups - 15.5f, 1e-4);
}

TEST_F(MonsterAi, SkillEnterChoosesAStandPointAndFiresInRange) {
    CMyPlayer* me = Player(hkvVec3(20, 0, 0));
    monster->SetTargetID(me->GetID());
    monster->SetTargetYaw(90.0f);  // facing the player
    monster->SetSkillID(1, 501);
    Skill(501, 50, 300);
    ai.ChangeAiState(9);
    ASSERT_EQ(ai.GetState(), 9);
    EXPECT_EQ(ai.m_nCurSkillSlot, 0);
    const float radii = monster->GetCollisionRadius() + me->GetCollisionRadius();
    EXPECT_NEAR(ai.m_vSkillStandOffset.getLength(), std::max(80.0f, radii), 0.01f);
    EXPECT_NE(monster->GetTargetDestPos(), CMover::kNoTargetPos);
    // 20 away is within rmin - 30 .. rmax: the skill starts.
    ai.OnSkillUpdate(0.1f);
    EXPECT_EQ(ai.m_bSkillFired, 1);
    EXPECT_EQ(CountSent(6, 8), 1);
    EXPECT_EQ(monster->GetCurSkillTableIdx(), 501u);
    // While status 1 runs nothing changes; then the after-skill state.
    ai.RegisterActionAfterSkill(1, 4, 1, "=", 1, 0, 0);
    ai.OnSkillUpdate(0.1f);
    EXPECT_EQ(ai.GetState(), 9);
    monster->ClearStatus(1);
    ai.OnSkillUpdate(0.1f);
    EXPECT_EQ(ai.GetState(), 4);
    EXPECT_EQ(monster->GetTargetDestPos(), CMover::kNoTargetPos);  // released on exit
}

// A flinch (a general hit) holds the skill back, except for a monster that
// stands fast (movement types 2 and 3).
TEST_F(MonsterAi, AFlinchingMonsterHoldsItsSkillUnlessItStandsFast) {
    CMyPlayer* me = Player(hkvVec3(20, 0, 0));
    monster->SetTargetID(me->GetID());
    monster->SetTargetYaw(90.0f);
    monster->SetSkillID(1, 501);
    Skill(501, 50, 300);
    ai.ChangeAiState(9);
    ASSERT_EQ(ai.GetState(), 9);
    monster->SetCurMotion(15);
    ai.OnSkillUpdate(0.1f);
    EXPECT_EQ(ai.m_bSkillFired, 0);
    EXPECT_EQ(CountSent(6, 8), 0);
    monster->SetCurMotion(16);
    ai.OnSkillUpdate(0.1f);
    EXPECT_EQ(ai.m_bSkillFired, 0);
    monster->SetMovementType(3);
    ai.OnSkillUpdate(0.1f);
    EXPECT_EQ(ai.m_bSkillFired, 1);
    EXPECT_EQ(CountSent(6, 8), 1);
}

// A stop while a turn to the target is asked for lets the turn wait 0.2 s.
TEST_F(MonsterAi, AStopWithATurnAskedForWaitsAMomentBeforeTheTurn) {
    CMyPlayer* me = Player(hkvVec3(300, 0, 0));
    monster->SetTargetID(me->GetID());
    monster->SetMoving(true);
    monster->BeginServerTurn();
    ai.StopMoving();
    monster->SetYaw(0.0f);
    monster->SetTargetYaw(0.0f);
    monster->UpdateTurn(0.1f);
    EXPECT_FLOAT_EQ(monster->GetYaw(), 0.0f);
    monster->UpdateTurn(0.15f);
    EXPECT_FLOAT_EQ(monster->GetYaw(), 0.0f);
    // The wait is over: the next frame turns towards the target.
    monster->UpdateTurn(0.01f);
    EXPECT_GT(monster->GetYaw(), 1.0f);
    // A stop without a turn asked for sets no wait, and a server turn asked
    // for afterwards turns at once.
    monster->SetTargetYaw(monster->GetYaw());
    monster->SetMoving(true);
    monster->SetTurnToTarget(false);
    ai.StopMoving();
    monster->BeginServerTurn();
    const float before = monster->GetYaw();
    monster->UpdateTurn(0.01f);
    EXPECT_NE(monster->GetYaw(), before);
}

TEST_F(MonsterAi, SkillStateGivesUpAfterTenSeconds) {
    CMyPlayer* me = Player(hkvVec3(1000, 0, 0));
    monster->SetTargetID(me->GetID());
    monster->SetSkillID(1, 501);
    Skill(501, 50, 300);
    ai.RegisterStateFunctions(9);
    ai.ChangeAiState(9);
    ai.m_fStateElapsed = 10.5f;
    ai.OnSkillUpdate(0.1f);
    EXPECT_EQ(ai.GetState(), 3);
}

// The ten seconds start again while the monster lies on the ground, not
// while it still falls in its knock-down.
TEST_F(MonsterAi, TheSkillStatesTimeStartsAgainOnlyWhileTheMonsterLiesDown) {
    CMyPlayer* me = Player(hkvVec3(1000, 0, 0));
    monster->SetTargetID(me->GetID());
    monster->SetSkillID(1, 501);
    Skill(501, 50, 300);
    ai.RegisterStateFunctions(9);
    struct Case {
        const char* name;
        bool knockedDown, lying;
        float elapsed;  // after one update from 5 s
    };
    for (const Case& c : {Case{"standing", false, false, 5.0f}, Case{"falling", true, false, 5.0f},
                          Case{"lying", true, true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        ai.ChangeAiState(9);
        monster->SetKnockDown(c.knockedDown);
        monster->SetHitDown(c.lying);
        ai.m_fStateElapsed = 5.0f;
        ai.OnSkillUpdate(0.01f);
        EXPECT_EQ(ai.GetState(), 9);
        EXPECT_FLOAT_EQ(ai.m_fStateElapsed, c.elapsed);
    }
    monster->SetKnockDown(false);
    monster->SetHitDown(false);
}

TEST_F(MonsterAi, AttackOrdersTheRatedGroupsFirst) {
    ai.RegisterConditions(8, 9, 1, "=", 1);
    for (int to = 10; to <= 13; ++to) ai.RegisterConditions(8, to, 1, "=", 1);
    const int rates[10] = {0, 5, 0, 5, 0, 0, 0, 0, 0, 0};
    ai.SetSkillGroupRate(rates);
    int tenFirst = 0;
    for (int i = 0; i < 40; ++i) {
        ai.GetStateMachine()->Start(8);
        AiState* s = ai.GetStateMachine()->FindState(8);
        const int a = s->m_vecTransition[0].m_nTarget, b = s->m_vecTransition[1].m_nTarget;
        EXPECT_TRUE((a == 10 && b == 12) || (a == 12 && b == 10)) << a << " " << b;
        tenFirst += a == 10;
    }
    EXPECT_GT(tenFirst, 5);
    EXPECT_LT(tenFirst, 35);
}

// ---- targets and action states ----

TEST_F(MonsterAi, HelpCallsTheNearestIdleMonsters) {
    Player(hkvVec3(50, 0, 0));
    monster->SetTargetID(900);
    std::vector<CMonster*> others;
    for (int i = 0; i < 5; ++i) others.push_back(Other(200 + i, hkvVec3(100.0f * (i + 1), 0, 0)));
    ai.SetRequestHelpInfo(1, 1500, 0, 3);
    ai.RegisterStateFunctions(31);
    ai.ChangeAiState(31);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(others[i]->GetTargetID(), i < 3 ? 900u : 0xFFFFFFFFu) << i;
    EXPECT_EQ(ai.m_nHelpCount, 0);
    // None in range: the monster cannot call again.
    CAi lone;
    lone.Initialize(others[4]);
    lone.SetRequestHelpInfo(2, 10, 0, 1);
    lone.RegisterStateFunctions(31);
    lone.ChangeAiState(31);
    EXPECT_EQ(lone.m_nHelpCount, 0);
}

TEST_F(MonsterAi, ReturningHomeRestoresHpOnArrivalOnly) {
    monster->SetPosition(hkvVec3(1000, 0, 0));
    monster->SetHP(40);
    ai.ChangeAiState(29);
    EXPECT_EQ(ai.GetState(), 29);
    EXPECT_EQ(monster->GetHp(), 40);
    EXPECT_TRUE(monster->IsInvincibleActor());
    monster->ClearMoveTarget();
    monster->SetPosition(hkvVec3(10, 0, 0));
    ai.GetStateMachine()->UpdateCurrent(1.0f);
    EXPECT_EQ(monster->GetHp(), 100);
    EXPECT_EQ(ai.GetState(), 1);
    EXPECT_FALSE(monster->IsInvincibleActor());
}

// A monster led beyond its return distance walks home invincible; when it
// finds no way home, or is not home after the state's time limit, it gives
// up: it waits where it stands, which becomes its spawn point, with the HP
// it has, and hits take HP again.
struct GiveUpCase {
    const char* name;
    bool noPath;      // every path search fails
    float walkFor;    // seconds walking without arriving (with paths)
};

void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.name; }

class ReturnHome : public MonsterAi, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(ReturnHome, GivesUpAndWaitsWhereItStandsNoLongerInvincible) {
    const GiveUpCase& c = GetParam();
    CGeneral::GetInstance().m_iTestClient = 1;  // the monster's own HP is kept here
    vHavokAiModule::GetInstance()->SetPathFailure(c.noPath);
    monster->SetPosition(hkvVec3(2500, 0, 0));
    monster->SetHP(40);
    ai.SetReturnDistance(1500);
    EXPECT_TRUE(ai.CheckReturnDistance());
    float t = 0.0f;
    while (ai.GetState() == 29 && t < c.walkFor) {
        EXPECT_TRUE(monster->IsInvincibleActor());
        t += 0.5f;
        ai.GetStateMachine()->UpdateCurrent(0.5f);
    }
    if (ai.GetState() == 29) {
        // Still on the way (its move never ends here): the next step is over
        // the limit.
        ai.GetStateMachine()->UpdateCurrent(0.5f);
    }
    EXPECT_EQ(ai.GetState(), 1);
    EXPECT_FALSE(monster->IsInvincibleActor());
    EXPECT_EQ(monster->GetHp(), 40);  // not home: no HP back
    EXPECT_EQ(monster->GetCreatePos(), monster->GetPosition());
    EXPECT_FALSE(ai.CheckReturnDistance());  // not sent home again from here
    EXPECT_EQ(LogLinesWith("CAi>> monster 100 gives up going home").size(), 1u);
    monster->DamageProcessHP(900, 15, 0, 0);
    EXPECT_EQ(monster->GetHp(), 25);
    CGeneral::GetInstance().m_iTestClient = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnHome,
                         ::testing::Values(GiveUpCase{"NoPath", true, 0.0f},
                                           GiveUpCase{"NotHomeInTime", false, CAi::kReturnHomeSeconds}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterAi, AMonsterAlreadyHomeLeavesReturnAtOnceNotInvincible) {
    monster->SetPosition(hkvVec3(20, 0, 0));
    monster->SetHP(40);
    ai.ChangeAiState(29);
    EXPECT_EQ(ai.GetState(), 1);
    EXPECT_EQ(monster->GetHp(), 100);
    EXPECT_FALSE(monster->IsInvincibleActor());
}

// ---- moves ----

TEST_F(MonsterAi, EachMoveIsALocalMoveMessage) {
    ASSERT_EQ(ai.MoveToPoint(monster->GetPosition(), hkvVec3(300, 0, 0), true, false), 2);
    EXPECT_EQ(CPacketParser::GetInstance().GetPacketBuffer().GetCount(), 1u);
    EXPECT_EQ(CountSent(5, 1), 0);  // nothing reaches the server
    Deliver();
    ASSERT_EQ(probe.moves.size(), 1u);
    const STMoveInfo& m = probe.moves[0];
    EXPECT_EQ(m.objectId, 100u);
    EXPECT_FLOAT_EQ(m.destination[0], 300.0f);
    EXPECT_FLOAT_EQ(m.destination[1], 0.0f);
    EXPECT_EQ(m.moveKind, 1);
    EXPECT_TRUE(monster->IsStatus(256));
    // No path: nothing posted.
    vHavokAiModule::GetInstance()->SetPathFailure(true);
    EXPECT_EQ(ai.MoveToPoint(monster->GetPosition(), hkvVec3(300, 0, 0), false, false), 1);
    EXPECT_EQ(CPacketParser::GetInstance().GetPacketBuffer().GetCount(), 0u);
}

// The AI's move turns the monster by the monster's own rule: one that may
// turn faces its way, one whose movement locks turning keeps its facing.
TEST_F(MonsterAi, AMoveFacesTheWayUnlessTheMonstersTurningIsLocked) {
    monster->SetYaw(0.0f);
    monster->SetTargetYaw(0.0f);
    ASSERT_EQ(ai.MoveToPoint(monster->GetPosition(), hkvVec3(300, 0, 0), true, false), 2);
    EXPECT_NEAR(monster->GetTargetYaw(), 90.0f, 0.01f);
    EXPECT_NEAR(monster->GetYaw(), 90.0f, 0.01f);
    monster->SetMovementType(4);
    monster->SetYaw(0.0f);
    monster->SetTargetYaw(0.0f);
    ASSERT_EQ(ai.MoveToPoint(monster->GetPosition(), hkvVec3(300, 0, 0), true, false), 2);
    EXPECT_NEAR(monster->GetTargetYaw(), 0.0f, 0.01f);
    EXPECT_NEAR(monster->GetYaw(), 0.0f, 0.01f);
}

// In the gaze stand the turn update faces the monster's target: the
// monster's own turn-to-target takes the target's direction as the way to
// turn.
TEST_F(MonsterAi, TheGazeStandTurnsTowardsTheTarget) {
    CMyPlayer* me = Player(hkvVec3(300, 0, 0));
    monster->SetTargetID(me->GetID());
    monster->SetCurMotion(CMoverEx::MOTION_GAZE);
    monster->SetYaw(0.0f);
    monster->SetTargetYaw(0.0f);
    monster->UpdateTurn(0.01f);
    EXPECT_NEAR(monster->GetTargetYaw(), 90.0f, 0.01f);
    EXPECT_GT(monster->GetYaw(), 0.0f);  // on its way round
}

TEST_F(MonsterAi, AroundTheTargetInStepsOfFortyFive) {
    CMyPlayer* me = Player(hkvVec3(0, 0, 0));
    monster->SetPosition(hkvVec3(0, -100, 0));  // at yaw 0 of the target
    ASSERT_EQ(ai.MoveAroundTarget(me, 100, 100, 120, 120, true, 0), 2);
    const hkvVec2 w = monster->GetMoveTarget();
    EXPECT_NEAR(CMover::GetYawFromVector(w.x, w.y), 45.0f, 0.5f);
    EXPECT_FALSE(monster->HasWaypoints());
    monster->SetPosition(hkvVec3(0, -100, 0));
    ASSERT_EQ(ai.MoveAroundTargetChained(me, 100, 100, 120, 120, true, 0), 2);
    // The chained path walks on: 45 then 30 more degrees (120 in all).
    ASSERT_EQ(monster->GetWaypointCount(), 2);
    hkvVec2 p;
    monster->PopWaypoint(p);
    EXPECT_NEAR(CMover::GetYawFromVector(p.x, p.y), 90.0f, 0.5f);
    monster->PopWaypoint(p);
    EXPECT_NEAR(CMover::GetYawFromVector(p.x, p.y), 120.0f, 0.5f);
    // A radius below 1 counts as 1.
    monster->SetPosition(hkvVec3(0, -0.2f, 0));
    EXPECT_NE(ai.MoveAroundTarget(me, 0.1f, 0.2f, 10, 10, true, 0), 0);
}

TEST_F(MonsterAi, PatrolWithNoRoamClampsOntoTheSpawnPoint) {
    monster->SetCreatePos(hkvVec3(50, 60, 0));
    ai.RegisterStateVars(2, 1, 100, 300);
    ai.RegisterStateVars(2, 2, 0, 0);
    ai.RegisterStateVars(2, 3, 0, 90);
    ai.ChangeAiState(2);
    EXPECT_EQ(ai.m_bPatrolClamped, 1);
    const hkvVec2 w = monster->GetMoveTarget();
    EXPECT_FLOAT_EQ(w.x, 50.0f);
    EXPECT_FLOAT_EQ(w.y, 60.0f);
}

TEST_F(MonsterAi, ASideSearchWithoutAFreeSlotKeepsTheOldSlot) {
    CMyPlayer* me = Player(hkvVec3(0, 0, 0));
    monster->SetPosition(hkvVec3(0, -200, 0));
    monster->SetTargetID(me->GetID());
    for (int s = 0; s < CMover::kTargetPosSlots; ++s) me->SetTargetPosFlag(s);
    me->ClearTargetPosFlag(3);
    monster->SetTargetDestPos(3);
    me->SetTargetPosFlag(3);
    vHavokAiModule::GetInstance()->SetPathFailure(true);
    ai.MoveToSidePosition(me, 100, 200, 0, 180);
    EXPECT_EQ(monster->GetTargetDestPos(), 3);
    EXPECT_TRUE(me->IsTargetPosFlag(3));
}


// A monster that dies (and is destroyed) on its way to the stand slot its
// approach took beside its target frees the slot for the next attacker.
TEST_F(MonsterAi, AMonsterDestroyedMidApproachFreesItsStandSlot) {
    CMyPlayer* me = Player(hkvVec3(0, 0, 0));
    monster->SetPosition(hkvVec3(0, -200, 0));
    monster->SetTargetID(me->GetID());
    ai.MoveToSidePosition(me, 100, 200, 0, 180);
    const int slot = monster->GetTargetDestPos();
    ASSERT_NE(slot, CMover::kNoTargetPos);
    ASSERT_TRUE(me->IsTargetPosFlag(slot));
    monster->Destroy();
    EXPECT_FALSE(me->IsTargetPosFlag(slot));
    EXPECT_EQ(monster->GetTargetDestPos(), CMover::kNoTargetPos);
}

TEST_F(MonsterAi, PatrolFollowsTheWaypointRouteWaitsAndEndsInWait) {
    // 11 -> 12, half a second's wait at 11; 12 ends the route.
    VWayPoint::Links first;
    first.linkMode = 1;
    first.nextId = 12;
    first.waitMs = 500;
    VWayPoint::Links last;
    last.linkMode = 1;
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.AddEventObject(std::make_unique<VWayPoint>(11, hkvVec3(100, 0, 0), first));
    scene.AddEventObject(std::make_unique<VWayPoint>(12, hkvVec3(200, 0, 0), last));
    CWaypointWalker& route = monster->GetWaypointWalker();
    EXPECT_EQ(ai.GetConditionIntData(33, 0), 0);
    route.SetWaypoint(11);
    EXPECT_EQ(ai.GetConditionIntData(33, 0), 1);  // moving

    ai.ChangeAiState(2);
    EXPECT_FLOAT_EQ(monster->GetMoveTarget().x, 100.0f);
    EXPECT_FLOAT_EQ(monster->GetMoveTarget().y, 0.0f);
    Deliver();
    ASSERT_EQ(probe.moves.size(), 1u);  // a local (5, 1)
    EXPECT_FLOAT_EQ(probe.moves[0].destination[0], 100.0f);

    // Arrived at 11: the route waits there.
    monster->SetPosition(hkvVec3(100, 0, 0));
    monster->MoveingValueClear();
    monster->CheckWaypointArrival();
    EXPECT_EQ(ai.GetConditionIntData(33, 0), 2);  // waiting
    float t = 0.0f;
    for (int frame = 0; frame < 20 && monster->GetMoveTarget().x != 200.0f; ++frame) {
        t += 0.1f;
        m_pTimer->SetTime(t);
        ai.Update(0.1f);
        EXPECT_EQ(ai.GetState(), 2);
    }
    // The wait ran out: on to 12, which becomes the spawn point.
    EXPECT_FLOAT_EQ(monster->GetMoveTarget().x, 200.0f);
    EXPECT_GE(t, 0.5f);
    EXPECT_FLOAT_EQ(monster->GetCreatePos().x, 200.0f);
    EXPECT_EQ(route.GetCurrentId(), 12);
    Deliver();
    ASSERT_EQ(probe.moves.size(), 2u);
    EXPECT_FLOAT_EQ(probe.moves[1].destination[0], 200.0f);

    // Arrived at 12, the route's end: back to Wait once stopped.
    monster->SetPosition(hkvVec3(200, 0, 0));
    monster->MoveingValueClear();
    monster->CheckWaypointArrival();
    EXPECT_EQ(ai.GetConditionIntData(33, 0), 0);
    for (int frame = 0; frame < 20 && ai.GetState() == 2; ++frame) {
        t += 0.1f;
        m_pTimer->SetTime(t);
        ai.Update(0.1f);
    }
    EXPECT_EQ(ai.GetState(), 1);
    EXPECT_EQ(CountSent(5, 1), 0);
    scene.ClearEventObjects();
}

TEST_F(MonsterAi, TheDeathActionDiesWithTheMotionOfItsAnimationName) {
    struct Case {
        const char* action;
        int motion;
    };
    const Case cases[] = {{"Death_Roll", 13}, {"", 12}, {"No_Such_Anim", 12}};
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 3000 12 0 1 B_Death_Stand 0\nanim 3001 13 0 1 Death_Roll 0\n"), 0);
    const int savedLevel = CDebugLog::GetNormalLogLv();
    CDebugLog::SetNormalLogLv(0);
    std::uint32_t id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        CMonster* m = m_registry->CreateMonster(hkvVec3(0, 0, 0), ++id, 400, nullptr, nullptr);
        ASSERT_NE(m, nullptr);
        m->SetMaxHP(100);
        m->SetHP(100);
        m->GetAnimEntity().SetAnimationSet(set);
        CAi dying;
        dying.Initialize(m);
        dying.RegisterStateFunctions(30);
        dying.SetDeathAction(c.action);
        dying.ChangeAiState(30);
        const std::string line = "RealDie>>> ID : " + std::to_string(id) + " / Anim : " + std::to_string(c.motion);
        const std::vector<std::string> history = CDebugLog::GetHistory();
        EXPECT_NE(std::find_if(history.begin(), history.end(),
                               [&](const std::string& l) { return l.find(line) != std::string::npos; }),
                  history.end());
        dying.Destroy();
    }
    CDebugLog::SetNormalLogLv(savedLevel);
}

// ---- a whole fight ----

TEST_F(MonsterAi, TraceFromWaitThroughASkillToReturnHome) {
    CMyPlayer* me = Player(hkvVec3(200, 0, 0));
    monster->SetTargetYaw(90.0f);  // facing the player
    monster->SetSkillID(1, 501);
    Skill(501, 0, 400);
    monster->SetHP(60);
    ai.SetAiCheckTime(0.25f);
    ai.SetReturnDistance(1500);
    ai.RegisterConditions(1, 3, 1, "=", 1);
    ai.RegisterStateVars(3, 0, 500, 0);
    ai.RegisterStateVars(3, 4, 8, 10);
    ai.RegisterStateVars(4, 0, 500, 0);
    const int rates[10] = {10};
    ai.SetSkillGroupRate(rates);
    ai.SetSkillGroupInfo(0, 0, 1, 0, 0);
    ai.RegisterConditions(8, 9, 2, "<", 600);
    ai.RegisterActionAfterSkill(1, 4, 1, "=", 1, 0, 0);
    ai.RunInitialState();
    ai.Start(1);
    monster->ChangeTarget(me->GetID());
    std::vector<int> trace{ai.GetState()};
    bool leftHome = false;
    float t = 0.0f;
    for (int frame = 0; frame < 200 && !(trace.size() > 2 && trace.back() == 1); ++frame) {
        t += 0.1f;
        m_pTimer->SetTime(t);
        ai.Update(0.1f);
        if (ai.GetState() != trace.back()) trace.push_back(ai.GetState());
        if (monster->IsStatus(1)) monster->ClearStatus(1);  // the skill's motion ends
        const int skills = CountSent(6, 8);
        if (skills == 2 && !leftHome && ai.GetState() == 9) {
            // Pulled far from home during the second skill: it goes back.
            leftHome = true;
        }
        if (skills == 1 && ai.GetState() == 9 && !leftHome && trace.size() > 6) {
            me->SetPosition(hkvVec3(2600, 0, 0));
            monster->SetPosition(hkvVec3(2000, 0, 0));
            leftHome = true;
        }
        if (ai.GetState() == 29 && CPacketParser::GetInstance().GetPacketBuffer().GetCount() > 0) {
            Deliver();
            monster->ClearMoveTarget();
            monster->SetPosition(hkvVec3(5, 0, 0));  // arrived
        }
    }
    EXPECT_EQ(trace, (std::vector<int>{1, 3, 8, 9, 4, 3, 8, 9, 29, 1}));
    EXPECT_EQ(CountSent(6, 8), 1);
    EXPECT_EQ(monster->GetHp(), 100);
    ASSERT_FALSE(probe.moves.empty());
    EXPECT_FLOAT_EQ(probe.moves.back().destination[0], 0.0f);  // the way home
    EXPECT_EQ(CountSent(5, 1), 0);
}

// ---- the script class ----

class ScriptAi : public MonsterAi {
protected:
    // Hands the AI to Lua as "ai" (not owned).
    void Expose(CAi* target) {
        lua_State* L = VScriptResourceManager::GetInstance()->GetMasterState();
        VScript::PushObject(L, QuillmarchType(QmType::CAi), target, false);
        lua_setglobal(L, "ai");
    }
    std::string Run(const std::string& code) { return qmtest::RunLua(code); }
};

TEST_F(ScriptAi, SettersStoreInTheirArgumentOrder) {
    Expose(&ai);
    struct Case {
        const char* code;
        float CAi::*field;
        float expected;
    };
    const Case cases[] = {
        {"ai:SetAiCheckTime(0.5)", &CAi::m_fCheckTime, 0.5f},
        {"ai:SetDmgAggroReset(5, 800)", &CAi::m_fDmgAggroResetTime, 5.0f},
        {"ai:SetDmgAggroReset(5, 800)", &CAi::m_fDmgAggroRange, 800.0f},
        {"ai:SetFindEnemyInfo(0, 1.0, 500)", &CAi::m_fFindEnemyRange, 500.0f},
        {"ai:SetGazeInfo(4, 5, 6, 7) ai:SetGaze(1, 2, 3)", &CAi::m_fGazeC, 4.0f},
        {"ai:SetGazeInfo(4, 5, 6, 7) ai:SetGaze(1, 2, 3)", &CAi::m_fGazeD, 5.0f},
        {"ai:SetGazeInfo(4, 5, 6, 7) ai:SetGaze(1, 2, 3)", &CAi::m_fGazeMinDist, 2.0f},
        {"ai:SetGazeInfo(4, 5, 6, 7) ai:SetGaze(1, 2, 3)", &CAi::m_fGazeMaxDist, 3.0f},
        {"ai:SetPatrolInfo(1, 2, 3, 4)", &CAi::m_fPatrolDistMax, 4.0f},
        {"ai:SetReturnDistance(900)", &CAi::m_fReturnDistance, 900.0f},
        {"ai:SetTargetLostInfo(1200)", &CAi::m_fTargetLostRange, 1200.0f},
        {"ai:SetEscapeInfo(4, 10000, 0, 0, 3, 2, '77')", &CAi::m_fEscapeDecay, 3.0f},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run(c.code), "ok:") << c.code;
        EXPECT_FLOAT_EQ(ai.*c.field, c.expected) << c.code;
    }
    EXPECT_EQ(ai.m_nEscapeValue, 77);
    EXPECT_EQ(ai.m_byEscapeMode, 2);
    ASSERT_EQ(Run("ai:SetRunawayInfo(30, 2, 0, 0) return ai:GetConditionIntData(17, 0)"), "ok:2");
    EXPECT_EQ(ai.m_nRunawayHP, 30);
    EXPECT_EQ(ai.m_bFirstAttacker, 0);
    // The misspelt name changes nothing; the right one sets the help values.
    ASSERT_EQ(Run("ai:SetReuestHelpInfo(1, 100)"), "ok:");
    EXPECT_EQ(ai.m_nHelpCount, 0);
    EXPECT_FLOAT_EQ(ai.m_fHelpRange, 1500.0f);
    ASSERT_EQ(Run("ai:SetRequestHelpInfo(1, 100, 0, 1)"), "ok:");
    EXPECT_EQ(ai.m_nHelpCount, 1);
    EXPECT_FLOAT_EQ(ai.m_fHelpRange, 100.0f);
    EXPECT_EQ(Run("return ai:GetConditionIntData(60, 0), ai:GetConditionFloatData(2, 0)"), "ok:0,-1");
}

TEST_F(ScriptAi, ArgumentErrorsAndIndexesWithoutStorage) {
    Expose(&ai);
    const std::string nine = Run("ai:SetSkillGroupRate(1, 2, 3, 4, 5, 6, 7, 8, 9)");
    EXPECT_NE(nine.find("error:"), std::string::npos) << nine;
    EXPECT_NE(nine.find("11..11"), std::string::npos) << nine;
    EXPECT_EQ(Run("ai:SetSkillGroupRate(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)"), "ok:");
    EXPECT_EQ(ai.m_anSkillGroupRate[9], 10);
    EXPECT_EQ(ai.m_bSkillGroupsSet, 1);
    const char* nothingStored[] = {
        "ai:SetCommonAction(10, 'Roar')",
        "ai:RegisterSkillConditions(3, 10, '>', 50, 0, 10)",
        "ai:RegisterSkillConditions(0, 10, '>', 50)",
        "ai:RegisterActionAfterSkill(1, 4, 1, '=', 1)",
        "ai:RegisterStateVars(2, 5, 1, 1)",
        "ai:RegisterFuzzyConditions(4, 10, 1, 0, 50)",
        "ai:SetReservedCondition(20, 10, '<', 50)",
        "ai:SetSkillGroupInfo(10, 1, 1, 2, 3)",
        "ai:CombineReservedConditions(35, 8, 25)",
    };
    CDebugLog::ClearAll();
    for (const char* code : nothingStored) EXPECT_EQ(Run(code), "ok:") << code;
    EXPECT_EQ(LogLinesWith("nothing stored").size(), 8u);  // the slot-0 skill condition is ignored silently
    for (auto* t : ai.m_apAfterSkill[0]) EXPECT_TRUE(t->m_vecCondition.empty());
    for (auto& row : ai.m_apGroupSlotCondition)
        for (auto* t : row) EXPECT_TRUE(t->m_vecCondition.empty());
    for (const AiFuzzyGroup& g : ai.m_aFuzzyGroup) EXPECT_TRUE(g.m_vecTerm.empty());
    EXPECT_TRUE(ai.m_astrCommonAction[9].empty());
    EXPECT_EQ(ai.GetStateMachine()->FindState(35), nullptr);
    // A reserved slot combined before it is set stays the AI's own (not freed
    // with the transition).
    ASSERT_EQ(Run("ai:CombineReservedConditions(36, 8, 5)"), "ok:");
    // Changing a reserved condition changes the transition that uses it.
    ASSERT_EQ(Run("ai:SetReservedCondition(2, 10, '<', 50) ai:CombineReservedConditions(3, 8, 2)"), "ok:");
    ASSERT_EQ(Run("ai:SetReservedCondition(2, 10, '>', 50)"), "ok:");
    EXPECT_EQ(ai.GetStateMachine()->FindState(3)->m_vecTransition.back().m_vecCondition[0]->m_nOp, 3);
}

TEST_F(ScriptAi, AWrapperKeptPastItsAiErrs) {
    auto* kept = new CAi;
    kept->Initialize(monster);
    Expose(kept);
    EXPECT_EQ(Run("ai:SetAiCheckTime(2)"), "ok:");
    delete kept;
    EXPECT_NE(Run("ai:SetAiCheckTime(3)").find("error:"), std::string::npos);
    // A Lua-made AI has no monster: Update and changes do nothing.
    EXPECT_EQ(Run("local a = Quillmarch.CAi() a:Update(1) a:ChangeAiState(3) a:Initialize(nil) return a:GetConditionIntData(10, 0)"),
              "ok:0");
}


// The escape reaction once the hits reach the threshold (rate 10000): the
// defence it lends by mode and restoring type, standing up from a general
// hit, and the super-armour moment in every mode.
TEST_F(MonsterAi, EscapeReactionByMode) {
    struct Case {
        int mode;
        int restoreType;
        bool generalHit;
        std::uint32_t defenceBits;  // 0: no timed defence
        float seconds;
        bool stoodUp;
    };
    const Case cases[] = {
        {0, 4, false, 1u << 2, 0.8f, false},
        {0, 0, false, 0, 0.0f, false},
        {0, 4, true, 1u << 2, 0.8f, true},
        {1, 0, true, 1u << 3, 0.8f, true},
        {1, 4, false, 1u << 3, 0.8f, false},
        {5, 4, true, 0, 0.0f, false},
    };
    // Motions 1 (stand), 5 (run) and the flinch 15 to stand up from.
    auto set = std::make_shared<VAnimationSet>();
    std::string catalogue;
    int key = 1000;
    for (int motion : {1, 5, 15})
        for (int stance : {0, 1})
            catalogue += "anim " + std::to_string(key++) + " " + std::to_string(motion) + " 0 " +
                         std::to_string(stance) + " M" + std::to_string(motion) + "_" + std::to_string(stance) + " 1\n";
    ASSERT_EQ(set->Parse(catalogue), 0);
    monster->GetAnimEntity().SetAnimationSet(set);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " restore " << c.restoreType);
        monster->ClearDefenseSources();
        monster->SetRestoreDefenseType(static_cast<std::uint8_t>(c.restoreType));
        // A general hit is a flinch playing.
        const int playing = c.generalHit ? 15 : 5;
        monster->SetMotion(playing, true);
        ASSERT_EQ(monster->GetCurMotion(), playing);
        monster->SetEscapeDamage(0.0f);
        ai.SetEscapeInfo(1.0f, 10000, 0, 0, 3.0f, static_cast<std::uint8_t>(c.mode), "800");
        ai.OnHit(1.0f);
        EXPECT_EQ(monster->GetDefenseSourceBits(), c.defenceBits);
        if (c.defenceBits) EXPECT_FLOAT_EQ(monster->GetActionDefenseTime(), c.seconds);
        EXPECT_EQ(monster->GetCurMotion() == 1, c.stoodUp);
        EXPECT_FLOAT_EQ(monster->GetEscapeDamageTime(), 0.5f);
    }
}

}  // namespace
}  // namespace regtest
