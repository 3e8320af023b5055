// Attacks and skills of the local player: the combo walk through the attack
// rows, the dash fallback, the ground attack that only sends, the pending
// skill gate on the wire, skill start and end (camera flags, aim skills and
// the mouse speed, follow-ups), the charged attack and the combo effects.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisFile.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GameObject/Monster/CMonster.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_COMBO_BUFF.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_ACTION.h"
#include "Win32/CrtRandom.h"
#include "Win32/Window.h"

namespace regtest::my_player_attack_test {
namespace {

using Call = CMyPlayer::ActionCall;

// A tb_Skill row: id, execution type, camera flags, follow-up and chance.
TB_SKILL SkillRow(std::uint32_t id, std::uint8_t type = 0) {
    TB_SKILL row{};
    row.key = id;
    row.executionType = type;  // execution type
    // SkillRow names the same action that AttackActionFile writes, so while such a file is
    // installed every row built here has its window and shake; a test that wants neither overrides
    // the name.
    row.phaseAnims[0] = L"Attack";
    return row;
}

// The DefaultAttack row of class 1, level 1 (key 11): steps 0..7.
TB_DEF_ATTACK DefaultAttackRow(std::vector<std::uint32_t> steps) {
    TB_DEF_ATTACK row{};
    row.key = 11;
    // The list is a copy, padded with zeros to eight entries so that all eight reads below are in
    // range. A zero step means no skill.
    steps.resize(8, 0);
    row.normalSteps[0] = steps[0], row.normalSteps[1] = steps[1], row.normalSteps[2] = steps[2], row.normalSteps[3] = steps[3];
    row.normalSteps[4] = steps[4], row.normalSteps[5] = steps[5], row.normalSteps[6] = steps[6], row.normalSteps[7] = steps[7];
    return row;
}

// A class-1 player in a maze, standing in battle pose with its weapon and
// the default attack at level 1; and back.
void ReadyToAttack(CMyPlayer& me, CItem& weapon) {
    // Every condition an attack is tested for is met here, so a test can break one of them and
    // know the cause. The skill sets must be created before set 0 is fetched and written to. The
    // journal is cleared last, so nothing recorded during the preparation is counted as a started
    // skill.
    g_bInMaze = true;
    me.SetClass(1);
    me.SetMotion(CMoverEx::MOTION_STAND, true, 1);
    me.GetEquip()->SetEquipItem(0, &weapon);
    me.ChangeBattlePose(true, false);
    CMySkillList& list = CMySkillList::GetInstance();
    list.CreateSkillSets();
    list.SetCurrentSkillSet(0);
    list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Default] = 1;
    // The pending skill is static and outlives the player; a value left by an earlier test would
    // refuse every attack with "skill request pending".
    CMyPlayer::SetPendingSkill(0);
    me.ClearActionJournal();
}
// Undoes the state that outlives one test: the skill list singleton, the static pending skill and
// the maze flag. It still needs the player, so the fixtures call it before their base TearDown.
void ClearAttackState(CMyPlayer& me) {
    me.GetEquip()->SetEquipItem(0, nullptr);
    CMySkillList::GetInstance().Clear();
    CMyPlayer::SetPendingSkill(0);
    g_bInMaze = false;
}

// Fixture for a player without a connection. Requests are counted as they are handed to the
// socket, and since none is really sent, the pending skill stays 0 and presses can follow each
// other freely, unless a test sets the gate or the packet lock.
class Attack : public MyPlayerTest {
protected:
    void SetUp() override {
        // AimSkill relies on this value: it expects 3 to become 1 while aiming and to return to 3.
        Win32Window::Settings().mouseSpeed = 3;  // read by the player when it is made
        MyPlayerTest::SetUp();
        m_world.mapType = 0;
        ReadyToAttack(*me, m_weapon);
    }
    void TearDown() override {
        ClearAttackState(*me);
        Win32Window::ResetAll();
        MyPlayerTest::TearDown();
    }
    // Loads the combo row and one skill row for each nonzero step. A zero step gets no skill row,
    // which is how a test puts a gap in the combo.
    void LoadAttackRows(std::vector<std::uint32_t> steps) {
        LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {DefaultAttackRow(steps)});
        std::vector<TB_SKILL> skills;
        // Each step lasts 0.5 s (its fixed middle time).
        for (std::uint32_t id : steps)
            if (id) {
                TB_SKILL row = SkillRow(id);
                // With no action file installed, this time gives the 0.5 s window in which the
                // next press still continues the combo.
                row.fixedMiddleTimeMs = 500;
                skills.push_back(row);
            }
        LoadRows<TB_SKILL>("tb_Skill", skills);
    }
    // Skills the player started locally, in order.
    std::vector<int> Started() const {
        // Reads the action journal, so the list begins at the last ClearActionJournal, and a skill
        // that was only requested from the server does not show up in it.
        std::vector<int> ids;
        for (const Call& call : me->GetActionJournal())
            if (call.name == "StartSkill") ids.push_back(call.a);
        return ids;
    }
    // How many skill-use requests (6, 8) the socket was handed.
    int SkillUses() const {
        int n = 0;
        for (const auto& [main, sub] : CPacketParser::GetInstance().GetSocket().m_SentRequests)
            n += main == 6 && sub == 8;
        return n;
    }
    // One DefaultAttack press, a few frames of the action, then its end.
    void PressAndFinish(float frames = 0.1f) {
        // The parameter is a time in seconds, not a number of frames. The default 0.1 s stays well
        // inside the 0.5 s combo window, and the explicit EndSkill keeps the next press from
        // meeting a skill that is still running.
        Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
        RunUntil(Time() + frames);
        me->EndSkill();
    }
    // The player's equipment is given the address of this member, so ClearAttackState takes the
    // weapon off before the fixture is destroyed.
    CItem m_weapon{5};
};

