/*
 * Runs one event window with three tabs: a prize wheel, rock-scissors-paper and a dice board.
 * Content comes from CRouletteEventManager and the tables and is pushed into the movie by Invoke
 * calls on the root value; the movie calls back through CallbackTable, and the start handlers turn
 * clicks into socket requests. m_byWaiting is set while a start request is pending and blocks a
 * second one, and the methods that show or refuse a result release it. m_byAnimating holds off
 * wheel refreshes and closing by Esc. ProcessToggleReservation sends texts and event descriptions,
 * while Open sends what changes during play.
 */
#include "UI/Dialog/Events/RouletteEventDialog_cl.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cwchar>
#include <type_traits>
#include <utility>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CRouletteEventManager.h"
#include <cstdint>
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_DICE_EPISODE.h"
#include "Table/Rows/TB_DICE_EVENT.h"
#include "Table/Rows/TB_DICE_REWARD.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RSP_EVENT.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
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

QM_REGISTER_INGAME_UI(RouletteEventDialog_cl);

namespace RouletteWindow {

using Value = Scaleform::GFx::Value;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
CRouletteEventManager& Events() { return CRouletteEventManager::GetInstance(); }

// The first row of a table: the one with the smallest key.
template <class Row>
const Row* FirstRow() {
    // An empty table gives null, so a caller must test the row before reading it.
    const auto& rows = CTableManager::GetTable<Row>();
    return rows.begin() == rows.end() ? nullptr : &*rows.begin();
}

// The roulette's cost kinds 2 to 5: icon, name text and tooltip row.
struct CurrencyCost {
    const wchar_t* icon;
    std::uint32_t nameText;
    std::uint32_t tooltipRow;
};
// Ordered by cost kind, since CurrencyOf takes kind minus 2 as the index. A new kind also needs
// its getter at the matching place in HeldOfCostKind, or the icon and the held amount would belong
// to different currencies.
constexpr CurrencyCost kCurrencyCosts[] = {
    {L"Icon/Item/Goods/Goods_Gold.png", 3113, 21005},
    {L"Icon/Item/Goods/Goods_Ether.png", 3115, 21006},
    {L"Icon/Item/Goods/Goods_BP.png", 3114, 21007},
    {L"LocalizeImage/General/Icon_Cash.png", 3118, 21008},
};
constexpr int kCostItem = 1;
constexpr int kFirstCurrencyKind = 2;
// Null for a kind outside the table: kind 2 gives index 0 and kind 5 index 3, the last row, while
// kind 1 (an item) gives -1 and kind 6 gives 4, both refused.
const CurrencyCost* CurrencyOf(int kind) {
    const int index = kind - kFirstCurrencyKind;
    return index >= 0 && index < static_cast<int>(std::size(kCurrencyCosts)) ? &kCurrencyCosts[index] : nullptr;
}

// The position in this list is the argument position in the movie's SetText call, so the order
// matters as much as the ids.
constexpr std::uint32_t kFixedTexts[] = {61000, 61001, 61002, 61003, 61004};
constexpr std::uint32_t kPeriodText = 61008;
// Indexed directly by the manager's m_bLimited, which is used as a number from 0 to 2 here and not
// as a yes/no flag.
constexpr std::uint32_t kLimitTexts[] = {61005, 61006, 61007};
// Sent in this order as the arguments of SetRPSText. The order is deliberately not numeric (55142
// stands before 55141), so sorting the ids would swap labels on screen.
constexpr std::uint32_t kRpsTexts[] = {55140, 55142, 55141, 55143, 55154, 55145, 55146};
constexpr std::uint32_t kRpsTicketText = 55144;
constexpr std::uint32_t kRpsDrawTicketText = 55147;
constexpr std::uint32_t kDiceTitleText = 71000;
constexpr std::uint32_t kDiceRepeatCountText = 70027;
constexpr std::uint32_t kDiceRepeatNeedText = 70028;
constexpr std::uint32_t kDiceCompleteCountText = 70029;
constexpr std::uint32_t kDiceCompleteNeedText = 70030;
// Both list kinds are compared with the listKind column of TB_DICE_REWARD, so they must keep the
// values used in the table.
constexpr std::uint8_t kRepeatList = 1;
constexpr std::uint8_t kCompleteList = 2;
// Compared with the raw position byte of the dice data, before TileIndex turns it into a board
// index.
constexpr std::uint8_t kFinalPosition = 25;
// These seven follow the three character images in one argument list, so they are arguments 3 to 9
// of SetDiceGameImagePath, counted from 0.
const wchar_t* const kDiceBoardImages[] = {
    L"LocalizeImage/Dice/BackGround/Dice_BG_00.png",      L"LocalizeImage/Dice/Block/img_landTilegreen.png",
    L"LocalizeImage/Dice/Block/img_landTileblue.png",     L"LocalizeImage/Dice/Block/img_landTilegray.png",
    L"LocalizeImage/Dice/Block/img_landTileyellow.png",   L"LocalizeImage/Dice/Block/img_landTilelineOn.png",
    L"LocalizeImage/Dice/Block/img_landTilelineOff.png",
};

// The tabs in tab order: the open test and the label.
struct Tab {
    int id;
    // A pointer to a const member function of the manager; InitTabs calls it on the singleton to
    // decide whether the tab is offered.
    bool (CRouletteEventManager::*open)() const;
    std::uint32_t label;
};
constexpr Tab kTabs[] = {
    {0, &CRouletteEventManager::IsFirstEventOpen, 55138},
    {1, &CRouletteEventManager::IsSecondEventOpen, 55139},
    {2, &CRouletteEventManager::IsThirdEventOpen, 70031},
};

// Puts a number into a table text. The digits stay in a local string because the format call
// receives only a pointer to them, which must remain valid until it returns.
std::wstring WithNumber(std::uint32_t textId, std::int64_t number) {
    const std::wstring digits = std::to_wstring(number);
    return FormatUITextW(textId, {digits.c_str()});
}

// Gives the label, " : " and two dates without time, all on one line. The wheel builds its own
// period text instead, with times and the label on a separate line.
std::wstring DatePeriod(std::int64_t start, std::int64_t end) {
    return RouletteEventDialog_cl::Text(kPeriodText) + L" : " + RouletteEventDialog_cl::LocalDate(start, false) +
           L" ~ " + RouletteEventDialog_cl::LocalDate(end, false);
}

}  // namespace RouletteWindow

