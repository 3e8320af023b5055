// A mover's worn items and own state as a user sees them: set bonuses by
// tier, the model effects of each slot and the animation file an item
// plays (in the appearance journal), ability stats, breakable-part values,
// the lock-on and auto-target markers and the floating buff texts (on the
// head-up display), the boss death directing and shader effects (in the
// scene manager and journal), and the release of a place around a target.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VisFile.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "MyPlayerFixture.h"
#include "PlaySceneDelivery.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_RESVFX.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace regtest {
namespace {

// The braces zero every field first, so a row made here has no options, no hidesHair and, by
// default, no model. Tests set only the fields they are about.
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t setId, std::uint32_t modelId = 0) {
    TB_ITEM row{};
    row.key = id, row.setItemId = setId, row.modelId = modelId;
    return row;
}

// A set with tiers at 2, 3 and 5 pieces (stats 101, 102, 103) and a fourth
// tier of 0 pieces (stat 104) that never applies.
TB_ITEM_SETITEM SetRow(std::uint32_t id) {
    TB_ITEM_SETITEM row{};
    row.key = id;
    row.tierPieces[0] = 2, row.tierPieces[1] = 3, row.tierPieces[2] = 5, row.tierPieces[3] = 0;
    // The fourth tier has its effect marked present and a real value, so only its piece count of 0
    // can keep stat 104 out.
    row.effect1Present[0] = row.effect1Present[1] = row.effect1Present[2] = row.effect1Present[3] = 1;
    row.effect1Stat[0] = 101, row.effect1Stat[1] = 102, row.effect1Stat[2] = 103, row.effect1Stat[3] = 104;
    row.effect1Value[0] = 1.5f, row.effect1Value[1] = 2.5f, row.effect1Value[2] = 5.5f, row.effect1Value[3] = 9.0f;
    // A second effect of the 3-piece tier.
    row.effect2Present[1] = 1, row.effect2Stat[1] = 110, row.effect2Value[1] = 7.0f;
    return row;
}

// Makes an item ready to be worn. The row is looked up at this moment, so the TB_ITEM table must
// be loaded before the call. The caller gets ownership and hands it on to AdoptEquipItem.
std::unique_ptr<CItem> Worn(std::uint32_t id, int type) {
    auto item = std::make_unique<CItem>(id, type);
    item->SetTblItem(CTableManager::FindItem(id));
    item->AttachEntity();
    return item;
}

// Shared ground for the tests: the in-game dialogs are up, the camera is at a known place and the
// appearance journal records from empty. Much of this state is process-wide, so TearDown has to
// undo what SetUp and the tests changed.
class ItemsAndStats : public MyPlayerTest {
protected:
    // As a member it is built before SetUp runs, so the world type is already 3 when the base
    // fixture and the UI start.
    qmtest::ScopedWorldType m_worldType{3};
    void SetUp() override {
        MyPlayerTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        m_vSavedCamera = VisRenderContext_cl::GetMainRenderContext()->GetCameraPosition();
        // Puts the camera 1000 units back on the y axis. Movers at y 200 then lie in front of it
        // and one at y -3000 lies behind, which the marker tests depend on.
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3(0, -1000, 0));
        AppearanceJournal::Enable(true);
        // Drops whatever was written while setting up, so that the counts in a test start from
        // zero.
        AppearanceJournal::Clear();
    }
    // Runs the base TearDown last, after the UI is shut down and the tables are emptied, in the
    // reverse of the order in SetUp.
    void TearDown() override {
        AppearanceJournal::Clear();
        AppearanceJournal::Enable(false);
        // The direction flag lives in the scene manager singleton, so a test that ends with the
        // directing still on would pass it to the next one.
        VGamePlugInSceneManager::GetInstance().ShowBossDeathDirection(false);
        m_worldType.Set(3);
        UIManager::GetInstance().Shutdown();
        // The camera goes back where it was found.
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(m_vSavedCamera);
        // Loading an empty list empties the table. TB_SKILL is not among these, so a test that
        // fills it has to empty it itself.
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SETITEM>({});
        qmtest::LoadTableRows<TB_ITEM_MODEL>({});
        qmtest::LoadTableRows<TB_RESVFX>({});
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        MyPlayerTest::TearDown();
    }
    HeadUpDisplay_cl* Hud() { return FindInGameDialog<HeadUpDisplay_cl>(); }
    CMonster* Monster(std::uint32_t id, hkvVec3 at = {0, 0, 0}) { return Add<CMonster>("CMonster", id, at); }
    // Counts by prefix: "AttachResVfx" alone counts the attachments of all movers and effects,
    // while a longer text such as "AttachResVfx 100 300 255 0 -1" narrows it to one mover, effect
    // and flag.
    static std::size_t Count(const std::string& prefix) { return AppearanceJournal::LinesStartingWith(prefix).size(); }
    hkvVec3 m_vSavedCamera;
};

// ---- Set tiers and options ---------------------------------------------------------

