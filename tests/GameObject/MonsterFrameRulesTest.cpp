// The rest of a monster's frame and motion rules over the combat fixture:
// the ground clamp at the end of the frame, particle visibility by the
// effect options and the always-show switch, the stare on entering battle
// stance while the local player aims at the monster, the ability values
// the test client fills in at set-up, and the destruction component the
// frame advances.
#include "GamePlugin/AppearanceJournal.h"
#include "Manager/COptionManager.h"
#include "MonsterCombatFixture.h"

namespace regtest {
namespace {

// Spawns monsters over the MonsterCombat fixture, sets the state that one rule reads, and then
// calls that rule directly or runs whole frames. ClampToGroundHeight, UpdateParticleVisibility and
// ChangeMotion are each checked through a table of cases or a pair of contrasting monsters. The
// effect options and the appearance journal are process-wide, so set-up saves the options and
// empties the journal, and tear-down puts both back. The cases of a table share one scene, so each
// spawns its monster under a fresh id. The destruction tests follow which component receives the
// frame time as components come and go.
class MonsterFrameRules : public MonsterCombat {
protected:
    void SetUp() override {
        MonsterCombat::SetUp();
        // The distance cases depend on this level: 100 lies inside the far distance, 20000 and
        // 50000 beyond it.
        SystemOption::GetInstance().SetParticleVisibility(1);  // far distance 10000
        COptionManager& options = COptionManager::GetInstance();
        m_bSavedShowOther = options.m_Graphic.showOtherPlayerEffect;
        m_bSavedOverride = options.GetOtherPlayerEffectOverride();
        // Recording has to be on before a motion change, because the stare tests read the attached
        // effect back from the journal lines.
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
    }
    void TearDown() override {
        AppearanceJournal::Clear();
        AppearanceJournal::Enable(false);
        COptionManager& options = COptionManager::GetInstance();
        options.m_Graphic.showOtherPlayerEffect = m_bSavedShowOther;
        options.SetOtherPlayerEffectOverride(m_bSavedOverride);
        MonsterCombat::TearDown();
    }
    // Writes both switches together, so a case never inherits one of them from the case before it.
    static void SetOtherEffects(bool show, bool override) {
        COptionManager& options = COptionManager::GetInstance();
        options.m_Graphic.showOtherPlayerEffect = show;
        options.SetOtherPlayerEffectOverride(override);
    }

