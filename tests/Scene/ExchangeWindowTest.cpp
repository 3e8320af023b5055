// The market window as the player and the server see it: the first open and
// its search, the tooltip's hand-over, Enter and Escape over the popups, the
// preview's mouse input, the search page's request bytes and paging, and the
// rows with their remaining-time countdown.
#include <gtest/gtest.h>

#include <ctime>
#include <cwchar>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "LoopbackServer.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CItemNameAutoCompleteManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/XPacket.h"
#include "Network/Records/MissionRecords.h"
#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "Support/GuildRows.h"
#include "Support/BoosterRows.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Manager/CMySocketManager.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CItem.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace exchange_window_test {

namespace {

using Value = Scaleform::GFx::Value;
// Both ids serve as item key and as script key in the fixtures, so one number finds the item row,
// its name and its icon. They are written as 32-bit values in requests but as signed ids in item
// records, which is why the tests cast them.
constexpr std::uint32_t kSword = 720201, kHat = 720202;

// The 48 bytes of one search request, as fields.
struct SearchFields {
    // The members stand in the order they are read from the request. Their sizes add up to 4 + 4 +
    // 7 * 4 + 8 + 4 = 48 bytes, so changing a type or moving a member here has to go with the same
    // change in ReadSearch.
    std::uint32_t page, item;
    std::int32_t type, sub, cls, minLevel, maxLevel, minGrade, maxGrade;
    std::int64_t price;
    std::int32_t step;
    // Member-wise comparison lets a test check a whole request against one literal. A filter that
    // leaks into a field the test did not think about then fails it too.
    bool operator==(const SearchFields&) const = default;
};

// Reads one field after the other, so each read starts where the one before it ended; a wrong
// width early on shifts the values behind it. The caller checks the body size first, because this
// function does not.
SearchFields ReadSearch(const qmloop::ReceivedFrame& frame) {
    XPacket v = frame.View();
    SearchFields f{};
    f.page = v.Read<std::uint32_t>();
    f.item = v.Read<std::uint32_t>();
    f.type = v.Read<std::int32_t>();
    f.sub = v.Read<std::int32_t>();
    f.cls = v.Read<std::int32_t>();
    f.minLevel = v.Read<std::int32_t>();
    f.maxLevel = v.Read<std::int32_t>();
    f.minGrade = v.Read<std::int32_t>();
    f.maxGrade = v.Read<std::int32_t>();
    f.price = v.Read<std::int64_t>();
    f.step = v.Read<std::int32_t>();
    return f;
}

// GoogleTest finds this operator by argument lookup and uses it for failed comparisons, so a
// mismatch is shown as named filters rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const SearchFields& f) {
    return os << "page " << f.page << " item " << f.item << " cat " << f.type << "/" << f.sub << " class " << f.cls
              << " levels " << f.minLevel << "-" << f.maxLevel << " grades " << f.minGrade << "-" << f.maxGrade
              << " price " << f.price << " step " << f.step;
}

// The search sent by a plain opening: page 1, no item, category -1/-1, levels -1 to 76, no grades
// and no price limit. The class is 0 here, while a search by the button with class index 0 sends
// -1, so the two must not be exchanged.
constexpr SearchFields kReset{1, 0, -1, -1, 0, -1, 76, -1, -1, -1, 0};

// Fixture with a play scene, a bound but still closed market window, small item and text tables
// and a local server that records what the client sends. Tests act through movie callbacks or the
// window's methods, then read the effects from the movie journal, the server's frames and the
// message box.
class ExchangeWindow : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        // The base fixture comes first since the rest builds on its player and message handling;
        // TearDown calls its base last, in the reverse order.
        PlayMessagesTest::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        playScene = new playmsgtest::StandInPlayScene();
        scenes.AddScene("PlayScene", playScene);
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // 64 is the market's window index. The same number opens and closes it through Toggle, and
        // it is the first argument of the window's bitmap registration.
        window = panel->GetDialogAs<ExchangeDialog_cl>(64);
        ASSERT_NE(window, nullptr);
        // The market manager is a singleton that outlives a test, so results, own listings and
        // bookmarks are emptied before anything is drawn from them.
        market.ClearSearchResults();
        market.ClearRegistrations();
        market.ClearInterests();
        TB_ITEM sword{}, hat{};
        sword.key = kSword;
        sword.scriptId = kSword;
        sword.grade = 0;
        // The level comes back as argument 11 of a drawn search row, which
        // ASearchRowPassingItsEndShowsTheEndedTextOnce checks. The hat keeps level 0 from its
        // value initialisation.
        sword.requiredLevel = 20;
        hat.key = kHat;
        hat.scriptId = kHat;
        hat.grade = 0;
        qmtest::LoadTableRows<TB_ITEM>({sword, hat});
        TB_ITEM_SCRIPT a{}, b{};
        a.key = kSword;
        a.markedText = L"Ember Sword";
        a.iconName = L"sword";
        b.key = kHat;
        b.markedText = L"Straw Hat";
        b.iconName = L"hat";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({a, b});
        std::vector<TB_UI_POPUP> popups;
        // One row for each message box the tests of this fixture expect or open. The texts are all
        // text 1, because the tests tell the boxes apart by id. The highest id, 52288, still fits
        // the 16-bit key.
        for (const int id : {16851, 16852, 16853, 16854, 16855, 16856, 16859, 16860, 52288}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The remaining-time texts are templates: 18044 to 18046 give days, hours and minutes,
        // 18047 replaces the number below two minutes, and 18038 is the ended text. 16801 to 16803
        // are the states of an own listing.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(1, L"Confirm"), uitest::TextRow(16800, L"Item"), uitest::TextRow(18188, L"No listings"),
             uitest::TextRow(18038, L"Ended"), uitest::TextRow(18047, L"Under a minute"),
             uitest::TextRow(18044, L"{0}d"), uitest::TextRow(18045, L"{0}h"), uitest::TextRow(18046, L"{0}m"),
             uitest::TextRow(16801, L"Closed"), uitest::TextRow(16802, L"Waiting"), uitest::TextRow(16803, L"On sale")});
        // The server has to listen before the parser socket connects to it. Both steps are
        // asserted, since a test about sent bytes means nothing without the connection.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Cleared as the last step, so that a test's counts of movie calls start with its own Bind
        // or OpenWindow.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The window goes first, while the movie, the tables and the connection still exist,
        // because closing it runs its own clean-up and movie calls.
        if (window->IsOpen()) window->Close();
        for (int id : Box()->GetOpenBoxIds()) Box()->RemoveMessageBox(id);
        // The message box belongs to the UI manager and is shared by the tests. Removing the open
        // boxes and resetting its state keeps a box left by one test from answering a check in the
        // next.
        Box()->ResetState();
        // The client side is taken down before the server, the reverse of the order in SetUp.
        qmtest::ResetParserSocket();
        server.Stop();
        market.ClearSearchResults();
        market.ClearRegistrations();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        PlayMessagesTest::TearDown();
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Plays the part of the movie's load: the dialog clip and its two pages are created and
    // announced, the dialog first. Afterwards the window counts as loaded but is still closed. The
    // assertions return from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void Bind() {
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        root = UiMovie::AddClip(UiMovie::Root(movie), "ExchangeDialog");
        Fire("onLoadExchange", {root});
        Fire("onLoadExchangeSearch", {UiMovie::AddClip(root, "ExchangeSearch")});
        Fire("onLoadExchangeEntry", {UiMovie::AddClip(root, "ExchangeEntry")});
        ASSERT_TRUE(window->IsLoaded());
    }
    // Binds and then toggles, which opens the window because it was closed; a second toggle would
    // not open it again. The opening empties the search results and sends the reset search, so
    // listings are added after this call and tests that count searches first take that one with
    // Searches(1).
    void OpenWindow() {
        ASSERT_NO_FATAL_FAILURE(Bind());
        panel->Toggle(64, nullptr);
        ASSERT_TRUE(window->IsOpen());
    }
    // Calls the client the way the movie does, by callback name and argument list. Numbers given
    // as double stand for ids, since the movie's numbers are doubles; 32-bit ids fit them exactly.
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // Lists the movie calls of one function on any clip, gathered since the journal was last
    // cleared. Tests clear the journal just before the step they look at, otherwise earlier calls
    // are counted with it.
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    // The search requests sent since the last call.
    std::vector<SearchFields> Searches(std::size_t expected) {
        // With an expected count of 0 there is no wait, and the check covers the frames that have
        // arrived by then. The wait counts frames of whatever kind, not searches alone. EXPECT is
        // used because the fatal assertions cannot stand in a function that returns a value.
        if (expected > 0) EXPECT_TRUE(server.WaitForFrames(expected, 3000));
        std::vector<SearchFields> out;
        for (const auto& frame : server.GetFrames())
            if (frame.Main() == 43 && frame.Sub() == 1) {
                // The body holds two bytes ahead of the 48 bytes of the request; the view used by
                // ReadSearch starts behind them.
                EXPECT_EQ(frame.body.size(), 2u + 48u);
                out.push_back(ReadSearch(frame));
            }
        // Drops frames of other kinds as well, so a test that needs both a search and another
        // request has to read the other one first.
        server.ClearFrames();
        return out;
    }
    // The frames of one request kind, waiting until `expected` of them came
    // (a search the open sent may still be on its way); the rest are dropped.
    std::vector<qmloop::ReceivedFrame> FramesOf(std::uint8_t sub, std::size_t expected) {
        std::vector<qmloop::ReceivedFrame> out;
        // The server's wait counts all frames, so the number waited for grows until enough of the
        // wanted kind are there. With one expected and a search arriving first, the first pass
        // finds none, waits for a second frame and finds it then. When the wait runs out the list
        // stays short, so callers assert its size.
        for (std::size_t total = expected; out.size() < expected; ++total) {
            if (!server.WaitForFrames(total, 3000)) break;
            // GetFrames returns the frames from the start again, so the list is rebuilt on each
            // pass; without this the earlier matches would be counted twice.
            out.clear();
            for (const auto& frame : server.GetFrames())
                if (frame.Main() == 43 && frame.Sub() == sub) out.push_back(frame);
        }
        server.ClearFrames();
        return out;
    }
    // Presses the search button with the values the movie would read from its widgets. A level or
    // price of 0 stands for a field left empty, and class and grade are positions in their
    // dropdowns, not ids.
    void Search(const char* text, int classIndex, int minLevel, int maxLevel, int grade, double price, int step) {
        Fire("onClickExchangeSearchBtn", {Value(text), Value(classIndex), Value(minLevel), Value(maxLevel),
                                          Value(grade), Value(price), Value(step)});
    }
    // Adds a result row with fixed price and count, so the total is 100 * 2 = 200, and a seller
    // name of six letters that is drawn as M****w. The end is in seconds of the server clock.
    void List(std::uint32_t id, std::uint32_t item, std::uint64_t end) {
        STExchangeItem listing;
        listing.saleId = id;
        listing.unitPrice = 100;
        listing.endTime = end;
        listing.item.itemId = static_cast<std::int32_t>(item);
        listing.item.count = 2;
        listing.sellerName = L"Marlow";
        market.AddSearchResult(&listing);
    }

    // A reference to the process-wide manager, the same object the window reads; changes made here
    // show at the window's next refresh.
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    InGamePanel_cl* panel = nullptr;
    ExchangeDialog_cl* window = nullptr;
    // Created with new in SetUp and handed to the scene manager; the fixture does not delete it.
    playmsgtest::StandInPlayScene* playScene = nullptr;
    // The dialog's clip, set by Bind. Before that it is an empty value, so tests that add popup
    // clips under it have to bind first.
    Value root;
    qmloop::LoopbackServer server;
};

// A result's tooltip shows the gem of its listing's own socket record; the
// pointer leaving removes it.
TEST_F(ExchangeWindow, AResultsTooltipShowsTheGemOfItsListingsSocket) {
    constexpr std::uint32_t kGem = 725002;
    // The rows form a chain: the sword's classifyId 10 makes it a weapon and its socketId 70 gives
    // it two sockets. The gem is an item of its own, with a script row that supplies the garnet
    // icon.
    TB_ITEM_CLASSIFY weapon{};
    weapon.key = 10, weapon.equipSlot = 1, weapon.itemKind = 16;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon});
    TB_SOCKET sockets{};
    sockets.key = 70, sockets.socketCount = 2;
    qmtest::LoadTableRows<TB_SOCKET>({sockets});
    TB_ITEM sword{}, gem{};
    sword.key = kSword, sword.scriptId = kSword, sword.classifyId = 10, sword.socketId = 70;
    gem.key = kGem, gem.scriptId = kGem;
    qmtest::LoadTableRows<TB_ITEM>({sword, gem});
    TB_ITEM_SCRIPT a{}, b{};
    a.key = kSword, a.markedText = L"Ember Sword", a.iconName = L"sword";
    b.key = kGem, b.markedText = L"Soul Garnet", b.iconName = L"garnet";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({a, b});
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // The tooltip clips announce themselves with their numbers 1 to 3. This has to happen before
    // the pointer event, which needs a clip to draw into.
    for (int i = 1; i <= 3; ++i)
        Fire("onLoadTooltip", {UiMovie::AddClip(UiMovie::Root(movie), ("tip" + std::to_string(i)).c_str()), Value(i)});
    STExchangeItem listing;
    listing.saleId = 5;
    listing.item.itemId = static_cast<std::int32_t>(kSword);
    // The serial ties the socket record below to this item. Both carry 900, and the same number is
    // used afterwards to ask the socket manager.
    listing.item.serial = 900;
    listing.item.count = 1;
    listing.item.flagB = 1;  // one socket open
    STItemSocketInfo socket;
    socket.serial = 900;
    socket.socketValue = kGem;
    socket.socketCount = 0;
    listing.sockets = {socket};
    market.AddSearchResult(&listing);
    UiMovie::ClearJournal();
    // Listing 9 does not exist, so the pointer event must draw nothing. Without this check, a
    // tooltip drawn for whatever row is at hand would pass.
    Fire("onOverExchangeSearchIcon", {Value(9.0)});  // no such listing
    EXPECT_TRUE(Calls("SetItemSocketProperties").empty());
    Fire("onOverExchangeSearchIcon", {Value(5.0)});
    const auto shown = Calls("SetItemSocketProperties");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("garnet.png"), std::string::npos) << shown[0].text;
    // The tooltip reads the sockets from the listing. If they were entered in the shared socket
    // manager, items of other players would mix with those the player holds.
    EXPECT_EQ(CMySocketManager::GetInstance().FindItemSockets(900), nullptr) << "the listing's sockets stay its own";
    Fire("onOutExchangeSearchIcon");
    EXPECT_EQ(Calls("RemoveTooltip").size(), 1u);
    // The common TearDown does not empty these two tables, so the test that filled them does.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
    qmtest::LoadTableRows<TB_SOCKET>({});
}

