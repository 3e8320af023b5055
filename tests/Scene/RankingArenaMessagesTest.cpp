// The ranking, arena matching, battle operation and restart messages as the
// server sends them: the records' wire bytes, what reaches each manager, the
// matching state left alone by a refusal, and the restart update's
// readiness marks in the party or the force with the server's box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CRankingManager.h"
#include "System/CGameServerTimeManager.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PlayMessagesFixture.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"

namespace ranking_arena_messages_test {

namespace rankingarenatest {
namespace {

using playmsgtest::kMe;
// These ids stand for the two other characters in both worlds: party character ids in JoinParty
// and force object ids in JoinForce. One restart update can therefore address either group.
constexpr std::uint32_t kRin = 301, kKai = 302;

using Bytes = std::vector<std::uint8_t>;

// Little-endian pieces of the expected bytes.
void Put(Bytes& out, std::uint64_t value, int size) {
    // The lowest byte goes out first and bits above size bytes are dropped, so Put(out, 0x1234, 2)
    // appends 34 12. With size 8 the largest shift is 56, which still fits the 64-bit value.
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// A wide text: its byte count, then its UTF-16 units.
void PutWide(Bytes& out, const std::wstring& text) {
    // The prefix counts bytes, not characters: L"Rin" gives 06 00, then 52 00 69 00 6E 00.
    Put(out, text.size() * 2, 2);
    // The cast to 16 bits keeps the output the same where wchar_t is four bytes wide. It fits one
    // unit per character, which holds for the plain names used here.
    for (wchar_t c : text) Put(out, static_cast<std::uint16_t>(c), 2);
}

// The packet's two ids are arbitrary, since just the bytes from nettest::Fields are compared.
// EXPECT_TRUE is needed because ASSERT macros cannot be used in a function that returns a value.
template <class R>
Bytes Encoded(const R& record) {
    XPacket built(1, 1);
    EXPECT_TRUE(Wire::WriteRecord(built, record));
    const nettest::Bytes fields = nettest::Fields(built);
    return Bytes(fields.begin(), fields.end());
}
// The reverse of Encoded: it wraps hand-built field bytes in a frame and reads a record back. The
// frame is a named local so that the span given to the view stays valid during the read. A failed
// read is recorded, and the record is still returned for the caller's comparison.
template <class R>
R Decoded(const Bytes& fields) {
    const nettest::Bytes frame = nettest::FrameWithFields(nettest::Bytes(fields.begin(), fields.end()), 1, 1);
    XPacket view{std::span<const std::uint8_t>(frame)};
    R record;
    EXPECT_TRUE(Wire::ReadRecord(view, record));
    return record;
}

// Each block gives every field its own value, so two swapped fields of equal width still change
// the bytes. Checking both directions against hand-built bytes catches a mistake that the writer
// and the reader share, which a plain round trip would miss.
TEST(RankingArenaRecords, TheRecordsReadAndWriteTheirWireBytes) {
    {
        STRankingEntry entry;
        entry.entryValueA = 1;
        entry.entryValueB = 2;
        entry.rankingType = 3;
        entry.rank = 4;
        entry.entryValueC = 5;
        entry.characterClass = 6;
        entry.entryByteA = 7;
        entry.record = 8;
        entry.point = 9;
        entry.entryByteB = 10;
        entry.photoItemId = 11;
        entry.entryValueD = 12;
        entry.nickName = L"Rin";
        entry.leagueName = L"Oak";
        entry.entryValueE = 13;
        Bytes golden;
        // The widths matter as much as the order: rankingType takes two bytes while rank takes
        // four. With two three-letter names at 8 bytes each, the whole entry comes to 57 bytes.
        Put(golden, 1, 4), Put(golden, 2, 4), Put(golden, 3, 2), Put(golden, 4, 4), Put(golden, 5, 4);
        Put(golden, 6, 1), Put(golden, 7, 1), Put(golden, 8, 4), Put(golden, 9, 4), Put(golden, 10, 1);
        Put(golden, 11, 4), Put(golden, 12, 4), PutWide(golden, L"Rin"), PutWide(golden, L"Oak"), Put(golden, 13, 4);
        EXPECT_EQ(Encoded(entry), golden);
        EXPECT_EQ(Decoded<STRankingEntry>(golden), entry);
    }
    {
        STArenaMatchPlayer player;
        player.id = kRin;
        player.value = 2;
        player.value16 = 3;
        player.bytes[0] = 4, player.bytes[1] = 5, player.bytes[2] = 6;
        player.values[0] = 7, player.values[1] = 8;
        // Every byte differs, so the wire must show 08 07 06 05 04 03 02 01, and exchanged 32-bit
        // halves would be noticed.
        player.value64 = 0x0102030405060708ULL;
        player.name = L"Rin";
        player.lastValues[0] = 9, player.lastValues[1] = 10;
        Bytes golden;
        Put(golden, kRin, 4), Put(golden, 2, 4), Put(golden, 3, 2), Put(golden, 4, 1), Put(golden, 5, 1);
        Put(golden, 6, 1), Put(golden, 7, 4), Put(golden, 8, 4), Put(golden, 0x0102030405060708ULL, 8);
        PutWide(golden, L"Rin"), Put(golden, 9, 4), Put(golden, 10, 4);
        EXPECT_EQ(Encoded(player), golden);
        EXPECT_EQ(Decoded<STArenaMatchPlayer>(golden), player);
    }
    {
        // The name sits in the middle of this record, so the fields after it have no fixed offset.
        // Here team starts at byte 16: 4 + 4 for the numbers, then 2 + 6 for L"Kai".
        STOperationPlayer player;
        player.value = 1, player.characterId = 2;
        player.name = L"Kai";
        player.team = 3, player.points = 4;
        player.value16 = 5;
        player.valueByte = 6;
        Bytes golden;
        Put(golden, 1, 4), Put(golden, 2, 4), PutWide(golden, L"Kai"), Put(golden, 3, 4), Put(golden, 4, 4);
        Put(golden, 5, 2), Put(golden, 6, 1);
        EXPECT_EQ(Encoded(player), golden);
        EXPECT_EQ(Decoded<STOperationPlayer>(golden), player);
    }
    {
        // The rank is a two-byte field ahead of the name, apart from rankByte, which follows the
        // rewards as one byte. The values 2 and 6 keep the two from being confused.
        STOperationResult row;
        row.id = 1;
        row.rank = 2;
        row.name = L"Ash";
        row.points = 3, row.rewardItem = 4, row.rewardCount = 5;
        row.rankByte = 6;
        row.left = 7, row.level = 8, row.characterClass = 9;
        row.lastValues[0] = 10, row.lastValues[1] = 11;
        Bytes golden;
        Put(golden, 1, 4), Put(golden, 2, 2), PutWide(golden, L"Ash"), Put(golden, 3, 4), Put(golden, 4, 4);
        Put(golden, 5, 4), Put(golden, 6, 1), Put(golden, 7, 1), Put(golden, 8, 1), Put(golden, 9, 1);
        Put(golden, 10, 4), Put(golden, 11, 4);
        EXPECT_EQ(Encoded(row), golden);
        EXPECT_EQ(Decoded<STOperationResult>(golden), row);
    }
}

// The managers are singletons that outlive a test, so their state is reset both before and after
// each one. The helpers deliver messages through the fixture's Deliver or set up the group the
// player belongs to.
class RankingArenaMessages : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Assigning a fresh object resets the singleton in place, so the party reference stays
        // bound to the same object.
        party = CParty();
        CRankingManager::GetInstance().Clear();
        CBattleArenaManager::GetInstance().Release();
        CBattleOperationManager::GetInstance().Release();
        force.SetForceId(0);
        force.SetMembers({});
        ClearMarks();
        // Text 2 is the body of every popup below and carries the {0} slot. Text 52110 is the chat
        // line that the refused matching enter expects.
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(2, L"Needs {0}"), uitest::TextRow(3, L"Title"),
                                           uitest::TextRow(10, L"Ok"), uitest::TextRow(5000, L"Mirror"),
                                           uitest::TextRow(52110, L"Matching refused")};
        // The rows are loaded in ascending key order. The list already is in order, so the sort
        // matters once a row is added out of place.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // The popups share title, body and button, so tests tell them apart by id. The ids go into
        // a 16-bit unsigned key: 55035 fits there but would not fit a signed one.
        for (int id : {29104, 30010, 55035}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 3;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonCount = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The item name is reached in two steps: item 880001 points to script 990001, whose
        // markedText is "Phoenix Feather". The restart test sends 880001 and expects that name in
        // the box.
        TB_ITEM item{};
        item.key = 880001;
        item.scriptId = 990001;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_SCRIPT script{};
        script.key = 990001;
        script.markedText = L"Phoenix Feather";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        // A fatal failure in SetUp keeps the test body from running, so tests can use box without
        // a null check.
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        party = CParty();
        force.SetForceId(0);
        force.SetMembers({});
        ClearMarks();
        CRankingManager::GetInstance().Clear();
        CBattleArenaManager::GetInstance().Release();
        CBattleOperationManager::GetInstance().Release();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // The function returns void because ASSERT_TRUE needs that. A failed write leaves Send before
    // anything is delivered, but the calling test carries on.
    template <class R>
    void Send(std::uint8_t main, std::uint8_t sub, const R& record) {
        XPacket built(main, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // The party is built through its own message rather than set directly. Chat lines are cleared
    // afterwards, so a later count starts from zero.
    void JoinParty() {
        STPartyInfo info;
        info.partyValueA = 9;
        info.partyValueB = kRin;
        STPartyMemberInfo a, b, c;
        a.characterId = kMe, a.name = L"Hero", a.bLogin = 1;
        b.characterId = kRin, b.name = L"Rin", b.bLogin = 1;
        c.characterId = kKai, c.name = L"Kai", c.bLogin = 1;
        info.members = {a, b, c};
        Send(18, 9, info);
        chat()->ClearLines();
    }
    // The members are set directly and start with dirty at 0, so any change bit seen later comes
    // from the readiness update under test.
    void JoinForce() {
        force.SetForceId(1);
        ForceMemberInfo rin, kai;
        rin.objectId = kRin;
        kai.objectId = kKai;
        rin.dirty = kai.dirty = 0;  // shown already
        force.SetMembers({rin, kai});
    }
    // Every member not ready, its change bits shown.
    void ClearMarks() {
        // The reset goes first, so that a change bit it may raise is removed by the loop below.
        // Reversed, such a bit could survive into the next check.
        force.ResetMemberReady();
        for (std::uint32_t id : {kRin, kKai}) force.RemoveMemberFlags(id, ForceMemberInfo::kDirtyAll);
    }
    // An id that is no member also reads as not ready, which lets the tests ask about a player
    // outside the force.
    bool Ready(std::uint32_t id) const {
        const ForceMemberInfo* member = force.FindMember(id);
        return member && member->ready != 0;
    }
    // The journal collects every invoke, so a caller clears it just before the step it wants to
    // observe. Lines without the OpenMessageBox call are left out.
    static std::vector<std::string> OpenedBoxes() {
        std::vector<std::string> lines;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(".OpenMessageBox(") != std::string::npos) lines.push_back(line);
        return lines;
    }

    CParty& party = CParty::GetInstance();
    CForceMgr& force = CForceMgr::GetInstance();
    MessageBoxDialog_cl* box = nullptr;
};

TEST_F(RankingArenaMessages, TheRestartUpdateMarksReadinessWhereThePlayerBelongs) {
    struct Case {
        const char* name;
        bool inParty, inForce;
        std::uint32_t code;
        bool rinReady;       // in the party or the force
        int box;             // 0: none
        const char* boxText;
    };
    // In the third case the player is in both groups and rinReady is true, yet the force must stay
    // unmarked because the party takes the update. Code 0 opens no box in the first three cases.
    const std::vector<Case> cases = {
        {"InAPartyCodeZeroOnlyMarksTheMembers", true, false, 0, true, 0, nullptr},
        {"InAForceTheRestartStateIsKept", false, true, 0, true, 0, nullptr},
        {"APartyGoesBeforeTheForce", true, true, 0, true, 0, nullptr},
        {"OutsideBothOnlyTheBoxShowsWithTheItemName", false, false, 55035, false, 55035, "Needs Phoenix Feather"},
        {"AnotherCodeShowsItsBoxWithoutText", false, false, 30010, false, 30010, "Needs "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        party = CParty();
        force.SetForceId(0);
        force.SetMembers({});
        ClearMarks();
        // A box left open by the previous case would make IsMessageBoxOpen true for the wrong
        // reason.
        for (int id : {30010, 55035}) box->RemoveIfOpen(id);
        if (c.inParty) JoinParty();
        if (c.inForce) JoinForce();
        // Cleared after the joins, so that whatever they invoked cannot count as a box opened by
        // the update.
        UiMovie::ClearJournal();
        STRestartUpdate update;
        // The first value selects the box and the second is the item key for its text. Each entry
        // below pairs a member id with a ready state.
        update.values[0] = c.code;
        update.values[1] = 880001;
        update.entries = {{kRin, 1}, {kKai, 0}};
        Send(52, 1, update);
        const bool partyMarked = c.inParty;
        const bool forceMarked = !c.inParty && c.inForce;
        if (c.inParty) {
            EXPECT_TRUE(party.FindPartyUser(kRin)->bReady);
            EXPECT_FALSE(party.FindPartyUser(kKai)->bReady);
        }
        EXPECT_EQ(Ready(kRin), forceMarked && c.rinReady);
        // The comparison is for equality, so any further change bit on the member would fail it
        // too.
        EXPECT_EQ(force.GetMemberFlags(kRin), forceMarked ? ForceMemberInfo::kDirtyReady : 0u);
        // Kai stays not ready: no change, no flag.
        EXPECT_EQ(force.GetMemberFlags(kKai), 0u);
        EXPECT_EQ(party.IsParty(), partyMarked);
        const std::vector<std::string> opened = OpenedBoxes();
        // This must be fatal: opened[0] is read below, and boxText is null in the cases without a
        // box.
        ASSERT_EQ(opened.size(), c.box ? 1u : 0u) << ::testing::PrintToString(opened);
        if (c.box) {
            EXPECT_TRUE(box->IsMessageBoxOpen(c.box));
            EXPECT_NE(opened[0].find(c.boxText), std::string::npos) << opened[0];
        }
    }
}

TEST_F(RankingArenaMessages, ASecondRestartStateOnlyFlagsAChange) {
    JoinForce();
    STRestartUpdate update;
    update.entries = {{kRin, 1}};
    Send(52, 1, update);
    EXPECT_EQ(force.GetMemberFlags(kRin), ForceMemberInfo::kDirtyReady);
    // The same state again adds nothing new; back to not ready is a change.
    ClearMarks();
    force.SetMemberReady(kRin, 1);
    ClearMarks();
    // ClearMarks has just put the state back to 0, so this sets 0 over 0 and raises no flag. The
    // next two calls go 0 to 1 to 0: the state ends where it began, but the flag stays.
    force.SetMemberReady(kRin, 0);
    EXPECT_EQ(force.GetMemberFlags(kRin), 0u);
    force.SetMemberReady(kRin, 1);
    force.SetMemberReady(kRin, 0);
    EXPECT_FALSE(Ready(kRin));
    EXPECT_EQ(force.GetMemberFlags(kRin), ForceMemberInfo::kDirtyReady);
    // An unknown object is no member.
    update.entries = {{999, 1}};
    Send(52, 1, update);
    EXPECT_FALSE(Ready(999));
    EXPECT_EQ(force.GetMemberFlags(999), 0u);
    // A cut body applies nothing.
    party = CParty();
    JoinParty();
    XPacket cut(52, 1);
    cut.Write<std::uint32_t>(0);
    cut.Write<std::uint32_t>(0);
    // The count promises two entries but one follows. That one, Rin ready, is complete, so finding
    // Rin not ready proves that nothing is applied until the whole body has been read.
    cut.Write<std::int16_t>(2);
    cut.Write<std::uint32_t>(kRin);
    cut.Write<std::uint32_t>(1);
    Deliver(cut);
    EXPECT_FALSE(party.FindPartyUser(kRin)->bReady);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_RESTART_UPDATE : unreadable body"), 1);
}

TEST_F(RankingArenaMessages, AMatchingEnterWithATextOnlyAddsTheLine) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    XPacket refused(51, 1);
    refused.Write<std::uint32_t>(52110);
    refused.Write<std::uint32_t>(0);
    refused.Write<std::uint16_t>(0);
    Deliver(refused);
    EXPECT_EQ(arena.GetMatchingState(), 0);
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines()[0].text, L"Matching refused");
    QuillmarchUIBase_cl* automatic = panel->GetDialog(CBattleArenaManager::kAutoMatchingWindow);
    ASSERT_NE(automatic, nullptr);
    EXPECT_FALSE(automatic->IsVisible());
    // Without a text the matching starts.
    XPacket entered(51, 1);
    // A zero in the first field means no text, which is what separates a started matching from a
    // refusal. The chat therefore still holds just the one line from before.
    entered.Write<std::uint32_t>(0);
    entered.Write<std::uint32_t>(0);
    entered.Write<std::uint16_t>(0);
    Deliver(entered);
    EXPECT_EQ(arena.GetMatchingState(), CBattleArenaManager::kStatusQueued);
    EXPECT_EQ(chat()->GetLines().size(), 1u);
}

TEST_F(RankingArenaMessages, EachRecordReachesItsManager) {
    // Rankings: the first list of a kind is kept, a later one adds entries.
    STRankingList list;
    list.rankingType = 4;
    list.myEntry.rank = 17;
    STRankingEntry first, second;
    first.rank = 1, first.nickName = L"Rin";
    second.rank = 2, second.nickName = L"Kai";
    list.entries = {first};
    Send(44, 1, list);
    list.myEntry.rank = 99;  // not taken: its flag is 0
    // This message carries Kai alone, so the two entries found later show that it was appended
    // rather than replacing the first.
    list.entries = {second};
    Send(44, 1, list);
    // Another scope makes a separate list for the same ranking type, found with true as the second
    // argument. It is kept even though it is empty.
    list.rankingScope = 1;
    list.entries = {};
    Send(44, 1, list);
    const STRankingList* kept = CRankingManager::GetInstance().FindList(4, false);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->entries.size(), 2u);
    EXPECT_EQ(kept->entries[1].nickName, L"Kai");
    EXPECT_EQ(kept->myEntry.rank, 17u);
    ASSERT_NE(CRankingManager::GetInstance().FindList(4, true), nullptr);
    EXPECT_TRUE(CRankingManager::GetInstance().FindList(4, true)->entries.empty());
    STRankingRewardResult mine{1, 2, 3, 4, 5};
    Send(44, 2, mine);
    EXPECT_EQ(CRankingManager::GetInstance().GetMyInfo(), mine);

