// The server's side of a fight, over a loopback server that runs the
// scripted fight: skill-use answers release the pending skill and start
// cool-downs, refusals show their text and cancel, silence keeps the gate,
// the damage messages set HP and feed the combo counter, and the monster's
// death and leaving reach the registry. Server mode (not the test client).
#include <chrono>
#include <thread>
#include <gmock/gmock.h>

#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "LoopbackServer.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Requests/SendRecord.h"
#include "ScriptedCombat.h"
#include "ScriptedLogin.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Support/ParserSocket.h"
#include "Support/TestPaths.h"
#include "Win32/CrtRandom.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace judgetest {
namespace {

using qmloop::ScriptedCombat;

constexpr std::uint32_t kMonster = 0x00E00001;
constexpr std::uint32_t kDefaultAttack = 1;
constexpr std::uint32_t kSlotSkill = 2100;
constexpr std::uint32_t kSlotCoolGroup = 77;
constexpr std::uint32_t kDirectSkill = 2200;

class RecordingBars : public IMonsterPresentation {
public:
    void CreateMonsterTarget(std::uint32_t) override {}
    void RemoveMonsterTarget(std::uint32_t id) override { lines.push_back("RemoveMonsterTarget " + std::to_string(id)); }
    void ShowMonsterRemainTime(std::uint32_t, float) override {}
    void ShowPortalDisplay(std::uint32_t, int, float) override {}
    void OnTargetRemoved(std::uint32_t id) override { lines.push_back("TargetWindowRemoved " + std::to_string(id)); }
    void RemovePanelEntries(std::uint32_t) override {}
    void RaiseMonsterDeath(std::uint32_t) override {}
    void PrintText(float, float, const char*) override {}
    std::vector<std::string> lines;
};

ScriptedCombat::Script FightScript() {
    ScriptedCombat::Script s;
    s.monsterId = kMonster;
    s.monsterTable = 300;
    s.monsterHp = 300;
    s.damageTable[kDefaultAttack] = {40};
    s.damageTable[kSlotSkill] = {60, 60, 60};
    return s;
}

class CombatReplies : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        CGeneral::GetInstance().m_iTestClient = 0;
        me->SetLocalControl(false);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        g_pMonsterPresentation = &bars;
        TB_UI_STRING refusal{};
        refusal.key = 56005;
        refusal.text = L"Not yet.";
        LoadRows<TB_UI_STRING>("tb_UI_String", {refusal});
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Boar";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER boar{};
        boar.key = 300;
        boar.resourceName = L"MOB_Boar";
        boar.partsId = 7;
        boar.scale = 1.0f;
        boar.nation = 1;
        LoadRows<TB_MONSTER>("tb_Monster", {boar});
        TB_SKILL attack{};
        attack.key = kDefaultAttack;
        TB_SKILL slot{};
        slot.key = kSlotSkill;
        slot.coolTimeMs = 5000;  // cool time, ms
        slot.coolGroup = kSlotCoolGroup;
        TB_SKILL direct{};
        direct.key = kDirectSkill;
        direct.directActionKind = 3;  // direct action: plays over any movement
        LoadRows<TB_SKILL>("tb_Skill", {attack, slot, direct});
        CQMSocket::s_dwPendingSkill = 0;
        ASSERT_TRUE(server.Start());
        fight.Attach();
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        CQMSocket::s_dwPendingSkill = 0;
        g_pMonsterPresentation = nullptr;
        UIManager::GetInstance().Shutdown();
        JudgmentTest::TearDown();
    }
    CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    // Pumps received messages to the scenes until the test holds (or 3 s).
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 1500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The local player's skill use as its attack sends it: the pending
    // skill, then the stamped request.
    void Use(std::uint32_t skill, eSUB_CMD command = eSUB_CMD_SKILL_USE) {
        STStamped<STSkillUseInfo> request;
        request.body.skillId = skill;
        request.body.objectId = kMe;
        request.stamp.sequence = ++sequence;
        request.stamp.tickTime = 1000 + sequence;
        CQMSocket::s_dwPendingSkill = skill;
        ASSERT_TRUE(Socket().SendRecord(command, request));
    }
    std::vector<std::wstring> ChatTexts() {
        std::vector<std::wstring> out;
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>())
            for (const auto& line : chat->GetLines()) out.push_back(line.text);
        return out;
    }
    // The timing answers (1, 33) the server got, by echoed sequence.
    std::vector<std::uint32_t> TimingEchoes() {
        std::vector<std::uint32_t> out;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) {
            if (f.Main() != 1 || f.Sub() != 33) continue;
            XPacket view = f.View();
            STPacketTimeInfo timing;
            if (Wire::ReadRecord(view, timing)) out.push_back(timing.echoId);
        }
        return out;
    }
    CMonster* Monster() { return m_registry->GetMonster(kMonster); }
    int KeepAliveAnswers() {
        int n = 0;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) n += f.Main() == 1 && f.Sub() == 5;
        return n;
    }

    qmloop::LoopbackServer server;
    ScriptedCombat fight{server, FightScript()};
    PlayScene scene;
    RecordingBars bars;
    std::uint32_t sequence = 40;
};

