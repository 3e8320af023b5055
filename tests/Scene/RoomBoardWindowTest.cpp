// The room board window as the player and the server see it: the tab shown
// on opening and the request it makes, tab calls before the first opening,
// entering a listed room or the own room, and creating the own room by level
// and gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CMyRoomNoticeManager.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "System/NetworkServicesSetup.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/Dialog/MyRoom/MyRoomNoticeDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace room_board_window_test {
namespace {

constexpr std::uint32_t kAccount = 70001;
constexpr std::uint32_t kOwner = 70055;

struct Frame {
    int main, sub;
    std::vector<std::uint8_t> fields;
    bool operator==(const Frame&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Frame& f) {
    out << "(" << f.main << ", " << f.sub << ":";
    for (std::uint8_t b : f.fields) out << " " << static_cast<int>(b);
    return out << ")";
}
std::vector<std::uint8_t> U32(std::uint32_t a) {
    return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a >> 16),
            static_cast<std::uint8_t>(a >> 24)};
}
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class RoomBoardWindow : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().SetHasOwnRoom(false);
        CMyRoomNoticeManager::GetInstance().InitData();
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"Body"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No"),
                                           uitest::TextRow(29066, L"Board"), uitest::TextRow(29089, L"Last")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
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
        TB_MYROOM_INFO info{};
        info.key = 1;
        info.minimumLevel = 20;
        info.creationCost = 5000;
        qmtest::LoadTableRows<TB_MYROOM_INFO>({info});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        board = panel->GetDialogAs<MyRoomNoticeDialog_cl>(MyRoomNoticeDialog_cl::kWindowIndex);
        ASSERT_NE(board, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        Fire(movie, "onLoadMyroomBoard", {UiMovie::AddClip(UiMovie::Root(movie), "myroomboard")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        socket().SetAccountNumber(kAccount);
        server.ClearFrames();
        socket().m_SentRequests.clear();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        if (board && board->IsOpen()) panel->Toggle(MyRoomNoticeDialog_cl::kWindowIndex, nullptr);
        RemoveNetworkServices();
        qmtest::ResetParserSocket();
        server.Stop();
        for (int id : kBoxes) box->RemoveIfOpen(id);
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().SetHasOwnRoom(false);
        CMyRoomNoticeManager::GetInstance().InitData();
        qmtest::LoadTableRows<TB_MYROOM_INFO>({});
        PlayMessagesTest::TearDown();
    }
    static CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    std::vector<Frame> Frames() {
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        std::vector<Frame> out;
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(), std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        server.ClearFrames();
        socket().m_SentRequests.clear();
        return out;
    }
    void Tab(std::vector<Scaleform::GFx::Value> args) { Fire(movie, "onChangeMyroomBoardTab", args); }
    void ToggleBoard() { panel->Toggle(MyRoomNoticeDialog_cl::kWindowIndex, nullptr); }
    static std::vector<std::string> BoardCalls() {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("myroomboard.") != std::string::npos) out.push_back(line.substr(line.find("myroomboard.") + 12));
        return out;
    }

    static constexpr int kBoxes[] = {22000, 22002, 22003, 22004};
    InGamePanel_cl* panel = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    MyRoomNoticeDialog_cl* board = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    qmloop::LoopbackServer server;
};

const Frame kBoardPage1{38, 68, Cat(U32(kAccount), {1})};
const Frame kRankInfo{38, 70, {}};
const Frame kFavourites{38, 71, {}};

TEST_F(RoomBoardWindow, TheLabelsGoOutOnLoadWithEmptyTextsForMissingRows) {
    Fire(movie, "onLoadMyroomBoard", {UiMovie::AddClip(UiMovie::Root(movie), "myroomboard")});
    const std::vector<std::string> calls = BoardCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "SetText(L\"Board\", L\"\", L\"\", L\"\", L\"\", L\"\", L\"\", L\"\")");
    EXPECT_EQ(calls[1].rfind("SetMyroomBoardText(", 0), 0u);
    EXPECT_NE(calls[2].find("L\"Last\")"), std::string::npos) << calls[2];
}

