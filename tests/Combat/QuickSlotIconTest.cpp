// The quick-slot bar's slot numbers and the icon protocol the in-game panel
// drives: drops of skills, items, gestures and cards, removal, clicks, the
// right-click menu, hover, the drag icons and the page drop-downs. What the
// bar does is read from the skill list, the movie journal and the bytes a
// loopback server receives.
#include "Combat/QuickSlotFixture.h"

#include <algorithm>
#include <array>

#include "LoopbackServer.h"
#include "ScriptedCombat.h"
#include "Scene/PlayScene.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CKeyOption.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Network/CPacketParser.h"
#include "Network/TransportFixture.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace quick_slot_icon_test {

namespace {

using qmtest::SkillRow;
using Kind = QuickSlotDialog_cl::SlotKind;

// The icon is a bare name such as "Slash". The bar's calls are expected with ".png" at the end, so
// a row that already carried the extension would not match the texts the tests compare.
TB_SKILL_SCRIPT ScriptRow(std::uint16_t key, const wchar_t* icon) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.iconName = icon;
    return r;
}
// The second argument picks the TB_ITEM_CLASSIFY row that decides whether the item may sit in a
// quick slot. The cards pass 0, for which this fixture loads no row.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    return r;
}
// The kind lands in equipSlot. SetUp gives classify row 1 the kind 200, which item drops accept,
// and row 2 the kind 3, which they refuse.
TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t key, std::uint8_t kind) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.equipSlot = kind;
    return r;
}
// A card record: its record key and skill type.
TB_AKASHIC_RECORDS CardRow(std::uint32_t key, std::uint32_t recordKey, std::uint16_t type) {
    TB_AKASHIC_RECORDS r{};
    r.key = key;
    r.recordKey = recordKey;
    r.bookIndex = static_cast<std::uint16_t>(key % 1000);  // book index
    r.kind = type;
    return r;
}
TB_GESTURE GestureRow(std::uint32_t key) {
    TB_GESTURE r{};
    r.key = key;
    r.iconName = L"Gesture.png";
    return r;
}
// Works for both slot extension tables because only the key, the page number, is filled. SetUp
// loads rows for pages 1 and 2 and none for page 0.
template <class Row>
Row ExtensionRow(std::uint8_t page) {
    Row r{};
    r.key = page;
    return r;
}

// Cards: item key = card id = record id. 901 and 902 share record key 50;
// 903 and 904 are both of the one-per-deck type 7; 905 is plain.
constexpr std::uint32_t kCardA = 901, kCardSameRecord = 902, kCardType7 = 903, kCardOtherType7 = 904,
                        kCardPlain = 905;
// Items: 700 and 701 may sit in a quick slot (equip kind 200), 702 not.
constexpr std::uint32_t kPotion = 700, kElixir = 701, kSword = 702;