    // The arena: a matched match with its players, the schedule (with the
    // server clock at 150), a member's leave that ends the match.
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    STMatchResult match;
    match.value16 = 20010;
    STArenaMatchPlayer rin;
    rin.id = kRin;
    rin.name = L"Rin";
    match.members = {rin};
    Send(51, 5, match);
    EXPECT_EQ(arena.GetMatchingState(), CBattleArenaManager::kStatusMatched);
    ASSERT_NE(arena.FindMazeMember(kRin), nullptr);
    EXPECT_EQ(*arena.FindMazeMember(kRin), rin);
    EXPECT_EQ(arena.m_nContentId, 20010);
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // The clock is set by hand to 150, inside the first window of 100 to 200, so that window
    // counts as announced. The clock is reset below because the fixture's own resets do not name
    // it.
    clock.m_bValid = true;
    clock.m_i64ServerTime = 150;
    STMatchStateInfo times;
    times.windows[0] = {100, 200};
    times.windows[1] = {0, 300};  // not taken
    times.windows[2] = {400, 500};
    Send(51, 6, times);
    const BattleArenaSchedule& schedule = arena.GetSchedule();
    EXPECT_TRUE(schedule.m_bValid);
    // The windows are flattened into start and end pairs, so window i sits at 2i and 2i + 1. The
    // refused second window leaves zeros at 2 and 3.
    const std::int64_t expectedTimes[] = {100, 200, 0, 0, 400, 500};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(schedule.m_Times[i], expectedTimes[i]) << i;
    EXPECT_TRUE(schedule.m_Announced[0]);
    EXPECT_FALSE(schedule.m_Announced[1]);
    clock.Reset();
    Send(51, 3, STTwoIdsAndByte{kRin, kKai, 2});
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kMazeLeftBox));
    EXPECT_EQ(arena.GetMatchingState(), 0);
    EXPECT_EQ(arena.FindMazeMember(kRin), nullptr);

