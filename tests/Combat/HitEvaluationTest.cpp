// Hit evaluation and the queued attack events: the movers' hit messages,
// pending hits with their follow-up judgments read from an action file, the
// trap shots one per interval, linked summons, and movers that go away.
#include "Combat/SkillDamage.h"
#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "System/General.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VisParticleEffect.h"
#include "Table/Rows/AllRows.h"

namespace judgetest {
namespace {

// The lump numbers the judgments of each action from the start of a block of
// 50 ids: the follow-up of a hit is the next id of its block.
constexpr std::uint16_t kRandomHit = 1;   // follow-up 2: random traps
constexpr std::uint16_t kLineHit = 51;    // follow-up 52: a line of traps
constexpr std::uint16_t kDirectHit = 101; // a damaging direct hit
constexpr std::uint32_t kWolf = 4242;

class HitEvaluationTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        // The base fixture turns test-client mode on, and in that mode a hit is not queued. Most
        // tests here need the queue, so server mode is the default and the damage tests switch it
        // back themselves.
        CGeneral::GetInstance().m_iTestClient = 0;
        // Puts the skill list among the object manager's neighbours. The test that destroys
        // monsters never calls the list itself, yet expects their pending hits to go.
        GetObjectMngNeighbours().skillList = &CMySkillList::GetRegistryHook();
        // The file must be on disk and its directory registered before the trigger components
        // below name it.
        WriteActionData();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        caster = AddMonster(20, {0, 0, 0});
        target = AddMonster(21, {0, -50, 0});
        // The player's own action data gives way to the test's; its damage
        // frame needs the skill's row.
        if (auto* own = me->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            me->RemoveComponent(own);
        // The casts give the braced list a single element type, which a CMonster* and a CMyPlayer*
        // would not. The path leaves out the extension of the Follow.adf that WriteActionData
        // writes.
        for (CMoverEx* mover : {static_cast<CMoverEx*>(caster), static_cast<CMoverEx*>(me)})
            mover->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Follow"));
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        // Stops the fixture here if the action file was not read, since Event would otherwise hand
        // a null judgment to the list in nearly every test.
        ASSERT_NE(caster->GetAttackEvent(kRandomHit), nullptr);
    }
    void TearDown() override {
        // Queued events can still refer to triggers in `made`, so the list is emptied before the
        // triggers are released.
        list.Clear();
        for (ActionTrigger* t : made) t->Release();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        JudgmentTest::TearDown();
    }
    // The cast is unchecked: the kind number must be the one that creates a T, as 3 does for
    // AttackJudgmentTrigger and 16 for SummonMonsterTrigger. The fixture keeps the trigger and
    // releases it in TearDown, so callers must not.
    template <class T>
    T* MakeTrigger(int kind, std::uint16_t id) {
        ActionTrigger* t = NewActionTrigger(kind);
        t->m_wID = id;
        made.push_back(t);
        return static_cast<T*>(t);
    }
    AttackJudgmentTrigger* Judgment(std::uint16_t id) { return MakeTrigger<AttackJudgmentTrigger>(3, id); }
    // Hits with follow-ups, their follow-ups (kind 4, carried out here: not
    // reported by a non-player) and a damaging direct hit.
    void WriteActionData() {
        AttackJudgmentTrigger* random = Judgment(kRandomHit);
        random->value34 = 1;
        AttackJudgmentTrigger* randomFollow = Judgment(kRandomHit + 1);
        randomFollow->judgmentKind = JUDGE_NONE;
        randomFollow->value100 = 0;
        randomFollow->trapPattern = 1;
        // Three shots half a second apart: with the first on the first update, they fall at 0, 0.5
        // and 1.0 seconds.
        randomFollow->shotCount = 3;
        randomFollow->shotInterval = 0.5f;
        randomFollow->randomTrapMaxDistance = 50.0f;
        AttackJudgmentTrigger* line = Judgment(kLineHit);
        line->value34 = 1;
        AttackJudgmentTrigger* lineFollow = Judgment(kLineHit + 1);
        lineFollow->judgmentKind = JUDGE_NONE;
        lineFollow->value100 = 0;
        lineFollow->trapPattern = 2;
        lineFollow->shotCount = 4;
        lineFollow->shotInterval = 0.5f;
        // For the line pattern this is the step between neighbouring traps: shot n lands at n
        // times -100 from the caster's y, so four shots give 0, -100, -200 and -300.
        lineFollow->offsetY = -100.0f;
        AttackJudgmentTrigger* direct = Judgment(kDirectHit);
        direct->value36 = 1;
        direct->damageFactor = 1.0f;
        direct->reactionKind = 1;
        // The target stands 50 units from both the caster and the player, well within this radius.
        direct->radius = 500.0f;
        direct->areaHeight = 400.0f;
        direct->areaOffsetZ = -200.0f;
        // The order fixes the ids: action 0 starts at 1, action 1 at 51 and action 2 at 101,
        // matching the constants at the top. A follow-up must stand right after its hit, because
        // it is found as the hit's id plus one.
        VAnimationInfo actions[3];
        actions[0].name = "Skill_Random";
        actions[0].triggers = {random, randomFollow};
        actions[1].name = "Skill_Line";
        actions[1].triggers = {line, lineFollow};
        actions[2].name = "Skill_Direct";
        actions[2].triggers = {direct};
        // The movers read their own copies from this file. Changing a trigger in `made` afterwards
        // does not reach them, so tests that need another value change the judgment returned by
        // GetAttackEvent.
        qmtest::WriteFile(m_data / "Character/ActionData/Follow.adf", WriteActionFile(257, {}, actions));
    }
    // The judgment comes from the mover's own action data, so the mover needs the Follow component
    // first; the second caster in the removal test is given one for this reason.
    SAttackEvent Event(CMoverEx* mover, std::uint16_t id) { return {skill.key, mover->GetAttackEvent(id), 0}; }
    // Reports a hit straight to the list, without an area search. The direction (0, -1, 0) points
    // from the origin to the target at y -50.
    void Hit(CMoverEx* mover, std::uint16_t id, CMoverEx* hitTarget, std::uint8_t followUp = 0) {
        list.OnAttackJudgmentHit(mover, mover->GetPosition(), hkvVec3(0, -1, 0), Event(mover, id), hitTarget, 0, 0, 0,
                                 false, followUp);
    }
    std::size_t Traps() { return Entities<FlareHole_cl>("FlareHole_cl").size(); }

