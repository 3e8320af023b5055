// The brooch groups of the worn costumes: the sub-slot values, the set grade
// and icon, the set-effect button and menu, and their refresh after a move.
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CMyBroachManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/ItemRules.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace EquipmentBroochGroups {

// Costume index -> the group's first sub-slot.
struct Group {
    int costumeIndex;
    int firstSubSlot;
};
// A group covers three sub-slots in a row from its first one, so the starts 0, 3, 6, 9 and 12
// divide sub-slots 0 to 14 without overlap. Costume index 6, for example, owns sub-slots 3, 4 and
// 5. The starts do not follow the order of the costume indexes, so they have to be looked up.
constexpr Group kGroups[] = {{1, 0}, {4, 9}, {6, 3}, {9, 12}, {11, 6}};
constexpr std::uint32_t kFillerText = 18913;
constexpr std::uint32_t kNoSetText = 18914;


// The set of a group: the brooch manager's set code is the set row's key,
// as in the tooltip and the other player's window; a code past 16 bits
// names no set.
const TB_BROACH_SET* SetOf(std::int64_t serial, int firstSubSlot) {
    const std::uint32_t code = CMyBroachManager::GetInstance().GetSetCode(serial, firstSubSlot);
    // The range is tested before the cast because the cast would cut 65537 down to 1 and find an
    // unrelated row.
    return code != 0 && code <= 0xFFFF ? CTableManager::FindBroachSet(static_cast<std::uint16_t>(code)) : nullptr;
}

// Only the main costume list gets a placeholder; for the second list the empty string clears the
// text field.
std::wstring Filler(int list) {
    if (list != EquipmentDialog_cl::kCostumeList) return std::wstring();
    const std::wstring text = GetUITextW(kFillerText);
    // An empty text is returned bare, so the movie never gets font tags with nothing between them.
    return text.empty() ? text : L"<font color='#BDBDBD'>" + text + L"</font>";
}

}  // namespace EquipmentBroochGroups

int EquipmentDialog_cl::GetBroochFirstSubSlot(int costumeIndex) {
    for (const EquipmentBroochGroups::Group& g : EquipmentBroochGroups::kGroups)
        if (g.costumeIndex == costumeIndex) return g.firstSubSlot;
    return -1;
}

// Searches the worn lists for the serial's owner record and grades the sub-slot with the same rule
// as the other player's window. An item that is not worn gives 0, the same value as a closed
// sub-slot.
int EquipmentDialog_cl::GetBroochSubSlotValue(std::int64_t serial, int subSlot) {
    int list = 0, index = 0;
    if (!FindOwnerOf(serial, list, index)) return 0;
    const VUserInterfaceItem* widget = GetBagSlotItem(ListToContainer(list), index);
    if (!widget) return 0;
    return AnotherInfoDialog_cl::GetBroochGrade(*widget, CMyBroachManager::GetInstance().FindBroach(serial), subSlot);
}

int EquipmentDialog_cl::GetBroochSetGrade(std::int64_t serial, int firstSubSlot) {
    // An open but empty sub-slot has the value 1, so subtracting 1 makes it grade 0, and a first
    // value of 4 gives grade 3. _DrawBroochGroup applies the same formula to the values it has
    // already read; keep the two in step.
    return EquipmentBroochGroups::SetOf(serial, firstSubSlot) ? GetBroochSubSlotValue(serial, firstSubSlot) - 1 : 0;
}

// Takes a movie position, not a list index. The zeros fill the same nine arguments that
// _DrawBroochGroup sends, so whatever was drawn there before is overwritten.
void EquipmentDialog_cl::_EmptyBroochSlot(int list, int position) {
    InvokeMovieValue(kValueName, "SetBroochSlot", {static_cast<double>(position), 0.0, 0.0, 0.0, 0.0, L"", 0.0, 0.0, 0.0});
    const std::wstring filler = EquipmentBroochGroups::Filler(list);
    InvokeMovieValue(kValueName, "SetBroochSetEffectText", {static_cast<double>(position), filler.c_str()});
}