    // The battle operation: players, a score, the result.
    CBattleOperationManager& operation = CBattleOperationManager::GetInstance();
    STBattleOperationInfo info;
    STOperationPlayer kai;
    kai.name = L"Kai";
    // The same player twice still gives two score entries: duplicates are not merged.
    info.entries = {kai, kai};
    Send(51, 17, info);
    EXPECT_EQ(operation.m_ScoreEntries.size(), 2u);
    // No score entry of Kai's id: the member update changes nothing.
    Send(51, 18, STThreeU32{{kKai, 40, 1}});
    EXPECT_EQ(operation.GetDeathCount(kKai), 0);
    STBattleOperationRankList result;
    STOperationResult row;
    row.name = L"Kai";
    result.ranks = {row};
    Send(51, 19, result);
    ASSERT_EQ(operation.m_ResultEntries.size(), 1u);
    EXPECT_EQ(operation.m_ResultEntries[0].name, L"Kai");
    EXPECT_EQ(operation.m_nResultState, 1);

    // A count of 0 or less is an empty list; a cut list applies nothing.
    XPacket negative(51, 19);
    negative.Write<std::int16_t>(-3);
    negative.Write<std::uint8_t>(0);
    Deliver(negative);
    EXPECT_TRUE(operation.m_ResultEntries.empty());
    // The negative count is a readable message, so it empties the list and leaves the result state
    // at 1.
    EXPECT_EQ(operation.m_nResultState, 1);
    XPacket cut(51, 5);
    cut.Write<std::uint32_t>(0);
    cut.Write<std::uint32_t>(0);
    cut.Write<std::uint16_t>(20011);
    // One member is announced and no bytes follow. The content id 20011 was already in the body,
    // yet m_nContentId stays 0, so the header fields are not applied on their own either.
    cut.Write<std::int16_t>(1);
    Deliver(cut);
    EXPECT_EQ(arena.m_nContentId, 0);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MODE_MAZE_MATCHING_COMPLETE : unreadable body"), 1);
}

}  // namespace
}  // namespace rankingarenatest

}  // namespace ranking_arena_messages_test
