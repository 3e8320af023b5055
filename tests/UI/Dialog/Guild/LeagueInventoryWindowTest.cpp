// The league inventory window against a loopback server: its pages and
// slots by the capacity, the refresh minute on the manual tick, the
// selected-slot tooltip, the move requests read back from the wire under
// each authority set, and the contents, move and cast answers applied.
#include <gtest/gtest.h>

#include <functional>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Framework/ToolTip_cl.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"

namespace league_inventory_window_test {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The local player's id 5 equals its league position in JoinLeague by coincidence of the fixture;
// the two are separate values. In the raw move bytes kLeagueId shows up as 84 03 and kNpc as E1
// 10, so changing either constant means changing the byte lists in
// MoveRecordsCarryTheirElevenFields.
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kMaster = 7;
constexpr std::uint32_t kLeagueId = 900;
constexpr std::uint32_t kNpc = 4321;
// The popup ids the fixture knows: SetUp loads a row for each, CloseBoxes closes them and
// OpenBoxes reports them. A box with an id outside this list would go unnoticed by the checks, so
// a newly tested box has to be added here.
const std::vector<int> kBoxes = {21051, 21052, 21053, 21056, 21058, 52036};

// Serials are what the tests use to tell items apart, since several items share the ids 6001 and
// 6002.
STItemInfo Item(std::int32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = count;
    return item;
}

// Builds a packet the way the server would, by running the record through the shared codec. A
// failed write is recorded as a test failure, but the packet is still returned, so later checks in
// the test may fail as well.
template <class Body>
XPacket Message(std::uint8_t mainCmd, std::uint8_t sub, const Body& body) {
    XPacket m(mainCmd, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, body));
    return m;
}

