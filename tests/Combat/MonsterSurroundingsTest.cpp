// What a monster's combat does around it: the combat notice its damage frame
// raises for the situation music, the continuous-melee registration of the
// first test client, the physics body and the rim light at death, the head's
// look-at, and the in-game panel parts its presentation reaches.
#include <set>

#include "Camera/GameDirector.h"
#include "Combat/SkillDamage.h"
#include "Engine/VisFile.h"
#include "Engine/VisMessage.h"
#include "GameObject/Mover/CombatNotice.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "JudgmentFixture.h"
#include "Physics/vHavokRigidBody.h"
#include "Scene/CircumstancesHandler.h"
#include "System/General.h"
#include "System/ResourceManagers.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGameMonsterPresentation.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIManager.h"

namespace judgetest {
namespace {

// Runs a monster through damage frames, attack events, death and removal and checks what reaches
// the objects around it. The fixture writes an action file with four judgments, lets the monster's
// trigger component load it, and drives hits through DamageFrame, which fills the target list and
// applies the frame. Results are read back from a recording notice, the players hit, the scene
// manager and the HUD parts of a panel. Much of this is reached through globals and singletons, so
// a test that installs something there takes it out again before its own objects go.
constexpr std::uint16_t kMelee = 1;      // continuous melee values set
constexpr std::uint16_t kHalfMelee = 2;  // only one of them
constexpr std::uint16_t kRanged = 3;     // a judgment kind other than 0
constexpr std::uint16_t kGrab = 4;       // judgment kind 7 with its grab block

// Receives what the monster raises through g_pCombatNotice and keeps the calls in order, so a test
// can tell one notice from two and see which mover and kind were reported.
class RecordingNotice : public ICombatNotice {
public:
    void OnCombat(CMoverEx* mover, int kind) override { calls.push_back({mover, kind}); }
    std::vector<std::pair<CMoverEx*, int>> calls;
};

// Membership comes from the id set alone. The other questions are answered with false, so a player
// counts as an ally here through the party and in no other way.
class Party : public IPlayerCommunity {
public:
    bool IsPartyMember(std::uint32_t id) override { return members.count(id) != 0; }
    void RefreshPartyUI() override {}
    bool IsForceMember(std::uint32_t) override { return false; }
    void UpdateMyForceMemberInfo() override {}
    void AddForceMemberFlags(std::uint32_t, std::uint32_t) override {}
    bool IsLeagueMember(std::uint32_t) override { return false; }
    bool IsVersusMode() override { return false; }
    bool IsFriend(std::uint32_t) override { return false; }
    std::set<std::uint32_t> members;
};

// The two members that globals point at, notice and party, live in the fixture itself. Set-up
// installs them after its asserts and teardown clears them first, so no global outlives what it
// points to.
class MonsterSurroundings : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        // The file has to be on disk, and its directory known to VisFile_cl, before the trigger
        // component below is built from a path relative to that directory.
        WriteActionData();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        monster = AddMonster(20, {0, 0, 0});
        monster->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Melee"));
        // Shows that the file was found and read. A null here would turn later comparisons with
        // GetAttackEvent into null checks. Because the assert is fatal in set-up, the test body
        // does not run when it fails.
        ASSERT_NE(monster->GetAttackEvent(kMelee), nullptr);
        g_pCombatNotice = &notice;
        GetPlayerNeighbours().community = &party;
        CMoverEx::s_byContinuousMelee = 1;
    }
    void TearDown() override {
        g_pCombatNotice = nullptr;
        GetPlayerNeighbours().community = nullptr;
        CMoverEx::s_byContinuousMelee = 0;
        list.Clear();
        // These are the triggers the file was written from, one entry per NewActionTrigger call,
        // hence one Release each. The monster works with the copies it loaded.
        for (ActionTrigger* t : made) t->Release();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        JudgmentTest::TearDown();
    }
    // The downcast relies on kind 3 producing an AttackJudgmentTrigger. The trigger is also noted
    // in made, which is what gets it released in teardown.
    AttackJudgmentTrigger* Judgment(std::uint16_t id) {
        ActionTrigger* t = NewActionTrigger(3);
        t->m_wID = id;
        made.push_back(t);
        return static_cast<AttackJudgmentTrigger*>(t);
    }
    // Puts the four judgments into one action. Their order in the list must match the attack
    // constants: loading numbers judgments by position, so the first becomes attack 1 and the
    // fourth attack 4.
    void WriteActionData() {
        AttackJudgmentTrigger* melee = Judgment(kMelee);
        melee->value148 = 0.5f;
        melee->value149 = 2.0f;
        AttackJudgmentTrigger* half = Judgment(kHalfMelee);
        // value149 keeps its default here, which leaves this judgment with one of the two values
        // that continuous melee needs.
        half->value148 = 0.5f;
        AttackJudgmentTrigger* ranged = Judgment(kRanged);
        // Both values equal those of the melee judgment, so the judgment kind is the one
        // difference that can keep it from being registered.
        ranged->judgmentKind = JUDGE_PROJECTILE;
        ranged->value148 = 0.5f;
        ranged->value149 = 2.0f;
        AttackJudgmentTrigger* grab = Judgment(kGrab);
        grab->judgmentKind = JUDGE_MELEE_IGNORE_DEF3;
        std::snprintf(grab->boneName, sizeof(grab->boneName), "%s", "Bip01_R_Hand");
        // This offset is what the grab test later finds as the victim's x position, 15, on top of
        // the bone's own place.
        grab->value108 = 15.0f;
        grab->value116 = 90.0f;
        VAnimationInfo actions[1];
        actions[0].name = "Skill_Melee";
        actions[0].triggers = {melee, half, ranged, grab};
        qmtest::WriteFile(m_data / "Character/ActionData/Melee.adf", WriteActionFile(257, {}, actions));
    }
    // The monster's damage frame over the given targets.
    void DamageFrame(std::vector<std::uint32_t> targets, std::uint16_t attack = kMelee) {
        // Slots past the new count keep the ids of earlier frames. After a frame on {kMe, kMe}, a
        // frame with one target still has kMe in slot 1, so the count passed below is what ends
        // the frame's targets.
        for (std::size_t i = 0; i < targets.size(); ++i) list.SetAttackTarget(static_cast<int>(i), targets[i], 1, 0);
        monster->ApplySkillDamageFrame(5000, attack, static_cast<int>(targets.size()), monster->GetPosition(), 0.0f);
    }

