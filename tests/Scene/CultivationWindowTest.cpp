// The cultivation window as the player and the server see it: the status of
// a pot by its record and a fake server clock, the seed dragged from the
// inventory with the inventory's in-use mark, the main button by state, the
// care items, the helper tab and menu, and the harvest result.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CMyRoomMgr.h"
#include "PlayMessagesFixture.h"
#include "ScriptedRoomBoard.h"
#include "Support/ParserSocket.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_CULTIVATION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_POLLEN.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace cultivation_window_test {
namespace {

using playmsgtest::PlayMessagesTest;

constexpr std::uint32_t kSeed = 720601, kOtherSeed = 720602, kStone = 720605;
constexpr std::uint32_t kDefaultResult = 720611, kStage3Result = 720612, kStage4Result = 720613;
constexpr std::uint32_t kPot = 1;
// Server times in seconds. kStage must equal the growth time in the plant row, 60 minutes = 3600
// seconds, or the remaining times in the expectations no longer fit.
constexpr std::int64_t kStart = 100000, kStage = 3600;
constexpr std::uint32_t kHelperA = 70101, kHelperB = 70102;

// One request as the server got it: fields holds the body without its first two bytes, which are
// kept as main and sub. The defaulted comparison lets a test compare whole lists of requests.
struct Frame {
    int main, sub;
    std::vector<std::uint8_t> fields;
    bool operator==(const Frame&) const = default;
};
// Lets gtest print a request in readable form when a comparison fails. It has to stay in the
// namespace of Frame to be found.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
    out << "(" << f.main << ", " << f.sub << ":";
    for (std::uint8_t b : f.fields) out << " " << static_cast<int>(b);
    return out << ")";
}
// Builds expected fields from pairs of value and width in bytes, low byte first: {1, 4}, {2, 1},
// {1, 2} gives 1 0 0 0 2 1 0. Keep the width at 4 or less, as shifting a 32-bit value by 32 or
// more is undefined.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::pair<std::uint32_t, int>> values) {
    std::vector<std::uint8_t> out;
    for (const auto& [value, width] : values)
        for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

// A pot with its four times one stage apart: 100000, 103600, 107200 and 110800. Care values and
// helpers keep their defaults, so a test adds just what it is about.
MyRoomPollenInfo Planted(std::uint32_t seed) {
    MyRoomPollenInfo pot;
    pot.pollenIndex = kPot;
    pot.cultivationItemId = seed;
    pot.stageTimes[0] = kStart;
    pot.stageTimes[1] = kStart + kStage;
    pot.stageTimes[2] = kStart + 2 * kStage;
    pot.stageTimes[3] = kStart + 3 * kStage;
    return pot;
}