// Each test drives the real dialog from three sides: movie events through Fire, server messages
// through Deliver, and direct calls on the window. Results are read from the slots, the open
// boxes, the movie journal, the log and the requests sent. SetUp leaves a level 2 league of 100
// slots, with the local player holding both authorities.
class LeagueInventoryTest : public uitest::UIManagerTest {
public:
    // The order matters: the server must listen before the socket connects, the tables must hold
    // their rows before the league and its items are read from them, and the movie container must
    // load before the dialog's own clip does. A failed ASSERT here ends the set-up at that point.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        CLeagueManager::GetInstance().Release();
        // The refresh minute is measured on this clock, so the tests move it by hand and never
        // wait in real time. TearDown has to hand the clock back, or later tests in the same
        // process would see a frozen time.
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(1000);
        // The texts are chosen to be recognisable in results: with row 28248 a wait of 49 seconds
        // becomes the chat line "wait 49", which the refresh tests search for.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(28001, L"Title"),
                                             uitest::TextRow(28002, L"{0} x{1}"), uitest::TextRow(28248, L"wait {0}"),
                                             uitest::TextRow(28252, L"Take out")});
        // The boxes share one title and one body text because the tests tell them apart by id, not
        // by wording.
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 28001;
            row.bodyTextId = 28002;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // These two ids are the item table's whole content. Any other id, such as the 7777 used
        // further down, counts as unknown to the tables.
        TB_ITEM sword{}, potion{};
        sword.key = 6001;
        sword.classifyId = 71;
        potion.key = 6002;
        potion.classifyId = 71;
        qmtest::LoadTableRows<TB_ITEM>({sword, potion});
        TB_ITEM_CLASSIFY kind{};
        kind.key = 71;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        // The capacity follows from the league level: JoinLeague gives level 2, this row gives
        // level 2 its 100 slots, and the window then reports 100. A page holds 48 places (position
        // 53 is place 5 of page 2), so 100 slots unlock two full pages.
        TB_LEAGUE_INFO level{};
        level.key = 2;
        level.level = 2;
        level.inventorySlots = 100;  // the inventory slots of level 2
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({level});

        me.emplace();
        (*me)->SetID(kMe);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
        bags = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(bags, nullptr);
        clip = UiMovie::AddClip(root, "LeagueInvenClip");
        // The tab clips are added before the load event fires, and their names are what TabMember
        // matches at the end of a journal path.
        for (const char* tab : {"page1", "page2", "page3"}) UiMovie::AddClip(clip, tab);
        Fire(movie, "onLoadLeagueInven", {clip});
        // 0x4 allows moves inside the league inventory and deposits, 0x8 allows taking out;
        // AuthoritiesDecideEachMove shows each alone. Tests that don't call JoinLeague again run
        // with both.
        JoinLeague(0x4 | 0x8);
        window->SetNpcID(kNpc);
        // Set-up itself produces journal entries and may send requests; clearing them last lets a
        // test count from zero.
        Clean();
    }
    // The boxes are closed first, while the UI manager still exists, and the base class is torn
    // down last. The league manager, the tables and the clock outlive the fixture, so each is put
    // back here to keep one test's rows and time out of the next.
    void TearDown() override {
        CloseBoxes();
        CLeagueManager::GetInstance().Release();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        Win32Clock::SetManual(false);
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }

    // League 900 with me (5) at position 5 holding the given authorities.
    static void JoinLeague(std::uint32_t authorities) {
        // The index into authorityBits and the member's position must be the same number, here 5,
        // for the bits to apply to the local player. The master is id 7, so the player doesn't
        // hold the league by being its master. Tests may call this again to switch authorities
        // midway.
        CLeagueManager& m = CLeagueManager::GetInstance();
        STLeagueInfo info;
        info.leagueId = kLeagueId;
        info.leagueLevel = 2;
        info.masterId = kMaster;
        info.authorityBits[5] = authorities;
        m.SetMyLeagueInfo(info);
        LeagueMemberInfo self;
        self.characterId = kMe;
        self.position = 5;
        m.SetMembers({self});
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    static void CloseBoxes() {
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
    }
    // Returns the open ids in the order of kBoxes. Comparing the result with a one-element list
    // therefore checks two things at once: that the expected box is open and that no other listed
    // box is.
    static std::vector<int> OpenBoxes() {
        std::vector<int> out;
        for (int id : kBoxes)
            if (BoxOpen(id)) out.push_back(id);
        return out;
    }
    // Resets what the tests observe, not what they act on: the slots, the shown page, the clock
    // and the chat lines stay as they were. Tests call it right before the step they want to
    // measure.
    void Clean() {
        CloseBoxes();
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        CDebugLog::ClearAll();
    }
    // Counts the requests recorded on the client's socket, so it needs no wait for the server to
    // receive them. The content of a request is read from the server's frames instead.
    static int SentCount(std::uint8_t mainCmd, std::uint8_t sub) {
        int n = 0;
        for (const auto& s : CPacketParser::GetInstance().GetSocket().m_SentRequests)
            if (s.first == mainCmd && s.second == sub) ++n;
        return n;
    }
    // The last value the movie gave a tab's member.
    static bool TabMember(const char* tab, const char* member) {
        // Walks the journal in order, so a later entry overwrites an earlier one. An entry belongs
        // to the tab when its path ends in the tab's name, for example "page2". With no matching
        // entry the result is false, the same as for a tab set to false.
        bool value = false;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::SetMember, nullptr, member))
            if (e.path.size() >= std::string(tab).size() &&
                e.path.compare(e.path.size() - std::string(tab).size(), std::string::npos, tab) == 0 && !e.args.empty())
                value = e.args[0].GetBool();
        return value;
    }
    // The bytes of the one (34, 84) the server got.
    std::vector<std::uint8_t> SentMoveBytes() {
        (void)server.WaitForFrames(1, 3000);
        // The wait's result is ignored because the loop decides: without a (34, 84) frame the
        // function returns an empty list, which fails the caller's comparison. With several such
        // frames the first one wins, so call Clean between two moves.
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) {
            if (f.Main() != 34 || f.Sub() != 84) continue;
            XPacket view = f.View();
            // 39 is the body's length: four 4-byte ids, two 1-byte types, two 2-byte positions,
            // two 8-byte serials and a 1-byte mode, or 16 + 2 + 4 + 16 + 1.
            std::vector<std::uint8_t> out(39);
            for (auto& b : out) b = view.ReadPacketByte();
            return out;
        }
        return {};
    }
    // Decodes the first (34, 84) frame through the codec, for tests that care about single fields
    // rather than the byte layout. On false, move is left as the caller passed it.
    bool ReadSentMove(LeagueInventoryMoveRecord& move) {
        (void)server.WaitForFrames(1, 3000);
        for (const qmloop::ReceivedFrame& f : server.GetFrames()) {
            if (f.Main() != 34 || f.Sub() != 84) continue;
            XPacket view = f.View();
            return Wire::ReadRecord(view, move);
        }
        return false;
    }
    // Sends a message through the same path as a received one: it is serialized, reopened as a
    // view and handed to the PlayScene handler found by its main and sub command. The ASSERT
    // returns from this helper alone, so the calling test continues after a missing handler.
    void Deliver(const XPacket& built) {
        // The view reads from this buffer without owning it, so the buffer has to live until the
        // handler returns.
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // A contents answer of (position, item) entries.
    void DeliverContents(const std::vector<std::pair<int, STItemInfo>>& entries) {
        // Container type 15 is the league inventory. Positions travel as 16 bits, so an entry of
        // -1 arrives as 65535 and is refused as beyond the capacity, not as negative.
        STLeagueInventoryInfo info;
        for (const auto& [pos, item] : entries)
            info.items.push_back(STItemSlotInfo{STItemPos{15, static_cast<std::uint16_t>(pos)}, item});
        Deliver(Message(34, 86, info));
    }
    // Counts history lines containing the text anywhere, since Clean or ClearAll marks where
    // counting starts.
    int LogLines(const char* needle) const {
        int n = 0;
        for (const std::string& line : CDebugLog::GetHistory())
            if (line.find(needle) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::wstring> ChatLines() const {
        std::vector<std::wstring> out;
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex))
            for (const ChattingDialog_cl::ChatLine& line : chat->GetLines()) out.push_back(line.text);
        return out;
    }

    qmloop::LoopbackServer server;
    // Optional so that SetUp can create the local player after the tables are loaded and TearDown
    // can end it before the connection closes.
    std::optional<qmtest::ScopedLocalPlayer> me;
    PlayScene scene;
    // This pointer and the movie and dialog pointers below are looked up in SetUp and not owned by
    // the fixture.
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    Value clip;
    LeagueInventoryDialog_cl* window = nullptr;
    InventoryDialog_cl* bags = nullptr;
};

