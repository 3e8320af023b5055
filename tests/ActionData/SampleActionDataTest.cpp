// The sample root's compiled action data, loaded as a mover and the world
// loader load it: through the registered managers and a mover's detector.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "Engine/VisSkeleton.h"
#include "Engine/VisResourceSystem.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VActionResourceLump.h"
#include "System/ResourceManagers.h"
#include "Support/TestPaths.h"

namespace {

class SampleActionData : public ::testing::Test {
protected:
    // The managers must be registered before a test builds a detector and asks for its actions,
    // because the lumps are loaded through them.
    void SetUp() override {
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
        VisResourceSystem_cl::Reset();
        RegisterGameResourceManagers();
    }
    void TearDown() override {
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveAllDataDirectories();
    }
    // Counts journal lines equal to the whole text, not those that merely contain it.
    static long JournalCount(const std::string& line) {
        const auto& j = VisResourceSystem_cl::GetJournal();
        return std::count(j.begin(), j.end(), line);
    }
};

TEST_F(SampleActionData, TheDemoClassLoadsItsActionsThroughTheManager) {
    AnimationTriggerDetectorComponent first("Character\\ActionData\\PC_Sentinel");
    AnimationTriggerDetectorComponent second("Character\\ActionData\\PC_Sentinel");
    VActionResourceLump* lump = first.GetActionList();
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(second.GetActionList(), lump) << "one lump per file";
    // The detectors are given the path without an extension and the manager loads it with ".adf".
    // A single reload line shows that the second detector got the lump already loaded.
    EXPECT_EQ(JournalCount("reload VActionResourceManager Character\\ActionData\\PC_Sentinel.adf"), 1);

    const VAnimationInfo* slash = lump->FindAction("Skill_Slash_Start");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->group, 7);
    EXPECT_EQ(slash->kindCounts[3], 2);
    // The index within a kind starts at 0. With two events of kind 3, index 1 is the last one and
    // index 2 gives null.
    ActionTrigger* secondHit = AnimationTriggerDetectorComponent::RetrieveEvent(3, 1, slash);
    ASSERT_NE(secondHit, nullptr);
    EXPECT_STREQ(secondHit->m_szName, "SlashHit2");
    EXPECT_EQ(AnimationTriggerDetectorComponent::RetrieveEvent(3, 2, slash), nullptr);
    // Attack events are numbered across the whole lump, not per action: number 2 is the same
    // object as kind 3, index 1 of the slash.
    EXPECT_EQ(first.GetAttackEvent(2), secondHit);
    ASSERT_NE(first.GetAttackEvent(51), nullptr) << "the next action's block";
    EXPECT_STREQ(first.GetAttackEvent(51)->m_szName, "ShoutHit");

    // Each mover's path appends the jump file to the shared lump once.
    for (int mover = 0; mover < 3; ++mover) EXPECT_TRUE(lump->LoadJumpFileOnce("Character\\ActionData\\PC_Jump.jdf"));
    // All three calls above return true, but only the first one appends, so true means that the
    // curves are present and not that they were just read.
    EXPECT_EQ(lump->GetJumpCurveCount(), 1);
    const JumpCurve* jump = lump->FindJumpData("JumpLine");
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(EvaluateJumpCurve(jump->points, 0.5f), 150.0f);
}

TEST_F(SampleActionData, MoversTakeTheirJumpLineFromTheActionLump) {
    CMoverEx first, second, plain;
    first.AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Sentinel"));
    second.AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Sentinel"));
    auto catalogue = std::make_shared<VAnimationSet>();
    // A straight line from 0 to 40, so halfway it gives 20, which cannot be confused with the 150
    // from the jump file.
    catalogue->SetJumpLine({{0.0f, 0.0f}, {1.0f, 40.0f}});
    // All three movers share the same catalogue, so what sets them apart is only whether they have
    // a detector.
    for (CMoverEx* mover : {&first, &second, &plain}) mover->GetAnimEntity().SetAnimationSet(catalogue);

    // Before the jump file the lump has no curve, and the catalogue's is
    // not used.
    EXPECT_EQ(first.FindJumpLine(), nullptr);
    EXPECT_TRUE(first.LoadJumpFile("Character\\ActionData\\PC_Jump.jdf"));
    EXPECT_TRUE(second.LoadJumpFile("Character\\ActionData\\PC_Jump.jdf"));
    EXPECT_FALSE(plain.LoadJumpFile("Character\\ActionData\\PC_Jump.jdf")) << "no detector, no lump";
    // Asks the manager for the same file the two detectors use, this time with the extension, to
    // look at the lump they share.
    const auto* lump = static_cast<VActionResourceLump*>(
        FindActionResourceManager()->LoadLump("Character\\ActionData\\PC_Sentinel.adf"));
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(lump->GetJumpCurveCount(), 1) << "the shared lump takes the file once";
    // The curve is reached through the second mover, although the first one's call had already
    // brought it into the lump.
    const auto* curve = second.FindJumpLine();
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(CMoverEx::EvaluateJumpLine(*curve, 0.5f), 150.0f);
    // A mover without action data keeps its catalogue's curve.
    ASSERT_NE(plain.FindJumpLine(), nullptr);
    EXPECT_FLOAT_EQ(CMoverEx::EvaluateJumpLine(*plain.FindJumpLine(), 0.5f), 20.0f);
    for (CMoverEx* mover : {&first, &second}) mover->RemoveAllComponents();
}

