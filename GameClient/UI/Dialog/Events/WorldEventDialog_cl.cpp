/*
 * Shows the current world event in the game's movie and sends the player's clicks to the server.
 * The refresh methods look the event up afresh through _ShownEvent, combine its table row with the
 * progress and reward entries held by CWorldEventManager, and push the result into the movie with
 * InvokeRoot. They do nothing while the movie root or the event row is missing. Reward states are
 * worked out from progress unless the manager holds an entry for that reward, which then wins.
 * Clicks only send requests and leave the displayed states as they are; a later refresh shows what
 * the manager holds by then.
 */
#include "UI/Dialog/Events/WorldEventDialog_cl.h"

#include <algorithm>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CWorldEventManager.h"
#include <cstdint>
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_WORLD_EVENT.h"
#include "Table/Rows/TB_WORLD_EVENT_REWARD.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(WorldEventDialog_cl);

namespace WorldEventWindow {

using Value = Scaleform::GFx::Value;

constexpr int kInventoryWindow = 0;
constexpr std::uint8_t kDailyClaimable = 1;
// The order is the argument order of the movie's SetWorldEventText call, which is why the ids are
// not sorted. Moving an id moves its text to another argument.
constexpr std::uint32_t kFixedTexts[] = {60603, 60605, 60610, 60611, 60629, 60604,
                                         60612, 60627, 60628, 60601, 60607, 60625};

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
CWorldEventManager& Events() { return CWorldEventManager::GetInstance(); }

// A missing row gives an empty string, so a caller that passes texts by position keeps its
// argument count. StateText differs: it shows the id instead.
std::wstring Text(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

// Icon, grade and name of an item: empty and 0 for missing rows.
struct Look {
    // True once the item row is found, even if its script row is missing. In that case the grade
    // is set while icon and name stay empty.
    bool item = false;
    std::wstring icon;
    int grade = 0;
    std::wstring name;
};
Look ItemLook(std::uint32_t itemId) {
    Look look;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    if (!item) return look;
    look.item = true;
    look.grade = item->grade;
    if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId)) {
        look.icon = script->iconName + L".png";
        look.name = script->markedText;
    }
    return look;
}
// A booster's icon: its script's icon; grade 0.
std::wstring BoosterIcon(std::uint32_t boosterId) {
    // Booster keys are 16 bits wide, so larger ids are refused before the cast. Without this test,
    // id 65537 would be cut to 1 and show the icon of booster 1.
    if (boosterId > 0xFFFF) return {};
    const TB_BOOSTER* booster = CTableManager::FindBooster(static_cast<std::uint16_t>(boosterId));
    const TB_BOOSTER_SCRIPT* script = booster ? CTableManager::FindBoosterScript(booster->scriptId) : nullptr;
    return script ? script->iconName + L".png" : std::wstring();
}

const InventoryDialog_cl* Inventory(InGamePanel_cl* panel) {
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(kInventoryWindow) : nullptr;
}

// Null when the panel or its movie instance is missing. Callers need this movie to create the
// arrays and objects they hand over.
Scaleform::GFx::Movie* PanelMovie(InGamePanel_cl* panel) {
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// The state text of a reward: item rewards whose item row is missing use
// text id 0.
std::wstring RewardStateText(const TB_WORLD_EVENT_REWARD& reward, int state) {
    const int type = reward.displayValue;
    // Boosters skip the item lookup because their rewardId is a booster key, which need not exist
    // in the item table.
    if (type != WorldEventDialog_cl::kBoosterType && !CTableManager::FindItem(reward.rewardId))
        return WorldEventDialog_cl::StateText(0);
    return WorldEventDialog_cl::StateText(WorldEventDialog_cl::GetRewardStateTextId(state, type));
}

}  // namespace WorldEventWindow

