/*
 * Fills the skill, gesture, card, cube-equipment and item slots from table rows and item records,
 * and sends what they show to the Scaleform movie. The movie finds most slots by list index and
 * slot index, so a slot has to be given its place before it is shown. The item slot has the
 * longest path: Init binds the rows and copies the record, UpdateSlotState turns the cursor or the
 * window mode into a limit state, and Show sends icon, count and limit as one object.
 * Reservations, cool-down times and the limit state are kept in the slot, so they can be read or
 * sent again without asking the movie. Row pointers come from CTableManager and are null after a
 * failed lookup.
 */
#include "UI/Framework/VUserInterfaceSlot.h"

#include <array>
#include <cstdio>

#include "Combat/CMySkillList.h"
#include "Engine/IVTimer.h"
#include "Engine/VisTypedEngineObject.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CMyBroachManager.h"
#include "Network/Records/ItemRecords.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_COMBINATION.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_AKASHIC_MAKE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RANDOM_CHANGE.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

V_IMPLEMENT_DYNAMIC(VUserInterfaceItem, VisTypedEngineObject_cl, &GetEngineModule())

namespace {

using Scaleform::GFx::Value;

// Item kinds and use types the level and class rule treats apart.
constexpr int kFreeItemKindA = 28;
constexpr int kFreeItemKindB = 25;
// The level rule is turned round for this use type: the slot is limited once the player has
// reached the required level.
constexpr int kReachedLevelUseType = 126;
// Class bytes 100 to 199 fit every class.
constexpr int kAnyClassFirst = 100;
constexpr int kAnyClassLast = 199;
// Texts of the remaining period and of a full card.
constexpr std::uint32_t kTextDays = 18044, kTextHours = 18045, kTextMinutes = 18046, kTextUnderAMinute = 18047;
constexpr std::uint32_t kTextNoExpiry = 110004;
constexpr std::uint32_t kTextCardFull = 1469;

// Modes 3, 8 and 9 of _ModeRuleHolds accept an item only while it lies in one of these container
// kinds.
bool IsInventoryBag(int kind) { return kind == 2 || kind == 4 || kind == 13; }

// Makes the movie receive a Number rather than an int, which is what a plain int argument would
// become.
double Number(int v) { return static_cast<double>(v); }

// Engine time in milliseconds. The 0 without a timer is not a real time, so GetCoolRemain tests
// for the timer itself before it subtracts.
float NowMs() {
    IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() * 1000.0f : 0.0f;
}

std::string NarrowIcon(const std::wstring& wide) { return UIManager::WideToString(wide.c_str()); }

}  // namespace

// ---- The slot base ----------------------------------------------------------------

void VUserInterfaceSlot::_DeleteIcon() const {
    // Without an icon manager nothing is sent. The callers change their slot flags either way.
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue())
        icons->Invoke("DeleteIcon", {Number(m_iListIndex), Number(m_iSlotIndex)});
}

void VUserInterfaceSlot::_InsertIcon(const std::wstring& iconName) const {
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue())
        icons->Invoke("InsertIcon", {Number(m_iListIndex), Number(m_iSlotIndex), NarrowIcon(iconName), 1.0});
}

// Shared by the skill, gesture and cube-equipment slots. The shown flag records the request, so it
// is set even when there is no icon name and nothing reaches the movie.
void VUserInterfaceSlot::_ShowIconByName(bool show, const std::wstring* iconName) {
    if (show) {
        m_uSlotFlags |= kSlotShown;
        // A slot without its row has no icon to send.
        if (iconName) _InsertIcon(*iconName);
        return;
    }
    m_uSlotFlags &= ~kSlotShown;
    _DeleteIcon();
}

// ---- Skill, gesture, card and cube-equipment slots -------------------------------

void VUserInterfaceSkill::Init(int listIndex, int slotIndex, std::uint32_t skillId) {
    // The slot index stands in as owner index here; Set replaces it with the real one.
    SetSlot(listIndex, slotIndex, slotIndex);
    m_pSkill = CTableManager::FindSkill(skillId);
    m_pScript = m_pSkill ? CTableManager::FindSkillScript(m_pSkill->scriptId) : nullptr;
    // Clears the empty flag too, whether or not the skill was found. The result of Set is what
    // tells a caller that the id was unknown.
    m_uSlotFlags = 0;
}

bool VUserInterfaceSkill::Set(int listIndex, int slotIndex, int ownerIndex, std::uint32_t skillId) {
    Init(listIndex, slotIndex, skillId);
    // Has to follow Init, which has just written the slot index into this field.
    m_iOwnerIndex = ownerIndex;
    return m_pSkill != nullptr;
}

std::uint32_t VUserInterfaceSkill::GetSkillId() const { return m_pSkill ? m_pSkill->key : 0; }

