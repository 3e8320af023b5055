// The particle effect spawner: names that make nothing, the live-group cap,
// the detail level by distance and option, the cull distance, the custom
// fade and the one decal component per effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera/ParticleEffectSpawner.h"
#include "Engine/VRefCounter.h"
#include "Engine/hkvMat3.h"
#include "Engine/Vision.h"
#include "Engine/VisCamera.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "Support/CameraFileRoot.h"

namespace particle_effect_spawner_test {
namespace {

// Drives the particle effect spawner against a file set that holds one effect file, and reads the
// outcome from the returned effect, the group manager, the appearance journal and the loaded
// resource. A refusal shows as a null pointer, so tests compare a refused call with an accepted
// one that differs in a single input. The options, camera, group count, journal and resource
// managers are global, so the fixture resets them around each test. Group descriptions are set on
// the loaded resource before an effect is made from it.
constexpr const char* kEffect = "FXs/Test/Spark.vpfx";

class ParticleSpawner : public ::testing::Test {
protected:
    // The managers are reset before the file is added, so a resource changed by an earlier test,
    // such as one with other group descriptions, is not found again.
    void SetUp() override {
        ResetLoadableResourceManagers();
        SystemOption::GetInstance().Reset();
        Vision::Camera().Reset();
        Manager().SetCurrentParticleGroupCount(0);
        m_files.AddBytes(kEffect, "effect");
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
    }
    void TearDown() override {
        // The references taken in Make are given back before the resource managers are reset,
        // while what the effects were built from is still there.
        for (VisParticleEffect_cl* effect : m_made) effect->Release();
        Manager().SetCurrentParticleGroupCount(0);
        AppearanceJournal::Enable(false);
        ResetLoadableResourceManagers();
        SystemOption::GetInstance().Reset();
    }
    static VisParticleGroupManager_cl& Manager() { return VisParticleGroupManager_cl::GlobalManager(); }
    // Returns null when the spawner refuses. Otherwise it takes a reference that TearDown
    // releases, so a test may use the pointer to its end without releasing it.
    VisParticleEffect_cl* Make(const hkvVec3& at = hkvVec3(100.0f, 0.0f, 0.0f), const char* file = kEffect) {
        VisParticleEffect_cl* effect = ParticleEffectSpawner::CreateParticleEffect(file, at, hkvVec3(), "fx-key");
        if (effect) {
            effect->AddRef();
            m_made.push_back(effect);
        }
        return effect;
    }
    static int DecalComponents(const VisParticleEffect_cl* effect) {
        int n = 0;
        for (const auto& component : effect->GetComponents())
            if (dynamic_cast<DecalParticleComponent*>(component.get())) ++n;
        return n;
    }

    qmtest::ScopedCameraFiles m_files;
    std::vector<VisParticleEffect_cl*> m_made;
};

TEST_F(ParticleSpawner, EmptyAndZeroNamesMakeNothingWithoutAFileLookup) {
    // The count is compared as a difference, so loads made earlier do not matter: the refused
    // names must leave it as it is, and the missing file adds exactly one.
    const int loads = Manager().GetLoadRequestCount();
    for (const char* name : {"", "0"}) {
        EXPECT_EQ(ParticleEffectSpawner::CreateParticleEffect(name, hkvVec3(), hkvVec3()), nullptr) << name;
    }
    EXPECT_EQ(ParticleEffectSpawner::CreateParticleEffect(nullptr, hkvVec3(), hkvVec3()), nullptr);
    EXPECT_EQ(Manager().GetLoadRequestCount(), loads);
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("HudParticle").empty());
    // A file that does not exist is looked up and makes nothing.
    EXPECT_EQ(Make(hkvVec3(), "FXs/Test/Missing.vpfx"), nullptr);
    EXPECT_EQ(Manager().GetLoadRequestCount(), loads + 1);
}

TEST_F(ParticleSpawner, AnEffectIsMarkedAndItsFileFlagged) {
    VisParticleEffect_cl* effect = Make(hkvVec3(100.0f, 0.0f, 0.0f));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetRemoveWhenFinished());
    EXPECT_EQ(effect->GetObjectKey(), "fx-key");
    EXPECT_EQ(effect->GetSourceFile(), kEffect);
    // Loading the same name again gives the resource the spawner flagged. The mask demands all
    // four bits of 0x0F00, not just one of them.
    EXPECT_EQ(Manager().LoadFromFile(kEffect)->GetResourceFlags() & 0x0F00, 0x0F00);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("HudParticle"),
              std::vector<std::string>{"HudParticle FXs/Test/Spark.vpfx (100,0,0) 0"});
}

// The limit itself still passes: 1001 groups refuse and 1000 do not. The count is set by hand, so
// no real groups are needed.
TEST_F(ParticleSpawner, MoreThanAThousandLiveGroupsRefuse) {
    Manager().SetCurrentParticleGroupCount(1001);
    EXPECT_EQ(Make(), nullptr);
    Manager().SetCurrentParticleGroupCount(1000);
    EXPECT_NE(Make(), nullptr);
}