TEST_F(CombatReplies, AttacksAndASlotSkillKillTheMonsterWhichDiesAndLeaves) {
    ASSERT_TRUE(fight.Spawn());
    ASSERT_TRUE(PumpUntil([&] { return Monster() != nullptr; }));
    EXPECT_EQ(Monster()->GetHp(), 300);

    // Each answer releases the gate before the next press; HP and combo
    // follow the damage messages.
    struct Step {
        std::uint32_t skill;
        std::int64_t hp;
        int combo;
    };
    const Step steps[] = {{kDefaultAttack, 260, 1}, {kDefaultAttack, 220, 2}, {kSlotSkill, 40, 5}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.skill);
        Use(step.skill);
        ASSERT_TRUE(PumpUntil([&] { return Monster() && Monster()->GetHp() == step.hp; }));
        EXPECT_EQ(CQMSocket::s_dwPendingSkill, 0u);
        EXPECT_EQ(me->GetComboCount(), step.combo);
    }
    // The slot skill's cool-down started with the accepted answer.
    EXPECT_GT(list.GetRemainingCoolTime(kSlotCoolGroup), 0.0f);

    Use(kDefaultAttack);
    ASSERT_TRUE(PumpUntil([&] { return me->IsDepartedPlayer(kMonster); }));
    CMonster* dying = Monster();
    ASSERT_NE(dying, nullptr);  // it fades before the registry lets it go
    EXPECT_TRUE(dying->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_EQ(dying->GetHp(), 0);
    // Its target bar goes, and the target window forgets it.
    EXPECT_THAT(bars.lines, ::testing::Contains("RemoveMonsterTarget " + std::to_string(kMonster)));
    EXPECT_THAT(bars.lines, ::testing::Contains("TargetWindowRemoved " + std::to_string(kMonster)));
    EXPECT_EQ(fight.GetJournal(),
              (std::vector<std::string>{"use 1 seq 41", "hit 1 40 hp 260", "use 1 seq 42", "hit 1 40 hp 220",
                                        "use 2100 seq 43", "hit 2100 60 hp 160", "hit 2100 60 hp 100",
                                        "hit 2100 60 hp 40", "use 1 seq 44", "hit 1 40 hp 0", "die",
                                        "experience 120", "leave"}));
    // The leaving message lets the registry drop it once it has faded.
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        m_pTimer->SetTime(m_pTimer->GetTime() + 0.05f);
        m_pTimer->SetTimeDifference(0.05f);
        if (CMonster* m = Monster()) m->ThinkFunction();
        m_registry->Update(0.05f);
        gone = Monster() == nullptr;
    }
    EXPECT_TRUE(gone);
    // Every answer's timing record went back with its sequence.
    ASSERT_TRUE(PumpUntil([&] { return TimingEchoes().size() == 4; }));
    EXPECT_EQ(TimingEchoes(), (std::vector<std::uint32_t>{41, 42, 43, 44}));
}

