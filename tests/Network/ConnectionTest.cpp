// The game socket against the loopback server: the packet lock, cool-downs,
// the keep-alive answer and its proof, the ping, what a new connection sends
// by its purpose, and the connection boxes.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>

#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/XKeepAliveSecret.h"
#include "ScriptedLogin.h"
#include "NetworkTestUtil.h"
#include "Scene/PlayScene.h"
#include "Support/TestSupport.h"
#include "System/NetworkServicesSetup.h"
#include "TransportFixture.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "../UI/UITestSupport.h"
#include "Win32/Time.h"
#include "Support/TestPaths.h"

namespace {

using namespace nettest;
using qmloop::LoopbackServer;
using qmloop::MakeFrame;
using qmloop::Put;
using qmloop::ReceivedFrame;

// Gives the tests their own MD5 to compare with, made apart from the client's proof code. Each of
// the 16 digest bytes becomes two lowercase digits, so the result has 32 characters; the width of
// two keeps a leading zero, so byte 0x0A gives "0a" and not "a".
std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof(two), "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// The parser's socket connected to a loopback server; rebuilt afterwards.
class Connection : public ::testing::Test {
protected:
    // The server must be listening before Connect, which dials the port it was given. The network
    // services go in first, so a box caused by this connection already has its handlers.
    void SetUp() override {
        CDebugLog::ClearAll();
        InstallNetworkServices();  // the connection boxes
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(Connect(server));
    }
    // The socket belongs to the parser singleton and outlives the test, so whatever a test set on
    // it has to be undone here. The clock goes back to real time as well, since some tests freeze
    // it.
    void TearDown() override {
        RemoveNetworkServices();
        Win32Clock::SetManual(false);
        // The parser's socket as built: no connection, no purpose, no lock.
        socket.Shutdown(0);
        socket.SetPacketLock(false);
        // Purpose 0 is the one for which a new connection sends no request, so the next test's
        // server starts with an empty frame list.
        socket.ConnectGame("127.0.0.1", 0, 0, 0, 0);
        // SetUp connects without calling Init, so the socket has to be left initialised again
        // after the Shutdown above.
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
        server.Stop();
    }
    bool Connect(LoopbackServer& to) {
        // Read before dialling, because WaitForClients counts all clients accepted so far. With 2
        // accepted earlier it waits for the third, and an old connection can't satisfy it. The
        // client's own state is awaited separately, since the server may accept before the client
        // has noticed.
        const int accepted = to.GetAcceptCount();
        return socket.Connect("127.0.0.1", to.GetPort()) && to.WaitForClients(accepted + 1, 5000) &&
               WaitUntil([&] { return socket.IsConnected(); });
    }
    // Frames the server got, after waiting for count of them.
    std::vector<ReceivedFrame> Frames(std::size_t count) {
        // A fatal assertion can't be used in a function that returns a value, so a time-out still
        // returns the frames at hand. Callers must check the size before they index.
        EXPECT_TRUE(server.WaitForFrames(count, 5000));
        return server.GetFrames();
    }

    // Declared before socket, which is initialised from it; members are built in the order of
    // declaration.
    CPacketParser& parser = CPacketParser::GetInstance();
    CQMSocket& socket = parser.GetSocket();
    LoopbackServer server;
};

// -------------------------------------------------------------- packet lock

TEST_F(Connection, PacketLockHoldsRequestsAndReleasesThemInOrderAsWholeFrames) {
    socket.SetPacketLock(true);
    XPacket move(5, 2);
    move.Write<std::int32_t>(1234);
    // False here means held back, not lost: the same request goes out when the lock is released.
    EXPECT_FALSE(socket.SendPacket(move));
    XPacket item(8, 3);
    item.Write<std::uint8_t>(9);
    item.Write<std::int16_t>(-2);
    EXPECT_FALSE(socket.SendPacket(item));
    // The last number is the body size: two id bytes and the four of the int32 make 6.
    EXPECT_TRUE(LogContains("Packet Locked>> 5 / 2 : 6"));
    EXPECT_EQ(socket.GetHeldRequestCount(), 2u);
    // The system group is never held.
    socket.SendKeepAliveAnswer(3);
    // Sent after the two held requests, yet it must be the first frame to reach the server.
    auto frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 1);