TEST_F(ItemsAndStats, SetTiersApplyByPiecesWornAndATierOfZeroPiecesNever) {
    // Items 1 to 5 belong to set 900, item 6 to no set, and item 7 carries only options. Wearing
    // the first n of them gives exactly n pieces of the set.
    std::vector<TB_ITEM> items;
    for (std::uint32_t id = 1; id <= 5; ++id) items.push_back(ItemRow(id, 900));
    items.push_back(ItemRow(6, 0));  // no set
    TB_ITEM optioned = ItemRow(7, 0);
    // An option counts when its kind is not 0. Options 0 and 2 share stat 120 to show that both
    // values are kept, and option 1 has a value but kind 0, so stat 121 must stay absent.
    optioned.optionKind[0] = 1, optioned.optionId[0] = 120, optioned.optionValue[0] = 12;
    optioned.optionKind[2] = 1, optioned.optionId[2] = 120, optioned.optionValue[2] = 3;  // a second value under the same stat
    optioned.optionKind[1] = 0, optioned.optionId[1] = 121, optioned.optionValue[1] = 99;  // not present
    items.push_back(optioned);
    qmtest::LoadTableRows(items);
    qmtest::LoadTableRows<TB_ITEM_SETITEM>({SetRow(900)});

    struct Case {
        const char* name;
        int pieces;
        std::vector<int> stats;  // the set stats that apply
    };
    // A tier applies when at least its number of pieces is worn, and lower tiers stay on. With
    // four pieces, 4 reaches 2 and 3 but not 5, so stats 101 and 102 apply, and 110 as the second
    // effect of the 3-piece tier.
    const std::vector<Case> cases = {
        {"one piece: no tier", 1, {}},
        {"two pieces (different slots): the 2-piece tier", 2, {101}},
        {"four pieces: tiers 2 and 3", 4, {101, 102, 110}},
        {"five pieces: tiers 2, 3 and 5", 5, {101, 102, 103, 110}},
    };
    for (const Case& c : cases) {
        CMonster* mover = Monster(100);
        CEquipItem* equip = mover->GetEquip();
        // All five slots are ones that count. Slots 0 and 1 are left out because pieces there are
        // ignored, which the last part of this test checks.
        const int slots[5] = {2, 9, 11, 15, 17};
        for (int i = 0; i < c.pieces; ++i) equip->AdoptEquipItem(slots[i], Worn(static_cast<std::uint32_t>(i + 1), 0));
        // A worn item without a set is present in every case and must not raise the piece count.
        equip->AdoptEquipItem(5, Worn(6, 0));
        CMoverEx::ItemStatEffects out{{555, {1.0f}}};  // emptied first
        mover->CollectItemSetEffects(out);
        // Every set stat is checked for presence and for absence, so a tier that applies too early
        // fails as surely as one that is missing. Stat 104 is in no expected list.
        for (int stat : {101, 102, 103, 104, 110})
            EXPECT_EQ(out.count(stat) != 0, std::find(c.stats.begin(), c.stats.end(), stat) != c.stats.end())
                << c.name << " stat " << stat;
        EXPECT_EQ(out.count(555), 0u) << c.name;
        if (c.pieces == 5) EXPECT_EQ(out.at(103), std::vector<float>{5.5f});
        // Frees id 100 for the next case, which then starts with a fresh mover that wears nothing.
        m_registry->DestroyMonster(100);
    }

    // Options: each present option adds its value under its stat; slots 0
    // and 1 do not count.
    CMonster* mover = Monster(101);
    // The optioned item is in slot 3, and two pieces of set 900 are in slots 1 and 2. If slot 1
    // counted, the 2-piece tier would apply and stat 101 would appear.
    mover->GetEquip()->AdoptEquipItem(3, Worn(7, 0));
    mover->GetEquip()->AdoptEquipItem(1, Worn(1, 0));
    mover->GetEquip()->AdoptEquipItem(2, Worn(2, 0));
    CMoverEx::ItemStatEffects out;
    mover->CollectItemSetEffects(out);
    // Values under one stat are listed one by one in option order, 12 and then 3, and are not
    // added up to 15.
    EXPECT_EQ(out.at(120), (std::vector<float>{12.0f, 3.0f}));
    EXPECT_EQ(out.count(121), 0u);
    EXPECT_EQ(out.count(101), 0u);  // one piece in slot 2, the slot-1 piece is not counted
}

// ---- Model effects per slot ----------------------------------------------------------

TEST_F(ItemsAndStats, ItemEffectsAreRefreshedPerSlotButNeverForSlots0And14) {
    TB_ITEM_MODEL model{};
    // Three cases in one model: 300 gets a table row below, 0 means no effect, and 301 is a real
    // id without a row.
    model.key = 50, model.effectIds[0] = 300, model.effectIds[1] = 0, model.effectIds[2] = 301;
    qmtest::LoadTableRows<TB_ITEM_MODEL>({model});
    TB_RESVFX vfx{};
    vfx.key = 300, vfx.effectName = L"Bone_Hand", vfx.looping = 1;  // a looping effect keeps its handle
    qmtest::LoadTableRows<TB_RESVFX>({vfx});
    // All three items share model 50, so differences in the result come from the slot and not from
    // the item.
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(1, 0, 50), ItemRow(2, 0, 50), ItemRow(3, 0, 50)});

    CMonster* mover = Monster(100);
    mover->AddComponent(new VCharacterParticleComponent("FXs\\Test.XML"));
    CEquipItem* equip = mover->GetEquip();
    equip->AdoptEquipItem(0, Worn(1, 0));
    equip->AdoptEquipItem(14, Worn(2, 14));
    equip->AdoptEquipItem(9, Worn(3, 9));
    // Goes over every slot, most of them empty, so RefreshItemEffects also has to cope with a slot
    // that holds no item.
    for (int slot = 0; slot < CMoverEx::kEquipSlotCount; ++slot) mover->RefreshItemEffects(slot);
    EXPECT_EQ(equip->GetEquipItem(0)->GetAttachItemEffectCount(), 0);
    EXPECT_EQ(equip->GetEquipItem(14)->GetAttachItemEffectCount(), 0);
    // Slot 9: two effects (the zero id is skipped); only 300 has a row, so
    // only its handle is attached, at the row's bone.
    const CItem* item = equip->GetEquipItem(9);
    // The journal line is written for each nonzero id, even for 301, which has no row. A line
    // therefore shows that an attachment was asked for, not that a handle came of it. The number
    // after 255 is the flag that depends on the slot, here 0.
    EXPECT_EQ(Count("AttachResVfx 100 300 255 0 -1"), 1u);
    EXPECT_EQ(Count("AttachResVfx 100 301 255 0 -1"), 1u);
    // Stops the test here if nothing was attached, since the next line reads the first entry.
    ASSERT_EQ(item->GetAttachItemEffectCount(), 1);
    EXPECT_EQ(item->GetAttachedEffects()[0].bone, "Bone_Hand");

    // A second refresh detaches the old effects first; a fake item gets none.
    AppearanceJournal::Clear();
    // The count of attached effects stays at 1 because the old handle is taken off before the new
    // one is added. Without the detaching it would grow with each refresh.
    mover->RefreshItemEffects(9);
    // Only the attached handle: 301 has no row, so no effect of its own was made.
    EXPECT_EQ(Count("DetachEffect 100"), 1u);
    EXPECT_EQ(item->GetAttachItemEffectCount(), 1);
    // The model and its rows are unchanged, so the fake id alone is what stops the attaching.
    equip->GetEquipItem(9)->SetHasFakeID(true);
    AppearanceJournal::Clear();
    mover->RefreshItemEffects(9);
    EXPECT_EQ(Count("AttachResVfx"), 0u);

    // Slot 16 with the slot flag attaches with flag 0 although the slot
    // keeps its own animation.
    TB_ITEM special = ItemRow(4, 0, 50);
    special.hidesHair = 1;
    // A load sets the whole table, so the rows of the items already worn are listed again beside
    // the new one.
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(1, 0, 50), ItemRow(2, 0, 50), ItemRow(3, 0, 50), special});
    equip->AdoptEquipItem(16, Worn(4, 16));
    AppearanceJournal::Clear();
    mover->RefreshItemEffects(16);
    EXPECT_EQ(Count("AttachResVfx 100 300 255 0 -1"), 1u);
    // A new item from row 3, which got flag 0 in slot 9, gets flag 1 in slot 4. The flag thus
    // follows from the slot and not from the row.
    equip->AdoptEquipItem(4, Worn(3, 4));
    AppearanceJournal::Clear();
    mover->RefreshItemEffects(4);
    EXPECT_EQ(Count("AttachResVfx 100 300 255 1 -1"), 1u);
}

