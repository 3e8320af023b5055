// The HUD's overhead displays: made, found, pooled, shown, hidden and removed
// by (object id, kind), and the portal names of a world's boxes.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/VEventObject.h"
#include "Scene/WorldFlags.h"
#include "Support/LocalPlayer.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/HeadUpPlan3DObject.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/PlayerHeadUpDisplayPort.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"
#include "Support/ManualTimer.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"

namespace overhead_registry_test {

namespace {

// Starts without an in-game panel, unlike the manager's tests, so the HUD under test is one the
// fixture owns itself. The mesh cache, the textures and the overhead manager are shared by the
// process and have to be reset for the exact counts the tests expect.
class OverheadRegistry : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        VisShaders_cl::Reset();
        VisTextureManager_cl::ResetRenderableTextures();
        ReleasePlaneMeshCache();
        EntityHeadUpDisplayMgr::GetInstance().DeInit();
        hud = std::make_unique<HeadUpDisplay_cl>();
        // Without this call the HUD refuses to make displays, so the tests could not begin.
        hud->RegisterCallbacks();
        ASSERT_TRUE(hud->IsOverheadReady());
    }
    void TearDown() override {
        // OnUnload comes before the HUD is destroyed, and the shared mesh cache is emptied only
        // after its displays are gone.
        hud->OnUnload();
        hud.reset();
        ReleasePlaneMeshCache();
        VisTextureManager_cl::ResetRenderableTextures();
        UITest::TearDown();
    }
    // A missing display or scene object gives 0xDEAD and not 0, because 0 is the mask of a hidden
    // display and a test for "hidden" would then pass with nothing there.
    static unsigned Mask(const EntityHeadUpDisplay* display) {
        return display && display->GetSceneObject() ? display->GetSceneObject()->GetVisibleBitmask() : 0xDEADu;
    }
    std::unique_ptr<HeadUpDisplay_cl> hud;
};

TEST_F(OverheadRegistry, NothingIsMadeBeforeTheCallbacksAreRegistered) {
    // The fixture's HUD is already registered, so this shows that being ready belongs to one HUD
    // and not to the process.
    HeadUpDisplay_cl fresh;
    EXPECT_FALSE(fresh.IsOverheadReady());
    EXPECT_EQ(fresh.CreateEntityDisplay(5, 5, 180.0f), nullptr);
    EXPECT_EQ(fresh.CreatePrivateShopDisplay(5, 50, 240.0f), nullptr);
    EXPECT_EQ(fresh.CreateMonsterMarker(9, 250.0f), nullptr);
    VEventBox box(5, 20, hkvVec3(100.0f, 100.0f, 0.0f));
    // Making a portal name also moves its box. A refused one must leave the box alone, or it would
    // be moved again by a later, successful call.
    fresh.CreatePortalDisplay(L"Harbour", 20, &box, 160.0f);
    EXPECT_EQ(fresh.FindPortalDisplay(20), nullptr);
    EXPECT_EQ(box.GetPos(), hkvVec3(100.0f, 100.0f, 0.0f)) << "the box stays where it is";
    EXPECT_EQ(fresh.GetOverheadDisplayCount(), 0u);
}

