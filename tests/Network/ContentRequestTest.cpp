// The content requests: a golden table that calls each builder of the world,
// maze, restart, mail, quest, mission, title, friend, shop, trade, party,
// chat, option, item, socket, crafting, league, character, gesture, force,
// dungeon-mode, tower, event, market, ranking and social-item groups on a
// socket connected to the loopback server and names every byte the server
// receives (or that nothing arrives) together with the log line and its
// level; then sequences of calls (cool-downs, refusals, the flags the world
// and maze requests move, the social-item gate, the packet lock).
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "BuilderTableCheck.h"
#include "ContentRequestFixture.h"
#include "LoopbackServer.h"
#include "Manager/CEntryStatusHolder.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Commands/CommandTable.h"
#include "Network/Records/ChatRecords.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/LeagueManagementRecords.h"
#include "Network/Records/ShopRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/LoginRecords.h"
#include "Network/Records/MailRecords.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ShopRecords.h"
#include "Network/Requests/ShopRequestBodies.h"
#include "NetworkTestUtil.h"
#include "Scene/GameWorldManager.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "System/NetworkServicesSetup.h"
#include "TransportFixture.h"
#include "Win32/Time.h"

namespace {

using namespace nettest;

// Each byte comes out as "00 " with its trailing space, so the result can be put straight in front
// of more hex text: Zeros(4) gives "00 00 00 00 ". The argument counts bytes, not characters,
// which lets a row state a field's width directly. Zeros(0) gives empty text.
std::string Zeros(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += "00 ";
    return out;
}

// The piece must bring its own trailing space, since nothing is put between the copies. The
// longest notice uses Repeat("78 00 ", 801): 801 units of two bytes make 1602 bytes, which is the
// 0x0642 its row writes in front as "42 06".
std::string Repeat(const std::string& bytes, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += bytes;
    return out;
}

// The world-entry record: destination, flag, target, key and list as hex.
std::string WorldEnter(const std::string& destination, const std::string& flag, const std::string& target,
                       const std::string& key = Zeros(8), const std::string& list = "00") {
    // With the default key and list the record is 73 bytes: 72 fixed ones and the list's count
    // byte. The destination comes without a trailing space because the next piece begins with one,
    // while flag, target and key must end in a space. A list is a count byte and 16-bit values, so
    // {7, 8} is "02 07 00 08 00". Callers may give other text only at the same widths, four bytes
    // for flag and target and eight for the key, or every later field shifts.
    return Zeros(13) + destination + " 00 00 " + flag + target + key + "FF FF " + Zeros(8) + Zeros(16) + Zeros(1) +
           Zeros(12) + list;
}

// A record's bytes as its encoder writes them (for records whose every byte
// other rows already name).
template <class R>
std::string RecordHex(const R& record) {
    // The command numbers given here do not show up in the result: a row writes its own main and
    // sub in front, as in "18 27 | " + RecordHex(...). Rows that use this check that the builder
    // passes the record on unchanged behind the right command, while the layout of the record
    // itself is taken from the same encoder.
    XPacket packet(1, 1);
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns a string. After a failed encode the function goes on and
    // returns whatever bytes the packet holds.
    EXPECT_TRUE(Wire::WriteRecord(packet, record));
    return ToHex(Fields(packet));
}

// Entries are numbered so that a dropped, doubled or moved one shows in the bytes: entry i has the
// id 0x100 + i and the byte i. Cart(2) holds {0x100, 0} and {0x101, 1}. Cart(0) is used too, for
// the gift that is logged but not sent, and Cart(12) for the purchase that is cut to ten.
STCashCart Cart(std::size_t entries) {
    STCashCart cart;
    for (std::size_t i = 0; i < entries; ++i)
        cart.entries.push_back({static_cast<std::uint32_t>(0x100 + i), static_cast<std::uint8_t>(i)});
    // A value different from zero, placed behind the entries on the wire. In the row with twelve
    // entries it shows that the flag still follows directly after the tenth entry when the list is
    // cut.
    cart.flag = 7;
    return cart;
}
// Builds by hand what Cart(entries) should look like when the builder sends the first sent entries
// of it. CartHex(2, 2) is "02 00 00 00 00 01 00 00 00 01 01 00 00 01 07": the count, two entries
// of five bytes, the flag. It does not go through the encoder, so the cart rows check the layout
// as well as the cut.
std::string CartHex(std::size_t entries, std::size_t sent) {
    char buf[48];
    // The count is four bytes with the low byte first, and the three upper bytes are fixed zeros
    // in the format. That holds for counts up to 255; a larger one would print three digits and
    // break the byte pairs.
    std::snprintf(buf, sizeof(buf), "%02zX 00 00 00 ", sent);
    std::string out = buf;
    // Bounded by both numbers, so no entry is written that the cart does not have. The count in
    // front is still the one the caller named, so a row should not ask for more sent entries than
    // it put into the cart.
    for (std::size_t i = 0; i < sent && i < entries; ++i) {
        // The id 0x100 + i has the low byte i and then "01 00 00", and the entry's own byte i
        // follows. Entry 9, the last one sent of twelve, reads "09 01 00 00 09".
        std::snprintf(buf, sizeof(buf), "%02zX 01 00 00 %02zX ", i, i);
        out += buf;
    }
    // The flag closes the record and has no trailing space, because the rows that use this text
    // end here.
    return out + "07";
}

// Names on both sides of the length limits: 20 units pass the party and force invites and 21 do
// not, while the friend invite still takes 21 and refuses 22. They must stay above the request
// table, since objects at namespace scope in one source file are initialised in order and the
// table builds expected bytes from them.
const std::wstring k20(20, L'n');
const std::wstring k21(21, L'n');
const std::wstring k22(22, L'n');

// The kind sits in the low byte and the slot in the upper 16 bits, with bits 8 to 15 zero:
// Packed(2, 10) is 0x000A0002. On the wire the rows expect three bytes, "02 0A 00", the kind and
// then the slot with its low byte first. The slot is widened before the shift, because a 16-bit
// value would be promoted to a signed int and a slot from 0x8000 up would shift into its sign bit.
std::uint32_t Packed(std::uint8_t kind, std::uint16_t slot) { return kind | (static_cast<std::uint32_t>(slot) << 16); }

// Only the text varies between the chat rows. The fixed numbers come back in the bytes as "01 02
// 03" and the eight-byte "10 00 00 00 00 00 00 00". The text is taken by value and moved on, so a
// caller can pass a temporary of 63 or 64 units, the two sides of the limit for a link.
STChatLinkInfo Link(std::wstring text) { return STChatLinkInfo{1, 2, 3, 0x10, std::move(text)}; }

// The row calls this twice, once for the builder's argument and once for the expected bytes, so it
// must give the same turn each time. The values differ from each other as far as they are set,
// which makes a swapped field visible; what is not named here stays at the record's defaults.
STCardTurn CardTurn() {
    STCardTurn turn;
    turn.turnValue = 1;
    turn.cardValue = 2;
    turn.cardIndex = 3;
    turn.turnFlag = 4;
    turn.turnPlayer = 5;
    turn.playerA.playerValue = 6;
    turn.playerA.cardMarks[0] = 7;
    turn.playerB.winFlag = 1;
    return turn;
}

// Marks only the first and the last byte of the block, so the expected body is "01 ", 62 zero
// bytes and "09". A block that is shifted, shortened or padded would lose one of the marks. Both
// option requests and the packet-lock test share it.
STOptionBlock Options() {
    STOptionBlock block;
    block.bytes[0] = 1;
    block.bytes[63] = 9;
    return block;
}

// A text field as it stands on the wire: a 16-bit length in bytes, then two bytes per unit, low
// byte first, and no terminator. "ab" is two units, so the length is 4. The trailing space lets
// rows join it to the next field. Like the names above, it has to be defined before the table that
// is built from it.
const std::string kAb = "04 00 61 00 62 00 ";
const std::string kHi = "04 00 68 00 69 00 ";
// The fields shared by the requests about a single mail: the four-byte number 0x31 and the
// eight-byte mail id with its low byte first. There is no trailing space, so a row that goes on
// adds its own, as the delete with a flag does with " | 01".
const std::string kMail = "31 00 00 00 | 08 07 06 05 04 03 02 01";
// Eight different bytes, so that a mail id cut to 32 bits or sent in the wrong order cannot pass
// for the right one. It has to match the second part of the text above: 0x01 is the highest byte
// and therefore the last one on the wire.
constexpr std::uint64_t kMailId = 0x0102030405060708ull;

// Each row is called twice on one connection, so its lambda must be repeatable and make anew
// whatever the builder uses up. Bodies begin with main and sub in hex, and numbers follow with the
// low byte first. An empty body means that no frame arrives, and a null log that no request line
// is written; the two are independent, since an empty gift cart is logged but not sent. The level
// is 2 unless a row names one. Neighbouring fields get different values where possible, so that a
// swap shows.
const ContentRequest kContentRequests[] = {
    // ---- world (main 4)
    {"WorldEnter", "SendWorldEnterRequest", eSUB_CMD_WORLD_ENTER_REQ,
     [](CQMSocket& s) { s.SendWorldEnterRequest(21112, 1, 0x44); },
     "04 01 | " + WorldEnter("78 52", "01 00 00 00 ", "44 00 00 00 "), nullptr},
    {"DistrictTransport", "send_eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ", eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ(3, 0x10, 2, 0x55); },
     "04 40 | " + WorldEnter("03 00", "00 00 00 00 ", "10 00 00 00 ") + "| 55 00 00 00 | 02 00 | 00 00 00 00",
     "eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ"},
    {"TransportTake", "SendTransportTake", eSUB_CMD_MOVE_TRANSPORT_TAKE,
     [](CQMSocket& s) { s.SendTransportTake(0x55, 11, 0x300020); },
     "05 16 | 55 00 00 00 | 0B 00 | 20 00 30 00 | 00 00 00 00", "SendTransportTake 85 11"},
    {"MazeCreate", "send_eSUB_CMD_MAZE_CREATE_REQ", eSUB_CMD_MAZE_CREATE_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_CREATE_REQ(kMaze, 2, 0x1122, {7, 8}); },
     "04 41 | " + WorldEnter("4F 75", "00 00 00 00 ", "02 00 00 00 ", "22 11 00 00 00 00 00 00 ", "02 07 00 08 00"),
     "send_eSUB_CMD_MAZE_CREATE_REQ : 30031, 2"},
    {"LoadingDone", "SendWorldLoadingDone", eSUB_CMD_WORLD_LOADING_DONE,
     [](CQMSocket& s) { s.SendWorldLoadingDone(); }, "04 06", nullptr},
    {"Warp", "SendWorldWarp", eSUB_CMD_WORLD_WARP_REQ, [](CQMSocket& s) { s.SendWorldWarp(1, 2, 3); },
     "04 07 | 01 00 00 00 | 02 00 00 00 | 03 00 00 00", nullptr},
    {"GateCarriesTheCurrentMaze", "SendGateEnter", eSUB_CMD_WORLD_GATE_ENTER_REQ,
     [](CQMSocket& s) { s.SendGateEnter(0x44); }, "04 0B | 4F 75 00 00 | 44 00 00 00", nullptr},
    {"WarpMaze", "SendWorldWarpMaze", eSUB_CMD_WORLD_WARP_MAZE_REQ, [](CQMSocket& s) { s.SendWorldWarpMaze(); },
     "04 0D", nullptr},
    {"ObjectInfo", "SendObjectInfoRequest", eSUB_CMD_WORLD_OBJECT_INFO_REQ,
     [](CQMSocket& s) { s.SendObjectInfoRequest(0x99); }, "04 31 | 99 00 00 00", nullptr},
    {"Escape", "SendWorldEscape", eSUB_CMD_WORLD_ESCAPE, [](CQMSocket& s) { s.SendWorldEscape(); }, "04 33",
     nullptr},
    {"TutorialSkip", "SendTutorialSkip", eSUB_CMD_WORLD_TUTORIAL_SKIP, [](CQMSocket& s) { s.SendTutorialSkip(); },
     "04 61 | 4F 75 00 00", nullptr},
    // ---- maze and events (main 17)
    {"CompleteMaze", "send_eSUB_CMD_COMPLETE_MAZE_REQ", eSUB_CMD_COMPLETE_MAZE_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_COMPLETE_MAZE_REQ(); }, "11 22", "send_eSUB_CMD_COMPLETE_MAZE_REQ"},
    {"ExitMazeLeavesItsFirstFieldsZero", "send_eSUB_CMD_EXIT_MAZE_REQ", eSUB_CMD_EXIT_MAZE_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXIT_MAZE_REQ(1, 2, 3, 9); },
     "11 23 | " + Zeros(12) + "| 01 00 00 00 | 02 00 00 00 | 03 00 00 00 | 09", "eSUB_CMD_EXIT_MAZE_REQ"},
    {"CompleteMazeStartGame", "send_eSUB_CMD_COMPLETE_MAZE_START_GAME", eSUB_CMD_COMPLETE_MAZE_START_GAME,
     [](CQMSocket& s) { s.send_eSUB_CMD_COMPLETE_MAZE_START_GAME(); }, "11 25",
     "send_eSUB_CMD_COMPLETE_MAZE_START_GAME"},
    {"EventSpawnBox", "send_eSUB_CMD_EVENT_SPAWN_BOX", eSUB_CMD_EVENT_SPAWN_BOX,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_SPAWN_BOX(7); }, "11 31 | 07 00 00 00",
     "send_eSUB_CMD_EVENT_SPAWN_BOX 7", 1},
    {"SceneDirectingWithoutAPlayerSendsMinusOne", "send_eSUB_CMD_EVENT_SCENE_DIRECTING",
     eSUB_CMD_EVENT_SCENE_DIRECTING, [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_SCENE_DIRECTING(7); },
     "11 33 | 07 00 00 00 | FF FF FF FF", "send_eSUB_CMD_EVENT_SCENE_DIRECTING 7", 1},
    {"SceneDirectingWithThePlayer", "send_eSUB_CMD_EVENT_SCENE_DIRECTING", eSUB_CMD_EVENT_SCENE_DIRECTING,
     [](CQMSocket& s) {
         // The player object lives only inside this call, so each of the row's two calls makes its
         // own. With it the second field is the player's id, 0x1234 as "34 12 00 00", where the
         // row above without a player expects "FF FF FF FF".
         qmtest::ScopedLocalPlayer me;
         me->SetID(0x1234);
         s.send_eSUB_CMD_EVENT_SCENE_DIRECTING(7);
     },
     "11 33 | 07 00 00 00 | 34 12 00 00", "send_eSUB_CMD_EVENT_SCENE_DIRECTING 7", 1},
    {"CheckEventSpawnBox", "send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ", eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ(7); }, "11 35 | 07 00 00 00",
     "send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ"},
    {"PartyEntryAnswer", "send_eSUB_CMD_MAZE_ENTER_PARTY_RES", eSUB_CMD_MAZE_ENTER_PARTY_RES,
     [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_ENTER_PARTY_RES(5, 1); }, "11 48 | 05 00 00 00 | 01 | 00",
     "send_eSUB_CMD_MAZE_ENTER_PARTY_RES"},
    {"CheckEventSpawnBoxWithFlag", "send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ_Sub76",
     eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ_Sub76,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ_Sub76(9, 1); }, "11 4C | 09 00 00 00 | 01",
     "send_eSUB_CMD_CHECK_EVENT_SPAWN_BOX_REQ"},
    {"OperationEnd", "send_eSUB_CMD_OPERATION_END_REQ", eSUB_CMD_OPERATION_END_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_OPERATION_END_REQ(3); }, "11 62 | 03 00 00 00",
     "send_eSUB_CMD_OPERATION_END_REQ"},
    {"QuestMoveCheck", "send_eSUB_CMD_QUEST_MOVE_CHECK_REQ", eSUB_CMD_QUEST_MOVE_CHECK_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_QUEST_MOVE_CHECK_REQ(4); }, "11 65 | 04 00 00 00",
     "send_eSUB_CMD_QUEST_MOVE_CHECK_REQ"},
    {"MonsterClientSpawn", "send_eSUB_CMD_MONSTER_CLIENT_SPAWN", eSUB_CMD_MONSTER_CLIENT_SPAWN,
     [](CQMSocket& s) { s.send_eSUB_CMD_MONSTER_CLIENT_SPAWN(1.0f, 2.0f, -1.0f, 90.0f, 6, 0x10); },
     "11 71 | 00 00 80 3F | 00 00 00 40 | 00 00 80 BF | 00 00 B4 42 | 06 00 00 00 | 10 00 00 00",
     "send_eSUB_CMD_MONSTER_CLIENT_SPAWN"},
    {"InteractionClick", "send_eSUB_CMD_MAZE_INTERACTION_CLICK_REQ", eSUB_CMD_MAZE_INTERACTION_CLICK_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_INTERACTION_CLICK_REQ(5); }, "11 77 | 05 00 00 00",
     "eSUB_CMD_MAZE_INTERACTION_CLICK_REQ"},
    {"InteractionMotion", "send_eSUB_CMD_MAZE_INTERACTION_MOTION", eSUB_CMD_MAZE_INTERACTION_MOTION,
     [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_INTERACTION_MOTION(1, 5); }, "11 79 | 01 | 05 00 00 00",
     "eSUB_CMD_MAZE_INTERACTION_MOTION"},
    {"SwitchNpcClick", "send_eSUB_CMD_MAZE_SWITCH_NPC_CLICK_REQ", eSUB_CMD_MAZE_SWITCH_NPC_CLICK_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_SWITCH_NPC_CLICK_REQ(5); }, "11 7C | 05 00 00 00",
     "send_eSUB_CMD_MAZE_SWITCH_NPC_CLICK_REQ"},
    {"ScriptBox", "send_eSUB_CMD_MAZE_LUA_FUNCTION_REQ", eSUB_CMD_MAZE_LUA_FUNCTION_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_LUA_FUNCTION_REQ(2, 3); }, "11 7E | 02 00 00 00 | 03 00 00 00",
     "send_eSUB_CMD_MAZE_LUA_FUNCTION_REQ"},
    // ---- restart (main 52)
    {"RestartUpdateWithFlag5SendsOne", "send_eSUB_CMD_RESTART_UPDATE", eSUB_CMD_RESTART_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_RESTART_UPDATE(3, 5); }, "34 01 | 03 00 00 00 | 01 00 00 00",
     "send_eSUB_CMD_RESTART_UPDATE : 3[true]"},
    {"RestartUpdateOff", "send_eSUB_CMD_RESTART_UPDATE", eSUB_CMD_RESTART_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_RESTART_UPDATE(3, 0); }, "34 01 | 03 00 00 00 | 00 00 00 00",
     "send_eSUB_CMD_RESTART_UPDATE : 3[false]"},
    {"RestartStart", "send_eSUB_CMD_RESTART_START", eSUB_CMD_RESTART_START,
     [](CQMSocket& s) { s.send_eSUB_CMD_RESTART_START(3); }, "34 02 | 03 00 00 00", "send_eSUB_CMD_RESTART_START : 3"},
    // ---- mail (main 32)
    {"SendListWithoutPostBoxSendsZero", "send_eSUB_CMD_POST_SEND_LIST", eSUB_CMD_POST_SEND_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_SEND_LIST(0); }, "20 01 | 00 00 00 00", "send_eSUB_CMD_POST_SEND_LIST"},
    {"RecvList", "send_eSUB_CMD_POST_RECV_LIST", eSUB_CMD_POST_RECV_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_RECV_LIST(0x31); }, "20 02 | 31 00 00 00",
     "send_eSUB_CMD_POST_RECV_LIST"},
    {"SaveList", "send_eSUB_CMD_POST_SAVE_LIST", eSUB_CMD_POST_SAVE_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_SAVE_LIST(0x31); }, "20 13 | 31 00 00 00",
     "send_eSUB_CMD_POST_SAVE_LIST"},
    {"AccountList", "send_eSUB_CMD_POST_ACCOUNT_LIST", eSUB_CMD_POST_ACCOUNT_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_ACCOUNT_LIST(0x31); }, "20 14 | 31 00 00 00",
     "send_eSUB_CMD_POST_ACCOUNT_LIST"},
    {"Read", "send_eSUB_CMD_POST_READ", eSUB_CMD_POST_READ,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_READ(0x31, kMailId); }, "20 04 | " + kMail, "send_eSUB_CMD_POST_READ"},
    {"AccountRead", "send_eSUB_CMD_POST_ACCOUNT_READ", eSUB_CMD_POST_ACCOUNT_READ,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_ACCOUNT_READ(0x31, kMailId); }, "20 16 | " + kMail,
     "send_eSUB_CMD_POST_ACCOUNT_READ"},
    {"Send", "send_eSUB_CMD_POST_SEND", eSUB_CMD_POST_SEND,
     [](CQMSocket& s) {
         // Only receiver, title and money are set. The rest of the expected body is what an
         // untouched request gives: two zero bytes behind the title and, after the eight-byte
         // money, five groups of five bytes. A changed default in the request record would
         // therefore show up in this row.
         STMailSendRequest mail;
         mail.receiverName = L"ab";
         mail.title = L"hi";
         mail.money = 5;
         s.send_eSUB_CMD_POST_SEND(0, mail);
     },
     "20 03 | 00 00 00 00 | " + kAb + kHi + "00 00 | 05 00 00 00 00 00 00 00 | " +
         "13 00 00 00 00 13 00 00 00 00 13 00 00 00 00 13 00 00 00 00 13 00 00 00 00",
     "send_eSUB_CMD_POST_SEND"},
    {"SendWithATitleOver40IsNotSent", "send_eSUB_CMD_POST_SEND", eSUB_CMD_POST_SEND,
     [](CQMSocket& s) {
         // The receiver is a good one, so the title alone is the reason for the refusal. It is one
         // unit over the limit in the row's name, and the whole mail is held back; it is not sent
         // with a shortened title.
         STMailSendRequest mail;
         mail.receiverName = L"ab";
         mail.title = std::wstring(41, L't');
         s.send_eSUB_CMD_POST_SEND(0, mail);
     },
     "", nullptr},
    {"Receipt", "send_eSUB_CMD_POST_RECEIPT", eSUB_CMD_POST_RECEIPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_RECEIPT(0x31, kMailId); }, "20 05 | " + kMail,
     "send_eSUB_CMD_POST_RECEIPT"},
    {"AccountReceipt", "send_eSUB_CMD_POST_ACCOUNT_RECEIPT", eSUB_CMD_POST_ACCOUNT_RECEIPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_ACCOUNT_RECEIPT(0x31, kMailId); }, "20 17 | " + kMail,
     "send_eSUB_CMD_POST_ACCOUNT_RECEIPT"},
    {"Sendback", "send_eSUB_CMD_POST_SENDBACK", eSUB_CMD_POST_SENDBACK,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_SENDBACK(0x31, kMailId); }, "20 08 | " + kMail,
     "send_eSUB_CMD_POST_SENDBACK"},
    {"SendDel", "send_eSUB_CMD_POST_SEND_DEL", eSUB_CMD_POST_SEND_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_SEND_DEL(0x31, kMailId); }, "20 06 | " + kMail,
     "send_eSUB_CMD_POST_SEND_DEL"},
    {"KeptMailDeleteIsRecvDelWithFlag1", "send_eSUB_CMD_POST_RECV_DEL", eSUB_CMD_POST_RECV_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_RECV_DEL(0x31, kMailId, 1); }, "20 07 | " + kMail + " | 01",
     "send_eSUB_CMD_POST_RECV_DEL"},
    {"AccountDelLogsNothing", "send_eSUB_CMD_POST_ACCOUNT_DEL", eSUB_CMD_POST_ACCOUNT_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_ACCOUNT_DEL(0x31, kMailId); }, "20 18 | " + kMail, nullptr},
    {"Save", "send_eSUB_CMD_POST_SAVE", eSUB_CMD_POST_SAVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_SAVE(0x31, kMailId); }, "20 12 | " + kMail, "send_eSUB_CMD_POST_SAVE"},
    {"DeleteAll", "send_eSUB_CMD_POST_DELETE_ALL", eSUB_CMD_POST_DELETE_ALL,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_DELETE_ALL(2); }, "20 19 | 02", nullptr},
    {"ListRefreshIsOneByte", "send_eSUB_CMD_POST_LIST_REFRESH", eSUB_CMD_POST_LIST_REFRESH,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_LIST_REFRESH(3); }, "20 21 | 03", "send_eSUB_CMD_POST_LIST_REFRESH -[3]"},
    {"ReceiptAll", "send_eSUB_CMD_POST_RECEIPT_ALL", eSUB_CMD_POST_RECEIPT_ALL,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_RECEIPT_ALL(STMailReceiptAllRequest{kMailId, 1}); },
     "20 20 | 08 07 06 05 04 03 02 01 | 01", "send_eSUB_CMD_POST_RECEIPT_ALL"},
    {"PostInfo", "SendPostInfoRequest", eSUB_CMD_POST_INFO, [](CQMSocket& s) { s.SendPostInfoRequest(); }, "20 10",
     nullptr},
    // ---- quests and missions (level 1)
    {"QuestAccept", "send_eSUB_CMD_QUEST_ACCEPT", eSUB_CMD_QUEST_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_QUEST_ACCEPT(101); }, "15 03 | 65 00 00 00",
     "send_eSUB_CMD_QUEST_ACCEPT : 101", 1},
    {"QuestEpisodeComplete", "send_eSUB_CMD_QUEST_EPISODE_COMPLETE", eSUB_CMD_QUEST_EPISODE_COMPLETE,
     [](CQMSocket& s) { s.send_eSUB_CMD_QUEST_EPISODE_COMPLETE(101, 2); }, "15 05 | 65 00 00 00 | 02 00 00 00",
     "send_eSUB_CMD_QUEST_EPISODE_COMPLETE : 101", 1},
    {"QuestGiveUp", "send_eSUB_CMD_QUEST_GIVE_UP", eSUB_CMD_QUEST_GIVE_UP,
     [](CQMSocket& s) { s.send_eSUB_CMD_QUEST_GIVE_UP(101); }, "15 06 | 65 00 00 00",
     "send_eSUB_CMD_QUEST_GIVE_UP : 101", 1},
    {"QuestEventUpdate", "send_eSUB_CMD_QUEST_EVENT_UPDATE", eSUB_CMD_QUEST_EVENT_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_QUEST_EVENT_UPDATE(101, 2, 3, 4); },
     "15 08 | 65 00 00 00 | 02 00 00 00 | 03 00 00 00 04 00 00 00", "send_eSUB_CMD_QUEST_EVENT_UPDATE : 101 2", 1},
    {"QuestHelperFlagFirst", "send_eSUB_CMD_QUEST_HELPER", eSUB_CMD_QUEST_HELPER,
     [](CQMSocket& s) { s.send_eSUB_CMD_QUEST_HELPER(101, 1); }, "15 09 | 01 | 65 00 00 00",
     "send_eSUB_CMD_QUEST_HELPER : 101 1", 1},
    {"QuestFail", "send_eSUB_CMD_QUEST_FAIL", eSUB_CMD_QUEST_FAIL,
     [](CQMSocket& s) { s.send_eSUB_CMD_QUEST_FAIL(101); }, "15 11 | 65 00 00 00", "send_eSUB_CMD_QUEST_FAIL : 101",
     1},
    {"DailyMissionAccept", "send_eSUB_CMD_DAILY_MISSION_ACCEPT", eSUB_CMD_DAILY_MISSION_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_DAILY_MISSION_ACCEPT(7); }, "24 02 | 07 00 00 00",
     "send_eSUB_CMD_DAILY_MISSION_ACCEPT : 7", 1},
    {"DailyMissionHelper", "send_eSUB_CMD_DAILY_MISSION_HELPER", eSUB_CMD_DAILY_MISSION_HELPER,
     [](CQMSocket& s) { s.send_eSUB_CMD_DAILY_MISSION_HELPER(7, 1); }, "24 04 | 07 00 00 00 | 01",
     "send_eSUB_CMD_DAILY_MISSION_HELPER : 7 1", 1},
    {"WeeklyRewardMissionIs16Bits", "send_eSUB_CMD_WEEKLY_MISSION_REWARD", eSUB_CMD_WEEKLY_MISSION_REWARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_WEEKLY_MISSION_REWARD(3, 9); }, "32 03 | 03 00 | 09 00 00 00",
     "send_eSUB_CMD_WEEKLY_MISSION_REWARD : 3 9", 1},
    {"WeeklyRewardWeek", "send_eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK", eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK,
     [](CQMSocket& s) { s.send_eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK(2); }, "32 04 | 02",
     "send_eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK : 2", 1},
    // ---- titles and share points (main 3)
    {"LoadTitle", "send_eSUB_CMD_CHARACTER_LOAD_TITLE", eSUB_CMD_CHARACTER_LOAD_TITLE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_LOAD_TITLE(); }, "03 23", "send_eSUB_CMD_CHARACTER_LOAD_TITLE"},
    {"UpdateTitle", "send_eSUB_CMD_CHARACTER_UPDATE_TITLE", eSUB_CMD_CHARACTER_UPDATE_TITLE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_UPDATE_TITLE(1, 2, 3, 4); },
     "03 25 | 01 00 00 00 | 02 00 00 00 | 03 00 00 00 | 04 00 00 00", "send_eSUB_CMD_CHARACTER_UPDATE_TITLE"},
    {"FavoriteTitle", "send_eSUB_CMD_CHARACTER_FAVORITE_TITLE", eSUB_CMD_CHARACTER_FAVORITE_TITLE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_FAVORITE_TITLE(1, 2, 1); }, "03 2A | 01 00 00 00 | 02 00 00 00 | 01",
     "send_eSUB_CMD_CHARACTER_FAVORITE_TITLE"},
    {"SharePointReward", "send_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT", eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT(1, 2); }, "03 63 | 01 00 00 00 | 02 00 00 00",
     "send_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT"},
    // ---- friends (main 25)
    {"FriendInvite", "send_eSUB_CMD_FRIEND_INVITE", eSUB_CMD_FRIEND_INVITE,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_INVITE(L"ab"); }, "19 11 | " + kAb, "send_eSUB_CMD_FRIEND_INVITE"},
    {"FriendInviteWithoutNameIsNotSentNorLogged", "send_eSUB_CMD_FRIEND_INVITE", eSUB_CMD_FRIEND_INVITE,
     [](CQMSocket& s) {
         // A null name and an empty one are both tried in one row. As the row is run twice that
         // makes four calls, and not one frame may arrive from them; a check for only one of the
         // two forms would fail here.
         s.send_eSUB_CMD_FRIEND_INVITE(nullptr);
         s.send_eSUB_CMD_FRIEND_INVITE(L"");
     },
     "", nullptr},
    {"FriendInviteOf21IsSent", "send_eSUB_CMD_FRIEND_INVITE", eSUB_CMD_FRIEND_INVITE,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_INVITE(k21.c_str()); }, "19 11 | " + ToHex(TextField(k21)),
     "send_eSUB_CMD_FRIEND_INVITE"},
    {"FriendInviteOf22IsRefused", "send_eSUB_CMD_FRIEND_INVITE", eSUB_CMD_FRIEND_INVITE,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_INVITE(k22.c_str()); }, "", nullptr},
    {"FriendInviteAccept", "send_eSUB_CMD_FRIEND_INVITE_ACCEPT", eSUB_CMD_FRIEND_INVITE_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_INVITE_ACCEPT(1, 2, L"ab", 1); },
     "19 13 | 01 00 00 00 | 02 00 00 00 | " + kAb + "| 01", "send_eSUB_CMD_FRIEND_INVITE_ACCEPT"},
    {"FriendInviteAcceptNameOf21IsRefused", "send_eSUB_CMD_FRIEND_INVITE_ACCEPT", eSUB_CMD_FRIEND_INVITE_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_INVITE_ACCEPT(1, 2, k21.c_str(), 1); }, "", nullptr},
    {"FriendInviteAcceptWithoutName", "send_eSUB_CMD_FRIEND_INVITE_ACCEPT", eSUB_CMD_FRIEND_INVITE_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_INVITE_ACCEPT(1, 2, nullptr, 1); }, "", nullptr},
    {"FriendDelete", "send_eSUB_CMD_FRIEND_DELETE", eSUB_CMD_FRIEND_DELETE,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_DELETE(5); }, "19 15 | 05 00 00 00 | 00", "send_eSUB_CMD_FRIEND_DELETE"},
    {"BlockAdd", "send_eSUB_CMD_FRIEND_BLOCK_ADD", eSUB_CMD_FRIEND_BLOCK_ADD,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_BLOCK_ADD(L"ab"); }, "19 21 | " + kAb,
     "send_eSUB_CMD_FRIEND_BLOCK_ADD"},
    {"BlockAddWithoutName", "send_eSUB_CMD_FRIEND_BLOCK_ADD", eSUB_CMD_FRIEND_BLOCK_ADD,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_BLOCK_ADD(L""); }, "", nullptr},
    {"BlockDel", "send_eSUB_CMD_FRIEND_BLOCK_DEL", eSUB_CMD_FRIEND_BLOCK_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_BLOCK_DEL(L"ab"); }, "19 22 | " + kAb,
     "send_eSUB_CMD_FRIEND_BLOCK_DEL"},
    {"BlockDelOf22IsRefused", "send_eSUB_CMD_FRIEND_BLOCK_DEL", eSUB_CMD_FRIEND_BLOCK_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_BLOCK_DEL(k22.c_str()); }, "", nullptr},
    {"FriendInfo", "send_eSUB_CMD_FRIEND_INFO", eSUB_CMD_FRIEND_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_INFO(5); }, "19 32 | 05 00 00 00", "send_eSUB_CMD_FRIEND_INFO"},
    {"RecommendList", "send_eSUB_CMD_FRIEND_RECOMMAND_LIST", eSUB_CMD_FRIEND_RECOMMAND_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_RECOMMAND_LIST(); }, "19 51", "send_eSUB_CMD_FRIEND_RECOMMAND_LIST"},
    // ---- shops (main 9)
    {"ShopBuy", "send_eSUB_CMD_SHOP_BUY", eSUB_CMD_SHOP_BUY,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_BUY(1, 2, 3, 4); }, "09 01 | 01 00 00 00 | 02 00 00 00 | 03 00 | 04",
     "eSUB_CMD_SHOP_BUY"},
    {"ShopSell", "send_eSUB_CMD_SHOP_SELL", eSUB_CMD_SHOP_SELL,
     [](CQMSocket& s) {
         // Built inside the lambda because the builder empties the list it is given. A request
         // kept from the first call would send no position in the second one, and the two frames
         // would differ. The values come out as the four-byte 5, the byte 1, the count 1 and the
         // position "02 0A 00".
         STShopSellRequest sell{5, 1, {{2, 10}}};
         s.send_eSUB_CMD_SHOP_SELL(sell);
         // The builder takes the request by reference and uses up its positions, and the row keeps
         // that as part of the contract. Callers that still need the list after the sale must copy
         // it first.
         EXPECT_TRUE(sell.positions.empty());
     },
     "09 02 | 05 00 00 00 | 01 | 01 | 02 0A 00", "eSUB_CMD_SHOP_SELL"},
    {"RepurchaseList", "send_eSUB_CMD_SHOP_REPURCHASER_LIST", eSUB_CMD_SHOP_REPURCHASER_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_REPURCHASER_LIST(5); }, "09 03 | 05 00 00 00",
     "eSUB_CMD_SHOP_REPURCHASER_LIST"},
    {"Repurchase", "send_eSUB_CMD_SHOP_REPURCHASER", eSUB_CMD_SHOP_REPURCHASER,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_REPURCHASER(5, STItemInfo{}); },
     "09 04 | 05 00 00 00 | " + RecordHex(STItemInfo{}), "eSUB_CMD_SHOP_REPURCHASER"},
    {"CashLoad", "send_eSUB_CMD_SHOP_CASH_LOAD", eSUB_CMD_SHOP_CASH_LOAD,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_CASH_LOAD(); }, "09 20", "send_eSUB_CMD_SHOP_CASH_LOAD"},
    {"CashBuyOf12SendsTen", "send_eSUB_CMD_SHOP_CASH_BUY", eSUB_CMD_SHOP_CASH_BUY,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_CASH_BUY(Cart(12)); }, "09 21 | " + CartHex(12, 10),
     "send_eSUB_CMD_SHOP_CASH_BUY"},
    {"CashSet", "send_eSUB_CMD_SHOP_CASH_SET", eSUB_CMD_SHOP_CASH_SET,
     [](CQMSocket& s) {
         // The one product id set is number 19. The expected 76 zero bytes are the nineteen ids of
         // four bytes in front of it, so the row shows that all twenty places go out even when
         // most of them are empty, with no count ahead of them.
         STCashShopSet set;
         set.slot = 2;
         set.name = L"ab";
         set.productIds[19] = 9;
         s.send_eSUB_CMD_SHOP_CASH_SET(set);
     },
     "09 23 | 02 | " + kAb + Zeros(76) + "09 00 00 00", "send_eSUB_CMD_SHOP_CASH_SET"},
    {"CashGiftKeepsItsEmptyNarrowField", "send_eSUB_CMD_SHOP_CASH_GIFT", eSUB_CMD_SHOP_CASH_GIFT,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_CASH_GIFT(L"ab", Cart(2)); }, "09 25 | " + kAb + "00 00 | " + CartHex(2, 2),
     "send_eSUB_CMD_SHOP_CASH_GIFT"},
    {"CashGiftOfAnEmptyCartIsLoggedNotSent", "send_eSUB_CMD_SHOP_CASH_GIFT", eSUB_CMD_SHOP_CASH_GIFT,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_CASH_GIFT(L"ab", Cart(0)); }, "", "send_eSUB_CMD_SHOP_CASH_GIFT"},
    {"CashGiftToANameOf21IsRefused", "send_eSUB_CMD_SHOP_CASH_GIFT", eSUB_CMD_SHOP_CASH_GIFT,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_CASH_GIFT(k21.c_str(), Cart(1)); }, "",
     "send_eSUB_CMD_SHOP_CASH_GIFT"},
    // ---- trade and personal shops (main 10)
    {"TradeRequest", "send_eSUB_CMD_TRADE_REQ", eSUB_CMD_TRADE_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_REQ(L"ab"); }, "0A 01 | " + kAb, "eSUB_CMD_TRADE_REQ"},
    {"TradeAccept", "send_eSUB_CMD_TRADE_ACCEPT", eSUB_CMD_TRADE_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_ACCEPT(5, 1); }, "0A 02 | 05 00 00 00 | 01", "eSUB_CMD_TRADE_ACCEPT"},
    {"TradeUpdateItem", "send_eSUB_CMD_TRADE_UPDATE_ITEM", eSUB_CMD_TRADE_UPDATE_ITEM,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_UPDATE_ITEM(1, STItemPos{2, 10}); }, "0A 03 | 01 | 02 0A 00",
     "eSUB_CMD_TRADE_UPDATE_ITEM"},
    {"TradeUpdateMoneyLowFirst", "send_eSUB_CMD_TRADE_UPDATE_MONEY", eSUB_CMD_TRADE_UPDATE_MONEY,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_UPDATE_MONEY(0x2A05F200, 1); }, "0A 04 | 00 F2 05 2A | 01 00 00 00",
     "eSUB_CMD_TRADE_UPDATE_MONEY"},
    {"TradeCheck", "send_eSUB_CMD_TRADE_CHECK", eSUB_CMD_TRADE_CHECK,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_CHECK(1); }, "0A 05 | 01", "eSUB_CMD_TRADE_CHECK"},
    {"TradeConfirm", "send_eSUB_CMD_TRADE_CONFIRM", eSUB_CMD_TRADE_CONFIRM,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_CONFIRM(); }, "0A 06", "eSUB_CMD_TRADE_CONFIRM"},
    {"TradeCancel", "send_eSUB_CMD_TRADE_CANCEL", eSUB_CMD_TRADE_CANCEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_CANCEL(52402); }, "0A 08 | B2 CC 00 00", "eSUB_CMD_TRADE_CANCEL"},
    {"PrivateShopStart", "send_eSUB_CMD_PRIVATE_SHOP_START", eSUB_CMD_PRIVATE_SHOP_START,
     [](CQMSocket& s) {
         // A named list is needed because the builder takes the goods by a reference it may
         // change, so a temporary would not do. With nothing in the list the request is still sent
         // and ends in the count byte 00.
         std::vector<STPriceItem> goods;
         s.send_eSUB_CMD_PRIVATE_SHOP_START(STItemPos{2, 10}, L"ab", goods);
     },
     "0A 09 | 02 0A 00 | " + kAb + "| 00", "eSUB_CMD_PRIVATE_SHOP_START"},
    {"PrivateShopWithoutTitleReleasesTheList", "send_eSUB_CMD_PRIVATE_SHOP_START", eSUB_CMD_PRIVATE_SHOP_START,
     [](CQMSocket& s) {
         // The list holds two goods and the title is null. Nothing is sent, yet the list must come
         // back empty: it is used up on the refused path too, so a caller cannot simply try again
         // with the same vector.
         std::vector<STPriceItem> goods(2);
         s.send_eSUB_CMD_PRIVATE_SHOP_START(STItemPos{2, 10}, nullptr, goods);
         EXPECT_TRUE(goods.empty());
     },
     "", nullptr},
    {"PrivateShopItem", "send_eSUB_CMD_PRIVATE_SHOP_ITEM", eSUB_CMD_PRIVATE_SHOP_ITEM,
     [](CQMSocket& s) { s.send_eSUB_CMD_PRIVATE_SHOP_ITEM(STItemPos{2, 10}, 5, 1); },
     "0A 0A | 02 0A 00 | 05 00 00 00 | 01 00 00 00", "eSUB_CMD_PRIVATE_SHOP_ITEM"},
    {"PrivateShopState", "send_eSUB_CMD_PRIVATE_SHOP_STATE", eSUB_CMD_PRIVATE_SHOP_STATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_PRIVATE_SHOP_STATE(1); }, "0A 0B | 01", "eSUB_CMD_PRIVATE_SHOP_STATE"},
    {"PrivateShopSelect", "send_eSUB_CMD_PRIVATE_SHOP_SELECT", eSUB_CMD_PRIVATE_SHOP_SELECT,
     [](CQMSocket& s) { s.send_eSUB_CMD_PRIVATE_SHOP_SELECT(0x44); }, "0A 0E | 44 00 00 00",
     "eSUB_CMD_PRIVATE_SHOP_SELECT"},
    // ---- party (main 18)
    {"PartyInviteByNameSendsObjectIdZero", "send_eSUB_CMD_PARTY_INVITE", eSUB_CMD_PARTY_INVITE,
     [](CQMSocket& s) { EXPECT_EQ(s.send_eSUB_CMD_PARTY_INVITE(0, L"ab", 0), 2); },
     "12 01 | " + kAb + "00 00 | " + Zeros(16) + "| 00", "eSUB_CMD_PARTY_INVITE"},
    {"PartyInviteOf20IsSent", "send_eSUB_CMD_PARTY_INVITE", eSUB_CMD_PARTY_INVITE,
     [](CQMSocket& s) { EXPECT_EQ(s.send_eSUB_CMD_PARTY_INVITE(0x77, k20.c_str(), 0), 20); },
     "12 01 | " + ToHex(TextField(k20)) + " 00 00 | 77 00 00 00 " + Zeros(12) + "| 00", "eSUB_CMD_PARTY_INVITE"},
    {"PartyInviteOf21IsNotSentAndReturnsItsLength", "send_eSUB_CMD_PARTY_INVITE", eSUB_CMD_PARTY_INVITE,
     [](CQMSocket& s) { EXPECT_EQ(s.send_eSUB_CMD_PARTY_INVITE(0x77, k21.c_str(), 0), 21); }, "", nullptr},
    {"PartyAcceptSendsNoName", "send_eSUB_CMD_PARTY_ACCEPT", eSUB_CMD_PARTY_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_ACCEPT(5, L"ab"); }, "12 02 | 05 00 00 00", "eSUB_CMD_PARTY_ACCEPT"},
    {"PartyChangeMaster", "send_eSUB_CMD_PARTY_CHANGE_MASTER", eSUB_CMD_PARTY_CHANGE_MASTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_CHANGE_MASTER(5); }, "12 03 | 05 00 00 00",
     "eSUB_CMD_PARTY_CHANGE_MASTER"},
    {"PartyKickOut", "send_eSUB_CMD_PARTY_KICK_OUT", eSUB_CMD_PARTY_KICK_OUT,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_KICK_OUT(5); }, "12 04 | 05 00 00 00", "eSUB_CMD_PARTY_KICK_OUT"},
    {"PartyLeave", "send_eSUB_CMD_PARTY_LEAVE", eSUB_CMD_PARTY_LEAVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_LEAVE(); }, "12 05", "eSUB_CMD_PARTY_LEAVE"},
    // ---- chat (main 7)
    {"ChatWithoutLinksEndsInAZeroByte", "send_eSUB_CMD_CHAT_NORMAL", eSUB_CMD_CHAT_NORMAL,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHAT_NORMAL(STChatNormalRequest{{1, L"hi"}, {}}); },
     "07 01 | 01 | " + kHi + "| 00", "eSUB_CMD_CHAT_NORMAL"},
    {"ChatWithALinkOf63", "send_eSUB_CMD_CHAT_NORMAL", eSUB_CMD_CHAT_NORMAL,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHAT_NORMAL(STChatNormalRequest{{1, L"hi"}, {Link(std::wstring(63, L'x'))}}); },
     "07 01 | 01 | " + kHi + "| 01 | 01 02 03 | 10 00 00 00 00 00 00 00 | " + ToHex(TextField(std::wstring(63, L'x'))),
     "eSUB_CMD_CHAT_NORMAL"},
    {"ChatWithALinkOf64IsRefused", "send_eSUB_CMD_CHAT_NORMAL", eSUB_CMD_CHAT_NORMAL,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHAT_NORMAL(STChatNormalRequest{{1, L"hi"}, {Link(std::wstring(64, L'x'))}}); },
     "", nullptr},
    {"Whisper", "send_eSUB_CMD_CHAT_WHISPER", eSUB_CMD_CHAT_WHISPER,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHAT_WHISPER(STChatWhisperRequest{{L"", L"ab", L"hi", 0, 0}, {}}); },
     "07 02 | 00 00 | " + kAb + kHi + Zeros(8) + "| 00", "eSUB_CMD_CHAT_WHISPER"},
    {"TradeChannel", "send_eSUB_CMD_CHAT_TRADE", eSUB_CMD_CHAT_TRADE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHAT_TRADE(STChatTradeRequest{L"hi", {}}); }, "07 03 | " + kHi + "| 00",
     "eSUB_CMD_CHAT_TRADE"},
    {"MegaphoneLogsItsOwnSpelling", "send_eSUB_CMD_CHAT_MEGAPHONE", esUB_CMD_CHAT_MEGAPHONE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHAT_MEGAPHONE(STChatMegaphoneRequest{{1, 2, 3, L"ab", L"hi"}, {}}); },
     "07 06 | 01 | 02 00 | 03 00 00 00 | " + kAb + kHi + "| 00", "esUB_CMD_CHAT_MEGAPHONE"},
    {"GmCommand", "send_eSUB_CMD_CHAT_GM_COMMAND", eSUB_CMD_CHAT_GM_COMMAND,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHAT_GM_COMMAND(L"hi"); }, "07 0A | " + kHi, "eSUB_CMD_CHAT_GM_COMMAND"},
    // ---- item enhancement (main 24); positions packed as kind | slot << 16
    {"ItemUpgrade", "send_eSUB_CMD_ITEM_UPGRADE", eSUB_CMD_ITEM_UPGRADE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_UPGRADE(5, 1, Packed(2, 10), Packed(4, 3)); },
     "18 02 | 05 00 00 00 | 01 | 02 0A 00 | 04 03 00", "send_eSUB_CMD_ITEM_UPGRADE"},
    {"ItemExchange", "send_eSUB_CMD_ITEM_EXCHANGE", eSUB_CMD_ITEM_EXCHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_EXCHANGE(1, 2, 3); },
     "18 03 | 01 00 00 00 | 02 00 00 00 | 03 00 00 00", "send_eSUB_CMD_ITEM_EXCHANGE"},
    {"ItemDisassemble", "send_eSUB_CMD_ITEM_DISASSEMBLE", eSUB_CMD_ITEM_DISASSEMBLE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_DISASSEMBLE(Packed(2, 10), Packed(4, 3)); }, "18 04 | 02 0A 00 | 04 03 00",
     "send_eSUB_CMD_ITEM_DISASSEMBLE"},
    {"ItemRepair", "send_eSUB_CMD_ITEM_REPAIR", eSUB_CMD_ITEM_REPAIR,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_REPAIR(Packed(2, 10), 0); }, "18 08 | 02 0A 00 | 00 00 00",
     "eSUB_CMD_ITEM_REPAIR"},
    {"ItemRepairNpc", "send_eSUB_CMD_ITEM_REPAIR_NPC", eSUB_CMD_ITEM_REPAIR_NPC,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_REPAIR_NPC(0x44, Packed(2, 10)); }, "18 09 | 44 00 00 00 | 02 0A 00",
     "eSUB_CMD_ITEM_REPAIR_NPC"},
    {"ItemRepairEquip", "send_eSUB_CMD_ITEM_REPAIR_EQUIP", eSUB_CMD_ITEM_REPAIR_EQUIP,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_REPAIR_EQUIP(0x44); }, "18 10 | 44 00 00 00", "eSUB_CMD_ITEM_REPAIR_EQUIP"},
    {"ItemRepairAll", "send_eSUB_CMD_ITEM_REPAIR_ALL", eSUB_CMD_ITEM_REPAIR_ALL,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_REPAIR_ALL(0x44); }, "18 11 | 44 00 00 00", "eSUB_CMD_ITEM_REPAIR_ALL"},
    {"ItemEvolution", "send_eSUB_CMD_ITEM_EVOLUTION", eSUB_CMD_ITEM_EVOLUTION,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_EVOLUTION(5, STItemSlotInfo{{2, 10}, {}}); },
     "18 13 | 05 00 00 00 | 02 0A 00 | " + RecordHex(STItemInfo{}), "send_eSUB_CMD_ITEM_EVOLUTION"},
    {"AkashicDisassemble", "send_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE", eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE({1, 2}); }, "18 15 | 02 | 01 00 00 00 | 02 00 00 00",
     "eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE"},
    {"AkashicDisassembleOf128IsRefused", "send_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE", eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE(std::vector<std::uint32_t>(128, 1)); }, "", nullptr},
    {"AkashicCompose", "send_eSUB_CMD_ITEM_AKASHIC_COMPOSE", eSUB_CMD_ITEM_AKASHIC_COMPOSE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_AKASHIC_COMPOSE(5, Packed(2, 10), {{4, 3}}); },
     "18 17 | 05 00 00 00 | 02 0A 00 | 01 | 04 03 00", "eSUB_CMD_ITEM_AKASHIC_COMPOSE"},
    {"DisassembleEx", "send_eSUB_CMD_ITEM_DISASSEMBLE_EX", eSUB_CMD_ITEM_DISASSEMBLE_EX,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_DISASSEMBLE_EX(5, {{4, 3}, {2, 10}}); },
     "18 18 | 05 00 00 00 | 02 | 04 03 00 | 02 0A 00", "eSUB_CMD_ITEM_DISASSEMBLE_EX"},
    {"RestoreKeepsTheOrder", "send_eSUB_CMD_ITEM_RESTORE", eSUB_CMD_ITEM_RESTORE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_RESTORE(Packed(2, 10), Packed(4, 3)); }, "18 22 | 02 0A 00 | 04 03 00",
     "send_eSUB_CMD_ITEM_RESTORE"},
    {"UnsealReversesTheOrder", "send_eSUB_CMD_ITEM_UNSEAL", eSUB_CMD_ITEM_UNSEAL,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_UNSEAL(Packed(2, 10), Packed(4, 3)); }, "18 24 | 04 03 00 | 02 0A 00",
     "send_eSUB_CMD_ITEM_UNSEAL"},
    {"AkashicMakeEx", "send_eSUB_CMD_ITEM_AKASHIC_MAKE_EX", eSUB_CMD_ITEM_AKASHIC_MAKE_EX,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_AKASHIC_MAKE_EX(1, 2, Packed(2, 10), {}); },
     "18 25 | 01 00 00 00 | 02 00 00 00 | 02 0A 00 | 00", "eSUB_CMD_ITEM_AKASHIC_MAKE_EX"},
    {"UseEffect", "send_eSUB_CMD_ITEM_USE_EFFECT", eSUB_CMD_ITEM_USE_EFFECT,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_USE_EFFECT(Packed(2, 10), Packed(4, 3)); }, "18 26 | 02 0A 00 | 04 03 00",
     "send_eSUB_CMD_ITEM_USE_EFFECT UseItem(2,10), selectItem(4,3)"},
    {"Renovate", "send_eSUB_CMD_ITEM_RENOVATE", eSUB_CMD_ITEM_RENOVATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_RENOVATE(STItemRenovateRequest{}); },
     "18 27 | " + RecordHex(STItemRenovateRequest{}), "eSUB_CMD_ITEM_RENOVATE"},
    {"Refine", "send_eSUB_CMD_ITEM_REFINE", eSUB_CMD_ITEM_REFINE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_REFINE(STItemRefineRequest{}); },
     "18 29 | " + RecordHex(STItemRefineRequest{}), "eSUB_CMD_ITEM_REFINE"},
    {"AkashicComposeEx", "send_eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX", eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX(STAkashicComposeExRequest{1, 5, {2, 10}, {{4, 3}}}); },
     "18 33 | 01 | 05 00 00 00 | 02 0A 00 | 01 | 04 03 00", "eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX"},
    {"TransferOfSevenSendsFiveOptionBytes", "send_eSUB_CMD_ITEM_TRANSFER", eSUB_CMD_ITEM_TRANSFER,
     [](CQMSocket& s) {
         // Two cuts in one call. Of each option only the low byte is sent, so 0x0111 becomes 11,
         // and of the seven options only the first five go out, "11 22 33 44 55", while 0x0166 and
         // 0x0177 are dropped. The next row shows the other side, where two options are filled up
         // with zeros to the same five bytes.
         s.send_eSUB_CMD_ITEM_TRANSFER(5, 1, 2, {0x0111, 0x0122, 0x0133, 0x0144, 0x0155, 0x0166, 0x0177}, Packed(2, 10),
                                       Packed(4, 3));
     },
     "18 44 | 05 00 00 00 | 02 0A 00 | 04 03 00 | 01 02 | 11 22 33 44 55", "send_eSUB_CMD_ITEM_TRANSFER"},
    {"TransferOfTwoEndsInZeros", "send_eSUB_CMD_ITEM_TRANSFER", eSUB_CMD_ITEM_TRANSFER,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_TRANSFER(5, 1, 2, {0x0111, 0x0122}, Packed(2, 10), Packed(4, 3)); },
     "18 44 | 05 00 00 00 | 02 0A 00 | 04 03 00 | 01 02 | 11 22 00 00 00", "send_eSUB_CMD_ITEM_TRANSFER"},
    // ---- league (main 34)
    {"LeagueCreateSendsNameThenNpc", "send_eSUB_CMD_LEAGUE_CREATE", eSUB_CMD_LEAGUE_CREATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_CREATE(0x44, L"ab", L"x"); },
     "22 01 | " + kAb + "| 44 00 00 00 | " + Zeros(8), "send_eSUB_CMD_LEAGUE_CREATE"},
    {"LeagueCreateWithANullTextIsNotSentNorLogged", "send_eSUB_CMD_LEAGUE_CREATE", eSUB_CMD_LEAGUE_CREATE,
     [](CQMSocket& s) {
         // Each text is null once while the other is good, so each needs its own check. The second
         // text must be given although the row that is sent shows no trace of it: its body holds
         // the name, the number 0x44 and zeros.
         s.send_eSUB_CMD_LEAGUE_CREATE(0x44, nullptr, L"x");
         s.send_eSUB_CMD_LEAGUE_CREATE(0x44, L"ab", nullptr);
     },
     "", nullptr},
    {"LeagueCreateNameOf9IsSent", "send_eSUB_CMD_LEAGUE_CREATE", eSUB_CMD_LEAGUE_CREATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_CREATE(0x44, std::wstring(9, L'n').c_str(), L"x"); },
     "22 01 | " + ToHex(TextField(std::wstring(9, L'n'))) + " 44 00 00 00 " + Zeros(8), "send_eSUB_CMD_LEAGUE_CREATE"},
    {"LeagueCreateNameOf10IsRefused", "send_eSUB_CMD_LEAGUE_CREATE", eSUB_CMD_LEAGUE_CREATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_CREATE(0x44, std::wstring(10, L'n').c_str(), L"x"); }, "", nullptr},
    {"LeagueDelete", "send_eSUB_CMD_LEAGUE_DELETE", eSUB_CMD_LEAGUE_DELETE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_DELETE(0); }, "22 02 | 00 00 00 00", "send_eSUB_CMD_LEAGUE_DELETE"},
    {"LeagueList", "send_eSUB_CMD_LEAGUE_LIST", eSUB_CMD_LEAGUE_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_LIST(1); }, "22 03 | 01", "send_eSUB_CMD_LEAGUE_LIST"},
    {"LeagueInviteNamesSecondThirdFirst", "send_eSUB_CMD_LEAGUE_INVITE", eSUB_CMD_LEAGUE_INVITE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_INVITE(L"a", L"b", L"c", 1, 2); },
     "22 13 | 02 00 62 00 | 02 00 63 00 | 02 00 61 00 | 01 00 00 00 02 00 00 00 " + Zeros(8),
     "send_eSUB_CMD_LEAGUE_INVITE"},
    {"LeagueInviteWithANullName", "send_eSUB_CMD_LEAGUE_INVITE", eSUB_CMD_LEAGUE_INVITE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_INVITE(L"a", nullptr, L"c", 1, 2); }, "", nullptr},
    {"LeagueInviteAccept", "send_eSUB_CMD_LEAGUE_INVITE_ACCEPT", eSUB_CMD_LEAGUE_INVITE_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_INVITE_ACCEPT(1, 2, 3, L"ab"); },
     "22 14 | 02 00 00 00 03 00 00 00 | " + kAb + "| 01 00 00 00 00 00 00 00", "send_eSUB_CMD_LEAGUE_INVITE_ACCEPT"},
    {"LeagueInviteReject", "send_eSUB_CMD_LEAGUE_INVITE_REJECT", eSUB_CMD_LEAGUE_INVITE_REJECT,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_INVITE_REJECT(1, 2, L"ab", 0); },
     "22 15 | " + kAb + "| 01 00 00 00 02 00 00 00 00 00 00 00", "send_eSUB_CMD_LEAGUE_INVITE_REJECT"},
    {"LeagueWithdraw", "send_eSUB_CMD_LEAGUE_WITHDRAW", eSUB_CMD_LEAGUE_WITHDRAW,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_WITHDRAW(5); }, "22 09 | 05 00 00 00", "send_eSUB_CMD_LEAGUE_WITHDRAW"},
    {"LeagueKick", "send_eSUB_CMD_LEAGUE_KICK", eSUB_CMD_LEAGUE_KICK,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_KICK(5); }, "22 0F | 05 00 00 00", "send_eSUB_CMD_LEAGUE_KICK"},
    {"LeagueApplicant", "send_eSUB_CMD_LEAGUE_APPLICANT", eSUB_CMD_LEAGUE_APPLICANT,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_APPLICANT(7, 8, L"ab", 30); },
     "22 05 | 07 00 00 00 | 08 00 00 00 | " + kAb + "| 1E 00 | " + Zeros(8) + "00 00 " + Zeros(12),
     "send_eSUB_CMD_LEAGUE_APPLICANT"},
    {"LeagueApplicantAccept", "send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT", eSUB_CMD_LEAGUE_APPLICANT_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT(1, 2, L"ab"); },
     "22 18 | 02 00 00 00 | " + kAb + "| 01 00 00 00 | " + Zeros(12), "send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT"},
    {"LeagueApplicantReject", "send_eSUB_CMD_LEAGUE_APPLICANT_REJECT", eSUB_CMD_LEAGUE_APPLICANT_REJECT,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_APPLICANT_REJECT(1, 2); }, "22 19 | 01 00 00 00 02 00 00 00 " + Zeros(8),
     "send_eSUB_CMD_LEAGUE_APPLICANT_REJECT"},
    {"LeagueDelegateIsACB", "send_eSUB_CMD_LEAGUE_DELEGATE", eSUB_CMD_LEAGUE_DELEGATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_DELEGATE(1, 2, 3); }, "22 0A | 01 00 00 00 | 03 00 00 00 | 02 00 00 00",
     "send_eSUB_CMD_LEAGUE_DELEGATE"},
    {"LeagueBoard", "send_eSUB_CMD_LEAGUE_BOARD", eSUB_CMD_LEAGUE_BOARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_BOARD(5, L"ab", L"hi"); },
     "22 08 | 00 00 00 00 | 05 00 00 00 | " + kAb + kHi + Zeros(12), "send_eSUB_CMD_LEAGUE_BOARD"},
    {"LeagueBoardWithoutText", "send_eSUB_CMD_LEAGUE_BOARD", eSUB_CMD_LEAGUE_BOARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_BOARD(5, L"ab", nullptr); }, "", nullptr},
    {"LeagueSearchKind0FillsTheLeagueName", "send_eSUB_CMD_LEAGUE_SEARCH", eSUB_CMD_LEAGUE_SEARCH,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_SEARCH(0, L"ab"); }, "22 20 | 00 | " + kAb + "00 00",
     "send_eSUB_CMD_LEAGUE_SEARCH"},
    {"LeagueSearchKind1FillsTheCharacterName", "send_eSUB_CMD_LEAGUE_SEARCH", eSUB_CMD_LEAGUE_SEARCH,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_SEARCH(1, L"ab"); }, "22 20 | 01 | 00 00 " + kAb,
     "send_eSUB_CMD_LEAGUE_SEARCH"},
    {"LeagueSearchOf21IsRefused", "send_eSUB_CMD_LEAGUE_SEARCH", eSUB_CMD_LEAGUE_SEARCH,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_SEARCH(1, k21.c_str()); }, "", nullptr},
    {"LeagueOverlapName", "send_eSUB_CMD_LEAGUE_OVERLAP_NAME", eSUB_CMD_LEAGUE_OVERLAP_NAME,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_OVERLAP_NAME(L"ab"); }, "22 21 | " + kAb,
     "send_eSUB_CMD_LEAGUE_OVERLAP_NAME"},
    {"LeagueInfo", "send_eSUB_CMD_LEAGUE_INFO", eSUB_CMD_LEAGUE_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_INFO(); }, "22 07", "send_eSUB_CMD_LEAGUE_INFO"},
    {"LeagueAuthChangeSendsBothColumns", "send_eSUB_CMD_LEAGUE_AUTH_CHANGE", eSUB_CMD_LEAGUE_AUTH_CHANGE,
     [](CQMSocket& s) {
         // The two columns use ranges that do not overlap, 1 to 9 and 0x11 to 0x19, so the
         // expected bytes tell whether the arrays are interleaved or sent one after the other.
         // Both have nine elements, and the builder gets plain pointers without a length, so a
         // shorter array would be read past its end.
         const std::uint32_t first[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
         const std::uint32_t second[9] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};
         s.send_eSUB_CMD_LEAGUE_AUTH_CHANGE(first, second);
     },
     [] {
         // This lambda is called on the spot while the table is being initialised, and its result
         // becomes the row's body. Writing the bytes in a loop keeps the pairing readable, where
         // 76 bytes in one literal would hide it.
         std::string out = "22 32 | ";
         char buf[32];
         // Counts from 1 so that i is the value itself: the first array holds i at place i - 1 and
         // the second holds 0x10 + i there.
         for (int i = 1; i <= 9; ++i) {
             // One pair, four bytes from the first array and then four from the second at the same
             // place. The first pass gives "01 00 00 00 11 00 00 00 ". That is 24 characters and
             // the terminator, which fits the buffer of 32.
             std::snprintf(buf, sizeof(buf), "%02X 00 00 00 %02X 00 00 00 ", i, 0x10 + i);
             out += buf;
         }
         // Four more zero bytes close the request behind the nine pairs. They belong to neither
         // array, so the fields come to 9 * 8 + 4 = 76 bytes.
         return out + "00 00 00 00";
     }(),
     "send_eSUB_CMD_LEAGUE_AUTH_CHANGE"},
    {"LeagueAuthChangeWithANullArray", "send_eSUB_CMD_LEAGUE_AUTH_CHANGE", eSUB_CMD_LEAGUE_AUTH_CHANGE,
     [](CQMSocket& s) {
         // The same array serves as the good argument in both calls, once in first and once in
         // second place, so a null is caught in either position. The zeros in it do not matter, as
         // nothing may be sent.
         const std::uint32_t first[9] = {};
         s.send_eSUB_CMD_LEAGUE_AUTH_CHANGE(first, nullptr);
         s.send_eSUB_CMD_LEAGUE_AUTH_CHANGE(nullptr, first);
     },
     "", nullptr},
    {"LeagueNoticeChange", "send_eSUB_CMD_LEAGUE_NOTICE_CHANGE", eSUB_CMD_LEAGUE_NOTICE_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_NOTICE_CHANGE(5, L"hi"); }, "22 29 | 05 00 00 00 | " + kHi + Zeros(12),
     "send_eSUB_CMD_LEAGUE_NOTICE_CHANGE"},
    {"LeagueEmptyRankNameIsSent", "send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE", eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE(2, L""); }, "22 33 | 02 00 00 00 | 00 00 | " + Zeros(4) + "00 00",
     "send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE"},
    {"LeagueNullRankNameIsNot", "send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE", eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE(2, nullptr); }, "", nullptr},
    {"LeagueCardMarkPacksALowBHigh", "send_eSUB_CMD_LEAGUE_CARD_CHANGE", eSUB_CMD_LEAGUE_CARD_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_CARD_CHANGE(5, 0x0102, 0x0304, 0x0506); },
     "22 31 | 05 00 00 00 | 02 01 04 03 | 06 05 | 00 00 00 00", "send_eSUB_CMD_LEAGUE_CARD_CHANGE"},
    {"LeagueSkillLearn", "send_eSUB_CMD_LEAGUE_SKILL_LEARN", eSUB_CMD_LEAGUE_SKILL_LEARN,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_SKILL_LEARN(1, 2, 3, 4); }, "22 53 | 01 00 00 00 | 02 00 00 00 | 03 | 04",
     "send_eSUB_CMD_LEAGUE_SKILL_LEARN"},
    {"LeagueInventoryMove", "send_eSUB_CMD_LEAGUE_INVENTORY_MOVE", eSUB_CMD_LEAGUE_INVENTORY_MOVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_INVENTORY_MOVE(STLeagueInventoryMove{.leagueId = 1, .mode = 9}); },
     "22 54 | 01 " + Zeros(15) + Zeros(2) + Zeros(4) + Zeros(16) + "09", "send_eSUB_CMD_LEAGUE_INVENTORY_MOVE"},
    {"LeagueNameChange", "send_eSUB_CMD_LEAGUE_NAME_CHANGE", eSUB_CMD_LEAGUE_NAME_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_NAME_CHANGE(5, 1, 2, L"ab"); }, "22 30 | 05 00 00 00 | 01 | 02 00 | " + kAb,
     "send_eSUB_CMD_LEAGUE_NAME_CHANGE"},
    {"LeagueRaidOpen", "send_eSUB_CMD_LEAGUE_RAID_OPEN", eSUB_CMD_LEAGUE_RAID_OPEN,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_RAID_OPEN(STLeagueRaidOpenRequest{1, 2, 3}); },
     "22 5A | 01 00 00 00 | 02 00 | 03 00 00 00", "send_eSUB_CMD_LEAGUE_RAID_OPEN"},
    {"LeagueRaidRanking", "send_eSUB_CMD_LEAGUE_RAID_RANKING", eSUB_CMD_LEAGUE_RAID_RANKING,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_RAID_RANKING(); }, "22 5D", "send_eSUB_CMD_LEAGUE_RAID_RANKING"},
    {"LeagueAttendanceInfo", "send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO", eSUB_CMD_LEAGUE_ATTENDANCE_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO(); }, "22 5E", "send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO"},
    {"LeagueAttendanceCheck", "send_eSUB_CMD_LEAGUE_ATTENDANCE_CHECK", eSUB_CMD_LEAGUE_ATTENDANCE_CHECK,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_ATTENDANCE_CHECK(); }, "22 5F", "send_eSUB_CMD_LEAGUE_ATTENDANCE_CHECK"},
    {"LeagueInventoryInfo", "send_eSUB_CMD_LEAGUE_INVENTORY_INFO", eSUB_CMD_LEAGUE_INVENTORY_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_INVENTORY_INFO(1, 2, 3, 4); },
     "22 56 | 01 00 00 00 | 02 00 00 00 | 03 00 | 04 00", "send_eSUB_CMD_LEAGUE_INVENTORY_INFO"},
    {"LeagueSkillReset", "send_eSUB_CMD_LEAGUE_SKILL_RESET", eSUB_CMD_LEAGUE_SKILL_RESET,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_SKILL_RESET(1, 2); }, "22 60 | 01 00 00 00 | 02 00 00 00",
     "send_eSUB_CMD_LEAGUE_SKILL_RESET"},
    {"LeagueMemberPositionChange", "send_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE",
     eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE(5, 1, 2); }, "22 39 | 05 00 00 00 | 01 | 02",
     "send_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE"},
    {"LeagueOpenOrNot", "send_eSUB_CMD_LEAGUE_OPEN_OR_NOT", eSUB_CMD_LEAGUE_OPEN_OR_NOT,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_OPEN_OR_NOT(5, 1); }, "22 46 | 05 00 00 00 | 01",
     "send_eSUB_CMD_LEAGUE_OPEN_OR_NOT"},
    {"LeagueRecruitNotice", "send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE", eSUB_CMD_LEAGUE_RECRUIT_NOTICE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE(5, L"hi"); }, "22 47 | 05 00 00 00 | " + kHi + Zeros(12),
     "send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE"},
    // The request's field holds 53 units and the terminator.
    {"LeagueRecruitNoticeOf54IsRefused", "send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE", eSUB_CMD_LEAGUE_RECRUIT_NOTICE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE(5, std::wstring(54, L'x').c_str()); }, "", nullptr},
    // The notice's field holds 801 units and the terminator.
    {"LeagueNoticeOf801IsSent", "send_eSUB_CMD_LEAGUE_NOTICE_CHANGE", eSUB_CMD_LEAGUE_NOTICE_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_NOTICE_CHANGE(5, std::wstring(801, L'x').c_str()); },
     "22 29 | 05 00 00 00 | 42 06 " + Repeat("78 00 ", 801) + Zeros(12), "send_eSUB_CMD_LEAGUE_NOTICE_CHANGE"},
    {"LeagueNoticeOf802IsRefused", "send_eSUB_CMD_LEAGUE_NOTICE_CHANGE", eSUB_CMD_LEAGUE_NOTICE_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_NOTICE_CHANGE(5, std::wstring(802, L'x').c_str()); }, "", nullptr},
    // The board line's field holds 62 units and the terminator.
    {"LeagueBoardLineOf62IsSent", "send_eSUB_CMD_LEAGUE_BOARD", eSUB_CMD_LEAGUE_BOARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_BOARD(5, L"ab", std::wstring(62, L'x').c_str()); },
     "22 08 | 00 00 00 00 | 05 00 00 00 | " + kAb + "7C 00 " + Repeat("78 00 ", 62) + Zeros(12),
     "send_eSUB_CMD_LEAGUE_BOARD"},
    // The position name's field holds 11 units and the terminator.
    {"LeaguePositionNameOf11IsSent", "send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE", eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE(2, std::wstring(11, L'p').c_str()); },
     "22 33 | 02 00 00 00 | 16 00 " + Repeat("70 00 ", 11) + Zeros(4) + "00 00",
     "send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE"},
    // ---- character, gestures, protection codes (mains 3, 33, 35, 37)
    {"FeralogueComplete", "send_eSUB_CMD_FERALOGUE_COMPLETE", eSUB_CMD_FERALOGUE_COMPLETE,
     [](CQMSocket& s) { s.send_eSUB_CMD_FERALOGUE_COMPLETE(5); }, "21 05 | 05 00 00 00", "send_eSUB_CMD_FERALOGUE_COMPLETE"},
    {"VacuumClickStart", "send_eSUB_CMD_VACCUM_CLICK_START", eSUB_CMD_VACCUM_CLICK_START,
     [](CQMSocket& s) { s.send_eSUB_CMD_VACCUM_CLICK_START(5); }, "25 01 | 05 00 00 00", "send_eSUB_CMD_VACCUM_CLICK_START"},
    {"VacuumClickCancel", "send_eSUB_CMD_VACCUM_CLICK_CANCEL", eSUB_CMD_VACCUM_CLICK_CANCEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_VACCUM_CLICK_CANCEL(5); }, "25 02 | 05 00 00 00",
     "send_eSUB_CMD_VACCUM_CLICK_CANCEL"},
    {"SpecialOptionList", "send_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST",
     eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST(5); }, "03 47 | 05 00 00 00",
     "send_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST"},
    {"CheckEnterMaze", "send_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE", eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE(); }, "03 40",
     "send_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE"},
    {"PhotoFavorite", "send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_FAVORITE", eSUB_CMD_CHARACTER_PROFILE_PHOTO_FAVORITE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_FAVORITE(5, 1); }, "03 0B | 05 00 00 00 | 01",
     "send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_FAVORITE"},
    {"PhotoChange", "send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE", eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE(5); }, "03 0C | 05 00 00 00",
     "send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE"},
    {"BackgroundChangeCarriesTheAccount", "send_eSUB_CMD_CHARACTER_BACKGROUND_CHANGE",
     eSUB_CMD_CHARACTER_BACKGROUND_CHANGE,
     [](CQMSocket& s) {
         // The account number is not an argument of the request; the builder takes it from the
         // socket, so it has to be set before the call. 0x00011170 comes out as "70 11 01 00" in
         // front of the district. The socket belongs to the test object, so the number does not
         // reach other rows.
         s.SetAccountNumber(0x00011170);
         s.send_eSUB_CMD_CHARACTER_BACKGROUND_CHANGE(7);
     },
     "03 2C | 70 11 01 00 | 07 00 00 00 | 00 00 00 00", "send_eSUB_CMD_CHARACTER_BACKGROUND_CHANGE. DistrictID : 7"},
    {"AchieveReward", "send_eSUB_CMD_ACHIEVE_REWARD", eSUB_CMD_ACHIEVE_REWARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_ACHIEVE_REWARD(5); }, "03 74 | 05 00 00 00", "send_eSUB_CMD_ACHIEVE_REWARD"},
    {"DoGesture", "send_eSUB_CMD_DO_GESTURE", eSUB_CMD_DO_GESTURE,
     [](CQMSocket& s) { s.send_eSUB_CMD_DO_GESTURE(STGestureInfo{5, 1.0f, 0.0f, 0.0f, 90.0f, 2}); },
     "23 01 | 05 00 00 00 | 00 00 80 3F | 00 00 00 00 | 00 00 00 00 | 00 00 B4 42 | 02 00 00 00", "eSUB_CMD_DO_GESTURE"},
    {"GestureSlotUpdate", "send_eSUB_CMD_GESTURE_SLOT_UPDATE", eSUB_CMD_GESTURE_SLOT_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_GESTURE_SLOT_UPDATE(STGestureSlotInfo{{1, 2, 3, 4, 5, 6}}); },
     "23 03 | 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00",
     "eSUB_CMD_GESTURE_SLOT_UPDATE"},
    {"OtherCharacterInfo", "send_eSUB_CMD_OTHER_CHARACTER_INFO", eSUB_CMD_OTHER_CHARACTER_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_OTHER_CHARACTER_INFO(5, 1, 1); }, "03 75 | 05 00 00 00 | 01 | 01",
     "send_eSUB_CMD_OTHER_CHARACTER_INFO"},
    {"EmoticonShow", "send_eSUB_CMD_EMOTICON_VOICERING_SHOW", eSUB_CMD_EMOTICON_VOICERING_SHOW,
     [](CQMSocket& s) { s.send_eSUB_CMD_EMOTICON_VOICERING_SHOW(1, 2, 7); },
     "23 10 | 00 00 00 00 | 00 00 | 01 | 02 | 07 00 00 00", "send_eSUB_CMD_EMOTICON_VOICERING_SHOW - Type:[2], ID:[7]"},
    {"EmoticonSlotUpdate", "send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ",
     eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ(2, 3, 7); },
     "23 11 | 00 00 00 00 | 00 00 00 00 | 02 | 03 00 00 00 | 07 00 00 00",
     "send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ - Type:[2], Slot:[3], ID:[7]"},
    {"WinMotionLogsEntriesNotBytes", "send_eSUB_CMD_WIN_MOTION_UPDATE", eSUB_CMD_WIN_MOTION_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_WIN_MOTION_UPDATE(STWinMotionInfo{1, 2, {7, 8, 9}}); },
     "23 13 | 01 00 00 00 | 02 00 00 00 | 03 00 | 07 00 00 00 | 08 00 00 00 | 09 00 00 00",
     "send_eSUB_CMD_WIN_MOTION_UPDATE - UAID:[1], UCID:[2], Size:[3]"},
    {"CashMileage", "send_eSUB_CMD_CHARACTER_CASH_MILEAGE", eSUB_CMD_CHARACTER_CASH_MILEAGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_CASH_MILEAGE(); }, "03 7B", "send_eSUB_CMD_CHARACTER_CASH_MILEAGE"},
    {"EqualizerIsBA0", "send_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE", eSUB_CMD_CHARACTER_EQUALIZER_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE(1, 2); },
     "03 7A | 02 00 00 00 | 01 00 00 00 | 00 00 00 00", "send_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE - [1/2]"},
    {"Community", "send_eSUB_CMD_CHARACTER_COMMUNITY", eSUB_CMD_CHARACTER_COMMUNITY,
     [](CQMSocket& s) { s.send_eSUB_CMD_CHARACTER_COMMUNITY(STCommunityInfo{1, L"ab", L"hi"}); },
     "03 77 | 01 | " + kAb + kHi, "send_eSUB_CMD_CHARACTER_COMMUNITY"},
    {"SecondPasswordSplitsAtItsFirstByte", "send_eSUB_CMD_SECOND_PASSWORD", eSUB_CMD_SECOND_PASSWORD,
     [](CQMSocket& s) { s.send_eSUB_CMD_SECOND_PASSWORD("\x02" "1234"); }, "03 17 | 02 | 04 00 31 32 33 34",
     "send_eSUB_CMD_SECOND_PASSWORD"},
    {"SecondPasswordWithoutCodeCarriesTheEmptyText", "send_eSUB_CMD_SECOND_PASSWORD", eSUB_CMD_SECOND_PASSWORD,
     [](CQMSocket& s) { s.send_eSUB_CMD_SECOND_PASSWORD("\x03"); }, "03 17 | 03 | 00 00", "send_eSUB_CMD_SECOND_PASSWORD"},
    {"SecondPasswordWithoutModeIsNotSent", "send_eSUB_CMD_SECOND_PASSWORD", eSUB_CMD_SECOND_PASSWORD,
     [](CQMSocket& s) { s.send_eSUB_CMD_SECOND_PASSWORD(""); }, "", nullptr},
    {"TradePassword", "send_eSUB_CMD_TRADE_PASSWORD", eSUB_CMD_TRADE_PASSWORD,
     [](CQMSocket& s) { s.send_eSUB_CMD_TRADE_PASSWORD("\x01" "99"); }, "03 18 | 01 | 02 00 39 39",
     "send_eSUB_CMD_TRADE_PASSWORD"},
    {"CutsceneLogsItsFlag", "send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE", eSUB_CMD_CHARACTER_UPDATE_CUTSCENE,
     [](CQMSocket& s) {
         // The flag is 3 so that the two places it appears in can be told apart: the wire carries
         // 03 as given, while the log line ends in 1. The 256 zero bytes behind it are the part of
         // the record that is left untouched here.
         STCutsceneInfo cutscene;
         cutscene.cutsceneId = 5;
         cutscene.flag = 3;
         s.send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE(cutscene);
     },
     "03 19 | 05 00 00 00 | 03 | " + Zeros(256), "send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE1"},
    // ---- party recruiting, friend recruiting, force (mains 18, 25, 46)
    {"PartyCancelIsEightBytes", "send_eSUB_CMD_PARTY_CANCEL", eSUB_CMD_PARTY_CANCEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_CANCEL(5, L"ab", 7); }, "12 08 | 05 00 00 00 | 07 00 00 00",
     "eSUB_CMD_PARTY_CANCEL"},
    {"PartyUpdateInfo", "send_eSUB_CMD_PARTY_UPDATE_INFO", eSUB_CMD_PARTY_UPDATE_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_UPDATE_INFO(); }, "12 09", "eSUB_CMD_PARTY_UPDATE_INFO"},
    {"PartyMatchingEnter", "send_eSUB_CMD_PARTY_MATCHING_ENTER", eSUB_CMD_PARTY_MATCHING_ENTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_MATCHING_ENTER(1, 2); }, "12 30 | 01 00 00 00 | 02 00 00 00",
     "send_eSUB_CMD_PARTY_MATCHING_ENTER"},
    {"PartyMatchingExit", "send_eSUB_CMD_PARTY_MATCHING_EXIT", eSUB_CMD_PARTY_MATCHING_EXIT,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_MATCHING_EXIT(); }, "12 31", "send_eSUB_CMD_PARTY_MATCHING_EXIT"},
    {"PartyMatchingCheck", "send_eSUB_CMD_PARTY_MATCHING_CHECK", eSUB_CMD_PARTY_MATCHING_CHECK,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_MATCHING_CHECK(1); }, "12 32 | 01", "send_eSUB_CMD_PARTY_MATCHING_CHECK"},
    {"PartyRecruitList", "send_eSUB_CMD_PARTY_RECRUIT_LIST", eSUB_CMD_PARTY_RECRUIT_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_LIST(); }, "12 36", "send_eSUB_CMD_PARTY_RECRUIT_LIST"},
    {"PartyRecruitMyApplyList", "send_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST", eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST(); }, "12 37",
     "send_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST"},
    {"PartyRecruitAdd", "send_eSUB_CMD_PARTY_RECRUIT_ADD", eSUB_CMD_PARTY_RECRUIT_ADD,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_ADD(STPartyRecruitInfo{}); },
     "12 38 | " + RecordHex(STPartyRecruitInfo{}), "send_eSUB_CMD_PARTY_RECRUIT_ADD"},
    {"PartyRecruitApply", "send_eSUB_CMD_PARTY_RECRUIT_APPLY", eSUB_CMD_PARTY_RECRUIT_APPLY,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_APPLY(5, 1); }, "12 39 | 05 00 00 00 | 01",
     "send_eSUB_CMD_PARTY_RECRUIT_APPLY"},
    {"PartyRecruitApplyAccept", "send_eSUB_CMD_PARTY_RECRUIT_APPLY_ACCEPT", eSUB_CMD_PARTY_RECRUIT_APPLY_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_APPLY_ACCEPT(1, 2, 3); }, "12 3A | 01 00 00 00 | 02 00 00 00 | 03",
     "send_eSUB_CMD_PARTY_RECRUIT_APPLY_ACCEPT"},
    {"PartyRecruitApplyReject", "send_eSUB_CMD_PARTY_RECRUIT_APPLY_REJECT", eSUB_CMD_PARTY_RECRUIT_APPLY_REJECT,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_APPLY_REJECT(5); }, "12 3B | 05 00 00 00",
     "send_eSUB_CMD_PARTY_RECRUIT_APPLY_REJECT"},
    {"PartyRecruitDel", "send_eSUB_CMD_PARTY_RECRUIT_DEL", eSUB_CMD_PARTY_RECRUIT_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_DEL(); }, "12 3D", "send_eSUB_CMD_PARTY_RECRUIT_DEL"},
    {"PartyRecruitApplyList", "send_eSUB_CMD_PARTY_RECRUIT_APPLY_LIST", eSUB_CMD_PARTY_RECRUIT_APPLY_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_APPLY_LIST(); }, "12 3E", "send_eSUB_CMD_PARTY_RECRUIT_APPLY_LIST"},
    {"PartyRecruitApplyDel", "send_eSUB_CMD_PARTY_RECRUIT_APPLY_DEL", eSUB_CMD_PARTY_RECRUIT_APPLY_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_APPLY_DEL(5); }, "12 40 | 05 00 00 00",
     "send_eSUB_CMD_PARTY_RECRUIT_APPLY_DEL"},
    {"PartyRecruitApplyInfo", "send_eSUB_CMD_PARTY_RECRUIT_APPLY_INFO", eSUB_CMD_PARTY_RECRUIT_APPLY_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_PARTY_RECRUIT_APPLY_INFO(5); }, "12 41 | 05 00 00 00",
     "send_eSUB_CMD_PARTY_RECRUIT_APPLY_INFO"},
    {"FriendRecruitListStartsWithFourZeros", "send_eSUB_CMD_FRIEND_RECRUIT_LIST", eSUB_CMD_FRIEND_RECRUIT_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_RECRUIT_LIST(1, 2, 3); }, "19 41 | 00 00 00 00 | 01 02 03",
     "send_eSUB_CMD_FRIEND_RECRUIT_LIST"},
    {"FriendRecruitAdd", "send_eSUB_CMD_FRIEND_RECRUIT_ADD", eSUB_CMD_FRIEND_RECRUIT_ADD,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_RECRUIT_ADD(); }, "19 42", "send_eSUB_CMD_FRIEND_RECRUIT_ADD"},
    {"FriendRecruitDel", "send_eSUB_CMD_FRIEND_RECRUIT_DEL", eSUB_CMD_FRIEND_RECRUIT_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_RECRUIT_DEL(); }, "19 43", "send_eSUB_CMD_FRIEND_RECRUIT_DEL"},
    {"FriendRecruitInfo", "send_eSUB_CMD_FRIEND_RECRUIT_INFO", eSUB_CMD_FRIEND_RECRUIT_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_RECRUIT_INFO(); }, "19 44", "send_eSUB_CMD_FRIEND_RECRUIT_INFO"},
    {"FriendFind", "send_eSUB_CMD_FRIEND_FIND", eSUB_CMD_FRIEND_FIND,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_FIND(L"ab"); }, "19 33 | " + kAb, "send_eSUB_CMD_FRIEND_FIND"},
    {"FriendFindOf21IsRefused", "send_eSUB_CMD_FRIEND_FIND", eSUB_CMD_FRIEND_FIND,
     [](CQMSocket& s) { s.send_eSUB_CMD_FRIEND_FIND(k21.c_str()); }, "", nullptr},
    {"ForceInviteOf20IsSent", "send_eSUB_CMD_FORCE_INVITE", eSUB_CMD_FORCE_INVITE,
     [](CQMSocket& s) { EXPECT_EQ(s.send_eSUB_CMD_FORCE_INVITE(0x77, k20.c_str(), 1), 20); },
     "2E 01 | " + ToHex(TextField(k20)) + " 00 00 | 77 00 00 00 " + Zeros(12) + "| 01", "send_eSUB_CMD_FORCE_INVITE"},
    {"ForceInviteOf21IsNotSentAndReturns21", "send_eSUB_CMD_FORCE_INVITE", eSUB_CMD_FORCE_INVITE,
     [](CQMSocket& s) { EXPECT_EQ(s.send_eSUB_CMD_FORCE_INVITE(0x77, k21.c_str(), 1), 21); }, "", nullptr},
    {"ForceAccept", "send_eSUB_CMD_FORCE_ACCEPT", eSUB_CMD_FORCE_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_ACCEPT(0x77, L"ab"); }, "2E 02 | " + kAb + "00 00 | 77 00 00 00 " + Zeros(12),
     "send_eSUB_CMD_FORCE_ACCEPT"},
    {"ForceChangeMaster", "send_eSUB_CMD_FORCE_CHANGE_MASTER", eSUB_CMD_FORCE_CHANGE_MASTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_CHANGE_MASTER(5); }, "2E 03 | 05 00 00 00",
     "send_eSUB_CMD_FORCE_CHANGE_MASTER"},
    {"ForceKickOut", "send_eSUB_CMD_FORCE_KICK_OUT", eSUB_CMD_FORCE_KICK_OUT,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_KICK_OUT(5); }, "2E 04 | 05 00 00 00", "send_eSUB_CMD_FORCE_KICK_OUT"},
    {"ForceLeave", "send_eSUB_CMD_FORCE_LEAVE", eSUB_CMD_FORCE_LEAVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_LEAVE(); }, "2E 05", "send_eSUB_CMD_FORCE_LEAVE"},
    {"ForceCancelIsEightBytes", "send_eSUB_CMD_FORCE_CANCEL", eSUB_CMD_FORCE_CANCEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_CANCEL(5, L"ab", 7); }, "2E 08 | 05 00 00 00 | 07 00 00 00",
     "send_eSUB_CMD_FORCE_CANCEL"},
    {"ForceMatchingEnter", "send_eSUB_CMD_FORCE_MATCHING_ENTER", eSUB_CMD_FORCE_MATCHING_ENTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_MATCHING_ENTER(1, 2); }, "2E 30 | 01 00 00 00 | 02 00 00 00",
     "send_eSUB_CMD_FORCE_MATCHING_ENTER"},
    {"ForceMatchingExit", "send_eSUB_CMD_FORCE_MATCHING_EXIT", eSUB_CMD_FORCE_MATCHING_EXIT,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_MATCHING_EXIT(); }, "2E 31", "send_eSUB_CMD_FORCE_MATCHING_EXIT"},
    {"ForceMatchingCheck", "send_eSUB_CMD_FORCE_MATCHING_CHECK", eSUB_CMD_FORCE_MATCHING_CHECK,
     [](CQMSocket& s) { s.send_eSUB_CMD_FORCE_MATCHING_CHECK(0); }, "2E 32 | 00", "send_eSUB_CMD_FORCE_MATCHING_CHECK"},
    // ---- items, sockets, crafting (mains 8, 24, 9)
    {"QuickSlotCard", "send_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD", eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD({STQuickSlotCard{1, {2, 3, 4, 5, 6}}}); },
     "08 27 | 01 00 00 00 | 01 | 02 00 00 00 | 03 00 00 00 | 04 00 00 00 | 05 00 00 00 | 06 00 00 00",
     "eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD"},
    {"QuickSlotItem", "send_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM", eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM(1, 2, 3, 4); },
     "08 28 | 01 00 00 00 | 02 00 00 00 | 03 00 00 00 | 04 00 00 00", "send_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM"},
    {"MazeRewardIsOneByte", "send_eSUB_CMD_ITEM_MAZE_REWARD_ITEM", eSUB_CMD_ITEM_MAZE_REWARD_ITEM,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_MAZE_REWARD_ITEM(3); }, "08 47 | 03", "send_eSUB_CMD_ITEM_MAZE_REWARD_ITEM"},
    {"AppearanceEquip", "send_eSUB_CMD_ITEM_APPEARANCE_EQUIP", eSUB_CMD_ITEM_APPEARANCE_EQUIP,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_APPEARANCE_EQUIP(0x11223344, 0x55667788, -2); },
     "08 52 | 44 33 22 11 88 77 66 55 | FE FF", "send_eSUB_CMD_ITEM_APPEARANCE_EQUIP"},
    {"NameChangeSendsTheNameFirst", "send_eSUB_CMD_ITEM_NAME_CHANGE", eSUB_CMD_ITEM_NAME_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_NAME_CHANGE(L"ab", Packed(2, 0x0105)); }, "08 53 | " + kAb + "| 02 05 01",
     "send_eSUB_CMD_ITEM_NAME_CHANGE"},
    {"UpdateCash", "send_eSUB_CMD_ITEM_UPDATE_CASH", eSUB_CMD_ITEM_UPDATE_CASH,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_UPDATE_CASH(); }, "08 33", "send_eSUB_CMD_ITEM_UPDATE_CASH"},
    {"CardDeckPageOpen", "send_eSUB_CMD_CARD_DECK_PAGE_OPEN", eSUB_CMD_CARD_DECK_PAGE_OPEN,
     [](CQMSocket& s) { s.send_eSUB_CMD_CARD_DECK_PAGE_OPEN(); }, "08 73", "send_eSUB_CMD_CARD_DECK_PAGE_OPEN"},
    {"ResealPackage", "send_eSUB_CMD_ITEM_RESEAL_PACKAGE", eSUB_CMD_ITEM_RESEAL_PACKAGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_RESEAL_PACKAGE(7, {{1, 2}, {3, 4}}); },
     "08 71 | 07 00 00 00 | 02 | 01 02 00 | 03 04 00", "send_eSUB_CMD_ITEM_RESEAL_PACKAGE"},
    {"ResealPackageOf128PositionsIsRefused", "send_eSUB_CMD_ITEM_RESEAL_PACKAGE", eSUB_CMD_ITEM_RESEAL_PACKAGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_RESEAL_PACKAGE(7, std::vector<STItemPos>(128)); }, "", nullptr},
    {"Gacha", "send_eSUB_CMD_SHOP_GACHA", eSUB_CMD_SHOP_GACHA,
     [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_GACHA(STIdBytePair{5, 1}); }, "09 26 | 05 00 00 00 | 01",
     "send_eSUB_CMD_SHOP_GACHA"},
    {"ItemMake", "send_eSUB_CMD_ITEM_MAKE", eSUB_CMD_ITEM_MAKE, [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_MAKE(1, 2, 3); },
     "18 01 | 01 00 00 00 | 02 00 00 00 | 03", "send_eSUB_CMD_ITEM_MAKE"},
    {"SocketEquip", "send_eSUB_CMD_ITEM_SOCKET_EQUIP", eSUB_CMD_ITEM_SOCKET_EQUIP,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_SOCKET_EQUIP(STSocketEquipRequest{{1, 2}, {STSocketStone{{3, 4}, 5}}}); },
     "18 05 | 01 02 00 | 01 | 03 04 00 | 05", "send_eSUB_CMD_ITEM_SOCKET_EQUIP"},
    {"SocketActive", "send_eSUB_CMD_ITEM_SOCKET_ACTIVE", eSUB_CMD_ITEM_SOCKET_ACTIVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_SOCKET_ACTIVE(Packed(1, 2), 1); }, "18 06 | 01 02 00 | 01",
     "send_eSUB_CMD_ITEM_SOCKET_ACTIVE"},
    {"SocketDetach", "send_eSUB_CMD_ITEM_SOCKET_DETACH", eSUB_CMD_ITEM_SOCKET_DETACH,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_SOCKET_DETACH(STSocketDetachRequest{{1, 2}, 3}); }, "18 07 | 01 02 00 | 03",
     "send_eSUB_CMD_ITEM_SOCKET_DETACH"},
    {"BroachEquip", "send_eSUB_CMD_ITEM_BROACH_EQUIP", eSUB_CMD_ITEM_BROACH_EQUIP,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_BROACH_EQUIP(STBroachEquipRequest{{1, 2}, {3, 4}, 5}); },
     "18 20 | 01 02 00 | 03 04 00 | 05", "send_eSUB_CMD_ITEM_BROACH_EQUIP"},
    {"BroachActive", "send_eSUB_CMD_ITEM_BROACH_ACTIVE", eSUB_CMD_ITEM_BROACH_ACTIVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_BROACH_ACTIVE(Packed(1, 2), 0); }, "18 21 | 01 02 00 | 00",
     "send_eSUB_CMD_ITEM_BROACH_ACTIVE"},
    {"BroachCompose", "send_eSUB_CMD_ITEM_BROACH_COMPOSE", eSUB_CMD_ITEM_BROACH_COMPOSE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_BROACH_COMPOSE(Packed(1, 2), {{3, 4}}); }, "18 23 | 01 02 00 | 01 | 03 04 00",
     "send_eSUB_CMD_ITEM_BROACH_COMPOSE"},
    {"BroachRemove", "send_eSUB_CMD_ITEM_BROACH_REMOVE", eSUB_CMD_ITEM_BROACH_REMOVE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_BROACH_REMOVE(STBroachRemoveRequest{{1, 2}, {3, 4, 5}, 0x0607, 8}); },
     "18 28 | " + RecordHex(STBroachRemoveRequest{{1, 2}, {3, 4, 5}, 0x0607, 8}), "send_eSUB_CMD_ITEM_BROACH_REMOVE"},
    {"BroachRemoveEx", "send_eSUB_CMD_ITEM_BROACH_REMOVE_EX", eSUB_CMD_ITEM_BROACH_REMOVE_EX,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_BROACH_REMOVE_EX(STBroachRemoveExRequest{{{1, 2}}, {3, 4}, 5}); },
     "18 39 | " + RecordHex(STBroachRemoveExRequest{{{1, 2}}, {3, 4}, 5}), "send_eSUB_CMD_ITEM_BROACH_REMOVE_EX"},
    {"SocketExchange", "send_eSUB_CMD_ITEM_SOCKET_EXCHANGE", eSUB_CMD_ITEM_SOCKET_EXCHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_SOCKET_EXCHANGE(STTwoU32TwoU8{1, 2, 3, 4}); },
     "18 30 | 01 00 00 00 | 02 00 00 00 | 03 | 04", "send_eSUB_CMD_ITEM_SOCKET_EXCHANGE"},
    {"SocketUpgrade", "send_eSUB_CMD_ITEM_SOCKET_UPGRADE", eSUB_CMD_ITEM_SOCKET_UPGRADE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_SOCKET_UPGRADE(STSocketUpgradeRequest{1, {2, 3, 4}, 5}); },
     "18 31 | " + RecordHex(STSocketUpgradeRequest{1, {2, 3, 4}, 5}), "send_eSUB_CMD_ITEM_SOCKET_UPGRADE"},
    {"SocketExtract", "send_eSUB_CMD_ITEM_SOCKET_EXTRACT", eSUB_CMD_ITEM_SOCKET_EXTRACT,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_SOCKET_EXTRACT(STSocketExtractRequest{1, {2, 3, 4}, 5, 6}); },
     "18 32 | " + RecordHex(STSocketExtractRequest{1, {2, 3, 4}, 5, 6}), "send_eSUB_CMD_ITEM_SOCKET_EXTRACT"},
    {"TitleChange", "send_eSUB_CMD_ITEM_TITLE_CHANGE", eSUB_CMD_ITEM_TITLE_CHANGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_TITLE_CHANGE(STTitleChangeRequest{1, {2, 3}, {4, 5}, {{6, 7}}}); },
     "18 37 | " + RecordHex(STTitleChangeRequest{1, {2, 3}, {4, 5}, {{6, 7}}}), "send_eSUB_CMD_ITEM_TITLE_CHANGE"},
    {"Dye", "send_eSUB_CMD_ITEM_DYE", eSUB_CMD_ITEM_DYE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_DYE(STItemDyeRequest{{1, 2}, 3, {4, 5}}); },
     "18 36 | " + RecordHex(STItemDyeRequest{{1, 2}, 3, {4, 5}}), "send_eSUB_CMD_ITEM_DYE"},
    {"RenovateComplete", "send_eSUB_CMD_ITEM_RENOVATE_COMPLETE", eSUB_CMD_ITEM_RENOVATE_COMPLETE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_RENOVATE_COMPLETE(1, 2, 0x0304); }, "18 38 | 01 | 02 | 04 03",
     "send_eSUB_CMD_ITEM_RENOVATE_COMPLETE"},
    {"CostumeExtraction", "send_eSUB_CMD_ITEM_COSTUME_EXTRACTION", eSUB_CMD_ITEM_COSTUME_EXTRACTION,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_COSTUME_EXTRACTION(9, {{1, 2}}); }, "18 41 | 09 00 00 00 | 01 | 01 02 00",
     "send_eSUB_CMD_ITEM_COSTUME_EXTRACTION"},
    {"GestureSlotIsOneByte", "send_eSUB_CMD_ITEM_ADD_SLOT_GESTURE", eSUB_CMD_ITEM_ADD_SLOT_GESTURE,
     [](CQMSocket& s) { s.send_eSUB_CMD_ITEM_ADD_SLOT_GESTURE(4); }, "18 43 | 04", "send_eSUB_CMD_ITEM_ADD_SLOT_GESTURE"},
    // ---- dungeon modes, tower, events (mains 51, 40, 42)
    {"MatchingEnter", "send_eSUB_CMD_MODE_MAZE_MATCHING_ENTER", eSUB_CMD_MODE_MAZE_MATCHING_ENTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_MATCHING_ENTER(STMatchingEnterRequest{{1, 2}}); }, "33 01 | 01 00 | 02 00",
     "send_eSUB_CMD_MODE_MAZE_MATCHING_ENTER"},
    {"MatchingExit", "send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT", eSUB_CMD_MODE_MAZE_MATCHING_EXIT,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT(); }, "33 03", "send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT"},
    {"PvpSkillExclude", "send_eSUB_CMD_MODE_MAZE_PVP_SKILL_EXCLUDE", eSUB_CMD_MODE_MAZE_PVP_SKILL_EXCLUDE,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_PVP_SKILL_EXCLUDE(STPvpSkillExcludeRequest{1, {5, 6}}); },
     "33 36 | 01 00 00 00 | 02 00 | 05 00 00 00 | 06 00 00 00", "send_eSUB_CMD_MODE_MAZE_PVP_SKILL_EXCLUDE"},
    {"PvpMatchingEnterLogsSned", "send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER", eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER(STPvpMatchingEnterRequest{{1, 2}, 3}); },
     "33 31 | 01 00 | 02 00 | 03", "sned_eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER"},
    {"PvpMatchingExitLogsSned", "send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT", eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT(); }, "33 32",
     "sned_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT"},
    {"PvpRewardCountInfoLogsSned", "send_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO",
     eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO(5); }, "33 3A | 05 00 00 00",
     "sned_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO"},
    {"PvpFriendlyAccept", "send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_ACCEPT", eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_ACCEPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_ACCEPT(STFriendlyMatchInfo{1, 2, {3, 4}, 5, {6, 7}}); },
     "33 41 | " + RecordHex(STFriendlyMatchInfo{1, 2, {3, 4}, 5, {6, 7}}), "send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_ACCEPT"},
    {"PvpFriendlyCancelEndsWithZero", "send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_CANCEL",
     eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_CANCEL, [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_CANCEL(1, 2); },
     "33 42 | 01 00 00 00 | 02 00 00 00 | 00 00 00 00", "send_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_CANCEL"},
    {"RoguelikeSelectPocket", "send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SELECT_POCKET",
     eSUB_CMD_MODE_MAZE_ROGUELIKE_SELECT_POCKET,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SELECT_POCKET(3); }, "33 22 | 03 00 00 00",
     "send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SELECT_POCKET"},
    {"RoguelikeShopBuyOfNone", "send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY", eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY,
     [](CQMSocket& s) { s.send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY(0xFFFFFFFFu); }, "33 27 | FF FF FF FF",
     "send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY"},
    {"TowerEnterChapter", "send_eSUB_CMD_INFINITE_TOWER_ENTER_CHAPTER", eSUB_CMD_INFINITE_TOWER_ENTER_CHAPTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_INFINITE_TOWER_ENTER_CHAPTER(5); }, "28 02 | 05 00 00 00",
     "send_eSUB_CMD_INFINITE_TOWER_ENTER_CHAPTER"},
    {"TowerEnterNextStage", "send_eSUB_CMD_INFINITE_TOWER_ENTER_NEXT_STAGE", eSUB_CMD_INFINITE_TOWER_ENTER_NEXT_STAGE,
     [](CQMSocket& s) { s.send_eSUB_CMD_INFINITE_TOWER_ENTER_NEXT_STAGE(); }, "28 03",
     "send_eSUB_CMD_INFINITE_TOWER_ENTER_NEXT_STAGE"},
    {"CouponCode", "send_eSUB_CMD_EVENT_USE_COUPON_CODE", eSUB_CMD_EVENT_USE_COUPON_CODE,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_USE_COUPON_CODE("ABC"); }, "2A 21 | 03 00 41 42 43",
     "send_eSUB_CMD_EVENT_USE_COUPON_CODE"},
    {"CouponCodeOf21Fits", "send_eSUB_CMD_EVENT_USE_COUPON_CODE", eSUB_CMD_EVENT_USE_COUPON_CODE,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_USE_COUPON_CODE(std::string(21, 'A').c_str()); },
     "2A 21 | 15 00 " + [] {
         // The expected bytes are written out here and not taken from the text encoder. A coupon
         // code is narrow text, one byte per character, so 21 letters have the length "15 00" and
         // 21 times "41"; the next row shows that 22 letters are refused.
         std::string out;
         for (int i = 0; i < 21; ++i) out += "41 ";
         return out;
     }(),
     "send_eSUB_CMD_EVENT_USE_COUPON_CODE"},
    {"CouponCodeOf22IsRefused", "send_eSUB_CMD_EVENT_USE_COUPON_CODE", eSUB_CMD_EVENT_USE_COUPON_CODE,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_USE_COUPON_CODE(std::string(22, 'A').c_str()); }, "", nullptr},
    {"EmptyCouponCodeIsNotSent", "send_eSUB_CMD_EVENT_USE_COUPON_CODE", eSUB_CMD_EVENT_USE_COUPON_CODE,
     [](CQMSocket& s) {
         // An empty code and a null one are treated alike: no frame and no request line. They are
         // tried separately because a check of the first character alone would read through the
         // null pointer.
         s.send_eSUB_CMD_EVENT_USE_COUPON_CODE("");
         s.send_eSUB_CMD_EVENT_USE_COUPON_CODE(nullptr);
     },
     "", nullptr},
    {"NetCafeBuySkipsZeros", "send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY", eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY({0, 5, 0, 6}); },
     "2A 2A | 02 00 | 05 00 00 00 | 06 00 00 00", "send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY - [2]"},
    {"NetCafeBuyOfZerosIsSentEmpty", "send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY", eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY({0, 0}); }, "2A 2A | 00 00",
     "send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY - [0]"},
    {"NetCafeBuyOfNothingIsNotSent", "send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY", eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY({}); }, "", nullptr},
    {"NetCafeMissionInfo", "send_eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO", eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO(); }, "2A 2C",
     "send_eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO"},
    {"WorldEventInfo", "send_eSUB_CMD_EVENT_WORLD_EVENT_INFO", eSUB_CMD_EVENT_WORLD_EVENT_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_WORLD_EVENT_INFO(5); }, "2A 22 | 05 00 00 00",
     "send_eSUB_CMD_EVENT_WORLD_EVENT_INFO"},
    {"WorldEventRegister", "send_eSUB_CMD_EVENT_WORLD_EVENT_REGISTER", eSUB_CMD_EVENT_WORLD_EVENT_REGISTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_WORLD_EVENT_REGISTER(5); }, "2A 23 | 05 00 00 00",
     "send_eSUB_CMD_EVENT_WORLD_EVENT_REGISTER"},
    {"WorldEventRewardKindBeforeStep", "send_eSUB_CMD_EVENT_WORLD_EVENT_REWARD", eSUB_CMD_EVENT_WORLD_EVENT_REWARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_WORLD_EVENT_REWARD(5, 7, 1); }, "2A 24 | 05 00 00 00 | 01 | 07 00 00 00",
     "send_eSUB_CMD_EVENT_WORLD_EVENT_REWARD"},
    {"WorldEventDailyReward", "send_eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD", eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD(5); }, "2A 25 | 05 00 00 00",
     "send_eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD"},
    {"RouletteUse", "send_eSUB_CMD_EVENT_ROULETTE_USE", eSUB_CMD_EVENT_ROULETTE_USE,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_ROULETTE_USE(); }, "2A 29", "send_eSUB_CMD_EVENT_ROULETTE_USE"},
    {"BattlePassOneStepWithoutAPlayer", "send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD", eSUB_CMD_EVENT_BATTLE_PASS_REWARD,
     [](CQMSocket& s) {
         // The account number comes from the socket and goes first, as "0D 0C 0B 0A". Without a
         // player the id behind it is four zero bytes, not the minus one the scene request sends.
         // The arguments 0, 3, 1 do not keep their order: the bytes show 3, then 1, then 0.
         s.SetAccountNumber(0x0A0B0C0D);
         s.send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD(0, 3, 1);
     },
     "2A 32 | 0D 0C 0B 0A | 00 00 00 00 | 03 00 00 00 | 01 | 00 | 00 00 00 00", "send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD"},
    {"BattlePassAllRewardsWithThePlayer", "send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD", eSUB_CMD_EVENT_BATTLE_PASS_REWARD,
     [](CQMSocket& s) {
         // The same request with a player, whose id 0x1234 now fills the second field. The first
         // argument, 1, lands in the last byte before the closing zeros, and the other two are
         // sent as zero. The player is made anew in each of the row's two calls.
         qmtest::ScopedLocalPlayer me;
         me->SetID(0x1234);
         s.SetAccountNumber(0x0A0B0C0D);
         s.send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD(1, 0, 0);
     },
     "2A 32 | 0D 0C 0B 0A | 34 12 00 00 | 00 00 00 00 | 00 | 01 | 00 00 00 00", "send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD"},
    {"BattlePassUpgrade", "send_eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE", eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE(); }, "2A 33", "send_eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE"},
    {"RockScissorsPaperStart", "send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START",
     eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START, [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START(); },
     "2A 35", "send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START"},
    {"RockScissorsPaperSelect", "send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT",
     eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT(2); }, "2A 36 | 02",
     "send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT"},
    {"DiceTry", "send_eSUB_CMD_EVENT_DICE_TRY", eSUB_CMD_EVENT_DICE_TRY,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_DICE_TRY(); }, "2A 39", "send_eSUB_CMD_EVENT_DICE_TRY"},
    {"DiceGotoStart", "send_eSUB_CMD_EVENT_DICE_GOTO_START", eSUB_CMD_EVENT_DICE_GOTO_START,
     [](CQMSocket& s) { s.send_eSUB_CMD_EVENT_DICE_GOTO_START(); }, "2A 3A", "send_eSUB_CMD_EVENT_DICE_GOTO_START"},
    // ---- market, ranking, social items (mains 43, 44, 45)
    {"ExchangeSearchSendsEveryValue", "send_eSUB_CMD_EXCHANGE_SEARCH", eSUB_CMD_EXCHANGE_SEARCH,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_SEARCH(1, 0, -1, -1, 0, -1, 76, -1, 255, 0xFFFFFFFFu, 0xFFFFFFFFu, 0); },
     "2B 01 | 01 00 00 00 | 00 00 00 00 | FF FF FF FF | FF FF FF FF | 00 00 00 00 | FF FF FF FF | 4C 00 00 00 | "
     "FF FF FF FF | FF 00 00 00 | FF FF FF FF FF FF FF FF | 00 00 00 00",
     "send_eSUB_CMD_EXCHANGE_SEARCH"},
    {"ExchangeSearchInOrder", "send_eSUB_CMD_EXCHANGE_SEARCH", eSUB_CMD_EXCHANGE_SEARCH,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_SEARCH(2, 3, 4, 5, 6, 7, 8, 9, 10, 0x11, 0x12, 0x13); },
     "2B 01 | 02 00 00 00 | 03 00 00 00 | 04 00 00 00 | 05 00 00 00 | 06 00 00 00 | 07 00 00 00 | 08 00 00 00 | "
     "09 00 00 00 | 0A 00 00 00 | 11 00 00 00 12 00 00 00 | 13 00 00 00",
     "send_eSUB_CMD_EXCHANGE_SEARCH"},
    {"ExchangePriceHistory", "send_eSUB_CMD_EXCHANGE_PRICE_HISTORY", eSUB_CMD_EXCHANGE_PRICE_HISTORY,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_PRICE_HISTORY(1, 2); }, "2B 02 | 01 00 00 00 | 02 00 00 00",
     "send_eSUB_CMD_EXCHANGE_PRICE_HISTORY"},
    {"ExchangeInterestList", "send_eSUB_CMD_EXCHANGE_INTEREST_LIST", eSUB_CMD_EXCHANGE_INTEREST_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_INTEREST_LIST(3); }, "2B 03 | 03 00 00 00",
     "send_eSUB_CMD_EXCHANGE_INTEREST_LIST"},
    {"ExchangeInterestItem", "send_eSUB_CMD_EXCHANGE_INTEREST_ITEM", eSUB_CMD_EXCHANGE_INTEREST_ITEM,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_INTEREST_ITEM(1, 2, 3); }, "2B 04 | 01 00 00 00 | 02 00 00 00 | 03",
     "send_eSUB_CMD_EXCHANGE_INTEREST_ITEM"},
    {"ExchangeSellRegister", "send_eSUB_CMD_EXCHANGE_SELL_REGISTER", eSUB_CMD_EXCHANGE_SELL_REGISTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_SELL_REGISTER(1, 2, 3, 4, 5, 6, 7, 8, 9); },
     "2B 05 | 01 00 00 00 | 02 00 | 03 | 04 00 | 05 00 00 00 06 00 00 00 | 07 | 08 | 09",
     "send_eSUB_CMD_EXCHANGE_SELL_REGISTER"},
    {"ExchangeItemBuy", "send_eSUB_CMD_EXCHANGE_ITEM_BUY", eSUB_CMD_EXCHANGE_ITEM_BUY,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_ITEM_BUY(1, 2, 3, 4); }, "2B 06 | 01 00 00 00 | 02 00 00 00 | 03 00 | 04",
     "send_eSUB_CMD_EXCHANGE_ITEM_BUY"},
    {"ExchangeItemRecall", "send_eSUB_CMD_EXCHANGE_ITEM_RECALL", eSUB_CMD_EXCHANGE_ITEM_RECALL,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_ITEM_RECALL(1, 2); }, "2B 07 | 01 00 00 00 02 00 00 00",
     "send_eSUB_CMD_EXCHANGE_ITEM_RECALL"},
    {"ExchangeMyList", "send_eSUB_CMD_EXCHANGE_MY_LIST", eSUB_CMD_EXCHANGE_MY_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_EXCHANGE_MY_LIST(3); }, "2B 08 | 03 00 00 00", "send_eSUB_CMD_EXCHANGE_MY_LIST"},
    {"RankingListStartsWithFourZeros", "send_eSUB_CMD_RANKING_LIST", eSUB_CMD_RANKING_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_RANKING_LIST(5, 6, 7, 8); }, "2C 01 | 00 00 00 00 | 05 00 00 00 | 06 00 | 07 | 08",
     "send_eSUB_CMD_RANKING_LIST : 5, 6, 7, 8"},
    {"RankingReward", "send_eSUB_CMD_RANKING_REWARD", eSUB_CMD_RANKING_REWARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_RANKING_REWARD(5, 6, 7); }, "2C 02 | 00 00 00 00 | 05 00 00 00 | 06 00 | 07 00 00 00",
     "send_eSUB_CMD_RANKING_REWARD"},
    {"SocialItemStartWithoutAPlayer", "send_eSUB_CMD_SOCIAL_ITEM_START", eSUB_CMD_SOCIAL_ITEM_START,
     [](CQMSocket& s) { s.send_eSUB_CMD_SOCIAL_ITEM_START(STItemUseInfo{{1, 2}, 3, 4}, 5, -1, 1.0f, 2.0f, -1.0f, 90.0f); },
     "2D 01 | 01 02 00 | 03 00 00 00 00 00 00 00 | 04 | 05 00 00 00 | FF FF | 00 00 80 3F | 00 00 00 40 | "
     "00 00 80 BF | 00 00 B4 42",
     "send_eSUB_CMD_SOCIAL_ITEM_START"},
    {"SocialItemUseWithThePlayersPlace", "send_eSUB_CMD_SOCIAL_ITEM_USE", eSUB_CMD_SOCIAL_ITEM_USE,
     [](CQMSocket& s) {
         // The place is read from the local player; only 7 and 3 are arguments. A new player in
         // each call matters here: a sent social-item request closes a gate on the player, and
         // clearing the cool-down between the two calls does not open it, so one player kept for
         // both would have the second call refused.
         qmtest::ScopedLocalPlayer me;
         // Three different coordinates, one of them negative, so that a swapped axis or a lost
         // sign shows. As 32-bit floats with the low byte first they read "00 00 80 3F", "00 00 00
         // 40" and "00 00 80 BF".
         me->SetPosition(hkvVec3(1.0f, 2.0f, -1.0f));
         // Only the first of the three angles is on the wire, 90 degrees as "00 00 B4 42", between
         // the position and the last byte. The two others are zero and have no field of their own
         // in the expected body.
         me->SetOrientation(90.0f, 0.0f, 0.0f);
         s.send_eSUB_CMD_SOCIAL_ITEM_USE(7, 3);
     },
     "2D 02 | 07 00 00 00 | 00 00 80 3F | 00 00 00 40 | 00 00 80 BF | 00 00 B4 42 | 03", "send_eSUB_CMD_SOCIAL_ITEM_USE"},
    {"SocialItemUseWithoutAPlayerIsNotSent", "send_eSUB_CMD_SOCIAL_ITEM_USE", eSUB_CMD_SOCIAL_ITEM_USE,
     [](CQMSocket& s) { s.send_eSUB_CMD_SOCIAL_ITEM_USE(7, 3); }, "", nullptr},
    {"SocialItemStop", "send_eSUB_CMD_SOCIAL_ITEM_STOP", eSUB_CMD_SOCIAL_ITEM_STOP,
     [](CQMSocket& s) {
         // Nothing of the player is sent, just the id 7, but without a player the stop is refused,
         // as the next row shows. Each call makes its own player, because the first stop leaves
         // the gate closed until an answer.
         qmtest::ScopedLocalPlayer me;
         s.send_eSUB_CMD_SOCIAL_ITEM_STOP(7);
     },
     "2D 03 | 07 00 00 00", "send_eSUB_CMD_SOCIAL_ITEM_STOP"},
    {"SocialItemStopWithoutAPlayerIsNotSent", "send_eSUB_CMD_SOCIAL_ITEM_STOP", eSUB_CMD_SOCIAL_ITEM_STOP,
     [](CQMSocket& s) { s.send_eSUB_CMD_SOCIAL_ITEM_STOP(7); }, "", nullptr},
    {"SocialItemPlayStart", "send_eSUB_CMD_SOCIAL_ITEM_PLAY_START", eSUB_CMD_SOCIAL_ITEM_PLAY_START,
     [](CQMSocket& s) { s.send_eSUB_CMD_SOCIAL_ITEM_PLAY_START(STSocialItemPlayStart{7, {STCardPair{1, 2}}}); },
     "2D 08 | 07 00 00 00 | 01 | 01 | 02 00 00 00", "send_eSUB_CMD_SOCIAL_ITEM_PLAY_START"},
    {"SocialItemPlayGame", "send_eSUB_CMD_SOCIAL_ITEM_PLAY_GAME", eSUB_CMD_SOCIAL_ITEM_PLAY_GAME,
     [](CQMSocket& s) { s.send_eSUB_CMD_SOCIAL_ITEM_PLAY_GAME(CardTurn()); },
     "2D 09 | " + RecordHex(CardTurn()), "send_eSUB_CMD_SOCIAL_ITEM_PLAY_GAME"},
    // ---- options (main 1 and 2)
    {"KeyOption", "send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE", eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(1, "ab"); }, "01 01 | 01 00 00 00 | 61 62 " + Zeros(2046),
     "eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE"},
    {"KeyOptionOf2047", "send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE", eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(1, std::string(2047, 'a').c_str()); },
     [] {
         // The field has a fixed width of 2048 bytes: 2047 letters and one closing zero fill it.
         // The short text "ab" above is padded with 2046 zeros to the same width, and a text of
         // 2048 letters is refused since no room is left for the terminator.
         std::string out = "01 01 | 01 00 00 00 | ";
         for (int i = 0; i < 2047; ++i) out += "61 ";
         return out + "00";
     }(),
     "eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE"},
    {"KeyOptionOf2048IsRefused", "send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE", eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(1, std::string(2048, 'a').c_str()); }, "", nullptr},
    {"KeyOptionWithValue0OrNoTextIsNotSentNorLogged", "send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE",
     eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE,
     [](CQMSocket& s) {
         // Three separate reasons to refuse: the value 0 with a good text, and an empty and a null
         // text with a good value. With two of them in one call, a check that had gone would be
         // covered by the other.
         s.send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(0, "ab");
         s.send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(1, "");
         s.send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(1, nullptr);
     },
     "", nullptr},
    {"OptionUpdate", "send_eSUB_CMD_OPTION_UPDATE", eSUB_CMD_OPTION_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_OPTION_UPDATE(Options()); }, "01 02 | 01 " + Zeros(62) + "09",
     "eSUB_CMD_OPTION_UPDATE"},
    {"LoginOptionUpdate", "send_eSUB_CMD_LOGIN_OPTION_UPDATE", eSUB_CMD_LOGIN_OPTION_UPDATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_LOGIN_OPTION_UPDATE(Options()); }, "02 32 | 01 " + Zeros(62) + "09",
     "eSUB_CMD_LOGIN_OPTION_UPDATE"},
};

