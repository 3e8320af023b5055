// The roguelike pocket window over the movie journal and the bytes it sends:
// the show reserved before the movie loads, the pocket rows, the run result,
// the upgrade shop and its purchases, and the manager's display flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Support/ParserSocket.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/RoguelikePocketSelect_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace roguelike_pocket_window_test {
namespace {

using Scaleform::GFx::Value;

// Feeds the pocket window with table rows and manager state and checks what comes out on two
// sides: the calls on the movie, read from the journal, and the packets, read from a loopback
// server. Each test fires the window's load callback and runs one Update; the first one asks for
// its show before that. What a show displays depends on the window's mode, set directly or through
// the manager's display flags. The manager, the parser's socket and the tables are shared between
// tests, so the fixture resets them on the way out.
TB_MODE_BI_UPGRADE StatusRow(std::uint32_t key, std::uint32_t option, std::uint32_t amount, const wchar_t* icon) {
    TB_MODE_BI_UPGRADE row{};
    row.key = key;
    row.targetId = option;
    row.amount = amount;
    row.iconName = icon;
    return row;
}

// After SetUp the container is loaded and the socket connected, but the pocket window's own clip
// is not there yet; a test calls Load when it wants it.
class RoguelikePockets : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        window = panel->GetDialogAs<RoguelikePocketSelect_cl>(RoguelikePocketSelect_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(37201, L"Choose"), uitest::TextRow(37370, L"Shop"),
                                             uitest::TextRow(37203, L"Pocket"), uitest::TextRow(500, L"Power"),
                                             uitest::TextRow(2122, L"Lv {0}")});
        std::vector<TB_MODE_BI_UPGRADE> rows;
        // Rows 101 to 106 carry the amounts 10 to 60. Six is two more than a pocket displays, and
        // the distinct amounts tell which entry landed in which slot.
        for (std::uint32_t k = 1; k <= 6; ++k) rows.push_back(StatusRow(100 + k, 5, 10 * k, L"st"));
        qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>(rows);
        TB_OPTION_STRING option{};
        // Matches the rows' target 5 with an offset of 200. Value format 0 prints the amount as it
        // stands, so 40 becomes "40".
        option.key = 205;
        option.nameTextId = 500;
        option.valueFormat = 0;
        qmtest::LoadTableRows<TB_OPTION_STRING>({option});
        manager.Release();
        // The server has to be listening before the parser's socket connects to it; TearDown goes
        // the other way round and resets the socket before stopping the server.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        manager.Release();
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        UIManagerTest::TearDown();
    }
    void Load() {
        const char* call = "onLoadRoguelike";
        UiMovie::FireExternalInterface(movie, call, {UiMovie::AddClip(UiMovie::Root(movie), call)});
    }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : UiMovie::Journal())
            if (e.kind == UiMovie::EntryKind::Invoke) out.push_back(e.function);
        return out;
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    static std::wstring Member(const Value& row, const char* name) {
        Value v;
        return row.GetMember(name, &v) ? std::wstring(v.GetStringW()) : L"<none>";
    }
    // The bodies the server got since the last call, marker excluded.
    std::vector<std::vector<std::uint8_t>> Received() {
        // Sends a marker packet down the same socket and waits until the server has it. Frames
        // arrive in the order they were sent, so everything sent earlier is there by then, and an
        // empty result means that nothing was sent.
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // Looks at the first and last byte of the 32-bit id that follows the two leading bytes.
        // The length is tested first so that a short body isn't read past its end. Ids used in the
        // tests must not have 0x7E in both places, or their packets would be left out as markers.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The search starts at seen, because the marker of an earlier call would otherwise end
            // the wait at once.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::vector<std::uint8_t>> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (!isMarker(frames[i])) out.emplace_back(frames[i].body.begin(), frames[i].body.end());
        // Steps past the marker too, so the next call returns newer frames only.
        seen = frames.size();
        return out;
    }

    CRoguelikeGameModeManager& manager = CRoguelikeGameModeManager::GetInstance();
    qmloop::LoopbackServer server;
    std::size_t seen = 0;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    RoguelikePocketSelect_cl* window = nullptr;
};

