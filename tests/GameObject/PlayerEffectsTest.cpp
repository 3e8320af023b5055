// Small effects of every player: footsteps by ground material, the hit
// effect id, the two-form toggle, the outline component, the special landing
// and the item-result effect; and the cutscene double with its sequence sets.
#include <gtest/gtest.h>

#include <string>

#include "Engine/VisAnimation.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VOutlineThickController.h"
#include "PlayerFixture.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_SFX_GROUNDMATERIAL.h"
#include "Table/Rows/TB_VFX_GROUNDMATERIAL.h"

using namespace regtest;

namespace {

// Puts one player on a ground with a chosen material and checks what its effect calls leave in the
// journals, its components and the entity list. A footstep event asks FixedGround for the
// material, which picks the sound parameter and the dust file from the two table rows.
// PlayerEffects loads those rows and installs the ground before it makes the player, then clears
// both journals so that creation leaves no lines in them. CutSceneDouble builds on this with a
// temporary data directory that holds a small model and its animation files.
class FixedGround : public IPlayerGround {
public:
    // The output is written even when the answer is false, so a caller must go by the return value
    // and not by the number.
    bool GetGroundMaterialAt(const hkvVec3&, int& out) override {
        out = material;
        return material >= 0;
    }
    int material = -1;  // -1: the ground names none
};

class PlayerEffects : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        TB_SFX_GROUNDMATERIAL sound{};
        sound.key = 3;
        sound.soundEvent = L"Step/Boots";
        LoadRows<TB_SFX_GROUNDMATERIAL>("tb_SFX_GroundMaterial", {sound});
        TB_VFX_GROUNDMATERIAL dust{};
        dust.key = 3;
        // Slot i holds dust i + 1, so slot 0 is FX/Dust1 and slot 8 is FX/Dust9.
        for (int i = 0; i < 9; ++i) dust.effectFile[i] = L"FX/Dust" + std::to_wstring(i + 1);
        // The text "0" in a slot means no effect. Slot 4 belongs to material 5, which therefore
        // sounds but raises no dust.
        dust.effectFile[4] = L"0";
        LoadRows<TB_VFX_GROUNDMATERIAL>("tb_VFX_GroundMaterial", {dust});
        // Only the address is handed over, so m_ground has to live for as long as the player may
        // ask for its ground.
        GetPlayerNeighbours().ground = &m_ground;
        player = NewPlayer(40);
        ASSERT_NE(player, nullptr);
        // Creating the player writes journal lines of its own; without clearing, they would mix
        // with those of the test.
        m_journal.clear();
        AppearanceJournal::Clear();
    }
    FixedGround m_ground;
    // Made through the registry in SetUp; the fixture only borrows it.
    CPlayer* player = nullptr;
};

}  // namespace

// An animation's footstep mark reaches the player as a user-data event of the
// sound kind (4).
TEST_F(PlayerEffects, TheGroundMaterialPicksTheFootstepSoundAndDustClampedToNineMaterials) {
    struct Case {
        int material;
        bool hidden;
        std::vector<std::string> sounds, dust;
    };
    // The material is clamped to 1 to 9 and then made zero-based for the sound. Material 12
    // becomes 9, giving parameter 8 and FX/Dust9; material 0 becomes 1, giving parameter 0 and
    // FX/Dust1. A negative material is not clamped: the ground returns false and nothing plays.
    const Case cases[] = {
        {12, false, {"PlayObjectEvent Step/Boots 8"}, {"HudParticle FX/Dust9"}},
        {0, false, {"PlayObjectEvent Step/Boots 0"}, {"HudParticle FX/Dust1"}},
        {3, false, {"PlayObjectEvent Step/Boots 2"}, {"HudParticle FX/Dust3"}},
        {5, false, {"PlayObjectEvent Step/Boots 4"}, {}},  // effect "0": none
        {-1, false, {}, {}},                                 // no material under the player
        {3, true, {}, {}},                                   // hidden
    };
    for (const Case& c : cases) {
        m_journal.clear();
        AppearanceJournal::Clear();
        m_ground.material = c.material;
        // The status stays on the player between cases, so it is cleared first and set only where
        // the case asks for it.
        player->ClearStatus(CPlayer::ST_HIDDEN);
        if (c.hidden) player->SetStatus(CPlayer::ST_HIDDEN);
        player->OnUserDataEvent(4, 7, 0, 0.0f);
        EXPECT_EQ(Lines("PlayObjectEvent"), c.sounds) << c.material;
        std::vector<std::string> dust;
        // "HudParticle" has 11 letters and a space, so the search from index 12 finds the space
        // after the file name. This keeps "HudParticle FX/Dust9" and drops the rest of the line.
        for (const std::string& line : Lines("HudParticle")) dust.push_back(line.substr(0, line.find(' ', 12)));
        EXPECT_EQ(dust, c.dust) << c.material;
    }
}