// Joins gtest's parameter test with the loopback fixture. Gtest makes a new object for each row,
// so each row has its own server and socket, and with them its own cool-downs and account number.
// The clock, the log and the managers belong to the whole process and are set and put back around
// each row, so rows must not run side by side in one process.
class ContentRequestGoldenTest : public ::testing::TestWithParam<ContentRequest>, protected RequestSocketFixture {
protected:
    // Opening must succeed before a row means anything. A fatal failure here makes gtest skip the
    // test body, so a server that cannot start is reported once and not as a series of missing
    // frames.
    void SetUp() override { ASSERT_TRUE(Open()); }
    // Gtest runs this even when the set-up has failed, so closing has to cope with a socket that
    // never connected. It also puts back the process-wide state that the next test relies on, such
    // as the zone-change flag and the room-enter cool time.
    void TearDown() override { Close(); }
};

// Each call is made twice: with the log's level one above the row's level the
// line is not written, at the row's level it is; both calls send the bytes.
TEST_P(ContentRequestGoldenTest, SendsTheseBytesAndLogsThisLine) { ExpectSendsTheseBytesAndLogsThisLine(GetParam()); }

// The row's name becomes the last part of the test's name. Gtest demands that these are unique
// within the suite and made of letters and digits, so a new row needs a name of its own without
// spaces or dashes, even when it tests a builder that already has rows.
INSTANTIATE_TEST_SUITE_P(Requests, ContentRequestGoldenTest, ::testing::ValuesIn(kContentRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's builders are exactly the catalogue's for the table's commands,
// and each is a row of the request lists.
TEST(ContentRequestTable, BuildersAreExactlyTheCataloguesForItsCommands) {
    // Needs no socket, so it is a plain test without the fixture. Several rows may belong to one
    // builder, as with the name limits of the friend invite; what counts is the pair of builder
    // name and command in a row, so both must be written exactly.
    ExpectBuildersAreTheCataloguesForTheirCommands(kContentRequests);
}

// ---- sequences ---------------------------------------------------------------------------

class ContentRequestSequenceTest : public ::testing::Test, protected RequestSocketFixture {
protected:
    // Each sequence starts from the same point: an empty log, the clock held at one fixed
    // millisecond, the network services installed and a fresh connection. Time stands still unless
    // a test moves it, so calls that follow each other here happen at the same instant.
    void SetUp() override { ASSERT_TRUE(Open()); }
    // Resets the maze id, the entry status, the zone-change flag, the room-enter cool time and the
    // force id, which is why the tests below may change these without undoing it themselves. State
    // added to a test beyond these has to be put back there or in Close.
    void TearDown() override { Close(); }
};

// A request with a cool-down: a second call within 5 s sends and logs
// nothing; once the answer arrived (the scenes clear the cool-down) or 5 s
// passed, it is sent again.
struct CoolDownCase {
    // Used as the test's name, so it has to be unique among the cases and consist of letters and
    // digits.
    const char* name;
    // Names the cool-down to clear when the test plays the server's answer. It must be the command
    // that the call really sends; with another one the wrong wait would be cleared and the third
    // call would still be held.
    eSUB_CMD command;
    // Must be a request the builder accepts, because the test counts a frame for it. It is called
    // five times in a case, so it has to make its arguments new each time.
    std::function<void(CQMSocket&)> call;
    // The text looked for in the log. The test sets no log level, so this has to be a line that is
    // written at the level in force when the test starts.
    const char* log;
};

// Each case runs on its own socket, so no wait is left over from the case before, and the first
// call of a case can be expected to go out.
class CoolDownTest : public ::testing::TestWithParam<CoolDownCase>, protected RequestSocketFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }
};

