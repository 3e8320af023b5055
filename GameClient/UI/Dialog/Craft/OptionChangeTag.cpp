// The option change window's tag change tab: a target (slot 2), a tag
// material (slot 3) and up to ten extra materials (slots 4 to 13) raising
// the chance; the tag texts, the chance and the costs, the confirmation,
// the request at the effect's end and the answer.
#include <algorithm>
#include <cstdio>

#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "GameObject/Npc/CNpc.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_TITLE.h"
#include "Table/Rows/TB_ITEM_TITLE_CHANGE.h"
#include "Table/Rows/TB_ITEM_TITLE_GROUP.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace OptionChangeTag {

// A slot number below this one names no particular slot, and _PlaceOnTagTab then picks the slot
// from the current step.
constexpr int kTargetSlot = 2;
constexpr int kConfirmBox = 65015;
constexpr int kSameTagBox = 65016;
constexpr std::uint32_t kRandomMaterialText = 65014;
constexpr int kTargetItemType = 2;
constexpr int kTargetBag = 2;
// The same numbers serve as a material's useKind and as the result of _TagTargetKind, so
// CheckTagMaterial can compare the two directly.
constexpr int kWeaponKind = 18, kArmourKind = 19, kOtherKind = 24;
constexpr int kAnyMaterialState = 22;
// The limit counts characters without the terminator; the buffer in OptionLine is one longer.
constexpr int kLineLength = 127;

const TB_ITEM* RowOf(const STItemInfo& item) {
    return item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
}
bool IsTagKind(int kind) { return kind == kWeaponKind || kind == kArmourKind || kind == kOtherKind; }
// A tag material: its kind (18, 19 or 24) and the title it gives.
bool IsTagMaterial(const TB_ITEM* row) {
    return row && IsTagKind(row->useKind) && row->useValue > 0;
}

const TB_ITEM_TITLE_CHANGE* ChangeRowOf(const TB_ITEM* material) {
    // The rule with its chance and costs is chosen by the material's grade; the target plays no
    // part in it.
    return material ? CTableManager::FindItemTitleChange(material->grade) : nullptr;
}

// The tag a fixed material gives: the first tag of its first group.
std::uint32_t FixedTag(const TB_ITEM_TITLE& title) {
    // Only the first group and its first tag are read. The result is 0 when the group row is
    // missing, and callers take 0 as no tag.
    const TB_ITEM_TITLE_GROUP* group = CTableManager::FindItemTitleGroup(title.groupIds[0]);
    return group ? group->tagIds[0] : 0;
}

std::wstring OptionLine(std::uint32_t id, int value) {
    const TB_OPTION_STRING* row = FindOptionStringRow(id);
    const std::wstring name = row ? GetUITextW(row->nameTextId) : std::wstring();
    // A missing row also ends up with an empty name, so this return protects the use of row->kind
    // below.
    if (name.empty()) return {};
    // From id 1000 on, the name is a pattern into which the value is put. Below that, the value is
    // appended after the name.
    if (id >= 1000) {
        const std::wstring number = std::to_wstring(value);
        return FormatTextW(name, {number.c_str()}).substr(0, kLineLength);
    }
    wchar_t line[kLineLength + 1] = {};
    // A value of 0 shows the name alone. Kind 1 adds a percent sign: a name \"Attack\" with 5
    // becomes \"Attack +5%\". For negative values the number brings its own minus, so only the
    // positive format has a written sign.
    if (value == 0)
        std::swprintf(line, kLineLength + 1, L"%ls", name.c_str());
    else if (row->kind == 1)
        std::swprintf(line, kLineLength + 1, value < 0 ? L"%ls %d%%" : L"%ls +%d%%", name.c_str(), value);
    else
        std::swprintf(line, kLineLength + 1, value < 0 ? L"%ls %d" : L"%ls +%d", name.c_str(), value);
    return line;
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// A shown copy of a material: only its item id and serial.
STItemInfo Bare(const STItemInfo& item) {
    // The serial has to be kept because ClearExtraMaterials uses it to find the stack whose use
    // count it gives back.
    STItemInfo bare;
    bare.itemId = item.itemId;
    bare.serial = item.serial;
    return bare;
}

}  // namespace OptionChangeTag

