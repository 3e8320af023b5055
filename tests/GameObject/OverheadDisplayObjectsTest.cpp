// The overhead display objects over movers in a registry, seen from a main
// camera the test places, on the tests' manual engine clock: when a name
// plate, its gauge planes, a portal name and a target marker show, what
// their render resources are, and what a display does once its mover is
// gone.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "RegistryFixture.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpPlan3DObject.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"

namespace overhead_display_objects_test {

namespace {

// These ids join the fixture's fakes to the movers. kOwnId is what OverheadOwnId reports as the
// local player, and no test below adds a mover under it. kRinId and kMonsterId are the keys movers
// are added under and displays look them up by.
constexpr std::uint32_t kOwnId = 7001;
constexpr std::uint32_t kRinId = 7002;
constexpr std::uint32_t kMonsterId = 9001;

// Tests edit the set directly. The fixture hands out a pointer to this object, so a change to
// members is seen at the next query without registering anything again.
struct OverheadParty : IOptionParty {
    std::set<int> members;
    bool IsPartyMember(int objectId) const override { return members.count(objectId) != 0; }
};
struct OverheadForce : IOptionForce {
    std::set<int> members;
    bool IsForceMember(int objectId) const override { return members.count(objectId) != 0; }
};
// Only the player id carries meaning here. The other overrides do nothing, or answer -1 for the
// map type.
struct OverheadOwnId : IOptionObjects {
    int GetMyPlayerID() const override { return static_cast<int>(kOwnId); }
    void ForEachCharacter(const std::function<void(CMover&)>&) override {}
    void SetOtherPlayerEffectLevel(std::uint8_t) override {}
    int GetCurrentMapType() const override { return -1; }
};

// Puts a player, Rin, in the registry and a camera in the world, and swaps the option code's
// party, force and object sources for fakes. A test then moves the eye, calls Update on a display
// and reads the result from visibility masks.
class OverheadDisplayObjects : public regtest::RegistryTest {
protected:
    // The base set-up runs first because Add needs its registry. The resets clear engine and
    // display state that outlives a test, so texture, shader and mesh checks do not depend on
    // which test ran before.
    void SetUp() override {
        RegistryTest::SetUp();
        VisShaders_cl::Reset();
        VisTextureManager_cl::ResetRenderableTextures();
        EntityHeadUpDisplay::ResetClassParams();
        ReleasePlaneMeshCache();
        g_spMainCamera = new CLogicCamera_cl();
        OptionNeighbours& n = GetOptionNeighbours();
        // The copy must be taken before the three pointers are overwritten. Taken later, it would
        // hold pointers to this fixture's members, and TearDown would put those back.
        m_saved = n;
        n.party = &m_party;
        n.force = &m_force;
        n.objects = &m_own;
        COptionManager& options = COptionManager::GetInstance();
        m_iNameShow = options.m_Game.characterNameShow;
        m_bNpcNameShow = options.m_Game.npcNameShow;
        // With 0 a stranger's plate shows, as the first row of the name plate cases expects, so
        // tests that leave this option alone start from visible plates.
        options.m_Game.characterNameShow = 0;
        options.m_Game.npcNameShow = true;
        // Away from the origin, so a forgotten anchor shows.
        m_rin = Add<CPlayer>("CPlayer", kRinId, hkvVec3(1000.0f, 2000.0f, 50.0f));
    }
    // Puts back the options and neighbours. The neighbours must go back because m_party, m_force
    // and m_own die with the fixture while the structure pointing at them lives on.
    void TearDown() override {
        COptionManager& options = COptionManager::GetInstance();
        options.m_Game.characterNameShow = m_iNameShow;
        options.m_Game.npcNameShow = m_bNpcNameShow;
        GetOptionNeighbours() = m_saved;
        g_spMainCamera = nullptr;
        ReleasePlaneMeshCache();
        EntityHeadUpDisplay::ResetClassParams();
        VisTextureManager_cl::ResetRenderableTextures();
        VisShaders_cl::Reset();
        RegistryTest::TearDown();
    }
    // The camera's eye `distance` units beside a point, along x.
    static void EyeBeside(const hkvVec3& point, float distance) {
        // Offsetting one axis keeps the distance exact, which the limit cases need: a point at x
        // 1000 with distance 4000.5 puts the eye at 5000.5, which a float holds without rounding.
        g_spMainCamera->SetPosition(hkvVec3(point.x + distance, point.y, point.z));
    }
    // Asks the mover itself, so the expected positions follow its head height and no test
    // hard-codes it.
    hkvVec3 AnchorOf(const CMoverEx* mover) const {
        hkvVec3 anchor;
        mover->GetOverheadPosition(anchor);
        return anchor;
    }
    // Returns a plate ready for Update. Init is checked with EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value. SetDisplayInfo also queues a draw record
    // with the manager, which the queue test counts.
    std::unique_ptr<CharacterHeadUpDisplay> Plate(std::uint32_t id, int colourType) {
        auto plate = std::make_unique<CharacterHeadUpDisplay>(id, id, 0.0f);
        EXPECT_TRUE(plate->Init());
        plate->SetDisplayInfo(L"", L"", L"Title", L"Sub", L"Rin", L"League", colourType, 0, L"");
        return plate;
    }
    // 0xDEAD stands for a missing scene object. It equals neither 0 nor 1, so a display that was
    // never built fails a "hidden" check as well as a "shown" one.
    static unsigned Mask(const EntityHeadUpDisplay& display) {
        return display.GetSceneObject() ? display.GetSceneObject()->GetVisibleBitmask() : 0xDEADu;
    }
    static unsigned PlaneMask(const HeadUpPlan3DObject* plane) {
        return plane && plane->GetSceneObject() ? plane->GetSceneObject()->GetVisibleBitmask() : 0xDEADu;
    }