TEST_F(OverheadRegistry, PlatesAreKeyedPooledAndReused) {
    // A second plate for one object is refused; the first stays.
    CharacterHeadUpDisplay* first = hud->CreateEntityDisplay(5, 5, 180.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDisplayKind(), 0);
    EXPECT_FLOAT_EQ(first->GetHeightOffset(), 180.0f);
    // The second call returns null rather than the plate that exists; a caller that wants that one
    // has to use FindCharacterDisplay.
    EXPECT_EQ(hud->CreateEntityDisplay(5, 5, 180.0f), nullptr);
    EXPECT_EQ(hud->FindCharacterDisplay(5), first);
    EXPECT_EQ(hud->FindAnyDisplay(5), first);

    // A second shop sign for one owner is made beside the first.
    CharacterHeadUpDisplay* sign1 = hud->CreatePrivateShopDisplay(6, 60, 240.0f);
    // Signs differ from plates here: the owner's id, 6, may occur more than once, and only the
    // shop object differs, 60 and 61.
    CharacterHeadUpDisplay* sign2 = hud->CreatePrivateShopDisplay(6, 61, 240.0f);
    ASSERT_NE(sign1, nullptr);
    ASSERT_NE(sign2, nullptr);
    EXPECT_NE(sign1, sign2);
    EXPECT_EQ(sign1->GetDisplayKind(), 2);
    EXPECT_EQ(sign1->GetTargetID(), 60u) << "the sign follows the shop object";
    EXPECT_EQ(hud->FindPrivateShopDisplay(6), sign1) << "the first in list order";
    // One plate and two signs.
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 3u);

    // Removing pools plates and signs, oldest first, reset and hidden.
    first->SetDisplayInfo(L"L1", L"L2", L"T1", L"T2", L"Rin", L"League", 1, 40, L"icon");
    // The data is set to values far from the defaults, so that the reset on pooling can be seen.
    first->SetGaugeRatios(0.3, 0.4);
    hud->RemoveEntityDisplay(5, 0);
    EXPECT_EQ(hud->FindCharacterDisplay(5), nullptr);
    EXPECT_EQ(hud->GetOverheadPoolSize(), 1u);
    // The pointer stays good after the removal, as the pool keeps the object. Id 0 and an empty
    // mask make sure that it is neither found nor seen there.
    EXPECT_EQ(first->GetObjectID(), 0u);
    EXPECT_EQ(first->GetTargetID(), 0u);
    EXPECT_FALSE(first->GetVisibleFlag());
    EXPECT_EQ(Mask(first), 0u);
    EXPECT_EQ(first->GetCharacterData().texts[0], L"") << "league texts cleared";
    EXPECT_EQ(first->GetCharacterData().rankPoints, -1);
    EXPECT_DOUBLE_EQ(first->GetCharacterData().hpRatio, 1.0);
    // The owner has two signs, and one call removes only the first of them. The pool now holds the
    // plate and then this sign.
    hud->RemoveEntityDisplay(6, 2);
    EXPECT_EQ(hud->GetOverheadPoolSize(), 2u);
    EXPECT_EQ(hud->FindPrivateShopDisplay(6), sign2);

    // Made again: the oldest pooled display, at height offset 0, shown.
    CharacterHeadUpDisplay* again = hud->CreateEntityDisplay(7, 7, 180.0f);
    // The pool is first in, first out: the plate went in before the sign and comes out first, with
    // a new id.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetObjectID(), 7u);
    EXPECT_FLOAT_EQ(again->GetHeightOffset(), 0.0f);
    EXPECT_TRUE(again->GetVisibleFlag());
    EXPECT_NE(again->GetTexture(), nullptr) << "Init made its texture again";
    EXPECT_EQ(EntityHeadUpDisplayMgr::GetInstance().GetQueuedCount(0), 0u)
        << "the draw the plate queued under its old id went when it was pooled";
    // The sign of shop 60 is what remains in the pool.
    EXPECT_EQ(hud->GetOverheadPoolSize(), 1u);

    // Removing a bubble an object does not have changes nothing.
    hud->RemoveEntityDisplay(7, 1);
    EXPECT_EQ(hud->FindCharacterDisplay(7), again);
    // The plate of object 7 and the second sign.
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 2u);
    EXPECT_EQ(hud->GetOverheadPoolSize(), 1u);
    hud->RemoveEntityDisplay(99, 0);
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 2u);

    // A world change: every portal name goes and so does the pool; the next
    // plate is built anew.
    hud->RemoveAllOfKind(4);
    // No portal name exists at this point, so the pool is emptied by the call itself and not by
    // anything it removes.
    EXPECT_EQ(hud->GetOverheadPoolSize(), 0u);
    EXPECT_EQ(HeadUpPlan3DObject::GetPlaneMeshCacheSize(), 0);
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 2u) << "plates and signs stay";
    CharacterHeadUpDisplay* fresh = hud->CreateEntityDisplay(8, 8, 180.0f);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->GetHeightOffset(), 180.0f) << "built anew with its offset";
    // The first plate after the cache was emptied fills it with two meshes.
    EXPECT_EQ(HeadUpPlan3DObject::GetPlaneMeshCacheSize(), 2);
}