TEST_F(CombatReplies, DamageMessagesKeepTheServersTargetOrderAndOnlyOwnHitsCount) {
    ASSERT_TRUE(fight.Spawn());
    ASSERT_TRUE(PumpUntil([&] { return Monster() != nullptr; }));
    CPlayer* stranger = AddPlayer(30, {50, 0, 0});
    auto message = [](std::uint32_t attacker, std::vector<std::pair<std::uint32_t, std::uint64_t>> targets,
                      std::uint16_t combo) {
        STDamageMessage m;
        for (auto [id, hp] : targets) {
            STDamageInfo& t = m.targets.emplace_back();
            t.targetId = id;
            t.damage = 10;
            t.damageValue = hp;
        }
        m.hit.attackerId = attacker;
        m.hit.skillId = kDefaultAttack;
        m.hit.hitValue2 = static_cast<std::int16_t>(combo);
        return qmloop::ScriptedLogin::RecordFrame(6, 19, m);
    };
    struct Case {
        const char* name;
        qmloop::Bytes frame;
        std::int64_t hp;
        int combo;
        std::vector<std::uint32_t> blackboard;
    };
    const Case cases[] = {
        // A target the client does not hold keeps its place on the blackboard.
        {"own hit, unknown first target", message(kMe, {{999, 5}, {kMonster, 250}}, 3), 250, 3, {999, kMonster}},
        {"another player's hit", message(30, {{kMonster, 200}}, 9), 200, 3, {kMonster}},
        {"combo 0 leaves the counter", message(kMe, {{kMonster, 190}}, 0), 190, 3, {kMonster}},
        // Dropped whole: the blackboard is not even cleared.
        {"an attacker the client does not hold", message(31, {{kMonster, 10}}, 5), 190, 3, {0}},
    };
    (void)stranger;
    std::int32_t marker = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_dwAttackTarget[0] = g_dwAttackTarget[1] = 0;
        ASSERT_TRUE(server.Send(c.frame));
        // A keep-alive after the message: once the client answered it, the
        // message before it was handled.
        qmloop::Bytes number;
        qmloop::Put<std::int32_t>(number, ++marker);
        ASSERT_TRUE(server.Send(qmloop::MakeFrame(1, 5, number)));
        ASSERT_TRUE(PumpUntil([&] { return KeepAliveAnswers() == marker - 500; }));
        EXPECT_EQ(Monster()->GetHp(), c.hp);
        EXPECT_EQ(me->GetComboCount(), c.combo);
        EXPECT_EQ(Targets(static_cast<int>(c.blackboard.size())), c.blackboard);
    }
}

// The monster's hit on the local player in its counter stance: a hitter in
// the stance's area is countered (the stance ends, the counter hit opens);
// one behind the player is not, and the stance stays.
TEST_F(CombatReplies, AHitOnThePlayerInItsCounterStanceIsCounteredWhenTheHitterIsInFront) {
    ASSERT_TRUE(fight.Spawn());
    ASSERT_TRUE(PumpUntil([&] { return Monster() != nullptr; }));
    std::int32_t marker = 700;
    const auto hit = [&] {
        STDamageMessage m;
        STDamageInfo& t = m.targets.emplace_back();
        t.targetId = kMe;
        t.damage = 10;
        t.damageValue = 90;
        m.hit.attackerId = kMonster;
        m.hit.skillId = kDefaultAttack;
        ASSERT_TRUE(server.Send(qmloop::ScriptedLogin::RecordFrame(6, 19, m)));
        qmloop::Bytes number;
        qmloop::Put<std::int32_t>(number, ++marker);
        ASSERT_TRUE(server.Send(qmloop::MakeFrame(1, 5, number)));
        ASSERT_TRUE(PumpUntil([&] { return KeepAliveAnswers() == marker - 700; }));
    };
    me->SetPosition({0, 0, 0});
    me->SetYaw(0.0f);
    const hkvVec3 facing = me->GetFacingVector();
    struct Case {
        const char* name;
        float along;  // the monster's place along the player's facing
        bool stance;
        bool countered;
    };
    // The stance's chance is out of 10000 against one roll per hit; the
    // roll after seed 7 is taken to set a chance just under it and at it.
    QmSrand(7);
    const int roll = static_cast<int>(QmRand() % 10000);
    ASSERT_GT(roll, 0);
    struct Chance {
        int chance;
        bool seeded;
    };
    const Case cases[] = {
        {"behind", -150.0f, true, false},
        {"out of the stance", 150.0f, false, false},
        {"in front", 150.0f, true, true},
        {"in front, a roll above the chance", 150.0f, true, false},
        {"in front, a roll at the chance", 150.0f, true, true},
        {"too far in front", 450.0f, true, false},
    };
    const Chance chances[] = {{10000, false}, {10000, false}, {10000, false},
                              {roll - 1, true}, {roll, true},  {10000, false}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        me->SetCounterAttackHit(false);
        if (c.stance) me->SetCounterStance(0.0f, 300.0f, 300.0f, "", chances[i].chance, 1.0f);
        Monster()->SetPosition(facing * c.along);
        if (chances[i].seeded) QmSrand(7);
        hit();
        EXPECT_EQ(me->GetHp(), 90);
        EXPECT_EQ(me->IsCounterAttackHit(), c.countered);
        EXPECT_EQ(me->IsCounterStance(), c.stance && !c.countered);
        me->EndCounterStance();
    }
}