std::span<const UICallbackEntry> RouletteEventDialog_cl::CallbackTable() {
    using D = RouletteEventDialog_cl;
    // Static, because the returned span only points at the entries. The handlers marked "n" are
    // those that read a number with UIArgInt(call, 0); those marked "*" ignore their call
    // argument. A handler that starts reading an argument needs its mark changed too.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRoulette", kValueName),
        UICallback<&D::onOverRouletteItem>("onOverRouletteItem", "n"),
        UICallback<&D::onOutRouletteItem>("onOutRouletteItem", "*"),
        UICallback<&D::onClickRouletteStart>("onClickRouletteStart", "*"),
        UICallback<&D::onEndRouletteAni>("onEndRouletteAni", "*"),
        UICallback<&D::onOverRPSTicketItem>("onOverRPSTicketItem", "n"),
        UICallback<&D::onClickStartRPSGame>("onClickStartRPSGame", "*"),
        UICallback<&D::onSelectRPS>("onSelectRPS", "n"),
        UICallback<&D::onClickRollDice>("onClickRollDice", "*"),
        UICallback<&D::onClickDiceGameEpisode>("onClickDiceGameEpisode", "n"),
        UICallback<&D::onClickDiceGameRestart>("onClickDiceGameRestart", "*"),
    };
    return kTable;
}

// ---- Shared display rules --------------------------------------------------------------

RouletteEventDialog_cl::ItemLook RouletteEventDialog_cl::LookOfItem(std::uint32_t itemId) {
    // Has three outcomes: no item row leaves both flags unset, an item without a script row sets
    // only item, and a full match sets both and fills the rest. Callers choose how strict to be:
    // the wheel requires script, the dice reward list requires item, and the dice tiles take
    // whatever comes.
    ItemLook look;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    if (!item) return look;
    look.item = true;
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId);
    if (!script) return look;
    look.script = true;
    // The grade is filled only once the script row is found, although it comes from the item row,
    // so an item without a script keeps the default grade and an empty icon, mask path and name.
    look.grade = item->grade;
    look.icon = script->iconName + L".png";
    look.gradePath = UIManager::GetSlotMaskIconPathW(look.grade);
    look.name = script->markedText;
    return look;
}

// A missing row gives an empty text instead of failing; the wheel's period and cost code test for
// that.
std::wstring RouletteEventDialog_cl::Text(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

const InventoryDialog_cl* RouletteEventDialog_cl::Inventory() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(kInventoryWindow) : nullptr;
}

// Returns 0 both when the player has none and when there is no inventory window. Callers that must
// tell these apart test Inventory() first, as the rock-scissors-paper and dice ticket displays do.
std::int64_t RouletteEventDialog_cl::HeldItems(std::uint32_t itemId) {
    const InventoryDialog_cl* inventory = Inventory();
    return inventory ? inventory->GetItemCount(itemId) : 0;
}

std::int64_t RouletteEventDialog_cl::HeldOfCostKind(int kind, std::uint32_t itemId) {
    const InventoryDialog_cl* inventory = Inventory();
    if (!inventory) return 0;
    using Held = std::int64_t (*)(const InventoryDialog_cl&, std::uint32_t);
    // In cost kind order, starting at kind 1, the item. The lambdas capture nothing so that they
    // convert to plain function pointers, and the spelled-out return types make them match Held
    // whatever integer type the getter returns.
    static constexpr Held kHeld[] = {
        [](const InventoryDialog_cl& i, std::uint32_t item) -> std::int64_t { return i.GetItemCount(item); },
        [](const InventoryDialog_cl& i, std::uint32_t) { return i.GetMoney(); },
        [](const InventoryDialog_cl& i, std::uint32_t) { return i.GetEther(); },
        [](const InventoryDialog_cl& i, std::uint32_t) { return i.GetSoulPoint(); },
        [](const InventoryDialog_cl& i, std::uint32_t) -> std::int64_t { return i.GetCash(); },
    };
    // Kind 1 gives index 0, the item count, and kind 5 gives index 4, the cash. Only the item
    // getter uses itemId; an unknown kind counts as 0 held.
    const int index = kind - RouletteWindow::kCostItem;
    return index >= 0 && index < static_cast<int>(std::size(kHeld)) ? kHeld[index](*inventory, itemId) : 0;
}

