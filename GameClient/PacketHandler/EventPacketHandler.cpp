// Event messages (main 42) of the world event, the roulette, the
// rock-scissors-paper and dice games and the battle pass: each body is read
// whole or the message is dropped; the managers take the record and the
// windows follow (the world event window and the quick menu's event button;
// the roulette window; the pass window and the quest journal). Error results
// are message boxes by their code and change nothing.
#include <cstdint>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattlePassManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CWorldEventManager.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/MiniGameRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptTexts.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_WORLD_EVENT.h"
#include "UI/Dialog/Events/BattlePassDialog_cl.h"
#include "UI/Dialog/Events/RouletteEventDialog_cl.h"
#include "UI/Dialog/Events/WorldEventDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/InGame/InGameWindows.h"

namespace EventHandlers {

// The other boxes of these handlers show a code the server sent. This id and the next are picked
// here instead, after an answer has been applied.
constexpr int kWorldEventRegisteredBox = 60630;
constexpr int kPassRewardTakenBox = 60015;

// The result can be null and each caller tests it. The managers are updated first, so without the
// window only the redraw is lost.
WorldEventDialog_cl* WorldEventWindow() {
    return InGameWindows::Dialog<WorldEventDialog_cl>(WorldEventDialog_cl::kWindowIndex);
}

// The box of a server code: message and box id the code, no texts, an
// answer that does nothing.
void ShowCodeBox(std::uint32_t code, const wchar_t* text1 = nullptr, const wchar_t* text2 = nullptr) {
    // Without a message box the code is dropped silently. The texts are raw pointers, so a caller
    // has to keep its strings alive for the whole call.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(static_cast<int>(code), static_cast<int>(code), [](int) {}, text1, text2);
}

// The running event's collection item's name; empty when a row is missing.
std::wstring RegisterItemName() {
    // The name is three lookups away: event id to event row, its registerItemId to the item row,
    // that row's scriptId to the script row. A null at one step carries through the rest, so no
    // missing row is dereferenced.
    const TB_WORLD_EVENT* event = CTableManager::FindWorldEvent(CWorldEventManager::GetInstance().nEventId);
    const TB_ITEM* item = event ? CTableManager::FindItem(event->registerItemId) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? script->markedText : std::wstring();
}

RouletteEventDialog_cl* RouletteWindow() {
    return InGameWindows::Dialog<RouletteEventDialog_cl>(RouletteEventDialog_cl::kWindowIndex);
}

}  // namespace EventHandlers

// ---- World event (42, 34-37) ----------------------------------------------------------

void PlayScene::receive_eSUB_CMD_EVENT_WORLD_EVENT_INFO(XPacket& packet) {
    // Logged before the body is read, so a message that is then dropped still shows in the log as
    // having arrived.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_WORLD_EVENT_INFO");
    STWorldEventInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_WORLD_EVENT_INFO")) return;
    // The manager takes the record before the two refreshes below. They get no arguments, so the
    // new data cannot reach them from this handler by another way.
    CWorldEventManager::GetInstance().SetEventInfo(body);
    if (auto* menu = InGameWindows::Dialog<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex))
        menu->RefreshWorldEventButton();
    if (WorldEventDialog_cl* window = EventHandlers::WorldEventWindow()) window->Refresh();
}

void PlayScene::receive_eSUB_CMD_EVENT_WORLD_EVENT_REGISTER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_WORLD_EVENT_REGISTER");
    STTitleUpdateResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_WORLD_EVENT_REGISTER")) return;
    // Points into body and is good only while body lives. The first four values go to the manager
    // in wire order, and v[3] is used again below as the count in the box.
    const std::uint32_t* v = body.info.values;
    CWorldEventManager::GetInstance().OnRegister(v[0], v[1], v[2], v[3], body.result);
    if (WorldEventDialog_cl* window = EventHandlers::WorldEventWindow()) {
        // Four partial refreshes, where the info message above uses the window's full Refresh. All
        // of them come after OnRegister, which brings the manager up to date.
        window->RefreshProgress();
        window->RefreshRewardStates();
        window->SetDailyRewardInfo();
        window->SetEnabledWorldEventRegisterBtn();
    }
    // Both texts are named locals because the box takes raw pointers. A v[3] of 5 gives the second
    // text "5"; a missing table row gives an empty name, not a null pointer.
    const std::wstring name = EventHandlers::RegisterItemName();
    const std::wstring count = std::to_wstring(v[3]);
    EventHandlers::ShowCodeBox(EventHandlers::kWorldEventRegisteredBox, name.c_str(), count.c_str());
}

