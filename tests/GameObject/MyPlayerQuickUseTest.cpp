// The quick-slot uses of the local player: consumable items, akashic cards
// (and the skill-key block after one), the gestures of the gesture page and
// the gesture's end, observed on the wire and in the chat lines.
#include <gtest/gtest.h>
#include "Camera/CLogicCamera_cl.h"

#include <memory>
#include <set>
#include <string>

#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Support/TableRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

// The world rules and the inventory entry of the quick-slot uses; the room
// and window answers stay "none" and nothing is recorded.
class QuietInteraction : public IMyPlayerInteraction {
public:
    // Answers with a plain flag that starts false, so gestures are allowed until the BannedHere
    // case sets it.
    bool IsGestureBannedHere() override { return gestureBanned; }
    // The item id is ignored: whichever item is asked for, the same entry comes back. Tests steer
    // an item use by editing that entry, not by filling a bag.
    InventoryEntry FindInventoryItem(std::uint32_t) override { return inventory; }

    bool gestureBanned = false;
    InventoryEntry inventory;
};

// kCardItem is the key of both the item row and the card row, and kGesture stands in the owned
// gesture list as well as the equalizer list.
constexpr std::uint32_t kPotion = 40001;
constexpr std::uint32_t kCardItem = 50001;
constexpr std::uint32_t kCardSkill = 7001;
constexpr std::uint32_t kGesture = 9001;

// Fixture for direct calls of the use methods. A test loads its rows with one of the helpers,
// spoils a condition if it wants a refusal, makes the call and reads the requests through All().
class QuickUse : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        // The player code gets a bare pointer to a member of this fixture, so TearDown has to take
        // it back before the fixture is destroyed.
        SetMyPlayerInteraction(&m_service);
        // An entry with both flags true and no cool-down left. The numbers 2, 17 and 0x1122334455
        // differ from one another, so a swapped field would show in the packet test.
        m_service.inventory = {true, 2, 17, 0x1122334455ull, true, 0.0f};
        // The skill list is a singleton that outlives a test, so slots filled by an earlier one
        // are emptied here. The out-of-range test relies on item slot 0 being empty.
        for (auto& record : CMySkillList::GetInstance().m_ItemSlots) std::fill(std::begin(record), std::end(record), 0);
        CMySkillList::GetInstance().m_CardSlots[0] = {};
        CMySkillList::GetInstance().m_SocialSlots[0] = 0;
    }
    void TearDown() override {
        SetMyPlayerInteraction(nullptr);
        // The maze tests change globals and a table that the next test would inherit, so they go
        // back to "not in a maze" with no maze rows.
        g_bInMaze = 0;
        g_nCurrentWorldID = 0;
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        MyPlayerWireTest::TearDown();
    }
    // Copies requests from the socket's list into the fixture's, starting at m_sentSeen. That
    // index moves along with the copy, so calling this again adds no duplicates. The time stored
    // is that of the copying, not of the sending.
    void Sync() {
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        for (; m_sentSeen < sent.size(); ++m_sentSeen)
            m_sent.push_back({m_fNow, sent[m_sentSeen].first, sent[m_sentSeen].second});
    }
    // Collects first, so a test can check right after a use without running a frame. The list is
    // cumulative: after a second use it still holds the first one's requests.
    std::vector<Request> All() {
        Sync();
        return Requests();
    }
    // An item slot holding the item (its id at bytes 8 to 11).
    static void PutItemInSlot(int slot, std::uint32_t id) {
        std::uint8_t* record = CMySkillList::GetInstance().m_ItemSlots[slot];
        // Writes the id lowest byte first. 40001 is 0x9C41, so bytes 8 to 11 become 0x41, 0x9C, 0,
        // 0.
        for (int i = 0; i < 4; ++i) record[8 + i] = static_cast<std::uint8_t>(id >> (8 * i));
    }
    // The type under test sits in the classify row, not in the item row; the two are joined by the
    // id 3, which has to match on both sides. Type 200 goes out, while the refusal cases use 100.
    void ItemRows(std::uint8_t classifyType) {
        TB_ITEM item{};
        item.key = kPotion, item.classifyId = 3;
        TB_ITEM_CLASSIFY classify{};
        classify.key = 3, classify.equipSlot = classifyType;
        LoadRows<TB_ITEM>("tb_Item", {item});
        LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {classify});
    }
    // A card of the kind in akashic slot 0, its item and its skill. The
    // card's name text id and the byte before its book index hold values of
    // their own (neither is a skill id nor a usable kind).
    void CardRows(std::uint8_t kind) {
        TB_ITEM item{};
        item.key = kCardItem;
        TB_AKASHIC_RECORDS card{};
        card.key = kCardItem, card.kind = kind, card.skillId = kCardSkill;
        // For kind 1 these become 7002 and 5. No skill row 7002 is loaded, so code that took the
        // name id for the skill id would find nothing.
        card.nameTextId = kCardSkill + 1, card.groupRarity = static_cast<std::uint8_t>(kind + 4);
        TB_SKILL skill{};
        skill.key = kCardSkill;
        LoadRows<TB_ITEM>("tb_Item", {item});
        LoadRows<TB_AKASHIC_RECORDS>("tb_Akashic_Records", {card});
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        CMySkillList::GetInstance().m_CardSlots[0].cardItemId = kCardItem;
        CPacketParser::GetInstance().m_iWorldFlag = 1;  // cards allowed in this world
        // Standing on the ground in stance 1 completes the conditions for a card use. The refusal
        // cases each undo one condition, so they have to run after this helper.
        me->SetOnGround(true);
        me->SetStanceState(1);
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    }
    // A gesture of the owned list (kind 1) unless another list kind is given.
    void GestureRow(std::uint8_t listKind = 1, std::uint8_t weapon = 0) {
        TB_GESTURE gesture{};
        gesture.key = kGesture;
        gesture.classNumber = listKind;
        gesture.weapon = weapon;
        // Long enough for a second press in the same test to fall inside it.
        gesture.coolTimeMs = 5000;  // cool-down (ms)
        LoadRows<TB_GESTURE>("tb_Gesture", {gesture});
        // Slot 2 is the one the gesture tests press.
        CMySkillList::GetInstance().m_SocialSlots[2] = static_cast<std::int32_t>(kGesture);
        CMySkillList::GetInstance().ClearCoolTimesOfKind(2);  // none left by an earlier test
    }

    // Lives as long as the fixture; tests change its fields directly to alter the answers.
    QuietInteraction m_service;
};

