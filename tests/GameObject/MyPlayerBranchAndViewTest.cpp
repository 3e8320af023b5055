// The branch a skill goes with and the view around the player. A skill's
// chosen divergence names the skill whose cost and cool-down the use weighs
// (not when that skill was the last one); a skill without one weighs the
// last skill's; the start keeps the branch, and the server's answer puts the
// cool-down where that branch says. The turn-around key's release swings the
// view round behind the player; an aim skill begun while the camera swings
// leaves its yaw to the camera; an aim skill's end brings the floating
// combat texts back. Observed on the wire (the skill uses (6, 8)), in the
// chat lines, on the main camera and on the damage visualiser.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/CMySkillList.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VPrefab.h"
#include "Engine/VType.h"
#include "Engine/VisFile.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CKeyOption.h"
#include "Manager/OptionNeighbours.h"
#include "MyPlayerFixture.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/XPacket.h"
#include "PlaySceneDelivery.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest::my_player_branch_and_view_test {
namespace {

// Skill S (the default attack's first step) has the chosen branch 900,
// which names skill E; X and Y are plain skills of the first two slots.
constexpr std::uint32_t kSkillS = 1001, kSkillE = 2001, kSkillX = 3001, kSkillY = 3002;
constexpr std::uint32_t kBranch = 900, kBranchKey = 33;
constexpr std::uint32_t kCoolGroupS = 71, kCoolGroupE = 72, kCoolGroupY = 74;

TB_SKILL Row(std::uint32_t id, std::uint32_t divide, std::uint32_t coolGroup = 0, std::uint8_t type = 0) {
    TB_SKILL row{};
    row.key = id;
    row.divideId = divide;
    row.executionType = type;
    row.phaseAnims[0] = L"Attack";
    row.coolTimeMs = coolGroup != 0 ? 10000 : 0;
    row.coolGroup = coolGroup;
    return row;
}

class BranchAndView : public MyPlayerWireTest {
protected:
    class OpenBar : public IOptionQuickSlot {
    public:
        bool IsLocked() const override { return false; }
    };
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        m_world.mapType = 0;
        g_bInMaze = true;
        VAnimationInfo action;
        action.name = "Attack";
        const VAnimationInfo actions[] = {action};
        qmtest::WriteFile(m_data / "Character/ActionData/Branch.adf", WriteActionFile(257, {}, actions));
        qmtest::WriteFile(m_data / "World/AimStage.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\" pos=\"0 100 0\"/></prefab>");
        V_REGISTER_CLASS(VisBaseEntity_cl);
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        me->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Branch"));
        auto set = std::make_shared<VAnimationSet>();
        ASSERT_EQ(set->Parse("anim 2 1 0 1 B_Stand 2\nanim 500 44 0 1 Attack 0.5 fixed\n"), 0);
        me->GetAnimEntity().SetAnimationSet(set);
        me->SetClass(1);
        me->GetEquip()->SetEquipItem(0, &m_weapon);
        me->ChangeBattlePose(true, false);
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.SetCurrentSkillSet(0);
        list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Default] = 1;
        CMyPlayer::SetPendingSkill(0);
        GetOptionNeighbours().quickSlot = &m_bar;
        g_DamageVisualizer.m_bHidden = false;
    }
    void TearDown() override {
        g_spMainCamera = nullptr;
        g_DamageVisualizer.m_bHidden = false;
        GetOptionNeighbours().quickSlot = nullptr;
        CMySkillList& list = CMySkillList::GetInstance();
        list.m_ActiveGroups[0][0] = 0;
        list.m_ActiveGroups[1][0] = 0;
        if (auto* own = me->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            me->RemoveComponent(own);
        UnregisterGameResourceManagers();
        VPrefabManager::GlobalManager().RemoveAll();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        me->GetEquip()->SetEquipItem(0, nullptr);
        list.Clear();
        CMyPlayer::SetPendingSkill(0);
        g_bInMaze = false;
        MyPlayerWireTest::TearDown();
    }
    // S learnt with its branch 900 (key 33), which names `named`; the
    // default attack's first step is S; the first two slots hold X and Y.
    void LoadBranch(std::uint32_t named) {
        TB_SKILL s = Row(kSkillS, 10, kCoolGroupS);
        s.divergenceKeyA = kBranchKey;
        LoadRows<TB_SKILL>("tb_Skill", {s, Row(kSkillE, 20, kCoolGroupE), Row(kSkillX, 30), Row(kSkillY, 40, kCoolGroupY)});
        TB_DIVERGENCE branch{};
        branch.key = kBranch;
        branch.groupId = kBranchKey;
        branch.effectKind = 4;
        branch.effectValue = named;
        LoadRows<TB_DIVERGENCE>("tb_Divergence", {branch});
        TB_DEF_ATTACK attack{};
        attack.key = 11;  // class 1, level 1, kind 1
        attack.normalSteps[0] = kSkillS;
        LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {attack});
        CMySkillList& list = CMySkillList::GetInstance();
        list.GetSkillSet(0)->divide[0] = SkillSlotRecord{.level = 1, .skillId = kSkillS, .divergence = kBranch};
        list.m_ActiveGroups[0][0] = static_cast<std::int32_t>(kSkillX);
        list.m_ActiveGroups[1][0] = static_cast<std::int32_t>(kSkillY);
    }
    static void CoolDown(std::uint32_t skill) {
        CMySkillList::GetInstance().StartCoolTime(CTableManager::FindSkill(skill), 0, false);
    }
    static float Remaining(std::uint32_t group) { return CMySkillList::GetInstance().GetRemainingCoolTime(group); }
    // Frames until the time; the server answers each skill use at once.
    void RunAnswered(float until) {
        while (Time() + 1e-4f < until) {
            Frame();
            CMyPlayer::SetPendingSkill(0);
        }
    }
    // A skill key of the slot while the action lets skills in, then a
    // frame (which hands what was sent to the wire's record) unless not.
    void SkillKey(int slot, bool frame = true) {
        me->SetInputFlags(8);
        Input(CKeyOption::UseSkill1 + slot, CMyPlayer::eKeyState_Press);
        if (frame) Frame();
    }
    // The skill ids of the skill uses (6, 8) so far.
    std::vector<std::uint32_t> SkillUses() {
        std::vector<std::uint32_t> ids;
        for (const Request& r : Requests()) {
            if (r.main != 6 || r.sub != 8) continue;
            XPacket view = r.frame.View();
            ids.push_back(view.Read<std::uint32_t>());
        }
        return ids;
    }
    bool ChatHas(const std::string& line) const {
        return std::find(m_journal.begin(), m_journal.end(), line) != m_journal.end();
    }
    // The server's answer (6, 9) to the pending use, with its divergence.
    void AnswerUse(std::uint32_t divergenceId) {
        STSkillUseResult body;
        body.divergenceId = divergenceId;
        XPacket built(6, 9);
        Wire::WriteRecord(built, body);
        DeliverToPlayScene(m_scene, built);
    }
    CameraLookAtInputModifier* MakeCamera() {
        g_spMainCamera = new CLogicCamera_cl();
        g_spMainCamera->CreateModifiers();
        g_spMainCamera->ResetToFollowCamera(false);
        return dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    }

    CItem m_weapon{5};
    qmtest::TempDir m_data;
    OpenBar m_bar;
    PlayScene m_scene;
};