TEST_F(RoguelikePockets, AShowBeforeTheMovieReservesOnceThenSendsTheTextsBeforeThePockets) {
    ASSERT_FALSE(window->IsLoaded());
    manager.SetPocket(0, {7001, {101}});
    manager.RaiseDisplayFlags(CRoguelikeGameModeManager::kShowPockets);
    // Processing the raised flag puts the window into pocket mode and asks for the show, which is
    // held back because the clip isn't loaded.
    manager.ProcessDisplayFlags();
    EXPECT_EQ(window->GetMode(), RoguelikePocketSelect_cl::kPockets);
    window->ShowUI(false);  // a second show while loading: no second reservation
    EXPECT_TRUE(window->GetReservedShow());
    EXPECT_TRUE(Calls("SetVisible").empty());
    Load();
    window->Update(0.016f);
    // The journal hasn't been cleared since SetUp, so this is the full list of calls in exact
    // order; a second UILoad or a second show would break it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"UILoad", "SetText", "SetUpgradeShopText", "SetVisible",
                                                "SetSelectRewardList"}))
        << "the movie is loaded once, then the texts come before the pockets";
    EXPECT_EQ(Calls("SetText").at(0).Arg(0).GetStringW(), L"Choose");
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetMode(), RoguelikePocketSelect_cl::kNone) << "a loaded show spends the mode";
    EXPECT_TRUE(panel->IsCursorModeLocked());
}

TEST_F(RoguelikePockets, APocketShowsAtMostFourEntriesAndAMissingPocketOnlyItsTitle) {
    Load();
    window->Update(0.016f);
    // Six entries, one entry and, for index 2, no pocket at all: the full, the sparse and the
    // missing case in one list.
    manager.SetPocket(0, {7001, {101, 102, 103, 104, 105, 106}});
    manager.SetPocket(1, {7002, {101}});
    window->SetMode(RoguelikePocketSelect_cl::kPockets);
    UiMovie::ClearJournal();
    window->ShowUI(true);
    const auto lists = Calls("SetSelectRewardList");
    ASSERT_EQ(lists.size(), 1u);
    const Value& rows = lists[0].Arg(0);
    ASSERT_EQ(rows.GetArraySize(), 3u);
    Value six, one, none;
    ASSERT_TRUE(rows.GetElement(0, &six));
    ASSERT_TRUE(rows.GetElement(1, &one));
    ASSERT_TRUE(rows.GetElement(2, &none));
    EXPECT_EQ(Member(six, "sItemName3"), L"Power");
    // Slots count from 0, so slot 3 holds the fourth entry, row 104, with the amount 10 * 4 = 40.
    EXPECT_EQ(Member(six, "sItemOption3"), L"40");
    EXPECT_EQ(Member(six, "sIconPath3"), L"st.png");
    EXPECT_EQ(Member(six, "sItemName4"), L"<none>") << "entries past the fourth are left out";
    EXPECT_EQ(Member(one, "sItemOption0"), L"10");
    // A free slot within the first four is sent with an empty text, whereas slot 4 isn't a member
    // of the row at all.
    EXPECT_EQ(Member(one, "sItemName1"), L"");
    EXPECT_EQ(Member(none, "sTitle"), L"Pocket");
    EXPECT_EQ(Member(none, "sIconPath0"), L"");
    // Choosing pocket 1 sends its id.
    Received();
    Fire("onSelectRoguelikeReward", {Value(1)});
    Fire("onSelectRoguelikeReward", {Value(2)});  // no pocket: nothing
    // The id follows the two leading bytes in little-endian order: 7002 is 0x1B5A, hence 5A 1B 00
    // 00.
    EXPECT_EQ(Received(), (std::vector<std::vector<std::uint8_t>>{{51, 34, 0x5A, 0x1B, 0, 0}}));
}