std::span<const UICallbackEntry> WorldEventDialog_cl::CallbackTable() {
    using D = WorldEventDialog_cl;
    // The static array outlives the call, so the returned span stays valid. The argument strings
    // go with what the handlers read: "nb" for a number at 0 and a flag at 1, "n" for a single
    // number. A handler that reads another argument needs its string changed as well.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadEvent", kValueName),
        UICallback<&D::onOverEventItem>("onOverEventItem", "n"),
        UICallback<&D::onOverWorldRewardItem>("onOverWorldRewardItem", "nb"),
        UICallback<&D::onOutEventItem>("onOutEventItem", "*"),
        UICallback<&D::onClickWorldReward>("onClickWorldReward", "n"),
        UICallback<&D::onClickAmountReward>("onClickAmountReward", "n"),
        UICallback<&D::onClickWorldEventRegister>("onClickWorldEventRegister", "*"),
        UICallback<&D::onClickDailyReward>("onClickDailyReward", "*"),
    };
    return kTable;
}

// ---- Rules -----------------------------------------------------------------------------

std::uint64_t WorldEventDialog_cl::WorldPercent(std::uint32_t worldAmount, std::uint32_t goal) {
    // The product is formed in 64 bits, since 50000000 * 100 no longer fits in 32. The division
    // drops the fraction, so 1999 of 2000 gives 99 and a goal counts as reached only when it
    // really is. The result is not capped: 300 of 200 gives 150. A goal of 0 gives 0 instead of
    // dividing by zero.
    return goal == 0 ? 0 : static_cast<std::uint64_t>(worldAmount) * 100u / goal;
}

// Scans the whole reward table and keeps table order, which WorldRewardState relies on for its
// index comparison. The pointers refer to the table's own rows, so they are used at once and not
// stored.
std::vector<const TB_WORLD_EVENT_REWARD*> WorldEventDialog_cl::RewardsOf(std::uint32_t eventId, std::uint8_t kind) {
    std::vector<const TB_WORLD_EVENT_REWARD*> list;
    for (const TB_WORLD_EVENT_REWARD& row : CTableManager::GetTable<TB_WORLD_EVENT_REWARD>())
        if (QmWorldEventOfReward(row) == eventId && row.rewardKind == kind)
            list.push_back(&row);
    return list;
}

// Returns 0, 1 or 2 from progress alone, or whatever state the manager's entry for the reward
// carries. An index past the end gives 0.
int WorldEventDialog_cl::WorldRewardState(const std::vector<const TB_WORLD_EVENT_REWARD*>& list, std::size_t index,
                                          std::uint64_t percent) {
    if (index >= list.size()) return 0;
    // Ends as the highest list position whose threshold has been reached, counting item and
    // booster rewards alike. It also stays 0 when none is reached, which does no harm because the
    // threshold test below then keeps the state at 0.
    std::size_t last = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->progressPercent <= percent) last = i;
    const TB_WORLD_EVENT_REWARD& reward = *list[index];
    int state = 0;
    // A reached booster turns to 2 once a later reward is reached too, while a reached item stays
    // at 1. With boosters at 25, 50 and 75 and progress at 60, last is 1, so the states are 2, 1
    // and 0.
    if (percent >= reward.progressPercent)
        state = reward.displayValue == kBoosterType && index < last ? 2 : 1;
    // This has to come after the computed state, because the manager's entry replaces it even when
    // progress alone would give another value.
    if (const CWorldEventManager::RewardEntry* entry = WorldEventWindow::Events().FindReward(reward.key))
        state = entry->nState;
    return state;
}

// For this kind of reward the progressPercent column holds an amount, not a percentage, and is
// compared directly with the player's own amount. With a threshold of 500, 499 gives 0 and 500
// gives 1.
int WorldEventDialog_cl::AmountRewardState(const TB_WORLD_EVENT_REWARD& reward, std::uint32_t ownAmount) {
    int state = ownAmount >= reward.progressPercent ? 1 : 0;
    if (const CWorldEventManager::RewardEntry* entry = WorldEventWindow::Events().FindReward(reward.key))
        state = entry->nState;
    return state;
}

std::uint32_t WorldEventDialog_cl::GetRewardStateTextId(int state, int type) {
    // Rows: item rewards, booster rewards; columns: states 0, 1, 2.
    static constexpr std::uint32_t kTexts[2][3] = {
        {60620, 60620, 60621},
        {60623, 60622, 60624},
    };
    // States can come straight from the manager, so this range check keeps them from indexing
    // outside the table. Text id 0 is the result for anything unknown.
    if (state < 0 || state > 2) return 0;
    return kTexts[type == kBoosterType ? 1 : 0][state];
}