TEST_F(Attack, EightPressesWalkTheEightStepsThenStartAgain) {
    LoadAttackRows({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008});
    Frame();
    // Nine presses for eight steps: the ninth has to wrap round to 1001. Each start is also
    // matched by one request.
    for (int i = 0; i < 9; ++i) PressAndFinish();
    EXPECT_EQ(Started(), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1001}));
    EXPECT_EQ(SkillUses(), 9);
}

TEST_F(Attack, AStepWithoutSkillRestartsTheCombo) {
    // The fourth press meets the zero step and starts 1001 itself, so the press is not lost, and
    // 1005 behind the gap is never reached.
    LoadAttackRows({1001, 1002, 1003, 0, 1005});
    Frame();
    for (int i = 0; i < 4; ++i) PressAndFinish();
    EXPECT_EQ(Started(), (std::vector<int>{1001, 1002, 1003, 1001}));
}

TEST_F(Attack, APressAfterTheComboWindowStartsAtStepZero) {
    LoadAttackRows({1001, 1002, 1003});
    Frame();
    PressAndFinish();
    // The second press comes about 1.1 s after the first, counting the 0.1 s inside
    // PressAndFinish.
    RunUntil(Time() + 1.0f);  // past the 0.5 s window
    PressAndFinish();
    EXPECT_EQ(Started(), (std::vector<int>{1001, 1001}));
}