// ---- Items ---------------------------------------------------------------------

TEST_F(QuickUse, AConsumableGoesOutWithItsBagSlotAndServerId) {
    ItemRows(200);
    PutItemInSlot(1, kPotion);
    me->UseQuickSlotItem(1);
    const auto sent = All();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 8);
    EXPECT_EQ(sent[0].sub, 17);
    XPacket view = sent[0].frame.View();
    // The reads advance through the frame, so their order is the packet's layout: the 8-bit 2, the
    // 16-bit 17, the 64-bit server id and a closing byte of 1.
    EXPECT_EQ(view.Read<std::uint8_t>(), 2u);
    EXPECT_EQ(view.Read<std::uint16_t>(), 17u);
    EXPECT_EQ(view.Read<std::int64_t>(), 0x1122334455ll);
    EXPECT_EQ(view.Read<std::uint8_t>(), 1u);
}

// A maze whose row leaves the quick slots unlocked (field 49) but does not
// block items lets the item go out; the same row with the use-block flag
// refuses it with 52616.
TEST_F(QuickUse, OnlyTheMazesUseBlockFlagBansQuickSlotItems) {
    ItemRows(200);
    PutItemInSlot(1, kPotion);
    // The current world is set to the maze row's key, together with the in-maze flag, so that the
    // rules of that row apply.
    g_nCurrentWorldID = 20100;
    g_bInMaze = 1;
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "use-block flag" : "quick slots unlocked only");
        TB_MAZE_INFO maze{};
        maze.key = 20100, maze.quickSlotsUnlocked = 1, maze.itemUseBlocked = blocked ? 1 : 0;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        m_journal.clear();
        // Requests pile up over both passes, so the count is taken anew. The first pass goes from
        // 0 to 1, the blocked one stays at 1.
        const std::size_t before = All().size();
        me->UseQuickSlotItem(1);
        EXPECT_EQ(CMyPlayer::AreMazeItemsBanned(), blocked);
        EXPECT_EQ(All().size(), before + (blocked ? 0u : 1u));
        if (blocked)
            EXPECT_EQ(m_journal, (Journal{"ChatSystemMessage 52616"}));
        else
            EXPECT_TRUE(m_journal.empty());
    }
}