TEST_F(CombatReplies, ADeathWithTheFlagSetOnlyRemembersTheId) {
    ASSERT_TRUE(fight.Spawn());
    ASSERT_TRUE(PumpUntil([&] { return Monster() != nullptr; }));
    ASSERT_TRUE(server.Send(qmloop::ScriptedLogin::RecordFrame(23, 17, STMonsterDeath{kMonster, 12, 1})));
    ASSERT_TRUE(PumpUntil([&] { return me->IsDepartedPlayer(kMonster); }));
    EXPECT_FALSE(Monster()->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_TRUE(bars.lines.empty());
    // A death of a monster the client never held is remembered too.
    ASSERT_TRUE(server.Send(qmloop::ScriptedLogin::RecordFrame(23, 17, STMonsterDeath{0x00E00099, 3, 0})));
    ASSERT_TRUE(PumpUntil([&] { return me->IsDepartedPlayer(0x00E00099); }));
}

TEST_F(CombatReplies, RefusalsShowTheirTextExceptTheSilentOneAndCancel) {
    struct Case {
        std::uint16_t id;
        std::vector<std::wstring> chat;
    };
    const Case cases[] = {{56005, {L"Not yet."}}, {CMyPlayer::kSilentSkillRefusal, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>()) chat->ClearLines();
        me->ClearActionJournal();
        fight.SetAnswer(ScriptedCombat::Answer::kRefuse, c.id);
        Use(kSlotSkill);
        ASSERT_TRUE(PumpUntil([&] { return CQMSocket::s_dwPendingSkill == 0; }));
        EXPECT_EQ(ChatTexts(), c.chat);
        // The refusal, then the cancel of the running skill.
        std::vector<std::string> calls;
        for (const auto& call : me->GetActionJournal()) {
            if (call.name == "RefuseSkill") calls.push_back("RefuseSkill " + std::to_string(call.a));
            if (call.name == "CancelSkill") calls.push_back("CancelSkill");
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"RefuseSkill " + std::to_string(c.id), "CancelSkill"}));
        // A refused skill starts no cool-down.
        EXPECT_EQ(list.GetRemainingCoolTime(kSlotCoolGroup), 0.0f);
    }
}

TEST_F(CombatReplies, ADirectActionSkillStartsOnItsAnswerAndAForcedAnswerResetsTheRepeatCount) {
    auto moveStarts = [&] {
        int n = 0;
        for (const auto& call : me->GetActionJournal()) n += call.name == "PlayMoveSkill" && call.a == int(kDirectSkill);
        return n;
    };
    Use(kDirectSkill);
    ASSERT_TRUE(PumpUntil([&] { return CMyPlayer::GetPendingSkill() == 0; }));
    EXPECT_EQ(moveStarts(), 1);
    me->SetRepeatedAttackCount(4);
    Use(kDirectSkill, eSUB_CMD_SKILL_USE_AT);
    ASSERT_TRUE(PumpUntil([&] { return CMyPlayer::GetPendingSkill() == 0; }));
    EXPECT_EQ(me->GetRepeatedAttackCount(), 0);
    EXPECT_EQ(moveStarts(), 2);
    // The same skill already playing as the current one keeps playing.
    me->SetCurSkillRow(int(kDirectSkill));
    Use(kDirectSkill);
    ASSERT_TRUE(PumpUntil([&] { return CMyPlayer::GetPendingSkill() == 0; }));
    EXPECT_EQ(moveStarts(), 2);
}

