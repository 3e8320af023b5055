// Summons made and reused by SummonMonster events, akashic slots, body
// contact between movers and the event boxes a mover collects.
#include <gtest/gtest.h>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

// Makes summons and akashic objects as registry monsters and records the
// calls.
class RecordingSource : public CMoverEx::ISummonSource {
public:
    // New movers come from the callback, so they land in the registry of the running test and can
    // be looked up by id. The first parameter is not used.
    explicit RecordingSource(RegistryTest* test, std::function<CMoverEx*(std::uint32_t, const hkvVec3&)> make)
        : m_make(std::move(make)) {
        (void)test;
    }
    CMoverEx* CreateSummon(int summonId, int classByte, int placement, const hkvVec3& point,
                           CMoverEx* owner) override {
        // The tests compare these texts as a whole and in order, so a change of wording here must
        // be made in the expectations too.
        calls.push_back("create " + std::to_string(summonId) + " placement " + std::to_string(placement));
        (void)classByte, (void)owner;
        // Ids are handed out from 500 upwards, away from the owner's id 10.
        return m_make(nextId++, point);
    }
    void ReRegisterSummon(int summonId, int classByte, CMoverEx* summon, CMoverEx* owner) override {
        (void)classByte, (void)owner;
        calls.push_back("re-register " + std::to_string(summonId) + " " + std::to_string(summon->GetID()));
    }
    // The caller chooses the id here, unlike in CreateSummon, so nextId is left alone.
    CMoverEx* CreateAkashicObject(int akashicId, const hkvVec3& point, std::uint32_t objectId) override {
        calls.push_back("akashic " + std::to_string(akashicId) + " " + std::to_string(objectId));
        return m_make(objectId, point);
    }
    std::vector<std::string> calls;
    std::uint32_t nextId = 500;

private:
    std::function<CMoverEx*(std::uint32_t, const hkvVec3&)> m_make;
};

class Summons : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        m_source = std::make_unique<RecordingSource>(
            this, [this](std::uint32_t id, const hkvVec3& point) { return Add<CMonster>("CMonster", id, point); });
        // The mover class keeps a plain static pointer, while the fixture owns the source.
        CMoverEx::s_pSummonSource = m_source.get();
        // Placed away from the origin, so that an offset mistaken for a world position would show
        // in the results.
        m_owner = Add<CMonster>("CMonster", 10, hkvVec3(100.0f, 200.0f, 0.0f));
    }
    void TearDown() override {
        // Cleared before the fixture and its source are destroyed. Otherwise the static pointer
        // would lead later tests to a dead object.
        CMoverEx::s_pSummonSource = nullptr;
        RegistryTest::TearDown();
    }
    static CMoverEx::SummonEvent Event(int summonId, int placement, hkvVec3 offset = {}) {
        CMoverEx::SummonEvent event;
        event.summonId = summonId;
        event.placement = placement;
        event.offset = offset;
        // Each event asks for a fade to full alpha in half a second. Tests that need the fade
        // finished run UpdateAlphaFades with 1.0 s.
        event.fadeAlpha = 1.0f;
        event.fadeSeconds = 0.5f;
        return event;
    }
    std::unique_ptr<RecordingSource> m_source;
    CMonster* m_owner = nullptr;
};