// Formats a time in the time zone of the player's machine, with or without hours and minutes. A
// time that cannot be converted gives an empty text.
std::wstring RouletteEventDialog_cl::LocalDate(std::int64_t seconds, bool withTime) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    wchar_t text[64];
    if (withTime)
        std::swprintf(text, std::size(text), L"%d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min);
    else
        std::swprintf(text, std::size(text), L"%d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

// Turns a table date of the form year-month-day hour:minute:second, read as local time, into
// seconds. All six numbers must be present and in range; otherwise the whole date, not just the
// bad part, is replaced by midnight on the first day of 2000. A month of 13, for instance,
// discards a valid year as well.
std::int64_t RouletteEventDialog_cl::ParseDateText(const std::wstring& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const bool read = std::swscanf(text.c_str(), L"%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6;
    // The day is checked against 31 for every month. mktime carries a surplus over, so day 31 of a
    // 30-day month becomes day 1 of the next.
    const bool inRange = read && y >= 2000 && y <= 2040 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 &&
                         h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
    std::tm local{};
    local.tm_year = (inRange ? y : 2000) - 1900;
    local.tm_mon = (inRange ? mo : 1) - 1;
    local.tm_mday = inRange ? d : 1;
    local.tm_hour = inRange ? h : 0;
    local.tm_min = inRange ? mi : 0;
    local.tm_sec = inRange ? s : 0;
    // A negative value lets mktime work out whether daylight saving time applies on that date; 0
    // would declare standard time and shift summer dates by an hour where clocks change.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// ---- Shell -----------------------------------------------------------------------------

InGamePanel_cl* RouletteEventDialog_cl::_Panel() const { return m_pPanel ? m_pPanel : GetInGamePanel(); }

// The root value gets the same name that the load entry in CallbackTable uses, so both must change
// together. The panel is cached here, and _Panel looks it up again as long as the cached pointer
// is null.
void RouletteEventDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
    m_pPanel = GetInGamePanel();
}

// Returns true whenever the window is open, even when it does not close, so the key counts as used
// during an animation.
bool RouletteEventDialog_cl::OnEscKey() {
    if (!IsOpen()) return false;
    InGamePanel_cl* panel = _Panel();
    // The flag is cleared by onEndRouletteAni, OnRPSGameRefused, a new wheel start, Open and
    // Close; until one of them runs, Esc leaves the window open.
    if (panel && m_byAnimating == 0) panel->Toggle(kWindowIndex, nullptr);
    return true;
}

void RouletteEventDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = _Panel();
    // The tooltip window is looked up on the first opening only; the state bit keeps later
    // openings from repeating it.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        m_dwState |= eDialogState_Initialized;
    }
    if (panel) {
        // Closes the inventory and mail windows if they are open. IsOpen must be tested first
        // because Toggle works both ways: this code also uses it to open the talk window.
        for (int index : {kInventoryWindow, kMailWindow}) {
            auto* window = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index));
            if (window && window->IsOpen()) panel->Toggle(index, nullptr);
        }
    }
    RefreshRPSTicketInfo();
    RefreshRPSRemainCount();
    RefreshRoulette();
    RefreshDiceBoard();
    RefreshDiceCounters();
    // Starts each opening with no request pending, so a reply that never came during an earlier
    // opening cannot keep the start buttons blocked.
    m_byWaiting = 0;
    m_byAnimating = 0;
    // Paired with the release in Close; a new way of closing the window has to go through Close,
    // or the cursor mode stays locked.
    if (CMyPlayer* me = GetMyPlayer()) me->SetCursorModeLock(true);
}

void RouletteEventDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_byWaiting = 0;
    m_byAnimating = 0;
    if (CMyPlayer* me = GetMyPlayer()) me->SetCursorModeLock(false);
}

// Sends the parts Open does not repeat: fixed labels, tabs, event descriptions, reward counts and
// the dice ticket icon. Only the wheel is filled in both places. A text that starts to change
// during play has to be refreshed from Open or from the method handling the change.
void RouletteEventDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    VScaleformValueArg texts;
    for (std::uint32_t id : RouletteWindow::kFixedTexts) texts.Add(RouletteWindow::Value(Text(id)));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", &texts);
    RefreshRoulette();
    InitTabs();
    RefreshRPSText();
    RefreshRPSEventInfo();
    RefreshRPSRewardCount();
    _SetDiceText();
    _SetDiceEventInfo();
    _SetDiceTicketIcon();
}

// Builds one flat argument list of id and label pairs. A closed event is left out entirely, so the
// movie must go by the id and not by the position: with the second event closed, the list is 0,
// label, 2, label.
void RouletteEventDialog_cl::InitTabs() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const CRouletteEventManager& events = RouletteWindow::Events();
    VScaleformValueArg tabs;
    for (const RouletteWindow::Tab& tab : RouletteWindow::kTabs) {
        if (!(events.*tab.open)()) continue;
        tabs.Add(RouletteWindow::Value(static_cast<double>(tab.id)));
        tabs.Add(RouletteWindow::Value(Text(tab.label)));
    }
    root->Invoke("InitTab", &tabs);
}

