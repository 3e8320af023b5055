// The play scene's handlers of the connection's own messages and the server's
// switches, date, version and maze limit counts. A message too short for its
// fields applies nothing.
#include <array>

#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/MazeLimitRecords.h"
#include "Network/STWorldDate.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Time.h"

namespace {

// Passed to ShowMessageBox twice, as in the trade handlers' boxes; it is shown when a maze limit
// update arrives with a value byte of 2.
constexpr int kMazeLimitReachedBox = 18082;
// Upper bound, in wide-character units, handed to both string reads of the text pair handler.
constexpr std::size_t kTextPairMaxUnits = 1025;

// The body failed to read: one line, nothing applied.
void LogUnreadable(const char* handler) { CDebugLog::ShowLog(1, "%s : unreadable body", handler); }

}  // namespace

// Looks up the value last stored by receive_eSUB_CMD_SYSTEM_EVENT. An id that was never received
// gives 0, so a caller cannot tell it from an event whose stored value is 0. The lookup uses find,
// which keeps a query from adding an entry to the map.
std::uint32_t PlayScene::GetSystemEventValue(std::uint32_t id) const {
    const auto it = m_SystemEvents.find(id);
    return it == m_SystemEvents.end() ? 0 : it->second;
}

// The server and the loopback server carry the number alone (no 64-bit value
// before it); the answer echoes it.
void PlayScene::receive_eSUB_CMD_SYSTEM_KEEP_ALIVE(XPacket& packet) {
    const std::int32_t number = packet.Read<std::int32_t>();
    // The error state is tested after the read and before the answer, so a short message is logged
    // and no number is echoed.
    if (packet.HasError()) return LogUnreadable("receive_eSUB_CMD_SYSTEM_KEEP_ALIVE");
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SYSTEM_KEEP_ALIVE");
    CPacketParser::GetInstance().GetSocket().SendKeepAliveAnswer(number);
}

// The echo of a ping: the round trip is the time since its tick.
void PlayScene::receive_eSUB_CMD_SYSTEM_LATENCY(XPacket& packet) {
    const std::uint64_t tick = packet.Read<std::uint64_t>();
    if (packet.HasError()) return;
    const std::uint64_t now = GetTickCount64();
    // Both ticks are unsigned, so a plain subtraction would wrap to a huge number if the echoed
    // tick were ahead of the clock. With tick 1000 and now 1045 the round trip is 45; with tick
    // 1050 it is set to 0.
    CPacketParser::GetInstance().GetSocket().SetRoundTripTime(now > tick ? now - tick : 0);
}

// Reads one byte per option as a single block of kOptionCount bytes, logs the flags in order, then
// hands the whole array to the option manager. The manager is reached only after a complete read,
// so a failed one leaves its present options as they were.
void PlayScene::receive_eSUB_CMD_SYSTEM_SERVER_OPTION_UPDATE(XPacket& packet) {
    std::array<std::uint8_t, CServerOptionManager::kOptionCount> flags{};
    if (!packet.ReadBlock(flags.data(), flags.size()) || packet.HasError()) {
        return LogUnreadable("receive_eSUB_CMD_SYSTEM_SERVER_OPTION_UPDATE");
    }
    std::string text = "receive_eSUB_CMD_SYSTEM_SERVER_OPTION_UPDATE ";
    // Any non-zero byte is logged as true; the array passed to Load below still holds the raw
    // bytes.
    for (const std::uint8_t flag : flags) text += flag ? "true " : "false ";
    CDebugLog::ShowLog(2, "%s", text.c_str());
    CServerOptionManager::GetInstance().Load(flags);
}

void PlayScene::receive_eSUB_CMD_SYSTEM_EVENT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SYSTEM_EVENT");
    // The id comes first on the wire, then the value. Two separate statements fix that order,
    // which two reads inside one call's argument list would not.
    const std::uint32_t id = packet.Read<std::uint32_t>();
    const std::uint32_t value = packet.Read<std::uint32_t>();
    if (packet.HasError()) return LogUnreadable("receive_eSUB_CMD_SYSTEM_EVENT");
    // Adds the event or overwrites its earlier value, so the last message for an id wins.
    // GetSystemEventValue reads this map.
    m_SystemEvents[id] = value;
}

// Read only while the play scene is current; nothing else uses it.
void PlayScene::receive_eSUB_CMD_SYSTEM_TEXT_PAIR(XPacket& packet) {
    if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) return;
    std::wstring first, second;
    packet.ReadPacketWString(first, kTextPairMaxUnits);
    packet.ReadPacketWString(second, kTextPairMaxUnits);
    // Consumes the byte that follows the two strings; its value is dropped, like the strings
    // themselves when the function returns.
    packet.Read<std::uint8_t>();
}

void PlayScene::receive_eSUB_CMD_WORLD_CUR_DATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "PlayScene::receive_eSUB_CMD_WORLD_CUR_DATE");
    STWorldDate date;
    // The date is filled in a local first, and the time manager sees it only when the read
    // succeeded.
    if (!ReadWorldDate(packet, date)) return LogUnreadable("receive_eSUB_CMD_WORLD_CUR_DATE");
    CGameServerTimeManager::GetInstance().SetServerTime(&date);
}

