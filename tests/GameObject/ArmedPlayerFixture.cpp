/*
 * Builds an armed local player on top of the wire fixture and takes it down again. Arm writes an
 * action file into a temporary directory, makes that directory and the resource managers known,
 * and only then attaches the detector that names the file. RunAnswered drives the frames and
 * clears the pending skill after each, and SkillsSent reads back what was requested meanwhile. The
 * maze flag, the pending skill, the skill list and the managers are shared by the whole process,
 * so TearDown has to reset them for the next test.
 */
#include "ArmedPlayerFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "Combat/CMySkillList.h"
#include "Engine/VisFile.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"
#include "System/ResourceManagers.h"

namespace regtest {

void ArmedPlayerTest::SetUp() {
    MyPlayerWireTest::SetUp();
    m_world.mapType = 0;
    g_bInMaze = true;
    CMyPlayer::SetPendingSkill(0);
}

void ArmedPlayerTest::TearDown() {
    if (auto* own = me->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
        me->RemoveComponent(own);
    UnregisterGameResourceManagers();
    VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
    // The slot holds a pointer to m_weapon, a member of this fixture, so it is emptied before that
    // member goes away.
    me->GetEquip()->SetEquipItem(0, nullptr);
    CMySkillList::GetInstance().Clear();
    CMyPlayer::SetPendingSkill(0);
    g_bInMaze = false;
    MyPlayerWireTest::TearDown();
}

void ArmedPlayerTest::Arm(const char* file, std::initializer_list<VAnimationInfo> actions, const char* animations,
                          int playerClass) {
    const std::vector<VAnimationInfo> written(actions);
    qmtest::WriteFile(m_data / (std::string("Character/ActionData/") + file + ".adf"),
                      WriteActionFile(257, {}, written));
    // Copying the actions copied only the trigger pointers, so each trigger is released once here,
    // after the file is written. A test must not use the triggers it passed in afterwards.
    for (const VAnimationInfo& action : written)
        for (ActionTrigger* t : action.triggers) t->Release();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
    RegisterGameResourceManagers();
    me->AddComponent(new AnimationTriggerDetectorComponent((std::string("Character\\ActionData\\") + file).c_str()));
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse(animations), 0);
    me->GetAnimEntity().SetAnimationSet(set);
    me->SetClass(playerClass);
    me->GetEquip()->SetEquipItem(0, &m_weapon);
    me->ChangeBattlePose(true, false);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
}

void ArmedPlayerTest::RunAnswered(float until) {
    // The small margin absorbs rounding in the summed frame times, which could otherwise cause one
    // extra frame at the end.
    while (Time() + 1e-4f < until) {
        Frame();
        // Clearing the pending skill plays the part of the server's answer.
        CMyPlayer::SetPendingSkill(0);
    }
}

std::vector<std::uint32_t> ArmedPlayerTest::SkillsSent() {
    std::vector<std::uint32_t> skills;
    for (const Request& r : Requests()) {
        if (r.main != 6) continue;
        XPacket view = r.frame.View();
        skills.push_back(view.Read<std::uint32_t>());
    }
    return skills;
}

VAnimationInfo ExtraInputAction(const char* name, float start, float end, float use) {
    // The new trigger's reference travels inside the returned action; Arm releases it once the
    // file is written.
    ActionTrigger* window = NewActionTrigger(2);
    window->m_fStartTime = start;
    window->m_fEndTime = end;
    TriggerAs<ExtraInputTrigger>(window)->value1 = use;
    VAnimationInfo action;
    action.name = name;
    action.triggers = {window};
    return action;
}

}  // namespace regtest
