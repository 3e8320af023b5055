// Interactive world objects: spawning on the scene's interaction boxes, the
// reach-and-sight state machine as a scripted player walks up, the
// interaction events, and the registry's world-object factories.
#include <gtest/gtest.h>

#include <algorithm>

#include "Combat/InterActionManager.h"
#include "Engine/VisBaseEntity.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/SystemOption.h"
#include "GamePlugin/VEventObject.h"
#include "Network/Records/SocialItemRecords.h"
#include "Physics/VisPhysicsRaycast.h"
#include "RegistryFixture.h"
#include "Scene/GameWorldManager.h"
#include "Support/ScopedWorldType.h"
#include "Script/ScriptHookJournal.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Support/QuestRows.h"

namespace regtest {
namespace {

using IO = CInteractiveObject;

class InteractiveObject : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        manager().Init();
        manager().Reset();
        scene().ClearEventObjects();
        VisPhysicsRaycastWorld::Global().Clear();
        ScriptHookJournal::Clear();
        m_me = AddMyPlayer(1);
        m_me->SetClass(2);
        m_me->SetPosition(0, -1000, 0);
        m_world.Set(1);
    }
    void TearDown() override {
        manager().DeInit();
        scene().ClearEventObjects();
        VisPhysicsRaycastWorld::Global().Clear();
        ScriptHookJournal::Clear();
        m_world.Set(3);
        RegistryTest::TearDown();
    }
    static InterActionManager& manager() { return InterActionManager::GetInstance(); }
    static VGamePlugInSceneManager& scene() { return VGamePlugInSceneManager::GetInstance(); }

    // A row with a full set of animation names; range 300.
    static TB_INTERACTION_OBJECT Row(std::uint32_t key, bool withActive = true) {
        TB_INTERACTION_OBJECT row{};
        row.key = key, row.range = 300, row.noEffect = 1;
        row.nameText = L"Lever";
        row.anims[0] = L"Init", row.anims[1] = L"Idle", row.anims[2] = L"React";
        row.anims[3] = withActive ? L"Active" : L"";
        row.anims[4] = L"Leave", row.anims[5] = L"Start", row.anims[6] = L"Using", row.anims[7] = L"End";
        return row;
    }
    VInterActionBox* AddBox(int id, std::uint32_t interactionId, hkvVec3 position = {}) {
        auto box = std::make_unique<VInterActionBox>(id, position, hkvVec3(), interactionId);
        VInterActionBox* raw = box.get();
        scene().AddEventObject(std::move(box));
        return raw;
    }
    // A shown object on a box at the origin, set up by the spawn.
    IO* Spawned(const TB_INTERACTION_OBJECT& row) {
        LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {row});
        AddBox(500, row.key);
        EXPECT_TRUE(manager().SpawnInteractiveObjects());
        IO* object = m_registry->GetInteractiveObject(500);
        EXPECT_NE(object, nullptr);
        if (object) object->SetVisible(true);
        return object;
    }
    void Step(IO* object, float seconds = 0.1f) {
        m_pTimer->SetTime(m_pTimer->GetTime() + seconds);
        manager().UpdateInteractions();
        (void)object;
    }

    CMyPlayer* m_me = nullptr;
    qmtest::ScopedWorldType m_world{3};
};