// A refused call returns -1 and leaves no line in the journal. A default-built item counts as
// invalid just as a null pointer does.
TEST_F(ItemsAndStats, SetItemEffectRefusesAMissingOrInvalidItem) {
    CMonster* mover = Monster(100);
    EXPECT_EQ(mover->SetItemEffect(300, nullptr, 0), -1);
    CItem empty;
    EXPECT_EQ(mover->SetItemEffect(300, &empty, 0), -1);
    EXPECT_EQ(Count("AttachResVfx"), 0u);
}

// With a plain row and a model whose attachFlag is 0, slots 2, 3, 4, 5 and 16 are excluded and
// slot 9 is not. Setting hidesHair lets slot 3 follow the body again, while attachFlag excludes
// slots 3 and 9 whatever else holds. Only slot 16 with hidesHair is special.
TEST_F(ItemsAndStats, BodySyncExclusionBySlotSlotFlagAndModel) {
    TB_ITEM flagged = ItemRow(1, 0);
    flagged.hidesHair = 1;
    const TB_ITEM plain = ItemRow(2, 0);
    TB_ITEM_MODEL own{};
    own.attachFlag = 1;
    const TB_ITEM_MODEL follows{};
    struct Case {
        int slot;
        const TB_ITEM* item;
        // May be null: the last case passes no model, which counts like a model without
        // attachFlag.
        const TB_ITEM_MODEL* model;
        bool excluded;
        bool special;
    };
    const Case cases[] = {
        {2, &plain, &follows, true, false},   {4, &plain, &follows, true, false},
        {5, &plain, &follows, true, false},   {16, &plain, &follows, true, false},
        {16, &flagged, &follows, true, true}, {3, &plain, &follows, true, false},
        {3, &flagged, &follows, false, false}, {3, &flagged, &own, true, false},
        {9, &plain, &own, true, false},       {9, &plain, &follows, false, false},
        {9, &flagged, nullptr, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMoverEx::IsExcludedFromBodySync(c.slot, c.item, c.model), c.excluded) << "slot " << c.slot;
        EXPECT_EQ(CMoverEx::IsSpecialType16(c.slot, c.item), c.special) << "slot " << c.slot;
    }
}

// ---- Animation files -----------------------------------------------------------------

TEST_F(ItemsAndStats, AccessoryAnimationFallsBackToTheModelsAnimFileOnlyWhenItExists) {
    qmtest::TempDir dir;
    // Model paths carry no extension. Only this one gets a real ".anim" file beside it, so the two
    // names differ just in whether that file can be found on disk.
    const std::string withAnim = dir / "Acc_Ring";
    std::ofstream(withAnim + ".anim") << "anim";
    const std::string withoutAnim = dir / "Acc_Band";
    // The animation path is the model row's second text; the sub-model name
    // beside it is another file and never the accessory's animation.
    TB_ITEM_MODEL zero{};
    // The text "0" in the row stands for no path, so the search goes on to the model's own file.
    // The sub-model names are filled in so that reading the wrong column would show up in the
    // result.
    zero.key = 60, zero.animationPath = L"0", zero.subModelName = L"Sub\\Zero";
    TB_ITEM_MODEL named{};
    named.key = 61, named.animationPath = L"Anim\\Ring", named.subModelName = L"Sub\\Ring";
    qmtest::LoadTableRows<TB_ITEM_MODEL>({zero, named});
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(1, 0, 60), ItemRow(2, 0, 61)});

    struct Case {
        const char* name;
        std::uint32_t id;
        std::string origin, model;
        std::string anim;
        int setType;
    };
    // The cases follow the order of choice for a slot with set type 2: the item's own origin path,
    // then the row's path, then the model path with ".anim" if that file exists, and otherwise an
    // empty path.
    const std::vector<Case> cases = {
        {"first path wins", 1, "Anim\\Own", withAnim, "Anim\\Own", 2},
        {"row path \"0\", model with .anim", 1, "", withAnim, withAnim, 2},
        {"row path \"0\", model without .anim: empty", 1, "", withoutAnim, "", 2},
        {"the model row's path", 2, "", withoutAnim, "Anim\\Ring", 2},
    };
    CMonster* mover = Monster(100);
    for (const Case& c : cases) {
        auto item = std::make_unique<CItem>(c.id, 9);
        item->SetModelPath(c.model.c_str());
        item->SetOriginAnimPath(c.origin.c_str());
        // A leftover path shows that the result is always written: in the third case it has to
        // become empty and not stay "stale".
        item->SetAnimPath("stale");
        const int reloads = item->GetReloadCount();
        // The 2 passed here comes back as the item's set type, whichever path was chosen.
        mover->SetAccessoryAnimation(item.get(), 2);
        EXPECT_EQ(std::string(item->GetAnimPath()), c.anim) << c.name;
        EXPECT_EQ(item->GetAnimSetType(), c.setType) << c.name;
        // Each call reloads the item exactly once, also when the path ends up empty. The count is
        // compared with its earlier value because it belongs to the item.
        EXPECT_EQ(item->GetReloadCount(), reloads + 1) << c.name;
    }
    // A slot that keeps its own animation takes the model's set (type -1)
    // when the model has one.
    auto own = std::make_unique<CItem>(2, 2);
    // Item 2 has the row path "Anim\\Ring", yet with type 1 the model's own ".anim" file is chosen
    // over it.
    own->SetModelPath(withAnim.c_str());
    mover->SetAccessoryAnimation(own.get(), 1);
    EXPECT_EQ(std::string(own->GetAnimPath()), withAnim);
    EXPECT_EQ(own->GetAnimSetType(), -1);
    // An invalid item is left alone.
    CItem invalid;
    // No reload happens, so the call returns before it touches the item.
    mover->SetAccessoryAnimation(&invalid, 1);
    EXPECT_EQ(invalid.GetReloadCount(), 0);
}

