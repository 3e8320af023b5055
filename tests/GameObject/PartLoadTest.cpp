// The player part-load queue and cache on a manual engine clock, and the
// preload jobs each load runs (models, textures, their snapshots).
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Scene/CGameEntityDynamicLoading.h"
#include "Scene/CPlayerDynamicLoading.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SUBMODEL.h"

namespace regtest {
namespace {

// Drives the registry's part and item loads from table rows alone. SetUp gives part 1001 a row and
// item 200001 a full chain from item to classify row 7 to model row 50. No data directory is set
// up here, so the job of a load fails, but the load itself still ends as done. Tests ask with
// RequestDynamicLoading, move the clock with Frame, and read the queue size and the loaded count
// to see where a load stands.
class PartLoads : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        TB_CHARACTER_PARTS part{};
        part.key = 1001;
        LoadRows<TB_CHARACTER_PARTS>("tb_Character_Parts", {part});
        auto item = std::make_unique<TB_ITEM>();
        item->key = 200001;
        item->classifyId = 7;
        item->modelId = 50;  // model row
        // This item shares model 50 with the good one and differs in its classify id 8, which has
        // no row. A refused request for 200002 can therefore come only from the missing classify
        // row.
        auto noClassify = std::make_unique<TB_ITEM>();
        noClassify->key = 200002;
        noClassify->classifyId = 8;
        noClassify->modelId = 50;
        LoadRows<TB_ITEM>("tb_Item", {*item, *noClassify});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 7;
        LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {classify});
        auto model = std::make_unique<TB_ITEM_MODEL>();
        model->key = 50;
        model->modelPath = L"Item/Sword";
        model->effectIds[0] = 1;
        LoadRows<TB_ITEM_MODEL>("tb_item_model", {*model});
    }
    // A part or item load with one job that fails takes two frames: the
    // job's begin, then the walk past it.
    void FinishFrames(float now) {
        // Both frames run at the same clock time, so the completion time equals now whichever of
        // the two finishes the load.
        Frame(now);
        Frame(now);
    }
    void Frame(float now) {
        // The clock is set before the update, so the registry sees the new time in this same
        // frame. The time is absolute while the step stays at 0.016, so a jump from 0 to 299
        // seconds costs one call.
        m_pTimer->SetTime(now);
        m_registry->Update(0.016f);
    }
};

TEST_F(PartLoads, AKeyWithoutARowStartsNothing) {
    EXPECT_EQ(m_registry->RequestDynamicLoading(1002, 0), nullptr);
    EXPECT_EQ(m_registry->RequestDynamicLoading(100001, 0), nullptr);  // item keys from here on
    EXPECT_EQ(m_registry->RequestDynamicLoading(200002, 0), nullptr);  // no classify row
    // A refused request must leave nothing behind in the queue, or later frames would try to
    // advance it.
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 0);
    CPlayerDynamicLoading* item = m_registry->RequestDynamicLoading(200001, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetOption(), 3);
}

TEST_F(PartLoads, TheSameKeyGivesTheSameLoadBeforeAndAfterItFinished) {
    CPlayerDynamicLoading* load = m_registry->RequestDynamicLoading(1001, 0);
    ASSERT_NE(load, nullptr);
    // The first request is still waiting here. A repeated key must find it rather than queue a
    // second load of the same part.
    EXPECT_EQ(m_registry->RequestDynamicLoading(1001, 0), load);
    FinishFrames(10.0f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->GetCompletionTime(), 10.0f);
    // By now the load has left the queue and counts as loaded. The request is answered with the
    // same object and the queue stays empty.
    EXPECT_EQ(m_registry->RequestDynamicLoading(1001, 0), load);
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 0);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 1);
}

TEST_F(PartLoads, AFinishedLoadLivesThreeHundredSeconds) {
    CPlayerDynamicLoading* load = m_registry->RequestDynamicLoading(1001, 0);
    FinishFrames(0.0f);
    ASSERT_TRUE(load->IsDone());
    // The load finished at 0, so 299 lies just inside its life and 300 is the first time at which
    // it is gone.
    Frame(299.0f);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 1);
    EXPECT_EQ(m_registry->RequestDynamicLoading(1001, 0), load);  // asking again does not extend it
    Frame(300.0f);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 0);
    // The new load is told from the old one by not being done. Comparing the pointers would prove
    // nothing, since a new object may get the address of a freed one.
    CPlayerDynamicLoading* fresh = m_registry->RequestDynamicLoading(1001, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDone());
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 1);
}

