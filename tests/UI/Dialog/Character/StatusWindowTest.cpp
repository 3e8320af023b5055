// The status window over the movie journal, an explicit frame clock and the
// bytes a loopback server receives: opening and closing, the deferred list
// refreshes, the stat rows and their formats, the emblems, the profile page
// and the photo list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CPhotoManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/Records/PhotoRecords.h"
#include "Scene/WorldFlags.h"
#include "Sound/VFmodManager.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_PHOTO_ITEM.h"
#include "Table/Rows/TB_RANK_TIER.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Character/TitleDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace status_window_test {

namespace statuswindowtest {
namespace {

using Scaleform::GFx::Value;

// A movie argument as the golden lists write it.
std::string Show(const Value& v) {
    // The boolean test comes first so that a flag prints as a word and stays distinct from a
    // number: false gives "false", while the number 0 gives "0". The golden lists rely on this to
    // tell which of the two the window passed.
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    if (v.IsNumeric()) {
        char buf[32];
        // %g drops trailing zeros, so 30.0 prints as "30" and -1.0 as "-1".
        std::snprintf(buf, sizeof(buf), "%g", v.GetNumber());
        return buf;
    }
    std::string out;
    // Each wide character is cut to one byte, which is enough for the ASCII texts these tests
    // load. Text outside ASCII would come out garbled.
    for (wchar_t c : v.GetStringW()) out += static_cast<char>(c);
    return out;
}

// Builds one stat row with every other field zero. The kind chooses how the value is printed: the
// cases below expect a whole number for kind 0 and one decimal for kind 1.
TB_OPTION_STRING Option(std::uint16_t key, std::uint16_t text, std::uint8_t kind) {
    TB_OPTION_STRING r{};
    r.key = key;
    r.nameTextId = text;
    r.kind = kind;
    return r;
}

// Fixture that stands up a local player, the in-game panel with its status and equipment windows,
// and a socket connected to a loopback server. Tests drive the window by method calls or by movie
// events through Fire, move time on with Update, then read the movie journal through Calls and the
// sent bytes through Received.
class StatusWindowTest : public uitest::UIManagerTest {
protected:
    // The order matters: texts and player exist before the panel is used, the container is loaded
    // before the status clip is added under its root, and the socket is connected before the
    // journals are cleared. A fatal assertion here skips the test body, but TearDown still runs.
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        std::vector<TB_UI_STRING> texts;
        // Each text is "T" plus its id, so an expected string such as T5001 shows which id the
        // window looked up.
        for (std::uint32_t id : {55u, 900u, 902u, 903u, 910u, 911u, 30203u, 30204u, 49630u, 65017u, 65018u, 65019u,
                                 65020u, 65021u, 5001u, 5002u, 5003u, 5004u, 5005u, 5006u, 7000u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // These four carry a {0} placeholder for the time formats of the photo list: days, hours,
        // minutes and seconds left.
        texts.push_back(uitest::TextRow(65028, L"{0}d"));
        texts.push_back(uitest::TextRow(65030, L"{0}h"));
        texts.push_back(uitest::TextRow(65031, L"{0}m"));
        texts.push_back(uitest::TextRow(65044, L"{0}s left"));
        // The ids above are not in key order (65021 is followed by 5001), so the rows are sorted
        // by key before they are loaded.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);

        me.emplace();
        (*me)->SetID(77);
        (*me)->SetLevel(30);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        status = panel->GetDialogAs<StatusDialog_cl>(StatusDialog_cl::kWindowIndex);
        equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
        ASSERT_NE(status, nullptr);
        ASSERT_NE(equipment, nullptr);
        // The clip's name is what Calls looks for in an entry's path, so renaming it here would
        // leave every Calls result empty.
        Fire(movie, "onLoadStatus", {UiMovie::AddClip(root, "StatusRoot")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Loading the container and the status clip may have left entries behind. Starting from an
        // empty journal lets the tests check exact call counts.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The pointers are tested because SetUp may have stopped at an assertion before it filled
        // them.
        if (equipment && equipment->IsOpen()) equipment->Close();
        if (status) status->ResetData();
        qmtest::ResetParserSocket();
        server.Stop();
        // The manager is released before its rows are emptied. The tables and managers outlive a
        // test, so whatever a test loaded has to be taken out again here or in the test itself.
        CAchievementManager::GetInstance().Release();
        qmtest::LoadTableRows<TB_ACHIEVEMENT>({});
        CPhotoManager::GetInstance().LoadProfilePhotos({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        qmtest::LoadTableRows<TB_LEVELUP_POINT>({});
        qmtest::LoadTableRows<TB_ECHELON>({});
        qmtest::LoadTableRows<TB_ACHIEVEMENT_EMBLEM>({});
        qmtest::LoadTableRows<TB_PHOTO_ITEM>({});
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        // The local player goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        me.reset();
        UIManagerTest::TearDown();
    }
    // The equipment window open on its status tab.
    void OpenOnStatusTab() {
        // Opening the equipment window also makes the status window count as open, and choosing
        // tab 1 queues a main refresh.
        equipment->Open(nullptr);
        Fire(movie, "EquipChangeTab", {1.0});
        // One second is well past the refresh delay, so the queued refresh runs now. With the
        // journal cleared afterwards, a test sees only the calls it causes itself.
        status->Update(1.0f);
        UiMovie::ClearJournal();
    }
    // Gives copies of the calls to one movie function in journal order, so a result stays valid
    // after the journal is cleared. Calls of the same name on clips outside StatusRoot are left
    // out.
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find("StatusRoot") != std::string::npos) out.push_back(e);
        return out;
    }
    // Whether the window sound was asked for since the sound journal was
    // last cleared.
    static bool PlayedWindowSound() {
        // A failed event creation counts as well: the question is whether the window asked for the
        // sound, not whether it could be loaded.
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            if ((e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed) &&
                e.name.find("Window_Normal") != std::string::npos)
                return true;
        return false;
    }
    // Reads every argument as a string, so it suits calls that pass text only.
    static std::vector<std::wstring> Texts(const UiMovie::JournalEntry& e) {
        std::vector<std::wstring> out;
        for (std::size_t i = 0; i < e.args.size(); ++i) out.push_back(e.Arg(i).GetStringW());
        return out;
    }
    // Every request the server received since the last call, as "main sub |
    // fields" hex. A marker request sent last tells when all have arrived.
    std::vector<std::string> Received() {
        // The target change carries an id made of four equal bytes, which makes it easy to
        // recognise. It travels on the same connection after the real requests, so once it has
        // arrived they have too.
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            // The body starts with the main and sub bytes, so the four id bytes are at 2 to 5.
            // Checking the first and last of them is enough here, and the size test keeps both
            // reads in range.
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The search starts behind the frames already reported, otherwise the marker of an
            // earlier call would end the wait at once. The min keeps the start within the list.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i) {
            // The marker belongs to the helper and is not part of the result, so a test that sent
            // nothing gets an empty list.
            if (isMarker(frames[i])) continue;
            const auto& body = frames[i].body;
            // The first two bytes are split off as main and sub, so a request such as 03 0C with
            // the number 12 reads "03 0C | 0C 00 00 00".
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // Counts the marker too, so that the next call starts behind it.
        seen = frames.size();
        return out;
    }

    // Optional because the player has to be created inside SetUp and removed inside TearDown, not
    // with the fixture object.
    std::optional<qmtest::ScopedLocalPlayer> me;
    // This and the other pointers stay null until SetUp has found them.
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    StatusDialog_cl* status = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    qmloop::LoopbackServer server;
    // Number of server frames that earlier Received calls have already looked at.
    std::size_t seen = 0;
};

// ---- Frame -----------------------------------------------------------------------

TEST_F(StatusWindowTest, NullDataClearsTheTargetAndTheFirstOpeningWithDataSetsUpOnce) {
    OpenOnStatusTab();
    status->SetStatusTarget(me->get());
    status->Update(0.2f);  // the target's own refresh goes out first
    UiMovie::ClearJournal();
    VFmodManager::GlobalManager().ClearJournal();
    // Opening with null data drops the target set above and queues neither of the two refreshes.
    status->Open(nullptr);
    EXPECT_EQ(status->GetStatusTargetId(), 0u);
    EXPECT_FALSE(status->IsStatusPending());
    EXPECT_FALSE(status->IsSubStatusPending());
    // 0.2 s is longer than the refresh delay, so a refresh that had been queued by mistake would
    // show up in the journal now.
    status->Update(0.2f);
    EXPECT_TRUE(Calls("SetText").empty());
    EXPECT_TRUE(Calls("SetProfileText").empty());
    EXPECT_TRUE(Calls("StatusAllClear").empty()) << "no main refresh";
    EXPECT_TRUE(Calls("SetSubStatus").empty()) << "no secondary refresh";
    EXPECT_FALSE(PlayedWindowSound()) << "no sound without data";

    status->Open(me->get());
    EXPECT_TRUE(PlayedWindowSound()) << "the opening with data plays the window sound";
    status->Open(me->get());
    // Two openings with data, yet one set of labels: the fixed texts are sent at the first opening
    // only.
    const auto labels = Calls("SetText");
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(labels[0].args.size(), 12u);
    EXPECT_EQ(labels[0].Arg(0).GetStringW(), L"T55");
    EXPECT_EQ(labels[0].Arg(6).GetStringW(), L"T49630");
    EXPECT_EQ(Calls("SetProfileText").size(), 1u);
    EXPECT_EQ(status->GetStatusTargetId(), 77u);
}

// Each request restarts the wait instead of adding a second refresh. The times here place the
// delay above 0.06 s and at or below 0.11 s, counted from the latest request.
TEST_F(StatusWindowTest, TwoRequestsApartGiveOneMainRefreshAfterTheSecond) {
    OpenOnStatusTab();
    status->SetStatusTarget(me->get());
    status->Update(0.05f);
    status->SetStatusTarget(me->get());
    // If the wait ran from the first request, this step would bring it to 0.11 s and the list
    // would already be rebuilt.
    status->Update(0.06f);
    EXPECT_TRUE(Calls("StatusAllClear").empty()) << "0.11 s after the first, 0.06 s after the second";
    // Now 0.11 s have passed since the second request, so the one refresh goes out, framed by
    // StatusAllClear and EndReflashStatus.
    status->Update(0.05f);
    EXPECT_EQ(Calls("StatusAllClear").size(), 1u);
    EXPECT_EQ(Calls("EndReflashStatus").size(), 1u);
    // A further second brings no repeat, so the request is used up once it has been served.
    status->Update(1.0f);
    EXPECT_EQ(Calls("StatusAllClear").size(), 1u);
}

TEST_F(StatusWindowTest, TheWindowIsOpenExactlyWhileTheEquipmentWindowIsAndOnlyTabOneRefreshes) {
    EXPECT_FALSE(status->IsOpen());
    // A request made while the window is closed is dropped, not kept for the next opening.
    status->SetStatusTarget(me->get());
    EXPECT_FALSE(status->IsStatusPending());
    equipment->Open(nullptr);
    EXPECT_TRUE(status->IsOpen());
    Fire(movie, "EquipChangeTab", {2.0});
    status->RefreshStatus(false);
    EXPECT_FALSE(status->IsStatusPending()) << "not the status tab";
    // Switching to tab 1 queues the refresh by itself; the request made on tab 2 was ignored.
    Fire(movie, "EquipChangeTab", {1.0});
    EXPECT_TRUE(status->IsStatusPending());
    equipment->Close();
    EXPECT_FALSE(status->IsOpen());
}

TEST_F(StatusWindowTest, ASecondaryRefreshNeedsTheAdditionalPanelShown) {
    equipment->Open(nullptr);
    // False asks for the delayed refresh and true for an immediate one, for this list as for
    // RefreshStatus. While the additional panel is hidden, the delayed request is not queued.
    status->SetSubStatus(false);
    EXPECT_FALSE(status->IsSubStatusPending());
    // Showing the panel queues the refresh without another request.
    Fire(movie, "onVisibleAdditionalStatus", {true});
    EXPECT_TRUE(status->IsSubStatusPending());
    status->Update(0.2f);
    const auto rows = Calls("SetSubStatus");
    // Even without option rows the list holds three section headers and the end row, hence at
    // least four calls.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_TRUE(rows.front().Arg(0).GetBool()) << "a header first";
    EXPECT_EQ(rows.back().args.size(), 4u) << "the end row last";
    EXPECT_TRUE(rows.back().Arg(3).GetBool());
}

TEST_F(StatusWindowTest, ClosingClosesAnOpenTitleWindowAndLeavesAClosedOneClosed) {
    auto* title = panel->GetDialogAs<TitleDialog_cl>(TitleDialog_cl::kWindowIndex);
    ASSERT_NE(title, nullptr);
    status->Open(me->get());
    // The title window is closed at this point. A close that merely toggled it would open it here.
    status->Close();
    EXPECT_FALSE(title->IsOpen()) << "a closed title window is not opened";
    // The title window gets its clip before the button is clicked, so that the click can open it.
    Fire(movie, "onLoadTitle", {UiMovie::AddClip(root, "TitleRoot")});
    status->Open(me->get());
    Fire(movie, "onClickTitleBtn", {});
    ASSERT_TRUE(title->IsOpen());
    status->Close();
    EXPECT_FALSE(title->IsOpen());
}

TEST_F(StatusWindowTest, AGoneTargetReadsAsTheLocalPlayer) {
    status->SetStatusTarget(me->get());
    EXPECT_EQ(status->GetStatusTarget(), me->get());
    // Resetting sets the target id to 0, and an id without a target resolves to the local player,
    // so the getter still returns a usable object.
    status->ResetData();
    EXPECT_EQ(status->GetStatusTargetId(), 0u);
    EXPECT_EQ(status->GetStatusTarget(), me->get());
}

// ---- Formats and rows ------------------------------------------------------------

struct StatCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Serves both as the key of the option row and as the index into the original and the current
    // stats.
    int index;
    // The value the arrow compares against; the current one comes from the server notice.
    float origin;
    float current;
    std::uint8_t kind;
    const wchar_t* value;
    // 1 when the current value is higher, -1 when it is lower, 0 when the difference is too small
    // to show.
    int arrow;
};

// Runs the same row check for each StatCase on top of the full window fixture.
class StatusFormatTest : public StatusWindowTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatusFormatTest, TheRowShowsItsValueAndArrow) {
    const StatCase& c = GetParam();
    // With a single option row loaded, exactly one AddStatus call can be expected and its
    // arguments read directly.
    qmtest::LoadTableRows<TB_OPTION_STRING>({Option(static_cast<std::uint16_t>(c.index), 5001, c.kind)});
    (*me)->SetOriginStat(c.index, c.origin);
    (*me)->GetServerNotice().floatStats[c.index] = c.current;
    OpenOnStatusTab();
    // True rebuilds the list at once, so no Update is needed before the journal is read.
    status->RefreshStatus(true);
    const auto rows = Calls("AddStatus");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Arg(1).GetNumber(), c.index);
    EXPECT_EQ(rows[0].Arg(2).GetStringW(), L"T5001");
    EXPECT_EQ(rows[0].Arg(3).GetStringW(), c.value);
    EXPECT_EQ(rows[0].Arg(4).GetNumber(), c.arrow);
    // The last argument tells the movie whether the row is of a kind other than 0, which holds for
    // percent rows.
    EXPECT_EQ(rows[0].Arg(5).GetBool(), c.kind != 0);
}

// The values sit on the edges of the format. 2.9999998 would be cut to 2 without a small nudge
// upward. 12.25 lies exactly between 12.2 and 12.3 and must give 12.3. A difference of 0.005 is
// under the 0.01 an arrow needs, while 7 against 9 points down.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusFormatTest,
    ::testing::Values(StatCase{"NudgedWhole", 10, 3.0f, 2.9999998f, 0, L"3", 0},
                      StatCase{"PercentOneRoundedDecimal", 10, 1.0f, 12.25f, 1, L"12.3%", 1},
                      StatCase{"SmallDifferenceNoArrow", 10, 5.0f, 5.005f, 0, L"5", 0},
                      StatCase{"Lower", 19, 9.0f, 7.0f, 0, L"7", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusWindowTest, Stat18AddsTheAbilityOfTheWorldKind) {
    (*me)->GetServerNotice().floatStats[18] = 10.0f;
    (*me)->SetStatValue(149 - 100, 1.0f);
    (*me)->SetStatValue(150 - 100, 5.0f);
    // One world state and the value stat 18 should then have. The base is 10; ability 149 adds 1
    // and ability 150 adds 5, so the sum shows which one was used.
    struct WorldCase {
        const char* name;
        int entered;
        std::uint8_t inMaze;
        std::uint8_t mazeKind;
        float expected;
    };
    // Outside a maze the map type is 6 (a town).
    const WorldCase cases[] = {{"outside worlds: ability 149", 0, 0, 0, 11.0f},
                               {"a town world, map type 6: ability 149", 1, 0, 0, 11.0f},
                               {"a maze of map type 3: ability 150", 1, 1, 3, 15.0f},
                               {"a maze of map type 6: ability 149", 1, 1, 6, 11.0f}};
    for (const WorldCase& c : cases) {
        // The three globals together decide the world kind, so each case sets all of them and
        // inherits nothing from the case before.
        CPacketParser::GetInstance().m_iWorldEntered = c.entered;
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.mazeKind;
        float origin = 0, current = 0;
        status->GetStatPair(18, origin, current);
        EXPECT_NEAR(current, c.expected, 0.001f) << c.name;
        // The ability goes only to the current value; the original value of 0 is left alone.
        EXPECT_EQ(origin, 0.0f) << c.name << ": zero stays zero";
    }
    // These globals outlive the test and would change the stats seen by later ones.
    CPacketParser::GetInstance().m_iWorldEntered = 0;
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
}

TEST_F(StatusWindowTest, TheMainListCallsInOrder) {
    // Option keys from 300 stand for abilities, shown under the key minus 200: key 303 appears as
    // 103 and reads the value set at index 3. Kind 4 prints one decimal without a percent sign.
    qmtest::LoadTableRows<TB_OPTION_STRING>({Option(10, 5001, 0), Option(14, 5002, 0), Option(19, 5003, 1),
                                             Option(300, 5004, 0), Option(303, 5005, 1), Option(304, 5006, 4)});
    (*me)->GetServerNotice().floatStats[10] = 30.0f;
    (*me)->GetServerNotice().floatStats[20] = 120.0f;
    (*me)->GetServerNotice().floatStats[21] = 140.0f;
    (*me)->GetServerNotice().floatStats[29] = 7.5f;
    (*me)->GetServerNotice().floatStats[35] = 150.0f;
    (*me)->SetStatValue(0, 2.58f);
    (*me)->SetStatValue(3, -1.25f);
    OpenOnStatusTab();
    status->RefreshStatus(true);
    std::vector<std::string> lines;
    // Searches without a function name, because the order across three different functions is what
    // counts here and Calls handles one function at a time.
    for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
        if (e.path.find("StatusRoot") == std::string::npos) continue;
        if (e.function != "AddStatus" && e.function != "AddAtkStatus" && e.function != "AddCriStatus") continue;
        std::string line = e.function;
        for (std::size_t i = 0; i < e.args.size(); ++i) line += " " + Show(e.Arg(i));
        lines.push_back(line);
    }
    // The first argument is the column: rows of column 0 come first, so option 14 follows 104
    // although its key is lower. Attack (stats 20 and 21) and critical (29 and 35) come directly
    // after stat 10. Value 2.58 is cut to 2.5, and -1.25 nudged by 0.001 becomes -1.249 and prints
    // as -1.2%.
    const std::vector<std::string> expected = {
        "AddStatus 0 10 T5001 30 1 false",
        "AddAtkStatus 21 T30203 120 1 140 1",
        "AddCriStatus 29 T30204 7.5% 1 150 1",
        "AddStatus 0 19 T5003 0.0% 0 true",
        "AddStatus 0 103 T5005 -1.2% -1 true",
        "AddStatus 0 104 T5006 0.0 0 true",
        "AddStatus 1 14 T5002 0 0 false",
        "AddStatus 1 100 T5004 2.5 1",
    };
    EXPECT_EQ(lines, expected);
    // The profile fields follow the list.
    EXPECT_EQ(Calls("SetProfileNoticeText").size(), 1u);
    EXPECT_EQ(Calls("SelectedProfileDropdownMenu").size(), 1u);
}

TEST_F(StatusWindowTest, TheSecondaryListRowsInTheirSections) {
    // The six keys are spread over the three sections, so the result shows that rows are placed by
    // section and not by table order.
    qmtest::LoadTableRows<TB_OPTION_STRING>({Option(28, 5001, 0), Option(49, 5002, 1), Option(63, 5003, 1),
                                             Option(69, 5004, 0), Option(313, 5005, 1), Option(314, 5006, 0)});
    (*me)->GetServerNotice().floatStats[28] = 4.0f;
    (*me)->GetServerNotice().floatStats[49] = 12.25f;
    (*me)->GetServerNotice().floatStats[63] = 7.9f;
    (*me)->GetServerNotice().floatStats[24] = 500.0f;  // level 30: 500 / (1500 + 500) = 25 %
    (*me)->SetStatValue(13, 0.005f);                    // ability 113: no arrow below 0.01
    (*me)->SetStatValue(14, 1.0f);                      // ability 114 adds the soul cost rate
    (*me)->SetSoulCostDownRate(0.02f);
    equipment->Open(nullptr);
    Fire(movie, "onVisibleAdditionalStatus", {true});
    // Showing the panel queued a delayed refresh. It does not run because no Update follows, so
    // the journal holds just the immediate list below.
    UiMovie::ClearJournal();
    status->SetSubStatus(true);
    std::vector<std::string> lines;
    for (const auto& e : Calls("SetSubStatus")) {
        std::string line;
        // The blank goes only between arguments, so an empty text stays visible: a header without
        // a title gives "true " with a trailing blank, and the ratio row without a name has two
        // blanks.
        for (std::size_t i = 0; i < e.args.size(); ++i) line += (i ? " " : "") + Show(e.Arg(i));
        lines.push_back(line);
    }
    // Stats 28 and 49 pass the number 0 first where the other rows pass the boolean false, and the
    // list fixes that difference. Stat 63 is cut from 7.9 to 7%, while stat 49 rounds 12.25 to
    // 12.3%.
    const std::vector<std::string> expected = {
        "true ",                           // section 1 (its title text is missing)
        "0 T5001 4 false 1",               // stat 28
        "false T5005 0.0% false 0",        // ability 113
        "false T5003 7% false 1",          // group A: 63
        "true ",                           // section 2
        "false  25.00%",                   // the ratio row
        "0 T5002 12.3% false 1",           // stat 49
        "false T5004 0 false 0",           // group B: 69
        "true ",                           // section 3
        "false T5006 3.0 false 1",         // ability 114: 1 + 0.02 x 100 + 0.001
        "false   true",                    // the end row
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(StatusWindowTest, OptionRowsGoToTheirSectionAndWholeNumbersPrintWhole) {
    TB_CREATEOPTION whole{}, fraction{}, hidden{};
    // A set whole flag cuts the value to an integer; without it two decimals remain.
    whole.key = 1500, whole.section = 1, whole.whole = 1;
    fraction.key = 1501, fraction.section = 2, fraction.whole = 0;
    hidden.key = 1502, hidden.section = 4, hidden.whole = 1;
    qmtest::LoadTableRows<TB_CREATEOPTION>({whole, fraction, hidden});
    // Replaces the fixture's texts, because here the text itself is the format that takes the
    // value at {0}.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5001, L"Power +{0}"), uitest::TextRow(5002, L"Rate {0}%")});
    qmtest::LoadTableRows<TB_OPTION_STRING>({Option(1500, 5001, 0), Option(1501, 5002, 1), Option(1502, 5001, 0)});
    const std::map<int, std::vector<float>> options = {{1500, {12.7f, 3.0f}}, {1501, {1.256f}}, {1502, {9.0f}}};
    // Every value of an option gives its own row, so 12.7 and 3.0 under key 1500 make two. 12.7 is
    // cut to 12, not rounded to 13.
    EXPECT_EQ(StatusDialog_cl::OptionRowTexts(options, 1), (std::vector<std::wstring>{L"Power +12", L"Power +3"}));
    // 1.256 is cut to 1.25; rounding would give 1.26.
    EXPECT_EQ(StatusDialog_cl::OptionRowTexts(options, 2), (std::vector<std::wstring>{L"Rate 1.25%"}));
    // The list asks for sections 1 to 3 only: the option of section 4 is in none.
    EXPECT_TRUE(StatusDialog_cl::OptionRowTexts(options, 3).empty());
    // TearDown does not empty this table, so the test does it.
    qmtest::LoadTableRows<TB_CREATEOPTION>({});
}

// ---- Bars, tooltips and emblems ---------------------------------------------------

TEST_F(StatusWindowTest, TheLevelBarIsZeroWithoutARowOrADivisor) {
    (*me)->SetExp(0);
    OpenOnStatusTab();
    // No row exists for the player's level yet, so the bar has nothing to divide by and must show
    // 0.
    status->SetLevelProgressBar();
    TB_LEVELUP_POINT zero{};
    // Matches the level 30 the fixture gives the player, so the row is found and its zero
    // requirement is what gets tested.
    zero.key = 30;
    zero.requiredExp = 0;
    qmtest::LoadTableRows<TB_LEVELUP_POINT>({zero});
    (*me)->SetExp(500);
    status->SetLevelProgressBar();
    const auto bars = Calls("SetLevelProgressBar");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].Arg(0).GetNumber(), 0.0);
    EXPECT_EQ(bars[1].Arg(0).GetNumber(), 0.0) << "a required experience of 0 is not divided by";
}

TEST_F(StatusWindowTest, EchelonGradeZeroUsesGradeOnesRow) {
    TB_ECHELON row{};
    // The player's grade is left at 0 and only a row for grade 1 exists, so a direct lookup would
    // find nothing.
    row.key = 1;
    row.nameTextId = 5001;
    row.iconName = L"rank_1";
    row.threshold = 400;
    qmtest::LoadTableRows<TB_ECHELON>({row});
    (*me)->SetEchelonExperience(100);
    OpenOnStatusTab();
    status->RefreshEchelon();
    const auto text = Calls("SetLankText");
    ASSERT_EQ(text.size(), 1u);
    // The table holds the icon name without an extension; the window appends .png.
    EXPECT_EQ(Texts(text[0]), (std::vector<std::wstring>{L"T5001", L"rank_1.png"}));
    const auto bar = Calls("SetLankProgressBar");
    ASSERT_EQ(bar.size(), 1u);
    // The bar receives the experience and the threshold as two raw numbers, not as a ratio.
    EXPECT_EQ(bar[0].Arg(0).GetNumber(), 100.0);
    EXPECT_EQ(bar[0].Arg(1).GetNumber(), 400.0);
}

TEST_F(StatusWindowTest, EmblemIconsAreEmptyWithoutProgressOrTierAndUnsetWithoutARow) {
    CAchievementManager& achievements = CAchievementManager::GetInstance();
    TB_ACHIEVEMENT_EMBLEM e0{}, e1{}, e2{}, e3{};
    for (auto* e : {&e0, &e1, &e2, &e3}) {
        // Thresholds are in hundredths of a percent. 5 of 10 done is 50 %, or 5000, which reaches
        // 1000, 3000 and 5000 but not 7000, so the tier is index 2.
        e->thresholds[0] = 1000, e->thresholds[1] = 3000, e->thresholds[2] = 5000, e->thresholds[3] = 7000, e->thresholds[4] = 9000;
        for (int t = 0; t < 5; ++t) e->icons[static_cast<std::size_t>(t)] = L"icon" + std::to_wstring(t);
    }
    // The emblem key is 4000 plus the category. Category 4 is left without a row on purpose.
    e0.key = 4000, e1.key = 4001, e2.key = 4002, e3.key = 4003;
    e2.thresholds[0] = 9999;  // a ratio of 50 % reaches no tier of category 2
    e2.thresholds[1] = e2.thresholds[2] = e2.thresholds[3] = e2.thresholds[4] = 9999;
    qmtest::LoadTableRows<TB_ACHIEVEMENT_EMBLEM>({e0, e1, e2, e3});
    // Ten achievements in each of categories 0, 1 and 2, none in 3, four in
    // 4 (which has no emblem row); completion bit = the row's place.
    std::vector<TB_ACHIEVEMENT> rows;
    // One bit for each achievement, packed eight to a byte with the lowest bit first.
    std::uint8_t finished[CAchievementManager::kFinishedBytes] = {};
    // Adds a run of achievements to one category and marks the first ones as done.
    auto add = [&](int category, int count, int done) {
        for (int i = 0; i < count; ++i) {
            TB_ACHIEVEMENT row{};
            // Taken before the row is added, so it equals the row's index and no two rows share a
            // completion bit.
            const int bit = static_cast<int>(rows.size());
            row.key = static_cast<std::uint32_t>(100000 + bit * 100 + 1);
            row.category = static_cast<std::uint8_t>(category);
            row.groupId = static_cast<std::uint16_t>(1000 + bit);
            row.stepCount = 1;
            row.completionBit = static_cast<std::uint16_t>(bit);
            row.goal = 1;
            rows.push_back(row);
            // Bit 13, for example, goes to byte 1 with mask 0x20.
            if (i < done) finished[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
        }
    };
    add(0, 10, 5);  // 50 %: tier 2
    add(1, 10, 0);  // nothing done
    add(2, 10, 5);  // 50 % reaches no tier of category 2
    add(4, 4, 2);   // no emblem row
    qmtest::LoadTableRows<TB_ACHIEVEMENT>(rows);
    // Release and Init make the manager build its state from the rows just loaded. The finished
    // bits are applied after that, since they refer to those rows.
    achievements.Release();
    achievements.Init();
    achievements.OnAchieveSelect(finished, {});
    EXPECT_EQ(achievements.CountCategoryDone(0), 5);
    EXPECT_EQ(achievements.GetCategoryEmblemGrade(0), 2);
    // A category without achievements has no grade, which is reported as -1 because 0 is already
    // the first tier.
    EXPECT_EQ(achievements.GetCategoryEmblemGrade(3), -1);
    OpenOnStatusTab();
    status->SetProfileGameProgressIcon();
    const auto icons = Calls("SetProfileGameProgressIcon");
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_EQ(icons[0].args.size(), 7u);
    EXPECT_EQ(icons[0].Arg(0).GetStringW(), L"icon2.png");
    EXPECT_EQ(icons[0].Arg(1).GetStringW(), L"");
    EXPECT_EQ(icons[0].Arg(2).GetStringW(), L"");
    EXPECT_EQ(icons[0].Arg(3).GetStringW(), L"");
    // Category 4 has progress (2 of 4) but no emblem row, so its argument is left undefined. The
    // movie can tell this from the empty string that stands for no emblem earned.
    EXPECT_TRUE(icons[0].Arg(4).IsUndefined());
    EXPECT_EQ(icons[0].Arg(5).GetStringW(), L"") << "nothing done: empty, row or not";
}

TEST_F(StatusWindowTest, EmblemAndStatusTooltipsCheckTheirArguments) {
    status->Open(me->get());
    UiMovie::ClearJournal();
    // Neither 7 nor -1 is an emblem index, and onStatusOver takes one argument, not two. None of
    // these calls may leave the hover or the tooltip state set.
    Fire(movie, "onEmblemOver", {7.0});
    Fire(movie, "onEmblemOver", {-1.0});
    Fire(movie, "onStatusOver", {3.0, 4.0});
    EXPECT_EQ(status->GetState() & eDialogState_SlotHover, 0u);
    EXPECT_EQ(status->GetState() & eDialogState_ToolTipShown, 0u);
    Fire(movie, "onEmblemOver", {2.0});
    EXPECT_NE(status->GetState() & eDialogState_ToolTipShown, 0u) << "missing counts show 0 %";
    // The tooltip of emblem 2 is still up, so this shows that id 0 takes an existing one down.
    Fire(movie, "onStatusOver", {0.0});
    EXPECT_EQ(status->GetState() & eDialogState_ToolTipShown, 0u) << "id 0 hides";
}

// ---- Profile ---------------------------------------------------------------------

TEST_F(StatusWindowTest, ASixtyCharacterNoticeIsStoredShownAndSentAsFifty) {
    status->SelectedProfileDropdownMenu(2);
    // Both texts are one step or more over their limits: the notice is cut from 60 to 50
    // characters, the memo from 31 to 30.
    status->ApplyProfile(std::wstring(60, L'n'), std::wstring(31, L'm'));
    EXPECT_EQ(status->GetNoticeText(), std::wstring(50, L'n'));
    EXPECT_EQ(status->GetMemoText(), std::wstring(30, L'm'));
    // The page is given the cut text, so that it shows what was stored and not what was typed.
    const auto shown = Calls("SetProfileNoticeText");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), std::wstring(50, L'n'));
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // 03 is the main and 77 the sub byte of the profile request, both in hex.
    EXPECT_EQ(sent[0].substr(0, 5), "03 77") << sent[0];
}

TEST_F(StatusWindowTest, ABannedMemoAloneRevertsTheMemoAndStillSends) {
    TB_CHATTINGFILTER bad{};
    bad.key = 1;
    bad.word = L"BAD";
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({bad});
    // The chat window holds the word list, so it has to read the table again after the row was
    // added.
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->LoadBadWords();
    // Gives the window a stored memo to fall back on. The call also writes to the page, hence the
    // clearing after it.
    status->SetProfileMemoText(L"old memo");
    UiMovie::ClearJournal();
    // "so bad" contains the banned word in lower case within a longer text, so the check ignores
    // case and looks inside the text. The two texts are judged separately.
    status->ApplyProfile(L"new notice", L"so bad");
    EXPECT_EQ(status->GetNoticeText(), L"new notice");
    EXPECT_EQ(status->GetMemoText(), L"old memo");
    const auto memo = Calls("SetProfileMemoText");
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo[0].Arg(0).GetStringW(), L"old memo");
    EXPECT_TRUE(Calls("SetProfileNoticeText").empty()) << "the page already shows the new notice";
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsMessageBoxOpen(-1)) << "the banned-word box";
    // The box belongs to the shared UI manager, so it is taken down before the test goes on.
    box->RemoveIfOpen(-1);
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Writes each character as two bytes, low byte first, to match the request: "n" becomes 6E 00.
    const auto utf16 = [](std::wstring_view text) {
        std::vector<std::uint8_t> bytes;
        for (wchar_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(c) >> 8));
        }
        return nettest::ToHex(bytes);
    };
    EXPECT_EQ(sent[0].substr(0, 5), "03 77") << sent[0];
    EXPECT_NE(sent[0].find(utf16(L"new notice")), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(utf16(L"old memo")), std::string::npos) << sent[0];
    // The refused memo must not reach the server; the request carries the restored one.
    EXPECT_EQ(sent[0].find(utf16(L"so bad")), std::string::npos) << sent[0];
}