// Returns the icon name of the script row. The static empty string gives the returned reference
// something that outlives the call when there is no script row.
const std::wstring& VUserInterfaceSkill::GetName() const {
    static const std::wstring kNone;
    return m_pScript ? m_pScript->iconName : kNone;
}

VString VUserInterfaceSkill::GetIconPath() const {
    return m_pScript ? VString(NarrowIcon(GetName()) + ".png") : VString();
}

void VUserInterfaceSkill::Show(bool show, int, int) { _ShowIconByName(show, m_pScript ? &GetName() : nullptr); }

void VUserInterfaceSocial::Init(int listIndex, int slotIndex, int ownerIndex, std::uint32_t gestureId) {
    SetSlot(listIndex, slotIndex, ownerIndex);
    m_pGesture = CTableManager::FindGesture(gestureId);
    m_uSlotFlags = 0;
}

bool VUserInterfaceSocial::Set(int listIndex, int slotIndex, int ownerIndex, std::uint32_t gestureId) {
    Init(listIndex, slotIndex, ownerIndex, gestureId);
    return m_pGesture != nullptr;
}

std::uint32_t VUserInterfaceSocial::GetGestureId() const { return m_pGesture ? m_pGesture->key : 0; }

void VUserInterfaceSocial::Show(bool show, int, int) { _ShowIconByName(show, m_pGesture ? &m_pGesture->iconName : nullptr); }

// Binds a card in two lookups, item first and then the record under the same key. Id and progress
// are written after both have succeeded, so a failed call leaves those two at their former values
// although the position has already changed.
bool VUserInterfaceCard::Init(int ownerIndex, int slotIndex, int storeIndex, std::uint32_t cardId,
                              std::int32_t progress) {
    SetSlot(ownerIndex, slotIndex, storeIndex);
    m_uSlotFlags = 0;
    // Cleared before the item lookup, so that an early return cannot leave the record of the
    // previous card behind; the icon path and the type group depend on it being null then.
    m_pRecord = nullptr;
    m_pItem = CTableManager::FindItem(cardId);
    if (!m_pItem) return false;
    m_pRecord = CTableManager::FindAkashicRecords(m_pItem->key);
    if (!m_pRecord) return false;
    m_uItemId = cardId;
    m_iProgress = progress;
    // A missing text leaves the name as it was.
    if (const TB_UI_STRING* text = CTableManager::FindUIString(m_pRecord->nameTextId))
        UIManager::WideToVString(m_strCardName, text->text.c_str());
    return true;
}

VString VUserInterfaceCard::GetIconPath() const {
    if (!m_pRecord) return VString();
    return VString(NarrowIcon(GetAkashicCardImageNameW(*m_pRecord)) + ".png");
}

// Hiding goes through the icon manager, but showing goes to the movie value the caller passes in,
// which gets the slot index without a list index. With no movie value only the flag changes.
void VUserInterfaceCard::Show(bool show, int, VScaleformValue* movieValue) {
    if (!show) {
        m_uSlotFlags &= ~kSlotShown;
        _DeleteIcon();
        return;
    }
    m_uSlotFlags |= kSlotShown;
    if (movieValue) movieValue->Invoke("AkashicInit", {Number(m_iSlotIndex), std::string(GetIconPath().AsChar())});
}

int VUserInterfaceCard::GetCardTypeGroup() const {
    // A missing record and a record of kind 0 both count as having no group.
    if (!m_pRecord || m_pRecord->kind == 0) return -1;
    return GetAkashicCardTypeGroup(m_pRecord);
}

// Searches the player's card slots for this card and gives its place counted from 1: a match at i
// = 2 returns 3. The first match wins, and -1 means the card is not in the deck.
int VUserInterfaceCard::GetDeckPosition() const {
    const CMySkillList& list = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kCardSlots; ++i)
        if (!list.m_CardSlots[i].IsEmpty() && list.m_CardSlots[i].cardItemId == m_uItemId) return i + 1;
    return -1;
}

void VUserInterfaceCubeEquip::Init(int listIndex, int slotIndex, std::uint32_t serialLow, std::uint32_t serialHigh,
                                   std::uint32_t itemId) {
    SetSlot(listIndex, slotIndex, slotIndex);
    // Only the empty flag goes at this point. The other flags are cleared at the end, once item,
    // script and furniture rows have all been found, so a slot whose lookup failed keeps its shown
    // flag.
    m_uSlotFlags &= ~kSlotEmpty;
    m_uSerialLow = serialLow;
    m_uSerialHigh = serialHigh;
    m_uItemId = itemId;
    m_pItem = CTableManager::FindItem(itemId);
    if (!m_pItem) {
        CDebugLog::ShowLog(0, "VUserInterfaceCubeEquip::Init>> Wrong Item ID:%d", static_cast<int>(itemId));
        return;
    }
    m_pScript = CTableManager::FindItemScript(m_pItem->scriptId);
    if (!m_pScript) {
        CDebugLog::ShowLog(0, "VUserInterfaceCubeEquip::Init>> Wrong temScript ID:%d",
                           static_cast<int>(m_pItem->scriptId));
        return;
    }
    m_pFurniture = CTableManager::FindMyroomFurniture(m_pItem->furnitureId);
    if (!m_pFurniture) {
        CDebugLog::ShowLog(0, "VUserInterfaceCubeEquip::Init>> Wrong Furniture ID:%d",
                           static_cast<int>(m_pItem->furnitureId));
        return;
    }
    m_uSlotFlags = 0;
}