    bool m_bSavedShowOther = true;
    bool m_bSavedOverride = false;
};

// ---- Ground clamp ----

TEST_F(MonsterFrameRules, AMovingMonsterHighAboveTheGroundPointIsPutDown) {
    // The landed point goes in as ground, the starting z as height; expected is the z after one
    // clamp.
    struct Case {
        const char* name;
        hkvVec3 ground;
        float height;
        int motion;
        float expected;
    };
    // The limit is strict: 110.5 - 100 = 10.5 is over 10 and drops to 100, while 110 - 100 = 10
    // stays. Motions 1, 3 and 5 are clamped, 7 and 15 are not, and an all-zero point counts as
    // none recorded.
    const Case cases[] = {
        {"walking 10.5 above", {0, 0, 100}, 110.5f, 3, 100.0f},
        {"running far above", {0, 0, -50}, 400.0f, 5, -50.0f},
        {"exactly 10 above stays", {0, 0, 100}, 110.0f, 3, 110.0f},
        {"below the point stays", {0, 0, 100}, 40.0f, 3, 40.0f},
        {"standing counts as a move motion", {0, 0, 100}, 300.0f, 1, 100.0f},
        {"turning stays", {0, 0, 100}, 300.0f, 7, 300.0f},
        {"an attack motion stays", {0, 0, 100}, 300.0f, 15, 300.0f},
        {"no recorded point", {0, 0, 0}, 300.0f, 3, 300.0f},
    };
    std::uint32_t id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonster* m = Spawn(++id, 500, {50, 60, c.height});
        m->SetLandedPos(c.ground);
        m->SetCurMotion(c.motion);
        m->ClampToGroundHeight();
        EXPECT_FLOAT_EQ(m->GetPosition().z, c.expected);
        // The landed point has x and y of 0 while the monster stands at 50, 60, so these two
        // checks prove that only the height is taken from it.
        EXPECT_FLOAT_EQ(m->GetPosition().x, 50.0f);
        EXPECT_FLOAT_EQ(m->GetPosition().y, 60.0f);
    }
}

TEST_F(MonsterFrameRules, TheFrameClampsOnlyKindsWithTheZombieCheckWhileTheLocalPlayerLives) {
    // Kind 0 runs the zombie check and reaches the clamp; kind 1 ends its
    // frame before it while the local player exists.
    CMonster* plain = Spawn(310, 500, {0, 0, 500});
    // Both monsters start 400 above their landed point in the same motion, so the table row alone
    // decides which one comes down to 100.
    CMonster* other = Spawn(311, 510, {0, 0, 500});
    for (CMonster* m : {plain, other}) {
        m->SetLandedPos({0, 0, 100});
        m->SetCurMotion(3);
    }
    Frame(plain, 0.1f);
    Frame(other, 0.1f);
    EXPECT_FLOAT_EQ(plain->GetPosition().z, 100.0f);
    EXPECT_FLOAT_EQ(other->GetPosition().z, 500.0f);
}

// ---- Particle visibility ----

TEST_F(MonsterFrameRules, AnAlliedSummonShowsParticlesOnlyWhenOtherPlayersEffectsAre) {
    // The four arguments are compared as a whole. The first is 1 when particles show; the third
    // separates a summon hidden by the options (1) from one hidden by distance (0).
    struct Case {
        const char* name;
        bool allied;
        bool showOther;
        bool override;
        float distance;
        std::array<int, 4> args;
    };
    // Either switch is enough to show an allied summon, but distance still applies afterwards: at
    // 20000 it is hidden although the option is on. A summon that is not allied ignores both
    // switches.
    const Case cases[] = {
        {"allied, both off: hidden at level 1", true, false, false, 100.0f, {0, 0, 1, 0}},
        {"allied, the override on", true, false, true, 100.0f, {1, 0, 0, 0}},
        {"allied, the option on", true, true, false, 100.0f, {1, 0, 0, 0}},
        {"allied, allowed but far", true, true, false, 20000.0f, {0, 0, 0, 0}},
        {"not allied, both off", false, false, false, 100.0f, {1, 0, 0, 0}},
    };
    std::uint32_t id = 320;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOtherEffects(c.showOther, c.override);
        CMonster* m = Spawn(++id, 500);
        m->m_bSummonedByAlly = c.allied ? 1 : 0;
        me->SetPosition({0, c.distance, 0});
        m->UpdateParticleVisibility();
        EXPECT_EQ(m->GetParticleVisibleArgs(), c.args);
        EXPECT_EQ(m->IsSummonByAllyPlayer(), c.allied);
    }
}

TEST_F(MonsterFrameRules, AlwaysShownParticlesIgnoreDistanceAndAPartlyHiddenSummonHidesThem) {
    CMonster* m = Spawn(330, 500);
    // At 50000 the first update hides the particles. The second runs at the same distance, so only
    // the always-show switch can bring them back.
    me->SetPosition({0, 50000, 0});
    m->UpdateParticleVisibility();
    EXPECT_FALSE(m->IsParticleVisible());
    m->SetAlwaysShowParticles(true);
    m->UpdateParticleVisibility();
    EXPECT_TRUE(m->IsParticleVisible());

    // A timeline summon close by: shown only while every visibility bit is set.
    CMonster* summon = Spawn(331, 500);
    summon->m_nSummonType = 0;
    me->SetPosition({0, 100, 0});
    summon->SetVisibleBitmask(0xFFFFFFFFu);
    summon->UpdateParticleVisibility();
    EXPECT_TRUE(summon->IsParticleVisible());
    // Clearing the upper 16 bits is enough to hide the summon, although at 100 it is well within
    // range.
    summon->SetVisibleBitmask(0x0000FFFFu);
    summon->UpdateParticleVisibility();
    EXPECT_FALSE(summon->IsParticleVisible());
    // Another summon type does not look at the mask.
    summon->m_nSummonType = 1;
    // The mask is still 0x0000FFFF here, so the changed summon type alone makes the particles show
    // again.
    summon->UpdateParticleVisibility();
    EXPECT_TRUE(summon->IsParticleVisible());
}

