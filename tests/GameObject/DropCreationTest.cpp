// Drops made by the registry from drop records (mesh, name, effects and
// directing animation by the kind of item, the symbol rows, the serial map)
// and the drop handler that keeps them in its pending and active lists.
#include <gtest/gtest.h>

#include "Engine/VisFile.h"
#include "Engine/VisZoneResource.h"
#include "Engine/VisWorldGeometry.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/DropObjectHandler.h"
#include "GamePlugin/DropDirecting.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CHelperManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Network/ContentsAdapter.h"
#include "Network/ContentsSnapshot.h"
#include "Network/NetworkServices.h"
#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "Engine/TextConvert.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Script/GameScriptManager.h"
#include "System/General.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/XPacket.h"
#include "Physics/vHavokAiModule.h"
#include "PlaySceneDelivery.h"
#include "RegistryFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/NetworkServicesSetup.h"
#include "Win32/CrtRandom.h"
#include "Table/Rows/TB_DROP_SYMBOL.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Support/ScopedVideo.h"
#include "Support/TestPaths.h"

#include <cmath>

namespace regtest {
namespace {

constexpr std::uint32_t kGold = 800000001u;
constexpr std::uint32_t kVapour = 800000002u;
constexpr std::uint32_t kEther = 800000004u;
constexpr std::uint32_t kSword = 100200u;   // has a symbol row (base 40 + offset 2)
constexpr std::uint32_t kStone = 100300u;   // no symbol row
constexpr std::uint32_t kOrphan = 100400u;  // classification row missing

class DropCreation : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The temporary directory is the drop code's source of mesh and effect files, so a test
        // controls what exists by writing files into it. TearDown takes it off the search list
        // again before the directory goes.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_files.path().c_str()));
        // A drop's symbol row is found in two steps: the item names its classification row, whose
        // dropSymbolBase plus the item's own offset is the symbol key. The sword gives 40 + 2 =
        // 42, which exists; the stone gives 40 + 7 = 47, which does not; the orphan names
        // classification 99, which has no row.
        TB_ITEM_CLASSIFY classify{};
        classify.key = 9, classify.dropSymbolBase = 40;
        LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {classify});
        LoadRows<TB_ITEM>("tb_Item", {Item(kGold, 0), Item(kVapour, 0), Item(kEther, 0), Item(kSword, 2, 501),
                                      Item(kStone, 7, 502), Item(kOrphan, 0, 0, 99)});
        TB_ITEM_SCRIPT sword{}, stone{};
        sword.key = 501, sword.markedText = L"Long Sword";
        stone.key = 502, stone.markedText = L"Stone";
        LoadRows<TB_ITEM_SCRIPT>("tb_item_script", {sword, stone});
        // The {0} is filled with the amount, so 25 of gold is named "25 Gold". Money takes its
        // name from these texts, other items from their script row.
        LoadRows<TB_UI_STRING>("tb_UI_String", {Text(391, L"{0} Gold"), Text(392, L"{0} Ether"), Text(393, L"{0} Vapour"),
                                                Text(52056, L"The purse holds no more gold.")});
        TB_DROP_SYMBOL symbol{};
        symbol.key = 42;
        symbol.modelName = L"Item/Sword", symbol.animName = L"Item/Sword_Drop", symbol.startEffect = L"fx/appear.vpfx";
        // A one-character text such as "x" counts as no file at all, so this row has no loop
        // effect although the field is filled.
        symbol.loopEffect = L"x", symbol.endEffect = L"fx/pickup.vpfx", symbol.groundEffect = L"fx/rest.vpfx";
        symbol.trailEffect = L"fx/trail.vpfx", symbol.gainEffect = L"Gain_Sword", symbol.dropSound = L"SW";
        LoadRows<TB_DROP_SYMBOL>("Tb_Drop_Symbol", {symbol});
        // These files hold a single character, since their presence is what the lookups depend on.
        // Item/Sword.model is left out here: the sword has a symbol row but no mesh until a test
        // writes the file.
        for (const char* file : {"fx/appear.vpfx", "fx/pickup.vpfx", "fx/rest.vpfx", "FXs/Common/Drop_Big_Ether_Loop.vpfx",
                                 "FXs/Common/Drop_Big_Ether_Gain.vpfx", "FXs/Common/Drop_Small_Ether_Loop.vpfx",
                                 "FXs/Common/Drop_Small_Ether_Gain.vpfx", "Item/DropCommon/DropItem_Test.model",
                                 "Item/DropMesh/Gold/Drop_Gold_01/Drop_Gold_Ani01.model"})
            qmtest::WriteFile(m_files / file, "x");
    }
    void TearDown() override {
        VisFile_cl::RemoveDataDirectory(m_files.path().c_str());
        // The resource managers are shared by the whole process. They are reset so that effects
        // loaded from this directory are not handed to a later test, whose own directory may lack
        // them.
        ResetLoadableResourceManagers();
        RegistryTest::TearDown();
    }
    // The symbol offset is stored in tradeKind. By default an item belongs to classification 9,
    // the row loaded in SetUp, and has script id 0, for which no script row is loaded.
    static TB_ITEM Item(std::uint32_t key, std::uint8_t symbolOffset, std::uint32_t script = 0,
                        std::uint32_t classify = 9) {
        TB_ITEM row{};
        row.key = key, row.classifyId = classify, row.tradeKind = symbolOffset, row.scriptId = script;
        return row;
    }
    static TB_UI_STRING Text(std::uint32_t key, const wchar_t* text) {
        TB_UI_STRING row{};
        row.key = key, row.text = text;
        return row;
    }
    // Builds a drop record with a fixed position and a start value of 0.25, which comes back as
    // the drop's delay. The serial is the key the registry files the drop under, so two drops in a
    // test need two serials.
    static CObjectMng::DropObjectInfo Info(std::uint32_t item, std::uint64_t serial, std::uint32_t amount = 1,
                                           std::uint32_t big = 0) {
        CObjectMng::DropObjectInfo info;
        info.itemId = item, info.serial = serial, info.amount = amount, info.big = big;
        info.position = hkvVec3(10, 20, 30);
        info.startValue = 0.25f;
        return info;
    }
    // Gives an empty string for a drop without a mesh, so a missing mesh shows up as a failed
    // comparison rather than a null access.
    static std::string MeshOf(const CDropObject* drop) {
        return drop->GetMesh() ? drop->GetMesh()->GetFilename() : std::string();
    }
    static std::string FileOf(const VisParticleEffectFile_cl* file) { return file ? file->GetFilename() : ""; }
    static VDirectingOfDropMeshComponent* Directing(CDropObject* drop) { return drop->GetDropMesh(); }

    qmtest::TempDir m_files;
};

// Gold has a mesh and an animation file of its own. Vapour and ether share the common mesh and
// play no animation; the default one stays off for them too, unlike for an ordinary item that
// falls back to the same mesh.
TEST_F(DropCreation, MoneyDropsTakeTheirOwnMeshNameAndAnimation) {
    struct Case {
        std::uint32_t item;
        const char* mesh;
        const char* name;
        const char* animation;
    };
    const Case cases[] = {
        {kGold, "Item/DropMesh/Gold/Drop_Gold_01/Drop_Gold_Ani01.model", "25 Gold",
         "Item/DropMesh/Gold/Drop_Gold_01/Drop_Gold_Ani01.anim"},
        {kVapour, "Item/DropCommon/DropItem_Test.model", "25 Vapour", ""},
        {kEther, "Item/DropCommon/DropItem_Test.model", "25 Ether", ""},
    };
    std::uint64_t serial = 1;
    for (const Case& c : cases) {
        CDropObject* drop = m_registry->CreateDropObject(Info(c.item, serial, 25));
        ASSERT_NE(drop, nullptr) << c.item;
        EXPECT_EQ(drop->GetID(), c.item);
        EXPECT_EQ(drop->GetSerial(), serial);
        EXPECT_EQ(drop->GetAmount(), 25u);
        EXPECT_FLOAT_EQ(drop->GetDropDelay(), 0.25f);
        EXPECT_EQ(MeshOf(drop), c.mesh);
        EXPECT_STREQ(drop->GetName(), c.name);
        ASSERT_NE(Directing(drop), nullptr);
        EXPECT_EQ(Directing(drop)->GetAnimationFile(), c.animation);
        EXPECT_FALSE(Directing(drop)->UsesDefaultAnimation());
        EXPECT_EQ(m_registry->GetDropObject(serial), drop);
        // Each case needs a new serial: a repeated one would return the drop of the previous case
        // instead of making another.
        ++serial;
    }
    EXPECT_EQ(m_registry->GetDropObjectCount(), 3);
}

// The two records differ in serial and in the big flag alone, so that flag decides between the
// small and the big pair of loop and gain effects. The amount, 5 in both, plays no part.
TEST_F(DropCreation, EtherEffectsFollowTheBigFlag) {
    CDropObject* small = m_registry->CreateDropObject(Info(kEther, 1, 5, 0));
    CDropObject* big = m_registry->CreateDropObject(Info(kEther, 2, 5, 1));
    ASSERT_TRUE(small && big);
    EXPECT_EQ(FileOf(small->GetUnit()->GetLoopFile()), "FXs/Common/Drop_Small_Ether_Loop.vpfx");
    EXPECT_EQ(FileOf(small->GetUnit()->GetEndFile()), "FXs/Common/Drop_Small_Ether_Gain.vpfx");
    EXPECT_EQ(FileOf(big->GetUnit()->GetLoopFile()), "FXs/Common/Drop_Big_Ether_Loop.vpfx");
    EXPECT_EQ(FileOf(big->GetUnit()->GetEndFile()), "FXs/Common/Drop_Big_Ether_Gain.vpfx");
}