void VUserInterfaceCubeEquip::Show(bool show, int, int) {
    _ShowIconByName(show, m_pScript ? ItemScriptIconName(*m_pScript, 0) : nullptr);
}

// ---- The item slot: filling ---------------------------------------------------------

int VUserInterfaceItem::GetLevelAndClassState() const {
    const bool player = LocalPlayer::Exists();
    // Without a player or rows there is nothing to judge, so the slot counts as usable.
    if (!player || !m_pItem || !m_pClassify) return eSlotLimit_Usable;
    const int kind = m_pClassify->itemKind;
    // These two item kinds skip the level test as well as the class test.
    if (kind == kFreeItemKindA || kind == kFreeItemKindB) return eSlotLimit_Usable;
    const int level = LocalPlayer::GetLevel();
    const int required = m_pItem->requiredLevel;
    const int classByte = m_pItem->itemClass;
    const bool otherClass = classByte != 0 && classByte != LocalPlayer::GetClass();
    // With a required level of 30, a player of level 29 gets Usable and one of level 30 gets
    // Level, or LevelAndClass when the class differs too. Below the required level the class is
    // not looked at.
    if (m_pClassify->useType == kReachedLevelUseType) {
        if (level < required) return eSlotLimit_Usable;
        return otherClass ? eSlotLimit_LevelAndClass : eSlotLimit_Level;
    }
    if (level < required) return otherClass ? eSlotLimit_LevelAndClass : eSlotLimit_Level;
    // Reached once the level suffices. The range has to be tested before otherClass is used,
    // because a class byte of 150 differs from the player's class and would otherwise give Class.
    if (classByte == 0 || (classByte >= kAnyClassFirst && classByte <= kAnyClassLast)) return eSlotLimit_Usable;
    return otherClass ? eSlotLimit_Class : eSlotLimit_Usable;
}

bool VUserInterfaceItem::Init(int listIndex, int slotIndex, int ownerIndex, const STItemInfo& record,
                              int containerKind, bool checkLevelAndClass) {
    // The test for a positive id comes before the cast, since a negative id would turn into a
    // large unsigned key.
    m_pItem = record.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(record.itemId)) : nullptr;
    if (!m_pItem) {
        CDebugLog::ShowLog(0, "VUserInterfaceItem::Init>> Wrong Item ID:%d", static_cast<int>(record.itemId));
        return false;
    }
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(m_pItem->classifyId);
    if (!classify) {
        CDebugLog::ShowLog(0, "VUserInterfaceItem::Init>> Wrong Item Classify ID:%d",
                           static_cast<int>(m_pItem->classifyId));
        return false;
    }
    // Both required rows exist from here on and Init can no longer fail. A failed call therefore
    // leaves position, record and reservation as they were.
    m_pClassify = classify;
    SetSlot(listIndex, slotIndex, ownerIndex);
    m_uSlotFlags &= ~kSlotEmpty;
    // The slot holds its own copy, so later changes to the caller's record do not show until Init
    // runs again.
    m_Item = record;
    m_iContainer = containerKind;
    m_bFull = false;
    // A missing script row is no failure: the slot is still set up, but GetIconPath gives an empty
    // string.
    m_pScript = CTableManager::FindItemScript(m_pItem->scriptId);
    m_bUsable = true;
    m_iReserved = 0;
    m_iLimitState = eSlotLimit_Usable;
    // Has to come after both rows are bound, because the rule reads them. Without the check the
    // slot stays usable until UpdateSlotState judges it.
    if (checkLevelAndClass) m_iLimitState = GetLevelAndClassState();
    return true;
}

// Gives the slot a place and resets its reservation and limit state, leaving rows and record
// alone. CopyFrom does the reverse and leaves the place alone; calling this after it would drop
// the reservation just copied.
void VUserInterfaceItem::SetSlotPosition(int listIndex, int slotIndex, int ownerIndex) {
    SetSlot(listIndex, slotIndex, ownerIndex);
    m_uSlotFlags &= ~kSlotEmpty;
    m_bFull = false;
    m_bUsable = true;
    m_iReserved = 0;
    m_iLimitState = eSlotLimit_Usable;
}

