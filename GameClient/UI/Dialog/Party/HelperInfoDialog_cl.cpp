/*
 * Drives the helper window: the list of owned helpers, a detail panel with stats, equipment slots
 * and friend orb, and the list of friends' orbs. Clicks and item drags are checked against the
 * CHelperDatacontroller model and then go out as requests on the packet parser's socket; the
 * handlers for incoming helper data redraw from the model. m_iCurrentIndex ties the parts
 * together: it holds a helper id, not a list position, and 0 means no selection. Redrawing the
 * list blanks the detail panel, so a full refresh draws the list first and the detail second.
 */
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"

#include <cstdio>
#include <limits>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/HelperRecords.h"
#include "Scene/SceneManager.h"
#include "Script/ScriptHookJournal.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include <cstdint>
#include <string>
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// The full length handed to "CooltimeStart" beside the time left, in the same milliseconds as
// HelperData::coolDown.
constexpr int kHelperCoolTotalMs = 10000;
constexpr std::uint32_t kHelperNoticeButtonText = 1;
// The four notice ids serve twice: as the text to show and, in ShowNotice, as the message box id.
constexpr std::uint32_t kHelperNoticeDistrict = 58006;
constexpr std::uint32_t kHelperNoticeBanned = 58007;
constexpr std::uint32_t kHelperNoticeFull = 58008;
constexpr std::uint32_t kHelperNoticeCooling = 58005;
constexpr std::uint32_t kHelperCoolingPrefix = 567;
constexpr std::uint32_t kHelperCoolingSuffix = 769;
constexpr int kHelperRecallOrbBox = 21546;

// The position in this table is the argument position in "SetText", so the ids that occur twice
// must stay. Open reads indices 0 to 17; a shorter table would make it read past the end.
constexpr std::uint32_t kHelperStaticTexts[] = {3117,  902,   21536, 21514, 21513, 21511, 21512, 21537, 21538,
                                                21513, 21531, 21539, 21532, 21538, 21542, 21553, 21555, 21554};

// One block of the stat list: a title text id and the stat keys below it. A key both indexes
// userStats and bonusStats and finds the option string row, so it must be valid for both arrays.
struct HelperStatGroup {
    std::uint32_t title;
    std::vector<int> keys;
};
// The array position is the group number sent with each "AddHelperStatus", so the order here has
// to match the order in which the titles are added.
const HelperStatGroup kHelperStatGroups[] = {
    {905, {15, 18, 19}},
    {906, {21, 26, 29, 35}},
    {907, {24, 31}},
};

CHelperDatacontroller& HelperModel() { return CCommunityManager::GetInstance().GetHelperDatacontroller(); }
CQMSocket& HelperSocket() { return CPacketParser::GetInstance().GetSocket(); }

// Numbers go to the movie as doubles, which hold every 32-bit id exactly.
double HelperNumber(std::uint32_t v) { return static_cast<double>(v); }

// An empty name stays empty instead of turning into the bare file name ".png".
std::wstring HelperPng(const std::wstring& name) { return name.empty() ? std::wstring() : name + L".png"; }

// The orb mark for the movie: 0 without a supporter, 1 for support kind 0, 2 for any other kind.
int FriendOrbState(const HelperData& helper) {
    if (helper.supporterId == 0) return 0;
    return helper.supportKind == 0 ? 1 : 2;
}

std::wstring HelperName(const HelperData& helper) {
    return helper.scriptRow ? std::wstring(helper.scriptRow->text) : std::wstring();
}

// The item of an equipment slot as the equip request names it: 0 and 0 for
// an empty slot.
std::uint32_t HelperSlotItemId(const STItemInfo& item) {
    return item.itemId > 0 ? static_cast<std::uint32_t>(item.itemId) : 0;
}
// The item id decides whether the slot is filled, so a serial left in an empty slot is not sent.
std::uint64_t HelperSlotSerial(const STItemInfo& item) {
    return item.itemId > 0 ? static_cast<std::uint64_t>(item.serial) : 0;
}
// The equip request carries a serial as two 32-bit halves: 0x0000000500000007 goes out as low 7
// and high 5.
std::uint32_t SerialLow(std::uint64_t serial) { return static_cast<std::uint32_t>(serial & 0xFFFFFFFFu); }
std::uint32_t SerialHigh(std::uint64_t serial) { return static_cast<std::uint32_t>(serial >> 32); }

}  // namespace

QM_REGISTER_INGAME_UI(HelperInfoDialog_cl);