// The league name of another player's plate in a maze whose zone type is 12
// reads star-masked; the local player's, and everyone's elsewhere, as given.
TEST_F(OverheadRegistry, AMazeOfZoneTypeTwelveMasksAnotherPlayersLeagueName) {
    qmtest::ScopedLocalPlayer me;
    // Id 30 is the local player, which makes object 31 in the cases below another player.
    me->SetID(30);
    struct Case {
        const char* name;
        std::uint8_t inMaze;
        std::uint8_t mazeKind;
        std::uint32_t objectId;
        const wchar_t* league;
    };
    // Masking needs three things together: inside a maze, zone type 12 and a plate that is not the
    // local player's. The last three cases each take one of them away. The masked text is longer
    // than "Ironvale", so it does not give away the name's length.
    const Case cases[] = {
        {"another player in the maze", 1, 12, 31, L"**r***********"},
        {"the local player in the maze", 1, 12, 30, L"Ironvale"},
        {"another player in a maze of type 5", 1, 5, 31, L"Ironvale"},
        {"another player outside a maze (kind byte stale)", 0, 12, 31, L"Ironvale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.mazeKind;
        CharacterHeadUpDisplay* plate = hud->CreateEntityDisplay(c.objectId, c.objectId, 180.0f);
        ASSERT_NE(plate, nullptr);
        // The zone is looked at when the texts are set, so the globals have to be in place before
        // this call.
        hud->SetPlayerDisplayInfo(c.objectId, L"M1", L"M2", L"T1", L"T2", L"Rin", L"Ironvale", 1, 40, L"");
        const EntityHeadUpDisplay::CharacterData& data = plate->GetCharacterData();
        EXPECT_EQ(data.texts[5], c.league);
        EXPECT_EQ(data.texts[4], L"Rin") << "only the league name is masked here";
        EXPECT_EQ(data.texts[0], L"M1");
        // Three cases use id 31, and a second plate for an id is refused, so the plate must go
        // before the next case.
        hud->RemoveEntityDisplay(c.objectId, 0);
    }
    // These globals are read by other code too and must not leave later tests in a maze.
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
}

TEST_F(OverheadRegistry, ADisplayWhoseInitFailsIsDestroyed) {
    // Taken before the failing calls, to show below that they leave no texture alive.
    const int before = VTextureObject::GetLiveCount();
    VisTextureManager_cl::SetRenderableCreateFailing(true);
    EXPECT_EQ(hud->CreateEntityDisplay(5, 5, 180.0f), nullptr);
    EXPECT_EQ(hud->CreateMonsterMarker(9, 250.0f), nullptr);
    VEventBox box(5, 20, hkvVec3(0.0f, 0.0f, 0.0f));
    hud->CreatePortalDisplay(L"Harbour", 20, &box, 160.0f);
    // A display that failed is neither listed nor pooled; from the pool it would come back later
    // as a plate that does not work.
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 0u);
    EXPECT_EQ(hud->GetOverheadPoolSize(), 0u);
    EXPECT_EQ(hud->FindAnyDisplay(5), nullptr);
    EXPECT_EQ(EntityHeadUpDisplayMgr::GetInstance().GetQueuedCount(0), 0u) << "nothing left queued";
    EXPECT_EQ(VTextureObject::GetLiveCount(), before);
    VisTextureManager_cl::SetRenderableCreateFailing(false);
    // The same id works afterwards, so the failed attempt did not leave an entry that blocks it.
    EXPECT_NE(hud->CreateEntityDisplay(5, 5, 180.0f), nullptr);
}

