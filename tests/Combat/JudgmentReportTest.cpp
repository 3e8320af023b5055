// Which attack judgments a mover reports to the server: a player all but
// those of a skill whose target flag is 2, others only judgments that let
// them hit non-players.
#include "JudgmentFixture.h"

namespace judgetest {
namespace {

class JudgmentReport : public JudgmentTest {};

TEST_F(JudgmentReport, APlayerReportsUnlessTheSkillsTargetFlagIsTwo) {
    struct Case {
        const char* name;
        std::uint8_t targetFlag;
        bool current;
        bool reported;
    };
    const Case cases[] = {
        {"no skill in use", 2, false, true},
        {"target flag 0", 0, true, true},
        {"target flag 1", 1, true, true},
        {"target flag 2", 2, true, false},
        {"target flag 3", 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skill.key = 5100;
        skill.targetFlag = c.targetFlag;
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        me->SetCurSkillTableIdx(c.current ? 5100 : 0);
        EXPECT_EQ(me->IsAttackJudgmentValid(&trigger), c.reported);
    }
    EXPECT_FALSE(me->IsAttackJudgmentValid(nullptr));
}

TEST_F(JudgmentReport, OthersReportByTheJudgmentsOwnSwitch) {
    CMonster* monster = AddMonster(20, {0, 10, 0});
    skill.key = 5100;
    skill.targetFlag = 2;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    monster->SetCurSkillTableIdx(5100);
    trigger.value100 = 0;
    EXPECT_FALSE(monster->IsAttackJudgmentValid(&trigger));
    trigger.value100 = 1;
    EXPECT_TRUE(monster->IsAttackJudgmentValid(&trigger)) << "the skill's target flag is a player's rule";
}

}  // namespace
}  // namespace judgetest