// The letters after each name list the arguments the handler reads: "nb" is a number then a bool,
// matching UIArgInt(call, 0) and UIArgBool(call, 1). The table is static, so the returned span
// stays valid after the call.
std::span<const UICallbackEntry> HelperInfoDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHelper"),
        UICallback<&HelperInfoDialog_cl::onClickHelperToggleSummon>("onClickHelperToggleSummon", "nb"),
        UICallback<&HelperInfoDialog_cl::onHelperListIndexChange>("onHelperListIndexChange", "n"),
        UICallback<&HelperInfoDialog_cl::onRolloverHelperList>("onRolloverHelperList", "n"),
        UICallback<&HelperInfoDialog_cl::OnOutTooltip>("onRolloutHelperList", ""),
        UICallback<&HelperInfoDialog_cl::onClickHelperFriendEquipRefresh>("onClickHelperFriendEquipRefresh", ""),
        UICallback<&HelperInfoDialog_cl::OnClickHelperDlgUseFriendOrb>("OnClickHelperDlgUseFriendOrb", "n"),
        UICallback<&HelperInfoDialog_cl::onHelperOrderChange>("onHelperOrderChange", "n"),
        UICallback<&HelperInfoDialog_cl::onHelperSelectAutoSummon>("onHelperSelectAutoSummon", "b"),
        UICallback<&HelperInfoDialog_cl::onClickHelperRecallBtn>("onClickHelperRecallBtn", ""),
    };
    return kTable;
}

void HelperInfoDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

