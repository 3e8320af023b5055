// The one-to-one trade as the player and the server see it: requests refused
// on the wire or put to the player in box 3012, the box's answer, the
// acceptance opening the trade and the inventory, both sides' offers, money
// and check marks in the trade window, the result and the cancel with its
// chat lines and boxes. Requests are read from a loopback server's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/OptionNeighbours.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace trade_messages_test {

namespace trademsgtest {
namespace {

using playmsgtest::kMe;
// SetUp() adds players for kRin and kKai but none for kFar, which makes kFar the id of somebody
// out of view.
constexpr std::uint32_t kRin = 401, kKai = 402, kFar = 409;

// A request as the server read it: main, sub and the fields' bytes.
struct WireRequest {
    std::uint8_t main, sub;
    // Holds only what follows main and sub, so expected values can be written as plain field
    // bytes.
    std::vector<std::uint8_t> fields;
    // Whole lists of requests are compared with EXPECT_EQ, so an extra, missing or reordered
    // request fails as well as a wrong byte.
    bool operator==(const WireRequest&) const = default;
};
// Lets a failed comparison print the request. The casts to int matter because a uint8_t would be
// streamed as a character.
std::ostream& operator<<(std::ostream& out, const WireRequest& r) {
    out << int(r.main) << "," << int(r.sub) << " |";
    for (std::uint8_t b : r.fields) out << " " << int(b);
    return out;
}
// Lowest byte first, as the fields stand on the wire: 52413 is 0xCCBD and becomes 189, 204, 0, 0.
std::vector<std::uint8_t> U32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}
// The client refuses with sub 8 and a code as the only field. Sub 8 is also the cancel the server
// delivers, but that one carries a sender id before the code.
WireRequest Refusal(std::uint32_t code) { return {10, 8, U32(code)}; }
// The answer to a request is the partner's id followed by one byte, 1 for yes and 0 for no, five
// bytes in all.
WireRequest Acceptance(std::uint32_t partner, std::uint8_t answer) {
    std::vector<std::uint8_t> fields = U32(partner);
    fields.push_back(answer);
    return {10, 2, fields};
}

// A friend list with Kai as its only member, so the friends-only option can be checked with one
// friend and one stranger who are both in view.
class FriendsOf : public IOptionFriends {
public:
    // No name ever matches, so a request can pass the friends-only option only through the id.
    bool IsFriendName(const wchar_t*) const override { return false; }
    bool IsFriend(int id) const override { return id == static_cast<int>(kKai); }
};

// A single item whose serial tells it apart from others of the same id; the remaining fields keep
// the defaults of STItemInfo.
STItemInfo Item(std::int32_t id, std::int64_t serial) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = 1;
    return item;
}

