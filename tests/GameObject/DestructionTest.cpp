// Deferred destruction, the frame stage "Object", the diagnostic overlays,
// the monsters' AI debug text and the nearest-first order.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/GameObjectConsoleActions.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "Engine/VisMessage.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "RegistryFixture.h"

namespace regtest {
namespace {

// Stands in for a monster whose debug text can be observed: the override writes a journal line
// with its id instead of drawing. The journal pointer is static, shared by all instances, and must
// be set before the method runs because it is dereferenced unchecked.
class TalkingMonster : public CMonster {
    V_DECLARE_DYNCREATE(TalkingMonster)

public:
    void ShowAiDebugText() override { s_journal->push_back("AI " + std::to_string(GetID())); }
    static inline Journal* s_journal = nullptr;
};
V_IMPLEMENT_DYNCREATE(TalkingMonster, CMonster, &GetEngineModule())

class Destruction : public RegistryTest {
protected:
    // The class is registered before a test adds a monster by the name "TalkingMonster". The
    // static pointer is aimed at this fixture's journal again for each test, because every test
    // gets a new fixture object.
    void SetUp() override {
        RegistryTest::SetUp();
        V_REGISTER_CLASS(TalkingMonster);
        TalkingMonster::s_journal = &m_journal;
    }
};

// The return value tells that the id is listed, not that it was newly added: both asks give 1
// while the count stays 1. Update empties the list.
TEST_F(Destruction, AnIdAskedTwiceIsListedOnce) {
    Add<CNpc>("CNpc", 3);
    EXPECT_EQ(m_registry->AddDestoryObject(3), 1);
    EXPECT_EQ(m_registry->AddDestoryObject(3), 1);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 1);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetNpc(3), nullptr);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 0);
}

TEST_F(Destruction, AnUnknownOrLoadingObjectIsRefusedWithALogLine) {
    // Creation step 35 still counts as loading and is refused; the test below uses 36, which is
    // accepted. Id 7 belongs to nobody, so both kinds of refusal run through the same loop.
    Add<CPlayer>("CPlayer", 8)->m_nCreateStep = 35;
    for (std::uint32_t id : {7u, 8u}) EXPECT_EQ(m_registry->AddDestoryObject(id), 0) << id;
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 0);
    EXPECT_EQ(LogLinesWith("Critical Error : ' CObjectMng:AddDestoryObject(7) ' is falied.").size(), 1u);
    EXPECT_EQ(LogLinesWith("CObjectMng:AddDestoryObject(8)").size(), 1u);
}

TEST_F(Destruction, EachTypeGoesThroughItsKindsDestroy) {
    Add<CPlayer>("CPlayer", 1)->m_nCreateStep = 36;
    Add<CMonster>("CMonster", 2);
    Add<CNpc>("CNpc", 3);
    Add<CAkashicObject>("CAkashicObject", 13);
    for (std::uint32_t id : {1u, 2u, 3u, 13u}) ASSERT_EQ(m_registry->AddDestoryObject(id), 1);
    // Emptied after the asks, so the journal holds just what Update causes. The expected lines
    // follow the order of the asks, 1, 2, 3, 13; the NPC (3) leaves no line, and CancelLoad
    // appears for the player alone.
    m_journal.clear();
    m_registry->Update(0.016f);
    for (std::uint32_t id : {1u, 2u, 3u, 13u}) EXPECT_EQ(m_registry->GetMoverObject(id, true), nullptr) << id;
    // The akashic object leaves the skill target lists too.
    EXPECT_EQ(m_journal, (Journal{"OnTargetRemoved 1", "CancelLoad 1", "RemoveTargetObject 1", "OnTargetRemoved 2",
                                  "RemoveTargetObject 2", "RemoveTargetObject 13"}));
    EXPECT_EQ(LogLinesWith("DestroyPlayer(Destroy Count").size(), 1u);
    EXPECT_EQ(LogLinesWith(">> 1() ").size(), 1u);
    EXPECT_EQ(LogLinesWith("DestroyMonster Success( 2 )").size(), 1u);
}

// A frame uses up the request even when the monster cannot go yet. That is why the second Update,
// with fading already off, still leaves it alive: the caller has to ask again.
TEST_F(Destruction, AFadingMonsterSurvivesTheFrameAndGoesOnALaterAsk) {
    auto* monster = Add<CMonster>("CMonster", 2);
    monster->SetFadingOut(true);
    ASSERT_EQ(m_registry->AddDestoryObject(2), 1);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetMonster(2), monster);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 0);  // not remembered
    monster->SetFadingOut(false);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetMonster(2), monster);  // nobody asked again
    ASSERT_EQ(m_registry->AddDestoryObject(2), 1);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetMonster(2), nullptr);
    EXPECT_TRUE(monster->IsRemoved());
    EXPECT_TRUE(monster->Components().empty());
}