// Five calls, of which the first, third and fifth are sent. Calls one to three happen at the same
// instant: the second is held, and the third goes out because the wait was cleared. The fourth
// comes 4999 ms after the third and is held, the fifth after 5001 ms. It also shows that a held
// call does not start the wait again, or the fifth would be held by the fourth.
TEST_P(CoolDownTest, HoldsASecondRequestUntilTheAnswerOrFiveSeconds) {
    const CoolDownCase& c = GetParam();
    c.call(socket);
    // The first call has written the very line that must not appear for the second one, so the log
    // is emptied between them.
    CDebugLog::ClearAll();
    c.call(socket);
    EXPECT_FALSE(LogContains(c.log));
    // Counts both calls together. The frame signal is sent after them on the same connection, so a
    // second request would have arrived before it and would be in the list. The server's frames
    // are cleared on the way, and each later count begins at zero.
    EXPECT_EQ(Received(1).size(), 1u);
    // The answer arrived.
    socket.ClearRequestCoolTime(GetMainCmd(c.command), GetSubCmd(c.command));
    // The clock has not moved since the first call, so it is the clearing alone that lets this one
    // through. It also starts a new wait, from which the times below are measured.
    c.call(socket);
    // The log was last emptied before the second call, which wrote nothing, so a line found now
    // can only come from this third one.
    EXPECT_TRUE(LogContains(c.log));
    EXPECT_EQ(Received(1).size(), 1u);
    // One millisecond short of the five seconds since the third call. The clock is held by hand,
    // so the test needs no sleep and cannot drift across the limit.
    Win32Clock::AdvanceMilliseconds(4999);
    c.call(socket);
    // With zero expected, the wait is for the frame signal alone. Its arrival shows that the held
    // request was really not sent and is not just late.
    EXPECT_EQ(Received(0).size(), 0u);
    // Brings the time to 5001 ms and steps over 5000 itself, so the test does not settle whether a
    // request exactly on the limit is sent.
    Win32Clock::AdvanceMilliseconds(2);
    c.call(socket);
    EXPECT_EQ(Received(1).size(), 1u);
}