    socket.SetPacketLock(false);
    frames = Frames(3);
    ASSERT_EQ(frames.size(), 3u);
    // Fields travel with the low byte first: 1234 is 0x04D2 and arrives as D2 04, and -2 as an
    // int16 arrives as FE FF.
    EXPECT_EQ(frames[1].body, Hex("05 02 | D2 04 00 00"));
    EXPECT_EQ(frames[2].body, Hex("08 03 | 09 | FE FF"));
    for (const ReceivedFrame& frame : frames) EXPECT_EQ(frame.header.byFlag, XPacket::kFlagSent);
    EXPECT_EQ(socket.GetHeldRequestCount(), 0u);
    // Releasing again sends nothing.
    socket.SetPacketLock(false);
    // The absence of a frame can't be waited for, so a stray one gets time to arrive before the
    // count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.GetFrames().size(), 3u);
}

// --------------------------------------------------------------- cool-downs

struct CoolCase {
    std::uint32_t seconds;
    // The cool-down ends at the exact millisecond: for 3 seconds it still holds after 2999 ms and
    // is over after 3000.
    std::uint32_t laterMs;
    bool coolingDown;
};
// Cool-downs are kept in the client alone, so these cases need no server and no connection.
class CoolTime : public ::testing::TestWithParam<CoolCase> {};

TEST_P(CoolTime, LastsItsSecondsAndIsErasedWhenAsked) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // With the clock set by hand the edge cases are exact, whatever the speed of the machine.
    Win32Clock::SetManual(true);
    Win32Clock::SetMilliseconds(50000);
    socket.SetRequestCoolTime(8, 2, GetParam().seconds);
    Win32Clock::AdvanceMilliseconds(GetParam().laterMs);
    // Counted after the time has passed but before the question, because passing time alone
    // removes nothing. In the case of 3 seconds and 3000 ms the entry is still counted here and
    // gone after the call below. A cool-down of 0 seconds is stored too, and goes the same way.
    const std::size_t before = socket.GetCoolTimeCount();
    EXPECT_EQ(socket.IsRequestCoolTime(8, 2), GetParam().coolingDown);
    // An expired entry is gone once asked about.
    EXPECT_EQ(socket.GetCoolTimeCount(), GetParam().coolingDown ? before : before - 1);
    // The key is the pair of numbers: a cool-down on 8 / 2 leaves 8 / 3 free.
    EXPECT_FALSE(socket.IsRequestCoolTime(8, 3));
    // Clearing has to work in both kinds of case, with the entry still running and with it already
    // erased by the question above.
    socket.ClearRequestCoolTime(8, 2);
    EXPECT_FALSE(socket.IsRequestCoolTime(8, 2));
    Win32Clock::SetManual(false);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoolTime,
                         ::testing::Values(CoolCase{3, 0, true}, CoolCase{3, 2999, true}, CoolCase{3, 3000, false},
                                           CoolCase{0, 0, false}, CoolCase{60, 59999, true}));

TEST_F(Connection, AnAnswerOrErrorReplyEndsTheCoolDownOfItsRequest) {
    PlayScene scene;
    socket.SetRequestCoolTime(8, 2, 30);
    socket.SetRequestCoolTime(8, 5, 30);
    Bytes code;
    Put<std::uint16_t>(code, 0x0102);
    Bytes stream = MakeFrame(8, 2);
    // 0x85 is the request's number 5 with the top bit set, which marks an error reply. It must end
    // the cool-down of 8 / 5, and the log shows the number without that bit and the code 0x0102 in
    // hex, as 102.
    const Bytes reply = MakeFrame(8, 0x85, code);
    stream.insert(stream.end(), reply.begin(), reply.end());
    ASSERT_TRUE(server.Send(stream));
    // Both frames go out in one stream and are handled in order, so once the cool-down of the
    // second has ended the first frame has been handled too.
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        return !socket.IsRequestCoolTime(8, 5);
    }));
    EXPECT_FALSE(socket.IsRequestCoolTime(8, 2));
    EXPECT_TRUE(LogContains("Error: Main: 8,Sub: 5 ErrorCode: 102"));
}

