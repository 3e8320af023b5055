// The local player's skill camera events: the camera animation of a skill
// (kind 43) and the motion blur of the screen-blur event (kind 15).
#include <gtest/gtest.h>

#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Scene/EventDirectionManager.h"

namespace regtest {
namespace {

// A camera animation event (kind 43): duration, the animation's name, the
// directing byte and the loop value.
tagACTION_BUFFER CameraAnimation(const char* name, std::uint8_t directing, int loop = 0) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 43;
    e.PushFloat(1.0f);
    if (name) e.WriteString(name);
    e.PushByte(directing);
    e.PushInt(loop);
    return e;
}

class SkillCamera : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        EventDirectionManager::GetInstance().Reset();
        COptionManager::GetInstance().m_Game.skillDirectionCamera = true;
    }
    void TearDown() override {
        COptionManager::GetInstance().m_Game.skillDirectionCamera = false;
        EventDirectionManager::GetInstance().Reset();
        MyPlayerTest::TearDown();
    }
};

TEST_F(SkillCamera, ADirectedAnimationStartsTheDirectionOnlyWithTheOptionOn) {
    struct Case {
        const char* name;
        std::uint8_t directing;
        bool option;
        int kind;
    };
    const Case cases[] = {
        {"Cam_Skill_01", 1, true, EventDirectionManager::eKind_CameraAnimation},
        {"Cam_Skill_01", 1, false, EventDirectionManager::eKind_None},
        {"Cam_Skill_01", 0, true, EventDirectionManager::eKind_None},  // the main camera's, not a direction
        {"C", 1, true, EventDirectionManager::eKind_None},             // too short a name: a stop
        {nullptr, 1, true, EventDirectionManager::eKind_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(none)");
        EventDirectionManager::GetInstance().Reset();
        COptionManager::GetInstance().m_Game.skillDirectionCamera = c.option;
        tagACTION_BUFFER e = CameraAnimation(c.name, c.directing);
        me->ActionBufferProcess(e);
        EXPECT_EQ(EventDirectionManager::GetInstance().GetKind(), c.kind);
    }
}

TEST_F(SkillCamera, AShortEventStartsNothing) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 43;
    e.PushFloat(1.0f);
    e.WriteString("Cam_Skill_01");  // the directing byte and loop value are missing
    me->ActionBufferProcess(e);
    EXPECT_EQ(EventDirectionManager::GetInstance().GetKind(), EventDirectionManager::eKind_None);
}

TEST_F(SkillCamera, TheScreenBlurGivesThePlayerItsMotionBlur) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 15;
    e.PushFloat(0.4f);
    QueuedActionTrigger blur;
    blur.iKind = 2;
    blur.fDuration = 0.4f;
    e.dwTrigger = ActionTriggerTable::GetInstance().Register(blur);
    me->ActionBufferProcess(e);
    EXPECT_TRUE(VGamePlugInSceneManager::GetInstance().HasMotionBlur(me->GetID()));
    VGamePlugInSceneManager::GetInstance().RemoveMotionBlurMover(me->GetID());
    ActionTriggerTable::GetInstance().Release(e.dwTrigger);
}

}  // namespace
}  // namespace regtest