TEST_F(ItemsAndStats, FarClipDistanceMarksTheOwnPlayerOnly) {
    // This option is where the distance for the own player's items comes from; the item is
    // expected to end up with the same 3000.
    SystemOption::GetInstance().SetObjectVisibilityValue(3000.0f);
    const float distance = 3000.0f;
    CItem item(5, 9);
    // Gives the item a second entity, which has to carry the same visibility bit as the first or
    // the two would be drawn by different rules.
    item.GenerateSubItem("Second");
    me->ApplyItemFarClipDistance(&item);
    EXPECT_EQ(me->GetVisibilityFlags() & 0x10u, 0x10u);
    EXPECT_EQ(item.GetVisibilityFlags() & 0x10u, 0x10u);
    EXPECT_EQ(item.GetSecondEntity()->GetVisibilityFlags() & 0x10u, 0x10u);
    EXPECT_FLOAT_EQ(item.GetFarClipDistance(), distance);
    CMonster* other = Monster(100);
    // Starts with both bits that have to disappear, 0x10 and 0x20, so that the exact value 0x40
    // afterwards proves both were cleared and one was set.
    other->SetVisibilityFlags(0x10u | 0x20u);
    other->SetFarClipOverride(777.0f);
    // The item is used again on purpose: it still has bit 0x10 from the own player, and the call
    // for another mover has to take that bit off.
    other->ApplyItemFarClipDistance(&item);
    EXPECT_EQ(other->GetVisibilityFlags(), 0x40u);  // own bit and clip bits gone, clipped
    EXPECT_FLOAT_EQ(other->GetFarClipDistance(), 777.0f);  // its own distance wins
    EXPECT_EQ(item.GetVisibilityFlags() & 0x10u, 0u);
    other->ApplyItemFarClipDistance(nullptr);  // nothing to do
}

// ---- Stats and breakable parts ---------------------------------------------------------

TEST_F(ItemsAndStats, StatsAreKeptForIds100To154) {
    // SetStatValue takes an index from 0 to 54, while GetStatValue takes the stat id, which is the
    // index plus 100. Index 54 is therefore read back as id 154. Mixing the two up gives 0 or is
    // ignored.
    me->SetStatValue(0, 12.5f);
    me->SetStatValue(54, 3.0f);
    me->SetStatValue(55, 99.0f);  // outside: ignored
    me->SetStatValue(-1, 99.0f);
    EXPECT_FLOAT_EQ(me->GetStatValue(100), 12.5f);
    EXPECT_FLOAT_EQ(me->GetStatValue(154), 3.0f);
    // An id outside the range reads as 0, and StatIndex gives -1 for it. The ids 99 and 155 are
    // the nearest ones on either side.
    EXPECT_FLOAT_EQ(me->GetStatValue(99), 0.0f);
    EXPECT_FLOAT_EQ(me->GetStatValue(155), 0.0f);
    EXPECT_EQ(CMoverEx::StatIndex(99), -1);
    EXPECT_EQ(CMoverEx::StatIndex(100), 0);
    EXPECT_EQ(CMoverEx::StatIndex(154), 54);
    EXPECT_EQ(CMoverEx::StatIndex(155), -1);
    // In the versus world the own player's abilities come from its class's
    // revision row (0 without one).
    m_world.mapType = 10;
    EXPECT_FLOAT_EQ(me->GetStatValue(100), 0.0f);
    m_world.mapType = 0;
    // The stored value is not lost in the versus world: it is only passed over while map type 10
    // is set and is read again afterwards.
    EXPECT_FLOAT_EQ(me->GetStatValue(100), 12.5f);
}

TEST_F(ItemsAndStats, PartValuesAreCappedAndOnlyTwoPartsExist) {
    CMonster* monster = Monster(100);
    // A value above its maximum is cut to it, so 500 of 100 is kept as 100.
    monster->SetPartValues(0, 500, 100);
    EXPECT_EQ(monster->GetBreakablePart(0).hp, 100);
    EXPECT_EQ(monster->GetBreakablePart(0).maxHp, 100);
    monster->SetPartValues(1, 30, 100);
    EXPECT_EQ(monster->GetBreakablePart(1).hp, 30);
    monster->SetPartValues(2, 5, 5);  // ignored
    EXPECT_EQ(monster->GetBreakablePart(1).hp, 30);
    // The value passed in is unsigned, with a largest value of 2^64 - 1, but the kept one is
    // signed. It stops at 2^63 - 1 and does not wrap to a negative number.
    monster->SetPartValues(1, ~0ull, ~0ull);  // beyond the kept range: its end
    EXPECT_EQ(monster->GetBreakablePart(1).maxHp, INT64_MAX);
    // A part of maximum 0 is never broken, whatever its value.
    monster->SetPartValues(0, 0, 0);
    // Both parts are at 0 of 0. If a value of 0 alone meant broken, UpdateBrokenParts would treat
    // both as broken here.
    monster->SetPartValues(1, 0, 0);
    monster->UpdateBrokenParts();
    EXPECT_FALSE(monster->IsInvincibleActor());
}

// The part-gauge message stores both gauges of the monster it names (a
// current value above its maximum as the maximum); a short body changes
// nothing.
TEST_F(ItemsAndStats, ThePartGaugeMessageStoresBothGaugesOfItsMonster) {
    CMonster* monster = Monster(100);
    PlayScene scene;
    // Builds the message as the 32-bit monster id followed by 64-bit values in the order value and
    // maximum of part 0, then value and maximum of part 1. Passing fewer values gives a body that
    // is too short.
    auto gauge = [&](std::uint32_t id, std::vector<std::uint64_t> values) {
        XPacket m(23, 84);
        m.Write<std::uint32_t>(id);
        for (std::uint64_t v : values) m.Write<std::uint64_t>(v);
        DeliverToPlayScene(scene, m);
    };
    gauge(100, {120, 100, 40, 80});
    EXPECT_EQ(monster->GetBreakablePart(0).hp, 100);
    EXPECT_EQ(monster->GetBreakablePart(0).maxHp, 100);
    EXPECT_EQ(monster->GetBreakablePart(1).hp, 40);
    EXPECT_EQ(monster->GetBreakablePart(1).maxHp, 80);
    // This body is complete, so it writes no log line. The single line expected at the end belongs
    // to the short message after it.
    gauge(555, {1, 1, 1, 1});  // no such monster
    // The pair for part 0, 7 of 9, is complete, but it must not be stored either: all four values
    // have to be read before the first one is kept.
    gauge(100, {7, 9, 3});     // one value short
    EXPECT_EQ(monster->GetBreakablePart(0).hp, 100);
    EXPECT_EQ(monster->GetBreakablePart(1).hp, 40);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MONSTER_PART_GAUGE : unreadable body").size(), 1u);
}

