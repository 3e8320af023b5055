#pragma once
// The local player armed for the fight tests: in a fight maze (map type 0),
// weapon 5 in its hand, in its battle pose and standing, with an action
// file and an animation set of the test's own; frames run with the server
// answering each skill use at once.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Engine/VAnimationEntity.h"
#include "GamePlugin/CItem.h"
#include "MyPlayerFixture.h"
#include "Support/TestSupport.h"

namespace regtest {

class ArmedPlayerTest : public MyPlayerWireTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the actions as "Character/ActionData/<file>.adf" (releasing
    // their triggers), attaches the player's trigger detector to it, gives
    // it the animation set (the set parser's text), the class, the weapon
    // and the battle pose, and stands it.
    void Arm(const char* file, std::initializer_list<VAnimationInfo> actions, const char* animations, int playerClass);
    // Frames until the time; the server answers each skill use at once.
    void RunAnswered(float until);
    // The skills named first by the requests of main 6, in order.
    std::vector<std::uint32_t> SkillsSent();

    CItem m_weapon{5};
    qmtest::TempDir m_data;
};

// An action of the name whose extra-input window runs from start to end
// with its use point at use, and which grants no input.
VAnimationInfo ExtraInputAction(const char* name, float start, float end, float use);

}  // namespace regtest