std::wstring WorldEventDialog_cl::StateText(std::uint32_t textId) {
    if (const TB_UI_STRING* row = CTableManager::FindUIString(textId)) return row->text;
    // An id without a row is shown as its number and a space, for example "60620 ", so a missing
    // text is visible in the window.
    return std::to_wstring(textId) + L" ";
}

// ---- Shell -----------------------------------------------------------------------------

InGamePanel_cl* WorldEventDialog_cl::_Panel() const { return m_pPanel ? m_pPanel : GetInGamePanel(); }

void WorldEventDialog_cl::OnLoadMovieValue(const char* name) {
    // The panel is stored before the base call and the tooltip lookup below. Refresh comes last
    // because it needs the movie root; without one, its steps return early.
    m_pPanel = GetInGamePanel();
    InGameWindow_cl::OnLoadMovieValue(name);
    if (m_pPanel) SetToolTip(m_pPanel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    Refresh();
}

void WorldEventDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
    m_pPanel = GetInGamePanel();
}

void WorldEventDialog_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "WorldEventDialog_cl::ProcessToggleReservation()");
    InGameWindow_cl::ProcessToggleReservation();
}

void WorldEventDialog_cl::Open(void* openData) {
    // Sets the button from the current inventory before the window is shown, since items may have
    // come or gone while it was closed. Open does no full Refresh itself.
    SetEnabledWorldEventRegisterBtn();
    InGameWindow_cl::Open(openData);
    for (const TB_WORLD_EVENT& row : CTableManager::GetTable<TB_WORLD_EVENT>()) {
        // Only the first listed row in table order is requested, and nothing is sent when no row
        // is listed. The window still displays the event id held by the manager, not the key asked
        // for here.
        if (row.listed == 0) continue;
        WorldEventWindow::Socket().send_eSUB_CMD_EVENT_WORLD_EVENT_INFO(row.key);
        break;
    }
}

// The common guard of the refresh methods: null without a movie root or without a table row for
// the manager's event id. A caller that gets a row may use InvokeRoot.
const TB_WORLD_EVENT* WorldEventDialog_cl::_ShownEvent() const {
    if (!GetRootValue()) return nullptr;
    return CTableManager::FindWorldEvent(WorldEventWindow::Events().nEventId);
}

// ---- Refresh ---------------------------------------------------------------------------

void WorldEventDialog_cl::Refresh() {
    SetWorldEventText();
    RefreshEventInfo();
    RefreshProgress();
    RefreshRewardStates();
    SetDailyRewardInfo();
    SetEnabledWorldEventRegisterBtn();
}

void WorldEventDialog_cl::SetWorldEventText() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || !_ShownEvent()) return;
    VScaleformValueArg texts;
    for (std::uint32_t id : WorldEventWindow::kFixedTexts) texts.Add(WorldEventWindow::Value(WorldEventWindow::Text(id)));
    root->Invoke("SetWorldEventText", &texts);
}

