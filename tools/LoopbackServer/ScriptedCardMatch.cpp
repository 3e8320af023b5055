/*
 * Plays the server and the guest of a two-seat card match. OnRequest drives it in stages: a stop
 * of the scripted object puts the table in view, a use of the table seats both players, a start
 * stores the board, and moves are relayed back. When the host passes the turn, _PlayGuestTurn
 * moves for the guest at once. m_Board and m_Turned are parallel and are set together by the
 * start, so moves depend on a start having come first.
 */
#include "ScriptedCardMatch.h"

#include <memory>

#include "Network/Records/RecordCodec.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kMatchGroup = 45;
constexpr std::uint8_t kMatchPlaceSub = 1, kMatchUseSub = 2, kMatchStopSub = 3, kMatchInSub = 5;
constexpr std::uint8_t kMatchStartSub = 8, kMatchMoveSub = 9, kMatchUserSub = 16;

// Lets the record codec write into a scratch packet, then copies the body without its first two
// bytes. MakeFrame receives the group and sub separately, so only the record's fields are wanted
// here.
template <class R>
Bytes MatchFields(const R& record) {
    auto packet = std::make_unique<XPacket>(0, 0);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

// turnResult 1 means a change of turn, and playerB.winFlag then tells whose turn it becomes: set
// for the guest, clear for the host. Any other result is described as a turned card.
std::string MoveText(const STCardTurn& turn) {
    if (turn.turnResult == 1)
        return std::string("turn to ") + (turn.playerB.winFlag ? "the guest" : "the host");
    return "card " + std::to_string(turn.cardValue) + " at " + std::to_string(turn.cardIndex);
}

}  // namespace

std::vector<std::string> ScriptedCardMatch::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedCardMatch::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("social: " + line);
}

// Sends first and notes afterwards, so one journal line carries both the event and whether it went
// out.
void ScriptedCardMatch::_Send(std::uint8_t subCmd, const Bytes& fields, const std::string& what) {
    const bool sent = m_Server.Send(MakeFrame(kMatchGroup, subCmd, fields));
    _Note(what + (sent ? "" : " (not sent)"));
}

// users lists just those seated, while slots is fixed by seat. With the guest alone, users has one
// entry but the guest still sits in slots[1]. ownerId is the local player even when that player is
// not seated.
STSocialItemInfo ScriptedCardMatch::_Info(bool withOwner, bool withGuest) const {
    STSocialItemInfo info;
    info.objectId = m_Script.objectId;
    info.ownerId = m_Script.ownId;
    info.itemId = m_Script.itemId;
    info.socialItemId = m_Script.socialItemKey;
    if (withOwner) {
        info.users.push_back(m_Script.ownId);
        info.slots[0] = {m_Script.ownId, 1};
    }
    if (withGuest) {
        info.users.push_back(m_Script.guestId);
        info.slots[1] = {m_Script.guestId, 1};
    }
    return info;
}

void ScriptedCardMatch::_Place() {
    // Set before the sends, so the table is placed at most once even if a send fails.
    m_bPlaced = true;
    STSocialItemInInfo in;
    in.info = _Info(false, false);
    in.x = 12.0f;
    in.y = 10.0f;
    _Send(kMatchInSub, MatchFields(in), "(45, 5) card-match table " + std::to_string(m_Script.objectId) + " in view");
    _Send(kMatchPlaceSub, MatchFields(in.info), "(45, 1) the table is placed");
}

// Two cards the moves have not turned, of different faces, then the turn
// back to the host.
void ScriptedCardMatch::_PlayGuestTurn(const STCardTurn& passed) {
    // -1 means not found yet. With unturned values 4, 4, 7 first becomes 0, position 1 is skipped
    // for its equal value, and second becomes 2. The guest thus never turns a matching pair.
    int first = -1, second = -1;
    for (std::size_t i = 0; i < m_Board.size() && second < 0; ++i) {
        if (m_Turned[i]) continue;
        if (first < 0)
            first = static_cast<int>(i);
        else if (m_Board[i].cardValue != m_Board[static_cast<std::size_t>(first)].cardValue)
            second = static_cast<int>(i);
    }
    // Also reached when several cards are left but all of them share one value.
    if (second < 0) {
        _Note("(45, 9) the guest finds no two cards");
        return;
    }
    // Starting from the host's last turn keeps the fields that are not overwritten here, such as
    // the player data.
    STCardTurn move = passed;
    move.turnResult = 0;
    for (const int at : {first, second}) {
        move.cardIndex = m_Board[static_cast<std::size_t>(at)].cardIndex;
        move.cardValue = m_Board[static_cast<std::size_t>(at)].cardValue;
        _Send(kMatchMoveSub, MatchFields(move), "(45, 9) the guest turns " + MoveText(move));
    }
    STCardTurn back = passed;
    back.turnResult = 1;
    back.cardIndex = 0;
    back.cardValue = 0;
    // The two flags are swapped against the turn that came in, which is what marks the host as
    // next.
    back.playerA.winFlag = 1;
    back.playerB.winFlag = 0;
    _Send(kMatchMoveSub, MatchFields(back), "(45, 9) the guest passes the turn");
}