TEST_F(DropCreation, ASymbolRowGivesMeshEffectsAndSymbolOneCharacterTextsCountAsAbsent) {
    CDropObject* drop = m_registry->CreateDropObject(Info(kSword, 7));
    ASSERT_NE(drop, nullptr);
    EXPECT_STREQ(drop->GetName(), "Long Sword");
    // The mesh file is not there: no mesh, so no directing animation either.
    EXPECT_EQ(drop->GetMesh(), nullptr);
    EXPECT_EQ(Directing(drop)->GetAnimationFile(), "");
    EXPECT_FALSE(Directing(drop)->UsesDefaultAnimation());
    const IVDropUnit* unit = drop->GetUnit();
    EXPECT_EQ(FileOf(unit->GetStartFile()), "fx/appear.vpfx");
    EXPECT_EQ(unit->GetLoopFile(), nullptr);  // "x"
    EXPECT_EQ(FileOf(unit->GetEndFile()), "fx/pickup.vpfx");
    EXPECT_EQ(FileOf(unit->GetGroundFile()), "fx/rest.vpfx");
    EXPECT_EQ(drop->GetTrailEffectName(), "fx/trail.vpfx");
    EXPECT_EQ(drop->GetGainEffectName(), "Gain_Sword");
    EXPECT_EQ(drop->GetSymbolText(), "SW");

    // With the mesh at hand the animation of text 2 plays; a one-character symbol text is none.
    qmtest::WriteFile(m_files / "Item/Sword.model", "x");
    // The table is loaded anew with a row that has the same key, 42, and no effect names. The drop
    // made from it needs serial 8, because serial 7 would give back the first drop, built from the
    // old row.
    TB_DROP_SYMBOL symbol{};
    symbol.key = 42, symbol.modelName = L"Item/Sword", symbol.animName = L"Item/Sword_Drop", symbol.dropSound = L"S";
    LoadRows<TB_DROP_SYMBOL>("Tb_Drop_Symbol", {symbol});
    CDropObject* second = m_registry->CreateDropObject(Info(kSword, 8));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MeshOf(second), "Item/Sword.model");
    EXPECT_EQ(Directing(second)->GetAnimationFile(), "Item/Sword_Drop.anim");
    EXPECT_EQ(second->GetSymbolText(), "");
}

// The stone's symbol key 47 has no row. That is no failure: the drop is made with the common mesh
// and, unlike vapour or ether with the same mesh, with the default animation switched on.
TEST_F(DropCreation, AnItemWithoutSymbolRowTakesTheCommonMeshAndDefaultAnimation) {
    CDropObject* drop = m_registry->CreateDropObject(Info(kStone, 3));
    ASSERT_NE(drop, nullptr);
    EXPECT_STREQ(drop->GetName(), "Stone");
    EXPECT_EQ(MeshOf(drop), "Item/DropCommon/DropItem_Test.model");
    EXPECT_TRUE(Directing(drop)->UsesDefaultAnimation());
    EXPECT_EQ(drop->GetSymbolText(), "");
}

TEST_F(DropCreation, AKnownSerialReturnsTheFirstDropUnchanged) {
    CDropObject* first = m_registry->CreateDropObject(Info(kGold, 5, 10));
    ASSERT_NE(first, nullptr);
    const int entities = VisGame_cl::GetEntityCount();
    // The serial is looked up before anything is made. The second record differs in item and
    // amount, yet neither reaches the existing drop, and the unchanged entity count shows that no
    // spare entity was left behind.
    EXPECT_EQ(m_registry->CreateDropObject(Info(kStone, 5, 99)), first);
    EXPECT_EQ(first->GetID(), kGold);
    EXPECT_EQ(first->GetAmount(), 10u);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
}

// A missing symbol row has a fallback, but a missing item or classification row has none. Creation
// then returns null, so a caller has to check the result, and both the entity count and the
// registry's drop count are as before.
TEST_F(DropCreation, MissingRowsGiveNullAndLeaveNoEntity) {
    const int entities = VisGame_cl::GetEntityCount();
    EXPECT_EQ(m_registry->CreateDropObject(Info(999999u, 1)), nullptr);  // no item row
    EXPECT_EQ(m_registry->CreateDropObject(Info(kOrphan, 2)), nullptr);  // no classification row
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
    EXPECT_EQ(m_registry->GetDropObjectCount(), 0);
}

// A missing ground does not stop the creation. The drop keeps the position of its record,
// unchanged in all three coordinates, and one log line reports it with five decimals.
TEST_F(DropCreation, APositionWithoutGroundIsLoggedAndKept) {
    CDropObject* drop = m_registry->CreateDropObject(Info(kStone, 4));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetPosition(), hkvVec3(10, 20, 30));
    EXPECT_EQ(LogLinesWith("Create DropItem >> Invalid drop position!! (10.00000, 20.00000, 30.00000)").size(), 1u);
}

TEST_F(DropCreation, DestroyDisposesAndForgetsTheSerial) {
    EXPECT_FALSE(m_registry->DestroyDropObject(77));
    // The smart pointer keeps the drop alive after the registry lets it go, which is what makes
    // IsDisposed readable below. A raw pointer could dangle at that point.
    VSmartPtr<CDropObject> drop = m_registry->CreateDropObject(Info(kStone, 77));
    ASSERT_NE(drop, nullptr);
    const int entities = VisGame_cl::GetEntityCount();
    // Destroying returns true just once per serial: it removes the entity, one fewer in the game,
    // and the map entry, so the later call finds nothing and returns false as it did before the
    // drop existed.
    EXPECT_TRUE(m_registry->DestroyDropObject(77));
    EXPECT_TRUE(drop->IsDisposed());
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities - 1);
    EXPECT_EQ(m_registry->GetDropObject(77), nullptr);
    EXPECT_FALSE(m_registry->DestroyDropObject(77));
}

// --- The drop handler ----------------------------------------------------------------

class DropHandler : public DropCreation {
protected:
    // The handler belongs to the contents snapshot singleton and outlasts the fixture, so each
    // test brackets it with Init and DeInit. Init follows the base set-up, which loads the tables
    // and files its drops are made from.
    void SetUp() override {
        DropCreation::SetUp();
        m_handler.Init();
    }
    void TearDown() override {
        m_handler.DeInit();
        DropCreation::TearDown();
    }
    // The 64-bit serial travels as two halves; the registry key is high << 32 | low. An item id of
    // 0 marks an empty place, and a group of three records is filled up with those.
    static DropFollowUpRecord Record(std::int32_t item, std::uint32_t serialLow, std::uint32_t serialHigh = 0,
                                     float x = 0) {
        DropFollowUpRecord record{};
        record.itemId = item, record.amount = 1, record.serialLow = serialLow, record.serialHigh = serialHigh;
        record.position[0] = x;
        return record;
    }
    // One frame long enough for a pass.
    void Pass() {
        // A pass runs once enough frame time has added up, and 0.2 is enough in one frame. The
        // difference goes back to 0 afterwards so that a later frame does not add time the test
        // did not ask for.
        m_pTimer->SetTimeDifference(0.2f);
        m_handler.Update();
        m_pTimer->SetTimeDifference(0.0f);
    }
    // Landing is a message to the drop and changes just the drop's own state. The handler still
    // lists it as pending until its next pass, so a test calls Pass after this to find it among
    // the active ones.
    void Land(std::uint64_t serial) {
        CDropObject* drop = m_registry->GetDropObject(serial);
        ASSERT_NE(drop, nullptr);
        VisGame_cl::SendMsg(drop, VDirectingOfDropMeshComponent::MSG_LANDED, 0, 0);
        ASSERT_TRUE(drop->IsLanded());
    }
    // The contents snapshot's handler: the pick-up request locks it.
    DropObjectHandler& m_handler = ContentsSnapshot::GetInstance().GetDropObjectHandler();
};

TEST_F(DropHandler, GroupsStartFallingAndMoveToTheGroundWhenLanded) {
    const CDropObject::FollowUps groups[] = {
        {Record(static_cast<std::int32_t>(kStone), 1, 2), Record(static_cast<std::int32_t>(kGold), 3), Record(0, 0)},
        {Record(0, 9), Record(0, 0), Record(0, 0)},  // empty group: skipped
        {Record(static_cast<std::int32_t>(kGold), 4, 0, 100), Record(0, 0), Record(0, 0)},
    };
    // A group is a chain of which one drop is made at first; the rest come as each is picked up.
    // Of the three groups the second begins with item 0 and is skipped although it carries a
    // serial, hence two pending drops and not three.
    m_handler.CreateDropObjects(groups, 3, false);
    EXPECT_EQ(m_handler.GetPendingCount(), 2);
    // The first record has low half 1 and high half 2, so its key is 2 * 4294967296 + 1 =
    // 8589934593. A lookup by the low half alone would miss it.
    CDropObject* first = m_registry->GetDropObject((2ull << 32) | 1u);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasFollowUps());
    EXPECT_EQ(first->GetFollowUpIndex(), 0);
    // The drops wait for their creation until the snapshot has placed them.
    EXPECT_TRUE(LogLinesWith("CDropObject::SetCreation()").empty());
    m_handler.StartCreation(1, 2);
    m_handler.StartCreation(4, 0);
    m_handler.StartCreation(77, 0);  // no such drop
    // Two lines for three calls: the serial 77 belongs to no drop and is passed over without a
    // creation line.
    EXPECT_EQ(LogLinesWith("CDropObject::SetCreation()").size(), 2u);

    VisGame_cl::SendMsg(first, VDirectingOfDropMeshComponent::MSG_LANDED, 0, 0);
    ASSERT_TRUE(first->IsLanded());
    Pass();
    EXPECT_EQ(m_handler.GetPendingCount(), 1);
    // The landed drop has moved from one list to the other, while the gold drop of the third group
    // is still falling and stays pending.
    EXPECT_EQ(m_handler.GetActiveCount(), 1);
}