// Fixture that stands between a hand-fed movie, the item tables and a loopback server. Tests set
// the pot record and the clock directly, drive the window through Fire or its methods, and read
// the outcome from the movie journal and from the captured requests.
class CultivationWindow : public PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<CultivationDialog_cl>(CultivationDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        ASSERT_TRUE(window && inventory);
        // Items: two seeds (category 100), a stone (category 7), the care
        // items and the three results, each with a script row.
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        // Item id and shown name. The names are all different, so a test can tell from the text in
        // a movie call which item or result the window has chosen.
        const std::vector<std::pair<std::uint32_t, const wchar_t*>> named = {
            {kSeed, L"Moon seed"},          {kOtherSeed, L"Sun seed"},        {kStone, L"Stone"},
            {CultivationDialog_cl::kCareItem1, L"Water"}, {CultivationDialog_cl::kCareItem2, L"Sunlight"},
            {kDefaultResult, L"Flower"},    {kStage3Result, L"Big flower"},   {kStage4Result, L"Golden flower"},
            {qmloop::ScriptedRoomBoard::kHarvested, L"Golden moon flower"}};
        for (const auto& [id, name] : named) {
            TB_ITEM row{};
            row.key = id;
            // Class 1, with use type 100, is what makes an item a seed here. Everything else, the
            // care items and the results included, falls into class 2 and is refused as a seed.
            row.classifyId = id == kSeed || id == kOtherSeed ? 1 : 2;
            row.grade = 1;
            row.itemLevel = 10;
            row.scriptId = id;
            items.push_back(row);
            TB_ITEM_SCRIPT script{};
            script.key = id;
            script.iconName = L"Icon/Item/" + std::to_wstring(id);
            script.markedText = name;
            scripts.push_back(script);
        }
        qmtest::LoadTableRows<TB_ITEM>(items);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        TB_ITEM_CLASSIFY seedKind{}, otherKind{};
        seedKind.key = 1;
        seedKind.useType = 100;
        otherKind.key = 2;
        otherKind.useType = 7;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({seedKind, otherKind});
        // Both seeds share the growth time and the three results, so they differ for the window in
        // nothing but their id and name.
        TB_CULTIVATION plant{};
        plant.key = kSeed;
        plant.resultItem = kDefaultResult;
        plant.growthMinutes = 60;  // minutes
        plant.stage3ResultItem = kStage3Result;
        plant.stage4ResultItem = kStage4Result;
        TB_CULTIVATION other = plant;
        other.key = kOtherSeed;
        qmtest::LoadTableRows<TB_CULTIVATION>({plant, other});
        SetReduction(0);
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"{0}"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No"),
                                           uitest::TextRow(771, L"h"), uitest::TextRow(770, L"m"),
                                           uitest::TextRow(769, L"s"), uitest::TextRow(34033, L"x{0}"),
                                           uitest::TextRow(34039, L"{0} helped ({1})")};
        // Each text is the letter T and its own id, so an expectation such as T34016 says directly
        // which text the window picked.
        for (std::uint32_t id : {34009u, 34010u, 34015u, 34016u, 34017u, 34018u, 34019u, 34020u, 34021u, 34023u,
                                 34031u, 34032u, 34034u, 34036u, 501u, 642u, 506u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // The body text is the bare placeholder, so a box shows just what the window fills in,
        // such as the plant's name. Both buttons exist because tests answer with 0 and with 1.
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The inventory outlives a single test, so the bags are emptied and closed before they get
        // their 48 slots again.
        inventory->ResetSlots();
        for (int bag : {2, 4}) {
            inventory->GetBag(bag)->SetOpenSlots(0, 0, false);
            inventory->SetBagSlotInfo(bag, 4, 48);
        }
        // Tests address these items by bag and slot, and the expected requests repeat the numbers.
        // Care item 1 is left out on purpose: one test needs a care item that the player does not
        // own.
        inventory->SetSlotItem(2, 0, Item(kSeed, 501));
        inventory->SetSlotItem(2, 1, Item(kOtherSeed, 502));
        inventory->SetSlotItem(2, 2, Item(kStone, 503));
        inventory->SetSlotItem(4, 5, Item(CultivationDialog_cl::kCareItem2, 504, 3));
        // With the inventory open from the start, opening an empty pot does not have to open it.
        // The test of that step closes it first.
        inventory->Open(nullptr);
        CMyRoomMgr::GetInstance().ClearRoomObjects();
        CCommunityManager::GetInstance().SetFriendList({});
        // No valid server time until a test sets one; the expected time before planting is shown
        // without it.
        Clock(0, false);
        movie = panel->GetMovieInstance();
        Scaleform::GFx::Value clip = UiMovie::AddClip(UiMovie::Root(movie), "cultivation");
        // The window marks new helpers on the clip tab1.NewMark, and the helper test looks for
        // that change in the journal, so the clip must be there before the load callback is fired.
        UiMovie::AddClip(UiMovie::AddClip(clip, "tab1"), "NewMark");
        UiMovie::FireExternalInterface(movie, "onLoadCultivation", {clip});
        UiMovie::FireExternalInterface(movie, "onLoadIconManager", {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Frames and sent requests are cleared together, because Frames() waits until their
        // numbers agree.
        server.ClearFrames();
        socket().m_SentRequests.clear();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // SetUp can stop at a failed ASSERT before the pointers are set, so they are checked
        // before use.
        if (window && window->IsOpen()) window->Close();
        if (inventory && inventory->IsOpen()) inventory->Close();
        // The message box belongs to the shared UIManager, so a box left open would still be open
        // in the next test.
        for (int id : box()->GetOpenBoxIds()) box()->RemoveMessageBox(id);
        qmtest::ResetParserSocket();
        server.Stop();
        CMyRoomMgr::GetInstance().ClearRoomObjects();
        CCommunityManager::GetInstance().SetFriendList({});
        Clock(0, false);
        // The unary plus turns each lambda without captures into a plain function pointer. They
        // then all have one type, which the list in the loop needs.
        for (auto* clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                            +[] { qmtest::LoadTableRows<TB_CULTIVATION>({}); },
                            +[] { qmtest::LoadTableRows<TB_POLLEN>({}); }})
            clear();
        PlayMessagesTest::TearDown();
    }
    static CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    static MessageBoxDialog_cl* box() { return UIManager::GetInstance().GetMessageBox(); }
    // Writes the time straight into the shared clock, without a server message. With valid set to
    // false the window must do without a server time, whatever the value of now.
    static void Clock(std::int64_t now, bool valid = true) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_i64ServerTime = now;
        clock.m_bValid = valid;
    }
    // Replaces the table with one row for the test's pot, so a later call overrides the earlier
    // percentage.
    static void SetReduction(std::uint32_t percent) {
        TB_POLLEN row{};
        row.key = kPot;
        row.growthReductionPercent = percent;
        qmtest::LoadTableRows<TB_POLLEN>({row});
    }
    // The pot number travels in the pointer argument; it is not an address. As this is a toggle,
    // tests close the window before they open it again.
    void OpenPot() { panel->Toggle(CultivationDialog_cl::kWindowIndex, reinterpret_cast<void*>(std::intptr_t{kPot})); }
    void Fire(const char* name, std::vector<Scaleform::GFx::Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, args);
    }
    // Waits for as many frames as the socket has noted requests, then clears both. A call
    // therefore returns what was sent since the previous one, and an empty list means that nothing
    // was sent, without waiting for a timeout.
    std::vector<Frame> Frames() {
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        std::vector<Frame> out;
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(), std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        server.ClearFrames();
        socket().m_SentRequests.clear();
        return out;
    }
    // The window's calls of one function, without the root name.
    static std::vector<std::string> Calls(const char* function) {
        std::vector<std::string> out;
        // The text in front of the function name, "cultivation.", is 12 characters long. Cutting
        // there leaves lines that start with the function name, and calls made on other clips do
        // not match at all.
        const std::string key = std::string("cultivation.") + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(key); at != std::string::npos) out.push_back(line.substr(at + 12));
        return out;
    }
    // Gives an empty string when the function was not called, so a comparison fails with readable
    // output instead of reading past an empty list.
    static std::string Last(const char* function) {
        const std::vector<std::string> calls = Calls(function);
        return calls.empty() ? std::string() : calls.back();
    }
    // Message boxes are drawn by a movie of their own, so their text is not found through Calls.
    static std::string LastBoxText() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        return calls.empty() ? std::string() : calls.back().text;
    }
    bool InUse(int bag, int slot) const { return inventory->IsSlotInUse(bag, slot); }

    // The boxes met below: 34024 refuses an item that is no seed, 34038 asks before planting,
    // 34029 before cancelling, 34022 before using a care item, and 55101 answers an invitation to
    // someone who is already a friend.
    static constexpr int kBoxes[] = {34024, 34038, 34029, 34022, 55101};
    InGamePanel_cl* panel = nullptr;
    CultivationDialog_cl* window = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    qmloop::LoopbackServer server;
};