// The opening is checked from its effects: tab 1, the text for an empty list, page 1 of 1 and no
// rows, since no answer has come yet. The whole request is compared with kReset, and the count of
// one shows that opening and selecting the tab do not both search.
TEST_F(ExchangeWindow, TheFirstOpenShowsTheSearchTabAndSendsOneResetSearch) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_FALSE(Calls("SetSelectedTab").empty());
    EXPECT_EQ(Calls("SetSelectedTab").back().Arg(0).GetInt(), 1);
    ASSERT_EQ(Calls("SetExchangeNoSearchResultText").size(), 1u);
    EXPECT_EQ(Calls("SetExchangeNoSearchResultText")[0].Arg(0).GetStringW(), L"No listings");
    ASSERT_EQ(Calls("SetExchangeSearchPage").size(), 1u);
    EXPECT_EQ(Calls("SetExchangeSearchPage")[0].Arg(0).GetInt(), 1);
    EXPECT_EQ(Calls("SetExchangeSearchPage")[0].Arg(1).GetInt(), 1);
    EXPECT_TRUE(Calls("AddExchangeSearchContents").empty());
    const auto searches = Searches(1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0], kReset);
    // The open window keeps the player from moving or acting; the Escape test checks that closing
    // gives the input back.
    EXPECT_TRUE(me().IsInputLocked());
    ASSERT_FALSE(Calls("RegisterBitmapResToDialog").empty());
    EXPECT_EQ(Calls("RegisterBitmapResToDialog")[0].Arg(0).GetInt(), 64);
}

TEST_F(ExchangeWindow, TheOwnListingsPageGetsItsLabelsWhenItLoads) {
    // The labels are sent once while the page loads, so the texts have to be in place before Bind.
    // Five texts are loaded, and the other four of the nine arguments are expected as empty
    // strings in their places.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(16866, L"My listings"), uitest::TextRow(16821, L"Price"),
                                         uitest::TextRow(16835, L"Recall"), uitest::TextRow(16837, L"Slots"),
                                         uitest::TextRow(16830, L"Sell")});
    ASSERT_NO_FATAL_FAILURE(Bind());
    const auto calls = Calls("SetEntryText");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::wstring> expected = {L"My listings", L"Price", L"", L"", L"", L"", L"Recall", L"Slots", L"Sell"};
    ASSERT_EQ(calls[0].args.size(), expected.size());
    // The position matters as much as the text: the movie takes the labels by argument index, so a
    // missing one must leave a gap and not move the later ones forward.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(calls[0].Arg(i).GetStringW(), expected[i]) << i;
}

TEST_F(ExchangeWindow, TheTooltipHandOverWhileClosedSendsExactlyOneSearchForTheItem) {
    ASSERT_NO_FATAL_FAILURE(Bind());
    // The window is loaded but closed. The click opens it with the sword as pending item, and the
    // opening's own search then carries that item. Two requests, the reset one and one for the
    // item, would fail the count below.
    Fire("onClickTooltipExchangeSearch", {Value(static_cast<double>(kSword))});
    ASSERT_TRUE(window->IsOpen());
    // The pending item is used up by the opening. If it stayed, the next plain opening would
    // search for the sword again.
    EXPECT_EQ(window->GetPendingSearchItem(), 0u);
    const auto searches = Searches(1);
    ASSERT_EQ(searches.size(), 1u);
    SearchFields expected = kReset;
    expected.item = kSword;
    EXPECT_EQ(searches[0], expected);
    ASSERT_FALSE(Calls("SetInputText").empty());
    EXPECT_EQ(Calls("SetInputText").back().Arg(1).GetStringW(), L"Ember Sword");
    // While open the hand-over searches at once; an item without rows does nothing.
    Fire("onClickTooltipExchangeSearch", {Value(static_cast<double>(kHat))});
    Fire("onClickTooltipExchangeSearch", {Value(999.0)});
    // Two clicks, one expected request: the hat's. Item 999 has neither an item row nor a script
    // row, so its click neither searches nor changes the item.
    const auto more = Searches(1);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].item, kHat);
}

// Checks which receiver takes Enter. Search text focus and the suggestion list come ahead of a
// popup, then the one open popup gets its confirm event. The return value tells the caller whether
// the key was used up.
TEST_F(ExchangeWindow, EnterTakesTheSearchTextFirstThenTheOpenPopup) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    for (const char* popup : {"buyPopup", "entryPopup", "standbypopup", "bookmarkPopup"}) UiMovie::AddClip(root, popup);
    Value entry = UiMovie::AddClip(root, "entryPopup");
    Value confirm = UiMovie::AddClip(entry, "confirmBtn");
    struct Case {
        const char* name;
        // The popup flags stand in the order SetPopupFlags takes them: bookmark, buy, entry,
        // standby.
        bool focus, suggestions, bookmark, buy, entry, standby, confirmEnabled;
        bool taken;
        const char* dispatchedOn;  // the popup given "DispatchConfirmEvent", or null
    };
    const Case cases[] = {
        {"nothing open", false, false, false, false, false, false, true, false, nullptr},
        {"search focus before the buy popup", true, false, false, true, false, false, true, true, nullptr},
        {"suggestion list", false, true, false, true, false, false, true, true, nullptr},
        {"buy popup", false, false, false, true, false, false, true, true, "buyPopup"},
        {"entry popup, confirm enabled", false, false, false, false, true, false, true, true, "entryPopup"},
        {"entry popup, confirm disabled", false, false, false, false, true, false, false, false, nullptr},
        {"standby popup", false, false, false, false, false, true, true, true, "standbypopup"},
        {"bookmark popup", false, false, true, false, false, false, true, true, "bookmarkPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted answer to IsSearchTextFocus would otherwise stay from the case before.
        UiMovie::ClearScripts();
        UiMovie::SetInvokeResult("IsSearchTextFocus", Value(c.focus));
        // Matters for the entry popup alone: with its confirm button disabled, Enter is not taken
        // and no confirm event is sent. The clip has to sit at confirmBtn below entryPopup for the
        // window to find it.
        confirm.SetMember("enabled", Value(c.confirmEnabled));
        window->SetPopupFlags(c.bookmark, c.buy, c.entry, c.standby);
        if (c.suggestions) {
            // The suggestions come from an index built from the item and script rows, so it is
            // built after SetUp has loaded them. The text Ember then matches the sword and opens
            // the list.
            CItemNameAutoCompleteManager::GetInstance().Build();
            Fire("onChangeExchangeSearchInputText", {Value("Ember")});
        }
        // Cleared after the suggestion list was opened, so the journal holds what the key press
        // itself caused.
        UiMovie::ClearJournal();
        EXPECT_EQ(window->OnEnterKey(), c.taken);
        const auto dispatched = Calls("DispatchConfirmEvent");
        if (c.dispatchedOn) {
            ASSERT_EQ(dispatched.size(), 1u);
            EXPECT_NE(dispatched[0].path.find(c.dispatchedOn), std::string::npos) << dispatched[0].path;
        } else {
            EXPECT_TRUE(dispatched.empty());
        }
        EXPECT_EQ(Calls("onEnterSearchInputText").size(), c.focus ? 1u : 0u);
        // Picking an entry closes the list again. Left open, it would take Enter in the following
        // cases, ahead of their popups.
        if (c.suggestions) Fire("onClickExchangeInputSearchList", {Value(static_cast<double>(kSword))});
        window->SetPopupFlags(false, false, false, false);
    }
    UiMovie::ClearScripts();
}

TEST_F(ExchangeWindow, EscapeClosesThePopupsFirstThenTheWindowAndClosingRemovesTheRecallBox) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // Bookmark and buy popup are marked open together. One Escape closes both, with one toggle
    // call each, and leaves the window open; only the next Escape reaches the window.
    window->SetPopupFlags(true, true, false, false);
    EXPECT_TRUE(window->OnEscKey());
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsAnyPopupOpen());
    EXPECT_EQ(Calls("ToggleBookmarkPopup").size(), 1u);
    EXPECT_EQ(Calls("ToggleBuyPopup").size(), 1u);
    // The box is opened by hand with an empty callback. It belongs to the market, so closing the
    // window has to take it along, otherwise its answer would arrive for a window that is gone.
    Box()->ShowMessageBox(16860, 16860, [](int) {});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(16860));
    EXPECT_TRUE(window->OnEscKey());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(Box()->IsMessageBoxOpen(16860));
    EXPECT_FALSE(me().IsInputLocked());
    EXPECT_FALSE(window->OnEscKey()) << "closed, nothing to take";
}

TEST_F(ExchangeWindow, APressOutsideThePreviewStartsNoDragAndTheReleaseEndsOne) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(window->GetPreviewStage(), nullptr);
    // The callback's address tells the window whether a press or a release is meant, and the
    // number is the button: 0 turns the figure, 1 changes the height.
    VInputMouseButtonDataObject down(&VInputCallbacks::OnMouseButtonDown, 0);
    VInputMouseButtonDataObject up(&VInputCallbacks::OnMouseButtonUp, 0);
    VInputMouseButtonDataObject rightDown(&VInputCallbacks::OnMouseButtonDown, 1);
    // The press comes before the pointer has entered the preview, so it must not start a drag. The
    // same object is sent again after the area callback and does start one.
    window->OnHandleCallback(&down);
    EXPECT_FALSE(window->IsTurnDrag());
    Fire("onOverExchangePreviewArea", {Value(true)});
    window->OnHandleCallback(&down);
    window->OnHandleCallback(&rightDown);
    EXPECT_TRUE(window->IsTurnDrag());
    EXPECT_TRUE(window->IsHeightDrag());
    Fire("onOverExchangePreviewArea", {Value(false)});
    // The area matters for starting a drag, not for keeping it. A quick movement leaves the
    // preview easily, and the drag goes on until its button is released.
    EXPECT_TRUE(window->IsTurnDrag()) << "leaving the area keeps the drag";
    window->OnHandleCallback(&up);
    EXPECT_FALSE(window->IsTurnDrag());
    // The release was that of button 0. The two drags are separate, so the height drag stays on
    // until button 1 is released.
    EXPECT_TRUE(window->IsHeightDrag());
}

// ---- The search page ---------------------------------------------------------------

TEST_F(ExchangeWindow, SearchRequestBytesByTheFilters) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    (void)Searches(1);
    struct Case {
        const char* name;
        int category;
        const char* text;
        int classIndex, minLevel, maxLevel, grade;
        double price;
        int step;
        SearchFields expected;
    };
    // The grade index is added to the category's lowest grade: for 1602 that is 2, so index 0 asks
    // for grades 2 to 6 and index 2 for 4 to 6. Category 2003 ends at 4 instead. Without a
    // category the grade index is dropped, as index 3 in the fifth case shows.
    const Case cases[] = {
        {"category 1602, grade index 0", 1602, "", 0, 0, 0, 0, 0, 0, {1, 0, 16, 2, -1, -1, 76, 2, 6, -1, 0}},
        {"category 1602, grade index 2", 1602, "", 0, 0, 0, 2, 0, 0, {1, 0, 16, 2, -1, -1, 76, 4, 6, -1, 0}},
        {"category 2201", 2201, "", 0, 0, 0, 0, 0, 0, {1, 0, 22, 1, -1, -1, 76, 1, 6, -1, 0}},
        {"category 2003", 2003, "", 0, 0, 0, 1, 0, 0, {1, 0, 20, 3, -1, -1, 76, 3, 4, -1, 0}},
        {"category 0 and a level", 0, "", 0, 10, 0, 3, 0, 0, {1, 0, -1, -1, -1, 10, 76, -1, -1, -1, 0}},
        {"price and step", -5, "", 0, 0, 30, 0, 5000, 4, {1, 0, -1, -1, -1, -1, 30, -1, -1, 5000, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The category comes by its own callback and is remembered by the window, so it has to be
        // sent before the search button is pressed.
        Fire("onClickExchangeCategory", {Value(c.category)});
        Search(c.text, c.classIndex, c.minLevel, c.maxLevel, c.grade, c.price, c.step);
        const auto searches = Searches(1);
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0], c.expected);
    }
    // Class entry 0 is "all" (-1); an index outside 0-9 is ignored.
    Fire("onClickExchangeCategory", {Value(0)});
    // The lower level of 5 keeps the filter from being empty. The class index is then the one
    // thing that can stop these searches, 12 lying above the table and -1 below it.
    Search("", 12, 5, 0, 0, 0, 0);
    Search("", -1, 5, 0, 0, 0, 0);
    EXPECT_TRUE(Searches(0).empty());
    EXPECT_EQ(window->GetClassTableEntry(0), -1);
}