    // Not owned here: the registry can destroy the player, and the tests that make it do so set
    // this to null afterwards.
    CPlayer* m_rin = nullptr;
    OverheadParty m_party;
    OverheadForce m_force;
    OverheadOwnId m_own;
    OptionNeighbours m_saved;
    int m_iNameShow = 0;
    bool m_bNpcNameShow = true;
};

TEST_F(OverheadDisplayObjects, InitMakesTheTextureQuadSceneObjectAndGaugePlanes) {
    CDebugLog::SetNormalLogLv(0);
    auto plate = std::make_unique<CharacterHeadUpDisplay>(kRinId, kRinId, 0.0f);
    ASSERT_TRUE(plate->Init());
    const VTextureObject* texture = plate->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetFilename(), "RenderTexture");
    EXPECT_EQ(texture->GetTextureWidth(), 100) << "the block's size while the stat movie is not loaded";
    EXPECT_EQ(texture->GetTextureHeight(), 100);
    EXPECT_EQ(texture->GetFormat(), 66);
    // Masked, so the check pins this one bit and leaves the other resource flags free.
    EXPECT_EQ(texture->GetResourceFlags() & 0x200u, 0x200u);
    ASSERT_NE(plate->GetMesh(), nullptr);
    EXPECT_EQ(plate->GetMesh()->GetChannelTexture(0), texture);
    ASSERT_NE(plate->GetMesh()->GetDefaultTechnique(), nullptr);
    EXPECT_STREQ(plate->GetMesh()->GetDefaultTechnique()->GetName(), "Texture3DEffect");
    const VisMeshBufferObject_cl* object = plate->GetSceneObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetMeshBuffer(), plate->GetMesh());
    // Init leaves all mask bits set. Update later writes 1 or 0, so a mask of 1 in the other tests
    // shows that Update has run.
    EXPECT_EQ(object->GetVisibleBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(object->GetOrder(), 0x20020u);
    EXPECT_EQ(object->GetSubOrder(), 0);
    EXPECT_EQ(object->GetObjectFlags(), 0x20u);
    EXPECT_EQ(object->GetShaderData(), EntityHeadUpDisplay::GetClassParams(EntityHeadUpDisplay::kClassCharacter).block);

    struct PlaneCase {
        const char* what;
        const HeadUpPlan3DObject* plane;
        float width, height, x, y;
    };
    // Both gauges share width and x offset. They differ in height and in y, where the super-armour
    // gauge sits 12 units below the HP gauge's value (41 against 29).
    const PlaneCase planes[] = {
        {"HP gauge", plate->GetHpPlane(), 150.0f, 9.0f, -77.0f, 41.0f},
        {"super-armour gauge", plate->GetSuperArmourPlane(), 150.0f, 5.0f, -77.0f, 29.0f},
    };
    for (const PlaneCase& c : planes) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.plane, nullptr);
        ASSERT_NE(c.plane->GetSceneObject(), nullptr);
        EXPECT_FLOAT_EQ(c.plane->GetBaseWidth(), c.width);
        EXPECT_FLOAT_EQ(c.plane->GetBaseHeight(), c.height);
        EXPECT_FLOAT_EQ(c.plane->GetOffsetX(), c.x);
        EXPECT_FLOAT_EQ(c.plane->GetOffsetY(), c.y);
    }
    // The second plate is a temporary that lives until the whole expression ends, so both plates
    // hold their quad while the two pointers are compared.
    EXPECT_EQ(plate->GetHpPlane()->GetSceneObject()->GetMeshBuffer(),
              Plate(kOwnId, 0)->GetHpPlane()->GetSceneObject()->GetMeshBuffer())
        << "two plates share the HP quad";

    // The other classes: their movie slot and block.
    struct ClassCase {
        const char* what;
        std::unique_ptr<HeadUpDisplay3D_base> display;
        int slot;
        int width, height;
    };
    // The columns are the expected slot, then the texture size. The loop takes each row by
    // reference because a unique_ptr cannot be copied.
    ClassCase classes[] = {
        {"portal name", std::make_unique<PortalHeadUpDisplay>(20, 160.0f), 1, 100, 100},
        {"target marker", std::make_unique<MonsterHeadUpDisplay>(kMonsterId, 50.0f), 3, 62, 53},
    };
    for (ClassCase& c : classes) {
        SCOPED_TRACE(c.what);
        // Read before Init, so the kind has to be known from construction.
        EXPECT_EQ(c.display->GetKind(), c.slot);
        ASSERT_TRUE(c.display->Init());
        EXPECT_EQ(c.display->GetTexture()->GetTextureWidth(), c.width);
        EXPECT_EQ(c.display->GetTexture()->GetTextureHeight(), c.height);
    }
}