// The box is moved 50 units against the direction it faces. With yaw 0 it faces +x, so x goes from
// 500 to 450; with yaw 90 it faces +y, so y goes from 300 to 250. The height stays.
TEST_F(OverheadRegistry, PortalNamesPullTheirBoxBackAndCarryTheText) {
    struct Case {
        const char* what;
        float yaw;
        hkvVec3 moved;
    };
    const Case cases[] = {
        {"facing +x", 0.0f, {450.0f, 300.0f, 20.0f}},
        {"facing +y", 90.0f, {500.0f, 250.0f, 20.0f}},
    };
    // Counts up so that both cases keep their own portal name, 20 and 21, in the list at once.
    std::uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VEventBox box(5, static_cast<int>(id), hkvVec3(500.0f, 300.0f, 20.0f), hkvVec3(c.yaw, 0.0f, 0.0f));
        hud->CreatePortalDisplay(L"Quillmarch Harbour", id, &box, 160.0f);
        const PortalHeadUpDisplay* portal = hud->FindPortalDisplay(id);
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(portal->GetDisplayKind(), 4);
        EXPECT_EQ(portal->GetCharacterData().texts[4], L"Quillmarch Harbour");
        EXPECT_EQ(portal->GetCharacterData().colour, 5u);
        EXPECT_FLOAT_EQ(portal->GetHeightOffset(), 160.0f);
        // A tolerance, because the direction comes from an angle and is not exact in floats. The
        // height is not part of the move and is compared more tightly below.
        EXPECT_NEAR(box.GetPos().x, c.moved.x, 1e-3f);
        EXPECT_NEAR(box.GetPos().y, c.moved.y, 1e-3f);
        EXPECT_FLOAT_EQ(box.GetPos().z, c.moved.z);
        ASSERT_NE(portal->GetSceneObject(), nullptr);
        EXPECT_EQ(portal->GetSceneObject()->GetOrder(), 0x20020u);
        EXPECT_EQ(portal->GetSceneObject()->GetSubOrder(), 0);
        ++id;
    }
    // A null text becomes an empty one, and without a box there is nothing to move.
    hud->CreatePortalDisplay(nullptr, 30, nullptr, 160.0f);
    ASSERT_NE(hud->FindPortalDisplay(30), nullptr) << "no text and no box still make a display";
    EXPECT_EQ(hud->FindPortalDisplay(30)->GetCharacterData().texts[4], L"");
    // Removes the names 20, 21 and 30 together.
    hud->RemoveAllOfKind(4);
    EXPECT_EQ(hud->FindPortalDisplay(20), nullptr);
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 0u);
}