TEST_F(LeagueInventoryTest, TheCapacityGivesPagesSlotsAndTabs) {
    EXPECT_EQ(window->GetUnlockedPages(), 2);
    EXPECT_EQ(window->GetCapacity(), 100);
    // SetUp's Clean emptied the journal, so the capacity is set once more to make the window write
    // the tab states again.
    window->SetCapacity(100);
    EXPECT_TRUE(TabMember("page1", "enabled"));
    EXPECT_TRUE(TabMember("page2", "enabled"));
    EXPECT_FALSE(TabMember("page3", "enabled"));
    // Position 99 lies beyond the two unlocked pages, which end at 95, yet it is accepted:
    // positions are checked against the capacity, not against the pages that can be shown.
    EXPECT_TRUE(window->AddItem(15, 99, Item(6001, 11)));
    EXPECT_NE(window->GetItem(99), nullptr);
    // ChangePage takes the tab's number counted from 1, while GetCurrentPage counts from 0. The
    // locked page 3 opens box 21053 and leaves the current page at 0; page 2 then reads back as 1.
    window->ChangePage(3);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{21053});
    EXPECT_EQ(window->GetCurrentPage(), 0);
    window->ChangePage(2);
    EXPECT_EQ(window->GetCurrentPage(), 1);

    // With a capacity of 0 even position 0 is outside the range, hence the "0 / 0" in the log.
    window->SetCapacity(0);
    CDebugLog::ClearAll();
    EXPECT_EQ(window->GetItem(0), nullptr);
    EXPECT_EQ(LogLines("LeagueInventoryDialog_cl GetItem - Invalid Slot Pos 0 / 0"), 1);
}

TEST_F(LeagueInventoryTest, PositionsOutsideTheCapacityChangeNothing) {
    // -1 becomes 65535 and 100 is the first position past the end, so two entries are logged and
    // dropped. The good entry after them must still be stored, and the contents still count as
    // loaded.
    DeliverContents({{-1, Item(6001, 1)}, {100, Item(6001, 2)}, {7, Item(6001, 3)}});
    EXPECT_EQ(LogLines("AddItem - Invalid Slot Pos"), 2);
    EXPECT_NE(window->GetItem(7), nullptr);
    EXPECT_TRUE(window->IsContentsValid());
    STLeagueInventoryMoveCast cast;
    // Kind 0 adds the item at values16[1]. The contents above are needed first, because a
    // broadcast is ignored until they have arrived.
    cast.valueByte = 0;
    cast.values16[1] = 150;
    cast.item = Item(6001, 4);
    CDebugLog::ClearAll();
    Deliver(Message(34, 87, cast));
    EXPECT_EQ(LogLines("AddItem - Invalid Slot Pos 150 / 100"), 1);
}

TEST_F(LeagueInventoryTest, TheRefreshWaitsAMinuteFromTheLastContents) {
    struct Case {
        std::uint32_t start;
        std::uint32_t after;
        const wchar_t* line;  // null: the request goes out
    };
    // The wait shown is the rest of 60000 ms in whole seconds, rounded down but never 0: after
    // 10200 ms, 49800 remain and give 49; after 59500 ms, 500 remain and give 1. At exactly 60000
    // the request goes out. Starting at 0xFFFFF000 the tick counter wraps (10200 ms later it reads
    // 6104), which an unsigned difference survives.
    for (const Case& c : {Case{1000, 10200, L"wait 49"}, Case{1000, 59500, L"wait 1"}, Case{1000, 60000, nullptr},
                          Case{0xFFFFF000u, 10200, L"wait 49"}, Case{0xFFFFF000u, 60000, nullptr}}) {
        SCOPED_TRACE(c.after);
        Win32Clock::SetMilliseconds(c.start);
        // The arrival of contents restarts the minute at this round's start time, so the clock
        // value left by the round before has no influence.
        DeliverContents({});
        Clean();
        // Clean keeps the chat, so new lines are judged by the growth of the list.
        const std::size_t before = ChatLines().size();
        Win32Clock::SetMilliseconds(c.start + c.after);
        Fire(movie, "onRefreshLeagueInven", {});
        EXPECT_EQ(SentCount(34, 86), c.line ? 0 : 1);
        const std::vector<std::wstring> lines = ChatLines();
        if (c.line) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_NE(lines.back().find(c.line), std::wstring::npos);
        } else {
            EXPECT_EQ(lines.size(), before);
        }
    }
}

