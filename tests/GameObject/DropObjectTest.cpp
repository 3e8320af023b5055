// Dropped things on a fake clock, per kind, from creation to finished: the
// status bits, the eased flights, the pick-up curve and trail, the gain
// effect, the log lines and the effects the directing units make.
#include <cmath>

#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/DropDirecting.h"
#include "GamePlugin/GameParticle.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "RegistryFixture.h"

namespace regtest::drop_object_test {
namespace {

// The object number the player is created with. It comes back as the 7 in the "CreateLinkEffect 7
// ..." journal lines, so changing it means changing those expected strings too.
constexpr std::uint32_t kMe = 7;
// Stands for an ordinary item: its id is none of the three that KindOf singles out, so it gets
// KIND_NORMAL.
constexpr std::uint32_t kSword = 100200;

// Shared setup for the tests that need a live drop: a player at the origin, a temporary data
// directory with the effect files, and a list of the drops made so that they can be removed at the
// end.
class DropTest : public RegistryTest {
protected:
    // The base setup has to run first, because it provides the world and timer used here. Log and
    // journal are cleared before anything is created, since the tests compare exact line counts.
    void SetUp() override {
        RegistryTest::SetUp();
        CDebugLog::ClearAll();
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_fx.path().c_str()));
        // The files hold just the text "fx". They exist so that an effect can be found by name
        // under the data directory; the tests check which file was chosen, not what it contains.
        for (const char* file : {"FXs/Common/Drop_Gold_01_Start_All.vpfx", "FXs/Common/Drop_Gold_01_Loop_All.vpfx",
                                 "FXs/Common/Drop_Gold_01_End_All.vpfx", "FXs/Common/Drop_SoulVapor_01.vpfx",
                                 "FXs/Common/Drop_SoulVapor_02.vpfx", "FXs/Common/Drop_SoulVapor_03.vpfx",
                                 "fx/start.vpfx", "fx/loop.vpfx", "fx/ground.vpfx", "fx/end.vpfx", "fx/trail.vpfx"})
            qmtest::WriteFile(m_fx / file, "fx");
        me = AddMyPlayer(kMe);
        me->SetPosition({0, 0, 0});
    }
    // Undoes SetUp in reverse: drops go first, while the resources and data directory they use are
    // still present. A test must not remove a drop from MakeDrop itself, because its raw pointer
    // is still in m_drops.
    void TearDown() override {
        for (CDropObject* drop : m_drops) VisGame_cl::RemoveEntity(drop);
        AppearanceJournal::Enable(false);
        VisFile_cl::RemoveDataDirectory(m_fx.path().c_str());
        ResetLoadableResourceManagers();
        RegistryTest::TearDown();
    }
    // A drop of the item at the spawn point, landing at the landing point,
    // with its drop-mesh component.
    CDropObject* MakeDrop(std::uint32_t itemId, hkvVec3 spawn, hkvVec3 landing, float dropTime = 0.4f,
                          float pickupTime = 0.6f) {
        // The cast is unchecked, so the class name in the string must stay the one that creates a
        // CDropObject.
        auto* drop = static_cast<CDropObject*>(VisGame_cl::CreateEntity("CDropObject", spawn));
        drop->SetID(itemId);
        drop->SetItemRow(nullptr);
        // The times are set before the component is attached, so the drop never sees it without
        // them. They are only the mesh's times: soul vapour and ether fly for their own, as later
        // tests show.
        auto* mesh = new VDirectingOfDropMeshComponent();
        mesh->SetTimes(dropTime, pickupTime);
        drop->AddComponent(mesh);
        drop->SetLandingPosition(landing);
        m_drops.push_back(drop);
        return drop;
    }
    // Moves the clock by dt seconds for this one drop. The think function is called directly, so
    // other drops and the player stand still, and a dt of 0 is enough to start a drop that has no
    // delay.
    void Frame(CDropObject* drop, float dt) {
        m_pTimer->SetTimeDifference(dt);
        drop->ThinkFunction();
    }
    static bool Has(CDropObject* drop, unsigned bit) { return (drop->GetObjectFlags() & bit) != 0; }

