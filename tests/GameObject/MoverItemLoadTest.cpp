// A worn item's load onto a mover, read back from the item journal: how
// each kind attaches (weapons with their flags and promotion data, the
// second weapon, accessories at their bones, the body mesh, own entities),
// the set members, sub-items and the missing rows; the class's display steps
// of an equipment refresh; the relations of two movers; hit effects while
// the local player's background is dark; the aura row lookup.
#include <gtest/gtest.h>

#include "Combat/VDamageVisualizer.h"
#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CParty.h"
#include "Scene/WorldFlags.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"

namespace regtest::mover_item_load_test {
namespace {

using Lines = std::vector<std::string>;

// Builds an item row from the few values that matter to a load and leaves every other field zero
// or empty. A load starts at this row, follows classifyId to the row that gives the slot, and
// modelId to the row with the mesh, animation and bone. The tests load such rows into the shared
// tables, load an item onto a mover, and read the appearance journal to see how it was attached.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify, std::uint32_t model, std::uint8_t attachKind = 0) {
    TB_ITEM row{};
    row.key = key;
    row.classifyId = classify;
    row.modelId = model;
    row.attachKind = attachKind;
    return row;
}

// The text "0" stands for "none" in these columns. As a bone name it makes the load fall back to
// the bone of the item's kind, and as the sub-model name it means that there is no sub-item.
TB_ITEM_MODEL ModelRow(std::uint32_t key, const wchar_t* path, const wchar_t* anim, const wchar_t* bone = L"0") {
    TB_ITEM_MODEL row{};
    row.key = key;
    row.modelPath = path;
    row.animationPath = anim;
    row.attachBone = bone;
    row.subModelName = L"0";
    return row;
}

TB_ITEM_CLASSIFY Classify(std::uint32_t key, std::uint8_t slot) {
    TB_ITEM_CLASSIFY row{};
    row.key = key;
    row.itemKind = 1;
    row.equipSlot = slot;
    return row;
}

// Fills the item, model, classify and set tables with one small row for each way of attaching, and
// provides a monster to wear the items. The tables and the journal are shared by the whole
// program, so TearDown empties the tables and switches the journal off.
class ItemLoad : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        TB_ITEM withSub = ItemRow(1007, 5, 57);
        withSub.subItemCount = 2;  // two parts
        TB_ITEM setItem = ItemRow(1009, 2, 50);
        setItem.subModelId = 900;  // its item set
        TB_ITEM accessoryFlag = ItemRow(1011, 3, 53);
        accessoryFlag.hidesHair = 1;
        // Two rows are broken on purpose: item 1008 has model 0, and item 1010 names model 99,
        // which has no row.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(1001, 0, 50, 2), ItemRow(1002, 0, 50, 4), ItemRow(1003, 1, 51, 3),
                                        ItemRow(1004, 1, 51, 0), ItemRow(1005, 2, 52), ItemRow(1006, 8, 54),
                                        withSub, ItemRow(1008, 0, 0), setItem, ItemRow(1010, 0, 99),
                                        accessoryFlag, ItemRow(1012, 16, 53)});
        TB_ITEM_MODEL sub = ModelRow(57, L"Models/Cape", L"Anims/Cape");
        sub.subModelName = L"Models/Cape_Tail";
        qmtest::LoadTableRows<TB_ITEM_MODEL>({ModelRow(50, L"Models/Sword", L"Anims/Sword"),
                                              ModelRow(51, L"Models/Shield", L"Anims/Shield"),
                                              ModelRow(52, L"Models/Horn", L"Anims/Horn", L"Head_Bone"),
                                              ModelRow(53, L"Models/Ring", L"0", L"0"),
                                              ModelRow(54, L"Models/Body", L"Anims/Body"), sub,
                                              ModelRow(58, L"Models/Member3", L"Anims/Member3")});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(0, 0), Classify(1, 1), Classify(2, 2), Classify(3, 3),
                                                 Classify(5, 10), Classify(8, 8), Classify(16, 16)});
        TB_ITEM_SUBMODEL set{};
        // The set's third member, 1013, has no item row here. The test of set index 3 loads that
        // row itself.
        set.key = 900, set.memberItem1 = 1001, set.memberItem2 = 1005, set.memberItem3 = 1013;
        qmtest::LoadTableRows<TB_ITEM_SUBMODEL>({set});
        // The 20 is the monster's id, which comes back in the expected journal lines, as in
        // "AttachItem 1005 20 Head_Bone".
        monster = Add<CMonster>("CMonster", 20);
    }
    void TearDown() override {
        AppearanceJournal::Enable(false);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_MODEL>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SUBMODEL>({});
        g_nPlaceKind = 0;
        RegistryTest::TearDown();
    }
    // The journal lines of one load, without the engine's own lines.
    Lines Load(CMoverEx& mover, CItem& item, int setIndex = 0) {
        // Drops what creating and equipping have written so far, so the lines returned belong to
        // this load alone.
        AppearanceJournal::Clear();
        mover.LoadItem(&item, setIndex);
        Lines lines;
        // Keeps the lines that start with one of the prefixes, in their original order. The space
        // after "AttachItem" matters: without it an "AttachItemEntity" line would match two
        // prefixes and be listed twice, as the inner loop does not stop at the first match.
        for (const std::string& line : AppearanceJournal::Lines())
            for (const char* prefix : {"ReleaseResource", "WeaponAttach", "SubWeaponAttach", "AttachItem ",
                                       "ItemAnimPlay", "ShowEntity", "SetMeshData", "GenerateRenderingEntity",
                                       "GenerateSubItem", "AttachItemEntity"})
                if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
    CMonster* monster = nullptr;
};