// ---- Roulette --------------------------------------------------------------------------

void RouletteEventDialog_cl::RefreshRoulette() {
    // Leaves the wheel alone while an animation runs. A refresh skipped here is made up for when
    // onEndRouletteAni clears the flag and calls this method again.
    if (!GetRootValue() || m_byAnimating != 0) return;
    RefreshRouletteInfo();
    _SetRouletteItemArray();
}

// Unlike RefreshRoulette this does not look at m_byAnimating and leaves the prizes alone, so
// ShowRouletteResult can update the ticket and use counts just before the spin.
void RouletteEventDialog_cl::RefreshRouletteInfo() {
    if (!GetRootValue()) return;
    _SetRouletteEventInfo();
    _SetRouletteCostInfo();
}

void RouletteEventDialog_cl::_SetRouletteEventInfo() {
    const CRouletteEventManager& events = RouletteWindow::Events();
    if (!events.IsFirstEventPresent()) return;
    std::wstring period = Text(RouletteWindow::kPeriodText);
    // The line break is added only after a real label, so a missing text does not leave an empty
    // first line.
    if (!period.empty()) period += L"\n";
    period += LocalDate(events.m_nStart, true) + L" ~ " + LocalDate(events.m_nEnd, true);
    const int kind = events.m_bLimited;
    // A kind outside 0 to 2 falls back to text id 0 instead of reading past the list.
    const std::uint32_t label =
        kind >= 0 && kind < static_cast<int>(std::size(RouletteWindow::kLimitTexts)) ? RouletteWindow::kLimitTexts[kind] : 0;
    InvokeRoot("SetEventInfo", {events.m_szRouletteTitle, period, Text(label)});
}

void RouletteEventDialog_cl::_SetRouletteCostInfo() {
    const CRouletteEventManager& events = RouletteWindow::Events();
    if (!events.IsFirstEventPresent()) return;
    const int kind = events.m_nTicketKind;
    std::wstring icon;
    std::wstring name;
    // Stays 0 for currencies, which have no item row to take a grade from, so they get the slot
    // mask of grade 0.
    int grade = 0;
    if (kind == RouletteWindow::kCostItem) {
        const ItemLook look = LookOfItem(events.m_nTicketId);
        icon = look.icon;
        name = look.name;
        grade = look.grade;
    } else if (const RouletteWindow::CurrencyCost* currency = RouletteWindow::CurrencyOf(kind)) {
        icon = currency->icon;
        name = Text(currency->nameText);
    }
    // An unknown cost kind, a missing item or a missing text ends here. Nothing is sent then, so
    // the movie keeps what it showed before.
    if (icon.empty() || name.empty()) return;
    wchar_t held[32];
    // The held amount is sent as text, which keeps every digit of a 64-bit value; a double is
    // exact only up to 2^53.
    std::swprintf(held, std::size(held), L"%" PRId64, HeldOfCostKind(kind, events.m_nTicketId));
    InvokeRoot("SetTicketItemInfo",
               {icon, UIManager::GetSlotMaskIconPathW(grade), static_cast<double>(grade), name,
                std::wstring(held), static_cast<double>(events.m_nTicketCount), static_cast<double>(events.m_nUsed),
                static_cast<double>(events.m_nUseLimit)});
}

void RouletteEventDialog_cl::_SetRouletteItemArray() {
    const CRouletteEventManager& events = RouletteWindow::Events();
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!events.IsFirstEventPresent() || !movie) return;
    RouletteWindow::Value prizes;
    movie->CreateArray(&prizes);
    // Counted apart from the loop so that skipped entries leave no gaps: if the second of three
    // rewards has no script row, the other two still land at 0 and 1.
    std::uint32_t next = 0;
    for (const CRouletteEventManager::RewardEntry& entry : events.m_Rewards) {
        const ItemLook look = LookOfItem(entry.nValue1);
        if (!look.script) continue;
        RouletteWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("sIconPath", RouletteWindow::Value(look.icon));
        row.SetMember("sGradePath", RouletteWindow::Value(look.gradePath));
        row.SetMember("nQuantity", RouletteWindow::Value(static_cast<double>(static_cast<std::int32_t>(entry.nValue2))));
        // The reward entry's own id, not its place in the array. FindReward takes the same id in
        // ShowRouletteResult and onOverRouletteItem.
        row.SetMember("nId", RouletteWindow::Value(static_cast<double>(entry.nId)));
        prizes.SetElement(next++, row);
    }
    InvokeRoot("SetRouletteItemArray", {prizes});
}