TEST_F(Summons, PlacementZeroOnlyRefreshesASummonThatExists) {
    // There is no summon 7 yet, and placement 0 does not ask for one, so the source is never
    // called.
    m_owner->ExecuteSummonEvent(Event(7, 0), 0);
    EXPECT_TRUE(m_source->calls.empty());
    EXPECT_TRUE(m_owner->GetSummons().empty());

    m_owner->ExecuteSummonEvent(Event(7, 1), 0);
    ASSERT_EQ(m_owner->GetSummons().size(), 1u);
    CMoverEx* summon = m_registry->GetMoverObject(m_owner->FindSummon(7));
    ASSERT_NE(summon, nullptr);
    // Moved by hand to a place no event would choose, so that an unwanted second placement would
    // be noticed.
    summon->SetPosition(hkvVec3(1.0f, 2.0f, 3.0f));
    CMoverEx::SummonEvent refresh = Event(7, 0);
    refresh.aiOption = 3;
    m_owner->ExecuteSummonEvent(refresh, CMoverEx::SUMMON_LINK_OWNER);
    // Only the first creation is listed: a refresh neither creates a summon nor registers it
    // again.
    EXPECT_EQ(m_source->calls, std::vector<std::string>{"create 7 placement 1"});
    EXPECT_EQ(summon->GetPosition(), hkvVec3(1.0f, 2.0f, 3.0f));  // not moved
    EXPECT_EQ(summon->GetSummonAiOption(), 3);
    EXPECT_EQ(summon->GetOwnerLink(), 0u);  // linking needs a placement
}