// ---- Texts --------------------------------------------------------------------------

std::pair<std::wstring, std::wstring> RandomOptionChangeDlg_cl::BuildTagText(std::uint32_t tagId) {
    // Tag 0 and an unknown tag both give two empty texts, which ShowTagTarget takes as an item
    // without a tag.
    const TB_ITEM_TITLE_VALUE* row = tagId ? CTableManager::FindItemTitleValue(tagId) : nullptr;
    if (!row) return {};
    std::wstring lines;
    for (int i = 0; i < kItemTitleOptions; ++i) {
        const std::uint32_t id = row->optionKinds[i];
        if (id == 0) continue;
        const std::wstring line = OptionChangeTag::OptionLine(id, row->optionValues[i]);
        if (line.empty()) continue;
        // The break goes in front of every line but the first, so skipped options leave no blank
        // lines.
        if (!lines.empty()) lines += L"\n";
        lines += line;
    }
    return {GetItemTitleTextW(tagId), lines};
}

// ---- Rules --------------------------------------------------------------------------

int RandomOptionChangeDlg_cl::_TagTargetKind() const {
    const TB_ITEM* row = _StackRow(m_nTagTargetSerial);
    // A target that is gone gives 0, which equals none of the three material kinds. Attack is
    // tested before defence, so an item with both counts as a weapon.
    if (!row) return 0;
    if (row->attackMax != 0) return OptionChangeTag::kWeaponKind;
    if (row->defenceMax != 0) return OptionChangeTag::kArmourKind;
    return OptionChangeTag::kOtherKind;
}

bool RandomOptionChangeDlg_cl::IsRandomTagMaterial(const TB_ITEM* material) const {
    const TB_ITEM_TITLE* title =
        material ? CTableManager::FindItemTitle(material->useValue) : nullptr;
    if (!title) return false;
    // Group 0 is the one a fixed material takes its tag from. Any further group, at index 1 to 9,
    // makes the outcome open and the material random.
    for (int i = 1; i < 10; ++i)
        if (title->groupIds[i] != 0) return true;
    return false;
}

int RandomOptionChangeDlg_cl::CheckTagMaterial(const TB_ITEM* material) const {
    // The result is 0 when the material may be placed, 1 when it doesn't fit or no target is
    // chosen, and 2 when it would give the tag the target already has.
    if (!OptionChangeTag::IsTagMaterial(material) || m_nTagTargetSerial == 0) return 1;
    VUserInterfaceItem* target = _Stack(m_nTagTargetSerial);
    if (!target || !OptionChangeTag::RowOf(target->GetItemData())) return 0;
    if (material->useKind != _TagTargetKind()) return 1;
    // A random material has no single outcome to compare with the present tag, so it passes before
    // the same-tag test.
    if (IsRandomTagMaterial(material)) return 0;
    const TB_ITEM_TITLE* title = CTableManager::FindItemTitle(material->useValue);
    const std::uint32_t tag = title ? OptionChangeTag::FixedTag(*title) : 0;
    return tag != 0 && tag == target->GetItemData().valueC ? 2 : 0;
}

float RandomOptionChangeDlg_cl::GetExtraMaterialPoints() const {
    float points = 0.0f;
    for (std::int64_t serial : m_nExtraSerials) {
        // The list is packed from the front, so the first 0 ends it. Code that removes an entry
        // must close the gap, or later extras would stop counting.
        if (serial == 0) break;
        if (const TB_ITEM* row = _StackRow(serial)) {
            const float g = row->grade;
            // Points rise steeply with the grade: grade 3 gives 27 x 2 = 54, grade 4 gives 64 x
            // 2.5 = 160 and grade 5 gives 125 x 3 = 375.
            points += g * g * g * (g / 2.0f + 0.5f);
        }
    }
    return points;
}

int RandomOptionChangeDlg_cl::GetExtraMaterialCount() const {
    int count = 0;
    while (count < kMaxExtras && m_nExtraSerials[count] != 0) ++count;
    return count;
}

