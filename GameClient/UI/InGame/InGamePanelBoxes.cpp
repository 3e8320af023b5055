// The two small boxes of the game container that several windows share:
// the divide box (how many of a stack to split off, move, sell or drop) and
// the NPC shop's quantity box. The panel remembers which stack the divide
// box concerns and hands the shop box's answer to the shop.
#include <cmath>
#include <limits>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// The divide box's texts are held in fields of 80 wide characters.
constexpr std::size_t kDivideTextUnits = 79;
constexpr int kDivideInventory = 0, kDivideBank = 2;
constexpr int kShopBuy = 1, kShopSell = 2;
constexpr int kShopWindowIndex = 5, kTooltipIndex = 108;
constexpr int kBoxWindowLimit = 106;

// The shop box's seven texts, by buy (type 1) and sell (type 2).
struct ShopBoxTexts {
    std::uint32_t title;
    std::uint32_t body;
    std::uint32_t rest[5];
};

std::uint32_t BuyBody(bool fixedCount, int itemKind, int count) {
    if (fixedCount) return 18911;
    if (itemKind == 8 || itemKind == 9 || itemKind == 10) return count == 1 ? 18250 : 18248;
    return count == 1 ? 18909 : 18902;
}

ShopBoxTexts ShopTexts(int type, bool fixedCount, int itemKind, int count) {
    if (type == kShopSell) return {18900, count == 1 ? 18910u : 18903u, {18905, 18907, 18908, 402, 2}};
    return {fixedCount ? 18912u : 18901u, BuyBody(fixedCount, itemKind, count), {18904, 18906, 18908, 16826, 2}};
}

const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

}  // namespace

std::wstring InGamePanel_cl::DivideBoxText(std::uint32_t textId) {
    std::wstring text = GetUITextW(textId);
    if (text.size() > kDivideTextUnits) text.resize(kDivideTextUnits);
    return text;
}

// ---- The divide box ---------------------------------------------------------------------

bool InGamePanel_cl::_DivideTargetOf(int kind, int slot, int& index, std::int64_t& serial) const {
    if (kind != kDivideInventory && kind != kDivideBank) return false;
    QuillmarchDialogBase_cl* window = m_apDialog[kind];
    if (!window) return false;
    // The movie names the slot on the shown page; the bag index counts the
    // pages before it.
    int page = 0;
    if (const auto* inventory = dynamic_cast<const InventoryDialog_cl*>(window))
        page = inventory->GetPage();
    else if (const auto* bank = dynamic_cast<const BankDialog_cl*>(window))
        page = bank->GetPage();
    index = slot + page * InventoryDialog_cl::kSlotsPerPage;
    serial = 0;
    if (VUserInterfaceItem* item = window->GetSlotItem(index); item && item->HasItemData())
        serial = item->GetItemData().serial;
    return true;
}

void InGamePanel_cl::OpenDivideBox(int kind, int slot, std::int64_t count, int titleTextId, int bodyTextId,
                                   bool dragIcon) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || !root->IsDisplayObject()) return;
    if (dragIcon) {
        int index = -1;
        std::int64_t serial = 0;
        if (_DivideTargetOf(kind, slot, index, serial))
            SetDivideTarget(index, serial);
        else if (kind != kDivideInventory && kind != kDivideBank)
            m_iDivideTargetIndex = slot;
    } else {
        InvokeRoot("setDivideBoxText",
                   {DivideBoxText(static_cast<std::uint32_t>(titleTextId)), DivideBoxText(1), DivideBoxText(2),
                    DivideBoxText(static_cast<std::uint32_t>(bodyTextId))});
    }
    m_iDivideKind = kind;
    m_bDivideDragIcon = dragIcon;
    InvokeRoot("DivideBoxOpen",
               {static_cast<double>(kind), static_cast<double>(slot), static_cast<double>(count), dragIcon});
}

void InGamePanel_cl::RemoveDivideBox() {
    // The asking window is forgotten even while the movie has not placed the
    // box yet: its later confirm no longer reaches that window.
    m_iDivideKind = -1;
    m_bDivideDragIcon = false;
    if (!GetRootValue() || !m_bDivideBoxOpen) return;
    InvokeRoot("RemoveDivideBox");
    m_bDivideBoxOpen = false;
}

bool InGamePanel_cl::ConfirmDivideBox() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || !m_bDivideBoxOpen) return false;
    VSmartPtr<VScaleformValue> box = root->GetMemberValue("movDivideMessageBox");
    if (!box || !box->IsDisplayObject()) return false;
    box->Invoke("DispatchOkEvent");
    return true;
}

ScaleformListenerResult_t* InGamePanel_cl::OnDivideDlgCall(VOnExternalInterfaceCall* call) {
    int kind = -1, slot = -1;
    if (!call || call->m_iArgCount != 2 || !UIArgIndex(call, 0, kDialogCount, kind) ||
        !UIArgInRange(call, 1, 0, std::numeric_limits<int>::max(), slot))
        return nullptr;
    int index = -1;
    std::int64_t serial = 0;
    if (_DivideTargetOf(kind, slot, index, serial) && serial != 0)
        SetDivideTarget(index, serial);
    else
        SetDivideTarget(-1, 0);
    return nullptr;
}

ScaleformListenerResult_t* InGamePanel_cl::DivideBoxPoint(VOnExternalInterfaceCall* call) {
    // Both coordinates or nothing: a box is not opened at half a position.
    float x = 0.0f, y = 0.0f;
    if (!UIArgFinite(call, 0, x) || !UIArgFinite(call, 1, y)) return nullptr;
    m_fDivideBoxX = x;
    m_fDivideBoxY = y;
    m_bDivideBoxOpen = true;
    return nullptr;
}