void PlayScene::receive_eSUB_CMD_EVENT_WORLD_EVENT_REWARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_WORLD_EVENT_REWARD");
    STWorldEventRewardInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_WORLD_EVENT_REWARD")) return;
    // The manager gets the whole record, while the window redraws its reward states alone:
    // progress and the daily reward are left as they are.
    CWorldEventManager::GetInstance().OnReward(body);
    if (WorldEventDialog_cl* window = EventHandlers::WorldEventWindow()) window->RefreshRewardStates();
}

void PlayScene::receive_eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD")) return;
    // The body is a single 32-bit value, handed on unchecked to the manager before the window sets
    // its daily reward again.
    CWorldEventManager::GetInstance().OnDailyReward(body.value);
    if (WorldEventDialog_cl* window = EventHandlers::WorldEventWindow()) window->SetDailyRewardInfo();
}

// ---- Roulette (42, 39-41) -------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_EVENT_ROULETTE_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ROULETTE_INFO");
    STRouletteInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ROULETTE_INFO")) return;
    // No window is called from here or from the next two roulette handlers. Each passes its record
    // to the manager and is done.
    CRouletteEventManager::GetInstance().SetRouletteInfo(body);
}

void PlayScene::receive_eSUB_CMD_EVENT_ROULETTE_MY_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ROULETTE_MY_INFO");
    STU32U64 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ROULETTE_MY_INFO")) return;
    CRouletteEventManager::GetInstance().SetRouletteMyInfo(body);
}

void PlayScene::receive_eSUB_CMD_EVENT_ROULETTE_USE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ROULETTE_USE");
    STThreeU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ROULETTE_USE")) return;
    // All three values go on as read. This handler interprets none of them, so their meaning has
    // to be looked up in the manager.
    CRouletteEventManager::GetInstance().OnRouletteUse(body);
}

// ---- Rock-scissors-paper (42, 52-55) --------------------------------------------------

void PlayScene::receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_LOAD");
    STRpsInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_LOAD")) return;
    // The start, select and reward answers below carry the same info record and pass it to this
    // same setter, so a change to the setter affects all four messages.
    CRouletteEventManager::GetInstance().SetRspInfo(body);
}

void PlayScene::receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START");
    STRpsResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START")) return;
    // A result of 0 means the start was accepted; another value doubles as the message id. The
    // return below keeps a refused answer's info out of the manager.
    if (body.result != 0) {
        // A refused start: the window stops waiting for it.
        if (RouletteEventDialog_cl* window = EventHandlers::RouletteWindow()) window->OnRPSGameRefused();
        EventHandlers::ShowCodeBox(body.result);
        return;
    }
    // Stored before the window hears of the start, because the two window calls take no data from
    // the message.
    CRouletteEventManager::GetInstance().SetRspInfo(body.info);
    if (RouletteEventDialog_cl* window = EventHandlers::RouletteWindow()) {
        window->OnRPSGameStarted();
        window->RefreshRPSRemainCount();
    }
}

void PlayScene::receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT");
    STRpsResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT")) return;
    // A refusal returns before SetRspInfo, so the manager keeps the state it had before this
    // choice.
    if (body.result != 0) {
        EventHandlers::ShowCodeBox(body.result);
        return;
    }
    CRouletteEventManager& events = CRouletteEventManager::GetInstance();
    events.SetRspInfo(body.info);
    // Both arguments are constants. Nothing of the answer reaches this call except through the
    // record stored just above, so the two calls must keep their order.
    events.ShowRspResult(0, 0);
}

void PlayScene::receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_REWARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_REWARD");
    STRpsReward body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_REWARD")) return;
    CRouletteEventManager& events = CRouletteEventManager::GetInstance();
    // The state is stored first, then the reward is shown from its own four fields, which are not
    // part of the info record.
    events.SetRspInfo(body.info);
    events.ShowRspReward(body.rewardByte, body.rewardValueA, body.rewardValueB, body.rewardValue16);
}

// ---- Dice (42, 56-58) -----------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_EVENT_DICE_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_DICE_LOAD");
    STDiceInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_DICE_LOAD")) return;
    // The try and go-to-start answers feed this same setter, so the manager's dice state has one
    // way in from these messages.
    CRouletteEventManager::GetInstance().SetDiceInfo(body);
}

