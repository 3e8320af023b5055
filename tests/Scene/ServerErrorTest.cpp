// Error replies: the log line, the cool-down release and the box each
// (main, sub, code) ends in, over a table of cases, with the login panel
// hosting the boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "GameObject/CMyPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Scene/AbstractScene.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/LocalPlayer.h"
#include "UI/UIManager.h"
#include "../UI/UITestSupport.h"
#include "BoxRows.h"

namespace {



// A received frame: header, then main, sub, the code and the optional id.
std::vector<std::uint8_t> Frame(std::uint8_t main, std::uint8_t sub, std::uint16_t code,
                                std::optional<std::uint32_t> id) {
    std::vector<std::uint8_t> body = {main, sub, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8)};
    if (id)
        for (int shift = 0; shift < 32; shift += 8) body.push_back(static_cast<std::uint8_t>(*id >> shift));
    const std::size_t total = XPacket::kHeaderSize + body.size();
    std::vector<std::uint8_t> frame = {0, 0, static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8), 1};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

class ErrorScene : public AbstractScene {
public:
    ErrorScene() : AbstractScene("ErrorScene") {}
};

struct ErrorCase {
    const char* name;
    std::uint8_t main;
    std::uint8_t replySub;
    std::uint16_t code;
    std::optional<std::uint32_t> idAfterCode;
    const char* logLine;
    const char* boxLine;  // the box request's log text, or null for no box
    bool changingWorldAfter;
};

class ServerErrors : public uitest::UIManagerTest, public ::testing::WithParamInterface<ErrorCase> {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        scenetest::LoadBoxRows({1234, 20030, 20031, 50023, 55035, 55044, 55057, 55106}, L"Body {0}");
        ASSERT_NE(uitest::ShowPanel("LoginPanel_cl"), nullptr);
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        scenetest::UnloadBoxRows();
        g_bChangingWorld = false;
        UIManagerTest::TearDown();
    }
    // Delivers the reply to the observers in order, as the packet stage does.
    static void Deliver(XPacket& packet, std::vector<AbstractScene*> observers) {
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        for (AbstractScene* scene : observers) scene->OnServerError(snapshot, 0);
    }
    static std::vector<std::string> BoxLines() { return uitest::LogLinesWith("OpenMessageBox>> "); }
};

TEST_P(ServerErrors, LogsReleasesAndShowsTheRowsBox) {
    const ErrorCase& c = GetParam();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const std::uint8_t requestSub = c.replySub & 0x7F;
    socket.SetRequestCoolTime(c.main, requestSub, 30);
    g_bChangingWorld = true;

    const std::vector<std::uint8_t> frame = Frame(c.main, c.replySub, c.code, c.idAfterCode);
    XPacket packet{std::span<const std::uint8_t>(frame)};
    ErrorScene first, second, third, fourth;
    Deliver(packet, {&first, &second, &third, &fourth});

    EXPECT_FALSE(socket.IsRequestCoolTime(c.main, requestSub));
    EXPECT_TRUE(uitest::LogHas(c.logLine)) << c.logLine;
    const std::vector<std::string> boxes = BoxLines();
    if (c.boxLine) {
        // One box for four observers.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.boxLine), std::string::npos) << boxes[0];
    } else {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    EXPECT_EQ(g_bChangingWorld, c.changingWorldAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServerErrors,
    ::testing::Values(
        ErrorCase{"Generic", 9, 0x85, 1234, {}, "Error: Main: 9,Sub: 5 ErrorCode: 4D2",
                  "box 1234 shown: \"Title\" \"Body {0}\"", true},
        ErrorCase{"ItemLogOnly", 8, 0x85, 1234, {}, "Error: Main: 8,Sub: 5 ErrorCode: 4D2", nullptr, true},
        ErrorCase{"ItemUpdateBox", 8, 0x95, 1234, {}, "Error: Main: 8,Sub:15", "box 1234 shown", true},
        ErrorCase{"PartyMemberUnknown", 4, 0x81, 55044, 77u, "ErrorCode:D704", "box 20030 shown", false},
        ErrorCase{"PartyMemberIdMissing", 4, 0x81, 55044, {}, "ErrorCode:D704", "box 20030 shown", false},
        ErrorCase{"WorldRequestGeneric", 17, 0x82, 55035, {}, "Error: Main:11,Sub: 2", "box 55035 shown", false},
        ErrorCase{"MazeItemWithoutName", 4, 0xC1, 55035, 9u, "Sub:41", "box 55057 shown", false},
        ErrorCase{"MazeItemMissing", 4, 0xC1, 55057, {}, "Sub:41", "box 55057 shown", false},
        ErrorCase{"ChannelChangeChatOnly", 241, 0x82, 50023, {}, "Error: Main:F1,Sub: 2", nullptr, true},
        ErrorCase{"ChannelChangeOther", 241, 0x82, 1234, {}, "Error: Main:F1,Sub: 2", "box 1234 shown", true},
        ErrorCase{"ForceLeaveItemZero", 46, 0x85, 55035, 0u, "Error: Main:2E,Sub: 5", "box 55035 shown", true},
        ErrorCase{"BlockListFull", 25, 0xA1, 55106, {}, "Error: Main:19,Sub:21",
                  "box 55106 shown: \"Title\" \"Body 50\"", true}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(ServerErrors, NoMessageOrNoErrorBitDoesNothing) {
    ErrorScene scene;
    IRemoteSnapshot empty;
    scene.OnServerError(empty, 0);
    const std::vector<std::uint8_t> frame = Frame(9, 0x05, 1234, {});
    XPacket plain{std::span<const std::uint8_t>(frame)};
    Deliver(plain, {&scene});
    EXPECT_FALSE(uitest::LogHas("Error: Main"));
    EXPECT_TRUE(BoxLines().empty());
}

TEST_F(ServerErrors, EveryRowMatchesItsOwnMainAndStepIsNamed) {
    for (const ServerErrorReplies::Row& row : ServerErrorReplies::Rows()) {
        ASSERT_NE(row.stepName, nullptr);
        EXPECT_STRNE(row.stepName, "");
        const std::uint16_t code = row.codes[0] ? row.codes[0] : 1;
        const std::uint8_t sub = row.subs[0] ? row.subs[0] : 1;
        EXPECT_TRUE(ServerErrorReplies::Matches(row, row.mains[0], sub, code)) << row.stepName;
        EXPECT_FALSE(ServerErrorReplies::Matches(row, 200, sub, code)) << row.stepName;
    }
}

TEST_F(ServerErrors, TheAnswerReleasesOnlyTheRequestLock) {
    {
        qmtest::ScopedLocalPlayer player;
        player->AddInputLock(8 | 1);
        ServerErrorReplies::ReleaseInputLockAnswer(0);
        EXPECT_EQ(player->GetInputLock(), 1u);
    }
    // Without a local player the answer does nothing.
    ServerErrorReplies::ReleaseInputLockAnswer(0);
}

}  // namespace