// ------------------------------------------------------------ keep-alive

struct ProofCase {
    std::int32_t number;
    const char* text;  // the proof's text with the test secret
};
class KeepAliveProof : public ::testing::TestWithParam<ProofCase> {
protected:
    void SetUp() override {
        // Nineteen different letters, so that a digit put in the wrong place shows in the text.
        qmtest::WriteFile(dir / "KeepAlive.ini", "[KeepAlive]\nSecret=ABCDEFGHIJKLMNOPQRS\n");
        ASSERT_TRUE(XKeepAliveSecret::Load((dir / "KeepAlive.ini").c_str()));
    }
    // The secret in use is shared by the whole process; left in place, it would change the proofs
    // of later tests.
    void TearDown() override { XKeepAliveSecret::UseBuiltIn(); }
    qmtest::TempDir dir;
};

TEST_P(KeepAliveProof, PlacesTheDigitsIntoTheSecretAndHashesTheText) {
    // Text and hash are checked apart, so a failure tells whether the placing or the hashing went
    // wrong.
    EXPECT_EQ(XKeepAliveSecret::MakeProofText(GetParam().number), GetParam().text);
    EXPECT_EQ(XKeepAliveSecret::MakeProof(GetParam().number), Md5Hex(GetParam().text));
}

// Counting from 0, a character at an odd index keeps its index and one at an even index goes to
// twice its index. In 123456789 the 3 (index 2) lands at 4 and the 4 (index 3) at 3, giving
// "12C43...". Only nine characters are placed, so the last 7 of 2147483647 is dropped. A shorter
// number brings its zero byte along, which ends the text: 42 puts it at index 3 and leaves "42C".
// A minus sign counts as a character.
INSTANTIATE_TEST_SUITE_P(Cases, KeepAliveProof,
                         ::testing::Values(ProofCase{123456789, "12C436G85JKL7NOP9RS"},
                                           ProofCase{2147483647, "21C748G64JKL3NOP4RS"},
                                           ProofCase{1234, "12C43"},  // position 5 gets the zero byte
                                           ProofCase{42, "42C"}, ProofCase{7, "7"}, ProofCase{0, "0"},
                                           ProofCase{-7, "-7C"}));

TEST_F(Connection, KeepAliveIsAnsweredWithTheProofAndTheReceiveCounters) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "KeepAlive.ini", "[KeepAlive]\nSecret=ABCDEFGHIJKLMNOPQRS\n");
    ASSERT_TRUE(XKeepAliveSecret::Load((dir / "KeepAlive.ini").c_str()));
    PlayScene scene;
    Bytes number;
    Put<std::int32_t>(number, 1234);
    ASSERT_TRUE(server.Send(MakeFrame(1, 5, number)));
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        return !server.GetFrames().empty();
    }));
    // Put back before the assertions below, since a fatal one would leave the test and keep the
    // test secret in use.
    XKeepAliveSecret::UseBuiltIn();
    const ReceivedFrame answer = server.GetFrames()[0];
    ASSERT_EQ(answer.Main(), 1);
    ASSERT_EQ(answer.Sub(), 5);
    XPacket view = answer.View();
    view.Read<std::uint64_t>();  // the tick
    EXPECT_EQ(view.Read<std::int32_t>(), 1234);
    const std::int32_t inUse = view.Read<std::int32_t>();
    const std::int32_t free = view.Read<std::int32_t>();
    const std::int32_t created = view.Read<std::int32_t>();
    EXPECT_EQ(inUse, 1);  // the context the keep-alive is read from
    // Each receive context is either in use or free, so the two counters must add up to the number
    // created.
    EXPECT_EQ(inUse + free, created);
    EXPECT_GE(created, 1);
    std::string proof;
    ASSERT_TRUE(view.ReadPacketString(proof, 64));
    EXPECT_EQ(proof, Md5Hex("12C43"));
    // Nothing left over and no read error together show that the answer has exactly these fields.
    EXPECT_EQ(view.GetRemaining(), 0u);
    EXPECT_FALSE(view.HasError());
}