// The Initialized bit keeps the tooltip link and the fixed texts to the first opening; the list,
// the button states and the orb request are renewed on every opening.
void HelperInfoDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        m_dwState |= eDialogState_Initialized;
        std::vector<Scaleform::GFx::Value> texts;
        std::vector<std::wstring> held;
        held.reserve(std::size(kHelperStaticTexts));
        for (std::uint32_t id : kHelperStaticTexts) held.push_back(GetUITextW(id));
        // Eighteen texts in one call.
        InvokeRoot("SetText", {held[0], held[1], held[2], held[3], held[4], held[5], held[6], held[7], held[8],
                               held[9], held[10], held[11], held[12], held[13], held[14], held[15], held[16],
                               held[17]});
        ClearEquipSlots();
        InvokeRoot("ClearHelperInfo");
    }
    // The rows are added before the select calls below, so the id to select is already in the
    // list.
    RefreshHelperList();
    CHelperDatacontroller& model = HelperModel();
    InvokeRoot("SetAutoSummonBtnState", {model.IsAutoSummon()});
    InvokeRoot("SetEnableRecallBtn", {model.HasMySummonedHelper()});
    const std::vector<HelperData>& helpers = model.GetOwnedHelpers();
    // A remembered helper is selected again only while it is still owned. Without a selection the
    // helper with the lowest order is taken, not the first stored: orders 3, 1, 2 select the
    // second one. m_iCurrentIndex is not written here; onHelperListIndexChange does that.
    if (m_iCurrentIndex != 0) {
        if (model.FindOwnedHelper(static_cast<std::uint32_t>(m_iCurrentIndex)))
            InvokeRoot("SelectHelperList", {static_cast<double>(m_iCurrentIndex)});
    } else if (!helpers.empty()) {
        const HelperData* first = &helpers.front();
        for (const HelperData& h : helpers)
            if (h.order < first->order) first = &h;
        InvokeRoot("SelectHelperList", {HelperNumber(first->id)});
    }
    SendFriendOrbList();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void HelperInfoDialog_cl::Close() {
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// Only stores the id. It neither checks ownership nor redraws, so the caller has to refresh if the
// window should follow.
void HelperInfoDialog_cl::SetCurrentIndex(int index) {
    m_iCurrentIndex = index;
    ScriptHookJournal::Record("%s.SetCurrentIndex %d", kClassName, index);
}

// The order matters: RefreshHelperList empties the equipment slots and the helper info, and
// RefreshHelperDetail fills them again. A hidden window is skipped because Open rebuilds the list
// anyway.
void HelperInfoDialog_cl::RefreshWhenOpen() {
    if (!IsVisible()) return;
    ScriptHookJournal::Record("%s.Refresh", kClassName);
    RefreshHelperList();
    RefreshHelperDetail();
}

// Leaves the list rows alone, for changes that touch only the selected helper.
void HelperInfoDialog_cl::RedrawDetailWhenOpen() {
    if (!IsVisible()) return;
    ScriptHookJournal::Record("%s.RedrawDetail", kClassName);
    RefreshHelperDetail();
}

// Rebuilds the rows from the model and blanks the detail panel on the way. It does not draw the
// detail itself; it only asks the movie to select the remembered helper.
void HelperInfoDialog_cl::RefreshHelperList() {
    CHelperDatacontroller& model = HelperModel();
    ClearEquipSlots();
    InvokeRoot("ClearHelperInfo");
    InvokeRoot("ClearHelperList");
    const std::vector<HelperData>& helpers = model.GetOwnedHelpers();
    // Rows are added in the model's storage order, and each carries its own order number for
    // "SortHelperList" afterwards. A helper without a table row is still listed, with an empty
    // portrait.
    for (const HelperData& h : helpers)
        InvokeRoot("AddHelperList", {HelperNumber(h.id), HelperPng(h.helperRow ? std::wstring(h.helperRow->portrait) : L""),
                                     h.summoned, static_cast<double>(h.order)});
    InvokeRoot("SortHelperList");
    if (m_iCurrentIndex != 0 && model.FindOwnedHelper(static_cast<std::uint32_t>(m_iCurrentIndex)))
        InvokeRoot("SelectHelperList", {static_cast<double>(m_iCurrentIndex)});
    // One cooldown display serves the whole list and is read from the first stored helper: with
    // 4000 left the movie gets 10000 and 4000.
    if (!helpers.empty() && helpers.front().coolDown != 0)
        InvokeRoot("CooltimeStart", {static_cast<double>(kHelperCoolTotalMs), static_cast<double>(helpers.front().coolDown)});
    InvokeRoot("SetEnableRecallBtn", {model.HasMySummonedHelper()});
}

// Without a selection, or when the selected helper is no longer owned, the pointer is null and
// ShowHelperDetail just blanks the panel.
void HelperInfoDialog_cl::RefreshHelperDetail() {
    const HelperData* helper =
        m_iCurrentIndex != 0 ? HelperModel().FindOwnedHelper(static_cast<std::uint32_t>(m_iCurrentIndex)) : nullptr;
    ShowHelperDetail(helper);
}

HelperInfoDialog_cl::StatLine HelperInfoDialog_cl::FormatStatLine(int key, float userValue, float totalValue) {
    StatLine line;
    // The lookup takes a 16-bit key. Without the range test a larger key would wrap onto another
    // row: 65551 would find row 15.
    const TB_OPTION_STRING* row =
        key >= 0 && key <= 0xFFFF ? CTableManager::FindOptionString(static_cast<std::uint16_t>(key)) : nullptr;
    if (!row || row->kind == 4) return line;
    line.name = GetUITextW(row->nameTextId);
    const wchar_t* suffix = row->kind == 1 ? L"%" : L"";
    // Large enough for any float: at most 39 digits before the point, plus sign, point, two
    // decimals and the percent sign.
    wchar_t text[64] = {};
    std::swprintf(text, std::size(text), L"%.2f%ls", static_cast<double>(userValue), suffix);
    line.value = text;
    const float bonus = totalValue - userValue;
    // A zero bonus leaves the text empty. Only the plus has to be added by hand, since a negative
    // number prints its own minus.
    if (bonus != 0.0f) {
        std::swprintf(text, std::size(text), L"%ls%.2f%ls", bonus > 0.0f ? L"+" : L"", static_cast<double>(bonus),
                      suffix);
        line.bonus = text;
    }
    return line;
}

// Draws one helper from scratch. The panel is cleared before the null test, so passing null is the
// way to empty it.
void HelperInfoDialog_cl::ShowHelperDetail(const HelperData* helper) {
    ClearEquipSlots();
    InvokeRoot("ClearHelperInfo");
    InvokeRoot("ClearHelperStatus");
    if (!helper) return;
    const CMyPlayer* me = GetMyPlayer();
    const std::wstring portrait = helper->helperRow ? HelperPng(std::wstring(helper->helperRow->iconName)) : std::wstring();
    const std::wstring description = GetUITextW(helper->helperRow ? helper->helperRow->descriptionTextId : 0);
    // The level sent is the local player's, not a value of the helper; it is 0 while there is no
    // player object.
    InvokeRoot("SetHelper", {HelperNumber(helper->id), portrait, HelperName(*helper),
                             static_cast<double>(me ? me->GetLevel() : 0), description, helper->summoned});
    for (std::size_t group = 0; group < std::size(kHelperStatGroups); ++group) {
        InvokeRoot("AddHelperStatusTitle", {GetUITextW(kHelperStatGroups[group].title)});
        for (int key : kHelperStatGroups[group].keys) {
            const float user = helper->userStats[static_cast<std::size_t>(key)];
            // FormatStatLine expects a total, so the bonus is added here and taken off again
            // there. A stat without a usable row is still sent, with empty texts.
            const StatLine line = FormatStatLine(key, user, user + helper->bonusStats[static_cast<std::size_t>(key)]);
            InvokeRoot("AddHelperStatus",
                       {static_cast<double>(group), static_cast<double>(key), line.name, line.value, line.bonus});
        }
    }
    for (int i = 0; i < kEquipSlots; ++i) {
        VUserInterfaceItem& slot = m_EquipSlots[static_cast<std::size_t>(i)];
        const STItemInfo& item = helper->equipment[i];
        // The sign is tested before the cast, as an id of -1 would otherwise be looked up as
        // 4294967295. An item that is not in the table is drawn as an empty slot.
        const bool known = item.itemId > 0 && CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId));
        if (known && slot.Init(kWindowIndex, i, i, item, VUserInterfaceItem::kDefaultContainer, true)) {
            slot.Show(true, 0, 0);
        } else {
            // The empty slot still gets its window and index after the clear, so it keeps its
            // place in the window even without an item.
            slot.Clear();
            slot.SetSlot(kWindowIndex, i, i);
            slot.Show(false, 0, 0);
        }
    }
    InvokeRoot("SetFriendEquipOrb", {static_cast<double>(FriendOrbState(*helper))});
    // The first flag is true only in the play scene; the second is true while the helper is not
    // out, when a click would mean summon rather than recall.
    InvokeRoot("SetSummonBtnState", {SceneManager::GetInstance().IsCurrentScene("PlayScene"), !helper->summoned});
}