TEST_F(StatusWindowTest, WithoutAChatWindowBothTextsAreTakenUnchecked) {
    TB_CHATTINGFILTER bad{};
    bad.key = 1;
    bad.word = L"BAD";
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({bad});
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    chat->LoadBadWords();
    // The words were loaded first, so the texts pass because the window that checks them is gone
    // and not because the list is empty.
    ASSERT_TRUE(panel->RemoveInGameUI(ChattingDialog_cl::kWindowIndex));
    // The selection comes back as the kind byte 02 at the start of the request.
    status->SelectedProfileDropdownMenu(2);
    status->SetProfileMemoText(L"old memo");
    UiMovie::ClearJournal();
    status->ApplyProfile(L"BAD", L"so bad");
    EXPECT_EQ(status->GetNoticeText(), L"BAD");
    EXPECT_EQ(status->GetMemoText(), L"so bad");
    const auto notice = Calls("SetProfileNoticeText");
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(notice[0].Arg(0).GetStringW(), L"BAD");
    const auto memo = Calls("SetProfileMemoText");
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo[0].Arg(0).GetStringW(), L"so bad");
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsMessageBoxOpen(-1)) << "no banned-word box";
    // The kind byte, then each text as its byte count and its UTF-16 units.
    EXPECT_EQ(Received(), (std::vector<std::string>{"03 77 | 02 06 00 42 00 41 00 44 00 "
                                                    "0C 00 73 00 6F 00 20 00 62 00 61 00 64 00"}));
}

