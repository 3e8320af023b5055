// The two fade channels, how an alpha reaches the mesh, shadows and items,
// the hidden (stealth) state and the effects a cut scene hides.
#include <gtest/gtest.h>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MoverTestSupport.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "Support/PlayingCut.h"

namespace movertest {
namespace {

// Gives each test a mover carrying a two-submesh mesh, and offers a way to put items on it. The
// submeshes start with blend modes 0 and 5, so a test can tell a restored default from a fixed
// value. Tests start fades or set an alpha, advance time by hand through the update calls, and
// read the result back from the mover, the mesh and the items. The shadow setting lives in the
// SystemOption singleton, so it is reset before and after each test to keep one case from leaking
// into the next.
class MoverFade : public MoverTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides m_pMover, which receives the mesh below.
        MoverTest::SetUp();
        SystemOption::GetInstance().Reset();
        m_spMesh = new VDynamicMesh(2);
        m_spMesh->AddSubmesh(0);
        m_spMesh->AddSubmesh(5);
        m_pMover->SetMesh(m_spMesh.GetPtr());
    }
    void TearDown() override {
        SystemOption::GetInstance().Reset();
        MoverTest::TearDown();
    }
    // An item with an entity in the slot (the weapon also with its promotion
    // sub-weapon).
    CItem* Equip(int slot, int type, bool promotion = false) {
        auto item = std::make_unique<CItem>(1000u + static_cast<std::uint32_t>(slot), type);
        item->AttachEntity();
        if (promotion) item->GeneratePromoSubItem();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. From
        // then on the mover's equipment owns the item, so the pointer is good only while that
        // equipment holds it.
        CItem* raw = item.get();
        m_pMover->GetEquip()->AdoptEquipItem(slot, std::move(item));
        return raw;
    }
    VSmartPtr<VDynamicMesh> m_spMesh;
};

struct RestartCase {
    const char* name;
    float runningLeft;  // seconds left of a running fade to 0.3
    bool restarts;
};

class FadeRestart : public MoverFade, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(FadeRestart, ASameTargetFadeWithEnoughTimeLeftIsKept) {
    m_pMover->StartAlphaFade(1.0f, 0.3f, 3.0f, 0);
    // Advances the three-second fade until runningLeft seconds remain: for 2.0 left it steps 1.0
    // s, for 0.5 left it steps 2.5 s.
    m_pMover->UpdateAlphaFades(3.0f - GetParam().runningLeft);
    // The second request has the same target, 0.3, but starts from 0.9 instead of 1.0. The stored
    // start value therefore tells which of the two fades is running.
    m_pMover->StartAlphaFade(0.9f, 0.3f, 1.0f, 0);
    const CMoverEx::AlphaFade& fade = m_pMover->GetAlphaFade();
    EXPECT_TRUE(fade.active);
    EXPECT_EQ(fade.from == 0.9f, GetParam().restarts);
    EXPECT_EQ(fade.elapsed == 0.0f, GetParam().restarts);
}