// The rows come from the model's supports; the argument is used only for its count in the journal.
// The model must therefore hold the new list before this is called.
void HelperInfoDialog_cl::SetSupportList(const std::vector<STHelperSupportEntry>& entries) {
    ScriptHookJournal::Record("%s.SetSupportList %zu", kClassName, entries.size());
    InvokeRoot("ClearFriendOrbList");
    for (const HelperSupportData& e : HelperModel().GetSupports()) {
        const std::wstring level = FormatUITextW(2122, {std::to_wstring(e.level).c_str()});
        std::wstring valueText, secondText;
        // Only kinds 1 and 2 have value texts and an orb name; any other kind sends these empty.
        // The casts drop a fraction, so 12.9 is shown as 12.
        if (e.kind == 1 || e.kind == 2) {
            valueText = FormatUITextW(e.kind == 1 ? 21524 : 21525, {std::to_wstring(static_cast<int>(e.value)).c_str()});
            secondText = FormatUITextW(21541, {std::to_wstring(static_cast<int>(e.secondValue)).c_str()});
        }
        // The orb item's name: the attack orb's or the defence orb's row.
        const std::wstring orbName = e.kind == 1   ? GetItemScriptNameW(kAttackOrbItemId)
                                     : e.kind == 2 ? GetItemScriptNameW(kDefenceOrbItemId)
                                                   : std::wstring();
        const int frame = CPhotoManager::GetPhotoFrameIndex(static_cast<int>(e.portraitValue), e.portraitPage,
                                                            static_cast<int>(e.photoItemId));
        InvokeRoot("AddFriendOrb", {HelperNumber(e.supporterId), static_cast<double>(frame), static_cast<double>(e.kind),
                                    level, orbName, e.name, valueText, secondText, e.usable,
                                    CPhotoManager::GetPhotoImagePath(static_cast<int>(e.photoItemId), 4)});
    }
}

// The model is updated for any helper, but the panel is redrawn only for the selected one, from
// the model's entry rather than from the record.
void HelperInfoDialog_cl::ApplyEquip(const STHelperInfo& helper) {
    ScriptHookJournal::Record("%s.ApplyEquip %u", kClassName, helper.helperId);
    HelperModel().UpdateHelper(helper);
    // The test for 0 is needed besides the compare: a record with helper id 0 would otherwise
    // match the state without a selection.
    if (helper.helperId != static_cast<std::uint32_t>(m_iCurrentIndex) || m_iCurrentIndex == 0) return;
    ShowHelperDetail(HelperModel().FindOwnedHelper(helper.helperId));
}