TEST_F(ParticleSpawner, TheDetailLevelFollowsTheOptionAndTheDistance) {
    struct Case {
        int option;
        float distance;
        int level;
    };
    // Rows sit on both sides of a step where it matters: with option 0 the level goes from 1 to 2
    // between 1499 and 1500, and with option 2 from 1 to 2 between 3999 and 4000. The step belongs
    // to the farther level.
    const Case cases[] = {
        {0, 10.0f, 1},    {0, 1499.0f, 1}, {0, 1500.0f, 2}, {1, 1000.0f, 0}, {1, 2000.0f, 1},
        {1, 2600.0f, 2},  {2, 1999.0f, 0}, {2, 3999.0f, 1}, {2, 4000.0f, 2},
    };
    for (const Case& c : cases) {
        SystemOption::GetInstance().SetParticleVisibility(c.option);
        VisParticleEffect_cl* effect = Make(hkvVec3(0.0f, c.distance, 0.0f));
        ASSERT_NE(effect, nullptr) << c.option << " " << c.distance;
        EXPECT_EQ(effect->GetDetailLevel(), c.level) << c.option << " " << c.distance;
    }
}

TEST_F(ParticleSpawner, TheCullDistanceIsTheSmallerVisibilityAndIsMeasuredFromTheCamera) {
    SystemOption& options = SystemOption::GetInstance();
    // The smaller value decides: 3000 against 5000 culls at 3001, and 2000 against 3000 then culls
    // at 2500.
    options.SetParticleVisibilityValue(3000.0f);
    options.SetObjectVisibilityValue(5000.0f);
    EXPECT_NE(Make(hkvVec3(3000.0f, 0.0f, 0.0f)), nullptr) << "at the distance itself";
    EXPECT_EQ(Make(hkvVec3(3001.0f, 0.0f, 0.0f)), nullptr);
    options.SetObjectVisibilityValue(2000.0f);
    EXPECT_EQ(Make(hkvVec3(2500.0f, 0.0f, 0.0f)), nullptr);
    // The effect position stays at 2500 and only the camera moves, so the distance falls to 500
    // and the same call now succeeds.
    Vision::Camera().Set(hkvMat3(), hkvVec3(2000.0f, 0.0f, 0.0f));
    EXPECT_NE(Make(hkvVec3(2500.0f, 0.0f, 0.0f)), nullptr) << "500 from the camera";
}

TEST_F(ParticleSpawner, GroupsFadeOverTheCustomRangeAndOneDecalComponentIsAdded) {
    SystemOption::GetInstance().SetParticleVisibilityValue(3000.0f);
    VisParticleGroupDesc plain;
    plain.name = "Spark";
    plain.fadeStart = 500.0f;
    VisParticleGroupDesc ownEnd = plain;
    ownEnd.name = "Smoke";
    ownEnd.fadeEnd = 1200.0f;
    VisParticleGroupDesc decal = plain;
    decal.name = "FX Decal";
    VisParticleGroupDesc secondDecal = plain;
    secondDecal.name = "ground decal";
    // The order of the groups matters: two ordinary ones come first, then two decals, so the test
    // can tell where the walk over the groups stops.
    Manager().LoadFromFile(kEffect)->SetGroupDescs({plain, ownEnd, decal, secondDecal});
    VisParticleEffect_cl* effect = Make();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(DecalComponents(effect), 1);
    ParticleGroupBase_cl* first = effect->GetParticleGroup(0);
    EXPECT_EQ(first->GetFadeMode(), ParticleGroupBase_cl::kFadeModeCustom);
    EXPECT_FLOAT_EQ(first->GetFadeStart(), 500.0f);
    EXPECT_FLOAT_EQ(first->GetFadeEnd(), 3000.0f);
    // A descriptor without an end of its own takes the particle visibility value, 3000. The second
    // group's descriptor keeps its 1200, though the group itself still fades to 3000.
    EXPECT_FLOAT_EQ(first->GetDescriptor()->GetCustomFadeEnd(), 3000.0f);
    EXPECT_FLOAT_EQ(effect->GetParticleGroup(1)->GetDescriptor()->GetCustomFadeEnd(), 1200.0f) << "its own end";
    EXPECT_FLOAT_EQ(effect->GetParticleGroup(1)->GetFadeEnd(), 3000.0f);
    EXPECT_EQ(effect->GetParticleGroup(3)->GetFadeMode(), 0) << "the walk ends at the first decal";

    struct Case {
        const char* name;
        int decals;
    };
    // The name has to end in "decal": text after it, even a single "s", gives no component.
    // Together with "FX Decal" above this also shows that case is ignored.
    for (const Case& c : {Case{"fx decal", 1}, Case{"decal fx", 0}, Case{"fx decals", 0}}) {
        VisParticleGroupDesc only;
        only.name = c.name;
        Manager().LoadFromFile(kEffect)->SetGroupDescs({only});
        VisParticleEffect_cl* one = Make();
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(DecalComponents(one), c.decals) << c.name;
    }
}

// The name is one that gets a decal component when the group is not excluded, so the missing
// component and the untouched fade mode both come from the flag.
TEST_F(ParticleSpawner, ExcludedGroupsAreLeftAsTheyAre) {
    VisParticleGroupDesc excluded;
    excluded.name = "fx decal";
    excluded.excluded = true;
    Manager().LoadFromFile(kEffect)->SetGroupDescs({excluded});
    VisParticleEffect_cl* effect = Make();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetParticleGroup(0)->GetFadeMode(), 0);
    EXPECT_EQ(DecalComponents(effect), 0);
}

}  // namespace
}  // namespace particle_effect_spawner_test
