// The demo's player as the sample run creates it: its action file and the
// jump file come through the registered action manager (the resource
// journal shows one load each), and its jump takes "JumpLine" from there;
// its hits' effect files are loaded with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisResourceSystem.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Scene/WorldFlags.h"
#include "System/ResourceManagers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_FX_BATTLEMATERIAL_LINK.h"
#include "Table/Rows/TB_VFX_BATTLEMATERIAL.h"
#include "Support/TestPaths.h"

namespace regtest {
namespace {

long JournalCount(const std::string& line) {
    const auto& j = VisResourceSystem_cl::GetJournal();
    return std::count(j.begin(), j.end(), line);
}

TEST_F(RegistryTest, TheDemoPlayersActionDataComesThroughTheManagers) {
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
    VisResourceSystem_cl::Reset();
    RegisterGameResourceManagers();
    g_nPlaceKind = 2;
    CPlayer* first = m_registry->CreatePlayer(hkvVec3(), "Sample", 1, 3, 0, 0, 0, false);
    CPlayer* second = m_registry->CreatePlayer(hkvVec3(100, 0, 0), "Other", 1, 4, 0, 0, 0, false);
    g_nPlaceKind = 0;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(JournalCount("reload VActionResourceManager Character\\ActionData\\PC_Sentinel.adf"), 1)
        << "one lump for both players";
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        first->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    ASSERT_NE(detector, nullptr);
    VActionResourceLump* lump = detector->GetActionList();
    ASSERT_NE(lump, nullptr);
    EXPECT_GT(lump->GetActionCount(), 0);
    EXPECT_EQ(lump->GetJumpCurveCount(), 1) << "the jump file is taken once for both";
    const JumpCurve* jump = lump->FindJumpData("JumpLine");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(first->FindJumpLine(), &jump->points) << "the class's jump reads the lump's curve";
    EXPECT_EQ(second->FindJumpLine(), &jump->points);
    EXPECT_FLOAT_EQ(CMoverEx::EvaluateJumpLine(jump->points, 0.5f), 150.0f);

    m_registry->DestroyAllPlayer(true);
    UnregisterGameResourceManagers();
    VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
}

// Another player's hits show the battle-material effect of each of its
// attack judgments' hit kinds: the registry loads those files when it makes
// the player (as it does a monster's), so the first hit of a kind in play
// loads nothing.
TEST_F(RegistryTest, APlayersHitEffectFilesAreLoadedWhenTheRegistryMakesIt) {
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
    VisResourceSystem_cl::Reset();
    ResetLoadableResourceManagers();
    RegisterGameResourceManagers();
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    ASSERT_EQ(effects.LoadResource("FXs\\Common\\EF_Hit_Slash.vpfx"), nullptr);
    g_nPlaceKind = 2;
    CPlayer* player = m_registry->CreatePlayer(hkvVec3(), "Sample", 1, 3, 0, 0, 0, false);
    g_nPlaceKind = 0;
    ASSERT_NE(player, nullptr);

    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        player->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    ASSERT_NE(detector, nullptr);
    VActionResourceLump* lump = detector->GetActionList();
    ASSERT_NE(lump, nullptr);
    int files = 0;
    for (const auto& [attackId, trigger] : lump->GetAttackJudgmentIndex()) {
        if (!trigger) continue;
        const TB_FX_BATTLEMATERIAL_LINK* link =
            CTableManager::FindFXBattleMaterialLink(static_cast<int>(trigger->value64));
        const TB_VFX_BATTLEMATERIAL* vfx = link ? CTableManager::FindVFXBattleMaterial(link->vfxId) : nullptr;
        if (!vfx) continue;
        const std::string file = TextConvert::WideToUtf8(vfx->effectName);
        EXPECT_NE(effects.LoadResource(file.c_str()), nullptr) << "judgment " << attackId << ": " << file;
        ++files;
    }
    EXPECT_GT(files, 0) << "the sample player's judgments name no effect file";
    EXPECT_NE(effects.LoadResource("FXs\\Common\\EF_Common_DMG_Low.vpfx"), nullptr);

    m_registry->DestroyAllPlayer(true);
    UnregisterGameResourceManagers();
    VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
}

}  // namespace
}  // namespace regtest