TEST_F(DropHandler, TheNextDropOfAChainIsMadeThroughTheHandler) {
    const CDropObject::FollowUps group = {Record(static_cast<std::int32_t>(kStone), 1),
                                          Record(static_cast<std::int32_t>(kGold), 2), Record(0, 0)};
    m_handler.CreateDropObjects(&group, 1, false);
    CDropObject* first = m_registry->GetDropObject(1);
    ASSERT_NE(first, nullptr);
    first->SetOwnerId(44);
    // Picking up is what makes the next member of the chain. It is the second record, gold with
    // serial 2 at index 1, and it inherits the owner 44 set just above. Both drops are pending, as
    // the first has not landed.
    first->SetPickup();
    CDropObject* next = m_registry->GetDropObject(2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetID(), kGold);
    EXPECT_EQ(next->GetFollowUpIndex(), 1);
    EXPECT_EQ(next->GetOwnerId(), 44u);
    EXPECT_EQ(m_handler.GetPendingCount(), 2);
}

TEST_F(DropHandler, QueuedDropsLeaveTheListsAndTheRegistryOnceFinished) {
    const CDropObject::FollowUps group = {Record(static_cast<std::int32_t>(kStone), 1), Record(0, 0), Record(0, 0)};
    m_handler.CreateDropObjects(&group, 1, false);
    // Held by a smart pointer so that the drop can still be examined after the handler and the
    // registry have released it.
    VSmartPtr<CDropObject> drop = m_registry->GetDropObject(1);
    ASSERT_NE(drop, nullptr);
    Land(1);
    // Removal is asked for by the two halves of the serial, low first. The queue is only a wish: a
    // drop leaves when its key is queued, it is in the active list and its finished flag is set.
    m_handler.QueueRemoval(1, 0);
    m_handler.QueueRemoval(1, 0);  // no key twice
    EXPECT_EQ(m_handler.GetRemovalQueue().size(), 1u);
    Pass();
    // Active, but its pick-up has not finished: the key waits.
    EXPECT_EQ(m_handler.GetActiveCount(), 1);
    EXPECT_EQ(m_handler.GetRemovalQueue().size(), 1u);
    // The finished flag is added to the flags already there, so the landed state and the rest are
    // kept. With the key still queued, the last condition for the removal is now met.
    drop->SetObjectFlags(drop->GetObjectFlags() | CDropObject::kStatusFinished);
    // A finished drop that was never queued stays.
    EXPECT_NE(m_registry->GetDropObject(1), nullptr);
    // The engine's frame drives the handler.
    m_pTimer->SetTimeDifference(0.2f);
    // Update is reached here through the scene callback rather than by a direct call, which proves
    // that the handler is connected to the engine's frame. The 0.2 set before it makes that frame
    // long enough for a pass.
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    m_pTimer->SetTimeDifference(0.0f);
    EXPECT_EQ(m_handler.GetActiveCount(), 0);
    EXPECT_TRUE(m_handler.GetRemovalQueue().empty());
    EXPECT_EQ(m_registry->GetDropObject(1), nullptr);
    // Three things go together: the key leaves the queue, the drop leaves the active list, and the
    // registry forgets and disposes it. The directing unit is released as well, so a holder of the
    // drop must expect a null unit.
    EXPECT_EQ(drop->GetUnit(), nullptr);  // directing released
    EXPECT_TRUE(drop->IsDisposed());
}

TEST_F(DropHandler, RemovalBySerialAndByOwnerAndTheNearnessTest) {
    const CDropObject::FollowUps groups[] = {
        {Record(static_cast<std::int32_t>(kStone), 1, 0, 0), Record(0, 0), Record(0, 0)},
        {Record(static_cast<std::int32_t>(kStone), 2, 0, 50), Record(0, 0), Record(0, 0)},
        {Record(static_cast<std::int32_t>(kStone), 3, 0, 90), Record(0, 0), Record(0, 0)},
    };
    m_handler.CreateDropObjects(groups, 3, false);
    ASSERT_EQ(m_handler.GetPendingCount(), 3);
    // Strictly closer: the drop at 50 is not nearer than 50 to the origin, the one at 0 is.
    EXPECT_TRUE(m_handler.IsAnyDropNear(hkvVec3(50, 0, 0), 0.5f));
    // From x = 25 the nearest drops are those at 0 and 50, both exactly 25 away, so a radius of
    // 25.0 finds none and 25.5 finds them. Pending drops count for this test, as none has landed
    // yet.
    EXPECT_FALSE(m_handler.IsAnyDropNear(hkvVec3(25, 0, 0), 25.0f));
    EXPECT_TRUE(m_handler.IsAnyDropNear(hkvVec3(25, 0, 0), 25.5f));

    // Only an active drop is removed by its key.
    EXPECT_FALSE(m_handler.RemoveActiveByKey(1, 0));
    Land(1);
    Pass();
    ASSERT_EQ(m_handler.GetActiveCount(), 1);
    // The index is checked against the list on both sides: with one active drop, 1 and -1 give
    // null instead of reading beyond it.
    EXPECT_EQ(m_handler.GetActiveDrop(0), m_registry->GetDropObject(1));
    EXPECT_EQ(m_handler.GetActiveDrop(1), nullptr);
    EXPECT_EQ(m_handler.GetActiveDrop(-1), nullptr);
    EXPECT_TRUE(m_handler.RemoveActiveByKey(1, 0));
    EXPECT_FALSE(m_handler.RemoveActiveByKey(1, 0));
    EXPECT_EQ(m_registry->GetDropObject(1), nullptr);
    m_registry->GetDropObject(3)->SetOwnerId(8);
    // Unlike removal by key, removal by owner also reaches drops that are still falling. Serial 3
    // has owner 8 and goes from both the handler and the registry; serial 2 keeps its place as the
    // one pending drop.
    m_handler.RemoveBySource(8);
    EXPECT_EQ(m_handler.GetPendingCount(), 1);
    EXPECT_NE(m_registry->GetDropObject(2), nullptr);
    EXPECT_EQ(m_registry->GetDropObject(3), nullptr);
}

TEST_F(DropHandler, HidingShowingClearingAndTheWorldUnload) {
    const CDropObject::FollowUps groups[] = {
        {Record(static_cast<std::int32_t>(kStone), 1), Record(0, 0), Record(0, 0)},
        {Record(static_cast<std::int32_t>(kStone), 2), Record(0, 0), Record(0, 0)},
    };
    m_handler.CreateDropObjects(groups, 2, false);
    CDropObject* drop = m_registry->GetDropObject(1);
    m_handler.SetVisibleAll(false);
    // A hidden drop stays in the handler's list and in the registry; hiding just clears its
    // visibility mask. One log line is written per drop, two here.
    EXPECT_EQ(drop->GetVisibleBitmask(), 0u);
    EXPECT_EQ(LogLinesWith("dropobject visible [").size(), 2u);
    // A sector change never shows a drop (and with no active drop does nothing).
    m_handler.HideOutsideCurrentSector();
    EXPECT_EQ(drop->GetVisibleBitmask(), 0u);
    m_handler.SetVisibleAll(true);
    EXPECT_NE(drop->GetVisibleBitmask(), 0u);

    // A world change: the first world's load leaves nothing to unload, the
    // change to the next unloads it and the handler forgets its drops.
    const int pending = m_handler.GetPendingCount();
    ASSERT_GT(pending, 0);
    // Remembered because the world loads below change the engine's global state; the world is
    // initialised again at the end only if it was before.
    const bool initialised = Vision::IsWorldInitialized();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(qmtest::InSourceDir("/sample/root")));
    {
        WorldResourceHandler world;
        // Nothing was loaded before this scene, so no unload happens and the pending drops
        // survive. The next LoadScene has to unload this one first, and that unload is what
        // empties the handler.
        ASSERT_TRUE(world.LoadScene("World/Scenes/District_1.vscene", false));
        EXPECT_EQ(m_handler.GetPendingCount(), pending);
        ASSERT_TRUE(world.LoadScene("World/Scenes/Maze_1.vscene", false));
        EXPECT_EQ(m_handler.GetPendingCount(), 0);
        world.UnloadWorld();
    }
    // The unload leaves the maze's zones listed and its terrain in place.
    VisZoneResourceManager_cl::GlobalManager().SetZones({});
    VTerrainManager::GlobalManager().m_Terrains.clear();
    // Together with the zone list, the terrains and the data directory, this puts back shared
    // state that the two loaded scenes would otherwise leave to later tests.
    GameWorldManager::GetInstance().ResetWorldData();
    VisFile_cl::RemoveDataDirectory(qmtest::InSourceDir("/sample/root"));
    if (initialised) Vision::InitWorld();
    EXPECT_EQ(m_registry->GetDropObjectCount(), 2);  // the registry keeps its own until cleared

    // The registry still knows serials 1 and 2 and gives back the existing drops. The handler
    // lists just drops that are newly made, so its pending count stays 0.
    m_handler.CreateDropObjects(groups, 2, false);  // known serials: nothing new to keep
    EXPECT_EQ(m_handler.GetPendingCount(), 0);
    const CDropObject::FollowUps third = {Record(static_cast<std::int32_t>(kStone), 3), Record(0, 0), Record(0, 0)};
    m_handler.CreateDropObjects(&third, 1, false);
    const int entities = VisGame_cl::GetEntityCount();
    // ClearAll reaches further than the handler's own list, which holds one drop here: it clears
    // the registry's drops as well, so three entities go.
    m_handler.ClearAll();
    EXPECT_EQ(m_handler.GetPendingCount(), 0);
    EXPECT_EQ(m_registry->GetDropObjectCount(), 0);
    // The third drop and the two the registry kept go from the game.
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities - 3);
}