    qmtest::TempDir m_data;
    std::vector<ActionTrigger*> made;
    CMonster* caster = nullptr;
    CMonster* target = nullptr;
};

TEST_F(HitEvaluationTest, AMoversHitEffectFilesAreLoadedBeforeItsFirstHit) {
    // The direct hit shows hit kind 3, whose material row names a file.
    TB_FX_BATTLEMATERIAL_LINK link{};
    // The lookup runs from hit kind 3 to the link row with key 3, on to effect row 7 and from
    // there to the file name.
    link.key = 3;
    link.vfxId = 7;
    TB_VFX_BATTLEMATERIAL vfx{};
    vfx.key = 7;
    for (std::wstring& file : vfx.effectFile) file = L"FXs/Hit_Preload.vpfx";  // every size class
    LoadRows<TB_FX_BATTLEMATERIAL_LINK>("tb_FX_BattleMaterial_Link", {link});
    LoadRows<TB_VFX_BATTLEMATERIAL>("tb_VFX_BattleMaterial", {vfx});
    qmtest::WriteFile(m_data / "FXs/Hit_Preload.vpfx", "fx");
    AttackJudgmentTrigger* direct = caster->GetAttackEvent(kDirectHit);
    ASSERT_NE(direct, nullptr);
    // Set on the caster's loaded judgment, this makes the hit kind lead to the link row above.
    direct->value64 = 3;
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    // Shows that the file is not loaded yet; without this, the non-null result after
    // LoadHitEffectFiles would prove nothing. The request count is read after this probe so that
    // the probe cannot disturb the sum.
    ASSERT_EQ(effects.LoadResource("FXs/Hit_Preload.vpfx"), nullptr);
    const int requests = effects.GetLoadRequestCount();
    const int shownBefore = g_DamageVisualizer.GetHitEffectCount();
    const int liveBefore = VisParticleEffect_cl::GetLiveCount();
    const int asked = caster->LoadHitEffectFiles();
    EXPECT_GE(asked, 1);
    EXPECT_EQ(effects.GetLoadRequestCount(), requests + asked);
    EXPECT_NE(effects.LoadResource("FXs/Hit_Preload.vpfx"), nullptr);
    // Loading shows nothing; once loaded, nothing is asked again.
    EXPECT_EQ(g_DamageVisualizer.GetHitEffectCount(), shownBefore);
    EXPECT_EQ(VisParticleEffect_cl::GetLiveCount(), liveBefore);
    // The common low-damage effect is also among the caster's files. If it could not be loaded,
    // the second call asks for it once more; the file written above is loaded and is not asked for
    // again.
    const bool lowLoaded = effects.LoadResource("FXs\\Common\\EF_Common_DMG_Low.vpfx") != nullptr;
    EXPECT_EQ(caster->LoadHitEffectFiles(), lowLoaded ? 0 : 1);
    // The first hit of the kind plays the loaded file.
    const int loadedRequests = effects.GetLoadRequestCount();
    target->SetupPhysicsAndBound(40.0f, 180.0f, 1.0f);
    target->PlayHitEffect(3, 0.0f, 50.0f, false, 0.0f, 0.0f, false);
    // Playing goes through the effect manager and counts as one request even though the file is
    // already loaded.
    EXPECT_EQ(effects.GetLoadRequestCount(), loadedRequests + 1);
    // The visualizer holds a limited number of effects, so at the limit the count stays where it
    // was instead of rising by one.
    EXPECT_EQ(g_DamageVisualizer.GetHitEffectCount(), std::min(shownBefore + 1, g_DamageVisualizer.GetMaxHitEffects()));
}

TEST_F(HitEvaluationTest, RandomTrapFollowUpsComeOnePerInterval) {
    Hit(caster, kRandomHit, target);
    ASSERT_EQ(list.GetPendingHits().size(), 1u);
    EXPECT_EQ(Traps(), 0u) << "a pending hit waits for the frame update";
    // The running time is 0, 0.25, 0.5, 1.0 and 1.5 seconds. A shot is due at 0, 0.5 and 1.0; the
    // update at 0.25 is too early and the one at 1.5 finds all three shots spent.
    const struct {
        float dt;
        std::size_t traps;
    } frames[] = {{0.0f, 1}, {0.25f, 1}, {0.25f, 2}, {0.5f, 3}, {0.5f, 3}};
    for (const auto& f : frames) {
        list.Update(f.dt);
        EXPECT_EQ(Traps(), f.traps);
    }
    // The pending hit turns into a deferred event on the first update, and that event leaves with
    // its last shot, so both queues must end empty.
    EXPECT_TRUE(list.GetPendingHits().empty());
    EXPECT_TRUE(list.GetDeferredAttackEvents().empty());
}

TEST_F(HitEvaluationTest, ALineFollowUpPlacesOneTrapOfTheLinePerInterval) {
    Hit(caster, kLineHit, target);
    std::vector<float> ys;
    for (float dt : {0.0f, 0.5f, 0.5f, 0.5f, 0.5f}) {
        list.Update(dt);
        const auto traps = Entities<FlareHole_cl>("FlareHole_cl");
        // Entities lists in creation order, so back() is the newest trap. The value 1.0 stands for
        // no trap at all, as no point of the line has that y.
        ys.push_back(traps.empty() ? 1.0f : traps.back()->GetPosition().y);
    }
    // The fifth update places nothing, so the newest trap is still the one at -300.
    EXPECT_EQ(ys, (std::vector<float>{0.0f, -100.0f, -200.0f, -300.0f, -300.0f}));
    EXPECT_EQ(Traps(), 4u);
}

TEST_F(HitEvaluationTest, WhoQueuesAPendingHit) {
    struct Case {
        const char* name;
        int testClient;
        bool localControl;
        std::int16_t rule;
        std::uint8_t followUp;
        bool queued;
    };
    // A hit is queued only in server mode, for a mover not controlled here, and not when rule 3
    // meets a follow-up switch of 1. Rule 3 alone or the switch alone does not stop it, which the
    // fourth and fifth cases show.
    const Case cases[] = {
        {"a mover of the server", 0, false, 0, 0, true},
        {"a mover controlled here", 0, true, 0, 0, false},
        {"switch set with rule 3", 0, false, 3, 1, false},
        {"rule 3 without the switch", 0, false, 3, 0, true},
        {"switch set with rule 1", 0, false, 1, 1, true},
        {"test client", 1, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is checked per case, so a hit left from the case before would spoil the count.
        // For the same reason each case sets the mode, the control flag and the rule anew.
        list.Clear();
        CGeneral::GetInstance().m_iTestClient = c.testClient;
        caster->SetLocalControl(c.localControl);
        caster->GetAttackEvent(kRandomHit)->value132 = c.rule;
        Hit(caster, kRandomHit, target, c.followUp);
        EXPECT_EQ(list.GetPendingHits().size(), c.queued ? 1u : 0u);
    }
}

TEST_F(HitEvaluationTest, PendingHitsOfMoversThatGoAwayAreDropped) {
    // The caster goes, then a hit on a target that goes.
    Hit(caster, kRandomHit, target);
    ASSERT_EQ(list.GetPendingHits().size(), 1u);
    // No update runs between the destruction and the check: the hit must be dropped by the removal
    // itself. The update after it then confirms that no trap appears.
    EXPECT_TRUE(m_registry->DestroyMonster(caster->GetID()));
    EXPECT_TRUE(list.GetPendingHits().empty());
    list.Update(0.0f);
    EXPECT_EQ(Traps(), 0u);

    // The first caster is gone, so a new one is needed. This time the attacker stays and the
    // target goes, which must drop the hit as well.
    CMonster* second = AddMonster(22, {0, 0, 0});
    second->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Follow"));
    Hit(second, kRandomHit, target);
    ASSERT_EQ(list.GetPendingHits().size(), 1u);
    EXPECT_TRUE(m_registry->DestroyMonster(target->GetID()));
    EXPECT_TRUE(list.GetPendingHits().empty());
}

TEST_F(HitEvaluationTest, QueuedShotsOfACasterThatWentAwayFireNothing) {
    Hit(caster, kRandomHit, target);
    list.Update(0.0f);
    ASSERT_EQ(Traps(), 1u);
    ASSERT_EQ(list.GetDeferredAttackEvents().size(), 1u);
    // The caster is only reported as removed and stays in the registry. Had the record kept its
    // id, the two updates below could still find the caster and fire shots two and three.
    list.OnObjectRemoved(caster);
    EXPECT_EQ(list.GetDeferredAttackEvents()[0]->casterId, 0u);
    list.Update(0.5f);
    list.Update(0.5f);
    EXPECT_EQ(Traps(), 1u);
    EXPECT_TRUE(list.GetDeferredAttackEvents().empty()) << "the record still counts down and goes";
}

TEST_F(HitEvaluationTest, TheMoversHitMessagesReachTheSkillList) {
    SAttackEvent event = Event(caster, kRandomHit);
    SAttackScopeHit report;
    report.target = target;
    // The first parameter carries the report and the second the attack event, both as addresses of
    // locals that stay alive through the call.
    VisGame_cl::SendMsg(caster, VIS_MSG_ATTACK_SCOPE_HIT, reinterpret_cast<std::intptr_t>(&report),
                        reinterpret_cast<std::intptr_t>(&event));
    VisGame_cl::SendMsg(caster, VIS_MSG_ATTACK_SCOPE_HIT2, reinterpret_cast<std::intptr_t>(&report),
                        reinterpret_cast<std::intptr_t>(&event));
    // Both messages take the same path into the list, so one report sent through each gives two
    // pending hits.
    EXPECT_EQ(list.GetPendingHits().size(), 2u);
    // A report without its records changes nothing.
    VisGame_cl::SendMsg(caster, VIS_MSG_ATTACK_SCOPE_HIT, 0, reinterpret_cast<std::intptr_t>(&event));
    VisGame_cl::SendMsg(caster, VIS_MSG_SKILL_OBJECT_HIT, reinterpret_cast<std::intptr_t>(target), 0);
    EXPECT_EQ(list.GetPendingHits().size(), 2u);
}

TEST_F(HitEvaluationTest, TestClientDirectHitRunsTheDamageFrame) {
    CGeneral::GetInstance().m_iTestClient = 1;
    me->SetComboCount(4);
    Hit(me, kDirectHit, target);
    // The hit writes its target into the first blackboard entry, which the base fixture had set to
    // 0.
    EXPECT_EQ(g_dwAttackTarget[0], target->GetID());
    EXPECT_EQ(target->GetSkillHitCount(), 1);
    // The unary plus makes a plain value, so the comparison binds no reference to the field
    // itself.
    EXPECT_EQ(+target->GetLastSkillHit().attackerId, kMe);
    // One hit raises the shown combo from the 4 set above to 5.
    EXPECT_EQ(me->GetShownComboCount(), 5);
    EXPECT_TRUE(list.GetPendingHits().empty());
}

TEST_F(HitEvaluationTest, ServerModeDirectHitLeavesTheDamageToTheServer) {
    Hit(me, kDirectHit, target);
    // The target is still written to the blackboard in server mode; only the damage frame is left
    // out, so no skill hit is recorded on the target.
    EXPECT_EQ(g_dwAttackTarget[0], target->GetID());
    EXPECT_EQ(target->GetSkillHitCount(), 0);
}

TEST_F(HitEvaluationTest, AProjectileHitNeedsItsOwnerAndJudgment) {
    CGeneral::GetInstance().m_iTestClient = 1;
    // First the owner is missing, then the judgment; neither call may record a hit. The complete
    // call at the end shows that the zero came from the missing argument and not from the setup.
    list.OnProjectileHit(target, nullptr, Event(me, kDirectHit), target->GetPosition(), 0);
    list.OnProjectileHit(target, me, SAttackEvent{skill.key, nullptr, 0}, target->GetPosition(), 0);
    EXPECT_EQ(target->GetSkillHitCount(), 0);
    list.OnProjectileHit(target, me, Event(me, kDirectHit), target->GetPosition(), 0);
    EXPECT_EQ(target->GetSkillHitCount(), 1);
}

// Adds what a summon needs to create a monster: a monster row, its parts row and a trigger that
// names them.
class LinkedAttackTest : public HitEvaluationTest {
protected:
    void SetUp() override {
        HitEvaluationTest::SetUp();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_tables.path().c_str()));
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER row{};
        row.key = kWolf;
        row.resourceName = L"MOB_Wolf";
        // The trigger's monster id 4242 finds this row, and parts id 7 leads on to the parts row
        // with the model name.
        row.partsId = 7;
        row.scale = 1.0f;
        LoadRows<TB_MONSTER>("tb_Monster", {row});
        CMover::m_sCreateMonsterID = 5000;
        summon = MakeTrigger<SummonMonsterTrigger>(16, 1);
        summon->monsterId = static_cast<std::int32_t>(kWolf);
        // The tests read these two as interval and number of shots: two summons, 0.5 seconds
        // apart.
        summon->value21 = 0.5f;
        summon->value22 = 2;
    }
    void TearDown() override {
        VisFile_cl::RemoveDataDirectory(m_tables.path().c_str());
        HitEvaluationTest::TearDown();
    }
    SummonMonsterTrigger* summon = nullptr;
};