TEST_F(ExchangeWindow, AnEmptyFilterAsksFirstAndAPickedSuggestionSurvivesATextEdit) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    (void)Searches(1);
    // A typed name is not a criterion until a suggestion is picked, since the request carries an
    // item id and no text. With nothing else set, the window shows box 16851 in place of
    // searching.
    Search("Ember", 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(16851));
    EXPECT_TRUE(Searches(0).empty()) << "the typed text alone never searches";
    Box()->RemoveMessageBox(16851);
    CItemNameAutoCompleteManager::GetInstance().Build();
    UiMovie::ClearJournal();
    Fire("onChangeExchangeSearchInputText", {Value("Ember")});
    ASSERT_EQ(Calls("AddInputSearchListContentsAll").size(), 1u);
    Fire("onChangeExchangeSearchInputText", {Value("Embe")});
    // Both texts match, so the list is filled again for the second one, but its visibility is sent
    // once. Telling the movie again at each letter is what this guards against.
    EXPECT_EQ(Calls("SetInputSearchListVisible").size(), 1u) << "told only on a change";
    EXPECT_TRUE(window->IsSuggestionListVisible());
    Fire("onClickExchangeInputSearchList", {Value(static_cast<double>(kSword))});
    EXPECT_FALSE(window->IsSuggestionListVisible());
    EXPECT_EQ(window->GetSearchText(), L"Ember Sword");
    // The text no longer equals the picked name, yet the request still carries the sword's id. The
    // pick is kept until the text is emptied or another item is chosen.
    Search("Ember Swo", 0, 0, 0, 0, 0, 0);
    auto searches = Searches(1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].item, kSword);
    // The level of 1 makes this a valid filter. Without it the empty text would lead to box 16851
    // and there would be no request to read the item from.
    Search("", 0, 1, 0, 0, 0, 0);
    searches = Searches(1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].item, 0u) << "an empty text clears the picked item";
}

// Each suggestion carries the colour number of its grade (the colour of the
// grade's font tag); an item of a grade without a colour is left out.
TEST_F(ExchangeWindow, SuggestionsCarryTheColourNumberOfTheirGrade) {
    // Three names with the same beginning but the grades 0, 4 and 7, so the text Ember finds them
    // all and the grade alone decides which are listed.
    constexpr std::uint32_t kAxe = 720203, kJunk = 720204;
    TB_ITEM sword{}, axe{}, junk{};
    sword.key = sword.scriptId = kSword;
    sword.grade = 0;
    axe.key = axe.scriptId = kAxe;
    axe.grade = 4;
    junk.key = junk.scriptId = kJunk;
    junk.grade = 7;
    qmtest::LoadTableRows<TB_ITEM>({sword, axe, junk});
    TB_ITEM_SCRIPT a{}, b{}, c{};
    a.key = kSword;
    a.markedText = L"Ember Sword";
    b.key = kAxe;
    b.markedText = L"Ember Axe";
    c.key = kJunk;
    c.markedText = L"Ember Junk";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({a, b, c});
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // Built after the test's own rows are loaded; an index from the fixture's rows would not know
    // the axe.
    CItemNameAutoCompleteManager::GetInstance().Build();
    UiMovie::ClearJournal();
    Fire("onChangeExchangeSearchInputText", {Value("Ember")});
    const auto lists = Calls("AddInputSearchListContentsAll");
    ASSERT_EQ(lists.size(), 1u);
    // Name, id and colour come in three separate arrays that belong together by index. Leaving out
    // the grade 7 item must therefore drop it from all three, or the later names would get wrong
    // ids and colours.
    const Value& names = lists[0].Arg(0);
    const Value& ids = lists[0].Arg(1);
    const Value& colours = lists[0].Arg(2);
    ASSERT_EQ(names.GetArraySize(), 2u) << "grade 7 has no colour";
    ASSERT_EQ(colours.GetArraySize(), 2u);
    // The same numbers as for grades 0 and 4 in OwnListingPagesAndGradeColours. A changed grade
    // colour has to be changed in both places.
    const struct {
        std::uint32_t id;
        const wchar_t* name;
        double colour;
    } expected[] = {{kSword, L"Ember Sword", 0x959595}, {kAxe, L"Ember Axe", 0xFAD45F}};
    for (unsigned i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Value name, id, colour;
        ASSERT_TRUE(names.GetElement(i, &name));
        ASSERT_TRUE(ids.GetElement(i, &id));
        ASSERT_TRUE(colours.GetElement(i, &colour));
        EXPECT_EQ(std::wstring(name.GetStringW()), expected[i].name) << "the plain name, no colour tag";
        EXPECT_EQ(id.GetNumber(), expected[i].id);
        EXPECT_EQ(colour.GetNumber(), expected[i].colour);
    }
}

TEST_F(ExchangeWindow, PageButtonsAskWhenTheCriteriaChanged) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    (void)Searches(1);
    // Sets the last criteria to a lower level of 10. The page buttons repeat these criteria and
    // change the page number alone.
    Search("", 0, 10, 0, 0, 0, 0);
    (void)Searches(1);
    // No answer is delivered in this test, so the page and the page count are set by hand: page 1
    // of 3.
    window->SetSearchPages(1, 3);
    for (const int page : {0, 1, 4}) Fire("onClickExchangeSearchPageBtn", {Value(page)});
    EXPECT_TRUE(Searches(0).empty()) << "page 0, the current page and past the count";
    Fire("onClickExchangeSearchPageBtn", {Value(2)});
    auto searches = Searches(1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].page, 2u);
    EXPECT_EQ(searches[0].minLevel, 10);
    // A dropdown changed: box 16855; answer 0 searches page 1 with the edits.
    Fire("onDropdownMenuExchangeSearchStepChange", {Value(3)});
    Fire("onClickExchangeSearchPageBtn", {Value(3)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(16855));
    // The box has been opened by the page button and remembers the page it was asked for. The
    // answer comes back through the shared message box callback with the box id and the button.
    Fire("onMessageBoxClick", {Value(16855), Value(0)});
    searches = Searches(1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].page, 1u);
    EXPECT_EQ(searches[0].step, 3);
    // Answer 1 restores the last criteria in the widgets and asks the page.
    Fire("onDropdownMenuExchangeSearchStepChange", {Value(7)});
    Fire("onClickExchangeSearchPageBtn", {Value(3)});
    UiMovie::ClearJournal();
    Fire("onMessageBoxClick", {Value(16855), Value(1)});
    searches = Searches(1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].page, 3u);
    EXPECT_EQ(searches[0].step, 3);
    // One call, since the step is the one widget that differs from the last criteria. It goes back
    // from 7 to 3, and the request for page 3 uses the same 3.
    ASSERT_EQ(Calls("SelectDropdownMenu").size(), 1u);
    EXPECT_EQ(Calls("SelectDropdownMenu")[0].Arg(2).GetInt(), 3);
}

// ---- Rows --------------------------------------------------------------------------

TEST_F(ExchangeWindow, RemainingTimeUnits) {
    // At most two units are shown and zero units are skipped. 1441 is one day, no hours and one
    // minute and gives 1d 1m; 1501 is 1440 + 60 + 1 and gives 1d 1h, the minute being dropped. One
    // minute is already shown as under a minute.
    const std::pair<int, std::wstring> cases[] = {
        {2, L"2m"}, {60, L"1h"}, {61, L"1h 1m"}, {1440, L"1d"}, {1441, L"1d 1m"}, {1501, L"1d 1h"}, {1, L"Under a minute"},
    };
    for (const auto& [minutes, text] : cases) {
        ExchangeRemainTimer timer;
        timer.SetRemain(false, minutes);
        EXPECT_EQ(timer.text, text) << minutes;
    }
    ExchangeRemainTimer ended;
    // The ended flag wins over the minutes passed with it: 50 is replaced by 0, so nothing can go
    // on counting from it.
    ended.SetRemain(true, 50);
    EXPECT_EQ(ended.text, L"Ended");
    EXPECT_EQ(ended.minutes, 0);
}

TEST_F(ExchangeWindow, ASearchRowPassingItsEndShowsTheEndedTextOnce) {
    // The listings are added without opening the window, because the opening would empty them;
    // Bind and SetMode are enough for drawing. The server clock stands at 0, so 630 seconds are
    // drawn as 10 minutes and 7230 as two hours.
    List(11, kSword, 630);
    List(12, kHat, 7230);
    List(13, 999, 7200);  // no item row: left out
    ASSERT_NO_FATAL_FAILURE(Bind());
    window->SetMode(ExchangeDialog_cl::kSearchMode);
    window->RefreshSearchResult();
    const auto rows = Calls("AddExchangeSearchContents");
    // Two rows of three listings. The one without an item row has no name or icon to draw and is
    // passed over without leaving an empty row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].args.size(), 18u);
    EXPECT_EQ(rows[0].Arg(0).GetStringW(), L"sword.png");
    EXPECT_EQ(rows[0].Arg(2).GetStringW(), L"Ember Sword");
    // The total and not the unit price: 100 each for a count of 2.
    EXPECT_EQ(rows[0].Arg(4).GetNumber(), 200.0);
    EXPECT_EQ(rows[0].Arg(9).GetInt(), 0);
    EXPECT_EQ(rows[0].Arg(11).GetInt(), 20);
    EXPECT_EQ(rows[0].Arg(12).GetStringW(), L"10m");
    EXPECT_EQ(rows[0].Arg(15).GetStringW(), L"M****w");
    EXPECT_EQ(Calls("SetExchangeNoSearchResultText")[0].Arg(0).GetStringW(), L"");
    UiMovie::ClearJournal();
    // At 30 seconds 600 and 7200 are left, still 10 and 120 whole minutes. The texts have not
    // changed, so the movie is not called.
    window->UpdateRemainTimers(30);
    EXPECT_TRUE(Calls("UpdateSearchContentsRemainTime").empty()) << "no minute changed";
    // Picks the updates of listing 11 by the first argument. The hat's row counts down at the same
    // time, and its updates would otherwise be mixed in.
    const auto swordUpdates = [] {
        std::vector<std::wstring> out;
        for (const auto& call : Calls("UpdateSearchContentsRemainTime"))
            if (call.Arg(0).GetInt() == 11) out.push_back(call.Arg(1).GetStringW());
        return out;
    };
    // One second past the end of 630. The row has to change in this very update, although the time
    // before it was not on a full minute.
    window->UpdateRemainTimers(631);
    EXPECT_EQ(swordUpdates(), std::vector<std::wstring>{L"Ended"}) << "in the frame the end is passed";
    UiMovie::ClearJournal();
    window->UpdateRemainTimers(700);
    window->UpdateRemainTimers(4000);
    EXPECT_TRUE(swordUpdates().empty()) << "the ended row is not updated again";
    // The hat has 7230 - 700 = 6530 seconds left, 108 minutes, and then 7230 - 4000 = 3230, 53
    // minutes. Each update changes its text once.
    EXPECT_EQ(Calls("UpdateSearchContentsRemainTime").size(), 2u) << "the other row counts on";
}

TEST_F(ExchangeWindow, AnOwnListingMovesThroughItsPhasesWithTheStatusTextKept) {
    STExchangeMyItem own;
    own.saleId = 21;
    // Opens at 120 and ends at 600, with the clock at 0. While it waits, the row counts down to
    // the opening, so it first shows 2m and not the 10 minutes to the end.
    own.openTime = 120;
    own.expireTime = 600;
    own.item.itemId = static_cast<std::int32_t>(kSword);
    own.item.count = 1;
    market.UpdateRegistration(&own);
    ASSERT_NO_FATAL_FAILURE(Bind());
    window->SetMode(2);
    window->RefreshMyList();
    auto rows = Calls("AddExchangeEntryContents");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].args.size(), 17u);
    EXPECT_EQ(rows[0].Arg(5).GetStringW(), L"Waiting");
    EXPECT_EQ(rows[0].Arg(8).GetInt(), 0);
    EXPECT_EQ(rows[0].Arg(10).GetStringW(), L"2m");
    UiMovie::ClearJournal();
    // One second after the opening the phase is 1 and the countdown has moved over to the end: 600
    // - 121 = 479 seconds, shown as 7m.
    window->UpdateRemainTimers(121);
    ASSERT_EQ(window->FindRemainTimer(0, 21)->phase, 1);
    // One second after the end: phase 3 and the ended text, by the same timer entry, found again
    // by its listing id.
    window->UpdateRemainTimers(601);
    EXPECT_EQ(window->FindRemainTimer(0, 21)->phase, 3);
    const auto updates = Calls("UpdateExchangeEntryContentsRemainTime");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].Arg(1).GetStringW(), L"7m");
    EXPECT_EQ(updates[1].Arg(1).GetStringW(), L"Ended");
    // The phase changes reach the movie through the time column alone. The row is not added again,
    // so the status column still reads Waiting until the list is refreshed.
    EXPECT_TRUE(Calls("AddExchangeEntryContents").empty()) << "the status text stays as drawn";
}