// --- The handler's passes: automatic pick-up and the marker --------------------------

// The player stands away from the origin; the camera looks along +y from
// behind it, so points ahead of the player project onto the screen.
const hkvVec3 kPassPlayerAt(40.0f, 300.0f, 0.0f);

class DropPasses : public DropHandler {
protected:
    void SetUp() override {
        DropHandler::SetUp();
        // The player and the camera are both placed by hand: the passes measure pick-up and marker
        // distances from the player, while the marker's place on the screen comes from the camera.
        me = AddMyPlayer(1);
        me->SetPosition(kPassPlayerAt);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3(0, -1000, 0));
        // The dialogs can be looked up only once the UI manager has been initialised; the
        // assertion below stops the set-up if one is missing, before a test uses a null pointer.
        inventory = FindInGameDialog<InventoryDialog_cl>();
        chat = FindInGameDialog<ChattingDialog_cl>();
        hud = FindInGameDialog<HeadUpDisplay_cl>();
        ASSERT_TRUE(inventory && chat && hud);
        // The request log belongs to the parser's shared socket and may hold entries from before.
        // It is emptied so that PickUps counts what the test itself causes.
        Sent().clear();
        m_pTimer->SetTime(10.0f);
    }
    // The drops go first, while the interface that shows their marker still exists. The camera of
    // the main render context is shared, so it returns to the origin for later tests.
    void TearDown() override {
        m_handler.ClearAll();
        UIManager::GetInstance().Shutdown();
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3());
        DropHandler::TearDown();
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Counts the requests with command 20 and sub-command 2, the pick-up. Other requests in the
    // log are ignored.
    static std::size_t PickUps() {
        std::size_t n = 0;
        for (const auto& request : Sent()) n += request == std::pair<std::uint8_t, std::uint8_t>(20, 2) ? 1 : 0;
        return n;
    }
    // A landed drop `distance` ahead of the player; money is collected by
    // itself, other items are not.
    CDropObject* Landed(std::uint32_t item, std::uint32_t serial, float distance, std::uint32_t amount = 1,
                        std::uint32_t serialHigh = 0) {
        DropFollowUpRecord record = Record(static_cast<std::int32_t>(item), serial, serialHigh);
        record.amount = amount;
        record.position[0] = kPassPlayerAt.x;
        record.position[1] = kPassPlayerAt.y + distance;
        record.position[2] = kPassPlayerAt.z;
        const CDropObject::FollowUps group = {record, Record(0, 0), Record(0, 0)};
        m_handler.CreateDropObjects(&group, 1, false);
        // The high half is widened to 64 bits before the shift; shifting a 32-bit value by 32 is
        // undefined. The shift binds tighter than the |, so no further brackets are needed.
        const std::uint64_t key = static_cast<std::uint64_t>(serialHigh) << 32 | serial;
        CDropObject* drop = m_registry->GetDropObject(key);
        EXPECT_NE(drop, nullptr);
        if (!drop) return nullptr;
        // Automatic collection is switched on for gold alone, and the item is made visible, so
        // that what a pass does with the drop depends on its kind and distance.
        drop->SetAutoPickup(item == kGold);
        drop->SetVisibleBitmask(0xFFFFFFFFu);
        Land(key);
        // The position is written last, after creation and landing, so that the drop stands at
        // exactly the wanted distance whatever those steps did to it. The next pass then moves it
        // to the active list.
        drop->SetPosition(hkvVec3(record.position[0], record.position[1], record.position[2]));
        return drop;
    }
    // A pass at the engine time.
    void PassAt(float time) {
        m_pTimer->SetTime(time);
        Pass();
    }

    CMyPlayer* me = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ChattingDialog_cl* chat = nullptr;
    HeadUpDisplay_cl* hud = nullptr;
};

TEST_F(DropPasses, MoneyInReachIsCollectedOnceAndNeverMarked) {
    // The automatic reach for gold is 500: the drop at 450 is inside and the one at 550 outside.
    // Both are gold, so no marker may appear even though the nearer one is offered at first.
    CDropObject* near = Landed(kGold, 1, 450.0f);
    CDropObject* far = Landed(kGold, 2, 550.0f);
    ASSERT_TRUE(near && far);
    PassAt(10.0f);
    EXPECT_EQ(PickUps(), 1u);
    EXPECT_FALSE(near->IsOfferedForPickup()) << "the request marks the drop";
    EXPECT_TRUE(far->IsOfferedForPickup());
    EXPECT_EQ(m_handler.GetMarkerId(), -1);
    EXPECT_TRUE(hud->GetDropTargets().empty());
    // The send lock skips the passes until it lapses or the answer clears it.
    EXPECT_FLOAT_EQ(m_handler.GetSendLockTime(), 11.0f);
    PassAt(10.5f);
    EXPECT_EQ(LogLinesWith("DropObjectHandler>> Send Lock!! 11.00 > 10.50").size(), 1u);
    m_handler.SetSendLockTime(0.0f);  // the answer
    PassAt(10.6f);
    // With the lock gone, the drop's own pending mark is what prevents a second request. The two
    // guards are independent: one holds back the handler, the other a single drop.
    EXPECT_EQ(PickUps(), 1u) << "never a second request while the first is pending";
}

TEST_F(DropPasses, AFullPurseRefusesTheDropAndWarnsAtMostEvery3Seconds) {
    // Ten more would bring the purse to 100,000,000,000,000, which is over the cap, while nine
    // more give 99,999,999,999,999 and still fit.
    inventory->SetMoney(99999999999990LL);
    CDropObject* ten = Landed(kGold, 1, 100.0f, 10);
    ASSERT_NE(ten, nullptr);
    const std::size_t lines = chat->GetLines().size();
    // The first pass warns at 10.0. The passes at 11.0 and 12.9 fall within three seconds and stay
    // silent; 13.0 is exactly three seconds later and warns again. No request goes out, so no send
    // lock gets in the way of these passes.
    PassAt(10.0f);
    PassAt(11.0f);
    PassAt(12.9f);
    EXPECT_EQ(PickUps(), 0u);
    EXPECT_EQ(chat->GetLines().size(), lines + 1);
    PassAt(13.0f);
    EXPECT_EQ(chat->GetLines().size(), lines + 2);
    // A drop of 9 fits under the cap.
    EXPECT_TRUE(m_handler.CanAutoPickup(Landed(kGold, 2, 100.0f, 9), 100.0f));
    EXPECT_FALSE(m_handler.CanAutoPickup(nullptr, 0.0f));
}

// Each reach includes its bound, for instance 500.0 but not 500.5 for gold. The distance handed in
// decides, not the 10 units at which the drop stands. The call accepts the other kinds too,
// although Landed leaves their automatic pick-up off.
TEST_F(DropPasses, TheAutoPickupRangesByKind) {
    struct Case {
        std::uint32_t item;
        float inside, outside;
    };
    std::uint32_t serial = 1;
    for (const Case& c : {Case{kGold, 500.0f, 500.5f}, Case{kVapour, 1000.0f, 1000.5f}, Case{kEther, 1500.0f, 1500.5f},
                          Case{kStone, 200.0f, 200.5f}}) {
        CDropObject* drop = Landed(c.item, serial++, 10.0f);
        ASSERT_NE(drop, nullptr);
        EXPECT_TRUE(m_handler.CanAutoPickup(drop, c.inside)) << c.item;
        EXPECT_FALSE(m_handler.CanAutoPickup(drop, c.outside)) << c.item;
    }
}

TEST_F(DropPasses, TheMarkerStandsOverTheNearestItemUnderItsSerial) {
    // Of the drops at 150, 120 and 200 the sword at 120 is nearest, and the marker takes its
    // serial, 2, as id. The search limit of 200 is strict, so the third drop gets no marker even
    // when it is the last one left.
    CDropObject* farther = Landed(kStone, 1, 150.0f);
    CDropObject* nearer = Landed(kSword, 2, 120.0f);
    Landed(kStone, 3, 200.0f);  // exactly 200: never the nearest
    ASSERT_TRUE(farther && nearer);
    PassAt(10.0f);
    EXPECT_EQ(m_handler.GetMarkerId(), 2);
    ASSERT_EQ(hud->GetDropTargets().size(), 1u);
    EXPECT_EQ(hud->GetDropTargets().begin()->first, 2);
    EXPECT_EQ(hud->GetDropTargets().begin()->second.kind, 1);
    // The drop shifts: the same marker follows it.
    const float x = hud->GetDropTargets().begin()->second.x, y = hud->GetDropTargets().begin()->second.y;
    // Thirty units sideways put the sword about 123.7 from the player, the root of 120 squared
    // plus 30 squared. That is still nearer than the stone at 150, so the marker keeps its id and
    // only its screen position changes.
    nearer->SetPosition(nearer->GetPosition() + hkvVec3(30.0f, 0.0f, 0.0f));
    PassAt(10.2f);
    EXPECT_EQ(m_handler.GetMarkerId(), 2);
    ASSERT_EQ(hud->GetDropTargets().size(), 1u);
    EXPECT_EQ(hud->GetDropTargets().begin()->first, 2);
    EXPECT_TRUE(hud->GetDropTargets().begin()->second.x != x || hud->GetDropTargets().begin()->second.y != y);
    // The nearer one goes: the marker is made again over the other one,
    // under that drop's serial.
    EXPECT_TRUE(m_handler.RemoveActiveByKey(2, 0));
    PassAt(10.4f);
    EXPECT_EQ(m_handler.GetMarkerId(), 1);
    ASSERT_EQ(hud->GetDropTargets().size(), 1u);
    EXPECT_EQ(hud->GetDropTargets().begin()->first, 1);
    // Nothing within 200 (strictly): the marker goes.
    EXPECT_TRUE(m_handler.RemoveActiveByKey(1, 0));
    PassAt(10.6f);
    EXPECT_EQ(m_handler.GetMarkerId(), -1);
    EXPECT_TRUE(hud->GetDropTargets().empty());
}

