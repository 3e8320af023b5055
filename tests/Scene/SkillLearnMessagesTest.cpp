// The play scene's learn result and skill points (main 6, subs 113 and
// 115): the timing record is answered first; a learned skill takes its slot
// and the window marks it, a refusal only ends the window's wait; a rise of
// the points is written as a system line, a fall is not.
#include <gtest/gtest.h>

#include <algorithm>

#include "Combat/CMySkillList.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "UI/Dialog/SkillDialog_cl.h"
#include "System/General.h"
#include "PlayMessagesFixture.h"

namespace skilllearntest {
namespace {

constexpr std::uint32_t kSkill = 3101;
constexpr std::uint32_t kDivide = 31;
constexpr std::uint8_t kSlot = 6;

class SkillLearnMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        TB_SKILL skill{};
        skill.key = kSkill;
        skill.f3 = kDivide;
        skill.f5 = 1;
        skill.f11 = 1;
        skill.f20 = 5;  // announced when learned
        qmtest::LoadTableRows<TB_SKILL>({skill});
        TB_SKILL_DIVIDE divide{};
        divide.key = kDivide;
        divide.f2 = kSkill;
        divide.f3 = 3;
        divide.f4 = kSlot;
        qmtest::LoadTableRows<TB_SKILL_DIVIDE>({divide});
        // Server mode: the test client's own skill points stay out.
        m_testClient = CGeneral::GetInstance().m_iTestClient;
        CGeneral::GetInstance().m_iTestClient = 0;
        skills().Clear();
        skills().CreateSkillSets();
        CGeneralMessageAlarmManager::GetInstance().ClearAnnouncedSkills();
        window = FindInGameDialog<SkillDialog_cl>();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iTestClient = m_testClient;
        skills().Clear();
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_SKILL_DIVIDE>({});
        PlayMessagesTest::TearDown();
    }
    static CMySkillList& skills() { return CMySkillList::GetInstance(); }
    // The learn result: the timing record (sent tick given), then the learn
    // record.
    static XPacket Learn(std::uint32_t skill, std::uint8_t success, std::uint8_t form, std::uint64_t sentTick) {
        XPacket m(6, 113);
        m.Write<std::uint32_t>(41);  // sequence
        m.Write<std::uint8_t>(3);
        m.Write<std::uint64_t>(sentTick);
        for (int i = 0; i < 5; ++i) m.Write<std::uint64_t>(100 + i);
        m.Write<std::uint32_t>(60);
        m.Write<std::uint32_t>(skill);
        m.Write<std::uint32_t>(9);  // slot value
        m.Write<std::uint8_t>(0);
        m.Write<std::uint8_t>(2);  // mark
        m.Write<std::uint8_t>(success);
        m.Write<std::uint8_t>(form);
        return m;
    }
    static XPacket Points(std::int16_t total0, std::int16_t available0, std::int16_t total1, std::int16_t available1) {
        XPacket m(6, 115);
        for (std::int16_t v : {total0, available0, total1, available1}) m.Write<std::int16_t>(v);
        return m;
    }
    static int TimingAnswers() {
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::pair<std::uint8_t, std::uint8_t>{1, 33}));
    }
    SkillDialog_cl* window = nullptr;
    int m_testClient = 0;
};

TEST_F(SkillLearnMessages, ALearnedSkillTakesItsSlotAndTheWindowMarksIt) {
    window->SetLearnRequested(true);
    Deliver(Learn(kSkill, 1, 0, 5000));
    EXPECT_EQ(TimingAnswers(), 1) << "the timing record is answered";
    const ClassFormSkillSet* set = skills().GetSkillSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->divide[kSlot].skillId, kSkill);
    EXPECT_EQ(set->divide[kSlot].divergence, 9u);
    EXPECT_EQ(window->GetLearnedMarks(), (std::vector<SkillDialog_cl::LearnedMark>{{kSlot, 2}}));
    EXPECT_FALSE(window->IsLearnRequested());
    EXPECT_TRUE(CHelperManager::GetInstance().IsHelperDone(7));
    EXPECT_EQ(CGeneralMessageAlarmManager::GetInstance().GetAnnouncedSkills(), (std::vector<std::uint32_t>{kSkill}));
}