TEST_F(ExchangeWindow, AnOwnRowShowsItsStateByTheServerClock) {
    struct Case {
        const char* name;
        std::uint64_t openTime, expireTime;
        std::int64_t now;
        const wchar_t* status;
        int phase;
    };
    // Checks both edges. The opening second itself counts as open, and the end second still counts
    // as on sale, with 2001 being the first one closed. Waiting is decided before the end is
    // looked at, and an end of 0 means that the listing does not run out.
    const Case cases[] = {
        {"not open yet, though its end has passed", 1000, 500, 999, L"Waiting", 0},
        {"open from its opening time", 1000, 2000, 1000, L"On sale", 1},
        {"on sale up to its end", 1000, 2000, 2000, L"On sale", 1},
        {"ended after its end", 1000, 2000, 2001, L"Closed", 3},
        {"no end", 1000, 0, 99999, L"On sale", 1},
    };
    ASSERT_NO_FATAL_FAILURE(Bind());
    window->SetMode(2);
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        market.ClearRegistrations();
        STExchangeMyItem own;
        own.saleId = 31;
        own.openTime = c.openTime;
        own.expireTime = c.expireTime;
        own.item.itemId = static_cast<std::int32_t>(kSword);
        own.item.count = 1;
        market.UpdateRegistration(&own);
        // The clock's fields are set directly, which fixes the time for the refresh below and
        // keeps the result free of real time.
        clock.m_bValid = true;
        clock.m_i64ServerTime = c.now;
        UiMovie::ClearJournal();
        window->RefreshMyList();
        // Put back right after the refresh and ahead of the assertions. A failed assertion leaves
        // the test at once, and the singleton clock would then carry this time into other tests.
        clock.Reset();
        const auto rows = Calls("AddExchangeEntryContents");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Arg(5).GetStringW(), c.status);
        EXPECT_EQ(rows[0].Arg(8).GetInt(), c.phase);
    }
}

TEST_F(ExchangeWindow, OwnListingPagesAndGradeColours) {
    ASSERT_NO_FATAL_FAILURE(Bind());
    window->SetMode(2);
    // Ten listings to a page, rounded up, and never below one page: 0 and 10 give 1, 11 gives 2,
    // 21 gives 3. The refresh draws the first page, so 21 listings still add ten rows.
    for (const auto& [count, pages] : std::vector<std::pair<int, int>>{{0, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}}) {
        market.ClearRegistrations();
        for (int i = 0; i < count; ++i) {
            STExchangeMyItem own;
            own.saleId = static_cast<std::uint32_t>(100 + i);
            own.item.serial = 100 + i;
            own.item.itemId = static_cast<std::int32_t>(kHat);
            own.item.count = 1;
            market.UpdateRegistration(&own);
        }
        UiMovie::ClearJournal();
        window->RefreshMyList();
        ASSERT_EQ(Calls("SetExchangeEntryPage").size(), 1u);
        EXPECT_EQ(Calls("SetExchangeEntryPage")[0].Arg(1).GetInt(), pages) << count;
        EXPECT_EQ(Calls("AddExchangeEntryContents").size(), static_cast<std::size_t>(std::min(count, 10)));
    }
    const int colours[] = {0x959595, 0xFFFFFF, 0x86F457, 0x55B6FA, 0xFAD45F, 0xFE4B71, 0xBD53E9};
    for (int grade = 0; grade <= 7; ++grade) {
        // Filled beforehand, so the grade 7 case shows that the text is emptied and not just left
        // alone.
        std::wstring out = L"old";
        int colour = -1;
        ExchangeDialog_cl::ColorizeByGrade(L"Hat", grade, out, colour);
        if (grade < 7) {
            EXPECT_EQ(colour, colours[grade]);
            // The last ten characters are the name and the closing tag, 3 + 7. The opening tag in
            // front is not compared, its colour being covered by the number.
            EXPECT_EQ(out.substr(out.size() - 10), L"Hat</font>");
        } else {
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(colour, -1);
        }
    }
}

// ---- Bookmarks, buying and the own listings ---------------------------------------

TEST_F(ExchangeWindow, BuyChecksByTheQuantityAndTheMoney) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());  // the open empties the results
    List(31, kSword, 99999);
    // The count is changed in the stored listing, from the 2 set by List to 3, so that one more
    // than offered is 4.
    market.FindExchange(31u)->item.count = 3;
    server.ClearFrames();
    struct Case {
        const char* name;
        double quantity;
        std::int64_t money;
        int box;  // 0: bought
    };
    // The checks are told apart by their boxes. At 100 each, two cost 200 against 199 in the
    // purse, while three cost exactly the 300 held and go through. In the case of 4 the money
    // would be enough for 400, so the quantity alone refuses it.
    const Case cases[] = {
        {"quantity 0", 0, 1000, 16856},
        {"one more than offered", 4, 1000, 16859},
        {"money one short", 2, 199, 52288},
        {"money equal, the offered count", 3, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me().SetMoney(c.money);
        // A refused purchase keeps its popup open for another try, so the listing is clicked for
        // the first case and the popup then stays for the others.
        if (!window->IsBuyPopupOpen()) Fire("onClickExchangeSearchContents", {Value(31)});
        ASSERT_TRUE(window->IsBuyPopupOpen());
        Fire("onClickExchangeBuyPopupConfirm", {Value(c.quantity)});
        if (c.box != 0) {
            EXPECT_TRUE(Box()->IsMessageBoxOpen(c.box));
            Box()->RemoveMessageBox(c.box);
            EXPECT_TRUE(window->IsBuyPopupOpen());
            continue;
        }
        EXPECT_FALSE(window->IsBuyPopupOpen());
        // Kind 6 is the purchase: listing id, item id and a 16-bit quantity. FramesOf also passes
        // over the opening's search if that arrives late.
        const auto frames = FramesOf(6, 1);
        ASSERT_EQ(frames.size(), 1u);
        XPacket v = frames[0].View();
        EXPECT_EQ(v.Read<std::uint32_t>(), 31u);
        EXPECT_EQ(v.Read<std::uint32_t>(), kSword);
        EXPECT_EQ(v.Read<std::uint16_t>(), 3u);
    }
}

TEST_F(ExchangeWindow, TheBuyPopupFollowsItsListingByIdAcrossSearchAnswers) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    List(41, kSword, 99999);
    List(42, kHat, 99999);
    me().SetMoney(100000);
    Fire("onClickExchangeSearchContents", {Value(42)});
    ASSERT_TRUE(window->IsBuyPopupOpen());
    // A search answer replaces the list; listing 42 comes back at another place.
    auto answer = [&](std::vector<std::uint32_t> ids) {
        STExchangeSearchResult result;
        result.page = 1;
        result.pageCount = 1;
        for (const std::uint32_t id : ids) {
            STExchangeItem listing;
            listing.saleId = id;
            listing.unitPrice = 10;
            listing.item.itemId = static_cast<std::int32_t>(id == 42 ? kHat : kSword);
            listing.item.count = 5;
            result.items.push_back(listing);
        }
        XPacket m(43, 1);
        Wire::WriteRecord(m, result);
        Deliver(m);
    };
    // Listing 42 was the second row and is now the third. A popup that kept the row position would
    // buy listing 51 here.
    answer({50, 51, 42});
    ASSERT_TRUE(window->IsBuyPopupOpen());
    server.ClearFrames();
    Fire("onClickExchangeBuyPopupConfirm", {Value(1)});
    const auto bought = FramesOf(6, 1);
    ASSERT_EQ(bought.size(), 1u);
    XPacket v = bought[0].View();
    EXPECT_EQ(v.Read<std::uint32_t>(), 42u) << "the listing by its id";
    // Gone from the next answer: the popup closes.
    Fire("onClickExchangeSearchContents", {Value(42)});
    ASSERT_TRUE(window->IsBuyPopupOpen());
    // With the listing gone there is nothing left to confirm, so the popup must not stay open on
    // an offer that no longer exists.
    answer({50});
    EXPECT_FALSE(window->IsBuyPopupOpen());
}

TEST_F(ExchangeWindow, OwnSerialOnSaleIsRefusedAndBookmarksShowTenAndSendOnlyRemovals) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    List(61, kSword, 99999);
    // The result and the player's own listing carry the same item serial. The serial, not the
    // listing id, tells that the player would buy from himself: the ids here are 61 and 5.
    market.FindExchange(61u)->item.serial = 777;
    STExchangeMyItem own;
    own.saleId = 5;
    own.saleFlag = 2;
    own.item.serial = 777;
    own.item.itemId = static_cast<std::int32_t>(kSword);
    own.item.count = 1;
    market.UpdateRegistration(&own);
    Fire("onClickExchangeSearchContents", {Value(61)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(16860));
    EXPECT_FALSE(window->IsBuyPopupOpen());
    // Even positions are the sword and odd ones the hat, so entry 0 is the sword and entry 1 the
    // hat. Eleven entries are one more than the popup shows.
    for (int i = 0; i < 11; ++i) market.AddInterest(i % 2 ? kHat : kSword);
    UiMovie::ClearJournal();
    server.ClearFrames();
    Fire("onClickExchangeBookmarkBtn");
    EXPECT_EQ(Calls("AddBookmarkContents").size(), 10u);
    // Entry 0 is unmarked and marked again, which leaves no change, and entry 1 stays unmarked.
    // The confirm compares the final marks, so one removal goes out, for the hat, with 0 as its
    // last byte.
    Fire("onClickExchangeBookmarkPopupMackBtn", {Value(0), Value(false)});
    Fire("onClickExchangeBookmarkPopupMackBtn", {Value(0), Value(true)});
    Fire("onClickExchangeBookmarkPopupMackBtn", {Value(1), Value(false)});
    Fire("onClickExchangeBookmarkPopupConfirm");
    EXPECT_FALSE(window->IsInterestListShown());
    const auto frames = FramesOf(4, 1);
    ASSERT_EQ(frames.size(), 1u) << "a mark off and on sends nothing";
    XPacket v = frames[0].View();
    (void)v.Read<std::uint32_t>();
    EXPECT_EQ(v.Read<std::uint32_t>(), kHat);
    EXPECT_EQ(v.Read<std::uint8_t>(), 0u);
}

TEST_F(ExchangeWindow, RecallAsksByTheListingsStateAndSendsTheSerial) {
    struct Case {
        std::uint64_t first, second;
        std::uint8_t state;
        int box;
    };
    // The server clock is 0 in this fixture: a first deadline ahead waits.
    const Case cases[] = {{100, 200, 1, 16853}, {0, 0, 2, 16852}};
    ASSERT_NO_FATAL_FAILURE(Bind());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        market.ClearRegistrations();
        STExchangeMyItem own;
        own.saleId = 9;
        own.openTime = c.first;
        own.expireTime = c.second;
        own.saleFlag = c.state;
        // Needs more than 32 bits. If the serial were cut on its way into the request, 2 would
        // arrive instead.
        own.item.serial = 0x100000002;
        own.item.itemId = static_cast<std::int32_t>(kHat);
        own.item.count = 1;
        market.UpdateRegistration(&own);
        if (!window->IsOpen()) panel->Toggle(64, nullptr);
        // Changing to the own listings' tab draws the list, and the recall button then names its
        // listing by the row, here row 0.
        Fire("onChangeExchangeTab", {Value(2)});
        server.ClearFrames();
        Fire("onClickExchangeEntryCancle", {Value(0)});
        ASSERT_TRUE(Box()->IsMessageBoxOpen(c.box));
        // Button 0 confirms. The request goes out at the answer and not at the recall button, so
        // the frames are read after this step.
        Fire("onMessageBoxClick", {Value(c.box), Value(0)});
        const auto frames = FramesOf(7, 1);
        ASSERT_EQ(frames.size(), 1u);
        XPacket v = frames[0].View();
        EXPECT_EQ(v.Read<std::uint64_t>(), 0x100000002u);
    }
}