// The requests here are all complete ones: the gift has one entry because an empty cart is not
// sent at all. The golden table cannot show these waits, since it clears the cool-down between its
// two calls. A further builder with such a wait needs a case here.
const CoolDownCase kCoolDowns[] = {
    {"AccountReceipt", eSUB_CMD_POST_ACCOUNT_RECEIPT,
     [](CQMSocket& s) { s.send_eSUB_CMD_POST_ACCOUNT_RECEIPT(0, 1); }, "send_eSUB_CMD_POST_ACCOUNT_RECEIPT"},
    {"CashBuy", eSUB_CMD_SHOP_CASH_BUY, [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_CASH_BUY(Cart(1)); },
     "send_eSUB_CMD_SHOP_CASH_BUY"},
    {"CashGift", eSUB_CMD_SHOP_CASH_GIFT, [](CQMSocket& s) { s.send_eSUB_CMD_SHOP_CASH_GIFT(L"ab", Cart(1)); },
     "send_eSUB_CMD_SHOP_CASH_GIFT"},
};
// The suite name keeps these apart from the golden rows, so the same short names, like CashBuy,
// may be used in both places; within this list they must differ.
INSTANTIATE_TEST_SUITE_P(Requests, CoolDownTest, ::testing::ValuesIn(kCoolDowns),
                         [](const auto& info) { return std::string(info.param.name); });

