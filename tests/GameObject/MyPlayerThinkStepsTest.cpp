// Steps of the local player's think seen from outside, frame by frame on the
// engine's entity pass: a skill whose animation carries the player into an
// enemy's body stops carrying it and tells the server to ignore the motion
// (5, 19); touching a mover of the own side, or an animation that does not
// move the player, sends nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/VAnimationEntity.h"
#include "GameObject/Monster/CMonster.h"
#include "MyPlayerFixture.h"

namespace regtest::my_player_think_steps_test {
namespace {

class MyPlayerThinkSteps : public MyPlayerWireTest {
protected:
    int IgnoreMotionRequests() {
        const std::vector<Request> moves = Moves();
        return static_cast<int>(
            std::count_if(moves.begin(), moves.end(), [](const Request& r) { return r.sub == 19; }));
    }
};

TEST_F(MyPlayerThinkSteps, ASkillCarryingThePlayerIntoAnEnemyStopsCarryingIt) {
    struct Case {
        const char* what;
        int monsterNation;
        unsigned animConfig;
        int requests;
    };
    const Case cases[] = {
        {"an enemy, a moving animation", 2, VAnimationEntity_cl::ANIM_CONFIG_MOTION_DELTA, 1},
        {"the own side", 1, VAnimationEntity_cl::ANIM_CONFIG_MOTION_DELTA, 0},
        {"an animation that stands", 2, 0u, 0},
    };
    me->SetNation(1);
    me->SetupPhysicsAndBound(40.0f, 100.0f, 1.0f);
    std::uint32_t id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* monster = Add<CMonster>("CMonster", ++id, hkvVec3(60.0f, 0.0f, 0.0f));
        monster->SetupPhysicsAndBound(30.0f, 100.0f, 1.0f);
        monster->SetNation(static_cast<std::uint8_t>(c.monsterNation));
        me->SetCollisionEnable(true);
        me->SetStatus(CMoverEx::ST_ACTION);
        me->GetAnimEntity().SetAnimConfig(c.animConfig);
        const int before = IgnoreMotionRequests();
        Frame();
        EXPECT_EQ(IgnoreMotionRequests() - before, c.requests);
        EXPECT_EQ(me->GetAnimEntity().GetAnimConfigFlags(), c.requests ? 0u : c.animConfig)
            << "the motion no longer carries the player";
        me->ClearStatus(CMoverEx::ST_ACTION);
        m_registry->DestroyMonster(id);
    }
}

}  // namespace
}  // namespace regtest::my_player_think_steps_test