struct LoadCase {
    const char* name;
    std::uint32_t item;
    int type;
    Lines lines;
};

// GoogleTest finds this function by argument lookup and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class ItemKinds : public ItemLoad, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ItemKinds, EachKindAttachesAsItsRuleSays) {
    const LoadCase& c = GetParam();
    // The item lives on the stack, so the equipment must not own it. The slot is set back to null
    // at the end of the test, before the item goes away.
    CItem item(c.item, c.type);
    if (c.type == 0) monster->GetEquip()->SetEquipItem(0, &item);  // a worn weapon shows
    EXPECT_EQ(Load(*monster, item), c.lines);
    EXPECT_FALSE(item.IsSetItem());
    // Switching off the item's shadow is part of a load that got under way. An item with model 0
    // writes no journal line, and nothing is claimed about its shadow.
    if (!c.lines.empty()) EXPECT_FALSE(item.GetCastShadows());
    monster->GetEquip()->SetEquipItem(0, nullptr);
}

// The first case shows the path through the tables: item 1001 has model 50, hence Anims/Sword, and
// attach kind 2 gives the flags "1 1". The last two show where a load stops. Model 0 is turned
// away before anything is released, while a missing model row is noticed only after the old
// resource has been released, so one line remains.
INSTANTIATE_TEST_SUITE_P(
    Journal, ItemKinds,
    ::testing::Values(
        // Attach kind 2: flags A and B; a monster's weapon shows without the mode.
        LoadCase{"promotion_weapon", 1001, 0,
                 {"ReleaseResource 1001", "WeaponAttach 1001 20 - Anims/Sword 1 1 -", "ShowEntity 1001 type=0 1 1"}},
        // Attach kind 4: flag A only.
        LoadCase{"weapon_kind_4", 1002, 0,
                 {"ReleaseResource 1002", "WeaponAttach 1002 20 - Anims/Sword 1 0 -", "ShowEntity 1002 type=0 1 1"}},
        LoadCase{"left_hand_weapon", 1003, 1,
                 {"ReleaseResource 1003", "WeaponAttach 1003 20 LeftWeapon_Bone01 Anims/Shield 0 1 -",
                  "ShowEntity 1003 type=1 0 1"}},
        LoadCase{"second_weapon_entity", 1004, 1,
                 {"ReleaseResource 1004", "GenerateRenderingEntity 1004 20",
                  "AttachItemEntity 1004 type=1 model=Models/Shield", "ShowEntity 1004 type=1 0 1"}},
        LoadCase{"accessory_at_its_row_bone", 1005, 2,
                 {"ReleaseResource 1005", "AttachItem 1005 20 Head_Bone", "ItemAnimPlay 1005 0"}},
        LoadCase{"bone_0_falls_back_to_the_kind_bone", 1012, 16,
                 {"ReleaseResource 1012", "AttachItem 1012 20 Bip01 Pelvis", "ItemAnimPlay 1012 0"}},
        LoadCase{"kind_3_with_the_accessory_flag_has_its_entity", 1011, 3,
                 {"ReleaseResource 1011", "GenerateRenderingEntity 1011 20",
                  "AttachItemEntity 1011 type=3 model=Models/Ring", "ShowEntity 1011 type=3 1 1"}},
        LoadCase{"body_replaces_the_mesh", 1006, 8,
                 {"ReleaseResource 1006", "SetMeshData 20 Models/Body Anims/Body 1"}},
        LoadCase{"a_sub_item_of_two_parts", 1007, 10,
                 {"ReleaseResource 1007", "GenerateRenderingEntity 1007 20",
                  "AttachItemEntity 1007 type=10 model=Models/Cape", "ShowEntity 1007 type=10 1 1",
                  "GenerateSubItem 1007 Models/Cape_Tail - 20 -1", "AttachItemEntity 1007 type=10 model=Models/Cape_Tail"}},
        LoadCase{"model_0_is_no_item", 1008, 0, {}},
        LoadCase{"a_missing_model_row", 1010, 0, {"ReleaseResource 1010"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemLoad, MissingRowsAreLoggedByWhatIsMissing) {
    CItem noModel(1008, 0), noModelRow(1010, 0), unknown(4444, 0);
    monster->LoadItem(&noModel, 0);
    monster->LoadItem(&noModelRow, 0);
    monster->LoadItem(&unknown, 0);
    // A null item must be accepted without a crash. No log line is expected for it.
    monster->LoadItem(nullptr, 0);
    // A model id of 0 is reported in the same words as an item without a row, here 4444. Only a
    // model id that leads to no row gets the longer message with both ids.
    EXPECT_EQ(LogLinesWith("Not exist item. ItemID(1008)").size(), 1u);
    EXPECT_EQ(LogLinesWith("Not exist item model. ItemID(1010) / ModelID(99)").size(), 1u);
    EXPECT_EQ(LogLinesWith("Not exist item. ItemID(4444)").size(), 1u);
}

TEST_F(ItemLoad, SetIndexThreeTakesTheThirdMemberAndZeroNeverReadsTheSet) {
    TB_ITEM member3 = ItemRow(1013, 16, 58);
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(1001, 0, 50, 2), ItemRow(1005, 2, 52), ItemRow(1009, 2, 50), member3});
    {
        TB_ITEM setItem = ItemRow(1009, 2, 50);
        // ItemRow takes no set id, so it is filled in by hand. The table is then loaded again with
        // this row, and item 1009 leads to set 900.
        setItem.subModelId = 900;
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(1001, 0, 50, 2), ItemRow(1005, 2, 52), setItem, member3});
    }
    CItem member(1009, 2);
    // Index 3 goes from item 1009 to set 900, on to its third member 1013, and from there to slot
    // 16 and model 58.
    const Lines lines = Load(*monster, member, 3);
    EXPECT_EQ(member.GetType(), 16);  // the third member's slot
    EXPECT_TRUE(member.IsSetItem());
    EXPECT_STREQ(member.GetModelPath(), "Models/Member3");
    // The journal still names 1009, because the item keeps its own id and takes only the member's
    // slot and looks. Model 58 has no bone of its own, so the bone for kind 16 is used.
    EXPECT_EQ(lines, (Lines{"ReleaseResource 1009", "AttachItem 1009 20 Bip01 Pelvis", "ItemAnimPlay 1009 0"}));

    CItem plain(1009, 2);
    Load(*monster, plain, 0);
    // The row still points to set 900, but index 0 ignores it: the item keeps its own model 50 and
    // is not marked as part of a set.
    EXPECT_FALSE(plain.IsSetItem());
    EXPECT_STREQ(plain.GetModelPath(), "Models/Sword");
}