TEST_F(PlayerEffects, HitEffectIdComesFromTheClassRowAndIsZeroWithoutOne) {
    EXPECT_EQ(player->GetHitVFXID(), 150);
    // A null row is accepted and takes the old one away, so the ID falls from 150 to 0.
    player->ApplyCharacterInfoRow(nullptr);
    EXPECT_EQ(player->GetHitVFXID(), 0);
}

TEST_F(PlayerEffects, ToggleFormOfAClassWithoutASecondFormStoresZero) {
    ASSERT_EQ(player->GetFormState(), -1);  // class 2 has one form
    // The first toggle goes from -1 to 0 and not to 1; the next goes from 0 to 1. After one toggle
    // the state no longer shows that the class has a single form.
    player->ToggleForm();
    EXPECT_EQ(player->GetFormState(), 0);
    player->ToggleForm();
    EXPECT_EQ(player->GetFormState(), 1);
    player->SetForm(0);
    EXPECT_EQ(player->GetFormState(), 0);
}

TEST_F(PlayerEffects, TheOutlineThicknessGoesToThePlayersOutlineComponent) {
    VOutlineThickController* outline = player->SetOutlineThickness(2.5f);
    ASSERT_NE(outline, nullptr);
    EXPECT_FLOAT_EQ(outline->GetThickness(), 2.5f);
    EXPECT_EQ(outline->GetOwner(), player);
    // The component is not touched after its removal. The next call finds none and returns null;
    // it does not add a new one.
    player->RemoveComponent(outline);
    EXPECT_EQ(player->SetOutlineThickness(1.0f), nullptr);
}

TEST_F(PlayerEffects, TheSpecialLandingPlaysOnceOnTheFallAfterADoubleJump) {
    // Landing effects show up as particle lines, so the player needs this component. It is added
    // only if creation has not already done so.
    if (!player->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))
        player->AddComponent(new VCharacterParticleComponent("FXs\\PC_Blade.XML"));
    // Counts over the whole journal each time, so the expected numbers are running totals: 0, 0
    // and then 1.
    auto landings = [] {
        int n = 0;
        for (const std::string& line : AppearanceJournal::LinesStartingWith("Particle"))
            n += line.find("FXs/Common/FC_PC_Special_Land") != std::string::npos;
        return n;
    };
    player->ShowSpecialLandingEffect();  // nothing pending
    EXPECT_EQ(landings(), 0);
    player->DoubleJump();
    ASSERT_TRUE(player->IsLandFxPending());
    // A call that comes too early must leave the pending mark in place, or the later fall would
    // show nothing.
    player->ShowSpecialLandingEffect();  // not falling yet
    EXPECT_EQ(landings(), 0);
    // The player falls: its vertical step of the frame goes down; the think
    // shows the landing effect then.
    player->SetPosition({10.0f, 20.0f, 500.0f});
    player->StartVertical(0.0f, false);
    // The clock moves on before the jump line is updated, so that the frame has time in which the
    // player can drop. The check for a negative vertical step confirms the fall before the effect
    // is asked for.
    Clock(0.1f, 0.1f);
    player->UpdateJumpLine();
    ASSERT_LT(player->GetFrameVerticalDelta(), 0.0f);
    // The first call shows the effect and clears the pending mark; the second finds nothing
    // pending, so the total stays at one.
    player->ShowSpecialLandingEffect();
    player->ShowSpecialLandingEffect();
    EXPECT_FALSE(player->IsLandFxPending());
    EXPECT_EQ(landings(), 1);
}

