// What the local player tells the server of its movement while something
// else moves it: a player a monster's grab holds reports nothing, a player
// the server attached to a pusher reports only where it is carried, ten
// times a second, and a free player walking reports the walk.
// Observed in the requests the socket sent (main 5).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "GameObject/PlaySceneDelivery.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"
#include "System/CKeyboardBuffer.h"
#include "System/ResourceManagers.h"

namespace held_player_move_sync_test {
namespace {

// The action data numbers its attack judgments from 1 in file order.
constexpr std::uint16_t kGrabEvent = 1;
constexpr std::uint32_t kBoar = 20, kPusher = 21;

void KeysToMe(int code, int state) {
    if (CMyPlayer* player = GetMyPlayer()) player->InputProcess(code, state);
}

class HeldPlayerMoveSync : public judgetest::JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        // The boar's action "Skill_Grab" with a grab judgment (kind 7) at
        // its right hand.
        ActionTrigger* t = NewActionTrigger(3);
        auto* grab = static_cast<AttackJudgmentTrigger*>(t);
        grab->judgmentKind = JUDGE_MELEE_IGNORE_DEF3;
        std::snprintf(grab->boneName, sizeof(grab->boneName), "%s", "Bip01_R_Hand");
        VAnimationInfo actions[1];
        actions[0].name = "Skill_Grab";
        actions[0].triggers = {t};
        qmtest::WriteFile(m_data / "Character/ActionData/HeldSyncGrab.adf", WriteActionFile(257, {}, actions));
        m_grab = t;
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        boar = AddMonster(kBoar, {0, 0, 0});
        boar->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\HeldSyncGrab"));
        boar->GetSkeleton().AddBone("Bip01_R_Hand", {0, 0, 100});
        me->GetSkeleton().AddBone("Root", {});
        me->SetPosition(hkvVec3(0, 50, 0));
        // A fight maze entered: the field scheme of movement reports.
        CPacketParser::GetInstance().m_iWorldEntered = 1;
        g_bInMaze = 1;
        g_nCurrentMazeKind = 2;
        me->SetMoveSync(true);
        COptionManager::GetInstance().m_Key.Reset();
        m_keys = std::make_unique<CKeyboardBuffer>();
        g_pKeyboardBuffer = m_keys.get();
        CKeyboardBuffer::SetDispatcher(&KeysToMe);
        Sent().clear();
    }
    void TearDown() override {
        CKeyboardBuffer::SetDispatcher(nullptr);
        g_pKeyboardBuffer = nullptr;
        m_keys.reset();
        COptionManager::GetInstance().m_Key = CKeyOption();
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        Sent().clear();
        if (m_grab) m_grab->Release();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        JudgmentTest::TearDown();
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // The frames of the given time run with the forward key held; the subs
    // of main 5 sent meanwhile.
    std::vector<std::uint8_t> WalkFor(float seconds) {
        Sent().clear();
        const int forward = COptionManager::GetInstance().m_Key.GetKey(CKeyOption::Up) - 127;
        VInputKeyDataObject down(&VInputCallbacks::OnKeyDown, forward);
        VInputCallbacks::OnKeyDown.TriggerCallbacks(&down);
        const float dt = 1.0f / 60.0f;
        for (float t = 0.0f; t < seconds; t += dt) {
            m_fNow += dt;
            m_pTimer->SetTime(m_fNow);
            m_pTimer->SetTimeDifference(dt);
            VisGame_cl::RunEntityPass(dt);
        }
        VInputKeyDataObject up(&VInputCallbacks::OnKeyUp, forward);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&up);
        std::vector<std::uint8_t> subs;
        for (auto [main, sub] : Sent())
            if (main == 5) subs.push_back(sub);
        return subs;
    }
    static std::size_t Count(const std::vector<std::uint8_t>& subs, std::uint8_t sub) {
        return static_cast<std::size_t>(std::count(subs.begin(), subs.end(), sub));
    }

    qmtest::TempDir m_data;
    ActionTrigger* m_grab = nullptr;
    CMonster* boar = nullptr;
    PlayScene scene;
    std::unique_ptr<CKeyboardBuffer> m_keys;
    float m_fNow = 0.0f;
};

TEST_F(HeldPlayerMoveSync, AFreePlayerReportsItsWalk) {
    const std::vector<std::uint8_t> subs = WalkFor(0.5f);
    EXPECT_GE(Count(subs, 1), 1u) << "the move request (5, 1)" << ::testing::PrintToString(subs);
}

// The boar's grab frame takes the player: its walk is reported no more.
TEST_F(HeldPlayerMoveSync, APlayerTheGrabHoldsReportsNoMovement) {
    ASSERT_NE(boar->GetAttackEvent(kGrabEvent), nullptr);
    list.SetAttackTarget(0, kMe, 1, 0);
    boar->ApplySkillDamageFrame(static_cast<int>(skill.key), kGrabEvent, 1, boar->GetPosition(), 0.0f);
    ASSERT_EQ(me->GetHoldState(), CMoverEx::HOLD_AT_BONE);
    EXPECT_TRUE(WalkFor(1.5f).empty());
}

// No hold survives the world change: the player's entry into the new world
// lets go of the grab, and its walk is reported again.
TEST_F(HeldPlayerMoveSync, TheEntryIntoANewWorldLetsGoOfTheGrab) {
    list.SetAttackTarget(0, kMe, 1, 0);
    boar->ApplySkillDamageFrame(static_cast<int>(skill.key), kGrabEvent, 1, boar->GetPosition(), 0.0f);
    ASSERT_EQ(me->GetHoldState(), CMoverEx::HOLD_AT_BONE);
    me->ActivateInWorld();
    EXPECT_EQ(me->GetHoldState(), CMoverEx::HOLD_FREE);
    EXPECT_GE(Count(WalkFor(0.5f), 1), 1u) << "the move request (5, 1)";
}

// The server attaches the player to a pusher (5, 52): a position sync every
// tenth of a second and no move request; detached (5, 53), the walk is
// reported again.
TEST_F(HeldPlayerMoveSync, APlayerAttachedToAPusherReportsOnlyWhereItIsCarried) {
    AddMonster(kPusher, {0, -100, 0});
    XPacket attach(5, 52);
    attach.Write<std::uint32_t>(kPusher);
    attach.Write<std::uint32_t>(kMe);
    for (float v : {0.0f, 1.0f, 0.0f}) attach.Write<float>(v);
    attach.Write<float>(150.0f);
    regtest::DeliverToPlayScene(scene, attach);
    ASSERT_TRUE(me->IsCarried());
    const std::vector<std::uint8_t> carried = WalkFor(0.55f);
    EXPECT_EQ(Count(carried, 1), 0u);
    EXPECT_GE(Count(carried, 34), 4u);
    EXPECT_LE(Count(carried, 34), 5u);
    EXPECT_EQ(Count(carried, 34), carried.size()) << "nothing but position syncs";

    XPacket detach(5, 53);
    detach.Write<std::uint32_t>(kMe);
    regtest::DeliverToPlayScene(scene, detach);
    ASSERT_FALSE(me->IsCarried());
    EXPECT_GE(Count(WalkFor(0.5f), 1), 1u);
}

}  // namespace
}  // namespace held_player_move_sync_test