bool ScriptedCardMatch::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kMatchGroup) return false;
    XPacket view = request.View();
    switch (request.Sub()) {
        case kMatchStopSub: {
            STValueBody<std::uint32_t> stop;
            if (!Wire::ReadRecord(view, stop)) return false;
            // The stop that triggers the placement returns false: it concerns another object, so
            // the caller still sees it as unhandled.
            if (stop.value == m_Script.placeAfterStopOf && !m_bPlaced) {
                _Place();
                return false;
            }
            if (stop.value != m_Script.objectId) return false;
            _Note("(45, 3) stop of the table");
            STSocialItemStopResult answer;
            answer.userId = m_Script.ownId;
            // The host has just left, so the table is described with the guest alone.
            answer.info = _Info(false, true);
            answer.x = 12.0f;
            answer.y = 11.0f;
            _Send(kMatchStopSub, MatchFields(answer), "(45, 3) the local player leaves the table");
            return true;
        }
        case kMatchUseSub: {
            const auto objectId = view.Read<std::uint32_t>();
            if (view.GetError() != 0 || objectId != m_Script.objectId) return false;
            _Note("(45, 2) use of the table");
            STSocialItemUseResult own;
            own.userId = m_Script.ownId;
            own.info = _Info(true, false);
            own.x = 12.0f;
            own.y = 10.0f;
            own.slotIndex = 0;
            own.slotState = 1;
            _Send(kMatchUseSub, MatchFields(own), "(45, 2) the local player takes seat 0");
            // Copied from the host's answer, then given the guest's id and seat. The first frame
            // shows one player at the table, the second both.
            STSocialItemUseResult guest = own;
            guest.userId = m_Script.guestId;
            guest.info = _Info(true, true);
            guest.slotIndex = 1;
            _Send(kMatchUseSub, MatchFields(guest), "(45, 2) Mio takes seat 1");
            return true;
        }
        case kMatchStartSub: {
            STSocialItemPlayStart start;
            if (!Wire::ReadRecord(view, start)) {
                _Note("(45, 8) unreadable");
                return true;
            }
            _Note("(45, 8) board of " + std::to_string(start.cards.size()) + " cards for " +
                  std::to_string(start.value));
            m_Board = start.cards;
            // A new start also clears the marks of an earlier board.
            m_Turned.assign(m_Board.size(), false);
            _Send(kMatchStartSub, MatchFields(start), "(45, 8) the board to both players");
            STCardUserInfo guest;
            guest.characterName = m_Script.guestName;
            guest.characterClass = m_Script.guestClass;
            _Send(kMatchUserSub, MatchFields(guest), "(45, 16) the guest Mio");
            return true;
        }
        case kMatchMoveSub: {
            STCardTurn turn;
            if (!Wire::ReadRecord(view, turn)) {
                _Note("(45, 9) unreadable");
                return true;
            }
            _Note("(45, 9) " + MoveText(turn));
            // Cards are matched by their cardIndex field and not by position in m_Board, so an
            // index that isn't on the board marks nothing. Only the host's cards are marked; those
            // the guest turns stay available to later guest turns.
            if (turn.turnResult == 0)
                for (std::size_t i = 0; i < m_Board.size(); ++i)
                    if (m_Board[i].cardIndex == turn.cardIndex) m_Turned[i] = true;
            _Send(kMatchMoveSub, MatchFields(turn), "(45, 9) relayed: " + MoveText(turn));
            // Runs after the relay, so the client sees its own pass confirmed before the guest's
            // cards arrive.
            if (turn.turnResult == 1 && turn.playerB.winFlag) _PlayGuestTurn(turn);
            return true;
        }
        default: return false;
    }
}

}  // namespace qmloop
