/*
 * Shows the battle-pass manager's state in the movie and turns the player's clicks into requests
 * to the server. Open sends the pass texts only when the pass differs from the one last shown, but
 * refreshes level and rewards every time. Claims and the upgrade are only sent from here; the
 * received and expanded marks are read from the manager at the next refresh. The purchase popup is
 * driven by ShowExpansionPopup alone, which also hides it on confirm and on close.
 */
#include "UI/Dialog/Events/BattlePassDialog_cl.h"

#include <ctime>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CBattlePassManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_PASS_INFO.h"
#include "Table/Rows/TB_PASS_REWARD.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

// The roles of the pass table columns.
namespace PassColumns {
}  // namespace PassColumns

namespace {

using Scaleform::GFx::Value;

std::wstring PassText(std::uint32_t id) { return GetUITextW(id); }

// An item without a script row gets an empty path, so its reward still appears in the list,
// without an icon.
std::wstring PassItemIcon(const TB_ITEM& item) {
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item.scriptId);
    return script ? script->iconName + L".png" : std::wstring();
}

// The one connection that the upgrade and both kinds of claim are sent through.
CQMSocket& PassSocket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace

QM_REGISTER_INGAME_UI(BattlePassDialog_cl);

// The table is static, so the returned span stays valid after the call.
std::span<const UICallbackEntry> BattlePassDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattlePass", kValueName),
        UICallback<&BattlePassDialog_cl::onClickBattlePassExpansion>("onClickBattlePassExpansion", "*"),
        UICallback<&BattlePassDialog_cl::onClickBattlePassExpansionConfirm>("onClickBattlePassExpansionConfirm", "*"),
        UICallback<&BattlePassDialog_cl::onClickBattlePassReceiveAll>("onClickBattlePassReceiveAll", "*"),
        UICallback<&BattlePassDialog_cl::onOverBattlePassItem>("onOverBattlePassItem", "n*"),
        UICallback<&BattlePassDialog_cl::onOutBattlePassItem>("onOutBattlePassItem", "*"),
        UICallback<&BattlePassDialog_cl::onClickBattlePassItemGet>("onClickBattlePassItemGet", "nn*"),
    };
    return kTable;
}

void BattlePassDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

// Swaps the loaded mark for the unloaded one before the base class takes the callbacks away.
void BattlePassDialog_cl::UnregisterCallbacks() {
    m_uFlags = (m_uFlags | UI_FLAG_UNLOADED) & ~static_cast<unsigned>(UI_FLAG_LOADED);
    InGameWindow_cl::UnregisterCallbacks();
    // A movie loaded again gets its texts at the next opening.
    m_uTextsPassId = 0;
}

void BattlePassDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The tooltip window is looked up once; the flag keeps later openings from repeating it.
    if (!(m_dwState & eDialogState_Initialized)) {
        InGamePanel_cl* panel = GetInGamePanel();
        SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr);
        m_dwState |= eDialogState_Initialized;
    }
    // The texts follow the pass: made at the first opening that finds it
    // loaded, and again when the pass changed.
    const CBattlePassManager& pass = CBattlePassManager::GetInstance();
    // IsActive is tested first, so the pass id is compared only while a pass is running. Without
    // one, the movie keeps the texts it has.
    if (pass.IsActive() && pass.GetPass().nPassId != m_uTextsPassId) SetStaticTexts();
    RefreshPassInfo();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// Also hides the purchase popup, so that it does not stand open when the window is opened again.