TEST_F(MonsterFrameRules, ADeadMonsterKeepsItsParticlesUnlessTheyAreAlwaysShown) {
    CMonster* m = Spawn(340, 500);
    me->SetPosition({0, 50000, 0});
    m->SetStatus(CMoverEx::ST_DEAD);
    // Taken after the spawn and the status change, so calls made by those do not count. An
    // unchanged number shows that the update left a dead monster alone, which the visible flag by
    // itself would not prove.
    const int calls = m->GetParticleVisibleCalls();
    m->UpdateParticleVisibility();
    EXPECT_EQ(m->GetParticleVisibleCalls(), calls);
    EXPECT_TRUE(m->IsParticleVisible());
    m->SetAlwaysShowParticles(true);
    m->UpdateParticleVisibility();
    EXPECT_EQ(m->GetParticleVisibleCalls(), calls + 1);
}

// ---- Stare on entering battle stance ----

TEST_F(MonsterFrameRules, EnteringBattleStanceUnderTheLocalPlayersAimStares) {
    // Each row departs from the default in one field, so a case without a stare points to a single
    // condition. Row 524 is the counterpart: sub-type 3 still stares, unlike 4 and 5.
    SetRow({.key = 520, .kind = 6});
    SetRow({.key = 521, .standStyle = 1});
    SetRow({.key = 522, .subType = 4});
    SetRow({.key = 523, .subType = 5});
    SetRow({.key = 524, .subType = 3});
    struct Case {
        const char* name;
        std::uint32_t table;
        int motion;
        bool aimed;
        bool stares;
    };
    const Case cases[] = {
        {"aimed, normal to battle", 500, 28, true, true},
        {"another sub-type", 524, 28, true, true},
        {"not aimed", 500, 28, false, false},
        {"battle to normal", 500, 27, true, false},
        {"a gimmick", 501, 28, true, false},
        {"kind 6", 520, 28, true, false},
        {"a stand style", 521, 28, true, false},
        {"sub-type 4", 522, 28, true, false},
        {"sub-type 5", 523, 28, true, false},
    };
    std::uint32_t id = 350;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonster* m = Spawn(++id, c.table);
        // Aiming means that the player's target id equals the monster's id; 0 stands for no
        // target.
        me->SetTargetID(c.aimed ? id : 0u);
        // Emptied after the spawn, so the lines read below come from the motion change alone.
        AppearanceJournal::Clear();
        m->ChangeMotion(c.motion, 1, 1);
        const std::vector<std::string> lines = AppearanceJournal::LinesStartingWith("AttachResVfx");
        if (c.stares)
            EXPECT_EQ(lines, std::vector<std::string>{"AttachResVfx " + std::to_string(id) + " 100 255 0 -1"});
        else
            EXPECT_TRUE(lines.empty());
    }
}

TEST_F(MonsterFrameRules, NoStareWhileTheMonstersParticlesAreHidden) {
    CMonster* m = Spawn(360, 500);
    me->SetTargetID(360);
    // Aim, row and motion match the case that does stare, which leaves the hidden particles as the
    // only reason for its absence.
    m->SetParticleVisible(0, 0, 0, 0);
    m->ChangeMotion(28, 1, 1);
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("AttachResVfx").empty());
    // The direct call is refused with -1 as well, so the check sits in AttachResVfx and not only
    // in the motion change.
    EXPECT_EQ(m->AttachResVfx(CMonster::kStareEffectId, 255, 0, -1), -1);
}

// ---- Test-client abilities ----