TEST_F(PlayerEffects, AnItemResultShowsTheEffectOnThePlayerAndPlaysItsSound) {
    if (!player->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))
        player->AddComponent(new VCharacterParticleComponent("FXs\\PC_Blade.XML"));
    // The effect is named without an extension, and the journal shows it with ".xml" added. The
    // sound name is passed on as it is.
    player->PlayEffectWithSound("FX/Upgrade_Success", "UI/Upgrade_Success");
    int effects = 0;
    for (const std::string& line : AppearanceJournal::LinesStartingWith("Particle"))
        effects += line.find("FX/Upgrade_Success.xml") != std::string::npos;
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(Lines("PlaySound3D UI/Upgrade_Success").size(), 1u);
}

// ---- The cutscene double -------------------------------------------------------

namespace {

class CutSceneDouble : public PlayerEffects {
protected:
    void SetUp() override {
        PlayerEffects::SetUp();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
        qmtest::WriteFile(m_dir / "Character/PC_Blade/PC_Blade.model", "model");
        // Idle stands first in the model's own animation file, which makes it the fallback for
        // unknown names.
        qmtest::WriteFile(m_dir / "Character/PC_Blade/PC_Blade.anim", "anim 1 1 0 0 Idle 1.0\nanim 2 2 0 0 Bow 0.5\n");
        // Salute is kept out of the model's own file and named after the pattern
        // "<model>_<name>.anim", so it can only be found by loading this file.
        qmtest::WriteFile(m_dir / "Character/PC_Blade/PC_Blade_Salute.anim", "anim 1 3 0 0 Salute 2.0\n");
    }
    // Loaded resources are dropped before their directory is taken away, and the base fixture is
    // torn down last.
    void TearDown() override {
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_dir.path().c_str());
        PlayerEffects::TearDown();
    }
    // Destroyed with the fixture, after TearDown, so its path can still be used there.
    qmtest::TempDir m_dir;
};

}  // namespace

TEST_F(CutSceneDouble, IsMadeOnceFromTheClassModelShownAndRemoved) {
    const int before = VisGame_cl::GetEntityCount();
    player->CreateCutSceneDouble();
    VisBaseEntity_cl* made = player->GetCutSceneDouble();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 1);
    ASSERT_NE(made->GetMesh(), nullptr);
    EXPECT_STREQ(made->GetMesh()->GetFilename(), "Character\\PC_Blade\\PC_Blade.model");
    EXPECT_EQ(made->GetVisibleBitmask(), 0xFFFFFFFFu);
    player->HideCutSceneDouble();
    // Hiding clears every visibility bit but keeps the entity, so the same double is still there
    // for the next call.
    EXPECT_EQ(made->GetVisibleBitmask(), 0u);
    player->CreateCutSceneDouble();  // a double exists: nothing is made
    EXPECT_EQ(player->GetCutSceneDouble(), made);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 1);

    player->SetCutSceneDoublePosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(made->GetPosition(), hkvVec3(1.0f, 2.0f, 3.0f));
    player->SetYaw(10.0f);
    // The yaw of the double is absolute: with the player at 10 and the double set to 90, the
    // result is 90 and not 100.
    player->SetCutSceneDoubleYaw(90.0f);
    EXPECT_FLOAT_EQ(made->GetOrientation().x, 90.0f);

    player->RemoveCutSceneDouble();
    EXPECT_EQ(player->GetCutSceneDouble(), nullptr);
    EXPECT_TRUE(made->IsRemoved());
    // Every call is safe without a double.
    player->HideCutSceneDouble();
    player->SetCutSceneDoubleYaw(5.0f);
    EXPECT_EQ(player->PlayCutSceneDoubleAnimation("Idle", true), nullptr);
}

TEST_F(CutSceneDouble, ADoubleTheEngineRemovedCountsAsNone) {
    player->CreateCutSceneDouble();
    VisBaseEntity_cl* made = player->GetCutSceneDouble();
    ASSERT_NE(made, nullptr);
    // The entity goes without the player being told. The getter has to notice the removal itself
    // and not hand out the stale pointer.
    VisGame_cl::RemoveEntity(made);
    EXPECT_EQ(player->GetCutSceneDouble(), nullptr);
    player->SetCutSceneDoublePosition({5.0f, 5.0f, 5.0f});  // nothing to move
    player->CreateCutSceneDouble();
    EXPECT_NE(player->GetCutSceneDouble(), made);
}