TEST_F(Summons, ANewSummonIsPlacedByTheOwnersYawAndHandedOver) {
    m_owner->SetYaw(90.0f);
    // The offset (50, 0) turned by the owner's yaw of 90 degrees becomes (0, 50). Added to the
    // owner's (100, 200) this gives (100, 250).
    CMoverEx::SummonEvent event = Event(7, 2, hkvVec3(50.0f, 0.0f, 0.0f));
    event.followOffset = 1;
    m_owner->ExecuteSummonEvent(event, CMoverEx::SUMMON_TURN_WITH_OWNER | CMoverEx::SUMMON_LINK_OWNER);
    auto* summon = dynamic_cast<CMonster*>(m_registry->GetMoverObject(m_owner->FindSummon(7)));
    ASSERT_NE(summon, nullptr);
    EXPECT_NEAR(summon->GetPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(summon->GetPosition().y, 250.0f, 1e-3f);
    // A new summon starts with collision and its AI switched off.
    EXPECT_FALSE(summon->IsCollisionEnable());
    EXPECT_FALSE(summon->m_bAiActive);
    EXPECT_TRUE(summon->HasLocationFlag(8));
    EXPECT_TRUE(summon->IsTurnWithOwner());
    // The link holds the owner's object id, and 0 stands for no link. Only the link flag together
    // with a placement sets it.
    EXPECT_EQ(summon->GetOwnerLink(), 10u);
    EXPECT_TRUE(summon->IsFollowOwnerOffset());
    // Fading in from nothing, shown at once.
    EXPECT_TRUE(summon->GetAlphaFade().active);
    EXPECT_FLOAT_EQ(summon->GetAlphaFade().to, 1.0f);
    EXPECT_TRUE(summon->IsVisible());

    // The owner turns and moves: the summon turns and keeps its offset.
    m_owner->SetYaw(180.0f);
    // Turning and moving are separate calls: this one passes on the yaw, UpdateSummonPlacement the
    // position.
    m_owner->TurnSummonsWithOwner();
    EXPECT_FLOAT_EQ(summon->GetYaw(), 180.0f);
    m_owner->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    m_owner->UpdateSummonPlacement();
    // The offset turned at the spawn, turned again by the owner's yaw now.
    EXPECT_NEAR(summon->GetPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(summon->GetPosition().y, -50.0f, 1e-3f);
}

TEST_F(Summons, ASecondEventOfTheSameIdMovesAndReRegistersTheFirstSummon) {
    m_owner->ExecuteSummonEvent(Event(7, 1), 0);
    const std::uint32_t first = m_owner->FindSummon(7);
    m_owner->ExecuteSummonEvent(Event(7, 1, hkvVec3(0.0f, 30.0f, 0.0f)), 0);
    EXPECT_EQ(m_owner->FindSummon(7), first);
    // The second event keeps the object and its id, and the source only hears of a new
    // registration. Creating again would leave two movers for one summon id.
    EXPECT_EQ(m_source->calls,
              (std::vector<std::string>{"create 7 placement 1", "re-register 7 " + std::to_string(first)}));
    // The owner's y of 200 plus the new offset of 30.
    EXPECT_NEAR(m_registry->GetMoverObject(first)->GetPosition().y, 230.0f, 1e-3f);
    m_owner->EraseSummon(7);
    EXPECT_TRUE(m_owner->GetSummons().empty());
}

TEST_F(Summons, FadeOutClearsOwnerLinksAndTheSummonEntriesOfTheQueue) {
    m_owner->ExecuteSummonEvent(Event(7, 1), CMoverEx::SUMMON_LINK_OWNER);
    CMoverEx* summon = m_registry->GetMoverObject(m_owner->FindSummon(7));
    // Runs the half-second spawn fade to its end. An active fade after the next call would then
    // have been started by that call.
    summon->UpdateAlphaFades(1.0f);
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = CMoverEx::ACT_SUMMON_MONSTER;
    m_owner->GetActionBuffer().Push(action);

    // Even without fading, the call lets go of the summons: the owner link is cleared and queued
    // summon events are removed.
    m_owner->FadeOutSummons(false);  // the summon does not fade with its owner
    EXPECT_EQ(summon->GetOwnerLink(), 0u);
    EXPECT_FALSE(summon->GetAlphaFade().active);
    EXPECT_EQ(m_owner->GetActionBuffer().FindKind(CMoverEx::ACT_SUMMON_MONSTER), nullptr);

    // The first call cleared the link but left the summon in the owner's list, so this one still
    // reaches it and starts the fade to 0.
    m_owner->FadeOutSummons(true);
    EXPECT_TRUE(summon->IsSummonHidden());
    EXPECT_FLOAT_EQ(summon->GetAlphaFade().to, 0.0f);
    EXPECT_FLOAT_EQ(summon->GetAlphaFade().duration, 0.1f);
}

// Starting a skill lets go of the owner's summons: their links to it are
// cleared and the summon events still queued are dropped; a summon that does
// not go with its owner stays shown.
TEST_F(Summons, AStartedSkillLetsGoOfTheOwnersSummons) {
    TB_SKILL skill{};
    skill.key = 9001;
    skill.phaseAnims[3] = L"Skill_Cut_End";
    for (std::wstring& action : skill.phaseActions) action = L"0";
    // The table is shared, so it is emptied again at the end of the test to keep skill 9001 out of
    // later ones.
    qmtest::LoadTableRows<TB_SKILL>({skill});
    m_owner->ExecuteSummonEvent(Event(7, 1, hkvVec3(0.0f, 30.0f, 0.0f)), CMoverEx::SUMMON_LINK_OWNER);
    CMoverEx* summon = m_registry->GetMoverObject(m_owner->FindSummon(7));
    ASSERT_NE(summon, nullptr);
    summon->UpdateAlphaFades(1.0f);
    // Makes sure the link was there before the skill starts. Without this check, the 0 expected
    // afterwards could also mean that it was never set.
    ASSERT_EQ(summon->GetOwnerLink(), 10u);
    tagACTION_BUFFER queued;
    queued.Reset();
    queued.byKind = CMoverEx::ACT_SUMMON_MONSTER;
    m_owner->GetActionBuffer().Push(queued);

    // Has the same effect on links and queue as FadeOutSummons with false: no fade starts and the
    // summon is not hidden.
    m_owner->StartSkill(9001, 0);
    EXPECT_EQ(summon->GetOwnerLink(), 0u);
    EXPECT_EQ(m_owner->GetActionBuffer().FindKind(CMoverEx::ACT_SUMMON_MONSTER), nullptr);
    EXPECT_FALSE(summon->IsSummonHidden());
    EXPECT_FALSE(summon->GetAlphaFade().active);
    qmtest::LoadTableRows<TB_SKILL>({});
}

// The world's answer about allies of the local player: one id.
class AllyWorld : public IRegistryMonsterWorld {
public:
    // The interface has to be implemented in full. Apart from the ally question, each method gives
    // a neutral answer or does nothing.
    int GetOtherPartyMemberCount() override { return 0; }
    int GetCurrentMazeKind() override { return 0; }
    bool IsQuestTargetMonster(std::uint32_t) override { return false; }
    void OnBossCreated(std::uint32_t, float, float, float) override {}
    void AddRimLight(std::uint32_t, float, float, std::uint32_t) override {}
    void PlaySpawnBoxEffect(int, float, float, float) override {}
    bool FindHelper(std::uint32_t, std::wstring&, int&) override { return false; }
    bool IsAllyOfLocalPlayer(std::uint32_t objectId) override { return objectId == allyId; }
    // With 0 none of the movers in these tests is an ally, since their ids start at 1.
    std::uint32_t allyId = 0;
};

TEST_F(Summons, TheSummonTakesTheOwnersTransformationAndFilterGroup) {
    m_owner->ExecuteSummonEvent(Event(7, 1), 0);
    CMoverEx* summon = m_registry->GetMoverObject(m_owner->FindSummon(7));
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->GetTransform(), nullptr);
    // -1 stands for no filter group.
    EXPECT_EQ(summon->GetFilterGroup(), -1);

    CMoverEx::TransformRecord transform;
    transform.id = 31, transform.filterIndex = 2;
    m_owner->SetTransform(&transform, 9100);
    m_owner->SetFilterGroup(102);
    // A refresh with placement 0 is enough to pass on the transformation and the filter group, so
    // a change of the owner reaches a summon that already stands.
    m_owner->ExecuteSummonEvent(Event(7, 0), 0);
    ASSERT_NE(summon->GetTransform(), nullptr);
    // Compared by id and not by address, so the test does not settle whether the summon holds its
    // own record.
    EXPECT_EQ(summon->GetTransform()->id, 31);
    EXPECT_EQ(summon->GetTransformSkill(), 9100);
    EXPECT_EQ(summon->GetFilterGroup(), 102);
}

TEST_F(Summons, TheSummonTakesTheOwnersFlagSetsAndIsAlliedWithAnAlliedOwner) {
    static AllyWorld world;  // outlives the fixture's reset of the neighbours
    // The static object keeps its value when the test runs again in the same process, so the ally
    // is reset at the start.
    world.allyId = 0;
    GetObjectMngNeighbours().monsterWorld = &world;
    m_owner->AddFlagSet1(0x9);
    m_owner->AddFlagSet2(0x4);
    m_owner->ExecuteSummonEvent(Event(7, 1), 0);
    // The first event copies the owner's bits to a summon that has none: 0x9 and 0x4. No ally is
    // set at this point.
    CMoverEx* summon = m_registry->GetMoverObject(m_owner->FindSummon(7));
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->GetFlagSet1(), 0x9);
    EXPECT_EQ(summon->GetFlagSet2(), 0x4);
    EXPECT_FALSE(summon->IsAllySummon());

    // The owner becomes a force or party member: the reused summon is allied
    // and keeps its bits, the owner's new ones OR-ed in.
    world.allyId = 10;
    // 10 is the owner's id: the summon becomes an ally through its owner, not through its own id.
    // The owner's new bit gives 0x4 | 0x10 = 0x14.
    m_owner->AddFlagSet2(0x10);
    // A bit the owner does not have. It must survive the refresh, so 0x100 | 0x9 gives 0x109; a
    // plain copy would leave 0x9.
    summon->AddFlagSet1(0x100);
    m_owner->ExecuteSummonEvent(Event(7, 0), 0);
    EXPECT_TRUE(summon->IsAllySummon());
    EXPECT_EQ(summon->GetFlagSet1(), 0x109);
    EXPECT_EQ(summon->GetFlagSet2(), 0x14);
}

