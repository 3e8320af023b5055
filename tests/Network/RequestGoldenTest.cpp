// The golden table of requests: each row calls one builder of the login,
// server entry, movement, skill, item and system groups on a socket connected
// to the loopback server and names every byte the server receives (or that
// nothing arrives). The table's builders are exactly those the catalogue
// names for the table's commands, and each is a row of the request lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Commands/CommandTable.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/LoginRecords.h"
#include "Network/Records/MessageBodies.h"
#include "Network/Records/SmallCodecs.h"
#include "BuilderTableCheck.h"
#include "NetworkTestUtil.h"
#include "TransportFixture.h"
#include "Win32/Time.h"

namespace {

using namespace nettest;

// Session values every row starts from.
constexpr std::uint32_t kAccount = 0x00011170;
// Appears as EE FF C0 00 in the rows that send the selected character.
constexpr std::uint32_t kSelected = 0x00C0FFEE;
// The clock stands still at this value, which makes time stamps predictable: the item move row
// ends with it as the eight bytes 04 03 02 01 00 00 00 00.
constexpr DWORD kTick = 0x01020304;

struct GoldenRequest {
    // Becomes part of the test's name and of the seed file's name, so it has to be unique in the
    // table and consist of letters and digits only.
    const char* name;
    // The builder's name as text, for comparison with the catalogue. Nothing ties it to the call
    // in the same row, so both must be changed together.
    const char* member;
    eSUB_CMD command;
    std::function<void(CQMSocket&)> call;
    // The bars only separate fields for the reader.
    const char* body;  // hex: main, sub, fields; null when nothing may be sent
};

// A place takes seven bytes on the wire. Place(2, 300001, 4) is 02, then E1 93 04 00 for the item,
// then 04 00 for the slot.
STItemPlace Place(std::uint8_t kind, std::uint32_t item, std::uint16_t slot) { return {kind, item, slot}; }

// Several rows pin down how arguments change on their way out. ServerConnect is given 0x10007 and
// sends just the low 16 bits, 07 00. WorldModeOn is given 7 and sends 01. ChangeServer is given
// 0x99 as its second id, but the session's account goes out instead. The money rows join a low and
// a high half into one 64-bit number. Rows with a null body cover input the builder must refuse,
// such as a move onto the same slot.
const GoldenRequest kGoldenRequests[] = {
    // ---- login and server entry
    {"Login", "send_eSUB_CMD_LOGIN_REQ", eSUB_CMD_LOGIN_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_LOGIN_REQ("ab", "pw", "00-11"); },
     "02 01 | 04 00 61 00 62 00 | 04 00 70 00 77 00 | 0A 00 30 00 30 00 2D 00 31 00 31 00 | 1A 97 98 00"},
    {"LoginTextOf46IsNotSent", "send_eSUB_CMD_LOGIN_REQ", eSUB_CMD_LOGIN_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_LOGIN_REQ("a", std::string(46, 'p').c_str(), "x"); }, nullptr},
    {"ServerList", "send_eSUB_CMD_SERVER_LIST_REQ", eSUB_CMD_SERVER_LIST_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_SERVER_LIST_REQ(); }, "02 03 | 70 11 01 00"},
    {"ServerConnect", "send_eSUB_CMD_SERVER_CONNECT_REQ", eSUB_CMD_SERVER_CONNECT_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_SERVER_CONNECT_REQ(0x10007); }, "02 05 | 07 00"},
    {"EnterServer", "send_eSUB_CMD_ENTER_SERVER_REQ", eSUB_CMD_ENTER_SERVER_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_ENTER_SERVER_REQ(kAccount, 9); },
     "02 13 | 70 11 01 00 | 09 00 | 01 00 00 A0 02 00 00 A0 | 00"},
    {"ChargePageLogin", "send_eSUB_CMD_LOGIN_FOR_WM", eSUB_CMD_LOGIN_FOR_WM,
     [](CQMSocket& s) { s.send_eSUB_CMD_LOGIN_FOR_WM(STLoginForWmInfo{"a", "t", "00-11", 10000154, 0}); },
     "02 20 | 01 00 61 | 01 00 74 | 05 00 30 30 2D 31 31 | 1A 97 98 00 | 00 00 00 00"},
    {"ChargePageLoginWithAnEmptyTextIsNotSent", "send_eSUB_CMD_LOGIN_FOR_WM", eSUB_CMD_LOGIN_FOR_WM,
     [](CQMSocket& s) { s.send_eSUB_CMD_LOGIN_FOR_WM(STLoginForWmInfo{"a", "", "00-11", 10000154, 0}); }, nullptr},
    {"MobileAuth", "send_eSUB_CMD_MOBILE_AUTH", eSUB_CMD_MOBILE_AUTH,
     [](CQMSocket& s) { s.send_eSUB_CMD_MOBILE_AUTH(); }, "02 33 | 70 11 01 00"},
    // ---- characters
    {"CharacterList", "send_eSUB_CMD_CHARACTER_LIST_REQ", eSUB_CMD_CHARACTER_LIST_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_LIST_REQ(); }, "03 11 | 01 00 00 A0 | 02 00 00 A0"},
    {"DeleteCharacter", "send_eSUB_CMD_DELETE_CHARACTER_REQ", eSUB_CMD_DELETE_CHARACTER_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_DELETE_CHARACTER_REQ(0x1234); }, "03 02 | 34 12 00 00"},
    {"SelectCharacter", "send_eSUB_CMD_SELECT_CHARACTER_REQ", eSUB_CMD_SELECT_CHARACTER_REQ,
     [](CQMSocket& s) {
         STCharInfo c;
         // Differs from the id the fixture selected, so the expected 0D F0 AD 0B can only come
         // from the argument. The 05 further on equals the account option set in SetUp.
         c.objectId = 0x0BADF00D;
         s.send_eSUB_CMD_SELECT_CHARACTER_REQ(c);
     },
     "03 13 | 0D F0 AD 0B | 00 00 00 00 | 05 | 00 00 00 00 | 00 00 00 00"},
    {"ChangeSlot", "send_eSUB_CMD_CHARACTER_CHANGE_SLOT", eSUB_CMD_CHARACTER_CHANGE_SLOT,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_CHANGE_SLOT(2, 5); },
     "03 06 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 02 05"},
    {"RepresentativeCheck", "send_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK", eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHECK(); }, "03 0D"},
    {"RepresentativeChange", "send_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE",
     eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_REPRESENTATIVE_CHANGE(0x77); },
     "03 0F | 00 00 00 00 | 77 00 00 00 | 00 00 | 00 00 | 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00"},
    {"CharacterInfoAfterAnotherEntry", "send_eSUB_CMD_CHARACTER_INFO_REQ", eSUB_CMD_CHARACTER_INFO_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_INFO_REQ(); }, "03 31 | EE FF C0 00 | 01"},
    {"EnterGameServer", "send_eSUB_CMD_ENTER_GAMESERVER_REQ", eSUB_CMD_ENTER_GAMESERVER_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_ENTER_GAMESERVER_REQ(1); },
     "03 21 | 70 11 01 00 | EE FF C0 00 | 42 00 00 02 11 27 00 00 | 01 | 01 00 00 A0 02 00 00 A0"},
    {"ChangeServerCarriesTheAccount", "send_eSUB_CMD_CHARATER_CHANGE_SERVER", eSUB_CMD_CHARATER_CHANGE_SERVER,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARATER_CHANGE_SERVER(STTwoIdsAndByte{0x55, 0x99, 1}); },
     "03 60 | 55 00 00 00 | 70 11 01 00 | 01"},
    // ---- world, channels and system
    {"FrameSignal", "SendFrameSignal", eSUB_CMD_WORLD_FRAME_SIGNAL, [](CQMSocket& s) { s.SendFrameSignal(); },
     "04 19"},
    {"WorldModeOn", "send_eSUB_CMD_WORLD_AREA_WORLDMODE", eSUB_CMD_WORLD_AREA_WORLDMODE,
     [](CQMSocket& s) { s.send_eSUB_CMD_WORLD_AREA_WORLDMODE(7); }, "04 62 | 01"},
    {"ChannelInfo", "send_eSUB_CMD_CHANNEL_INFO", eSUB_CMD_CHANNEL_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHANNEL_INFO(); }, "F1 01"},
    {"ChannelChange", "send_eSUB_CMD_CHANNEL_CHANGE", eSUB_CMD_CHANNEL_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHANNEL_CHANGE(3); }, "F1 02 | 03 00"},
    {"TimingEcho", "SendPacketTimeReport", eSUB_CMD_SYSTEM_PACKET_TIME_REPORT,
     [](CQMSocket& s) {
         STPacketTimeInfo t;
         t.echoId = 9;
         t.echoKind = 1;
         // The stamp has to be set for anything to go out: the next row passes an otherwise
         // default record and expects silence.
         t.serverStamp = 0x1122;
         // This value appears nowhere in the expected bytes, so the row also shows that the given
         // frame rate is not echoed.
         t.frameRate = 5;
         s.SendPacketTimeReport(t);
     },
     "01 21 | 09 00 00 00 | 01 | 22 11 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00"
     "| 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 00 00 00 00"},
    {"TimingEchoWithoutAStampIsNotSent", "SendPacketTimeReport", eSUB_CMD_SYSTEM_PACKET_TIME_REPORT,
     [](CQMSocket& s) { s.SendPacketTimeReport(STPacketTimeInfo{}); }, nullptr},
    // ---- items and drops
    {"InventoryInfo", "send_eSUB_CMD_ITEM_INVEN_INFO", eSUB_CMD_ITEM_INVEN_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_INVEN_INFO({3, 1, 2, 4, 13}); }, "08 01 | 05 03 01 02 04 0D"},
    {"BankInfo", "send_eSUB_CMD_ITEM_BANK_INFO", eSUB_CMD_ITEM_BANK_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_BANK_INFO({5}); }, "08 10 | 01 05"},
    {"MoveIsPlacesAndAStamp", "send_eSUB_CMD_ITEM_MOVE", eSUB_CMD_ITEM_MOVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_MOVE({Place(2, 300001, 4), Place(5, 300001, 4)}); },
     "08 02 | 02 E1 93 04 00 04 00 | 05 E1 93 04 00 04 00 | 01 00 00 00 | 04 03 02 01 00 00 00 00"},
    {"MoveOntoItsOwnSlotIsNotSent", "send_eSUB_CMD_ITEM_MOVE", eSUB_CMD_ITEM_MOVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_MOVE({Place(2, 1, 4), Place(2, 2, 4)}); }, nullptr},
    {"Combine", "send_eSUB_CMD_ITEM_COMBINE", eSUB_CMD_ITEM_COMBINE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_COMBINE({Place(2, 9, 1), Place(2, 9, 2), 3}); },
     "08 03 | 02 09 00 00 00 01 00 | 02 09 00 00 00 02 00 | 03 00"},
    {"CombineOntoItsOwnSlotIsNotSent", "send_eSUB_CMD_ITEM_COMBINE", eSUB_CMD_ITEM_COMBINE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_COMBINE({Place(2, 9, 1), Place(2, 9, 1), 3}); }, nullptr},
    {"Divide", "send_eSUB_CMD_ITEM_DIVIDE", eSUB_CMD_ITEM_DIVIDE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_DIVIDE({Place(2, 9, 1), 4, 7, 2}); },
     "08 04 | 02 09 00 00 00 01 00 | 04 | 07 00 | 02 00"},
    {"Break", "send_eSUB_CMD_ITEM_BREAK", eSUB_CMD_ITEM_BREAK,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_BREAK(11, 3, 0x00F2052A, 1, 2); },
     "08 05 | 0B | 03 00 | 2A 05 F2 00 01 00 00 00 | 02 00 00 00"},
    {"AddSlot", "send_eSUB_CMD_ITEM_ADD_SLOT", eSUB_CMD_ITEM_ADD_SLOT,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_ADD_SLOT(11); }, "08 0F | 0B"},
    {"Use", "send_eSUB_CMD_ITEM_USE", eSUB_CMD_ITEM_USE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_USE(STItemUseInfo{{2, 6}, -1, 1}); },
     "08 11 | 02 06 00 | FF FF FF FF FF FF FF FF | 01"},
    {"MoneyOf5000000000IsOneUint64", "send_eSUB_CMD_ITEM_MOVE_MONEY", eSUB_CMD_ITEM_MOVE_MONEY,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_MOVE_MONEY(1, 0x2A05F200, 0x00000001); },
     "08 24 | 01 | 00 F2 05 2A 01 00 00 00"},
    {"LineUp", "send_eSUB_CMD_ITEM_LINE_UP", eSUB_CMD_ITEM_LINE_UP,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_LINE_UP(11); }, "08 25 | 0B"},
    {"UseSelect", "send_eSUB_CMD_ITEM_USE_SELECT", eSUB_CMD_ITEM_USE_SELECT,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_USE_SELECT(STItemUseSelectInfo{{2, 6}, {1, 3}}); },
     "08 67 | 02 06 00 | 02 01 03"},
    {"PickUp", "send_eSUB_CMD_DROP_PICK_UP", eSUB_CMD_DROP_PICK_UP,
     [](CQMSocket& s) { s.send_eSUB_CMD_DROP_PICK_UP(0x44, 0x2A05F200, 1); },
     "14 02 | 44 00 00 00 | 00 F2 05 2A 01 00 00 00"},
};