void WorldEventDialog_cl::RefreshEventInfo() {
    const TB_WORLD_EVENT* event = _ShownEvent();
    if (!event) return;
    // Dates without their time part (the last nine characters).
    const auto day = [](const std::wstring& text) {
        // A 19-character text keeps its first 10 characters. Texts of nine characters or fewer
        // give an empty string, which also keeps the unsigned subtraction from wrapping around.
        return text.size() > 9 ? text.substr(0, text.size() - 9) : std::wstring();
    };
    const std::wstring period = day(event->startDate) + L"~" + day(event->endDate);
    InvokeRoot("SetEventInfo", {WorldEventWindow::Text(event->titleTextId), period, L"",
                                WorldEventWindow::Text(event->descriptionTextId), L""});
    // Without an item row no call is made, so the movie keeps whatever register item it had.
    if (CTableManager::FindItem(event->registerItemId)) {
        const WorldEventWindow::Look look = WorldEventWindow::ItemLook(event->registerItemId);
        InvokeRoot("SetRegisterItemInfo", {look.icon, static_cast<double>(look.grade), look.name,
                                           static_cast<double>(event->registerItemId)});
    }
    Scaleform::GFx::Movie* movie = WorldEventWindow::PanelMovie(_Panel());
    // Title, period and register item have already been sent at this point; only the two reward
    // lists need the movie to build their arrays.
    if (!movie) return;
    const CWorldEventManager& events = WorldEventWindow::Events();
    // Left uncapped, unlike the value in RefreshProgress, because it is compared with reward
    // thresholds and not displayed.
    const std::uint64_t percent = WorldPercent(events.nWorldProgress, event->targetAmount);

    const std::vector<const TB_WORLD_EVENT_REWARD*> world = RewardsOf(event->key, kWorldReward);
    WorldEventWindow::Value worldRows;
    movie->CreateArray(&worldRows);
    for (std::size_t i = 0; i < world.size(); ++i) {
        const TB_WORLD_EVENT_REWARD& reward = *world[i];
        const bool booster = reward.displayValue == kBoosterType;
        std::wstring icon;
        int grade = 0;
        // The reward id is looked up in the booster or the item table depending on this flag.
        // Boosters have no grade, so theirs stays 0.
        if (booster) {
            icon = WorldEventWindow::BoosterIcon(reward.rewardId);
        } else {
            const WorldEventWindow::Look look = WorldEventWindow::ItemLook(reward.rewardId);
            icon = look.icon;
            grade = look.grade;
        }
        const int state = WorldRewardState(world, i, percent);
        WorldEventWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("bBuffReward", WorldEventWindow::Value(booster));
        row.SetMember("sIconPath", WorldEventWindow::Value(icon));
        row.SetMember("nGrade", WorldEventWindow::Value(static_cast<double>(grade)));
        row.SetMember("fItemId", WorldEventWindow::Value(static_cast<double>(reward.rewardId)));
        row.SetMember("nQuantity", WorldEventWindow::Value(static_cast<double>(reward.quantity)));
        row.SetMember("nPercent", WorldEventWindow::Value(static_cast<double>(reward.progressPercent)));
        row.SetMember("nState", WorldEventWindow::Value(static_cast<double>(state)));
        row.SetMember("sStateString", WorldEventWindow::Value(WorldEventWindow::RewardStateText(reward, state)));
        // The reward row's key identifies the entry; RefreshRewardStates passes the same key to
        // change its state later.
        row.SetMember("fId", WorldEventWindow::Value(static_cast<double>(reward.key)));
        worldRows.SetElement(static_cast<unsigned>(i), row);
    }
    // Sent even when the array is empty, so an event without such rewards passes an empty list
    // instead of leaving the previous one.
    InvokeRoot("SetWorldRewardList", {worldRows});

    const std::vector<const TB_WORLD_EVENT_REWARD*> amounts = RewardsOf(event->key, kAmountReward);
    WorldEventWindow::Value amountRows;
    movie->CreateArray(&amountRows);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const TB_WORLD_EVENT_REWARD& reward = *amounts[i];
        // Amount rewards are treated as items throughout, with no booster branch. If the item row
        // is missing, the entry is still listed, with empty icon and name and the text of id 0.
        const WorldEventWindow::Look look = WorldEventWindow::ItemLook(reward.rewardId);
        const int state = AmountRewardState(reward, events.nMyAmount);
        WorldEventWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("nAmount", WorldEventWindow::Value(static_cast<double>(reward.progressPercent)));
        row.SetMember("sIconPath", WorldEventWindow::Value(look.icon));
        row.SetMember("nGrade", WorldEventWindow::Value(static_cast<double>(look.grade)));
        row.SetMember("sItemName", WorldEventWindow::Value(look.name));
        row.SetMember("nQuantity", WorldEventWindow::Value(static_cast<double>(reward.quantity)));
        row.SetMember("fItemId", WorldEventWindow::Value(static_cast<double>(reward.rewardId)));
        row.SetMember("nState", WorldEventWindow::Value(static_cast<double>(state)));
        row.SetMember("sStateString",
                      WorldEventWindow::Value(look.item ? StateText(GetRewardStateTextId(state, 1)) : StateText(0)));
        row.SetMember("fId", WorldEventWindow::Value(static_cast<double>(reward.key)));
        amountRows.SetElement(static_cast<unsigned>(i), row);
    }
    InvokeRoot("SetAmountRewardList", {amountRows});
}