TEST_F(SampleActionData, TheWorldPreloadAsksOnlyForNamedMonsters) {
    auto* lump = static_cast<VActionResourceLump*>(FindActionResourceManager()->LoadLump("Character\\ActionData\\MON_Dummy.adf"));
    ASSERT_NE(lump, nullptr);
    // Comparing the whole list also proves that no other id is asked for.
    EXPECT_EQ(lump->GetSummonMonsterIds(), std::vector<int>{1201});
}

TEST_F(SampleActionData, TheAkashicFileLoadsByClassName) {
    auto* lump = static_cast<VAkashicResourceLump*>(
        FindAkashicResourceManager()->LoadLump("Character\\ActionData\\Sentinel_Akashic.adf"));
    ASSERT_NE(lump, nullptr);
    // The lower-case name works here too, as the lookup ignores case.
    const auto* triggers = lump->FindTriggers("skill_slash_start");
    ASSERT_NE(triggers, nullptr);
    ASSERT_EQ(triggers->size(), 2u);
    // The typed cast gives a pointer only for a trigger of the requested type, so this checks the
    // type as well as the presence.
    EXPECT_NE(TriggerAs<AkashicTrigger>((*triggers)[0]), nullptr);
}

TEST(TriggerFilter, MasksApplyOnlyWhereTheyShareABitWithTheMover) {
    AnimationTriggerDetectorComponent detector("X");
    // A mask of 0 is not tested; any other mask must share a bit with the value set here at the
    // same position, or the event is filtered. The mask 0x4 shares a bit with 0x6 and passes. In
    // the case 0x1 with 0x8 the first mask passes but 0x8 has no bit in 0x6, so one failing mask
    // is enough. The third value is 0, so any mask but 0 fails there.
    detector.SetFilterData(0x1, 0x6, 0);
    struct Case {
        std::uint32_t m1, m2, m3;
        bool filtered;
    };
    for (const Case c : {Case{0, 0, 0, false}, Case{0x1, 0, 0, false}, Case{0x2, 0, 0, true}, Case{0, 0x4, 0, false},
                         Case{0x1, 0x8, 0, true}, Case{0, 0, 0x1, true}})
        EXPECT_EQ(detector.IsFiltering(c.m1, c.m2, c.m3), c.filtered) << c.m1 << "/" << c.m2 << "/" << c.m3;
}