void BattlePassDialog_cl::Close() {
    InGameWindow_cl::Close();
    ShowExpansionPopup(false);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// Sends the texts, the popup texts and the banner of the current pass. The pass id is remembered
// only at the very end: if the table row or the movie value is missing, the function leaves early,
// the ids still differ, and the next Open tries again.
void BattlePassDialog_cl::SetStaticTexts() {
    const CBattlePassManager& pass = CBattlePassManager::GetInstance();
    if (!pass.IsActive()) return;
    const TB_PASS_INFO* info = CTableManager::FindPassInfo(pass.GetPass().nPassId);
    if (!info || !FindMovieValue(kValueName)) return;
    const std::time_t end = static_cast<std::time_t>(pass.GetPass().tEnd);
    std::tm local{};
    localtime_r(&end, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become "2024" and "1". The strings
    // are named variables because the formatting call below receives only pointers into them.
    const std::wstring year = std::to_wstring(local.tm_year + 1900), month = std::to_wstring(local.tm_mon + 1),
                       day = std::to_wstring(local.tm_mday), hour = std::to_wstring(local.tm_hour);
    const std::wstring endText = FormatTextW(PassText(70007), {year.c_str(), month.c_str(), day.c_str(), hour.c_str()});
    const std::wstring price = std::to_wstring(info->price);
    const std::wstring priceText = FormatUITextStringW(70009, price.c_str());
    VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
    // The order is the argument order of the movie's SetText, with the end date fifth and the
    // price seventh; a text put in between moves every later one.
    for (const std::wstring& text :
         {PassText(info->nameTextId), PassText(70004), PassText(70005), PassText(70006), endText,
          PassText(70008), priceText, PassText(70010), PassText(70011), PassText(70013), PassText(70017),
          PassText(70018)})
        texts->Add(Value(text));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", texts.GetPtr());
    // The popup has its own call; the price is formatted a second time here, with the popup's own
    // text.
    InvokeRoot("SetExpansionPopupText", {PassText(70012), PassText(1), PassText(2),
                                         FormatUITextStringW(70001, price.c_str()), PassText(70002), PassText(70003)});
    InvokeRoot("SetBattlePassBanner", {info->banner});
    m_uTextsPassId = pass.GetPass().nPassId;
}

// Sends the reward list, the expansion mark and the level bar. The bar gets the points inside the
// level and the width of the level: with 350 points, a level that starts at 300 and a next one at
// 500, it gets 50 of 200.
void BattlePassDialog_cl::RefreshPassInfo() {
    RefreshRewardList();
    const CBattlePassManager& pass = CBattlePassManager::GetInstance();
    InvokeRoot("SetEnabledExpansion", {pass.IsLoaded() && pass.GetPass().bExpanded != 0});
    const std::uint32_t experience = pass.IsLoaded() ? pass.GetPass().nPoints : 0;
    const int level = pass.GetLevel();
    const std::uint32_t base = pass.GetLevelPoints();
    const std::uint32_t next = pass.GetNextLevelPoints();
    // If the next level does not start above this one, the width is 0; the test keeps the unsigned
    // subtraction from wrapping to a huge number.
    const std::uint32_t span = next > base ? next - base : 0;
    const std::uint32_t inside = experience != base ? experience - base : 0;
    const TB_PASS_INFO* info = pass.IsLoaded() ? CTableManager::FindPassInfo(pass.GetPass().nPassId) : nullptr;
    // Values past 31 bits go as numbers.
    InvokeRoot("SetBattlePassLevel", {level, inside, span,
                                      static_cast<int>(info ? info->shown : 0)});
}

// Builds the whole list anew from the rows of the current pass and sends it in one call. If the
// movie, the table or an active pass is missing, nothing is sent and the old list stays.
void BattlePassDialog_cl::RefreshRewardList() {
    const CBattlePassManager& pass = CBattlePassManager::GetInstance();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    const auto& rows = CTableManager::GetTable<TB_PASS_REWARD>();
    if (!FindMovieValue(kValueName) || !movie || rows.empty() || !pass.IsActive()) return;
    Value list;
    movie->CreateArray(&list);
    std::uint32_t count = 0;
    for (const TB_PASS_REWARD& row : rows) {
        if (row.passId != pass.GetPass().nPassId) continue;
        const TB_ITEM* free = CTableManager::FindItem(row.freeItem);
        const TB_ITEM* premium = CTableManager::FindItem(row.premiumItem);
        // Each element shows a pair, so a row needs both its free and its premium item to be
        // listed.
        if (!free || !premium) continue;
        const CBattlePassManager::BattlePassRewardState* state = pass.GetRewardState(row.key);
        Value element;
        movie->CreateObject(&element);
        // In the member names the ending 0 stands for the free reward and 1 for the premium one.
        element.SetMember("sIconPath0", Value(PassItemIcon(*free)));
        element.SetMember("sIconPath1", Value(PassItemIcon(*premium)));
        element.SetMember("nGrade0", Value(static_cast<int>(free->grade)));
        element.SetMember("nGrade1", Value(static_cast<int>(premium->grade)));
        element.SetMember("nQuantity0", Value(static_cast<int>(row.freeCount)));
        element.SetMember("nQuantity1", Value(static_cast<int>(row.premiumCount)));
        // A row without a reward state counts as not received on both sides.
        element.SetMember("bAlreadyReceive0", Value(state && state->bNormalReceived != 0));
        element.SetMember("bAlreadyReceive1", Value(state && state->bPremiumReceived != 0));
        element.SetMember("nId0", Value(static_cast<double>(row.freeItem)));
        element.SetMember("nId1", Value(static_cast<double>(row.premiumItem)));
        list.SetElement(count++, element);
    }
    InvokeRoot("SetRewardList", {list});
}

// Shows or hides the popup together with the player's cash and a mark for "can pay". Without a
// player nothing is sent.
void BattlePassDialog_cl::ShowExpansionPopup(bool show) {
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    const std::int32_t cash = player->GetCash();
    bool affordable = false;
    const CBattlePassManager& pass = CBattlePassManager::GetInstance();
    const bool owned = pass.IsLoaded() && pass.GetPass().bExpanded != 0;
    // The price matters only when showing the popup for a pass that is not yet expanded. Hiding
    // skips the lookup, so it works without a pass row too, and an expanded pass is sent with the
    // mark at 0.
    if (show && !owned) {
        const TB_PASS_INFO* info = CTableManager::FindPassInfo(pass.GetPass().nPassId);
        // Without the price row the popup is not shown at all.
        if (!info) return;
        // Cash equal to the price is enough: 500 against a price of 500 gives 1, 499 gives 0.
        affordable = static_cast<std::uint32_t>(cash) >= info->price;
    }
    InvokeRoot("ShowExpansionPopup", {show, cash, affordable ? 1 : 0});
}

// ---- Callbacks

ScaleformListenerResult_t* BattlePassDialog_cl::onClickBattlePassExpansion(VOnExternalInterfaceCall*) {
    ShowExpansionPopup(true);
    return nullptr;
}

// The popup closes at once, without waiting for the answer. The window shows the expansion when
// RefreshPassInfo next runs and the manager reports it.
ScaleformListenerResult_t* BattlePassDialog_cl::onClickBattlePassExpansionConfirm(VOnExternalInterfaceCall*) {
    PassSocket().send_eSUB_CMD_EVENT_BATTLE_PASS_UPGRADE();
    ShowExpansionPopup(false);
    return nullptr;
}

ScaleformListenerResult_t* BattlePassDialog_cl::onClickBattlePassReceiveAll(VOnExternalInterfaceCall*) {
    // The leading 1 asks for all rewards, so reward id and side stay 0. With nothing left to
    // receive, no request is sent.
    if (CBattlePassManager::GetInstance().HasUnreceivedReward()) PassSocket().send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD(1, 0, 0);
    return nullptr;
}

ScaleformListenerResult_t* BattlePassDialog_cl::onOverBattlePassItem(VOnExternalInterfaceCall* call) {
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    // An unknown item id or a missing tooltip window leaves the screen as it is.
    if (item && GetToolTip()) ShowItemToolTip(*item);
    return nullptr;
}

// Ends the hover state before the tooltip is taken down.
ScaleformListenerResult_t* BattlePassDialog_cl::onOutBattlePassItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return nullptr;
}

// Claims a single reward: the first argument gives the list index, the second the side.
ScaleformListenerResult_t* BattlePassDialog_cl::onClickBattlePassItemGet(VOnExternalInterfaceCall* call) {
    // The movie's index counts levels from 0: nothing for a level without a
    // reward state.
    const int index = UIArgInt(call, 0);
    // Keeps the level asked for below within 1 to 255: index 0 is level 1, index 254 is level 255.
    if (index < 0 || index >= 255) return nullptr;
    const auto* state = CBattlePassManager::GetInstance().FindRewardByLevel(index + 1);
    if (!state) return nullptr;
    // The leading 0 marks a single claim. The reward id comes from the manager's state, not from
    // the movie, and any side other than 0 is sent as 1.
    PassSocket().send_eSUB_CMD_EVENT_BATTLE_PASS_REWARD(0, state->nRewardId, UIArgInt(call, 1) != 0 ? 1 : 0);
    return nullptr;
}