TEST_F(InteractiveObject, SpawnSkipsABoxWithoutARowAndAppliesTheFiltersAndVisibility) {
    TB_INTERACTION_OBJECT hidden = Row(10), episode = Row(11), ownClass = Row(12), otherClass = Row(13), plain = Row(14);
    hidden.hiddenByDefault = 1, hidden.showEpisode = 77;
    episode.showEpisode = 77;
    ownClass.classRestriction = 2;
    otherClass.classRestriction = 3;
    plain.hasModel = 1, plain.meshName = L"Props/Lever", plain.runLimit = 3, plain.timeMs = 1500;
    plain.enableEffect = L"FXs/Enable.vpfx", plain.enableEffectScale = 2.0f, plain.enableEffectOffset[0] = 1, plain.enableEffectRotation[0] = 90;
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {hidden, episode, ownClass, otherClass, plain});
    // Episode 77 offered (its minimum level above the player's).
    qmtest::LoadQuestTables({{.id = 77, .minLevel = 10}}, {});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.ClearAll();
    quests.AddEpisode(77, QuestEpisodeState::kOffered, false);
    AddBox(1, 10);
    AddBox(2, 99);  // no row: skipped, the rest still spawn
    AddBox(3, 11);
    AddBox(4, 12);
    AddBox(5, 13);
    VInterActionBox* plainBox = AddBox(6, 14, hkvVec3(40, 0, 0));

    EXPECT_FALSE(manager().SpawnInteractiveObjects());
    EXPECT_EQ(LogLinesWith("No interaction row 99 for box 2").size(), 1u);
    struct Case {
        std::uint32_t id;
        bool exists;
        bool shown;
    };
    const Case cases[] = {{1, true, false}, {2, false, false}, {3, true, true},
                          {4, true, true},  {5, false, false}, {6, true, false}};
    for (const Case& c : cases) {
        IO* object = m_registry->GetInteractiveObject(c.id);
        ASSERT_EQ(object != nullptr, c.exists) << c.id;
        if (!object) continue;
        EXPECT_EQ(object->GetVisibleBitmask() != 0, c.shown) << c.id;
        EXPECT_EQ(object->GetInterActionBox()->IsShown(), c.shown) << c.id;
    }
    EXPECT_EQ(manager().GetKindCollection(InterActionManager::KIND_INTERACTIVE)->GetNumEntries(), 4);
    // The rendering object and enable effect of the plain row.
    const VInterActionBox::Rendering& r = plainBox->GetRendering();
    EXPECT_EQ(r.model, "Props/Lever");
    EXPECT_FLOAT_EQ(r.range, 300.0f);
    EXPECT_EQ(r.runLimit, 3);
    EXPECT_FLOAT_EQ(r.time, 1.5f);
    EXPECT_EQ(plainBox->GetEnableEffect().file, "FXs/Enable.vpfx");
    EXPECT_FLOAT_EQ(plainBox->GetEnableEffect().rotation.x, 90.0f);
    EXPECT_EQ(m_registry->GetInteractiveObject(6)->GetPosition(), hkvVec3(40, 0, 0));
    // The object visibility option is its far clip, which switches its clip
    // test on; without any clip distance the test stays off.
    const float visibility = SystemOption::GetInstance().GetObjectVisibilityValue();
    ASSERT_GT(visibility, 0.0f);
    EXPECT_FLOAT_EQ(m_registry->GetInteractiveObject(6)->GetFarClipDistance(), visibility);
    EXPECT_TRUE(m_registry->GetInteractiveObject(6)->IsClipTestEnabled());
    SystemOption::GetInstance().SetObjectVisibilityValue(0.0f);
    IO* unclipped = m_registry->GetInteractiveObject(1);
    unclipped->SetFarClipDistance(0.0f);
    unclipped->SetInterActionBox(unclipped->GetInterActionBox());
    EXPECT_FALSE(unclipped->IsClipTestEnabled());
    SystemOption::GetInstance().SetObjectVisibilityValue(visibility);

    // Once the episode is known the hidden-by-default row still stays hidden;
    // a refresh never hides.
    quests.SetPlayerLevel(0);  // the offer above the level goes
    ASSERT_EQ(quests.HasEpisode(77), 0);
    manager().RefreshInteractiveObjectVisibility();
    EXPECT_NE(m_registry->GetInteractiveObject(3)->GetVisibleBitmask(), 0u);
    EXPECT_EQ(m_registry->GetInteractiveObject(1)->GetVisibleBitmask(), 0u);
    qmtest::UnloadQuestTables();
}