TEST_F(ExchangeWindow, TheRightClickMenuOffersTheTryOnOnlyForEquipment) {
    TB_ITEM_CLASSIFY gear{}, plain{};
    // The use type decides about the try-on entry: 1 is equipment, 9 is not. The items get these
    // classifications further down, when their rows are loaded again.
    gear.key = 1, gear.useType = 1;
    plain.key = 2, plain.useType = 9;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({gear, plain});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(16873, L"Try on"), uitest::TextRow(16874, L"Search")});
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // The menu is drawn by the icon manager's clip, which must be announced before the right
    // click.
    Fire("onLoadIconManager", {UiMovie::AddClip(UiMovie::Root(panel->GetMovieInstance()), "IconManager")});
    List(71, kSword, 99999);
    List(72, kHat, 99999);
    market.FindExchange(71u)->item.itemId = static_cast<std::int32_t>(kSword);
    TB_ITEM sword{}, hat{};
    sword.key = kSword, sword.scriptId = kSword, sword.classifyId = 1;
    hat.key = kHat, hat.scriptId = kHat, hat.classifyId = 2;
    qmtest::LoadTableRows<TB_ITEM>({sword, hat});
    UiMovie::ClearJournal();
    Fire("onRightClickExchangeSearchContents", {Value(71)});
    Fire("onRightClickExchangeSearchContents", {Value(72)});
    const auto menus = Calls("RightMenuOpen");
    ASSERT_EQ(menus.size(), 2u);
    // An entry takes three arguments, so six are the two entries and three are the search entry
    // alone.
    ASSERT_EQ(menus[0].args.size(), 6u);
    EXPECT_EQ(menus[0].Arg(0).GetStringW(), L"Try on");
    EXPECT_TRUE(menus[0].Arg(4).GetBool()) << "no class restriction";
    ASSERT_EQ(menus[1].args.size(), 3u) << "entry 1 only";
    EXPECT_EQ(menus[1].Arg(0).GetStringW(), L"Search");
    EXPECT_EQ(Calls("RightMenuType").size(), 2u);
    // The menu's answer (type 9) for the remembered listing.
    Fire("onRightMenuClick", {Value(1), Value(9)});
    ASSERT_EQ(Calls("SetExchangeSearchItem").size(), 1u);
    EXPECT_EQ(Calls("SetExchangeSearchItem")[0].Arg(0).GetInt(), static_cast<int>(kHat));
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

// ---- The entry popup ---------------------------------------------------------------

class ExchangeEntry : public ExchangeWindow {
protected:
    void SetUp() override {
        ExchangeWindow::SetUp();
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_NE(inventory, nullptr);
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        // Besides sword and hat these are the three use items of the entry popup, in the order of
        // its use-item calls: fee, listing limit, duration.
        for (const std::uint32_t id : {kSword, kHat, 834000008u, 834000009u, 834000010u}) {
            TB_ITEM row{};
            row.key = id;
            row.scriptId = id;
            row.classifyId = 7212;
            items.push_back(row);
            TB_ITEM_SCRIPT script{};
            script.key = id;
            script.markedText = id == kSword ? L"Ember Sword" : L"Ticket";
            script.iconName = L"icon";
            scripts.push_back(script);
        }
        qmtest::LoadTableRows<TB_ITEM>(items);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        TB_ITEM_CLASSIFY classify{};
        classify.key = 7212;
        classify.itemKind = 3;
        classify.itemKindNameText = 41;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        std::vector<TB_UI_POPUP> popups;
        // This load and the text load below take the place of the market fixture's rows, so tests
        // here have the boxes 16856 and 16876 and the four texts to work with.
        for (const int id : {16856, 16876}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(18021, L"Fee {0}%"),
                                             uitest::TextRow(18041, L"No fee"), uitest::TextRow(18044, L"{0}d")});
        STItemInfo sword;
        sword.itemId = static_cast<std::int32_t>(kSword);
        sword.serial = kSerial;
        sword.count = 3;
        // Container 2, position 4. The ask-first test uses the same place to remove the sword and
        // to put it back.
        ASSERT_TRUE(inventory->SetSlotItem(2, 4, sword));
    }
    void TearDown() override {
        // Boosters and the league skill live in singletons and change fees and limits, so they are
        // taken back before the common clean-up. The boosters go before the rows that describe
        // them.
        CBoosterEffectManager::GetInstance().RemoveAllBoosters();
        qmtest::LoadTableRows<TB_BOOSTER>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LearnLeagueSkillOfKind(7, 0);
        ExchangeWindow::TearDown();
    }
    // Looks the slot up by the item's serial at each call instead of keeping a pointer, because a
    // test may remove the item in between. The result is null then.
    VUserInterfaceItem* Slot() { return inventory->FindSlotByServerID(kSerial); }
    void Boost(std::uint16_t id, const std::vector<std::pair<std::uint8_t, float>>& effects) {
        // The rows of earlier calls are kept and loaded again together with the new one, since a
        // load sets the whole table. The row has to be there before the booster is started below.
        boosterRows.push_back(qmtest::BoosterRow(id, effects));
        qmtest::LoadTableRows<TB_BOOSTER>(boosterRows);
        STBoosterEntry booster;
        booster.boosterId = id;
        booster.boosterTime = 600;
        CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&booster, 1);
    }
    void Own(std::uint32_t item, std::int64_t serial, std::uint16_t count, int position) {
        STItemInfo info;
        info.itemId = static_cast<std::int32_t>(item);
        info.serial = serial;
        info.count = count;
        ASSERT_TRUE(inventory->SetSlotItem(2, position, info));
    }
    // Presses the popup's confirm button. The three flags are the use items in request order, and
    // the last one asks for a message box before anything is sent.
    void Confirm(double quantity, double price, bool a, bool b, bool c, bool askFirst) {
        Fire("onClickExchangeEntryPopupConfirm",
             {Value(quantity), Value(price), Value(a), Value(b), Value(c), Value(askFirst)});
    }
    bool Locked() {
        VUserInterfaceItem* slot = Slot();
        // A slot that is gone counts as not locked, so this can be called after the item was
        // removed.
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked) != 0;
    }
    // The registration requests sent since the last call, as their 20 bytes.
    struct SellFields {
        std::uint32_t item;
        std::uint16_t quantity;
        std::uint8_t kind;
        std::uint16_t position;
        std::int64_t price;
        std::uint8_t use0, use1, use2;
        bool operator==(const SellFields&) const = default;
    };
    std::vector<SellFields> Sells(std::size_t expected) {
        std::vector<SellFields> out;
        // FramesOf does the waiting and empties the server's list, so a second call sees later
        // requests only.
        for (const auto& frame : FramesOf(5, expected)) {
            EXPECT_EQ(frame.body.size(), 2u + 20u);
            XPacket v = frame.View();
            SellFields f{};
            f.item = v.Read<std::uint32_t>();
            f.quantity = v.Read<std::uint16_t>();
            f.kind = v.Read<std::uint8_t>();
            f.position = v.Read<std::uint16_t>();
            f.price = v.Read<std::int64_t>();
            f.use0 = v.Read<std::uint8_t>();
            f.use1 = v.Read<std::uint8_t>();
            f.use2 = v.Read<std::uint8_t>();
            out.push_back(f);
        }
        return out;
    }
    // Nothing of kind (43, 5) among what the server got (after a search that
    // proves the queue drained).
    bool NoSellSent() {
        Fire("onClickExchangeSearchPageBtn", {Value(1)});
        (void)server.WaitForFrames(1, 3000);
        bool none = true;
        for (const auto& frame : server.GetFrames())
            if (frame.Main() == 43 && frame.Sub() == 5) none = false;
        server.ClearFrames();
        return none;
    }

    static constexpr std::int64_t kSerial = 501;
    InventoryDialog_cl* inventory = nullptr;
    std::vector<TB_BOOSTER> boosterRows;
};

TEST_F(ExchangeEntry, TheConfirmSendsTheRegistrationBytesAndFreesTheSlot) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    (void)Searches(1);
    UiMovie::ClearJournal();
    window->ShowEntryPopup(true, Slot());
    ASSERT_TRUE(window->IsEntryPopupOpen());
    EXPECT_TRUE(Locked()) << "the shown slot is marked in use";
    ASSERT_EQ(Calls("SetEntryPopupItem").size(), 1u);
    EXPECT_EQ(Calls("SetEntryPopupItem")[0].Arg(2).GetStringW(), L"Ember Sword");
    EXPECT_EQ(Calls("SetEntryPopupItem")[0].Arg(3).GetInt(), 3);
    EXPECT_EQ(Calls("SetEntryPopupItem")[0].Arg(5).GetInt(), 41) << "the classification value";
    ASSERT_FALSE(Calls("ToggleEntryPopup").empty());
    EXPECT_TRUE(Calls("ToggleEntryPopup").back().Arg(0).GetBool());
    // A second slot while open changes nothing.
    ASSERT_NO_FATAL_FAILURE(Own(kHat, 777, 1, 5));
    // The popup is busy with the sword, so the hat is refused and the serial stays 501. Taking it
    // over would leave the sword's slot marked with nothing to clear it.
    window->ShowEntryPopup(true, inventory->FindSlotByServerID(777));
    EXPECT_EQ(window->GetRegisterSerial(), kSerial);

    // Quantity 0: box 16856 and nothing sent; the popup stays.
    Confirm(0, 1500, false, false, false, false);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(16856));
    Box()->RemoveMessageBox(16856);
    EXPECT_TRUE(window->IsEntryPopupOpen());
    EXPECT_TRUE(NoSellSent());

    // Container and position are read from the slot and not written as numbers, so the test checks
    // that the request names the place the inventory itself reports.
    const VUserInterfaceItem* slot = Slot();
    const auto kind = static_cast<std::uint8_t>(slot->GetContainerKind());
    const auto position = static_cast<std::uint16_t>(slot->GetOwnerIndex());
    // The price is above the largest 32-bit number, 4294967295, so a cut on the way through the
    // movie's double or the request would show. The flags false, true, false arrive as 0, 1, 0.
    Confirm(2, 5000000000.0, false, true, false, false);
    const auto sells = Sells(1);
    ASSERT_EQ(sells.size(), 1u);
    EXPECT_EQ(sells[0], (SellFields{kSword, 2, kind, position, 5000000000LL, 0, 1, 0}));
    EXPECT_FALSE(window->IsEntryPopupOpen());
    EXPECT_FALSE(Locked()) << "a sent registration clears the mark";
}

TEST_F(ExchangeEntry, TheAskFirstConfirmFindsTheSlotAgainAtTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    (void)Searches(1);
    struct Case {
        const char* name;
        int answer;
        bool removeSlot;
        bool sent;
        bool openAfter;
    };
    // The box stands between the confirm and the request, and the inventory can change meanwhile.
    // The window therefore finds the slot again by serial at the answer. A removed item ends the
    // popup without a request, and a declined box leaves the popup open.
    const Case cases[] = {
        {"answer 0 sends the slot's request", 0, false, true, false},
        {"answer 1 does nothing", 1, false, false, true},
        {"the slot gone before the answer: nothing sent, the popup closed", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the sword back under the same serial, so each case starts with the item in its
        // place.
        ASSERT_NO_FATAL_FAILURE(Own(kSword, kSerial, 3, 4));
        // The declined case leaves its popup open, and the case after it goes on with that one.
        if (!window->IsEntryPopupOpen()) window->ShowEntryPopup(true, Slot());
        ASSERT_TRUE(window->IsEntryPopupOpen());
        Confirm(1, 700, true, false, true, true);
        ASSERT_TRUE(Box()->IsMessageBoxOpen(16876));
        if (c.removeSlot) ASSERT_TRUE(inventory->SetSlotItem(2, 4, STItemInfo{}));
        Fire("onMessageBoxClick", {Value(16876), Value(c.answer)});
        if (c.sent) {
            const auto sells = Sells(1);
            ASSERT_EQ(sells.size(), 1u);
            EXPECT_EQ(sells[0].quantity, 1u);
            EXPECT_EQ(sells[0].price, 700);
            EXPECT_EQ(sells[0].use0, 1u);
            EXPECT_EQ(sells[0].use2, 1u);
        } else {
            EXPECT_TRUE(NoSellSent());
        }
        EXPECT_EQ(window->IsEntryPopupOpen(), c.openAfter);
        if (Box()->IsMessageBoxOpen(16876)) Box()->RemoveMessageBox(16876);
    }
}

TEST_F(ExchangeEntry, FeeDurationAndUseItemsByTheLeagueSkillAndBoosters) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NO_FATAL_FAILURE(Own(834000008u, 601, 1, 10));
    ASSERT_NO_FATAL_FAILURE(Own(834000009u, 602, 1, 11));
    struct Case {
        const char* name;
        int skill;
        std::vector<std::pair<std::uint8_t, float>> booster;  // empty: none
        int activeListings;
        int fee;  // 9: no fee text at opening
        bool use0, use1;
    };
    // The fee starts at 9 percent, less the skill level and not below 0: skill 4 gives 5, skill 12
    // gives 0. Effect 15 drops it to 0 and also blocks the fee item, which a fee of 0 by skill
    // does not. The limit item can be chosen once the listings reach the limit, 10 plus effect 14.
    const Case cases[] = {
        {"skill 0: fee 9, no fee text", 0, {}, 0, 9, true, false},
        {"skill 9: fee 0", 9, {}, 0, 0, true, false},
        {"skill 12: never negative", 12, {}, 0, 0, true, false},
        {"skill 4: fee 5", 4, {}, 0, 5, true, false},
        {"effect 15: fee 0 and the fee item not choosable", 0, {{15, 0.5f}}, 0, 0, false, false},
        {"10 on sale: the limit item choosable", 0, {}, 10, 9, true, true},
        {"9 on sale: not", 0, {}, 9, 9, true, false},
        {"10 on sale, effect 14 of 2: limit 12, not", 0, {{14, 2.0f}}, 10, 9, true, false},
    };
    // Raised for each booster. Earlier rows stay in the table, so a repeated id would stand for
    // two different rows.
    std::uint16_t boosterId = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::LearnLeagueSkillOfKind(7, static_cast<std::uint32_t>(c.skill));
        CBoosterEffectManager::GetInstance().RemoveAllBoosters();
        if (!c.booster.empty()) Boost(++boosterId, c.booster);
        market.ClearRegistrations();
        for (int i = 0; i < c.activeListings; ++i) {
            STExchangeMyItem listing;
            listing.saleId = static_cast<std::uint32_t>(900 + i);
            // State 2 makes the listing count as on sale, and those are what is held against the
            // limit.
            listing.saleFlag = 2;
            listing.item.serial = 900 + i;
            market.UpdateRegistration(&listing);
        }
        UiMovie::ClearJournal();
        window->ShowEntryPopup(true, Slot());
        ASSERT_TRUE(window->IsEntryPopupOpen());
        const auto fees = Calls("SetEntryPopupFeeText");
        // A fee of 9 is the unchanged one, and the popup is then shown without a fee call. The
        // other fees are sent both as a text and as a number.
        if (c.fee == 9) {
            EXPECT_TRUE(fees.empty());
        } else {
            ASSERT_EQ(fees.size(), 1u);
            EXPECT_EQ(fees[0].Arg(1).GetInt(), c.fee);
            EXPECT_EQ(fees[0].Arg(0).GetStringW(), L"Fee " + std::to_wstring(c.fee) + L"%");
        }
        const auto uses = Calls("SetEntryPopupUseItem");
        ASSERT_EQ(uses.size(), 3u);
        EXPECT_EQ(uses[0].Arg(4).GetBool(), c.use0);
        EXPECT_EQ(uses[1].Arg(4).GetBool(), c.use1);
        EXPECT_FALSE(uses[2].Arg(4).GetBool()) << "none of item 834000010 held";
        EXPECT_EQ(uses[1].Arg(3).GetInt(), 1);
        // Closes the popup and clears the slot's mark, since the next case could not show it again
        // while it is open.
        Fire("onClickExchangeEntryPopupCancle");
        EXPECT_FALSE(window->IsEntryPopupOpen());
        EXPECT_FALSE(Locked());
    }
    // The fee item chosen: 18041 and 0.
    window->ShowEntryPopup(true, Slot());
    UiMovie::ClearJournal();
    Fire("onChangeExchangeEntryFee", {Value(true)});
    ASSERT_EQ(Calls("SetEntryPopupFeeText").size(), 1u);
    EXPECT_EQ(Calls("SetEntryPopupFeeText")[0].Arg(0).GetStringW(), L"No fee");
    EXPECT_EQ(Calls("SetEntryPopupFeeText")[0].Arg(1).GetInt(), 0);
    // Duration: 1 + 2 with the item + 3 of an effect-16 booster = 6 days.
    CBoosterEffectManager::GetInstance().RemoveAllBoosters();
    // The boosters of the loop are removed first, so that this one alone adds its three days.
    // Without the item the same booster gives 1 + 3 = 4 days.
    Boost(++boosterId, {{16, 3.0f}});
    UiMovie::ClearJournal();
    Fire("onChangeExchangeEntryDuration", {Value(true)});
    Fire("onChangeExchangeEntryDuration", {Value(false)});
    const auto durations = Calls("SetEntryPopupDurationText");
    ASSERT_EQ(durations.size(), 2u);
    EXPECT_EQ(durations[0].Arg(0).GetStringW(), L"6d");
    EXPECT_EQ(durations[1].Arg(0).GetStringW(), L"4d");
}