// ---- The branch of a skill ---------------------------------------------------

// The default attack S weighs its branch's skill E: while E cools down the
// attack is refused with the cool-down's message. Once E is the last skill
// the branch names no other skill, and S goes on its own needs; its start
// keeps the branch.
TEST_F(BranchAndView, AnAttackWeighsItsBranchsSkillUnlessThatSkillWasTheLastOne) {
    LoadBranch(kSkillE);
    RunAnswered(1.2f);  // past the one-second hush of repeated refusals
    CoolDown(kSkillE);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    EXPECT_TRUE(SkillUses().empty());
    EXPECT_TRUE(ChatHas("ChatSystemMessage 56010"));
    // E's row is still the player's (as the mover keeps it until its next
    // step's time) when X starts: E becomes the last skill.
    me->SetCurSkillRow(static_cast<int>(kSkillE));
    SkillKey(0);
    ASSERT_EQ(SkillUses(), std::vector<std::uint32_t>{kSkillX});
    ASSERT_EQ(me->GetLastSkillId(), kSkillE);
    RunAnswered(Time() + 0.7f);  // X's action is over
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    EXPECT_EQ(SkillUses(), (std::vector<std::uint32_t>{kSkillX, kSkillS}));
    EXPECT_GT(Remaining(kCoolGroupE), 0.0f) << "E still cools down";
    // The attack's start keeps S's branch for the answer and the bar.
    EXPECT_EQ(me->GetCurrentDivergence(), CTableManager::FindDivergence(kBranch));
    EXPECT_EQ(me->GetCurrentDivergenceSkill(), kSkillS);
}