TEST_F(CombatReplies, TheCameraModeOptionTurnsADirectActionSkillToTheCameraOnItsAnswer) {
    CControlOption& control = COptionManager::GetInstance().m_Control;
    const CControlOption saved = control;
    const auto lastMoveYaw = [&] {
        int yaw = -1000;
        for (const auto& call : me->GetActionJournal())
            if (call.name == "PlayMoveSkill") yaw = call.b;
        return yaw;
    };
    // No camera: it looks along (0, -1, 0), yaw 0.
    control.cameraMode = 0;
    me->SetYaw(30.0f);
    Use(kDirectSkill);
    ASSERT_TRUE(PumpUntil([&] { return CMyPlayer::GetPendingSkill() == 0; }));
    EXPECT_EQ(lastMoveYaw(), 30);
    me->ClearActionJournal();
    me->SetCurSkillRow(0);
    control.cameraMode = 1;
    me->SetYaw(30.0f);
    Use(kDirectSkill);
    ASSERT_TRUE(PumpUntil([&] { return CMyPlayer::GetPendingSkill() == 0; }));
    EXPECT_EQ(lastMoveYaw(), 0);
    control = saved;
}

TEST_F(CombatReplies, SilenceKeepsTheGateClosed) {
    fight.SetAnswer(ScriptedCombat::Answer::kSilence);
    Use(kDefaultAttack);
    // The server records its decision after the frame is counted: wait for the decision itself.
    ASSERT_TRUE(PumpUntil([&] { return !fight.GetJournal().empty(); }));
    for (int i = 0; i < 50; ++i) CPacketParser::GetInstance().Update(0.016f);
    EXPECT_EQ(CQMSocket::s_dwPendingSkill, kDefaultAttack);
    EXPECT_EQ(fight.GetJournal(), (std::vector<std::string>{"silent 1"}));
}

TEST_F(CombatReplies, TheMonstersOwnSkillUseGetsNoAnswer) {
    ASSERT_TRUE(fight.Spawn());
    ASSERT_TRUE(PumpUntil([&] { return Monster() != nullptr; }));
    ASSERT_TRUE(Socket().SendMonsterSkillUse(*Monster(), 7001, kMe));
    ASSERT_TRUE(server.WaitForFrames(1, 3000));
    EXPECT_EQ(CQMSocket::s_dwPendingSkill, 0u);
    ASSERT_TRUE(PumpUntil([&] { return !fight.GetJournal().empty(); }));
    EXPECT_EQ(fight.GetJournal(), (std::vector<std::string>{"ignored " + std::to_string(kMonster) + " skill 7001"}));
}

