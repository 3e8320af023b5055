// Hit-effect pacing: the 0.1 s spacing of one mover's hit effects and the
// effect counts by particle option, over every mover kind that carries it.
#include <gtest/gtest.h>

#include <set>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CHitFXMinimizer.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Win32/CrtRandom.h"

namespace hit_fx_minimizer_test {

namespace {

// The gap is counted from the last start that succeeded. The refused try at 10.05 leaves that at
// 10.00, so 10.10 is a full 0.1 s later and passes; 10.15 is then just 0.05 s after the new start
// and is refused.
TEST(HitFXMinimizer, EffectsAreSpacedByATenthOfASecond) {
    CHitFXMinimizer pacing;
    EXPECT_TRUE(pacing.TryStart(10.00f));
    EXPECT_FALSE(pacing.IsReady(10.05f));
    EXPECT_FALSE(pacing.TryStart(10.05f));
    EXPECT_TRUE(pacing.TryStart(10.10f)) << "a failed try does not move the last start";
    EXPECT_FALSE(pacing.TryStart(10.15f));
}

// A mover carries its pacing as a base class, so the getter returns the mover itself seen as that
// base. A start made through the reference therefore blocks the monster's own IsReady, while the
// second mover keeps a separate last start.
TEST(HitFXMinimizer, EveryMoverPacesItsOwnEffects) {
    CMonster monster;
    CMoverEx other;
    CHitFXMinimizer& pacing = monster.GetHitFXMinimizer();
    EXPECT_EQ(&pacing, static_cast<CHitFXMinimizer*>(&monster));
    EXPECT_TRUE(pacing.TryStart(10.0f));
    EXPECT_FALSE(monster.IsReady(10.05f));
    EXPECT_TRUE(other.TryStart(10.05f)) << "another mover's pacing is its own";
}

TEST(HitFXMinimizer, EffectCountsStayInTheirOptionsRange) {
    QmSrand(85);
    struct Case {
        int option;
        std::set<int> allowed;
    };
    // Option 0 gives 1 or 2 effects and option 2 gives 4 to 7. Option 1 and the values outside the
    // range, 3 and -1, share the count of 3 or 4.
    const Case cases[] = {{0, {1, 2}}, {2, {4, 5, 6, 7}}, {1, {3, 4}}, {3, {3, 4}}, {-1, {3, 4}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // The sets must be equal, so each allowed count has to turn up at least once. 500 draws
        // leave ample room for that, and the fixed seed keeps the run repeatable.
        for (int i = 0; i < 500; ++i) seen.insert(CHitFXMinimizer::GetHitEffectCount(c.option));
        EXPECT_EQ(seen, c.allowed) << "option " << c.option;
    }
}

}  // namespace

}  // namespace hit_fx_minimizer_test