// Adds to the base fixture the rows, windows and network connection that the icon protocol
// touches. A test arranges the skill list with the Set helpers, hands the bar a widget from an
// Icon helper, then compares the list, the movie journal and the requests returned by Sent().
class QuickSlotIcons : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        // Has to run first: it empties the tables filled below and creates the panel, the movie,
        // the card book and the skill list state that the rest of this method uses.
        QuickSlotTest::SetUp();
        // The test client switch, the arena state and the helper manager live in singletons that
        // outlast a test, so they start from known values here. The switch and the arena state are
        // put back in TearDown as well.
        CGeneral::GetInstance().m_iTestClient = 0;
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        CHelperManager::GetInstance().Init();
        // The value 3 is the page count the drop-down test runs into: page 1 can be requested,
        // while page 3 is refused as beyond the table.
        qmtest::LoadTableRows<TB_COMMON>({qmtest::CommonRow(80001, 3.0f), qmtest::CommonRow(80002, 3.0f)});
        qmtest::LoadTableRows<TB_SKILL_SLOT_EXTEND>({ExtensionRow<TB_SKILL_SLOT_EXTEND>(1),
                                                     ExtensionRow<TB_SKILL_SLOT_EXTEND>(2)});
        qmtest::LoadTableRows<TB_AKASHIC_SLOT_EXTEND>(
            {ExtensionRow<TB_AKASHIC_SLOT_EXTEND>(1), ExtensionRow<TB_AKASHIC_SLOT_EXTEND>(2)});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({ScriptRow(1, L"Slash"), ScriptRow(2, L"Pierce"), ScriptRow(3, L"Guard")});
        qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 11, .script = 1}), SkillRow({.id = 12, .script = 2}),
                                         SkillRow({.id = 13, .script = 3})});
        // Row 1 makes the potion and the elixir acceptable to an item slot; row 2 makes the sword
        // the item that is turned away.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(1, 200), ClassifyRow(2, 3)});
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kPotion, 1), ItemRow(kElixir, 1), ItemRow(kSword, 2),
                                        ItemRow(kCardA, 0), ItemRow(kCardSameRecord, 0), ItemRow(kCardType7, 0),
                                        ItemRow(kCardOtherType7, 0), ItemRow(kCardPlain, 0)});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({CardRow(kCardA, 50, 1), CardRow(kCardSameRecord, 50, 2),
                                                   CardRow(kCardType7, 60, 7), CardRow(kCardOtherType7, 61, 7),
                                                   CardRow(kCardPlain, 70, 3)});
        qmtest::LoadTableRows<TB_GESTURE>({GestureRow(5), GestureRow(6), GestureRow(7)});
        // Page 0 of both kinds must exist before a test starts: SetDeck writes into card page 0
        // and the skill drop test reads skill page 0. The card edit test also expects a second
        // card page.
        list().CreateDefaultSkillPages();
        list().CreateDefaultAkashicPages();

        // The windows go to the panel below; the fixture keeps plain pointers for its checks and
        // never deletes them itself.
        m_skills = new SkillDialog_cl;
        m_chat = new ChattingDialog_cl;
        m_inventory = new InventoryDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(SkillDialog_cl::kWindowIndex, m_skills));
        ASSERT_TRUE(m_panel->SetInGameUI(ChattingDialog_cl::kWindowIndex, m_chat));
        // Window index 0 is also the dialog number that the item drop cases give for a drag out of
        // the inventory.
        ASSERT_TRUE(m_panel->SetInGameUI(0, m_inventory));
        const Scaleform::GFx::Value root = UiMovie::Root(m_movie);
        // The right-click menu is opened through this value of the panel, not through the bar's
        // own. Binding it lets CallsOn("IconManager") find the menu calls.
        ScaleformListener_cl::BindMovieValue(m_panel.GetPtr(), "IconManager", UiMovie::AddClip(root, "IconManager"));
        for (std::uint32_t card : {kCardA, kCardSameRecord, kCardType7, kCardOtherType7, kCardPlain})
            qmtest::AddBookCard(*m_book, card);

        // The server has to be listening before the parser's socket connects to it; Sent() later
        // reads the requests on the server's side of this connection.
        ASSERT_TRUE(m_server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(m_server));
        // Comes last so that drawing caused by the set-up does not show up in tests that compare
        // the bar's complete list of calls.
        UiMovie::ClearJournal();
    }
    // Undoes SetUp roughly in reverse: connection first, then the switches, then the slots and
    // pages in the skill list. The list is a singleton, so a gesture or card left in it would be
    // the next test's starting state. The base class goes last because it drops the panel.
    void TearDown() override {
        qmtest::ResetParserSocket();
        m_server.Stop();
        CGeneral::GetInstance().m_iTestClient = 0;
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        std::fill(std::begin(list().m_SocialSlots), std::end(list().m_SocialSlots), 0);
        std::fill(std::begin(list().m_CardSlots), std::end(list().m_CardSlots), AkashicCardSlot{});
        for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i) list().SetItemQuickSlot(i, 0, 0);
        list().ClearSkillPages();
        list().ClearAkashicPages();
        QuickSlotTest::TearDown();
    }

    // Every request the server received since the last call, as "main sub |
    // fields" hex. A marker request sent last tells when all have arrived.
    std::vector<std::string> Sent() {
        // The marker travels on the same connection as the requests before it, and a stream keeps
        // its order. Once the marker has arrived, the earlier requests have too, so an empty
        // result really means that nothing was sent and not that the test looked too early.
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = m_server.GetFrames();
            // The search starts at m_seen, past the frames of earlier calls. Without that offset
            // the marker of a previous call would end the wait at once. The min keeps the offset
            // inside the list.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(m_seen, frames.size())),
                               frames.end(), [](const qmloop::ReceivedFrame& f) {
                                   // The body starts with two command bytes, so the marker's four
                                   // id bytes sit at 2 to 5 and the first and last are compared. A
                                   // request under test must not have 0x7E in both places, or it
                                   // would be taken for the marker and left out.
                                   return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
                               });
        }));
        std::vector<std::string> out;
        const auto frames = m_server.GetFrames();
        for (std::size_t i = m_seen; i < frames.size(); ++i) {
            const auto& body = frames[i].body;
            if (body.size() >= 6 && body[2] == 0x7E && body[5] == 0x7E) continue;
            // Gives texts such as "06 54 | 00 01": the two command bytes, a bar, then the fields.
            // Taking the first two bytes requires a body of at least that length.
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // Taken from the same snapshot the loop went through, so a frame that arrives afterwards
        // is left for the next call instead of being lost.
        m_seen = frames.size();
        return out;
    }
    // Builds the expected item request in the form Sent() returns: four 32-bit ids, low byte
    // first, with zeros for empty slots. The potion, 700 or 0x2BC, becomes BC 02 00 00.
    static std::string Items(std::array<std::uint32_t, 4> ids) {
        nettest::Bytes fields;
        for (std::uint32_t id : ids) qmtest::Append(fields, qmtest::U32(id));
        return "08 28 | " + nettest::ToHex(fields);
    }
    // The gesture request carries the full list of six ids, 24 bytes of fields, even when a single
    // slot changes. A test therefore has to state the other five slots as well.
    static std::string Gestures(std::array<std::uint32_t, 6> ids) {
        nettest::Bytes fields;
        for (std::uint32_t id : ids) qmtest::Append(fields, qmtest::U32(id));
        return "23 03 | " + nettest::ToHex(fields);
    }
    // Fields are a 32-bit page count, then for each page one byte of page number and five 32-bit
    // card ids. One page takes 4 + 1 + 20 = 25 bytes. The test passes only the pages it expects to
    // have changed.
    static std::string CardPages(std::vector<std::pair<std::uint8_t, std::array<std::uint32_t, 5>>> pages) {
        nettest::Bytes fields = qmtest::U32(static_cast<std::uint32_t>(pages.size()));
        for (const auto& [page, ids] : pages) {
            fields.push_back(page);
            for (std::uint32_t id : ids) qmtest::Append(fields, qmtest::U32(id));
        }
        return "08 27 | " + nettest::ToHex(fields);
    }
    // The bar's calls that begin with the text ("HotKeyInit(41").
    std::vector<std::string> CallsStarting(const std::string& prefix) const {
        // Asking rfind to search at position 0 makes it a plain prefix test. Write the slot number
        // in full with enough of the text after it: "HotKeyInit(4" would match slot 4 and also
        // slots 41 to 44.
        std::vector<std::string> out;
        for (const std::string& c : CallsOn("QuickSlot"))
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    // Copies the four rows of one skill group from the active groups, not from the page record. A
    // skill drop changes both, and the tests check the page separately.
    std::array<std::int32_t, 4> Group(int g) const {
        std::array<std::int32_t, 4> out{};
        std::copy(list().m_ActiveGroups[g], list().m_ActiveGroups[g] + 4, out.begin());
        return out;
    }
    // Reads the live card slots, which can differ from the page's edited and confirmed copies, and
    // returns them as an array that compares in one step.
    std::array<std::uint32_t, 5> Deck() const {
        std::array<std::uint32_t, 5> out{};
        for (int i = 0; i < 5; ++i) out[i] = list().m_CardSlots[i].cardItemId;
        return out;
    }
    // Puts a deck in place as if the server had already accepted it. The live slots and both
    // copies in page 0 agree, so only a later edit makes the page count as changed and be sent.
    // Equip marks are set for the listed cards but not taken from others, so marks carry over
    // between the cases of a loop.
    void SetDeck(std::array<std::uint32_t, 5> ids) {
        AkashicQuickSlotPage* page = list().FindItemQuickSlotPage(0);
        // In a helper a failed ASSERT leaves only the helper: the test is marked as failed but
        // continues with the old deck.
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < 5; ++i) {
            list().m_CardSlots[i] = AkashicCardSlot{ids[i], ids[i]};
            page->confirmed[i] = page->edited[i] = AkashicCardSlot{ids[i], ids[i]};
            if (ids[i]) m_book->SetCardEquipState(true, ids[i]);
        }
    }
    // A filled slot gets a nonzero second value, 1000 to 1003 by position, and an empty one gets
    // two zeros, the same pair TearDown uses to clear a slot.
    void SetItems(std::array<std::uint32_t, 4> ids) {
        for (int i = 0; i < 4; ++i) list().SetItemQuickSlot(i, ids[i] ? 1000 + i : 0, ids[i]);
    }
    // An id in a quick slot is not enough for the tests that look at stock: removal, drag icons
    // and counts consult the bag. This puts a stack in bag 2, opening its slots first if the
    // requested one is not there, with a serial number that differs by slot.
    void PutInBag(std::uint32_t itemId, int slot, std::uint16_t count) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(itemId);
        item.serial = 5000 + slot;
        item.count = count;
        ItemBag* bag = m_inventory->GetBag(2);
        ASSERT_NE(bag, nullptr);
        if (!bag->Has(slot)) bag->SetOpenSlots(1, 8, false);
        ASSERT_TRUE(bag->Put(slot, item));
    }
    // Widgets as a window hands them to the panel.
    static VUserInterfaceSkill SkillIcon(int dialog, int slot, std::uint32_t skill) {
        // The one slot number goes into both slot arguments. For a drag that starts on the bar,
        // pass the bar's dialog number and the bar's own slot number, since these decide whether
        // the source slot is swapped.
        VUserInterfaceSkill icon;
        icon.Set(dialog, slot, slot, skill);
        return icon;
    }
    // The record holds just an id and a count of 1, which is enough for a drop. A
    // default-constructed widget without such a record is refused, as the item drop test shows.
    static VUserInterfaceItem ItemIcon(int dialog, int slot, std::uint32_t item) {
        VUserInterfaceItem icon;
        STItemInfo record;
        record.itemId = static_cast<std::int32_t>(item);
        record.count = 1;
        (void)icon.Init(dialog, slot, slot, record, VUserInterfaceItem::kDefaultContainer, false);
        return icon;
    }
    // The slot number matters more than the dialog here: a number in the bar's gesture range makes
    // the drop a swap whichever window the icon names.
    static VUserInterfaceSocial GestureIcon(int dialog, int slot, std::uint32_t gesture) {
        VUserInterfaceSocial icon;
        icon.Set(dialog, slot, slot, gesture);
        return icon;
    }
    // The unique id is set to the card id, in line with SetDeck, which stores the same number in
    // both fields of a card slot.
    static VUserInterfaceCard CardIcon(int dialog, int slot, std::uint32_t card) {
        VUserInterfaceCard icon;
        icon.Init(dialog, slot, slot, card);
        icon.SetUniqueId(card);
        return icon;
    }
    // Sets the flag and the kind together. Loops that return to a district clear only g_bInMaze
    // and leave the old kind behind. The liberate case of the card removal test runs with kind 3
    // left over and still expects the drag to work, so the kind must count only while the flag is
    // set.
    void EnterMaze(int kind) {
        g_bInMaze = 1;
        g_nCurrentMazeKind = static_cast<std::uint8_t>(kind);
    }

    SkillDialog_cl* m_skills = nullptr;
    ChattingDialog_cl* m_chat = nullptr;
    InventoryDialog_cl* m_inventory = nullptr;
    qmloop::LoopbackServer m_server;
    std::size_t m_seen = 0;
};

using Ids4 = std::array<std::int32_t, 4>;
using Deck5 = std::array<std::uint32_t, 5>;

// ---- The slot table