void WorldEventDialog_cl::RefreshProgress() {
    const TB_WORLD_EVENT* event = _ShownEvent();
    if (!event) return;
    const CWorldEventManager& events = WorldEventWindow::Events();
    // Capped for display only: an event at 150 percent of its target shows 100. The 64-bit minimum
    // matches the type of WorldPercent, so a large value is not cut before the comparison.
    const std::uint64_t percent = std::min<std::uint64_t>(WorldPercent(events.nWorldProgress, event->targetAmount), 100);
    InvokeRoot("SetWorldProgress", {static_cast<double>(percent)});
    InvokeRoot("SetMyAmountNum", {static_cast<double>(static_cast<std::int32_t>(events.nMyAmount))});
}

// Updates states and their texts by reward key without rebuilding the lists, using the same state
// rules as RefreshEventInfo, so both give the same state for the same progress.
void WorldEventDialog_cl::RefreshRewardStates() {
    const TB_WORLD_EVENT* event = _ShownEvent();
    if (!event) return;
    const CWorldEventManager& events = WorldEventWindow::Events();
    const std::uint64_t percent = WorldPercent(events.nWorldProgress, event->targetAmount);
    const std::vector<const TB_WORLD_EVENT_REWARD*> world = RewardsOf(event->key, kWorldReward);
    for (std::size_t i = 0; i < world.size(); ++i) {
        const int state = WorldRewardState(world, i, percent);
        InvokeRoot("ChangeWorldRewardState", {static_cast<double>(world[i]->key), static_cast<double>(state),
                                              WorldEventWindow::RewardStateText(*world[i], state)});
    }
    for (const TB_WORLD_EVENT_REWARD* reward : RewardsOf(event->key, kAmountReward)) {
        const int state = AmountRewardState(*reward, events.nMyAmount);
        InvokeRoot("ChangeAmountRewardState", {static_cast<double>(reward->key), static_cast<double>(state),
                                               WorldEventWindow::RewardStateText(*reward, state)});
    }
}

void WorldEventDialog_cl::SetDailyRewardInfo() {
    const TB_WORLD_EVENT* event = _ShownEvent();
    if (!event) return;
    // The flag sent below is true only for state 1, while the text follows the state itself. A
    // state above 2 gives text id 0.
    const std::uint8_t daily = WorldEventWindow::Events().nDailyRewardState;
    const WorldEventWindow::Look look = WorldEventWindow::ItemLook(event->rewardItem);
    InvokeRoot("SetDailyRewardInfo", {look.icon, static_cast<double>(look.grade), look.name,
                                      static_cast<double>(event->rewardCount), static_cast<double>(event->rewardItem),
                                      daily == WorldEventWindow::kDailyClaimable,
                                      StateText(GetRewardStateTextId(daily, 1))});
}

void WorldEventDialog_cl::SetEnabledWorldEventRegisterBtn() {
    const TB_WORLD_EVENT* event = _ShownEvent();
    if (!event) return;
    const InventoryDialog_cl* inventory = WorldEventWindow::Inventory(_Panel());
    // A missing inventory window counts as owning no item and disables the button; the null test
    // must come first, as the count is read through the pointer.
    InvokeRoot("SetEnabledWorldEventRegisterBtn",
               {inventory != nullptr && inventory->GetItemCount(event->registerItemId) > 0});
}

// ---- Callbacks -------------------------------------------------------------------------

void WorldEventDialog_cl::_ShowItemTooltip(std::uint32_t id) {
    const TB_ITEM* item = CTableManager::FindItem(id);
    if (!item || !m_pToolTip) return;
    // The tooltip call gets a local copy, so it works on that and not on the shared table row.
    const TB_ITEM copy = *item;
    ShowItemToolTip(copy);
}

void WorldEventDialog_cl::_ShowBoosterTooltip(std::uint32_t id) {
    InGamePanel_cl* panel = _Panel();
    if (ToolTip_cl* tooltip = panel ? panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr)
        tooltip->ShowBoosterTooltip(static_cast<std::uint16_t>(id));
}