TEST_F(CultivationWindow, TheStatusFollowsTheServerClock) {
    struct Case {
        const char* name;
        std::int64_t now;
        bool valid;
        int state;
        std::string status;
    };
    // Halfway, 1800 of 3600 seconds, gives 50 and 30 minutes left. Past the first stage the
    // percentage stays at 100 while the time counts down each stage: 60 seconds into stage 2 leave
    // 59 minutes. The first boundary still counts as stage 1, the last one already as stage 4.
    // Leading units that are zero are dropped.
    const std::vector<Case> cases = {
        {"no server time: the whole first stage", 0, false, 1, "UpdateCultivationStatus(L\"T34016\", L\"01h 00m 00s \", 0, true)"},
        {"before the start", kStart - 50, true, 1, "UpdateCultivationStatus(L\"T34016\", L\"01h 00m 00s \", 0, true)"},
        {"half the first stage", kStart + 1800, true, 1, "UpdateCultivationStatus(L\"T34016\", L\"30m 00s \", 50, true)"},
        {"growth 100 is still stage 1", kStart + kStage, true, 1, "UpdateCultivationStatus(L\"T34016\", L\"00s \", 100, true)"},
        {"stage 2", kStart + kStage + 60, true, 2, "UpdateCultivationStatus(L\"T34017\", L\"59m 00s \", 100, true)"},
        {"the end of stage 3", kStart + 3 * kStage - 1, true, 3, "UpdateCultivationStatus(L\"T34018\", L\"01s \", 100, true)"},
        {"growth 400 is stage 4 with 0 s", kStart + 3 * kStage, true, 4, "UpdateCultivationStatus(L\"T34019\", L\"00s \", 100, true)"},
    };
    CMyRoomMgr::GetInstance().AddPollenInfo(Planted(kSeed));
    OpenPot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock(c.now, c.valid);
        UiMovie::ClearJournal();
        // A full second is passed because the window refreshes once per second; a shorter step
        // could leave the old status standing.
        window->Update(1.0f);
        EXPECT_EQ(window->GetCultivationState(), c.state);
        EXPECT_EQ(Last("UpdateCultivationStatus"), c.status);
    }
    // The main button and the result follow the stage.
    EXPECT_EQ(Last("SetProgressEffect"), "SetProgressEffect(false, true)");
    // These checks use the state left by the last case, stage 4, hence the golden flower.
    EXPECT_NE(Last("SetBtnInfo").find("L\"T34036\""), std::string::npos) << Last("SetBtnInfo");
    EXPECT_NE(Last("SetCultivationInfo").find("L\"Golden flower\""), std::string::npos) << Last("SetCultivationInfo");
    // The refresh runs once a second only.
    UiMovie::ClearJournal();
    // Half a second is not enough, but it is kept: the second half brings the sum to one second
    // and triggers one refresh.
    window->Update(0.5f);
    EXPECT_TRUE(Calls("UpdateCultivationStatus").empty());
    window->Update(0.5f);
    EXPECT_EQ(Calls("UpdateCultivationStatus").size(), 1u);
}