TEST_F(OverheadDisplayObjects, InitFailsWithoutTextureOrShaderLibrary) {
    struct FailCase {
        const char* what;
        bool refuse66, failTextures, failShaders;
        bool made;
        int format;
    };
    // Refusing format 66 is not fatal: Init falls back to format 2 and still succeeds. Without any
    // texture, or without the shader library, Init returns false and leaves no scene object. The 0
    // in those two rows is a filler that is not compared.
    const FailCase cases[] = {
        {"format 66 refused: format 2", true, false, false, true, 2},
        {"no renderable texture", false, true, false, false, 0},
        {"no shader library", false, false, true, false, 0},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        VisTextureManager_cl::ResetRenderableTextures();
        VisShaders_cl::Reset();
        // All three switches are written in each case, the false ones too, so a failure set for
        // one row does not carry over into the next.
        VisTextureManager_cl::SetRenderableFormatRefused(66, c.refuse66);
        VisTextureManager_cl::SetRenderableCreateFailing(c.failTextures);
        VisShaders_cl::SetLoadFailing(c.failShaders);
        PortalHeadUpDisplay portal(20, 160.0f);
        EXPECT_EQ(portal.Init(), c.made);
        EXPECT_EQ(portal.GetSceneObject() != nullptr, c.made);
        if (c.made) EXPECT_EQ(portal.GetTexture()->GetFormat(), c.format);
    }
}

