/*
 * Plays the server for the client's requests under main command 42: a roulette,
 * rock-scissors-paper, dice and a world event. SendLoads gives the client the starting records,
 * and OnRequest then answers with scripted outcomes, some of which depend on how many requests of
 * the kind came before, none on chance. The counters are members, so they carry on over the whole
 * run and do not start over with each game. The lock guards the journal alone.
 */
#include "ScriptedEvents.h"

#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/MiniGameRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kEvents = 42;
// A period around every date a loopback run shows.
constexpr std::uint64_t kStart = 1'500'000'000;
constexpr std::uint64_t kEnd = 2'200'000'000;
constexpr std::uint32_t kRspGames = 3;

// Event id, limit and period are the same in every record; only the games played and the draw mark
// differ.
STRpsInfo RpsRecord(std::uint32_t played, bool draw) {
    STRpsInfo rps;
    rps.rpsEventId = 1;
    rps.playCount = played;
    rps.playLimit = kRspGames;
    rps.startTime = kStart;
    rps.endTime = kEnd;
    rps.rpsValueA = draw ? 1 : 0;
    return rps;
}

STDiceInfo DiceState(std::uint8_t position, std::uint32_t repeats, std::uint32_t completions) {
    STDiceInfo dice;
    dice.diceEventId = 1;
    dice.startTime = kStart;
    dice.endTime = kEnd;
    dice.diceByteB = position;
    dice.diceValueA = repeats;
    dice.diceValueB = completions;
    return dice;
}

}  // namespace