// The movie's click on the marker ("onClickDropItem" with the id the marker
// was given) asks for the drop under it, a serial above 32 bits included.
TEST_F(DropPasses, AClickOnTheMarkersOwnIdPicksUpTheDropUnderIt) {
    // A video of the stage's size (markers wait for a known size), given
    // back at the end.
    const qmtest::ScopedVideo video(1920, 1080);
    // The in-game movie, bound by its load call.
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    // The movie reports its load itself, and that call gives the panel its root value. Without it
    // the panel has nothing to send the marker to.
    UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
    ASSERT_TRUE(GetInGamePanel()->GetRootValue());
    // The last argument is the high half of the serial. The keys are therefore 4294967297 and
    // 4294967298, both beyond 32 bits; an id cut to 32 bits would read 1 and 2 and miss the drops.
    CDropObject* farther = Landed(kStone, 1, 150.0f, 1, 1);
    CDropObject* nearer = Landed(kSword, 2, 120.0f, 1, 1);
    ASSERT_TRUE(farther && nearer);
    // The id the latest marker carries, as the movie was given it.
    auto markerId = [] {
        Scaleform::GFx::Value id;
        // The journal is read from the start and each matching call overwrites the value, so the
        // latest marker wins. SetDropTarget must carry five arguments, the last being the id. With
        // no such call the value stays undefined and the string check after it fails.
        for (const UiMovie::JournalEntry& e : UiMovie::Journal())
            if (e.kind == UiMovie::EntryKind::Invoke && e.function == "SetDropTarget" && e.args.size() == 5)
                id = e.args[4];
        return id;
    };
    PassAt(10.0f);
    const Scaleform::GFx::Value first = markerId();
    ASSERT_TRUE(first.IsStringW());
    // The id is handed over as text: 4294967296 from the high half plus 2. The very same value is
    // fired back in the click, so the test covers the round trip and not just the format.
    EXPECT_EQ(TextConvert::WideToUtf8(first.GetStringW()), "4294967298");
    UiMovie::FireExternalInterface(movie, "onClickDropItem", {first});
    EXPECT_EQ(PickUps(), 1u);
    EXPECT_FALSE(nearer->IsOfferedForPickup());
    EXPECT_TRUE(farther->IsOfferedForPickup());

    // Granted and gone: the marker stands over the other drop, and a click
    // on its id asks for that one.
    m_handler.SetSendLockTime(0.0f);
    EXPECT_TRUE(m_handler.RemoveActiveByKey(2, 1));
    PassAt(10.2f);
    const Scaleform::GFx::Value second = markerId();
    ASSERT_TRUE(second.IsStringW());
    EXPECT_EQ(TextConvert::WideToUtf8(second.GetStringW()), "4294967297");
    UiMovie::FireExternalInterface(movie, "onClickDropItem", {second});
    EXPECT_EQ(PickUps(), 2u);
    EXPECT_FALSE(farther->IsOfferedForPickup());
}

TEST_F(DropPasses, FramesOf40msPassOnTheSecond) {
    // A frame under the interval counts twice: 0.08 after the first, 0.12
    // (a pass) after the second.
    Landed(kStone, 1, 120.0f);
    m_pTimer->SetTimeDifference(0.04f);
    m_handler.Update();
    // The marker is the sign that a pass has run: it is still -1 after the first frame, and the
    // stone's serial 1 after the second.
    EXPECT_EQ(m_handler.GetMarkerId(), -1);
    m_handler.Update();
    EXPECT_EQ(m_handler.GetMarkerId(), 1);
    m_pTimer->SetTimeDifference(0.0f);
}

// --- Drops from the wire ----------------------------------------------------------------