    // Root of the data directory. SetUp registers its path and TearDown takes it out again, while
    // the directory itself still exists.
    qmtest::TempDir m_fx;
    CMyPlayer* me = nullptr;
    std::vector<CDropObject*> m_drops;
};

// The special kinds are matched by exact id, not by range: 800000003 lies between soul vapour and
// ether and is still a normal item.
TEST(DropKinds, TheItemIdDecidesTheKind) {
    EXPECT_EQ(CDropObject::KindOf(800000001u), IVDropUnit::KIND_GOLD);
    EXPECT_EQ(CDropObject::KindOf(800000002u), IVDropUnit::KIND_SOUL_VAPOUR);
    EXPECT_EQ(CDropObject::KindOf(800000004u), IVDropUnit::KIND_ETHER);
    EXPECT_EQ(CDropObject::KindOf(800000003u), IVDropUnit::KIND_NORMAL);
    EXPECT_EQ(CDropObject::KindOf(kSword), IVDropUnit::KIND_NORMAL);
}

// Both edges of each step are checked: up to 9 gives file 01, 10 to 30 gives 02, and 31 upwards
// gives 03.
TEST(DropKinds, SoulVapourLoopsByAmount) {
    EXPECT_STREQ(IVDropUnit::GetSoulVapourLoopFile(9), "FXs/Common/Drop_SoulVapor_01.vpfx");
    EXPECT_STREQ(IVDropUnit::GetSoulVapourLoopFile(10), "FXs/Common/Drop_SoulVapor_02.vpfx");
    EXPECT_STREQ(IVDropUnit::GetSoulVapourLoopFile(30), "FXs/Common/Drop_SoulVapor_02.vpfx");
    EXPECT_STREQ(IVDropUnit::GetSoulVapourLoopFile(31), "FXs/Common/Drop_SoulVapor_03.vpfx");
    EXPECT_STREQ(IVDropUnit::GetSoulVapourLoopFile(0), "FXs/Common/Drop_SoulVapor_01.vpfx");
    // Squeezed into a signed 16-bit number, 40000 would become -25536 and pick file 01, so the
    // amount has to stay wider than that.
    EXPECT_STREQ(IVDropUnit::GetSoulVapourLoopFile(40000), "FXs/Common/Drop_SoulVapor_03.vpfx") << "past 16 bits";
}