// Unlike ApplyEquip this goes through UpdateHelperStats. For the selected helper it also takes the
// used friend's row out of the orb list; for another helper only the model changes.
void HelperInfoDialog_cl::OnSupportEquip(const STHelperInfo& helper) {
    HelperModel().UpdateHelperStats(helper);
    if (helper.helperId != static_cast<std::uint32_t>(m_iCurrentIndex) || m_iCurrentIndex == 0) return;
    const HelperData* held = HelperModel().FindOwnedHelper(helper.helperId);
    ShowHelperDetail(held);
    if (held) InvokeRoot("SetFriendEquipOrb", {static_cast<double>(FriendOrbState(*held))});
    InvokeRoot("DelFriendOrb", {HelperNumber(helper.support.supportFriendId)});
}

// The change itself is only written to the journal. The rows are redrawn from the model, which
// must already hold the new order numbers.
void HelperInfoDialog_cl::ApplyOrder(const STHelperOrderChange& change) {
    ScriptHookJournal::Record("%s.ApplyOrder %u %u %u %u", kClassName, change.helperIdA,
                              static_cast<unsigned>(change.orderA), change.helperIdB,
                              static_cast<unsigned>(change.orderB));
    RefreshHelperList();
}

// Follows the same path as ApplyEquip: model first, then the panel if this helper is selected.
void HelperInfoDialog_cl::ApplyHelperInfo(const STHelperInfo& helper) {
    ScriptHookJournal::Record("%s.ApplyHelperInfo %u", kClassName, helper.helperId);
    HelperModel().UpdateHelper(helper);
    if (helper.helperId != static_cast<std::uint32_t>(m_iCurrentIndex) || m_iCurrentIndex == 0) return;
    ShowHelperDetail(HelperModel().FindOwnedHelper(helper.helperId));
}

// Only moves the button. A hidden window can skip it because Open sends the state from the model.
void HelperInfoDialog_cl::ShowAutoSummonWhenOpen(bool on) {
    if (!IsVisible()) return;
    ScriptHookJournal::Record("%s.ShowAutoSummon %d", kClassName, on ? 1 : 0);
    InvokeRoot("SetAutoSummonBtnState", {on});
}

// Shows a one-button box with a finished body, so callers can fill in counts or seconds first. The
// callback is empty because nothing follows the click, and the button falls back to "OK" when its
// text is missing. Without a message box the notice is dropped.
void HelperInfoDialog_cl::ShowNotice(std::uint32_t textId, std::wstring body) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sBody = std::move(body);
    request.m_iBoxId = static_cast<int>(textId);
    request.m_Callback = [](int) {};
    request.m_sButton[0] = GetUITextW(kHelperNoticeButtonText);
    if (request.m_sButton[0].empty()) request.m_sButton[0] = L"OK";
    box->OpenMessageBox(std::move(request));
}

void HelperInfoDialog_cl::SendFriendOrbList() { HelperSocket().send_eSUB_CMD_HELPER_SUPPORT_LIST(); }

// Argument 0 is the helper id and argument 1 is true for summon, false for recall. Nothing is
// changed locally; the handler only sends a request or opens a box.
ScaleformListenerResult_t* HelperInfoDialog_cl::onClickHelperToggleSummon(VOnExternalInterfaceCall* call) {
    const std::uint32_t id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    CHelperDatacontroller& model = HelperModel();
    if (UIArgBool(call, 1)) {
        // Code 0 sends the request, 2 to 5 each explain the refusal in a notice, and any other
        // code ends without a message.
        switch (model.CanSummon(id)) {
        case 0: HelperSocket().send_eSUB_CMD_HELPER_SUMMON(id, true); break;
        case 2: ShowNotice(kHelperNoticeBanned, GetUITextW(kHelperNoticeBanned)); break;
        case 3: ShowNotice(kHelperNoticeDistrict, GetUITextW(kHelperNoticeDistrict)); break;
        case 4: {
            int helpers = 0, places = 0;
            model.GetPartyHelperSlots(helpers, places);
            ShowNotice(kHelperNoticeFull, FormatUITextW(kHelperNoticeFull, {std::to_wstring(helpers).c_str(),
                                                                            std::to_wstring(places).c_str()}));
            break;
        }
        case 5: {
            const HelperData* helper = model.FindOwnedHelper(id);
            // Whole seconds, rounded down: 4900 ms left is shown as 4, and anything below 1000 as
            // 0.
            const int seconds = helper ? helper->coolDown / 1000 : 0;
            ShowNotice(kHelperNoticeCooling, GetUITextW(kHelperNoticeCooling) + GetUITextW(kHelperCoolingPrefix) +
                                                 std::to_wstring(seconds) + GetUITextW(kHelperCoolingSuffix));
            break;
        }
        default: break;
        }
        return nullptr;
    }
    const HelperData* helper = model.FindOwnedHelper(id);
    if (!helper || !helper->summoned) return nullptr;
    // A helper without a supporter is recalled at once. With one, the player has to confirm first.
    if (helper->supporterId == 0) {
        HelperSocket().send_eSUB_CMD_HELPER_SUMMON(id, false);
        return nullptr;
    }
    // The id is captured by value because the answer comes through a callback, when the selection
    // may be another one. Only button 0 sends the recall.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kHelperRecallOrbBox, kHelperRecallOrbBox, [id](int button) {
            if (button == 0) HelperSocket().send_eSUB_CMD_HELPER_SUMMON(id, false);
        });
    return nullptr;
}