TEST_F(CombatReplies, WithPlayerDiesTheBitesKillThePlayerAndTheRevivalRequestIsAnswered) {
    ScriptedCombat::Script script = FightScript();
    script.playerDies = true;
    script.playerHp = 100;
    script.biteDamage = 60;
    ScriptedCombat dying{server, script};
    dying.Attach();
    ASSERT_TRUE(dying.Spawn());
    ASSERT_TRUE(PumpUntil([&] { return Monster() != nullptr; }));
    me->SetMaxHP(100);
    me->SetHP(100);

    // Two bites: 40 left, then 0 and the death (3, 65).
    ASSERT_TRUE(Socket().SendMonsterSkillUse(*Monster(), 7001, kMe));
    ASSERT_TRUE(PumpUntil([&] { return me->GetHP() == 40; }));
    EXPECT_FALSE(dying.IsPlayerDead());
    ASSERT_TRUE(Socket().SendMonsterSkillUse(*Monster(), 7001, kMe));
    ASSERT_TRUE(PumpUntil([&] { return dying.IsPlayerDead() && me->GetHP() == 0; }));
    ASSERT_TRUE(PumpUntil([&] { return me->GetHitID() == kMonster; })) << "the death message named the monster";
    const std::string monster = std::to_string(kMonster);
    EXPECT_EQ(dying.GetJournal(),
              (std::vector<std::string>{"ignored " + monster + " skill 7001", "bite 60 hp 40",
                                        "ignored " + monster + " skill 7001", "bite 60 hp 0", "player dies"}));
    // A bite after the death does nothing more.
    ASSERT_TRUE(Socket().SendMonsterSkillUse(*Monster(), 7001, kMe));
    ASSERT_TRUE(PumpUntil([&] { return dying.GetJournal().size() == 6; }));

    // The revival request (3, 66) in place: the revival (3, 68) comes back.
    ASSERT_TRUE(Socket().SendRevivalRequest(2));
    ASSERT_TRUE(PumpUntil([&] { return !dying.IsPlayerDead(); }));
    const std::vector<std::string> journal = dying.GetJournal();
    ASSERT_EQ(journal.size(), 8u);
    EXPECT_EQ(journal[6], "revival 2");
    EXPECT_EQ(journal[7], "revive");
    EXPECT_EQ(dying.GetPlayerHp(), 100);
}

// The local player knocked down and lying: once its down time has run out
// it rises, and its motion update reports the knock-down motion and the
// rise's step to the server (3, 69).
TEST_F(CombatReplies, AKnockedDownPlayerThatRisesReportsTheRise) {
    auto anims = std::make_shared<VAnimationSet>();
    ASSERT_TRUE(anims->Load(qmtest::InSourceDir("/sample/root/Animation/Sentinel.anim"), nullptr));
    me->GetAnimEntity().SetAnimationSet(anims);
    me->SetStanceState(1);
    me->SetKnockDown(true);
    me->SetKnockStep(2);
    me->SetMotion(CMoverEx::MOTION_KNOCK_DOWN, true);
    me->SetDownTimer(0.5f);
    const auto frame = [&](float dt) {
        m_pTimer->SetTime(m_pTimer->GetTime() + dt);
        m_pTimer->SetTimeDifference(dt);
        me->UpdateMotionState();
    };
    const auto reports = [&] {
        std::vector<std::pair<int, int>> out;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) {
            if (f.Main() != 3 || f.Sub() != 69) continue;
            XPacket view = f.View();
            const std::int16_t motion = view.Read<std::int16_t>();
            const std::int16_t step = view.Read<std::int16_t>();
            if (!view.HasError()) out.emplace_back(motion, step);
        }
        return out;
    };
    frame(0.3f);
    EXPECT_EQ(me->GetKnockStep(), 2);
    frame(0.3f);
    ASSERT_EQ(me->GetKnockStep(), 5);
    ASSERT_TRUE(PumpUntil([&] { return !reports().empty(); })) << "no rise reached the server";
    EXPECT_EQ(reports(), (std::vector<std::pair<int, int>>{{CMoverEx::MOTION_KNOCK_DOWN, 5}}));
    me->GetAnimEntity().SetAnimationSet(nullptr);
}


