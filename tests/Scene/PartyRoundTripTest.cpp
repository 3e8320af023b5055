// The party road over the loopback server's scripted party (the --party
// invitation road): another player invites the client's character, the
// player accepts in the invitation box, the server forms the party and asks
// for the maze, the player consents in the maze box, and the client follows
// the server to the maze server (its reconnect and game-server entry) into
// the maze through the loading scene; the restart readiness and a ranking
// list arrive there. The server's journal and the requests' bytes show the
// round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GamePlugin/CItem.h"
#include "LoopbackServer.h"
#include "Manager/CParty.h"
#include "Manager/CRankingManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "ScriptedParty.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ParserSocket.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"

namespace party_round_trip_test {

namespace partyroundtriptest {
namespace {

using playmsgtest::kMe;
constexpr std::uint16_t kSampleMaze = 20001;
constexpr int kInvitationBox = 511;

class RoundTripLoadingScene : public AbstractScene {
public:
    RoundTripLoadingScene() : AbstractScene("LoadingScene") {}
};

qmloop::ScriptedParty::Script RoadScript() {
    qmloop::ScriptedParty::Script script;
    script.ownId = kMe;
    script.ownLocation = std::uint64_t{10001} << 32;
    return script;
}

class PartyRoundTrip : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        CParty::GetInstance() = CParty();
        g_pWorldResourceHandler = world.get();
        world->SetCurrentWorldId(10001);
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(2, L"{0} {1} {2}"), uitest::TextRow(3, L"Party"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No"),
                                           uitest::TextRow(500, L"Old Mine")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : {kInvitationBox, 652}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 3;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            row.time = 30;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_MAZE_INFO maze{};
        maze.key = kSampleMaze;
        maze.nameTextId = 500;
        maze.elementId = 35;
        maze.layerCode = 3;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        SceneManager::GetInstance().AddScene("LoadingScene", new RoundTripLoadingScene());
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) {
            {
                std::lock_guard<std::mutex> lock(framesLock);
                frames.push_back(frame);
            }
            party.OnRequest(frame);
        });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        me().GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(1001, 0));
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        SceneManager::GetInstance().DeInit();
        CParty::GetInstance() = CParty();
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        g_pWorldResourceHandler = nullptr;
        box->ResetState();
        PlayMessagesTest::TearDown();
    }
    template <class Test>
    bool PumpUntil(Test test) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool LoadingRequested() const {
        SceneManager& scenes = SceneManager::GetInstance();
        return scenes.IsPending() && scenes.GetPendingSceneID() == scenes.GetScene("LoadingScene")->GetID();
    }
    // The client's first request of a key, as the server read it.
    qmloop::ReceivedFrame FrameOf(std::uint8_t main, std::uint8_t sub) {
        std::lock_guard<std::mutex> lock(framesLock);
        for (const qmloop::ReceivedFrame& frame : frames)
            if (frame.Main() == main && frame.Sub() == sub) return frame;
        return {};
    }
    // ... and its fields.
    std::vector<std::uint8_t> FieldsOf(std::uint8_t main, std::uint8_t sub) {
        std::lock_guard<std::mutex> lock(framesLock);
        for (const qmloop::ReceivedFrame& frame : frames)
            if (frame.Main() == main && frame.Sub() == sub)
                return std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end());
        return {};
    }

    std::unique_ptr<WorldResourceHandler> world = std::make_unique<WorldResourceHandler>();
    qmloop::LoopbackServer server;
    qmloop::ScriptedParty party{server, RoadScript()};
    std::mutex framesLock;
    std::vector<qmloop::ReceivedFrame> frames;  // the client's requests, written on the server's thread
    MessageBoxDialog_cl* box = nullptr;
};

std::vector<std::uint8_t> U32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