// With the item and classification rows gone, UpdateSlotState returns early and the level and
// class rule gives Usable.
void VUserInterfaceItem::Clear() {
    VUserInterfaceSlot::Clear();
    m_pItem = nullptr;
    m_pClassify = nullptr;
    m_pScript = nullptr;
    m_uItemFlags &= ~kItemNew;
}

// ---- The item slot: the movie ----------------------------------------------------

std::string VUserInterfaceItem::GetIconPath(int iconIndex) const {
    // No script row and no icon at this index both end in an empty string, so the movie never gets
    // a bare ".png".
    const std::wstring* name = m_pScript ? ItemScriptIconName(*m_pScript, iconIndex) : nullptr;
    return name ? NarrowIcon(*name) + ".png" : std::string();
}

void VUserInterfaceItem::Show(bool show, int iconIndex, int) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || m_iSlotIndex < 0) return;
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    // Returns before the flags change, so the icon-shown flag is not set for a slot the movie
    // could not be reached for. The reservation methods use that flag to decide whether to redraw.
    if (!icons || !icons->IsDefined() || !movie || !movie->GetGFxMovieInstance()) return;
    Value info;
    movie->GetGFxMovieInstance()->CreateObject(&info);

    // The dye key is the low 16 bits of the record's dye id. A hidden slot looks up no dye and so
    // sends the neutral dye values.
    const TB_DYE* dye = show ? CTableManager::FindDye(static_cast<std::uint16_t>(m_Item.dyeId & 0xFFFF)) : nullptr;
    std::wstring dyeIcon;
    // The name "0" in the dye row stands for no icon, and the path then stays empty.
    if (dye && dye->iconName != L"0") dyeIcon = dye->iconName + L".png";
    if (show) {
        m_uItemFlags |= kItemIconShown;
        m_uSlotFlags |= kSlotShown;
    } else {
        m_uItemFlags &= ~kItemIconShown;
        m_uSlotFlags &= ~kSlotShown;
    }
    // Shows what is left after the reservation: 10 units with 3 reserved show 7. When all 5 of 5
    // are reserved it shows 1 instead of 0; m_bFull carries that case into the limit state.
    const int count = m_Item.count > m_iReserved ? m_Item.count - m_iReserved : 1;
    info.SetMember("nType", Number(m_iListIndex));
    info.SetMember("nIndex", Number(m_iSlotIndex));
    info.SetMember("bShow", show);
    info.SetMember("strUrl", show ? GetIconPath(iconIndex) : std::string());
    info.SetMember("nCount", show ? Number(count) : 0.0);
    // Moved up by one so that 0 is free to mean no grade: an item of grade 0 sends 1.
    info.SetMember("nGrade", show && m_pItem ? Number(m_pItem->grade + 1) : 0.0);
    info.SetMember("nLimitType", show ? Number(m_iLimitState) : 0.0);
    info.SetMember("bDestroy", show && m_Item.flagA == STItemInfo::kDestroyedState);
    info.SetMember("nAlpha", show && (m_uItemFlags & kItemFaded) ? 0.4 : 1.0);
    // A hidden slot that still holds an item keeps its cool-down in the movie; the reset is asked
    // for once the slot is empty.
    info.SetMember("bResetCooltime", !show && IsSlotEmpty());
    info.SetMember("nCompareType", show ? m_iCompareMark : 0);
    info.SetMember("bDyeInfo", dye != nullptr);
    info.SetMember("nDyeColor", dye ? static_cast<std::int32_t>(PackColorRgb(dye->red, dye->green, dye->blue)) : 0);
    info.SetMember("sDyeIconPath", dyeIcon);

    Value lists, list, slot;
    // Walks from the icon manager to the list and then to the slot object, stopping at the first
    // missing step. The test for a negative list index must stay ahead of the cast, which would
    // turn -1 into 4294967295.
    const bool delivered = icons->GetGFxValue().GetMember("s_aSlotList", &lists) && lists.IsDefined() &&
                           m_iListIndex >= 0 && lists.GetElement(static_cast<std::uint32_t>(m_iListIndex), &list) &&
                           list.IsDefined() && list.GetElement(static_cast<std::uint32_t>(m_iSlotIndex), &slot) &&
                           slot.IsDefined();
    // When the slot object cannot be reached, the icon manager gets the same info. The upgrade,
    // rank and experience texts below go to the slot object directly and are not sent on this
    // path.
    if (!delivered) {
        icons->Invoke("UpdateSlotInfo", {info});
        return;
    }
    slot.Invoke("SetSlotInfo", nullptr, &info, 1);
    if (!show) return;
    if (m_Item.upgrade > 0) {
        const Value text(L"+" + std::to_wstring(m_Item.upgrade));
        slot.Invoke("SetSkillCount", nullptr, &text, 1);
    }
    const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(static_cast<std::uint32_t>(m_Item.itemId));
    // An item without a card record ends here, as rank and experience belong to cards.
    if (!card) return;
    // The rank is shown one lower than stored: rank 3 gives "+2", and rank 1 gives no mark.
    if (card->rank > 1) {
        const Value text(L"+" + std::to_wstring(card->rank - 1));
        slot.Invoke("SetAkashicRank", nullptr, &text, 1);
    }
    const std::uint32_t needed = card->maxExp;
    const std::uint32_t exp = m_Item.value32;
    // The test of the need also keeps the division below from dividing by zero.
    if (needed > 0 && exp > 0) {
        // The share in 64 bits, shown as it is (a card far above its need
        // shows its whole share): the experience times 100 passes 32 bits
        // from 42,949,673 on.
        const std::uint64_t percent = std::uint64_t{exp} * 100u / needed;
        // The division rounds down: 250 of 1000 gives "25%", and 1005 of 1000 gives exactly 100
        // and so the text for a full card, while 1500 of 1000 gives "150%".
        const Value text(percent == 100 ? GetUITextW(kTextCardFull) : std::to_wstring(percent) + L"%");
        slot.Invoke("SetAkashicExp", nullptr, &text, 1);
    }
}

