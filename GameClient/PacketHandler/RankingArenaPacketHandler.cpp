// The play scene's ranking (main 44), arena matching, battle operation and
// battle room (main 51) and restart (main 52) messages. The ranking, arena
// and room handlers read their record whole and hand it to its manager; the restart update
// marks each member's readiness in the party or the force and may show the
// server's box.
#include <cstdint>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CRankingManager.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Decodes server messages for the play scene and passes them on to singleton managers. Control
// takes one path throughout: log the handler's name, read the body into a local record, leave at
// once if the read fails, then make the manager call, so a body that does not read changes no
// manager. The handlers keep no state between messages. The two matching-enter handlers first
// branch on a result code, and the restart handler writes to the party or the force before it
// decides on a message box.
constexpr std::uint32_t kRestartItemBox = 55035;  // {0}: the item's name

// The display name of an item: its script row's name through its item row;
// empty when either is missing.
std::wstring RestartItemName(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    // The item row is tested before its scriptId is read, so an unknown item id skips the second
    // lookup instead of dereferencing null.
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    // The name is returned as a string of its own, so the caller can hold it in a local while it
    // passes c_str() on.
    return script ? script->markedText : std::wstring();
}

}  // namespace

// ---- rankings ----------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_RANKING_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_RANKING_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STRankingList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    CRankingManager::GetInstance().OnRankingList(list);
}

void PlayScene::receive_eSUB_CMD_RANKING_MY_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_RANKING_MY_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    // The own ranking arrives in the reward-result record, not in the list record used by the
    // handler above.
    STRankingRewardResult info;
    if (!HandlerBody::Read(packet, info, kName)) return;
    CRankingManager::GetInstance().OnMyRankingInfo(info);
}

// ---- arena matching and the battle operation ---------------------------------

void PlayScene::receive_eSUB_CMD_MODE_MAZE_MATCHING_ENTER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_MATCHING_ENTER";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint32_t> result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    // Zero means the entry was accepted. Another value is itself the id of the text shown in chat,
    // and the manager is not told of the entry. Without a panel the refusal shows nothing but
    // still ends here.
    if (result.value != 0) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->AddChatSystemText(result.value);
        return;
    }
    CBattleArenaManager::GetInstance().OnMazeMatchingEntered();
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_MATCHING_EXIT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_MATCHING_EXIT";
    CDebugLog::ShowLog(2, "%s", kName);
    // Both matching-exit handlers use this record of two ids and a byte; its meaning is left to
    // the manager, which gets it unchanged.
    STTwoIdsAndByte left;
    if (!HandlerBody::Read(packet, left, kName)) return;
    CBattleArenaManager::GetInstance().OnMazeMatchingLeft(left);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_MATCHING_COMPLETE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_MATCHING_COMPLETE";
    CDebugLog::ShowLog(2, "%s", kName);
    STMatchResult result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    CBattleArenaManager::GetInstance().OnMazeMatchMade(result);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_TIME_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_TIME_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STMatchStateInfo info;
    if (!HandlerBody::Read(packet, info, kName)) return;
    CBattleArenaManager::GetInstance().SetSchedule(info);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint32_t> result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    // Fetched before the result is tested because both outcomes use it: the refusal for its chat
    // line, the acceptance for the skill window. It may be null in either.
    InGamePanel_cl* panel = GetInGamePanel();
    if (result.value != 0) {
        if (panel) panel->AddChatSystemText(result.value);
        return;
    }
    // Runs before any window work and does not depend on the panel, so the manager learns of the
    // entry even when there is no in-game UI.
    CBattleArenaManager::GetInstance().OnPvpMatchingEntered();
    // Ends up null when there is no panel, no such dialog, or a dialog of another class; all three
    // simply skip the toggle below.
    auto* skills = panel ? dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(CBattleArenaManager::kSkillWindow))
                         : nullptr;
    // The open test keeps a closed window from being toggled. A non-null skills also implies a
    // non-null panel, so panel needs no check of its own here.
    if (skills && skills->IsOpen()) panel->Toggle(CBattleArenaManager::kSkillWindow, nullptr);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT";
    CDebugLog::ShowLog(2, "%s", kName);
    STTwoIdsAndByte left;
    if (!HandlerBody::Read(packet, left, kName)) return;
    CBattleArenaManager::GetInstance().OnPvpMatchingLeft(left);
}