TEST_F(InteractiveObject, AScriptedPlayerWalkingUpAndAwayDrivesTheStates) {
    IO* object = Spawned(Row(20));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetState(), IO::STATE_ACTIVE);
    EXPECT_EQ(object->GetCurrentAnimation(), L"Idle");
    // Far away: the active state plays the leave animation, then idles.
    Step(object);
    EXPECT_EQ(object->GetState(), IO::STATE_LEAVING);
    EXPECT_EQ(object->GetCurrentAnimation(), L"Leave");
    Step(object);
    EXPECT_EQ(object->GetState(), IO::STATE_IDLE);
    EXPECT_EQ(object->GetCurrentAnimation(), L"Idle");
    // Exactly at the interaction distance counts as in reach.
    m_me->SetPosition(0, -300, 0);
    Step(object);
    EXPECT_FLOAT_EQ(object->GetDistance(), 300.0f);
    EXPECT_EQ(object->GetState(), IO::STATE_REACTING);
    EXPECT_EQ(object->GetCurrentAnimation(), L"React");
    Step(object);
    EXPECT_EQ(object->GetState(), IO::STATE_ACTIVE);
    EXPECT_EQ(object->GetCurrentAnimation(), L"Active");
    EXPECT_TRUE(object->IsCurrentAnimationLooping());
    // A wall between the player's eye and 30 above the object blocks the sight.
    VisPhysicsRaycastWorld::Collider wall;
    wall.box = hkvAlignedBBox(hkvVec3(-50, -150, -10), hkvVec3(50, -140, 1000));
    ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(wall));
    EXPECT_FALSE(object->IsVisibleFromMyPlayer());
    Step(object);
    EXPECT_EQ(object->GetState(), IO::STATE_LEAVING);
    // A wall below the sight line does not.
    VisPhysicsRaycastWorld::Global().Clear();
    wall.box = hkvAlignedBBox(hkvVec3(-50, -150, -10), hkvVec3(50, -140, 5));
    ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(wall));
    EXPECT_TRUE(object->IsVisibleFromMyPlayer());
    Step(object);
    EXPECT_EQ(object->GetState(), IO::STATE_REACTING);
    // A used-up box is not stepped.
    object->GetInterActionBox()->SetState(2);
    m_me->SetPosition(0, -1000, 0);
    Step(object);
    EXPECT_EQ(object->GetState(), IO::STATE_REACTING);
}

TEST_F(InteractiveObject, TheLocalPlayersThinkStepsTheInteractionsOfTheMaze) {
    IO* object = Spawned(Row(20));
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->GetState(), IO::STATE_ACTIVE);
    // The player stands far away: its frame lets the object leave, then idle.
    m_pTimer->SetTime(m_pTimer->GetTime() + 0.1f);
    m_me->ThinkFunction();
    EXPECT_EQ(object->GetState(), IO::STATE_LEAVING);
    m_pTimer->SetTime(m_pTimer->GetTime() + 0.1f);
    m_me->ThinkFunction();
    EXPECT_EQ(object->GetState(), IO::STATE_IDLE);
}

TEST_F(InteractiveObject, BeginWaitsForTheActiveLoopOnlyWhenTheRowNamesOne) {
    IO* withActive = Spawned(Row(30));
    ASSERT_NE(withActive, nullptr);
    // Idle is current, not "Active": refused.
    manager().BeginInteraction(withActive->GetInterActionBox());
    EXPECT_EQ(withActive->GetState(), IO::STATE_ACTIVE);
    withActive->PlayAnimation(L"Active", true);
    manager().BeginInteraction(withActive->GetInterActionBox());
    EXPECT_EQ(withActive->GetState(), IO::STATE_INTERACTING);
    EXPECT_EQ(withActive->GetCurrentAnimation(), L"Start");
    // Cancel returns to the active loop; lock holds everything.
    manager().CancelInteraction(withActive->GetInterActionBox());
    EXPECT_EQ(withActive->GetState(), IO::STATE_ACTIVE);
    EXPECT_EQ(withActive->GetCurrentAnimation(), L"Active");
    manager().LockInteraction(withActive->GetInterActionBox());
    EXPECT_EQ(withActive->GetState(), IO::STATE_LOCKED);
    manager().BeginInteraction(withActive->GetInterActionBox());
    EXPECT_EQ(withActive->GetState(), IO::STATE_LOCKED);
    manager().CancelInteraction(nullptr);  // accepted, nothing to do

    // Without an active name the idle loop stands in and begin is accepted
    // in any state but 6, 7 and 8.
    m_registry->DestroyAllInteractiveObject();
    manager().Reset();
    scene().ClearEventObjects();
    IO* withoutActive = Spawned(Row(31, false));
    ASSERT_NE(withoutActive, nullptr);
    manager().BeginInteraction(withoutActive->GetInterActionBox());
    EXPECT_EQ(withoutActive->GetState(), IO::STATE_INTERACTING);
    manager().CancelInteraction(withoutActive->GetInterActionBox());
    EXPECT_EQ(withoutActive->GetCurrentAnimation(), L"Idle");
}