TEST_F(StatusWindowTest, CancelRestoresBothTextsAndKeepsTheDropdown) {
    // These setters store the texts that cancelling has to bring back.
    status->SetProfileNoticeText(L"kept notice");
    status->SetProfileMemoText(L"kept memo");
    Fire(movie, "onProfileDropdownMenuChange", {4.0});
    UiMovie::ClearJournal();
    // The event name is spelled the way the window registers it, so it has to stay as it is.
    Fire(movie, "onCancleBtnClick", {});
    EXPECT_EQ(Calls("SetProfileNoticeText")[0].Arg(0).GetStringW(), L"kept notice");
    EXPECT_EQ(Calls("SetProfileMemoText")[0].Arg(0).GetStringW(), L"kept memo");
    // The cancelled edit restores the texts only; the choice made in the dropdown before stays 4.
    EXPECT_EQ(status->GetProfileSelection(), 4);
}

// ---- Photos ----------------------------------------------------------------------

TEST_F(StatusWindowTest, ThePhotoListIsSentTwiceWithTheRemainingTime) {
    TB_PHOTO_ITEM a{}, b{};
    a.key = 11, a.nameTextId = 5001;
    b.key = 12, b.nameTextId = 5002;
    qmtest::LoadTableRows<TB_PHOTO_ITEM>({a, b});
    STPhotoList list;
    list.photos.push_back({12, 1, 0, 1, 59});
    // 90061 seconds are 86400 + 3600 + 60 + 1, that is one day, one hour, one minute and one
    // second.
    list.photos.push_back({11, 0, 1, 0, 90061});
    CPhotoManager::GetInstance().LoadProfilePhotos(list);
    status->RefreshPhotoList(true);
    EXPECT_EQ(Calls("SetPhotoList").size(), 2u);
    std::vector<std::wstring> times;
    for (const auto& e : UiMovie::Find(UiMovie::EntryKind::SetMember, movie, "sLimitedTime"))
        times.push_back(e.Arg(0).GetStringW());
    // Photo 11 was added last but is listed first. The leftover second is dropped, and 59 seconds
    // give an empty text because the list shows nothing below a minute. Two entries for two
    // sendings mean that the members are written once for each photo.
    EXPECT_EQ(times, (std::vector<std::wstring>{L"1d1h1m", L""}));
    std::vector<CPhotoManager::PhotoListEntry> after;
    CPhotoManager::GetInstance().GetPhotoList(after);
    EXPECT_EQ(after[1].newFlag, 0) << "the new flag is cleared";
    // The update of a single photo uses another text and does show seconds, unlike the list.
    status->UpdatePhotoRemainTime(12, 59);
    const auto update = Calls("UpdatePhotoLimitedTime");
    ASSERT_EQ(update.size(), 1u);
    EXPECT_EQ(update[0].Arg(1).GetStringW(), L"59s left");
}