// The component's complete flag decides. While it is unset, the frame consumes the request and
// keeps the monster, so the id is asked for once more after SetComplete.
TEST_F(Destruction, ADestructibleMonsterWaitsForItsDestruction) {
    auto* monster = Add<CMonster>("CMonster", 2);
    monster->SetDestructible(true);
    auto* destruction = new VDestructionComponent();
    monster->AddComponent(destruction);
    m_registry->AddDestoryObject(2);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetMonster(2), monster);
    destruction->SetComplete(true);
    m_registry->AddDestoryObject(2);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetMonster(2), nullptr);

    // Destructible without a destruction component: goes at once.
    auto* plain = Add<CMonster>("CMonster", 4);
    plain->SetDestructible(true);
    m_registry->AddDestoryObject(4);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetMonster(4), nullptr);
}

// The ask is accepted with 1, since the object exists, but Update has no destroy path for type 5.
// The object stays registered and the request is still taken off the list.
TEST_F(Destruction, AnotherTypeIsNeitherDestroyedNorKept) {
    auto* object = Add<CInteractiveObject>("CInteractiveObject", 5);
    object->SetType(5);
    ASSERT_EQ(m_registry->AddDestoryObject(5), 1);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetInteractiveObject(5), object);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 0);
}

TEST_F(Destruction, AnObjectGoneMeanwhileIsDroppedSilently) {
    Add<CNpc>("CNpc", 3);
    m_registry->AddDestoryObject(3);
    m_registry->DestroyNpc(3);
    // The log is emptied after the direct DestroyNpc, so the check below covers just what Update
    // writes when it meets an id that is no longer registered.
    CDebugLog::ClearAll();
    m_registry->Update(0.016f);
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 0);
}

// The printed lines as "(x, y) text".
std::vector<std::string> OverlayLines() {
    std::vector<std::string> lines;
    for (const VisMessage_cl::Printed& p : VisMessage_cl::GetPrinted())
        lines.push_back("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") " + p.text);
    return lines;
}

TEST_F(Destruction, OverlaysListTheRegistryFromY200InStepsOf20) {
    Add<CPlayer>("CPlayer", 1);
    Add<CMonster>("CMonster", 2)->SetPosition(1.5f, 2, 3);
    auto* boss = Add<CMonster>("CMonster", 3);
    boss->SetBoss(true);
    boss->SetFlying(true);
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VEventBox>(5, 1, hkvVec3()));
    VisMessage_cl::ClearPrinted();
    g_bShowGameObjectList = 1;
    g_bShowMonsterList = 1;
    m_registry->Update(0.016f);
    // Both lists share one running y position: eight lines of the object list fill 200 to 340, and
    // the monster list goes on at 360. Coordinates are printed with six decimals and the flags as
    // 0 or 1.
    const std::vector<std::string> expected = {
        "(10, 200) StartGameObjectList--------------------------------------------",
        "(10, 220) PlayerCount: 1",
        "(10, 240) MonsterCount: 2",
        "(10, 260) NPCCount: 0",
        "(10, 280) DropObjectCount: 0",
        "(10, 300) ProjectionTileCount: 0",
        "(10, 320) EventObjectCount: 1",
        "(10, 340) EndGameObjectList--------------------------------------------",
        "(10, 360) StartMonsterList(2)--------------------------------------------",
        "(10, 380) Monster(2): Pos(1.500000 2.000000 3.000000) IsBoss(0) IsFlying(0)",
        "(10, 400) Monster(3): Pos(0.000000 0.000000 0.000000) IsBoss(1) IsFlying(1)",
        "(10, 420) EndMonsterList--------------------------------------------",
    };
    EXPECT_EQ(OverlayLines(), expected);

    // With the monster switch alone the list starts 160 units higher.
    VisMessage_cl::ClearPrinted();
    g_bShowGameObjectList = 0;
    m_registry->Update(0.016f);
    ASSERT_FALSE(OverlayLines().empty());
    EXPECT_EQ(OverlayLines().front(), "(10, 200) StartMonsterList(2)--------------------------------------------");

    VisMessage_cl::ClearPrinted();
    g_bShowMonsterList = 0;
    m_registry->Update(0.016f);
    EXPECT_TRUE(OverlayLines().empty());
}

// The ids are added as 9, then 4, but printed as 4, then 9: the walk goes by ascending id, not by
// order of creation.
TEST_F(Destruction, EveryMonsterPrintsItsAiText) {
    Add<TalkingMonster>("TalkingMonster", 9);
    Add<TalkingMonster>("TalkingMonster", 4);
    m_journal.clear();
    m_registry->ShowMonsterAiDebugText();
    EXPECT_EQ(m_journal, (Journal{"AI 4", "AI 9"}));
}

// The distances to (10, 0, 0) are 10, 5, 10, 5 and 1 for records 0 to 4. Ties keep their input
// order, giving 4, 1, 3, 0, 2. IsNearer must be false for equal distances, as stable_sort requires
// a strict ordering.
TEST(NearestFirst, StableByDistanceToTheReference) {
    const hkvVec3 reference(10, 0, 0);
    struct Record {
        hkvVec3 position;
        int order;
    };
    std::vector<Record> records = {{{0, 0, 0}, 0}, {{10, 0, 5}, 1}, {{20, 0, 0}, 2}, {{10, 5, 0}, 3}, {{11, 0, 0}, 4}};
    std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
        return CObjectMng::IsNearer(reference, a.position, b.position);
    });
    std::vector<int> order;
    for (const Record& r : records) order.push_back(r.order);
    EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 0, 2}));
}

}  // namespace
}  // namespace regtest
