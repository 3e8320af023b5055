// The in-game panel's icon protocol: picking an icon up from a slot of a
// window, dropping it on a slot or outside, splitting a stack, the item
// slot of a window, right-click, double-click and hover. Window indexes
// come from the movie: only 0 to 105 name a window; anything else, negative
// values included, is logged and refused.
#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "Network/Records/ItemRecords.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/ServerRadioDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// Window indexes the icon protocol accepts: 0 to 105.
constexpr int kIconWindowLimit = 106;

// The protocol's limit is separate from kDialogCount, so code that indexes m_apDialog checks that
// bound as well.
bool IsIconWindowIndex(int index) { return index >= 0 && index < kIconWindowLimit; }

int IconCursorType() { return UIManager::GetInstance().GetInputHandler().GetCurrentCursor(); }

// Windows the icon protocol treats apart.
constexpr int kInventoryWindow = 0, kEquipmentWindow = 1, kBankWindow = 2, kSkillWindow = 3, kQuickSlotWindow = 4,
              kShopWindow = 5, kChatWindow = 9, kSocketWindow = 27, kMailWriteWindow = 29, kCubeWindow = 52,
              kSealingWindow = 65, kBroochComposeWindow = 68, kSoulStoneWindow = 89;
// Drag codes and highlight codes of the kinds.
constexpr int kDragCodeItem = 1, kDragCodeSkill = 4, kDragCodeSkillSocial = 7, kDragCodeCube = 8;
// These go to DragAbleEff in the same argument as an item's equipSlot, so a value used by both
// would ask the movie for the same highlight.
constexpr int kHighlightSkill = 199, kHighlightCard = 202, kHighlightSocial = 203;
// The key that, held, turns a pick-up in the bank or inventory into a move
// between them.
constexpr int kBankMoveKey = 131;
constexpr int kCardBookWindow = 97;
// Classify type bytes of the disassembly and repair tools.
constexpr int kDisassembleToolKind = 58, kRepairToolKind = 57;

// Slot ranges of the sources.
bool InRange(int v, int first, int last) { return v >= first && v <= last; }

// A drop on these windows that they take makes no drop sound.
bool IsSilentItemTarget(int index) {
    return index == kInventoryWindow || index == kEquipmentWindow || index == kBankWindow || index == kCubeWindow;
}

// The classify row's pick-up and drop sound names.

double Num(int v) { return static_cast<double>(v); }

}  // namespace

// A slot has two numberings. With byMovieIndex the window searches by the movie's index, otherwise
// slot is taken as the window's own number; mixing them up can return another item. An unknown
// window gives null just as a missing one does.
VUserInterfaceItem* InGamePanel_cl::GetSlotItem(int uiIndex, int slot, bool byMovieIndex) const {
    if (!IsIconWindowIndex(uiIndex) || uiIndex >= kDialogCount) return nullptr;
    QuillmarchDialogBase_cl* window = m_apDialog[uiIndex];
    if (!window) return nullptr;
    return byMovieIndex ? window->SearchItemFromScaleformIndex(slot) : window->GetSlotItem(slot);
}

// Works only with cursor type 0, so a right-click in any other cursor type leaves the remembered
// window and slot as they were.
ScaleformListenerResult_t* InGamePanel_cl::RClickIcon(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 2 || IconCursorType() != 0 || !UIArgsAreNumbers(call, 2)) return nullptr;
    const int uiIndex = UIArgInt(call, 0);
    const int slot = UIArgInt(call, 1);
    if (!IsIconWindowIndex(uiIndex)) {
        CDebugLog::ShowLog(0, "RClickIcon>> Wrong type.(%d)", uiIndex);
        return nullptr;
    }
    // Stored before the window is called, so its handler can already read them; they are stored
    // even if no such window exists.
    m_iRightClickedWindow = uiIndex;
    m_iRightClickedSlot = slot;
    if (uiIndex < kDialogCount && m_apDialog[uiIndex]) (void)m_apDialog[uiIndex]->OnRClickIcon(slot);
    return nullptr;
}

