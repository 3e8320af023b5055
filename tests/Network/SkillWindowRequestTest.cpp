// The bytes of the skill window's requests on the wire: learning (6, 113),
// the sub-skill learn (6, 119), the slot option (6, 106), the resets
// (6, 122 and 6, 114), the page opening (6, 86) and the page data the window
// sends when it closes (6, 117, 6, 121, 6, 85 and 6, 84), and the skill-slot
// item's line opening (6, 118).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BuilderTableCheck.h"
#include "Combat/CMySkillList.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/SkillRecords.h"
#include "NetworkTestUtil.h"
#include "TransportFixture.h"

namespace {

using namespace nettest;

// Checks the skill window's requests by sending them over a real loopback connection and comparing
// the received bodies. Some requests contain a stamp whose value changes from send to send, so a
// row gives the bytes before and after it and the stamp is checked apart. The fixture touches two
// pieces of process-wide state, the parser's socket and the skill list's current set, and restores
// both after each test. Separate tests cover the running sequence and the cut of an overlong key
// list.
class SkillWindowRequests : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        // Set 1 makes the set byte of the learn rows 01, which can be told from the zero byte in
        // front of it.
        CMySkillList::GetInstance().SetCurrentSkillSet(1);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
    }
    void TearDown() override {
        // The skill list is a singleton, so the chosen set would otherwise leak into tests that
        // run later.
        CMySkillList::GetInstance().SetCurrentSkillSet(0);
        socket.Shutdown(0);
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
        server.Stop();
    }
    // Returns the newest frame received so far. A test that sends twice has to clear the frames in
    // between, or the wait is already met by the first one.
    Bytes SentBody() {
        EXPECT_TRUE(server.WaitForFrames(1, 5000));
        const auto frames = server.GetFrames();
        return frames.empty() ? Bytes{} : frames.back().body;
    }

    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    qmloop::LoopbackServer server;
};

// A body is `bytes`, then the optional stamp, then `trailer`. The stamp cannot be written as fixed
// hex, because its sequence depends on earlier sends and its tick on the time.
struct SkillWindowCase {
    const char* name;
    std::function<bool(CQMSocket&)> send;
    const char* bytes;  // main, sub and the fields before the stamp
    bool stamped;       // a stamp (sequence, 64-bit tick) follows `bytes`
    const char* trailer;  // fields after the stamp
    const char* member;
    eSUB_CMD command;
};

class SkillWindowGolden : public SkillWindowRequests, public ::testing::WithParamInterface<SkillWindowCase> {};

// The set byte is the skill list's current set when the request is built
// (the fixture selects set 1).
TEST_P(SkillWindowGolden, WritesItsRecord) {
    const SkillWindowCase& c = GetParam();
    ASSERT_TRUE(c.send(socket));
    const Bytes body = SentBody();
    const Bytes head = Hex(c.bytes);
    const Bytes tail = Hex(c.trailer);
    // Four bytes of sequence and eight of tick.
    const std::size_t stamp = c.stamped ? 12u : 0u;
    // The length is asserted first, so the iterator arithmetic below stays inside the body. For
    // all_reset it is 5 + 12 + 1 = 18 bytes.
    ASSERT_EQ(body.size(), head.size() + stamp + tail.size()) << ToHex(body);
    EXPECT_EQ(ToHex(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(head.size()))), ToHex(head));
    EXPECT_EQ(ToHex(Bytes(body.end() - static_cast<std::ptrdiff_t>(tail.size()), body.end())), ToHex(tail));
    if (c.stamped) {
        std::uint32_t sequence = 0;
        std::memcpy(&sequence, body.data() + head.size(), sizeof sequence);
        // The exact number depends on which stamped requests ran before in this process, so only
        // zero is ruled out here.
        EXPECT_GT(sequence, 0u);
    }
}

// Covers an ordinary name and an empty one. "Ab" goes out with byte count 4 and its two units,
// while the empty name is just its page and a zero count.
STSkillPageNames TwoNames() {
    STSkillPageNames names;
    names.currentPage = 2;
    names.names.push_back({0, L"Ab"});
    names.names.push_back({3, L""});
    return names;
}