// The tick counter starts with the client: before any contents arrived no
// minute runs, so a refresh in the client's first minute asks at once; the
// first contents start the minute.
TEST_F(LeagueInventoryTest, BeforeAnyContentsTheRefreshAsksAtOnce) {
    const std::size_t before = ChatLines().size();
    // The clock stands at 1000 here, well inside the client's first minute; a zero start time
    // taken as a real arrival would give a wait line instead of a request.
    Fire(movie, "onRefreshLeagueInven", {});
    EXPECT_EQ(SentCount(34, 86), 1);
    EXPECT_EQ(ChatLines().size(), before);
    DeliverContents({});
    Clean();
    Win32Clock::SetMilliseconds(1000 + 10200);
    Fire(movie, "onRefreshLeagueInven", {});
    EXPECT_EQ(SentCount(34, 86), 0);
    const std::vector<std::wstring> lines = ChatLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find(L"wait 49"), std::wstring::npos);
}

TEST_F(LeagueInventoryTest, TheSelectedSlotRefreshShowsThePagesSlot) {
    // Both pages have an item at place 5 (5 and 48 + 5 = 53), so a lookup that forgets the page
    // would show serial 50 instead of 530.
    DeliverContents({{53, Item(6001, 530)}, {5, Item(6002, 50)}});
    panel->Toggle(LeagueInventoryDialog_cl::kWindowIndex, nullptr);
    window->ChangePage(2);
    ASSERT_TRUE(window->OnOverSlot(5));
    // Hovering has already filled the tooltip once; clearing the journal here makes the single
    // SetTooltipComplete below belong to the refresh.
    Clean();
    ASSERT_TRUE(window->RefreshSelectedSlot());
    ToolTip_cl* tooltip = window->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 530u);
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, nullptr, "SetTooltipComplete").size(), 1u);
}

// The panel's pick-up finds the slot by the place on the shown page: page 2's
// place 5 is position 53; an empty place or one outside the page gives none.
TEST_F(LeagueInventoryTest, ThePickUpTakesThePlaceOnTheShownPage) {
    DeliverContents({{53, Item(6001, 530)}, {5, Item(6002, 50)}});
    panel->Toggle(LeagueInventoryDialog_cl::kWindowIndex, nullptr);
    VUserInterfaceItem* first = window->SearchItemFromScaleformIndex(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetItemData().serial, 50);
    window->ChangePage(2);
    VUserInterfaceItem* second = window->SearchItemFromScaleformIndex(5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetItemData().serial, 530);
    // Place 6 is valid but position 54 is empty; -1 and kPageSlots are the first places outside
    // the page on either side.
    EXPECT_EQ(window->SearchItemFromScaleformIndex(6), nullptr);
    EXPECT_EQ(window->SearchItemFromScaleformIndex(-1), nullptr);
    EXPECT_EQ(window->SearchItemFromScaleformIndex(LeagueInventoryDialog_cl::kPageSlots), nullptr);
}

TEST_F(LeagueInventoryTest, MoveRecordsCarryTheirElevenFields) {
    DeliverContents({{0, Item(6001, 0x1122334455667788)}, {5, Item(6002, 0x0102030405060708)}});
    // A copy, so the dragged item stays intact whatever the window does with its own slot during
    // the move.
    VUserInterfaceItem source = *window->GetItem(0);
    ASSERT_TRUE(window->OnMoveItemIcon(&source, 5));
    // Numbers are little-endian: league 900, NPC 4321, source item 6001 and target item 6002, then
    // types 15 and 15, positions 0 and 5, the two serials and mode 2 for a move inside the league
    // inventory. The serials use eight different bytes each, so a swapped or shortened one shows.
    const std::vector<std::uint8_t> swap = {
        0x84, 0x03, 0, 0,  0xE1, 0x10, 0, 0,  0x71, 0x17, 0, 0,  0x72, 0x17, 0, 0,  15, 15, 0, 0, 5, 0,
        0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  2};
    EXPECT_EQ(SentMoveBytes(), swap);

    Clean();
    bags->SetSlotItem(2, 3, Item(6002, 0x0A0B));
    VUserInterfaceItem bagItem;
    ASSERT_TRUE(bagItem.Init(0, 3, 3, Item(6002, 0x0A0B, 4), 2, true));
    // With an item tooltip showing, the deposit leaves it a follow target.
    ToolTip_cl tooltip;
    // The local tooltip dies with this test while the window lives on, so the window's own tooltip
    // and state are kept here and put back at the end.
    ToolTip_cl* const owner = window->GetToolTip();
    const unsigned state = window->GetState();
    window->SetToolTip(&tooltip);
    window->SetState(state | eDialogState_ToolTipShown);
    ASSERT_TRUE(window->OnMoveItemIcon(&bagItem, 7));
    ASSERT_TRUE(BoxOpen(21051));
    EXPECT_EQ(tooltip.GetTooltipFlags() & ToolTip_cl::kFlagFollow, 0u) << "nothing before the answer";
    ASSERT_TRUE(uitest::AnswerBox(21051, 0));
    // The target slot is empty, so its item id and serial are 0. The types are 2 for the bag and
    // 15 for the league, the positions 3 and 7, and the mode is 0 for a deposit.
    const std::vector<std::uint8_t> deposit = {
        0x84, 0x03, 0, 0,  0xE1, 0x10, 0, 0,  0x72, 0x17, 0, 0,  0, 0, 0, 0,  2, 15, 3, 0, 7, 0,
        0x0B, 0x0A, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0};
    EXPECT_EQ(SentMoveBytes(), deposit);
    EXPECT_NE(tooltip.GetTooltipFlags() & ToolTip_cl::kFlagFollow, 0u);
    EXPECT_EQ(tooltip.GetFollowContainer(), 0) << "storage kind 0";
    EXPECT_EQ(tooltip.GetFollowPosition(), 7);
    window->SetToolTip(owner);
    window->SetState(state);
}