// Follows one automatic gold drop through every stage. The steps build on each other, so the frame
// times below can't be changed one at a time.
TEST_F(DropTest, GoldFromCreationToFinished) {
    CDropObject* gold = MakeDrop(CDropObject::kItemGold, {0, 0, 0}, {100, 0, 0});
    gold->SetAutoPickup(true);
    gold->SetDropDelay(0.5f);
    gold->SetGainEffectName("FXs/Gain");
    EXPECT_TRUE(Has(gold, CDropObject::kStatusWaiting));
    Frame(gold, 0.1f);
    EXPECT_EQ(gold->GetUnit()->GetState(), IVDropUnit::STATE_NONE) << "nothing while waiting for creation";
    gold->SetCreation();
    EXPECT_FALSE(Has(gold, CDropObject::kStatusWaiting));
    EXPECT_EQ(gold->GetVisibleBitmask(), 0u);
    EXPECT_EQ(LogLinesWith("CDropObject::SetCreation()").size(), 1u);
    // The idle wait, then the drop (the component's message 1).
    Frame(gold, 0.4f);
    EXPECT_EQ(gold->GetDropMesh()->GetDropCount(), 0);
    Frame(gold, 0.2f);
    ASSERT_EQ(gold->GetDropMesh()->GetDropCount(), 1);
    EXPECT_TRUE(gold->GetDropMesh()->WasFirstDrop());
    EXPECT_EQ(gold->GetUnit()->GetState(), IVDropUnit::STATE_DROP);
    EXPECT_FLOAT_EQ(gold->GetDropTime(), 0.4f);
    EXPECT_EQ(gold->GetVisibleBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(LogLinesWith("Event Sound( event :  ) will not play.").size(), 2u)
        << "no drop sound event: the drop's and the gold unit's";
    EXPECT_EQ(LogLinesWith("CDropObject::Drop() ==> 0.4").size(), 1u);
    // The eased flight from 100 above the spawn to the landing point.
    Frame(gold, 0.2f);
    // Half of the 0.4 flight has passed, so t = 0.5 and e = (-0.5)^5 + 1 = 0.96875. That puts x at
    // 96.875 and z at 3.125. The frame that started the drop adds nothing to the flight time.
    const float e = std::pow(0.5f - 1.0f, 5.0f) + 1.0f;
    EXPECT_NEAR(gold->GetPosition().x, 100.0f * e, 0.01f);
    EXPECT_NEAR(gold->GetPosition().z, 100.0f - 100.0f * e, 0.01f);
    // Landed: the loop effects.
    gold->GetDropMesh()->FinishDrop();
    EXPECT_TRUE(gold->IsLanded());
    ASSERT_NE(gold->GetUnit()->GetStartEffect(), nullptr);
    // For gold the loop file is held in the start-effect slot once it has landed, so the getter's
    // name doesn't tell which stage is playing.
    EXPECT_EQ(gold->GetUnit()->GetStartEffect()->GetSourceFile(), "FXs/Common/Drop_Gold_01_Loop_All.vpfx");
    // The pick-up: pending, confirmed, flown, finished.
    gold->SetPickupPending();
    EXPECT_TRUE(Has(gold, CDropObject::kStatusPending));
    gold->SetPickup();
    EXPECT_TRUE(Has(gold, CDropObject::kStatusPickingUp));
    EXPECT_TRUE(gold->GetDropMesh()->WasAlonePickup());
    EXPECT_FLOAT_EQ(gold->GetPickupTime(), 0.6f);
    EXPECT_EQ(LogLinesWith("CDropObject::AutoPickUp() ==> 0.6").size(), 1u);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("CreateLinkEffect"),
              std::vector<std::string>{"CreateLinkEffect 7 FXs/Common/Drop_Gold_01_Gain_All Fx_Bottom 1 1"});
    // The pick-up takes 0.6: 0.5 leaves it running and 0.7 ends it. The end also plays the effect
    // named by SetGainEffectName, a second link effect after the gold's own.
    Frame(gold, 0.5f);
    EXPECT_FALSE(Has(gold, CDropObject::kStatusFinished));
    Frame(gold, 0.2f);
    EXPECT_TRUE(Has(gold, CDropObject::kStatusFinished));
    EXPECT_FALSE(Has(gold, CDropObject::kStatusPickingUp));
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("CreateLinkEffect").back(), "CreateLinkEffect 7 FXs/Gain Fx_Middle 1 7");
    // Finished: nothing more happens.
    const float elapsed = gold->GetUnit()->GetElapsed();
    Frame(gold, 1.0f);
    EXPECT_FLOAT_EQ(gold->GetUnit()->GetElapsed(), elapsed);
}