// Takes the id of the reward entry that was won. An id without an entry, or an item without a
// script row, skips the spin but still ends the wait.
void RouletteEventDialog_cl::ShowRouletteResult(int entryId) {
    if (IsOpen()) {
        RefreshRouletteInfo();
        const CRouletteEventManager::RewardEntry* entry =
            RouletteWindow::Events().FindReward(static_cast<std::uint32_t>(entryId));
        const ItemLook look = entry ? LookOfItem(entry->nValue1) : ItemLook{};
        if (look.script) {
            InvokeRoot("SetRewardItem", {look.icon, look.gradePath, static_cast<double>(look.grade), look.name,
                                         static_cast<double>(static_cast<std::int32_t>(entry->nValue2)),
                                         static_cast<double>(entry->nId)});
            // Set only after the movie has been given a prize to land on, because onEndRouletteAni
            // is what normally clears it; setting it without a spin would leave Esc blocked.
            m_byAnimating = 1;
        }
    }
    // Stands outside the branches so that the wait also ends when the window is closed or the
    // entry is unknown.
    m_byWaiting = 0;
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onOverRouletteItem(VOnExternalInterfaceCall* call) {
    RemoveShownTooltip();
    InGamePanel_cl* panel = _Panel();
    if (panel && panel->IsDragging(false)) return nullptr;
    // An id of -1 means the cost slot; any other value is a reward entry id. The cost slot shows
    // an item tooltip for kind 1 and a text tooltip for kinds 2 to 5.
    const int id = UIArgInt(call, 0);
    const CRouletteEventManager& events = RouletteWindow::Events();
    const TB_ITEM* item = nullptr;
    if (id != -1) {
        const CRouletteEventManager::RewardEntry* entry = events.FindReward(static_cast<std::uint32_t>(id));
        item = entry ? CTableManager::FindItem(entry->nValue1) : nullptr;
    } else if (events.IsFirstEventPresent()) {
        if (events.m_nTicketKind == RouletteWindow::kCostItem) {
            item = CTableManager::FindItem(events.m_nTicketId);
        } else if (const RouletteWindow::CurrencyCost* currency = RouletteWindow::CurrencyOf(events.m_nTicketKind)) {
            const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(currency->tooltipRow);
            // Without a tooltip row or a tooltip window nothing is shown and the hover state stays
            // unset.
            if (row && m_pToolTip) {
                m_dwState |= eDialogState_SlotHover;
                m_pToolTip->ShowTextTooltipRecord(*row);
                m_dwState |= eDialogState_ToolTipShown;
            }
            return nullptr;
        }
    }
    if (!item) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    const TB_ITEM copy = *item;
    ShowItemToolTip(copy);
    return nullptr;
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onOutRouletteItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onClickRouletteStart(VOnExternalInterfaceCall*) {
    // Ignores clicks while a request is pending or when the manager says no play is possible.
    // ShowRouletteResult ends the wait.
    if (m_byWaiting != 0 || !RouletteWindow::Events().CanPlayRoulette()) return nullptr;
    m_byWaiting = 1;
    m_byAnimating = 0;
    RouletteWindow::Socket().send_eSUB_CMD_EVENT_ROULETTE_USE();
    return nullptr;
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onEndRouletteAni(VOnExternalInterfaceCall*) {
    // Must come before the refresh, since RefreshRoulette returns at once while the flag is set.
    m_byAnimating = 0;
    RefreshRoulette();
    return nullptr;
}

// The argument is used directly as an item key, not as a reward entry id; RefreshRPSTicketInfo
// sends that key to the movie along with the ticket.
ScaleformListenerResult_t* RouletteEventDialog_cl::onOverRPSTicketItem(VOnExternalInterfaceCall* call) {
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!item || !m_pToolTip) return nullptr;
    const TB_ITEM copy = *item;
    ShowItemToolTip(copy);
    return nullptr;
}

// ---- Rock-scissors-paper ---------------------------------------------------------------

void RouletteEventDialog_cl::OnRPSGameStarted() {
    // Only the wait ends here. m_byAnimating, set by the click, stays on, so Esc does not close
    // the window once the game has begun.
    InvokeRoot("StartRPSGame");
    m_byWaiting = 0;
}

void RouletteEventDialog_cl::OnRPSGameRefused() {
    // Both flags are undone because onClickStartRPSGame sets both before the answer is known.
    m_byWaiting = 0;
    m_byAnimating = 0;
}

void RouletteEventDialog_cl::RefreshRPSRemainCount() {
    const CRouletteEventManager& events = RouletteWindow::Events();
    if (!events.m_bRspLoaded) return;
    const std::uint32_t limit = events.m_Rsp.playLimit;
    const std::uint32_t played = events.m_Rsp.playCount;
    // Compared before subtracting because the counts are unsigned: 3 of 5 played leaves 2, while 5
    // played with a limit of 3 gives 0 instead of wrapping to a huge number.
    const std::uint32_t left = played < limit ? limit - played : 0;
    InvokeRoot("SetRPSRemainCount", {static_cast<double>(left), static_cast<double>(static_cast<std::int32_t>(limit))});
}

void RouletteEventDialog_cl::ShowRPSResult(int result, int opponentHand, int step) {
    InvokeRoot("SetRPSResult", {static_cast<double>(result), static_cast<double>(opponentHand), static_cast<double>(step)});
}

void RouletteEventDialog_cl::ShowRPSReward(const std::wstring& icon, const std::wstring& gradePath, int grade,
                                           const std::wstring& name, int count) {
    InvokeRoot("SetRPSRewardItem", {icon, gradePath, static_cast<double>(grade), name, static_cast<double>(count)});
    // Sends the ticket line again, as the held count and the free replay after a draw may both
    // differ by now.
    RefreshRPSTicketInfo();
}

void RouletteEventDialog_cl::RefreshRPSTicketInfo() {
    const TB_RSP_EVENT* row = RouletteWindow::FirstRow<TB_RSP_EVENT>();
    const CRouletteEventManager& events = RouletteWindow::Events();
    // All the data must be there before anything is sent. Testing Inventory() keeps a missing
    // inventory window from being shown as zero tickets.
    if (!row || !CTableManager::FindItem(row->costItem) || !events.m_bRspLoaded || !Inventory()) return;
    const ItemLook look = LookOfItem(row->costItem);
    const bool draw = events.IsSecondEventDraw();
    // A replay after a draw is free: with a cost of 2 the movie gets 2 for a normal game, but 0
    // and the draw text after a draw.
    const int needed = draw ? 0 : row->costCount;
    InvokeRoot("SetRPSTicketInfo",
               {look.icon, look.gradePath, static_cast<double>(needed), static_cast<double>(HeldItems(row->costItem)),
                static_cast<double>(static_cast<std::int32_t>(row->costItem)),
                Text(draw ? RouletteWindow::kRpsDrawTicketText : RouletteWindow::kRpsTicketText)});
}

void RouletteEventDialog_cl::RefreshRPSText() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg texts;
    for (std::uint32_t id : RouletteWindow::kRpsTexts) texts.Add(RouletteWindow::Value(Text(id)));
    root->Invoke("SetRPSText", &texts);
}

// Name and description come from the table, while the period comes from the times the manager has
// loaded; nothing is sent until both are there.
void RouletteEventDialog_cl::RefreshRPSEventInfo() {
    const TB_RSP_EVENT* row = RouletteWindow::FirstRow<TB_RSP_EVENT>();
    const CRouletteEventManager& events = RouletteWindow::Events();
    if (!row || !events.m_bRspLoaded) return;
    InvokeRoot("SetRPSEventInfo", {row->eventName, row->description,
                                   RouletteWindow::DatePeriod(static_cast<std::int64_t>(events.m_Rsp.startTime),
                                                              static_cast<std::int64_t>(events.m_Rsp.endTime))});
}

void RouletteEventDialog_cl::RefreshRPSRewardCount() {
    const TB_RSP_EVENT* row = RouletteWindow::FirstRow<TB_RSP_EVENT>();
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!row || !root) return;
    VScaleformValueArg counts;
    // Stops the build if the table's reward array and the expected number of counts drift apart,
    // since each count is one positional argument.
    static_assert(std::extent_v<decltype(TB_RSP_EVENT::rewardCounts)> == kRpsRewardCounts);
    for (const int count : row->rewardCounts) counts.Add(RouletteWindow::Value(static_cast<double>(count)));
    root->Invoke("SetRPSRewardCount", &counts);
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onClickStartRPSGame(VOnExternalInterfaceCall*) {
    if (m_byWaiting != 0 || !RouletteWindow::Events().CanPlaySecondEvent()) return nullptr;
    m_byWaiting = 1;
    // Set already at the click, unlike the wheel, which waits for the result. OnRPSGameRefused
    // takes it back.
    m_byAnimating = 1;
    RouletteWindow::Socket().send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_START();
    return nullptr;
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onSelectRPS(VOnExternalInterfaceCall* call) {
    const int hand = UIArgInt(call, 0);
    // The manager keeps the player's own hand, because ShowRPSResult is given only the opponent's.
    RouletteWindow::Events().SetMyHand(hand);
    RouletteWindow::Socket().send_eSUB_CMD_EVENT_ROCK_SCISSORS_PAPER_SELECT(static_cast<std::uint8_t>(hand));
    return nullptr;
}

// ---- Dice board ------------------------------------------------------------------------

void RouletteEventDialog_cl::RefreshDiceBoard() {
    // Each step checks its own data, so a missing table or movie skips that part and leaves the
    // others working.
    _SetDiceImages();
    _SetDiceEpisodes();
    _SetDiceTiles();
    _SetDiceRewardList(RouletteWindow::kRepeatList);
    _SetDiceRewardList(RouletteWindow::kCompleteList);
    _SetDicePosition();
}

void RouletteEventDialog_cl::RefreshDiceCounters() {
    const CRouletteEventManager& events = RouletteWindow::Events();
    if (!events.m_bDiceLoaded) return;
    _SetDiceTicketNum();
    // The same two counters decide in _SetDiceRewardList which rewards are marked complete. This
    // method sends only the numbers; the lists change when RefreshDiceBoard runs.
    const std::uint32_t repeats = events.m_Dice.diceValueA;
    const std::uint32_t completions = events.m_Dice.diceValueB;
    InvokeRoot("SetDiceGameRepeatCount", {RouletteWindow::WithNumber(RouletteWindow::kDiceRepeatCountText, repeats),
                                          static_cast<double>(static_cast<std::int32_t>(repeats))});
    InvokeRoot("SetDiceCompleteCount", {RouletteWindow::WithNumber(RouletteWindow::kDiceCompleteCountText, completions),
                                        static_cast<double>(static_cast<std::int32_t>(completions))});
}

// Ends the wait and starts the animation state together, so Esc stays blocked while the die rolls.
void RouletteEventDialog_cl::PlayDiceRoll(int dieValue, int tileIndex) {
    m_byWaiting = 0;
    m_byAnimating = 1;
    InvokeRoot("DiceGameRollDice", {static_cast<double>(dieValue), static_cast<double>(tileIndex)});
}

// Clears only the wait, because onClickRollDice sets nothing else.
void RouletteEventDialog_cl::OnDiceRollRefused() { m_byWaiting = 0; }

void RouletteEventDialog_cl::ShowDiceGameReward(int kind, const std::wstring& icon, const std::wstring& gradePath,
                                                int count) {
    InvokeRoot("SetDiceGameRewardItemInfo", {static_cast<double>(kind), icon, gradePath, static_cast<double>(count)});
}

void RouletteEventDialog_cl::SetDiceGameRestart() {
    if (!GetRootValue()) return;
    InvokeRoot("SetDiceGameRestart");
    // Reads the position from the manager, so the manager must already hold the new position when
    // this method is called.
    _SetDicePosition();
}

void RouletteEventDialog_cl::_SetDiceImages() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg images;
    // The three character poses must come first, as the movie receives all ten paths as one
    // positional list.
    for (int pose = 0; pose < 3; ++pose) {
        std::wstring path;
        CRouletteEventManager::BuildDiceCharacterImagePath(pose, &path);
        images.Add(RouletteWindow::Value(path));
    }
    for (const wchar_t* path : RouletteWindow::kDiceBoardImages) images.Add(RouletteWindow::Value(path));
    root->Invoke("SetDiceGameImagePath", &images);
}

void RouletteEventDialog_cl::_SetDiceEpisodes() {
    const auto& episodes = CTableManager::GetTable<TB_DICE_EPISODE>();
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    // The episodes are shown only if a dice event row exists, although no column of that row is
    // used here.
    if (!RouletteWindow::FirstRow<TB_DICE_EVENT>() || episodes.begin() == episodes.end() || !movie) return;
    const std::int64_t now = CRouletteEventManager::ServerTime();
    RouletteWindow::Value list;
    movie->CreateArray(&list);
    std::uint32_t next = 0;
    for (const TB_DICE_EPISODE& episode : episodes) {
        RouletteWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("sTitle", RouletteWindow::Value(episode.title));
        // An episode opens at the exact second of its date, measured by server time and not by the
        // player's clock. A date ParseDateText cannot read becomes the year 2000 and so counts as
        // open.
        row.SetMember("bEnabled", RouletteWindow::Value(now >= ParseDateText(episode.openDate)));
        row.SetMember("sOpenDate", RouletteWindow::Value(episode.openDate));
        row.SetMember("nSpeechID", RouletteWindow::Value(static_cast<double>(episode.speechId)));
        list.SetElement(next++, row);
    }
    InvokeRoot("SetDiceGameEpisodeList", {list});
}

void RouletteEventDialog_cl::_SetDiceTiles() {
    const TB_DICE_EVENT* event = RouletteWindow::FirstRow<TB_DICE_EVENT>();
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!event || !movie) return;
    const auto& kinds = event->tileKinds;
    const auto& itemIds = event->tileItems;
    const auto& counts = event->tileCounts;
    // The kinds, items and counts are read with the same index, so all three columns need an entry
    // for each tile.
    static_assert(std::extent_v<decltype(TB_DICE_EVENT::tileKinds)> == kDiceTiles);
    RouletteWindow::Value tiles;
    movie->CreateArray(&tiles);
    for (int i = 0; i < kDiceTiles; ++i) {
        // No tile is skipped, even when its item is unknown, because the array index is the place
        // on the board; dropping one would shift all the tiles after it.
        const ItemLook look = LookOfItem(itemIds[i]);
        RouletteWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("nType", RouletteWindow::Value(static_cast<double>(kinds[i])));
        row.SetMember("sIconPath", RouletteWindow::Value(look.icon));
        row.SetMember("sGradePath", RouletteWindow::Value(look.gradePath));
        row.SetMember("nQuantity", RouletteWindow::Value(static_cast<double>(counts[i])));
        row.SetMember("nItemID", RouletteWindow::Value(static_cast<double>(itemIds[i])));
        tiles.SetElement(static_cast<unsigned>(i), row);
    }
    InvokeRoot("SetDiceGameBlockList", {tiles});
}

