// What a monster's motion change does besides the motion: a monster left
// faded out by a kind-1 fade comes back in (unless dead or its alpha is
// held), and landing in the stand motion marks the idle as entered. And the
// ground clamp at the end of the frame, fed by the landed position the
// location snapshot records once the monster is placed.
#include <memory>

#include "Engine/VAnimationEntity.h"
#include "MonsterCombatFixture.h"

namespace regtest {
namespace {

using MonsterMotionChange = MonsterCombat;

// A summon that fades with its owner.
class FadingSummon : public CMonster {
    V_DECLARE_DYNCREATE(FadingSummon)

public:
    bool IsFadeWithOwner() const override { return true; }
};
V_IMPLEMENT_DYNCREATE(FadingSummon, CMonster, &GetEngineModule())

// A motion the owner starts hides a summon that fades with it and fades it
// out at once (the summon fade, kind 4); a summon that does not keeps showing.
TEST_F(MonsterMotionChange, AnOwnersMotionChangeFadesTheSummonsThatGoWithIt) {
    V_REGISTER_CLASS(FadingSummon);
    CMonster* owner = Spawn(650, 500, {0, 300, 0});
    CMonster* staying = Spawn(651, 500, {0, 400, 0});
    auto* fading = Add<CMoverEx>("FadingSummon", 652, {0, 500, 0});
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(fading, nullptr);
    owner->AddSummon(1, fading->GetID());
    owner->AddSummon(2, staying->GetID());
    // The owner's walk: a motion it has.
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 1000 3 0 0 M3 1\nanim 1001 3 0 1 M3b 1\n"), 0);
    owner->GetAnimEntity().SetAnimationSet(set);
    owner->ChangeMotion(3, 1, 1);
    ASSERT_EQ(owner->GetCurMotion(), 3);
    EXPECT_FALSE(fading->IsVisible());
    EXPECT_TRUE(fading->GetAlphaFade().active);
    EXPECT_EQ(fading->GetAlphaFade().kind, 4);
    EXPECT_FLOAT_EQ(fading->GetAlphaFade().to, 0.0f);
    EXPECT_TRUE(staying->IsVisible());
    EXPECT_FALSE(staying->GetAlphaFade().active);
}

TEST_F(MonsterMotionChange, AMonsterFadedOutByAKindOneFadeComesBackInOnAMotionChange) {
    struct Case {
        const char* name;
        int fadeKind;  // the kind of the fade out; 0: none
        int hold;
        bool dead;
        bool fadesIn;
    };
    const Case cases[] = {
        {"kind 1 fade", 1, 0, false, true},
        {"kind 4 fade", 4, 0, false, false},
        {"no fade", 0, 0, false, false},
        {"alpha held", 1, 1, false, false},
        {"dead", 1, 0, true, false},
    };
    std::uint32_t id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonster* m = Spawn(++id, 500, {0, 300, 0});
        if (c.fadeKind != 0) {
            m->StartAlphaFade(1.0f, 0.0f, 2.0f, c.fadeKind);
            ASSERT_NE(m->GetRenderFlags() & CMoverEx::RF_FADE, 0u);
        }
        m->SetFadeHold(c.hold);
        if (c.dead) m->SetStatus(CMoverEx::ST_DEAD);
        m->ChangeMotion(3, 1, 1);
        const CMoverEx::AlphaFade& fade = m->GetAlphaFade();
        if (c.fadesIn) {
            EXPECT_TRUE(fade.active);
            EXPECT_FLOAT_EQ(fade.to, 1.0f);
            EXPECT_FLOAT_EQ(fade.duration, 0.1f);
            EXPECT_EQ(fade.kind, 0);
            EXPECT_EQ(m->GetRenderFlags() & CMoverEx::RF_FADE, 0u);
            EXPECT_EQ(m->GetShaderFadeKey(), 0);
        } else if (c.fadeKind != 0) {
            EXPECT_FLOAT_EQ(fade.to, 0.0f);
            EXPECT_EQ(fade.kind, c.fadeKind);
        } else {
            EXPECT_FALSE(fade.active);
        }
    }
}

// The engine's fade-out message queues an alpha action; once it has run the
// monster is faded out by the main fade (kind 1) like a timeline fade without
// its mesh bytes, so its next motion change brings it back in.
TEST_F(MonsterMotionChange, AMonsterFadedOutByTheFadeMessageComesBackInOnAMotionChange) {
    CMonster* m = Spawn(640, 500, {0, 300, 0});
    float delay = 0.0f, duration = 2.0f;
    m->MessageFunction(CMoverEx::MSG_FADE_OUT, reinterpret_cast<std::intptr_t>(&delay),
                       reinterpret_cast<std::intptr_t>(&duration));
    m->ProcessActionBuffer(0.1f);
    ASSERT_EQ(m->GetActionBuffer().GetCount(), 0);
    EXPECT_TRUE(m->GetAlphaFade().active);
    EXPECT_FLOAT_EQ(m->GetAlphaFade().to, 0.0f);
    EXPECT_EQ(m->GetAlphaFade().kind, 1);
    m->ChangeMotion(3, 1, 1);
    EXPECT_FLOAT_EQ(m->GetAlphaFade().to, 1.0f);
    EXPECT_FLOAT_EQ(m->GetAlphaFade().duration, 0.1f);
    EXPECT_EQ(m->GetRenderFlags() & CMoverEx::RF_FADE, 0u);
}

TEST_F(MonsterMotionChange, TheFadeInRunsEvenWhenTheMotionLockRefusesTheChange) {
    CMonster* m = Spawn(620, 500, {0, 300, 0});
    m->StartAlphaFade(1.0f, 0.0f, 2.0f, 1);
    m->SetMotionLock(true);
    const int before = m->GetCurMotion();
    m->ChangeMotion(3, 1, 1);
    EXPECT_EQ(m->GetCurMotion(), before);
    EXPECT_FLOAT_EQ(m->GetAlphaFade().to, 1.0f);
}

TEST_F(MonsterMotionChange, LandingInTheStandMotionMarksTheIdleEntered) {
    // Stand (1) and walk (3) in both stances.
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 1000 1 0 0 N_Stand 1\nanim 1001 1 0 1 B_Stand 1\n"
                         "anim 1002 3 0 0 N_Walk 1\nanim 1003 3 0 1 B_Walk 1\n"),
              0);
    CMonster* walking = Spawn(630, 500, {0, 300, 0});
    walking->GetAnimEntity().SetAnimationSet(set);
    walking->ChangeMotion(3, 1, 1);
    ASSERT_EQ(walking->GetCurMotion(), 3);
    EXPECT_FALSE(walking->IsIdleEntered());
    walking->ChangeMotion(1, 1, 1);
    ASSERT_EQ(walking->GetCurMotion(), 1);
    EXPECT_TRUE(walking->IsIdleEntered());

    // A refused change leaves the flag alone.
    CMonster* locked = Spawn(631, 500, {0, 300, 0});
    locked->GetAnimEntity().SetAnimationSet(set);
    locked->ChangeMotion(3, 1, 1);
    locked->SetMotionLock(true);
    locked->ChangeMotion(1, 1, 1);
    EXPECT_EQ(locked->GetCurMotion(), 3);
    EXPECT_FALSE(locked->IsIdleEntered());
}

TEST_F(MonsterMotionChange, APlacedMonsterThatRisesWhileWalkingIsPutBackOnItsLandedHeight) {
    CMonster* m = Spawn(640, 500, {40, 300, 25});
    // Not placed yet: nothing recorded, nothing clamped.
    m->SetPosition({40, 300, 90});
    m->SetCurMotion(3);
    Frame(m, 0.1f);
    EXPECT_FLOAT_EQ(m->GetPosition().z, 90.0f);

    // Placed at 25: the snapshot records where it stands.
    m->SetPosition({40, 300, 25});
    ASSERT_TRUE(m->OnLocationComplete());
    EXPECT_FLOAT_EQ(m->GetLandedPos().z, 25.0f);
    m->SetPosition({40, 300, 35});  // 10 above: left alone
    m->SetCurMotion(3);
    Frame(m, 0.1f);
    EXPECT_FLOAT_EQ(m->GetPosition().z, 35.0f);
    m->SetPosition({40, 300, 90});
    m->SetCurMotion(3);
    Frame(m, 0.1f);
    EXPECT_FLOAT_EQ(m->GetPosition().z, 25.0f);
}

}  // namespace
}  // namespace regtest