TEST_F(LeagueInventoryTest, AuthoritiesDecideEachMove) {
    // What each outcome looks like: a refusal is box 21058, a request is one (34, 84) at once, a
    // question is the deposit box 21051, a hand-over is the inventory's box 21052, and nothing
    // means neither a listed box nor a move request. For a drag, nothing is the allowed case.
    enum Outcome { kRefused, kRequest, kQuestion, kHandOver, kNothing };
    struct Case {
        std::uint32_t authorities;
        Outcome drag, inside, deposit, menu, doubleClick;
    };
    const Case cases[] = {
        // The double click checks no authority: the inventory's drop asks
        // and the server decides.
        {0x4, kRefused, kRequest, kQuestion, kRefused, kHandOver},
        {0x8, kNothing, kRefused, kRefused, kHandOver, kHandOver},
        {0xC, kNothing, kRequest, kQuestion, kHandOver, kHandOver},
        {0x0, kRefused, kRefused, kRefused, kRefused, kHandOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authorities);
        JoinLeague(c.authorities);
        // Slot 1 is filled so that the inside move has a real partner, and slot 5 stays empty for
        // the deposit.
        DeliverContents({{0, Item(6001, 100)}, {1, Item(6002, 101)}});
        // Runs one action on a clean record. The boxes are collected after the action, and the
        // next check's Clean closes them, so an open question from one action can't be mistaken
        // for the next one's result.
        auto check = [&](Outcome expected, auto action) {
            Clean();
            action();
            const std::vector<int> boxes = OpenBoxes();
            switch (expected) {
            case kRefused: EXPECT_EQ(boxes, std::vector<int>{21058}); break;
            case kRequest: EXPECT_EQ(SentCount(34, 84), 1); break;
            case kQuestion: EXPECT_EQ(boxes, std::vector<int>{21051}); break;
            case kHandOver: EXPECT_EQ(boxes, std::vector<int>{21052}); break;
            case kNothing: EXPECT_TRUE(boxes.empty()); EXPECT_EQ(SentCount(34, 84), 0); break;
            }
        };
        check(c.drag, [&] { window->OnDragIcon(0); });
        check(c.inside, [&] {
            VUserInterfaceItem s = *window->GetItem(0);
            window->OnMoveItemIcon(&s, 1);
        });
        check(c.deposit, [&] {
            VUserInterfaceItem bagItem;
            ASSERT_TRUE(bagItem.Init(0, 3, 3, Item(6002, 77), 2, true));
            window->OnMoveItemIcon(&bagItem, 5);
        });
        check(c.menu, [&] { window->OnRightMenuClick(0, 0); });
        check(c.doubleClick, [&] { window->OnDoubleClickIcon(0); });
    }
    // Without a local player a drag is neither refused nor cancelled.
    JoinLeague(0x0);
    // The authorities are 0x0 here, which refused the drag in the last table row, so the missing
    // box comes from the missing player. The pointer is put back because the fixture's scoped
    // player is still in use.
    CMyPlayer* own = GetMyPlayer();
    SetMyPlayer(nullptr);
    Clean();
    EXPECT_FALSE(window->OnDragIcon(0));
    EXPECT_TRUE(OpenBoxes().empty());
    SetMyPlayer(own);
}

// The withdrawal menu through the panel: a right click on page 2's place 5
// opens menu type 6, and its entry hands position 53's item to the inventory,
// which asks 21052 before it moves it.
TEST_F(LeagueInventoryTest, TheWithdrawalMenuGoesThroughThePanelToThePagesSlot) {
    DeliverContents({{53, Item(6001, 530)}, {5, Item(6002, 50)}});
    panel->Toggle(LeagueInventoryDialog_cl::kWindowIndex, nullptr);
    window->ChangePage(2);
    Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
    // From here on the journal holds just the right click's effects, so one RightMenuType call
    // means the menu opened once.
    Clean();
    Fire(movie, "RClickIcon", {LeagueInventoryDialog_cl::kWindowIndex, 5});
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, nullptr, "RightMenuType").size(), 1u);
    // The event names the menu entry and the menu type but no slot; the slot is the one remembered
    // from the right click.
    Fire(movie, "onRightMenuClick", {0, LeagueInventoryDialog_cl::kRightMenuType});
    EXPECT_EQ(OpenBoxes(), std::vector<int>{21052});
}

