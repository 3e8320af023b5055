// The play scene's roguelike messages (main 51, subs 33 to 39): each reads
// its record whole and hands it to the roguelike mode's manager. The mode's
// notice (sub 48) is shown on the in-game panel and in the chat.
#include <cstdint>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

void PlayScene::receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_ENTRY_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_ENTRY_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STRoguelikeValueList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    CRoguelikeGameModeManager::GetInstance().OnPocketGroups(list.entries);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_SELECT_POCKET(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_SELECT_POCKET";
    CDebugLog::ShowLog(2, "%s", kName);
    STRoguelikeValueList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    CRoguelikeGameModeManager::GetInstance().OnPocketSelected();
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_STAGE_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_STAGE_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STRoguelikeFlags record;
    if (!HandlerBody::Read(packet, record, kName)) return;
    CRoguelikeGameModeManager::GetInstance().OnStageInfo(record);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_COUNTERS(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_COUNTERS";
    CDebugLog::ShowLog(2, "%s", kName);
    // Two signed 32-bit counters, the first in the low half.
    STValueBody<std::uint64_t> counters;
    if (!HandlerBody::Read(packet, counters, kName)) return;
    CRoguelikeGameModeManager::GetInstance().OnCounters(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(counters.value & 0xFFFFFFFFu)),
        static_cast<std::int32_t>(static_cast<std::uint32_t>(counters.value >> 32)));
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    // Read whole and not used.
    STRoguelikeShopInfo shop;
    (void)HandlerBody::Read(packet, shop, kName);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_POCKET_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_POCKET_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STRoguelikeShopState state;
    if (!HandlerBody::Read(packet, state, kName)) return;
    CRoguelikeGameModeManager::GetInstance().OnShopOffer(state);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY";
    CDebugLog::ShowLog(2, "%s", kName);
    STThreeU32 answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    CRoguelikeGameModeManager::GetInstance().OnShopAnswer(static_cast<std::int32_t>(answer.values[0]),
                                                          answer.values[1], answer.values[2]);
}

// A notice value (the low half) and a text id (the high half): a text that
// exists goes to the panel's notice with the value and to the chat as a
// system line.
void PlayScene::receive_RoguelikeNotice(XPacket& packet) {
    STValueBody<std::uint64_t> notice;
    if (!HandlerBody::Read(packet, notice, "receive_RoguelikeNotice")) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    const auto value = static_cast<std::uint32_t>(notice.value & 0xFFFFFFFFu);
    const auto textId = static_cast<std::uint32_t>(notice.value >> 32);
    const std::wstring text = GetUITextW(textId);
    if (text.empty()) return;
    panel->SetRoguelikeNoticeMessage(static_cast<std::int32_t>(value), text);
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessage(textId);
}