float RandomOptionChangeDlg_cl::GetTagChangeProbability() const {
    const TB_ITEM_TITLE_CHANGE* rule = OptionChangeTag::ChangeRowOf(_StackRow(m_nTagMaterialSerial));
    if (!rule) return 0.0f;
    // A divisor of 0 would divide by zero: the extras then add nothing.
    const float extra = rule->divisor > 0
                            ? GetExtraMaterialPoints() / static_cast<float>(rule->divisor) * 10000.0f
                            : 0.0f;
    // The base chance is in hundredths of a percent and the result in percent. A base of 500, a
    // divisor of 1000 and one grade 3 extra give (500 + 540) / 100 = 10.4. The cap at 100 is also
    // what _PlaceOnTagTab tests before it takes another extra.
    return std::min((static_cast<float>(rule->baseChance) + extra) / 100.0f, 100.0f);
}

void RandomOptionChangeDlg_cl::RefreshTagChangeCost() {
    InventoryDialog_cl* inventory = _Inventory();
    const TB_ITEM_TITLE_CHANGE* rule = OptionChangeTag::ChangeRowOf(_StackRow(m_nTagMaterialSerial));
    // These starting values are what the movie receives when the target, the material, the rule or
    // the inventory is missing: zeros and a disabled button.
    int chance = 0, count = 0;
    std::uint32_t money = 0, ether = 0;
    bool enoughMoney = false, enoughEther = false, enabled = false;
    if (m_nTagTargetSerial != 0 && m_nTagMaterialSerial != 0 && inventory && rule) {
        // The fraction is cut off for display, so 10.4 is shown as 10.
        chance = static_cast<int>(GetTagChangeProbability());
        count = GetExtraMaterialCount();
        money = rule->moneyCost;
        ether = rule->etherCost;
        enoughMoney = inventory->GetMoney() >= static_cast<std::int64_t>(money);
        enoughEther = inventory->GetEther() >= static_cast<std::int64_t>(ether);
        // When both costs are set, both must be covered. When only one is set, it alone decides:
        // 5000 money and 0 ether need only the money. With both at 0 the button stays disabled.
        enabled = money > 0 && ether > 0 ? enoughMoney && enoughEther
                                         : (money > 0 && enoughMoney) || (ether > 0 && enoughEther);
    }
    InvokeRoot("SetItemTagChangeProbability", {chance, count});
    InvokeRoot("SetItemTagChangeCost", {static_cast<double>(money), static_cast<double>(ether), enoughMoney, enoughEther});
    InvokeRoot("SetEnableItemOptionChangeBtn", {enabled});
}

// ---- Showing and clearing ------------------------------------------------------------

void RandomOptionChangeDlg_cl::ShowTagTarget() {
    VUserInterfaceItem* target = _Stack(m_nTagTargetSerial);
    const TB_ITEM* row = target ? OptionChangeTag::RowOf(target->GetItemData()) : nullptr;
    // This is also the way to blank the texts: with the serial at 0 no stack is found and the
    // movie gets empty strings.
    if (!row) {
        InvokeRoot("SetTargetTagInfo", {L"", L"", L""});
        return;
    }
    const STItemInfo item = target->GetItemData();
    m_TagTargetSlot.Init(kWindowIndex, OptionChangeTag::kTargetSlot, 0, item, VUserInterfaceItem::kDefaultContainer, true);
    m_TagTargetSlot.Show(true, 0, 0);
    // The lock is on the inventory's own slot, not on the copy shown here. ClearTagTarget lifts it
    // again, so it has to run before the serial is replaced.
    target->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    const int kind = _TagTargetKind();
    // The slot state follows the target's kind: 23 for a weapon, 24 for armour and 25 for the
    // rest.
    _SetSlotState(kind == OptionChangeTag::kWeaponKind ? 23 : kind == OptionChangeTag::kArmourKind ? 24 : 25);
    if (InventoryDialog_cl* inventory = _Inventory()) {
        inventory->ChangeTab(2);
        inventory->RequestSlotRefresh(false);
    }
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    std::wstring name = script ? script->markedText : std::wstring();
    // The upgrade goes behind the name and the tag in front of it, so a \"Sword\" at upgrade 7
    // with the tag \"Swift\" reads \"Swift Sword +7\".
    if (item.upgrade > 0) name += L" +" + std::to_wstring(item.upgrade);
    const auto [tagName, lines] = BuildTagText(item.valueC);
    if (!tagName.empty()) name = tagName + L" " + name;
    InvokeRoot("SetTargetTagInfo", {name.c_str(), tagName.c_str(), lines.c_str()});
}

