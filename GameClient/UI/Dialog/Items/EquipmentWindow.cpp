// The equipment window's life, its movie callbacks, the slot hover, the
// context menu and its choices, and the small displays (PvP line, user chart).
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/ItemRules.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "Table/Rows/TB_SOCKET.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

namespace EquipmentWindowTexts {

// Indexed by menu entry number, the same number used for the states in RightClickMenu and the
// cases in OnRightMenuClick, so the order of the three must agree.
constexpr std::uint32_t kMenuTexts[EquipmentDialog_cl::kMenuEntries] = {419, 18264, 414, 409, 406, 49501};
// The movie receives these as a plain array, so the order is part of its interface.
constexpr std::uint32_t kEquipTexts[24] = {105,  107,   106,   55,   53208, 53209, 53210, 20002,
                                           1109, 45123, 45041, 65018, 49630, 30206, 902,  65019,
                                           65020, 65021, 910,  911,  18264, 1500,  1502,  1501};
constexpr std::uint32_t kPvPLineText = 1530;
constexpr int kStatusWindow = 16;
constexpr int kEqualizerWindow = 100;
constexpr int kBroochWindow = 66;
constexpr int kSocketWindow = 27;
constexpr int kArenaRefusal = 29117;
// Serves both as index into the menu states and as case label for the click.
constexpr int kUnequipMenuEntry = 3;

InGamePanel_cl* Panel() { return GetInGamePanel(); }

void ArenaRefusal() {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kArenaRefusal, kArenaRefusal, nullptr);
}

// No world entered, or a map of type 6.
bool InTown() { return !IsInMazeNotType6(); }

}  // namespace EquipmentWindowTexts

// Runs once, at the first opening, so later menus reuse the stored labels.
bool EquipmentDialog_cl::_LoadMenuLabels() {
    namespace W = EquipmentWindowTexts;
    for (int i = 0; i < kMenuEntries; ++i) {
        std::wstring text = GetUITextW(W::kMenuTexts[i]);
        // Longer texts are cut to kMenuLabelChars wide characters, without any ellipsis.
        if (text.size() > kMenuLabelChars) text.resize(kMenuLabelChars);
        // A missing text leaves an empty label; the first opening goes on.
        m_MenuLabels[i] = std::move(text);
    }
    return true;
}

void EquipmentDialog_cl::RegisterPreviewBitmap() {
    if (VSmartPtr<VScaleformValue> root = GetInGamePanelValue())
        root->Invoke("RegisterBitmapResToDialog", {static_cast<double>(kWindowIndex), L"equip_preview", 438.0, 424.0});
}