// The phase and its invincibility hold from the call itself, since no update runs between the
// start and the checks.
TEST_F(ItemsAndStats, DownPhaseMakesTheMoverInvincibleForFiveSeconds) {
    CMonster* monster = Monster(100);
    monster->StartDownPhase();
    EXPECT_TRUE(monster->IsDownPhase());
    EXPECT_TRUE(monster->IsInvincibleActor());
    EXPECT_FLOAT_EQ(monster->GetDownPhaseTime(), 5.0f);
}

// ---- Markers and floating texts --------------------------------------------------------

// A local player whose aim point rests on a chosen mover.
class AimedLockOnPlayer : public CMyPlayer {
public:
    // UpdateLockOnTargets asks this for the mover under the aim, so a test chooses the target by
    // setting aimedAt and needs no real aiming.
    std::uint32_t PickLockOnCandidate() override { return aimedAt; }
    std::uint32_t aimedAt = 0;
};

TEST_F(ItemsAndStats, AMultiTargetLockOnMarksAMoverOnceAndNotBehindTheCamera) {
    ASSERT_NE(Hud(), nullptr);
    TB_SKILL multi{};
    multi.key = 7600;
    // Execution type 6 makes the row a multi-target skill. It has to be loaded before
    // SetCurSkillRow names it.
    multi.executionType = 6;
    qmtest::LoadTableRows<TB_SKILL>({multi});
    // A separate player takes the place of the fixture's own one because the aim is overridden in
    // this class. Its nation 1 differs from the nation 2 of both movers it aims at.
    AimedLockOnPlayer player;
    player.SetID(50);
    player.SetNation(1);
    Add<CPlayer>("CPlayer", 301, {0, 200, 0})->SetNation(2);
    Add<CPlayer>("CPlayer", 302, {0, -3000, 0})->SetNation(2);  // behind the camera
    player.SetCurSkillRow(7600);
    player.StartLockOn(5.0f, 4);
    player.aimedAt = 301;
    player.UpdateLockOnTargets(0.1f);
    // The aim still rests on 301, so this second update must neither add the target again nor put
    // up a second marker. The count of adds shows this, while HasTargetingMarker alone would not.
    player.UpdateLockOnTargets(0.1f);
    EXPECT_EQ(Hud()->GetTargetingMarkerAdds(), 1);
    EXPECT_TRUE(Hud()->HasTargetingMarker(301));
    EXPECT_TRUE(m_registry->GetMoverObject(301)->IsLockOnMarked());
    // The aim offers 302 just as it offered 301, so the refusal comes from the position test in
    // the lock-on and not from the picking.
    player.aimedAt = 302;
    player.UpdateLockOnTargets(0.1f);
    EXPECT_FALSE(Hud()->HasTargetingMarker(302));
    EXPECT_FALSE(m_registry->GetMoverObject(302)->IsLockOnMarked());
    player.EndSkill();
    EXPECT_FALSE(Hud()->HasTargetingMarker(301));
    // The fixture's TearDown does not empty the skill table, so the test does it.
    qmtest::LoadTableRows<TB_SKILL>({});
}

TEST_F(ItemsAndStats, TheLockOnTargetsAutoTargetMarkerGoesWithTheMover) {
    ASSERT_NE(Hud(), nullptr);
    Monster(100, {0, 200, 0});
    me->SetLockOnTarget(100);
    EXPECT_TRUE(Hud()->HasAutoTargetingMarker(100));
    // The own player is not updated after this, so the marker has to go within the destruction
    // itself.
    ASSERT_TRUE(m_registry->DestroyMonster(100));
    EXPECT_FALSE(Hud()->HasAutoTargetingMarker(100));
}

TEST_F(ItemsAndStats, TheLockOnTargetCarriesTheAutoTargetMarkerFromOneMoverToTheNext) {
    ASSERT_NE(Hud(), nullptr);
    Monster(100, {0, 200, 0});
    Monster(101, {50, 200, 0});
    me->SetLockOnTarget(100);
    EXPECT_TRUE(Hud()->HasAutoTargetingMarker(100));
    // The old mover's marker must go in the same call that marks the new one. A marker left on 100
    // would show two targets for one lock-on.
    me->SetLockOnTarget(101);
    EXPECT_FALSE(Hud()->HasAutoTargetingMarker(100));
    EXPECT_TRUE(Hud()->HasAutoTargetingMarker(101));
    // Passing kNoObject clears the target, and the marker goes without a new one taking its place.
    me->SetLockOnTarget(CPlayer::kNoObject);
    EXPECT_FALSE(Hud()->HasAutoTargetingMarker(101));
}

TEST_F(ItemsAndStats, AMultiTargetSkillMarksWhatItLocksOnAndItsEndTakesTheMarkersOff) {
    ASSERT_NE(Hud(), nullptr);
    TB_SKILL multi{};
    multi.key = 7600;
    multi.executionType = 6;  // a multi-target skill
    qmtest::LoadTableRows<TB_SKILL>({multi});
    AimedLockOnPlayer player;
    player.SetID(50);
    player.SetNation(1);
    // Both movers stand at y 200 in front of the camera, 60 units apart, so neither is refused for
    // its position.
    for (std::uint32_t id : {301u, 302u}) Add<CPlayer>("CPlayer", id, {id == 301u ? 0.0f : 60.0f, 200, 0})->SetNation(2);
    player.SetCurSkillRow(7600);
    player.StartLockOn(5.0f, 4);
    for (std::uint32_t id : {301u, 302u}) {
        player.aimedAt = id;
        player.UpdateLockOnTargets(0.1f);
        EXPECT_TRUE(Hud()->HasTargetingMarker(id)) << id;
    }
    // Ending the skill has to clear both the markers on the display and the player's own target
    // list.
    player.EndSkill();
    EXPECT_FALSE(Hud()->HasTargetingMarker(301));
    EXPECT_FALSE(Hud()->HasTargetingMarker(302));
    EXPECT_TRUE(player.GetLockOnTargets().empty());
    qmtest::LoadTableRows<TB_SKILL>({});
}