ScaleformListenerResult_t* WorldEventDialog_cl::onOverEventItem(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = _Panel();
    // No tooltip appears during a drag.
    if (panel && panel->IsDragging(false)) return nullptr;
    const std::uint32_t id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // The movie sends only an id here, so the item table is asked first and a booster is assumed
    // when it has no such row. An id present in both tables shows the item.
    if (CTableManager::FindItem(id))
        _ShowItemTooltip(id);
    else
        _ShowBoosterTooltip(id);
    return nullptr;
}

ScaleformListenerResult_t* WorldEventDialog_cl::onOverWorldRewardItem(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = _Panel();
    if (panel && panel->IsDragging(false)) return nullptr;
    const std::uint32_t id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // Here the movie says which kind it is, so an id present in both tables still gets the right
    // tooltip.
    if (UIArgBool(call, 1))
        _ShowBoosterTooltip(id);
    else
        _ShowItemTooltip(id);
    return nullptr;
}

ScaleformListenerResult_t* WorldEventDialog_cl::onOutEventItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    // Item and booster tooltips are opened in different ways, and this handler does not check
    // which one is showing. It therefore clears the dialog's own tooltip and then the panel's.
    RemoveShownTooltip();
    InGamePanel_cl* panel = _Panel();
    if (ToolTip_cl* tooltip = panel ? panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr)
        tooltip->RemoveTooltip(false);
    return nullptr;
}

// Sends the id given by the movie together with the reward kind and the manager's current event
// id. The state is not tested here and the display is not changed. onClickAmountReward differs
// only in the kind.
ScaleformListenerResult_t* WorldEventDialog_cl::onClickWorldReward(VOnExternalInterfaceCall* call) {
    WorldEventWindow::Socket().send_eSUB_CMD_EVENT_WORLD_EVENT_REWARD(
        WorldEventWindow::Events().nEventId, static_cast<std::uint32_t>(UIArgInt(call, 0)), kWorldReward);
    return nullptr;
}

ScaleformListenerResult_t* WorldEventDialog_cl::onClickAmountReward(VOnExternalInterfaceCall* call) {
    WorldEventWindow::Socket().send_eSUB_CMD_EVENT_WORLD_EVENT_REWARD(
        WorldEventWindow::Events().nEventId, static_cast<std::uint32_t>(UIArgInt(call, 0)), kAmountReward);
    return nullptr;
}

ScaleformListenerResult_t* WorldEventDialog_cl::onClickWorldEventRegister(VOnExternalInterfaceCall*) {
    const std::uint32_t eventId = WorldEventWindow::Events().nEventId;
    const TB_WORLD_EVENT* event = CTableManager::FindWorldEvent(eventId);
    const TB_ITEM* item = event ? CTableManager::FindItem(event->registerItemId) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    const InventoryDialog_cl* inventory = WorldEventWindow::Inventory(_Panel());
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // The script is found through the item and the item through the event, so testing the script
    // covers all three lookups. If anything is missing, no box opens and nothing is sent.
    if (!script || !inventory || !box) return nullptr;
    const std::wstring count = std::to_wstring(inventory->GetItemCount(event->registerItemId));
    const std::wstring name = script->markedText;
    // The answer keeps the event id, not the row.
    box->ShowMessageBox(
        kRegisterBox, kRegisterBox,
        [eventId](int button) {
            // Only button 0 registers; other answers send nothing. Because the id was captured by
            // value, the request still names the event the box asked about, even if the manager
            // has moved on to another one meanwhile.
            if (button == 0) WorldEventWindow::Socket().send_eSUB_CMD_EVENT_WORLD_EVENT_REGISTER(eventId);
        },
        name.c_str(), count.c_str());
    return nullptr;
}

ScaleformListenerResult_t* WorldEventDialog_cl::onClickDailyReward(VOnExternalInterfaceCall*) {
    // The request carries just the event id, as an event has one daily reward, and the claim state
    // is not tested before sending.
    WorldEventWindow::Socket().send_eSUB_CMD_EVENT_WORLD_EVENT_DAILY_REWARD(WorldEventWindow::Events().nEventId);
    return nullptr;
}