TEST_F(PartLoads, OnlyTheFirstLoadOfTheQueueAdvances) {
    // Each load has one job: begun (and failed: no resource list) in one
    // frame, passed in the next.
    CPlayerDynamicLoading* first = m_registry->RequestDynamicLoading(1001, 0);
    CPlayerDynamicLoading* second = m_registry->RequestDynamicLoading(200001, 0);
    // One row per frame. Frame 1 begins the first load's job, frame 2 finishes that load, frame 3
    // begins the second's job and frame 4 finishes it. If both advanced together, the second would
    // already be done in row two.
    const bool expected[][2] = {{false, false}, {true, false}, {true, false}, {true, true}};
    for (const auto& e : expected) {
        Frame(1.0f);
        EXPECT_EQ(first->IsDone(), e[0]);
        EXPECT_EQ(second->IsDone(), e[1]);
    }
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 0);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 2);
}

TEST_F(PartLoads, ANewWorldCancelsEveryLoad) {
    m_registry->RequestDynamicLoading(1001, 0);
    // One frame begins the first load's job before the second load is queued, so the reset meets a
    // load under way and one that has not started.
    Frame(1.0f);
    m_registry->RequestDynamicLoading(200001, 0);
    m_registry->ResetForNewWorld();
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 0);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 0);
    Frame(2.0f);  // nothing left to advance
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 0);
}


// Preload jobs over files of a data directory: Knight has its resource list,
// its model and its animation set; Ghost has no resource list; Half has a
// list and a model but no animation set.
class PreloadJobs : public PartLoads {
protected:
    void SetUp() override {
        PartLoads::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(m_files / "Character/Knight.model_data");
        fs::create_directories(m_files / "Character/Half.model_data");
        fs::create_directories(m_files / "Item");
        for (const char* name : {"Character/Knight.model", "Character/Knight.anim",
                                 "Character/Knight.model_data/resources.xml", "Character/Half.model",
                                 "Character/Half.model_data/resources.xml", "Item/Cape.dds", "Item/Cape2.dds"})
            qmtest::WriteFile(m_files / name, "resource");
        // A fatal failure in SetUp makes the test framework skip the test body, so no job test
        // runs without its data directory.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_files.path().c_str()));
    }
    void TearDown() override {
        // The directory is taken out while m_files still exists, since members are destroyed after
        // TearDown. The managers are then reset so that resources of this test do not answer a
        // lookup in the next.
        VisFile_cl::RemoveDataDirectory(m_files.path().c_str());
        ResetLoadableResourceManagers();
        PartLoads::TearDown();
    }
    // Frames until the load is done (at most 20); returns the frames taken.
    int RunLoad(CPlayerDynamicLoading& load) {
        // Counts the updates that returned false, and the added one stands for the update that
        // finished. Three false results and then true give 4. A load that never finishes gives 21,
        // which matches no expected value.
        int frames = 0;
        while (frames < 20 && !load.Update(0.016f)) ++frames;
        return frames + 1;
    }
    qmtest::TempDir m_files;
};

TEST_F(PreloadJobs, AModelJobHoldsItsMeshAndAnimationSet) {
    struct Case {
        const char* model;
        bool beginsOk;
        bool done;
        bool failed;
    };
    // The two failures show at different moments. Ghost is refused by BeginLoading itself, while
    // Half begins well because its list exists and fails during the updates.
    const Case cases[] = {
        {"Character/Knight", true, true, false},
        {"Character\\Knight", true, true, false},  // read with '/'
        {"Character/Ghost", false, false, true},     // no resource list
        {"Character/Half", true, false, true},       // no animation set
    };
    for (const Case& c : cases) {
        VSmartPtr<CGameEntityDynamicLoading> job = new CGameEntityDynamicLoading();
        job->Init(c.model, CGameEntityDynamicLoading::MODE_MODEL);
        EXPECT_EQ(job->BeginLoading(nullptr), c.beginsOk) << c.model;
        bool done = false;
        // A failed job never reports done, so the loop needs its limit of three updates.
        for (int i = 0; i < 3 && !done; ++i) done = job->Update(0.016f);
        EXPECT_EQ(done, c.done) << c.model;
        EXPECT_EQ(job->IsFailed(), c.failed) << c.model;
        // The pair counts as held only when both pointers are set, so Half's model alone is not
        // enough.
        EXPECT_EQ(job->GetMesh() != nullptr && job->GetAnimSet() != nullptr, c.done) << c.model;
    }
}