TEST_F(ExchangeEntry, SellerNamesOfThePriceHistoryAreMasked) {
    // First and last letter stay and the letters between become stars, one each: Marlo has three.
    // Short names differ: one letter is doubled around a star, two letters get two stars between
    // them, and an empty name stays empty.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Marlo", L"M***o"}, {L"A", L"A*A"}, {L"Ab", L"A**b"}, {L"", L""}};
    for (const auto& [name, masked] : cases) EXPECT_EQ(ExchangeDialog_cl::MaskSellerName(name), masked) << name;
}

// The price-history answer as the server sends it.
XPacket PriceAnswer(std::uint32_t characterId, std::uint32_t itemId, int rows, std::int64_t saleTime) {
    STExchangePriceHistory history;
    history.characterId = characterId;
    history.itemId = itemId;
    for (int i = 0; i < rows; ++i) {
        STExchangePriceEntry sale;
        // The amounts count up from 1000, so a row's text tells which sale it came from: row 9
        // must show 1009.
        sale.entryValueA = 1000 + static_cast<std::uint64_t>(i);
        sale.entryValueB = static_cast<std::uint64_t>(saleTime);
        sale.entryName = i == 0 ? L"Marlo" : L"A";
        history.entries.push_back(sale);
    }
    // Three different numbers, because the window passes them on in another order than they have
    // here.
    history.prices[0] = 7;
    history.prices[1] = 8;
    history.prices[2] = 9;
    XPacket m(43, 2);
    EXPECT_TRUE(Wire::WriteRecord(m, history));
    return m;
}

// Gives the expected text in the machine's own time zone, since the window shows local time as
// well; a fixed text would fail in other zones. The C library counts years from 1900 and months
// from 0, hence the two additions.
std::wstring LocalSaleTime(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    wchar_t text[64];
    std::swprintf(text, 64, L"%d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

TEST_F(ExchangeEntry, TheRecentTabAsksUntilAnsweredAndTheAnswerFillsTheRecentSales) {
    // The template has bare places, so the leading zeros in the expected text have to come from
    // the window and not from the text row.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(16805, L"{0}-{1}-{2} {3}:{4}")});
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    (void)Searches(1);
    const auto asked = [&](std::size_t expected) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const auto& frame : FramesOf(2, expected)) {
            EXPECT_EQ(frame.body.size(), 2u + 8u);
            XPacket v = frame.View();
            // Read in a statement of its own. Two reads as arguments of one call could run in
            // either order and swap the player and the item.
            const auto player = v.Read<std::uint32_t>();
            out.emplace_back(player, v.Read<std::uint32_t>());
        }
        return out;
    };
    const std::uint32_t myId = me().GetID();
    // Without a popup the tab asks nothing.
    Fire("onChangeEntryPopupRecentTab", {Value(1)});
    Deliver(PriceAnswer(myId, kSword, 1, 0));
    EXPECT_TRUE(Calls("SetEntryPopupRecentPrice").empty()) << "no popup shows an item";

    window->ShowEntryPopup(true, Slot());
    Fire("onChangeEntryPopupRecentTab", {Value(0)});
    // Two clicks on tab 1 give two requests, while tab 0 gives none. There is no guard against
    // asking twice; what stops the requests is the answer.
    Fire("onChangeEntryPopupRecentTab", {Value(1)});
    Fire("onChangeEntryPopupRecentTab", {Value(1)});
    using Ask = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(asked(2), (std::vector<Ask>{{myId, kSword}, {myId, kSword}})) << "each click before the answer asks";

    // The item matches but the character does not, so the answer is dropped and the received mark
    // stays off. Otherwise the player's own answer would no longer be waited for.
    Deliver(PriceAnswer(myId + 1, kSword, 3, 0));
    EXPECT_TRUE(Calls("SetEntryPopupRecentPrice").empty()) << "another character's answer";
    EXPECT_FALSE(window->IsPriceHistoryReceived());

    // Nine hours and five minutes after a UTC midnight, so in UTC both hour and minute need a
    // leading zero.
    const std::int64_t saleTime = 1767225600 + 9 * 3600 + 5 * 60;
    UiMovie::ClearJournal();
    // Twelve sales, two more than the popup lists. The first seller has a name to mask from the
    // middle and the others a single letter, which covers both ways of masking.
    Deliver(PriceAnswer(myId, kSword, 12, saleTime));
    EXPECT_TRUE(window->IsPriceHistoryReceived());
    const auto prices = Calls("SetEntryPopupRecentPrice");
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices[0].Arg(0).GetStringW(), L"7");
    EXPECT_EQ(prices[0].Arg(1).GetStringW(), L"9") << "the answer's prices in the order A, C, B";
    EXPECT_EQ(prices[0].Arg(2).GetStringW(), L"8");
    const auto lists = Calls("SetEntryPopupRecentList");
    ASSERT_EQ(lists.size(), 1u);
    const Value rows = lists[0].Arg(0);
    ASSERT_EQ(rows.GetArraySize(), 10u) << "at most ten rows of twelve";
    // The list is an array of objects whose columns are the members txt0 to txt2: amount, time and
    // masked seller.
    const auto member = [&](std::uint32_t index, const char* name) {
        Value row, field;
        EXPECT_TRUE(rows.GetElement(index, &row) && row.GetMember(name, &field));
        return field.GetStringW();
    };
    EXPECT_EQ(member(0, "txt0"), L"1000");
    EXPECT_EQ(member(9, "txt0"), L"1009");
    EXPECT_EQ(member(0, "txt1"), LocalSaleTime(saleTime));
    EXPECT_EQ(member(0, "txt2"), L"M***o");
    EXPECT_EQ(member(1, "txt2"), L"A*A");
    // Answered: the tab asks no more (a search sent after it proves the
    // queue drained).
    server.ClearFrames();
    Fire("onChangeEntryPopupRecentTab", {Value(1)});
    // Sent over the same connection after the click, so it arrives behind a price request the
    // click may have caused. Once this search is there, a missing price request was not sent at
    // all.
    window->RequestSearch(window->GetCurrentCriteria(), 1);
    ASSERT_TRUE(server.WaitForFrames(1, 3000));
    for (const auto& frame : server.GetFrames()) EXPECT_FALSE(frame.Main() == 43 && frame.Sub() == 2);
    server.ClearFrames();

    // A data flag of 0 marks the answer received and draws nothing; an
    // answer without sales draws the prices only.
    window->ShowEntryPopup(false, nullptr);
    // Opening the popup anew starts a new item, so the window waits for an answer again and the
    // next one can be told apart from the last.
    window->ShowEntryPopup(true, Slot());
    UiMovie::ClearJournal();
    Deliver(PriceAnswer(myId, 0, 2, saleTime));
    EXPECT_TRUE(window->IsPriceHistoryReceived());
    EXPECT_TRUE(Calls("SetEntryPopupRecentPrice").empty());
    // Empties the stored history, so the buy popup below starts without the sword's prices.
    market.ClearPriceHistory();
    window->ShowEntryPopup(false, nullptr);

    // The buy popup's item is asked about too.
    List(51, kHat, 99999);
    ASSERT_TRUE(window->ShowBuyPopup(true, market.FindExchange(51u)));
    // Showing the buy popup takes the received mark off, which lets the same tab ask again, now
    // for the hat.
    EXPECT_FALSE(window->IsPriceHistoryReceived());
    Fire("onChangeEntryPopupRecentTab", {Value(1)});
    EXPECT_EQ(asked(1), (std::vector<Ask>{{myId, kHat}}));
    UiMovie::ClearJournal();
    Deliver(PriceAnswer(myId, kHat, 0, 0));
    ASSERT_EQ(Calls("SetEntryPopupRecentPrice").size(), 1u);
    EXPECT_TRUE(Calls("SetEntryPopupRecentList").empty()) << "no sales, no list";
}

TEST_F(ExchangeEntry, TheStandbyPopupHoldsItsSlotUntilCancelEscapeOrClosing) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    enum class Closer { Cancel, Escape, Window };
    const std::pair<const char*, Closer> cases[] = {
        {"its cancel", Closer::Cancel}, {"Escape", Closer::Escape}, {"closing the window", Closer::Window}};
    // Three ways to end the popup and one expected result: the mark off the slot, the serial back
    // to 0 and the movie told to hide it. A slot left marked would stay unusable after the popup
    // is gone.
    for (const auto& [name, closer] : cases) {
        SCOPED_TRACE(name);
        if (!window->IsOpen()) panel->Toggle(64, nullptr);
        ASSERT_TRUE(window->IsOpen());
        UiMovie::ClearJournal();
        window->ShowStandbyPopup(true, Slot());
        ASSERT_TRUE(window->IsStandbyPopupOpen());
        EXPECT_TRUE(Locked());
        EXPECT_EQ(window->GetStandbySerial(), kSerial);
        const auto items = Calls("SetStandbyPopupItem");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Arg(0).GetStringW(), L"icon.png");
        EXPECT_EQ(items[0].Arg(2).GetStringW(), L"Ember Sword");
        EXPECT_EQ(items[0].Arg(3).GetInt(), 3);
        ASSERT_FALSE(Calls("ToggleStandbyPopup").empty());
        EXPECT_TRUE(Calls("ToggleStandbyPopup").back().Arg(0).GetBool());
        // Shown again while open: nothing changes.
        window->ShowStandbyPopup(true, Slot());
        // The count stays at one although the popup was asked for twice, so the second call
        // returned before it drew the item.
        EXPECT_EQ(Calls("SetStandbyPopupItem").size(), 1u);
        if (closer == Closer::Cancel) Fire("onClickExchangeStandbyPopupCancle");
        if (closer == Closer::Escape) EXPECT_TRUE(window->OnEscKey());
        if (closer == Closer::Window) window->Close();
        EXPECT_FALSE(window->IsStandbyPopupOpen());
        EXPECT_FALSE(Locked()) << "the mark goes with the popup";
        EXPECT_EQ(window->GetStandbySerial(), 0);
        EXPECT_FALSE(Calls("ToggleStandbyPopup").back().Arg(0).GetBool());
    }
    // An item without its script row opens nothing.
    ASSERT_NO_FATAL_FAILURE(Own(720299, 888, 1, 6));
    window->ShowStandbyPopup(true, inventory->FindSlotByServerID(888));
    EXPECT_FALSE(window->IsStandbyPopupOpen());
}