// ---- the battle room -------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_MODE_MAZE_BATTLE_ROOM_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_BATTLE_ROOM_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STBattleRoomEntry entry;
    if (!HandlerBody::Read(packet, entry, kName)) return;
    // Despite the message's name, this record sets the opponent's skill layout; the room's state
    // comes with the round-info message below.
    CBattleRoomManager::GetInstance().SetOpponentSkillLayout(entry);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_BATTLE_ROUND_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_BATTLE_ROUND_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STBattleRoomInfo info;
    if (!HandlerBody::Read(packet, info, kName)) return;
    CBattleRoomManager::GetInstance().OnRoomState(info);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_BATTLE_ROUND_RESULT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_BATTLE_ROUND_RESULT";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint8_t> result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    CBattleRoomManager::GetInstance().OnRoundResult(result.value);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_BATTLE_GAME_RESULT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_BATTLE_GAME_RESULT";
    CDebugLog::ShowLog(2, "%s", kName);
    STBattleRoomResult result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    CBattleRoomManager::GetInstance().OnGameResult(result);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_OPERATION_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_OPERATION_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STBattleOperationInfo info;
    if (!HandlerBody::Read(packet, info, kName)) return;
    // The info message drives the score update, while the score message below drives the member
    // update; the names do not line up, so follow the calls when changing either.
    CBattleOperationManager::GetInstance().OnScoreUpdate(info);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_OPERATION_SCORE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_OPERATION_SCORE";
    CDebugLog::ShowLog(2, "%s", kName);
    STThreeU32 score;
    if (!HandlerBody::Read(packet, score, kName)) return;
    // The three values are passed by position, so their order in the record must match the
    // manager's parameter order.
    CBattleOperationManager::GetInstance().OnMemberUpdate(score.values[0], score.values[1], score.values[2]);
}

void PlayScene::receive_eSUB_CMD_MODE_MAZE_OPERATION_RESULT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MODE_MAZE_OPERATION_RESULT";
    CDebugLog::ShowLog(2, "%s", kName);
    STBattleOperationRankList result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    CBattleOperationManager::GetInstance().OnResult(result);
}

// ---- restart -------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_RESTART_UPDATE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_RESTART_UPDATE";
    CDebugLog::ShowLog(2, "%s", kName);
    STRestartUpdate update;
    if (!HandlerBody::Read(packet, update, kName)) return;
    CParty& party = CParty::GetInstance();
    CForceMgr& force = CForceMgr::GetInstance();
    // An empty list changes no readiness, yet the box part below still runs.
    for (const STTwoU32& member : update.entries) {
        // Only exactly 1 counts as ready; 0 and, say, 2 both mark the member as not ready.
        const bool ready = member.second == 1;
        // The party is asked first, so if both tests would hold, only the party is updated. With
        // neither a party nor a force the entry is ignored.
        if (party.IsParty())
            party.SetMemberReady(member.first, ready ? 1 : 0);
        else if (force.IsInForce())
            force.SetMemberReady(member.first, ready ? 1 : 0);
    }
    const std::uint32_t code = update.values[0];
    // Code 0 means no box. The upper bound protects the cast to int below: 0x7FFFFFFF still fits,
    // whereas 0x80000000 would turn into a negative id. Readiness has already been applied by this
    // point, so leaving here drops only the box.
    if (code == 0 || code > 0x7FFFFFFFu) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const int id = static_cast<int>(code);
    // This text has a {0} placeholder, so it alone needs an argument; values[1] is read as an item
    // id only in this case.
    if (code == kRestartItemBox) {
        // If a table row is missing the name is empty, and the box is still shown with nothing in
        // the placeholder.
        const std::wstring name = RestartItemName(update.values[1]);
        box->ShowMessageBox(id, id, [](int) {}, name.c_str());
    } else {
        // The callback is empty here as above: the box only informs, and closing it triggers
        // nothing in this handler.
        box->ShowMessageBox(id, id, [](int) {});
    }
}
