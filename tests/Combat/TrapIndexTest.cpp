// The random-trap index of a skill start: the local player's skill-use
// request carries a fresh index into the shared trap table, the loopback
// fight reads the same shared numbers from it, and the player's own random
// traps take exactly those numbers.
#include <chrono>
#include <string>
#include <thread>

#include "GamePlugin/SystemOption.h"
#include "JudgmentFixture.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "ScriptedCombat.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Win32/CrtRandom.h"

namespace judgetest {
namespace {

using qmloop::ScriptedCombat;

class TrapIndexTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        CQMSocket::s_dwPendingSkill = 0;
        ASSERT_TRUE(server.Start());
        fight.Attach();
        fight.SetAnswer(ScriptedCombat::Answer::kSilence);
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        CQMSocket::s_dwPendingSkill = 0;
        JudgmentTest::TearDown();
    }
    CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    std::vector<ScriptedCombat::TrapDraw> WaitForDraws(std::size_t n) {
        for (int i = 0; i < 1500 && fight.GetTrapDraws().size() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return fight.GetTrapDraws();
    }
    qmloop::LoopbackServer server;
    ScriptedCombat fight{server};
};

TEST_F(TrapIndexTest, TheServerReadsTheNumbersThePlayersOwnRandomTrapTakes) {
    QmSrand(11);
    ASSERT_TRUE(Socket().SendSkillUse(*me, 1001, 0, 0, 0, 0, 0));
    const auto draws = WaitForDraws(1);
    ASSERT_EQ(draws.size(), 1u);
    const ScriptedCombat::TrapDraw& draw = draws[0];
    EXPECT_EQ(draw.moverId, kMe);
    EXPECT_EQ(draw.skillId, 1001u);
    EXPECT_LT(draw.index, static_cast<std::uint32_t>(SystemOption::kTrapRandCount));
    for (std::uint32_t k = 0; k < 3; ++k) EXPECT_EQ(draw.numbers[k], SystemOption::nTrapRand(draw.index + k)) << k;

    // The player's random trap of that skill start takes the same three
    // numbers (the log names the third index and the numbers).
    trigger.judgmentKind = JUDGE_TRAP;
    trigger.trapPattern = 1;
    trigger.shotCount = 1;
    trigger.randomTrapMinDistance = 100.0f;
    trigger.randomTrapMaxDistance = 300.0f;
    trigger.randomTrapMaxAngle = 30.0f;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    char line[96];
    std::snprintf(line, sizeof line, "CreateRandomTrap > [%u] %d, %d, %d ", draw.index + 2, draw.numbers[0],
                  draw.numbers[1], draw.numbers[2]);
    EXPECT_FALSE(LogLinesWith(line).empty()) << line;
}

TEST_F(TrapIndexTest, EachSkillStartTakesAFreshIndexFromTheGenerator) {
    QmSrand(3);
    const std::uint32_t first = static_cast<std::uint32_t>(QmRand()) % SystemOption::kTrapRandCount;
    const std::uint32_t second = static_cast<std::uint32_t>(QmRand()) % SystemOption::kTrapRandCount;
    QmSrand(3);
    ASSERT_TRUE(Socket().SendSkillUse(*me, 1001, 0, 0, 0, 0, 0));
    ASSERT_TRUE(Socket().SendSkillUse(*me, 1002, 1001, 0, 0, 0, 0));
    const auto draws = WaitForDraws(2);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].index, first);
    EXPECT_EQ(draws[1].index, second);
    EXPECT_EQ(me->GetRandomTrapIndex(), second) << "the running index starts at the last start's";
}

}  // namespace
}  // namespace judgetest