// The server checks the answer's proof with its own secret file through the
// client's one proof rule: its copy of the client's secret proves the answer,
// another secret, or a file it cannot read, refuses it.
TEST_F(Connection, TheServerVerifiesTheKeepAliveAnswerWithItsOwnSecretFile) {
    struct Case {
        const char* what;
        const char* serverFile;  // null: no file
        int verified;
        int refused;
    };
    const Case cases[] = {
        {"the server's copy of the secret", "[KeepAlive]\nSecret=ABCDEFGHIJKLMNOPQRS\n", 1, 0},
        {"another secret", "[KeepAlive]\nSecret=SRQPONMLKJIHGFEDCBA\n", 0, 1},
        {"a secret of the wrong length", "[KeepAlive]\nSecret=ABC\n", 0, 1},
        {"no secret file", nullptr, 0, 1},
    };
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "KeepAlive.ini", "[KeepAlive]\nSecret=ABCDEFGHIJKLMNOPQRS\n");
    ASSERT_TRUE(XKeepAliveSecret::Load((dir / "KeepAlive.ini").c_str()));
    PlayScene scene;
    int index = 0;
    for (const Case& c : cases) {
        // Each case has a path of its own, so the case without a file gets a name that was never
        // written, not the file of the case before.
        const std::string file = dir / ("Server/KeepAlive" + std::to_string(++index) + ".ini");
        if (c.serverFile) qmtest::WriteFile(file, c.serverFile);
        qmloop::ScriptedLogin::Script script;
        script.keepAliveSecretFile = file;
        // Built anew for each case, so its counters start at zero. The client keeps one secret
        // throughout; only the server's file changes.
        qmloop::ScriptedLogin login(server, script);
        Bytes number;
        Put<std::int32_t>(number, script.keepAliveNumber);
        ASSERT_TRUE(server.Send(MakeFrame(1, 5, number))) << c.what;
        ASSERT_TRUE(WaitUntil([&] {
            parser.Update(0.01f);
            // Either verdict ends the wait, so a wrong one fails at the counters below with the
            // name of its case instead of as a time-out.
            return login.GetVerifiedKeepAlives() + login.GetRefusedKeepAlives() > 0;
        })) << c.what;
        EXPECT_EQ(login.GetVerifiedKeepAlives(), c.verified) << c.what;
        EXPECT_EQ(login.GetRefusedKeepAlives(), c.refused) << c.what;
        const std::vector<std::string> journal = login.GetJournal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "keep-alive proof refused"), c.refused) << c.what;
    }
    XKeepAliveSecret::UseBuiltIn();
}