    qmtest::TempDir m_data;
    std::vector<ActionTrigger*> made;
    CMonster* monster = nullptr;
    RecordingNotice notice;
    Party party;
};

// The rows separate the two conditions for a party member. The far player is in the party but too
// distant, while the stranger stands 10 units away but is not in the party; neither may raise a
// notice.
TEST_F(MonsterSurroundings, ADamageFrameOnTheLocalPlayerOrANearPartyMemberRaisesOneCombatNotice) {
    // The monster stands at the origin, so the y values are the distances. 2999 and 3001 bracket
    // the range limit from both sides.
    CPlayer* near = AddPlayer(30, {0, 2999, 0});
    CPlayer* far = AddPlayer(31, {0, 3001, 0});
    CPlayer* stranger = AddPlayer(32, {0, 10, 0});
    CMonster* other = AddMonster(33, {0, 10, 0});
    party.members = {30, 31};
    const struct {
        const char* name;
        std::vector<std::uint32_t> targets;
        std::size_t notices;
    } cases[] = {
        {"the local player, twice in one frame: one notice", {kMe, kMe}, 1},
        {"a party member 2999 units away", {near->GetID()}, 1},
        {"a party member 3001 units away", {far->GetID()}, 0},
        {"a player outside the party", {stranger->GetID()}, 0},
        {"a monster", {other->GetID()}, 0},
        {"no target", {}, 0},
    };
    for (const auto& c : cases) {
        notice.calls.clear();
        DamageFrame(c.targets);
        EXPECT_EQ(notice.calls.size(), c.notices) << c.name;
        // A failed count check does not end the test, so the list may be empty here and must not
        // be indexed.
        if (!notice.calls.empty()) {
            EXPECT_EQ(notice.calls[0].first, monster) << c.name;
            EXPECT_EQ(notice.calls[0].second, 2) << c.name;
        }
    }
}