void RandomOptionChangeDlg_cl::ShowTagMaterial() {
    VUserInterfaceItem* material = _Stack(m_nTagMaterialSerial);
    const TB_ITEM* row = material ? OptionChangeTag::RowOf(material->GetItemData()) : nullptr;
    if (!OptionChangeTag::IsTagMaterial(row)) {
        InvokeRoot("SetTagItemInfo", {false, L"", L""});
        return;
    }
    m_TagMaterialSlot.Init(kWindowIndex, kTagMaterialSlot, 0, OptionChangeTag::Bare(material->GetItemData()),
                           VUserInterfaceItem::kDefaultContainer, true);
    m_TagMaterialSlot.Show(true, 0, 0);
    // A material is marked by a use count instead of the lock used for the target. Each showing
    // adds one, so ClearTagMaterial must run before the material is shown again or the count would
    // grow.
    material->IncrementUseCount();
    _SetSlotState(OptionChangeTag::kAnyMaterialState);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    const bool random = IsRandomTagMaterial(row);
    std::pair<std::wstring, std::wstring> text;
    // A random material can't name its tag, so a general text with its grade is shown; a fixed one
    // shows the tag it will give.
    if (random) {
        const std::wstring grade = std::to_wstring(row->grade);
        text.second = FormatTextW(GetUITextW(OptionChangeTag::kRandomMaterialText), {grade.c_str()});
    } else {
        const TB_ITEM_TITLE* title = CTableManager::FindItemTitle(row->useValue);
        text = BuildTagText(title ? OptionChangeTag::FixedTag(*title) : 0);
    }
    InvokeRoot("SetTagItemInfo", {random, text.first.c_str(), text.second.c_str()});
}

void RandomOptionChangeDlg_cl::ShowExtraMaterials() {
    int shown = 0;
    for (std::int64_t serial : m_nExtraSerials) {
        if (serial == 0) break;
        VUserInterfaceItem* extra = _Stack(serial);
        if (!extra || !OptionChangeTag::IsTagMaterial(OptionChangeTag::RowOf(extra->GetItemData()))) continue;
        // The index moves on only for extras that are really shown, so the window's slots fill
        // without gaps even when a serial is passed over.
        VUserInterfaceItem& slot = m_ExtraMaterialSlots[shown];
        slot.Init(kWindowIndex, kFirstExtraSlot + shown, 0, OptionChangeTag::Bare(extra->GetItemData()),
                  VUserInterfaceItem::kDefaultContainer, true);
        slot.Show(true, 0, 0);
        // One count is added per shown slot. ClearExtraMaterials takes back one per filled slot,
        // which keeps the two in balance when one serial is listed twice.
        extra->IncrementUseCount();
        ++shown;
    }
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
}

void RandomOptionChangeDlg_cl::ClearTagTarget() {
    if (!m_TagTargetSlot.IsSlotEmpty()) {
        m_TagTargetSlot.Clear();
        m_TagTargetSlot.Show(false, 0, 0);
    }
    // The unlock needs the old serial, so it comes before the reset. It runs even if the shown
    // slot is empty.
    _LockSerial(m_nTagTargetSerial, false);
    m_nTagTargetSerial = 0;
}

void RandomOptionChangeDlg_cl::ClearTagMaterial() {
    if (!m_TagMaterialSlot.IsSlotEmpty()) {
        m_TagMaterialSlot.Clear();
        m_TagMaterialSlot.Show(false, 0, 0);
        // The count is given back only if the slot was filled, matching the one added in
        // ShowTagMaterial, and while the serial is still known.
        if (VUserInterfaceItem* material = _Stack(m_nTagMaterialSerial)) material->DecrementUseCount();
    }
    m_nTagMaterialSerial = 0;
}

void RandomOptionChangeDlg_cl::ClearExtraMaterials() {
    for (int i = 0; i < kMaxExtras; ++i) {
        VUserInterfaceItem& slot = m_ExtraMaterialSlots[i];
        if (slot.IsSlotEmpty()) continue;
        // The serial is read from the shown slot, not from the list, so it must happen before the
        // slot is cleared.
        if (VUserInterfaceItem* extra = _Stack(slot.GetItemData().serial)) extra->DecrementUseCount();
        slot.Clear();
        slot.Show(false, 0, 0);
    }
    ClearExtraMaterialList();
}