TEST_F(CultivationWindow, TheExpectedTimeBeforePlantingUsesThePotsReduction) {
    MyRoomPollenInfo empty;
    empty.pollenIndex = kPot;
    CMyRoomMgr::GetInstance().AddPollenInfo(empty);
    struct Case {
        std::uint32_t reduction;
        const char* time;
    };
    // The reduction works on the 60 minutes of the plant row. 50 percent leaves 30 minutes; 99
    // percent would leave 0.6 of a minute, and as the time is counted in whole minutes it shows 0
    // seconds, the same as 100 percent.
    const std::vector<Case> cases = {{0, "L\"01h 00m 00s \""}, {50, "L\"30m 00s \""}, {100, "L\"00s \""}, {99, "L\"00s \""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduction);
        SetReduction(c.reduction);
        OpenPot();
        // The expected time belongs to a seed, so one has to lie in the window before the status
        // is asked for.
        ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 0), 0));
        UiMovie::ClearJournal();
        window->UpdateCultivationStatus();
        EXPECT_EQ(Last("UpdateCultivationStatus"), std::string("UpdateCultivationStatus(L\"T34015\", ") + c.time + ", 0, true)");
        // Closing lets the next round open the pot anew and gives back the inventory slot that the
        // seed had marked.
        window->Close();
    }
}

TEST_F(CultivationWindow, CareItemTwoHidesTheTimeInTheLaterStagesAndKeepsTheDefaultResult) {
    MyRoomPollenInfo pot = Planted(kSeed);
    // The second care value stands for care item 2, so 1 here means that it has been used on this
    // pot.
    pot.values[1] = 1;
    CMyRoomMgr::GetInstance().AddPollenInfo(pot);
    // 100 seconds in, 3500 are left, which is 58 minutes and 20 seconds. The growth of 2.7 percent
    // is cut to 2.
    Clock(kStart + 100);
    OpenPot();
    EXPECT_EQ(Last("UpdateCultivationStatus"), "UpdateCultivationStatus(L\"T34016\", L\"58m 20s \", 2, true)")
        << "stage 1 is shown as usual";
    // One moment from each of stages 2, 3 and 4. All three must look the same, stage text and
    // result included, so that the display does not give away how far the plant has come.
    for (std::int64_t now : {kStart + kStage + 1, kStart + 2 * kStage + 1, kStart + 3 * kStage}) {
        SCOPED_TRACE(now);
        Clock(now);
        UiMovie::ClearJournal();
        window->Update(1.0f);
        EXPECT_EQ(Last("UpdateCultivationStatus"), "UpdateCultivationStatus(L\"T34017\", L\"\", 0, false)");
        EXPECT_NE(Last("SetCultivationInfo").find("L\"Flower\""), std::string::npos) << Last("SetCultivationInfo");
        EXPECT_NE(Last("SetBtnInfo").find("L\"T34021\", "), std::string::npos) << "care button 2 shows used";
    }
}