TEST_F(StatusWindowTest, APhotoWithoutAnImagePathCarriesItsFrame) {
    TB_PHOTO_ITEM plain{}, pictured{};
    plain.key = 11, plain.nameTextId = 5001;
    pictured.key = 12, pictured.nameTextId = 5002;
    pictured.files[0] = L"pic.dds";
    qmtest::LoadTableRows<TB_PHOTO_ITEM>({plain, pictured});
    (*me)->SetClass(3);
    STPhotoList list;
    list.photos.push_back({11, 0, 0, 0, 0});
    list.photos.push_back({12, 0, 0, 0, 0});
    CPhotoManager::GetInstance().LoadProfilePhotos(list);
    status->RefreshPhotoList(false);
    std::vector<int> ids, frames;
    std::vector<std::wstring> paths;
    // The three searches return the members in the order they were written, so the same position
    // in each list belongs to the same photo.
    for (const auto& e : UiMovie::Find(UiMovie::EntryKind::SetMember, movie, "nId"))
        ids.push_back(static_cast<int>(e.Arg(0).GetNumber()));
    for (const auto& e : UiMovie::Find(UiMovie::EntryKind::SetMember, movie, "nCharacterIndex"))
        frames.push_back(static_cast<int>(e.Arg(0).GetNumber()));
    for (const auto& e : UiMovie::Find(UiMovie::EntryKind::SetMember, movie, "sPhotoPath"))
        paths.push_back(e.Arg(0).GetStringW());
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(paths.size(), 2u);
    // Photos are recognised by id, so the check does not depend on the order of the list.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 11) {
            EXPECT_TRUE(paths[i].empty());
            EXPECT_EQ(frames[i], 3) << "the class's frame";
        } else {
            EXPECT_FALSE(paths[i].empty());
            EXPECT_EQ(frames[i], 0) << "an image needs no frame";
        }
    }
}