// Empties the list of serials alone. Use counts and shown slots are released in
// ClearExtraMaterials, which calls this last.
void RandomOptionChangeDlg_cl::ClearExtraMaterialList() { std::fill(std::begin(m_nExtraSerials), std::end(m_nExtraSerials), 0); }

const VUserInterfaceItem& RandomOptionChangeDlg_cl::GetTagShownSlot(int movieSlot) const {
    if (movieSlot == OptionChangeTag::kTargetSlot) return m_TagTargetSlot;
    if (movieSlot >= kFirstExtraSlot && movieSlot < kFirstExtraSlot + kMaxExtras)
        return m_ExtraMaterialSlots[movieSlot - kFirstExtraSlot];
    // Any number that is neither the target's nor an extra's gets the tag material slot.
    return m_TagMaterialSlot;
}

void RandomOptionChangeDlg_cl::_LeaveTagTab() {
    ClearTagTarget();
    ClearTagMaterial();
    ClearExtraMaterials();
    InvokeRoot("SetTargetTagInfo", {L"", L"", L""});
    InvokeRoot("SetTagItemInfo", {false, L"", L""});
    InvokeRoot("SetItemTagChangeProbability", {0, 0});
    InvokeRoot("SetItemTagChangeCost", {0, 0, false, false});
    // With all serials at 0 by now, this sends zeros once more and also disables the change
    // button.
    RefreshTagChangeCost();
    // At step -1 nothing can be placed: a target needs step 0, a material at least step 1 and an
    // extra exactly step 2.
    m_nTagChangeStep = -1;
}

// ---- Placing ------------------------------------------------------------------------