// The gain effect of picked-up gold stands half-way up the player's class
// height (its character-info row) at the bottom bone; without a row the link
// effect's own height applies.
TEST_F(DropTest, TheGoldGainEffectStandsHalfWayUpThePlayer) {
    auto* particles = new VCharacterParticleComponent("FXs\\PC_Test.XML");
    me->AddComponent(particles);
    TB_CHARACTER_INFO info{};
    info.classHeight = 180;
    // Deliberately not zero: if the row's own offset were used or added, z would be 25 or 115
    // instead of 180 / 2 = 90.
    info.linkEffectOffsetZ = 25.0f;
    struct Case {
        const char* name;
        const TB_CHARACTER_INFO* row;
        float z;
    };
    for (const Case& c : {Case{"a class height of 180", &info, 90.0f}, Case{"no row", nullptr, 0.0f}}) {
        SCOPED_TRACE(c.name);
        me->ApplyCharacterInfoRow(c.row);
        CDropObject* gold = MakeDrop(CDropObject::kItemGold, {0, 0, 0}, {100, 0, 0});
        gold->SetAutoPickup(true);
        gold->SetCreation();
        Frame(gold, 0.6f);
        gold->GetDropMesh()->FinishDrop();
        ASSERT_TRUE(gold->IsLanded());
        // Counted afresh for each case, because the particle of the case before may still be in
        // the list.
        const std::size_t before = particles->GetExtraParticles().size();
        gold->SetPickup();
        ASSERT_EQ(particles->GetExtraParticles().size(), before + 1);
        const auto* particle = dynamic_cast<const GameParticle_cl*>(particles->GetExtraParticles().back().entity);
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(particle->GetEffectFile(), "FXs/Common/Drop_Gold_01_Gain_All.xml");
        EXPECT_FLOAT_EQ(particle->GetAttachOffset().z, c.z);
    }
    me->ApplyCharacterInfoRow(nullptr);
}

// The lift of 100 applies at both ends: the drop starts at z = 100 and ends at z = 100, although
// spawn and landing point are both given at 0.
TEST_F(DropTest, SoulVapourEndsAHundredAboveItsLandingAndFliesOnACurve) {
    CDropObject* vapour = MakeDrop(CDropObject::kItemSoulVapour, {0, 0, 0}, {200, 0, 0});
    // The amount must be set before the drop starts, because the loop effect is chosen by then; 31
    // is the lowest amount that gives file 03.
    vapour->SetAmount(31);
    vapour->SetAutoPickup(true);
    vapour->SetCreation();
    EXPECT_FLOAT_EQ(vapour->GetPosition().z, 100.0f) << "moved to the lifted start";
    Frame(vapour, 0.0f);
    ASSERT_EQ(vapour->GetUnit()->GetState(), IVDropUnit::STATE_DROP);
    ASSERT_NE(vapour->GetUnit()->GetLoopEffect(), nullptr);
    EXPECT_EQ(vapour->GetUnit()->GetLoopEffect()->GetSourceFile(), "FXs/Common/Drop_SoulVapor_03.vpfx");
    // The drop's own 1.0, not the 0.4 given to the mesh. The pick-up below likewise takes 0.5
    // instead of the mesh's 0.6.
    EXPECT_FLOAT_EQ(vapour->GetDropTime(), 1.0f);
    EXPECT_EQ(vapour->GetVisibleBitmask(), 0u) << "only its effects are seen";
    // Just under the flight time of 1.0, so the position checked is still one from the flight and
    // not one set by landing.
    Frame(vapour, 0.999f);
    EXPECT_NEAR(vapour->GetPosition().x, 200.0f, 0.01f);
    EXPECT_NEAR(vapour->GetPosition().z, 100.0f, 0.01f);
    vapour->GetDropMesh()->FinishDrop();
    vapour->SetPickup();
    ASSERT_NE(vapour->GetPickupCurve(), nullptr) << "automatic soul vapour gets a curve without a trail";
    EXPECT_FLOAT_EQ(vapour->GetPickupTime(), 0.5f);
}

TEST_F(DropTest, EtherReachesItsHeightLaterThanItsPlace) {
    CDropObject* ether = MakeDrop(CDropObject::kItemEther, {0, 0, 0}, {100, 0, -100});
    ether->LoadLoopEffect("fx/loop.vpfx");
    ether->SetCreation();
    Frame(ether, 0.0f);
    ASSERT_FLOAT_EQ(ether->GetDropTime(), 0.8f);
    Frame(ether, 0.2f);  // t = 0.25
    // Both values are the share of the way done: 100 across, and 200 down from the lifted start at
    // z = 100 to -100. With one easing for both they would be equal; the test asks for a lead of
    // more than 0.3 across.
    const float along = ether->GetPosition().x / 100.0f;
    const float down = (100.0f - ether->GetPosition().z) / 200.0f;
    EXPECT_GT(along, down + 0.3f);
}