TEST(QuickSlotSlotTable, EverySlotNumberHasItsKindAndIndex) {
    struct Case {
        int slot;
        Kind kind;
        int index, group, row;
    };
    // The cases sit on the edges of each range. Skill slots run across six groups and then down
    // the rows, so group is slot % 6 and row is slot / 6: slot 13 is group 1, row 2, and slot 23
    // is group 5, row 3. Cards count from 26, gestures from 31 and items from 41, so slot 30 is
    // card 4 and slot 44 is item 3. Numbers in the gaps give -1 throughout.
    const Case cases[] = {
        {0, Kind::kSkill, 0, 0, 0},     {5, Kind::kSkill, 5, 5, 0},       {6, Kind::kSkill, 6, 0, 1},
        {13, Kind::kSkill, 13, 1, 2},   {23, Kind::kSkill, 23, 5, 3},     {24, Kind::kNone, -1, -1, -1},
        {26, Kind::kCard, 0, -1, -1},   {30, Kind::kCard, 4, -1, -1},     {31, Kind::kGesture, 0, -1, -1},
        {36, Kind::kGesture, 5, -1, -1}, {37, Kind::kNone, -1, -1, -1},   {41, Kind::kItem, 0, -1, -1},
        {44, Kind::kItem, 3, -1, -1},   {-1, Kind::kNone, -1, -1, -1},    {45, Kind::kNone, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const QuickSlotDialog_cl::SlotInfo info = QuickSlotDialog_cl::GetSlotInfo(c.slot);
        EXPECT_EQ(info.kind, c.kind) << c.slot;
        EXPECT_EQ(info.index, c.index) << c.slot;
        EXPECT_EQ(info.group, c.group) << c.slot;
        EXPECT_EQ(info.row, c.row) << c.slot;
        // Checks the way back as well: group 1, row 2 gives 1 + 2 * 6 = 13. Other kinds have no
        // group or row to convert.
        if (info.kind == Kind::kSkill) EXPECT_EQ(QuickSlotDialog_cl::SkillSlotOf(info.group, info.row), c.slot);
    }
}

// A destroyed in-game panel is no longer the skill list's panel (the bar and
// the list reach the windows through it).
TEST_F(QuickSlotIcons, ADestroyedPanelLeavesTheSkillList) {
    VSmartPtr<InGamePanel_cl> other = new InGamePanel_cl("GUI\\GameContainer.gfx");
    // The list now points to the second panel while the first one is still alive. A panel's end
    // must therefore compare itself with the list's panel and clear the pointer only if they
    // match; clearing it regardless would cut off the panel in use.
    list().SetInGamePanel(other.GetPtr());
    m_panel->Destroy();
    EXPECT_EQ(list().GetInGamePanel(), other.GetPtr()) << "another panel's end changes nothing";
    other->Destroy();
    EXPECT_EQ(list().GetInGamePanel(), nullptr);
}

// ---- Skill drops

TEST_F(QuickSlotIcons, ASkillDroppedOnSlot13LandsAtGroupOneRowTwoAndRedrawsOnlyTheChainMark) {
    // Group 1 already has a skill in row 0. The drop into row 2 makes it two skills and so a
    // chain, which is the one thing the bar has to draw.
    SetGroup(1, {12});
    VUserInterfaceSkill icon = SkillIcon(3, 0, 11);
    ASSERT_TRUE(m_quick->OnMoveSkillIcon(&icon, 13));
    EXPECT_EQ(Group(1), (Ids4{12, 0, 11, 0}));
    // No HotKeyInit is expected: a group's icon comes from its row 0, which still holds skill 12.
    EXPECT_EQ(CallsOn("QuickSlot"), (std::vector<std::string>{"HotKeyIsChain(1, true)"}));
    const SkillQuickSlotPage* page = list().FindSkillPage(0);
    ASSERT_NE(page, nullptr);
    // The drop is written to the current page record too, and only the touched group is marked as
    // changed. That mark is what remains of the edit, since nothing is sent at this point.
    EXPECT_EQ(page->groups[1][2], 11);
    EXPECT_EQ(page->groupChanged[1], 1);
    EXPECT_EQ(page->groupChanged[0], 0);
    EXPECT_TRUE(CHelperManager::GetInstance().IsHelperDone(6));
    EXPECT_EQ(m_skills->GetRefreshCount(), 1);
    EXPECT_TRUE(Sent().empty()) << "skill slots go to the server with the skill window's pages";
}

TEST_F(QuickSlotIcons, SkillDropsAlongTheBarCopyOntoEmptySlotsAndSwapFilledOnes) {
    struct Case {
        const char* name;
        std::int32_t targetBefore;
        std::int32_t sourceAfter;
    };
    // Slots 2 and 4 are row 0 of groups 2 and 4. With an empty target the source keeps skill 12,
    // so the skill is then on both slots. With skill 13 on the target the source receives 13. Item
    // drags differ: they leave the source empty.
    for (const Case& c : {Case{"onto an empty slot", 0, 12}, Case{"onto a filled slot", 13, 13}}) {
        SetGroup(2, {12});
        SetGroup(4, {c.targetBefore});
        UiMovie::ClearJournal();
        VUserInterfaceSkill icon = SkillIcon(QuickSlotDialog_cl::kDialogNumber, 2, 12);
        ASSERT_TRUE(m_quick->OnMoveSkillIcon(&icon, 4)) << c.name;
        EXPECT_EQ(list().GetActiveGroupSkill(4, 0), 12) << c.name;
        EXPECT_EQ(list().GetActiveGroupSkill(2, 0), c.sourceAfter) << c.name;
        EXPECT_EQ(m_quick->GetShownSkill(4), 12) << c.name;
        // The target's icon has to be the first one drawn. For the swap the source slot may
        // follow, so only the front of the list is compared.
        EXPECT_EQ(Calls("HotKeyInit").front(), "HotKeyInit(4, L\"Pierce.png\")") << c.name;
    }
}

TEST_F(QuickSlotIcons, SkillDropsAreRefusedWhileFlyingOrWithoutTheirPageOrOnOtherSlots) {
    // With a row for this text the refusal can be recognised in the chat window. The table is
    // emptied again further down because the fixture's ClearTables does not cover it.
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(80200, L"Not while flying.")});
    VUserInterfaceSkill icon = SkillIcon(3, 0, 11);
    player().SetFlying(true);
    EXPECT_FALSE(m_quick->OnMoveSkillIcon(&icon, 0));
    ASSERT_FALSE(m_chat->GetLines().empty());
    EXPECT_EQ(m_chat->GetLines().back().text, L"Not while flying.");
    qmtest::LoadTableRows<TB_UI_STRING>({});
    EXPECT_EQ(list().GetActiveGroupSkill(0, 0), 0);
    EXPECT_FALSE(CHelperManager::GetInstance().IsHelperDone(6));
    player().SetFlying(false);

    // From here on the player is on the ground, so each refusal has its own cause: a slot in a
    // gap, a negative slot, no widget, then a skill without a row.
    EXPECT_FALSE(m_quick->OnMoveSkillIcon(&icon, 24)) << "no skill slot";
    EXPECT_FALSE(m_quick->OnMoveSkillIcon(&icon, -3));
    EXPECT_FALSE(m_quick->OnMoveSkillIcon(nullptr, 0));
    VUserInterfaceSkill unknown = SkillIcon(3, 0, 99);
    EXPECT_FALSE(m_quick->OnMoveSkillIcon(&unknown, 0)) << "no tb_Skill row";
    // Done last because removing the page records makes any skill drop fail; placed earlier, it
    // would hide the reasons checked above.
    m_skills->SetCurrentPage(2);
    list().ClearSkillPages();
    EXPECT_FALSE(m_quick->OnMoveSkillIcon(&icon, 0)) << "no page record";
    // A refused drop must leave nothing half done: no skill in the group and no call to the movie.
    EXPECT_EQ(Group(0), (Ids4{0, 0, 0, 0}));
    EXPECT_TRUE(CallsOn("QuickSlot").empty());
}

TEST_F(QuickSlotIcons, ABarSkillDraggedFromASlotOutsideTheBarIsNotSwappedBack) {
    SetGroup(0, {13});
    // The dialog number says the icon comes from the bar, but slot 40 lies in a gap and has no
    // group or row. The swap therefore needs a valid source slot as well as the right dialog;
    // otherwise skill 13 would be written to a place that does not exist.
    VUserInterfaceSkill icon = SkillIcon(QuickSlotDialog_cl::kDialogNumber, 40, 11);  // no skill slot
    ASSERT_TRUE(m_quick->OnMoveSkillIcon(&icon, 0));
    EXPECT_EQ(list().GetActiveGroupSkill(0, 0), 11);
    for (int g = 1; g < 6; ++g) EXPECT_EQ(Group(g), (Ids4{0, 0, 0, 0})) << g;
}

// ---- Item drops and removal

TEST_F(QuickSlotIcons, ItemDropsSendTheFourIdsOrAreRefused) {
    struct Case {
        const char* name;
        std::array<std::uint32_t, 4> before;
        int dialog, sourceSlot;
        std::uint32_t item;
        int target;
        bool taken;
        std::string sent;  // empty: nothing
    };
    // Item slot 41 is position 0. Moving the potion from 41 to 43 exchanges positions 0 and 2,
    // giving elixir, 0, potion, 0; moving it to the empty 44 leaves only position 3 filled. A drop
    // from the inventory changes just the target, and dropping the same item on its own slot still
    // sends the list.
    const Case cases[] = {
        {"from the inventory", {0, kElixir, 0, 0}, 0, 5, kPotion, 41, true, Items({kPotion, kElixir, 0, 0})},
        {"inventory onto its own slot", {kPotion, 0, 0, 0}, 0, 5, kPotion, 41, true, Items({kPotion, 0, 0, 0})},
        {"bar to bar swaps", {kPotion, 0, kElixir, 0}, 4, 41, kPotion, 43, true, Items({kElixir, 0, kPotion, 0})},
        {"bar to an empty slot", {kPotion, 0, 0, 0}, 4, 41, kPotion, 44, true, Items({0, 0, 0, kPotion})},
        {"same bar slot", {kPotion, 0, 0, 0}, 4, 41, kPotion, 41, false, ""},
        {"equip kind not 200", {0, 0, 0, 0}, 0, 5, kSword, 42, false, ""},
        {"not an item slot", {0, 0, 0, 0}, 0, 5, kPotion, 40, false, ""},
        // Another window holding the item: the target gets it and nothing
        // else moves (slot 41 keeps its item).
        {"another window", {kElixir, 0, 0, 0}, 7, 3, kPotion, 42, true, Items({kElixir, kPotion, 0, 0})},
    };
    for (const Case& c : cases) {
        SetItems(c.before);
        VUserInterfaceItem icon = ItemIcon(c.dialog, c.sourceSlot, c.item);
        EXPECT_EQ(m_quick->OnMoveItemIcon(&icon, c.target), c.taken) << c.name;
        const auto sent = Sent();
        if (c.sent.empty()) {
            EXPECT_TRUE(sent.empty()) << c.name;
        } else {
            EXPECT_EQ(sent, std::vector<std::string>{c.sent}) << c.name;
        }
        // The request holds the new order while the list keeps the old one. Position 0 is compared
        // because most accepted cases would have changed it.
        EXPECT_EQ(list().GetItemQuickSlotId(0), c.before[0]) << c.name << ": the bar waits for the answer";
    }
    VUserInterfaceItem empty;
    EXPECT_FALSE(m_quick->OnMoveItemIcon(&empty, 41)) << "no item data";
    EXPECT_FALSE(m_quick->OnMoveItemIcon(nullptr, 41));
}