// Turns the clicked item into a chat link. An open megaphone window takes the link first;
// otherwise it goes to the chat window.
ScaleformListenerResult_t* InGamePanel_cl::onSlotShiftClick(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 2 || !UIArgsAreNumbers(call, 2)) return nullptr;
    const int uiIndex = UIArgInt(call, 0);
    if (uiIndex < 0 || uiIndex > 2) return nullptr;  // the inventory, the equipment, the bank
    const VUserInterfaceItem* item = GetSlotItem(uiIndex, UIArgInt(call, 1), true);
    if (!item) return nullptr;
    const STItemInfo& record = item->GetItemData();
    const std::wstring label = GetItemLinkTextW(record);
    auto* chat = GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
    auto* megaphone = GetDialogAs<ServerRadioDialog_cl>(ServerRadioDialog_cl::kWindowIndex);
    if (megaphone && megaphone->IsOpen()) {
        // The chat registers the link here too, but its input is not activated, since the text
        // goes to the megaphone.
        if (chat) chat->RegisterOwnItemLink(label, record, false);
        megaphone->addLink(label, ChattingDialog_cl::kItemLinkType, record);
        return nullptr;
    }
    if (!chat) return nullptr;
    // The input has to be active before the link is registered for it; an input already active is
    // left alone.
    if (!chat->IsInputActive()) chat->ActivateInput();
    chat->RegisterOwnItemLink(label, record, true);
    return nullptr;
}

ScaleformListenerResult_t* InGamePanel_cl::onDoubleClick(VOnExternalInterfaceCall* call) {
    if (!UIArgsAreNumbers(call, 2)) return nullptr;
    const int uiIndex = UIArgInt(call, 0);
    const int slot = UIArgInt(call, 1);
    if (!IsIconWindowIndex(uiIndex)) {
        CDebugLog::ShowLog(0, "onDoubleClick>> Wrong type.(%d)", uiIndex);
        return nullptr;
    }
    QuillmarchDialogBase_cl* window = uiIndex < kDialogCount ? m_apDialog[uiIndex] : nullptr;
    // These two windows are answered before the item lookup, because the quick slots also hold
    // skills, cards and socials and the card book holds cards. For the other windows a slot
    // without an item or classify row ends the call.
    if (uiIndex == kCardBookWindow || uiIndex == kQuickSlotWindow) {
        if (window) (void)window->OnDoubleClickIcon(slot);
        return nullptr;
    }
    VUserInterfaceItem* item = GetSlotItem(uiIndex, slot, true);
    const TB_ITEM_CLASSIFY* classify = item ? item->GetClassifyRow() : nullptr;
    if (!classify) return nullptr;
    // The tools are remembered in every cursor type.
    const unsigned position = ItemSlotKey::Of(item->GetContainerKind(), item->GetOwnerIndex());
    if (classify->itemKind == kDisassembleToolKind) m_uDisassembleToolPos = position;
    if (classify->itemKind == kRepairToolKind) m_uRepairToolPos = position;
    const int cursor = IconCursorType();
    // Only cursor types 0 and 14 reach the window; the tool positions above are already stored by
    // then.
    if (cursor != 0 && cursor != 14) return nullptr;
    // A faded item has been picked up, so the pick-up is undone in the movie and on the widget
    // before the window acts. The drag record stays active, but IsDragging and OnMoveIconAt also
    // test the faded flag, so a drop that follows moves nothing.
    if (item->GetItemFlags() & VUserInterfaceItem::kItemFaded) {
        _InvokeIcons("OnSelectSlot", {false, Num(uiIndex), Num(slot), 0.0});
        _InvokeIcons("ClearDragAbleEff", {});
        item->SetItemFlag(VUserInterfaceItem::kItemFaded, false);
    }
    if (window) (void)window->OnDoubleClickIcon(slot);
    return nullptr;
}