TEST_F(ExchangeEntry, ARequestBeforeTheLoadIsAppliedOnceAndTheBuyPopupLeavesTheSlotAlone) {
    window->SetCurrentTab(2);
    // The movie has not loaded, so the popup cannot be drawn. The request is kept with its slot
    // and carried out by the opening; until then it counts as pending and not as open.
    window->ShowEntryPopup(true, Slot());
    EXPECT_TRUE(window->HasPendingEntryPopup());
    EXPECT_FALSE(window->IsEntryPopupOpen());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    EXPECT_TRUE(window->IsEntryPopupOpen()) << "the post-load step shows it";
    EXPECT_FALSE(window->HasPendingEntryPopup());
    EXPECT_TRUE(Locked());
    // The buy popup has its own item: opening and closing it keeps the
    // entry slot's mark as it is.
    List(51, kHat, 99999);
    (void)window->ShowBuyPopup(true, market.FindExchange(51u));
    (void)window->ShowBuyPopup(false, nullptr);
    EXPECT_TRUE(Locked());
    // Closing ends the popup, and with it the mark. The request was used up by the first opening,
    // so the second one below shows the window without it.
    window->Close();
    EXPECT_FALSE(Locked()) << "closing the window closes the popup";
    panel->Toggle(64, nullptr);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsEntryPopupOpen()) << "a later opening does not apply the request again";
}

TEST_F(ExchangeEntry, BoosterLinesPerBoosterAndTheirEffectsAddUp) {
    // Booster 41 and 42: effect 14 (listings) of 2 and 3; booster 43: effect
    // 14 of 1 and effect 15 (no fee) of 0.5 as a percent, then a type-3 slot.
    TB_BOOSTER a = qmtest::BoosterRow(41, {{14, 2.0f}}, 0, 0, 71);
    TB_BOOSTER b = qmtest::BoosterRow(42, {{14, 3.0f}}, 0, 0, 72);
    TB_BOOSTER c = qmtest::BoosterRow(43, {{14, 1.0f}, {15, 0.5f}, {3, 0.2f}}, 0, 0, 73);
    // All three share one text for their first slot, so the different lines come from the values
    // 2, 3 and 1 alone.
    for (TB_BOOSTER* row : {&a, &b, &c}) row->effectTexts[0] = 7201;
    c.effectTexts[1] = 7202;
    c.effectPercents[1] = 1;  // the second slot is a percent
    // The third slot has a text as well but an effect the market does not show. Its line must be
    // missing because of the effect, not for want of a text.
    c.effectTexts[2] = 7201;
    TB_BOOSTER_SCRIPT sa{}, sb{}, sc{};
    sa.key = 71, sa.markedText = L"Stall I";
    sb.key = 72, sb.markedText = L"Stall II";
    sc.key = 73, sc.markedText = L"Trader";
    qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({sa, sb, sc});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(7201, L"+{0} listings"), uitest::TextRow(7202, L"Fee -{0}%")});
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // The booster lines belong to the own listings' page, mode 2; the last check shows that mode 1
    // leaves them alone.
    window->SetMode(2);
    struct Case {
        const char* name;
        std::vector<TB_BOOSTER> rows;
        std::vector<std::pair<std::wstring, std::wstring>> lines;
        int limit;
    };
    // The limit is 10 plus the effect 14 values: 10 + 2 + 3 = 15 and 10 + 1 = 11. A booster has
    // one title and its effects share one text, split by a line break; 0.5 in a percent slot is
    // written as 50.
    const Case cases[] = {
        {"two effect-14 boosters add", {a, b}, {{L"Stall I", L"+2 listings"}, {L"Stall II", L"+3 listings"}}, 15},
        {"one booster with 14 and 15 gives two lines", {c}, {{L"Trader", L"+1 listings\nFee -50%"}}, 11},
        {"none", {}, {}, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CBoosterEffectManager::GetInstance().RemoveAllBoosters();
        qmtest::LoadTableRows<TB_BOOSTER>(k.rows);
        for (const TB_BOOSTER& row : k.rows) {
            STBoosterEntry booster;
            booster.boosterId = static_cast<std::uint16_t>(row.key);
            booster.boosterTime = 600;
            CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&booster, 1);
        }
        UiMovie::ClearJournal();
        window->RefreshVIPInfo();
        // Cleared once on each refresh, also when no booster is active, since the lines of the
        // case before would stay on the page otherwise.
        EXPECT_EQ(Calls("ClearVIPInfo").size(), 1u);
        const auto shown = Calls("AddVIPInfo");
        ASSERT_EQ(shown.size(), k.lines.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].Arg(0).GetStringW(), k.lines[i].first);
            EXPECT_EQ(shown[i].Arg(1).GetStringW(), k.lines[i].second);
        }
        EXPECT_EQ(ExchangeDialog_cl::ListingLimit(), k.limit);
    }
    // The search tab shows none.
    window->SetMode(1);
    UiMovie::ClearJournal();
    window->RefreshVIPInfo();
    EXPECT_TRUE(Calls("ClearVIPInfo").empty());
    qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({});
}

TEST_F(ExchangeWindow, TheOptionTextOfARowByItsSubKind) {
    // Option rows: ids below 1000 are found at id + 200; value kinds 1 and 3
    // are percents; kind 4 is a row that counts as missing.
    const struct {
        // Reads with the ids used below: option 5 is found at 205, 6 at 206, 7 at 207 and 8 at
        // 208, while 1200 is its own key. Option 9 would be at 209, which has no row.
        std::uint16_t key, text;
        std::uint8_t kind;
    } options[] = {{205, 7301, 1}, {206, 7302, 0}, {207, 7303, 3}, {208, 7304, 4}, {1200, 7305, 0}};
    std::vector<TB_OPTION_STRING> rows;
    for (const auto& o : options) {
        TB_OPTION_STRING row{};
        row.key = o.key;
        row.nameTextId = o.text;
        row.kind = o.kind;
        rows.push_back(row);
    }
    qmtest::LoadTableRows<TB_OPTION_STRING>(rows);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(7301, L"Attack"), uitest::TextRow(7302, L"Defence"),
                                         uitest::TextRow(7303, L"Critical"), uitest::TextRow(7304, L"Hidden"),
                                         uitest::TextRow(7305, L"Gain {0} more")});
    // The number format comes from the dialog that owns it, so this test checks how the parts are
    // joined and not how a number is written.
    const auto pct = [](int v) { return BroachDialog_cl::FormatOptionValue(v, true); };
    const auto num = [](int v) { return BroachDialog_cl::FormatOptionValue(v, false); };
    // Items: classify 721290 rolled (type 16, sub-kind 1), 721291 fixed
    // (sub-kind 2), 721292 sub-kind 3, 721293 another type.
    std::vector<TB_ITEM_CLASSIFY> classifies;
    // The first element spells out its type, which the braced ones after it then take.
    for (const auto& [key, type, sub] : {std::tuple{721290u, 16, 1}, {721291u, 16, 2}, {721292u, 16, 3}, {721293u, 3, 1}}) {
        TB_ITEM_CLASSIFY c{};
        c.key = key;
        c.itemKind = static_cast<std::uint8_t>(type);
        c.subKind = static_cast<std::uint8_t>(sub);
        classifies.push_back(c);
    }
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(classifies);
    std::vector<TB_ITEM> items;
    for (const std::uint32_t key : {721290u, 721291u, 721292u, 721293u}) {
        TB_ITEM row{};
        row.key = key;
        // Key and classification are the same number, so picking an item picks its kind.
        row.classifyId = key;
        // These options belong to the row and are used by the fixed kind, sub-kind 2. The rolled
        // kind, sub-kind 1, shows the options of the single item instead, so none of these may
        // turn up in its cases.
        row.optionId[0] = 1200, row.optionValue[0] = 0;  // fixed: id 1000 or more with value 0 gives the text alone
        row.optionId[1] = 5, row.optionValue[1] = 9;
        row.optionId[2] = 8, row.optionValue[2] = 4;  // hidden
        row.optionId[3] = 1200, row.optionValue[3] = -2;
        items.push_back(row);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    struct Case {
        const char* name;
        std::uint32_t item;
        std::pair<std::uint16_t, std::int32_t> slots[2];
        std::wstring text;
    };
    // A text with a {0} takes the value inside, without a plus sign; other texts get the value
    // behind them, with a plus if it is not negative. Rolled options are split by line breaks,
    // fixed ones by commas. Skipped options leave no separator behind.
    const Case cases[] = {
        {"below and above 1000", 721290, {{5, 12}, {1200, 7}}, L"Attack +" + pct(12) + L"\nGain " + num(7) + L" more"},
        {"a negative value has no plus", 721290, {{6, -3}, {0, 0}}, L"Defence " + num(-3)},
        {"kind 3 is a percent, a kind-4 row adds nothing", 721290, {{8, 1}, {7, 4}}, L"Critical +" + pct(4)},
        {"a missing row is skipped", 721290, {{9, 1}, {0, 0}}, L""},
        {"fixed options joined with a comma", 721291, {{5, 1}, {0, 0}},
         L"Gain {0} more, Attack +" + pct(9) + L", Gain " + num(-2) + L" more"},
        {"another sub-kind", 721292, {{5, 1}, {0, 0}}, L""},
        {"another type", 721293, {{5, 1}, {0, 0}}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(c.item);
        for (int i = 0; i < 2; ++i) {
            item.options[i].optionId = c.slots[i].first;
            // The record keeps the value unsigned, so -3 is stored wrapped around and has to be
            // read back as signed to give a minus.
            item.options[i].optionValue = static_cast<std::uint32_t>(c.slots[i].second);
        }
        EXPECT_EQ(ExchangeDialog_cl::RowOptionText(item), c.text);
    }
    qmtest::LoadTableRows<TB_OPTION_STRING>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

// ---- The try-on ---------------------------------------------------------------------

class ExchangeTryOn : public ExchangeWindow {
protected:
    static constexpr std::uint32_t kCostume = 721201, kPackage = 721202, kPartA = 721203, kPartB = 721204,
                                   kOtherClass = 721205, kFace = 721206, kOwnArmour = 721207, kOwnWeapon = 721208;
    void SetUp() override {
        ExchangeWindow::SetUp();
        // id, try-on category, equip part code (the costume 16 is worn in
        // slot 7, the parts 12 and 14 in slots 3 and 5, 13 in 4, 1 in 0),
        // class, classify kind, look sub-kind, look value
        struct Row {
            std::uint32_t id;
            std::uint8_t category, slot, cls, kind, subKind;
            std::uint16_t look;
        };
        const Row rows[] = {
            {kCostume, 1, 16, 0, 3, 0, 0},     {kPackage, 53, 0, 0, 3, 0, 0}, {kPartA, 1, 12, 0, 22, 0, 0},
            {kPartB, 1, 14, 0, 22, 0, 0},      {kOtherClass, 1, 16, 1, 3, 0, 0}, {kFace, 111, 0, 0, 3, 5, 77},
            {kOwnArmour, 1, 13, 0, 3, 0, 0},   {kOwnWeapon, 1, 1, 0, 3, 0, 0},
        };
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        std::vector<TB_ITEM_CLASSIFY> classifies;
        for (const Row& r : rows) {
            TB_ITEM item{};
            item.key = r.id;
            item.scriptId = r.id;
            item.itemClass = r.cls;
            // The look number travels in the item's buyPrice field. The face has 77 there, and
            // this is the number the preview's face must take.
            item.buyPrice = r.look;
            item.classifyId = r.id;
            items.push_back(item);
            TB_ITEM_SCRIPT script{};
            script.key = r.id;
            script.markedText = L"Piece";
            script.iconName = L"piece";
            scripts.push_back(script);
            TB_ITEM_CLASSIFY classify{};
            classify.key = r.id;
            classify.itemKind = r.kind;
            classify.useType = r.category;
            classify.equipSlot = r.slot;
            classify.subKind = r.subKind;
            classifies.push_back(classify);
        }
        qmtest::LoadTableRows<TB_ITEM>(items);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(classifies);
        // Kept so that a test can add rows of its own. Loading sets the whole table, so the added
        // rows must go in together with these.
        fixtureItems = items;
        fixtureScripts = scripts;
        fixtureClassifies = classifies;
        TB_ITEM_PACKAGE package{};
        package.key = kPackage;
        package.itemIds[0] = kPartA;
        package.itemIds[1] = kPartB;
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
        // Class 3 decides what can be tried on: class 0 in a row fits anyone, and the costume
        // restricted to class 1 does not fit.
        me().SetClass(3);
        // The player is dressed before the window opens, because the opening takes the snapshot
        // that the preview is dressed from. The item rows must be loaded by then, as Wear looks
        // them up.
        Wear(kOwnArmour, 4);
        Wear(kOwnWeapon, 0);
        me().SetAppearanceKey(8, 12);
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        ExchangeWindow::TearDown();
    }
    // Makes the item, links its table row and hands it over to the player, who owns it from then
    // on.
    void Wear(std::uint32_t id, int slot) {
        auto item = std::make_unique<CItem>(id, slot);
        item->SetTblItem(CTableManager::FindItem(id));
        me().EquipChange(std::move(item), 0, slot);
    }
    // The item the preview character wears in a slot (0: nothing).
    std::uint32_t Worn(int slot) {
        CPlayer* model = window->GetPreviewCharacter();
        const CItem* item = model ? model->FindEquipItem(slot) : nullptr;
        return item && item->IsValid() ? item->GetID() : 0;
    }
    // Has to follow an opening, since that empties the results. A test that closes and opens the
    // window again calls it again.
    void Listed() {
        List(61, kCostume, 99999);
        List(62, kPackage, 99999);
        List(63, kOtherClass, 99999);
        List(64, kFace, 99999);
    }
    void Click(std::uint32_t listing) { Fire("onClickExchangeSearchIcon", {Value(static_cast<double>(listing))}); }
    std::vector<TB_ITEM> fixtureItems;
    std::vector<TB_ITEM_SCRIPT> fixtureScripts;
    std::vector<TB_ITEM_CLASSIFY> fixtureClassifies;
};

TEST_F(ExchangeTryOn, TheOpenDressesTheCopyInTheOwnEquipmentWithoutTheWeaponSlots) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(window->GetPreviewCharacter(), nullptr);
    EXPECT_EQ(window->GetPreviewClass(), 3);
    // The copy gets an id of its own, a fixed base plus the class, so it is not taken for the
    // player or another character.
    EXPECT_EQ(window->GetPreviewCharacter()->GetID(), 0xABCD00u + 3u);
    // The snapshot holds the weapon too, but the figure is dressed without it. The two are checked
    // apart, since slot 0 empty on the figure could also mean a snapshot with a gap.
    EXPECT_EQ(window->GetSnapshotItem(4), kOwnArmour);
    EXPECT_EQ(window->GetSnapshotItem(0), kOwnWeapon);
    EXPECT_EQ(Worn(4), kOwnArmour);
    EXPECT_EQ(Worn(0), 0u) << "slots 0 and 1 are not put back";
}

TEST_F(ExchangeTryOn, ACostumeAndAPackageGoOnAndOffAndAnotherClassChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    Listed();
    // The second round shows that taking the piece off leaves nothing behind that would keep it
    // from going on again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Click(61);
        EXPECT_EQ(Worn(7), kCostume);
        Click(61);
        EXPECT_EQ(Worn(7), 0u) << "a second click takes it off";
    }
    Click(63);
    EXPECT_EQ(Worn(7), 0u) << "restricted to class 1";
    EXPECT_EQ(Worn(4), kOwnArmour);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A package replaces the whole outfit: the own armour comes off and the two parts go on,
        // and the listing is remembered. The second click is known by that listing id and dresses
        // the figure from the snapshot again, without the weapon slots.
        Click(62);
        EXPECT_EQ(Worn(3), kPartA);
        EXPECT_EQ(Worn(5), kPartB);
        EXPECT_EQ(Worn(4), 0u) << "the package undresses first";
        EXPECT_EQ(window->GetTriedPackageListingId(), 62);
        Click(62);
        EXPECT_EQ(Worn(3), 0u);
        EXPECT_EQ(Worn(5), 0u);
        EXPECT_EQ(Worn(4), kOwnArmour) << "the own equipment is back";
        EXPECT_EQ(Worn(0), 0u);
        EXPECT_EQ(Worn(1), 0u);
        EXPECT_EQ(window->GetTriedPackageListingId(), 0);
    }
}