TEST_F(OverheadRegistry, VisibilityOfAllAndTheFrameStep) {
    CharacterHeadUpDisplay* plate = hud->CreateEntityDisplay(5, 5, 180.0f);
    MonsterHeadUpDisplay* marker = hud->CreateMonsterMarker(9, 250.0f);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetDisplayKind(), 5);
    // FindAnyDisplay looks across the kinds, so it also finds the marker, which is of kind 5.
    EXPECT_EQ(hud->FindAnyDisplay(9), marker);
    hud->SetVisibleAll(false);
    EXPECT_FALSE(plate->GetVisibleFlag());
    EXPECT_FALSE(marker->GetVisibleFlag());
    // The flag alone is not enough: the mask is what takes the object out of the picture, so both
    // are checked.
    EXPECT_EQ(Mask(plate), 0u);
    EXPECT_EQ(Mask(marker), 0u);
    hud->SetVisibleAll(true);
    EXPECT_TRUE(plate->GetVisibleFlag());
    EXPECT_TRUE(marker->GetVisibleFlag());
    hud->SetEntityDisplayVisible(5, 0, false);
    EXPECT_FALSE(plate->GetVisibleFlag());
    EXPECT_FALSE(hud->IsEntityDisplayVisible(5, 0));
    hud->SetEntityDisplayVisible(5, 0, true);
    EXPECT_TRUE(plate->GetVisibleFlag());

    // The frame step runs every display's Update: the plate's and marker's
    // movers are not in any registry, so both hide.
    plate->GetSceneObject()->SetVisibleBitmask(1);
    // The mask was set to 1 by hand just before, so the 0 read next can only come from this step.
    hud->UpdateOverheadDisplays();
    EXPECT_EQ(Mask(plate), 0u);

    // The player setters reach only an existing plate.
    hud->SetPlayerDisplayInfo(5, L"", L"", L"T1", L"T2", L"Rin", L"League", 2, 30, L"icon");
    EXPECT_EQ(plate->GetCharacterData().texts[4], L"Rin");
    EXPECT_EQ(plate->GetColourType(), 2);
    hud->SetPlayerGaugeVisible(5, true);
    EXPECT_TRUE(plate->GetCharacterData().gaugeVisible);
    hud->SetPlayerGaugeRatios(5, 0.25, 0.75);
    EXPECT_DOUBLE_EQ(plate->GetCharacterData().hpRatio, 0.25);
    EXPECT_DOUBLE_EQ(plate->GetCharacterData().superArmourRatio, 0.75);
    hud->SetPlayerPointInfo(5, true, 12);
    EXPECT_TRUE(plate->GetCharacterData().pointVisible);
    EXPECT_EQ(plate->GetCharacterData().pointInfo, 12);
    // There is no plate for 99. The setter must neither fail nor make one, as the counts further
    // down would show.
    hud->SetPlayerGaugeVisible(99, true);

    // Destroy deletes every display and the pool.
    hud->RemoveEntityDisplay(5, 0);
    // At this point the marker is in the list and the plate in the pool, so Destroy has something
    // to delete in both places.
    hud->Destroy();
    EXPECT_EQ(hud->GetOverheadDisplayCount(), 0u);
    EXPECT_EQ(hud->GetOverheadPoolSize(), 0u);
    for (int slot = 0; slot < EntityHeadUpDisplayMgr::kQueueCount; ++slot)
        EXPECT_EQ(EntityHeadUpDisplayMgr::GetInstance().GetQueuedCount(slot), 0u) << slot;
}