// The player's action file of one action "Attack" (the rows' animation)
// with an ExtraInput window from 0.2 s to 0.5 s taking input from `earliest`
// (and a camera shake when asked), in a data directory of its own; the
// player reads it while this lives.
class AttackActionFile {
public:
    // Order matters: the file is written first, then its directory and the resource managers are
    // registered, and only then is the detector created, because it is given a path relative to
    // the data directory. A detector the player already has is dropped first, so the new one takes
    // its place.
    AttackActionFile(CMyPlayer& player, float earliest, bool shakes = false) : m_player(player) {
        ActionTrigger* window = NewActionTrigger(2);
        window->m_fStartTime = 0.2f;
        window->m_fEndTime = 0.5f;
        TriggerAs<ExtraInputTrigger>(window)->value1 = earliest;
        ActionTrigger* shake = shakes ? NewActionTrigger(0) : nullptr;
        VAnimationInfo action;
        action.name = "Attack";
        action.triggers = {window};
        if (shake) action.triggers.push_back(shake);
        const VAnimationInfo actions[] = {action};
        qmtest::WriteFile(m_data / "Character/ActionData/Combo.adf", WriteActionFile(257, {}, actions));
        // The triggers are needed only until WriteActionFile has written them; the player works
        // with what is read back from the file, so the references taken here are given back.
        window->Release();
        if (shake) shake->Release();
        EXPECT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        DropDetector();
        m_player.AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Combo"));
    }
    // Takes things down in reverse: the detector goes before the managers and the directory it was
    // loaded through. The temporary directory is a member and is destroyed after this body, so it
    // still exists when its path is removed.
    ~AttackActionFile() {
        DropDetector();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
    }

private:
    void DropDetector() {
        if (auto* own = m_player.GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            m_player.RemoveComponent(own);
    }
    // Held by reference, so the player must outlive this object; the tests ensure it by making the
    // object a local variable.
    CMyPlayer& m_player;
    qmtest::TempDir m_data;
};

TEST_F(Attack, TheComboWindowIsTheActionsExtraInputWindow) {
    const AttackActionFile actions(*me, 0.0f);
    LoadAttackRows({1001, 1002, 1003});
    me->SetMoveSpeedPercent(200);  // the window's start at double speed
    Frame();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    // The window is 0.5 - 0.2 = 0.3 s long and its start, 0.2 s, is halved to 0.1 s at 200
    // percent, so the deadline is 0.4 s after the press. The length itself is not scaled.
    EXPECT_NEAR(me->GetComboInputDeadline(), Time() + 0.3f + 0.1f, 1e-4f);
    // A press inside the window continues the combo, not after it.
    RunUntil(Time() + 0.3f);
    me->EndSkill();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunUntil(Time() + 0.6f);
    me->EndSkill();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(Started(), (std::vector<int>{1001, 1002, 1001}));
}

TEST_F(Attack, TheRunningActionsExtraInputWindowAndItsEarliestInputTime) {
    // "Attack" whose window takes input from 0.3 s, played by the player.
    const AttackActionFile actions(*me, 0.3f);
    auto set = std::make_shared<VAnimationSet>();
    // The sequence has to be called Attack, as the action in the file is, for the player's current
    // motion to be matched with the window.
    ASSERT_EQ(set->Parse("anim 0 1 0 0 Stand 1\nanim 500 20 0 0 Attack 1\n"), 0);
    me->GetAnimEntity().SetAnimationSet(set);
    EXPECT_FALSE(me->IsInExtraInputWindow(0.4f));  // not playing it yet
    ASSERT_TRUE(me->ChangeMotionSequence(500, false));
    struct Case {
        float t;
        bool inWindow, pastPoint;
    };
    // The window runs from 0.2 s to 0.5 s and takes input from 0.3 s. At 0.25 s the player is
    // inside it but too early, at 0.4 s both hold, and at 0.6 s both are false: being past the
    // input point counts only inside the window.
    for (const Case& c : {Case{0.1f, false, false}, Case{0.25f, true, false}, Case{0.4f, true, true},
                          Case{0.6f, false, false}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(me->IsInExtraInputWindow(c.t), c.inWindow);
        EXPECT_EQ(me->IsPastExtraInputPoint(c.t), c.pastPoint);
    }
}

TEST_F(Attack, ACoolingDashAttackGivesTheStepZeroAttack) {
    LoadAttackRows({1001, 1002});
    TB_SKILL dash = SkillRow(2001);
    dash.coolGroup = 77;  // cool-down group
    TB_SKILL_ACTION action{};
    action.key = 11 * 100 + 1;
    // Classes count from 1 and the array from 0.
    action.classSkillIds[0] = 2001;  // class 1
    // The list names the two combo skills again beside the dash skill, so the fallback has a row
    // to start.
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002), dash});
    LoadRows<TB_SKILL_ACTION>("tb_Skill_Action", {action});
    CMySkillList& list = CMySkillList::GetInstance();
    list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_DashDefault] = 1;
    Frame();

    me->SetDashing(true);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    me->EndSkill();
    // The row is looked up in the loaded table, so this must come after LoadRows. The 5000 ms
    // outlast the test, as no frame runs before the second press.
    list.StartCoolTimeMs(CTableManager::FindSkill(2001), 5000);
    // Dashing is set again so that the cool-down is what separates the two presses. The first
    // gives the dash skill 2001, the second 1001 with the kind reported as the default attack.
    me->SetDashing(true);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(Started(), (std::vector<int>{2001, 1001}));
    EXPECT_EQ(me->GetLastAttackKind(), CMyPlayer::eAttack_Default);
}