// The argument is a helper id despite the callback's name. An id that is not owned leaves the old
// selection and its detail in place.
ScaleformListenerResult_t* HelperInfoDialog_cl::onHelperListIndexChange(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    const HelperData* helper = HelperModel().FindOwnedHelper(static_cast<std::uint32_t>(id));
    if (!helper) return nullptr;
    m_iCurrentIndex = id;
    ShowHelperDetail(helper);
    return nullptr;
}

ScaleformListenerResult_t* HelperInfoDialog_cl::onClickHelperFriendEquipRefresh(VOnExternalInterfaceCall*) {
    SendFriendOrbList();
    return nullptr;
}

// The supporter id from the movie counts only if the model lists it as usable. The first match is
// sent for the selected helper, and the panel stays as it is until OnSupportEquip.
ScaleformListenerResult_t* HelperInfoDialog_cl::OnClickHelperDlgUseFriendOrb(VOnExternalInterfaceCall* call) {
    if (m_iCurrentIndex == 0) return nullptr;
    const std::uint32_t supporter = static_cast<std::uint32_t>(UIArgInt(call, 0));
    for (const HelperSupportData& e : HelperModel().GetSupports()) {
        if (e.supporterId != supporter || !e.usable) continue;
        const CMyPlayer* me = GetMyPlayer();
        HelperSocket().send_eSUB_CMD_HELPER_SUPPORT_EQUIP(me ? me->GetID() : 0,
                                                          static_cast<std::uint32_t>(m_iCurrentIndex), supporter);
        return nullptr;
    }
    return nullptr;
}

// Moves the selected helper by asking for a swap with the helper at the target order. Among five
// helpers, order 3 with step -1 swaps with order 2, and step 10 gives 13, which is cut to 5. The
// list itself changes only through a later refresh.
ScaleformListenerResult_t* HelperInfoDialog_cl::onHelperOrderChange(VOnExternalInterfaceCall* call) {
    if (m_iCurrentIndex == 0) return nullptr;
    CHelperDatacontroller& model = HelperModel();
    const HelperData* selected = model.FindOwnedHelper(static_cast<std::uint32_t>(m_iCurrentIndex));
    if (!selected) return nullptr;
    const int count = static_cast<int>(model.GetOwnedHelpers().size());
    // A step up or down the order (a step past an end stops there; the sum is
    // taken wide).
    int step = 0;
    if (!UIArgInRange(call, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), step)) return nullptr;
    // At an end the step is refused here; otherwise order 1 with step -1 would be cut back to 1
    // and the helper would be swapped with itself.
    if ((step < 0 && selected->order == 1) || (step > 0 && selected->order == count)) return nullptr;
    const long long wanted = static_cast<long long>(selected->order) + step;
    const int target = static_cast<int>(wanted < 1 ? 1 : wanted > count ? count : wanted);
    // Relies on orders running from 1 to the number of helpers. If none has the target order,
    // nothing is sent.
    for (const HelperData& h : model.GetOwnedHelpers())
        if (h.order == target) {
            HelperSocket().send_eSUB_CMD_HELPER_CHANGE_ORDER(selected->id, h.id);
            break;
        }
    return nullptr;
}

// A click that matches the model's state sends nothing. The model is not switched here, only the
// request goes out.
ScaleformListenerResult_t* HelperInfoDialog_cl::onHelperSelectAutoSummon(VOnExternalInterfaceCall* call) {
    const bool on = UIArgBool(call, 0);
    if (on == HelperModel().IsAutoSummon()) return nullptr;
    const CMyPlayer* me = GetMyPlayer();
    HelperSocket().send_eSUB_CMD_HELPER_AUTO_SUMMON(me ? me->GetID() : 0, on);
    return nullptr;
}