TEST_F(StatusWindowTest, ThePhotoListIsRefreshedOnlyWhileTheWindowIsOpen) {
    status->RefreshPhotoListIfOpen();
    EXPECT_TRUE(Calls("SetPhotoList").empty());
    equipment->Open(nullptr);
    // Calls made by the opening itself are dropped, so that the two counted below come from the
    // refresh alone.
    UiMovie::ClearJournal();
    status->RefreshPhotoListIfOpen();
    EXPECT_EQ(Calls("SetPhotoList").size(), 2u);
}

TEST_F(StatusWindowTest, ClickingTheCurrentPortraitSendsNothing) {
    TB_UI_POPUP popup{};
    // The message box takes its title and body from this table, so its row has to exist before the
    // click.
    popup.key = StatusDialog_cl::kCurrentPhotoBox;
    popup.titleTextId = 7000;
    popup.bodyTextId = 7000;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    (*me)->SetPhoto(0, 11, 0);
    // 11 is the portrait set just before, so the click ends in a message box instead of a request.
    Fire(movie, "onClickChangePhoto", {11.0});
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsMessageBoxOpen(65036)) << "the current portrait's box";
    box->RemoveIfOpen(65036);
    Fire(movie, "onClickChangePhoto", {12.0});
    const auto sent = Received();
    // Two clicks but one request: only the change to photo 12 was sent, with the id as four bytes,
    // low byte first.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("03 0C | 0C 00 00 00"), std::string::npos) << sent[0];
}