// The players' and NPCs' neighbours reach the registry of the in-game
// panel's HUD, and do nothing without one.
TEST_F(OverheadRegistry, PlayerAndNpcNeighboursReachTheRegistry) {
    // Game code for players and NPCs reaches the HUD only through these two interfaces. They look
    // for the in-game panel when called, so they can be fetched before one exists.
    IPlayerHeadUpDisplay& players = GetHudPlayerHeadUpDisplay();
    INpcWorld& npcs = NpcWorld();
    EXPECT_FALSE(players.CreateEntityDisplay(5, 180.0f)) << "no in-game panel";
    EXPECT_FALSE(players.HasEntityDisplay(5));
    // Returns nothing to check; it is enough that the call comes back without a panel.
    npcs.CreateEntityDisplay(40, 200.0f, L"Marta", L"Innkeeper");

    VSmartPtr<InGamePanel_cl> panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
    auto* panelHud = new HeadUpDisplay_cl;
    ASSERT_TRUE(panel->SetInGameUI(HeadUpDisplay_cl::kWindowIndex, panelHud));
    // From here on the interfaces find the HUD, by way of the panel's registered class name.
    UIManager::RegisterPanel(InGamePanel_cl::kClassName, panel.GetPtr());
    panelHud->RegisterCallbacks();

    ASSERT_TRUE(players.CreateEntityDisplay(5, 180.0f));
    EXPECT_FALSE(players.CreateEntityDisplay(5, 180.0f)) << "one plate per player";
    EXPECT_TRUE(players.HasEntityDisplay(5));
    IPlayerHeadUpDisplay::NamePlate plate;
    plate.leagueMark1 = L"m1";
    plate.leagueMark2 = L"m2";
    plate.title1 = L"Brave";
    plate.title2 = L"Swift";
    plate.name = L"Rin";
    plate.leagueName = L"Harbour Guard";
    plate.colourKind = 2;
    plate.promotionValue = 1200;
    plate.echelonIcon = L"echelon3";
    players.SetCharacterNamePlate(5, plate);
    const CharacterHeadUpDisplay* shown = panelHud->FindCharacterDisplay(5);
    ASSERT_NE(shown, nullptr);
    // A reference into the display itself, so the checks after the setters see the new values
    // without fetching the data again.
    const EntityHeadUpDisplay::CharacterData& data = shown->GetCharacterData();
    // The order of the slots: the two league marks, the two titles, the name and the league name.
    // The structure's promotionValue ends up in rankPoints.
    const std::wstring texts[6] = {L"m1", L"m2", L"Brave", L"Swift", L"Rin", L"Harbour Guard"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(data.texts[i], texts[i]) << i;
    EXPECT_EQ(shown->GetColourType(), 2);
    EXPECT_EQ(data.rankPoints, 1200);
    EXPECT_EQ(data.echelonIcon, L"echelon3");
    // For the plate a state other than 0 shows the gauge and 0 hides it.
    players.SetState(5, 1);
    EXPECT_TRUE(data.gaugeVisible);
    players.SetState(5, 0);
    EXPECT_FALSE(data.gaugeVisible);
    // The second argument switches the points on or off, the third is the number shown.
    players.SetValues(5, 1, 7);
    EXPECT_TRUE(data.pointVisible);
    EXPECT_EQ(data.pointInfo, 7);
    players.SetValues(5, 0, 3);
    EXPECT_FALSE(data.pointVisible);
    players.SetGauges(5, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(data.hpRatio, 0.5);
    EXPECT_DOUBLE_EQ(data.superArmourRatio, 0.25);
    players.SetEnemyMark(5, true);
    EXPECT_EQ(data.enemy, 1);
    players.SetEnemyMark(5, false);
    EXPECT_EQ(data.enemy, 0);
    // The local player's transport ride hides and shows every display.
    players.SetVisibleAll(false);
    EXPECT_FALSE(shown->GetVisibleFlag());
    players.SetVisibleAll(true);
    EXPECT_TRUE(shown->GetVisibleFlag());

    // A sign may share the player's id with the plate, as the two are kept apart by their kind.
    players.CreateShopDisplay(5, 240.0f);
    players.SetShopDisplayInfo(5, L"Fine blades", L"Rin's stall", 1);
    const CharacterHeadUpDisplay* sign = panelHud->FindPrivateShopDisplay(5);
    ASSERT_NE(sign, nullptr);
    EXPECT_NE(sign, shown);
    EXPECT_EQ(sign->GetCharacterData().texts[4], L"Fine blades");
    EXPECT_EQ(sign->GetCharacterData().texts[5], L"Rin's stall");
    EXPECT_EQ(sign->GetColourType(), 1);
    EXPECT_FLOAT_EQ(sign->GetHeightOffset(), 240.0f);

    // The plate goes to the pool and the sign stays. The old pointer is still good and is used
    // below to recognise the plate when it comes back.
    players.RemoveEntityDisplay(5, 0);
    EXPECT_EQ(panelHud->FindCharacterDisplay(5), nullptr);
    EXPECT_EQ(panelHud->GetOverheadPoolSize(), 1u);

    // The NPC's plate: colour type 3 with its name and title.
    npcs.CreateEntityDisplay(40, 200.0f, L"Marta", L"Innkeeper");
    const CharacterHeadUpDisplay* npc = panelHud->FindCharacterDisplay(40);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc, shown) << "the pooled plate is reused";
    // The plate belonged to a player a moment ago, so the checks on colour, texts and rank also
    // show that nothing of that player is left.
    EXPECT_EQ(npc->GetColourType(), 3);
    EXPECT_EQ(npc->GetCharacterData().texts[4], L"Marta");
    EXPECT_EQ(npc->GetCharacterData().texts[5], L"Innkeeper");
    EXPECT_EQ(npc->GetCharacterData().rankPoints, -1);
    npcs.SetEntityDisplayVisible(40, 0, false);
    EXPECT_FALSE(npc->GetVisibleFlag());
    npcs.SetEntityDisplayVisible(40, 0, true);
    EXPECT_TRUE(npc->GetVisibleFlag());
    npcs.RemoveEntityDisplay(40, 0);
    EXPECT_EQ(panelHud->FindCharacterDisplay(40), nullptr);

    // The panel is taken out of the UI manager while the smart pointer still holds it, so that no
    // later lookup finds a panel that is gone.
    panelHud->OnUnload();
    UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
}

// Speech bubbles are displays of kind 1 in the list: a cutscene's
// SetVisibleAll(false) hides them, its SetVisibleAll(true) brings back the
// plates but leaves every bubble hidden (an expired one above all); the next
// line shows a bubble again. Removing kind 1 drops its lines and destroys it.
TEST_F(OverheadRegistry, SpeechBubblesAreOnlyHiddenByVisibleAll) {
    // The age of a speech line follows this timer, so the test decides how much time passes in an
    // update.
    qmtest::ScopedManualTimer timer;
    CharacterHeadUpDisplay* plate = hud->CreateEntityDisplay(5, 5, 180.0f);
    SpeechBubbleHeadUpDisplay* expired = hud->CreateSpeechBubble(11, 11, 200.0f);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(expired, nullptr);
    EXPECT_EQ(hud->FindSpeechBubble(11), expired);
    EXPECT_EQ(hud->FindAnyDisplay(11), expired);
    EXPECT_EQ(expired->GetDisplayKind(), 1);
    expired->AddSpeech(0, 11, L"old news");
    timer.SetStep(3.0f);
    hud->UpdateOverheadDisplays();
    SpeechBubbleHeadUpDisplay* live = hud->CreateSpeechBubble(12, 12, 200.0f);
    ASSERT_NE(live, nullptr);
    live->AddSpeech(0, 12, L"fresh");
    // The first bubble has now been through two steps of 3 seconds and its line has run out. The
    // second has been through one and still shows its own.
    hud->UpdateOverheadDisplays();
    // Stops the ageing, so that what changes from here on comes from the calls and not from time.
    timer.SetStep(0.0f);
    ASSERT_FALSE(expired->IsShown());
    ASSERT_EQ(expired->GetLineCount(), 0);
    ASSERT_TRUE(live->IsShown());
    // A bubble whose lines have run out is hidden but stays in the list.
    EXPECT_EQ(hud->GetSpeechBubbleCount(), 2u);

    hud->SetVisibleAll(false);
    EXPECT_FALSE(plate->GetVisibleFlag());
    EXPECT_FALSE(live->IsShown());
    EXPECT_EQ(Mask(live), 0u);
    hud->SetVisibleAll(true);
    EXPECT_TRUE(plate->GetVisibleFlag());
    EXPECT_FALSE(expired->IsShown()) << "an expired bubble does not come back";
    EXPECT_FALSE(live->IsShown()) << "bubbles are only ever hidden here";
    // The new line alone makes the bubble visible; no SetVisible call is needed after the
    // cutscene.
    live->AddSpeech(0, 12, L"after the cutscene");
    EXPECT_TRUE(live->IsShown());

    // Kind 1 picks the bubble. The pointer must not be used after this, since the bubble is
    // destroyed and not pooled like a plate.
    hud->RemoveEntityDisplay(12, 1);
    EXPECT_EQ(hud->FindSpeechBubble(12), nullptr);
    EXPECT_EQ(hud->GetOverheadPoolSize(), 0u) << "bubbles are not pooled";
    // Takes the expired bubble, which was still listed, and leaves the plate, which is of another
    // kind.
    hud->RemoveAllOfKind(1);
    EXPECT_EQ(hud->GetSpeechBubbleCount(), 0u);
    EXPECT_EQ(hud->FindCharacterDisplay(5), plate);
}

}  // namespace

}  // namespace overhead_registry_test