// The contents' and a broadcast's side records reach the socket, brooch and
// repackaging managers by the items' serials.
TEST_F(LeagueInventoryTest, SideRecordsOfTheStoredItemsReachTheirManagers) {
    // These managers are shared by the whole process, so they are cleared before and after;
    // records left from elsewhere could make the lookups pass or leak into other tests.
    CMySocketManager::GetInstance().ClearAll();
    CMyBroachManager::GetInstance().Clear();
    CMyRePackageCostumeItemManager::GetInstance().Clear();
    STLeagueInventoryInfo info;
    info.items.push_back(STItemSlotInfo{STItemPos{15, 3}, Item(6001, 300)});
    STItemSocketInfo socket;
    socket.serial = 300;
    socket.socketCount = 2;
    info.sockets.push_back(socket);
    STItemBroachInfo brooch;
    brooch.serial = 300;
    brooch.values[0][0] = 71;  // one filled slot: an all-empty record is not kept
    info.brooches.push_back(brooch);
    STTradeItemInfo package;
    package.serial = 300;
    package.entries.resize(1);
    info.packages.push_back(package);
    Deliver(Message(34, 86, info));
    EXPECT_NE(window->GetItem(3), nullptr);
    EXPECT_NE(CMySocketManager::GetInstance().FindItemSockets(300), nullptr);
    EXPECT_NE(CMyBroachManager::GetInstance().FindBroach(300), nullptr);
    EXPECT_NE(CMyRePackageCostumeItemManager::GetInstance().FindItem(300), nullptr);

    // A broadcast carries side records of its own. The same socket record is reused under serial
    // 400, so finding it proves that this message, not the contents, delivered it.
    STLeagueInventoryMoveCast cast;
    cast.valueByte = 0;
    cast.values16[1] = 4;
    cast.item = Item(6001, 400);
    socket.serial = 400;
    cast.sockets.push_back(socket);
    Deliver(Message(34, 87, cast));
    EXPECT_NE(window->GetItem(4), nullptr);
    EXPECT_NE(CMySocketManager::GetInstance().FindItemSockets(400), nullptr);
    CMySocketManager::GetInstance().ClearAll();
    CMyBroachManager::GetInstance().Clear();
    CMyRePackageCostumeItemManager::GetInstance().Clear();
}

// A league item dropped on an empty slot of the inventory's page goes to
// that slot once 21052 is answered (not to the bag's first free one).
TEST_F(LeagueInventoryTest, ATakeOutDroppedOnTheInventoryGoesToTheDropsSlot) {
    DeliverContents({{1, Item(6001, 100)}});
    // The copy keeps its list index, which tells the inventory that the item comes from the league
    // window and that box 21052 must be asked first.
    VUserInterfaceItem source = *window->GetItem(1);
    ASSERT_EQ(source.GetListIndex(), LeagueInventoryDialog_cl::kWindowIndex);
    ASSERT_TRUE(bags->OnMoveItemIcon(&source, 6));
    ASSERT_TRUE(uitest::AnswerBox(21052, 0));
    LeagueInventoryMoveRecord move;
    ASSERT_TRUE(ReadSentMove(move));
    EXPECT_EQ(move.sourceType, 15);
    EXPECT_EQ(move.sourcePos, 1);
    EXPECT_EQ(move.targetType, 2);
    EXPECT_EQ(move.targetPos, 6);
}

TEST_F(LeagueInventoryTest, DepositEdgeCases) {
    DeliverContents({{1, Item(6001, 100)}});
    bags->SetSlotItem(2, 3, Item(6002, 77));
    VUserInterfaceItem bagItem;
    ASSERT_TRUE(bagItem.Init(0, 3, 3, Item(6002, 77), 2, true));
    // A filled target with slot 0 free: the question targets 0.
    ASSERT_TRUE(window->OnMoveItemIcon(&bagItem, 1));
    ASSERT_TRUE(uitest::AnswerBox(21051, 0));
    LeagueInventoryMoveRecord move;
    ASSERT_TRUE(ReadSentMove(move));
    EXPECT_EQ(move.targetPos, 0);
    EXPECT_EQ(move.targetItemId, 0u);
    EXPECT_EQ(move.targetSerial, 0);
    // The second and third buttons send nothing.
    for (int button : {1, 2}) {
        Clean();
        ASSERT_TRUE(window->OnMoveItemIcon(&bagItem, 5));
        ASSERT_TRUE(uitest::AnswerBox(21051, button));
        EXPECT_EQ(SentCount(34, 84), 0);
    }
    // Dropping a league item on its own slot sends nothing.
    Clean();
    VUserInterfaceItem own = *window->GetItem(1);
    // The drop on itself returns false, whereas the full inventory further down returns true:
    // there the drop was handled, by showing box 21056.
    EXPECT_FALSE(window->OnMoveItemIcon(&own, 1));
    EXPECT_EQ(SentCount(34, 84), 0);
    EXPECT_TRUE(OpenBoxes().empty());
    // Every slot full: 21056.
    window->SetCapacity(2);
    window->AddItem(15, 0, Item(6001, 5));
    Clean();
    EXPECT_TRUE(window->OnMoveItemIcon(&bagItem, 0));
    EXPECT_EQ(OpenBoxes(), std::vector<int>{21056});
    EXPECT_EQ(SentCount(34, 84), 0);
}

