// The play scene's activation (the player placed in a new world) brings a
// local player left in its second form back to its first.
#include "PlaySceneFixture.h"

namespace play_scene_second_form_test {
namespace {

class SecondFormAtActivation : public play_scene_test::PlaySceneFixture {};

TEST_F(SecondFormAtActivation, TheActivationEndsTheSecondForm) {
    player->SetForm(1);
    ASSERT_EQ(player->GetFormState(), 1);
    Activate();
    EXPECT_EQ(player->GetFormState(), 0);
}

}  // namespace
}  // namespace play_scene_second_form_test