void RouletteEventDialog_cl::_SetDiceRewardList(std::uint8_t listKind) {
    const auto& rewards = CTableManager::GetTable<TB_DICE_REWARD>();
    const CRouletteEventManager& events = RouletteWindow::Events();
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!RouletteWindow::FirstRow<TB_DICE_EVENT>() || !events.m_bDiceLoaded || rewards.begin() == rewards.end() ||
        !movie)
        return;
    const bool repeat = listKind == RouletteWindow::kRepeatList;
    // Counter A belongs to the repeat list and counter B to the complete list; the need text and
    // the movie call follow the same choice.
    const std::uint32_t reached = repeat ? events.m_Dice.diceValueA : events.m_Dice.diceValueB;
    const std::uint32_t needText = repeat ? RouletteWindow::kDiceRepeatNeedText : RouletteWindow::kDiceCompleteNeedText;
    RouletteWindow::Value list;
    movie->CreateArray(&list);
    std::uint32_t next = 0;
    for (const TB_DICE_REWARD& reward : rewards) {
        if (reward.listKind != listKind) continue;
        const ItemLook look = LookOfItem(reward.itemId);
        // Asks only for the item row, so a reward without a script row is still listed, with an
        // empty icon and name.
        if (!look.item) continue;
        RouletteWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("sIconPath", RouletteWindow::Value(look.icon));
        row.SetMember("sGradePath", RouletteWindow::Value(look.gradePath));
        row.SetMember("sItemName", RouletteWindow::Value(look.name));
        row.SetMember("nQuantity", RouletteWindow::Value(static_cast<double>(reward.quantity)));
        row.SetMember("nItemID", RouletteWindow::Value(static_cast<double>(reward.itemId)));
        row.SetMember("sNeedCount", RouletteWindow::Value(RouletteWindow::WithNumber(needText, reward.neededCount)));
        row.SetMember("nNeedCount", RouletteWindow::Value(static_cast<double>(reward.neededCount)));
        // Reaching the number is enough: with 10 needed, 9 is incomplete and 10 is complete.
        row.SetMember("bComplete", RouletteWindow::Value(reached >= reward.neededCount));
        list.SetElement(next++, row);
    }
    InvokeRoot(repeat ? "SetDiceGameRepeatRewardList" : "SetDiceGameCompleteRewardList", {list});
}