TEST_F(CultivationWindow, SeedsDroppedMarkTheirInventorySlot) {
    MyRoomPollenInfo empty;
    empty.pollenIndex = kPot;
    CMyRoomMgr::GetInstance().AddPollenInfo(empty);
    OpenPot();
    EXPECT_FALSE(window->OnMoveItemIcon(inventory->GetSlot(2, 2), 0)) << "a stone is no seed";
    EXPECT_TRUE(box()->IsMessageBoxOpen(34024));
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 0), 0));
    EXPECT_TRUE(InUse(2, 0));
    ASSERT_TRUE(window->OnMoveItemIcon(inventory->GetSlot(2, 1), 0));
    EXPECT_FALSE(InUse(2, 0)) << "the first seed's slot is given back";
    EXPECT_TRUE(InUse(2, 1));
    EXPECT_EQ(window->GetSeedSlot().GetItemId(), kOtherSeed);
    // The seed slot shows a single seed, and the item stays in the inventory, where its slot is
    // merely marked as in use.
    EXPECT_EQ(window->GetSeedSlot().GetCount(), 1);
    EXPECT_EQ(window->GetSeedBag(), 2);
    EXPECT_EQ(window->GetSeedSlotIndex(), 1);
    EXPECT_NE(Last("SetCultivationInfo").find("L\"Sun seed\""), std::string::npos);
    // Planting: 34038, then (38, 50) with the pot, the bag and the slot.
    Fire("onClickCultivationBtn");
    ASSERT_TRUE(uitest::AnswerBox(34038, 0));
    // The slot goes out in two bytes and the bag in one: bag 2, slot 1, the place of the second
    // seed.
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 50, Bytes({{kPot, 4}, {2, 1}, {1, 2}})}}));
    // Closing gives the slot back.
    window->Close();
    // The server has not answered the planting, so the seed still belongs to the inventory and its
    // slot must be usable again.
    EXPECT_FALSE(InUse(2, 1));
    EXPECT_FALSE(window->HasSeed());
    EXPECT_EQ(window->GetPotNumber(), 0);
}

// The inventory's menu entry 6 on a seed hands it to the open window, as a
// drop does; without the window it does nothing.
TEST_F(CultivationWindow, TheInventoryMenusPlantEntryHandsTheSeedToTheOpenWindow) {
    MyRoomPollenInfo empty;
    empty.pollenIndex = kPot;
    CMyRoomMgr::GetInstance().AddPollenInfo(empty);
    EXPECT_FALSE(inventory->OnRightMenuClick(1, 6)) << "the window is closed";
    OpenPot();
    ASSERT_TRUE(window->IsOpen());
    // The click passes the slot and the menu entry but no bag; the marked slot shows that bag 2
    // was meant.
    EXPECT_TRUE(inventory->OnRightMenuClick(1, 6));
    EXPECT_TRUE(InUse(2, 1));
    EXPECT_EQ(window->GetSeedSlot().GetItemId(), kOtherSeed);
    EXPECT_EQ(window->GetSeedSlotIndex(), 1);
    window->Close();
}

// A toggle that waits for the movie's load (the first flowerpot use) keeps
// its pot: the window opens on it once the load is in.
TEST_F(CultivationWindow, AToggleWaitingForTheLoadOpensOnItsPot) {
    CMyRoomMgr::GetInstance().AddPollenInfo(Planted(kSeed));
    Clock(kStart + 1800);
    // The pot number is handed over with the reservation, as nothing else would tell the window
    // which pot to open once the load is done.
    ASSERT_TRUE(window->ReserveToggle(1, CultivationDialog_cl::kWindowIndex, reinterpret_cast<void*>(std::intptr_t{kPot})));
    EXPECT_FALSE(window->IsOpen());
    window->Update(0.0f);  // the movie is loaded: the reserved toggle runs
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetPotNumber(), kPot);
    EXPECT_EQ(Last("UpdateCultivationStatus"), "UpdateCultivationStatus(L\"T34016\", L\"30m 00s \", 50, true)");
}