// A grab judgment pins the first player it hits to the monster's bone with
// the judgment's offset and rotation; the monster then holds its grab
// target, so a second grab frame takes nobody else.
TEST_F(MonsterSurroundings, AGrabJudgmentHoldsThePlayerItHitsAtTheMonstersBone) {
    // The bone sits 100 units above the monster's origin and has the name stored in the grab
    // judgment. It must exist before the grab frame that refers to it.
    monster->GetSkeleton().AddBone("Bip01_R_Hand", {0, 0, 100});
    CPlayer* victim = AddPlayer(40, {0, 50, 0});
    victim->GetSkeleton().AddBone("Root", {});
    CPlayer* second = AddPlayer(41, {0, 60, 0});
    second->GetSkeleton().AddBone("Root", {});
    DamageFrame({40}, kGrab);
    EXPECT_EQ(victim->GetHoldState(), CMoverEx::HOLD_AT_BONE);
    EXPECT_EQ(victim->GetHolderID(), monster->GetID());
    EXPECT_EQ(victim->GetHoldBone(), "Bip01_R_Hand");
    EXPECT_EQ(victim->GetGrabTrigger(), monster->GetAttackEvent(kGrab));
    EXPECT_EQ(monster->GetGrabTarget(), 40u);
    // The frame sets up the hold; this call places the victim. From (0, 50, 0) it moves to x 15,
    // the judgment's offset, and z 100, the height of the bone.
    victim->UpdateHold();
    EXPECT_NEAR(victim->GetPosition().x, 15.0f, 1e-3f);
    EXPECT_NEAR(victim->GetPosition().z, 100.0f, 1e-3f);
    // The monster still holds player 40 from the first frame, so this hit must leave the second
    // player free.
    DamageFrame({41}, kGrab);
    EXPECT_EQ(second->GetHoldState(), CMoverEx::HOLD_FREE);
    // A melee judgment holds nobody.
    DamageFrame({41});
    EXPECT_EQ(second->GetHoldState(), CMoverEx::HOLD_FREE);
}

TEST_F(MonsterSurroundings, TheSituationHandlerTakesTheNoticeWhileItLives) {
    // A handler takes the port when it is empty. With the fixture's recorder still installed,
    // neither handler below would be the listener.
    g_pCombatNotice = nullptr;
    {
        CircumstancesHandler handler;
        EXPECT_EQ(g_pCombatNotice, &handler);
        // Locals are destroyed in reverse order, so this handler goes first, while the port
        // belongs to the other one. The port is checked for null after both are gone.
        CircumstancesHandler second;
        EXPECT_EQ(g_pCombatNotice, &handler) << "the first handler keeps the port";
        // One frame on the local player is enough to lift the listening handler to its maximum
        // intensity, and the handler without the port stays at zero.
        DamageFrame({kMe});
        EXPECT_FLOAT_EQ(handler.GetIntensity2(), CircumstancesHandler::kMaxIntensity);
        EXPECT_FLOAT_EQ(second.GetIntensity2(), 0.0f);
    }
    EXPECT_EQ(g_pCombatNotice, nullptr);
    DamageFrame({kMe});  // nobody listens: nothing happens
}