void InGamePanel_cl::GetDivideBoxPosition(int& x, int& y) const {
    // Both are finite floats the movie gave; one beyond an int reads as 0.
    const auto truncated = [](float v) { return std::fabs(v) < 2.0e9f ? static_cast<int>(v) : 0; };
    x = truncated(m_fDivideBoxX);
    y = truncated(m_fDivideBoxY);
}

ScaleformListenerResult_t* InGamePanel_cl::onDivideBoxRemove(VOnExternalInterfaceCall*) {
    m_fDivideBoxX = 0.0f;
    m_fDivideBoxY = 0.0f;
    m_bDivideBoxOpen = false;
    m_iDivideKind = -1;
    m_bDivideDragIcon = false;
    return nullptr;
}

ScaleformListenerResult_t* InGamePanel_cl::onClickDivideBoxDragIconOK(VOnExternalInterfaceCall*) {
    m_bDivideBoxOpen = false;
    m_iDivideKind = -1;
    m_bDivideDragIcon = false;
    return nullptr;
}

ScaleformListenerResult_t* InGamePanel_cl::onClickDivideBoxOK(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 2) return nullptr;
    const std::int64_t amount = UIArgInt64(call, 0);
    const int uiIndex = UIArgInt(call, 1);
    // The amount goes to the window that asked for the box and to no other:
    // with no box asked for, a split box (it confirms through its own call)
    // or another window's index, the confirm only removes the box.
    const int owner = m_iDivideKind;
    const bool moneyBox = owner >= 0 && !m_bDivideDragIcon;
    if (moneyBox && uiIndex == owner && uiIndex < kBoxWindowLimit && uiIndex < kDialogCount)
        if (QuillmarchDialogBase_cl* window = m_apDialog[uiIndex]; window && window->IsOpen())
            (void)window->OnDivideBoxOK(amount);
    RemoveDivideBox();
    return nullptr;
}

// ---- The shop quantity box ----------------------------------------------------------

void InGamePanel_cl::OpenShopTradeBox(int type, int itemId, int a, int count, int b, int itemKind, bool fixedCount,
                                      bool c, int d, const wchar_t* text) {
    if (type == kShopSell || fixedCount) count = 1;
    const ShopBoxTexts ids = ShopTexts(type, fixedCount, itemKind, count);
    std::wstring texts[7] = {GetUITextW(ids.title), GetUITextW(ids.body)};
    for (int i = 0; i < 5; ++i) texts[2 + i] = GetUITextW(ids.rest[i]);
    SetTradeBoxText(texts);
    const TB_ITEM* item = itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(itemId)) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    if (!script) return;
    std::wstring name, icon, frame;
    const int grade = item->grade;
    if (GetDialog(kTooltipIndex)) {
        // The grade's text before the name (none for a grade without text).
        if (const TB_UI_STRING* gradeText = GetItemGradeText(*item, CTableManager::FindItemClassify(item->classifyId));
            gradeText && !gradeText->text.empty())
            name = gradeText->text + L" ";
        name += script->markedText;
        icon = *ItemScriptIconName(*script, 0) + L".png";
        frame = UIManager::GetSlotMaskIconPathW(grade);
    }
    // The mode holds only while the box is on screen: a box that did not go
    // out must not swallow Enter.
    if (OpenTradeMessageBox(icon.c_str(), frame.c_str(), script->description.c_str(), name.c_str(), grade, a, count, b, type,
                            itemKind, c, d, text))
        m_iShopBoxMode = type;
}

void InGamePanel_cl::SetTradeBoxText(const std::wstring (&texts)[7]) {
    InvokeRoot("SetTradeBoxText", {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
}

bool InGamePanel_cl::OpenTradeMessageBox(const wchar_t* icon, const wchar_t* frame, const wchar_t* description,
                                         const wchar_t* name, int grade, int a, int count, int b, int type,
                                         int itemKind, bool c, int d, const wchar_t* text) {
    return InvokeRoot("OpenTradeMessageBox",
                      {OrEmpty(icon), OrEmpty(frame), OrEmpty(description), OrEmpty(name), grade,
                       static_cast<double>(a), static_cast<double>(count), static_cast<double>(b),
                       static_cast<double>(type), static_cast<double>(itemKind), c, static_cast<double>(d),
                       OrEmpty(text)});
}

void InGamePanel_cl::CloseTradeMessageBox() {
    m_iShopBoxMode = 0;
    InvokeRoot("CloseTradeMessageBox");
}

void InGamePanel_cl::EnterTradeMessageBox() { InvokeRoot("EnterTradeMessageBox"); }

ScaleformListenerResult_t* InGamePanel_cl::onConfirmTradeMessage(VOnExternalInterfaceCall* call) {
    const int count = UIArgInt(call, 0);
    if (auto* shop = GetDialogAs<ShopDialog_cl>(kShopWindowIndex)) {
        if (m_iShopBoxMode == kShopBuy) shop->SendBuy(count);
        if (m_iShopBoxMode == kShopSell) shop->SendSell(count);
    }
    m_iShopBoxMode = 0;
    return nullptr;
}

ScaleformListenerResult_t* InGamePanel_cl::onCancelTradeMessage(VOnExternalInterfaceCall*) {
    m_iShopBoxMode = 0;
    return nullptr;
}