// Progress taken as elapsed time over drop time would be 0 / 0 and then 0.016 / 0 here. A NaN
// position would fail the comparison too, since NaN equals nothing, not even itself.
TEST_F(DropTest, ADropTimeOfZeroNeverMovesTheDrop) {
    CDropObject* gold = MakeDrop(CDropObject::kItemGold, {0, 0, 0}, {100, 0, 0}, 0.0f);
    gold->SetCreation();
    Frame(gold, 0.0f);
    ASSERT_EQ(gold->GetUnit()->GetState(), IVDropUnit::STATE_DROP);
    const hkvVec3 before = gold->GetPosition();
    Frame(gold, 0.016f);
    EXPECT_FLOAT_EQ(gold->GetPosition().x, before.x);
}

// Without SetAutoPickup the item is a manual one. The trail is what earns it a curve: the mesh is
// hidden at once and the trail effect makes the flight in its place.
TEST_F(DropTest, AManualItemWithATrailFliesItToThePlayerAndHidesWithoutAnAnimation) {
    CDropObject* sword = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
    sword->SetTrailEffectName("fx/trail.vpfx");
    sword->LoadEndEffect("fx/end.vpfx");
    sword->SetCreation();
    Frame(sword, 0.0f);
    sword->GetDropMesh()->FinishDrop();
    sword->SetPickup();
    EXPECT_FLOAT_EQ(sword->GetPickupTime(), 0.6f);
    ASSERT_NE(sword->GetTrailEffect(), nullptr);
    ASSERT_NE(sword->GetPickupCurve(), nullptr);
    EXPECT_EQ(sword->GetVisibleBitmask(), 0u);
    EXPECT_EQ(LogLinesWith("CDropObject::PickUp() ==> 0.6").size(), 1u);
    ASSERT_NE(sword->GetUnit()->GetStartEffect(), nullptr);
    // As with gold's loop, the end effect is held in the start-effect slot.
    EXPECT_EQ(sword->GetUnit()->GetStartEffect()->GetSourceFile(), "fx/end.vpfx");
    const hkvVec3 trailStart = sword->GetTrailEffect()->GetPosition();
    Frame(sword, 0.3f);
    EXPECT_NE(sword->GetTrailEffect()->GetPosition().z, trailStart.z) << "the trail follows the curve";
    // 0.3 + 0.4 = 0.7 passes the pick-up time of 0.6. The trail pointer is gone from here on,
    // which is why its start position was copied out above.
    Frame(sword, 0.4f);
    EXPECT_EQ(sword->GetTrailEffect(), nullptr) << "finished and released";
    // A manual item without a trail gets no curve.
    CDropObject* plain = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
    plain->SetCreation();
    Frame(plain, 0.0f);
    plain->SetPickup();
    EXPECT_EQ(plain->GetPickupCurve(), nullptr);
    EXPECT_EQ(plain->GetTrailEffect(), nullptr);
}