TEST_F(SkillLearnMessages, ARefusedLearnOnlyClearsThePendingFlag) {
    window->SetLearnRequested(true);
    const ClassFormSkillSet before = *skills().GetSkillSet(0);
    Deliver(Learn(kSkill, 0, 0, 5000));
    EXPECT_EQ(TimingAnswers(), 1);
    EXPECT_FALSE(window->IsLearnRequested());
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot], before.divide[kSlot]) << "the skill list is untouched";
    EXPECT_TRUE(window->GetLearnedMarks().empty());
    EXPECT_TRUE(CGeneralMessageAlarmManager::GetInstance().GetAnnouncedSkills().empty());
}

TEST_F(SkillLearnMessages, ATimingRecordWithoutASentTickIsNotAnswered) {
    Deliver(Learn(kSkill, 1, 0, 0));
    EXPECT_EQ(TimingAnswers(), 0);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, kSkill);
}

TEST_F(SkillLearnMessages, RisingPointsWriteTheirIncreaseAndFallingPointsWriteNothing) {
    Deliver(Points(10, 4, 6, 2));
    EXPECT_EQ(Lines(), (std::vector<playmsgtest::ChatLine>{{10, 9, L"4", L""}}));
    EXPECT_EQ(skills().GetAvailablePoints(0), 4);
    EXPECT_EQ(skills().GetAvailablePoints(1), 2);
    EXPECT_EQ(skills().GetSkillSet(0)->totalPoints, 10);
    EXPECT_EQ(CGeneralMessageAlarmManager::GetInstance().GetSkillAlarmPoints(), 4);
    chat()->ClearLines();
    Deliver(Points(10, 1, 6, 2));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(skills().GetAvailablePoints(0), 1);
    EXPECT_EQ(CGeneralMessageAlarmManager::GetInstance().GetSkillAlarmPoints(), 1);
}

// ---- the skill list and its reset ---------------------------------------------------

TEST_F(SkillLearnMessages, ASkillListClosesAnOpenSkillWindowBeforeThePageGoesOnTheBar) {
    window->Open(nullptr);
    ASSERT_TRUE(window->IsOpen());
    STSkillListInfo list;
    list.listValues[0] = 10, list.listValues[1] = 3, list.listValues[2] = 8, list.listValues[3] = 1;
    list.listValues[4] = 7;
    list.learned.push_back({kSkill, 4, 0});
    XPacket m(6, 112);
    ASSERT_TRUE(Wire::WriteRecord(m, list));
    Deliver(m);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, kSkill);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].divergence, 4u);
    EXPECT_EQ(skills().GetAvailablePoints(0), 3);
    EXPECT_EQ(skills().GetAvailablePoints(1), 1);
    EXPECT_EQ(skills().GetSkillSet(1)->sharedPoints, 7);
}

TEST_F(SkillLearnMessages, AResetOfFormOneLeavesFormZero) {
    skills().RegisterSkill(0, kSkill);
    skills().SetSkillPoints(0, 6, 12);
    skills().RegisterSkill(1, kSkill);
    STTimed<STSkillListInfo> reset;
    reset.timing.serverStamp = 77;
    reset.body.listValues[2] = 9, reset.body.listValues[3] = 9;  // form 1: all points back
    XPacket m(6, 114);
    ASSERT_TRUE(Wire::WriteRecord(m, reset));
    m.Write<std::uint8_t>(1);
    Deliver(m);
    EXPECT_EQ(TimingAnswers(), 1);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].skillId, kSkill);
    EXPECT_EQ(skills().GetSkillSet(0)->divide[kSlot].level, 1) << "form 0 keeps its learned skill";
    EXPECT_EQ(skills().GetAvailablePoints(0), 6);
    EXPECT_EQ(skills().GetSkillSet(1)->divide[kSlot].level, 0) << "form 1 starts over";
    EXPECT_EQ(skills().GetAvailablePoints(1), 9);
    EXPECT_EQ(window->GetRefreshCount(), 1);
}

}  // namespace
}  // namespace skilllearntest
