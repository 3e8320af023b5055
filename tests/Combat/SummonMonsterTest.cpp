// Summon pools: creation, the least recently used recycling, the one-second
// guard, the local player's bypass, releasing summoners and summons, range
// checks of the kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "Combat/SummonMonsterManager.h"
#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"

namespace regtest {
namespace {

// Row number shared by the monster table row and every summon here; the refusal line in the log
// prints it after the pool key, as in 4/300.
constexpr std::uint32_t kWolf = 300;
constexpr int kKey = 4;
constexpr int kKind = 2;

// Each test gets a fresh registry, one monster row and one summoner with id 10. The summon manager
// and the id counter are shared by the whole process, so both are put into a known state before a
// test runs.
class SummonPools : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_tables.path().c_str()));
        // The monster row points at this row through partsId 7, so the two keys have to stay
        // equal.
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER row{};
        row.key = kWolf;
        row.resourceName = L"MOB_Wolf";
        row.partsId = 7;
        row.scale = 1.0f;
        row.physicsRadius = 30;
        row.physicsHeight = 180;
        LoadRows<TB_MONSTER>("tb_Monster", {row});
        // Summons take their ids by counting up from here. With 5000 the first summon of a test is
        // 5000 and the fiftieth 5049, so the tests can name ids outright.
        CMover::m_sCreateMonsterID = 5000;
        SummonMonsterManager::GetInstance().Clear();
        m_summoner = Add<CMoverEx>("CMonster", 10);
        // Taken after the summoner is registered, because the summoner is a monster too and would
        // otherwise be counted by Created().
        m_iBase = m_registry->GetMonsterCount();
    }
    void TearDown() override {
        // The pools are emptied before the registry goes down, so no slot is carried into the next
        // test.
        SummonMonsterManager::GetInstance().Clear();
        VisFile_cl::RemoveDataDirectory(m_tables.path().c_str());
        RegistryTest::TearDown();
    }
    // The guard compares with the engine time, so the tests start at 10 s.
    CMover* Summon(float now, hkvVec3 at = {}, CMoverEx* summoner = nullptr, int kind = kKind) {
        // The clock has to be set before the call: the manager stamps the slot with the engine
        // time and measures the guard against it.
        m_pTimer->SetTime(now);
        return SummonMonsterManager::GetInstance().SummonMonster(kKey, kind, kWolf, at,
                                                                 summoner ? summoner : m_summoner);
    }
    // Fills the pool with 50 summons at time 10.
    std::vector<CMover*> FillPool() {
        // All fifty summons carry the same time, so no slot is older than another when a test goes
        // on to ask for one more.
        std::vector<CMover*> monsters;
        for (int i = 0; i < SummonMonsterManager::kSlotCount; ++i) monsters.push_back(Summon(10.0f));
        return monsters;
    }
    // Monsters created since the set-up.
    int Created() const { return m_registry->GetMonsterCount() - m_iBase; }
    CMoverEx* m_summoner = nullptr;
    int m_iBase = 0;
};

TEST_F(SummonPools, FirstSummonsCreateMonstersWithClientIds) {
    const std::vector<CMover*> monsters = FillPool();
    ASSERT_NE(monsters[0], nullptr);
    EXPECT_EQ(monsters[0]->GetID(), 5000u);
    EXPECT_EQ(monsters[49]->GetID(), 5049u);
    EXPECT_EQ(CMover::m_sCreateMonsterID, 5050u);
    // FindSlots gives null for a kind and key that have no pool, so the pointer is checked before
    // a slot is read.
    const auto* slots = SummonMonsterManager::GetInstance().FindSlots(kKind, kKey);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ((*slots)[0].monsterId, 5000u);
    EXPECT_EQ((*slots)[0].summonerId, 10u);
    EXPECT_EQ(Created(), 50);
}