TEST_F(QuickSlotIcons, RemovingAnItemAlsoDropsItemsTheBagNoLongerHolds) {
    SetItems({kPotion, kElixir, kPotion, 0});
    // Only the potion is in the bag. Removing slot 41 then also empties slot 42, whose elixir has
    // run out, but keeps the second potion in slot 43: removal goes by slot, not by item id.
    PutInBag(kPotion, 0, 3);  // the elixir is used up
    ASSERT_TRUE(m_quick->OnDeleteIcon(41, 1));
    EXPECT_EQ(Sent(), std::vector<std::string>{Items({0, 0, kPotion, 0})});
}

// ---- Gesture drops and removal

TEST_F(QuickSlotIcons, GestureDropsSwapByTheSlotNumberAndTheTestClientSendsNothing) {
    struct Case {
        const char* name;
        int dialog, sourceSlot;
        std::uint32_t gesture;
        int target;
        bool testClient;
        std::array<std::uint32_t, 6> after;
    };
    // Positions are the slot number minus 31. A source number of 2 is outside the bar's range, so
    // gesture 7 is simply added at position 2. From 31 to 32 the empty target swaps back, giving
    // 0, 5. From number 32 onto 31, gesture 7 takes position 0 and the old gesture 5 goes to
    // position 1.
    const Case cases[] = {
        {"from the skill window", 3, 2, 7, 33, false, {5, 0, 7, 0, 0, 0}},
        {"bar slot 31 onto 32", 4, 31, 5, 32, false, {0, 5, 0, 0, 0, 0}},
        // The slot number alone counts: an icon of window 3 numbered 32
        // swaps like a bar icon.
        {"slot number 32 of another window", 3, 32, 7, 31, false, {7, 5, 0, 0, 0, 0}},
        {"test client", 4, 31, 5, 32, true, {0, 5, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The slots are set up again for each case because the test client writes its result
        // straight into them.
        list().m_SocialSlots[0] = 5;
        std::fill(std::begin(list().m_SocialSlots) + 1, std::end(list().m_SocialSlots), 0);
        CGeneral::GetInstance().m_iTestClient = c.testClient ? 1 : 0;
        UiMovie::ClearJournal();
        VUserInterfaceSocial icon = GestureIcon(c.dialog, c.sourceSlot, c.gesture);
        ASSERT_TRUE(m_quick->OnMoveSocialIcon(&icon, c.target)) << c.name;
        const auto sent = Sent();
        // The two modes are opposites. The test client has no answer to wait for, so it changes
        // the slots and redraws at once without a request; the normal client sends the list and
        // leaves the slots alone.
        if (c.testClient) {
            EXPECT_TRUE(sent.empty()) << c.name;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(static_cast<std::uint32_t>(list().m_SocialSlots[i]), c.after[i]) << c.name << i;
            EXPECT_FALSE(Calls("HotKeyInit").empty()) << c.name << ": redrawn at once";
        } else {
            EXPECT_EQ(sent, std::vector<std::string>{Gestures(c.after)}) << c.name;
            EXPECT_EQ(list().m_SocialSlots[0], 5) << c.name << ": the bar waits for the answer";
        }
    }
    VUserInterfaceSocial icon = GestureIcon(3, 0, 5);
    // Slot 37 is the first number past the six gesture slots. The next refusal is for gesture 99,
    // which has no table row.
    EXPECT_FALSE(m_quick->OnMoveSocialIcon(&icon, 37));
    VUserInterfaceSocial unknown = GestureIcon(3, 0, 99);
    EXPECT_FALSE(m_quick->OnMoveSocialIcon(&unknown, 31));
}

TEST_F(QuickSlotIcons, RemovingAGestureSendsTheListInBothModes) {
    // Unlike a drop, a removal is sent in the test client too. The difference is in the local
    // slots: position 3, slot 34, is emptied at once there, while the normal client still shows
    // gesture 6 until an answer comes.
    for (bool testClient : {false, true}) {
        list().m_SocialSlots[0] = 5;
        list().m_SocialSlots[3] = 6;
        CGeneral::GetInstance().m_iTestClient = testClient ? 1 : 0;
        ASSERT_TRUE(m_quick->OnDeleteIcon(34, 1));
        EXPECT_EQ(Sent(), std::vector<std::string>{Gestures({5, 0, 0, 0, 0, 0})}) << testClient;
        EXPECT_EQ(list().m_SocialSlots[3], testClient ? 0 : 6) << testClient;
    }
}

// ---- Card drops, removal and the deck

TEST_F(QuickSlotIcons, CardDropsMakeWayForTheSameRecordAndTheOnePerDeckType) {
    struct Case {
        const char* name;
        Deck5 before;
        std::uint32_t card;
        int target;
        Deck5 after;
        std::vector<std::uint32_t> unequipped;
    };
    // Target slots count from 26, so 28 is position 2. A second type-7 card placed there clears
    // the first one from position 0. The last case moves the plain card from position 1 to 3
    // although its icon names window 97, slot 0, so the old place is found from the deck itself
    // and not from the icon.
    const Case cases[] = {
        {"onto an empty slot", {kCardA, 0, 0, 0, 0}, kCardPlain, 27, {kCardA, kCardPlain, 0, 0, 0}, {}},
        {"replacing a card", {kCardA, kCardPlain, 0, 0, 0}, kCardType7, 27, {kCardA, kCardType7, 0, 0, 0}, {kCardPlain}},
        // The same record on the target slot: the slot empties and both
        // cards show unequipped.
        {"same record on the target", {kCardA, 0, 0, 0, 0}, kCardSameRecord, 26, {0, 0, 0, 0, 0},
         {kCardA, kCardSameRecord}},
        {"same record elsewhere", {0, 0, kCardA, 0, 0}, kCardSameRecord, 26, {kCardSameRecord, 0, 0, 0, 0}, {kCardA}},
        {"a second type-7 card", {kCardType7, 0, 0, 0, 0}, kCardOtherType7, 28, {0, 0, kCardOtherType7, 0, 0},
         {kCardType7}},
        {"moved along the deck", {kCardA, kCardPlain, 0, 0, 0}, kCardPlain, 29, {kCardA, 0, 0, kCardPlain, 0}, {}},
    };
    for (const Case& c : cases) {
        SetDeck(c.before);
        // The book's counter keeps running across the cases, so each one is measured against its
        // value just before the drop. Exactly one refresh is expected, even when two cards change.
        const int refreshes = m_book->GetDeckSlotRefreshCount();
        VUserInterfaceCard icon = CardIcon(97, 0, c.card);
        ASSERT_TRUE(m_quick->OnMoveAkashicIcon(&icon, c.target)) << c.name;
        EXPECT_EQ(Deck(), c.after) << c.name;
        for (std::uint32_t card : c.unequipped) EXPECT_FALSE(m_book->IsCardEquipped(card)) << c.name << card;
        // Worked out from the expected deck because a successful drop does not guarantee a placed
        // card: with the same record on the target, the new card ends up outside the deck too.
        const bool placed = std::find(c.after.begin(), c.after.end(), c.card) != c.after.end();
        EXPECT_EQ(m_book->IsCardEquipped(c.card), placed) << c.name;
        EXPECT_EQ(m_book->GetDeckSlotRefreshCount(), refreshes + 1) << c.name;
        // The deck has already changed locally when the request is read, in contrast to items and
        // gestures, whose slots keep the old contents after sending.
        EXPECT_EQ(Sent(), std::vector<std::string>{CardPages({{0, c.after}})}) << c.name;
    }
}

TEST_F(QuickSlotIcons, CardEditsThatChangeNoPageSendNothing) {
    SetDeck({kCardA, kCardPlain, 0, 0, 0});
    // A bar card let go over its own slot stays where it is.
    VUserInterfaceCard icon = CardIcon(4, 27, kCardPlain);
    // The bar's own slot has to be recognised before the same-record rule applies. That rule would
    // find the card's own record on the target, empty slot 27 and unequip the card.
    EXPECT_FALSE(m_quick->OnMoveAkashicIcon(&icon, 27));
    EXPECT_EQ(Deck(), (Deck5{kCardA, kCardPlain, 0, 0, 0}));
    EXPECT_TRUE(m_book->IsCardEquipped(kCardPlain));
    // An empty slot removed: the page is unchanged.
    EXPECT_TRUE(m_quick->OnDeleteIcon(29, 1));
    EXPECT_EQ(Deck(), (Deck5{kCardA, kCardPlain, 0, 0, 0}));
    EXPECT_TRUE(Sent().empty());
    // Only the changed page of two goes out.
    AkashicQuickSlotPage* second = list().FindItemQuickSlotPage(1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(m_quick->OnDeleteIcon(26, 1));
    // Clearing slot 26 empties position 0 of page 0. The second page exists but its two copies
    // still agree, so the count in the request is 1.
    EXPECT_EQ(Sent(), std::vector<std::string>{CardPages({{0, {0, kCardPlain, 0, 0, 0}}})});
    VUserInterfaceCard unknown = CardIcon(97, 0, 999);
    EXPECT_FALSE(m_quick->OnMoveAkashicIcon(&unknown, 26));
    EXPECT_FALSE(m_quick->OnMoveAkashicIcon(&icon, 31));
}

TEST_F(QuickSlotIcons, TheTestClientWritesTheDeckAtOnceAndSendsNothing) {
    SetDeck({kCardA, 0, 0, 0, 0});
    CGeneral::GetInstance().m_iTestClient = 1;
    VUserInterfaceCard icon = CardIcon(97, 0, kCardPlain);
    // A card drop in test client mode still goes through the local change, slot 28 being position
    // 2; only the request is left out.
    ASSERT_TRUE(m_quick->OnMoveAkashicIcon(&icon, 28));
    EXPECT_EQ(Deck(), (Deck5{kCardA, 0, kCardPlain, 0, 0}));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(QuickSlotIcons, CardRemovalIsRefusedInRestrictedPlacesAndInTheLiberateMode) {
    struct Case {
        const char* name;
        int mazeKind;  // -1: a district
        std::int32_t cardEdit;
        bool liberateOpen;
        bool removed;
    };
    // The mazeKind and cardEdit columns show two ways past the maze restriction: a town maze, kind
    // 6, or a nonzero card edit value of the player. For the liberate case the removed column is
    // not used, because its result depends on how the card is taken off.
    const Case cases[] = {
        {"district", -1, 0, false, true},
        {"town maze", 6, 0, false, true},
        {"maze", 3, 0, false, false},
        {"maze with card edits", 3, 1, false, true},
        {"book open in liberate mode", -1, 0, true, false},
    };
    for (const Case& c : cases) {
        for (bool doubleClick : {false, true}) {
            // Both ways of removal start from the full deck, since a successful first one has
            // already taken the plain card out.
            SetDeck({kCardA, kCardPlain, 0, 0, 0});
            g_bInMaze = 0;
            if (c.mazeKind >= 0) EnterMaze(c.mazeKind);
            player().SetCardEditValue(c.cardEdit);
            if (c.liberateOpen) m_book->Open(nullptr);
            else m_book->Close();
            m_book->SetLiberateMode(c.liberateOpen);  // opening the book ends the mode
            const bool result = doubleClick ? m_quick->OnDoubleClickIcon(27) : m_quick->OnDeleteIcon(27, 1);
            // Dragging off ignores the liberate mode; the double click heeds it.
            const bool expected = c.liberateOpen ? !doubleClick : c.removed;
            EXPECT_EQ(result, expected) << c.name << doubleClick;
            const Deck5 deck = expected ? Deck5{kCardA, 0, 0, 0, 0} : Deck5{kCardA, kCardPlain, 0, 0, 0};
            EXPECT_EQ(Deck(), deck) << c.name << doubleClick;
            // A refusal must be complete: no request, the deck as before and the card still marked
            // as equipped in the book.
            EXPECT_EQ(Sent().size(), expected ? 1u : 0u) << c.name << doubleClick;
            EXPECT_EQ(m_book->IsCardEquipped(kCardPlain), !expected) << c.name << doubleClick;
        }
    }
}

TEST_F(QuickSlotIcons, ClearingTheDeckUnequipsEveryCardAndSendsThePage) {
    SetDeck({kCardA, 0, kCardPlain, 0, 0});
    // Two cards leave the deck but a single request follows, so the page is compared and sent once
    // after the last slot is empty, not card by card.
    m_quick->ClearCardDeck();
    EXPECT_EQ(Deck(), (Deck5{0, 0, 0, 0, 0}));
    EXPECT_FALSE(m_book->IsCardEquipped(kCardA));
    EXPECT_FALSE(m_book->IsCardEquipped(kCardPlain));
    EXPECT_EQ(Sent(), std::vector<std::string>{CardPages({{0, {0, 0, 0, 0, 0}}})});
}

// The card book's requests on the wire: a multi-liberation sends each card
// once, the popup's confirmation one id, and closing the book one page-name
// request with every renamed page and then the page in use.
TEST_F(QuickSlotIcons, TheCardBookSendsLiberationsAndItsPageChangesOnClose) {
    m_book->Open(nullptr);
    // Position 0 is given twice on purpose. The request counts 2 cards: 901, which is 0x385 and
    // goes out as 85 03 00 00, and 905, which is 0x389.
    m_book->LiberateListPositions({0, 4, 0});
    EXPECT_EQ(Sent(), std::vector<std::string>{"18 15 | 02 85 03 00 00 89 03 00 00"});
    m_book->OpenLiberationPopup(kCardType7, kCardType7);
    m_book->ConfirmLiberation();
    EXPECT_EQ(Sent(), std::vector<std::string>{"18 15 | 01 87 03 00 00"});
    // The second page has to exist before it can be renamed. A rename goes to the page in use,
    // which is why the current page is changed between the two names.
    list().CreateAkashicPage(1);
    m_book->ChangeAkashicPageName(L"Ab");
    m_book->SetCurrentDeckPage(1);
    m_book->ChangeAkashicPageName(L"C");
    m_book->Close();
    // Each renamed page appears with its number, a length in bytes and the UTF-16 text: page 0
    // with 04 00 for the two letters of "Ab", page 1 with 02 00 for "C". The second request
    // follows because the page in use is no longer the one from before.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"06 55 | 01 02 00 04 00 41 00 62 00 01 02 00 43 00", "06 54 | 01 01"}));
    // Closing has to use up the pending names and take page 1 as the new starting point; otherwise
    // this second round would send both requests again.
    m_book->Open(nullptr);
    m_book->Close();
    EXPECT_TRUE(Sent().empty()) << "nothing renamed, the page in use kept";
}

// ---- Right click and the menu

TEST_F(QuickSlotIcons, TheRightClickMenuOpensOutsideMazesAndInTownMazesOnly) {
    struct Case {
        const char* name;
        int mazeKind;  // -1: a district
        bool opens;
    };
    for (const Case& c : {Case{"district", -1, true}, Case{"town maze", 6, true}, Case{"maze", 3, false}}) {
        SetGroup(1, {12, 0, 11});
        g_bInMaze = 0;
        if (c.mazeKind >= 0) EnterMaze(c.mazeKind);
        // An earlier case leaves the menu open. Without this reset the maze case would read that
        // old state and seem to have opened it.
        m_panel->SetRightMenuOpened(false);
        UiMovie::ClearJournal();
        const bool result = m_quick->OnRClickIcon(13);
        EXPECT_EQ(m_panel->IsRightMenuOpened(), c.opens) << c.name;
        // The expected label comes from the same text lookup the client has, so the test depends
        // on the menu number 31137 and not on the wording.
        const std::wstring text = GetUITextW(31137);
        const std::string expectedOpen = "RightMenuOpen(L\"" + std::string(text.begin(), text.end()) + "\", 31137, true)";
        const std::vector<std::string> menu =
            c.opens ? std::vector<std::string>{"RightMenuType(1)", expectedOpen} : std::vector<std::string>{};
        EXPECT_EQ(CallsOn("IconManager"), menu) << c.name;
        if (!c.opens) EXPECT_FALSE(result) << c.name;
    }
    g_bInMaze = 0;
    // Slot 14 is group 2, row 2, which has no skill, and 99 is outside the slot table. The maze
    // flag is cleared first so that the maze is not what refuses them.
    EXPECT_FALSE(m_quick->OnRClickIcon(14)) << "an empty slot";
    EXPECT_FALSE(m_quick->OnRClickIcon(99));
}

TEST_F(QuickSlotIcons, TheMenuChoiceEmptiesTheSlot) {
    SetGroup(1, {12, 0, 11});
    // An unknown menu number answers true but touches nothing. The return value alone therefore
    // does not tell whether a skill was removed.
    EXPECT_TRUE(m_quick->OnRightMenuClick(13, 4242)) << "another menu";
    EXPECT_EQ(list().GetActiveGroupSkill(1, 2), 11);
    ASSERT_TRUE(m_quick->OnRightMenuClick(13, 31137));
    EXPECT_EQ(Group(1), (Ids4{12, 0, 0, 0}));
    EXPECT_EQ(list().FindSkillPage(0)->groupChanged[1], 1);
    // The same choice on the slot it has just emptied answers false, so repeating it is harmless
    // but visible to the caller.
    EXPECT_FALSE(m_quick->OnRightMenuClick(13, 31137)) << "now empty";

    list().m_SocialSlots[2] = 6;
    // The menu also serves gesture slots: 33 is position 2, and the choice leads to the same
    // full-list request as dragging the gesture off.
    ASSERT_TRUE(m_quick->OnRightMenuClick(33, 31137));
    EXPECT_EQ(Sent(), std::vector<std::string>{Gestures({0, 0, 0, 0, 0, 0})});
}

// ---- Hover and the drag icons

TEST_F(QuickSlotIcons, HoverShowsTheSlotsTooltipAndLeavingHidesIt) {
    ToolTip_cl tooltip;
    EXPECT_FALSE(m_quick->OnOverSlot(0)) << "no tooltip owner";
    // The bar only keeps a pointer to this local object. It has to be taken back at the end of the
    // test, because the bar lives on into TearDown.
    m_quick->SetToolTip(&tooltip);
    SetGroup(0, {11});
    ClassFormSkillSet* set = list().GetSkillSet(list().GetCurrentSkillSet());
    ASSERT_NE(set, nullptr);
    set->divide[0] = SkillSlotRecord{.level = 1, .skillId = 11};
    EXPECT_FALSE(m_quick->OnOverSlot(1)) << "an empty slot";
    EXPECT_TRUE(m_quick->OnOverSlot(0));
    // Without the in-game panel's value the skill frame is built but not
    // shown: the tooltip stays in state 0.
    EXPECT_EQ(tooltip.GetState(), ToolTip_cl::eTooltipState_None);
    // The bar's own flag is set although the tooltip itself stays in state 0, so the flag records
    // that the bar handled the hover, not that a frame is visible.
    EXPECT_TRUE(m_quick->GetState() & eDialogState_ToolTipShown);
    EXPECT_TRUE(m_quick->OnOutSlot(0));
    EXPECT_FALSE(m_quick->GetState() & eDialogState_ToolTipShown);
    EXPECT_EQ(tooltip.GetState(), ToolTip_cl::eTooltipState_None);

    SetItems({kPotion, 0, 0, 0});
    EXPECT_FALSE(m_quick->OnOverSlot(41)) << "an item tooltip answers false";
    EXPECT_EQ(tooltip.GetState(), ToolTip_cl::eTooltipState_None) << "nor is the item tooltip without the value";
    SetDeck({kCardA, 0, 0, 0, 0});
    EXPECT_TRUE(m_quick->OnOverSlot(26));
    EXPECT_EQ(tooltip.GetState(), ToolTip_cl::eTooltipState_None) << "the card frame is not shown either";
    EXPECT_FALSE(m_quick->OnOverSlot(31));
    m_quick->SetToolTip(nullptr);
}

TEST_F(QuickSlotIcons, DragIconsCarryTheBarsNumbersAndAreReused) {
    SetGroup(1, {0, 0, 12});
    VUserInterfaceSkill* skill = m_quick->GetSlotSkill(13);
    ASSERT_NE(skill, nullptr);
    // List index 4 is the dialog number of the bar that the item and card drops use for a drag
    // along the bar; together with slot 13 it lets a later drop find the source.
    EXPECT_EQ(skill->GetListIndex(), 4);
    EXPECT_EQ(skill->GetSlotIndex(), 13);
    EXPECT_EQ(skill->GetSkillId(), 12u);
    EXPECT_EQ(skill->GetName(), L"Pierce");
    EXPECT_EQ(m_quick->GetSlotSkill(1), nullptr);
    SetGroup(0, {11});
    // The pointer obtained for slot 13 now describes slot 0. Read what you need from a drag icon
    // before asking for the next one of the same kind.
    EXPECT_EQ(m_quick->GetSlotSkill(0), skill) << "one widget, reused";

    SetDeck({0, 0, kCardPlain, 0, 0});
    VUserInterfaceCard* card = m_quick->GetSlotCard(28);
    ASSERT_NE(card, nullptr);
    // Card 28 is position 28 - 26 = 2 of the deck. The owner index is this position within the
    // kind, unlike the skill icon's slot index, which is the bar number.
    EXPECT_EQ(card->GetOwnerIndex(), 2);
    EXPECT_EQ(card->GetUniqueId(), kCardPlain);
    EXPECT_EQ(m_quick->GetSlotCard(26), nullptr);

    list().m_SocialSlots[1] = 6;
    VUserInterfaceSocial* social = m_quick->GetSocialIcon(32);
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->GetOwnerIndex(), 1);
    EXPECT_EQ(social->GetGestureId(), 6u);

    SetItems({0, kPotion, 0, 0});
    // The item slot stores only an id. The widget needs the real stack from the bag, so it exists
    // only once the bag holds the item, and its count of 4 is the bag's.
    EXPECT_EQ(m_quick->GetSlotItem(42), nullptr) << "the bag holds none";
    PutInBag(kPotion, 1, 4);
    VUserInterfaceItem* item = m_quick->GetSlotItem(42);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCount(), 4);
    EXPECT_EQ(item->GetOwnerIndex(), 1);

    // A bar icon dropped back on the bar swaps the two slots.
    SetItems({kElixir, kPotion, 0, 0});
    // The icon was built for slot 42, position 1, and is dropped on 41, position 0. The potion and
    // the elixir change places in the request.
    ASSERT_TRUE(m_quick->OnMoveItemIcon(item, 41));
    EXPECT_EQ(Sent(), std::vector<std::string>{Items({kPotion, kElixir, 0, 0})});
    m_quick->Destroy();
}

// ---- The page drop-downs

TEST_F(QuickSlotIcons, PageDropDownsSendOnlyRealPageChanges) {
    struct Case {
        const char* name;
        bool cards;
        int page;
        int arena;
        std::string sent;
    };
    // The first field byte tells skill pages, 00, from card pages, 01, and the second is the page.
    // Since the page travels in one byte, 256 cut down to that size would turn into 0, so the
    // range has to be checked on the full number.
    const Case cases[] = {
        {"skill page 1", false, 1, 0, "06 54 | 00 01"},
        {"card page 1", true, 1, 0, "06 54 | 01 01"},
        {"the current skill page", false, 0, 0, ""},
        {"the current card page", true, 0, 0, ""},
        {"negative", false, -1, 0, ""},
        {"beyond tb_Common", false, 3, 0, ""},
        {"beyond tb_Common (cards)", true, 3, 0, ""},
        {"far beyond", false, 256, 0, ""},
        {"arena matching", false, 1, 1, ""},
    };
    for (const Case& c : cases) {
        CBattleArenaManager::GetInstance().SetMatchingState(c.arena);
        // No answer is played here, so the current page stays 0 through the loop and a request for
        // page 1 counts as a change each time.
        const bool sent = c.cards ? m_quick->RequestAkashicPage(c.page) : m_quick->RequestSkillPage(c.page);
        EXPECT_EQ(sent, !c.sent.empty()) << c.name;
        const auto frames = Sent();
        if (c.sent.empty()) {
            EXPECT_TRUE(frames.empty()) << c.name;
        } else {
            EXPECT_EQ(frames, std::vector<std::string>{c.sent}) << c.name;
        }
    }
    CBattleArenaManager::GetInstance().SetMatchingState(0);
    // Page 2 is within the count but has no record.
    list().ClearSkillPages();
    // Only pages 0 and 1 are created again. Page 2 is below the limit of 3, so its refusal can
    // only come from the missing record.
    list().CreateSkillPage(0);
    list().CreateSkillPage(1);
    EXPECT_FALSE(m_quick->RequestSkillPage(2));
    EXPECT_TRUE(Sent().empty());
}

// The bar's own movie events, run through its callback table as the
// listener runs them once the signature has been checked.
TEST_F(QuickSlotIcons, TheBarsMovieEventsStoreTheButtonAndAskForPages) {
    // Finds the event in the bar's callback table by name, checks that its argument text is valid
    // and calls the function stored there with one movie value. An event missing from the table
    // ends the lambda through the ASSERT before the row is read.
    const auto fire = [&](const char* name, const Scaleform::GFx::Value& arg) {
        const auto table = QuickSlotDialog_cl::CallbackTable();
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const UICallbackEntry& e) { return std::string(e.name) == name; });
        ASSERT_NE(row, table.end()) << name;
        EXPECT_TRUE(IsValidUICallbackSignature(row->args)) << name;
        const VScaleformValueConst args[] = {VScaleformValueConst(arg)};
        VOnExternalInterfaceCall call(&VOnExternalInterfaceCall::OnExternalInterfaceCallback, m_movie, name, args, 1);
        EXPECT_EQ(row->thunk(m_quick, *row, &call), nullptr) << name;
    };
    fire("onClickBtnDec", Scaleform::GFx::Value(true));
    EXPECT_TRUE(m_quick->GetDecButtonState());
    EXPECT_TRUE(Sent().empty());
    fire("onClickBtnDec", Scaleform::GFx::Value(false));
    EXPECT_FALSE(m_quick->GetDecButtonState());
    // Page numbers reach the bar as floating-point movie values and have to become whole page
    // numbers before they are compared and sent.
    fire("onChangeQuickSlotSkillPage", Scaleform::GFx::Value(1.0));
    fire("onChangeQuickSlotAkashicPage", Scaleform::GFx::Value(1.0));
    // Page 0 is still the current one because no answer has come, so this third event adds no
    // request and two are expected.
    fire("onChangeQuickSlotSkillPage", Scaleform::GFx::Value(0.0));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"06 54 | 00 01", "06 54 | 01 01"}));
}