// Numbers are little-endian, and wire order can differ from argument order. In slot_toggle_on the
// second argument, 0x0A0B, is written first and widened to four bytes; in skill_reset the last
// argument, 1, goes before the item position. The last argument of all_reset follows the stamp, so
// it stands in the trailer.
const SkillWindowCase kSkillWindowCases[] = {
    {"learn", [](CQMSocket& s) { return s.SendSkillLearn(0x01020304); },
     "06 71 | 04 03 02 01 | 00 00 00 00 | 00 | 01", true, "", "SendSkillLearn", eSUB_CMD_SKILL_LEARN_RESULT},
    {"sub_skill_learn", [](CQMSocket& s) { return s.SendSkillChange(0x11, 0x2233); },
     "06 77 | 11 00 00 00 | 33 22 00 00 | 00 | 01", true, "", "SendSkillChange", eSUB_CMD_SKILL_SLOT_VALUE},
    {"slot_toggle_on", [](CQMSocket& s) { return s.SendSkillSlotToggle(1, 0x0A0B, true); },
     "06 6A | 0B 0A 00 00 | 01 | 01 | 00 00 00 00", false, "", "SendSkillSlotToggle", eSUB_CMD_SKILL_SLOT_BYTE},
    {"slot_toggle_off", [](CQMSocket& s) { return s.SendSkillSlotToggle(0, 7, false); },
     "06 6A | 07 00 00 00 | 00 | 00 | 00 00 00 00", false, "", "SendSkillSlotToggle", eSUB_CMD_SKILL_SLOT_BYTE},
    {"skill_reset", [](CQMSocket& s) { return s.SendSkillReset(0x51, 0x62, STItemPos{2, 0x0304}, 1); },
     "06 7A | 51 00 00 00 | 62 00 00 00 | 01 | 02 | 04 03", true, "", "SendSkillReset", eSUB_CMD_SKILL_CHANGE},
    {"all_reset", [](CQMSocket& s) { return s.SendSkillItemRequest(STItemPos{1, 9}, 0); },
     "06 72 | 01 | 09 00", true, "00", "SendSkillItemRequest", eSUB_CMD_SKILL_RESET_RESULT},
    {"page_open", [](CQMSocket& s) { return s.SendSkillWindowConfirm(); }, "06 56", false, "",
     "SendSkillWindowConfirm", eSUB_CMD_SKILL_PAGE_UPDATE},
    {"page_slots",
     [](CQMSocket& s) {
         // Only values 0 and 2 are set, which shows that the unset ones are still written, as
         // zeros in their own places. One entry is therefore always 2 + 4 * 4 = 18 bytes.
         STSkillQuickSlotEntry key;
         key.slotKey = 13;
         key.values[0] = 0x101;
         key.values[2] = 0x202;
         return s.SendSkillQuickSlotPages({key});
     },
     "06 75 | 01 | 0D 00 | 01 01 00 00 | 00 00 00 00 | 02 02 00 00 | 00 00 00 00", false, "",
     "SendSkillQuickSlotPages", eSUB_CMD_SKILL_QUICKSLOT_UPDATE},
    {"page_decks",
     [](CQMSocket& s) {
         // The page takes one byte and each value two, so 12 becomes 0C 00 and 22 becomes 16 00.
         // The fourth value is left unset and goes out as 00 00.
         STSkillPageDeck deck;
         deck.page = 1;
         deck.values[0] = 2;
         deck.values[1] = 12;
         deck.values[2] = 22;
         return s.SendSkillPageDecks({deck});
     },
     "06 79 | 01 | 01 | 02 00 | 0C 00 | 16 00 | 00 00", true, "", "SendSkillPageDecks", eSUB_CMD_SKILL_DECK_BONUS},
    // Each name is a 16-bit byte count and UTF-16 text.
    {"page_names", [](CQMSocket& s) { return s.SendSkillPageNames(TwoNames()); },
     "06 55 | 02 | 02 | 00 | 04 00 | 41 00 62 00 | 03 | 00 00", false, "", "SendSkillPageNames",
     eSUB_CMD_SKILL_PAGE_RENAME},
    {"skill_slot_line", [](CQMSocket& s) { return s.SendSkillWindowValue(0x0304); }, "06 76 | 04 03", false, "",
     "SendSkillWindowValue", eSUB_CMD_SKILL_SHOW},
    {"page_select", [](CQMSocket& s) { return s.SendSkillPageSelect(0, 1); }, "06 54 | 00 | 01", false, "",
     "SendSkillPageSelect", eSUB_CMD_SKILL_PAGE_CHANGE},
};

INSTANTIATE_TEST_SUITE_P(Table, SkillWindowGolden, ::testing::ValuesIn(kSkillWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkillWindowGoldenTable, BuildersAreExactlyTheCataloguesForItsCommands) {
    ExpectBuildersAreTheCataloguesForTheirCommands(kSkillWindowCases);
}

// Two stamped requests in a row carry consecutive sequence numbers.
TEST_F(SkillWindowRequests, StampedRequestsShareOneRunningSequence) {
    // Two different commands are sent on purpose: the sequence has to run on across commands, not
    // within one of them.
    ASSERT_TRUE(socket.SendSkillLearn(5));
    const Bytes first = SentBody();
    server.ClearFrames();
    ASSERT_TRUE(socket.SendSkillItemRequest(STItemPos{0, 0}, 1));
    const Bytes second = SentBody();
    ASSERT_GE(first.size(), 2u + 10u + 4u);
    ASSERT_GE(second.size(), 2u + 3u + 4u);
    std::uint32_t a = 0, b = 0;
    // The stamp follows each request's own fields: 4 + 4 + 1 + 1 = 10 bytes for the learn request,
    // and 1 + 2 = 3 bytes of item position for the other.
    std::memcpy(&a, first.data() + 2 + 10, sizeof a);
    std::memcpy(&b, second.data() + 2 + 3, sizeof b);
    EXPECT_EQ(b, a + 1);
}

// The key list's count is one signed byte: a list past 127 keys sends its
// first 127 and says so.
TEST_F(SkillWindowRequests, AKeyListPastTheCountByteSendsItsFirst127) {
    // 130 does not fit a signed byte; narrowed as it is, it would read back as -126.
    std::vector<STSkillQuickSlotEntry> keys(130);
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i].slotKey = static_cast<std::uint16_t>(i);
    ASSERT_TRUE(socket.SendSkillQuickSlotPages(keys));
    const Bytes body = SentBody();
    // 127 entries of 18 bytes, with command and count in front, make 2289 bytes. The size proves
    // that the entries were cut along with the count.
    ASSERT_EQ(body.size(), 2u + 1u + 127u * 18u);
    EXPECT_EQ(body[2], 127);
}

}  // namespace

// Defined outside the unnamed namespace so that other sources can link to it, and in this source
// because the table is visible only here.
std::vector<nettest::BuilderUse> nettest::SkillWindowRequestBuilders() { return BuildersOf(kSkillWindowCases); }