TEST_F(ItemLoad, APlayersWeaponHidesInStealthAndItsBodyKeepsThePlaceKind) {
    auto* player = Add<CPlayer>("CPlayer", 21);
    CItem sword(1001, 0);
    player->GetEquip()->SetEquipItem(0, &sword);
    player->LoadItem(&sword, 0);
    EXPECT_FALSE(sword.IsEntityShown());  // a player outside its animation mode
    // Loads the same weapon again with the status bit set. The weapon must stay hidden, and the
    // bit is cleared before the body is loaded.
    player->SetStatus(0x2000);
    AppearanceJournal::Clear();
    player->LoadItem(&sword, 0);
    EXPECT_FALSE(sword.IsEntityShown());
    player->ClearStatus(0x2000);
    player->GetEquip()->SetEquipItem(0, nullptr);

    g_nPlaceKind = 3;
    CItem body(1006, 8);
    // The last figure is 0 for a player, where the same body on a monster gives 1. The animation
    // set type checked next is taken from the place kind of 3 set above.
    EXPECT_EQ(Load(*player, body), (Lines{"ReleaseResource 1006", "SetMeshData 21 Models/Body Anims/Body 0"}));
    EXPECT_EQ(body.GetAnimSetType(), 3);
}

TEST_F(ItemLoad, ACostumeWeaponStandsInForTheWeaponAndIsBuiltAgain) {
    CItem sword(1001, 0), costume(1002, 14);
    // The sub-item is made before the refresh, so the test can see that it is built again together
    // with its costume.
    costume.GenerateSubItem("Models/Costume_Tail");
    monster->GetEquip()->SetEquipItem(0, &sword);
    monster->GetEquip()->SetEquipItem(14, &costume);
    monster->RefreshWeaponVisibility();
    EXPECT_TRUE(costume.IsEntityShown());  // a monster's weapon shows
    EXPECT_FALSE(sword.IsEntityShown());
    // A single refresh must build the costume exactly once, and its sub-item once as well.
    EXPECT_EQ(costume.GetReloadCount(), 1);
    EXPECT_EQ(costume.GetSubItem()->GetReloadCount(), 1);
    // Without the weapon the costume shows only in a preview in battle mode.
    monster->GetEquip()->SetEquipItem(0, nullptr);
    monster->RefreshWeaponVisibility();
    EXPECT_FALSE(costume.IsEntityShown());
    monster->SetPreview(true);
    // Preview and battle stance are both set before the refresh, since together they let the
    // costume show without a weapon underneath.
    monster->SetStanceState(1);
    monster->RefreshWeaponVisibility();
    EXPECT_TRUE(costume.IsEntityShown());
    monster->GetEquip()->SetEquipItem(14, nullptr);
}