// Nothing plays the mesh's animation in this client: the directing lands a
// first drop by itself once its time has run out on the frame time, the
// object's own flight time for the kinds that fly (not the mesh's).
TEST_F(DropTest, AFirstDropLandsByItselfOnceItsDirectingTimeHasRunOut) {
    struct Case {
        std::uint32_t item;
        float meshTime;
        float flight;  // the time the drop lands after its drop start
    };
    // Gold and the sword take the mesh's time, while soul vapour and ether keep 1.0 and 0.8
    // although their mesh says 0.4.
    for (const Case& c : {Case{CDropObject::kItemGold, 0.4f, 0.4f}, Case{CDropObject::kItemSoulVapour, 0.4f, 1.0f},
                          Case{CDropObject::kItemEther, 0.4f, 0.8f}, Case{kSword, 0.3f, 0.3f}}) {
        SCOPED_TRACE(c.item);
        CDropObject* drop = MakeDrop(c.item, {0, 0, 0}, {100, 0, 0}, c.meshTime);
        drop->SetCreation();
        Frame(drop, 0.0f);
        ASSERT_EQ(drop->GetUnit()->GetState(), IVDropUnit::STATE_DROP);
        VDirectingOfDropMeshComponent* mesh = drop->GetDropMesh();
        EXPECT_TRUE(mesh->IsDirectingDrop());
        EXPECT_FLOAT_EQ(mesh->GetDirectingTime(), c.flight);
        // Frames of 0.1 s short of the time: still falling.
        const int short_ = static_cast<int>(c.flight / 0.1f + 0.5f) - 1;
        for (int i = 0; i < short_; ++i) Frame(drop, 0.1f);
        EXPECT_FALSE(drop->IsLanded());
        EXPECT_EQ(mesh->GetFinishedCount(), 0);
        // The frame that adds up to the time lands it, once.
        Frame(drop, 0.1f);
        EXPECT_TRUE(drop->IsLanded());
        EXPECT_EQ(mesh->GetFinishedCount(), 1);
        EXPECT_EQ(drop->GetUnit()->GetState(), IVDropUnit::STATE_LOOP);
        // The sword is left out because a normal item isn't one of the kinds the object flies
        // itself.
        if (c.item != kSword) EXPECT_NEAR(drop->GetPosition().x, 100.0f, 15.0f) << "flown near its landing point";
        // A late animation end (what the offline tests send) lands nothing twice.
        Frame(drop, 0.5f);
        mesh->FinishDrop();
        EXPECT_EQ(mesh->GetFinishedCount(), 1);
    }
}

TEST_F(DropTest, OnlyAFirstDropIsDirectedAndAPickupEndsTheDirecting) {
    // A follow-up drop's flight lands it through DoDropped, never the directing.
    CDropObject* chained = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
    VDirectingOfDropMeshComponent* mesh = chained->GetDropMesh();
    // Passing false marks a follow-up drop. Neither time running out nor an explicit finish may
    // then count as a landing.
    mesh->DoDrop(false);
    EXPECT_FALSE(mesh->IsDirectingDrop());
    mesh->Advance(5.0f);
    mesh->FinishDrop();
    EXPECT_EQ(mesh->GetFinishedCount(), 0);
    EXPECT_FALSE(chained->IsLanded());
    // Picked up while still falling (the explicit landing not sent): the
    // directing stops and never lands it afterwards.
    CDropObject* sword = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0}, 1.0f);
    sword->SetCreation();
    Frame(sword, 0.0f);
    ASSERT_TRUE(sword->GetDropMesh()->IsDirectingDrop());
    sword->SetPickup();
    // Advance is called straight on the component, so just the directing clock moves. 2.0 is well
    // past the drop time and would land the sword if the directing were still on.
    sword->GetDropMesh()->Advance(2.0f);
    EXPECT_EQ(sword->GetDropMesh()->GetFinishedCount(), 0);
    EXPECT_FALSE(sword->IsLanded());
}

// No frame runs after SetCreation and nothing calls SetPickup, so the messages reach a drop that
// has neither started falling nor been picked up.
TEST_F(DropTest, TheMessagesAreActedOnOnlyInTheComponentsStatus) {
    CDropObject* sword = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
    sword->SetCreation();
    VisGame_cl::SendMsg(sword, 4, 0, 0);  // no pick-up runs
    EXPECT_FALSE(Has(sword, CDropObject::kStatusPickingUp));
    VisGame_cl::SendMsg(sword, 3, 0, 0);  // an unknown id is ignored
    EXPECT_EQ(sword->GetUnit()->GetState(), IVDropUnit::STATE_END);
}

TEST_F(DropTest, AnUnansweredPickupMayBeAskedAgainAfterThreeSeconds) {
    CDropObject* sword = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
    sword->SetCreation();
    sword->SetPickupPending();
    Frame(sword, 2.9f);
    EXPECT_TRUE(Has(sword, CDropObject::kStatusPending));
    // 2.9 + 0.1 makes three seconds, and reaching that limit is already enough. The timer goes
    // back to 0, so a new request gets the full wait again.
    Frame(sword, 0.1f);
    EXPECT_FALSE(Has(sword, CDropObject::kStatusPending));
    EXPECT_FLOAT_EQ(sword->GetPendingTimer(), 0.0f);
}