void RouletteEventDialog_cl::_SetDicePosition() {
    const CRouletteEventManager& events = RouletteWindow::Events();
    if (!events.m_bDiceLoaded) return;
    InvokeRoot("SetDiceGameMyPosition", {static_cast<double>(TileIndex(events.m_Dice.diceByteB))});
}

void RouletteEventDialog_cl::_SetDiceTicketNum() {
    const TB_DICE_EVENT* event = RouletteWindow::FirstRow<TB_DICE_EVENT>();
    // Needs the inventory window as well as the rows, so an unknown count is not sent as 0.
    if (!GetRootValue() || !event || !CTableManager::FindItem(event->ticketItem) || !Inventory()) return;
    InvokeRoot("SetDiceGameTicketNum",
               {static_cast<double>(event->ticketCount), static_cast<double>(HeldItems(event->ticketItem))});
}

void RouletteEventDialog_cl::_SetDiceText() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg texts;
    // Eight consecutive texts, one argument each. The ids from 70027 to 70030 are left out because
    // they take a number and are formatted where the counters and rewards are sent.
    for (std::uint32_t id = 70019; id <= 70026; ++id) texts.Add(RouletteWindow::Value(Text(id)));
    root->Invoke("SetDiceGameText", &texts);
}

// The dice period comes from date texts in the table, unlike the rock-scissors-paper period, so an
// unreadable date appears as the first day of 2000.
void RouletteEventDialog_cl::_SetDiceEventInfo() {
    const TB_DICE_EVENT* event = RouletteWindow::FirstRow<TB_DICE_EVENT>();
    if (!event) return;
    InvokeRoot("SetDiceGameEventInfo", {Text(RouletteWindow::kDiceTitleText),
                                        RouletteWindow::DatePeriod(ParseDateText(event->startDate), ParseDateText(event->endDate))});
}