TEST_F(ItemsAndStats, BuffGainTextsShowHalfASecondApartOldestFirst) {
    ASSERT_NE(Hud(), nullptr);
    std::vector<TB_BUFF> buffs;
    for (std::uint16_t id : {11, 12, 13, 14}) {
        TB_BUFF row{};
        // Each buff points to the script row 100 above it, so buff 11 shows "Buff 111". Buff 14 is
        // the one that asks for no text, and buff 12 with kind 1 is the debuff, which gets another
        // colour.
        row.key = id, row.scriptId = static_cast<std::uint16_t>(id + 100), row.showNumber = id == 14 ? 0 : 1;
        row.kind = id == 12 ? 1 : 0;
        buffs.push_back(row);
    }
    qmtest::LoadTableRows(buffs);
    std::vector<TB_BUFF_SCRIPT> scripts;
    for (std::uint16_t id : {111, 112, 113, 114}) {
        TB_BUFF_SCRIPT row{};
        row.key = id, row.markedText = L"Buff " + std::to_wstring(id);
        scripts.push_back(row);
    }
    qmtest::LoadTableRows(scripts);

    CMonster* monster = Monster(100, {0, 200, 0});
    // Buff 14 is queued second on purpose, between buffs that do show a text, to see what its turn
    // does to the ones behind it.
    for (std::uint16_t id : {11, 14, 12, 13}) monster->QueueBuffGainText(id);
    const auto shown = [&] { return Hud()->GetBuffGetInfos().size(); };
    monster->UpdateBuffGainTexts(0.1f);  // the first after a tenth of a second
    ASSERT_EQ(shown(), 1u);
    // Only 0.3 s have passed since the first text, less than the half second between two turns.
    monster->UpdateBuffGainTexts(0.3f);
    EXPECT_EQ(shown(), 1u);
    // Now 0.3 + 0.25 = 0.55 s have passed, so the next turn comes. It takes buff 14 off the queue
    // without a text, which leaves 12 and 13 waiting.
    monster->UpdateBuffGainTexts(0.25f);  // 0.5 s later: buff 14 shows no text
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(monster->GetQueuedBuffGainCount(), 2u);
    // One turn per half second: the first of these steps shows buff 12 and the second buff 13,
    // which makes three texts in all.
    monster->UpdateBuffGainTexts(0.5f);
    monster->UpdateBuffGainTexts(0.5f);
    ASSERT_EQ(shown(), 3u);
    const auto& texts = Hud()->GetBuffGetInfos();
    EXPECT_EQ(texts[0].text, L"Buff 111");
    EXPECT_EQ(texts[0].colour, 0x61F6CEu);
    EXPECT_EQ(texts[1].text, L"Buff 112");
    EXPECT_EQ(texts[1].colour, 0xFC5454u);  // a debuff
    EXPECT_EQ(texts[2].text, L"Buff 113");
    EXPECT_EQ(monster->GetQueuedBuffGainCount(), 0u);

    // A granted buff queues its text when its row asks for it.
    monster->SetBuffStatus(14, 0, 1);
    EXPECT_EQ(monster->GetQueuedBuffGainCount(), 0u);
    monster->SetBuffStatus(13, 0, 1);
    EXPECT_EQ(monster->GetQueuedBuffGainCount(), 1u);
}

// ---- Boss death directing and shader effects -------------------------------------------

TEST_F(ItemsAndStats, BossDeathDirectingReachesThePlayersAndEndsWithItsTime) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    Add<CPlayer>("CPlayer", 20, {100, 0, 0});
    CMonster* boss = Monster(100);
    auto* particles = new VCharacterParticleComponent("FXs\\Test.XML");
    boss->AddComponent(particles);
    // The party is a singleton, so members or a leader left in it could change the order expected
    // below.
    CParty::GetInstance().SetMemberList({});
    CParty::GetInstance().SetPartyLeaderID(CParty::kNoLeader);
    boss->SetBossDeathDirecting(true, 2.0f);
    EXPECT_TRUE(scene.IsBossDeathDirectionShown());
    // With no party the own player comes first and the other player after it.
    EXPECT_EQ(scene.GetBossDepthMovers(), (std::vector<std::uint32_t>{kMe, 20}));
    EXPECT_TRUE(particles->HasPostProcessEffect(1));
    // The directing is already on, so this call changes nothing and the time stays at 2 s and is
    // not raised to 9.
    boss->SetBossDeathDirecting(true, 9.0f);  // unchanged: nothing
    EXPECT_FLOAT_EQ(boss->GetBossDeathDirectingTime(), 2.0f);
    // After 1.5 s of 2 it still runs. The next 0.6 s bring the sum to 2.1, and the directing ends
    // by itself, taking the scene's direction and the boss's post-process effect with it.
    boss->UpdateBossDeathDirecting(1.5f);
    EXPECT_TRUE(boss->IsBossDeathDirecting());
    boss->UpdateBossDeathDirecting(0.6f);
    EXPECT_FALSE(boss->IsBossDeathDirecting());
    EXPECT_FALSE(scene.IsBossDeathDirectionShown());
    EXPECT_FALSE(particles->HasPostProcessEffect(1));
}