TEST_F(DropTest, FollowUpDropsChainUpToTheThirdRecord) {
    std::vector<std::pair<int, std::size_t>> made;  // index, records held
    // The hook is a plain function pointer, so the lambda can't capture the local vector. It
    // reaches it through this static pointer, which is valid only while the test runs.
    static std::vector<std::pair<int, std::size_t>>* s_made = nullptr;
    s_made = &made;
    // The records arrive by value, so the hook owns them and they are freed when it returns.
    // Returning null means that no further drop is made here.
    CDropObject::s_pfnCreateFollowUp = [](std::unique_ptr<CDropObject::FollowUps> records, int index) -> CDropObject* {
        s_made->push_back({index, records ? records->size() : 0u});
        EXPECT_EQ((*records)[static_cast<std::size_t>(index)].delay, 0.0f);
        return nullptr;
    };
    auto records = [] {
        auto r = std::make_unique<CDropObject::FollowUps>();
        *r = {};
        // All three records are filled, so whether a next drop is made depends on the index alone
        // and not on an empty record.
        for (auto& record : *r) record.itemId = 5;
        return r;
    };
    struct Case {
        int index;
        bool makes;
        bool alone;
    };
    // Index 0 makes drop 1 and index 1 makes drop 2. Index 2 is the last of the three, so nothing
    // follows it, yet its pick-up still doesn't count as alone.
    for (const Case& c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.index);
        made.clear();
        CDropObject* drop = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
        drop->SetFollowUps(records(), c.index);
        drop->SetCreation();
        drop->SetPickup();
        EXPECT_EQ(made.size(), c.makes ? 1u : 0u);
        // The whole set of three is handed on together with the next index, not just the records
        // that are left.
        if (c.makes) EXPECT_EQ(made[0], (std::pair<int, std::size_t>{c.index + 1, 3u}));
        EXPECT_EQ(drop->GetDropMesh()->WasAlonePickup(), c.alone);
        // This checks something only where a next drop was made; for index 2 the condition is
        // false whatever the drop still holds.
        EXPECT_FALSE(drop->HasFollowUps() && c.makes) << "the records went to the next drop";
    }
    // An index past the three records is refused with a log line.
    CDropObject* drop = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
    // Valid indexes are 0 to 2, so 3 is the first one refused, and the records passed with it
    // aren't kept.
    drop->SetFollowUps(records(), 3);
    EXPECT_FALSE(drop->HasFollowUps());
    EXPECT_EQ(LogLinesWith("refused index 3").size(), 1u);
    // The hook is static and writes through a pointer to this test's local vector, so it must be
    // cleared before the test returns or a later test could write into dead memory.
    CDropObject::s_pfnCreateFollowUp = nullptr;
}

TEST_F(DropTest, VisibilityByKindAndReleasingTheDirecting) {
    CDropObject* sword = MakeDrop(kSword, {0, 0, 0}, {50, 0, 0});
    CDropObject* ether = MakeDrop(CDropObject::kItemEther, {0, 0, 0}, {50, 0, 0});
    // Asking for visibility gives a normal item mask 1, while the start of a drop gave gold all
    // bits. Ether stays at 0 even when asked.
    sword->SetVisible(true);
    ether->SetVisible(true);
    EXPECT_EQ(sword->GetVisibleBitmask(), 1u) << "1, not 0xFFFFFFFF";
    EXPECT_EQ(ether->GetVisibleBitmask(), 0u);
    // Takes the unit away but leaves the object alive; TearDown still removes it. The two calls at
    // the end have no expectation of their own: they pass by not touching the null unit.
    sword->ReleaseDirecting();
    EXPECT_EQ(sword->GetUnit(), nullptr);
    Frame(sword, 0.1f);  // nothing without a unit
    sword->LoadLoopEffect("fx/loop.vpfx");
}

}  // namespace
}  // namespace regtest::drop_object_test