TEST_F(RoguelikePockets, TheShopSendsOnlyPositiveIdsAndLeavingSendsMinusOne) {
    Load();
    window->Update(0.016f);
    Received();
    Fire("onClickRoguelikeSkillLevelup", {Value(0)});
    Fire("onClickRoguelikeAddSkillCount", {Value(-3)});
    Fire("onClickRoguelikeStatusLevelup", {Value(104)});
    Fire("onCloseRoguelikeUpgradeShop", {});
    // The ids 0 and -3 leave no packet. 104 fits in the lowest byte, and -1 as a 32-bit two's
    // complement number is four bytes of 0xFF.
    EXPECT_EQ(Received(), (std::vector<std::vector<std::uint8_t>>{{51, 39, 104, 0, 0, 0}, {51, 39, 0xFF, 0xFF, 0xFF, 0xFF}}));
    EXPECT_FALSE(window->IsShown());
}

TEST_F(RoguelikePockets, TheResultLeavesOutUntouchedUpgrades) {
    Load();
    window->Update(0.016f);
    manager.SetRunReward(0, 0);
    manager.SectorResults() = {{30001, 3, true, 61500}, {30002, 1, false, 999}};
    // A class-1 character's four skills with two uses each, and two status
    // rows; the shop's answers raise skills 801 and 804 twice, 803's uses
    // once and status 104 twice; 802 and status 105 stay untouched.
    std::vector<TB_MODE_BI_UPGRADE> rows{StatusRow(104, 5, 10, L"b"), StatusRow(105, 5, 10, L"a")};
    // Keys are the skill times ten plus the kind, so 801 gets 8010 for its base uses, 8011 for the
    // level-up and 8012 for more uses.
    for (std::uint32_t skill = 801; skill <= 804; ++skill)
        for (std::uint8_t kind = 0; kind <= 2; ++kind) {
            TB_MODE_BI_UPGRADE row = StatusRow(skill * 10 + kind, skill, 2, L"sk");
            row.characterClass = 1;
            row.upgradeKind = kind;
            rows.push_back(row);
        }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>(rows);
    qmtest::ScopedLocalPlayer me;
    // The class and the rows must both be in place before BuildCatalogs, and the records it makes
    // must exist before the shop's answers below can raise them.
    me->SetClass(1);
    manager.BuildCatalogs();
    // 8011 and 8041 raise levels while 8032 raises only uses, so either change has to count as
    // touched. Status 104 goes from 0 to 2.
    for (const std::uint32_t bought : {8011u, 8011u, 8032u, 8041u, 8041u, 104u, 104u}) manager.OnShopAnswer(0, bought, 9);
    window->SetMode(RoguelikePocketSelect_cl::kResult);
    UiMovie::ClearJournal();
    window->ShowUI(true);
    const auto results = Calls("SetResultInfo");
    ASSERT_EQ(results.size(), 1u);
    const Value& sectors = results[0].Arg(3);
    const Value& upgrades = results[0].Arg(4);
    ASSERT_EQ(sectors.GetArraySize(), 2u);
    Value first;
    ASSERT_TRUE(sectors.GetElement(0, &first));
    Value time;
    ASSERT_TRUE(first.GetMember("nTime", &time));
    // 61500 becomes 61: the remainder of the division by 1000 is dropped, where rounding would
    // give 62.
    EXPECT_EQ(time.GetNumber(), 61);
    ASSERT_EQ(upgrades.GetArraySize(), 4u) << "three touched skills and one status of level 2";
    Value last;
    // Statuses follow the skills, so index 3, after 801, 803 and 804, is row 104 with icon "b";
    // the untouched 105 would have shown "a".
    ASSERT_TRUE(upgrades.GetElement(3, &last));
    EXPECT_EQ(Member(last, "sIconPath"), L"b.png");
    EXPECT_EQ(Member(last, "sLevel"), L"Lv 2");
}

TEST_F(RoguelikePockets, HidingReturnsThePanelToGameModeOnlyFromUIMode) {
    Load();
    window->Update(0.016f);
    window->ShowUI(true);
    // Asserted first, since leaving UI mode proves nothing unless the show had entered it.
    ASSERT_TRUE(panel->IsUIMode());
    window->ShowUI(false);
    EXPECT_FALSE(panel->IsUIMode());
    EXPECT_FALSE(panel->IsCursorModeLocked());
    // This hide meets a panel already out of UI mode; a plain toggle would switch it back on and
    // fail the check below.
    window->ShowUI(false);
    EXPECT_FALSE(panel->IsUIMode()) << "already in game mode: stays";
}

}  // namespace
}  // namespace roguelike_pocket_window_test