// Resets per-opening state, does the one-time setup, then redraws the slots and refreshes the
// current tab. The steps for the two tabs repeat those in _RefreshTab, so a change to one belongs
// in the other as well.
void EquipmentDialog_cl::Open(void* openData) {
    namespace W = EquipmentWindowTexts;
    Base::Open(openData);
    SetSelectedSerial(0);
    // A request left unanswered at an earlier closing would otherwise keep OnChangeSetEffect
    // blocked.
    m_bSetEffectRequest = false;
    StatusDialog_cl* status = InGameWindows::Dialog<StatusDialog_cl>(W::kStatusWindow);
    // The flag lives in the window state, so tooltip, start tab, labels, profile and preview
    // bitmap are set up at the first opening only.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        if (InGamePanel_cl* panel = W::Panel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        SetSelectTab(kStatusTab);
        _LoadMenuLabels();
        if (status) status->SetProfile();
        RegisterPreviewBitmap();
    }
    RedrawAllSlots();
    if (m_iEquipTab == kProfileTab) {
        RefreshBroochDisplay();
        SetEqualizerName();
        RefreshCostumeViewMarks();
        if (status) status->SetMyCharacter();
    }
    SetupPreview();
    // The outfit is copied and the preview dressed again only if it changed since the last time;
    // clearing the flag lets the next opening skip this work.
    if (m_bOutfitChanged) {
        CopyWornOutfit();
        DressPreviewMover();
        m_bOutfitChanged = false;
    }
    const CMyPlayer* me = GetMyPlayer();
    // Brooch management is enabled in town, or anywhere for a player of operator grade 1 or more.
    // Without a player object only the town test counts.
    const bool broochManage = W::InTown() || (me && me->GetOperatorGrade() >= 1);
    InvokeMovieValue(kValueName, "SetEnabledBroochManageBtn", {broochManage});
    if (m_iEquipTab == kStatusTab) {
        RefreshPvPInfo();
        if (status) status->RefreshStatus(false);
    }
    // The cursor is switched on only if nothing has locked its mode and the panel is not in UI
    // mode already.
    if (InGamePanel_cl* panel = W::Panel(); panel && !panel->IsCursorModeLocked() && !panel->IsUIMode())
        panel->SetCursorMode(true);
    // The soul-stone window works on the worn pieces: they stay locked.
    if (InGamePanel_cl* panel = W::Panel())
        if (auto* stones = panel->GetDialogAs<SoulStoneManagementDialog_cl>(SoulStoneManagementDialog_cl::kWindowIndex);
            stones && stones->IsOpen())
            stones->SetEquipSlotLock(1);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void EquipmentDialog_cl::Close() {
    SetSelectedSerial(0);
    m_bSetEffectRequest = false;
    m_bAdditionalStatus = false;
    Base::Close();
    // The tooltip object comes from the panel, so it is removed only when the state flag says this
    // window is showing it.
    if (m_dwState & eDialogState_ToolTipShown) {
        RemoveShownTooltip();
        m_dwState &= ~eDialogState_ToolTipShown;
    }
    ClosePreview();
    m_Catalog.ClearPreviewSelections();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// The movie passes the clip to fill as the first argument; the texts go back to it in one call, in
// table order.
ScaleformListenerResult_t* EquipmentDialog_cl::OnLoadEquip(VOnExternalInterfaceCall* call) {
    namespace W = EquipmentWindowTexts;
    Scaleform::GFx::Value texts;
    CreatePanelMovieArray(texts, true);
    for (std::uint32_t id : W::kEquipTexts) texts.PushBack(GetUITextW(id).c_str());
    VScaleformValue clip(call->m_pArgs[0].GetGFxValue());
    clip.Invoke("SetEquipText", {texts});
    return CreateListenerResult(kValueName);
}

// Refreshes only what the visible tab displays. A tab number other than these two does nothing.
void EquipmentDialog_cl::_RefreshTab() {
    namespace W = EquipmentWindowTexts;
    StatusDialog_cl* status = InGameWindows::Dialog<StatusDialog_cl>(W::kStatusWindow);
    if (m_iEquipTab == kStatusTab) {
        RefreshPvPInfo();
        if (status) status->RefreshStatus(false);
    } else if (m_iEquipTab == kProfileTab) {
        RefreshBroochDisplay();
        SetEqualizerName();
        RefreshCostumeViewMarks();
        if (status) status->SetMyCharacter();
    }
}

// The new tab must be stored first, because _RefreshTab reads it from the member.
ScaleformListenerResult_t* EquipmentDialog_cl::OnEquipChangeTab(VOnExternalInterfaceCall* call) {
    m_iEquipTab = UIArgInt(call, 0);
    _RefreshTab();
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnVisibleAdditionalStatus(VOnExternalInterfaceCall* call) {
    namespace W = EquipmentWindowTexts;
    m_bAdditionalStatus = UIArgBool(call, 0);
    // Turning the extra status on switches off the status window's own sub status; turning it off
    // leaves that window alone.
    if (m_bAdditionalStatus)
        if (StatusDialog_cl* status = InGameWindows::Dialog<StatusDialog_cl>(W::kStatusWindow)) status->SetSubStatus(false);
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnClickEqualizerBtn(VOnExternalInterfaceCall*) {
    namespace W = EquipmentWindowTexts;
    InGamePanel_cl* panel = W::Panel();
    QuillmarchDialogBase_cl* equalizer = panel ? panel->GetDialogAs<QuillmarchDialogBase_cl>(W::kEqualizerWindow) : nullptr;
    // Toggle would close an open window, so it is called only while the equalizer is closed: this
    // button opens and never closes.
    if (equalizer && !equalizer->IsOpen()) panel->Toggle(W::kEqualizerWindow, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnClickBroochManage(VOnExternalInterfaceCall*) {
    namespace W = EquipmentWindowTexts;
    // Brooch changes are refused while an arena match is being sought; the menu path in
    // OnRightMenuClick makes the same test.
    if (CBattleArenaManager::GetInstance().IsMatching()) {
        W::ArenaRefusal();
        return nullptr;
    }
    if (BroachDialog_cl* brooch = InGameWindows::Dialog<BroachDialog_cl>(W::kBroochWindow)) {
        brooch->ShowEquippedBroaches();
        if (!brooch->IsOpen()) W::Panel()->Toggle(W::kBroochWindow, nullptr);
    }
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnClickViewEquipChart(VOnExternalInterfaceCall*) {
    ShowUserChart();
    return nullptr;
}

// Allows one request at a time: further choices are ignored until OnSetEffectAnswer, Open or Close
// clears the flag.
ScaleformListenerResult_t* EquipmentDialog_cl::OnChangeSetEffect(VOnExternalInterfaceCall* call) {
    if (m_bSetEffectRequest) return nullptr;
    m_bSetEffectRequest = true;
    // Only the low 16 bits are sent, so 3 stays 3 while -1 would go out as 65535.
    CPacketParser::GetInstance().GetSocket().SendEquipWindowNumber(static_cast<std::uint32_t>(UIArgInt(call, 0) & 0xFFFF));
    return nullptr;
}

// Releases the lock before rebuilding the dropdown, so the next choice can be sent.
void EquipmentDialog_cl::OnSetEffectAnswer() {
    m_bSetEffectRequest = false;
    SetBroochSetEffectDropdownMenu();
}

void EquipmentDialog_cl::RefreshPvPInfo() {
    namespace W = EquipmentWindowTexts;
    const CMyPlayer* me = GetMyPlayer();
    // Without a player the line already on display stays as it was.
    if (!me) return;
    const std::wstring rating = std::to_wstring(me->GetPvPRating());
    const std::wstring line = FormatUITextW(W::kPvPLineText, {rating.c_str()});
    InvokeMovieValue(kValueName, "SetPVPInfo", {static_cast<double>(me->GetPvPGrade()), L"", line.c_str()});
}

void EquipmentDialog_cl::ShowUserChart() {
    // The achievement manager keeps no user-record chart rows yet: an empty
    // list draws nothing.
}

// Returns true for an occupied slot, even if no tooltip could be drawn for it, and false for a bad
// position, an empty slot or a missing tooltip object. The hover flag and selected slot are set
// before any of these tests.
bool EquipmentDialog_cl::OnOverSlot(int position) {
    m_dwState |= eDialogState_SlotHover;
    m_nSelectedSlot = position;
    int list = 0, index = 0;
    if (!PositionToSlot(position, list, index)) return false;
    const STItemInfo* record = GetListRecord(list, index);
    if (!record) {
        if (m_dwState & eDialogState_ToolTipShown) RemoveShownTooltip();
        m_dwState &= ~eDialogState_ToolTipShown;
        return false;
    }
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    tooltip->RemoveTooltip(false);
    // Starts as the hovered slot itself; FindOwnerOf replaces it only when it finds an owner.
    int ownerList = list, ownerIndex = index;
    // A costume slot without the owner mark shows the tooltip of the slot that owns the same
    // serial. If no owner exists, the hover still counts but nothing is drawn.
    if ((list == kCostumeList || list == kSecondList) && !IsOwnerSlot(list, index) &&
        !FindOwnerOf(record->serial, ownerList, ownerIndex))
        return true;
    const STItemInfo* owner = GetListRecord(ownerList, ownerIndex);
    if (const TB_ITEM* row = owner ? CTableManager::FindItem(owner->itemId) : nullptr) {
        tooltip->ShowItemTooltipByData(*row);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

// Flags and tooltip are cleared before the position is looked at, so even an invalid one ends the
// hover. The result tells whether the slot left behind holds an item.
bool EquipmentDialog_cl::OnOutSlot(int position) {
    m_dwState &= ~eDialogState_SlotHover;
    if (m_dwState & eDialogState_ToolTipShown) RemoveShownTooltip();
    m_dwState &= ~eDialogState_ToolTipShown;
    int list = 0, index = 0;
    return PositionToSlot(position, list, index) && GetListRecord(list, index);
}

// Returns 0 when the slot or its item data cannot be resolved, 1 when no menu was opened and 2
// when the movie opened it.
int EquipmentDialog_cl::RightClickMenu(int position) {
    namespace W = EquipmentWindowTexts;
    int list = 0, index = 0;
    if (!PositionToSlot(position, list, index)) return 0;
    const STItemInfo* record = GetListRecord(list, index);
    const CMyPlayer* me = GetMyPlayer();
    const TB_ITEM* row = record ? CTableManager::FindItem(record->itemId) : nullptr;
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    if (!record || !me || !row || !classify) return 0;
    const bool town = W::InTown();
    const bool owner = IsOwnerSlot(list, index);
    // Per entry: 0 hides it, 1 shows it disabled, 2 shows it enabled.
    int state[kMenuEntries] = {0, 0, 0, 0, 0, 0};
    // Brooch entries: the brooch window and any sub-slot flag not '0'.
    bool anyBroochSlot = false;
    for (int type = 1; type <= BroachDialog_cl::kTypes; ++type)
        anyBroochSlot |= BroachDialog_cl::GetTypeSocketCount(type, record) > 0;
    // Enabled only if the brooch window exists and the item has at least one brooch socket of any
    // type; otherwise the entry appears disabled.
    const int brooch = InGameWindows::Dialog<BroachDialog_cl>(W::kBroochWindow) && anyBroochSlot ? 2 : 1;
    // Entry 0 serves the second costume list and entry 1 the first, so at most one of them
    // appears. Outside town, on a slot without the owner mark or for service kind
    // kServiceKindCafe, both stay hidden.
    if (town && owner && row->serviceKind != ItemRules::kServiceKindCafe) {
        if (list == kSecondList) state[0] = brooch;
        if (list == kCostumeList) state[1] = brooch;
    }
    // The socket entry is either enabled or hidden, never disabled. It needs a gear piece in town
    // whose socket row has a count above zero.
    if (list == kGearList && town && row->socketId != 0 && classify->inventoryType != 2 &&
        record->flagA != 2)
        if (const TB_SOCKET* socket = CTableManager::FindSocket(row->socketId); socket && socket->socketCount != 0)
            state[2] = 2;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    // The piece on part 1 cannot be taken off outside town, so its entry is shown disabled
    // whatever room the bags have.
    if (classify->equipSlot == 1 && !town) {
        state[W::kUnequipMenuEntry] = 1;
    } else if (inventory) {
        int ownerList = list, ownerIndex = index;
        // A slot whose serial has no owner anywhere offers no unequip at all.
        if (!owner && !FindOwnerOf(record->serial, ownerList, ownerIndex)) {
            state[W::kUnequipMenuEntry] = 0;
        } else {
            // Gear goes to bag 2, everything else to bag 4; without one free slot there the entry
            // is disabled.
            const int bag = list == kGearList ? 2 : 4;
            state[W::kUnequipMenuEntry] = inventory->FindEmptySlot(bag, 1) >= 0 ? 2 : 1;
        }
    }
    if (classify->helpEntry >= 1) state[5] = 2;
    std::vector<int> shown;
    for (int i = 0; i < kMenuEntries; ++i)
        if (state[i] != 0) shown.push_back(i);
    InGamePanel_cl* panel = W::Panel();
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    // Leaves before the panel is told that a menu is open, so that flag is not set for a menu that
    // never appears.
    if (shown.empty() || !panel || !icons) return 1;
    panel->SetRightMenuOpened(true);
    icons->Invoke("RightMenuType", {1.0});
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    // The movie expects three equally long runs: labels, entry numbers, enabled flags. With states
    // {0, 0, 2, 1, 0, 0} it gets the labels of entries 2 and 3, then 2 and 3, then true and false.
    // The label pointers stay valid because the strings are members.
    for (int i : shown) args->Add(Scaleform::GFx::Value(m_MenuLabels[i].c_str()));
    for (int i : shown) args->Add(Scaleform::GFx::Value(static_cast<double>(i)));
    for (int i : shown) args->Add(Scaleform::GFx::Value(state[i] == 2));
    return icons->Invoke("RightMenuOpen", args.GetPtr()) ? 2 : 1;
}

// Position and record are resolved again at the click, so a slot emptied while the menu was open
// is turned down.
bool EquipmentDialog_cl::OnRightMenuClick(int position, int entry) {
    namespace W = EquipmentWindowTexts;
    int list = 0, index = 0;
    if (!PositionToSlot(position, list, index)) return false;
    const STItemInfo* record = GetListRecord(list, index);
    if (!record) return false;
    InGamePanel_cl* panel = W::Panel();
    switch (entry) {
        case 0:
        case 1: {
            if (CBattleArenaManager::GetInstance().IsMatching()) {
                W::ArenaRefusal();
                return false;
            }
            BroachDialog_cl* brooch = InGameWindows::Dialog<BroachDialog_cl>(W::kBroochWindow);
            if (!brooch) return false;
            SetSelectedSerial(record->serial);
            // The item is handed over before the window is opened; a window already open just
            // changes to it and is not toggled shut.
            brooch->ShowBroachItem(record->serial);
            if (!brooch->IsOpen()) panel->Toggle(W::kBroochWindow, nullptr);
            return true;
        }
        case 2: {
            SocketDialog_cl* socket = InGameWindows::Dialog<SocketDialog_cl>(W::kSocketWindow);
            if (!socket) return false;
            SetSelectedSerial(record->serial);
            socket->SetSelectedSerial(record->serial);
            // A closed window is opened, while an open one has to be told to redraw for the newly
            // selected serial.
            if (!socket->IsOpen())
                panel->Toggle(W::kSocketWindow, nullptr);
            else
                socket->RefreshItem();
            return true;
        }
        case W::kUnequipMenuEntry: return UnequipFromMenu(position) != 0;
        case 5: {
            const TB_ITEM* row = CTableManager::FindItem(record->itemId);
            const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
            // The help number is in the classify row, so without that row there is no page to
            // open.
            if (!classify) return false;
            CHelperManager::GetInstance().OpenHelpContents(static_cast<std::uint32_t>(classify->helpEntry));
            return true;
        }
        default: return false;
    }
}