TEST_F(Attack, AGroundAttackSendsWithoutStartingLocally) {
    TB_SKILL_ACTION action{};
    action.key = 7 * 100 + 1;
    action.classSkillIds[0] = 3001;
    LoadRows<TB_SKILL_ACTION>("tb_Skill_Action", {action});
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(3001)});
    CMySkillList::GetInstance().GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_FromGround] = 1;
    me->SetMotionClass(2);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    // The request is handed to the socket, while the journal shows no StartSkill: this kind of
    // attack differs from the others in that the press alone does not start the skill.
    EXPECT_EQ(SkillUses(), 1);
    EXPECT_TRUE(Started().empty());
}

// Refusals before the attack: each leaves the socket and the player alone.
struct RefusalCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case list cannot capture; they work on the
    // arguments and on global state.
    void (*setUp)(CMyPlayer& me, RecordingWorld& world);
    const char* reason;
};

class AttackRefusal : public Attack, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AttackRefusal, NothingIsSentOrStarted) {
    LoadAttackRows({1001, 1002});
    // Runs after the fixture and the rows are ready, so the case breaks one condition of a player
    // that could otherwise attack. The reason text then shows which check refused, not just that
    // nothing happened.
    GetParam().setUp(*me, m_world);
    me->ActionAttack(Key(CKeyOption::DefaultAttack), 0, 0);
    EXPECT_STREQ(me->GetLastAttackRefusal(), GetParam().reason);
    EXPECT_EQ(SkillUses(), 0);
    EXPECT_TRUE(Started().empty());
}

// The first two cases share a reason but reach it separately: "town" changes the map type while
// the maze flag stays set, and "outside_maze" clears the flag while the map type stays 0. Either
// is enough to refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackRefusal,
    ::testing::Values(
        RefusalCase{"town", [](CMyPlayer&, RecordingWorld& w) { w.mapType = 6; }, "outside a maze"},
        RefusalCase{"outside_maze", [](CMyPlayer&, RecordingWorld&) { g_bInMaze = false; }, "outside a maze"},
        RefusalCase{"pending", [](CMyPlayer&, RecordingWorld&) { CMyPlayer::SetPendingSkill(9); },
                    "skill request pending"},
        RefusalCase{"no_weapon", [](CMyPlayer& me, RecordingWorld&) { me.GetEquip()->SetEquipItem(0, nullptr); },
                    "cannot attack"},
        RefusalCase{"no_level", [](CMyPlayer&, RecordingWorld&) {
                        CMySkillList::GetInstance().GetSkillSet(0)->typeLevel[1] = 0;
                    }, "no skill"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Attack, ARefusedUseCheckShowsItsMessageOncePerSecond) {
    TB_SKILL row = SkillRow(1001);
    row.requiredLevel = 90;  // required level
    // The rows are loaded by hand because LoadAttackRows builds its own skill rows, which carry no
    // required level.
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {DefaultAttackRow({1001})});
    LoadRows<TB_SKILL>("tb_Skill", {row});
    // The clock does not move during the loop, so all three refusals fall within one second and
    // must leave a single message in the journal.
    m_pTimer->SetTime(5.0f);
    for (int i = 0; i < 3; ++i) me->ActionAttack(Key(CKeyOption::DefaultAttack), 0, 0);
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "ChatSystemMessage 56003"), 1);
    EXPECT_EQ(SkillUses(), 0);
}

// ---- The pending skill on the wire -----------------------------------------

class AttackWire : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        ReadyToAttack(*me, m_weapon);
        LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {DefaultAttackRow({1001, 1002})});
        LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002)});
    }
    void TearDown() override {
        ClearAttackState(*me);
        MyPlayerWireTest::TearDown();
    }
    CItem m_weapon{5};
};

TEST_F(AttackWire, APendingRequestBlocksPressesUntilItIsAnswered) {
    Frame();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    Frame();
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 1001u);
    // The skill is ended first, so the refusals that follow come from the pending request and not
    // from a skill still running.
    me->EndSkill();
    for (int i = 0; i < 3; ++i) {
        Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
        Frame();
    }
    EXPECT_STREQ(me->GetLastAttackRefusal(), "skill request pending");
    CMyPlayer::SetPendingSkill(0);  // the answer came
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    Frame();
    const auto requests = Requests();
    std::vector<std::uint32_t> skills;
    for (const auto& r : requests)
        if (r.main == 6 && r.sub == 8) {
            std::uint32_t id = 0;
            // The skill id is the four bytes at offset 2 of the body, hence the minimum of 6
            // bytes, checked before the copy.
            ASSERT_GE(r.frame.body.size(), 6u);
            std::memcpy(&id, r.frame.body.data() + 2, 4);
            skills.push_back(id);
        }
    // Of the five presses, only the first and the one after the answer reach the wire; the three
    // between are dropped, not queued for later.
    EXPECT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills.front(), 1001u);
}