void PlayScene::receive_eSUB_CMD_WORLD_VERSION(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_VERSION");
    std::int32_t values[4];
    // Fills the array in wire order. The error state is checked once, after the four reads, so the
    // socket gets either the complete set of numbers or nothing.
    for (std::int32_t& value : values) value = packet.Read<std::int32_t>();
    if (packet.HasError()) return;
    CPacketParser::GetInstance().GetSocket().SetWorldVersionInfo(values[0], values[1], values[2], values[3]);
}

// ---- Maze limit counts ----

void PlayScene::receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_RESET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_RESET");
    const std::uint32_t id = packet.Read<std::uint32_t>();
    if (packet.HasError()) return LogUnreadable("receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_RESET");
    // The message names a player; a reset for another id, or one that arrives before the object
    // registry exists, changes nothing.
    if (!g_pObjectMng || id != g_pObjectMng->GetMyPlayerID()) return;
    CSharePointManager::GetInstance().ResetEnterLimits();
}

// Applies the new counts entry by entry and then, for one value of the message's byte, tells the
// player that the limit is reached. The counts go in first, so they are already current when the
// box appears.
void PlayScene::receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_UPDATE");
    STMazeLimitCount update;
    if (!ReadMazeLimitCount(packet, update)) return LogUnreadable("receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_UPDATE");
    for (const STMazeLimitEntry& entry : update.entries)
        CSharePointManager::GetInstance().UpdateEnterLimit(CSharePointManager::FromWire(entry));
    // Any value other than 2 ends here, after the entries have been applied.
    if (update.valueByte != 2) return;
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
        box->ShowMessageBox(kMazeLimitReachedBox, kMazeLimitReachedBox, [](int) { return true; });
    }
}

// Replaces the whole set of groups. The list is read completely before the old set is cleared, so
// an unreadable body keeps the old groups, while a readable list with no entries leaves none.
void PlayScene::receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_LOAD");
    STMazeLimitGroupList list;
    if (!ReadMazeLimitGroupList(packet, list)) {
        return LogUnreadable("receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_LOAD");
    }
    CSharePointManager& counts = CSharePointManager::GetInstance();
    counts.ClearEnterLimitGroups();
    for (const auto& [key, group] : list.groups) counts.UpsertEnterLimitGroup(CSharePointManager::FromWire(group));
}

void PlayScene::receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_RESET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_RESET");
    STMazeLimitGroupReset reset;
    if (!ReadMazeLimitGroupReset(packet, reset)) {
        return LogUnreadable("receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_RESET");
    }
    // Removes just the groups whose keys are listed; groups not named keep their counts.
    for (const std::uint16_t key : reset.groupKeys) {
        CSharePointManager::GetInstance().EraseEnterLimitGroup(key);
    }
    // The counts it showed are gone: the special-maze entrance closes.
    if (CasualRaidEnterUI_cl* raid = FindInGameDialog<CasualRaidEnterUI_cl>(); raid && raid->IsOpenUI()) raid->CloseUI();
}

// Unlike the group load, this clears nothing first: groups absent from the message stay as they
// are.
void PlayScene::receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_UPDATE");
    STMazeLimitGroupList list;
    if (!ReadMazeLimitGroupList(packet, list)) {
        return LogUnreadable("receive_eSUB_CMD_ENTER_MAZE_LIMIT_COUNT_GROUP_UPDATE");
    }
    for (const auto& [key, group] : list.groups)
        CSharePointManager::GetInstance().UpdateEnterLimitGroup(CSharePointManager::FromWire(group));
}

// The reward limits follow the same pattern as the group load: read the list, clear, then insert.
// They arrive in the same list layout as the groups but are kept through their own set of manager
// calls.
void PlayScene::receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_LOAD");
    STMazeLimitGroupList list;
    if (!ReadMazeLimitGroupList(packet, list)) return LogUnreadable("receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_LOAD");
    CSharePointManager& counts = CSharePointManager::GetInstance();
    counts.ClearRewardLimits();
    for (const auto& [key, reward] : list.groups) counts.UpsertRewardLimit(CSharePointManager::FromWire(reward));
}

// Each entry names its reward by the low 16 bits of its third value.
void PlayScene::receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_RESET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_RESET");
    std::vector<STMazeRewardLimit> limits;
    if (!ReadMazeRewardLimitList(packet, limits)) {
        return LogUnreadable("receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_RESET");
    }
    for (const STMazeRewardLimit& limit : limits) {
        // The mask drops the upper half of the value before the cast: 0x00050012 becomes 0x0012,
        // so the reward with key 18 is erased.
        CSharePointManager::GetInstance().EraseRewardLimit(static_cast<std::uint16_t>(limit.values[2] & 0xFFFF));
    }
}

void PlayScene::receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_UPDATE");
    STMazeLimitGroupList list;
    if (!ReadMazeLimitGroupList(packet, list)) {
        return LogUnreadable("receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_UPDATE");
    }
    // The map key is not used; the manager gets the converted entry alone. Nothing is cleared, so
    // rewards that are not listed keep their limits.
    for (const auto& [key, reward] : list.groups)
        CSharePointManager::GetInstance().UpdateRewardLimit(CSharePointManager::FromWire(reward));
}