TEST_F(CutSceneDouble, AClassWithoutACharacterInfoRowGetsNoDouble) {
    // Changing the class is enough, although the player was created with a class that has a row:
    // no row is found for class 7, so no entity is made.
    player->SetClass(7);
    player->CreateCutSceneDouble();
    EXPECT_EQ(player->GetCutSceneDouble(), nullptr);
}

TEST_F(CutSceneDouble, AnimationsComeFromTheModelTheNamedAnimFileOrTheFirstSequence) {
    player->CreateCutSceneDouble();
    VisBaseEntity_cl* made = player->GetCutSceneDouble();
    ASSERT_NE(made, nullptr);
    VDynamicMesh* mesh = made->GetMesh();
    // The model starts with one sequence set, its own. The count below shows whether a call had to
    // load another file.
    ASSERT_EQ(mesh->GetSequenceSetCount(), 1);

    // The model's own sequence: a skeletal control on a skeletal config.
    VisAnimControl_cl* control = player->PlayCutSceneDoubleAnimation("Bow", false);
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->GetAnimSequence()->GetName(), "Bow");
    EXPECT_FALSE(control->IsLooped());
    ASSERT_NE(made->GetAnimConfig(), nullptr);
    EXPECT_EQ(made->GetAnimConfig()->GetKind(), VisAnimConfig_cl::SKELETAL);
    EXPECT_EQ(mesh->GetSequenceSetCount(), 1);

    // A name the model lacks: "<model>_<name>.anim" is loaded and added.
    control = player->PlayCutSceneDoubleAnimation("Salute", true);
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->GetAnimSequence()->GetName(), "Salute");
    EXPECT_TRUE(control->IsLooped());
    EXPECT_EQ(mesh->GetSequenceSetCount(), 2);
    player->PlayCutSceneDoubleAnimation("Salute", true);
    EXPECT_EQ(mesh->GetSequenceSetCount(), 2);  // the set is added once

    // Neither in the model nor in a file: the model's first sequence plays.
    control = player->PlayCutSceneDoubleAnimation("Dance", false);
    // An unknown name does not give null as long as the model has a sequence: "Dance" ends up
    // playing Idle.
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->GetAnimSequence()->GetName(), "Idle");
}

TEST_F(CutSceneDouble, VertexSequencesPlayWithAVertexControlOrAsMorphTarget) {
    player->CreateCutSceneDouble();
    VisBaseEntity_cl* made = player->GetCutSceneDouble();
    ASSERT_NE(made, nullptr);
    VisAnimSequenceSet_cl* own = made->GetMesh()->GetSequenceSet(0);
    own->AddSequence("Blink", VIS_MODELANIM_VERTEX, 0.4f);
    own->AddSequence("Smile", VIS_MODELANIM_VERTEX, 0.0f);
    // The model's animation file already has a skeletal Bow, so the name now stands for both a
    // skeletal and a vertex sequence.
    own->AddSequence("Bow", VIS_MODELANIM_VERTEX, 0.5f);
    struct Case {
        const char* name;
        VisAnimConfig_cl::Kind kind;
        bool control;
    };
    // A vertex sequence with a length, Blink at 0.4, gets a control. Smile has length 0, so it
    // becomes a morph target and the call returns null although it worked. Bow exists in both
    // kinds and gets a combined config. Bow must stay last, because the checks after the loop read
    // the config it leaves behind.
    for (const Case& c : {Case{"Blink", VisAnimConfig_cl::VERTEX, true},
                          Case{"Smile", VisAnimConfig_cl::MORPHING, false},
                          Case{"Bow", VisAnimConfig_cl::SKELETAL_AND_VERTEX, true}}) {
        VisAnimControl_cl* control = player->PlayCutSceneDoubleAnimation(c.name, false);
        ASSERT_NE(made->GetAnimConfig(), nullptr) << c.name;
        EXPECT_EQ(made->GetAnimConfig()->GetKind(), c.kind) << c.name;
        EXPECT_EQ(control != nullptr, c.control) << c.name;
    }
    EXPECT_STREQ(made->GetAnimConfig()->GetVertexInput()->GetAnimSequence()->GetName(), "Bow");
    EXPECT_NE(made->GetAnimConfig()->GetSkeletalInput(), nullptr);
}