TEST_F(MonsterFrameRules, TheTestClientFillsTheAbilitiesAndADestructiblesHpPair) {
    SetRow({.key = 530, .kind = 2});
    const std::array<float, CMover::kTestAbilityCount> fixed = {10, 100, 10, 10, 30, 30, 100, 100, 3};

    const CMover::TestAbilities& plain = Spawn(370, 500)->GetTestAbilities();
    EXPECT_FLOAT_EQ(plain.maxHp, 10000.0f);
    EXPECT_EQ(plain.values, fixed);
    EXPECT_EQ(plain.destructionHp[0], 0.0);
    EXPECT_EQ(plain.destructionValue, 0.0f);

    CMonster* barrel = Spawn(371, 530);
    const CMover::TestAbilities& destructible = barrel->GetTestAbilities();
    // For the kind-2 row the 10000 maximum also becomes the current HP and both halves of the
    // destruction pair, which stay 0 for row 500.
    EXPECT_EQ(barrel->GetHp(), 10000);
    EXPECT_EQ(destructible.destructionHp[0], 10000.0);
    EXPECT_EQ(destructible.destructionHp[1], 10000.0);
    EXPECT_FLOAT_EQ(destructible.destructionValue, 5.0f);

    // The switch must change before the spawn, because the abilities are filled in during set-up.
    // With 0 they all stay zero, even for the destructible row.
    CGeneral::GetInstance().m_iTestClient = 0;
    const CMover::TestAbilities& server = Spawn(372, 530)->GetTestAbilities();
    EXPECT_EQ(server.maxHp, 0.0f);
    EXPECT_EQ(server.values, (std::array<float, CMover::kTestAbilityCount>{}));
    EXPECT_EQ(server.destructionHp[1], 0.0);
}

// The frame advances the monster's first destruction component, whichever it
// is after components came and went since the first frame.
TEST_F(MonsterFrameRules, TheFrameAdvancesTheDestructionComponentAttachedNow) {
    const auto pushed = [](float duration) {
        VSmartPtr<VDestructionComponent> d = new VDestructionComponent();
        d->SetDuration(duration);
        d->ApplyForce(hkvVec3(1, 0, 0), 1.0f);
        return d;
    };
    CMonster* m = Spawn(100, 510);
    // The smart pointer keeps the component alive after RemoveComponent, so its state can still be
    // read.
    VSmartPtr<VDestructionComponent> created =
        static_cast<VDestructionComponent*>(m->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)));
    ASSERT_NE(created.GetPtr(), nullptr);
    created->SetDuration(0.5f);
    created->ApplyForce(hkvVec3(1, 0, 0), 1.0f);
    Frame(m, 0.3f);
    // Two frames of 0.3 would add up to 0.6 and complete the 0.5 duration; taken off after the
    // first, the component has only 0.3.
    ASSERT_TRUE(m->RemoveComponent(created.GetPtr()));
    Frame(m, 0.3f);
    EXPECT_FALSE(created->IsComplete()) << "taken off: no longer advanced";

    // The second lasts 0.1, less than one frame, so even a single advance would complete it. The
    // first needs both frames: 0.3 + 0.3 passes 0.5.
    VSmartPtr<VDestructionComponent> first = pushed(0.5f), second = pushed(0.1f);
    ASSERT_TRUE(m->AddComponent(first.GetPtr()));
    ASSERT_TRUE(m->AddComponent(second.GetPtr()));
    Frame(m, 0.3f);
    Frame(m, 0.3f);
    EXPECT_TRUE(first->IsComplete()) << "added after the first frame: advanced";
    EXPECT_FALSE(second->IsComplete()) << "only the first of the type";
    ASSERT_TRUE(m->RemoveComponent(first.GetPtr()));
    Frame(m, 0.3f);
    EXPECT_TRUE(second->IsComplete()) << "the first gone: the next one";

    // A monster made without one gets one later.
    CMonster* plain = Spawn(101, 500);
    ASSERT_EQ(plain->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)), nullptr);
    // This frame runs while there is no component, so a lookup remembered from the first frame
    // would miss the one added next.
    Frame(plain, 0.1f);
    VSmartPtr<VDestructionComponent> late = pushed(0.2f);
    ASSERT_TRUE(plain->AddComponent(late.GetPtr()));
    Frame(plain, 0.3f);
    EXPECT_TRUE(late->IsComplete());
    ASSERT_TRUE(plain->RemoveComponent(late.GetPtr()));
}

}  // namespace
}  // namespace regtest