// ---- The class's display steps --------------------------------------------------

class DisplayStepPlayer : public CPlayer {
    // Gives the class its run-time type record, which lets the test create it by its class name
    // like the real classes.
    V_DECLARE_DYNCREATE(DisplayStepPlayer)

public:
    // Only notes the step number and does not call the base class, so the list shows exactly which
    // steps the refresh asked for.
    void RefreshClassEquipDisplay(int step) override { steps.push_back(step); }
    void RefreshWeaponVisibility() override {
        // 99 lies outside the step numbers 0 to 2, so it marks in the same list where the weapon
        // refresh came. The base version still does the real work.
        steps.push_back(99);
        CPlayer::RefreshWeaponVisibility();
    }
    std::vector<int> steps;
};
V_IMPLEMENT_DYNCREATE(DisplayStepPlayer, CPlayer, &GetEngineModule())

TEST_F(ItemLoad, AnEquipmentRefreshRunsTheClassStepsInOrderBeforeTheWeapons) {
    V_REGISTER_CLASS(DisplayStepPlayer);
    auto* player = Add<DisplayStepPlayer>("DisplayStepPlayer", 22);
    player->ApplyEquipDisplayMode(3, true);
    EXPECT_EQ(player->steps, (std::vector<int>{0, 1, 2, 99}));
    player->ApplyEquipDisplayMode(3, false);  // the same place again
    // The list still has its four entries from the first call, so asking for the same place again
    // ran neither the class steps nor the weapon refresh.
    EXPECT_EQ(player->steps.size(), 4u);
}

// ---- Relations ------------------------------------------------------------------

TEST_F(ItemLoad, RelationsFollowTheNationTableAndVersusMazes) {
    TB_FACTION hostile{}, friendly{};
    hostile.key = 1, hostile.factionA = 1, hostile.factionB = 2, hostile.relation = 1;
    friendly.key = 2, friendly.factionA = 1, friendly.factionB = 3, friendly.relation = 2;
    qmtest::LoadTableRows<TB_FACTION>({hostile, friendly});
    // The registry builds its relations from the rows, so it has to run after they are loaded.
    m_registry->LoadFactionRelations();
    auto* a = Add<CPlayer>("CPlayer", 30);
    auto* b = Add<CPlayer>("CPlayer", 31);
    auto* c = Add<CMonster>("CMonster", 32);
    // Nations 1 and 3 meet in the friendly row, 1 and 2 in the hostile one. So a and b are
    // friends, while a and c are enemies.
    a->SetNation(1), b->SetNation(3), c->SetNation(2);
    EXPECT_TRUE(a->IsFriendlyRelation(b));
    EXPECT_FALSE(a->IsHostileRelation(b));
    EXPECT_TRUE(a->IsHostileRelation(c));
    EXPECT_TRUE(a->IsHostileRelationTarget(c));
    EXPECT_FALSE(a->IsFriendlyRelation(nullptr));
    // The world id is a global that other code reads as well. It is saved here and put back before
    // the last check, which must run outside a versus maze.
    const int savedWorld = g_nCurrentWorldID;
    g_nCurrentWorldID = 20005;  // a versus maze: players are enemies
    EXPECT_TRUE(a->IsHostileRelation(b));
    EXPECT_FALSE(a->IsFriendlyRelation(b));
    g_nCurrentWorldID = savedWorld;
    EXPECT_FALSE(c->IsMonsterVersusMonster(Add<CMonster>("CMonster", 33)));
    qmtest::LoadTableRows<TB_FACTION>({});
}