TEST_F(PartyRoundTrip, TheInvitedPlayerFollowsThePartyIntoTheMaze) {
    const qmloop::ScriptedParty::Script& s = party.GetScript();
    ASSERT_TRUE(party.StartInvitation());
    ASSERT_TRUE(PumpUntil([&] { return box->IsMessageBoxOpen(kInvitationBox); })) << "no invitation box";
    EXPECT_FALSE(CParty::GetInstance().IsParty());
    ASSERT_TRUE(uitest::AnswerBox(kInvitationBox, 0));

    // The party: Rin leads again after handing the lead to the client and
    // back; Kai with his hit points; then Rin's maze request to the member.
    ASSERT_TRUE(PumpUntil([&] { return box->IsMessageBoxOpen(kSampleMaze); })) << "no maze box";
    CParty& p = CParty::GetInstance();
    EXPECT_TRUE(p.IsParty());
    EXPECT_EQ(p.GetPartyLeaderID(), s.rinId);
    ASSERT_NE(p.FindPartyUser(s.kaiId), nullptr);
    EXPECT_EQ(p.FindPartyUser(s.kaiId)->nHP, 200);
    EXPECT_FALSE(p.FindPartyUser(s.kaiId)->bReady);
    ASSERT_TRUE(uitest::AnswerBox(kSampleMaze, 0));

    // The consent, the maze server (this one again), the entry into the maze.
    ASSERT_TRUE(PumpUntil([&] {
        // The server notes the ranking list after its send: the client may
        // hold the list before the note is written.
        const std::vector<std::string> notes = party.GetJournal();
        return party.GetInvitationStage() == qmloop::ScriptedParty::Invitation::kEntered && LoadingRequested() &&
               CRankingManager::GetInstance().FindList(static_cast<std::uint16_t>(s.rankingType), false) &&
               std::find(notes.begin(), notes.end(), "party: (44, 1) a ranking list") != notes.end();
    })) << ::testing::PrintToString(party.GetJournal());
    EXPECT_EQ(world->GetCurrentWorldId(), kSampleMaze);
    EXPECT_EQ(world->GetWorldType(), 1);
    EXPECT_EQ(me().GetPosition(), hkvVec3(s.mazeEntry[0], s.mazeEntry[1], s.mazeEntry[2]));
    ASSERT_NE(p.FindPartyUser(s.kaiId), nullptr);
    EXPECT_TRUE(p.FindPartyUser(s.kaiId)->bReady);
    EXPECT_GE(server.GetAcceptCount(), 2);  // the reconnect

    // The requests' bytes: the accept names the inviter and its name; the
    // consent the maze, 1 and an empty list; the game-server entry 0.
    const std::vector<std::uint8_t> accept = U32(s.rinId);
    const std::vector<std::uint8_t> acceptFields = FieldsOf(18, 2);
    ASSERT_GE(acceptFields.size(), 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(acceptFields.begin(), acceptFields.begin() + 4), accept);
    std::vector<std::uint8_t> consent = U32(kSampleMaze);
    consent.push_back(1);
    consent.push_back(0);
    EXPECT_EQ(FieldsOf(17, 72), consent);
    // The game-server entry carries the maze server's entry key (the maze's
    // id in its high half) and is no prologue entry.
    const qmloop::ReceivedFrame entryFrame = FrameOf(3, 33);
    XPacket view = entryFrame.View();
    STGameServerEnter entered;
    ASSERT_TRUE(Wire::ReadRecord(view, entered));
    EXPECT_EQ(entered.entrySession[0], 0u);
    EXPECT_EQ(entered.entrySession[1], kSampleMaze);
    EXPECT_EQ(entered.prologueEntry, 0);

    const std::vector<std::string> journal = party.GetJournal();
    const std::vector<std::string> expected = {
        "party: (4, 17) Rin in view",
        "party: (18, 1) Rin invites",
        "party: (18, 2) the client accepts " + std::to_string(s.rinId),
        "party: (18, 9) the party of the client and Rin, Rin leading",
        "party: (18, 16) Kai added",
        "party: (18, 18) Kai at 200 of 400",
        "party: (18, 3) the client leads",
        "party: (18, 3) Rin leads again",
        "party: (17, 71) Rin asks for the maze",
        "party: (17, 72) the client answers 1 for maze 20001",
        "party: (17, 74) the consent echoed",
        "party: (17, 66) the maze server: this one",
        "party: (3, 33) the client enters the maze server",
        "party: (17, 68) into the maze",
        "party: (52, 1) Kai ready to restart",
        "party: (44, 1) a ranking list",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(PartyRoundTrip, ARefusedMazeEndsTheRoadWithoutAServer) {
    ASSERT_TRUE(party.StartInvitation());
    EXPECT_FALSE(party.StartInvitation());  // one road at a time
    ASSERT_TRUE(PumpUntil([&] { return box->IsMessageBoxOpen(kInvitationBox); }));
    ASSERT_TRUE(uitest::AnswerBox(kInvitationBox, 0));
    ASSERT_TRUE(PumpUntil([&] { return box->IsMessageBoxOpen(kSampleMaze); }));
    ASSERT_TRUE(uitest::AnswerBox(kSampleMaze, 1));
    ASSERT_TRUE(PumpUntil([&] { return party.GetInvitationStage() == qmloop::ScriptedParty::Invitation::kRefused; }));
    for (int i = 0; i < 50; ++i) CPacketParser::GetInstance().Update(0.016f);
    EXPECT_EQ(server.GetAcceptCount(), 1);
    EXPECT_FALSE(LoadingRequested());
    EXPECT_EQ(party.GetJournal().back(), "party: (17, 72) the client answers 0 for maze 20001");
}

}  // namespace
}  // namespace partyroundtriptest

}  // namespace party_round_trip_test