void ScriptedEvents::_Keep(std::string line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

std::vector<std::string> ScriptedEvents::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// Journals a failure itself, so OnRequest can ignore the result. It must not be called with the
// lock held, since _Keep takes it.
bool ScriptedEvents::_Send(const std::vector<std::uint8_t>& frame) {
    if (m_Server.Send(frame)) return true;
    _Keep("send failed");
    return false;
}

bool ScriptedEvents::SendLoads() {
    STRouletteInfo roulette;
    roulette.rouletteTitle = L"Lucky Wheel";
    roulette.rouletteId = 1;
    roulette.rouletteByte = 1;  // limited
    roulette.rouletteValue = 5;
    roulette.startTime = kStart;
    roulette.endTime = kEnd;
    roulette.boardA = 1;  // an item cost
    roulette.boardB = m_Script.ticketItem;
    roulette.boardC = 2;
    roulette.slots = {{1, m_Script.ticketItem, 1}, {2, m_Script.prizeItem, 3}, {3, m_Script.unknownItem, 1}};
    bool sent = _Send(ScriptedLogin::RecordFrame(kEvents, 39, roulette));
    // Each send stands before "&& sent", so a failed load does not keep the later ones from going
    // out, while the result stays false.
    sent = _Send(ScriptedLogin::RecordFrame(kEvents, 40, STU32U64{m_nUsed, 0})) && sent;
    sent = _Send(ScriptedLogin::RecordFrame(kEvents, 52, RpsRecord(0, false))) && sent;
    sent = _Send(ScriptedLogin::RecordFrame(kEvents, 56, DiceState(24, 0, 0))) && sent;
    _Keep("sent the roulette, rock-scissors-paper and dice loads");
    return sent;
}

bool ScriptedEvents::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kEvents) return false;
    XPacket view = request.View();
    switch (request.Sub()) {
        case 41: {
            ++m_iSpins;
            _Keep("client (42, 41) spin " + std::to_string(m_iSpins));
            STThreeU32 use;
            // With both counters starting at 0, spins 1 and 2 answer (0, 2, 1) and (0, 2, 2); the
            // third answers (60001, 0, 2), as the use count no longer rises.
            if (m_iSpins <= 2)
                use.values[0] = 0, use.values[1] = 2, use.values[2] = ++m_nUsed;
            else
                use.values[0] = 60001, use.values[1] = 0, use.values[2] = m_nUsed;
            _Send(ScriptedLogin::RecordFrame(kEvents, 41, use));
            return true;
        }
        case 53: {
            _Keep("client (42, 53) start");
            // The new game counts at once, so the answer already carries the raised play count.
            _Send(ScriptedLogin::RecordFrame(kEvents, 53, STRpsResult{0, RpsRecord(++m_nPlayed, false)}));
            return true;
        }
        case 54: {
            STValueBody<std::uint8_t> hand;
            // Returning before m_iChoices is raised keeps an unreadable request from using up the
            // draw.
            if (!Wire::ReadRecord(view, hand)) {
                _Keep("client (42, 54) unreadable");
                return true;
            }
            ++m_iChoices;
            _Keep("client (42, 54) hand " + std::to_string(hand.value));
            // Only the first choice of the run is a draw, sent without a reward and with the play
            // count unchanged. The hand is journalled and has no bearing on the outcome.
            if (m_iChoices == 1) {
                _Send(ScriptedLogin::RecordFrame(kEvents, 54, STRpsResult{0, RpsRecord(m_nPlayed, true)}));
                return true;
            }
            _Send(ScriptedLogin::RecordFrame(kEvents, 54, STRpsResult{0, RpsRecord(m_nPlayed, false)}));
            // From the second choice on, the result is followed by the reward in a frame of its
            // own.
            STRpsReward reward;
            reward.info = RpsRecord(m_nPlayed, false);
            reward.rewardByte = 1;
            reward.rewardValueA = m_Script.prizeItem;
            reward.rewardValueB = 1;
            reward.rewardValue16 = 1;
            _Send(ScriptedLogin::RecordFrame(kEvents, 55, reward));
            return true;
        }
        case 57: {
            ++m_iRolls;
            _Keep("client (42, 57) roll " + std::to_string(m_iRolls));
            STDiceTry roll;
            // The first roll moves from the loaded position 24 to 25 with one repeat and one
            // completion, and names the rewards. Later rolls get 60002 and the same state, so the
            // board stays where it is.
            if (m_iRolls == 1) {
                roll.tryByte = 1;
                roll.info = DiceState(25, 1, 1);
                roll.tryValueA = m_Script.prizeItem;
                roll.tryValue16 = 2;
                roll.tryValueB = m_Script.repeatReward;
                roll.tryValueC = m_Script.completeReward;
            } else {
                roll.result = 60002;
                roll.info = DiceState(25, 1, 1);
            }
            _Send(ScriptedLogin::RecordFrame(kEvents, 57, roll));
            return true;
        }
        case 58: {
            _Keep("client (42, 58) back to the start");
            // Only the position goes to 1; the repeat and the completion from the first roll are
            // kept.
            _Send(ScriptedLogin::RecordFrame(kEvents, 58, DiceState(1, 1, 1)));
            return true;
        }
        case 34: {
            STOneU32 body;
            if (!Wire::ReadRecord(view, body)) {
                _Keep("client (42, 34) unreadable");
                return true;
            }
            _Keep("client (42, 34) world event " + std::to_string(body.value));
            // The value asked for is only journalled; the answer names the script's own event
            // whatever it was.
            STWorldEventInfo info;
            info.worldEventId = m_Script.worldEventId;
            info.worldAmount = m_Script.worldAmount;
            info.myAmount = 5;
            info.eventByte = 1;
            info.rewards = {{m_Script.receivedBoosterReward, 0, 2}};
            _Send(ScriptedLogin::RecordFrame(kEvents, 34, info));
            return true;
        }
        case 35: {
            _Keep("client (42, 35) register");
            STTitleUpdateResult registered;
            registered.info.values[0] = m_Script.worldEventId;
            // Fits the (42, 34) answer: 8 more raise the own amount from 5 to 13 and the world
            // amount by the same 8.
            registered.info.values[1] = m_Script.worldAmount + 8;
            registered.info.values[2] = 13;
            registered.info.values[3] = 8;
            registered.result = 1;
            _Send(ScriptedLogin::RecordFrame(kEvents, 35, registered));
            return true;
        }
        case 36: {
            STWorldEventRewardInfo reward;
            if (!Wire::ReadRecord(view, reward)) {
                _Keep("client (42, 36) unreadable");
                return true;
            }
            _Keep("client (42, 36) reward " + std::to_string(reward.rewardId));
            // The record read is sent back unchanged, whichever reward was asked for.
            _Send(ScriptedLogin::RecordFrame(kEvents, 36, reward));
            return true;
        }
        case 37: {
            _Keep("client (42, 37) daily reward");
            _Send(ScriptedLogin::RecordFrame(kEvents, 37, STValueBody<std::uint32_t>{m_Script.worldEventId}));
            return true;
        }
        // Other subs are not journalled, and false tells the caller that they were not handled
        // here.
        default:
            return false;
    }
}

}  // namespace qmloop