TEST(KeepAliveSecret, AGivenSecretProvesWithoutBeingPutInUse) {
    XKeepAliveSecret::UseBuiltIn();
    const std::string inUse = XKeepAliveSecret::MakeProof(1234);
    EXPECT_EQ(XKeepAliveSecret::MakeProofText("ABCDEFGHIJKLMNOPQRS", 1234), "12C43");
    EXPECT_EQ(XKeepAliveSecret::MakeProof("ABCDEFGHIJKLMNOPQRS", 1234), Md5Hex("12C43"));
    // A secret that isn't 19 characters long gives an empty proof, not the hash of a shortened
    // text.
    EXPECT_EQ(XKeepAliveSecret::MakeProof("too short", 1234), "");
    EXPECT_EQ(XKeepAliveSecret::MakeProof(1234), inUse) << "the secret in use is unchanged";
    qmtest::TempDir dir;
    // A failed read must leave the caller's string untouched; the marker shows that it does.
    std::string secret = "kept";
    EXPECT_FALSE(XKeepAliveSecret::ReadFile((dir / "Missing.ini").c_str(), secret));
    EXPECT_EQ(secret, "kept");
    qmtest::WriteFile(dir / "Own.ini", "[KeepAlive]\nSecret=SRQPONMLKJIHGFEDCBA\n");
    EXPECT_TRUE(XKeepAliveSecret::ReadFile((dir / "Own.ini").c_str(), secret));
    EXPECT_EQ(secret, "SRQPONMLKJIHGFEDCBA");
    // Reading a secret from a file doesn't put it in use either; that takes Load.
    EXPECT_EQ(XKeepAliveSecret::MakeProof(1234), inUse);
}

// ------------------------------------------------------------------ ping

TEST_F(Connection, PingGoesOutAtMostOncePerSecondAndItsEchoGivesTheRoundTrip) {
    PlayScene scene;
    Win32Clock::SetManual(true);
    // The three calls come at 100000, 101000 and 101001 ms. The second is exactly 1000 ms after
    // the first and is dropped; the third goes out, which also shows that a dropped call doesn't
    // restart the second.
    Win32Clock::SetMilliseconds(100000);
    socket.SendPingReport();
    Win32Clock::AdvanceMilliseconds(1000);
    socket.SendPingReport();  // not more than 1,000 ms later
    Win32Clock::AdvanceMilliseconds(1);
    socket.SendPingReport();
    const auto frames = Frames(2);
    ASSERT_EQ(frames.size(), 2u);
    XPacket first = frames[0].View();
    EXPECT_EQ(first.Read<std::uint64_t>(), 100000u);
    XPacket second = frames[1].View();
    EXPECT_EQ(second.Read<std::uint64_t>(), 101001u);
    // Two id bytes and 20 bytes of fields, 22 in all.
    EXPECT_EQ(frames[1].body.size(), 2u + 8 + 8 + 4);

    // The server echoes a tick: the round trip is the time since it.
    Bytes echo;
    // The clock still stands at 101001, so the echoed tick 100971 gives exactly 30 ms.
    Put<std::uint64_t>(echo, 101001 - 30);
    ASSERT_TRUE(server.Send(MakeFrame(1, 6, echo)));
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        return socket.GetRoundTripTime() == 30;
    }));
    Bytes future;
    // A tick ahead of the clock would wrap round in an unsigned subtraction; it has to count as 0.
    // The wait proves something because the value was 30 before.
    Put<std::uint64_t>(future, 999999999);
    ASSERT_TRUE(server.Send(MakeFrame(1, 6, future)));
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        return socket.GetRoundTripTime() == 0;
    }));
}

TEST_F(Connection, WorldVersionIsKept) {
    PlayScene scene;
    Bytes fields;
    for (std::int32_t v : {77, 1, 2, 3}) Put<std::int32_t>(fields, v);
    ASSERT_TRUE(server.Send(MakeFrame(4, 4, fields)));
    // Starts as zeros, so 77 in the first place marks the arrival of the message; the last value
    // then shows that all four were kept in order.
    std::int32_t version[4] = {};
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        socket.GetWorldVersionInfo(version);
        return version[0] == 77;
    }));
    EXPECT_EQ(version[3], 3);
}

// ---------------------------------------------------- what a connection sends

struct PurposeCase {
    const char* name;
    std::int32_t purpose;
    std::uint8_t entryFlag;
    const char* body;  // the request the new connection sends; empty: none
    // -1 means that the case doesn't check the entry.
    std::int32_t prologueEntry;
};

class ConnectPurpose : public Connection, public ::testing::WithParamInterface<PurposeCase> {};