// The wait belongs to one command and not to the mail group. With the clock standing still, an
// account receipt is followed at once by an ordinary receipt with the same arguments, and that
// goes out.
TEST_F(ContentRequestSequenceTest, AnAccountReceiptForAnotherCommandDoesNotWait) {
    socket.send_eSUB_CMD_POST_ACCOUNT_RECEIPT(0, 1);
    socket.send_eSUB_CMD_POST_RECEIPT(0, 1);
    // The same ordinary receipt again at the same instant. It is sent too, which shows that this
    // request has no cool-down of its own.
    socket.send_eSUB_CMD_POST_RECEIPT(0, 1);
    EXPECT_EQ(Received(3).size(), 3u);
}

// The flags the world and maze requests move.
struct FlagCase {
    // Becomes the test's name, so letters and digits only and no name twice.
    const char* name;
    // Must send exactly one frame, whether or not it moves a flag, because the test counts one for
    // each case.
    std::function<void(CQMSocket&)> call;
    // The flag is true before the call, so false here means that the request switched it off, and
    // true that it was left alone.
    bool moveSyncAfter;
    // This flag starts as true as well, so true does not tell a request that sets it from one that
    // leaves it. That the transport and the maze creation do set it is tested separately, from
    // false.
    bool zoneChangeAfter;
};