TEST_F(AttackWire, ReleasingTheKeyOfAChargeAttackEndsTheChargeOnTheWire) {
    TB_SKILL charge = SkillRow(1001, 2);  // a charge skill
    // Long enough that the charge is still on its first level when the key is released a frame
    // later, so it is the release that ends it.
    charge.chargeLevelTimesMs[0] = 5000;                    // its first level lasts 5 s
    LoadRows<TB_SKILL>("tb_Skill", {charge, SkillRow(1002)});
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    Frame();
    ASSERT_EQ(me->GetChargeKey(), Key(CKeyOption::DefaultAttack));
    // This player has no animations, so no motion started the charge.
    me->StartSkillCharge();
    ASSERT_TRUE(me->IsSkillChargeActive());
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Release);
    Frame();
    EXPECT_FALSE(me->IsSkillChargeActive());
    std::vector<int> states;
    for (const auto& r : Requests())
        if (r.main == 6 && r.sub == 65 && r.frame.body.size() >= 7) states.push_back(r.frame.body[6]);
    EXPECT_EQ(states, (std::vector<int>{0}));
}

TEST_F(AttackWire, AMonstersSkillUseLeavesTheGateAlone) {
    VSmartPtr<CMonster> monster(new CMonster());
    // This sends the same message (6, 8) as the player's own skill use, so the gate must depend on
    // who uses the skill and not on the message number.
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().SendMonsterSkillUse(*monster, 1001, 7));
    Frame();
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u);
    int uses = 0;
    for (const auto& r : Requests()) uses += r.main == 6 && r.sub == 8;
    EXPECT_EQ(uses, 1);  // it went out, and arms nothing
}

TEST_F(Attack, UseSkillWithoutVerifyStartsDespiteTheCheckAndReturnsItsMessage) {
    TB_SKILL row = SkillRow(1001);
    row.requiredLevel = 90;  // required level
    LoadRows<TB_SKILL>("tb_Skill", {row});
    // The last argument decides whether a failed check stops the skill. With false the low-level
    // result is returned but the skill still starts and is sent; with true the result is the same
    // and nothing more is started.
    EXPECT_EQ(me->UseSkill(1001, false, -1, false), CMySkillList::kUseLowLevel);
    EXPECT_EQ(Started(), (std::vector<int>{1001}));
    EXPECT_EQ(SkillUses(), 1);
    me->EndSkill();
    EXPECT_EQ(me->UseSkill(1001, false, -1, true), CMySkillList::kUseLowLevel);
    EXPECT_EQ(Started(), (std::vector<int>{1001}));
}

TEST_F(Attack, ARequestThatWentNowhereLeavesNoPendingSkill) {
    // Not connected: the request is not sent and not held, so no answer can
    // come; the next press is not blocked.
    LoadAttackRows({1001, 1002});
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u);
    me->EndSkill();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(Started().size(), 2u);
}

TEST_F(Attack, ARequestHeldByThePacketLockArmsThePendingSkill) {
    LoadAttackRows({1001, 1002});
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    socket.SetPacketLock(true);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    // A held request will still go out later and can be answered, so it arms the gate just as a
    // sent one does, unlike the dropped request in the test above.
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 1001u);
    // The socket belongs to the parser singleton, so a lock left on would carry over into later
    // tests.
    socket.SetPacketLock(false);
}

// ---- Skill start and end ----------------------------------------------------

class SkillStartEnd : public Attack {
protected:
    void SetUp() override {
        Attack::SetUp();
        g_spMainCamera = new CLogicCamera_cl();
        g_spMainCamera->CreateModifiers();
    }
    void TearDown() override {
        g_spMainCamera = nullptr;
        Attack::TearDown();
    }
    // Returns only the three lock bits. With no follow modifier it returns 0xFFFF, so a missing
    // camera cannot pass for an unlocked one, which reads 0.
    unsigned CameraLocks() const {
        auto* follow = static_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
        return follow ? follow->m_uiFlags & (CameraLookAtInputModifier::kInputLocked |
                                             CameraLookAtInputModifier::kYawLocked |
                                             CameraLookAtInputModifier::kPitchLocked)
                      : 0xFFFFu;
    }
};