// The cases sit around the one-second guard. The pool was filled at 10, so 10.5 is half a second
// later and refused, while 11.0 is exactly one second later and already allowed: the guard refuses
// only ages below one second.
struct FullPoolCase {
    const char* name;
    float now;
    bool recycled;
};
class FullPool : public SummonPools, public ::testing::WithParamInterface<FullPoolCase> {};

TEST_P(FullPool, The51stRecyclesTheOldestOrIsRefused) {
    const std::vector<CMover*> monsters = FillPool();
    // Earlier lines are dropped so that the single refusal counted below belongs to the
    // fifty-first summon.
    CDebugLog::ClearAll();
    CMover* next = Summon(GetParam().now, hkvVec3(700.0f, 800.0f, 0.0f));
    if (GetParam().recycled) {
        // With all times equal at 10 the first slot wins the tie, so the monster that comes back
        // is the first one made.
        ASSERT_EQ(next, monsters[0]);
        EXPECT_EQ(next->GetPosition(), hkvVec3(700.0f, 800.0f, 0.0f));
        // The count stays at 50 because recycling moves the existing monster to the new place and
        // creates none.
        EXPECT_EQ(Created(), 50);
        // The reused slot is stamped with the new time, which makes it the youngest of the pool.
        EXPECT_FLOAT_EQ((*SummonMonsterManager::GetInstance().FindSlots(kKind, kKey))[0].time, GetParam().now);
    } else {
        EXPECT_EQ(next, nullptr);
        EXPECT_EQ(LogLinesWith("Cant Create Monster!!! (4/300)").size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Summons, FullPool,
                         ::testing::Values(FullPoolCase{"after_two_seconds", 12.0f, true},
                                           FullPoolCase{"within_one_second", 10.5f, false},
                                           FullPoolCase{"one_second_later", 11.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummonPools, RecyclingHandsTheSummonToTheNewSummoner) {
    const std::vector<CMover*> monsters = FillPool();
    auto* other = Add<CMoverEx>("CMonster", 11);
    // The summoner's own record is written by hand here. Recycling has to erase it under the
    // pool's key, or the old summoner would still claim a monster that now belongs to mover 11.
    m_summoner->AddSummon(kKey, monsters[0]->GetID());
    m_summoner->AddSummon(kKey + 1, 999);  // another key stays
    ASSERT_EQ(Summon(12.0f, {}, other), monsters[0]);
    EXPECT_EQ(m_summoner->FindSummon(kKey), 0u);
    EXPECT_EQ(m_summoner->FindSummon(kKey + 1), 999u);
    EXPECT_EQ((*SummonMonsterManager::GetInstance().FindSlots(kKind, kKey))[0].summonerId, 11u);
}

TEST_F(SummonPools, TheLocalPlayerBypassesThePools) {
    CMyPlayer* me = AddMyPlayer(1);
    CMover* monster = Summon(0.0f, {}, me);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(SummonMonsterManager::GetInstance().FindSlots(kKind, kKey), nullptr);
    // Inside a pool a second summon at the same time would fall to the guard; here it succeeds and
    // gives another monster.
    EXPECT_NE(Summon(0.0f, {}, me), monster);
}

TEST_F(SummonPools, ChangeSummonerMovesTheSlotAndIgnoresUnknownKeys) {
    CMover* monster = Summon(10.0f);
    auto* other = Add<CMoverEx>("CMonster", 11);
    m_summoner->AddSummon(kKey, monster->GetID());
    auto& manager = SummonMonsterManager::GetInstance();
    // No pool exists under this key, so neither the slot nor the summoner's record may change.
    manager.ChangeSummoner(kKey + 1, kKind, monster, other);
    EXPECT_EQ((*manager.FindSlots(kKind, kKey))[0].summonerId, 10u);
    EXPECT_EQ(m_summoner->FindSummon(kKey), monster->GetID());
    // The previous summoner forgets its summon under the key.
    manager.ChangeSummoner(kKey, kKind, monster, other);
    EXPECT_EQ((*manager.FindSlots(kKind, kKey))[0].summonerId, 11u);
    EXPECT_EQ(m_summoner->FindSummon(kKey), 0u);
}

TEST_F(SummonPools, ReleasingASummonerDestroysItsSummonsReleasingASummonFreesItsSlot) {
    CMover* first = Summon(10.0f);
    CMover* second = Summon(10.0f);
    // The id is read now because releasing the summoner destroys this monster, after which the
    // pointer must not be used.
    const std::uint32_t secondId = second->GetID();
    auto& manager = SummonMonsterManager::GetInstance();
    // A summon that goes frees its slot, whatever kind the caller names
    // (also one outside 0..9).
    manager.ReleaseMover(SummonMonsterManager::kKindCount, first);
    EXPECT_FALSE((*manager.FindSlots(kKind, kKey))[0].hasMonster);
    // Releasing a summon only frees its slot; the monster itself stays in the registry, so both
    // still count.
    EXPECT_EQ(Created(), 2);
    // The second summon is still tied to this summoner in slot 1, so it is destroyed and its slot
    // freed as well.
    manager.ReleaseMover(kKind, m_summoner);
    EXPECT_EQ(m_registry->GetMoverObject(secondId), nullptr);
    EXPECT_FALSE((*manager.FindSlots(kKind, kKey))[1].hasMonster);
}

// The registry's removal of a summoner takes its pooled summons with it and
// frees their slots.
TEST_F(SummonPools, ARemovedSummonerTakesItsPooledSummonsAlong) {
    // A monster summons under kind 0 (its class).
    CMover* summon = Summon(10.0f, {}, nullptr, 0);
    ASSERT_NE(summon, nullptr);
    const std::uint32_t summonId = summon->GetID();
    ASSERT_TRUE(m_registry->DestroyMonster(m_summoner->GetID()));
    EXPECT_EQ(m_registry->GetMoverObject(summonId), nullptr);
    EXPECT_FALSE((*SummonMonsterManager::GetInstance().FindSlots(0, kKey))[0].hasMonster);
    EXPECT_FALSE((*SummonMonsterManager::GetInstance().FindSlots(0, kKey))[0].hasSummoner);
}

TEST_F(SummonPools, AGoneSummonFreesItsSlot) {
    const std::vector<CMover*> monsters = FillPool();
    // Only slot 3 is freed. At 10.2 the other forty-nine are 0.2 seconds old and protected by the
    // guard, so the next summon can succeed only through this slot.
    ASSERT_TRUE(m_registry->DestroyMonster(monsters[3]->GetID()));
    CMover* next = Summon(10.2f);
    ASSERT_NE(next, nullptr);
    // A new id shows that a new monster was created, not an old one recycled.
    EXPECT_EQ(next->GetID(), 5050u);
    EXPECT_EQ((*SummonMonsterManager::GetInstance().FindSlots(kKind, kKey))[3].monsterId, 5050u);
}

TEST_F(SummonPools, InTheEngines1stSecondAFreeSlotIsRefusedToo) {
    ASSERT_NE(Summon(0.2f), nullptr);  // a new key: created
    // Forty-nine slots of the pool are still empty at this point, yet the guard refuses. Only the
    // first summon under a new key gets through this early.
    EXPECT_EQ(Summon(0.5f), nullptr);
    EXPECT_NE(Summon(1.5f), nullptr);
}

// Valid kinds run from 0 to kKindCount - 1; the test takes the nearest value on either side.
// Neither call may leave a monster behind.
TEST_F(SummonPools, KindsOutsideTheRangeGiveNull) {
    EXPECT_EQ(Summon(0.0f, {}, nullptr, -1), nullptr);
    EXPECT_EQ(Summon(0.0f, {}, nullptr, SummonMonsterManager::kKindCount), nullptr);
    EXPECT_EQ(Created(), 0);
}

}  // namespace
}  // namespace regtest