void RouletteEventDialog_cl::_SetDiceTicketIcon() {
    const TB_DICE_EVENT* event = RouletteWindow::FirstRow<TB_DICE_EVENT>();
    if (!event || !CTableManager::FindItem(event->ticketItem)) return;
    const ItemLook look = LookOfItem(event->ticketItem);
    InvokeRoot("SetDiceGameTicketIcon", {look.icon, look.gradePath, static_cast<double>(event->ticketItem)});
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onClickRollDice(VOnExternalInterfaceCall*) {
    // m_byAnimating is not set here but in PlayDiceRoll, once a roll is to be shown; a refusal
    // therefore has only the wait to undo.
    if (m_byWaiting != 0 || !RouletteWindow::Events().CanPlayThirdEvent()) return nullptr;
    m_byWaiting = 1;
    RouletteWindow::Socket().send_eSUB_CMD_EVENT_DICE_TRY();
    return nullptr;
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onClickDiceGameRestart(VOnExternalInterfaceCall*) {
    const CRouletteEventManager& events = RouletteWindow::Events();
    // A restart is requested only from the last position, 25. The marker does not move here; that
    // happens in SetDiceGameRestart.
    if (!events.m_bDiceLoaded || events.m_Dice.diceByteB != RouletteWindow::kFinalPosition) return nullptr;
    RouletteWindow::Socket().send_eSUB_CMD_EVENT_DICE_GOTO_START();
    return nullptr;
}

ScaleformListenerResult_t* RouletteEventDialog_cl::onClickDiceGameEpisode(VOnExternalInterfaceCall* call) {
    const int speechId = UIArgInt(call, 0);
    InGamePanel_cl* panel = _Panel();
    if (!panel) return nullptr;
    // Inside the maze the episode is not played; a system line in the chat tells the player
    // instead, provided the chat window exists.
    if (g_bInMaze) {
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(kChatWindow)) chat->AddSystemMessage(kMazeEpisodeText);
        return nullptr;
    }
    if (auto* talk = panel->GetDialogAs<NPCTalkDialog_cl>(kTalkWindow)) {
        // The speech is set before the talk window is toggled, so the window already has its
        // episode when it opens.
        talk->StartSpeech(speechId);
        panel->Toggle(kTalkWindow, nullptr);
    }
    return nullptr;
}