// Y has no branch of its own: its use weighs the branch of the last skill S,
// whose skill E cools down, and is refused; once E is ready Y goes, and
// its start keeps S's branch as the current one.
TEST_F(BranchAndView, ASkillWithoutABranchWeighsTheLastSkillsBranch) {
    LoadBranch(kSkillE);
    me->SetCurSkillRow(static_cast<int>(kSkillS));
    SkillKey(0);
    ASSERT_EQ(SkillUses(), std::vector<std::uint32_t>{kSkillX});
    ASSERT_EQ(me->GetLastSkillId(), kSkillS);
    RunAnswered(Time() + 0.7f);
    CoolDown(kSkillE);
    SkillKey(1);
    RunAnswered(Time() + 0.05f);
    EXPECT_EQ(SkillUses(), std::vector<std::uint32_t>{kSkillX});
    EXPECT_TRUE(ChatHas("ChatSystemMessage 56010"));
    CMySkillList::GetInstance().ClearCoolTimesOfKind(0);
    SkillKey(1);
    EXPECT_EQ(SkillUses(), (std::vector<std::uint32_t>{kSkillX, kSkillY}));
    EXPECT_EQ(me->GetCurrentDivergence(), CTableManager::FindDivergence(kBranch));
    EXPECT_EQ(me->GetCurrentDivergenceSkill(), kSkillS);
}

// A branch that names the skill it belongs to replaces nothing. Y, used
// after S, goes with S's branch; the server answers with that branch, and
// the cool-down falls on Y itself, not on S.
TEST_F(BranchAndView, TheAnswersCoolDownFollowsTheBranchTheStartKept) {
    LoadBranch(kSkillS);
    me->SetCurSkillRow(static_cast<int>(kSkillS));
    SkillKey(0);
    ASSERT_EQ(me->GetLastSkillId(), kSkillS);
    RunAnswered(Time() + 0.7f);
    SkillKey(1);
    ASSERT_EQ(SkillUses(), (std::vector<std::uint32_t>{kSkillX, kSkillY}));
    ASSERT_EQ(CMyPlayer::GetPendingSkill(), kSkillY);
    AnswerUse(kBranch);
    EXPECT_GT(Remaining(kCoolGroupY), 0.0f);
    EXPECT_EQ(Remaining(kCoolGroupS), 0.0f);
}

// ---- The view ---------------------------------------------------------------