// The player is made in the test body and not in the set-up, because other tests on the same
// fixture need the case without one. The zone-change flag is a global, and Close puts it back to
// false after each case.
class WorldFlagTest : public ::testing::TestWithParam<FlagCase>, protected RequestSocketFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }
};

// Both flags are raised by hand, one request is made, and the flags are compared with the case. A
// request that should move nothing is tested in the same way, with true expected for both.
TEST_P(WorldFlagTest, MovesTheLocalPlayersFlags) {
    const FlagCase& c = GetParam();
    qmtest::ScopedLocalPlayer me;
    // Starts from true because the requests concerned switch the flag off. From false, a request
    // that had stopped doing so would still pass.
    me->SetMoveSync(true);
    g_bZoneChange = true;
    CEntryStatusHolder::GetInstance().SetState(3);
    c.call(socket);
    // Read directly after the call, before anything is awaited from the server: the builder moves
    // the flags itself while sending, not when an answer comes.
    EXPECT_EQ(me->IsMoveSync(), c.moveSyncAfter);
    EXPECT_EQ(g_bZoneChange, c.zoneChangeAfter);
    // A moved flag must go together with a request on the wire, so the frame is counted too. This
    // also covers the refusal of the party entry, which is itself an answer that has to be sent.
    EXPECT_EQ(Received(1).size(), 1u);
}