TEST_F(LeagueInventoryTest, TheDepositAnswerFindsTheItemAgainAndChecksTheTarget) {
    // The question box stays open while the game goes on, so the answer can't rely on what was
    // true at the drop. Each case changes one thing in between. sourcePos is checked just for
    // cases that send a move.
    struct Case {
        const char* name;
        std::function<void(LeagueInventoryTest&)> meanwhile;  // between the drop and the answer
        int sentMoves;
        int sourcePos;       // of the (34, 84) sent
        int contentsAsked;   // (34, 86) requests
    };
    const Case cases[] = {
        {"nothing changed", [](LeagueInventoryTest&) {}, 1, 3, 0},
        {"the bag was sorted",
         [](LeagueInventoryTest& t) {
             // Sorting keeps the serial and changes the slot from 3 to 9; the move must name 9,
             // which shows that the item is looked up by serial again.
             t.bags->ClearSlot(2, 3);
             t.bags->SetSlotItem(2, 9, Item(6002, 0x0A0B, 4));
         },
         1, 9, 0},
        {"the item was discarded", [](LeagueInventoryTest& t) { t.bags->ClearSlot(2, 3); }, 0, 0, 0},
        {"a broadcast filled the target",
         [](LeagueInventoryTest& t) {
             // The target is taken by someone else's item: no move goes out and the contents are
             // asked for instead.
             STLeagueInventoryMoveCast cast;
             cast.valueByte = 0;
             cast.values16[1] = 7;
             cast.item = Item(6001, 555);
             t.Deliver(Message(34, 87, cast));
             ASSERT_NE(t.window->GetItem(7), nullptr);
         },
         0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh contents empty slot 7 again, and the bag's slot 9 is cleared because the sorting
        // case leaves its item there.
        DeliverContents({{0, Item(6001, 100)}});
        bags->ClearSlot(2, 9);
        bags->SetSlotItem(2, 3, Item(6002, 0x0A0B, 4));
        VUserInterfaceItem bagItem;
        ASSERT_TRUE(bagItem.Init(0, 3, 3, Item(6002, 0x0A0B, 4), 2, true));
        Clean();
        ASSERT_TRUE(window->OnMoveItemIcon(&bagItem, 7));
        ASSERT_TRUE(BoxOpen(21051));
        c.meanwhile(*this);
        ASSERT_TRUE(uitest::AnswerBox(21051, 0));
        EXPECT_EQ(SentCount(34, 84), c.sentMoves);
        if (c.sentMoves) {
            LeagueInventoryMoveRecord move;
            ASSERT_TRUE(ReadSentMove(move));
            EXPECT_EQ(move.sourceType, 2);
            EXPECT_EQ(move.sourcePos, c.sourcePos);
            EXPECT_EQ(move.sourceSerial, 0x0A0B);
            EXPECT_EQ(move.targetPos, 7);
        }
        EXPECT_EQ(SentCount(34, 86), c.contentsAsked);
    }
}

TEST_F(LeagueInventoryTest, AnswersApplyTheServersMoves) {
    DeliverContents({{0, Item(6001, 100)}, {5, Item(6002, 105)}});
    // A swap answer: the two items change places.
    LeagueInventoryMoveRecord swap;
    swap.sourceItemId = 6001;
    swap.targetItemId = 6002;
    swap.sourceType = 15;
    swap.targetType = 15;
    swap.sourcePos = 0;
    swap.targetPos = 5;
    swap.mode = 2;
    Deliver(Message(34, 84, swap));
    ASSERT_NE(window->GetItem(0), nullptr);
    ASSERT_NE(window->GetItem(5), nullptr);
    EXPECT_EQ(window->GetItem(0)->GetItemData().serial, 105);
    EXPECT_EQ(window->GetItem(5)->GetItemData().serial, 100);
    // A withdrawal answer: the league slot's item goes into bag 2.
    LeagueInventoryMoveRecord withdraw = swap;
    // After the swap, slot 0 holds serial 105, so that is the item expected in the bag. It leaves
    // the league slot and arrives with its id 6002.
    withdraw.targetType = 2;
    withdraw.sourcePos = 0;
    withdraw.targetPos = 4;
    withdraw.targetItemId = 0;
    withdraw.mode = 0;
    Deliver(Message(34, 84, withdraw));
    EXPECT_EQ(window->GetItem(0), nullptr);
    VUserInterfaceItem* bagged = bags->FindSlotByServerID(105);
    ASSERT_NE(bagged, nullptr);
    EXPECT_EQ(bagged->GetItemData().itemId, 6002);
    DeliverContents({{0, Item(6002, 105)}, {5, Item(6001, 100)}});
    // A move answer naming an empty league slot asks for the contents once.
    Clean();
    swap.sourcePos = 9;
    // The first answer asks for the contents and the second finds that request still open, so the
    // count stays at 1. Without this, a run of mismatching answers would send a request each.
    Deliver(Message(34, 84, swap));
    Deliver(Message(34, 84, swap));
    EXPECT_EQ(SentCount(34, 86), 1);
    // An unknown source type logs, leaves the destination's item and asks
    // for the contents again.
    DeliverContents({{0, Item(6002, 105)}, {5, Item(6001, 100)}});
    // The contents delivered just before ended the open request, so this mismatch may ask again.
    // Nothing was cleared in between, hence a total of 2: one from the empty slot and one from
    // here.
    swap.sourceType = 7;
    Deliver(Message(34, 84, swap));
    EXPECT_EQ(LogLines("LeagueInventory Item Move Error SrcType[7]  DesType[15]"), 1);
    ASSERT_NE(window->GetItem(5), nullptr);
    EXPECT_EQ(window->GetItem(5)->GetItemData().serial, 100);
    EXPECT_EQ(SentCount(34, 86), 2);

    // Another member's changes: a broadcast before any contents changes
    // nothing; after them it adds, removes or moves. The broadcast's own item
    // (serial 999) is only the added one: a move carries the slot's item.
    struct CastCase {
        const char* label;
        bool loaded;
        std::uint8_t kind;
        std::uint16_t source, target;
        std::int64_t slot0, slot3, slot5, slot7;  // serials after the broadcast, 0 empty
    };
    const CastCase casts[] = {
        {"add, not loaded", false, 0, 0, 3, 100, 0, 105, 0},
        {"remove, not loaded", false, 1, 0, 0, 100, 0, 105, 0},
        {"move, not loaded", false, 2, 0, 5, 100, 0, 105, 0},
        {"add", true, 0, 0, 3, 100, 999, 105, 0},
        {"remove", true, 1, 0, 0, 0, 0, 105, 0},
        {"move onto a filled slot swaps", true, 2, 0, 5, 105, 0, 100, 0},
        {"move onto an empty slot", true, 2, 0, 7, 0, 0, 105, 100},
    };
    for (const CastCase& c : casts) {
        SCOPED_TRACE(c.label);
        DeliverContents({{0, Item(6001, 100)}, {5, Item(6002, 105)}});
        if (!c.loaded) {
            // ClearSlots takes back the loaded mark, and adding single items doesn't set it again.
            // The slots thus look the same as in the loaded cases, so an ignored broadcast is told
            // from one that was applied.
            window->ClearSlots();
            window->AddItem(15, 0, Item(6001, 100));
            window->AddItem(15, 5, Item(6002, 105));
        }
        Clean();
        STLeagueInventoryMoveCast cast;
        cast.valueByte = c.kind;
        cast.values16[0] = c.source;
        cast.values16[1] = c.target;
        cast.item = Item(6001, 999);
        Deliver(Message(34, 87, cast));
        const auto serialAt = [&](int slot) -> std::int64_t {
            VUserInterfaceItem* item = window->GetItem(slot);
            return item ? static_cast<std::int64_t>(item->GetItemData().serial) : 0;
        };
        EXPECT_EQ(serialAt(0), c.slot0);
        EXPECT_EQ(serialAt(3), c.slot3);
        EXPECT_EQ(serialAt(5), c.slot5);
        EXPECT_EQ(serialAt(7), c.slot7);
        // An ignored broadcast doesn't ask for the contents either, unlike a move answer that
        // doesn't fit.
        EXPECT_EQ(SentCount(34, 86), 0);
    }
    DeliverContents({{0, Item(6001, 100)}});
    STLeagueInventoryMoveCast cast;
    // Kind 3 is the first value past the known ones; it is logged with its number.
    cast.valueByte = 3;
    CDebugLog::ClearAll();
    Deliver(Message(34, 87, cast));
    EXPECT_EQ(LogLines("receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE_CAST  undefined type(3)"), 1);
}

TEST_F(LeagueInventoryTest, ItemsMissingFromTheTablesAskNothing) {
    // 7777 and 7778 have no item row, so they are logged and left out while the known item after
    // them is stored. The contents still count as loaded: asking again would bring the same
    // unknown ids back.
    DeliverContents({{0, Item(7777, 1)}, {1, Item(7778, 2)}, {2, Item(6001, 3)}});
    EXPECT_EQ(LogLines("Wrong Item ID"), 2);
    EXPECT_EQ(window->GetItem(0), nullptr);
    EXPECT_EQ(window->GetItem(1), nullptr);
    EXPECT_NE(window->GetItem(2), nullptr);
    EXPECT_EQ(SentCount(34, 86), 0);
    EXPECT_TRUE(window->IsContentsValid());
}

TEST_F(LeagueInventoryTest, EnteringAGameServerAsksForTheContentsAgain) {
    DeliverContents({{0, Item(6001, 1)}});
    // Both the capacity and the loaded mark are dropped. With a capacity of 0 no position is
    // valid, so the slots can't be used until a capacity is set again.
    window->OnEnterGameServer();
    EXPECT_EQ(window->GetCapacity(), 0);
    EXPECT_FALSE(window->IsContentsValid());
}

}  // namespace
}  // namespace league_inventory_window_test