class DropWire : public DropCreation {
protected:
    void SetUp() override {
        DropCreation::SetUp();
        AddMyPlayer(1);
        // The world is of type 1, not a town (0), where boss drops would have to wait. The global
        // pointer refers to this fixture's member, so TearDown must clear it before the fixture is
        // destroyed.
        m_world.SetWorldType(1);
        g_pWorldResourceHandler = &m_world;
        InstallNetworkServices();  // the world the drops land in
        ContentsSnapshot::GetInstance().Init();
        CHelperManager::GetInstance().Init();
        // Landing points are scattered at random. A fixed seed makes the scatter the same on each
        // run, so a failure can be repeated.
        QmSrand(7);
    }
    // The snapshot is released while the services and the world it may call are still in place;
    // those go next. The no-ground switch sits in a singleton and is turned off here for a test
    // that set it.
    void TearDown() override {
        ContentsSnapshot::GetInstance().Release();
        RemoveNetworkServices();
        g_pWorldResourceHandler = nullptr;
        vHavokAiModule::GetInstance()->SetNoGround(false);
        DropCreation::TearDown();
    }
    // The count is 3 unless a test changes it, which is why expected texts below read "x 3" and
    // the bag is asked for room for 3.
    static STDropItem Dropped(std::uint32_t item, std::int64_t serial, float x = 0.0f) {
        STDropItem drop;
        drop.x = x, drop.itemId = item, drop.count = 3, drop.serial = serial;
        return drop;
    }
    template <class Body>
    void Deliver(std::uint8_t sub, const Body& body) {
        // The body is written with the same record layout the client reads, then handed to the
        // play scene as command 20. A record that cannot be written ends the delivery before
        // anything reaches the scene.
        XPacket m(20, sub);
        ASSERT_TRUE(Wire::WriteRecord(m, body));
        DeliverToPlayScene(m_scene, m);
    }
    // The source is fixed at 44 and becomes the owner id of each drop made, the id by which a
    // later delete message removes them together. The jackpot item id of 0 means none.
    void DropList(std::vector<STDropItem> drops, std::uint8_t boss = 0, std::uint32_t jackpot = 0) {
        STDropInfos infos;
        infos.sourceId = 44, infos.bossDrop = boss, infos.drops = std::move(drops), infos.itemId = jackpot;
        Deliver(1, infos);
    }
    // Measures on the ground plane and leaves out the height, which the snap to the ground may
    // have changed.
    static float GroundDistance(const hkvVec3& a, const hkvVec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

    ContentsSnapshot& m_contents = ContentsSnapshot::GetInstance();
    WorldResourceHandler m_world;
    PlayScene m_scene;
};

TEST_F(DropWire, AListMakesItsDropsAtOnceEachLandingApartOnTheGround) {
    DropList({Dropped(kStone, 1), Dropped(kStone, 2), Dropped(kGold, 3), Dropped(kStone, 4)});
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_DROP_INFOS : [Boss Drop -> FALSE]").size(), 1u);
    EXPECT_TRUE(CHelperManager::GetInstance().IsHelperDone(11));
    ASSERT_EQ(m_contents.GetDropObjectHandler().GetPendingCount(), 4);
    // Items one after another by 0.1 s, money by 0.03 s, counted together.
    const float delays[] = {0.1f, 0.2f, 0.16f, 0.4f};
    std::vector<hkvVec3> landings;
    for (std::int64_t serial = 1; serial <= 4; ++serial) {
        CDropObject* drop = m_registry->GetDropObject(static_cast<std::uint64_t>(serial));
        ASSERT_NE(drop, nullptr) << serial;
        EXPECT_NEAR(drop->GetDropDelay(), delays[serial - 1], 1e-6f) << serial;
        EXPECT_EQ(drop->GetOwnerId(), 44u);
        EXPECT_EQ(drop->GetAmount(), 3u);
        EXPECT_EQ(drop->GetLandingPosition(), drop->GetPosition());
        landings.push_back(drop->GetLandingPosition());
    }
    // The landing places lie 180 or 300 units from the (scattered) point and
    // 70 or more apart.
    for (std::size_t i = 0; i < landings.size(); ++i) {
        const float out = GroundDistance(landings[i], hkvVec3());
        // The allowance of 43 covers the scatter, so a drop may lie 137 to 223 or 257 to 343 from
        // the origin. Rings without scatter would need no such margin.
        EXPECT_TRUE(std::fabs(out - 180.0f) < 43.0f || std::fabs(out - 300.0f) < 43.0f) << out;
        for (std::size_t j = 0; j < i; ++j) EXPECT_GE((landings[i] - landings[j]).getLength(), 70.0f);
    }
    // Nothing without items.
    DropList({});
    EXPECT_EQ(m_registry->GetDropObjectCount(), 4);
}

TEST_F(DropWire, ABlockerPushesTheCandidateOutAndNoGroundKeepsThePoint) {
    // A portal box over the whole ring: the candidate leaves through its
    // lower y face, 10 to 30 units beyond it.
    auto box = std::make_unique<VEventBox>(5, 60, hkvVec3(0, 0, 0));
    // A box of 2000 around the origin has its lower y face at -1000. Leaving it by 10 to 30 units
    // gives the range from -1030 to -1010 checked below.
    box->SetSize(hkvVec3(2000, 2000, 2000));
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    const hkvVec3 pushed = m_contents.FindDropPosition(hkvVec3());
    EXPECT_GE(pushed.y, -1030.0f);
    EXPECT_LE(pushed.y, -1010.0f);
    // The box goes before the second half, since a blocker would otherwise push the point away and
    // hide what the missing ground does.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();

    vHavokAiModule::GetInstance()->SetNoGround(true);
    // With no ground found the candidate is given up and the original point is returned in x and
    // y. The height is not part of the check.
    const hkvVec3 kept = m_contents.FindDropPosition(hkvVec3(5, 6, 7));
    EXPECT_FLOAT_EQ(kept.x, 5.0f);
    EXPECT_FLOAT_EQ(kept.y, 6.0f);
}

TEST_F(DropWire, ABossListWaitsForTheStagedDeathOutsideTownsAndAnUnloadDropsIt) {
    DropList({Dropped(kStone, 1)}, 1);
    EXPECT_EQ(m_registry->GetDropObjectCount(), 0);
    EXPECT_EQ(LogLinesWith("DROP_INFOS : Boss drop item!").size(), 1u);
    // The drops are held as records in the snapshot, not as objects: the registry is empty and the
    // state flag alone shows that something is queued.
    EXPECT_EQ(m_contents.GetStateFlags(), ContentsSnapshot::kBossDropsQueued);
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(m_registry->GetDropObjectCount(), 0) << "not before the death is staged";

    // Two conditions have to meet: the death is staged and the world is no town. The staged mark
    // survives the frames spent in the town, so the first frame with world type 1 makes the drops
    // and resets flags and queue.
    m_contents.SetBossDeathStaged();
    m_world.SetWorldType(0);  // a town: they wait on
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(m_registry->GetDropObjectCount(), 0);
    m_world.SetWorldType(1);
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_NE(m_registry->GetDropObject(1), nullptr);
    EXPECT_EQ(m_contents.GetStateFlags(), 0u);
    EXPECT_EQ(m_contents.GetQueuedBossDropCount(), 0u);

    // Serial 2 meets both conditions, but the world is unloaded before the next frame. That
    // empties the queue and clears the flags, so drops of the old world do not appear in the new
    // one.
    DropList({Dropped(kStone, 2)}, 1);
    m_contents.SetBossDeathStaged();
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(m_registry->GetDropObject(2), nullptr);
    EXPECT_EQ(m_contents.GetStateFlags(), 0u);
}

TEST_F(DropWire, PickUpAnswersRemovalsAndUnreadableBodies) {
    DropList({Dropped(kStone, 1), Dropped(kStone, 2), Dropped(kStone, 3)});
    CDropObject* taken = m_registry->GetDropObject(1);
    CDropObject* refused = m_registry->GetDropObject(2);
    CDropObject* barred = m_registry->GetDropObject(3);
    ASSERT_TRUE(taken && refused && barred);
    // Marks the three drops as already asked for, the state in which an answer normally finds
    // them. The changes checked below therefore come from the answers and not from the initial
    // state.
    for (CDropObject* drop : {taken, refused, barred}) drop->SetPickupPending();
    m_contents.GetDropObjectHandler().SetSendLockTime(5.0f);

    // Result 0 grants the pick-up. An answer also lifts the send lock set to 5.0 above. The drop
    // stays unoffered, because it is now waiting to be removed.
    Deliver(2, STDropPickUp{1, 0});
    EXPECT_EQ(m_contents.GetDropObjectHandler().GetSendLockTime(), 0.0f);
    EXPECT_FALSE(taken->IsOfferedForPickup());
    Deliver(2, STDropPickUp{2, 52029});  // tried again at once
    EXPECT_TRUE(refused->IsOfferedForPickup());
    // This refusal is final. The drop is not offered again, and its pending timer is cleared so
    // that the end of a wait cannot bring it back. It is marked finished like a granted one, which
    // lets the removal pass take it.
    Deliver(2, STDropPickUp{3, ContentsSnapshot::kRefusedForGood});
    EXPECT_EQ(barred->GetPendingTimer(), 0.0f);
    EXPECT_TRUE(barred->IsPickupRefused());
    EXPECT_FALSE(barred->IsOfferedForPickup());
    // The granted and the barred drop wait for their removal.
    EXPECT_NE(barred->GetObjectFlags() & CDropObject::kStatusFinished, 0u);
    // The queue holds keys in the order of the answers. Serial 2 is absent because its refusal,
    // 52029, leaves the drop available for another try.
    EXPECT_EQ(m_contents.GetDropObjectHandler().GetRemovalQueue(), (std::vector<std::uint64_t>{1, 3}));
    // The answer names no known drop, so it changes nothing; it is still logged as received, which
    // makes the fourth line.
    Deliver(2, STDropPickUp{99, 0});  // an unknown drop: nothing
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_DROP_PICK_UP").size(), 4u);

    // A removal takes every drop of the source; another source's stay.
    DropList({Dropped(kStone, 4)});
    m_registry->GetDropObject(4)->SetOwnerId(45);
    // The delete message carries the source and not a serial. It takes the queued drops 1 and 3,
    // and serial 4 stays since its owner was changed to 45.
    Deliver(3, STDropDelete{44});
    EXPECT_EQ(m_registry->GetDropObject(1), nullptr);
    EXPECT_EQ(m_registry->GetDropObject(3), nullptr);
    EXPECT_NE(m_registry->GetDropObject(4), nullptr);
    Deliver(3, STDropDelete{77});
    EXPECT_NE(m_registry->GetDropObject(4), nullptr);

    // The body ends after the source, the boss flag and the count. The record fails to read as a
    // whole and nothing is made from the part that was there, so the registry still holds just
    // serial 4.
    XPacket cut(20, 1);
    cut.Write<std::uint32_t>(44);
    cut.Write<std::uint8_t>(0);
    cut.Write<std::uint8_t>(2);  // two drops announced, none there
    DeliverToPlayScene(m_scene, cut);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_DROP_INFOS : unreadable body").size(), 1u);
    EXPECT_EQ(m_registry->GetDropObjectCount(), 1);
}


// The presentation of drops and the pick-up checks, as a recording stand-in.
class RecordingDropPresentation : public IDropPresentation {
public:
    bool IsInGamePanelCurrent() override { return panelCurrent; }
    void ShowJackpot(int kind, int value) override { Note("SetJackPotInfo " + std::to_string(kind) + " " + std::to_string(value)); }
    void AddChatLine(const std::wstring& text) override { Note("chat " + TextConvert::WideToUtf8(text)); }
    void ShowEtherSum(std::uint32_t sum) override { Note("ether " + std::to_string(sum)); }
    void ShowItemPop(const std::string& icon, const std::wstring& text, int grade) override {
        Note("SetDropItemInfo " + icon + " " + TextConvert::WideToUtf8(text) + " " + std::to_string(grade));
    }
    void PlayItemGetPopSound() override { Note("Item_Get_Pop"); }
    bool HasInventoryWindow() override { return inventory; }
    // Notes the question and then gives the answer the test has set. The bag and the count in the
    // note let a test check what was asked, not just how it ended.
    bool HasRoomFor(int bag, std::uint32_t itemId, std::uint32_t count) override {
        Note("room " + std::to_string(bag) + " for " + std::to_string(count));
        return room;
    }
    void AddSystemMessage(std::uint32_t textId) override { Note("system " + std::to_string(textId)); }
    void ShowHelpPopup(int number) override { Note("help " + std::to_string(number)); }
    void MarkHelpDone(std::uint32_t entry) override { Note("help done " + std::to_string(entry)); }