// Stores the state as well as sending it, so the next Show repeats it as nLimitType.
// SendLimitEffect alone changes the picture without changing the slot.
void VUserInterfaceItem::SetLimitState(int state) {
    m_iLimitState = state;
    SendLimitEffect(state);
}

void VUserInterfaceItem::SendLimitEffect(int state) const {
    // Called for every slot of a page when a cursor or mode changes: the
    // bound value is read in place, without a new wrapper.
    InGamePanel_cl* panel = GetInGamePanel();
    const Value* bound = panel ? panel->FindMovieValue("IconManager") : nullptr;
    if (!bound || !bound->IsDefined()) return;
    const Value icons = *bound;
    const Value args[3] = {Number(m_iListIndex), Number(m_iSlotIndex), Number(state)};
    icons.Invoke("SetLimitEffect", nullptr, args, 3);
}

// Stored before sending, so a later Show passes the mark on even if there was no icon manager now.
void VUserInterfaceItem::SetCompareMark(int mark) {
    m_iCompareMark = mark;
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue())
        icons->Invoke("SetSlotCompareMark", {Number(m_iListIndex), Number(m_iSlotIndex), mark});
}

// ---- Cool-down --------------------------------------------------------------------

bool VUserInterfaceItem::SlotCoolStart(float lengthMs, float elapsedMs, bool quiet) {
    // An index of -1 means the slot has no place in the movie yet.
    if (m_iListIndex == -1 || m_iSlotIndex == -1) return false;
    // A cool-down already over, such as 5000 ms long with 5000 ms elapsed, is treated as a reset
    // and reported as not started.
    if (lengthMs - elapsedMs <= 0.0f) {
        m_fCoolEnd = 0.0f;
        m_fCoolLength = 0.0f;
        SlotCoolReset();
        return false;
    }
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return false;
    m_fCoolLength = lengthMs;
    // A quiet start skips the call to the movie and counts as started, so only the end time below
    // is kept.
    const bool started = quiet || icons->Invoke("SlotCoolStart", {Number(m_iListIndex), Number(m_iSlotIndex),
                                                                  static_cast<double>(lengthMs),
                                                                  static_cast<double>(elapsedMs)});
    // Kept as a point in engine time: at 100000 ms, a length of 8000 with 3000 elapsed ends at
    // 105000. A start the movie refused does not move the end.
    if (started) m_fCoolEnd = NowMs() + lengthMs - elapsedMs;
    return started;
}

void VUserInterfaceItem::SlotCoolReset() {
    m_fCoolEnd = 0.0f;
    m_fCoolLength = 0.0f;
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue())
        icons->Invoke("SlotCoolReset", {Number(m_iListIndex), Number(m_iSlotIndex)});
}

float VUserInterfaceItem::GetCoolRemain() const {
    // Without a timer the current time would read as 0 and the whole end time would come out as
    // the remainder.
    if (!Vision::GetTimer()) return 0.0f;
    const float left = m_fCoolEnd - NowMs();
    return left > 0.0f ? left : 0.0f;
}

// ---- Limit states -----------------------------------------------------------------