// The first row meets every condition and each later row breaks one of them: the client number,
// the switch, the second value or the judgment kind.
TEST_F(MonsterSurroundings, OnlyTheFirstTestClientRegistersContinuousMeleeOnce) {
    const struct {
        const char* name;
        int testClient;
        std::uint8_t meleeSwitch;
        std::uint16_t attack;
        int registered;
    } cases[] = {
        {"test client 1, both values", 1, 1, kMelee, 1},
        {"test client 2", 2, 1, kMelee, 0},
        {"the switch off", 1, 0, kMelee, 0},
        {"one value only", 1, 1, kHalfMelee, 0},
        {"a projectile judgment", 1, 1, kRanged, 0},
    };
    monster->m_bAiActive = true;
    monster->SetCurSkillTableIdx(5000);
    for (const auto& c : cases) {
        // Registrations stay on the monster between rows. Without this, the one made by the first
        // row would still be counted in the rows that expect zero.
        monster->ClearContinuousMelee();
        CGeneral::GetInstance().m_iTestClient = c.testClient;
        CMoverEx::s_byContinuousMelee = c.meleeSwitch;
        // The same event is processed twice on purpose: the second pass must find the trigger
        // already registered, so the first row ends with a count of 1 and not 2.
        monster->ProcessAttackEvent(c.attack);
        monster->ProcessAttackEvent(c.attack);
        EXPECT_EQ(monster->GetContinuousMeleeCount(), c.registered) << c.name;
        EXPECT_EQ(monster->GetContinuousMelee(monster->GetAttackEvent(c.attack)), c.registered == 1) << c.name;
    }
}