// The fixture joins both ends of the connection. Send() delivers messages as if the server had
// sent them, and Requests() returns what the client sent back. Fresh() resets the shared state, so
// one test can run a whole table of cases.
class TradeMessages : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        trade = panel->GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_TRUE(trade && inventory);
        // The option decides who may ask for a trade: 0 lets requests through to the player, 1
        // only those of friends, 2 none.
        COptionManager::GetInstance().m_Game.personalTradeRecv = 0;
        // The neighbours are global while the friends object dies with the fixture, so the
        // previous pointer is kept for TearDown() to put back.
        m_savedFriends = GetOptionNeighbours().friends;
        GetOptionNeighbours().friends = &friends;
        // Body text 2 keeps its placeholder visible. A box opened with a name reads "Box Rin" and
        // one opened without reads "Box {0}", which lets the tests tell the two apart.
        std::vector<TB_UI_STRING> texts = {
            uitest::TextRow(1, L"OK"),          uitest::TextRow(2, L"Box {0}"),
            uitest::TextRow(3007, L"Shop"),     uitest::TextRow(3013, L"Too far apart"),
            uitest::TextRow(3023, L"Closed"),   uitest::TextRow(3029, L"{0} refused"),
            uitest::TextRow(3033, L"{0} keeps a shop"), uitest::TextRow(3034, L"Busy"),
            uitest::TextRow(52416, L"Cannot trade now"), uitest::TextRow(4001, L"Brave"),
            uitest::TextRow(4002, L"Knight")};
        // The rows above are listed by use, with 52416 before 4001, so they are put in ascending
        // key order before loading.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // All boxes share the same title and body, so the tests recognise them by the id passed to
        // the movie and not by their wording.
        for (int id : {511, 3012, 3023, 3025, 3026, 3029, 3030, 3034, 3077, 52416}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The offered items: 5001 with its script row (of class 1, level
        // 12, grade 3), 5002 without one, 5003 without its classify row.
        TB_ITEM pearl{}, plain{}, unclassified{};
        pearl.key = 5001, pearl.classifyId = 9, pearl.scriptId = 5001, pearl.itemClass = 1, pearl.requiredLevel = 12;
        pearl.grade = 3;
        // Its scriptId points to 5002, for which no script row is loaded; its classify row 9
        // exists. Only the script is missing.
        plain.key = 5002, plain.classifyId = 9, plain.scriptId = 5002;
        // The reverse case: script row 5001 exists but classify row 99 does not, so the two
        // missing rows can be checked separately.
        unclassified.key = 5003, unclassified.classifyId = 99, unclassified.scriptId = 5001;
        qmtest::LoadTableRows<TB_ITEM>({pearl, plain, unclassified});
        TB_ITEM_CLASSIFY kind{};
        kind.key = 9;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        TB_ITEM_SCRIPT script{};
        script.key = 5001, script.markedText = L"Pearl";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        // Title 40 leads to text 4001, "Brave". An item whose valueC is 40 gets it in front of its
        // name.
        TB_ITEM_TITLE_VALUE title{};
        title.key = 40, title.nameTextId = 4001;
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({title});
        // Gives the described item its class name: the pearl of class 1 is shown as "Knight" from
        // text 4002.
        TB_CHARACTER_INFO knight{};
        knight.key = 1000, knight.classNameTextId = 4002;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({knight});
        AddPlayer(kRin, L"Rin", hkvVec3(150.0f, -300.0f, 8.0f));
        AddPlayer(kKai, L"Kai", hkvVec3(160.0f, -310.0f, 8.0f));
        // The server has to be listening before the parser's socket connects to it.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        // Comes last because Fresh() uses the panel, the windows, the box and the server that are
        // set up above.
        Fresh();
    }
    void TearDown() override {
        // The tables are global, so the rows loaded here are emptied again before another fixture
        // runs.
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        // The client's socket is reset while the server is still up, and only then is the server
        // stopped.
        qmtest::ResetParserSocket();
        server.Stop();
        // Must happen before the fixture is destroyed, or the global would keep pointing at its
        // dead friends member.
        GetOptionNeighbours().friends = m_savedFriends;
        COptionManager::GetInstance().m_Game.personalTradeRecv = -1;
        PlayMessagesTest::TearDown();
    }
    // The state of one case of a table back to the start.
    void Fresh() {
        // The result is dropped on purpose. The call waits until every request already sent has
        // reached the server, so no late frame of the previous case is counted in the next one.
        Requests();
        server.ClearFrames();
        // Cleared together with the server's frames because Requests() waits for as many frames as
        // this list has entries. Clearing only one side would leave the counts out of step.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        COptionManager::GetInstance().m_Game.personalTradeRecv = 0;
        // The -1 is the id under which the titled box with its own text is opened; it has no popup
        // row.
        for (int id : {-1, 511, 3011, 3012, 3023, 3025, 3026, 3029, 3030, 3034, 3077, 52416}) box->RemoveIfOpen(id);
        box->ResetState();
        // These are the inventory, the bank, the trade window and the card match game. An open one
        // would change the answer to the next request, and the cast skips an index that holds no
        // such dialog.
        for (int index : {0, 2, 31, 103})
            if (auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index)); dialog && dialog->IsOpen())
                dialog->Close();
        // Set after the windows are closed, so whatever closing does to the request state or the
        // partner is overwritten.
        trade->SetTradeRequestState(0);
        trade->SetTradeTarget(0, 0);
        // A shop window put in by an earlier case stays in the panel. With owner 0 it no longer
        // counts as the player's own shop, which would refuse later requests with 52413.
        if (auto* shop = panel->GetDialogAs<PersonalShopDialog_cl>(PersonalShopDialog_cl::kWindowIndex))
            shop->SetShopOwnerId(0);
        // The records are wiped last, since closing windows and boxes above may itself write to
        // them.
        chat()->ClearLines();
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Every request the client sent, as the server read it.
    std::vector<WireRequest> Requests() {
        // The client's own list says how many frames to expect. With nothing sent there is nothing
        // to wait for, so a test for silence does not spend the 3000 ms.
        const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
        EXPECT_TRUE(server.WaitForFrames(sent, 3000));
        std::vector<WireRequest> out;
        // The copy starts two bytes into the body, past main and sub, which are taken from the
        // frame separately.
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(),
                           std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        return out;
    }
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        // Every trade message has main 10, so the caller gives only the sub and the record to
        // encode.
        XPacket built(10, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Binds a window's root value as its movie's load call would.
    void Bind(int index, const char* loadCall) {
        // The second half accepts a window that is already loaded, so Bind() can be called again
        // for each case of a table.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // A shop window of that owner under 35 (the panel owns it).
    void PutShopWindow(std::uint32_t owner) {
        auto* shop = new PersonalShopDialog_cl();
        shop->SetShopOwnerId(owner);
        ASSERT_TRUE(panel->SetInGameUI(PersonalShopDialog_cl::kWindowIndex, shop));
    }
    // A trade running with Rin: both windows loaded, the trade window open.
    void Trading() {
        // An ASSERT inside a helper only leaves that helper. This wrapper stops Trading() too when
        // binding has failed, and callers wrap Trading() for the same reason.
        ASSERT_NO_FATAL_FAILURE(Bind(0, "onLoadInven"));
        ASSERT_NO_FATAL_FAILURE(Bind(31, "onLoadPersonalTrade"));
        // The partner is set directly and not through a request, so no box 3012 has to be answered
        // before the acceptance starts the trade.
        trade->SetTradeTarget(kRin, 0);
        Send(2, STTradeAcceptInfo{1, kRin});
        ASSERT_TRUE(trade->IsOpen());
        // Everything recorded while the trade opened is dropped, so tests can compare complete
        // lists of lines, boxes and requests with only what they cause themselves.
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        chat()->ClearLines();
        UiMovie::ClearJournal();
    }
    static std::vector<std::wstring> LineTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.text);
        return out;
    }
    // The bodies of the boxes opened since the journal was cleared.
    static std::vector<std::pair<int, std::wstring>> OpenedBoxes() {
        // Each pair is the box id and its body, read from arguments 2 and 1 of the movie call.
        // Only openings are listed; whether a box is still open is asked of the box itself.
        std::vector<std::pair<int, std::wstring>> out;
        for (const auto& call : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "OpenMessageBox"))
            out.emplace_back(call.Arg(2).GetInt(), call.Arg(1).GetStringW());
        return out;
    }

    InGamePanel_cl* panel = nullptr;
    PersonalTradeDialog_cl* trade = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    FriendsOf friends;
    IOptionFriends* m_savedFriends = nullptr;
    qmloop::LoopbackServer server;
};