// With QM_FUZZ_SEED_DIR set, a golden body is written there as a seed of the
// packet-record fuzz target (the body number, then the fields).
void WriteFuzzSeed(const char* name, const Bytes& body) {
    const char* dir = std::getenv("QM_FUZZ_SEED_DIR");
    // The size is checked before the first two bytes, main and sub, are used for the lookup. A
    // shorter body, or one with no known row in the direction to the server, produces no seed.
    const STMessageBody* row = body.size() >= 2 ? MessageBodies::Find(body[0], body[1], eBodyDirection::ToServer) : nullptr;
    if (!dir || !row) return;
    // Opening a file does not create directories, so the directory named by the variable must
    // already exist.
    std::ofstream out(std::string(dir) + "/golden_" + name, std::ios::binary);
    // The number is stored low byte first, so 0x0102 is written as 02 01.
    const char number[2] = {static_cast<char>(row->number & 0xFF), static_cast<char>(row->number >> 8)};
    out.write(number, 2);
    // Main and sub are left out because the body number written before stands for them.
    out.write(reinterpret_cast<const char*>(body.data() + 2), static_cast<std::streamsize>(body.size() - 2));
}

// Each row gets a new fixture, with its own server, connection and session values, so no row
// depends on what another one sent.
class RequestGoldenTest : public ::testing::TestWithParam<GoldenRequest> {
protected:
    // The order matters: the server must be listening before its port can be handed to the socket,
    // and the session is filled in only once the connection is up. If one of these assertions
    // fails, the test body is skipped but TearDown still runs.
    void SetUp() override {
        CDebugLog::ClearAll();
        // The clock is fixed before the socket does anything, so no request can pick up the real
        // time.
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(kTick);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", server.GetPort(), 1536));
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        // The server having accepted the client does not yet mean that the socket has noticed, so
        // both ends are waited for.
        ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
        socket.SetAccountNumber(kAccount);
        socket.SetAccountOption(5);
        // The two halves go out as 01 00 00 A0 and 02 00 00 A0 in the server entry and character
        // list rows.
        socket.SetLoginSession(0xA0000001, 0xA0000002);
        // The last two values are the 42 00 00 02 11 27 00 00 in the EnterGameServer row.
        socket.SetServerEnterInfo(0, 0, 0x02000042, 0x00002711);
        STCharInfo selected;
        selected.objectId = kSelected;
        socket.SetSelectedCharacter(selected);
    }
    // The client is closed before the server stops. The manual clock is global, so it is switched
    // off again for the tests that run afterwards.
    void TearDown() override {
        socket.Shutdown(0);
        server.Stop();
        Win32Clock::SetManual(false);
    }