TEST_F(PreloadJobs, AReleasedJobMarksWhatItHeld) {
    VSmartPtr<CGameEntityDynamicLoading> job = new CGameEntityDynamicLoading();
    job->Init("Character/Knight", CGameEntityDynamicLoading::MODE_MODEL);
    ASSERT_TRUE(job->BeginLoading(nullptr));
    ASSERT_TRUE(job->Update(0.016f));
    // This own reference keeps the mesh alive after the job is gone, so its flags can still be
    // read below.
    VSmartPtr<VManagedResource> mesh = job->GetMesh();
    // Dropping the test's reference to the job is what triggers the marking of the mesh.
    job = nullptr;
    EXPECT_NE(mesh->GetResourceFlags() & CGameEntityDynamicLoading::kResourceReleasedByPreload, 0u);
}

TEST_F(PreloadJobs, PartAndItemIdsMakeTheirJobs) {
    TB_CHARACTER_PARTS knight{};
    knight.key = 10000;
    // Two sub-parts give two jobs, the first from modelName and the second from secondModelName.
    knight.subPartCount = 2;
    knight.modelName = L"Character/Ghost";
    knight.secondModelName = L"Character/Knight";
    LoadRows<TB_CHARACTER_PARTS>("tb_Character_Parts", {knight});
    auto cape = std::make_unique<TB_ITEM>();
    cape->key = 100001;
    cape->classifyId = 16;
    cape->modelId = 60;
    // The third job of the cape comes through this id: sub-model row 3 names item 200001, whose
    // model row 50 gives Character/Knight.
    cape->subModelId = 3;  // sub-model row: the sword
    auto sword = std::make_unique<TB_ITEM>();
    sword->key = 200001;
    sword->classifyId = 7;
    sword->modelId = 50;
    LoadRows<TB_ITEM>("tb_Item", {*cape, *sword});
    TB_ITEM_CLASSIFY textureKind{}, modelKind{};
    // Row 16 also carries itemKind 16, and its item ends up with .dds jobs. Row 7 leaves itemKind
    // at zero and gives a .model job.
    textureKind.key = 16;
    textureKind.itemKind = 16;
    modelKind.key = 7;
    LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {textureKind, modelKind});
    auto capeModel = std::make_unique<TB_ITEM_MODEL>();
    capeModel->key = 60;
    capeModel->modelPath = L"Item/Cape";
    // For the texture item this path becomes a second texture job, Item/Cape2.dds, next to the one
    // from modelPath.
    capeModel->animationPath = L"Item/Cape2";
    capeModel->effectIds[0] = 2;
    auto swordModel = std::make_unique<TB_ITEM_MODEL>();
    swordModel->key = 50;
    swordModel->modelPath = L"Character/Knight";
    swordModel->effectIds[0] = 1;
    LoadRows<TB_ITEM_MODEL>("tb_item_model", {*capeModel, *swordModel});
    TB_ITEM_SUBMODEL sub{};
    sub.key = 3;
    sub.memberItem1 = 200001;
    LoadRows<TB_ITEM_SUBMODEL>("tb_Item_SubModel", {sub});

    struct Case {
        std::uint32_t id;
        int kind;
        std::vector<std::string> names;
        std::vector<bool> failed;
        int frames;
    };
    const Case cases[] = {
        // Ghost fails at its begin; the walk goes on with Knight next frame.
        {10000, CPlayerDynamicLoading::KIND_CHARACTER_PARTS, {"Character/Ghost.model", "Character/Knight.model"},
         {true, false}, 4},
        // Texture jobs never hold a mesh and an animation set: they end failed.
        {100001, CPlayerDynamicLoading::KIND_ITEM, {"Item/Cape.dds", "Item/Cape2.dds", "Character/Knight.model"},
         {true, true, false}, 7},
    };
    for (const Case& c : cases) {
        // The load is built directly, not through the registry, so no queue stands between the
        // updates and the counted frames.
        CPlayerDynamicLoading load(c.id, 0);
        // Begin already creates the jobs, which is why their count and names can be checked before
        // the first update.
        ASSERT_TRUE(load.Begin(nullptr)) << c.id;
        EXPECT_EQ(load.GetKind(), c.kind);
        // The fatal check also guards the loops below, which index names and failed by job number.
        ASSERT_EQ(load.GetJobCount(), static_cast<int>(c.names.size())) << c.id;
        for (int i = 0; i < load.GetJobCount(); ++i) EXPECT_EQ(load.GetJob(i)->GetModelName(), c.names[i]);
        EXPECT_EQ(RunLoad(load), c.frames) << c.id;
        // A load is done once its jobs have been walked through, even when some or all of them
        // failed.
        EXPECT_TRUE(load.IsDone());
        for (int i = 0; i < load.GetJobCount(); ++i) EXPECT_EQ(load.GetJob(i)->IsFailed(), c.failed[i]) << c.id << " " << i;
    }
}

}  // namespace
}  // namespace regtest