// ---- requests ----

TEST_F(TradeMessages, RequestsAreRefusedOnTheWireOrPutToThePlayerInOrder) {
    // arrange receives the fixture as a parameter, so the lambdas need no capture. An empty
    // requests list means that nothing may be sent.
    struct Case {
        const char* name;
        std::function<void(TradeMessages&)> arrange;
        std::uint32_t requester;
        std::vector<WireRequest> requests;
        bool boxShown;
    };
    const std::vector<Case> cases = {
        {"OwnPersonalShopRefusesWith52413",
         [](TradeMessages& t) {
             // The shop's owner decides, not the open window: the player's own shop refuses, while
             // the next case with Kai as owner lets the request through.
             t.PutShopWindow(kMe);
         },
         kRin, {Refusal(52413)}, false},
        {"AnotherOwnersShopWindowDoesNotRefuse",
         [](TradeMessages& t) {
             t.PutShopWindow(kKai);
         },
         kRin, {}, true},
        {"CardMatchGameOpenRefusesAsBusy",
         [](TradeMessages& t) { static_cast<QuillmarchDialogBase_cl*>(t.panel->GetDialog(103))->Open(nullptr); },
         kRin, {Refusal(52414)}, false},
        {"ARequesterOutOfViewRefusesWith52403", [](TradeMessages&) {}, kFar, {Refusal(52403)}, false},
        {"FriendsOnlyRefusesANonFriendWith52403",
         [](TradeMessages&) { COptionManager::GetInstance().m_Game.personalTradeRecv = 1; }, kRin,
         {Refusal(52403)}, false},
        {"FriendsOnlyPutsAFriendsRequestToThePlayer",
         [](TradeMessages&) { COptionManager::GetInstance().m_Game.personalTradeRecv = 1; }, kKai, {}, true},
        {"NobodyRefusesEveryone", [](TradeMessages&) { COptionManager::GetInstance().m_Game.personalTradeRecv = 2; },
         kKai, {Refusal(52403)}, false},
        {"BankWindowOpenRefusesAsBusy",
         [](TradeMessages& t) { static_cast<QuillmarchDialogBase_cl*>(t.panel->GetDialog(2))->Open(nullptr); },
         kRin, {Refusal(52414)}, false},
        {"ABlockingBoxOpenRefusesAsBusy", [](TradeMessages& t) { t.box->ShowMessageBox(511, 511, nullptr); }, kRin,
         {Refusal(52414)}, false},
        {"ASecondRequestWhileTradingRefusesWith52403",
         [](TradeMessages& t) {
             // A running trade with Kai is faked through the setters. The new request is refused
             // with 52403, not with the busy code 52414, and Kai has to remain the partner.
             t.trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_Trading);
             t.trade->SetTradeTarget(kKai, 0);
         },
         kRin, {Refusal(52403)}, false},
        {"OtherwiseBox3012AsksThePlayer", [](TradeMessages&) {}, kRin, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.arrange(*this);
        // Some arrangements open a box or window themselves. Clearing the journal here keeps, for
        // example, box 511 out of the list of boxes opened by the request.
        UiMovie::ClearJournal();
        // Read after arranging because the starting state is not 0 in every case; a refusal must
        // leave exactly this state and partner.
        const int stateBefore = trade->GetTradeRequestState();
        const std::uint32_t partnerBefore = trade->GetPartnerId();
        // The name in the message differs from both registered names on purpose, so "Box Rin" can
        // only come from the known player and not from the packet.
        Send(1, STTradeRequestInfo{c.requester, L"Someone"});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(box->IsMessageBoxOpen(3012), c.boxShown);
        if (c.boxShown) {
            EXPECT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_Asking);
            EXPECT_EQ(trade->GetPartnerId(), c.requester);
            // The box names the requester as the registry knows it.
            const auto opened = OpenedBoxes();
            // Stops here when no box was opened, since the next lines index the first entry.
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].first, 3012);
            EXPECT_EQ(opened[0].second, c.requester == kRin ? L"Box Rin" : L"Box Kai");
        } else {
            // A refusal shows nothing and leaves the trade as it was.
            EXPECT_TRUE(OpenedBoxes().empty());
            EXPECT_EQ(trade->GetTradeRequestState(), stateBefore);
            EXPECT_EQ(trade->GetPartnerId(), partnerBefore);
        }
    }
}