TEST_F(LinkedAttackTest, ALinkedSummonFiresOncePerIntervalWhileItsCasterStays) {
    const int base = m_registry->GetMonsterCount();
    list.QueueLinkedAttack(caster, summon);
    ASSERT_EQ(list.GetLinkedAttackEvents().size(), 1u);
    // Unlike a follow-up's first shot, which comes with an update of 0 seconds, the first summon
    // waits a full interval: nothing at 0.25, one monster at 0.5, the second at 1.0.
    list.Update(0.25f);
    EXPECT_EQ(m_registry->GetMonsterCount(), base);
    list.Update(0.25f);
    EXPECT_EQ(m_registry->GetMonsterCount(), base + 1);
    list.Update(0.5f);
    EXPECT_EQ(m_registry->GetMonsterCount(), base + 2);
    EXPECT_TRUE(list.GetLinkedAttackEvents().empty());

    // Queued again, the same trigger would bring two more monsters over the next second. With the
    // caster reported gone the count stays at base + 2, while the record still runs out.
    list.QueueLinkedAttack(caster, summon);
    list.OnObjectRemoved(caster);
    list.Update(0.5f);
    list.Update(0.5f);
    EXPECT_EQ(m_registry->GetMonsterCount(), base + 2);
    EXPECT_TRUE(list.GetLinkedAttackEvents().empty());
}

}  // namespace
}  // namespace judgetest