    // Declared before the socket and therefore destroyed after it.
    qmloop::LoopbackServer server;
    CQMSocket socket;
};

TEST_P(RequestGoldenTest, SendsTheseBytes) {
    const GoldenRequest& c = GetParam();
    c.call(socket);
    // A frame signal after the call shows what the call sent before it.
    socket.SendFrameSignal();
    // A row with a body expects its request and the signal, and a row without one expects the
    // signal alone. Waiting for the signal lets a test prove that nothing was sent without having
    // to sit out a timeout.
    const std::size_t expected = c.body ? 2 : 1;
    ASSERT_TRUE(server.WaitForFrames(expected, 5000));
    const auto frames = server.GetFrames();
    // Fatal on purpose, since the lines below index into the list. A request that should not have
    // been sent fails either here or at the last check, where it would stand in the signal's
    // place.
    ASSERT_EQ(frames.size(), expected);
    if (c.body) {
        EXPECT_EQ(ToHex(frames[0].body), ToHex(Hex(c.body)));
        EXPECT_EQ(frames[0].header.byFlag, XPacket::kFlagSent);
        // Runs even if the comparisons above failed, because those do not end the test. The seed
        // holds the bytes received, not the ones expected.
        WriteFuzzSeed(c.name, frames[0].body);
    }
    // The signal must come last, which also shows that the request did not overtake or follow it.
    EXPECT_EQ(frames.back().body, Hex("04 19"));
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestGoldenTest, ::testing::ValuesIn(kGoldenRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's builders are exactly the catalogue's for the table's commands,
// and each is declared by the request lists.
TEST(RequestGoldenTable, BuildersAreExactlyTheCataloguesForItsCommands) {
    // Works on the table alone and needs no server or socket, so it is a plain test without the
    // fixture.
    ExpectBuildersAreTheCataloguesForTheirCommands(kGoldenRequests);
}

}  // namespace

// Defined outside the unnamed namespace so that the test of all golden tables together can call
// it. The table holds std::function objects and is built at program start, so this must not be
// called from another file's static initialisation.
std::vector<nettest::BuilderUse> nettest::GoldenRequestBuilders() { return BuildersOf(kGoldenRequests); }
