/*
 * Serves the room board with its rankings and favourites, and the care of the flower pot, all
 * under main number 38. OnRequest works in two halves: the switch turns a request into a journal
 * line and a list of answer frames, then a shared tail journals the line and sends the frames in
 * order. The answers come from constants, the script's account and time, and some echoed request
 * fields. Requests change nothing but the journal and m_iWrites, the count that sets the first
 * board write apart from later ones; m_Lock guards both.
 */
#include "ScriptedRoomBoard.h"

#include <string>

#include "Network/Records/MyRoomBoardRecordLayouts.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kBoardMain = 38;
constexpr std::uint32_t kPot = 1;
constexpr std::int64_t kStageSeconds = 600;

// Little-endian fields of a request body after its main and sub bytes; 0
// past the end.
std::uint32_t BoardField(const Bytes& body, std::size_t at, int width) {
    // The bytes 72 11 01 00 (hex) give 0x11172, which is 70002. The 2 skips the main and sub
    // bytes, so a field at 4 starts at body[6]. A width above 4 would shift by 32 bits or more,
    // which is undefined.
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        if (2 + at + static_cast<std::size_t>(i) < body.size())
            value |= static_cast<std::uint32_t>(body[2 + at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

STRoomBoardPost BoardPost(std::uint32_t writer, const wchar_t* name, const wchar_t* text,
                          std::vector<std::uint32_t> items) {
    STRoomBoardPost post;
    post.values[0] = writer;
    post.values[2] = 4;
    post.values[3] = 2;
    post.text = text;
    post.writerName = name;
    // The post takes 12 items at most: further ones are dropped, and fewer leave the other slots
    // as constructed.
    for (std::size_t i = 0; i < items.size() && i < 12; ++i) post.slots[i] = items[i];
    post.lastValue = 1;
    return post;
}

STRoomRankInfo RankEntry(std::uint32_t owner, std::uint32_t now, std::uint32_t last, const wchar_t* name) {
    STRoomRankInfo row;
    row.values[0] = owner;
    row.values[1] = now;
    row.values[2] = last;
    // The subtraction is unsigned, so now must not exceed 100; a value of 3 gives 97.
    row.values[3] = 100 - now;
    row.values[4] = 1;
    row.ownerName = name;
    return row;
}

}  // namespace

ScriptedRoomBoard::ScriptedRoomBoard(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

STPollenInfo ScriptedRoomBoard::PotAt(std::uint64_t serverTime, bool stage2, bool careItem2) {
    STPollenInfo pot;
    pot.values[0] = kPot;
    pot.values[1] = kSeed;
    pot.values[3] = careItem2 ? 1 : 0;
    const auto now = static_cast<std::int64_t>(serverTime);
    // The four times lie 600 s apart. In the first stage they start 300 s ago: -300, +300, +900
    // and +1500 around the server time. With stage2 they start 660 s ago: -660, -60, +540 and
    // +1140, so two have passed instead of one.
    const std::int64_t start = stage2 ? now - kStageSeconds - 60 : now - kStageSeconds / 2;
    for (int i = 0; i < 4; ++i) pot.times[i] = start + i * kStageSeconds;
    STPollenHelp ann, bob;
    ann.bytes[0] = 1;
    ann.values[1] = kAnn;
    ann.name = L"Ann";
    bob.bytes[0] = 2;
    bob.values[1] = kBob;
    bob.name = L"Bob";
    pot.helps = {ann, bob};
    return pot;
}

STRoomBoardPost ScriptedRoomBoard::OwnPost() const {
    STRoomBoardPost own = BoardPost(m_Script.accountNumber, L"Hero", L"Welcome!", {kSeed});
    own.value64 = m_Script.serverTime + 30;
    return own;
}

STRoomRankAnswer ScriptedRoomBoard::Rankings() const {
    STRoomRankAnswer answer;
    answer.listA.rows = {RankEntry(kAnn, 1, 0, L"Ann"), RankEntry(kBob, 2, 1, L"Bob"),
                         RankEntry(m_Script.accountNumber, 3, 3, L"Hero")};
    // The second list leaves Ann out, so the lists differ in length, while the own entry is the
    // same in both.
    answer.listB.rows = {RankEntry(kBob, 2, 1, L"Bob"), RankEntry(m_Script.accountNumber, 3, 3, L"Hero")};
    answer.myA = RankEntry(m_Script.accountNumber, 3, 3, L"Hero");
    answer.myB = answer.myA;
    return answer;
}

bool ScriptedRoomBoard::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kBoardMain) return false;
    const Bytes& body = request.body;
    // Stays empty when a request gets no answer, as with an unreadable write or (38, 56); the tail
    // then only journals the line.
    std::vector<Bytes> answers;
    std::string line;
    switch (request.Sub()) {
        case 68: {
            line = "board page (38, 68) account " + std::to_string(BoardField(body, 0, 4)) + " page " +
                   std::to_string(BoardField(body, 4, 1));
            // The page number goes only into the journal: whichever page is asked for, the same
            // two posts and the own post come back.
            STRoomBoardListAnswer page;
            page.list.value = 3;
            page.list.posts = {BoardPost(kAnn, L"Ann", L"Tea at five", {720602, kSeed}),
                               BoardPost(kBob, L"Bob", L"Come see", {})};
            page.ownPost = OwnPost();
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 68, page));
            break;
        }
        case 67: {
            line = "write info (38, 67)";
            STRoomWriteItems items;
            items.itemIds = {kSeed, 720602, 720603};
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 67, items));
            break;
        }
        case 66: {
            STRoomBoardWriteRequest written;
            XPacket view = request.View();
            if (!Wire::ReadRecord(view, written)) {
                line = "write (38, 66) unreadable";
                break;
            }
            std::string text(written.text.begin(), written.text.end());
            line = "write (38, 66) writer " + std::to_string(written.id) + " text \"" + text + "\" items";
            for (std::uint32_t item : written.slots) line += " " + std::to_string(item);
            STRoomBoardWriteResult result;
            int writes = 0;
            {
                std::lock_guard<std::mutex> guard(m_Lock);
                writes = ++m_iWrites;
            }
            // Only the first readable write is answered with the own post, carrying the text and
            // items just sent. Every later one gets the two result numbers and a post left as
            // constructed. An unreadable request breaks off earlier and is not counted.
            if (writes == 1) {
                result.post = OwnPost();
                result.post.text = written.text;
                for (int i = 0; i < 12; ++i) result.post.slots[i] = written.slots[i];
            } else {
                result.values[0] = 58244;
                result.values[1] = 59;
            }
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 66, result));
            break;
        }
        case 70:
            line = "rankings (38, 70)";
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 70, Rankings()));
            break;
        case 71: {
            line = "favourites (38, 71)";
            STRoomFavoriteList list;
            STRoomFavoriteInfo ann{kAnn, 12, L"Ann", 1}, bob{kBob, 5, L"Bob", 1};
            list.rooms = {ann, bob};
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 71, list));
            break;
        }
        case 65: {
            const std::uint32_t owner = BoardField(body, 0, 4);
            const auto on = static_cast<std::uint8_t>(BoardField(body, 4, 1));
            line = "favourite (38, 65) owner " + std::to_string(owner) + " flag " + std::to_string(on);
            // Every owner other than kAnn is named Bob; the flag comes back as it was sent.
            STRoomFavoriteInfo echo{owner, 0, owner == kAnn ? L"Ann" : L"Bob", on};
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 65, echo));
            break;
        }
        case 72:
            line = "rank reward (38, 72)";
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 72, STOneU32{0}));
            break;
        case 50: {
            line = "plant (38, 50) pot " + std::to_string(BoardField(body, 0, 4)) + " bag " +
                   std::to_string(BoardField(body, 4, 1)) + " slot " + std::to_string(BoardField(body, 5, 2));
            STPollenCultivation growth;
            // The pot, bag and slot asked for are only journaled. The answer names kPot and kSeed
            // and copies its four times from this pot record.
            const STPollenInfo pot = Pot(false, false);
            growth.values[0] = kPot;
            growth.values[1] = kSeed;
            for (int i = 0; i < 4; ++i) growth.times[i] = pot.times[i];
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 50, growth));
            break;
        }
        case 53:
            line = "care item (38, 53) pot " + std::to_string(BoardField(body, 0, 4)) + " bag " +
                   std::to_string(BoardField(body, 4, 1)) + " slot " + std::to_string(BoardField(body, 5, 2));
            // One request brings two frames: 53 with the care item counted, then 54 with the pot
            // also in its second stage.
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 53, Pot(false, true)));
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 54, Pot(true, true)));
            break;
        case 55:
            line = "cancel (38, 55) pot " + std::to_string(BoardField(body, 0, 4));
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 55, STOneU32{kPot}));
            break;
        case 51: {
            line = "harvest (38, 51) pot " + std::to_string(BoardField(body, 0, 4));
            // A harvest also brings two frames: first the pot, then the harvested item under sub
            // number 57.
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 51, STOneU32{kPot}));
            STHarvestResult result;
            result.kind = 1;
            result.itemId = kHarvested;
            result.count = 2;
            answers.push_back(ScriptedLogin::RecordFrame(kBoardMain, 57, result));
            break;
        }
        case 56:
            line = "helpers seen (38, 56) pot " + std::to_string(BoardField(body, 0, 4)) + " count " +
                   std::to_string(BoardField(body, 4, 1));
            break;
        default:
            // Nothing has been journaled or sent at this point, so an unclaimed request leaves no
            // trace here.
            return false;
    }
    // The line goes into the journal before the answers leave: the client may
    // act on an answer (and a reader look at the journal) before Send
    // returns. A failed send marks the line.
    std::size_t at = 0;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        // The index still finds the line after the lock was released, as long as lines are only
        // appended. A reference might not, since a later push_back can move the strings.
        at = m_Journal.size();
        m_Journal.push_back(line);
    }
    bool sent = true;
    // Send stands before the && so that every answer is tried even after one has failed; the other
    // way round, the first failure would hold back the rest.
    for (const Bytes& answer : answers) sent = m_Server.Send(answer) && sent;
    if (!sent) {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (at < m_Journal.size()) m_Journal[at] += " (answer not sent)";
    }
    return true;
}

std::vector<std::string> ScriptedRoomBoard::GetJournal() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