TEST_F(CultivationWindow, OpeningAnEmptyPotOpensTheInventoryUnlessOpen) {
    MyRoomPollenInfo empty;
    empty.pollenIndex = kPot;
    CMyRoomMgr::GetInstance().AddPollenInfo(empty);
    ASSERT_TRUE(panel->LoadDialogSubMovies(0) || inventory->IsLoaded());
    UiMovie::FireExternalInterface(movie, "onLoadInven", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadInven")});
    // SetUp opened the inventory, so it has to be closed to see the pot open it.
    inventory->Close();
    OpenPot();
    EXPECT_TRUE(inventory->IsOpen());
    EXPECT_EQ(Last("SelectTab"), "SelectTab(0)");
    window->Close();
    // The second opening meets an open inventory. Were it toggled instead of opened on demand, it
    // would be closed now.
    OpenPot();
    EXPECT_TRUE(inventory->IsOpen()) << "an open inventory is left open";
    // A dropped seed in a later state is refused.
    CMyRoomMgr::GetInstance().AddPollenInfo(Planted(kSeed));
    Clock(kStart + 10);
    // Makes the open window read the replaced record. The pot is now in stage 1, so a drop no
    // longer changes the seed slot.
    window->RefreshAll();
    EXPECT_EQ(window->GetCultivationState(), 1);
    EXPECT_FALSE(window->OnMoveItemIcon(inventory->GetSlot(2, 1), 0));
    EXPECT_EQ(window->GetSeedSlot().GetItemId(), kSeed) << "the planted seed";
}

TEST_F(CultivationWindow, TheMainButtonByState) {
    CMyRoomMgr::GetInstance().AddPollenInfo(Planted(kSeed));
    struct Case {
        const char* name;
        std::int64_t now;
        int box;
        std::vector<Frame> frames;
    };
    // A box of 0 means that the button sends its request without asking. Stage 1 asks because its
    // request, (38, 55), cancels the plant, while the later stages harvest with (38, 51).
    const std::vector<Case> cases = {
        {"stage 1 asks to cancel", kStart + 10, 34029, {{38, 55, Bytes({{kPot, 4}})}}},
        {"stage 2 harvests at once", kStart + kStage + 10, 0, {{38, 51, Bytes({{kPot, 4}})}}},
        {"stage 4 too", kStart + 4 * kStage, 0, {{38, 51, Bytes({{kPot, 4}})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock(c.now);
        OpenPot();
        Fire("onClickCultivationBtn");
        if (c.box) {
            // The button is pressed twice: first the box is declined and nothing may go out, then
            // it is accepted and the request is checked together with the cases that do not ask.
            ASSERT_TRUE(box()->IsMessageBoxOpen(c.box));
            EXPECT_NE(LastBoxText().find("Moon seed"), std::string::npos) << LastBoxText();
            ASSERT_TRUE(uitest::AnswerBox(c.box, 1));
            EXPECT_TRUE(Frames().empty()) << "the second button does nothing";
            Fire("onClickCultivationBtn");
            ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
        }
        EXPECT_EQ(Frames(), c.frames);
        window->Close();
    }
    // Nothing planted, no seed: the button does nothing.
    MyRoomPollenInfo empty;
    // The record has the same pot number and takes the place of the planted one.
    empty.pollenIndex = kPot;
    CMyRoomMgr::GetInstance().AddPollenInfo(empty);
    OpenPot();
    Fire("onClickCultivationBtn");
    EXPECT_TRUE(box()->GetOpenBoxIds().empty());
}

TEST_F(CultivationWindow, CareItemsAskFirstAndUseTheFirstInventorySlot) {
    CMyRoomMgr::GetInstance().AddPollenInfo(Planted(kSeed));
    Clock(kStart + 10);
    OpenPot();
    // Care item 2 is owned and unused, care item 1 is not owned.
    EXPECT_EQ(Last("SetBtnInfo"), "SetBtnInfo(L\"T34020\", L\"T34020\", L\"T34023\", false, true, true)");
    EXPECT_NE(Last("SetSubItem").find("L\"Sunlight\", false, true)"), std::string::npos) << Last("SetSubItem");
    // The index is that of the clicked button, not of the care item: 0 asks for care item 1, while
    // 5 here and 1 in the scripted test ask for care item 2.
    Fire("onClickCultivationItem", {5.0});
    ASSERT_TRUE(box()->IsMessageBoxOpen(34022));
    EXPECT_NE(LastBoxText().find("Sunlight"), std::string::npos) << "index 5 asks for care item 2";
    ASSERT_TRUE(uitest::AnswerBox(34022, 0));
    // Bag 4 and slot 5 are where SetUp put care item 2. The window looked the place up itself, as
    // the click carries just the button.
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 53, Bytes({{kPot, 4}, {4, 1}, {5, 2}})}}));
    // Care item 1 is asked for but not in the inventory: nothing goes out.
    Fire("onClickCultivationItem", {0.0});
    EXPECT_NE(LastBoxText().find("Water"), std::string::npos);
    // The box opens even for an item the player does not own; the missing item shows when the
    // answer is given.
    ASSERT_TRUE(uitest::AnswerBox(34022, 0));
    EXPECT_TRUE(Frames().empty());
    Fire("onClickCultivationItem", {});
    EXPECT_FALSE(box()->IsMessageBoxOpen(34022)) << "no argument";
}