// The boss depth goes to the local player's companions first: the force's
// members (over the party's) online in the own channel and in view, then the
// leader; without either, the local player; every other player follows.
TEST_F(ItemsAndStats, BossDeathDirectingTakesTheForceOrPartyMembersOfTheOwnChannelFirst) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    for (std::uint32_t id : {20u, 21u, 22u, 23u}) Add<CPlayer>("CPlayer", id, {100, 0, 0});
    CMonster* boss = Monster(100);
    // Own record in channel 1; 20 online there, 21 online elsewhere, 22
    // offline, 99 not in view; 23 leads.
    struct Member {
        std::uint32_t id;
        bool online;
        int channel;
    };
    // The same people are written into a party list and a force list, so the two can be compared
    // under equal conditions.
    const Member members[] = {{kMe, true, 1}, {20, true, 1}, {21, true, 2}, {22, false, 1}, {99, true, 1}};
    std::vector<SPartyInfo> partyList;
    std::vector<ForceMemberInfo> forceList;
    for (const Member& m : members) {
        SPartyInfo p;
        p.dwMemberID = m.id, p.bLogin = m.online, p.nChannel = m.channel;
        partyList.push_back(p);
        ForceMemberInfo f;
        f.objectId = m.id, f.online = m.online, f.channel = m.channel;
        forceList.push_back(f);
    }
    CForceMgr& force = CForceMgr::GetInstance();
    CParty& party = CParty::GetInstance();
    struct Case {
        const char* name;
        bool inParty, inForce;
        std::vector<std::uint32_t> partyMembers, forceMembers;
        std::vector<std::uint32_t> expected;
    };
    // In the party case 21 is on another channel, 22 is offline and 99 is not in view, so only the
    // own player and 20 pass as members. Leader 23 follows, and then 21 and 22 as ordinary
    // players, which gives own, 20, 23, 21, 22.
    const Case cases[] = {
        {"alone", false, false, {}, {}, {kMe, 20, 21, 22, 23}},
        {"party", true, false, {kMe, 20, 21, 22, 99}, {}, {kMe, 20, 23, 21, 22}},
        {"force over party", true, true, {20}, {kMe, 20, 21, 22, 99}, {kMe, 20, 23, 21, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SPartyInfo> p;
        // Keeps the order of the full list, because the expected result depends on the order of
        // the members.
        for (const SPartyInfo& m : partyList)
            if (std::count(c.partyMembers.begin(), c.partyMembers.end(), m.dwMemberID)) p.push_back(m);
        std::vector<ForceMemberInfo> f;
        for (const ForceMemberInfo& m : forceList)
            if (std::count(c.forceMembers.begin(), c.forceMembers.end(), m.objectId)) f.push_back(m);
        party.SetMemberList(p);
        party.SetPartyLeaderID(c.inParty ? 23 : CParty::kNoLeader);
        force.SetForceId(c.inForce ? 1 : 0);
        force.SetMembers(f);
        force.StoreMasterId(c.inForce ? 23 : 0);
        // Gives the party a different leader from the force. If the party's leader were used, 21
        // would stand in third place and not 23.
        if (c.inForce) party.SetPartyLeaderID(21);  // the force's leader counts, not the party's
        boss->SetBossDeathDirecting(true, 1.0f);
        EXPECT_EQ(scene.GetBossDepthMovers(), c.expected);
        // Turns the directing off between cases. A second call with true would count as unchanged,
        // and the movers of the case before would stay in place.
        boss->SetBossDeathDirecting(false, 0.0f);
    }
    // Both managers outlive the test, so party and force are put back to having no members and no
    // leader.
    party = CParty();
    force.SetForceId(0);
    force.SetMembers({});
    force.StoreMasterId(0);
}

TEST_F(ItemsAndStats, UserDataKind16StartsTheDirectingOnlyForAMonsterRunningAnAiScript) {
    CMonster* plain = Monster(100);
    // The same event with the same values is sent to both monsters, so the running script is the
    // only difference between them. The last argument, 3.0, becomes the length of the directing.
    plain->OnUserDataEvent(16, 0, 0, 3.0f);
    EXPECT_FALSE(plain->IsBossDeathDirecting());
    qmtest::TempDir dir;
    const std::string script = dir / "Boss.lua";
    std::ofstream(script) << "function Initial_Normal(monster) return 1 end\n";
    CMonster* boss = Monster(101);
    // The script has to load for the second half to mean anything, so a failure here ends the
    // test.
    ASSERT_TRUE(boss->InitAi(script.c_str()));
    boss->OnUserDataEvent(16, 0, 0, 3.0f);
    EXPECT_TRUE(boss->IsBossDeathDirecting());
    EXPECT_FLOAT_EQ(boss->GetBossDeathDirectingTime(), 3.0f);
}

// Builds a shader effect trigger of the given type with a different number in each value, so a
// mixed-up field shows in the result. The smart pointer takes its own reference before Release
// gives up the one from creation; the other way round the trigger could be freed before it is
// held.
VSmartPtr<ActionTrigger> ShaderEffect(std::int16_t type) {
    ActionTrigger* raw = NewActionTrigger(ShaderEffectTrigger::KIND);
    VSmartPtr<ActionTrigger> held(raw);
    raw->Release();
    auto* t = TriggerAs<ShaderEffectTrigger>(raw);
    t->value1 = type;
    // The fields are 32-bit integers that carry the bits of a float. A plain conversion would
    // store the integer 1 where the bits of 1.0f are expected.
    t->value2 = std::bit_cast<std::uint32_t>(1.0f), t->value3 = std::bit_cast<std::uint32_t>(2.0f);
    t->value4 = std::bit_cast<std::uint32_t>(3.0f), t->value5 = std::bit_cast<std::uint32_t>(4.0f);
    t->value6 = std::bit_cast<std::uint32_t>(5.0f);
    // These four appear in the journal as the one colour 30201040: value9, value8, value7 and then
    // value10.
    t->value7 = 0x10, t->value8 = 0x20, t->value9 = 0x30, t->value10 = 0x40;  // colour values
    t->value12 = 1;
    return held;
}

TEST_F(ItemsAndStats, ShaderEffectsByTypeAndWhenTheyAreSkipped) {
    CMonster* monster = Monster(100, {0, 200, 0});
    struct Case {
        std::int16_t type;
        const char* line;
    };
    // The expected lines show which values each type uses. Type 0 writes 1, 4 and 5 from value2,
    // value5 and value6, and type 1 writes 1, 2 and 3 from value2, value3 and value4.
    const Case cases[] = {
        {0, "AddSkillQuarter 100 1 4 5 30201040 1 0"},
        {1, "MovementObject 100 1 2 3 30201040 1"},
    };
    for (const Case& c : cases) {
        AppearanceJournal::Clear();
        // The temporary smart pointer lives until the end of the whole statement, so the trigger
        // is still held while the effect runs.
        monster->ExecuteShaderEffect(*TriggerAs<ShaderEffectTrigger>(ShaderEffect(c.type).GetPtr()));
        EXPECT_EQ(AppearanceJournal::LinesStartingWith(c.line).size(), 1u) << c.type;
    }
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    // Type 2 puts the mover's rim light into the scene manager, with its start from value2 (1.0)
    // and its end from value5 (4.0). It is read back there and not from the journal.
    monster->ExecuteShaderEffect(*TriggerAs<ShaderEffectTrigger>(ShaderEffect(2).GetPtr()));
    VGamePlugInSceneManager::RimLight rim;
    EXPECT_TRUE(scene.BackupPostProcessCustomRimLightingMover(100, rim));
    EXPECT_FLOAT_EQ(rim.start, 1.0f);
    EXPECT_FLOAT_EQ(rim.end, 4.0f);
    EXPECT_TRUE(monster->HasShaderRimLight());
    // Type 3 takes the rim light off again, both from the scene manager and from the monster's own
    // flag.
    monster->ExecuteShaderEffect(*TriggerAs<ShaderEffectTrigger>(ShaderEffect(3).GetPtr()));
    EXPECT_FALSE(scene.BackupPostProcessCustomRimLightingMover(100, rim));
    EXPECT_FALSE(monster->HasShaderRimLight());

    // Hidden, in stealth or without particles: nothing.
    const auto skipped = [&](const char* why) {
        AppearanceJournal::Clear();
        monster->ExecuteShaderEffect(*TriggerAs<ShaderEffectTrigger>(ShaderEffect(0).GetPtr()));
        EXPECT_EQ(Count("AddSkillQuarter"), 0u) << why;
    };
    // Each status is cleared before the next one is set, so each reason is tested alone. The
    // particles are switched off last because nothing turns them on again.
    monster->SetStatus(0x2000);
    skipped("hidden");
    monster->ClearStatus(0x2000);
    monster->SetStatus(0x40000);
    skipped("stealth");
    monster->ClearStatus(0x40000);
    monster->SetParticleVisible(0, 0, 0, 0);
    skipped("particles off");
}

TEST_F(ItemsAndStats, ShaderEffectEventRunsFromTheActionQueue) {
    CMonster* monster = Monster(100, {0, 200, 0});
    // Held in a local for the whole test, so the trigger outlives the processing of its queue
    // entry.
    VSmartPtr<ActionTrigger> trigger = ShaderEffect(1);
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = 42;
    QueuedActionTrigger queued;
    queued.iKind = trigger->m_byKind;
    // The queue entry does not carry the trigger itself, only the value the table gives back on
    // registering. The entry can be processed only after this step.
    entry.dwTrigger = ActionTriggerTable::GetInstance().Register(queued, ActionTriggerHandle::Hold(trigger.GetPtr()));
    // The result is false although the effect ran, as the journal line shows, so false is no sign
    // of a failure here.
    EXPECT_FALSE(monster->ActionBufferProcess(entry));
    EXPECT_EQ(Count("MovementObject 100"), 1u);
}

TEST_F(ItemsAndStats, TheDeathShaderEventPlaysItsEffectForTheTriggersLength) {
    CMonster* monster = Monster(100, {0, 200, 0});
    ActionTrigger* raw = NewActionTrigger(DeathShaderTrigger::KIND);
    VSmartPtr<ActionTrigger> trigger(raw);
    raw->Release();
    std::strcpy(TriggerAs<DeathShaderTrigger>(raw)->name, "FXs/Common/Eff_Death_01");
    // The length is the end minus the start, 1.75 - 0.25 = 1.5 s. A start other than 0 makes sure
    // that the end time alone is not taken for the length.
    raw->m_fStartTime = 0.25f;
    raw->m_fEndTime = 1.75f;
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = 39;
    QueuedActionTrigger queued;
    queued.iKind = trigger->m_byKind;
    entry.dwTrigger = ActionTriggerTable::GetInstance().Register(queued, ActionTriggerHandle::Hold(trigger.GetPtr()));
    monster->ActionBufferProcess(entry);
    EXPECT_EQ(monster->GetDeadEffect(), "FXs/Common/Eff_Death_01");
    EXPECT_FLOAT_EQ(monster->GetDeadEffectDuration(), 1.5f);
}

// ---- Target position and pick highlight ------------------------------------------------

TEST_F(ItemsAndStats, ReleasingTheTargetPositionFreesTheTargetsSlot) {
    CMonster* target = Monster(100);
    CMonster* chaser = Monster(101, {300, 0, 0});
    // A held slot is recorded on both sides: as a flag on the target and as a number on the
    // chaser, together with the target's id. The release needs the number and the id to find the
    // flag, and has to clear both sides.
    target->SetTargetPosFlag(4);
    chaser->SetTargetDestPos(4);
    chaser->SetTargetID(100);
    chaser->ReleaseTargetPositionSlot();
    EXPECT_FALSE(target->IsTargetPosFlag(4));
    EXPECT_EQ(chaser->GetTargetDestPos(), CMover::kNoTargetPos);
    // Without a slot nothing changes.
    target->SetTargetPosFlag(5);
    chaser->ReleaseTargetPositionSlot();
    EXPECT_TRUE(target->IsTargetPosFlag(5));
}

TEST_F(ItemsAndStats, AMonsterDestroyedMidApproachGivesItsStandSlotBack) {
    CMonster* target = Monster(100);
    // Every slot but one is held; the chaser holds slot 4 around the target.
    for (int slot = 0; slot < CMover::kTargetPosSlots; ++slot) target->SetTargetPosFlag(slot);
    CMonster* chaser = Monster(101, {300, 0, 0});
    chaser->SetTargetDestPos(4);
    chaser->SetTargetID(100);
    // Nothing calls ReleaseTargetPositionSlot here, so the destruction has to do it. Otherwise
    // slot 4 would stay taken by a mover that is gone.
    ASSERT_TRUE(m_registry->DestroyMonster(101));
    EXPECT_FALSE(target->IsTargetPosFlag(4));
    // Only the chaser's own slot may be freed; the other slots belong to other movers and stay
    // held.
    for (int slot = 0; slot < CMover::kTargetPosSlots; ++slot)
        if (slot != 4) EXPECT_TRUE(target->IsTargetPosFlag(slot)) << slot;
}

TEST_F(ItemsAndStats, MarkingAPickTargetMovesTheHighlight) {
    CMonster* first = Monster(100);
    CMonster* second = Monster(101);
    me->MarkPickTarget(first);
    // Pick type 2 is the highlight and 0 is none. Only one mover has it at a time, so marking the
    // second has to put the first back to 0.
    EXPECT_EQ(first->GetPickType(), 2);
    me->MarkPickTarget(second);
    EXPECT_EQ(first->GetPickType(), 0);
    EXPECT_EQ(second->GetPickType(), 2);
    // Destroys the mover that is highlighted at this moment, so the next call has a previous
    // target that no longer exists and must not be touched.
    m_registry->DestroyMonster(101);
    me->MarkPickTarget(first);  // the previous one is gone: skipped
    EXPECT_EQ(first->GetPickType(), 2);
}

}  // namespace
}  // namespace regtest