// One refused item use. Every case spoils a single condition and leaves the others good, so the
// refusal can be put down to that condition alone.
struct ItemRefusal {
    const char* name;
    std::uint8_t classifyType;
    bool banned;
    float coolRemain;
    bool usable;
    const char* chat;  // chat line or ""
};
class ItemRefused : public QuickUse, public ::testing::WithParamInterface<ItemRefusal> {};

TEST_P(ItemRefused, NothingIsSent) {
    const ItemRefusal& c = GetParam();
    ItemRows(c.classifyType);
    PutItemInSlot(0, kPotion);
    // In a maze whose row bans items (its use-block flag, field 34).
    TB_MAZE_INFO maze{};
    // The row is loaded in every case, with the block flag and the in-maze flag both following the
    // case. A case that is not banned therefore runs outside the maze.
    maze.key = 20100, maze.itemUseBlocked = c.banned ? 1 : 0;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    g_nCurrentWorldID = 20100;
    g_bInMaze = c.banned ? 1 : 0;
    // Overrides the good entry from SetUp, so it has to come before the use.
    m_service.inventory.coolRemain = c.coolRemain;
    m_service.inventory.usable = c.usable;
    m_journal.clear();
    me->UseQuickSlotItem(0);
    EXPECT_TRUE(All().empty());
    // Looks at the first character: an empty text means the refusal must be silent, and then any
    // chat line fails the test.
    if (*c.chat)
        EXPECT_EQ(m_journal, (Journal{c.chat}));
    else
        EXPECT_TRUE(m_journal.empty());
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, hence no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemRefused,
    ::testing::Values(ItemRefusal{"ClassifyOtherThan200", 100, false, 0, true, ""},
                      ItemRefusal{"BannedInThisMaze", 200, true, 0, true, "ChatSystemMessage 52616"},
                      ItemRefusal{"CoolingDown", 200, false, 1.5f, true, "ChatSystemMessage 52602"},
                      ItemRefusal{"NotUsableNow", 200, false, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuickUse, ASlotOutOfRangeOrWithoutItemSendsNothing) {
    ItemRows(200);
    // Slot 0 is a real slot that SetUp has emptied; -1 and 4 are the indexes outside the range.
    me->UseQuickSlotItem(0);
    me->UseQuickSlotItem(-1);
    me->UseQuickSlotItem(4);
    EXPECT_TRUE(All().empty());
}

// ---- Akashic cards -------------------------------------------------------------

TEST_F(QuickUse, AKindOneCardGoesOutAndBlocksSkillKeysFor1000Ms) {
    CardRows(1);
    // The clock is fixed before the use because the block is counted from it: 5000 plus 1000 ms
    // gives 6000.
    CMyPlayer::SetTickCountForTest(5000);
    me->UseAkashicCard(0);
    const auto sent = All();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 6);
    EXPECT_EQ(sent[0].sub, 32);
    XPacket view = sent[0].frame.View();
    EXPECT_EQ(view.Read<std::uint8_t>(), 0u);  // the slot
    ASSERT_NE(me->GetAkashicRecord(false), nullptr);
    EXPECT_EQ(me->GetAkashicState(false), 3);
    CMyPlayer::SetTickCountForTest(6000);
    // The last blocked tick is 6000 itself; the keys come back at 6001.
    EXPECT_FALSE(me->GetEnableSkillAndAkashicInputProcess());
    CMyPlayer::SetTickCountForTest(6001);
    EXPECT_TRUE(me->GetEnableSkillAndAkashicInputProcess());
    // Another card while this one is in use does nothing.
    me->UseAkashicCard(0);
    // The skill keys are free again at this tick, so it is the card still in use, not the key
    // block, that stops the second request.
    EXPECT_EQ(All().size(), 1u);
}

TEST_F(QuickUse, AKindTwoCardGoesOutWithoutBlockingSkillKeys) {
    CardRows(2);
    CMyPlayer::SetTickCountForTest(5000);
    me->UseAkashicCard(0);
    EXPECT_EQ(All().size(), 1u);
    // Read at the same tick as the use, 5000, so this kind sets no block at all, not merely a
    // shorter one.
    EXPECT_TRUE(me->GetEnableSkillAndAkashicInputProcess());
}

struct CardRefusal {
    const char* name;
    // A plain function pointer, so the case lambdas can capture nothing and get the player and the
    // service as arguments.
    void (*setUp)(CMyPlayer& me, QuietInteraction& service);
    const char* chat;
};
class CardRefused : public QuickUse, public ::testing::WithParamInterface<CardRefusal> {};

TEST_P(CardRefused, NothingIsSent) {
    CardRows(1);
    // Runs after CardRows, which would otherwise restore the condition the case has just spoiled.
    GetParam().setUp(*me, m_service);
    m_journal.clear();
    me->UseAkashicCard(0);
    EXPECT_TRUE(All().empty());
    // A refused card must not be left as the one in use, since a card in use stops the next one.
    EXPECT_EQ(me->GetAkashicRecord(false), nullptr);
    if (*GetParam().chat)
        EXPECT_EQ(m_journal, (Journal{GetParam().chat}));
    else
        EXPECT_TRUE(m_journal.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardRefused,
    ::testing::Values(
        CardRefusal{"InTheAir", [](CMyPlayer& me, QuietInteraction&) { me.SetOnGround(false); }, ""},
        CardRefusal{"PeacePose", [](CMyPlayer& me, QuietInteraction&) { me.SetStanceState(0); }, ""},
        CardRefusal{"Jumping", [](CMyPlayer& me, QuietInteraction&) { me.SetCurMotion(CMoverEx::MOTION_JUMP_LOOP); },
                    ""},
        CardRefusal{"ForbiddenHere",
                    [](CMyPlayer&, QuietInteraction&) { CPacketParser::GetInstance().m_iWorldFlag = 0; },
                    "ChatSystemMessage 6058"},
        CardRefusal{"NoCardInTheSlot",
                    [](CMyPlayer&, QuietInteraction&) { CMySkillList::GetInstance().m_CardSlots[0].cardItemId = 0; },
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuickUse, AnUnknownCardKindSendsNothing) {
    // Every condition CardRows prepares is met here, so the refusal can come only from the kind.
    CardRows(3);
    me->UseAkashicCard(0);
    me->UseAkashicCard(7);  // no such slot
    EXPECT_TRUE(All().empty());
}

// ---- Gestures ------------------------------------------------------------------

TEST_F(QuickUse, AGestureStopsThePlayerThenAsksForTheGesture) {
    GestureRow();
    // The row is of list kind 1, so without this entry the gesture would be refused as not owned.
    me->AddOwnedGesture(kGesture);
    me->SetPosition(hkvVec3(10, 20, 30));
    me->SetYaw(40.0f);
    // The camera looks 25 degrees down: the request carries that look pitch.
    g_spMainCamera = new CLogicCamera_cl();
    // The qualified name calls the base class's version directly, without virtual dispatch. The
    // pitch of -25 set here comes out as +25 in the request.
    g_spMainCamera->VisObject3D_cl::SetOrientation(hkvVec3(0.0f, -25.0f, 0.0f));
    EXPECT_EQ(me->UseGestureSlot(2), 1);
    // Given up before the first ASSERT, which leaves the test early when it fails and would pass
    // the camera on to the next test.
    g_spMainCamera = nullptr;
    EXPECT_TRUE(me->IsGestureActive());
    EXPECT_TRUE(me->IsMoveStopped());
    EXPECT_EQ(me->GetStopPosition(), hkvVec3(10, 20, 30));
    const auto sent = All();
    // The order matters: the stop (5, 3) goes out before the gesture request (35, 1).
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].main, 5);
    EXPECT_EQ(sent[0].sub, 3);
    EXPECT_EQ(sent[1].main, 35);
    EXPECT_EQ(sent[1].sub, 1);
    XPacket view = sent[1].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kGesture);
    EXPECT_FLOAT_EQ(view.Read<float>(), 10.0f);
    EXPECT_FLOAT_EQ(view.Read<float>(), 20.0f);
    EXPECT_FLOAT_EQ(view.Read<float>(), 30.0f);
    (void)view.Read<float>();  // the target yaw
    EXPECT_EQ(view.Read<std::int32_t>(), 25);
    // The cool-down now runs: a second press does nothing.
    EXPECT_EQ(me->UseGestureSlot(2), 0);
    EXPECT_EQ(All().size(), 2u);
    // The gesture ends; then a movement key ends the stop.
    me->ResetGestureState();
    // The stop outlasts the gesture: ending the gesture does not release the player, the key press
    // below does.
    EXPECT_TRUE(me->IsMoveStopped());
    Input(CKeyOption::Up, CMyPlayer::eKeyState_Press);
    EXPECT_FALSE(me->IsMoveStopped());
}

struct GestureRefusal {
    const char* name;
    void (*setUp)(CMyPlayer& me, QuietInteraction& service);
};
class GestureRefused : public QuickUse, public ::testing::WithParamInterface<GestureRefusal> {};

TEST_P(GestureRefused, NothingIsSent) {
    GestureRow();
    // Row, slot and ownership are good at this point, so the case's own change is what causes the
    // refusal.
    me->AddOwnedGesture(kGesture);
    GetParam().setUp(*me, m_service);
    EXPECT_EQ(me->UseGestureSlot(2), 0);
    EXPECT_FALSE(me->IsGestureActive());
    EXPECT_TRUE(All().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GestureRefused,
    ::testing::Values(
        GestureRefusal{"NotOwned", [](CMyPlayer& me, QuietInteraction&) { me.SetOwnedGestures({}); }},
        GestureRefusal{"BannedHere", [](CMyPlayer&, QuietInteraction& s) { s.gestureBanned = true; }},
        GestureRefusal{"Motion27", [](CMyPlayer& me, QuietInteraction&) { me.SetCurMotion(27); }},
        GestureRefusal{"Dashing", [](CMyPlayer& me, QuietInteraction&) { me.SetDashing(true); }},
        GestureRefusal{"NotAnOwnedEqualizer",
                       [](CMyPlayer&, QuietInteraction&) {
                           // Loads the row again with list kind 2. The player still owns the id as
                           // a gesture but not as an equalizer, and that is not enough. The lambda
                           // captures nothing, so it cannot call the fixture's GestureRow.
                           TB_GESTURE gesture{};
                           gesture.key = kGesture;
                           gesture.classNumber = 2;
                           qmtest::LoadTableRows<TB_GESTURE>({gesture});
                       }},
        GestureRefusal{"EmptySlot",
                       [](CMyPlayer&, QuietInteraction&) { CMySkillList::GetInstance().m_SocialSlots[2] = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Which owned list a gesture needs follows its row, and its weapon rule puts
// the weapon away or takes it out before the gesture starts.
TEST_F(QuickUse, AGesturesListKindAndWeaponRuleDecideBeforeItStarts) {
    // Ownership and pose going in, answer and pose coming out. List kind 0 asks for no ownership,
    // 1 for the gesture list and 2 for the equalizer list.
    struct Case {
        const char* name;
        std::uint8_t listKind, weapon;
        bool ownGesture, ownEqualizer, battleBefore;
        int result;
        bool battleAfter;
    };
    const Case cases[] = {
        {"no list needs nothing", 0, 0, false, false, true, 1, true},
        {"list 2 needs the equalizer", 2, 0, false, true, true, 1, true},
        {"weapon 1 puts it away", 1, 1, true, false, true, 1, false},
        {"weapon 2 takes it out", 1, 2, true, false, false, 1, true},
        {"weapon 1 out of battle stays", 1, 1, true, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloaded on each pass because the list kind and the weapon rule are part of the row.
        GestureRow(c.listKind, c.weapon);
        me->SetOwnedGestures(c.ownGesture ? std::vector<std::uint32_t>{kGesture} : std::vector<std::uint32_t>{});
        me->SetOwnedEqualizers(c.ownEqualizer ? std::vector<std::uint32_t>{kGesture} : std::vector<std::uint32_t>{});
        me->ChangeBattlePose(c.battleBefore, false);
        // This is more than a query: the check itself applies the weapon rule. The pose is
        // therefore compared right after it, although no gesture slot was pressed.
        EXPECT_EQ(me->CanUseGesture(CTableManager::FindGesture(kGesture)), c.result == 1);
        EXPECT_EQ(me->IsBattleStance(), c.battleAfter);
    }
}

// Ending a start-loop-end gesture while its start plays moves it on to its
// loop phase; the loop motion keeps running.
TEST_F(QuickUse, TheGestureEndMovesARunningLoopGestureOnToItsLoop) {
    auto set = std::make_shared<VAnimationSet>();
    int key = 1;
    for (const char* name : {"Sit_Start", "Sit_Loop", "Sit_End"}) {
        const int id = key++;
        // The key has already moved on when it is used here, so ids 1, 2 and 3 are registered with
        // 72, 73 and 74. The names have to match those in the gesture row below.
        set->RegisterAnimInfo(id, 70 + key, 0, name, 0, 1.0f);
    }
    me->GetAnimEntity().SetAnimationSet(set);
    TB_GESTURE gesture{};
    gesture.key = kGesture;
    gesture.playKind = 2;  // start, loop and end
    gesture.anims[0] = L"Sit_Start", gesture.anims[1] = L"Sit_Loop", gesture.anims[2] = L"Sit_End";
    LoadRows<TB_GESTURE>("tb_Gesture", {gesture});
    me->SetCurMotion(CMoverEx::MOTION_STAND);
    me->PlayGesture(static_cast<int>(kGesture));  // the stand motion counts as the gesture's
    // Puts the motion back to stand, whatever PlayGesture left, so that the player counts as being
    // in the gesture's base motion, which the next checks require.
    me->SetCurMotion(CMoverEx::MOTION_STAND);
    ASSERT_TRUE(me->IsLoopMotion());
    ASSERT_TRUE(me->IsInLoopMotionBase());
    ASSERT_EQ(me->GetLoopMotionPhase(), 0);
    me->ResetGestureState();
    // Phase 0 is the start and 1 the loop: the end request moves on by one phase and does not jump
    // to Sit_End.
    EXPECT_EQ(me->GetLoopMotionPhase(), 1);
    EXPECT_TRUE(me->IsLoopMotion());
}

// The gesture's end drops what its summons still had queued, as a motion
// start would: a hit sound stays, a buff runs now, the rest goes.
TEST_F(QuickUse, TheGestureEndResetsTheQueuedActionsOfThePlayersSummons) {
    CMonster* summon = Add<CMonster>("CMonster", 4100);
    ASSERT_NE(summon, nullptr);
    // The player knows its summon by id, so the monster must already exist when it is added.
    me->AddSummon(1, summon->GetID());
    // The hit sound is queued between two other kinds, so the check below also shows that the
    // survivor moves up to the front of the queue.
    for (std::uint8_t kind : {std::uint8_t{5}, std::uint8_t{CMoverEx::ACT_HIT_SOUND}, std::uint8_t{9}}) {
        tagACTION_BUFFER entry;
        entry.Reset();
        entry.byKind = kind;
        // No frame runs in this test, so no entry comes due by its delay; what leaves the queue
        // leaves through the reset.
        entry.fDelay = 3.0f;
        ASSERT_TRUE(summon->AddActionBuffer(entry));
    }
    me->SetGestureActive(true);
    me->ResetGestureState();
    CActionBufferQueue& queue = summon->GetActionBuffer();
    ASSERT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(queue.At(0)->byKind, CMoverEx::ACT_HIT_SOUND);
}

TEST_F(QuickUse, TheGestureEndClearsTheStateAndReportsTheMotion) {
    // The flag is set by hand with no gesture played, so the motion report is the one request to
    // expect.
    me->SetGestureActive(true);
    me->ResetGestureState();
    EXPECT_FALSE(me->IsGestureActive());
    const auto sent = All();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 5);
    EXPECT_EQ(sent[0].sub, 16);
    XPacket view = sent[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    // The motion travels as 16 bits, so the expected value is narrowed in the same way.
    EXPECT_EQ(view.Read<std::uint16_t>(), static_cast<std::uint16_t>(me->GetCurMotion()));
    EXPECT_EQ(view.Read<std::uint16_t>(), 0u);
}

// ---- Break skill ---------------------------------------------------------------

TEST_F(QuickUse, TheBreakSkillIsRefusedOutOfBattleOrWhenBlocked) {
    me->SetStanceState(0);
    EXPECT_EQ(me->UseBreakSkill(), 0);
    // Back in battle stance, so the second refusal can come only from the block flag.
    me->SetStanceState(1);
    me->SetBreakSkillBlocked(true);
    EXPECT_EQ(me->UseBreakSkill(), 0);
    // Checked once at the end: the list is cumulative, so this covers both refused uses.
    EXPECT_TRUE(All().empty());
}

}  // namespace
}  // namespace regtest
