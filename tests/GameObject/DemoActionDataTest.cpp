// The demo's player as the sample run creates it: its action file and the
// jump file come through the registered action manager (the resource
// journal shows one load each), and its jump takes "JumpLine" from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Scene/WorldFlags.h"
#include "System/ResourceManagers.h"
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

}  // namespace
}  // namespace regtest