ScaleformListenerResult_t* InGamePanel_cl::onOverSlot(VOnExternalInterfaceCall* call) {
    if (!UIArgsAreNumbers(call, 2)) return nullptr;
    const int uiIndex = UIArgInt(call, 0);
    const int slot = UIArgInt(call, 1);
    if (!IsIconWindowIndex(uiIndex)) {
        CDebugLog::ShowLog(0, "onOverSlot>> Wrong type.(%d)", uiIndex);
        return nullptr;
    }
    if (uiIndex < kDialogCount && m_apDialog[uiIndex]) (void)m_apDialog[uiIndex]->OnOverSlot(slot);
    // Only inventory slots switch the cursor on entering; onOutSlot switches it back for whatever
    // window is left.
    if (uiIndex == kInventoryWindow) SwitchCursorOnSlot(uiIndex, slot, true);
    return nullptr;
}

ScaleformListenerResult_t* InGamePanel_cl::onOutSlot(VOnExternalInterfaceCall* call) {
    if (!UIArgsAreNumbers(call, 2)) return nullptr;
    const int uiIndex = UIArgInt(call, 0);
    const int slot = UIArgInt(call, 1);
    if (!IsIconWindowIndex(uiIndex)) {
        CDebugLog::ShowLog(0, "onOutSlot>> Wrong type.(%d)", uiIndex);
        return nullptr;
    }
    // Leaving runs in the reverse order of entering: first the cursor, then the window.
    SwitchCursorOnSlot(uiIndex, slot, false);
    if (uiIndex < kDialogCount && m_apDialog[uiIndex]) (void)m_apDialog[uiIndex]->OnOutSlot(slot);
    return nullptr;
}

// ---- The drag state ----------------------------------------------------------------

QuillmarchDialogBase_cl* InGamePanel_cl::_IconWindow(int uiIndex) const {
    // Returns null for an index outside the protocol, one past the dialog array or a window not
    // created, so callers need a single null check.
    return IsIconWindowIndex(uiIndex) && uiIndex < kDialogCount ? m_apDialog[uiIndex] : nullptr;
}

void InGamePanel_cl::_InvokeIcons(const char* function, std::initializer_list<Scaleform::GFx::Value> args) const {
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue()) icons->Invoke(function, args);
}

// There is one record per kind, and a new drag overwrites the old one of its kind. The record
// holds no widget pointer, only where the widget was and the key that identifies its content, so
// it cannot dangle when the window rebuilds its slots.
void InGamePanel_cl::BeginIconDrag(eIconDragKind kind, int window, int slot, std::int64_t key) {
    m_IconDrags[kind] = IconDrag{true, window, slot, key};
}

namespace {
// Looks the widget up afresh and accepts it only if it still has the remembered key. If skill 300
// was picked up from slot 5 and slot 5 now holds skill 301, the result is null.
template <class Widget, class Lookup, class KeyOf>
Widget* FindDragged(const InGamePanel_cl::IconDrag& drag, QuillmarchDialogBase_cl* window, Lookup lookup, KeyOf key) {
    if (!drag.active || !window) return nullptr;
    Widget* widget = lookup(*window, drag.slot);
    return widget && static_cast<std::int64_t>(key(*widget)) == drag.key ? widget : nullptr;
}
}  // namespace

// Besides finding the item, this ends a drag whose slot no longer holds the same serial.
// HasItemData is asked first so that an empty widget is not compared by serial.
VUserInterfaceItem* InGamePanel_cl::_DraggedItem() {
    IconDrag& drag = m_IconDrags[eIconDrag_Item];
    VUserInterfaceItem* widget = drag.active ? GetSlotItem(drag.window, drag.slot, true) : nullptr;
    if (widget && widget->HasItemData() && widget->GetItemData().serial == drag.key) return widget;
    drag.active = false;
    return nullptr;
}

