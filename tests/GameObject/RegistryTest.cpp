// The object registry: registration by kind, spawn script events, lookups,
// the local player, object IDs, duplicate and ended entities, construction.
#include <gtest/gtest.h>

#include "Engine/VScriptManager.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Mover/VLocationSnapshotManager.h"
#include "RegistryFixture.h"

namespace regtest::registry_test {
namespace {

struct KindCase {
    const char* className;
    bool foundByGetMoverObject;
    const char* spawnEvent;  // null: none
    bool inEntityOfAll;
    const char* scriptClass = nullptr;  // the class scripts see, when not its own
};

class AppendKind : public RegistryTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AppendKind, RegisteredWhereItsClassSays) {
    const KindCase& c = GetParam();
    auto* entity = Make<VisBaseEntity_cl>(c.className, 77);
    if (auto* player = dynamic_cast<CPlayer*>(entity)) player->m_nCreateStep = CPlayer::kCreatedStep;
    m_registry->AppendEntity(77, entity);

    EXPECT_EQ(m_registry->GetMoverObject(77) == entity, c.foundByGetMoverObject);
    if (!c.foundByGetMoverObject) {
        EXPECT_EQ(m_registry->GetMoverObject(77, true), nullptr);
    }
    EXPECT_EQ(m_registry->HasEntity(entity), c.inEntityOfAll);
    if (c.spawnEvent) {
        EXPECT_EQ(ScriptCalls(),
                  Journal{std::string(c.spawnEvent) + " 77 " + (c.scriptClass ? c.scriptClass : c.className) + " *"});
    } else {
        EXPECT_TRUE(ScriptCalls().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AppendKind,
    ::testing::Values(KindCase{"CPlayer", true, "OnSpawnPlayer", true}, KindCase{"CMonster", true, "OnSpawnMonster", true},
                      KindCase{"CDefensiveWeaponObject", true, "OnSpawnMonster", true, "CMonster"},
                      KindCase{"CNpc", true, "OnSpawnNpc", true}, KindCase{"CAkashicObject", true, nullptr, false},
                      KindCase{"CPersonalShopObject", false, nullptr, false},
                      KindCase{"CGachaEffectObject", false, nullptr, false}, KindCase{"CDropObject", false, nullptr, false},
                      KindCase{"CInteractiveObject", true, nullptr, false},
                      KindCase{"CSocialItemObject", true, nullptr, false},
                      // The local player: no map entry, no event; its creator sets it.
                      KindCase{"CMyPlayer", false, nullptr, true}, KindCase{"CMover", false, nullptr, false}),
    [](const auto& info) { return std::string(info.param.className); });

TEST_F(RegistryTest, KindGettersFindTheKindsGetMoverObjectLeavesOut) {
    auto* shop = Add<CPersonalShopObject>("CPersonalShopObject", 1);
    auto* gacha = Add<CGachaEffectObject>("CGachaEffectObject", 2);
    auto* drop = Make<CDropObject>("CDropObject", 0);
    m_registry->AddDropObject(3, drop);
    EXPECT_EQ(m_registry->GetPersonalShopObject(1), shop);
    EXPECT_EQ(m_registry->GetGachaEffectObject(2), gacha);
    EXPECT_EQ(m_registry->GetDropObject(3), drop);
    for (std::uint32_t id : {1u, 2u, 3u}) EXPECT_EQ(m_registry->GetMoverObject(id, true), nullptr) << id;
}

struct OrderCase {
    const char* first;   // earlier in the search order
    const char* second;  // later
};

class SearchOrder : public RegistryTest, public ::testing::WithParamInterface<OrderCase> {};

// One ID in two maps: the earlier map of the search answers, whichever
// came first, and once it leaves, the later one does.
TEST_P(SearchOrder, EarlierMapAnswersFirst) {
    Add<CMoverEx>(GetParam().second, 5);
    auto* earlier = Add<CMoverEx>(GetParam().first, 5);
    if (auto* player = dynamic_cast<CPlayer*>(earlier)) player->m_nCreateStep = CPlayer::kCreatedStep;
    EXPECT_EQ(m_registry->GetMoverObject(5), earlier);
}

TEST_P(SearchOrder, LaterMapAnswersWhenTheEarlierLeaves) {
    auto* earlier = Add<CMoverEx>(GetParam().first, 6);
    if (auto* player = dynamic_cast<CPlayer*>(earlier)) player->m_nCreateStep = CPlayer::kCreatedStep;
    auto* later = Add<CMoverEx>(GetParam().second, 6);
    EXPECT_EQ(m_registry->GetMoverObject(6), earlier);
    const std::string kind = GetParam().first;
    if (kind == "CPlayer") m_registry->DestroyPlayer(6);
    if (kind == "CMonster") m_registry->DestroyMonster(6);
    if (kind == "CNpc") m_registry->DestroyNpc(6);
    if (kind == "CAkashicObject") m_registry->DestroyAkashicObject(6);
    if (kind == "CInteractiveObject") m_registry->DestroyAllInteractiveObject();
    EXPECT_EQ(m_registry->GetMoverObject(6), later);
}

INSTANTIATE_TEST_SUITE_P(Maps, SearchOrder,
                         ::testing::Values(OrderCase{"CPlayer", "CMonster"}, OrderCase{"CMonster", "CNpc"},
                                           OrderCase{"CNpc", "CAkashicObject"},
                                           OrderCase{"CAkashicObject", "CInteractiveObject"},
                                           OrderCase{"CInteractiveObject", "CSocialItemObject"}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(RegistryTest, PlayersCountOnlyOnceCreatedUnlessLoadingIsIncluded) {
    auto* player = Add<CPlayer>("CPlayer", 10);
    auto* monster = Add<CMonster>("CMonster", 10);  // same ID, later map
    struct {
        int step;
        bool includeLoading;
        bool found;
    } cases[] = {{35, false, false}, {35, true, true}, {36, false, true}, {36, true, true}};
    for (const auto& c : cases) {
        player->m_nCreateStep = c.step;
        // A player still loading stops the search: the monster is not answered either.
        EXPECT_EQ(m_registry->GetMoverObject(10, c.includeLoading), c.found ? player : nullptr) << c.step;
        EXPECT_EQ(m_registry->GetPlayer(10, c.includeLoading), c.found ? player : nullptr) << c.step;
    }
    (void)monster;
}

TEST_F(RegistryTest, APlayerRegisteredUnderAnotherIdFollowsItsCreationSteps) {
    // The player's own ID is not the one it is registered under: a step
    // change still reaches the registry's entry of it.
    auto* player = Make<CPlayer>("CPlayer", 41);
    player->m_nCreateStep = 20;
    m_registry->AppendEntity(42, player);
    EXPECT_EQ(m_registry->GetMoverObject(42), nullptr) << "still loading";
    EXPECT_EQ(m_registry->GetMoverObject(42, true), player);
    player->m_nCreateStep = CPlayer::kCreatedStep;
    EXPECT_EQ(m_registry->GetMoverObject(42), player);
    player->m_nCreateStep = CPlayer::kBuiltStep;
    EXPECT_EQ(m_registry->GetMoverObject(42), player) << "past created is still created";
    player->m_nCreateStep = 4;
    EXPECT_EQ(m_registry->GetMoverObject(42), nullptr) << "creation started again";
    EXPECT_EQ(m_registry->GetPlayer(42), nullptr);
}

TEST_F(RegistryTest, LocalPlayerIsFoundFirstAndNeverInThePlayerMap) {
    EXPECT_EQ(m_registry->GetMyPlayerID(), 0xFFFFFFFFu);
    EXPECT_EQ(GetMyPlayer(), nullptr);
    auto* other = Add<CPlayer>("CPlayer", 9);
    other->m_nCreateStep = 36;
    CMyPlayer* me = AddMyPlayer(9);
    EXPECT_EQ(m_registry->GetPlayerCount(), 1);
    EXPECT_EQ(m_registry->GetMoverObject(9), me);
    EXPECT_EQ(m_registry->GetPlayer(9), me);
    EXPECT_EQ(m_registry->GetMyPlayerID(), 9u);
    EXPECT_EQ(GetMyPlayer(), me);
    EXPECT_EQ(ScriptCalls(), Journal{"OnSpawnPlayer 9 CPlayer *"});  // the other player's only

    SetMyPlayer(nullptr);
    EXPECT_EQ(m_registry->GetMyPlayer(), nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(9), other);
}

TEST_F(RegistryTest, PlayersByNameInSignedIdOrderThenTheLocalPlayer) {
    auto* high = Add<CPlayer>("CPlayer", 5);
    auto* negative = Add<CPlayer>("CPlayer", 0x80000000u);  // -2147483648: first in ID order
    high->SetName("Rowan");
    negative->SetName("Rowan");
    CMyPlayer* me = AddMyPlayer(1);
    me->SetName("Ash");
    EXPECT_EQ(m_registry->GetPlayer("Rowan"), negative);
    EXPECT_EQ(m_registry->GetPlayer("Ash"), me);
    EXPECT_EQ(m_registry->GetPlayer("rowan"), nullptr);
    EXPECT_EQ(m_registry->GetPlayer(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(RegistryTest, ScriptMonsterIdsCountFromTheirStart) {
    EXPECT_EQ(m_registry->GetNextMonsterID(), 4210000000u);
    EXPECT_EQ(m_registry->GetNextMonsterID(), 4210000001u);
    EXPECT_FALSE(m_registry->InitNextMonsterID(-1));
    EXPECT_EQ(m_registry->GetNextMonsterID(), 4210000002u);
    EXPECT_TRUE(m_registry->InitNextMonsterID(7));
    EXPECT_EQ(m_registry->GetNextMonsterID(), 7u);
    EXPECT_STREQ(CObjectMng::kNegativeMonsterIDError, "number must not be negative");
}

TEST_F(RegistryTest, NoSceneScriptNoSpawnEvent) {
    VSmartPtr<IVScriptInstance> scene = VScriptResourceManager::GetInstance()->GetSceneScript();
    VScriptResourceManager::GetInstance()->SetSceneScript(nullptr);
    Add<CMonster>("CMonster", 3);
    EXPECT_NE(m_registry->GetMonster(3), nullptr);
    VScriptResourceManager::GetInstance()->SetSceneScript(scene.GetPtr());
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(RegistryTest, SecondEntityUnderARegisteredIdIsRefusedAndRemoved) {
    auto* first = Add<CNpc>("CNpc", 4);
    EXPECT_EQ(ScriptCalls().size(), 1u);
    auto* second = Add<CNpc>("CNpc", 4);
    EXPECT_EQ(m_registry->GetNpc(4), first);
    EXPECT_TRUE(second->IsRemoved());
    EXPECT_FALSE(m_registry->HasEntity(second));
    EXPECT_TRUE(ScriptCalls().empty());  // no spawn event for the refused one
    EXPECT_EQ(LogLinesWith("AppendEntity>> NPC 4 is registered already").size(), 1u);
    EXPECT_EQ(m_registry->GetNpcCount(), 1);
    EXPECT_EQ(m_registry->AddDestoryObject(4), 1);  // the registered one
}

TEST_F(RegistryTest, AnEntityThatEndedByItselfReadsAsNullAndMakesRoom) {
    auto* object = Add<CInteractiveObject>("CInteractiveObject", 8);
    VisGame_cl::RemoveEntity(object);
    VisGame_cl::FreeRemovedEntities();  // the registry's reference keeps it alive
    EXPECT_EQ(m_registry->GetMoverObject(8), nullptr);
    EXPECT_EQ(m_registry->GetInteractiveObject(8), nullptr);
    auto* again = Add<CInteractiveObject>("CInteractiveObject", 8);
    EXPECT_EQ(m_registry->GetMoverObject(8), again);
    EXPECT_FALSE(again->IsRemoved());
}

// Whoever removes an entity from the engine, every registry holding it
// answers null for it from then on, for each kind GetMoverObject searches,
// also when it was registered under another ID than its own.
TEST_F(RegistryTest, AnEntityRemovedByTheEngineReadsAsNullInEveryRegistryHoldingIt) {
    CObjectMng second(CObjectMng::DetachedTag{});
    const char* kinds[] = {"CPlayer", "CMonster", "CNpc", "CAkashicObject", "CInteractiveObject", "CSocialItemObject"};
    std::uint32_t id = 500;
    for (const char* kind : kinds) {
        auto* mover = Make<CMoverEx>(kind, id);
        if (auto* player = dynamic_cast<CPlayer*>(mover)) player->m_nCreateStep = CPlayer::kCreatedStep;
        m_registry->AppendEntity(id, mover);
        second.AppendEntity(id + 1000, mover);  // the script's registry, under another ID
        ASSERT_EQ(m_registry->GetMoverObject(id), mover) << kind;
        ASSERT_EQ(second.GetMoverObject(id + 1000), mover) << kind;
        VisGame_cl::RemoveEntity(mover);
        EXPECT_EQ(m_registry->GetMoverObject(id, true), nullptr) << kind;
        EXPECT_EQ(second.GetMoverObject(id + 1000, true), nullptr) << kind;
        ++id;
    }
    // A new entity of the kind takes the ID of the ended one.
    auto* monster = Add<CMonster>("CMonster", 501);
    EXPECT_EQ(m_registry->GetMoverObject(501), monster);
}

// Thousands of IDs (counted, and spread over the 32-bit range by a
// multiplier), every other one destroyed: each ID answers its own object or
// null, through the index's growth and the removals.
TEST_F(RegistryTest, ManyIdsAnswerTheirOwnObjectThroughGrowthAndRemovals) {
    std::vector<std::pair<std::uint32_t, CMonster*>> monsters;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        const std::uint32_t id = i % 2 ? 7000 + i : 2654435761u * (i + 1);
        monsters.emplace_back(id, Add<CMonster>("CMonster", id));
    }
    for (std::size_t i = 0; i < monsters.size(); i += 2) ASSERT_TRUE(m_registry->DestroyMonster(monsters[i].first));
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const auto& [id, monster] = monsters[i];
        EXPECT_EQ(m_registry->GetMoverObject(id), i % 2 ? monster : nullptr) << id;
    }
    EXPECT_EQ(m_registry->GetMonsterCount(), 1500);
}

TEST_F(RegistryTest, NullEntityIsIgnored) {
    m_registry->AppendEntity(1, nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(1, true), nullptr);
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(RegistryTest, ConstructionInstallsTheManagerAndTheSnapshotHandler) {
    EXPECT_EQ(VObjectManagerBase_cl::GetInstance(), m_registry.get());
    EXPECT_TRUE(m_registry->IsAlive());
    VLocationSnapshotManager_cl& snapshots = VLocationSnapshotManager_cl::GetInstance();
    EXPECT_TRUE(Vision::Callbacks().OnEngineDeInit.IsRegistered(&snapshots));
    snapshots.AddMover(nullptr);
    Vision::Callbacks().OnEngineDeInit.TriggerCallbacks();
    EXPECT_EQ(snapshots.GetMoverCount(), 0);

    auto* player = Add<CPlayer>("CPlayer", 2);
    m_registry.reset();
    g_pObjectMng = nullptr;
    EXPECT_EQ(VObjectManagerBase_cl::GetInstance(), nullptr);
    EXPECT_FALSE(Vision::Callbacks().OnEngineDeInit.IsRegistered(&snapshots));
    EXPECT_TRUE(player->IsRemoved());  // destruction clears the registry
}

}  // namespace
}  // namespace regtest::registry_test

// --- The standing grid, rebuilt by the registry's update once a second ---

namespace {

// The centre of the grid cell (x, y) at height z: cells are 80 units wide.
hkvVec3 CellCentre(int x, int y, float z) { return hkvVec3(x * 80.0f + 40.0f, y * 80.0f + 40.0f, z); }
// A cell's key: its x and y cells, each offset by 0x8000, in the high and
// the low half (so that no cell's key is the -1 of no cell).
int CellKey(int x, int y) {
    return static_cast<int>((static_cast<std::uint32_t>(x + 0x8000) << 16) | static_cast<std::uint32_t>(y + 0x8000));
}

}  // namespace

TEST_F(RegistryTest, RestingMonstersOnATakenCellAreToldTheFreeCellsAroundItNearestRingFirst) {
    CMyPlayer* me = AddMyPlayer(1);
    me->SetPosition(hkvVec3(250, 170, 0));  // cell (3, 2)
    std::vector<CMonster*> monsters;
    for (std::uint32_t id = 101; id <= 125; ++id) monsters.push_back(Add<CMonster>("CMonster", id, {255, 175, 12}));
    CMonster* alone = Add<CMonster>("CMonster", 130, {-90, -170, 5});  // cell (-1, -2): its own, free

    m_registry->Update(0.5f);
    EXPECT_EQ(monsters[0]->GetCellID(), -1) << "not yet a second";
    m_registry->Update(0.5f);

    // Ring 1 anticlockwise from +x, then ring 2 likewise.
    const int order[24][2] = {{1, 0},  {1, 1},   {0, 1},   {-1, 1},  {-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                              {2, 0},  {2, 1},   {2, 2},   {1, 2},   {0, 2},  {-1, 2},  {-2, 2}, {-2, 1},
                              {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2},  {2, -2}, {2, -1}};
    for (int i = 0; i < 24; ++i) {
        const int x = 3 + order[i][0], y = 2 + order[i][1];
        EXPECT_EQ(monsters[i]->GetCellID(), CellKey(x, y)) << "monster " << i;
        EXPECT_EQ(monsters[i]->GetCellCentre(), CellCentre(x, y, 12)) << "monster " << i;
    }
    EXPECT_EQ(monsters[24]->GetCellID(), -1) << "all 24 cells around are taken";
    EXPECT_EQ(alone->GetCellID(), -1) << "its own cell was free: nothing to move to";

    // A monster on the move gives up its cell: the next one takes it.
    monsters[0]->SetMoving(true);
    monsters[24]->SetCellID(7, hkvVec3(1, 2, 3));
    m_registry->Update(1.0f);
    EXPECT_EQ(monsters[0]->GetCellID(), -1);
    for (int i = 1; i < 25; ++i) {
        const int x = 3 + order[i - 1][0], y = 2 + order[i - 1][1];
        EXPECT_EQ(monsters[i]->GetCellCentre(), CellCentre(x, y, 12)) << "monster " << i;
    }
}

TEST_F(RegistryTest, TheStandingGridCellsCountFromZeroOnBothSidesOfTheOrigin) {
    // Two monsters resting on one spot left and below the origin: the second
    // goes one cell along +x.
    CMonster* first = Add<CMonster>("CMonster", 5, {-90, -170, 0});  // cell (-1, -2): truncated
    CMonster* second = Add<CMonster>("CMonster", 6, {-85, -165, 0});
    m_registry->Update(1.0f);
    EXPECT_EQ(first->GetCellID(), -1);
    EXPECT_EQ(second->GetCellID(), CellKey(0, -2));
    EXPECT_EQ(second->GetCellCentre(), CellCentre(0, -2, 0));
}

// The cell left of and below the origin is a cell like any other: a monster
// told it has a cell to walk to, and the grid holds it there.
TEST_F(RegistryTest, TheCellLeftOfAndBelowTheOriginIsACellLikeAnyOther) {
    // Six monsters resting in cell (0, -1): the first keeps it, the others
    // are told (1, -1), (1, 0), (0, 0), (-1, 0) and (-1, -1) in turn.
    std::vector<CMonster*> monsters;
    for (std::uint32_t id = 11; id <= 17; ++id) monsters.push_back(Add<CMonster>("CMonster", id, {10, -100, 0}));
    m_registry->Update(1.0f);
    EXPECT_EQ(monsters[0]->GetCellID(), -1);
    EXPECT_EQ(monsters[4]->GetCellID(), CellKey(-1, 0));
    EXPECT_NE(monsters[5]->GetCellID(), -1);
    EXPECT_EQ(monsters[5]->GetCellID(), CellKey(-1, -1));
    EXPECT_EQ(monsters[5]->GetCellCentre(), CellCentre(-1, -1, 0));
    // ... and the cell is held: the next one goes on around the ring.
    EXPECT_EQ(monsters[6]->GetCellID(), CellKey(-1, -2));
    // Far beyond the cells a key holds the nearest cells serve, and none of
    // them is -1 either.
    for (CMonster* m : monsters) m->SetPosition(hkvVec3(1e9f, 1e9f, 0.0f));
    m_registry->Update(1.0f);
    for (std::size_t i = 1; i < monsters.size(); ++i) EXPECT_NE(monsters[i]->GetCellID(), -1) << i;
}