TEST_F(CultivationWindow, HelpersTheirTabAndTheirMenu) {
    MyRoomPollenInfo pot = Planted(kSeed);
    MyRoomPollenHelper a, b;
    a.helperId = kHelperA;
    a.name = L"Ann";
    b.helperId = kHelperB;
    b.name = L"Bob";
    // The order matters: the helper's place in this list is the index that SetHelper and the right
    // click use, so Bob is 1.
    pot.helpers = {a, b};
    pot.state = 1;
    CMyRoomMgr::GetInstance().AddPollenInfo(pot);
    Clock(kStart + 10);
    OpenPot();
    const std::vector<std::string> helpers = Calls("SetHelper");
    ASSERT_EQ(helpers.size(), 2u);
    EXPECT_NE(helpers[0].find("SetHelper(0, "), std::string::npos);
    EXPECT_NE(helpers[1].find("L\"Bob\""), std::string::npos);
    EXPECT_NE(Last("SetCultivationInfo").find("L\"2 helped (2)\""), std::string::npos) << Last("SetCultivationInfo");
    const std::vector<std::string> marks = UiMovie::JournalLines({UiMovie::EntryKind::SetMember});
    ASSERT_FALSE(marks.empty());
    // The last member set while opening is the mark on the helper tab, and it must be switched on.
    EXPECT_NE(marks.back().find("NewMark"), std::string::npos) << marks.back();
    EXPECT_NE(marks.back().find("true"), std::string::npos) << marks.back();

    // Tab 1 twice: one acknowledgement with the helper count.
    Fire("onChangeCultivationTab", {0.0});
    Fire("onChangeCultivationTab", {1.0});
    Fire("onChangeCultivationTab", {1.0});
    // Tab 0 sends nothing and the repeated tab 1 sends nothing more, so three changes make one
    // request. Its last byte is the 2 helpers.
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 56, Bytes({{kPot, 4}, {2, 1}})}}));

    // The menu: an index equal to the count does nothing.
    UiMovie::ClearJournal();
    Fire("onRightClickHelper", {2.0});
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    Fire("onRightClickHelper", {1.0});
    EXPECT_EQ(window->GetSelectedHelper(), 1);
    std::vector<std::string> menu;
    // Cuts off the path in front, so the expectation does not depend on which clip shows the menu.
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
        if (line.find("RightMenu") != std::string::npos) menu.push_back(line.substr(line.find("RightMenu")));
    EXPECT_EQ(menu, (std::vector<std::string>{"RightMenuType(5)",
                                              "RightMenuOpen(L\"T501\", L\"T642\", L\"T506\", 0, 1, 2, true, true, true)"}));
    // Choice 0: the helper's info; 2: a friend invitation, or 55101 for a friend.
    window->OnHelperMenuClick(0);
    std::vector<Frame> frames = Frames();
    // The request names the helper by the id from the pot's record, which shows that the choice
    // applies to the index selected by the right click.
    EXPECT_EQ(frames, (std::vector<Frame>{{3, 117, Bytes({{kHelperB, 4}, {1, 1}, {1, 1}})}}));
    window->OnHelperMenuClick(2);
    frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].main, 25);
    EXPECT_EQ(frames[0].sub, 17);
    // The same choice now meets a friend list that holds Bob, so a box opens in place of the
    // invitation. TearDown empties the shared list again.
    CCommunityManager::GetInstance().SetFriendList({{kHelperB, L"Bob"}});
    window->OnHelperMenuClick(2);
    EXPECT_TRUE(box()->IsMessageBoxOpen(55101));
    EXPECT_TRUE(Frames().empty());
    // A choice after the record is gone does nothing.
    CMyRoomMgr::GetInstance().ClearRoomObjects();
    // The selected index is still 1, but there is no helper to find behind it any more.
    window->OnHelperMenuClick(0);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(CultivationWindow, TheHarvestResultAndTheAnswersThatEmptyTheWindow) {
    CMyRoomMgr::GetInstance().AddPollenInfo(Planted(kSeed));
    Clock(kStart + 4 * kStage);
    OpenPot();
    struct Case {
        std::uint8_t kind;
        const char* title;
    };
    // Kind 1 has a title of its own; 2 and 0 share the other one. The rest of the result does not
    // depend on the kind.
    for (const Case& c : {Case{1, "T34032"}, Case{2, "T34031"}, Case{0, "T34031"}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        UiMovie::ClearJournal();
        window->OnHarvestResult(kStage4Result, 3, c.kind);
        EXPECT_EQ(Last("SetResult"), std::string("SetResult(L\"") + c.title +
                                         "\", L\"Icon/Item/720613.png\", L\"Icon/Item/System/slot_mask_1.png\", 3, "
                                         "L\"Golden flower\", L\"x3\")");
    }
    UiMovie::ClearJournal();
    // No item row was loaded for 999, so there is no name or icon to show and the result stays
    // away.
    window->OnHarvestResult(999, 1, 1);
    EXPECT_TRUE(Calls("SetResult").empty()) << "an item without a row";
    // The harvest answer empties the window.
    UiMovie::ClearJournal();
    window->ClearAll();
    EXPECT_FALSE(window->HasSeed());
    // State 0 is the empty pot: all three buttons are disabled and the main one gets text 34009.
    EXPECT_EQ(window->GetCultivationState(), 0);
    EXPECT_EQ(Calls("ClearCultivation").size(), 1u);
    EXPECT_EQ(Last("SetBtnInfo"), "SetBtnInfo(L\"T34020\", L\"T34020\", L\"T34009\", false, false, false)");
}

// The window against the loopback server's scripted pot: the care item's
// answer and the update that follows move pot 1 into stage 2; the harvest's
// answers empty the window and show the result.
TEST_F(CultivationWindow, TheScriptedPotGrowsAndIsHarvested) {
    // The scripted board answers each request that the handler passes on. It is declared first, so
    // it outlives the handler that refers to it.
    qmloop::ScriptedRoomBoard scripted(server, {});
    const qmtest::ScopedFrameHandler handler(server, [&scripted](const qmloop::ReceivedFrame& frame) { scripted.OnRequest(frame); });
    // Answers are taken in when the parser is updated, so the test has to drive it itself. It
    // stops as soon as the condition holds and gives up after 2500 rounds of at least 2 ms, about
    // 5 seconds.
    const auto pumpUntil = [](auto done) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    // Takes the time from the same default script that the board runs on, so the clock fits the
    // times in the pot's record.
    Clock(static_cast<std::int64_t>(qmloop::ScriptedRoomBoard::Script{}.serverTime));
    CMyRoomMgr::GetInstance().AddPollenInfo(MyRoomPollenInfo::From(scripted.Pot(false, false)));
    OpenPot();
    EXPECT_EQ(window->GetCultivationState(), 1);
    Fire("onClickCultivationItem", {1.0});
    ASSERT_TRUE(uitest::AnswerBox(34022, 0));
    ASSERT_TRUE(pumpUntil([&] { return window->GetCultivationState() == 2; }))
        << ::testing::PrintToString(scripted.GetJournal());
    EXPECT_EQ(Last("UpdateCultivationStatus"), "UpdateCultivationStatus(L\"T34017\", L\"\", 0, false)")
        << "care item 2 is used";
    // Cleared before the harvest so that the wait below ends on the result of this harvest.
    UiMovie::ClearJournal();
    Fire("onClickCultivationBtn");
    ASSERT_TRUE(pumpUntil([&] { return !Calls("SetResult").empty(); })) << ::testing::PrintToString(scripted.GetJournal());
    EXPECT_FALSE(window->HasSeed());
    EXPECT_EQ(window->GetCultivationState(), 0);
    EXPECT_EQ(Last("SetResult"), "SetResult(L\"T34032\", L\"Icon/Item/720604.png\", "
                                 "L\"Icon/Item/System/slot_mask_1.png\", 2, L\"Golden moon flower\", L\"x2\")");
    // The whole conversation in order: the window sent these two requests and no others, with the
    // bag and slot of the care item as SetUp laid them out.
    EXPECT_EQ(scripted.GetJournal(), (std::vector<std::string>{"care item (38, 53) pot 1 bag 4 slot 5",
                                                                "harvest (38, 51) pot 1"}));
}

}  // namespace
}  // namespace cultivation_window_test