// As with items, a failed lookup also ends the drag, so a null result means that no skill drag is
// active any more. The card, social and cube versions below follow the same rule with their own
// keys.
VUserInterfaceSkill* InGamePanel_cl::_DraggedSkill() {
    IconDrag& drag = m_IconDrags[eIconDrag_Skill];
    VUserInterfaceSkill* w = FindDragged<VUserInterfaceSkill>(
        drag, _IconWindow(drag.window), [](QuillmarchDialogBase_cl& d, int s) { return d.GetSlotSkill(s); },
        [](const VUserInterfaceSkill& x) { return x.GetSkillId(); });
    if (!w) drag.active = false;
    return w;
}

VUserInterfaceCard* InGamePanel_cl::_DraggedCard() {
    IconDrag& drag = m_IconDrags[eIconDrag_Card];
    VUserInterfaceCard* w = FindDragged<VUserInterfaceCard>(
        drag, _IconWindow(drag.window), [](QuillmarchDialogBase_cl& d, int s) { return d.GetSlotCard(s); },
        [](const VUserInterfaceCard& x) { return x.GetCardItemId(); });
    if (!w) drag.active = false;
    return w;
}

VUserInterfaceSocial* InGamePanel_cl::_DraggedSocial() {
    IconDrag& drag = m_IconDrags[eIconDrag_Social];
    VUserInterfaceSocial* w = FindDragged<VUserInterfaceSocial>(
        drag, _IconWindow(drag.window), [](QuillmarchDialogBase_cl& d, int s) { return d.GetSlotSocial(s); },
        [](const VUserInterfaceSocial& x) { return x.GetGestureId(); });
    if (!w) drag.active = false;
    return w;
}

VUserInterfaceCubeEquip* InGamePanel_cl::_DraggedCube() {
    IconDrag& drag = m_IconDrags[eIconDrag_Cube];
    VUserInterfaceCubeEquip* w = FindDragged<VUserInterfaceCubeEquip>(
        drag, _IconWindow(drag.window), [](QuillmarchDialogBase_cl& d, int s) { return d.GetSlotCubeEquip(s); },
        [](const VUserInterfaceCubeEquip& x) { return x.GetItemId(); });
    if (!w) drag.active = false;
    return w;
}

// An active item drag decides the answer alone, even when allKinds is set: its item must still be
// in the slot and be faded. Being const, this does not end a stale drag as _DraggedItem does. The
// cube kind is not asked.
bool InGamePanel_cl::IsDragging(bool allKinds) const {
    const IconDrag& item = m_IconDrags[eIconDrag_Item];
    if (item.active) {
        const VUserInterfaceItem* widget = GetSlotItem(item.window, item.slot, true);
        return widget && widget->GetItemData().serial == item.key &&
               (widget->GetItemFlags() & VUserInterfaceItem::kItemFaded) != 0;
    }
    return allKinds && (m_IconDrags[eIconDrag_Skill].active || m_IconDrags[eIconDrag_Card].active ||
                        m_IconDrags[eIconDrag_Social].active);
}

// With allKinds false only an item drag is ended, and without one the movie hears nothing. With
// allKinds true the skill, card and social records are dropped as well.
void InGamePanel_cl::ClearDragIcon(bool allKinds) {
    if (m_IconDrags[eIconDrag_Item].active) {
        if (VUserInterfaceItem* widget = _DraggedItem()) widget->SetItemFlag(VUserInterfaceItem::kItemFaded, false);
        m_IconDrags[eIconDrag_Item].active = false;
        // Sent here only when the function is about to return; with allKinds the call further down
        // sends it, so the movie gets it once.
        if (!allKinds) _InvokeIcons("SetClearIcon", {});
    }
    if (!allKinds) return;
    _InvokeIcons("SetClearIcon", {});
    for (eIconDragKind kind : {eIconDrag_Skill, eIconDrag_Card, eIconDrag_Social}) m_IconDrags[kind].active = false;
}