// A piece's covered-slot text counts equip part codes from 11 on: a coat
// covering position 2 (part 13) takes off what is worn in slot 4, and
// leaves slot 13 alone.
TEST_F(ExchangeTryOn, APieceTakesOffTheSlotsOfThePartsItCovers) {
    constexpr std::uint32_t kLongCoat = 721209, kCharm = 721215;
    std::vector<TB_ITEM> items = fixtureItems;
    TB_ITEM coat = items.front();
    coat.key = kLongCoat;
    // The third character is set, index 2, which stands for part code 11 + 2 = 13, and that part
    // is worn in slot 4. Read as a slot number, 13 would hit the charm instead.
    coat.slotMask = L"001";
    items.push_back(coat);
    TB_ITEM charmRow = items.front();
    charmRow.key = kCharm;
    items.push_back(charmRow);
    qmtest::LoadTableRows<TB_ITEM>(items);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    CPlayer* model = window->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    auto charm = std::make_unique<CItem>(kCharm, 13);
    charm->SetTblItem(CTableManager::FindItem(kCharm));
    // Put on the figure directly and not by a click, as the charm's copied classification would
    // send it to slot 7. It is there to show that slot 13 is left alone.
    model->EquipChange(std::move(charm), 0, 13);
    ASSERT_EQ(Worn(4), kOwnArmour);
    ASSERT_EQ(Worn(13), kCharm);
    List(65, kLongCoat, 99999);
    Click(65);
    EXPECT_EQ(Worn(7), kLongCoat) << "part 16 is worn in slot 7";
    EXPECT_EQ(Worn(4), 0u) << "the covered part 13 comes off its slot 4";
    EXPECT_EQ(Worn(13), kCharm) << "slot 13 is no covered part";
}

TEST_F(ExchangeTryOn, ReopeningShowsTheOwnEquipmentAndTheFaceLookToggles) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    Listed();
    Click(61);
    // The package goes on over the costume. Closing now leaves the most to undo: parts in two
    // slots, the armour off and a remembered listing.
    Click(62);
    ASSERT_EQ(Worn(3), kPartA);
    window->Close();
    panel->Toggle(64, nullptr);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(Worn(7), 0u);
    EXPECT_EQ(Worn(3), 0u);
    EXPECT_EQ(Worn(4), kOwnArmour);
    EXPECT_EQ(window->GetTriedPackageListingId(), 0);
    Listed();
    // The player's own face from SetUp. The dialog's value and the figure's appearance key 8 are
    // both compared, because one could change without the other.
    EXPECT_EQ(window->GetPreviewFace(), 12);
    Click(64);
    EXPECT_EQ(window->GetPreviewFace(), 77);
    EXPECT_EQ(window->GetPreviewCharacter()->GetAppearanceKey(8), 77);
    // The second click brings back 12, the face of the player, and not 0 or the look of the item.
    Click(64);
    EXPECT_EQ(window->GetPreviewFace(), 12) << "back to the player's face";
    EXPECT_EQ(window->GetPreviewCharacter()->GetAppearanceKey(8), 12);
}

TEST_F(ExchangeTryOn, TheOpenFitsTheCameraToTheClassAndARepackagedCostumeGoesOnAndOff) {
    TB_CHARACTER_INFO classRow{};
    // The row that belongs to class 3. It must be loaded before the opening, which is when the
    // camera is fitted.
    classRow.key = 3000;
    classRow.previewHeight = 170;  // the preview height
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
    // A repackaged costume of four parts, the fourth after the end (0); by
    // part code: the head 11 (slot 2), the cape 15 (slot 6), the weapon part
    // 21 (slot 14) and the late part 18 (slot 9).
    constexpr std::uint32_t kBox = 721210, kHead = 721211, kCape = 721212, kWeaponPart = 721213, kLate = 721214;
    std::vector<TB_ITEM> items = fixtureItems;
    std::vector<TB_ITEM_CLASSIFY> classifies = fixtureClassifies;
    const struct {
        std::uint32_t id;
        std::uint8_t category, slot;
    } parts[] = {{kBox, 121, 16}, {kHead, 1, 11}, {kCape, 1, 15}, {kWeaponPart, 1, 21}, {kLate, 1, 18}};
    for (const auto& p : parts) {
        TB_ITEM item{};
        item.key = p.id;
        item.scriptId = p.id;
        item.classifyId = p.id;
        // The box has no parts in its own row. This key leads to the set of parts below, which is
        // what its category 121 is tried on by.
        if (p.id == kBox) item.repackageKey = 55;  // its tb_RepackageCostume row
        items.push_back(item);
        TB_ITEM_CLASSIFY classify{};
        classify.key = p.id;
        classify.itemKind = 3;
        classify.useType = p.category;
        classify.equipSlot = p.slot;
        classifies.push_back(classify);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(classifies);
    std::vector<TB_ITEM_SCRIPT> scripts = fixtureScripts;
    TB_ITEM_SCRIPT script{};
    script.key = kBox;
    script.markedText = L"Box";
    // The box gets a name row, as the listing needs one to be shown. The parts have none and are
    // still put on.
    scripts.push_back(script);
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
    TB_REPACKAGECOSTUME set{};
    set.key = 55;
    // The 0 in fourth place ends the list, so the late part behind it must not be worn. The weapon
    // part stands before the end and is left out for its slot.
    set.itemIds[0] = kHead, set.itemIds[1] = kCape, set.itemIds[2] = kWeaponPart, set.itemIds[3] = 0, set.itemIds[4] = kLate;
    qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({set});

    // The preview keeps a journal of its own, apart from the movie's. It is cleared right before
    // the opening so that the count covers this opening alone.
    MoverPreviewComponent::ClearJournal();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    std::size_t fits = 0;
    for (const std::string& line : MoverPreviewComponent::Journal()) fits += line == "FitCamera 170" ? 1 : 0;
    EXPECT_EQ(fits, 1u) << "the camera fitted to the class row's preview height";

    STExchangeItem listing;
    listing.saleId = 71;
    listing.unitPrice = 100;
    listing.endTime = 99999;
    listing.item.itemId = static_cast<std::int32_t>(kBox);
    listing.item.count = 1;
    STTradeItemEntry dyed;
    // An entry names a part by its item id and gives the dye for it. The head has no entry and
    // goes on without one.
    dyed.first = kCape;
    dyed.second = 4;  // the cape's dye
    listing.package.entries.push_back(dyed);
    market.AddSearchResult(&listing);
    // The second round checks that the dye is applied again and that the own armour, put back in
    // between, comes off again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Click(71);
        EXPECT_EQ(Worn(2), kHead);
        EXPECT_EQ(Worn(6), kCape);
        const CItem* cape = window->GetPreviewCharacter()->FindEquipItem(6);
        ASSERT_NE(cape, nullptr);
        EXPECT_EQ(cape->GetDyeID(), 4u) << "the part's dye from the listing";
        EXPECT_EQ(Worn(14), 0u) << "slot 14 is left out";
        EXPECT_EQ(Worn(9), 0u) << "the parts end at the first 0";
        EXPECT_EQ(Worn(4), 0u) << "the own equipment comes off first";
        EXPECT_EQ(window->GetTriedPackageListingId(), 71);
        Click(71);
        EXPECT_EQ(Worn(2), 0u);
        EXPECT_EQ(Worn(6), 0u);
        EXPECT_EQ(Worn(4), kOwnArmour) << "a second click restores the own equipment";
        EXPECT_EQ(window->GetTriedPackageListingId(), 0);
    }
    qmtest::LoadTableRows<TB_REPACKAGECOSTUME>({});
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
}

// The arrow buttons hold the stage's turn keys: the copy turns while one is
// held (90 degrees a second, right positive) and stops when it is let go.
TEST_F(ExchangeTryOn, TheArrowButtonsTurnTheCopyWhileHeld) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    CPlayer* model = window->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    const struct {
        const char *down, *up;
        float turn;
    } arrows[] = {{"onMouseDownExchangeArrowRightBtn", "onMouseUPExchangeArrowRightBtn", 45.0f},
                  {"onMouseDownExchangeArrowLeftBtn", "onMouseUPExchangeArrowLeftBtn", -45.0f}};
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.down);
        float before = model->GetOrientation().x;
        Fire(a.down);
        // Half a second at 90 degrees a second gives 45 degrees. The tolerance allows for rounding
        // in the angle.
        window->Update(0.5f);
        EXPECT_NEAR(model->GetOrientation().x - before, a.turn, 0.01f);
        Fire(a.up);
        before = model->GetOrientation().x;
        window->Update(0.5f);
        // Compared with the angle taken after the release, so it is exact: a stopped figure gets
        // no turn at all.
        EXPECT_FLOAT_EQ(model->GetOrientation().x, before) << "let go: no more turning";
    }
}

TEST_F(ExchangeTryOn, ADragOfFortyPixelsTurnsTheCopyEighteenDegreesEitherWay) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    CPlayer* model = window->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    // Sent once for the three cases, because the pointer counts as inside until the movie says
    // otherwise.
    Fire("onOverExchangePreviewArea", {Value(true)});
    VInputMouseButtonDataObject down(&VInputCallbacks::OnMouseButtonDown, 0);
    VInputMouseButtonDataObject up(&VInputCallbacks::OnMouseButtonUp, 0);
    // A short move turns one degree a pixel, 5 for 5, but 40 pixels in one update give 18 and not
    // 40. The turn of an update is limited, by the same amount in both directions.
    const struct {
        float move, turn;
    } cases[] = {{40.0f, 18.0f}, {-40.0f, -18.0f}, {5.0f, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        // The start position is set before the press, as the drag measures from there. Set
        // afterwards, the jump to 500 would count as movement.
        VInputManagerPC::GetMouse().SetPosition(500.0f, 300.0f);
        window->OnHandleCallback(&down);
        ASSERT_TRUE(window->IsTurnDrag());
        const float before = model->GetOrientation().x;
        VInputManagerPC::GetMouse().SetPosition(500.0f + c.move, 300.0f);
        window->Update(0.016f);
        EXPECT_FLOAT_EQ(model->GetOrientation().x - before, c.turn);
        // Ends the drag, so that moving the pointer back to the start for the next case does not
        // turn the figure.
        window->OnHandleCallback(&up);
    }
}

}  // namespace

}  // namespace exchange_window_test
