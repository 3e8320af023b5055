/*
 * Builds one burst of crafting, socket and brooch frames from the client's own records and sends
 * it once. The caller checks incoming requests with IsTrigger and then calls Send, which joins
 * everything from Frames into one batch. The order inside Frames matters, since later socket and
 * brooch frames change what earlier ones loaded. GetFinalSockets and GetFinalBroaches state the
 * outcome of that order.
 */
#include "ScriptedCrafting.h"

#include <memory>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"

namespace qmloop {

namespace {

// Writes the record through an XPacket and wraps its bytes as a frame. The packet's body starts
// with the main and sub bytes, which MakeFrame is given separately, so the first two are cut off.
template <class R>
Bytes CraftRecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return MakeFrame(mainCmd, subCmd, Bytes(body + 2, body + packet->GetBodyLength()));
}

STItemInfo CraftItem(std::uint32_t id, std::int64_t serial, std::uint8_t upgrade) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = 1;
    item.upgrade = upgrade;
    return item;
}

STItemSocketInfo SocketRecord(std::int64_t serial, std::uint32_t value) {
    STItemSocketInfo s;
    s.serial = serial;
    s.socketValue = value;
    s.socketCount = 1;
    s.options[0] = {5, value};
    return s;
}

STItemBroachInfo BroachRecord(std::int64_t serial, std::uint32_t first) {
    STItemBroachInfo b;
    b.serial = serial;
    b.values[0][0] = first;
    return b;
}

// Serials of the scripted records.
constexpr std::int64_t kOtherWeapon = 701, kOwnWeapon = 702;
constexpr std::int64_t kSocketA = 711, kSocketB = 712, kSocketC = 713;
constexpr std::int64_t kBroachA = 721, kBroachB = 722, kBroachC = 723;

}  // namespace

ScriptedCrafting::ScriptedCrafting(LoopbackServer& server) : ScriptedCrafting(server, Script{}) {}

ScriptedCrafting::ScriptedCrafting(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// A request whose id cannot be read counts as no match, the same as one for another player.
bool IsSpecialOptionRequestFor(const ReceivedFrame& request, std::uint32_t playerId) {
    if (MakeCommand(request.Main(), request.Sub()) != eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST) return false;
    XPacket view = request.View();
    STOneU32 id;
    return Wire::ReadRecord(view, id) && id.value == playerId;
}

bool ScriptedCrafting::IsTrigger(const ReceivedFrame& request) const {
    return IsSpecialOptionRequestFor(request, m_Script.otherPlayerId);
}

std::vector<Bytes> ScriptedCrafting::Frames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    frames.push_back(CraftRecordFrame(24, 1, STTwoU32{s.otherPlayerId, s.weapon}));
    frames.push_back(CraftRecordFrame(24, 2, STItemUpgradeResult{s.otherPlayerId, 1, CraftItem(s.weapon, kOtherWeapon, 7)}));
    frames.push_back(CraftRecordFrame(24, 2, STItemUpgradeResult{s.localPlayerId, 3, CraftItem(s.weapon, kOwnWeapon, 6)}));
    frames.push_back(CraftRecordFrame(
        24, 4,
        STDisassembleResult{{{s.weapon, s.stone, 3, 1}, {s.unknownItem, s.stone, 1, 0}, {s.card, s.stone, 2, 0}}}));
    frames.push_back(CraftRecordFrame(8, 97, STItemSocketList{{SocketRecord(kSocketA, 1), SocketRecord(kSocketB, 2)}}));
    // The clear flag with an empty list drops serials 711 and 712, so after the next frame only
    // 713 with value 3 is left.
    frames.push_back(CraftRecordFrame(8, 85, STItemSocketLoad{{}, 1}));
    frames.push_back(CraftRecordFrame(8, 97, STItemSocketList{{SocketRecord(kSocketC, 3)}}));
    frames.push_back(CraftRecordFrame(8, 86, STItemBroachLoad{{BroachRecord(kBroachA, 31), BroachRecord(kBroachB, 32)}, 1}));
    // Adds 723 and removes 721 from the loaded pair 721 and 722, leaving 722 with 32 and 723 with
    // 33.
    frames.push_back(CraftRecordFrame(8, 98, STItemBroachUpdate{{BroachRecord(kBroachC, 33)}, {kBroachA}}));
    // A brooch text of 16 bytes: more than the record holds.
    Bytes active;
    Put<std::int64_t>(active, kBroachB);
    Put<std::uint16_t>(active, 16);
    // The digits run from 1 to 9 and start over, giving 1234567891234567 for the 16 bytes.
    for (int i = 0; i < 16; ++i) active.push_back(static_cast<std::uint8_t>('1' + i % 9));
    frames.push_back(MakeFrame(24, 33, active));
    frames.push_back(CraftRecordFrame(24, 20, STTwoU32{s.localPlayerId, s.card}));
    return frames;
}

bool ScriptedCrafting::Send() {
    if (m_bSent) return false;
    // Set before the send, so a failed send is not tried again by a later call.
    m_bSent = true;
    Bytes batch;
    for (const Bytes& frame : Frames()) batch.insert(batch.end(), frame.begin(), frame.end());
    return m_Server.Send(batch);
}

// Written out by hand, not worked out from Frames: a change to the socket or brooch frames there
// needs the same change here or in GetFinalBroaches.
std::string ScriptedCrafting::GetFinalSockets() const { return std::to_string(kSocketC) + ":3"; }

std::string ScriptedCrafting::GetFinalBroaches() const {
    return std::to_string(kBroachB) + ":32 " + std::to_string(kBroachC) + ":33";
}

}  // namespace qmloop