// The server's knock-down hit on the local player (reaction kind 4 with a
// knock height): the monster's damage frame throws the player into its
// knock-down, the landing reports its stop (5, 3), and once the player has
// lain out its down time it rises and reports the rise (3, 69).
TEST_F(CombatReplies, AKnockDownHitThrowsThePlayerWhichLandsStopsAndReportsItsRise) {
    constexpr std::uint32_t kBite = 7001;
    constexpr std::uint16_t kBiteEvent = 1;
    qmtest::TempDir data;
    ActionTrigger* bite = NewActionTrigger(3);
    bite->m_wID = kBiteEvent;
    static_cast<AttackJudgmentTrigger*>(bite)->damageFactor = 1.0f;
    VAnimationInfo actions[1];
    actions[0].name = "Attack01";
    actions[0].triggers = {bite};
    // The boar's action data (its resource name), read at the first ask.
    qmtest::WriteFile(data / "Character/ActionData/MOB_Boar.adf", WriteActionFile(257, {}, actions));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(data.path().c_str()));
    RegisterGameResourceManagers();
    TB_SKILL biteRow{};
    biteRow.key = kBite;
    LoadRows<TB_SKILL>("tb_Skill", {biteRow});
    auto anims = std::make_shared<VAnimationSet>();
    ASSERT_TRUE(anims->Load(qmtest::InSourceDir("/sample/root/Animation/Sentinel.anim"), nullptr));
    me->GetAnimEntity().SetAnimationSet(anims);
    me->SetStanceState(1);
    me->SetMaxHP(120);
    me->SetHP(120);
    me->SetMoveSync(true);  // the player reports its moves
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);  // a level ground

    ScriptedCombat::Script script = FightScript();
    script.knockDown = true;
    script.playerHp = 120;
    script.knockDownDamage = 10;
    script.knockDownHeight = 150.0f;
    script.firstDamageEvent[kBite] = kBiteEvent;
    ScriptedCombat knocking{server, script};
    knocking.Attach();
    ASSERT_TRUE(knocking.Spawn());
    ASSERT_TRUE(PumpUntil([&] { return Monster() != nullptr; }));
    ASSERT_NE(Monster()->GetAttackEvent(kBiteEvent), nullptr);

    ASSERT_TRUE(Socket().SendMonsterSkillUse(*Monster(), kBite, kMe));
    ASSERT_TRUE(PumpUntil([&] { return me->GetHP() == 110; }));
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_KNOCK_DOWN);
    EXPECT_EQ(me->GetKnockStep(), 0);
    EXPECT_TRUE(me->IsKnockDown());
    EXPECT_FALSE(me->IsOnGround()) << "thrown up";
    const auto sent = [&](int main, int sub) {
        int n = 0;
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) n += f.Main() == main && f.Sub() == sub;
        return n;
    };
    EXPECT_EQ(sent(5, 3), 0);

    // The frames of the flight, the lying and the rise: the motion state,
    // the movement and the motion delta.
    const auto frame = [&](float dt) {
        m_pTimer->SetTime(m_pTimer->GetTime() + dt);
        m_pTimer->SetTimeDifference(dt);
        me->UpdateMotionState();
        me->MoveTick();
        me->SetPosition(me->GetPosition() + me->GetMotionDeltaWorldSpace());
        me->ResetMotionDelta();
    };
    bool landed = false, rose = false;
    for (int i = 0; i < 600 && !rose; ++i) {
        frame(1.0f / 60.0f);
        if (!landed && me->GetKnockStep() == 1) {
            landed = true;
            ASSERT_TRUE(PumpUntil([&] { return sent(5, 3) == 1; })) << "no landing stop reached the server";
            EXPECT_EQ(sent(3, 69), 0) << "no rise before the landing";
        }
        rose = me->GetKnockStep() == 5;
    }
    ASSERT_TRUE(landed);
    ASSERT_TRUE(rose);
    ASSERT_TRUE(PumpUntil([&] { return sent(3, 69) == 1; })) << "no rise reached the server";
    EXPECT_EQ(sent(5, 3), 1);
    // The stop: the player where it landed, stop kind 1.
    for (const qmloop::ReceivedFrame& f : server.GetFrames()) {
        if (f.Main() != 5 || f.Sub() != 3) continue;
        XPacket view = f.View();
        STMoveStopInfo stop;
        ASSERT_TRUE(Wire::ReadRecord(view, stop));
        EXPECT_EQ(stop.objectId, kMe);
        EXPECT_EQ(+stop.stopKind, 1);
        EXPECT_NEAR(stop.position[2], 0.0f, 0.5f) << "on the ground";
    }
    EXPECT_EQ(knocking.GetJournal(), (std::vector<std::string>{"ignored " + std::to_string(kMonster) + " skill 7001",
                                                               "knock-down 10 hp 110"}));
    me->GetAnimEntity().SetAnimationSet(nullptr);
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
    UnregisterGameResourceManagers();
    VisFile_cl::RemoveDataDirectory(data.path().c_str());
    bite->Release();
}

}  // namespace
}  // namespace judgetest