TEST_F(MonsterSurroundings, DestructionStopsTheBodyAndDeathTakesTheRimLight) {
    auto body = std::make_shared<vHavokRigidBody>();
    monster->SetRigidBody(body);
    auto* destruction = new VDestructionComponent();
    monster->AddComponent(destruction);
    auto* triggers = static_cast<AnimationTriggerDetectorComponent*>(
        monster->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    const hkvVec3 direction(0, 1, 0);
    const float strength = 15.0f;
    // The message carries its parameters as addresses cast to integers. Both locals must therefore
    // stay alive during the call, and their types must match what the receiver reads through those
    // addresses.
    monster->MessageFunction(5, reinterpret_cast<std::intptr_t>(&direction), reinterpret_cast<std::intptr_t>(&strength));
    EXPECT_FALSE(body->IsActive());
    ASSERT_EQ(triggers->GetNamedEvents().size(), 1u);
    EXPECT_EQ(triggers->GetNamedEvents()[0].first, "Destruction");
    // Without its parameters the message changes nothing.
    monster->MessageFunction(5, 0, 0);
    // The first message accounts for the one switch of the body. A count of 2 would mean that the
    // message with zero parameters had switched it again.
    EXPECT_EQ(body->GetSwitchCount(), 1);

    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.AddCustomRimLightingMover(monster->GetID(), {1.0f, 2.0f, 3.0f, 4.0f});
    // Mover 99 is a control entry: it shows that the death takes out the monster's own light and
    // leaves the others in place.
    scene.AddCustomRimLightingMover(99, {1.0f, 2.0f, 3.0f, 4.0f});
    monster->SetHP(0);
    monster->RealDie(0);
    VGamePlugInSceneManager::RimLight rim;
    EXPECT_FALSE(scene.BackupPostProcessCustomRimLightingMover(monster->GetID(), rim));
    EXPECT_TRUE(scene.BackupPostProcessCustomRimLightingMover(99, rim));
    // The scene manager is a singleton and mover 99 does not die here, so its entry would
    // otherwise stay for later tests.
    scene.RemoveCustomRimLightingMover(99);
}

TEST_F(MonsterSurroundings, PresentationReachesThePanelsParts) {
    VSmartPtr<InGamePanel_cl> panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
    auto* hud = new HeadUpDisplay_cl;
    auto* target = new TargetUI_cl;
    // The parts are created with plain new and handed to the panel by window index. The test keeps
    // the raw pointers to look inside them and does not delete them.
    ASSERT_TRUE(panel->SetInGameUI(HeadUpDisplay_cl::kWindowIndex, hud));
    ASSERT_TRUE(panel->SetInGameUI(TargetUI_cl::kWindowIndex, target));
    InGameMonsterPresentation& shown = InGameMonsterPresentation::GetInstance();
    // Without the in-game panel registered nothing is shown.
    shown.CreateMonsterTarget(20);
    EXPECT_FALSE(hud->HasMonsterTarget(20));

    UIManager::RegisterPanel(InGamePanel_cl::kClassName, panel.GetPtr());
    // This time is set for the removal check further down, which expects the target's slot to be
    // stamped with 12.5.
    m_pTimer->SetTime(12.5f);
    shown.CreateMonsterTarget(20);
    // A countdown's first time makes a timer bar, the next renews it.
    AddMonster(22, {0, 10, 0});
    shown.ShowMonsterRemainTime(22, 61.0f);
    // Renewing overwrites the seconds, 61 to 59, in the existing entry. The list therefore holds
    // two entries: monster 20 first, then the timer of monster 22 at index 1.
    shown.ShowMonsterRemainTime(22, 59.0f);
    EXPECT_TRUE(hud->HasMonsterTarget(20));
    ASSERT_EQ(hud->GetMonsterTargets().size(), 2u);
    EXPECT_TRUE(hud->GetMonsterTargets()[1].timer);
    EXPECT_FLOAT_EQ(hud->GetMonsterTargets()[1].seconds, 59.0f);
    shown.RemoveMonsterTarget(20);
    EXPECT_FALSE(hud->HasMonsterTarget(20));
    // A removed object the frame shows is stamped with the time.
    CPlayer* foe = AddPlayer(21, {0, 300, 0});
    foe->SetNation(2);
    target->SetTarget(foe, true);
    ASSERT_TRUE(target->IsShowingTarget(21));
    shown.OnTargetRemoved(21);
    EXPECT_TRUE(target->GetSlot(2).removed);
    EXPECT_FLOAT_EQ(target->GetSlot(2).removalTime, 12.5f);
    // The quest marker over the monster: on the HUD's registry once its
    // callbacks are registered, made once, its type the latest.
    shown.ShowPortalDisplay(20, 2, 230.0f);
    EXPECT_EQ(hud->FindMonsterMarker(20), nullptr) << "nothing is made before the callbacks";
    hud->RegisterCallbacks();
    shown.ShowPortalDisplay(20, 2, 230.0f);
    // The second request changes the type from 2 to 3, but its height of 999 is ignored because
    // the marker already exists with the 230 it was made with.
    shown.ShowPortalDisplay(20, 3, 999.0f);
    const MonsterHeadUpDisplay* marker = hud->FindMonsterMarker(20);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetMarkerType(), 3);
    EXPECT_EQ(marker->GetMarkerData().markerType, 3);
    EXPECT_EQ(marker->GetMarkerData().objectId, 20u);
    EXPECT_FLOAT_EQ(marker->GetHeightOffset(), 230.0f) << "made once, above the monster";
    EXPECT_TRUE(marker->IsShown());
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 1u);
    EXPECT_EQ(EntityHeadUpDisplayMgr::GetInstance().GetQueuedCount(EntityHeadUpDisplay::kKindTargetMarker), 1u)
        << "one marker redraw queued";
    // The death reaches the director; a monster not of the boss kind is not
    // staged.
    GameDirector director;
    director.RegisterCallbacks();
    shown.RaiseMonsterDeath(20);
    EXPECT_EQ(director.GetQueuedCount(), 0u);
    director.DeregisterCallbacks();
    VisMessage_cl::ClearPrinted();
    shown.PrintText(10.0f, 20.0f, "AI_STATE_IDLE");
    ASSERT_EQ(VisMessage_cl::GetPrinted().size(), 1u);
    EXPECT_EQ(VisMessage_cl::GetPrinted()[0].text, "AI_STATE_IDLE");
    // The panel registry is static and outlives this test, so the name is freed before the smart
    // pointer that keeps the panel goes out of scope.
    UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
    EntityHeadUpDisplayMgr::GetInstance().Release();
}