TEST_F(TradeMessages, BoxOfARequestAnswersThePartnerByItsButton) {
    struct Case {
        int button;
        std::vector<WireRequest> requests;
    };
    // Button 0 accepts and sends 10/2 with answer 1, button 1 declines with answer 0, and button 2
    // sends nothing at all.
    for (const Case& c : {Case{0, {Acceptance(kRin, 1)}}, Case{1, {Acceptance(kRin, 0)}}, Case{2, {}}}) {
        SCOPED_TRACE(c.button);
        Fresh();
        Send(1, STTradeRequestInfo{kRin, L"Rin"});
        ASSERT_TRUE(box->IsMessageBoxOpen(3012));
        EXPECT_TRUE(uitest::AnswerBox(3012, c.button));
        EXPECT_EQ(Requests(), c.requests);
    }
}

TEST_F(TradeMessages, AnUnreadableRequestAppliesNothingAndSendsNothing) {
    XPacket built(10, 1);
    ASSERT_TRUE(Wire::WriteRecord(built, STTradeRequestInfo{kRin, L"Rin"}));
    // The second argument shortens the body so that the record cannot be read completely. The
    // message has to be dropped as a whole, leaving one log entry and no half-filled partner.
    Deliver(built, 3);
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(box->IsMessageBoxOpen(3012));
    EXPECT_EQ(trade->GetTradeRequestState(), 0);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_TRADE_REQ : unreadable body"), 1);
}

// ---- acceptance, offers, money, checks ----

TEST_F(TradeMessages, AcceptanceOpensTheTradeBesideTheInventoryAndRemovesTheRequestBoxes) {
    // Both movies are bound beforehand, so the trade window can open with the acceptance itself
    // and does not have to wait for its load.
    ASSERT_NO_FATAL_FAILURE(Bind(0, "onLoadInven"));
    ASSERT_NO_FATAL_FAILURE(Bind(31, "onLoadPersonalTrade"));
    Send(1, STTradeRequestInfo{kRin, L"Rin"});
    ASSERT_TRUE(box->IsMessageBoxOpen(3012));
    Send(2, STTradeAcceptInfo{1, kRin});
    EXPECT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_Trading);
    EXPECT_TRUE(trade->IsOpen());
    EXPECT_TRUE(inventory->IsOpen());
    EXPECT_EQ(panel->GetItemActionMode(), InGamePanel_cl::kItemActionTrade);
    EXPECT_FALSE(box->IsMessageBoxOpen(3012));
    // The open inventory walks its slots again for the trade's item states.
    EXPECT_TRUE(inventory->IsRefreshPending());
    // The acceptance came from the server, so opening the trade must not send another answer back.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(TradeMessages, ARefusedAcceptanceNamesThePartnerOnlyWhenItIsThePartner) {
    struct Case {
        std::uint32_t id;
        std::vector<std::pair<int, std::wstring>> boxes;
    };
    // Both refusals end the request and remove box 3012. Only Rin, who is the stored partner, gets
    // box 3029; an answer carrying Kai's id opens none.
    for (const Case& c : {Case{kRin, {{3029, L"Box Rin"}}}, Case{kKai, {}}}) {
        SCOPED_TRACE(c.id);
        Fresh();
        Send(1, STTradeRequestInfo{kRin, L"Rin"});
        // The request has just opened box 3012; clearing here leaves only the boxes of the
        // refusal.
        UiMovie::ClearJournal();
        Send(2, STTradeAcceptInfo{0, c.id});
        EXPECT_EQ(trade->GetTradeRequestState(), 0);
        EXPECT_FALSE(box->IsMessageBoxOpen(3012));
        EXPECT_EQ(OpenedBoxes(), c.boxes);
    }
}

