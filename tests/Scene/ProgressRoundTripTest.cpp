// The own character's progress over the loopback server's scripted progress
// (the --progress road): the play scene takes the stat lists, experience,
// level-up, buffs, aura, skill points and learn result from the wire, and
// the server sees the learn result's timing answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Combat/CMySkillList.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "ScriptedProgress.h"
#include "Support/ParserSocket.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "PlayMessagesFixture.h"

namespace progress_round_trip_test {

namespace progresstest {
namespace {

constexpr std::uint32_t kScriptedPlayer = 0x00C0FFEE;

class ProgressRoundTrip : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        me().SetID(kScriptedPlayer);
        TB_BUFF first{}, second{};
        first.key = 801, first.effectKind = 2, first.level = 1, first.effectValueMs = 30000, first.animName = L"0", first.soundName = L"0";
        second = first;
        second.key = 802;
        qmtest::LoadTableRows<TB_BUFF>({first, second});
        TB_AURA aura{};
        aura.key = 1;
        aura.intervalMs = 1000;
        qmtest::LoadTableRows<TB_AURA>({aura});
        CMySkillList::GetInstance().Clear();
        CMySkillList::GetInstance().CreateSkillSets();
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { progress.OnRequest(frame); });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        CMySkillList::GetInstance().Clear();
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_AURA>({});
        PlayMessagesTest::TearDown();
    }
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    qmloop::LoopbackServer server;
    qmloop::ScriptedProgress progress{server};
};

TEST_F(ProgressRoundTrip, TheServersProgressReachesTheWindowsAndTheTimingAnswerGoesBack) {
    me().SetHP(2000);
    ASSERT_TRUE(progress.Start());
    ASSERT_TRUE(PumpUntil([&] { return !progress.GetJournal().empty(); })) << "no timing answer reached the server";
    EXPECT_EQ(progress.GetJournal(), (std::vector<std::string>{"timing answer 71 kind 3 sent 900001"}));

    // HP down (no line), then up by 1600; the experience and level lines.
    EXPECT_EQ(me().GetHP(), 2800);
    EXPECT_FLOAT_EQ(me().GetServerNotice().floatStats[18], 120.0f);
    const std::vector<playmsgtest::ChatLine> lines = Lines();
    const std::vector<playmsgtest::ChatLine> expected = {
        {7, 7, L"You recovered 1600 HP."},
        {7, 9, L"You gained 80 (+20) experience."},
        {7, 9, L"Hero reached level 2."},
        {7, 9, L"You gained 5 skill points."}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(me().GetLevel(), 2);
    EXPECT_EQ(FindInGameDialog<HeadUpDisplay_cl>()->GetMyCharacterFrame().level, 2);
    // The buff went through its change and its removal; the aura ended.
    EXPECT_EQ(me().FindBuffStatus(801, kScriptedPlayer), -1);
    EXPECT_EQ(me().FindBuffStatus(802, kScriptedPlayer), -1);
    EXPECT_EQ(me().GetAuraId(), 0);
    EXPECT_EQ(CMySkillList::GetInstance().GetAvailablePoints(0), 5);
}

}  // namespace
}  // namespace progresstest

}  // namespace progress_round_trip_test