// The rule of a special cursor: true when it applied (state may be 6);
// false when the update stops without touching the limit state.
bool VUserInterfaceItem::_CursorRuleFails(int cursor, int mode, int param2, int& state) const {
    // Relies on UpdateSlotState having tested the item and classification rows; neither is tested
    // again here or in _ModeRuleHolds.
    const TB_ITEM& item = *m_pItem;
    // Cursors come in twos that share a rule: 1 and 2 give 1, 5 and 6 give 3, 15 and 16 give 8.
    const int pair = (cursor + 1) / 2;  // 1 Disassemble, 2 Repair, 3 Sell, 4 seal ... 8 costume
    bool fails = false;
    switch (pair) {
        case 1: fails = item.disassemblyId == 0; break;
        case 2:
            // Full durability leaves nothing to repair, and a destroyed item is refused whatever
            // its durability.
            fails = m_Item.durability == item.maxDurability || m_Item.flagA == STItemInfo::kDestroyedState;
            break;
        case 3: {
            const int r = item.restriction;
            fails = r == 1 || r == 3 || r == 6 || r == 7;
            // In mode 10 an item that passed the restriction test also needs a second sell price,
            // and must not be of limit kind 4 with a fixed end date.
            if (!fails && mode == 10)
                fails = item.secondSellPrice == 0 || (item.limitKind == 4 && item.fixedEndDate > 0);
            break;
        }
        case 4:
            fails = m_Item.flagF == 0 || m_Item.flagG != 0 || item.upgradeLimit == 255;
            break;
        case 5: fails = m_Item.flagE == 0; break;
        case 6: fails = m_Item.flagC == 0; break;
        case 7: {
            const TB_AKASHIC_RECORDS* a = CTableManager::FindAkashicRecords(static_cast<std::uint32_t>(m_Item.itemId));
            if (!a) {
                fails = true;
                break;
            }
            const AkashicRecordDialog_cl* window = FindInGameDialog<AkashicRecordDialog_cl>();
            // Without the card window there is no card to compare with, so a card keeps its level
            // and class state.
            if (!window) break;
            const TB_AKASHIC_RECORDS* g = CTableManager::FindAkashicRecords(window->GetCurrentCard());
            // With the window there but no record for its current card, false makes
            // UpdateSlotState return, and the slot keeps the limit state it had.
            if (!g) return false;
            if (mode == 17) {
                fails = (a->flags & 4) != 0;
            } else if (mode == 18) {
                fails = a->rarity != g->rarity || (a->flags & 1) != 0;
            } else if (mode == 19) {
                const TB_AKASHIC_MAKE* m = CTableManager::FindAkashicMake(window->GetCurrentCard());
                if (!m) return false;
                // The card has to belong to the current card's group or be the hidden material
                // named by the make row, and flag 1 rules it out in both cases.
                fails = (a->flags & 1) != 0 ||
                        !(a->groupKey == g->groupKey ||
                          m->hiddenMaterialCardId == static_cast<std::uint32_t>(m_Item.itemId));
            }
            break;
        }
        case 8: {
            fails = m_pClassify->useType != 1;
            if (!fails) {
                // param2 is the key of the costume row. With 0, a negative value or an unknown key
                // nothing is listed, so each costume is refused.
                const TB_REPACKAGECOSTUME* row =
                    param2 > 0 ? CTableManager::FindRepackageCostume(static_cast<std::uint32_t>(param2)) : nullptr;
                bool listed = false;
                for (int i = 0; row && i < kRepackageCostumeItems; ++i)
                    listed = listed || row->itemIds[i] == static_cast<std::uint32_t>(m_Item.itemId);
                fails = !listed;
            }
            break;
        }
        default: break;
    }
    // Written on failure only, so an item that passes keeps its level and class state.
    if (fails) state = eSlotLimit_NotApplicable;
    return true;
}