// Draws the three sub-slots from s on at a movie position. anySet is raised here but never
// lowered, so a caller can pass one flag through several groups and must start it at false.
void EquipmentDialog_cl::_DrawBroochGroup(int list, int position, std::int64_t serial, int s, bool& anySet) {
    namespace B = EquipmentBroochGroups;
    const int values[3] = {GetBroochSubSlotValue(serial, s), GetBroochSubSlotValue(serial, s + 1),
                           GetBroochSubSlotValue(serial, s + 2)};
    const TB_BROACH_SET* set = B::SetOf(serial, s);
    const int grade = set ? values[0] - 1 : 0;
    // Groups of the second costume list are drawn too, but do not count towards the set-effect
    // button.
    if (list == kCostumeList && grade != 0) anySet = true;
    const std::wstring icon = set ? set->iconName + L".png" : std::wstring();
    double display[3] = {};
    const STItemBroachInfo* record = CMyBroachManager::GetInstance().FindBroach(serial);
    for (int i = 0; i < 3; ++i) {
        // A sub-slot without a brooch item, or an item without a brooch record, keeps its display
        // value of 0.
        if (const TB_ITEM* row = record ? CMyBroachManager::FindSlotItem(*record, s + i) : nullptr)
            display[i] = static_cast<double>(row->useValue);
    }
    InvokeMovieValue(kValueName, "SetBroochSlot",
                     {static_cast<double>(position), static_cast<double>(values[0]), static_cast<double>(values[1]),
                      static_cast<double>(values[2]), static_cast<double>(grade), icon.c_str(), display[0], display[1],
                      display[2]});
    const std::wstring name = set ? GetUITextW(set->effectTextId) : std::wstring();
    const std::wstring text = set ? name : B::Filler(list);
    InvokeMovieValue(kValueName, "SetBroochSetEffectText", {static_cast<double>(position), text.c_str()});
}

bool EquipmentDialog_cl::RefreshBroochSlots(int list) {
    bool anySet = false;
    for (int i = 0; i < kListSizes[list]; ++i) {
        int position = -1;
        // The movie numbers both costume lists in one range: index 4 is position 24 in list 2 and
        // position 38 in list 3.
        GetEquipSlotPosition(list, i, position);
        const STItemInfo* record = GetListRecord(list, i);
        const int s = GetBroochFirstSubSlot(i);
        // A worn costume at an index without a brooch group is emptied as well, which removes
        // anything drawn there earlier.
        if (!record || s < 0)
            _EmptyBroochSlot(list, position);
        else
            _DrawBroochGroup(list, position, record->serial, s, anySet);
    }
    return anySet;
}

// Redraws one item's groups after it entered a slot: the group at its own index, then those at the
// indexes of the parts it covers. All of them are read through the same serial, since one costume
// carries the brooches of each part it takes up.
void EquipmentDialog_cl::RefreshBroochSlotsOfItem(int list, int index) {
    int position = -1;
    GetEquipSlotPosition(list, index, position);
    const STItemInfo* record = GetListRecord(list, index);
    if (!record) {
        _EmptyBroochSlot(list, position);
        return;
    }
    const TB_ITEM* row = CTableManager::FindItem(record->itemId);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return;
    // The flag is only needed for the call and is dropped; RefreshBroochAfterChange updates the
    // button separately.
    bool anySet = false;
    auto draw = [&](int at) {
        const int s = GetBroochFirstSubSlot(at);
        int p = -1;
        GetEquipSlotPosition(list, at, p);
        if (s >= 0) _DrawBroochGroup(list, p, record->serial, s, anySet);
    };
    draw(index);
    // A part code of 0 ends the covered parts. Parts that map to no costume index are passed over.
    for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
        if (const int c = GetCostumeIndexByPart(script->coveredParts[k], false); c >= 0 && c < 14)
            draw(c);
}

// Works from the item id because the slot's record may already be gone or replaced when the log is
// processed. The item's own index and the covered ones are derived from its table rows instead.
void EquipmentDialog_cl::ClearBroochSlotsOfItem(int list, std::int32_t itemId) {
    if (itemId == -1) return;
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!classify || !script) return;
    auto clear = [&](int at) {
        int p = -1;
        if (at >= 0 && GetEquipSlotPosition(list, at, p) && p >= 0) _EmptyBroochSlot(list, p);
    };
    clear(GetCostumeIndexByPart(classify->equipSlot, false));
    for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
        clear(GetCostumeIndexByPart(script->coveredParts[k], false));
}

