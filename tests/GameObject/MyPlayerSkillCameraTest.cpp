// The local player's skill camera events: the camera animation of a skill
// (kind 43) and the motion and radial blurs of the screen-blur event (kind 15).
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Scene/EventDirectionManager.h"
#include "Support/CameraFileRoot.h"

namespace regtest {
namespace {

// A camera animation event (kind 43): duration, the animation's name, the
// directing byte and the loop value.
tagACTION_BUFFER CameraAnimation(const char* name, std::uint8_t directing, int loop = 0) {
    tagACTION_BUFFER e;
    e.Reset();
    // The pushes below fill the entry in order, so they must keep the order duration, name,
    // directing byte, loop value.
    e.byKind = 43;
    e.PushFloat(1.0f);
    // A null name writes nothing at all, not even an empty string, so the directing byte then
    // follows the duration directly.
    if (name) e.WriteString(name);
    e.PushByte(directing);
    e.PushInt(loop);
    return e;
}

// The direction manager and the options are singletons. The fixture starts each test with no
// direction running and the option on, and puts both back afterwards.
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
        // The first case leaves a direction running, which would otherwise still be there when the
        // next case expects none.
        EventDirectionManager::GetInstance().Reset();
        COptionManager::GetInstance().m_Game.skillDirectionCamera = c.option;
        tagACTION_BUFFER e = CameraAnimation(c.name, c.directing);
        me->ActionBufferProcess(e);
        EXPECT_EQ(EventDirectionManager::GetInstance().GetKind(), c.kind);
    }
}

TEST_F(SkillCamera, TheMainCamerasSkillAnimationEndsWithTheSkill) {
    g_spMainCamera = new CLogicCamera_cl();
    // The modifiers have to be created before one can be fetched by its number.
    g_spMainCamera->CreateModifiers();
    auto* animation = dynamic_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    ASSERT_NE(animation, nullptr);
    qmtest::ScopedCameraFiles files;
    // The animation is provided under the name the event carries before the event is processed.
    // The scoped files object must stay alive until then.
    files.Add("Camera/Cam_Skill_01", camwriter::Straight(2.0f, {0, -300, 150}, {0, -250, 140}, {0, 0, 100}));
    // A directing byte of 0 sends the animation to the main camera's modifier and not to the
    // direction manager.
    tagACTION_BUFFER e = CameraAnimation("Cam_Skill_01", 0);
    me->ActionBufferProcess(e);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_TRUE(me->IsSkillCameraAnimation());
    // Ending the skill has to stop the modifier and also clear the player's own mark. Both are
    // checked, since either could be left behind alone.
    me->EndSkill();
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(me->IsSkillCameraAnimation());
    // The camera is a global, so it is taken away again before the next test.
    g_spMainCamera = nullptr;
}

TEST_F(SkillCamera, AShortEventStartsNothing) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 43;
    e.PushFloat(1.0f);
    e.WriteString("Cam_Skill_01");  // the directing byte and loop value are missing
    me->ActionBufferProcess(e);
    // The option is on and the name is long enough, so it is the missing values that keep the
    // direction from starting.
    EXPECT_EQ(EventDirectionManager::GetInstance().GetKind(), EventDirectionManager::eKind_None);
}

// A screen-blur event (kind 15) of the first byte and duration.
struct ScreenBlur {
    // The entry itself carries only the duration. The first byte travels in a trigger registered
    // in the table, and the entry holds the handle to it.
    ScreenBlur(std::uint8_t first, float seconds) {
        entry.Reset();
        entry.byKind = 15;
        entry.PushFloat(seconds);
        QueuedActionTrigger blur;
        blur.iKind = first;
        blur.fDuration = seconds;
        entry.dwTrigger = ActionTriggerTable::GetInstance().Register(blur);
    }
    // The trigger is given back together with the event, so the entry must not be processed after
    // this object is gone.
    ~ScreenBlur() { ActionTriggerTable::GetInstance().Release(entry.dwTrigger); }
    // A copy would hold the same handle, and the two destructors would release it twice.
    ScreenBlur(const ScreenBlur&) = delete;
    ScreenBlur& operator=(const ScreenBlur&) = delete;
    tagACTION_BUFFER entry;
};

TEST_F(SkillCamera, TheScreenBlurGivesThePlayerItsMotionBlur) {
    ScreenBlur blur(2, 0.4f);
    me->ActionBufferProcess(blur.entry);
    EXPECT_TRUE(VGamePlugInSceneManager::GetInstance().HasMotionBlur(me->GetID()));
    // The scene manager keeps the blur under the player's id beyond this test, so it is removed by
    // hand.
    VGamePlugInSceneManager::GetInstance().RemoveMotionBlurMover(me->GetID());
}

TEST_F(SkillCamera, TheScreenBlurOfFirstByteOneIsARadialBlurForItsDuration) {
    AppearanceJournal::Enable(true);
    // The journal is shared, so earlier lines are dropped: the checks below compare the complete
    // list of matching lines.
    AppearanceJournal::Clear();
    ScreenBlur blur(1, 0.6f);
    me->ActionBufferProcess(blur.entry);
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    EXPECT_TRUE(scene.IsRadialBlurShown());
    EXPECT_FLOAT_EQ(scene.GetRadialBlurMaxTime(), 0.6f);
    // The first byte chooses one blur or the other: 1 shows the radial blur and gives the player
    // no motion blur.
    EXPECT_FALSE(scene.HasMotionBlur(me->GetID()));
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("SetRadialBlurMaxTime"),
              std::vector<std::string>{"SetRadialBlurMaxTime 0.6"});
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ShowRadialBlur"), std::vector<std::string>{"ShowRadialBlur 1"});
    // The radial blur belongs to the shared scene manager and would otherwise stay shown after the
    // test.
    scene.ShowRadialBlur(false);
    // A duration that is no number is no time.
    scene.SetRadialBlurMaxTime(std::nanf(""));
    // NaN compares equal to nothing, so this passes only if a real 0 was stored in place of the
    // 0.6 from before.
    EXPECT_FLOAT_EQ(scene.GetRadialBlurMaxTime(), 0.0f);
    AppearanceJournal::Enable(false);
}

}  // namespace
}  // namespace regtest