// ---- Item, card and group drawing

TEST_F(QuickSlotIcons, ItemSlotsDrawTheirIconCountAndCoolDownAndEmptyAtCountZero) {
    TB_ITEM potion = ItemRow(kPotion, 1);
    potion.scriptId = 31;   // item script
    potion.coolDownGroup = 12;   // cool-down group
    TB_ITEM elixir = ItemRow(kElixir, 1);
    elixir.scriptId = 32;
    qmtest::LoadTableRows<TB_ITEM>({potion, elixir});
    TB_ITEM_SCRIPT potionScript{};
    potionScript.key = 31;
    potionScript.iconName = L"Icon/Item/Potion";
    TB_ITEM_SCRIPT elixirScript{};
    elixirScript.key = 32;
    elixirScript.iconName = L"Icon/Item/Elixir";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({potionScript, elixirScript});
    CItemCoolTimeManager::GetInstance().Clear();
    // Group 12 belongs to the potion only. Of the two times given, the sweep is expected to start
    // with 1500 and a third argument of 0; the elixir has no group set, so it starts none.
    CItemCoolTimeManager::GetInstance().SetCoolTime(12, 3000, 1500);
    SetItems({kPotion, kElixir, 0, 0});
    PutInBag(kPotion, 0, 3);
    m_quick->RefreshItemSlots(false);
    const auto calls = CallsOn("QuickSlot");
    const auto has = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(has("HotKeyInit(41, L\"Icon/Item/Potion.png\")"));
    EXPECT_TRUE(has("HotKeyCoolStart(41, 1500, 0)"));
    EXPECT_TRUE(has("HotKeySetCount(41, 3)"));
    // The elixir is used up: its slot empties in the skill list too.
    EXPECT_TRUE(has("HotKeySetCount(42, 0)"));
    // A count of zero does more than draw: the id is removed from the list at position 1, while
    // the potion at position 0, with 3 in the bag, stays.
    EXPECT_EQ(list().GetItemQuickSlotId(1), 0u);
    EXPECT_EQ(list().GetItemQuickSlotId(0), kPotion);

    // Unchanged items redraw only their counts unless cool-downs are asked.
    UiMovie::ClearJournal();
    // The second pass compares the ids with those already drawn. Only the count is sent again,
    // since it can change while the item stays the same; passing true asks for the running
    // cool-down as well.
    m_quick->RefreshItemSlots(false);
    EXPECT_TRUE(CallsStarting("HotKeyInit(41").empty());
    EXPECT_TRUE(Calls("HotKeyCoolStart").empty());
    EXPECT_EQ(CallsStarting("HotKeySetCount(41").size(), 1u);
    m_quick->RefreshItemSlots(true);
    EXPECT_EQ(Calls("HotKeyCoolStart").size(), 1u);
    // The fixture does not reset this manager, so a running group 12 would otherwise still be
    // there for later tests.
    CItemCoolTimeManager::GetInstance().Clear();
}