    bool panelCurrent = true;
    bool inventory = true;
    bool room = true;
    // One list for all kinds of call, so that tests can compare their order too. The two yes-or-no
    // questions about the panel and the inventory window are answered without a note.
    std::vector<std::string> calls;

private:
    void Note(std::string line) { calls.push_back(std::move(line)); }
};

// The play scene's fade, held until the test ends it.
class HeldFadeWorld : public IDropWorld {
public:
    bool IsDungeonWorld() override { return true; }
    // Reports ground and leaves the position as it was.
    bool SnapToGround(hkvVec3&, float) override { return true; }
    // Keeps the completion instead of running it and answers that the fade has begun. The test
    // runs pending itself, so it can look at the state between the start of the fade and its end.
    bool FadeOutIn(float seconds, bool keep, std::function<void()> done) override {
        fades.push_back(seconds);
        kept = keep;
        pending = std::move(done);
        return true;
    }
    std::vector<float> fades;
    bool kept = false;
    std::function<void()> pending;
};

class DropPresentationTest : public DropWire {
protected:
    void SetUp() override {
        DropWire::SetUp();
        CGeneral::GetInstance().m_iTestClient = 0;
        NetworkServices::SetDropPresentation(&presentation);
        Sent().clear();
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iTestClient = 0;
        NetworkServices::SetDropPresentation(nullptr);
        DropWire::TearDown();
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static int PickUpsSent() {
        int n = 0;
        for (const auto& request : Sent()) n += request == std::pair<std::uint8_t, std::uint8_t>{20, 2};
        return n;
    }
    RecordingDropPresentation presentation;
};

TEST_F(DropPresentationTest, DropsAppearOneAfterAnotherByKind) {
    struct Case {
        std::uint32_t item;
        float delays[3];
    };
    // The spacing begins anew with each list: the gold list starts at 0.1 again although three
    // stones came before it. Gold then follows in steps of 0.03, stones in steps of 0.1.
    const Case cases[] = {{kStone, {0.1f, 0.2f, 0.3f}}, {kGold, {0.1f, 0.13f, 0.16f}}};
    std::int64_t serial = 10;
    for (const Case& c : cases) {
        const std::int64_t first = serial;
        DropList({Dropped(c.item, serial), Dropped(c.item, serial + 1), Dropped(c.item, serial + 2)});
        for (int i = 0; i < 3; ++i) {
            CDropObject* drop = m_registry->GetDropObject(static_cast<std::uint64_t>(first + i));
            ASSERT_NE(drop, nullptr);
            EXPECT_NEAR(drop->GetDropDelay(), c.delays[i], 1e-6f) << c.item << " " << i;
        }
        serial += 3;
    }
}

TEST_F(DropPresentationTest, TheGoldJackpotPlaysItsEffectAndShowsTheDisplayOnlyOnTheInGamePanel) {
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    // The effect file is written before the list arrives, so that the jackpot finds something to
    // play.
    qmtest::WriteFile(m_files / "FXs/Common/Drop_Gold_Start02.vpfx", "x");
    DropList({Dropped(kGold, 1)}, 0, kGold);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("HudParticle FXs/Common/Drop_Gold_Start02.vpfx").size(), 1u);
    EXPECT_EQ(presentation.calls, std::vector<std::string>{"SetJackPotInfo 0 0"});
    presentation.calls.clear();
    // With another panel current the jackpot reaches no display call at all, although the list
    // itself is handled as before.
    presentation.panelCurrent = false;
    DropList({Dropped(kEther, 2)}, 0, kEther);
    EXPECT_TRUE(presentation.calls.empty());
    // The journal is a global switch and is turned off again for the tests that follow.
    AppearanceJournal::Enable(false);
}

TEST_F(DropPresentationTest, ABossDropIsPlacedAfterWaitingWhileTheDirectorIsIdle) {
    GameDirector director;
    g_pGameDirector = &director;
    DropList({Dropped(kStone, 1)}, 1);
    // While the director stages something the drops wait.
    director.QueueEntry(GameDirector::kNoTimeOut, [](GameDirector::StatusOfDirect_t&) { return false; },
                        [](GameDirector::StatusOfDirect_t&) { return false; },
                        [](GameDirector::StatusOfDirect_t&) { return true; });
    m_pTimer->SetTimeDifference(1.0f);
    // Ten frames of one second pass with the director busy, twice the wait that is needed, and
    // still nothing appears: busy time does not count towards the five idle seconds.
    for (int i = 0; i < 10; ++i) Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(m_registry->GetDropObject(1), nullptr);
    director.RunQueuedCallables();
    for (int i = 0; i < 4; ++i) Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_EQ(m_registry->GetDropObject(1), nullptr) << "4 s idle";
    // The fifth idle second completes the wait. This is the path for a boss whose death is never
    // staged: the drops come late but are not lost, and a log line tells that they came this way.
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_NE(m_registry->GetDropObject(1), nullptr) << "5 s idle";
    EXPECT_EQ(LogLinesWith("without the boss death directing").size(), 1u);
    EXPECT_EQ(m_contents.GetStateFlags(), 0u);
    // The director is local to the test, so the global pointer must not outlast it. The frame time
    // goes back to 0 for the same reason: the timer is shared.
    g_pGameDirector = nullptr;
    m_pTimer->SetTimeDifference(0.0f);
}

TEST_F(DropPresentationTest, GoldThatWouldReachTheLimitIsRefusedWithItsMessage) {
    // Reaching the limit already counts as too much: 99,999,999,999,000 + 999 = 99,999,999,999,999
    // is refused, and one less, 998, is sent. The refusal happens before sending, so the server is
    // not asked.
    m_registry->GetMyPlayer()->SetMoney(99999999999000LL);
    struct Case {
        int count;
        bool sent;
    };
    std::int64_t serial = 1;
    for (const Case& c : {Case{999, false}, Case{998, true}}) {
        STDropItem drop = Dropped(kGold, serial);
        drop.count = static_cast<std::uint32_t>(c.count);
        DropList({drop});
        CDropObject* gold = m_registry->GetDropObject(static_cast<std::uint64_t>(serial));
        ASSERT_NE(gold, nullptr);
        presentation.calls.clear();
        Sent().clear();
        EXPECT_EQ(ContentsAdapter::GetInstance().RequestPickUp(gold), c.sent) << c.count;
        EXPECT_EQ(PickUpsSent(), c.sent ? 1 : 0) << c.count;
        // The accepted request makes no presentation call at all; the refused one makes one, the
        // system message 52056.
        EXPECT_EQ(presentation.calls, c.sent ? std::vector<std::string>{} : std::vector<std::string>{"system 52056"});
        ++serial;
    }
}

// The drop list's count is 32 bits and stays whole through the drop and its
// texts: a drop of 40,000 (which 16 signed bits read as -25,536) and one
// past 2^31 are named, counted against the purse and the bag, and summed
// with their whole count.
TEST_F(DropPresentationTest, ADropOf40000KeepsItsWholeCount) {
    const auto dropped = [](std::uint32_t item, std::int64_t serial, std::uint32_t count) {
        STDropItem drop = Dropped(item, serial);
        drop.count = count;
        return drop;
    };
    // Ether as the money it is (classification category 1), so that its
    // pick-up adds to the ether sum.
    TB_ITEM_CLASSIFY items{}, money{};
    // Two classification rows: 9 for ordinary items, with the symbol base, and 10 with category 1
    // for ether. The item table is loaded anew to tie ether to row 10, since in SetUp it belongs
    // to row 9.
    items.key = 9, items.dropSymbolBase = 40;
    money.key = 10, money.category = 1;
    LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {items, money});
    LoadRows<TB_ITEM>("tb_Item", {Item(kGold, 0), Item(kEther, 0, 0, 10), Item(kSword, 2, 501)});
    // The last amount, 3,000,000,000, is above 2,147,483,647, so a signed 32-bit step anywhere on
    // its way would turn it negative in the texts checked below.
    DropList({dropped(kGold, 1, 40000), dropped(kEther, 2, 40000), dropped(kSword, 3, 40000),
              dropped(kSword, 4, 3000000000u)});
    CDropObject* gold = m_registry->GetDropObject(1);
    CDropObject* ether = m_registry->GetDropObject(2);
    CDropObject* sword = m_registry->GetDropObject(3);
    ASSERT_TRUE(gold && ether && sword);
    EXPECT_EQ(gold->GetAmount(), 40000u);
    EXPECT_STREQ(gold->GetName(), "40000 Gold");
    EXPECT_STREQ(ether->GetName(), "40000 Ether");

    // The purse: 40,000 more reach the limit from 40,000 below it, not from
    // one more below.
    struct Case {
        std::int64_t money;
        bool sent;
    };
    // With 40,000 added, the first purse reaches 99,999,999,999,999 and is refused, while the
    // second ends one short of it and is sent. A count cut to 16 signed bits would lower the sum
    // and let both through.
    for (const Case& c : {Case{99999999959999LL, false}, Case{99999999959998LL, true}}) {
        m_registry->GetMyPlayer()->SetMoney(c.money);
        presentation.calls.clear();
        Sent().clear();
        EXPECT_EQ(ContentsAdapter::GetInstance().RequestPickUp(gold), c.sent) << c.money;
        EXPECT_EQ(PickUpsSent(), c.sent ? 1 : 0) << c.money;
        // Answers the request so that the drop is offered again and the pending mark of one round
        // does not reach the next. With the mark still set, a request returns true without
        // sending.
        Deliver(2, STDropPickUp{1, 52029});  // refused: offered again
    }
    // The bag is asked for room for the whole count.
    presentation.calls.clear();
    EXPECT_TRUE(ContentsAdapter::GetInstance().RequestPickUp(m_registry->GetDropObject(4)));
    // The room check is the first call made, ahead of a help popup, and it carries the unsigned
    // count unchanged.
    EXPECT_EQ(presentation.calls.front(), "room 2 for 3000000000");

    // Picked up: the ether sum counts all of it, the item lines name it.
    presentation.calls.clear();
    Deliver(2, STDropPickUp{2, 0});
    Deliver(2, STDropPickUp{3, 0});
    Deliver(2, STDropPickUp{4, 0});
    // Ether goes into a sum that the handler keeps and the display shows. The two swords do not
    // add to it; they get a chat line and a pop-up that name their count. Each of the three ends
    // with the same sound.
    EXPECT_EQ(m_contents.GetDropObjectHandler().GetEtherCounter(), 40000u);
    EXPECT_EQ(presentation.calls,
              (std::vector<std::string>{"chat ", "ether 40000", "Item_Get_Pop", "chat Long Sword x 40000",
                                        "SetDropItemInfo .png Long Sword x 40000 0", "Item_Get_Pop",
                                        "chat Long Sword x 3000000000",
                                        "SetDropItemInfo .png Long Sword x 3000000000 0", "Item_Get_Pop"}));
}