void EquipmentDialog_cl::RefreshSetEffectButton() {
    bool anySet = false;
    // Looks at the whole costume list, since a change log names only the changed slots and an
    // untouched costume may still have a set.
    for (int i = 0; i < kListSizes[kCostumeList]; ++i)
        if (const STItemInfo* record = GetListRecord(kCostumeList, i); record && GetBroochFirstSubSlot(i) >= 0)
            anySet |= GetBroochSetGrade(record->serial, GetBroochFirstSubSlot(i)) != 0;
    InvokeMovieValue(kValueName, "SetVisibleSetEffectBtn", {anySet});
}

void EquipmentDialog_cl::RefreshBroochDisplay() {
    ++m_iBroochRefreshes;
    const bool anySet = RefreshBroochSlots(kCostumeList);
    // The result is ignored on purpose: the button depends on the main costume list alone.
    RefreshBroochSlots(kSecondList);
    InvokeMovieValue(kValueName, "SetVisibleSetEffectBtn", {anySet});
    SetBroochSetEffectDropdownMenu();
}

void EquipmentDialog_cl::RefreshBroochAfterChange() {
    // Removals are cleared in a first pass of their own. When one costume replaces another at the
    // same index, a clear that came after the draw would wipe the new costume's brooches.
    for (const EquipmentChangeLogEntry& entry : m_ChangeLog)
        if (entry.removed) ClearBroochSlotsOfItem(entry.list, entry.itemId);
    for (const EquipmentChangeLogEntry& entry : m_ChangeLog)
        if (!entry.removed) RefreshBroochSlotsOfItem(entry.list, entry.index);
    RefreshSetEffectButton();
    SetBroochSetEffectDropdownMenu();
}

void EquipmentDialog_cl::SetBroochSetEffectDropdownMenu() {
    namespace B = EquipmentBroochGroups;
    ++m_iBroochMenuRefreshes;
    if (!FindMovieValue(kValueName)) return;
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    // The menu entries are objects created by the movie instance, so without one the menu is
    // hidden instead of filled.
    if (!movie || !movie->GetGFxMovieInstance()) {
        InvokeMovieValue(kValueName, "SetVisibleSetEffectDropdownMenu", {false});
        return;
    }
    Scaleform::GFx::Value menu;
    CreatePanelMovieArray(menu, true);
    auto entry = [&](double id, const std::wstring& name, double parts) {
        Scaleform::GFx::Value object;
        movie->GetGFxMovieInstance()->CreateObject(&object);
        object.SetMember("id", id);
        object.SetMember("sName", name.c_str());
        object.SetMember("nParts", parts);
        menu.PushBack(object);
    };
    // Id 0 is the choice of no set effect. It is put in first and is also the selection when no
    // listed buff is active.
    entry(0, GetUITextW(B::kNoSetText), 0);
    const CMyPlayer* me = GetMyPlayer();
    int selected = 0;
    bool added = false;
    for (int i = 0; i < kListSizes[kCostumeList]; ++i) {
        const STItemInfo* record = GetListRecord(kCostumeList, i);
        const int s = GetBroochFirstSubSlot(i);
        const TB_BROACH_SET* set = record && s >= 0 ? B::SetOf(record->serial, s) : nullptr;
        const std::uint16_t buff = set ? set->buffId : 0;
        const TB_BUFF_SCRIPT* script = buff && CTableManager::FindBuff(buff) ? CTableManager::FindBuffScript(buff) : nullptr;
        // A group gets an entry only if its set names a buff with both a buff row and a script
        // row.
        if (!script) continue;
        int position = -1;
        GetEquipSlotPosition(kCostumeList, i, position);
        // The buff id serves as the entry's id, and nParts carries the movie position, such as 24
        // for costume index 4.
        entry(buff, script->markedText, position);
        added = true;
        // With several active buffs, the last one in index order is selected.
        if (me && me->IsBroochBuffActive(buff)) selected = buff;
    }
    // The entries go out before the selection, so the selected id is already in the menu.
    InvokeMovieValue(kValueName, "SetBroochSetEffectDropdownMenu", {menu});
    InvokeMovieValue(kValueName, "SetSelectBroochSetEffect", {static_cast<double>(selected)});
    // The no-set entry alone does not make the menu visible.
    InvokeMovieValue(kValueName, "SetVisibleSetEffectDropdownMenu", {added});
}