TEST_F(Summons, SummonsFollowTheOwnersVisibilityOnlyWhileASummonEventIsQueued) {
    m_owner->ExecuteSummonEvent(Event(7, 1), 0);
    CMoverEx* summon = m_registry->GetMoverObject(m_owner->FindSummon(7));
    summon->UpdateAlphaFades(1.0f);
    m_owner->SetSummonsVisible(false);
    EXPECT_TRUE(summon->IsVisible());
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = CMoverEx::ACT_SUMMON_MONSTER;
    m_owner->GetActionBuffer().Push(action);
    // The same call as before the push. The queued entry is the only difference, so it decides
    // whether the summon is hidden.
    m_owner->SetSummonsVisible(false);
    EXPECT_FALSE(summon->IsVisible());
}

TEST_F(Summons, AnAkashicObjectTakesTheNextMonsterIdAndFillsItsSlot) {
    // Returns 0 as the id when the slot has no record, and the source is not asked.
    EXPECT_EQ(m_owner->SpawnAkashicObject(1.0f, 0.5f, {}, 0.0f, 0, 0, false), 0u);  // no card: nothing
    EXPECT_TRUE(m_source->calls.empty());

    // The first number is the akashic id passed to the source, the second the skill that the new
    // object starts.
    const CMoverEx::AkashicRecord card{77, 9100};
    // True picks the second, passive slot. The same flag has to be used for the spawn and for each
    // getter below.
    m_owner->SetAkashicRecord(true, &card, 4);
    // The counter is static and moves on with other tests too, so its present value is read
    // instead of assumed.
    const std::uint32_t counter = CMover::m_sCreateMonsterID;
    const std::uint32_t id = m_owner->SpawnAkashicObject(0.8f, 0.5f, hkvVec3(10.0f, 0.0f, 0.0f), 0.0f, 0, 0, true);
    EXPECT_EQ(id, counter);
    // Exactly one id is used up for each object. Without the step the next monster would get the
    // same id.
    EXPECT_EQ(CMover::m_sCreateMonsterID, counter + 1);
    EXPECT_EQ(m_source->calls, std::vector<std::string>{"akashic 77 " + std::to_string(counter)});
    CMoverEx* object = m_registry->GetMoverObject(id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(m_owner->GetAkashicObject(true), id);
    EXPECT_EQ(object->GetAkashicOwner(), 10u);
    EXPECT_TRUE(object->IsAkashicSecondSlot());
    EXPECT_EQ(object->GetStartedSkill(), 9100);
    EXPECT_FALSE(object->IsCollisionEnable());
    // The fade ends at 0.8, the first argument of the spawn, and not at full alpha.
    EXPECT_FLOAT_EQ(object->GetAlphaFade().to, 0.8f);

    // The object id, the record and the state, set to 4 above, must be cleared together, or the
    // slot would look half filled.
    m_owner->ReleasePassiveAkashicSlot();
    EXPECT_EQ(m_owner->GetAkashicObject(true), 0u);
    EXPECT_EQ(m_owner->GetAkashicRecord(true), nullptr);
    EXPECT_EQ(m_owner->GetAkashicState(true), 0);
}

// ---- Body contact ---------------------------------------------------------------

struct DepthCase {
    const char* name;
    float distance;
    bool blocks;
    bool dead;
    float depth;
};

// RegistryTest already brings the gtest base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class OverlapDepth : public RegistryTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(OverlapDepth, APlayerSinksIntoLivingBlockingMonsters) {
    const DepthCase& c = GetParam();
    auto* player = Add<CPlayer>("CPlayer", 1);
    player->SetType(CGameObject::TYPE_PLAYER);
    player->SetupPhysicsAndBound(40.0f, 100.0f, 1.0f);
    auto* monster = Add<CMonster>("CMonster", 2, hkvVec3(c.distance, 0.0f, 0.0f));
    monster->SetupPhysicsAndBound(30.0f, 100.0f, 1.0f);
    // The monster decides whether it blocks. With this off, the same distance of 75 gives no
    // depth.
    monster->m_bBlockMovers = c.blocks;
    if (c.dead) monster->SetStatus(CMoverEx::ST_DEAD);
    // The depth is what is missing to a contact distance of 80, ten more than the bounds 40 and 30
    // together. At 75 this leaves 5; at 80 and beyond it is 0 and never negative.
    EXPECT_FLOAT_EQ(player->GetOverlapDepth(hkvVec3()), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapDepth,
                         ::testing::Values(DepthCase{"Overlapping", 75.0f, true, false, 5.0f},
                                           DepthCase{"Touching", 80.0f, true, false, 0.0f},
                                           DepthCase{"Apart", 90.0f, true, false, 0.0f},
                                           DepthCase{"NotBlocking", 75.0f, false, false, 0.0f},
                                           DepthCase{"Dead", 75.0f, true, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, AMonsterSinksIntoLivingPlayersAndOthersIntoNothing) {
    CMyPlayer* me = AddMyPlayer(1);
    me->SetupPhysicsAndBound(40.0f, 100.0f, 1.0f);
    // 70 away from the monster, measured against the same contact distance of 80, so the depth
    // below is 10.
    me->SetPosition(hkvVec3(70.0f, 0.0f, 0.0f));
    auto* monster = Add<CMonster>("CMonster", 2);
    monster->SetupPhysicsAndBound(30.0f, 100.0f, 1.0f);
    EXPECT_FLOAT_EQ(monster->GetOverlapDepth(hkvVec3()), 10.0f);
    // Only the status changes, not the position, so the 0 that follows is due to the death alone.
    me->SetStatus(CMoverEx::ST_DEAD);
    EXPECT_FLOAT_EQ(monster->GetOverlapDepth(hkvVec3()), 0.0f);
    auto* npc = Add<CNpc>("CNpc", 3);
    // A living monster stands on the same spot, yet an NPC has no depth into it.
    EXPECT_FLOAT_EQ(npc->GetOverlapDepth(hkvVec3()), 0.0f);

    // Accepted at distance 0 although the point is 500 above the monster: only the distance on the
    // ground counts, not the height.
    EXPECT_TRUE(CMoverEx::IsWithinGroundDistance(hkvVec3(0.0f, 0.0f, 500.0f), 0.0f, monster));
    EXPECT_FALSE(CMoverEx::IsWithinGroundDistance(hkvVec3(), 10.0f, me));  // dead
    EXPECT_FALSE(CMoverEx::IsWithinGroundDistance(hkvVec3(), 10.0f, nullptr));
}

struct TouchCase {
    const char* name;
    int monsterNation;
    bool hidden;
    bool touching;
};

class TouchingEnemy : public RegistryTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchingEnemy, APlayerTouchesShownMonstersOfAnotherNation) {
    const TouchCase& c = GetParam();
    auto* player = Add<CPlayer>("CPlayer", 1);
    player->SetType(CGameObject::TYPE_PLAYER);
    player->SetNation(1);
    player->SetupPhysicsAndBound(40.0f, 100.0f, 1.0f);
    // At 60 the two overlap well, since contact begins at 80. Nation and stealth alone then decide
    // the result.
    auto* monster = Add<CMonster>("CMonster", 2, hkvVec3(60.0f, 0.0f, 0.0f));
    monster->SetupPhysicsAndBound(30.0f, 100.0f, 1.0f);
    monster->SetNation(static_cast<std::uint8_t>(c.monsterNation));
    if (c.hidden) monster->SetStatus(CMoverEx::ST_STEALTH);
    EXPECT_EQ(player->IsTouchingEnemy(), c.touching);
    // The monster side: any living player it touches.
    EXPECT_TRUE(monster->IsTouchingEnemy());
}

// The three cases change one thing at a time against the first: the nation in the second, the
// stealth in the third.
INSTANTIATE_TEST_SUITE_P(Cases, TouchingEnemy,
                         ::testing::Values(TouchCase{"OtherNation", 2, false, true},
                                           TouchCase{"SameNation", 1, false, false},
                                           TouchCase{"Hidden", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, APlayerOfTheOwnPartyOrForceIsNoEnemyContact) {
    static AllyWorld world;  // outlives the fixture's reset of the neighbours
    world.allyId = 0;
    GetObjectMngNeighbours().monsterWorld = &world;
    auto* player = Add<CPlayer>("CPlayer", 1);
    player->SetType(CGameObject::TYPE_PLAYER);
    player->SetupPhysicsAndBound(40.0f, 100.0f, 1.0f);
    auto* other = Add<CPlayer>("CPlayer", 2, hkvVec3(60.0f, 0.0f, 0.0f));
    other->SetType(CGameObject::TYPE_PLAYER);
    other->SetupPhysicsAndBound(30.0f, 100.0f, 1.0f);
    // Without an ally, two overlapping players count as enemies, although neither was given a
    // nation here.
    EXPECT_TRUE(player->IsTouchingEnemy());
    // The id of the other player. Positions and bounds stay the same, so only the world's answer
    // turns the contact off.
    world.allyId = 2;
    EXPECT_FALSE(player->IsTouchingEnemy());
}

TEST_F(RegistryTest, EventBoxesAreCollectedByEntityTypeAndId) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    // The scene is shared by the process, so boxes left by earlier tests are removed before the
    // counts below are taken.
    scene.ClearEventObjects();
    // The order is list, box id, entity type, entity id. The scene takes over ownership of each
    // box.
    auto add = [&](int list, int id, int entityType, int entityId) {
        auto box = std::make_unique<VEventBox>(list, id, hkvVec3());
        box->SetEntity(entityType, entityId);
        scene.AddEventObject(std::move(box));
    };
    add(2, 1, 2, 3001);  // spawn box of monster row 3001
    add(2, 2, 2, 3002);
    add(4, 3, 2, 3001);  // scene directing
    add(6, 4, 2, 3001);  // common position box
    add(6, 5, 1, 3001);  // an NPC's
    add(5, 6, 2, 3001);  // a list not collected

    auto* monster = Add<CMonster>("CMonster", 2);
    monster->CollectEventBoxes(2, 3001);
    // Boxes 1 and 3 match, from lists 2 and 4. Box 2 belongs to another entity id, and box 6 is in
    // list 5, which is not read.
    ASSERT_EQ(monster->GetEventBoxes().size(), 2u);
    EXPECT_EQ(monster->GetEventBoxes()[0]->GetID(), 1);
    EXPECT_EQ(monster->GetEventBoxes()[1]->GetID(), 3);
    // List 6 goes into a separate collection. Box 5 is in that list too but has entity type 1, so
    // only box 4 remains.
    ASSERT_EQ(monster->GetPositionBoxes().size(), 1u);
    EXPECT_EQ(monster->GetPositionBoxes()[0]->GetID(), 4);

    monster->CollectEventBoxes(2, 0);  // every box of the type, the lists emptied first
    // An entity id of 0 matches every id of the type, which adds box 2 to boxes 1 and 3. If the
    // lists were not emptied first, there would be five.
    EXPECT_EQ(monster->GetEventBoxes().size(), 3u);
    EXPECT_EQ(monster->GetPositionBoxes().size(), 1u);
    scene.ClearEventObjects();
    // The monster's lists are still filled from the last call. Collecting from the empty scene has
    // to clear them, so that no removed box stays listed.
    monster->CollectEventBoxes(2, 0);
    EXPECT_TRUE(monster->GetEventBoxes().empty());
}

}  // namespace
}  // namespace regtest