ScaleformListenerResult_t* HelperInfoDialog_cl::onClickHelperRecallBtn(VOnExternalInterfaceCall*) {
    // Tested again on the click, since the button state was sent at the last refresh and may be
    // out of date.
    if (!HelperModel().HasMySummonedHelper()) return nullptr;
    // The local player's recall of every helper, with its 10 s wait.
    if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) me->ReleaseAllHelpers();
    return nullptr;
}

// Looks at one candidate only: if the helper found is still cooling down, no other is tried.
void HelperInfoDialog_cl::SummonFirstReadyHelper() {
    const HelperData* helper = HelperModel().FindFirstSummonable();
    if (helper && helper->coolDown <= 0) HelperSocket().send_eSUB_CMD_HELPER_SUMMON(helper->id, true);
}

// ---- Equipment slots ---------------------------------------------------------------

int HelperInfoDialog_cl::SlotOfEquipType(int equipType) {
    // The slot number is the position in kEquipTypes, so that table's order fixes the slot layout.
    // With a type listed twice the first position wins; -1 means no slot takes this type.
    for (int i = 0; i < kEquipSlots; ++i)
        if (kEquipTypes[i] == equipType) return i;
    return -1;
}

// The reverse lookup. 0 stands for a slot out of range, and OnMoveItemIcon relies on that.
int HelperInfoDialog_cl::EquipTypeOfSlot(int slot) { return slot >= 0 && slot < kEquipSlots ? kEquipTypes[slot] : 0; }

void HelperInfoDialog_cl::ClearEquipSlots() {
    for (VUserInterfaceItem& slot : m_EquipSlots) slot.Clear();
}

// Null covers both a bad index and an empty slot, so callers need one test. The pointer leads into
// the window's own slots, whose contents change with the next redraw.
VUserInterfaceItem* HelperInfoDialog_cl::GetSlotItem(int index) {
    if (index < 0 || index >= kEquipSlots) return nullptr;
    VUserInterfaceItem& slot = m_EquipSlots[static_cast<std::size_t>(index)];
    return slot.IsSlotEmpty() ? nullptr : &slot;
}

// Checks a dropped item against the selected helper and sends the equip request. True means the
// send call reported success, not that the item is worn; the slot is redrawn when the helper's new
// data is applied.
bool HelperInfoDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    if (!dragged || m_iCurrentIndex == 0) return false;
    // A drag between the window's own slots is no equip.
    if (dragged->GetListIndex() == kWindowIndex) return false;
    const HelperData* helper = HelperModel().FindOwnedHelper(static_cast<std::uint32_t>(m_iCurrentIndex));
    const TB_ITEM* item = dragged->GetItemRow();
    const TB_ITEM_CLASSIFY* classify = dragged->GetClassifyRow();
    if (!helper || !item || !classify || !helper->helperRow) return false;
    const int classByte = item->itemClass;
    // An item of kAnyClass fits every helper. A wrong class is the one refusal here that shows a
    // box; the others just return false.
    if (classByte != kAnyClass && classByte != helper->helperRow->classNumber) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kClassRefusedBox, kClassRefusedBox, nullptr);
        return false;
    }
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->GetLevel() < static_cast<int>(item->requiredLevel)) return false;
    const int equipType = EquipTypeOfSlot(targetSlot);
    // This also guards the array access below: an out-of-range slot gives type 0 and stops here.
    // Comparing the types alone would let an item with equipSlot 0 through with a bad index.
    if (equipType == 0 || classify->equipSlot != equipType) return false;
    const STItemInfo& current = helper->equipment[targetSlot];
    const STItemInfo& moved = dragged->GetItemData();
    // The item is already in this slot. The compare is skipped for an empty slot, where a leftover
    // serial means nothing.
    if (current.itemId > 0 && current.serial == moved.serial) return false;
    const std::uint64_t serial = static_cast<std::uint64_t>(moved.serial);
    const std::uint64_t oldSerial = HelperSlotSerial(current);
    // The first five arguments describe the incoming item: bag, item id, position and both serial
    // halves. After the helper id come the item now in the slot, the slot and its serial, with
    // zeros for an empty slot.
    return HelperSocket().send_eSUB_CMD_HELPER_EQUIP(
        classify->inventoryType, dragged->GetItemId(),
        static_cast<std::uint16_t>(dragged->GetOwnerIndex()), SerialLow(serial), SerialHigh(serial), helper->id,
        HelperSlotItemId(current), static_cast<std::uint16_t>(targetSlot), SerialLow(oldSerial), SerialHigh(oldSerial));
}