// Tells whether the item fits the given window mode. A mode without a case accepts the item, while
// mode 26 refuses each one.
bool VUserInterfaceItem::_ModeRuleHolds(int mode, int param1) const {
    const TB_ITEM& item = *m_pItem;
    const TB_ITEM_CLASSIFY& classify = *m_pClassify;
    const std::uint32_t itemId = static_cast<std::uint32_t>(m_Item.itemId);
    const bool destroyed = m_Item.flagA == STItemInfo::kDestroyedState;
    const int grade = item.grade;
    const int useType = classify.useType;
    const int bind = m_Item.state;
    // The common end of modes 4 to 7. A param1 of 0 accepts any use value, another value has to
    // match the item's, and items of limit kind 4 with a fixed end date are refused.
    const auto tail = [&] {
        if (param1 != 0 && static_cast<std::uint32_t>(param1) != item.useValue) return false;
        return !(item.limitKind == 4 && item.fixedEndDate > 0);
    };
    const auto card = [&] { return CTableManager::FindAkashicRecords(itemId); };
    const int useKind = item.useKind;
    const bool useKindOk = (useKind == 18 || useKind == 19 || useKind == 24) && item.useValue > 0;
    switch (mode) {
        case 1: {
            const TB_REINFORCE* r = item.reinforceId ? CTableManager::FindReinforce(item.reinforceId) : nullptr;
            // A flagD of 0 lifts the bound on flagC. With a flagD of 3, a flagC of 2 passes and 3
            // does not.
            return r && m_Item.upgrade < r->maxLevel && !destroyed &&
                   (m_Item.flagC < m_Item.flagD || m_Item.flagD == 0);
        }
        case 2: return item.evolutionId != 0 && !destroyed;
        case 3:
            return destroyed && m_Item.flagE < item.thirdUpgradeLimit && IsInventoryBag(m_iContainer);
        // Modes 4 to 7 share the use type and differ in bind state and grade: 4 wants unbound
        // items outside grades 4 to 6, while 5, 6 and 7 exclude grades 2 and 3 and take any,
        // unbound and bound items in that order.
        case 4: return useType == 52 && bind == 0 && !(grade >= 4 && grade <= 6) && tail();
        case 5: return useType == 52 && grade != 2 && grade != 3 && tail();
        case 6: return useType == 52 && bind == 0 && grade != 2 && grade != 3 && tail();
        case 7: return useType == 52 && bind != 0 && grade != 2 && grade != 3 && tail();
        case 8:
            return !destroyed && bind == 1 &&
                   (item.upgradeLimit == 255 || m_Item.flagF < item.upgradeLimit) &&
                   item.tradeKind != 2 && IsInventoryBag(m_iContainer);
        case 9: return !destroyed && bind == 0 && item.tradeKind != 2 && IsInventoryBag(m_iContainer);
        case 10: return item.secondSellPrice > 0;
        case 11: {
            if (item.randomOptionId == 0 || m_Item.options[0].optionId == 0 || useType == 51) return false;
            const TB_RANDOM_OPTION* r = CTableManager::FindRandomOption(item.randomOptionId);
            // Both links are needed: the option row and the change rule it points to.
            return r && CTableManager::FindRandomChange(r->changeRuleId) != nullptr;
        }
        case 12:
            // At least one of attack and defence must be set, and each one that is set must have a
            // spread. Attack 10 to 15 without defence passes; attack 10 to 10 fails even when
            // defence has a spread.
            return grade >= 3 && !(item.attackMax == 0 && item.defenceMax == 0) &&
                   (item.attackMax == 0 || item.attackMax != item.attackMin) &&
                   (item.defenceMax == 0 || item.defenceMax != item.defenceMin);
        case 13: return useType == 51;
        case 14:
            // The last condition takes kind 1 out of sub-kind 3 but leaves sub-kind 1 of category
            // 2 untouched. Mode 15 is the sub-kind 3 part of this rule.
            return classify.itemKind == 16 &&
                   (classify.subKind == 3 || (classify.subKind == 1 && classify.category == 2)) &&
                   !(classify.kind == 1 && classify.subKind == 3);
        case 15: return classify.itemKind == 16 && classify.subKind == 3 && classify.kind != 1;
        case 16: return classify.itemKind == 16 && classify.subKind == 4;
        case 17: {
            const TB_AKASHIC_RECORDS* a = card();
            // Modes 17 and 18 divide the same cards by experience: with a need of 1000, 999
            // belongs to mode 17 and 1000 to mode 18.
            return a && a->rank != 3 && a->maxExp != 0 && m_Item.value32 < a->maxExp;
        }
        case 18: {
            const TB_AKASHIC_RECORDS* a = card();
            return a && a->rank != 3 && a->maxExp != 0 &&
                   m_Item.value32 >= a->maxExp;
        }
        case 19: {
            const TB_AKASHIC_RECORDS* a = card();
            const TB_AKASHIC_MAKE* m = CTableManager::FindAkashicMake(itemId);
            return a && a->hidden != 1 && m && m->hiddenResultCardId != 0;
        }
        case 20: {
            const TB_AKASHIC_RECORDS* a = card();
            // Needs a combination row for the next rarity, so a card whose rarity has no successor
            // row is refused.
            return a && CTableManager::FindAkashicCombination(static_cast<std::uint8_t>(a->rarity + 1)) != nullptr;
        }
        case 21: return useType == 2 && item.titleValueId > 0;
        case 22: return useKindOk;
        case 23: return useKindOk && useKind == 18;
        case 24: return useKindOk && useKind == 19;
        case 25: return useKindOk && useKind == 24;
        case 26: return false;
        case 27:
            // The last test refuses an item whose serial the broach manager already holds.
            return useType == 1 && item.extractionId != 0 && item.disassemblyId == 0 && item.serviceKind != 3 &&
                   item.limitKind == 0 && CMyBroachManager::GetInstance().FindBroach(m_Item.serial) == nullptr;
        case 28: return item.transferKey != 0 && m_Item.upgrade >= 3;
        case 29: {
            if (item.transferLimit == 0 || m_Item.upgrade != 0) return false;
            // This mode depends on an open dialog's answer, so the item is refused while the
            // upgrade dialog cannot be found.
            const UpgradeDialog_cl* upgrade = FindInGameDialog<UpgradeDialog_cl>();
            return upgrade && upgrade->IsTransferTargetItem(itemId);
        }
        default: return true;
    }
}

