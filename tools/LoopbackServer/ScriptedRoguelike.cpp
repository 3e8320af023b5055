/*
 * Leads a client through a roguelike maze visit: the move into the maze, the pocket offer, the
 * shop and the purchases, each set off by the client's own request. OnRequest chooses the answer
 * by group, sub number and the count of loaded mazes. The packets are written field by field, so
 * the order of the Write calls is the wire format. The coins last as long as the object: purchases
 * lower them, and a later shop offer shows what is left.
 */
#include "ScriptedRoguelike.h"

#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kRoguelikeGroup = 51, kPocketOfferSub = 33, kPocketChosenSub = 34, kShopOfferSub = 38,
                       kShopBuySub = 39;
constexpr std::uint8_t kRoguelikeMazeGroup = 17, kRoguelikeMazeLoadedSub = 34, kRoguelikeMazeEntrySub = 68;
constexpr std::uint32_t kUpgradePrice = 30;
constexpr std::int32_t kLeaveRefusal = -1;

}  // namespace

ScriptedRoguelike::ScriptedRoguelike(LoopbackServer& server) : m_Server(server) {}

bool ScriptedRoguelike::_SendPockets(std::uint8_t sub) {
    XPacket packet(kRoguelikeGroup, sub);
    // A 16-bit count comes first, then four 32-bit values a pocket: its two numbers from kPockets
    // and two zeros. Three pockets make 2 + 3 * 16 = 50 bytes of fields.
    packet.Write<std::int16_t>(static_cast<std::int16_t>(std::size(kPockets)));
    for (const auto& pocket : kPockets) {
        packet.Write<std::uint32_t>(pocket[0]);
        packet.Write<std::uint32_t>(pocket[1]);
        packet.Write<std::uint32_t>(0);
        packet.Write<std::uint32_t>(0);
    }
    return m_Server.Send(ScriptedLogin::PacketFrame(packet));
}

bool ScriptedRoguelike::_SendShop() {
    XPacket packet(kRoguelikeGroup, kShopOfferSub);
    packet.Write<std::uint32_t>(m_nCoins);
    packet.Write<std::int16_t>(0);
    // The count comes from kOffered and so stays in step with the ids after it; the "3 offers" in
    // the journal line is fixed text.
    packet.Write<std::int16_t>(static_cast<std::int16_t>(std::size(kOffered)));
    for (std::uint32_t id : kOffered) packet.Write<std::uint32_t>(id);
    _Note("(51, 38) shop with " + std::to_string(m_nCoins) + " coins, 3 offers");
    return m_Server.Send(ScriptedLogin::PacketFrame(packet));
}

bool ScriptedRoguelike::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kRoguelikeMazeGroup && request.Sub() == kRoguelikeMazeLoadedSub) {
        // Both mazes report their load with the same (17, 34), so only this count tells them
        // apart. StartInRoguelikeMaze presets it to 1, which makes the first load count as 2 and
        // skips the move.
        ++m_nMazesLoaded;
        if (m_nMazesLoaded == 1) {
            STObjectInfoHeader entry;
            entry.mapId = static_cast<std::int16_t>(kRoguelikeMaze);
            (void)m_Server.Send(ScriptedLogin::RecordFrame(kRoguelikeMazeGroup, kRoguelikeMazeEntrySub, entry));
            _Note("(17, 68) into the roguelike maze " + std::to_string(kRoguelikeMaze));
            return true;
        }
        if (m_nMazesLoaded == 2) {
            _Note("(17, 34) the roguelike maze loaded");
            (void)_SendPockets(kPocketOfferSub);
            _Note("(51, 33) three pockets");
            return true;
        }
        return false;
    }
    if (request.Main() != kRoguelikeGroup) return false;
    XPacket view = request.View();
    if (request.Sub() == kPocketChosenSub) {
        // The choice is only noted: the answer holds the same three pockets whichever one was
        // picked, and the shop follows at once.
        const std::uint32_t pocket = view.Read<std::uint32_t>();
        _Note("(51, 34) pocket " + std::to_string(pocket));
        (void)_SendPockets(kPocketChosenSub);
        (void)_SendShop();
        return true;
    }
    if (request.Sub() == kShopBuySub) {
        const std::int32_t row = view.Read<std::int32_t>();
        XPacket answer(kRoguelikeGroup, kShopBuySub);
        // Any negative row counts as leaving, not just -1. The refusal has the same three fields
        // as a purchase, with the coins unchanged.
        if (row < 0) {
            _Note("(51, 39) leave the shop, refused");
            answer.Write<std::int32_t>(kLeaveRefusal);
            answer.Write<std::uint32_t>(0);
            answer.Write<std::uint32_t>(m_nCoins);
        } else {
            // Coins are unsigned, so subtracting the price from less than 30 would wrap. From 120,
            // four purchases leave 90, 60, 30 and 0, and after that the count stays at 0.
            m_nCoins = m_nCoins >= kUpgradePrice ? m_nCoins - kUpgradePrice : 0;
            _Note("(51, 39) buy " + std::to_string(row) + ", " + std::to_string(m_nCoins) + " coins left");
            answer.Write<std::int32_t>(0);
            answer.Write<std::uint32_t>(static_cast<std::uint32_t>(row));
            answer.Write<std::uint32_t>(m_nCoins);
        }
        (void)m_Server.Send(ScriptedLogin::PacketFrame(answer));
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedRoguelike::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedRoguelike::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("roguelike: " + line);
}

}  // namespace qmloop