bool HelperInfoDialog_cl::Unequip(int index) {
    if (m_iCurrentIndex == 0) return false;
    const VUserInterfaceItem* slot = GetSlotItem(index);
    if (!slot || !slot->GetItemRow() || !slot->GetClassifyRow()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    const InventoryDialog_cl* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(0) : nullptr;
    // A missing inventory window gives -1 just like a search without a free place, and in both
    // cases nothing is sent.
    const int free = inventory ? inventory->FindEmptySlot(kFreeBag, 1) : -1;
    if (free < 0) return false;
    return UnequipTo(index, slot->GetClassifyRow()->inventoryType, free);
}

// Uses the same request as equipping, with item id and serial 0 on the incoming side, so bag and
// position name the destination instead.
bool HelperInfoDialog_cl::UnequipTo(int index, int bag, int position) {
    // A negative position has to stop here: cast to 16 bits, -1 would go out as 65535.
    if (m_iCurrentIndex == 0 || position < 0) return false;
    const HelperData* helper = HelperModel().FindOwnedHelper(static_cast<std::uint32_t>(m_iCurrentIndex));
    const VUserInterfaceItem* slot = GetSlotItem(index);
    if (!helper || !slot) return false;
    const std::uint64_t serial = static_cast<std::uint64_t>(slot->GetItemData().serial);
    return HelperSocket().send_eSUB_CMD_HELPER_EQUIP(static_cast<std::uint8_t>(bag), 0,
                                                     static_cast<std::uint16_t>(position), 0, 0, helper->id,
                                                     slot->GetItemId(), static_cast<std::uint16_t>(index),
                                                     SerialLow(serial), SerialHigh(serial));
}

bool HelperInfoDialog_cl::OnDoubleClickIcon(int slot) { return Unequip(slot); }

// Entry 0 is the unequip entry. Any other choice returns true without doing anything.
bool HelperInfoDialog_cl::OnRightMenuClick(int slot, int menuChoice) {
    if (menuChoice != 0) return true;
    return Unequip(slot);
}

// Opens the one-entry unequip menu, but only on a filled slot of a helper that is still owned. The
// choice comes back through OnRightMenuClick.
bool HelperInfoDialog_cl::OnRClickIcon(int index) {
    if (m_iCurrentIndex == 0 || !HelperModel().FindOwnedHelper(static_cast<std::uint32_t>(m_iCurrentIndex)))
        return false;
    if (!GetSlotItem(index)) return false;
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return false;
    // The panel is told only after the icon manager was found; otherwise it would count a menu as
    // open that never appeared.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpened(true);
    icons->Invoke("RightMenuType", {1.0});
    // The label is looked up when the menu opens: no row pointer is kept
    // across a table reload.
    const std::wstring label = GetUITextW(kUnequipMenuText);
    return icons->Invoke("RightMenuOpen", {Scaleform::GFx::Value(label.c_str()), 0.0, true});
}

// No tooltip during a drag or on an empty slot; both return false and leave the state bits alone.
bool HelperInfoDialog_cl::OnOverSlot(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->IsDragging(true)) return false;
    const VUserInterfaceItem* slot = GetSlotItem(index);
    if (!slot) return false;
    m_dwState |= eDialogState_SlotHover;
    // The old tooltip has to go before the new one is shown; the other way round the new one would
    // be removed at once.
    RemoveShownTooltip();
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem shown = *slot;
        tooltip->ShowItemTooltip(shown, nullptr, nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

// The slot number is ignored, because leaving any slot ends the same hover state.
bool HelperInfoDialog_cl::OnOutSlot(int) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return true;
}

// Equips without a chosen slot: the item's own type picks it, and OnMoveItemIcon then makes the
// same checks as for a drag.
bool HelperInfoDialog_cl::EquipFromInventory(VUserInterfaceItem* item) {
    const TB_ITEM_CLASSIFY* classify = item ? item->GetClassifyRow() : nullptr;
    if (!classify) return false;
    const int slot = SlotOfEquipType(classify->equipSlot);
    return slot >= 0 && OnMoveItemIcon(item, slot);
}

ScaleformListenerResult_t* HelperInfoDialog_cl::onRolloverHelperList(VOnExternalInterfaceCall* call) {
    const std::uint32_t id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    for (const HelperData& helper : HelperModel().GetOwnedHelpers()) {
        // Both tests are needed: the id picks the row under the mouse, and the tooltip
        // dereferences helperRow, which can be null.
        if (helper.id != id || !helper.helperRow) continue;
        tooltip->ShowMonsterTooltip(*helper.helperRow);
        m_dwState |= eDialogState_ToolTipShown;
        break;
    }
    return nullptr;
}