TEST_F(RoomBoardWindow, TabsByOpeningAndByMovieCalls) {
    struct Step {
        const char* name;
        std::vector<Scaleform::GFx::Value> tab;  // empty: toggle the window
        bool toggle;
        int tabAfter;
        std::vector<Frame> frames;
    };
    const std::vector<Step> steps = {
        {"a tab call before the first opening", {3.0}, false, -1, {}},
        {"the first opening shows the board", {}, true, 0, {kBoardPage1}},
        {"a tab call without an argument", {}, false, 0, {}},
        {"the current ranking is asked for", {1.0}, false, 1, {kRankInfo}},
        {"the favourites", {3.0}, false, 3, {kFavourites}},
        {"closing on the favourites", {}, true, 3, {}},
        {"reopening shows them and asks again", {}, true, 3, {kFavourites}},
        {"a tab outside 0-3 asks for nothing", {5.0}, false, 5, {}},
        {"the board again from page 1", {0.0}, false, 0, {kBoardPage1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.toggle)
            ToggleBoard();
        else if (s.tab.empty())
            Fire(movie, "onChangeMyroomBoardTab", {});
        else
            Tab(s.tab);
        EXPECT_EQ(board->GetTab(), s.tabAfter);
        EXPECT_EQ(Frames(), s.frames);
    }
    EXPECT_EQ(board->GetPage(), 1);
}

TEST_F(RoomBoardWindow, RankingsComeFromTheManagerOnceReceived) {
    ToggleBoard();
    Frames();
    CMyRoomNoticeManager::GetInstance().SetRankInfoReceived();
    UiMovie::ClearJournal();
    Tab({1.0});
    Tab({2.0});
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(BoardCalls(), (std::vector<std::string>{"ShowRankListA(0)", "ShowRankListB(0)"}));
}

TEST_F(RoomBoardWindow, EnteringAListedRoomClosesTheBoardBeforeTheRequest) {
    ToggleBoard();
    Frames();
    Fire(movie, "onEnterMyroom", {static_cast<double>(kOwner)});
    ASSERT_TRUE(box->IsMessageBoxOpen(22004));
    EXPECT_TRUE(Frames().empty()) << "nothing before the answer";
    ASSERT_TRUE(uitest::AnswerBox(22004, 0));
    EXPECT_FALSE(board->IsOpen());
    // The enter record: the second value first.
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 17, Cat(U32(kOwner), U32(0))}}));

    ToggleBoard();
    Frames();
    Fire(movie, "onEnterMyroom", {static_cast<double>(kOwner)});
    ASSERT_TRUE(uitest::AnswerBox(22004, 1));
    EXPECT_TRUE(board->IsOpen());
    EXPECT_TRUE(Frames().empty()) << "the second button does nothing";
}

TEST_F(RoomBoardWindow, EnteringTheOwnRoomLeavesTheBoardOpen) {
    CMyRoomMgr::GetInstance().SetHasOwnRoom(true);
    ToggleBoard();
    Frames();
    Fire(movie, "onClickMyroomEnter", {});
    ASSERT_TRUE(uitest::AnswerBox(22004, 0));
    EXPECT_TRUE(board->IsOpen());
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 17, Cat(U32(0), U32(playmsgtest::kMe))}}));
}

TEST_F(RoomBoardWindow, CreatingTheOwnRoomByLevelAndGold) {
    struct Case {
        const char* name;
        std::uint8_t level;
        std::int64_t money;
        int firstBox;
        std::vector<Frame> frames;
        bool reservedNoGold;
    };
    const std::vector<Case> cases = {
        {"level too low", 19, 100000, 22002, {}, false},
        {"enough level and gold", 20, 5000, 22000, {{38, 16, U32(1)}}, false},
        {"too little gold", 30, 4999, 22000, {}, true},
    };
    ToggleBoard();
    Frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me().SetLevel(c.level);
        me().SetMoney(c.money);
        Fire(movie, "onClickMyroomEnter", {});
        for (int id : kBoxes) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.firstBox) << id;
        if (c.firstBox == 22000) ASSERT_TRUE(uitest::AnswerBox(22000, 0));
        box->Update(0.0f);
        EXPECT_EQ(box->IsMessageBoxOpen(22003), c.reservedNoGold);
        EXPECT_EQ(Frames(), c.frames);
        for (int id : kBoxes) box->RemoveIfOpen(id);
    }
}

TEST_F(RoomBoardWindow, PadHooksCallTheMovie) {
    board->OnPadStart();
    for (int d = -1; d <= 4; ++d) board->OnPadDirection(d);
    EXPECT_EQ(BoardCalls(),
              (std::vector<std::string>{"SetPadStart()", "SetPadLeft()", "SetPadUp()", "SetPadRight()", "SetPadDown()"}));
}

}  // namespace
}  // namespace room_board_window_test