bool RandomOptionChangeDlg_cl::_PlaceOnTagTab(VUserInterfaceItem* dragged, int movieSlot) {
    namespace T = OptionChangeTag;
    const STItemInfo item = dragged->GetItemData();
    const TB_ITEM* row = T::RowOf(item);
    if (!row || item.serial == 0) return false;
    const bool automatic = movieSlot < T::kTargetSlot;
    // The step tells what is wanted next: 0 the target, 1 the tag material, anything else an
    // extra. A call with slot -1 at step 1 therefore goes to the tag material slot.
    if (automatic) movieSlot = m_nTagChangeStep == 0 ? T::kTargetSlot : m_nTagChangeStep == 1 ? kTagMaterialSlot : kFirstExtraSlot;
    if (movieSlot == T::kTargetSlot) {
        const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(row->classifyId);
        // A target must come from bag 2, have use type 2 and a title value of its own. It is taken
        // only at step 0, so a placed target can't be swapped by dropping another on it.
        if (dragged->GetContainerKind() != T::kTargetBag || !classify ||
            classify->useType != T::kTargetItemType || row->titleValueId == 0 ||
            m_nTagChangeStep != 0)
            return false;
        ClearTagTarget();
        m_nTagTargetSerial = item.serial;
        ShowTagTarget();
        RefreshTagChangeCost();
        m_nTagChangeStep = 1;
        InvokeRoot("SetItemTagChangeStep", {1});
        return true;
    }
    if (movieSlot == kTagMaterialSlot) {
        if (!T::IsTagMaterial(row)) return false;
        if (automatic && m_nTagChangeStep != 1) return false;
        // Without a target there is nothing to check the material against.
        if (m_nTagChangeStep < 1) return false;
        const int check = CheckTagMaterial(row);
        if (check == 2) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
                box->ShowMessageBox(T::kSameTagBox, T::kSameTagBox, nullptr);
            return false;
        }
        if (check != 0) return false;
        // Dropping a new tag material on its slot at step 2 replaces the old one and releases the
        // extras. The step is read here because it is set again below.
        const bool dropsExtras = !automatic && m_nTagChangeStep == 2;
        ClearTagMaterial();
        m_nTagMaterialSerial = item.serial;
        ShowTagMaterial();
        // The extras go before the costs are refreshed, so the chance shown is that of the new
        // material alone.
        if (dropsExtras) ClearExtraMaterials();
        RefreshTagChangeCost();
        m_nTagChangeStep = 2;
        InvokeRoot("SetItemTagChangeStep", {2});
        return true;
    }
    // An extra material.
    const int held = GetExtraMaterialCount();
    // The list is full at kMaxExtras, and the append below would write past its end.
    if (held >= kMaxExtras) return false;
    const std::int64_t extra = static_cast<std::int64_t>(movieSlot) - kFirstExtraSlot;
    if (extra < 0 || extra >= kMaxExtras) return true;
    if (!T::IsTagMaterial(row) || m_nTagChangeStep != 2) return false;
    // At 100 percent a further extra could add nothing, so it is refused and not used up.
    if (GetTagChangeProbability() >= 100.0f) return false;
    // ClearExtraMaterials empties the list along with the slots, so the new list is built in a
    // copy and put back afterwards. Clearing first also returns the use counts that
    // ShowExtraMaterials then adds anew.
    std::int64_t list[kMaxExtras] = {};
    std::copy(std::begin(m_nExtraSerials), std::end(m_nExtraSerials), std::begin(list));
    // The new extra goes to the end whatever slot it was dropped on, which keeps the list packed.
    list[held] = item.serial;
    ClearExtraMaterials();
    std::copy(std::begin(list), std::end(list), std::begin(m_nExtraSerials));
    ShowExtraMaterials();
    RefreshTagChangeCost();
    return true;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onClickRemoveTagMaterial(VOnExternalInterfaceCall* call) {
    // The movie numbers the extra material slots from kFirstExtraSlot.
    int slot = 0;
    if (!UIArgInRange(call, 0, kFirstExtraSlot, kFirstExtraSlot + kMaxExtras - 1, slot)) return nullptr;
    // Movie slot 5 is index 1, so from three extras the second is left out and the third moves up
    // into its place.
    const int index = slot - kFirstExtraSlot;
    std::int64_t kept[kMaxExtras] = {};
    int n = 0;
    // The entry is left out by its index, not its serial, so a serial listed twice loses only one
    // of its entries.
    for (int i = 0; i < kMaxExtras && m_nExtraSerials[i] != 0; ++i)
        if (i != index) kept[n++] = m_nExtraSerials[i];
    ClearExtraMaterials();
    std::copy(std::begin(kept), std::end(kept), std::begin(m_nExtraSerials));
    ShowExtraMaterials();
    RefreshTagChangeCost();
    return nullptr;
}

// ---- The change ----------------------------------------------------------------------