void PlayScene::receive_eSUB_CMD_EVENT_DICE_TRY(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_DICE_TRY");
    STDiceTry body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_DICE_TRY")) return;
    if (body.result != 0) {
        // A refused roll: the window stops waiting for it.
        if (RouletteEventDialog_cl* window = EventHandlers::RouletteWindow()) window->OnDiceRollRefused();
        EventHandlers::ShowCodeBox(body.result);
        return;
    }
    CRouletteEventManager& events = CRouletteEventManager::GetInstance();
    // The info part is stored first. ShowDiceResult then gets the whole body, since the roll's
    // outcome lies outside the info record.
    events.SetDiceInfo(body.info);
    events.ShowDiceResult(body);
}

void PlayScene::receive_eSUB_CMD_EVENT_DICE_GOTO_START(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_DICE_GOTO_START");
    STDiceInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_DICE_GOTO_START")) return;
    // The window's restart call takes no arguments, so the manager must hold the new state before
    // it runs.
    CRouletteEventManager::GetInstance().SetDiceInfo(body);
    if (RouletteEventDialog_cl* window = EventHandlers::RouletteWindow()) window->SetDiceGameRestart();
}

// ---- Battle pass (42, 48-51) ----------------------------------------------------------

void PlayScene::receive_eSUB_CMD_EVENT_BATTLE_PASS_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_BATTLE_PASS_LOAD");
    STBattlePassInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_BATTLE_PASS_LOAD")) return;
    CBattlePassManager& pass = CBattlePassManager::GetInstance();
    // A load starts from a cleared manager, while the update below applies its record on top of
    // what is there. Without the reset a load would behave just like an update.
    pass.Reset();
    pass.Apply(&body);
}

void PlayScene::receive_eSUB_CMD_EVENT_BATTLE_PASS_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_BATTLE_PASS_UPDATE");
    STBattlePassInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_BATTLE_PASS_UPDATE")) return;
    // The pointer is to a local record that ends with this handler, so it must not be kept after
    // the call.
    CBattlePassManager::GetInstance().Apply(&body);
    // The pass window and the journal are looked up separately, so a missing one does not keep the
    // other from its refresh.
    if (auto* window = InGameWindows::VisibleDialog<BattlePassDialog_cl>(BattlePassDialog_cl::kWindowIndex))
        window->RefreshPassInfo();
    if (auto* journal = InGameWindows::Dialog<QuestDialog_cl>(QuestDialog_cl::kWindowIndex)) journal->RefreshMissionCategories();
}

void PlayScene::receive_eSUB_CMD_EVENT_BATTLE_PASS_REWARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_BATTLE_PASS_REWARD");
    STBattlePassRewardResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_BATTLE_PASS_REWARD")) return;
    // The answer's 32-bit result is the last field of its head.
    const std::uint32_t result = body.head.rewardTail;
    // Tested before the item lists are looked at: a refused claim marks no reward as received.
    if (result != 0) {
        EventHandlers::ShowCodeBox(result);
        return;
    }
    CBattlePassManager& pass = CBattlePassManager::GetInstance();
    // The flag is all that tells the two lists apart for the manager: false for the first, true
    // for the second. An id standing in both would be marked once under each.
    for (const STPassRewardItem& item : body.firstItems) pass.MarkRewardReceived(item.rewardItemId, false);
    for (const STPassRewardItem& item : body.secondItems) pass.MarkRewardReceived(item.rewardItemId, true);
    if (auto* window = InGameWindows::VisibleDialog<BattlePassDialog_cl>(BattlePassDialog_cl::kWindowIndex))
        window->RefreshPassInfo();
    // Shown whether or not the pass window is visible, and also when both lists came empty.
    EventHandlers::ShowCodeBox(EventHandlers::kPassRewardTakenBox);
}

void PlayScene::receive_eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE")) return;
    // A value of 0 brings no box and no change here. This handler does not touch the manager even
    // then.
    if (body.value != 0) EventHandlers::ShowCodeBox(body.value);
}

// The server's script values, one call of the main script's "OnLuaValue" per
// value in wire order; without the function the values are dropped with one
// line.
void PlayScene::receive_eSUB_CMD_EVENT_LUA_VALUES(XPacket& packet) {
    STEventLuaValues body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_LUA_VALUES")) return;
    // Tested before the function lookup, so an empty message does not log a missing function that
    // it had no need of.
    if (body.values.empty()) return;
    // Looked up once ahead of the loop: three values without the function give one log line, not
    // three.
    if (!GameScriptManager::HasScriptFunction(ScriptFunction::OnLuaValue)) {
        CDebugLog::ShowLog(0, kTextFunctionMissing, "OnLuaValue");
        return;
    }
    // Each value reaches the script as text, in a call of its own. The pointer belongs to body,
    // which outlives the loop.
    for (const STEventLuaValue& value : body.values)
        GameScriptManager::CallScriptFunction(ScriptFunction::OnLuaValue, value.text.c_str());
}