TEST_F(DropPresentationTest, ARequestedDropIsNotAskedAgainUntilAnswered) {
    DropList({Dropped(kStone, 1)});
    CDropObject* stone = m_registry->GetDropObject(1);
    ASSERT_NE(stone, nullptr);
    ContentsAdapter& adapter = ContentsAdapter::GetInstance();
    EXPECT_TRUE(adapter.RequestPickUp(stone));
    // True means that the drop is taken care of, not that a message went out: the second call
    // finds the request under way and sends nothing, so the count stays 1.
    EXPECT_TRUE(adapter.RequestPickUp(stone)) << "under way";
    EXPECT_EQ(PickUpsSent(), 1);
    EXPECT_GT(m_contents.GetDropObjectHandler().GetSendLockTime(), 0.0f);
    // Refusal 52029 clears the pending mark and the send lock, and the next call sends a second
    // request. A null drop is answered with false.
    Deliver(2, STDropPickUp{1, 52029});
    EXPECT_TRUE(adapter.RequestPickUp(stone));
    EXPECT_EQ(PickUpsSent(), 2) << "asked again once refused";
    EXPECT_FALSE(adapter.RequestPickUp(nullptr));
}

TEST_F(DropPresentationTest, AFullBagStopsTheRequestAndAFreeOneShowsItsHelp) {
    DropList({Dropped(kStone, 1)});
    CDropObject* stone = m_registry->GetDropObject(1);
    ASSERT_NE(stone, nullptr);
    // The room is asked for first, and a no ends the request: nothing is sent, and the player gets
    // message 52029 and help 307. The refused attempt leaves no pending mark, so the same drop can
    // be requested again below.
    presentation.room = false;
    presentation.calls.clear();
    EXPECT_FALSE(ContentsAdapter::GetInstance().RequestPickUp(stone));
    EXPECT_EQ(PickUpsSent(), 0);
    EXPECT_EQ(presentation.calls, (std::vector<std::string>{"room 2 for 3", "system 52029", "help 307"}));
    presentation.room = true;
    presentation.calls.clear();
    EXPECT_TRUE(ContentsAdapter::GetInstance().RequestPickUp(stone));
    // A successful request shows a different help, 203, and no system message. The room question
    // is asked anew on each attempt.
    EXPECT_EQ(presentation.calls, (std::vector<std::string>{"room 2 for 3", "help 203"}));
    EXPECT_EQ(PickUpsSent(), 1);
}

// The feedback comes with the server's grant and not with the request. For an item the order is
// chat line, pop-up, sound; gold plays just the sound. Either way the key goes into the removal
// queue.
TEST_F(DropPresentationTest, AGrantedPickUpShowsTheChatLineThePopUpAndTheSound) {
    DropList({Dropped(kSword, 1), Dropped(kGold, 2)});
    presentation.calls.clear();
    Deliver(2, STDropPickUp{1, 0});
    EXPECT_EQ(presentation.calls,
              (std::vector<std::string>{"chat Long Sword x 3", "SetDropItemInfo .png Long Sword x 3 0", "Item_Get_Pop"}));
    presentation.calls.clear();
    Deliver(2, STDropPickUp{2, 0});
    EXPECT_EQ(presentation.calls, std::vector<std::string>{"Item_Get_Pop"}) << "gold has no chat line";
    EXPECT_EQ(m_contents.GetDropObjectHandler().GetRemovalQueue(), (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(DropPresentationTest, ARefusedForGoodDropLeavesThePickUpList) {
    DropList({Dropped(kStone, 1)});
    CDropObject* stone = m_registry->GetDropObject(1);
    ASSERT_TRUE(ContentsAdapter::GetInstance().RequestPickUp(stone));
    Deliver(2, STDropPickUp{1, ContentsSnapshot::kRefusedForGood});
    EXPECT_FALSE(stone->IsOfferedForPickup());
    EXPECT_EQ(m_contents.GetDropObjectHandler().GetRemovalQueue(), std::vector<std::uint64_t>{1});
    // The call returns true and sends nothing: for the caller the matter is settled, while the
    // drop waits in the queue for its removal. The count of 1 is the request made before the
    // refusal.
    EXPECT_TRUE(ContentsAdapter::GetInstance().RequestPickUp(stone));
    EXPECT_EQ(PickUpsSent(), 1) << "never asked again";
}

TEST_F(DropPresentationTest, InTestClientModeNothingIsSentAndThePickUpShowsAtOnce) {
    CGeneral::GetInstance().m_iTestClient = 1;
    DropList({Dropped(kSword, 1)});
    presentation.calls.clear();
    // The request is answered locally as if granted: the drop goes straight into the removal queue
    // and the sound is the last call made, with no message on the socket.
    EXPECT_TRUE(ContentsAdapter::GetInstance().RequestPickUp(m_registry->GetDropObject(1)));
    EXPECT_EQ(PickUpsSent(), 0);
    EXPECT_EQ(presentation.calls.back(), "Item_Get_Pop");
    EXPECT_EQ(m_contents.GetDropObjectHandler().GetRemovalQueue(), std::vector<std::uint64_t>{1});
}

// The drop is found by its serial text among the landed drops: one still
// falling is not picked up.
TEST_F(DropPresentationTest, ADropIsPickedUpByItsSerialTextOnceItHasLanded) {
    // The serial 5,000,000,000 does not fit into 32 bits, so the text has to be read as a 64-bit
    // number for the lookup to succeed.
    DropList({Dropped(kStone, 5000000000LL)});
    CDropObject* drop = m_registry->GetDropObject(5000000000ULL);
    ASSERT_NE(drop, nullptr);
    // The player is put on the drop itself, so distance cannot be the reason why a pick-up is
    // turned down.
    m_registry->GetMyPlayer()->SetPosition(drop->GetPosition());
    ContentsAdapter::GetInstance().PickUpDropById("5000000000");
    EXPECT_EQ(PickUpsSent(), 0) << "still falling";
    VisGame_cl::SendMsg(drop, VDirectingOfDropMeshComponent::MSG_LANDED, 0, 0);
    m_pTimer->SetTimeDifference(0.2f);
    // The pass moves the landed drop into the active list, which is where the serial text is
    // looked up. The landing message alone would not be enough.
    m_contents.GetDropObjectHandler().Update();
    m_pTimer->SetTimeDifference(0.0f);
    ASSERT_EQ(m_contents.GetDropObjectHandler().GetActiveCount(), 1);
    // A serial that no active drop carries is passed over without a request, and the valid one
    // after it still works.
    ContentsAdapter::GetInstance().PickUpDropById("12");
    EXPECT_EQ(PickUpsSent(), 0);
    ContentsAdapter::GetInstance().PickUpDropById("5000000000");
    EXPECT_EQ(PickUpsSent(), 1);
}

// The portal directing: the scene script names the cutscene; the warp goes
// on after the fade at the cutscene's end, or at once without a cutscene.
TEST_F(DropPresentationTest, PortalDirectingRunsTheWarpAfterTheFadeOrAtOnce) {
    qmtest::WriteFile(m_tables / "Portal.lua",
                      "function OnStartSceneScript() end\n"
                      "function OnPortalDirecting(id) if id == 7 then return 'Scene_A' end return '' end\n");
    GameScriptManager::GetInstance().RunSceneScript((m_tables / "Portal.lua").c_str());
    HeldFadeWorld world;
    // Replaces the world service with one that holds the fade open, so the test decides when the
    // fade ends.
    NetworkServices::SetDropWorld(&world);
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    int warps = 0;
    // Id 7 gets a cutscene name from the script. The cutscene becomes current, and the warp is
    // stored as a continuation instead of being run, so the counter stays 0.
    m_contents.StartPortalDirecting(7, [&warps] { ++warps; });
    EXPECT_EQ(cutscenes.GetCurrentCutName(), "Scene_A");
    EXPECT_EQ(warps, 0);
    EXPECT_EQ(m_contents.GetPortalDirectingId(), 7);
    // The cutscene's end, as the cutscene manager reports it.
    m_contents.FinishPortalDirecting(true);
    EXPECT_EQ(world.fades, std::vector<float>{0.5f});
    EXPECT_TRUE(world.kept);
    EXPECT_EQ(warps, 0) << "the fade runs first";
    ASSERT_TRUE(world.pending);
    // Ends the fade by hand. The continuation runs exactly once, and the id and the stored call
    // are cleared, so a repeated finish has nothing left to run.
    world.pending();
    EXPECT_EQ(warps, 1);
    EXPECT_EQ(m_contents.GetPortalDirectingId(), -1);
    EXPECT_FALSE(m_contents.HasPortalContinuation());
    // An empty name: at once, no fade, the state reset.
    m_contents.StartPortalDirecting(8, [&warps] { ++warps; });
    // The script returns no name for id 8, so the warp runs within the call. The fade list still
    // has its one entry from the first portal.
    EXPECT_EQ(warps, 2);
    EXPECT_EQ(m_contents.GetPortalDirectingId(), -1);
    EXPECT_EQ(world.fades.size(), 1u);
    // A finish with nothing pending does nothing.
    m_contents.FinishPortalDirecting(true);
    EXPECT_EQ(world.fades.size(), 1u);
    cutscenes.Clear();
    g_pCutSceneManager = nullptr;
    // The services still point at the local world; installing them again puts the regular one back
    // before that object goes out of scope. The cutscene pointer is cleared above for the same
    // reason.
    InstallNetworkServices();
}

// No scene script is run in this test, so there is no function to ask for a name. That is treated
// like an empty name: the warp goes ahead at once and no directing id is left set.
TEST_F(DropPresentationTest, WithoutThePortalFunctionTheWarpGoesOnAtOnce) {
    int warps = 0;
    m_contents.StartPortalDirecting(7, [&warps] { ++warps; });
    EXPECT_EQ(warps, 1);
    EXPECT_EQ(m_contents.GetPortalDirectingId(), -1);
}

}  // namespace
}  // namespace regtest
