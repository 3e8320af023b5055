// The personal-room (main 38) and helper (main 39) requests: a golden table
// that calls each builder of the two groups on a socket connected to the
// loopback server and names every byte the server receives (or that nothing
// arrives) with the log line and its level; the table's builders are exactly
// the catalogue's for its commands.
#include <gtest/gtest.h>

#include <string>

#include "BuilderTableCheck.h"
#include "ContentRequestFixture.h"
#include "Engine/hkvMath.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CQMSocket.h"
#include "Network/Records/MyRoomBoardRecords.h"
#include "Network/Records/MyRoomRecords.h"

namespace {

using namespace nettest;

// Values whose bytes tell the fields apart on the wire.
constexpr std::uint32_t kId = 0x0A0B0C0D;          // 0D 0C 0B 0A
// The bytes of kId, kOther and kSerial do not overlap (0A to 0D, 11 to 14, 01 to 08). A builder
// that swaps two of these fields, or writes one high byte first, therefore gives a visibly
// different frame.
constexpr std::uint32_t kOther = 0x11121314;       // 14 13 12 11
// Builders that take a serial as two 32-bit halves are called with 0x05060708 as the low half and
// 0x01020304 as the high half. Joined, they give this value again, so kSerialHex serves for them
// too.
constexpr std::uint64_t kSerial = 0x0102030405060708ull;  // 08 07 06 05 04 03 02 01
// The text pieces are joined with +, so each ends in a space. Without it the last byte of one
// piece and the first of the next would run together, as in "0A04".
const std::string kIdHex = "0D 0C 0B 0A ";
const std::string kOtherHex = "14 13 12 11 ";
const std::string kSerialHex = "08 07 06 05 04 03 02 01 ";

// Gives n zero bytes in the same spelling, trailing space included: 2 gives "00 00 ", and 0 gives
// an empty text that can be joined without effect.
std::string ZeroBytes(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += "00 ";
    return out;
}

// One piece of furniture with a different value in each field. The braces fill the members by
// position, so reordering the members of STFurniture changes what is sent here, or stops it
// compiling. The cast is needed because the serial is signed in this struct, and braces refuse a
// narrowing conversion.
STFurniture Furniture() { return STFurniture{static_cast<std::int64_t>(kSerial), kOther, 0x21, 0x31323334}; }
// One piece takes 17 bytes: the 64-bit serial, a 32-bit value, a single byte (21) and another
// 32-bit value, low byte first. It is built from the strings above, which must stay defined before
// it, since globals of one file are initialized in the order they are written.
const std::string kFurnitureHex = kSerialHex + kOtherHex + "21 34 33 32 31 ";

// Builds a board entry whose text is the caller's and whose numbers are fixed, so the same tail,
// kBoardTailHex, follows whatever text is accepted. Only a few array elements are set. The zeros
// expected between them rely on a new STRoomBoardWriteRequest starting out zeroed.
STRoomBoardWriteRequest BoardEntry(std::wstring text) {
    STRoomBoardWriteRequest entry;
    entry.id = kId;
    entry.text = std::move(text);
    // The first and the last of twelve 32-bit slots are marked. On the wire that is 4 bytes, 40
    // zero bytes for slots 1 to 10, and 4 bytes again, so a missing or extra slot shifts
    // everything after it.
    entry.slots[0] = 1;
    entry.slots[11] = 0x0C;
    // The two arrays are separate in memory but are sent pairwise, 4 bytes of pairValues[i] and
    // then 8 bytes of pairValues64[i]. Pairs 0 and 5 are marked, and the four between them are the
    // 4 * 12 zero bytes of the tail. Sending one array after the other would put 31 in the wrong
    // place.
    entry.pairValues[0] = 0x21;
    entry.pairValues64[0] = 0x31;
    entry.pairValues[5] = 0x26;
    entry.pairValues64[5] = 0x36;
    return entry;
}
// The slots, then the pairs interleaved: value, 64-bit value, value, ...
const std::string kBoardTailHex = "01 00 00 00 " + ZeroBytes(40) + "0C 00 00 00 " + "21 00 00 00 31 00 00 00 00 00 00 00 " +
                                  ZeroBytes(4 * 12) + "26 00 00 00 36 00 00 00 00 00 00 00";

// Each row holds a test name, the builder's name, its command, the call, the expected body and the
// expected log text. A body starts with main and sub in hexadecimal, so 26 is main 38 and 27 is
// main 39. An empty body with a null log text stands for a refused request: nothing is sent and
// nothing is logged. A null log text beside real bytes, as for Sub56, means the request goes out
// without a line. Texts carry a 16-bit length in bytes, so "ab" is 04 00 61 00 62 00, while the
// furniture list carries a 16-bit count of pieces.
const ContentRequest kRoomHelperRequests[] = {
    // ---- personal room (main 38)
    // The enter waits 60 s after the last one: each call starts with it over.
    {"RoomEnter", "send_eSUB_CMD_MYROOM_ENTER_REQ", eSUB_CMD_MYROOM_ENTER_REQ,
     [](CQMSocket& s) {
         // The enter time is kept in the CMyRoomMgr singleton, not in the socket, so a new
         // connection does not reset it. Without this call, an enter less than 60 s earlier in the
         // same process would hold this one back and no bytes would arrive.
         CMyRoomMgr::GetInstance().ResetEnterCoolTime();
         // The arguments and the wire are in opposite order: the id is passed first but sent last,
         // after the 2 as a 32-bit value. The helper summon does the same with its flag and id.
         s.send_eSUB_CMD_MYROOM_ENTER_REQ(kId, 2);
     },
     "26 11 | 02 00 00 00 | " + kIdHex, "send_eSUB_CMD_MYROOM_ENTER_REQ"},
    {"RoomCreate", "send_eSUB_CMD_MYROOM_CREATE_REQ", eSUB_CMD_MYROOM_CREATE_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_CREATE_REQ(kOther); }, "26 10 | " + kOtherHex,
     "send_eSUB_CMD_MYROOM_CREATE_REQ"},
    {"RoomExit", "send_eSUB_CMD_MYROOM_EXIT_REQ", eSUB_CMD_MYROOM_EXIT_REQ,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_EXIT_REQ(); }, "26 13", "send_eSUB_CMD_MYROOM_EXIT_REQ"},
    {"RoomEditStart", "send_eSUB_CMD_MYROOM_EDIT_START", eSUB_CMD_MYROOM_EDIT_START,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_EDIT_START(); }, "26 05", "send_eSUB_CMD_MYROOM_EDIT_START"},
    {"RoomEditEndOfTwoPieces", "send_eSUB_CMD_MYROOM_EDIT_END", eSUB_CMD_MYROOM_EDIT_END,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_EDIT_END(STFurnitureList{{Furniture(), STFurniture{9, 10, 11, 12}}}); },
     "26 06 | 02 00 | " + kFurnitureHex + "| 09 00 00 00 00 00 00 00 0A 00 00 00 0B 0C 00 00 00",
     "send_eSUB_CMD_MYROOM_EDIT_END"},
    {"RoomEditEndOfNone", "send_eSUB_CMD_MYROOM_EDIT_END", eSUB_CMD_MYROOM_EDIT_END,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_EDIT_END(STFurnitureList{}); }, "26 06 | 00 00",
     "send_eSUB_CMD_MYROOM_EDIT_END"},
    {"RoomSetup", "send_eSUB_CMD_MYROOM_SETUP", eSUB_CMD_MYROOM_SETUP,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_SETUP(3, L"ab"); }, "26 14 | 03 | 04 00 61 00 62 00",
     "send_eSUB_CMD_MYROOM_SETUP"},
    {"RoomSetupWithoutATextSendsTheEmptyText", "send_eSUB_CMD_MYROOM_SETUP", eSUB_CMD_MYROOM_SETUP,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_SETUP(3, nullptr); }, "26 14 | 03 | 00 00",
     "send_eSUB_CMD_MYROOM_SETUP"},
    {"RoomSetupTextOf19Units", "send_eSUB_CMD_MYROOM_SETUP", eSUB_CMD_MYROOM_SETUP,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_SETUP(3, std::wstring(19, L'a').c_str()); },
     [] {
         // The length word counts bytes, not characters: 19 units of 2 bytes are 38, which is 26
         // 00 with the low byte first. This is the longest text the table shows being accepted.
         // The next row passes 20 units and expects nothing to be sent, so the two rows together
         // fix the limit.
         std::string out = "26 14 | 03 | 26 00 ";
         // The letter a is 0x0061, so each unit is 61 00. The count must match the 19 of the call
         // and the 38 in the prefix. The lambda is called on the spot, so the row stores the
         // finished text.
         for (int i = 0; i < 19; ++i) out += "61 00 ";
         return out;
     }(),
     "send_eSUB_CMD_MYROOM_SETUP"},
    {"RoomSetupTextOf20UnitsIsRefused", "send_eSUB_CMD_MYROOM_SETUP", eSUB_CMD_MYROOM_SETUP,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_SETUP(3, std::wstring(20, L'a').c_str()); }, "", nullptr},
    {"RoomKickOut", "send_eSUB_CMD_MYROOM_KICK_OUT", eSUB_CMD_MYROOM_KICK_OUT,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_KICK_OUT(kId); }, "26 15 | " + kIdHex, "send_eSUB_CMD_MYROOM_KICK_OUT"},
    {"RoomItemAdd", "send_eSUB_CMD_MYROOM_ITEM_ADD", eSUB_CMD_MYROOM_ITEM_ADD,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_ITEM_ADD(Furniture()); }, "26 20 | " + kFurnitureHex,
     "eSUB_CMD_MYROOM_ITEM_ADD"},
    {"RoomItemDelJoinsTheHalvesLowFirst", "send_eSUB_CMD_MYROOM_ITEM_DEL", eSUB_CMD_MYROOM_ITEM_DEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_ITEM_DEL(0x05060708, 0x01020304); }, "26 21 | " + kSerialHex,
     "eSUB_CMD_MYROOM_ITEM_DEL"},
    // The furniture object's id, serial, position and direction, then the
    // position argument, the float and the byte.
    {"RoomItemUse", "send_eSUB_CMD_MYROOM_ITEM_USE", eSUB_CMD_MYROOM_ITEM_USE,
     [](CQMSocket& s) {
         // Eight different floats show the order of the parts: the first vector and its direction,
         // then the second vector and the last float. They are sent as 32-bit IEEE values, low
         // byte first, so 1.0f (0x3F800000) is 00 00 80 3F and 8.0f is 00 00 00 41. Swapping a
         // vector with its neighbour or two of its components changes the expected bytes.
         s.send_eSUB_CMD_MYROOM_ITEM_USE(kId, kSerial, hkvVec3(1.0f, 2.0f, 3.0f), 4.0f, hkvVec3(5.0f, 6.0f, 7.0f), 8.0f,
                                         9);
     },
     "26 22 | " + kIdHex + "| " + kSerialHex +
         "| 00 00 80 3F 00 00 00 40 00 00 40 40 | 00 00 80 40 | 00 00 A0 40 00 00 C0 40 00 00 E0 40 | 00 00 00 41 | 09",
     "eSUB_CMD_MYROOM_ITEM_USE"},
    {"RoomItemReleaseUsed", "send_eSUB_CMD_MYROOM_ITEM_RELEASE_USED", eSUB_CMD_MYROOM_ITEM_RELEASE_USED,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_ITEM_RELEASE_USED(kId, kSerial); }, "26 23 | " + kIdHex + "| " + kSerialHex,
     "eSUB_CMD_MYROOM_ITEM_RELEASE_USED"},
    {"RoomDoorState", "send_eSUB_CMD_MYROOM_DOOR_STATE", eSUB_CMD_MYROOM_DOOR_STATE,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_DOOR_STATE(kId, 1, 2); }, "26 26 | " + kIdHex + "| 01 | 02",
     "send_eSUB_CMD_MYROOM_DOOR_STATE"},
    {"FlowerpotAdd", "send_eSUB_CMD_MYROOM_POLLEN_ADD", eSUB_CMD_MYROOM_POLLEN_ADD,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_POLLEN_ADD(kId, 2, 0x0304); }, "26 31 | " + kIdHex + "| 02 | 04 03",
     "send_eSUB_CMD_MYROOM_POLLEN_ADD"},
    {"FlowerpotCultivation", "send_eSUB_CMD_MYROOM_POLLEN_CULTIVATION", eSUB_CMD_MYROOM_POLLEN_CULTIVATION,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_POLLEN_CULTIVATION(kId, 2, 0x0304); },
     "26 32 | " + kIdHex + "| 02 | 04 03", "send_eSUB_CMD_MYROOM_POLLEN_CULTIVATION"},
    {"FlowerpotHarvest", "send_eSUB_CMD_MYROOM_POLLEN_HARVEST", eSUB_CMD_MYROOM_POLLEN_HARVEST,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_POLLEN_HARVEST(kId); }, "26 33 | " + kIdHex,
     "send_eSUB_CMD_MYROOM_POLLEN_HARVEST"},
    {"FlowerpotHelp", "send_eSUB_CMD_MYROOM_POLLEN_HELP", eSUB_CMD_MYROOM_POLLEN_HELP,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_POLLEN_HELP(kId); }, "26 34 | " + kIdHex,
     "send_eSUB_CMD_MYROOM_POLLEN_HELP"},
    {"FlowerpotItemUse", "send_eSUB_CMD_MYROOM_POLLEN_ITEM_USE", eSUB_CMD_MYROOM_POLLEN_ITEM_USE,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_POLLEN_ITEM_USE(kId, 2, 0x0304); }, "26 35 | " + kIdHex + "| 02 | 04 03",
     "send_eSUB_CMD_MYROOM_POLLEN_ITEM_USE"},
    {"FlowerpotCancel", "send_eSUB_CMD_MYROOM_PLLLEN_CANCEL", eSUB_CMD_MYROOM_PLLLEN_CANCEL,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_PLLLEN_CANCEL(kId); }, "26 37 | " + kIdHex,
     "send_eSUB_CMD_MYROOM_PLLLEN_CANCEL"},
    {"FlowerpotCancelSub56IsNotLogged", "send_eSUB_CMD_MYROOM_PLLLEN_CANCEL_Sub56", eSUB_CMD_MYROOM_PLLLEN_CANCEL_Sub56,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_PLLLEN_CANCEL_Sub56(kId, 1); }, "26 38 | " + kIdHex + "| 01", nullptr},
    {"RoomRecommend", "send_eSUB_CMD_MYROOM_RECOMMEND", eSUB_CMD_MYROOM_RECOMMEND,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_RECOMMEND(kId); }, "26 40 | " + kIdHex, "send_eSUB_CMD_MYROOM_RECOMMEND"},
    {"RoomFavorite", "send_eSUB_CMD_MYROOM_FAVORITE", eSUB_CMD_MYROOM_FAVORITE,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_FAVORITE(kId, 1); }, "26 41 | " + kIdHex + "| 01",
     "send_eSUB_CMD_MYROOM_FAVORITE"},
    {"RoomBoardWrite", "send_eSUB_CMD_MYROOM_WRITE_BOARD", eSUB_CMD_MYROOM_WRITE_BOARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_WRITE_BOARD(BoardEntry(L"hi")); },
     "26 42 | " + kIdHex + "| 04 00 68 00 69 00 | " + kBoardTailHex, "send_eSUB_CMD_MYROOM_WRITE_BOARD"},
    {"RoomBoardWriteTextOf32UnitsIsRefused", "send_eSUB_CMD_MYROOM_WRITE_BOARD", eSUB_CMD_MYROOM_WRITE_BOARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_WRITE_BOARD(BoardEntry(std::wstring(32, L'b'))); }, "", nullptr},
    {"RoomWriteInfo", "send_eSUB_CMD_MYROOM_WRITE_INFO", eSUB_CMD_MYROOM_WRITE_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_WRITE_INFO(); }, "26 43", "send_eSUB_CMD_MYROOM_WRITE_INFO"},
    {"RoomBoardList", "send_eSUB_CMD_MYROOM_BOARD_LIST", eSUB_CMD_MYROOM_BOARD_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_BOARD_LIST(kId, 3); }, "26 44 | " + kIdHex + "| 03",
     "send_eSUB_CMD_MYROOM_BOARD_LIST"},
    {"RoomRankInfo", "send_eSUB_CMD_MYROOM_RANK_INFO", eSUB_CMD_MYROOM_RANK_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_RANK_INFO(); }, "26 46", "send_eSUB_CMD_MYROOM_RANK_INFO"},
    {"RoomFavoriteInfo", "send_eSUB_CMD_MYROOM_FAVORITE_INFO", eSUB_CMD_MYROOM_FAVORITE_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_FAVORITE_INFO(); }, "26 47", "send_eSUB_CMD_MYROOM_FAVORITE_INFO"},
    {"RoomRankReward", "send_eSUB_CMD_MYROOM_RANK_REWARD", eSUB_CMD_MYROOM_RANK_REWARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_MYROOM_RANK_REWARD(); }, "26 48", "send_eSUB_CMD_MYROOM_RANK_REWARD"},
    // ---- helper companions (main 39)
    {"HelperSummon", "send_eSUB_CMD_HELPER_SUMMON", eSUB_CMD_HELPER_SUMMON,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_SUMMON(kId, true); }, "27 02 | 01 | " + kIdHex,
     "send_eSUB_CMD_HELPER_SUMMON id:168496141, bSummon:true"},
    {"HelperRecall", "send_eSUB_CMD_HELPER_SUMMON", eSUB_CMD_HELPER_SUMMON,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_SUMMON(7, false); }, "27 02 | 00 | 07 00 00 00",
     "send_eSUB_CMD_HELPER_SUMMON id:7, bSummon:false"},
    {"HelperSupportInfo", "send_eSUB_CMD_HELPER_SUPPORT_INFO", eSUB_CMD_HELPER_SUPPORT_INFO,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_SUPPORT_INFO(); }, "27 05", "send_eSUB_CMD_HELPER_SUPPORT_INFO"},
    {"HelperSupportRegister", "send_eSUB_CMD_HELPER_SUPPORT_REGISTER", eSUB_CMD_HELPER_SUPPORT_REGISTER,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_SUPPORT_REGISTER(1); }, "27 06 | 01",
     "send_eSUB_CMD_HELPER_SUPPORT_REGISTER"},
    {"HelperSupportReward", "send_eSUB_CMD_HELPER_SUPPORT_REWARD", eSUB_CMD_HELPER_SUPPORT_REWARD,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_SUPPORT_REWARD(); }, "27 07", "send_eSUB_CMD_HELPER_SUPPORT_REWARD"},
    {"HelperSupportList", "send_eSUB_CMD_HELPER_SUPPORT_LIST", eSUB_CMD_HELPER_SUPPORT_LIST,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_SUPPORT_LIST(); }, "27 08", "send_eSUB_CMD_HELPER_SUPPORT_LIST"},
    {"HelperSupportEquip", "send_eSUB_CMD_HELPER_SUPPORT_EQUIP", eSUB_CMD_HELPER_SUPPORT_EQUIP,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_SUPPORT_EQUIP(kId, kOther, 0x21222324); },
     "27 09 | " + kIdHex + "| " + kOtherHex + "| 24 23 22 21", "send_eSUB_CMD_HELPER_SUPPORT_EQUIP"},
    // The source storage, item and slot, the item's serial from its halves,
    // the helper, the item it wore, the helper's slot and that item's serial.
    {"HelperEquip", "send_eSUB_CMD_HELPER_EQUIP", eSUB_CMD_HELPER_EQUIP,
     [](CQMSocket& s) {
         // Both serials are passed as a low half followed by a high half: 0x05060708 and
         // 0x01020304 become 08 07 06 05 04 03 02 01, and the last two arguments become 38 down to
         // 31. The value 2 appears twice but with different widths, one byte for the storage and
         // two bytes (02 00) for the helper's slot. Most of the parameters are plain integers, so
         // the compiler would not notice two of them changing places, but these bytes would.
         s.send_eSUB_CMD_HELPER_EQUIP(2, kOther, 0x0304, 0x05060708, 0x01020304, kId, 0x21222324, 2, 0x35363738,
                                      0x31323334);
     },
     "27 10 | 02 | " + kOtherHex + "| 04 03 | " + kSerialHex + "| " + kIdHex +
         "| 24 23 22 21 | 02 00 | 38 37 36 35 34 33 32 31",
     "send_eSUB_CMD_HELPER_EQUIP"},
    {"HelperChangeOrder", "send_eSUB_CMD_HELPER_CHANGE_ORDER", eSUB_CMD_HELPER_CHANGE_ORDER,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_CHANGE_ORDER(kId, kOther); },
     "27 12 | 00 00 00 00 | " + kIdHex + "| 00 | " + kOtherHex + "| 00 | 00 00 00 00",
     "send_eSUB_CMD_HELPER_CHANGE_ORDER"},
    {"HelperAllRelease", "send_eSUB_CMD_HELPER_ALL_RELEASE", eSUB_CMD_HELPER_ALL_RELEASE,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_ALL_RELEASE(); }, "27 14", "send_eSUB_CMD_HELPER_ALL_RELEASE"},
    {"HelperAutoSummonOn", "send_eSUB_CMD_HELPER_AUTO_SUMMON", eSUB_CMD_HELPER_AUTO_SUMMON,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_AUTO_SUMMON(kId, true); }, "27 15 | " + kIdHex + "| 01",
     "send_eSUB_CMD_HELPER_AUTO_SUMMON"},
    {"HelperAutoSummonOff", "send_eSUB_CMD_HELPER_AUTO_SUMMON", eSUB_CMD_HELPER_AUTO_SUMMON,
     [](CQMSocket& s) { s.send_eSUB_CMD_HELPER_AUTO_SUMMON(kId, false); }, "27 15 | " + kIdHex + "| 00",
     "send_eSUB_CMD_HELPER_AUTO_SUMMON"},
};

