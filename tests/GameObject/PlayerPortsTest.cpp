// The players' and the options' ports filled as the client's start-up fills
// them (the interaction manager, the option manager, the registry's walk of
// its characters, the force manager) instead of the fixture's recording
// fakes: another player joins the pick ray, the own circle's names show, an
// option change reaches every character once, the other players' effects
// follow maze kind 10, and a player the server reported gone while it still
// stands goes on the local player's zombie list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Combat/InterActionManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/CForceMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Network/Records/RankingRecords.h"
#include "PlayerFixture.h"

namespace regtest {
namespace {

class PlayerPorts : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        COptionManager::GetInstance() = COptionManager();
        SystemOption::GetInstance().Reset();
        CForceMgr::GetInstance().Clear();
        OptionNeighbours& options = GetOptionNeighbours();
        options.objects = &m_registry->GetOptionObjects();
        options.force = &CForceMgr::GetInstance();
    }
    void TearDown() override {
        GetOptionNeighbours() = {};
        CForceMgr::GetInstance().Clear();
        InterActionManager::GetInstance().DeInit();
        COptionManager::GetInstance() = COptionManager();
        SystemOption::GetInstance().Reset();
        g_bInMaze = 0;
        PlayerTest::TearDown();
    }
    // The other player's particle level.
    static int ParticleLevel(CPlayer& player) {
        auto* particles = static_cast<VCharacterParticleComponent*>(
            player.GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
        return particles ? particles->GetVisibleLevel() : -1;
    }
    // The entities the plug-in took a shadow change for, in order.
    static std::vector<const VisBaseEntity_cl*> ShadowChanges(std::string_view name) {
        std::vector<const VisBaseEntity_cl*> entities;
        for (const SystemOption::Call& call : SystemOption::GetInstance().GetJournal())
            if (call.name == name) entities.push_back(call.entity);
        return entities;
    }
};

TEST_F(PlayerPorts, AnotherPlayerJoinsThePickRayAndLeavesItTheLocalPlayerNeverDoes) {
    InterActionManager& manager = InterActionManager::GetInstance();
    manager.Init();
    manager.Reset();
    GetPlayerNeighbours().interaction = &manager;
    CMyPlayer* me = AddMyPlayer(1);
    me->InitialPlayerInfo(1, kClass * 1000, "Me", true);
    CPlayer* other = NewPlayer(7);  // at (10, 20, 0), the capsule of its class
    ASSERT_NE(other, nullptr);
    const VisEntityCollection_cl* players = manager.GetKindCollection(InterActionManager::KIND_PLAYER);
    ASSERT_NE(players, nullptr);
    EXPECT_TRUE(players->Contains(other));
    EXPECT_FALSE(players->Contains(me));

    // A ray across the other player at chest height hits its capsule's box.
    float distance = 0.0f;
    EXPECT_EQ(manager.TraceObject(hkvVec3(10, -500, 90), hkvVec3(10, 500, 90), distance), other);
    EXPECT_NEAR(distance, 490.0f, 0.5f);  // y from -500 to the box's face at 20 - 30
    EXPECT_EQ(manager.TraceObject(hkvVec3(500, -500, 90), hkvVec3(500, 500, 90), distance), nullptr);
    EXPECT_EQ(distance, -1.0f);

    ASSERT_TRUE(m_registry->DestroyPlayer(7));
    EXPECT_FALSE(players->Contains(other));
    EXPECT_EQ(manager.TraceObject(hkvVec3(10, -500, 90), hkvVec3(10, 500, 90), distance), nullptr);
}

TEST_F(PlayerPorts, TheOwnCirclesNamesAreTheLocalPlayersAndTheForcesNotAStrangers) {
    AddMyPlayer(1);
    NewPlayer(7);
    NewPlayer(8);
    STPartyMemberInfo member;
    member.characterId = 8;
    member.name = L"Rin";
    CForceMgr::GetInstance().AddMember(member, false);
    COptionManager& options = COptionManager::GetInstance();
    options.m_Game.characterNameShow = 1;
    options.m_Game.chattingBubbleShow = 1;
    EXPECT_TRUE(options.IsCharacterNameShownFor(1));
    EXPECT_TRUE(options.IsCharacterNameShownFor(8));
    EXPECT_FALSE(options.IsCharacterNameShownFor(7));
    EXPECT_TRUE(options.IsChatBubbleShownFor(1));
    EXPECT_FALSE(options.IsChatBubbleShownFor(7));
    options.m_Game.characterNameShow = 2;
    EXPECT_FALSE(options.IsCharacterNameShownFor(1));
}

TEST_F(PlayerPorts, AShadowChangeReachesEachCharacterOnceTheLocalPlayerFirst) {
    GetPlayerNeighbours().options = &COptionManager::GetInstance();
    LoadSpawnRows();
    CMyPlayer* me = AddMyPlayer(1);
    CPlayer* other = NewPlayer(7);
    auto* monster = Add<CMonster>("CMonster", 20);
    auto* npc = Add<CNpc>("CNpc", 30);
    // The local player is in the player map too: it is visited once.
    ASSERT_EQ(m_registry->GetPlayer(1, false), me);
    SystemOption::GetInstance().ClearJournal();
    COptionManager::GetInstance().SetShadowType(1, true);
    const std::vector<const VisBaseEntity_cl*> removed = ShadowChanges("_getRemoveShadowExpression");
    ASSERT_EQ(removed.size(), 4u);
    EXPECT_EQ(removed.front(), me);
    for (const VisBaseEntity_cl* character : {static_cast<const VisBaseEntity_cl*>(other),
                                              static_cast<const VisBaseEntity_cl*>(monster),
                                              static_cast<const VisBaseEntity_cl*>(npc)})
        EXPECT_EQ(std::count(removed.begin(), removed.end(), character), 1);
    // A player made after the change takes it at once.
    SystemOption::GetInstance().ClearJournal();
    CPlayer* later = NewPlayer(9);
    EXPECT_EQ(ShadowChanges("_getRemoveShadowExpression"), (std::vector<const VisBaseEntity_cl*>{later}));
    EXPECT_TRUE(ShadowChanges("_getAddShadowExpression").empty());
}

TEST_F(PlayerPorts, OtherPlayersShowTheirEffectsInMazeKindTenAndByTheOptionElsewhere) {
    GetPlayerNeighbours().options = &COptionManager::GetInstance();
    COptionManager::GetInstance().m_Graphic.showOtherPlayerEffect = false;
    CMyPlayer* me = AddMyPlayer(1);
    CPlayer* other = NewPlayer(7);
    ASSERT_EQ(ParticleLevel(*other), 1);  // made with reduced effects
    g_bInMaze = 1;
    g_nCurrentMazeKind = 10;
    me->SceneChanged();
    EXPECT_EQ(ParticleLevel(*other), 0);
    CPlayer* inside = NewPlayer(8);
    EXPECT_EQ(ParticleLevel(*inside), 0);  // made in the maze with all effects
    g_nCurrentMazeKind = 5;
    me->SceneChanged();
    EXPECT_EQ(ParticleLevel(*other), 1);
    // With the option on, leaving kind 10 keeps them.
    COptionManager::GetInstance().m_Graphic.showOtherPlayerEffect = true;
    g_nCurrentMazeKind = 10;
    me->SceneChanged();
    g_nCurrentMazeKind = 5;
    me->SceneChanged();
    EXPECT_EQ(ParticleLevel(*other), 0);
}

TEST_F(PlayerPorts, APlayerReportedGoneButStillStandingBecomesAZombieAtItsNextCheck) {
    CMyPlayer* me = AddMyPlayer(1);
    CPlayer* gone = NewPlayer(7);
    CPlayer* staying = NewPlayer(8);
    for (CPlayer* player : {gone, staying}) player->SetCreateStepRun(true);
    me->AddDepartedPlayer(7);
    Clock(10.0f, 0.5f);
    gone->ThinkFunction();
    staying->ThinkFunction();
    EXPECT_FALSE(me->IsInZombieList(7));  // the check runs once a second
    gone->ThinkFunction();
    staying->ThinkFunction();
    EXPECT_TRUE(me->IsInZombieList(7));
    EXPECT_FALSE(me->IsInZombieList(8));
    // A player the creation steps have not reached is not checked.
    CPlayer* building = NewPlayer(9);
    building->SetCreateStepRun(false);
    me->AddDepartedPlayer(9);
    for (int i = 0; i < 3; ++i) building->ThinkFunction();
    EXPECT_FALSE(me->IsInZombieList(9));
}

}  // namespace
}  // namespace regtest