// A mover's interaction with the box drives the object on it: the start of
// the hold begins it (its start animation), its cancel takes it back to the
// active loop; a hold on another box leaves it alone.
TEST_F(InteractiveObject, AMoversInteractionBeginsAndCancelsTheObjectOnItsBox) {
    IO* object = Spawned(Row(31, false));
    ASSERT_NE(object, nullptr);
    const VInterActionBox* box = object->GetInterActionBox();
    ASSERT_NE(box, nullptr);
    m_me->StartInteraction(1.0f, box, 1);
    EXPECT_EQ(object->GetState(), IO::STATE_INTERACTING);
    EXPECT_EQ(object->GetCurrentAnimation(), L"Start");
    m_me->CancelInteraction(false);
    EXPECT_EQ(object->GetState(), IO::STATE_ACTIVE);
    EXPECT_EQ(object->GetCurrentAnimation(), L"Idle");
    // A completion reaches the object through the end messages, not here.
    m_me->StartInteraction(1.0f, box, 1);
    m_me->EndEventObject();
    EXPECT_EQ(object->GetState(), IO::STATE_INTERACTING);

    m_registry->DestroyAllInteractiveObject();
    manager().Reset();
    scene().ClearEventObjects();
    IO* idle = Spawned(Row(31, false));
    ASSERT_NE(idle, nullptr);
    const VInterActionBox elsewhere(idle->GetInterActionBox()->GetID() + 1, hkvVec3{});
    m_me->EndEventObject();
    m_me->StartInteraction(1.0f, &elsewhere, 1);
    EXPECT_EQ(idle->GetState(), IO::STATE_ACTIVE);
}

TEST_F(InteractiveObject, EndingKeepsAContinuousRowInteractingOrHidesByTheResult) {
    TB_INTERACTION_OBJECT continuous = Row(40), plain = Row(41);
    continuous.type = 2;
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {continuous, plain});
    AddBox(1, 40);
    AddBox(2, 41);
    ASSERT_TRUE(manager().SpawnInteractiveObjects());
    IO* object = m_registry->GetInteractiveObject(1);
    IO* other = m_registry->GetInteractiveObject(2);
    ASSERT_TRUE(object && other);
    object->SetVisible(true);
    other->SetVisible(true);

    manager().EndInteraction(object->GetInterActionBox(), true);
    EXPECT_EQ(object->GetState(), IO::STATE_INTERACTING);
    EXPECT_EQ(object->GetCurrentAnimation(), L"Using");
    // A failed end plays the end animation, then hides the object.
    manager().EndInteraction(object->GetInterActionBox(), false);
    EXPECT_EQ(object->GetState(), IO::STATE_ENDING);
    EXPECT_EQ(object->GetCurrentAnimation(), L"End");
    manager().UpdateInteractions();
    EXPECT_EQ(object->GetState(), IO::STATE_INACTIVE);
    EXPECT_EQ(object->GetVisibleBitmask(), 0u);
    EXPECT_FALSE(object->GetInterActionBox()->IsShown());

    // A successful end of a plain row comes back to the active loop, unless
    // its box is used up.
    manager().EndInteraction(other->GetInterActionBox(), true);
    EXPECT_EQ(other->GetState(), IO::STATE_ENDING);
    manager().UpdateInteractions();
    EXPECT_EQ(other->GetState(), IO::STATE_ACTIVE);
    EXPECT_EQ(other->GetCurrentAnimation(), L"Active");
    EXPECT_NE(other->GetVisibleBitmask(), 0u);
    other->GetInterActionBox()->SetState(2);
    other->EndInteraction(true);
    other->UpdateInteraction();
    EXPECT_EQ(other->GetState(), IO::STATE_ENDING);
}

// The boxes are the scene's: clearing its event objects frees them while
// their objects live on a frame or more. An object then finds no box: its
// steps, its pick and its showing never reach the freed box (the sanitizer
// build would stop on that), and a new box later made at the same place in
// memory is not taken for it.
TEST_F(InteractiveObject, AnObjectWhoseBoxTheSceneLetGoFindsNoBox) {
    IO* object = Spawned(Row(70));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetInterActionBox(), nullptr);
    m_me->SetPosition(0, -100, 0);
    Step(object);

    scene().ClearEventObjects();
    EXPECT_EQ(object->GetInterActionBox(), nullptr);
    VInterActionBox* later = AddBox(501, 70);  // may take the freed box's memory
    EXPECT_EQ(object->GetInterActionBox(), nullptr);
    EXPECT_NE(object->GetInterActionBox(), later);
    const int state = object->GetState();
    Step(object);
    object->UpdateInteraction();
    EXPECT_EQ(object->GetState(), state);  // no box: no distance, no step
    EXPECT_TRUE(object->IsPickable(*m_me));  // in range; no box to say it is used up
    EXPECT_TRUE(object->IsOfferedToNearestSearch());
    later->Show(true);
    object->SetVisible(false);
    EXPECT_TRUE(later->IsShown());  // hiding the object leaves another box alone
    object->EndInteraction(true);
    object->UpdateInteraction();
}