TEST_F(TradeMessages, OffersFillEachSidesSlotsAndTakingBackEmptiesThem) {
    ASSERT_NO_FATAL_FAILURE(Trading());
    STTradeItemUpdate offer;
    offer.characterId = kRin;
    offer.action = 1;
    offer.item = Item(5001, 9001);
    // The socket entry carries the serial of the item it belongs to, 9001, and has to be kept with
    // the item in the slot.
    offer.sockets = {STItemSocketInfo{9001, 7, 1, {}}};
    Send(3, offer);
    offer.characterId = kMe;
    offer.item = Item(5002, 9002);
    // The same record is reused for the second offer, so Rin's socket has to be removed or it
    // would travel with the player's own item.
    offer.sockets.clear();
    Send(3, offer);
    EXPECT_TRUE(trade->GetSlot(0).filled);
    EXPECT_EQ(trade->GetSlot(0).item.serial, 9001);
    ASSERT_EQ(trade->GetSlot(0).sockets.size(), 1u);
    // The partner's items fill from slot 0 and the player's own from slot 5, so the first offer of
    // each side lands in slots 0 and 5.
    EXPECT_TRUE(trade->GetSlot(5).filled);
    EXPECT_EQ(trade->GetSlot(5).item.serial, 9002);
    auto shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowItemDesc");
    ASSERT_EQ(shown.size(), 2u);
    // The first argument is the slot and the second tells whether it is shown, so taking an item
    // back is the same call with false.
    EXPECT_EQ(shown[0].Arg(0).GetNumber(), 0.0);
    EXPECT_TRUE(shown[0].Arg(1).GetBool());
    EXPECT_EQ(shown[1].Arg(0).GetNumber(), 5.0);
    // Taking the partner's item back; an unknown action does nothing.
    UiMovie::ClearJournal();
    offer.characterId = kRin;
    // Action 1 puts an item in and action 2 takes it out. Slot 0 is emptied while the player's
    // slot 5 stays filled.
    offer.action = 2;
    offer.item = Item(5001, 9001);
    Send(3, offer);
    offer.action = 7;
    offer.item = Item(5002, 9002);
    Send(3, offer);
    EXPECT_FALSE(trade->GetSlot(0).filled);
    EXPECT_TRUE(trade->GetSlot(5).filled);
    shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowItemDesc");
    // One call for two messages: the removal redraws its slot and the unknown action 7 draws
    // nothing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].Arg(1).GetBool());
}

// An offered item with its script row is described (its titled name, the
// required level, the class name and the grade) and its bag slot marked in
// use; without its script row it only shows in its slot; without its
// classify row it does not show at all.
TEST_F(TradeMessages, AnOfferedItemIsDescribedAndMarkedOnlyWithItsTableRows) {
    ASSERT_NO_FATAL_FAILURE(Trading());
    STItemInfo pearl = Item(5001, 9001), plain = Item(5002, 9002);
    pearl.valueC = 40;  // the name's title
    // Both items are placed in the bag first, because marking a slot in use can only be seen on an
    // item the player holds. The third offer, 9003, is in no bag slot.
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, pearl));
    ASSERT_TRUE(inventory->SetSlotItem(2, 4, plain));
    UiMovie::ClearJournal();
    STTradeItemUpdate offer;
    offer.characterId = kMe;
    offer.action = 1;
    offer.item = pearl;
    Send(3, offer);
    offer.item = plain;
    Send(3, offer);
    offer.item = Item(5003, 9003);
    Send(3, offer);
    // One description for three offers. The arguments are the slot, the name, the level, the class
    // name and the grade; the name joins "Brave" from title 40 with the script's "Pearl".
    const auto described = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetItemDesc");
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(described[0].Arg(0).GetNumber(), 5.0);
    EXPECT_EQ(described[0].Arg(1).GetStringW(), L"Brave Pearl");
    EXPECT_EQ(described[0].Arg(2).GetNumber(), 12.0);
    EXPECT_EQ(described[0].Arg(3).GetStringW(), L"Knight");
    EXPECT_EQ(described[0].Arg(4).GetNumber(), 3.0);
    EXPECT_TRUE(inventory->IsSlotInUse(2, 3));
    EXPECT_TRUE(trade->GetSlot(6).filled) << "shown without its script row";
    EXPECT_FALSE(inventory->IsSlotInUse(2, 4)) << "and not marked";
    EXPECT_FALSE(trade->GetSlot(7).filled) << "no classify row: not shown";
    // The pearl and the plain item account for the two calls; the item without a classify row
    // takes no slot.
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowItemDesc").size(), 2u);
}