// Phase 1 is the pick-up and phase 2 the drop. Cards are passed with the item code but no classify
// row, so they make no sound here; their own sounds are played by the callers.
void InGamePanel_cl::PlayIconSound(int dragCode, int phase, const TB_ITEM_CLASSIFY* classify) {
    if (phase != 1 && phase != 2) return;
    if (dragCode == kDragCodeItem && classify) {
        const std::wstring& name = phase == 1 ? classify->pickUpSound : classify->dropSound;
        if (!name.empty()) CUISoundManager::PlayItemSound(UIManager::WideToString(name.c_str()).c_str(), 0);
    } else if (dragCode == kDragCodeSkill) {
        CUISoundManager::PlayInSound(phase == 1 ? "Slot_SkillEject" : "Slot_SkillStock", 0);
    }
}

// ---- Pick-up -----------------------------------------------------------------------

ScaleformListenerResult_t* InGamePanel_cl::DragIcon(VOnExternalInterfaceCall* call) {
    if (call && call->m_iArgCount >= 2 && UIArgsAreNumbers(call, 2)) OnDragIconAt(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

void InGamePanel_cl::OnDragIconAt(int uiIndex, int slot) {
    if (uiIndex == kSealingWindow || uiIndex == kBroochComposeWindow || !IsIconWindowIndex(uiIndex)) return;
    // No pick-up starts until the inventory, chat and shop windows all exist.
    if (!GetDialogAs<InventoryDialog_cl>(kInventoryWindow) || !GetDialogAs<ChattingDialog_cl>(kChatWindow) ||
        !GetDialogAs<ShopDialog_cl>(kShopWindow))
        return;
    const int cursor = IconCursorType();
    // In these cursor types a press on a slot is a click for the current mode and not a drag.
    // Types 0, 13 and 14 go on to the pick-up, so type 14 can drag while type 15 cannot.
    if ((cursor >= 1 && cursor <= 12) || cursor == 15 || cursor == 16) {
        _CursorModeClick(uiIndex, slot, cursor);
        return;
    }
    QuillmarchDialogBase_cl* source = _IconWindow(uiIndex);
    int highlight = 1;
    // Code 0 means that no drag has begun. A skill tab or quick slot outside the ranges below
    // keeps it at 0, so no sound plays, yet the movie and the window are still told of the press.
    int code = 0;
    const TB_ITEM_CLASSIFY* classify = nullptr;
    if (uiIndex == kSkillWindow) {
        auto* skills = dynamic_cast<SkillDialog_cl*>(source);
        // A failed cast gives tab 0, which matches no branch, so skills is never null where it is
        // used below.
        const int tab = skills ? skills->GetCurrentTab() : 0;
        if ((tab == 1 || tab == 2) && slot < 40) {
            VUserInterfaceSkill* skill = skills->GetSlotSkill(slot);
            if (!skill) return;
            BeginIconDrag(eIconDrag_Skill, uiIndex, slot, skill->GetSkillId());
            skills->CheckDragSkill();
            highlight = kHighlightSkill;
            code = kDragCodeSkill;
            CUISoundManager::PlayActSound("SkillDrag_Start", 4);
        } else if (tab == 3 && slot >= 0 && slot < 120) {
            VUserInterfaceSocial* social = skills->GetSlotSocial(slot);
            if (!social || !social->GetGestureRow()) return;
            BeginIconDrag(eIconDrag_Social, uiIndex, slot, social->GetGestureId());
            highlight = kHighlightSocial;
            code = kDragCodeSkillSocial;
        }
    } else if (uiIndex == kCardBookWindow) {
        // A listed card of the open book's card list, outside the liberate
        // mode; where equipping is refused the deck entries show disabled.
        auto* book = dynamic_cast<AkashicRecordBookDialog_cl*>(source);
        if (!book || !book->IsOpen() || book->GetTab() != AkashicRecordBookDialog_cl::kTabCardList ||
            book->IsLiberateMode() || slot < 0 || slot >= AkashicRecordBookDialog_cl::kStoreSize)
            return;
        VUserInterfaceCard* card = book->GetCardAtListPosition(slot);
        if (!card) return;
        BeginIconDrag(eIconDrag_Card, uiIndex, slot, card->GetCardItemId());
        highlight = kHighlightCard;
        code = kDragCodeItem;
        CUISoundManager::PlayActSound("AkashicDrag_Start", 4);
        // The counterpart is in OnMoveIconAt, which enables the entries again when a card drag
        // ends.
        if (AkashicRecordBookDialog_cl::IsEquipRestricted()) book->SetDeckSlotsEnabled(false);
    } else if (uiIndex == kQuickSlotWindow && source) {
        // The quick slot window mixes kinds by slot number: 0 to 23 are skills, 26 to 30 cards and
        // 31 to 36 socials. Slots 24 and 25 begin no drag.
        if (InRange(slot, 0, 23)) {
            VUserInterfaceSkill* skill = source->GetSlotSkill(slot);
            if (!skill) return;
            BeginIconDrag(eIconDrag_Skill, uiIndex, slot, skill->GetSkillId());
            highlight = kHighlightSkill;
            code = kDragCodeSkill;
        } else if (InRange(slot, 26, 30)) {
            VUserInterfaceCard* card = source->GetSlotCard(slot);
            if (!card) return;
            BeginIconDrag(eIconDrag_Card, uiIndex, slot, card->GetCardItemId());
            highlight = kHighlightCard;
            code = kDragCodeItem;
        } else if (InRange(slot, 31, 36)) {
            VUserInterfaceSocial* social = source->GetSlotSocial(slot);
            if (!social) return;
            BeginIconDrag(eIconDrag_Social, uiIndex, slot, social->GetGestureId());
            highlight = kHighlightSocial;
            code = kDragCodeItem;
        }
    } else if (uiIndex == kCubeWindow && InRange(slot, 150, 156)) {
        // Only slots 150 to 156 of this window hold cube equipment; its other slots fall through
        // to the item branch.
        VUserInterfaceCubeEquip* cube = source ? source->GetSlotCubeEquip(slot) : nullptr;
        if (!cube) return;
        BeginIconDrag(eIconDrag_Cube, uiIndex, slot, cube->GetItemId());
        highlight = kHighlightSocial;
        code = kDragCodeCube;
    } else if (uiIndex == kSoulStoneWindow) {
        // Returns before the calls at the end, so neither the movie nor the window hears of a
        // press here.
        return;
    } else if (uiIndex != kCubeWindow || !InRange(slot, 150, 156)) {
        // With the bank open and the key held, the window's double-click handler does the move.
        // The return comes before any item is faded, so no drag is left to clean up.
        QuillmarchDialogBase_cl* bank = _IconWindow(kBankWindow);
        if ((uiIndex == kInventoryWindow || uiIndex == kBankWindow) && source && bank && bank->IsOpen() &&
            g_pKeyboardBuffer && g_pKeyboardBuffer->IsKeyHeld(kBankMoveKey)) {
            (void)source->OnDoubleClickIcon(slot);
            return;
        }
        // These two windows are told before the item is looked up, so they hear of presses on
        // empty slots too. After a successful pick-up OnDragIcon is called again at the end, so
        // their handlers must cope with two calls.
        if ((uiIndex == kSocketWindow || uiIndex == kMailWriteWindow) && source) (void)source->OnDragIcon(slot);
        VUserInterfaceItem* item = GetSlotItem(uiIndex, slot, true);
        if (!item) return;
        if (!item->HasItemData() || item->IsFull()) return;
        // The faded flag and the record below belong together: a drop moves the item only while
        // both hold.
        item->SetItemFlag(VUserInterfaceItem::kItemFaded, true);
        BeginIconDrag(eIconDrag_Item, uiIndex, slot, item->GetItemData().serial);
        classify = item->GetClassifyRow();
        // An item lights the targets of its equip slot; without a classify row 0 is sent.
        highlight = classify ? classify->equipSlot : 0;
        code = kDragCodeItem;
    }
    if (code != 0) PlayIconSound(code, 1, classify);
    _InvokeIcons("OnSelectSlot", {true, Num(uiIndex), Num(slot), 0.0});
    _InvokeIcons("DragAbleEff", {Num(highlight)});
    // Called last, when the drag record is written, so the window can already ask about the drag.
    if (source) (void)source->OnDragIcon(slot);
}

// ---- Drop ----------------------------------------------------------------------------

ScaleformListenerResult_t* InGamePanel_cl::MoveIcon(VOnExternalInterfaceCall* call) {
    if (call && call->m_iArgCount >= 4 && UIArgsAreNumbers(call, 4))
        OnMoveIconAt(UIArgInt(call, 0), UIArgInt(call, 1), UIArgInt(call, 2), UIArgInt(call, 3));
    return nullptr;
}

// The first active kind decides, in the order skill, card, social, cube, item. A drop whose source
// does not match that kind's record is ignored and leaves the drag running. A missing target still
// ends the drag, only without a move.
void InGamePanel_cl::OnMoveIconAt(int srcIndex, int srcSlot, int dstIndex, int dstSlot) {
    const auto owns = [&](eIconDragKind kind) {
        const IconDrag& d = m_IconDrags[kind];
        return d.window == srcIndex && d.slot == srcSlot;
    };
    QuillmarchDialogBase_cl* target = _IconWindow(dstIndex);
    if (m_IconDrags[eIconDrag_Skill].active) {
        if (!owns(eIconDrag_Skill)) return;
        VUserInterfaceSkill* skill = _DraggedSkill();
        // The target is called while the record is still active, so it can query the drag; the
        // record is cleared afterwards whether or not the target took the skill.
        if (skill && target) (void)target->OnMoveSkillIcon(skill, dstSlot);
        m_IconDrags[eIconDrag_Skill].active = false;
        CUISoundManager::PlayActSound("SkillDrag_End", 4);
        PlayIconSound(kDragCodeSkill, 2, nullptr);
    } else if (m_IconDrags[eIconDrag_Card].active) {
        if (!owns(eIconDrag_Card)) return;
        VUserInterfaceCard* card = _DraggedCard();
        if (card && target) (void)target->OnMoveAkashicIcon(card, dstSlot);
        m_IconDrags[eIconDrag_Card].active = false;
        CUISoundManager::PlayActSound("AkashicDrag_End", 4);
        // Looks the book up by its own index because the card may have been dragged from a quick
        // slot.
        if (auto* book = GetDialogAs<AkashicRecordBookDialog_cl>(kCardBookWindow);
            book && AkashicRecordBookDialog_cl::IsEquipRestricted())
            book->SetDeckSlotsEnabled(true);
    } else if (m_IconDrags[eIconDrag_Social].active) {
        if (!owns(eIconDrag_Social)) return;
        VUserInterfaceSocial* social = _DraggedSocial();
        if (social && target) (void)target->OnMoveSocialIcon(social, dstSlot);
        m_IconDrags[eIconDrag_Social].active = false;
    } else if (m_IconDrags[eIconDrag_Cube].active) {
        if (!owns(eIconDrag_Cube)) return;
        VUserInterfaceCubeEquip* cube = _DraggedCube();
        if (cube && target) (void)target->OnMoveCubeEquipIcon(cube, dstSlot);
        m_IconDrags[eIconDrag_Cube].active = false;
    } else if (m_IconDrags[eIconDrag_Item].active) {
        // Only the window is compared, not the slot; _DraggedItem then checks by serial that the
        // recorded slot still holds the item.
        if (m_IconDrags[eIconDrag_Item].window != srcIndex) return;
        VUserInterfaceItem* item = _DraggedItem();
        if (!item) {
            _InvokeIcons("SetClearIcon", {});  // the slot lost its item: the drag ends with no action
        } else if (item->GetItemFlags() & VUserInterfaceItem::kItemFaded) {
            if (target) {
                const bool taken = target->OnMoveItemIcon(item, dstSlot);
                // A refused drop always asks for the sound. A drop that is taken is silent on the
                // inventory, equipment, bank and cube windows, but one on window 29 plays the
                // item's drop sound.
                if (!taken || !IsSilentItemTarget(dstIndex)) PlayIconSound(kDragCodeItem, 2, item->GetClassifyRow());
            }
            // Looks the item up again by serial, so if the move emptied the slot only the record
            // and the movie's icon are cleared.
            ClearDragIcon(false);
        }
    } else {
        return;
    }
    // Reached by any handled drop, so the target highlights go out even if nothing was moved.
    _InvokeIcons("ClearDragAbleEff", {});
}

ScaleformListenerResult_t* InGamePanel_cl::DeleteIcon(VOnExternalInterfaceCall* call) {
    if (call && call->m_iArgCount >= 2 && UIArgsAreNumbers(call, 2)) OnDeleteIconAt(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

// Icons of the bank cannot be thrown out this way, and a drag from there is left as it is.
void InGamePanel_cl::OnDeleteIconAt(int uiIndex, int slot) {
    if (uiIndex == kBankWindow) return;
    QuillmarchDialogBase_cl* window = _IconWindow(uiIndex);
    if (!window) return;
    VUserInterfaceItem* dragged = m_IconDrags[eIconDrag_Item].active ? _DraggedItem() : nullptr;
    // For the inventory the dragged item decides, not the slot argument: its owner index is passed
    // with 1. In the other cases the movie's slot number is passed with 0, so the handler must
    // read the first argument according to the second.
    if (uiIndex == kInventoryWindow && dragged)
        (void)window->OnDeleteIcon(dragged->GetOwnerIndex(), 1);
    else
        (void)window->OnDeleteIcon(slot, 0);
    // Only a drag that began at this very window and slot is ended, and only after the window's
    // handler has run.
    const auto matches = [&](eIconDragKind kind) {
        const IconDrag& d = m_IconDrags[kind];
        return d.active && d.window == uiIndex && d.slot == slot;
    };
    if (matches(eIconDrag_Skill)) {
        m_IconDrags[eIconDrag_Skill].active = false;
    } else if (matches(eIconDrag_Card)) {
        m_IconDrags[eIconDrag_Card].active = false;
    } else if (matches(eIconDrag_Item)) {
        // An item also has to lose its faded look and its icon in the movie; for the other kinds
        // dropping the record is enough.
        ClearDragIcon(false);
    } else if (matches(eIconDrag_Social)) {
        m_IconDrags[eIconDrag_Social].active = false;
    } else if (matches(eIconDrag_Cube)) {
        m_IconDrags[eIconDrag_Cube].active = false;
    }
}

ScaleformListenerResult_t* InGamePanel_cl::DivideIcon(VOnExternalInterfaceCall* call) {
    if (call && call->m_iArgCount >= 5 && UIArgsAreNumbers(call, 5))
        OnDivideIconAt(UIArgInt(call, 0), UIArgInt(call, 1), UIArgInt(call, 2), UIArgInt(call, 3),
                       UIArgInt(call, 4));
    return nullptr;
}

// Splits the stack remembered in m_i64DivideTargetSerial; the target window carries out the split
// with a and b as they came from the movie.
void InGamePanel_cl::OnDivideIconAt(int srcIndex, int srcSlot, int dstIndex, int a, int b) {
    int slot = srcSlot;
    // A remembered slot replaces the movie's for one call, and -1 means that none is set. It is
    // reset before any check, so a split that fails uses it up too: with 12 stored and srcSlot 3,
    // this call uses 12 and the next one its own srcSlot.
    if (m_iDivideTargetIndex != -1) {
        slot = m_iDivideTargetIndex;
        m_iDivideTargetIndex = -1;
    }
    // This slot is in the window's own numbering, unlike the slots of the drag methods, hence
    // false.
    VUserInterfaceItem* item = GetSlotItem(srcIndex, slot, false);
    // The serial must still match, so a stack that was moved or replaced in the meantime is not
    // split.
    if (!item || item->GetItemData().serial != m_i64DivideTargetSerial) return;
    if (QuillmarchDialogBase_cl* target = _IconWindow(dstIndex)) (void)target->OnDivideIcon(item, a, b);
}