// The first four requests stop the move sync and leave the zone change on. For the party entry the
// second argument decides: 0 refuses and ends the zone change, 1 accepts and keeps it, and neither
// touches the move sync. The last case is the counter-example that moves nothing.
const FlagCase kFlagCases[] = {
    {"WorldEntry", [](CQMSocket& s) { s.SendWorldEnterRequest(1, 0, 0); }, false, true},
    {"DistrictTransport", [](CQMSocket& s) { s.send_eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ(1, 0, 0, 0); }, false, true},
    {"MazeCreate", [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_CREATE_REQ(1, 0, 0, {}); }, false, true},
    {"MazeExit", [](CQMSocket& s) { s.send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 0); }, false, true},
    {"PartyEntryRefusedEndsTheZoneChange", [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_ENTER_PARTY_RES(1, 0); }, true,
     false},
    {"PartyEntryAccepted", [](CQMSocket& s) { s.send_eSUB_CMD_MAZE_ENTER_PARTY_RES(1, 1); }, true, true},
    {"CompleteMazeMovesNothing", [](CQMSocket& s) { s.send_eSUB_CMD_COMPLETE_MAZE_REQ(); }, true, true},
};
// Named by the case, like the suites above. The names carry the expectation, so a failed case
// tells which rule broke without a look at the printed parameter.
INSTANTIATE_TEST_SUITE_P(Requests, WorldFlagTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The other half of the flag cases: here the flag starts as false, so a true afterwards is set by
// the request. There is no local player in this test, which shows that the two requests raise the
// flag on their own.
TEST_F(ContentRequestSequenceTest, TransportAndMazeCreationStartAZoneChange) {
    socket.send_eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ(1, 0, 0, 0);
    EXPECT_TRUE(g_bZoneChange);
    // Put back by hand so that the next check can only be met by the maze creation and not by what
    // the transport left behind.
    g_bZoneChange = false;
    socket.send_eSUB_CMD_MAZE_CREATE_REQ(1, 0, 0, {});
    EXPECT_TRUE(g_bZoneChange);
    g_bZoneChange = false;
    // Without a local player the world entry is sent and changes nothing.
    socket.SendWorldEnterRequest(1, 0, 0);
    // The order of the calls matters for this check, as the flag was set to false just before the
    // entry. The entry is the one request of the three that leaves it so.
    EXPECT_FALSE(g_bZoneChange);
    // All three were sent, the world entry included. The missing player has no effect on what goes
    // to the server.
    EXPECT_EQ(Received(3).size(), 3u);
}

// The status starts at 4, since a check from 0 would pass without any clearing. The request itself
// resets it at the moment of sending, with no answer from the server needed. This works through
// the services that Open installs; a test further down shows the status untouched without them.
TEST_F(ContentRequestSequenceTest, MazeExitClearsTheEntryStatus) {
    CEntryStatusHolder::GetInstance().SetState(4);
    socket.send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 0);
    EXPECT_EQ(CEntryStatusHolder::GetInstance().GetState(), 0);
    EXPECT_EQ(Received(1).size(), 1u);
}