TEST_F(SkillStartEnd, CameraFlagsOneAndEightLockOnStartAndUnlockOnEnd) {
    TB_SKILL row = SkillRow(4001);
    row.turnMode = 1 | 8;
    LoadRows<TB_SKILL>("tb_Skill", {row});
    ASSERT_EQ(CameraLocks(), 0u);
    me->StartSkill(4001, 0);
    // Flags 1 and 8 together lock input and yaw; the pitch bit is in the mask too, so the
    // comparison also proves that pitch stays free.
    EXPECT_EQ(CameraLocks(), CameraLookAtInputModifier::kInputLocked | CameraLookAtInputModifier::kYawLocked);
    me->EndSkill();
    EXPECT_EQ(CameraLocks(), 0u);
}

struct OffsetCase {
    const char* name;
    std::uint8_t type, cameraFlags;
    // The first value is the expected change of camera distance: negative moves closer, positive
    // moves away, and 0 means that no zoom may begin.
    float a, b, blend;
};

class SkillCameraOffset : public SkillStartEnd, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SkillCameraOffset, TheSkillsStartZoomsTheFollowCamera) {
    const OffsetCase& c = GetParam();
    TB_SKILL row = SkillRow(4050, c.type);
    row.turnMode = c.cameraFlags;
    LoadRows<TB_SKILL>("tb_Skill", {row});
    auto* follow = static_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    follow->SetTarget(me, 0, false);
    follow->SetCurrentDistance(600.0f);
    me->StartSkill(4050, 0);
    EXPECT_EQ(follow->IsZooming(), c.a != 0.0f);
    // One step of a full second carries the zoom to its end, so the final distance can be
    // compared: 600 - 135 = 465 for flag 2, 600 + 160 = 760 for the aim skill, and an unchanged
    // 600 for the plain one.
    follow->Update(1.0f);
    EXPECT_FLOAT_EQ(follow->GetCurrentDistance(), 600.0f + c.a);
    // Ending the skill also gives back the mouse speed that the aim skill lowered.
    me->EndSkill();
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillCameraOffset,
                         ::testing::Values(OffsetCase{"flag_two", 0, 2, -135.0f, 0.0f, 0.2f},
                                           OffsetCase{"aim_skill", 4, 0, 160.0f, 0.0f, 0.2f},
                                           OffsetCase{"plain", 0, 1, 0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillStartEnd, TheEndOfASkillWhoseActionShakesTheCameraStopsTheShake) {
    // The checked cast gives null if modifier 7 is missing or of another type, and the test then
    // stops at the assertion.
    auto* shake = dynamic_cast<CameraShake*>(g_spMainCamera->GetModifier(7));
    ASSERT_NE(shake, nullptr);
    TB_SKILL quiet = SkillRow(4060);
    quiet.phaseAnims[0] = L"Quiet";  // an action the file does not have
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(4061), quiet});
    for (const bool shakes : {false, true}) {
        SCOPED_TRACE(shakes);
        const AttackActionFile actions(*me, 0.0f, shakes);
        // The shake is started by hand and no frame runs, so it cannot run out by itself; whether
        // it is still enabled depends only on how the skills end. Skill 4061 plays "Attack" and
        // stops it only when the file gives that action a shake trigger.
        shake->StartShake(5.0f);
        me->StartSkill(4060, 0);
        me->EndSkill();
        EXPECT_TRUE(shake->IsEnabled()) << "a skill that does not shake leaves the shake";
        me->StartSkill(4061, 0);
        me->EndSkill();
        EXPECT_EQ(shake->IsEnabled(), !shakes);
    }
}

struct AimExit {
    const char* name;
    void (*exit)(CMyPlayer& me);
};

class AimSkill : public SkillStartEnd, public ::testing::WithParamInterface<AimExit> {};