// The EX-skill display of a buff, by what the player owns.
TEST_F(QuickSlotIcons, TheExSkillDisplayNeedsAnExSkillOfALearntDivide) {
    constexpr std::uint32_t kBurst = 21, kClassEx = 15000211;  // class 1's own EX skill
    TB_SKILL_SCRIPT script = ScriptRow(4, L"Burst");
    script.markedText = L"Soul Burst";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = kBurst, .divide = 300, .script = 4})});
    // The buff leads to the display through ownerSkillId: skill, then its script row for the icon
    // and the marked text. The 15000 of the buff arrives unchanged as the second argument of the
    // call.
    auto buffOf = [](std::uint32_t skill) {
        TB_BUFF b{};
        b.key = 90;
        b.effectKind = 33;
        b.effectValueMs = 15000;
        b.ownerSkillId = skill;
        return b;
    };
    struct Case {
        const char* name;
        bool withBuff;
        std::uint32_t buffSkill;
        bool exListed;
        std::uint8_t level;
        bool classEx;
        std::string call;
    };
    const std::string none = "SetExSkillState(0, 0, L\"\", L\"\")";
    const std::string owned = "SetExSkillState(1, 15000, L\"Soul Burst\", L\"Burst.png\")";
    // The first argument is the state: 0 clears the display, 1 stands for an owned EX skill, and 2
    // is expected when the class's own EX skill is present too.
    const std::vector<Case> cases = {
        {"NoBuffClears", false, kBurst, true, 1, false, none},
        {"OwnedExSkill", true, kBurst, true, 1, false, owned},
        {"ClassExSkillLearntGivesTwo", true, kBurst, true, 1, true,
         "SetExSkillState(2, 15000, L\"Soul Burst\", L\"Burst.png\")"},
        {"SkillNotInTheExList", true, kBurst, false, 1, false, none},
        {"DivideNotLearnt", true, kBurst, true, 0, false, none},
        {"SkillWithoutARow", true, 99, true, 1, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the skill sets and the EX list before building new sets, so that a level or an EX
        // entry from the previous case cannot make the next one pass. The set pointer is fetched
        // only after this.
        list().Clear();
        list().ClearExSkills();
        list().CreateSkillSets();
        ClassFormSkillSet* set = list().GetSkillSet(list().GetCurrentSkillSet());
        ASSERT_NE(set, nullptr);
        set->divide[0].skillId = kBurst;
        // Level 0 keeps the skill id in the set but counts as not learnt, which is the only
        // difference between the owned case and DivideNotLearnt.
        set->divide[0].level = c.level;
        if (c.classEx) set->divide[1].skillId = kClassEx;
        if (c.exListed) list().AddExSkill(c.buffSkill);
        qmtest::LoadTableRows<TB_BUFF>({buffOf(c.buffSkill)});
        UiMovie::ClearJournal();
        // Looked up after the table has been loaded for this case, so the pointer belongs to the
        // current rows.
        const TB_BUFF* buff = CTableManager::FindBuff(90);
        ASSERT_NE(buff, nullptr);
        m_quick->SetExSkillState(c.withBuff ? buff : nullptr);
        EXPECT_EQ(Calls("SetExSkillState"), std::vector<std::string>{c.call});
    }
    list().ClearExSkills();
    qmtest::LoadTableRows<TB_BUFF>({});
}