// The quest marker over a monster goes from the HUD's list with the
// monster's death, and with the registry's removal of a monster that leaves
// without dying; a monster removed mid boss directing leaves its depth effect.
TEST_F(MonsterSurroundings, TheQuestMarkerGoesWithTheMonster) {
    VSmartPtr<InGamePanel_cl> panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
    auto* hud = new HeadUpDisplay_cl;
    ASSERT_TRUE(panel->SetInGameUI(HeadUpDisplay_cl::kWindowIndex, hud));
    UIManager::RegisterPanel(InGamePanel_cl::kClassName, panel.GetPtr());
    hud->RegisterCallbacks();
    InGameMonsterPresentation& shown = InGameMonsterPresentation::GetInstance();
    // The presentation pointer is global. The one found here is remembered and put back at the
    // end, so later tests see what they started with.
    IMonsterPresentation* const installed = g_pMonsterPresentation;
    g_pMonsterPresentation = &shown;
    CMonster* leaving = AddMonster(22, {0, 10, 0});
    shown.ShowPortalDisplay(20, 2, 230.0f);
    shown.ShowPortalDisplay(22, 2, 230.0f);
    ASSERT_EQ(hud->GetOverheadDisplayCount(), 2u);

    monster->SetHP(0);
    monster->RealDie(0);
    EXPECT_EQ(hud->FindMonsterMarker(20), nullptr) << "the dying monster's marker goes";
    EXPECT_NE(hud->FindMonsterMarker(22), nullptr) << "another monster's stays";

    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.ShowBossDeathDirection(true);
    scene.AddBossDepthDirection(22u);
    // The local player is added as a control: after monster 22 is removed, the depth list must
    // still hold this id and nothing else.
    scene.AddBossDepthDirection(kMe);
    leaving->SetBossDeathDirectingState(true, 3.0f);
    // Monster 22 leaves without passing through RealDie, so its marker and its directing state
    // have to be cleared by the registry's removal itself.
    ASSERT_TRUE(m_registry->DestroyMonster(22));
    EXPECT_EQ(hud->FindMonsterMarker(22), nullptr);
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 0u);
    EXPECT_EQ(scene.GetBossDepthMovers(), std::vector<std::uint32_t>{kMe});
    EXPECT_FALSE(leaving->IsBossDeathDirecting());
    scene.ShowBossDeathDirection(false);
    g_pMonsterPresentation = installed;
    UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
    EntityHeadUpDisplayMgr::GetInstance().Release();
}

// The hit-effect budget of particle option 1 is 3 or 4: the targets at
// indexes 0 to the budget of a frame get their effects, the rest none, and a
// frame less than 0.1 s after the last one shows none at all.
TEST_F(MonsterSurroundings, HitEffectsReachTheBudgetPlusOneTargetsAndWaitATenthOfASecond) {
    SystemOption::GetInstance().SetParticleVisibility(1);
    std::vector<std::uint32_t> ids;
    std::vector<CMonster*> targets;
    // Seven targets, ids 40 to 46, are more than the five that can get effects at the larger
    // budget, so at least two are left over to show the cut.
    for (std::uint32_t id = 40; id < 47; ++id) {
        targets.push_back(AddMonster(id, {0, 10, 0}));
        ids.push_back(id);
    }
    // The count of targets with effects, which must lead the frame.
    const auto leading = [&] {
        // Counts the run of targets with effects from index 0, then checks that none follows after
        // the gap. With a budget of 3 the run is 4 long and indexes 4 to 6 must be without.
        std::size_t n = 0;
        while (n < targets.size() && targets[n]->WasLastReactionForced()) ++n;
        for (std::size_t i = n; i < targets.size(); ++i) EXPECT_FALSE(targets[i]->WasLastReactionForced()) << i;
        return n;
    };
    m_pTimer->SetTime(1.0f);
    DamageFrame(ids);
    const std::size_t first = leading();
    EXPECT_TRUE(first == 4 || first == 5) << first;
    // Only 0.05 s have passed. A result of zero also shows that the targets marked by the first
    // frame lose their mark when the next frame hits them.
    m_pTimer->SetTime(1.05f);
    DamageFrame(ids);
    EXPECT_EQ(leading(), 0u);
    // This is 0.1 s after the frame that showed effects but 0.05 s after the suppressed one.
    // Effects are expected again, so a suppressed frame must not restart the wait.
    m_pTimer->SetTime(1.1f);
    DamageFrame(ids);
    const std::size_t again = leading();
    EXPECT_TRUE(again == 4 || again == 5) << again;
    // The option object is a singleton, so the particle setting would carry over into other tests.
    SystemOption::GetInstance().Reset();
}

}  // namespace
}  // namespace judgetest
