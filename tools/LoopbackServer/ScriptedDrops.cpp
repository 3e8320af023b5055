/*
 * Sends a scripted monster's drops and answers the client's pick-ups with success. SendDrops puts
 * out the list once; OnRequest answers each readable pick-up at once or, with holdAnswers set,
 * keeps its serial until ReleaseAnswers. The lock covers the sent flag, the held serials and the
 * journal; sends happen after it is released, so journal lines are written before the frames they
 * tell of.
 */
#include "ScriptedDrops.h"

#include <memory>
#include <string>
#include <utility>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"

namespace qmloop {

namespace {

// The packet's body begins with main and sub, which MakeFrame gets as arguments, hence the copy
// from the third byte on.
template <class R>
Bytes DropRecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return MakeFrame(mainCmd, subCmd, Bytes(body + 2, body + packet->GetBodyLength()));
}

}  // namespace

ScriptedDrops::ScriptedDrops(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

Bytes ScriptedDrops::DropListFrame() const {
    STDropInfos infos;
    infos.sourceId = m_Script.sourceId;
    infos.bossDrop = m_Script.bossDrop ? 1 : 0;
    infos.itemId = m_Script.jackpotItem;
    infos.value = m_Script.jackpotValue;
    // The first drop is the money with its amount, 250 by default, the second a single item; both
    // lie at the same place.
    for (int k = 0; k < 2; ++k) {
        STDropItem& drop = infos.drops.emplace_back();
        drop.x = m_Script.position[0];
        drop.y = m_Script.position[1];
        drop.z = m_Script.position[2];
        drop.itemId = k == 0 ? m_Script.moneyItem : m_Script.itemId;
        drop.count = k == 0 ? m_Script.moneyAmount : 1;
        drop.serial = k == 0 ? m_Script.moneySerial : m_Script.itemSerial;
    }
    return DropRecordFrame(GetMainCmd(eSUB_CMD_DROP_INFOS), GetSubCmd(eSUB_CMD_DROP_INFOS), infos);
}

Bytes ScriptedDrops::PickUpAnswerFrame(std::int64_t serial, std::uint32_t result) {
    return DropRecordFrame(GetMainCmd(eSUB_CMD_DROP_PICK_UP), GetSubCmd(eSUB_CMD_DROP_PICK_UP),
                           STDropPickUp{serial, result});
}

bool ScriptedDrops::SendDrops() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bSent) return false;
        m_bSent = true;
        std::string line = "list " + std::to_string(m_Script.sourceId) + " money " +
                           std::to_string(m_Script.moneySerial) + " item " + std::to_string(m_Script.itemSerial);
        if (m_Script.bossDrop) line += " boss";
        if (m_Script.jackpotItem != 0)
            line += " jackpot " + std::to_string(m_Script.jackpotItem) + " " + std::to_string(m_Script.jackpotValue);
        // Noted before the list goes out, so a pick-up that follows at once cannot come ahead of
        // it in the journal.
        m_Journal.push_back(std::move(line));
    }
    return m_Server.Send(DropListFrame());
}

bool ScriptedDrops::OnRequest(const ReceivedFrame& request) {
    if (MakeCommand(request.Main(), request.Sub()) != eSUB_CMD_DROP_PICK_UP) return false;
    XPacket view = request.View();
    // The record is used for its shape: sequence holds the item id and tickTime the 64-bit serial,
    // 4294967297 for the default money.
    STRequestStamp pickup;  // the drop's item id, then its serial
    // An unreadable pick-up is still claimed, but gets neither a journal line nor an answer.
    if (!Wire::ReadRecord(view, pickup)) return true;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back("pick-up " + std::to_string(pickup.sequence) + " " + std::to_string(pickup.tickTime));
        if (m_Script.holdAnswers) {
            m_Held.push_back(pickup.tickTime);
            return true;
        }
        m_Journal.push_back("answer " + std::to_string(pickup.tickTime) + " 0");
    }
    m_Server.Send(PickUpAnswerFrame(pickup.tickTime, 0));
    return true;
}

int ScriptedDrops::ReleaseAnswers() {
    std::vector<std::int64_t> held;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Taking the whole list under the lock answers each held serial once; a pick-up arriving
        // meanwhile waits in the emptied list for the next call. With two held and one failed
        // send, the result is 1 and the held count 0.
        held.swap(m_Held);
        for (std::int64_t serial : held) m_Journal.push_back("answer " + std::to_string(serial) + " 0");
    }
    int sent = 0;
    for (std::int64_t serial : held) sent += m_Server.Send(PickUpAnswerFrame(serial, 0)) ? 1 : 0;
    return sent;
}

int ScriptedDrops::GetHeldCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return static_cast<int>(m_Held.size());
}

std::vector<std::string> ScriptedDrops::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