TEST_F(OverheadDisplayObjects, NamePlatesShowByDistanceColourOptionAndHp) {
    struct Case {
        const char* what;
        int colourType;
        int nameShow;  // "CharacterName Show"
        bool party, force;
        float distance;
        std::int64_t hp;
        bool shown;
    };
    // The name option reads 0 for everyone, 1 for party and force members, 2 for nobody. It binds
    // colours 0 and 1 in these rows, while 3 and 5 show even under 2. At HP 0 colour 0 hides but 1
    // and 2 stay. The distance limit is inclusive: 4000 shows, 4000.5 does not.
    const Case cases[] = {
        {"at exactly 4000 units", 0, 0, false, false, 4000.0f, 100, true},
        {"just beyond 4000 units", 0, 0, false, false, 4000.5f, 100, false},
        {"colour 0 at HP 0", 0, 0, false, false, 100.0f, 0, false},
        {"colour 1 at HP 0", 1, 0, false, false, 100.0f, 0, true},
        {"colour 2 at HP 0", 2, 0, false, false, 100.0f, 0, true},
        {"own circle: a stranger", 0, 1, false, false, 100.0f, 100, false},
        {"own circle: a party member", 0, 1, true, false, 100.0f, 100, true},
        {"own circle: a force member", 1, 1, false, true, 100.0f, 100, true},
        {"nobody: a party member", 0, 2, true, false, 100.0f, 100, false},
        {"NPC colour ignores the name rule", 3, 2, false, false, 100.0f, 0, true},
        {"another colour always shows", 5, 2, false, false, 100.0f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COptionManager::GetInstance().m_Game.characterNameShow = c.nameShow;
        // Cleared per row, since a member left from the party row would make a later stranger row
        // show.
        m_party.members.clear();
        m_force.members.clear();
        if (c.party) m_party.members.insert(static_cast<int>(kRinId));
        if (c.force) m_force.members.insert(static_cast<int>(kRinId));
        m_rin->SetHP(c.hp);
        // A new plate per row, so no mask or flag from the previous row can satisfy the check.
        auto plate = Plate(kRinId, c.colourType);
        EXPECT_EQ(plate->GetColourType(), c.colourType);
        const hkvVec3 anchor = AnchorOf(m_rin);
        EyeBeside(anchor, c.distance);
        // Update returns true for hidden plates as well. Its result does not tell whether the
        // plate is shown; the mask does.
        ASSERT_TRUE(plate->Update());
        EXPECT_EQ(Mask(*plate), c.shown ? 1u : 0u);
        if (c.shown) EXPECT_EQ(plate->GetSceneObject()->GetPosition(), anchor) << "drawn at the head-up anchor";
    }
}

TEST_F(OverheadDisplayObjects, GaugePlanesFollowTheStatRecord) {
    EyeBeside(AnchorOf(m_rin), 500.0f);
    struct Case {
        const char* what;
        int colourType;
        bool gaugeVisible;
        bool planes;
    };
    // Two conditions must both hold for the gauges: a player colour and the gauge flag. Colours 3
    // and 4 keep them hidden even with the flag set, while the plate itself stays visible in all
    // four rows.
    const Case cases[] = {
        {"a player's gauges shown", 0, true, true},
        {"a player's gauges off", 0, false, false},
        {"an NPC never shows gauges", 3, true, false},
        {"another colour never shows gauges", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plate = Plate(kRinId, c.colourType);
        plate->SetGaugeVisible(c.gaugeVisible);
        plate->Update();
        EXPECT_EQ(Mask(*plate), 1u);
        EXPECT_EQ(PlaneMask(plate->GetHpPlane()), c.planes ? 1u : 0u);
        EXPECT_EQ(PlaneMask(plate->GetSuperArmourPlane()), c.planes ? 1u : 0u);
    }

    auto plate = Plate(kRinId, 0);
    plate->SetGaugeVisible(true);
    // The ratio scales the base width of 150 and is capped at 1: 0.5 gives 75, and 1.5 gives 150
    // rather than 225.
    plate->SetGaugeRatios(0.5, 1.5);
    plate->Update();
    // Fetched once and read after each later Update, so the test also relies on the plate keeping
    // the same plane objects.
    const HeadUpPlan3DObject* hp = plate->GetHpPlane();
    const HeadUpPlan3DObject* sa = plate->GetSuperArmourPlane();
    EXPECT_FLOAT_EQ(hp->GetBlock()[HeadUpPlan3DObject::kWidth], 75.0f);
    EXPECT_FLOAT_EQ(sa->GetBlock()[HeadUpPlan3DObject::kWidth], 150.0f);
    // The plane's scene object sits at the anchor itself. The gauge's shift from it is carried
    // separately in the offsets.
    EXPECT_EQ(hp->GetSceneObject()->GetPosition(), AnchorOf(m_rin));
    EXPECT_FLOAT_EQ(hp->GetOffsetY(), 41.0f);
    EXPECT_FLOAT_EQ(sa->GetOffsetY(), 29.0f);
    // Turning the point mark on takes 24 from both y offsets: 41 becomes 17 and 29 becomes 5, so
    // the gap between the gauges stays 12.
    plate->SetPointInfo(true, 3);
    plate->Update();
    EXPECT_FLOAT_EQ(hp->GetOffsetY(), 17.0f) << "the point mark moves both gauges down by 24";
    EXPECT_FLOAT_EQ(sa->GetOffsetY(), 5.0f);
    // New ratios must not undo the shift: y stays 17 while the width becomes 0.25 * 150 = 37.5.
    // The offset is read from the block here, to see that the shifted value arrives there too.
    plate->SetGaugeRatios(0.25, 0.5);
    plate->Update();
    EXPECT_FLOAT_EQ(hp->GetBlock()[HeadUpPlan3DObject::kOffsetY], 17.0f);
    EXPECT_FLOAT_EQ(hp->GetBlock()[HeadUpPlan3DObject::kWidth], 37.5f);
    // The offsets return to exactly 41 and 29, so the shift is applied to the base values and does
    // not add up over updates.
    plate->SetPointInfo(false, 0);
    plate->Update();
    EXPECT_FLOAT_EQ(hp->GetOffsetY(), 41.0f);
    EXPECT_FLOAT_EQ(sa->GetOffsetY(), 29.0f);
}

TEST_F(OverheadDisplayObjects, HidingTakesEffectAtOnceShowingAtTheNextUpdate) {
    EyeBeside(AnchorOf(m_rin), 500.0f);
    auto plate = Plate(kRinId, 0);
    plate->SetGaugeVisible(true);
    plate->Update();
    ASSERT_EQ(Mask(*plate), 1u);
    // Hiding writes the masks of the plate and its gauge at once, with no Update in between.
    plate->SetVisible(false);
    EXPECT_EQ(Mask(*plate), 0u) << "hidden in the same frame";
    EXPECT_EQ(PlaneMask(plate->GetHpPlane()), 0u);
    EXPECT_FALSE(plate->GetVisibleFlag());
    // An Update must not bring back a plate whose flag is off, although distance and options would
    // allow it.
    plate->Update();
    EXPECT_EQ(Mask(*plate), 0u);
    // Showing sets just the flag. The mask stays 0 until Update has decided whether the plate may
    // be seen.
    plate->SetVisible(true);
    EXPECT_TRUE(plate->GetVisibleFlag());
    EXPECT_EQ(Mask(*plate), 0u) << "not before the next Update";
    plate->Update();
    EXPECT_EQ(Mask(*plate), 1u);
}

TEST_F(OverheadDisplayObjects, AGoneMoverHidesItsDisplaysWithoutBeingRead) {
    EyeBeside(AnchorOf(m_rin), 500.0f);
    auto plate = Plate(kRinId, 0);
    plate->SetGaugeVisible(true);
    plate->Update();
    // The plate has to be visible first, otherwise the zero masks at the end would prove nothing.
    ASSERT_EQ(Mask(*plate), 1u);
    // The plate knows its mover by id, so after this the lookup in Update finds nothing and the
    // plate hides. m_rin would dangle from here on, hence the null.
    ASSERT_TRUE(m_registry->DestroyPlayer(kRinId));
    m_rin = nullptr;
    plate->Update();
    EXPECT_EQ(Mask(*plate), 0u);
    EXPECT_EQ(PlaneMask(plate->GetHpPlane()), 0u);
}

TEST_F(OverheadDisplayObjects, PortalNamesHideAtExactly4000Units) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.ClearEventObjects();
    // The 20 is the id the portal display below is built with, which is how the two find each
    // other. The scene takes ownership, so the local pointer is empty after the move.
    auto owned = std::make_unique<VEventBox>(5, 20, hkvVec3(300.0f, -800.0f, 40.0f));
    scene.AddEventObject(std::move(owned));
    PortalHeadUpDisplay portal(20, 160.0f);
    ASSERT_TRUE(portal.Init());
    EXPECT_TRUE(portal.SetPortalText(L"Mill Road"));
    // The portal's text goes into slot 4, the same slot that holds the character name on a plate.
    EXPECT_EQ(portal.GetCharacterData().texts[4], L"Mill Road");
    EXPECT_EQ(portal.GetCharacterData().colour, 5u);
    struct Case {
        const char* what;
        float distance;
        bool shown;
    };
    // This limit is exclusive, unlike the one for name plates: 4000 already hides.
    const Case cases[] = {{"inside", 3999.0f, true}, {"at exactly 4000", 4000.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The eye is placed level with the box, not with the raised name. At 3999 the straight
        // line to the name would be about 4002.2, so the "inside" row also shows that the distance
        // is not taken to the drawn position.
        EyeBeside(hkvVec3(300.0f, -800.0f, 40.0f), c.distance);
        portal.Update();
        EXPECT_EQ(Mask(portal), c.shown ? 1u : 0u);
        // The name hangs the constructor's 160 above the box: z 40 + 160 = 200.
        if (c.shown) EXPECT_EQ(portal.GetSceneObject()->GetPosition(), hkvVec3(300.0f, -800.0f, 200.0f));
    }
    scene.ClearEventObjects();
    // The eye moves to 10 units away, so distance cannot be the reason the name is hidden.
    EyeBeside(hkvVec3(300.0f, -800.0f, 40.0f), 10.0f);
    portal.Update();
    EXPECT_EQ(Mask(portal), 0u) << "the box left with its world";
}

TEST_F(OverheadDisplayObjects, TargetMarkersFollowTheirMonster) {
    CMonster* monster = Add<CMonster>("CMonster", kMonsterId, hkvVec3(-500.0f, 700.0f, 10.0f));
    ASSERT_NE(monster, nullptr);
    MonsterHeadUpDisplay marker(kMonsterId, 150.0f);
    ASSERT_TRUE(marker.Init());
    // The manager is shared and may hold records from elsewhere, so the test compares against this
    // count instead of expecting 1.
    const std::size_t queued = EntityHeadUpDisplayMgr::GetInstance().GetQueuedCount(EntityHeadUpDisplay::kKindTargetMarker);
    marker.SetMarkerType(2, kMonsterId);
    EXPECT_EQ(marker.GetMarkerType(), 2);
    EXPECT_EQ(marker.GetMarkerData().markerType, 2);
    EXPECT_EQ(marker.GetMarkerData().objectId, kMonsterId);
    EXPECT_EQ(EntityHeadUpDisplayMgr::GetInstance().GetQueuedCount(EntityHeadUpDisplay::kKindTargetMarker), queued + 1);

    // At exactly 4000 units the marker still shows, where a portal name would be hidden.
    EyeBeside(monster->GetPosition(), 4000.0f);
    marker.Update();
    EXPECT_EQ(Mask(marker), 1u);
    // The marker floats the constructor's 150 above the monster: z 10 + 150 = 160.
    EXPECT_EQ(marker.GetSceneObject()->GetPosition(), hkvVec3(-500.0f, 700.0f, 160.0f));
    // The marker follows the monster's own mask in both directions: 0 hides it, and restoring the
    // bits brings it back at the next Update.
    monster->SetVisibleBitmask(0);
    marker.Update();
    EXPECT_EQ(Mask(marker), 0u) << "an invisible monster hides its marker";
    monster->SetVisibleBitmask(0xFFFFFFFFu);
    marker.Update();
    EXPECT_EQ(Mask(marker), 1u);
    // The marker is visible just before this, so the final 0 comes from the monster's removal. The
    // monster pointer must not be used after this line.
    ASSERT_TRUE(m_registry->DestroyMonster(kMonsterId));
    marker.Update();
    EXPECT_EQ(Mask(marker), 0u);
}

// A display's queued draw goes with its reset (the texture it was to be
// drawn into goes too); keyed again and filled, it queues under its new id;
// destroyed, its draws go.
TEST_F(OverheadDisplayObjects, AReusedDisplaysQueuedDrawsFollowItsKey) {
    EntityHeadUpDisplayMgr& manager = EntityHeadUpDisplayMgr::GetInstance();
    // Empties the shared queue so that the counts below can be absolute.
    manager.DeInit();
    auto plate = Plate(kRinId, 0);
    ASSERT_EQ(manager.GetQueuedCount(0), 1u) << "SetDisplayInfo queued the plate's record";
    // The reset drops the queued draw and the texture and sets rank points and enemy to -1, but
    // keeps the texts. The plate needs Init again before it can be drawn.
    plate->ResetStat();
    EXPECT_EQ(manager.GetQueuedCount(0), 0u);
    EXPECT_EQ(plate->GetTexture(), nullptr);
    EXPECT_EQ(plate->GetCharacterData().rankPoints, -1);
    EXPECT_EQ(plate->GetCharacterData().enemy, -1);
    EXPECT_EQ(plate->GetCharacterData().texts[4], L"Rin") << "the stat texts stay";
    // The new key is set before Init, and the filled record is back in the queue once the gauge
    // flag is set.
    plate->SetObjectID(kOwnId);
    ASSERT_TRUE(plate->Init());
    plate->SetGaugeVisible(true);
    EXPECT_EQ(manager.GetQueuedCount(0), 1u);
    plate.reset();
    EXPECT_EQ(manager.GetQueuedCount(0), 0u);
}

}  // namespace

namespace {

// A speech bubble over Rin: drawn 20 units above her head-up anchor within
// 4000 units while "ChattingBubble Show" allows the speaker; its 5 seconds
// run on the engine timer's step; a fourth line drops the first.
TEST_F(OverheadDisplayObjects, SpeechBubblesShowOverTheirSpeakerForFiveSeconds) {
    SpeechBubbleHeadUpDisplay bubble(kRinId, kRinId, 0.0f);
    ASSERT_TRUE(bubble.Init());
    EXPECT_EQ(bubble.GetMovieSlot(), 2);
    EXPECT_EQ(bubble.GetSceneObject()->GetShaderData(),
              EntityHeadUpDisplay::GetClassParams(EntityHeadUpDisplay::kClassSpeechBubble).block);
    bubble.Update();
    EXPECT_EQ(Mask(bubble), 0u) << "no line yet";
    COptionManager& options = COptionManager::GetInstance();
    // The fixture does not save this option, so the test keeps the old value and restores it at
    // its end.
    const int savedBubbleShow = options.m_Game.chattingBubbleShow;
    struct Case {
        const char* what;
        int bubbleShow;
        bool party;
        float distance;
        bool shown;
    };
    const Case cases[] = {
        {"at exactly 4000 units", 0, false, 4000.0f, true},
        {"just beyond 4000 units", 0, false, 4000.5f, false},
        {"own circle: a stranger", 1, false, 100.0f, false},
        {"own circle: a party member", 1, true, 100.0f, true},
        {"nobody", 2, true, 100.0f, false},
    };
    hkvVec3 anchor = AnchorOf(m_rin);
    // Expected position and eye both use the raised point. Measured to the unraised anchor, the
    // first row's distance would be about 4000.05, beyond the limit, so that row also pins where
    // the distance is taken.
    anchor.z += 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.m_Game.chattingBubbleShow = c.bubbleShow;
        m_party.members.clear();
        if (c.party) m_party.members.insert(static_cast<int>(kRinId));
        // Lines pile up over the rows on purpose: no row clears them, hidden or not, and the count
        // after the loop depends on that.
        bubble.AddSpeech(0, kRinId, L"well met");
        EyeBeside(anchor, c.distance);
        bubble.Update();
        EXPECT_EQ(Mask(bubble), c.shown ? 1u : 0u);
        if (c.shown) EXPECT_EQ(bubble.GetSceneObject()->GetPosition(), anchor);
    }
    // Everyone's bubble from here on, whatever an earlier test left set.
    options.m_Game.chattingBubbleShow = 0;
    EXPECT_EQ(bubble.GetLineCount(), 3) << "five lines, the last three kept";

    // A fourth line drops the first; the time restarts at each line.
    bubble.ClearSpeech();
    EyeBeside(anchor, 100.0f);
    for (const wchar_t* line : {L"one", L"two", L"three"}) bubble.AddSpeech(1, kRinId, line);
    // From here each Update uses up 4 seconds. The first leaves 1 of 5.
    m_pTimer->SetTimeDifference(4.0f);
    bubble.Update();
    // Restarts the time at 5 and pushes out "one", leaving two, three, four. The chat type follows
    // this newest line. Without the restart the next Update would already end the bubble.
    bubble.AddSpeech(3, kRinId, L"four");
    EXPECT_EQ(bubble.GetLine(0), L"two");
    EXPECT_EQ(bubble.GetLine(2), L"four");
    EXPECT_EQ(bubble.GetChatType(), 3);
    bubble.Update();  // 4 of the new 5 seconds
    EXPECT_EQ(Mask(bubble), 1u);
    EXPECT_FLOAT_EQ(bubble.GetRemainingTime(), 1.0f);
    // 1 second left minus 4 runs out, which clears the lines as well as hiding the bubble.
    bubble.Update();
    EXPECT_EQ(Mask(bubble), 0u) << "5 seconds after the newest line";
    EXPECT_EQ(bubble.GetLineCount(), 0);
    EXPECT_FALSE(bubble.IsShown());
    // Stops the clock again, so the new line below cannot expire during the next Update.
    m_pTimer->SetTimeDifference(0.0f);

    // A speaker that is gone hides its bubble without being read.
    bubble.AddSpeech(0, kRinId, L"last words");
    ASSERT_TRUE(m_registry->DestroyPlayer(kRinId));
    m_rin = nullptr;
    bubble.Update();
    EXPECT_EQ(Mask(bubble), 0u);
    options.m_Game.chattingBubbleShow = savedBubbleShow;
}

}  // namespace

}  // namespace overhead_display_objects_test