TEST(ScopeBuilders, RecordTheLastShapesWhileTheVisualizerIsOn) {
    AnimationTriggerDetectorComponent detector("Character\\ActionData\\PC_Sentinel");
    CMoverEx mover;
    mover.SetID(77);
    mover.SetPosition(1.0f, 2.0f, 3.0f);
    mover.SetOrientation(90.0f, 0.0f, 0.0f);
    // Kind 3 creates an attack judgment trigger, which is what makes the static_cast below valid.
    ActionTrigger* trigger = NewActionTrigger(3);
    ASSERT_NE(trigger, nullptr);
    trigger->m_wID = 51;
    const auto* judgment = static_cast<const AttackJudgmentTrigger*>(trigger);

    detector.BuildScopeObject(judgment, &mover);
    EXPECT_TRUE(detector.GetScopeRecords().empty()) << "visualizer off";

    // The switch is static and so applies to every detector; it has to be turned off again at the
    // end, or later tests would record too.
    AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(true);
    detector.BuildScopeObject(judgment, &mover);
    // The extra shape takes its position and yaw from the arguments: its record has yaw 45, not
    // the mover's 90.
    detector.BuildExtraScopeObject(hkvVec3(5.0f, 0.0f, 0.0f), 45.0f, judgment, &mover);
    // Trap shapes may come without a judgment and without a mover; both ids are then recorded as
    // 0.
    detector.BuildExtraScopeObjectForTrap(hkvVec3(0.0f, 5.0f, 0.0f), 10.0f, nullptr, nullptr);
    detector.BuildScopeObject(judgment, nullptr);  // no mover: nothing
    // A reference to the detector's own list, so the checks after the loop see the new records
    // without fetching it again.
    const auto& records = detector.GetScopeRecords();
    // Four calls were made with the visualizer on, but the one without a mover leaves no record.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, AnimationTriggerDetectorComponent::SCOPE_ATTACK);
    EXPECT_EQ(records[0].origin, hkvVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(records[0].yaw, 90.0f);
    EXPECT_EQ(records[0].triggerId, 51);
    EXPECT_EQ(records[0].moverId, 77u);
    EXPECT_EQ(records[1].kind, AnimationTriggerDetectorComponent::SCOPE_EXTRA);
    EXPECT_EQ(records[1].yaw, 45.0f);
    EXPECT_EQ(records[2].kind, AnimationTriggerDetectorComponent::SCOPE_TRAP);
    EXPECT_EQ(records[2].triggerId, 0);
    EXPECT_EQ(records[2].moverId, 0u);

    // Bounded: the oldest go first.
    for (int i = 0; i < 100; ++i) detector.BuildExtraScopeObject(hkvVec3(float(i), 0, 0), 0.0f, judgment, &mover);
    // After 3 + 100 additions only the newest remain. The last has x = 99 and the first x = 36,
    // which makes 64 records, so the three shapes from above and the loop's first 36 are gone.
    EXPECT_EQ(records.size(), AnimationTriggerDetectorComponent::SCOPE_RECORDS);
    EXPECT_EQ(records.back().origin.x, 99.0f);
    EXPECT_EQ(records.front().origin.x, 36.0f);
    AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(false);
    trigger->Release();
}

TEST_F(SampleActionData, DamageFrameEventBuildsTheJudgmentsHitVolumeAtTheMover) {
    VSmartPtr<CMoverEx> mover(new CMoverEx());
    mover->SetID(12);
    mover->SetPosition(4.0f, 5.0f, 0.0f);
    // The plain pointer is kept because the test reads the records from the detector after handing
    // it to the mover.
    auto* detector = new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Sentinel");
    mover->AddComponent(detector);
    AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(true);
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = 1;
    // The values carry no names or tags, so they must be pushed in exactly the order and with the
    // sizes in which the handler for kind 1 reads them.
    entry.PushShort(2);      // attack event "SlashHit2"
    entry.PushInt(0);        // no skill
    entry.PushByte(0);
    entry.PushByte(0);
    entry.PushFloat(-1000);  // keep the yaw
    // Pushing and reading share one cursor, so it goes back to the start before the entry is
    // processed.
    entry.wCursor = 0;
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
    const auto& records = detector->GetScopeRecords();
    // Searches by kind, so the test does not depend on this being the only record made.
    const auto volume = std::find_if(records.begin(), records.end(), [](const auto& r) {
        return r.kind == AnimationTriggerDetectorComponent::SCOPE_ATTACK;
    });
    ASSERT_NE(volume, records.end());
    EXPECT_EQ(volume->origin, hkvVec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(volume->triggerId, detector->GetAttackEvent(2)->m_wID);
    EXPECT_EQ(volume->moverId, 12u);
    AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(false);
}

// The frame's volume takes the judgment's range through the mover's range
// modifier, or stands at the judgment's bone turned by the bone's rotation.
class DamageFrameVolume : public SampleActionData {
protected:
    void SetUp() override {
        // The base comes first, since the detector created below needs the registered managers to
        // find its attack event.
        SampleActionData::SetUp();
        mover = new CMoverEx();
        mover->SetID(12);
        mover->SetPosition(4.0f, 5.0f, 0.0f);
        detector = new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Sentinel");
        mover->AddComponent(detector);
        AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(true);
        // This is the judgment inside the loaded lump and not a copy, so the changes below and in
        // the tests take effect when the mover processes the event.
        judgment = detector->GetAttackEvent(2);
        ASSERT_NE(judgment, nullptr);
        judgment->areaShape = 1;
        // The base range for the modifier cases.
        judgment->radius = 200.0f;
    }
    void TearDown() override {
        AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(false);
        // Drops the fixture's reference to the mover while the managers are still registered; the
        // base unregisters them next.
        mover = nullptr;
        SampleActionData::TearDown();
    }
    // Sends the mover the same damage event each time and returns a copy of the newest record,
    // which later runs cannot change. If nothing has been recorded yet, it returns an empty
    // record, and if this run adds nothing, an older one, so a caller who must know compares the
    // list's size.
    AnimationTriggerDetectorComponent::ScopeRecord Run() {
        tagACTION_BUFFER entry;
        entry.Reset();
        entry.byKind = 1;
        entry.PushShort(2);
        entry.PushInt(0);
        entry.PushByte(0);
        entry.PushByte(0);
        entry.PushFloat(-1000);
        entry.wCursor = 0;
        EXPECT_TRUE(mover->ActionBufferProcess(entry));
        const auto& records = detector->GetScopeRecords();
        return records.empty() ? AnimationTriggerDetectorComponent::ScopeRecord{} : records.back();
    }
    VSmartPtr<CMoverEx> mover;
    AnimationTriggerDetectorComponent* detector = nullptr;
    AttackJudgmentTrigger* judgment = nullptr;
};

TEST_F(DamageFrameVolume, TheRangeModifierMultipliesOrAdds) {
    struct Case {
        int id;
        std::uint8_t kind, mode;
        float value, range;
    };
    // The judgment's range is 200. Mode 0 multiplies, 200 * 1.5 = 300, and mode 1 adds, 200 + 25 =
    // 225. Id 0 stands for no modifier at all, so its value of 3 is ignored, and so is that of a
    // row whose kind is 0.
    const Case cases[] = {
        {0, 1, 0, 3.0f, 200.0f},   // no row
        {7, 1, 0, 1.5f, 300.0f},   // multiplies
        {7, 1, 1, 25.0f, 225.0f},  // adds
        {7, 0, 0, 3.0f, 200.0f},   // a damage row leaves the range
    };
    for (const Case& c : cases) {
        // Replaces the row of the case before, so the modifiers do not add up from case to case.
        mover->SetModifierRow({c.id, c.kind, c.mode, c.value});
        const auto record = Run();
        EXPECT_EQ(record.kind, AnimationTriggerDetectorComponent::SCOPE_ATTACK);
        EXPECT_FLOAT_EQ(record.range, c.range) << c.id << " " << int(c.kind) << " " << int(c.mode);
    }
}

TEST_F(DamageFrameVolume, APlainScopeWithABoneStandsAtTheBone) {
    // Shape 0 together with a bone name selects the placement at the bone; the fixture's shape 1
    // would not.
    judgment->areaShape = 0;
    std::snprintf(judgment->boneName, sizeof judgment->boneName, "%s", "Bip01 R Hand");
    // Without the bone nothing is built.
    const std::size_t before = detector->GetScopeRecords().size();
    // The returned record is not used, as only the unchanged size shows that nothing was built.
    Run();
    EXPECT_EQ(detector->GetScopeRecords().size(), before);
    // The bone is turned by 0.5 radians about one axis, and this is the rotation that the yaw
    // below is worked out from.
    mover->GetSkeleton().AddBone("Bip01 R Hand", hkvVec3(10.0f, 0.0f, 50.0f),
                                 hkvEulerUtil::ConvertEulerToMat3_Rad(0.0f, 0.0f, 0.5f, 0));
    const auto record = Run();
    // A volume at a bone is recorded as an extra shape, not as the attack shape that the modifier
    // cases get.
    EXPECT_EQ(record.kind, AnimationTriggerDetectorComponent::SCOPE_EXTRA);
    EXPECT_EQ(record.moverId, 12u);
    // The bone's turn in degrees plus a quarter turn: 0.5 * 57.2958 + 90 is about 118.65.
    EXPECT_NEAR(record.yaw, 0.5f * 57.2957763671875f + 90.0f, 0.01f);
    // Takes the bone name out of the lump's judgment again, since it was written into shared data.
    judgment->boneName[0] = '\0';
}

}  // namespace