// An object of a quest: the pick offers it only while the player holds the
// row's episode (the quest manager tracks it, in whatever state).
TEST_F(InteractiveObject, AQuestsObjectIsPickedOnlyWhileItsEpisodeIsHeld) {
    CQuestMgr& quests = CQuestMgr::GetInstance();
    qmtest::LoadQuestTables({{.id = 78}}, {});  // another episode only
    quests.ClearAll();
    ASSERT_EQ(quests.HasEpisode(77), 0);
    ASSERT_NE(quests.HasEpisode(78), 0);
    TB_INTERACTION_OBJECT questRow = Row(70);
    questRow.requiredEpisode = 77;
    questRow.runLimit = 2;  // its neighbours differ, so a neighbour read would not ask for 77
    IO* object = Spawned(questRow);
    ASSERT_NE(object, nullptr);
    m_me->SetPosition(0, -100, 0);
    EXPECT_FALSE(object->IsPickable(*m_me));
    qmtest::LoadQuestTables({{.id = 77}, {.id = 78}}, {});
    quests.ClearAll();
    ASSERT_NE(quests.HasEpisode(77), 0);
    EXPECT_TRUE(object->IsPickable(*m_me));
    m_me->SetPosition(0, -1000, 0);
    EXPECT_FALSE(object->IsPickable(*m_me)) << "out of range still";
    qmtest::LoadQuestTables({}, {});
    quests.ClearAll();
}

TEST_F(InteractiveObject, SetUpTakesTheBoxMeshAndFocusOutlinesUntilDestruction) {
    TB_INTERACTION_OBJECT row = Row(50);
    row.meshName = L"Props/RowMesh";
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {row});
    struct Case {
        const char* boxMesh;
        const char* expected;
    };
    const Case cases[] = {{"\\Props\\Chest.model", "Props\\Chest"},
                          {"/Props/Chest.model", "Props/Chest"},
                          {"\\\\Share\\Chest.model", "\\\\Share\\Chest"},
                          {"", "Props/RowMesh"}};
    int id = 600;
    for (const Case& c : cases) {
        VInterActionBox* box = AddBox(id, 50);
        box->SetMeshFileName(c.boxMesh);
        IO* object = m_registry->CreateInteractiveObject(hkvVec3(), static_cast<std::uint32_t>(id), 50);
        ASSERT_NE(object, nullptr);
        object->SetInterActionBox(box);
        EXPECT_EQ(object->GetMeshModelPath(), std::string(c.expected)) << c.boxMesh;
        EXPECT_EQ(object->GetVisibleBitmask(), 0u);
        EXPECT_EQ(object->GetState(), IO::STATE_SET_UP);
        EXPECT_EQ(object->GetCurrentAnimation(), L"Init");
        ++id;
    }
    IO* object = m_registry->GetInteractiveObject(600);
    AppearanceJournal::Clear();
    object->SetFocus(true);
    EXPECT_TRUE(scene().IsScreenFocused(object));
    object->SetFocus(false);
    EXPECT_TRUE(scene().IsScreenFocused(object));  // switching off keeps the outline
}

TEST_F(InteractiveObject, AMadeObjectTakesTheShadowOption) {
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {Row(60)});
    COptionManager& options = COptionManager::GetInstance();
    const int saved = options.m_Graphic.shadowType;
    options.m_Graphic.shadowType = 1;  // no character shadows
    SystemOption::GetInstance().ClearJournal();
    IO* object = m_registry->CreateInteractiveObject(hkvVec3(), 70, 60);
    ASSERT_NE(object, nullptr);
    const auto& journal = SystemOption::GetInstance().GetJournal();
    const SystemOption::Call removed{"_getRemoveShadowExpression", 0, object};
    EXPECT_EQ(std::count(journal.begin(), journal.end(), removed), 1);
    options.m_Graphic.shadowType = saved;
    SystemOption::GetInstance().ClearJournal();
}