// The packet lock holds every request outside main 1; the option requests of
// main 1 go out under it.
TEST_F(ContentRequestSequenceTest, PacketLockHoldsAllButTheMainOneOptionRequests) {
    // From here on the calls alternate between requests that pass the lock and requests that wait,
    // in an order chosen to show both. The login option has the same contents as the plain option
    // but belongs to main 2, and so it is held.
    socket.SetPacketLock(true);
    socket.send_eSUB_CMD_OPTION_UPDATE(Options());
    socket.send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(1, "ab");
    socket.send_eSUB_CMD_LOGIN_OPTION_UPDATE(Options());
    socket.send_eSUB_CMD_QUEST_ACCEPT(1);
    socket.send_eSUB_CMD_POST_LIST_REFRESH(0);
    socket.send_eSUB_CMD_CHAT_GM_COMMAND(L"hi");
    // Of the six calls four wait: the login option, the quest, the mail refresh and the chat
    // command. Held requests are kept and counted, not dropped.
    EXPECT_EQ(socket.GetHeldRequestCount(), 4u);
    // Waits on the server directly. Received would send a frame signal into the sequence and clear
    // the frames, while here the same list is read again after the lock is lifted.
    ASSERT_TRUE(server.WaitForFrames(2, 5000));
    auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 2u);
    // Two bytes, main and sub, are enough here, since the full bodies are checked by the golden
    // rows. The two requests of main 1 arrive in the order they were called.
    EXPECT_EQ(ToHex(Bytes(frames[0].body.begin(), frames[0].body.begin() + 2)), "01 02");
    EXPECT_EQ(ToHex(Bytes(frames[1].body.begin(), frames[1].body.begin() + 2)), "01 01");
    // Lifting the lock is what sends the waiting requests; no further call is made between here
    // and the next check.
    socket.SetPacketLock(false);
    // Six is the total since the start, as the two frames from before are still in the list.
    ASSERT_TRUE(server.WaitForFrames(6, 5000));
    frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 6u);
    // The held requests keep the order of their calls: login option, quest, mail refresh, chat
    // command at places 2 to 5. A queue emptied from the wrong end would turn "02 32" and "07 0A"
    // around.
    EXPECT_EQ(ToHex(Bytes(frames[2].body.begin(), frames[2].body.begin() + 2)), "02 32");
    EXPECT_EQ(ToHex(Bytes(frames[3].body.begin(), frames[3].body.begin() + 2)), "15 03");
    EXPECT_EQ(ToHex(Bytes(frames[4].body.begin(), frames[4].body.begin() + 2)), "20 21");
    EXPECT_EQ(ToHex(Bytes(frames[5].body.begin(), frames[5].body.begin() + 2)), "07 0A");
    server.ClearFrames();
}

// The personal-room enter: one request a minute (the force check is false
// without an in-game panel); enter and create clear the room-exit flag, exit
// sets it.
TEST_F(ContentRequestSequenceTest, RoomEnterOnceAMinute) {
    // Four calls at one instant, and three frames: the second enter is the one that is missing.
    // The flag is checked after each step, because enter, exit and create each move it and a check
    // at the end would show only the last.
    qmtest::ScopedLocalPlayer me;
    // Raised first, as the enter has to clear it and from false that could not be seen.
    me->SetRoomExit(true);
    socket.send_eSUB_CMD_MYROOM_ENTER_REQ(5, 0);
    EXPECT_FALSE(me->IsRoomExit());
    // The same request in the same millisecond falls within the minute and is not sent. The time
    // of the last enter is kept by the room manager and not by the socket, so a new socket would
    // not help; Close resets it, or the next test at the same held time would be refused on its
    // first enter.
    socket.send_eSUB_CMD_MYROOM_ENTER_REQ(5, 0);
    socket.send_eSUB_CMD_MYROOM_EXIT_REQ();
    EXPECT_TRUE(me->IsRoomExit());
    // The exit just before has raised the flag again, so this check stands for the create alone.
    // Neither exit nor create waits for the minute of the enter.
    socket.send_eSUB_CMD_MYROOM_CREATE_REQ(1);
    EXPECT_FALSE(me->IsRoomExit());
    const auto frames = Received(3);
    ASSERT_EQ(frames.size(), 3u);
    // The two arguments 5 and 0 go out in reverse, the 0 first and then the 5, each in four bytes.
    // Behind "26 11" that makes "00 00 00 00 05 00 00 00".
    EXPECT_EQ(ToHex(frames[0]), "26 11 00 00 00 00 05 00 00 00");
    EXPECT_EQ(ToHex(frames[1]), "26 13");
    EXPECT_EQ(ToHex(frames[2]), "26 10 01 00 00 00");
}

// The network layer reaches the force, room and maze state only through
// what start-up installs: without it the room enter goes out every time,
// unchecked, and the gate names no maze.
TEST_F(ContentRequestSequenceTest, WithoutTheInstalledStateRequestsGoOutUnchecked) {
    // Takes away what Open installed, on a socket that is already connected. Close removes the
    // services once more at the end of the test, so removing them twice has to be allowed.
    RemoveNetworkServices();
    // Puts the player into a force, a state the room enter would look at through the installed
    // services. With these gone the number is not consulted, and the enter is sent all the same.
    // Close sets it back to 0.
    CForceMgr::GetInstance().SetForceId(1);
    EXPECT_TRUE(socket.send_eSUB_CMD_MYROOM_ENTER_REQ(5, 0));
    // Sent at the same instant as the first, where the test above has its second enter refused.
    // The return value tells a sent request from a held one without a look at the frames.
    EXPECT_TRUE(socket.send_eSUB_CMD_MYROOM_ENTER_REQ(5, 0));
    CEntryStatusHolder::GetInstance().SetState(4);
    socket.send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 0);
    // The opposite of the exit test above: the request goes out, but the status stays at 4, as the
    // network code has no other way to reach it.
    EXPECT_EQ(CEntryStatusHolder::GetInstance().GetState(), 4);
    socket.SendGateEnter(0x44);
    // The four frames are two enters, the maze exit and the gate. The third is only counted, since
    // its bytes do not depend on the installed state tested here.
    const auto frames = Received(4);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(ToHex(frames[0]), "26 11 00 00 00 00 05 00 00 00");
    EXPECT_EQ(ToHex(frames[1]), "26 11 00 00 00 00 05 00 00 00");
    // The maze is four zero bytes although Open has set the current maze to 30031; with the
    // services in place the golden row has "4F 75 00 00" here. The gate's own number 0x44 is not
    // affected.
    EXPECT_EQ(ToHex(frames[3]), "04 0B 00 00 00 00 44 00 00 00");
}

// The summon: its own 5 s cool-down (a support list in the same 5 s still
// goes), and nothing while the local player is dead, without a cool-down.
TEST_F(ContentRequestSequenceTest, SummonWaitsForItsAnswerAndNotForTheDead) {
    // Six calls at one instant, three of them sent: the first summon after the player is alive
    // again, the first support list, and the summon after its wait was cleared. The refusals come
    // for two different reasons, death and a running wait, and the order of the calls keeps these
    // apart.
    qmtest::ScopedLocalPlayer me;
    me->SetStatus(CMyPlayer::kStatusDead);
    // Refused while dead, and no wait is started by it. The summon directly after the status is
    // reset succeeds at the same millisecond, which it could not do if the refused one had
    // counted.
    EXPECT_FALSE(socket.send_eSUB_CMD_HELPER_SUMMON(7, true));
    me->ResetStatus();
    EXPECT_TRUE(socket.send_eSUB_CMD_HELPER_SUMMON(7, true));
    EXPECT_TRUE(LogContains("send_eSUB_CMD_HELPER_SUMMON id:7, bSummon:true"));
    // Asks for the opposite, false in place of true, and is held as well: the wait is kept per
    // command and does not look at the arguments.
    EXPECT_FALSE(socket.send_eSUB_CMD_HELPER_SUMMON(7, false));
    // Another command of the same main, so the summon's wait does not hold it. The call after it
    // shows that the list has a wait of its own.
    EXPECT_TRUE(socket.send_eSUB_CMD_HELPER_SUPPORT_LIST());
    EXPECT_FALSE(socket.send_eSUB_CMD_HELPER_SUPPORT_LIST());
    // Plays the server's answer to the summon. Just this command's wait is cleared, after which
    // the summon goes out with no time passed.
    socket.ClearRequestCoolTime(GetMainCmd(eSUB_CMD_HELPER_SUMMON), GetSubCmd(eSUB_CMD_HELPER_SUMMON));
    EXPECT_TRUE(socket.send_eSUB_CMD_HELPER_SUMMON(7, false));
    const auto frames = Received(3);
    ASSERT_EQ(frames.size(), 3u);
    // The on or off byte comes before the id, although the call names the id first: "01" and then
    // "07 00 00 00". The third frame differs from this one in that byte alone.
    EXPECT_EQ(ToHex(frames[0]), "27 02 01 07 00 00 00");
    EXPECT_EQ(ToHex(frames[1]), "27 08");
    EXPECT_EQ(ToHex(frames[2]), "27 02 00 07 00 00 00");
}

// The social-item gate: start, use and stop alternate with their answers
// (an answer sets the local player's flag again).
TEST_F(ContentRequestSequenceTest, SocialItemRequestsWaitForTheirAnswer) {
    // The gate is a flag on the player, so a player is needed for any of this to wait. Its flag
    // starts as ready, and the first request goes out.
    qmtest::ScopedLocalPlayer me;
    const STItemUseInfo use{{1, 2}, 3, 4};
    EXPECT_TRUE(socket.send_eSUB_CMD_SOCIAL_ITEM_START(use, 5, 6, 0.0f, 0.0f, 0.0f, 0.0f));
    // Sending closes the gate at once, before any answer. From here until the flag is set again no
    // social-item request of the three kinds passes.
    EXPECT_FALSE(me->IsSocialItemReady());
    // Drops the line of the first start, so that the empty log expected below speaks for the three
    // held requests only.
    CDebugLog::ClearAll();
    // Start, use and stop share one gate: a pending start holds back not just a second start but
    // the two others as well. They report this by returning false, with no line in the log.
    EXPECT_FALSE(socket.send_eSUB_CMD_SOCIAL_ITEM_START(use, 5, 6, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(socket.send_eSUB_CMD_SOCIAL_ITEM_USE(7, 1));
    EXPECT_FALSE(socket.send_eSUB_CMD_SOCIAL_ITEM_STOP(7));
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
    // Stands for the server's answer. The test sets the flag itself, since the loopback server
    // only receives here.
    me->SetSocialItemReady(true);
    EXPECT_TRUE(socket.send_eSUB_CMD_SOCIAL_ITEM_USE(7, 1));
    // The use that has just been sent closed the gate again, so a stop directly behind it has to
    // wait for the use to be answered. One answer lets one request through.
    EXPECT_FALSE(socket.send_eSUB_CMD_SOCIAL_ITEM_STOP(7));
    me->SetSocialItemReady(true);
    EXPECT_TRUE(socket.send_eSUB_CMD_SOCIAL_ITEM_STOP(7));
    const auto frames = Received(3);
    ASSERT_EQ(frames.size(), 3u);
    // For start and use the command bytes are enough to show which calls got through and in what
    // order; their full bodies are rows of the golden table.
    EXPECT_EQ(ToHex(Bytes(frames[0].begin(), frames[0].begin() + 2)), "2D 01");
    EXPECT_EQ(ToHex(Bytes(frames[1].begin(), frames[1].begin() + 2)), "2D 02");
    EXPECT_EQ(ToHex(frames[2]), "2D 03 07 00 00 00");
}

// A request the server never answers holds the next one back for ten
// seconds of engine time only; the reopening is logged. A gate closed
// otherwise (not by a request) stays closed.
TEST_F(ContentRequestSequenceTest, AnUnansweredSocialItemRequestHoldsTheNextForTenSeconds) {
    // This limit runs on the engine's timer in seconds and not on the millisecond clock of the
    // cool-downs, so moving that clock would not reopen the gate. Both timer and player are undone
    // in reverse order when the test ends.
    qmtest::ScopedManualTimer timer;
    qmtest::ScopedLocalPlayer me;
    timer.Set(100.0f);
    EXPECT_TRUE(socket.send_eSUB_CMD_SOCIAL_ITEM_USE(7, 1));
    // 9.9 seconds after the request: still held, and without a line in the log. The refusal does
    // not move the start of the wait, or the stop at 110 seconds would be held too.
    timer.Set(109.9f);
    CDebugLog::ClearAll();
    EXPECT_FALSE(socket.send_eSUB_CMD_SOCIAL_ITEM_STOP(7));
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
    // Exactly ten seconds after the request, and this already counts as over. Both times are whole
    // numbers that a float holds exactly, so the difference is 10 without rounding.
    timer.Set(110.0f);
    EXPECT_TRUE(socket.send_eSUB_CMD_SOCIAL_ITEM_STOP(7));
    const std::vector<std::string> log = CDebugLog::GetHistory();
    // Looks for a part of the line and asks for exactly one match, so the words around it may
    // change but the reopening may not be reported twice. The stop's own line is in the log as
    // well, which is why the history is not simply compared as a whole.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("social item request unanswered for 10 s") != std::string::npos;
                            }),
              1);
    // Reopening is for one request and not for good. The stop that was let through closes the gate
    // again and starts its own ten seconds at 110.
    EXPECT_FALSE(me->IsSocialItemReady()) << "the stop waits for its own answer";
    const auto frames = Received(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(ToHex(frames[1]), "2D 03 07 00 00 00");

    // The gate is already closed at this point by the stop, but closing it by hand changes the
    // reason: it no longer counts as an unanswered request, and with that the ten-second limit no
    // longer applies.
    me->SetSocialItemReady(false);
    // 390 seconds after the stop, far beyond the limit. If the call above had left the stop's
    // waiting time in place, the next stop would be let through here.
    timer.Set(500.0f);
    EXPECT_FALSE(socket.send_eSUB_CMD_SOCIAL_ITEM_STOP(7));
}

// Without a local player every start is sent; there is no flag to wait on.
TEST_F(ContentRequestSequenceTest, SocialItemStartsWithoutAPlayerAreAllSent) {
    // The same start twice in a row with no answer between them, which the gate test above
    // refuses. This holds for the start only: use and stop are not sent at all without a player,
    // as the golden rows show.
    const STItemUseInfo use{{1, 2}, 3, 4};
    EXPECT_TRUE(socket.send_eSUB_CMD_SOCIAL_ITEM_START(use, 5, 6, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(socket.send_eSUB_CMD_SOCIAL_ITEM_START(use, 5, 6, 0.0f, 0.0f, 0.0f, 0.0f));
    // Both frames are counted as well as the return values, so a call that reports success without
    // sending would fail here.
    EXPECT_EQ(Received(2).size(), 2u);
}

}  // namespace

// Stands outside the unnamed namespace so that other test sources can call it, but in this file,
// because the table it reads cannot be seen from elsewhere. The qualified name needs a declaration
// in an included header; if the two signatures drift apart, the compiler reports it here.
std::vector<nettest::BuilderUse> nettest::ContentRequestBuilders() { return BuildersOf(kContentRequests); }