TEST_P(ConnectPurpose, ReconnectSendsTheRequestOfItsPurposeOnce) {
    const PurposeCase& c = GetParam();
    // A second server, so its frame list holds only what the new connection sends.
    LoopbackServer game;
    ASSERT_TRUE(game.Start());
    // The bytes within each larger number differ, so a swapped field or byte order shows in the
    // body: 0x11223344 must arrive as 44 33 22 11.
    socket.SetAccountNumber(0x11223344);
    socket.SetServerNumber(3);
    socket.SetLoginSession(0xAABBCCDD, 5);
    socket.SetServerEnterInfo(-1, -1, 0x01020304, 0x05060708);
    STCharInfo selected;
    selected.objectId = 0x99;
    socket.SetSelectedCharacter(selected);

    socket.ConnectGame("127.0.0.1", game.GetPort(), 21, c.purpose, c.entryFlag);
    EXPECT_TRUE(LogContains("ConnectGame>> 127.0.0.1 " + std::to_string(game.GetPort())));
    parser.Update(0.01f);  // the pump reconnects
    ASSERT_TRUE(game.WaitForClients(1, 5000));
    ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
    // A fixed pause instead of a wait for one frame: it would also let a second request show up,
    // and the case without a request has no frame to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto frames = game.GetFrames();
    if (*c.body) {
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(ToHex(frames[0].body), ToHex(Hex(c.body)));
    } else {
        EXPECT_TRUE(frames.empty());
    }
    EXPECT_EQ(socket.GetConnectParameter(), 21);
    if (c.prologueEntry >= 0) {
        EXPECT_EQ(socket.GetPrologueEntry(), c.prologueEntry);
    }
    game.Stop();
}

// Purposes 3, 4 and 7 send the same request apart from one byte, 01 for the prologue and 00 for
// the other two, and the stored prologue entry must agree with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectPurpose,
    ::testing::Values(
        PurposeCase{"Nothing", 0, 0, "", -1},
        PurposeCase{"ServerList", 1, 0, "02 03 | 44 33 22 11", -1},
        PurposeCase{"EnterServer", 2, 5, "02 13 | 44 33 22 11 | 03 00 | DD CC BB AA | 05 00 00 00 | 01", -1},
        PurposeCase{"Prologue", 3, 0,
                    "03 21 | 44 33 22 11 | 99 00 00 00 | 04 03 02 01 08 07 06 05 | 01 | DD CC BB AA 05 00 00 00", 1},
        PurposeCase{"WorldChange", 4, 0,
                    "03 21 | 44 33 22 11 | 99 00 00 00 | 04 03 02 01 08 07 06 05 | 00 | DD CC BB AA 05 00 00 00", 0},
        PurposeCase{"ChannelChange", 7, 0,
                    "03 21 | 44 33 22 11 | 99 00 00 00 | 04 03 02 01 08 07 06 05 | 00 | DD CC BB AA 05 00 00 00",
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- connection boxes

// The login panel hosts the boxes; they are answered through its movie.
class ConnectionBoxes : public Connection {
protected:
    void SetUp() override {
        Connection::SetUp();
        UIManager& ui = UIManager::GetInstance();
        ui.PreInit();
        ui.Init();
        ASSERT_NE(uitest::ShowPanel("LoginPanel_cl"), nullptr);
        box = ui.GetMessageBox();
        ASSERT_NE(box, nullptr);
    }
    // Undone in reverse: the interface goes while the network services and the socket are still
    // there.
    void TearDown() override {
        UIManager::GetInstance().Shutdown();
        Connection::TearDown();
    }
    // Being a member, it is set before SetUp runs, so the interface starts with the sample data as
    // the current directory.
    qmtest::ScopedCurrentDirectory m_cwd{QM_SAMPLE_ROOT};
    MessageBoxDialog_cl* box = nullptr;
};

TEST_F(ConnectionBoxes, LostConnectionOpensTheErrorBoxOnceWhoseOkQuits) {
    server.CloseClient();
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        return !box->GetOpenBoxIds().empty();
    }));
    // More updates after the loss must not add a second box: the list still holds the one id, -1.
    for (int i = 0; i < 10; ++i) parser.Update(0.01f);
    ASSERT_EQ(box->GetOpenBoxIds(), std::vector<int>{-1});
    EXPECT_TRUE(LogContains("MessageBoxDialog_cl::OpenMessageBox>> box -1 shown: \"Error\" "));
    // Answer 1 closes the box without the quit line in the log; the next test gives answer 0,
    // which takes the quitting path.
    EXPECT_TRUE(uitest::AnswerBox(-1, 1));
    EXPECT_FALSE(LogContains("CQMSocket::OnDisConnect() -> g_spApp->Quit()"));
    EXPECT_TRUE(box->GetOpenBoxIds().empty());
}