TEST_F(QuickSlotIcons, ItemLocksAndUseCountsReachEveryItemSlotAndGroup) {
    // The four item slots are empty in this test, and each still gets state 3: the lock does not
    // depend on what a slot holds.
    m_quick->SetItemSlotsUsable(false);
    EXPECT_EQ(Calls("SetHotKeyState"), (std::vector<std::string>{"SetHotKeyState(41, 3)", "SetHotKeyState(42, 3)",
                                                                  "SetHotKeyState(43, 3)", "SetHotKeyState(44, 3)"}));
    UiMovie::ClearJournal();
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 11, .divide = 500, .script = 1})});
    SetGroup(5, {11});
    // The count is addressed by the skill's divide value, 500, and not by its id, 11. The skill is
    // in row 0 of group 5, so the count appears on slot 5.
    m_quick->SetSkillUseCount(500, 2);
    EXPECT_EQ(Calls("HotKeySetCount"), std::vector<std::string>{"HotKeySetCount(5, 2)"});
    UiMovie::ClearJournal();
    // The argument is a position in the deck, 0 to 4. The values 5 and -1 fall on either side and
    // do nothing; 4 becomes slot 26 + 4 = 30.
    m_quick->PlayCardSlotEffect(5);
    m_quick->PlayCardSlotEffect(-1);
    m_quick->PlayCardSlotEffect(4);
    EXPECT_EQ(Calls("SlotEffectStart"), std::vector<std::string>{"SlotEffectStart(30)"});
}

TEST_F(QuickSlotIcons, TheFullRedrawDrawsCardsWithTheirFlagsAndTakesThePanelsTooltip) {
    TB_AKASHIC_RECORDS special = CardRow(kCardPlain, 70, 3);
    special.specialFlag = 1;   // special
    special.rank = 2;  // rank
    special.rarity = 4;  // rarity
    special.hidden = 1;  // hidden
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({special});
    // Given to the panel and not to the bar. The full redraw has to fetch it from there, which the
    // comparison with GetToolTip below confirms.
    ToolTip_cl* tooltip = new ToolTip_cl;
    ASSERT_TRUE(m_panel->SetInGameUI(InGameWindowIndex::kToolTip, tooltip));
    SetDeck({0, kCardPlain, 0, 0, 0});
    m_quick->RefreshAllSlots();
    EXPECT_TRUE(m_quick->GetState() & eDialogState_Initialized);
    EXPECT_EQ(m_quick->GetToolTip(), tooltip);
    // The front is compared because a full redraw may draw a card slot more than once. In the
    // expected call the card's special flag, rank, rarity and hidden flag can be followed one by
    // one; an empty slot sends false and zeros.
    const auto contents = CallsStarting("SetCardContents(27");
    ASSERT_FALSE(contents.empty());
    EXPECT_EQ(contents.front(), "SetCardContents(27, true, true, 2, 4, 0, true)");
    EXPECT_EQ(CallsStarting("SetCardContents(26").front(), "SetCardContents(26, false, false, 0, 0, 0, false)");

    // The book's card list follows while it shows it.
    m_book->Open(nullptr);
    // The book must be open on its card list page for the bar to refresh that list. On page 0 the
    // same redraw leaves the counter where it was, so the check below expects no further step.
    m_book->SetShownPage(AkashicRecordBookDialog_cl::kCardListPage);
    const int lists = m_book->GetCardListRefreshCount();
    m_quick->RefreshAkashicSlots();
    EXPECT_EQ(m_book->GetCardListRefreshCount(), lists + 1);
    m_book->SetShownPage(0);
    m_quick->RefreshAkashicSlots();
    EXPECT_EQ(m_book->GetCardListRefreshCount(), lists + 1);
    m_quick->SetToolTip(nullptr);
}

// ---- Side displays