// Releasing the turn-around key swings the view round to the player's other
// side over a fifth of a second; not while a skill plays, nor while another
// camera is in use.
TEST_F(BranchAndView, TheTurnAroundKeysReleaseSwingsTheViewToThePlayersOtherSide) {
    CameraLookAtInputModifier* follow = MakeCamera();
    ASSERT_NE(follow, nullptr);
    follow->SetTarget(me, 0, false);
    me->SetYaw(30.0f);
    me->SetTargetYaw(30.0f);
    g_spMainCamera->SetOrientation(hkvVec3(100.0f, 0.0f, 0.0f));
    struct Case {
        const char* name;
        bool busy, otherCamera, turns;
    };
    for (const Case& c : {Case{"a skill plays", true, false, false}, Case{"the static camera", false, true, false},
                          Case{"free", false, false, true}}) {
        if (c.busy) me->SetStatus(CMoverEx::ST_ACTION);
        if (c.otherCamera)
            g_spMainCamera->SetStaticCamera(hkvVec3(0, 0, 500), hkvVec3(0, 0, 0));
        else
            g_spMainCamera->ResetToFollowCamera(false);
        Input(CKeyOption::TurnAround, CMyPlayer::eKeyState_Release);
        EXPECT_EQ(follow->IsSwinging(), c.turns) << c.name;
        me->ClearStatus(CMoverEx::ST_ACTION);
    }
    follow->Update(0.1f);
    follow->Update(0.1f);
    EXPECT_FALSE(follow->IsSwinging());
    EXPECT_NEAR(CMoverEx::WrapAngle(g_spMainCamera->GetOrientation().x - (100.0f + 180.0f)), 0.0f, 0.01f);
}

// An aim skill begun while the view swings round keeps the camera's own
// turn; begun otherwise, the aim turns the camera round itself.
TEST_F(BranchAndView, AnAimSkillBegunWhileTheViewSwingsLeavesTheYawToTheCamera) {
    CameraLookAtInputModifier* follow = MakeCamera();
    ASSERT_NE(follow, nullptr);
    follow->SetTarget(me, 0, false);
    LoadRows<TB_SKILL>("tb_Skill", {Row(6500, 50, 0, 4)});
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6500;
    Frame();
    me->SetYaw(30.0f);
    me->SetTargetYaw(30.0f);
    struct Case {
        const char* name;
        bool swinging;
        float yaw;
    };
    for (const Case& c : {Case{"the camera swings", true, 100.0f}, Case{"it does not", false, 30.0f + 180.0f}}) {
        g_spMainCamera->SetOrientation(hkvVec3(100.0f, 0.0f, 0.0f));
        if (c.swinging) Input(CKeyOption::TurnAround, CMyPlayer::eKeyState_Release);
        ASSERT_EQ(follow->IsSwinging(), c.swinging) << c.name;
        SkillKey(0, false);
        ASSERT_EQ(me->GetCurSkillRow(), 6500) << c.name;
        EXPECT_FLOAT_EQ(g_spMainCamera->GetOrientation().x, c.yaw) << c.name;
        EXPECT_EQ(follow->IsSwinging(), c.swinging) << c.name;
        // The aim skill plays out; the camera's turn ends.
        RunAnswered(Time() + 0.8f);
        ASSERT_NE(me->GetCurSkillRow(), 6500) << c.name;
        follow->Update(0.5f);
        me->SetYaw(30.0f);
    }
}

// An aim skill whose own scene hid the floating combat texts, cut short by
// its end before the scene's leave, shows them again.
TEST_F(BranchAndView, AnAimSkillsEndBringsTheCombatTextsBack) {
    MakeCamera();
    TB_SKILL aim = Row(6600, 60, 0, 4);
    aim.prefabSceneKind = 2;
    aim.prefabName = L"AimStage";
    aim.cameraDirectionFile = L"0";
    LoadRows<TB_SKILL>("tb_Skill", {aim});
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6600;
    Frame();
    const float start = Time();
    SkillKey(0, false);
    ASSERT_EQ(me->GetCurSkillRow(), 6600);
    me->OnUserDataEvent(6, 0, 0, 0.0f);  // the skill's timeline enters its scene
    ASSERT_TRUE(me->IsSkillPrefabActive());
    EXPECT_TRUE(g_DamageVisualizer.m_bHidden);
    RunAnswered(start + 0.8f);
    EXPECT_NE(me->GetCurSkillRow(), 6600) << "the aim skill has ended";
    EXPECT_FALSE(g_DamageVisualizer.m_bHidden);
}

}  // namespace
}  // namespace regtest::my_player_branch_and_view_test