void RandomOptionChangeDlg_cl::_StartTagChange() {
    // The flag blocks further clicks while the effect plays. The request itself goes out in
    // onEndItemTagChangeEffect, when the movie reports the end.
    m_bRequestPending = true;
    _LockCursor(true);
    InvokeRoot("StartItemTagChangeEffect");
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onClickItemTagChangeBtn(VOnExternalInterfaceCall*) {
    if (!_RequestNpc("tag change") || m_bTagChangePending || m_bRequestPending || m_nTagTargetSerial == 0 ||
        m_nTagMaterialSerial == 0)
        return nullptr;
    VUserInterfaceItem* target = _Stack(m_nTagTargetSerial);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // Only a target that already has a tag is asked about, since the change would replace it.
    // Without a tag the effect starts at once.
    if (_Inventory() && target && target->GetItemData().valueC > 0 && box) {
        box->ShowMessageBox(OptionChangeTag::kConfirmBox, OptionChangeTag::kConfirmBox, [this](int button) {
            // The answer comes later, when the window may have been closed, so IsOpen is asked
            // again. The pending flag is set only in _StartTagChange, so a refusal leaves nothing
            // to undo.
            if (button == 0 && IsOpen()) _StartTagChange();
        });
        return nullptr;
    }
    _StartTagChange();
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onEndItemTagChangeEffect(VOnExternalInterfaceCall*) {
    _LockCursor(false);
    const CNpc* npc = _RequestNpc("tag change request");
    VUserInterfaceItem* target = _Stack(m_nTagTargetSerial);
    VUserInterfaceItem* material = _Stack(m_nTagMaterialSerial);
    STTitleChangeRequest request;
    // The window keeps serials, not places, so each stack is looked up again now and its present
    // place is sent.
    bool ready = target && material && npc;
    for (int i = 0; ready && i < kMaxExtras && m_nExtraSerials[i] != 0; ++i) {
        VUserInterfaceItem* extra = _Stack(m_nExtraSerials[i]);
        // One missing extra stops the whole request; it isn't sent with fewer extras than the
        // chance shown was based on.
        if (!extra) {
            ready = false;
            break;
        }
        request.positions.push_back(
            {static_cast<std::uint8_t>(extra->GetContainerKind()), static_cast<std::uint16_t>(extra->GetOwnerIndex())});
    }
    if (!ready) {
        // Nothing goes out: the window is not left busy.
        m_bRequestPending = false;
        return nullptr;
    }
    request.value = npc->GetID();
    request.first = {static_cast<std::uint8_t>(target->GetContainerKind()), static_cast<std::uint16_t>(target->GetOwnerIndex())};
    request.second = {static_cast<std::uint8_t>(material->GetContainerKind()),
                      static_cast<std::uint16_t>(material->GetOwnerIndex())};
    // Both pending flags are now set, and ApplyTagChangeResult clears them when the answer
    // arrives.
    m_bTagChangePending = true;
    OptionChangeTag::Socket().send_eSUB_CMD_ITEM_TITLE_CHANGE(request);
    return nullptr;
}

void RandomOptionChangeDlg_cl::ApplyTagChangeResult(bool success, std::int64_t serial) {
    m_bRequestPending = false;
    m_bTagChangePending = false;
    InventoryDialog_cl* inventory = _Inventory();
    std::pair<std::wstring, std::wstring> text;
    // ClearTagTarget resets the member, so the serial is kept here to show the same target again.
    const std::int64_t target = m_nTagTargetSerial;
    if (success && serial != 0) {
        if (VUserInterfaceItem* slot = inventory ? inventory->FindSlotItemBySerial(serial) : nullptr)
            text = BuildTagText(slot->GetItemData().valueC);
        ClearTagTarget();
        // If the target is no longer in the inventory, the serial becomes 0 and ShowTagTarget
        // blanks its texts.
        m_nTagTargetSerial = _Stack(target) ? target : 0;
        ShowTagTarget();
        ClearTagMaterial();
        // With the serial just reset, this only sends the empty material text to the movie.
        ShowTagMaterial();
        ClearExtraMaterials();
        ShowExtraMaterials();
        RefreshTagChangeCost();
        // The target stays after a success, so the window goes back to step 1 and waits for the
        // next tag material.
        m_nTagChangeStep = 1;
        InvokeRoot("SetItemTagChangeStep", {1});
    } else {
        ClearTagTarget();
        m_nTagTargetSerial = _Stack(target) ? target : 0;
        ShowTagTarget();
        ClearExtraMaterials();
        ShowExtraMaterials();
        RefreshTagChangeCost();
        // After a failure the tag material keeps its place and only the extras are released, so
        // the window stays at step 2 and new extras can be added.
        m_nTagChangeStep = 2;
        InvokeRoot("SetItemTagChangeStep", {2});
        // ShowTagTarget has set the state for choosing a material. As one is still placed, the
        // state used after placing it is set again.
        _SetSlotState(OptionChangeTag::kAnyMaterialState);
    }
    // The tag texts are filled only after a success whose item was found; otherwise both are
    // empty.
    InvokeRoot("ResultItemTagChange", {success, text.first.c_str(), text.second.c_str()});
    if (inventory) inventory->RequestSlotRefresh(false);
}

// ---- Shared -------------------------------------------------------------------------

VUserInterfaceItem* RandomOptionChangeDlg_cl::_Stack(std::int64_t serial) const {
    // Serial 0 marks an empty place in this window, so it is turned away here and can't match an
    // inventory slot.
    InventoryDialog_cl* inventory = serial != 0 ? _Inventory() : nullptr;
    return inventory ? inventory->FindSlotItemBySerial(serial) : nullptr;
}

const TB_ITEM* RandomOptionChangeDlg_cl::_StackRow(std::int64_t serial) const {
    const VUserInterfaceItem* slot = _Stack(serial);
    return slot ? OptionChangeTag::RowOf(slot->GetItemData()) : nullptr;
}