TEST_F(ConnectionBoxes, ErrorBoxAnsweredWithOkQuits) {
    server.CloseClient();
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        return !box->GetOpenBoxIds().empty();
    }));
    EXPECT_TRUE(uitest::AnswerBox(-1, 0));
    EXPECT_TRUE(LogContains("CQMSocket::OnDisConnect() -> g_spApp->Quit()"));
}

TEST_F(ConnectionBoxes, FailedConnectOpensTheNotConnectedBoxOnTheMainThread) {
    // True only means that the attempt has begun. The refusal by the closed port comes later, on
    // the I/O thread.
    ASSERT_TRUE(socket.Connect("127.0.0.1", ClosedPort()));
    ASSERT_TRUE(WaitUntil([] { return LogContains("connect Error"); }));
    // No update has run since the failure, so a box that showed up during this pause could only
    // have come from the I/O thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(box->GetOpenBoxIds().empty());  // not from the I/O thread
    // The I/O thread logs before it hands the failure over, so the hand-over
    // may still be on its way: the main thread's updates show the box.
    ASSERT_TRUE(WaitUntil([&] {
        parser.Update(0.01f);
        return !box->GetOpenBoxIds().empty();
    }));
    ASSERT_EQ(box->GetOpenBoxIds(), std::vector<int>{-1});
    EXPECT_TRUE(LogContains("MessageBoxDialog_cl::OpenMessageBox>> box -1 shown: \"NotConnect\" "));
    EXPECT_TRUE(uitest::AnswerBox(-1, 0));
    EXPECT_TRUE(LogContains("CQMSocket::OnNotConnect() -> g_spApp->Quit()"));
}

// ------------------------------------------------------------ system requests

TEST_F(Connection, SystemRequestsCarryTheirFields) {
    STCharInfo selected;
    selected.objectId = 0x0A0B0C0D;
    socket.SetSelectedCharacter(selected);
    // Far over the limit on purpose: the length field must give the cut length, 127 or 7F 00, and
    // not 300.
    socket.SendClientLog(2, std::string(300, 'x').c_str());
    socket.SendRevivalRequest(4);
    socket.SendRevivalAlternate();
    socket.SendMotionState(-1, 2);
    socket.SendFrameSignal();
    // One frame for each request above, in the order of the calls, so the index tells which
    // request is checked.
    const auto frames = Frames(5);
    ASSERT_EQ(frames.size(), 5u);
    // The client log text is cut to 127 characters.
    EXPECT_EQ(frames[0].body, [] {
        Bytes b = Hex("01 08 | 02 | 7F 00");
        b.insert(b.end(), 127, 'x');
        return b;
    }());
    EXPECT_EQ(frames[1].body, Hex("03 42 | 0D 0C 0B 0A | 04"));
    EXPECT_EQ(frames[2].body, Hex("03 49"));
    // The -1 travels as a 16-bit FF FF, next to the 2 as 02 00.
    EXPECT_EQ(frames[3].body, Hex("03 45 | FF FF | 02 00"));
    EXPECT_EQ(frames[4].body, Hex("04 19"));
}

}  // namespace