TEST_F(ItemLoad, ThePartySideTakesSummonsWithTheirSummoner) {
    CMyPlayer* me = AddMyPlayer(1);
    auto* ally = Add<CPlayer>("CPlayer", 50);
    auto* stranger = Add<CPlayer>("CPlayer", 51);
    auto* mySummon = Add<CMonster>("CMonster", 60);
    // A summon is tied to its summoner by id and type together. Id 1 with the player type is the
    // local player created above.
    mySummon->m_dwOwnerID = 1, mySummon->m_byOwnerType = CGameObject::TYPE_PLAYER;
    auto* allySummon = Add<CMonster>("CMonster", 61);
    allySummon->m_dwOwnerID = 50, allySummon->m_byOwnerType = CGameObject::TYPE_PLAYER;
    SPartyInfo info;
    info.dwMemberID = 50;
    // Only player 50 is in the party. The local player is not in the list, yet must still count as
    // being on his own side.
    CParty::GetInstance().SetMemberList({info});
    EXPECT_TRUE(me->IsPartySide(me));
    EXPECT_TRUE(me->IsPartySide(ally));
    EXPECT_FALSE(me->IsPartySide(stranger));
    EXPECT_TRUE(me->IsPartySide(mySummon));     // the summoner stands for it
    EXPECT_TRUE(mySummon->IsPartySide(me));     // its owner
    EXPECT_TRUE(allySummon->IsPartySide(me));   // the owner is in the local player's party
    EXPECT_FALSE(allySummon->IsPartySide(stranger));
    // The party is a singleton, so the list is emptied to keep later tests from finding a member
    // that no longer exists.
    CParty::GetInstance().SetMemberList({});
}

// ---- Hit effects in the dark --------------------------------------------------------

TEST_F(ItemLoad, HitEffectsJoinTheBossDepthListWhileTheLocalPlayersBackgroundIsDark) {
    CMyPlayer* me = AddMyPlayer(1);
    qmtest::TempDir root;
    // The effect needs a file at this path under a registered data directory; the directory is
    // removed again before the temporary one goes away.
    qmtest::WriteFile(root / "FXs/Common/EF_Common_DMG_Low.vpfx", "fx");
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.path().c_str()));
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.ShowBossDeathDirection(false);
    // The same call is made twice with the same arguments. Only the local player's state changes
    // in between, so that state alone accounts for the two entries in the list.
    monster->PlayHitEffect(1, 0.0f, 50.0f, true, 10.0f, 20.0f, true);
    EXPECT_EQ(scene.GetBossDepthEffectCount(), 0);
    me->SetBossDeathDirectingState(true, 5.0f);
    monster->PlayHitEffect(1, 0.0f, 50.0f, true, 10.0f, 20.0f, true);
    EXPECT_EQ(scene.GetBossDepthEffectCount(), 2);  // the effect and its second
    me->SetBossDeathDirectingState(false, 0.0f);
    scene.ShowBossDeathDirection(false);
    EXPECT_EQ(scene.GetBossDepthEffectCount(), 0);
    VisFile_cl::RemoveDataDirectory(root.path().c_str());
}

TEST_F(ItemLoad, TheAuraLookupAnswersTheRowOrNone) {
    TB_AURA aura{};
    aura.key = 12;
    aura.startEffect = 3;
    qmtest::LoadTableRows<TB_AURA>({aura});
    ASSERT_NE(CTableManager::FindAura(12), nullptr);
    EXPECT_EQ(CTableManager::FindAura(12)->startEffect, 3);
    // A key without a row gives a null pointer, so callers must test the result before reading it.
    EXPECT_EQ(CTableManager::FindAura(13), nullptr);
    qmtest::LoadTableRows<TB_AURA>({});
}

}  // namespace
}  // namespace regtest::mover_item_load_test