TEST_F(InteractiveObject, FactoriesReturnTheRegisteredObjectAndNameFeralogueRows) {
    TB_INTERACTION_OBJECT named = Row(60), unnamed = Row(61);
    named.type = 1, unnamed.type = 1;
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {named, unnamed});
    TB_FERALOGUE feralogue{};
    feralogue.key = 1, feralogue.objectIds[2] = 60, feralogue.objectNames[2] = 7;
    LoadRows<TB_FERALOGUE>("tb_feralogue", {feralogue});
    TB_FERALOGUE_STRING text{};
    text.key = 7, text.text = L"Old Lever";
    LoadRows<TB_FERALOGUE_STRING>("tb_feralogue_string", {text});

    IO* first = m_registry->CreateInteractiveObject(hkvVec3(1, 2, 3), 70, 60);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_registry->CreateInteractiveObject(hkvVec3(9, 9, 9), 70, 60), first);
    EXPECT_EQ(first->GetPosition(), hkvVec3(1, 2, 3));
    EXPECT_STREQ(first->GetName(), "Old Lever");
    IO* nameless = m_registry->CreateInteractiveObject(hkvVec3(), 71, 61);
    ASSERT_NE(nameless, nullptr);
    EXPECT_STREQ(nameless->GetName(), "nameless");
    EXPECT_EQ(m_registry->CreateInteractiveObject(hkvVec3(), 72, 999), nullptr);

    // A shop stand made twice moves; the local player's own counts as near.
    CPersonalShopObject* shop = m_registry->CreatePersonalShopObject(hkvVec3(0, -700, 0), 1, 0, "Shop.model", "Mine");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(m_registry->CreatePersonalShopObject(hkvVec3(0, -1300, 0), 1, 0, "Shop.model", "Mine"), shop);
    EXPECT_EQ(shop->GetPosition(), hkvVec3(0, -1300, 0));
    m_me->SetPersonalShopObject(1);
    EXPECT_TRUE(m_registry->FindNearestPersonalShop());
    m_me->SetPosition(0, -1000.0f + 0.01f, 0);
    EXPECT_FALSE(m_registry->FindNearestPersonalShop());
    EXPECT_TRUE(m_registry->DestroyPersonalShopObject(1));
    EXPECT_FALSE(m_registry->DestroyPersonalShopObject(1));
}

TEST_F(InteractiveObject, SocialItemsComeFromTheirRowAndAnswerTheNearnessTest) {
    TB_SOCIAL_ITEM row{};
    row.key = 3, row.footprint = 80, row.resourceName = L"Bench", row.modelName = L"Props/Bench.model";
    TB_SOCIAL_ITEM furnished = row;
    furnished.key = 4, furnished.furnitureId = 555;  // no furniture row
    LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row, furnished});
    STSocialItemInInfo record;
    record.info.objectId = 900, record.info.socialItemId = 3;
    record.x = 100, record.y = 0, record.z = 0, record.direction = 45;
    CSocialItemObject* item = m_registry->CreateSocialItemObject(record);
    ASSERT_NE(item, nullptr);
    item->SetInfo(record.info);
    EXPECT_EQ(m_registry->GetSocialItemObject(900), item);
    EXPECT_FLOAT_EQ(item->GetRadius(), 40.0f);
    EXPECT_TRUE(m_registry->IsNearSocialItemObject(hkvVec3(140, 0, 0), 0.5f));
    EXPECT_FALSE(m_registry->IsNearSocialItemObject(hkvVec3(140.5f, 0, 0), 0.5f));
    // A furniture row that is missing makes nothing (and leaves no entity).
    record.info.objectId = 901, record.info.socialItemId = 4;
    EXPECT_EQ(m_registry->CreateSocialItemObject(record), nullptr);
    record.info.socialItemId = 99;
    EXPECT_EQ(m_registry->CreateSocialItemObject(record), nullptr);
    EXPECT_TRUE(m_registry->DestroySocialItemObject(900));
    EXPECT_FALSE(m_registry->DestroySocialItemObject(900));

    // An item placed in the air lands on the ground below it, within 200
    // units, while there is a local player; else it stays where it was put.
    struct FlatGround {
        FlatGround() { GameWorldManager::GetInstance().SetGroundHeight(20.0f); }
        ~FlatGround() { GameWorldManager::GetInstance().SetGroundHeight(std::nullopt); }
    } ground;
    record.info.objectId = 902, record.info.socialItemId = 3, record.z = 150;
    CSocialItemObject* landed = m_registry->CreateSocialItemObject(record);
    ASSERT_NE(landed, nullptr);
    EXPECT_FLOAT_EQ(landed->GetPosition().z, 20.0f);
    m_registry->SetMyPlayer(nullptr);
    record.info.objectId = 903;
    CSocialItemObject* floating = m_registry->CreateSocialItemObject(record);
    ASSERT_NE(floating, nullptr);
    EXPECT_FLOAT_EQ(floating->GetPosition().z, 150.0f);
    m_registry->SetMyPlayer(m_me);
}

}  // namespace
}  // namespace regtest
