// The player part-load queue and cache on a manual engine clock.
#include <gtest/gtest.h>

#include "Scene/CPlayerDynamicLoading.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_ITEM.h"

namespace regtest {
namespace {

class PartLoads : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        TB_CHARACTER_PARTS part{};
        part.key = 1001;
        LoadRows<TB_CHARACTER_PARTS>("tb_Character_Parts", {part});
        auto item = std::make_unique<TB_ITEM>();
        item->key = 200001;
        LoadRows<TB_ITEM>("tb_Item", {*item});
        CPlayerDynamicLoading::SetStepCount(1);
    }
    void TearDown() override {
        CPlayerDynamicLoading::SetStepCount(1);
        RegistryTest::TearDown();
    }
    void Frame(float now) {
        m_pTimer->SetTime(now);
        m_registry->Update(0.016f);
    }
};

TEST_F(PartLoads, AKeyWithoutARowStartsNothing) {
    EXPECT_EQ(m_registry->RequestDynamicLoading(1002, 0), nullptr);
    EXPECT_EQ(m_registry->RequestDynamicLoading(100001, 0), nullptr);  // item keys from here on
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 0);
    CPlayerDynamicLoading* item = m_registry->RequestDynamicLoading(200001, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetOption(), 3);
}

TEST_F(PartLoads, TheSameKeyGivesTheSameLoadBeforeAndAfterItFinished) {
    CPlayerDynamicLoading* load = m_registry->RequestDynamicLoading(1001, 0);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(m_registry->RequestDynamicLoading(1001, 0), load);
    Frame(10.0f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->GetCompletionTime(), 10.0f);
    EXPECT_EQ(m_registry->RequestDynamicLoading(1001, 0), load);
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 0);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 1);
}

TEST_F(PartLoads, AFinishedLoadLivesThreeHundredSeconds) {
    CPlayerDynamicLoading* load = m_registry->RequestDynamicLoading(1001, 0);
    Frame(0.0f);
    ASSERT_TRUE(load->IsDone());
    Frame(299.0f);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 1);
    EXPECT_EQ(m_registry->RequestDynamicLoading(1001, 0), load);  // asking again does not extend it
    Frame(300.0f);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 0);
    CPlayerDynamicLoading* fresh = m_registry->RequestDynamicLoading(1001, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDone());
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 1);
}

TEST_F(PartLoads, OnlyTheFirstLoadOfTheQueueAdvances) {
    CPlayerDynamicLoading::SetStepCount(2);
    CPlayerDynamicLoading* first = m_registry->RequestDynamicLoading(1001, 0);
    CPlayerDynamicLoading* second = m_registry->RequestDynamicLoading(200001, 0);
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
    Frame(1.0f);
    m_registry->RequestDynamicLoading(200001, 0);
    m_registry->ResetForNewWorld();
    EXPECT_EQ(m_registry->GetDynamicLoadQueueSize(), 0);
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 0);
    Frame(2.0f);  // nothing left to advance
    EXPECT_EQ(m_registry->GetDynamicLoadedCount(), 0);
}

}  // namespace
}  // namespace regtest