TEST_F(TradeMessages, MoneyGoesToItsSideAndAfterTheOwnCheckOpensBox3077) {
    ASSERT_NO_FATAL_FAILURE(Trading());
    // Six thousand million does not fit in 32 bits, whose largest unsigned value is 4,294,967,295,
    // so a cut anywhere between packet and text would show.
    Send(4, STTradeMoneyInfo{kRin, 6'000'000'000});
    EXPECT_EQ(trade->GetPartnerMoney(), 6'000'000'000);
    EXPECT_EQ(trade->GetMyMoney(), 0);
    auto money = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTradeMoney");
    ASSERT_EQ(money.size(), 1u);
    // The partner's sum comes first and the player's second. Both are plain digits without
    // separators.
    EXPECT_EQ(money[0].Arg(0).GetStringW(), L"6000000000");
    EXPECT_EQ(money[0].Arg(1).GetStringW(), L"0");
    EXPECT_FALSE(box->IsMessageBoxOpen(3077));
    // The partner's check mark does not count; the own one does.
    Send(5, STTradeCheckInfo{kRin, 1});
    EXPECT_TRUE(trade->IsPartnerChecked());
    Send(4, STTradeMoneyInfo{kRin, 10});
    EXPECT_FALSE(box->IsMessageBoxOpen(3077));
    Send(5, STTradeCheckInfo{kMe, 1});
    EXPECT_TRUE(trade->IsMyChecked());
    // Box 3077 follows the player's own check mark, here with the player's own sum changing. The
    // same rule for the partner's sum is covered by the last case of the next test.
    Send(4, STTradeMoneyInfo{kMe, 25});
    EXPECT_EQ(trade->GetMyMoney(), 25);
    EXPECT_TRUE(box->IsMessageBoxOpen(3077));
    // A stranger's money changes neither side.
    Send(4, STTradeMoneyInfo{kKai, 99});
    // Kai is in view but is not the partner, so both sums keep their last values, 25 and 10.
    EXPECT_EQ(trade->GetMyMoney(), 25);
    EXPECT_EQ(trade->GetPartnerMoney(), 10);
}

// The sides are emptied when a trade starts, so what the partner offers
// before the window's movie has loaded is held and drawn at its opening; a
// trade that follows a finished one starts empty; money changed after the
// own check still asks box 3077.
TEST_F(TradeMessages, OffersBeforeTheMovieLoadsAreDrawnAndEachTradeStartsEmpty) {
    STTradeItemUpdate offer;
    offer.characterId = kRin;
    offer.action = 1;
    offer.item = Item(5001, 9001);
    const auto moneyCalls = [] {
        std::vector<std::pair<std::wstring, std::wstring>> out;
        for (const auto& call : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTradeMoney"))
            out.emplace_back(call.Arg(0).GetStringW(), call.Arg(1).GetStringW());
        return out;
    };
    // Lists every draw of a slot with its flag, in order, so both a missing draw and a repeated
    // one are noticed.
    const auto shownSlots = [] {
        std::vector<std::pair<int, bool>> out;
        for (const auto& call : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowItemDesc"))
            out.emplace_back(static_cast<int>(call.Arg(0).GetNumber()), call.Arg(1).GetBool());
        return out;
    };
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas capture the fixture and the locals above by reference, which is fine because
    // they run before this function returns.
    const Case cases[] = {
        {"offers between the acceptance and the movie's load",
         [&] {
             ASSERT_NO_FATAL_FAILURE(Bind(0, "onLoadInven"));
             // This case has to run first. The later ones bind the trade window through Trading(),
             // and Fresh() only closes windows, so the unloaded state would not come back.
             ASSERT_FALSE(trade->IsLoaded()) << "the trade window's movie loads after the acceptance";
             trade->SetTradeTarget(kRin, 0);
             Send(2, STTradeAcceptInfo{1, kRin});
             ASSERT_FALSE(trade->IsOpen());
             Send(3, offer);
             Send(4, STTradeMoneyInfo{kRin, 2500});
             EXPECT_TRUE(trade->GetSlot(0).filled);
             EXPECT_EQ(trade->GetPartnerMoney(), 2500);
             // Cleared between the offers and the load, so the draws checked below can only come
             // from the opening.
             UiMovie::ClearJournal();
             ASSERT_NO_FATAL_FAILURE(Bind(31, "onLoadPersonalTrade"));
             // Loading the movie is not enough: the window opens during an update, and that is
             // when the held slot and sum are drawn.
             trade->Update(0.0f);
             ASSERT_TRUE(trade->IsOpen());
             EXPECT_EQ(shownSlots(), (std::vector<std::pair<int, bool>>{{0, true}}));
             EXPECT_EQ(moneyCalls(), (std::vector<std::pair<std::wstring, std::wstring>>{{L"2500", L"0"}}));
             EXPECT_TRUE(trade->GetSlot(0).filled);
             EXPECT_EQ(trade->GetPartnerMoney(), 2500);
         }},
        {"a second trade after a finished one",
         [&] {
             ASSERT_NO_FATAL_FAILURE(Trading());
             Send(3, offer);
             Send(4, STTradeMoneyInfo{kRin, 2500});
             Send(5, STTradeCheckInfo{kRin, 1});
             Send(5, STTradeCheckInfo{kMe, 1});
             Send(7, STValueBody<std::uint8_t>{0});
             // The first trade was filled on purpose with an item, money and both check marks, and
             // result 0 has ended it; the next acceptance must not bring any of that back.
             ASSERT_FALSE(trade->IsOpen());
             UiMovie::ClearJournal();
             trade->SetTradeTarget(kRin, 0);
             Send(2, STTradeAcceptInfo{1, kRin});
             ASSERT_TRUE(trade->IsOpen());
             for (int slot = 0; slot < PersonalTradeDialog_cl::kSlots; ++slot)
                 EXPECT_FALSE(trade->GetSlot(slot).filled) << slot;
             EXPECT_EQ(trade->GetPartnerMoney(), 0);
             EXPECT_EQ(trade->GetMyMoney(), 0);
             EXPECT_FALSE(trade->IsMyChecked());
             EXPECT_FALSE(trade->IsPartnerChecked());
             const auto money = moneyCalls();
             ASSERT_FALSE(money.empty());
             // Only the last money call counts, so earlier draws are allowed as long as the window
             // ends up showing zeros.
             EXPECT_EQ(money.back(), (std::pair<std::wstring, std::wstring>{L"0", L"0"}));
             // Calls that hide a slot are accepted here; only one that shows an item would be left
             // over from the first trade.
             for (const auto& [slot, shown] : shownSlots()) EXPECT_FALSE(shown) << slot;
             const auto status = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetEnableTradeDone");
             ASSERT_FALSE(status.empty());
             EXPECT_FALSE(status.back().Arg(0).GetBool());
         }},
        {"money after the own check",
         [&] {
             ASSERT_NO_FATAL_FAILURE(Trading());
             Send(5, STTradeCheckInfo{kMe, 1});
             // The partner changes the sum after the player has checked, and the player is asked
             // although the own sum did not move.
             Send(4, STTradeMoneyInfo{kRin, 700});
             EXPECT_EQ(trade->GetPartnerMoney(), 700);
             EXPECT_TRUE(box->IsMessageBoxOpen(3077));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.run();
    }
}

// SetUp() leaves the request state at 0 and the partner at 0, so even money from a player in view
// finds no trade to go to.
TEST_F(TradeMessages, MoneyOutsideATradeIsDropped) {
    Send(4, STTradeMoneyInfo{kRin, 500});
    EXPECT_EQ(trade->GetPartnerMoney(), 0);
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTradeMoney").empty());
}

// ---- result and cancel ----

TEST_F(TradeMessages, ResultClosesTheWindowWithItsBox) {
    struct Case {
        std::uint8_t result;
        std::vector<std::pair<int, std::wstring>> boxes;
    };
    // Result 0 opens box 3025 with the partner's name, 1 opens 3026 with the placeholder left as
    // it is, and 2 opens none. The trade ends in all three.
    for (const Case& c : {Case{0, {{3025, L"Box Rin"}}}, Case{1, {{3026, L"Box {0}"}}}, Case{2, {}}}) {
        // The cast makes the trace print a number; a uint8_t would print as a character.
        SCOPED_TRACE(int(c.result));
        Fresh();
        ASSERT_NO_FATAL_FAILURE(Trading());
        Send(7, STValueBody<std::uint8_t>{c.result});
        EXPECT_EQ(OpenedBoxes(), c.boxes);
        EXPECT_FALSE(trade->IsOpen());
        EXPECT_EQ(trade->GetTradeRequestState(), 0);
    }
}

TEST_F(TradeMessages, CancelEndsTheTradeWithTheReasonsLineAndBox) {
    struct Case {
        const char* name;
        std::uint32_t sender;
        std::uint32_t code;
        // Whether the cancel ends the trade. It decides the expected window, inventory, state and
        // partner together.
        bool ends;
        std::vector<std::wstring> lines;
        std::vector<std::pair<int, std::wstring>> boxes;
    };
    // The sender matters as much as the code. The player's own 52413 and 52414, which the client
    // also sends to refuse other requests, leave a running trade alone, while the same codes from
    // Rin end it. The box id -1 marks the titled box, whose body is text 3033 with the name filled
    // in.
    const Case cases[] = {
        {"OwnRefusal52413ChangesNothing", kMe, 52413, false, {}, {}},
        {"OwnRefusal52414ChangesNothing", kMe, 52414, false, {}, {}},
        {"Own52402EndsTheTradeTooFarApart", kMe, 52402, true, {L"Too far apart"}, {{3030, L"Box {0}"}}},
        {"AnOwnOtherCodeEndsWithoutALine", kMe, 52401, true, {}, {}},
        {"Partner52401", kRin, 52401, true, {L"Closed"}, {{3023, L"Box {0}"}}},
        {"Partner52413TitledBox", kRin, 52413, true, {}, {{-1, L"Rin keeps a shop"}}},
        {"Partner52414", kRin, 52414, true, {L"Busy"}, {{3034, L"Box {0}"}}},
        {"Partner52416", kRin, 52416, true, {L"Cannot trade now"}, {{52416, L"Box {0}"}}},
        {"PartnerAnyOtherNamesThePartner", kRin, 77, true, {L"Rin refused"}, {{3029, L"Box Rin"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ASSERT_NO_FATAL_FAILURE(Trading());
        // The inventory opened with the trade and has to close with it, so it must be open here
        // for the later check to mean anything.
        ASSERT_TRUE(inventory->IsOpen());
        Send(8, STTradeCancelInfo{c.sender, c.code});
        EXPECT_EQ(trade->IsOpen(), !c.ends);
        EXPECT_EQ(inventory->IsOpen(), !c.ends);
        EXPECT_EQ(trade->GetTradeRequestState(), c.ends ? 0 : PersonalTradeDialog_cl::eTradeRequest_Trading);
        EXPECT_EQ(trade->GetPartnerId(), c.ends ? 0u : kRin);
        EXPECT_EQ(LineTexts(), c.lines);
        EXPECT_EQ(OpenedBoxes(), c.boxes);
        // A cancel is not answered, neither when it ends the trade nor when it is ignored.
        EXPECT_TRUE(Requests().empty());
    }
}

TEST_F(TradeMessages, CancelWithThePartnerOutOfViewEndsTheTradeSilently) {
    ASSERT_NO_FATAL_FAILURE(Trading());
    // The partner is switched to an id without a registered player, so there is no name to show.
    // Code 77 from Rin writes a line and opens box 3029; here the trade ends without either.
    trade->SetTradeTarget(kFar, 0);
    Send(8, STTradeCancelInfo{kFar, 77});
    EXPECT_FALSE(trade->IsOpen());
    EXPECT_EQ(trade->GetTradeRequestState(), 0);
    EXPECT_TRUE(LineTexts().empty());
    EXPECT_TRUE(OpenedBoxes().empty());
}

TEST_F(TradeMessages, UnreadableBodiesChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(Trading());
    struct Case {
        std::uint8_t sub;
        std::function<void(XPacket&)> write;
        std::size_t cut;
    };
    // Each body would have a visible effect if it were applied: the cancel and the refused
    // acceptance would end the trade, the money would set 5 and the check would mark the partner.
    // Sub 7 is unreadable without shortening because nothing is written to it.
    const Case cases[] = {
        {8, [](XPacket& m) { ASSERT_TRUE(Wire::WriteRecord(m, STTradeCancelInfo{kRin, 77})); }, 6},
        {7, [](XPacket&) {}, 0},
        {4, [](XPacket& m) { ASSERT_TRUE(Wire::WriteRecord(m, STTradeMoneyInfo{kRin, 5})); }, 8},
        {5, [](XPacket& m) { ASSERT_TRUE(Wire::WriteRecord(m, STTradeCheckInfo{kRin, 1})); }, 4},
        {2, [](XPacket& m) { ASSERT_TRUE(Wire::WriteRecord(m, STTradeAcceptInfo{0, kRin})); }, 3},
    };
    // All cases share one running trade and there is no Fresh() between them, so a change slipping
    // through in one case would also fail those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sub));
        XPacket built(10, c.sub);
        c.write(built);
        Deliver(built, c.cut);
        EXPECT_TRUE(trade->IsOpen());
        EXPECT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_Trading);
        EXPECT_EQ(trade->GetPartnerMoney(), 0);
        EXPECT_FALSE(trade->IsPartnerChecked());
        EXPECT_TRUE(OpenedBoxes().empty());
    }
}

}  // namespace
}  // namespace trademsgtest

}  // namespace trade_messages_test