// One second left still keeps the running fade and half a second does not, so the limit lies above
// 0.5 and at most at 1.0. The new fade also lasts one second, so these cases do not tell a fixed
// limit from one taken from the new length.
INSTANTIATE_TEST_SUITE_P(Cases, FadeRestart,
                         ::testing::Values(RestartCase{"TwoSecondsLeft", 2.0f, false},
                                           RestartCase{"OneSecondLeft", 1.0f, false},
                                           RestartCase{"HalfASecondLeft", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverFade, AZeroLengthFadeRunsOverOneSecondFromAlmostZeroAndShowsAtOnce) {
    // Hides the mover first, so that the visibility checked below must come from starting the fade
    // and not from the initial state.
    m_pMover->ApplyAlpha(0.0f);
    ASSERT_FALSE(m_pMover->IsVisible());
    m_pMover->StartAlphaFade(0.0f, 1.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(m_pMover->GetAlpha(), 0.01f);
    EXPECT_TRUE(m_pMover->IsVisible());
    EXPECT_FLOAT_EQ(m_pMover->GetAlphaFade().rate, 1.0f);
    // The shader flags carry no fade bit for a fade up to 1.
    EXPECT_EQ(m_pMover->GetRenderFlags() & CMoverEx::RF_FADE, 0u);

    // The 0.01 shown at the start is not the base of the calculation: after half a second at rate
    // 1 the alpha is 0.5, not 0.51.
    m_pMover->UpdateAlphaFades(0.5f);
    EXPECT_FLOAT_EQ(m_pMover->GetAlpha(), 0.5f);
    m_pMover->UpdateAlphaFades(0.5f);
    EXPECT_FLOAT_EQ(m_pMover->GetAlpha(), 1.0f);
    EXPECT_FALSE(m_pMover->GetAlphaFade().active);
    // A resting record: duration 2, rate 0.5, from equal to to.
    EXPECT_FLOAT_EQ(m_pMover->GetAlphaFade().duration, 2.0f);
    EXPECT_FLOAT_EQ(m_pMover->GetAlphaFade().from, 1.0f);
}

TEST_F(MoverFade, FadesDownMarkTheShaderAndKindTwoYieldsToAnotherKind) {
    m_pMover->StartAlphaFade(1.0f, 0.5f, 1.0f, 4);
    EXPECT_NE(m_pMover->GetRenderFlags() & CMoverEx::RF_FADE, 0u);
    EXPECT_EQ(m_pMover->GetShaderFadeKey(), 4);
    // The target differs from the running fade's 0.5, so the rule that keeps a fade with the same
    // target cannot explain the refusal. Kind 2 is turned away because the shader key is still 4.
    m_pMover->StartAlphaFade(1.0f, 0.2f, 1.0f, 2);
    EXPECT_EQ(m_pMover->GetAlphaFade().kind, 4);

    // With the key at 2 the very same request goes through, which shows that the key decides and
    // not the running fade.
    m_pMover->SetShaderFadeKey(2);
    m_pMover->StartAlphaFade(1.0f, 0.2f, 1.0f, 2);
    EXPECT_EQ(m_pMover->GetAlphaFade().kind, 2);

    // An invisible mesh does not fade at all.
    m_pMover->ResetAlphaFades();
    m_pMover->SetInvisibleMesh(true);
    m_pMover->StartAlphaFade(1.0f, 0.0f, 1.0f, 0);
    // Both channels are tried, because the mover's own fade and the weapon fade keep separate
    // records.
    m_pMover->StartAlphaFade(1.0f, 0.0f, 1.0f, CMoverEx::FADE_WEAPON_BOTH);
    EXPECT_FALSE(m_pMover->GetAlphaFade().active);
    EXPECT_FALSE(m_pMover->GetWeaponFade().active);
}

struct ApplyCase {
    const char* name;
    float alpha;
    float stored;
    bool visible;
    std::uint8_t blend;  // first submesh; its default is 0
};

class ApplyAlpha : public MoverFade, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyAlpha, ClampsStoresAndSwitchesBlendModes) {
    const ApplyCase& c = GetParam();
    m_pMover->ApplyAlpha(c.alpha);
    EXPECT_FLOAT_EQ(m_pMover->GetAlpha(), c.stored);
    EXPECT_EQ(m_pMover->IsVisible(), c.visible);
    EXPECT_EQ(m_spMesh->GetSubmesh(0)->blendMode, c.blend);
    // The expected value for the first submesh also tells whether the defaults are in force: 0
    // means the second one is back at its own 5, otherwise both carry the translucent mode 2.
    EXPECT_EQ(m_spMesh->GetSubmesh(1)->blendMode, c.blend == 0 ? 5 : 2);
    // One ApplyAlpha updates the materials once for the whole mesh, not once for each of its two
    // submeshes.
    EXPECT_EQ(m_spMesh->GetMaterialUpdateCount(), 1);
}

// Out-of-range input is clamped before it is stored: 1.7 becomes 1 and keeps the default blend
// modes, -1 becomes 0 and hides the mover. The hidden mesh still gets blend mode 2, as for any
// alpha below 1 here.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyAlpha,
                         ::testing::Values(ApplyCase{"AboveOne", 1.7f, 1.0f, true, 0},
                                           ApplyCase{"One", 1.0f, 1.0f, true, 0},
                                           ApplyCase{"Half", 0.5f, 0.5f, true, 2},
                                           ApplyCase{"Negative", -1.0f, 0.0f, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blend mode 7 becomes the default only because the reset runs after it is written. The step down
// to 0.3 puts mode 2 over it, so finding 7 again at full alpha proves that it was restored from
// the stored default.
TEST_F(MoverFade, TheDefaultBlendModeIsWhatTheMeshHadAtItsLastReset) {
    m_spMesh->GetSubmesh(0)->blendMode = 7;
    CMoverEx::ResetMeshPartEntries(m_spMesh.GetPtr());
    m_pMover->ApplyAlpha(0.3f);
    m_pMover->ApplyAlpha(1.0f);
    EXPECT_EQ(m_spMesh->GetSubmesh(0)->blendMode, 7);
    CMoverEx::ApplyMeshAlpha(nullptr, 0.5f);  // no mesh: nothing
    CMoverEx::ResetMeshPartEntries(nullptr);
}

struct ShadowCase {
    const char* name;
    int expression;
    float alpha;
    bool realShadow;
    bool blobShadow;
    bool itemShadows;
};

class AlphaShadows : public MoverFade, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(AlphaShadows, FollowTheExpressionAndTheHalfAlpha) {
    const ShadowCase& c = GetParam();
    SystemOption::GetInstance().SetShadowExpression(c.expression);
    CItem* upper = Equip(6, 6);
    CItem* weapon = Equip(0, 0, true);
    m_pMover->ApplyAlpha(c.alpha);
    EXPECT_EQ(m_pMover->IsShadowEnabled(), c.realShadow);
    EXPECT_EQ(m_pMover->IsBlobShadow(), c.blobShadow);
    // The promotion sub-weapon has no slot of its own here and is reached through the weapon, yet
    // it must get the same alpha and shadow state as the worn items.
    for (const CItem* item : {upper, weapon, weapon->GetPromoSubItem()}) {
        EXPECT_EQ(item->GetCastShadows(), c.itemShadows);
        EXPECT_FLOAT_EQ(item->GetAlphaValue(), c.alpha);
    }
}

// The limit of 0.5 is inclusive: 0.49 drops the shadow and 0.5 keeps it. Expression 1 gives a real
// shadow and 0 a blob, never both. Items cast shadows only along with a real one, so BlobAtHalf
// expects none from them.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaShadows,
                         ::testing::Values(ShadowCase{"RealBelowHalf", 1, 0.49f, false, false, false},
                                           ShadowCase{"RealAtHalf", 1, 0.5f, true, false, true},
                                           ShadowCase{"BlobBelowHalf", 0, 0.49f, false, false, false},
                                           ShadowCase{"BlobAtHalf", 0, 0.5f, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a town a fade shows a blob shadow only under a mover drawn in the
// last frame and shown whole.
TEST_F(MoverFade, ATownFadeGivesABlobShadowOnlyToAMoverDrawnLastFrameAndShownWhole) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    const auto* entity = static_cast<const VisBaseEntity_cl*>(m_pMover.get());
    m_pMover->SetInMaze(true, true);
    SystemOption::GetInstance().SetShadowExpression(1);  // real shadows elsewhere
    m_pMover->StartAlphaFade(0.0f, 1.0f, 0.1f, 0);
    // The step of 0.2 s is longer than the fade of 0.1 s, so a single update carries the fade to
    // its end.
    m_pMover->UpdateAlphaFades(0.2f);
    EXPECT_TRUE(m_pMover->IsBlobShadow());
    EXPECT_FALSE(m_pMover->IsShadowEnabled());

    scene.SetVisibleLastFrame(entity, false);
    m_pMover->StartAlphaFade(0.0f, 1.0f, 0.1f, 0);
    m_pMover->UpdateAlphaFades(0.2f);
    EXPECT_FALSE(m_pMover->IsBlobShadow()) << "not drawn last frame";
    // Put back before the next check, so that the visibility mask alone can be the reason for the
    // missing blob shadow.
    scene.SetVisibleLastFrame(entity, true);

    m_pMover->SetVisibleBitmask(0x0000FFFFu);
    m_pMover->StartAlphaFade(0.0f, 1.0f, 0.1f, 0);
    m_pMover->UpdateAlphaFades(0.2f);
    EXPECT_FALSE(m_pMover->IsBlobShadow()) << "partly hidden";
    m_pMover->SetVisibleBitmask(0xFFFFFFFFu);
    m_pMover->SetInMaze(false, false);
    SystemOption::GetInstance().SetShadowExpression(0);
}

TEST_F(MoverFade, OnlyPlayersPushAlphaOntoBodyPartsAndAccessories) {
    CItem* lower = Equip(15, 15);
    CItem* ring = Equip(9, 9);
    m_pMover->ApplyAlpha(0.4f);
    EXPECT_FLOAT_EQ(lower->GetAlphaValue(), 1.0f);
    EXPECT_FLOAT_EQ(ring->GetAlphaValue(), 1.0f);
    m_pMover->GetEquip()->GetBaseEquipItem(1)->AttachEntity();
    m_pMover->SetType(CGameObject::TYPE_PLAYER);
    // The alpha is already 0.4 from the first call. The items must still receive it now, so the
    // push may not be skipped for an unchanged value.
    m_pMover->ApplyAlpha(0.4f);
    EXPECT_FLOAT_EQ(lower->GetAlphaValue(), 0.4f);
    EXPECT_FLOAT_EQ(ring->GetAlphaValue(), 0.4f);
    // Base parts 1 and 2 (hair, face) stand in for the bare character.
    EXPECT_FLOAT_EQ(m_pMover->GetEquip()->GetBaseEquipItem(1)->GetAlphaValue(), 0.4f);
}

// Writes each weapon visibility hook to the journal with its argument, so a test can check the
// calls, their order and the state they report.
class WeaponHookMover : public TestMover {
public:
    void OnWeaponVisibilityLeaving(bool was) override { journal.push_back(std::string("leaving ") + (was ? "1" : "0")); }
    void OnWeaponVisibilityEntered(bool now) override { journal.push_back(std::string("entered ") + (now ? "1" : "0")); }
    void OnPromotionWeaponVisibility(bool now) override {
        journal.push_back(std::string("promotion ") + (now ? "1" : "0"));
    }
};

TEST_F(MoverFade, TheWeaponChannelFadesTheHeldWeaponAndTellsItsVisibility) {
    // Replaces the fixture's mover before anything is equipped, because Equip works on the current
    // m_pMover. The new mover does not get the fixture's mesh, which the weapon channel does not
    // need.
    m_pMover = std::make_unique<WeaponHookMover>();
    CItem* weapon = Equip(0, 0, true);
    weapon->SetUpgrade(3);
    m_pMover->StartAlphaFade(1.0f, 0.0f, 1.0f, CMoverEx::FADE_WEAPON_BOTH);
    EXPECT_TRUE(m_pMover->GetWeaponFade().active);
    EXPECT_TRUE(m_pMover->IsFadePromotionWeapon());
    EXPECT_FALSE(m_pMover->GetAlphaFade().active);

    m_pMover->UpdateAlphaFades(0.25f);
    EXPECT_FLOAT_EQ(weapon->GetAlphaValue(), 0.75f);
    EXPECT_FLOAT_EQ(weapon->GetPromoSubItem()->GetAlphaValue(), 0.75f);
    EXPECT_TRUE(m_pMover->IsWeaponsShown());
    EXPECT_FLOAT_EQ(m_pMover->GetAlpha(), 1.0f);  // the mover itself stays

    m_pMover->UpdateAlphaFades(0.75f);
    EXPECT_FLOAT_EQ(weapon->GetAlphaValue(), 0.0f);
    EXPECT_FALSE(m_pMover->IsWeaponsShown());
    EXPECT_FALSE(m_pMover->GetWeaponFade().active);
    EXPECT_FALSE(m_pMover->IsFadePromotionWeapon());
    EXPECT_FALSE(weapon->IsUpgradeEffectShown());
    // The first hook reports the old state and the next two the new one. The journal holds nothing
    // else, so the update at 0.75 called no hook: they run only when the weapon is gone entirely.
    EXPECT_EQ(m_pMover->journal, (std::vector<std::string>{"leaving 1", "entered 0", "promotion 0"}));

    // Fading back in shows the upgrade effect again.
    m_pMover->StartAlphaFade(0.0f, 1.0f, 0.5f, CMoverEx::FADE_WEAPON_MAIN);
    EXPECT_FALSE(m_pMover->IsFadePromotionWeapon());
    m_pMover->UpdateAlphaFades(0.5f);
    EXPECT_TRUE(weapon->IsUpgradeEffectShown());
    EXPECT_FLOAT_EQ(weapon->GetPromoSubItem()->GetAlphaValue(), 0.0f);  // kind 6: main weapon only
}

TEST_F(MoverFade, AWeaponFadeWithoutAWeaponStopsAtItsFirstUpdate) {
    m_pMover->StartAlphaFade(1.0f, 0.0f, 1.0f, CMoverEx::FADE_WEAPON_PROMOTION);
    // With no weapon to fade, the record never becomes active, but the promotion flag is already
    // set. It takes the first update to clear it, so the flag alone does not mean that a fade is
    // running.
    EXPECT_FALSE(m_pMover->GetWeaponFade().active);
    EXPECT_TRUE(m_pMover->IsFadePromotionWeapon());
    m_pMover->UpdateAlphaFades(0.1f);
    EXPECT_FALSE(m_pMover->IsFadePromotionWeapon());
    EXPECT_FALSE(m_pMover->GetWeaponFade().active);
}

TEST_F(MoverFade, TimedStealthHidesWithoutCollisionAndEndsAfterItsMilliseconds) {
    m_pMover->SetStealth(1, 8, 0, 2500);
    EXPECT_NE(m_pMover->IsStatus(CMoverEx::ST_STEALTH), 0u);
    EXPECT_FALSE(m_pMover->IsCollisionEnable());
    EXPECT_FLOAT_EQ(m_pMover->GetStealthTimeLeft(), 2.5f);
    EXPECT_EQ(m_pMover->GetStealthOptions(), 8);
    EXPECT_FLOAT_EQ(m_pMover->GetAlphaFade().to, 0.0f);
    m_pMover->UpdateAlphaFades(0.1f);
    EXPECT_FALSE(m_pMover->IsVisible());

    m_pMover->UpdateStealth(2.4f);
    EXPECT_NE(m_pMover->IsStatus(CMoverEx::ST_STEALTH), 0u);
    // The time left is 2.5 - 2.4 - 0.1, so the stealth ends with this step, and the mover gets its
    // collision back before the fade has made it visible again.
    m_pMover->UpdateStealth(0.1f);
    EXPECT_EQ(m_pMover->IsStatus(CMoverEx::ST_STEALTH), 0u);
    EXPECT_TRUE(m_pMover->IsCollisionEnable());
    EXPECT_EQ(m_pMover->GetStealthOptions(), 0);
    EXPECT_EQ(m_pMover->GetStealthKind(), 0);
    m_pMover->UpdateAlphaFades(0.1f);
    EXPECT_TRUE(m_pMover->IsVisible());
    EXPECT_FLOAT_EQ(m_pMover->GetAlpha(), 1.0f);
}

TEST_F(MoverFade, TheLocalPlayerSeesHimselfAtHalfAlphaInStealthKindFour) {
    m_pMover->myPlayer = true;
    m_pMover->SetStealth(1, 0, 4, 0);
    EXPECT_FLOAT_EQ(m_pMover->GetAlphaFade().to, 0.5f);
    EXPECT_FLOAT_EQ(m_pMover->GetStealthTimeLeft(), 0.0f);  // only kind 0 is timed
    m_pMover->myPlayer = false;
    m_pMover->SetStealth(0, 0, 0, 0);
    // Lets the fade back to full alpha finish, so the second stealth starts from a mover at rest
    // and its target depends only on myPlayer.
    m_pMover->UpdateAlphaFades(0.1f);
    m_pMover->SetStealth(1, 0, 4, 0);
    EXPECT_FLOAT_EQ(m_pMover->GetAlphaFade().to, 0.0f);
}

struct CutSceneCase {
    const char* name;
    std::uint8_t type;
    bool showPlayers;
    bool showMonsters;
    bool hidden;
};

class CutSceneEffects : public MoverFade, public ::testing::WithParamInterface<CutSceneCase> {};

TEST_P(CutSceneEffects, HideWhatTheSceneDoesNotKeep) {
    const CutSceneCase& c = GetParam();
    CutSceneManager_cl cutScene;
    // The mover finds the cut scene manager through this global, which points to a local object
    // here and is cleared at the end of the test, before that object goes away.
    g_pCutSceneManager = &cutScene;
    auto* particles = new VCharacterParticleComponent("FXs\\Test.XML");
    m_pMover->AddComponent(particles);
    m_pMover->SetType(c.type);
    m_pMover->UpdateCutSceneEffects();  // nothing while no scene plays
    EXPECT_TRUE(particles->IsParticleVisibleByCutScene());
    const std::string description = std::string("<cutscene duration=\"3600\" showPlayersEffects=\"") +
                                    (c.showPlayers ? "1" : "0") + "\" showMonstersEffects=\"" +
                                    (c.showMonsters ? "1" : "0") + "\"/>";
    ASSERT_NE(qmtest::StartTestCut(cutScene, "Effects", description.c_str()), nullptr);
    m_pMover->UpdateCutSceneEffects();
    EXPECT_EQ(!particles->IsParticleVisibleByCutScene(), c.hidden);
    g_pCutSceneManager = nullptr;
}

// The flag of the other group is set the opposite way for players and monsters, so mixing up the
// two flags would fail the first three cases. Type 3 keeps its effects even with both flags off.
INSTANTIATE_TEST_SUITE_P(Cases, CutSceneEffects,
                         ::testing::Values(CutSceneCase{"PlayerHidden", 1, false, true, true},
                                           CutSceneCase{"PlayerKept", 1, true, false, false},
                                           CutSceneCase{"MonsterHidden", 2, true, false, true},
                                           CutSceneCase{"NpcNeverHidden", 3, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace movertest