// The summary's last argument is the tier of the own ranking points.
TEST_F(StatusWindowTest, TheSummaryShowsTheTierOfTheOwnRankingPoints) {
    TB_RANK_TIER low{}, high{};
    // The ranges meet at 999, and the points tried below (0, 1500 and 9000) stay clear of that
    // border.
    low.key = 1, low.icon = 0, low.low = 0, low.high = 999;
    high.key = 2, high.icon = 3, high.low = 999, high.high = 5000;
    qmtest::LoadTableRows<TB_RANK_TIER>({low, high});
    (*me)->SetNameW(L"Hero");
    // Clears the journal, sends the summary again and returns its tier, so that each call sees
    // exactly one summary.
    auto tierShown = [&] {
        UiMovie::ClearJournal();
        status->SetMyCharacter();
        const auto calls = Calls("SetMyCharacter");
        EXPECT_EQ(calls.size(), 1u);
        // -99 is no tier and also differs from the -1 used for points past every tier, so a
        // missing or short call fails the comparison instead of reading a missing argument.
        return calls.empty() || calls[0].args.size() != 7 ? -99 : static_cast<int>(calls[0].Arg(6).GetNumber());
    };
    EXPECT_EQ(tierShown(), 0) << "no points: the first tier from 0";
    (*me)->SetPhoto(0, 0, 1500);
    // Confirms that the third argument of SetPhoto is the ranking points that the tier lookup
    // uses.
    EXPECT_EQ((*me)->GetRankingPoints(), 1500);
    EXPECT_EQ(tierShown(), 3);
    (*me)->SetPhoto(0, 0, 9000);
    EXPECT_EQ(tierShown(), -1) << "points past every tier";
    // This table is not among those TearDown empties, so it is cleared here.
    qmtest::LoadTableRows<TB_RANK_TIER>({});
}

}  // namespace
}  // namespace statuswindowtest

}  // namespace status_window_test