// Runs once per table row. The connection comes from RequestSocketFixture, and this class only
// ties it to the test's start and end.
class RoomHelperRequestGoldenTest : public ::testing::TestWithParam<ContentRequest>, protected RequestSocketFixture {
protected:
    // A failed Open is fatal, so the test body is skipped. GoogleTest still calls TearDown then,
    // so Close also runs after an Open that did not succeed.
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }
};

// The comparison itself is in the shared fixture. A new request therefore needs only a new row,
// not a new test.
TEST_P(RoomHelperRequestGoldenTest, SendsTheseBytesAndLogsThisLine) { ExpectSendsTheseBytesAndLogsThisLine(GetParam()); }

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits. GoogleTest rejects duplicates and names with spaces or dashes when it
// registers the tests.
INSTANTIATE_TEST_SUITE_P(Requests, RoomHelperRequestGoldenTest, ::testing::ValuesIn(kRoomHelperRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's builders are exactly the catalogue's for the table's commands,
// and each is a row of the request lists.
TEST(RoomHelperRequestTable, BuildersAreExactlyTheCataloguesForItsCommands) {
    // Several rows may use one builder, as the four RoomSetup rows do, so the number of rows is
    // not the number of builders. Because the check covers the commands used in the table, a
    // command with no row at all is not noticed here.
    ExpectBuildersAreTheCataloguesForTheirCommands(kRoomHelperRequests);
}

}  // namespace

// The table has internal linkage, so other test sources can reach its builders only through this
// function. It is defined outside the unnamed namespace, under its qualified name, to match the
// declaration in nettest.
std::vector<nettest::BuilderUse> nettest::RoomHelperRequestBuilders() { return BuildersOf(kRoomHelperRequests); }