// Each way out of the aim skill has to restore the speed: a normal end, a cancel, and the start of
// another skill with no EndSkill between. The second row, 4101, is of another type and serves that
// last case.
TEST_P(AimSkill, TakesTheMouseSpeedToAQuarterAndGivesItBack) {
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(4100, 4), SkillRow(4101, 0)});
    me->StartSkill(4100, 0);
    EXPECT_EQ(Win32Window::Settings().mouseSpeed, 1);  // 3 / 4 is 0: at least 1
    EXPECT_TRUE(CMyPlayer::IsMouseSpeedLowered());
    GetParam().exit(*me);
    EXPECT_EQ(Win32Window::Settings().mouseSpeed, 3);
    EXPECT_FALSE(CMyPlayer::IsMouseSpeedLowered());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, AimSkill,
    ::testing::Values(AimExit{"end", [](CMyPlayer& me) { me.EndSkill(); }},
                      AimExit{"cancel", [](CMyPlayer& me) { me.CancelSkill(); }},
                      AimExit{"another_skill", [](CMyPlayer& me) { me.StartSkill(4101, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct FollowUpCase {
    const char* name;
    std::uint8_t chance;
    std::uint32_t target;
    // The skill id expected in the queue, or 0 when nothing may be queued.
    int queued;
};

class FollowUp : public Attack, public ::testing::WithParamInterface<FollowUpCase> {};

TEST_P(FollowUp, TheRollQueuesTheFollowUpSkill) {
    const FollowUpCase& c = GetParam();
    TB_SKILL row = SkillRow(5000);
    row.followUpSkillId = 6000;     // follow-up skill
    row.followUpChance = c.chance;  // in percent
    LoadRows<TB_SKILL>("tb_Skill", {row});
    // A chance of 100 or 0 must give the same result whatever the roll, so several seeds are
    // tried. The queue is cleared each time, or a result from the previous seed could hide a miss.
    for (unsigned seed : {1u, 7u, 12345u}) {
        QmSrand(seed);
        me->ClearQueuedFollowUp();
        me->SetFollowUpTarget(c.target);
        me->StartSkill(5000, 0);
        me->EndSkill();
        EXPECT_EQ(me->GetQueuedFollowUpSkill(), c.queued) << seed;
        if (c.queued) {
            // The queued argument names the skill that caused the follow-up.
            EXPECT_EQ(me->GetQueuedFollowUpArg(), 5000) << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chances, FollowUp,
    ::testing::Values(FollowUpCase{"always_without_target", 100, CPlayer::kNoObject, 6001},
                      FollowUpCase{"always_with_target", 100, 42, 6000},
                      FollowUpCase{"never", 0, CPlayer::kNoObject, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The charged attack -----------------------------------------------------

struct ChargeCase {
    const char* name;
    float held;
    CMyPlayer::ChargeDefinition definition;
    int level;
};

class ChargeLevel : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(ChargeLevel, HoldTimeGivesTheLevel) {
    EXPECT_EQ(CMyPlayer::ChooseChargeLevel(GetParam().held, GetParam().definition), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeLevel,
    ::testing::Values(ChargeCase{"below_t1", 0.2f, {0.3f, 0.6f, 1, 2}, 0},
                      ChargeCase{"t1", 0.3f, {0.3f, 0.6f, 1, 2}, 1},
                      ChargeCase{"t2", 0.6f, {0.3f, 0.6f, 1, 2}, 2},
                      ChargeCase{"l2_zero_gives_l1", 0.9f, {0.3f, 0.6f, 1, 0}, 1},
                      ChargeCase{"no_hold", 0.0f, {0.3f, 0.6f, 1, 2}, 0},
                      ChargeCase{"zero_thresholds", 0.5f, {0.0f, 0.0f, 1, 2}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Attack, AHeldKeyStartsTheChargedAttackAtTheDeadline) {
    LoadAttackRows({1001, 1002});
    // The engine timer and the fixture's own time are set alike, so the 0.8 s armed below ends at
    // 1.8 s on both.
    m_pTimer->SetTime(1.0f);
    m_fNow = 1.0f;
    me->ArmChargeAttack(1, {0.3f, 0.6f, 1, 2}, 0.8f);
    // DefaultAttack is the left mouse button (button 0). Only the hold is
    // wanted here, not the press's own attack.
    CKeyboardBuffer::SetDispatcher(nullptr);
    VInputMouseButtonDataObject down(&VInputCallbacks::OnMouseButtonDown, 0);
    VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&down);
    me->ClearActionJournal();
    // The button stays down throughout, so the hold reaches 0.8 s, above the second threshold of
    // 0.6 s, and gives level 2. The time check keeps the loop from running forever if the attack
    // never fires.
    while (me->IsChargeAttackArmed()) {
        Frame(0.05f);
        me->UpdateChargeAttack();
        ASSERT_LT(Time(), 3.0f);
    }
    // Released only after the attack has fired, so that the button does not stay held for later
    // tests.
    VInputMouseButtonDataObject up(&VInputCallbacks::OnMouseButtonUp, 0);
    VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&up);
    EXPECT_EQ(me->GetChargedAttackLevel(), 2);
    // The time moves in steps of 0.05 s, so the attack may come up to one step late.
    EXPECT_NEAR(Time(), 1.8f, 0.051f);  // the release deadline
    // The charged attack: the DefaultAttack key, continuing the combo, forced.
    int charged = 0;
    for (const Call& call : me->GetActionJournal())
        charged += call.name == "ActionAttack" && call.c == 1 && call.b == 1;
    EXPECT_EQ(charged, 1);
    EXPECT_FALSE(Started().empty());
}

TEST_F(Attack, ANoHoldChargeStartsNothing) {
    LoadAttackRows({1001, 1002});
    me->ArmChargeAttack(1, {0.3f, 0.6f, 1, 2}, 0.5f);
    me->ClearActionJournal();
    // Twenty steps of 0.05 s make 1 s, well past the 0.5 s deadline. With no button held the level
    // is 0, so the charge is disarmed and no skill starts.
    for (int i = 0; i < 20; ++i) {
        Frame(0.05f);
        me->UpdateChargeAttack();
    }
    EXPECT_FALSE(me->IsChargeAttackArmed());
    EXPECT_TRUE(Started().empty());
}

// ---- Combo effects -----------------------------------------------------------

struct ComboCase {
    const char* name;
    int previous, count;
    // The key of the row expected to play, or 0 for none.
    int key;
};

class ComboEffect : public Attack, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboEffect, ThePassedRowPlaysOnce) {
    auto row = [](std::uint16_t key, std::uint8_t grade) {
        TB_COMBO_BUFF r{};
        r.key = key;
        r.grade = grade;
        r.effectEnabled = 1;
        return r;
    };
    LoadRows<TB_COMBO_BUFF>("tb_Combo_Buff", {row(10, 1), row(30, 2), row(50, 3)});
    int grade = 0;
    EXPECT_EQ(CMyPlayer::FindComboEffect(GetParam().previous, GetParam().count, grade), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ComboEffect,
    ::testing::Values(ComboCase{"9_to_12", 9, 12, 10}, ComboCase{"12_to_29", 12, 29, 0},
                      ComboCase{"49_to_50", 49, 50, 50}, ComboCase{"48_to_52", 48, 52, 0},
                      ComboCase{"199_to_201", 199, 201, 50}, ComboCase{"150_to_160", 150, 160, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Attack, AClearRowEndsTheWalk) {
    TB_COMBO_BUFF ten{}, thirty{};
    // The step from 9 to 31 passes both rows. Row 10 has its effect switched off and comes first,
    // so row 30 must not play either, yet the count and the shown count still move to 31.
    ten.key = 10, ten.effectEnabled = 0;
    thirty.key = 30, thirty.effectEnabled = 1;
    LoadRows<TB_COMBO_BUFF>("tb_Combo_Buff", {ten, thirty});
    me->SetComboCount(9);
    me->ClearActionJournal();
    me->SetComboCount(31);
    EXPECT_TRUE(me->GetActionJournal().empty());
    EXPECT_EQ(me->GetComboCount(), 31);
    EXPECT_EQ(me->GetShownComboCount(), 31);
}

// Without the combo display (no in-game panel here) a count passing a row
// keeps the count and its best but plays no combo effect.
TEST_F(Attack, WithoutTheComboDisplayTheCountIsKeptAndNoEffectPlays) {
    TB_COMBO_BUFF ten{}, thirty{};
    // Both rows are enabled here, so a row that is switched off cannot be why the journal stays
    // empty. The step from 9 to 12 passes row 10 only.
    ten.key = 10, ten.grade = 1, ten.effectEnabled = 1;
    thirty.key = 30, thirty.grade = 2, thirty.effectEnabled = 1;
    LoadRows<TB_COMBO_BUFF>("tb_Combo_Buff", {ten, thirty});
    me->SetComboCount(9);
    me->ClearActionJournal();
    me->SetComboCount(12);
    EXPECT_TRUE(me->GetActionJournal().empty());
    EXPECT_EQ(me->GetComboCount(), 12);
    EXPECT_EQ(me->GetMaxComboCount(), 12);
}

}  // namespace
}  // namespace regtest::my_player_attack_test