void VUserInterfaceItem::UpdateSlotState(int mode, int param1, int param2) {
    // The rule helpers below use both rows without testing them, so this line has to stay first.
    if (!GetMyPlayer() || IsSlotEmpty() || !m_pItem || !m_pClassify) return;
    int state = GetLevelAndClassState();
    const int cursor = UIManager::GetInstance().GetInputHandler().GetCurrentCursor();
    // A special cursor takes precedence over the window mode. The mode is still passed on, because
    // the sell and card cursors have rules that depend on it.
    if (cursor >= 1 && cursor <= 16) {
        if (!_CursorRuleFails(cursor, mode, param2, state)) return;
    } else if (mode >= 1 && mode <= 29) {
        if (!_ModeRuleHolds(mode, param1)) state = eSlotLimit_NotApplicable;
    }
    // The slot's own conditions override whatever the rules found, in this order: locked, all
    // units reserved, not usable.
    if (m_uItemFlags & kItemLocked)
        state = eSlotLimit_Locked;
    else if (m_bFull)
        state = eSlotLimit_AllReserved;
    else if (!m_bUsable)
        state = eSlotLimit_NotUsable;
    SetLimitState(state);
}

// ---- Reserved units ---------------------------------------------------------------

void VUserInterfaceItem::IncrementUseCount() {
    ++m_iReserved;
    // With a count of 3, the third call sets the full mark. The limit state follows at the next
    // UpdateSlotState, not here.
    if (m_iReserved >= m_Item.count) m_bFull = true;
    if (m_uItemFlags & kItemIconShown) Show(true, 0, 0);
}

void VUserInterfaceItem::DecrementUseCount() {
    // Stops at 0, so a surplus call does no harm to the count.
    m_iReserved = m_iReserved > 0 ? m_iReserved - 1 : 0;
    m_bFull = false;
    if (m_uItemFlags & kItemIconShown) Show(true, 0, 0);
}

// Sends nothing, unlike the two methods above, so the number on screen stays until the next Show.
void VUserInterfaceItem::ResetUseCount() {
    m_iReserved = 0;
    m_bFull = false;
}

// ---- Texts and copies -------------------------------------------------------------

void VUserInterfaceItem::GetRemainPeriodText(std::wstring& out, std::int64_t now) const {
    // Cleared first, so an unset clock or an expired item leaves an empty text rather than the
    // caller's old one.
    out.clear();
    if (now <= 0) return;
    const std::int64_t expiry = m_Item.value64;
    if (expiry == 0) {
        out = GetUITextW(kTextNoExpiry);
        return;
    }
    const std::int64_t d = expiry - now;
    if (d <= 0) return;
    // A remainder of 93780 seconds gives 1 day, 2 hours and 3 minutes.
    const std::int64_t parts[3] = {d / 86400, (d % 86400) / 3600, (d % 3600) / 60};
    const std::uint32_t texts[3] = {kTextDays, kTextHours, kTextMinutes};
    for (int i = 0; i < 3; ++i) {
        // Parts of zero are left out: 86460 seconds show a day and a minute without hours.
        if (parts[i] <= 0) continue;
        if (!out.empty()) out += L' ';
        // Held in a named string because the pointer passed to the formatter has to stay valid
        // during the call.
        const std::wstring number = std::to_wstring(parts[i]);
        out += FormatUITextW(texts[i], {number.c_str()});
    }
    // Covers 1 to 59 seconds, where the loop has added nothing.
    if (parts[0] == 0 && parts[1] == 0 && parts[2] == 0) out = GetUITextW(kTextUnderAMinute);
}

// Takes over item, rows, cool-down and reservation. Position, slot flags, limit state and compare
// mark stay this slot's own, so the caller has to update and show the slot afterwards.
void VUserInterfaceItem::CopyFrom(const VUserInterfaceItem& other) {
    m_uItemFlags = other.m_uItemFlags;
    m_pItem = other.m_pItem;
    m_pClassify = other.m_pClassify;
    m_pScript = other.m_pScript;
    // The whole record but the values this slot keeps.
    const std::uint32_t dye = m_Item.dyeId;
    const std::uint32_t attack = m_Item.valueA, defence = m_Item.valueB, title = m_Item.valueC;
    const std::uint8_t afterTitle = m_Item.flagH;
    // Overwrites the whole record, which is why the five kept values are saved above and put back
    // below.
    m_Item = other.m_Item;
    m_Item.dyeId = dye;
    m_Item.valueA = attack;
    m_Item.valueB = defence;
    m_Item.valueC = title;
    m_Item.flagH = afterTitle;
    m_iContainer = other.m_iContainer;
    // The end is a point in engine time, so the copied cool-down runs on without conversion.
    m_fCoolEnd = other.m_fCoolEnd;
    m_fCoolLength = other.m_fCoolLength;
    m_bFull = other.m_bFull;
    m_iReserved = other.m_iReserved;
}