TEST_F(QuickSlotIcons, PageDropDownsShowInDistrictsAndTownMazesOnly) {
    struct Case {
        const char* name;
        int mazeKind;  // -1: a district
        bool visible;
    };
    for (const Case& c : {Case{"district", -1, true}, Case{"town maze", 6, true}, Case{"maze", 3, false},
                          Case{"maze kind 7", 7, false}}) {
        g_bInMaze = 0;
        if (c.mazeKind >= 0) EnterMaze(c.mazeKind);
        UiMovie::ClearJournal();
        m_quick->SetQuickSlotPageList();
        // The visibility call is expected in each case, also when it says false, so drop-downs
        // left from a district disappear in a maze. The two lists follow only when they are
        // visible.
        EXPECT_EQ(CallsStarting("SetVisibleQuickSlotPageDropdownMenu("),
                  std::vector<std::string>{std::string("SetVisibleQuickSlotPageDropdownMenu(") +
                                           (c.visible ? "true" : "false") + ")"})
            << c.name;
        EXPECT_EQ(CallsStarting("SetQuickSlotSkillPageList(").size(), c.visible ? 1u : 0u) << c.name;
        EXPECT_EQ(CallsStarting("SetQuickSlotAkashicPageList(").size(), c.visible ? 1u : 0u) << c.name;
    }
}

TEST_F(QuickSlotIcons, ThePanelsResetPassEmptiesThePassiveIcons) {
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 11, .coolMs = 5000, .script = 1})});
    m_quick->AddPassive(11, 5000);
    ASSERT_TRUE(m_quick->HasPassive(11));
    UiMovie::ClearJournal();
    // The reset is started on the panel and has to reach the bar. It clears the icons in a single
    // call on the separate OnPassive value, not with one removal for each skill.
    m_panel->ResetDialogContents();
    EXPECT_FALSE(m_quick->HasPassive(11));
    EXPECT_EQ(CallsOn("OnPassive"), std::vector<std::string>{"ClearPassive()"});
}

TEST_F(QuickSlotIcons, TheHelperSlotShowsTheNextSummonAndTheRecallButton) {
    TB_HELPER fox{};
    fox.key = 3;
    fox.iconName = L"Icon/Helper/Fox";
    TB_HELPER owl{};
    owl.key = 4;
    owl.iconName = L"Icon/Helper/Owl";
    // Both names refer to the same controller, so the summon order, the helper state and the list
    // of summoned helpers set below belong to one object.
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    CHelperDatacontroller& manager = CCommunityManager::GetInstance().GetHelperDatacontroller();
    // The key text is read from the current options, so the expected call holds whatever key is
    // bound.
    const std::string summonKey = [] {
        const std::wstring w = COptionManager::GetInstance().GetKeyText(CKeyOption::SupporterQuick);
        return std::string(w.begin(), w.end());
    }();
    struct Case {
        const char* name;
        std::vector<CHelperDatacontroller::SummonOrderEntry> order;
        int helperState;
        bool ownHelperOut;
        std::vector<std::string> expected;  // the calls before the recall key's
    };
    // In the first case the fox is already out, so the owl is offered, but the 2500 comes from the
    // fox's entry. With helper state 3 nothing is offered even though the fox is not marked as
    // out.
    const Case cases[] = {
        {"the second helper is next", {{&fox, true, 2500}, {&owl, false, 0}}, 0, false,
         {"ShowHelperSummonInfo(true)", "SetHelperSummonInfo(L\"Icon/Helper/Owl.png\", L\"" + summonKey + "\")",
          "HelperCoolTimeStart(10000, 2500)", "ShowHelperRecallBtn(false)"}},
        {"a summon under way", {{&fox, false, 0}}, 3, true,
         {"ShowHelperSummonInfo(false)", "ShowHelperRecallBtn(true)"}},
        {"every helper out", {{&fox, true, 0}}, 1, true,
         {"ShowHelperSummonInfo(false)", "ShowHelperRecallBtn(true)"}},
        {"no helpers", {}, 0, false, {"ShowHelperSummonInfo(false)", "ShowHelperRecallBtn(false)"}},
    };
    for (const Case& c : cases) {
        helpers.SetSummonOrder(c.order);
        manager.SetHelperState(c.helperState);
        manager.ClearSummonedHelpers();
        // This helper belongs to another player and is there in each case. The recall button must
        // still stay hidden in the first and last case, which shows that the owner id is compared
        // with the player's.
        manager.AddSummonedHelper(SummonedHelperData{.objectId = 77, .ownerId = 0x12345});  // someone else's
        if (c.ownHelperOut)
            manager.AddSummonedHelper(SummonedHelperData{.objectId = 3, .ownerId = player().GetID()});
        UiMovie::ClearJournal();
        m_quick->ShowHelperSummonInfo();
        std::vector<std::string> calls = CallsOn("QuickSlot");
        ASSERT_FALSE(calls.empty()) << c.name;
        // The recall key's call is always expected last. It is checked by name only and then
        // removed, so that the other calls can be compared as a complete list.
        EXPECT_EQ(calls.back().rfind("SetHelperRecallBtnInfo(", 0), 0u) << c.name;
        calls.pop_back();
        EXPECT_EQ(calls, c.expected) << c.name;
    }
    UiMovie::ClearJournal();
    m_quick->HelperRecallCoolTimeStart(10000, 10000);
    EXPECT_EQ(CallsOn("QuickSlot"), std::vector<std::string>{"HelperRecallCoolTimeStart(10000, 10000)"});
    helpers.SetSummonOrder({});
    manager.SetHelperState(0);
    manager.ClearSummonedHelpers();
}

// ---- The page select against the fight script of the loopback server

TEST_F(QuickSlotIcons, TheFightScriptSendsThePagesAndAnswersThePageSelect) {
    // The handlers are recognised by the lines they log, so the level is lowered to let those
    // lines into the history, and the old level is put back at the end.
    const int logLevel = CDebugLog::GetNormalLogLv();
    CDebugLog::SetNormalLogLv(0);
    const auto logged = [](const std::string& part) {
        const auto& lines = CDebugLog::GetHistory();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // Counts the handler's lines first and then runs the parser until there is one more. An
    // earlier line with the same name therefore does not count, and Update has to be called here
    // because no game loop runs it.
    const auto pumpUntil = [&](const std::string& handler) {
        const auto before = logged(handler);
        return nettest::WaitUntil([&] {
            CPacketParser::GetInstance().Update(0.016f);
            return logged(handler) > before;
        });
    };
    PlayScene scene;
    qmloop::ScriptedCombat::Script script;
    // Page 1 has skills 12 and 13 in group 0 and skill 11 in group 2. The gap at group 1 lets the
    // test see that groups not sent are drawn empty.
    script.skillPages = {{1, {{0, {12, 13, 0, 0}}, {2, {11, 0, 0, 0}}}}};
    qmloop::ScriptedCombat fight(m_server, script);
    fight.Attach();
    ASSERT_TRUE(fight.SendSkillPages());
    ASSERT_TRUE(pumpUntil("receive_eSUB_CMD_SKILL_QUICKSLOT_UPDATE"));
    ASSERT_NE(list().FindSkillPage(1), nullptr);
    EXPECT_EQ(list().FindSkillPage(1)->groups[0][1], 13);
    // Receiving the pages only fills the records. The current page stays 0 until the change itself
    // is answered.
    EXPECT_EQ(list().GetCurrentSkillPage(), 0);

    UiMovie::ClearJournal();
    // This only sends the request. The current page and the active groups are checked after the
    // answer has been handled, because that is where they change.
    ASSERT_TRUE(m_quick->RequestSkillPage(1));
    ASSERT_TRUE(pumpUntil("receive_eSUB_CMD_SKILL_PAGE_CHANGE"));
    EXPECT_EQ(list().GetCurrentSkillPage(), 1);
    EXPECT_EQ(Group(0), (Ids4{12, 13, 0, 0}));
    EXPECT_EQ(Group(2), (Ids4{11, 0, 0, 0}));
    // Group 0 shows the icon of skill 12, its row 0; skill 13 in row 1 gets none of its own. Empty
    // groups are sent an empty name so that an old icon does not stay.
    const auto inits = CallsStarting("HotKeyInit(");
    for (const char* expected : {"HotKeyInit(0, L\"Pierce.png\")", "HotKeyInit(1, L\"\")", "HotKeyInit(2, L\"Slash.png\")",
                                 "HotKeyInit(5, L\"\")"})
        EXPECT_NE(std::find(inits.begin(), inits.end(), expected), inits.end()) << expected;
    const auto lists = CallsStarting("SetQuickSlotSkillPageList(");
    ASSERT_EQ(lists.size(), 1u);
    // The last four characters are ", 1)", so the list's final argument is the page now in use,
    // whatever the page names before it are.
    EXPECT_EQ(lists[0].substr(lists[0].size() - 4), ", 1)");
    const auto journal = fight.GetJournal();
    // The server's own record confirms the exchange from the other side: the pages went out once
    // and one page change arrived, for kind 0 and page 1.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.end()),
              (std::vector<std::string>{"pages sent", "page 0 1"}));
    CDebugLog::SetNormalLogLv(logLevel);
}

}  // namespace

}  // namespace quick_slot_icon_test
