// QuickSlotDialog_cl: the full redraw, the card, gesture and item redraws,
// the cool-down resets, the page lists and the periodic refresh of the marks.
#include <algorithm>
#include <cmath>
#include <string>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

namespace {

// The maze kind in which row 0 skills also show their use count.
constexpr int kRoguelikeMazeKind = 15;
constexpr int kPageListTownMapType = 6;
constexpr int kNoGestureMapType = 7;
constexpr int kCardNameText = 7308;
constexpr int kSkillPageNameText = 7215;
// SetQuickSlotPageList leaves this page out of the skill drop-down when it exists.
constexpr int kSecondSetPage = 5;
// Skills of this kind also have an icon of their own on the bar, which ReplaceSkill keeps up to
// date.
constexpr std::uint8_t kBreakSkillKind = 5;

CMySkillList& List() { return CMySkillList::GetInstance(); }

// Ids are signed here and 0 or less stands for an empty slot; the test keeps a negative id from
// being looked up as a huge unsigned one.
const TB_SKILL* SkillRowOf(std::int32_t id) {
    return id > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(id)) : nullptr;
}

// The card record of a card item, or null.
const TB_AKASHIC_RECORDS* CardRecordOf(std::uint32_t cardItemId) {
    const TB_ITEM* item = cardItemId ? CTableManager::FindItem(cardItemId) : nullptr;
    return item ? CTableManager::FindAkashicRecords(item->key) : nullptr;
}

// The card's skill-type group on the bar: 0 for types 1-3, 1 for 4, 5 and 7,
// 2 for 6, -1 otherwise.
int CardTypeGroup(int skillType) {
    // Callers treat -1 as a card whose contents can not be drawn: _DrawCardSlot stops after the
    // icon, and RefreshAkashicSlots gives the card neither a cool-down nor an equipped mark.
    switch (skillType) {
        case 1:
        case 2:
        case 3: return 0;
        case 4:
        case 5:
        case 7: return 1;
        case 6: return 2;
        default: return -1;
    }
}


// The item id of an item slot record (serial, then id).
std::uint32_t ItemSlotId(int slot) {
    std::uint32_t id = 0;
    const std::uint8_t* record = List().m_ItemSlots[slot];
    // The id sits in bytes 8 to 11 after the serial, lowest byte first, so the loop starts at the
    // top byte and shifts down. Bytes 0x39, 0x30, 0, 0 give 0x3039, which is 12345. Reading byte
    // by byte makes the result independent of the record's alignment.
    for (int i = 3; i >= 0; --i) id = (id << 8) | record[8 + i];
    return id;
}

// Fractions of a millisecond are cut off, so 1.25 s gives 1250 and 0.0004 s gives 0. Negative
// times also give 0, since converting a negative float to an unsigned type is undefined.
std::uint32_t Milliseconds(float seconds) {
    return seconds > 0.0f ? static_cast<std::uint32_t>(seconds * 1000.0f) : 0u;
}

// A page the player named keeps that name. Otherwise the first {0} in the text is replaced by the
// number counted from 1, so index 2 reads 3. A text without the placeholder is used unchanged.
std::wstring PageName(int textId, int index, const std::wstring& own) {
    if (!own.empty()) return own;
    std::wstring text = GetUITextW(textId);
    const std::wstring number = std::to_wstring(index + 1);
    const std::size_t at = text.find(L"{0}");
    if (at != std::wstring::npos) text.replace(at, 3, number);
    return text;
}

}  // namespace

// Draws a slot from an icon name instead of a skill id, as cards, gestures and items need it. The
// clearing code passes an empty string to take the icon away.
void QuickSlotDialog_cl::_HotKeyInitIcon(int slot, const std::wstring& icon) {
    InvokeMovieValue(kValueName, "HotKeyInit", {static_cast<double>(slot), icon.c_str()});
    InvokeMovieValue(kValueName, "HotKeyIsChain", {static_cast<double>(slot % kGroups), false});
}

void QuickSlotDialog_cl::_CoolReset(int slot) {
    InvokeMovieValue(kValueName, "HotKeyCoolReset", {static_cast<double>(slot)});
}

// Judges the skill in m_ShownSkill and not the one in the active groups, so whoever changes a
// group has to update m_ShownSkill before calling this.
void QuickSlotDialog_cl::_RefreshDesireBuff(int group) {
    const bool marked = m_iDesireBuffMode == 1 && IsSkillTypeOne(SkillRowOf(m_ShownSkill[group]));
    InvokeMovieValue(kValueName, "SetHotKeyDesireBuff", {static_cast<double>(group), marked});
}

void QuickSlotDialog_cl::_RefreshSkillCoolTime(int slot, std::int32_t skillId) {
    const TB_SKILL* row = SkillRowOf(skillId);
    if (row && row->coolTimeMs > 0) {
        const std::uint32_t left = Milliseconds(List().GetRemainCoolTime(0, row->coolGroup, row->globalCoolTimeMs));
        // Starts the dial with the remaining time as its whole length. With 3 s left of an 8 s
        // cool-down it gets 3000 and 0, while a card in the same state gets 8000 and 5000 and so
        // starts partly run down.
        if (left > 0) return _CoolStart(slot, left, 0);
    }
    _CoolReset(slot);
}

void QuickSlotDialog_cl::_RefreshCardCoolTime(int slot, std::uint32_t cardItemId) {
    const TB_AKASHIC_RECORDS* card = CardRecordOf(cardItemId);
    // For a card without a record or a cool time the slot's dial is left as it is, not reset.
    if (!card || card->coolTimeMs == 0) return;
    const std::uint32_t total = card->coolTimeMs;
    // The remaining time can not be allowed above the card's own cool time: total - left is
    // unsigned, and with 5000 and 5200 it would wrap to a huge elapsed time. After the clamp the
    // elapsed time is 0.
    const std::uint32_t left =
        std::min(total, Milliseconds(List().GetRemainCoolTime(1, card->coolGroup, card->globalCoolTimeMs)));
    if (left != 0) _CoolStart(slot, total, total - left);
    else _CoolReset(slot);
}

// Takes the position in the deck, counted from 0, and works out the bar slot itself.
void QuickSlotDialog_cl::_ClearCardSlot(int deckSlot) {
    const int slot = kFirstCardSlot + deckSlot;
    _HotKeyInitIcon(slot, std::wstring());
    InvokeMovieValue(kValueName, "SetCardContents",
                     {static_cast<double>(slot), false, false, 0.0, 0.0, 0.0, false});
    InvokeMovieValue(kValueName, "SetHotKeyState", {static_cast<double>(slot), 0.0});
    // The movie was just told state 0, and the cache must agree. Otherwise _SetSlotState could
    // take a later state as already sent and skip it.
    m_CardState[deckSlot] = 0;
}

// Redraws the bar from CMySkillList: the first skill of each group, then the cards, then the side
// displays. Groups serve directly as slot numbers here, because row 0 occupies the slots from 0 to
// kGroups - 1.
void QuickSlotDialog_cl::RefreshAllSlots() {
    m_dwState |= eDialogState_Initialized;  // the bar has been filled
    const bool roguelike = MyPlayerWorld().GetMazeKind() == kRoguelikeMazeKind;
    for (int g = 0; g < kGroups; ++g) {
        const std::int32_t skill = List().m_ActiveGroups[g][0];
        _HotKeyInit(g, skill > 0 ? skill : 0);
        // Set before _RefreshDesireBuff at the end of the loop, which reads it. Negative ids are
        // stored as 0, as for an empty group.
        m_ShownSkill[g] = skill > 0 ? skill : 0;
        _RefreshAttitudeConversion(g, skill);
        if (skill < 1) {
            _CoolReset(g);
        } else {
            _RefreshSkillCoolTime(g, skill);
            const TB_SKILL* row = SkillRowOf(skill);
            if (roguelike && row)
                InvokeMovieValue(kValueName, "HotKeySetCount",
                                 {static_cast<double>(g),
                                  static_cast<double>(CRoguelikeGameModeManager::GetInstance().GetSkillUseCount(row->divideId))});
        }
        _RefreshDesireBuff(g);
    }
    AkashicRecordBookDialog_cl* book = InGameWindows::Dialog<AkashicRecordBookDialog_cl>();
    for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
        const AkashicCardSlot& entry = List().m_CardSlots[i];
        // Without the book no card can be resolved, so the card slots are drawn empty even though
        // the deck keeps its ids.
        const VUserInterfaceCard* card = book && !entry.IsEmpty() ? book->FindCard(entry.cardId) : nullptr;
        if (card) _DrawCardSlot(kFirstCardSlot + i, *card);
        else _ClearCardSlot(i);
    }
    // With the caches at false, the next periodic refresh sends the mark again for each group that
    // is a chain or ready. Left as they were, the refresh would see no change and the movie would
    // miss those marks after a redraw.
    std::fill(m_ChainMark, m_ChainMark + kGroups, false);
    std::fill(m_ChainReady, m_ChainReady + kGroups, false);
    if (InGamePanel_cl* panel = List().GetInGamePanel())
        if (ToolTip_cl* tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip)) SetToolTip(tooltip);
    // When the side displays can not be refreshed, the chain cool-down and the second card pass
    // are left out.
    if (!_RefreshSideDisplays()) return;
    SetChainCoolTime();
    // Draws the cards once more, this time with their cool-downs and with the equipped marks in
    // the book.
    RefreshAkashicSlots();
}

// Clears what the bar shows without touching the skills stored in CMySkillList, so a later
// RefreshAllSlots brings them back. Shown skill, attitude mark and cool-down exist per group,
// which is why they are reset for row 0 alone.
void QuickSlotDialog_cl::ClearSkillSlots() {
    for (int s = 0; s < kSkillSlots; ++s) {
        _HotKeyInit(s, 0);
        if (s < kGroups) {
            m_ShownSkill[s] = 0;
            _RefreshAttitudeConversion(s, 0);
            _CoolReset(s);
        }
    }
}

// Replaces one skill by another wherever it stands in the active groups, including several places
// at once, and redraws those slots. The pages of the skill window are not changed here.
void QuickSlotDialog_cl::ReplaceSkill(std::int32_t oldSkill, std::int32_t newSkill) {
    // An empty slot holds 0, so without this test replacing skill 0 would fill every empty slot
    // with the new skill.
    if (oldSkill <= 0) return;
    if (const TB_SKILL* row = SkillRowOf(newSkill); row && row->kind == kBreakSkillKind) {
        InvokeMovieValue(kValueName, "SetBreakSkillIcon", {MakeSkillIconPathW(static_cast<std::uint32_t>(newSkill)).c_str()});
        InvokeMovieValue(kValueName, "BreakSkillEnabled", {true});
    }
    for (int s = 0; s < kSkillSlots; ++s) {
        // A reference into the stored groups, so the assignment below changes the list itself.
        // Slot 13 is group 1, row 2.
        std::int32_t& held = List().m_ActiveGroups[s % kGroups][s / kGroups];
        if (held != oldSkill) continue;
        held = newSkill;
        _HotKeyInit(s, newSkill);
        if (s < kGroups) {
            m_ShownSkill[s] = newSkill;
            _RefreshAttitudeConversion(s, newSkill);
            _RefreshSkillCoolTime(s, newSkill);
        }
        _RefreshDesireBuff(s % kGroups);
    }
}

// Brings the item slots in line with the stored ids and the inventory. The icon is drawn just when
// the item changed, the cool-down when it changed or the caller asks for it, and the count on each
// call.
void QuickSlotDialog_cl::RefreshItemSlots(bool updateCoolTimes) {
    InGamePanel_cl* panel = List().GetInGamePanel();
    const InventoryDialog_cl* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(0) : nullptr;
    const auto clear = [this](int i) {
        const int slot = kFirstItemSlot + i;
        _HotKeyInitIcon(slot, std::wstring());
        InvokeMovieValue(kValueName, "HotKeySetCount", {static_cast<double>(slot), 0.0});
        _CoolReset(slot);
        // Forgetting the item makes it count as changed if it returns to this slot, so its icon is
        // drawn again.
        m_ShownItem[i] = 0;
    };
    for (int i = 0; i < kItemSlots; ++i) {
        const int slot = kFirstItemSlot + i;
        const std::uint32_t id = ItemSlotId(i);
        const TB_ITEM* row = id ? CTableManager::FindItem(id) : nullptr;
        // Covers both an empty slot and an id without an item row.
        if (!row) {
            clear(i);
            continue;
        }
        // Without the inventory window the count is unknown. The slot then stays as drawn, because
        // treating the count as 0 would remove the item from the bar.
        if (!inventory) continue;
        const bool changed = id != m_ShownItem[i];
        if (changed) {
            m_ShownItem[i] = id;
            const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(row->scriptId);
            if (!script) continue;
            _HotKeyInitIcon(slot, script->iconName + L".png");
        }
        if (changed || updateCoolTimes) {
            const std::int64_t remain = CItemCoolTimeManager::GetInstance().GetCoolTimeRemain(row->coolDownGroup);
            // The remaining time is 64 bits wide and is capped before the cast, so a very long one
            // stays at the maximum instead of wrapping to a short one.
            if (remain > 0) _CoolStart(slot, static_cast<std::uint32_t>(std::min<std::int64_t>(remain, UINT32_MAX)), 0);
            else _CoolReset(slot);
        }
        const int count = inventory->GetItemCount(id);
        if (count > 0) {
            InvokeMovieValue(kValueName, "HotKeySetCount", {static_cast<double>(slot), static_cast<double>(count)});
        } else {
            // The last one is used up: the slot is emptied in CMySkillList as well as on the bar,
            // and no request is sent from here.
            List().SetItemQuickSlot(i, 0, 0);
            clear(i);
        }
    }
}

void QuickSlotDialog_cl::_DrawCardSlot(int slot, const VUserInterfaceCard& card) {
    _HotKeyInitIcon(slot, TextConvert::Utf8ToWide(card.GetIconPath().AsChar()));
    const TB_AKASHIC_RECORDS* record = CardRecordOf(card.GetCardItemId());
    const int group = record ? CardTypeGroup(record->kind) : -1;
    // The icon is already drawn at this point; a card without a record or with an unlisted type
    // gets no further contents.
    if (group < 0) return;
    InvokeMovieValue(kValueName, "SetCardContents",
                     {static_cast<double>(slot), true, record->specialFlag == 1, static_cast<double>(record->rank),
                      static_cast<double>(record->rarity), static_cast<double>(group), record->hidden == 1});
}

// Draws the deck and keeps the book's equipped marks in step with it. It does nothing without the
// panel or the book, since the cards are looked up there.
void QuickSlotDialog_cl::RefreshAkashicSlots() {
    AkashicRecordBookDialog_cl* book = List().GetInGamePanel()
                                           ? List().GetInGamePanel()->GetDialogAs<AkashicRecordBookDialog_cl>(
                                                 AkashicRecordBookDialog_cl::kWindowIndex)
                                           : nullptr;
    if (!book) return;
    for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
        const AkashicCardSlot& entry = List().m_CardSlots[i];
        const std::uint32_t cardId = static_cast<std::uint32_t>(entry.cardId);
        const VUserInterfaceCard* card = entry.IsEmpty() ? nullptr : book->FindCard(entry.cardId);
        // An empty slot and a card the book does not know are handled alike: unmarked in the book,
        // cleared on the bar and its cool-down reset.
        if (!card) {
            book->SetCardEquipState(false, cardId);
            _ClearCardSlot(i);
            _CoolReset(kFirstCardSlot + i);
            continue;
        }
        const int slot = kFirstCardSlot + i;
        _DrawCardSlot(slot, *card);
        const TB_AKASHIC_RECORDS* record = CardRecordOf(card->GetCardItemId());
        if (!record || CardTypeGroup(record->kind) < 0) continue;
        _RefreshCardCoolTime(slot, card->GetCardItemId());
        book->SetCardEquipState(true, cardId);
    }
    // The card list shows which cards are equipped, so it is rebuilt after the marks above, and
    // just when the book is open on that page.
    if (book->IsOpen() && book->GetShownPage() == AkashicRecordBookDialog_cl::kCardListPage) book->RefreshCardList();
}

void QuickSlotDialog_cl::RefreshGestureSlots() {
    InGamePanel_cl* panel = List().GetInGamePanel();
    SkillDialog_cl* skillWindow = panel ? panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex) : nullptr;
    // The whole redraw depends on the skill window, whose gesture icons are refreshed at the end;
    // without it the bar's gestures are not touched either.
    if (!skillWindow) return;
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i) {
        const int slot = kFirstGestureSlot + i;
        const std::int32_t id = List().m_SocialSlots[i];
        const TB_GESTURE* gesture = id > 0 ? CTableManager::FindGesture(static_cast<std::uint32_t>(id)) : nullptr;
        if (!gesture) {
            _HotKeyInitIcon(slot, std::wstring());
            _CoolReset(slot);
            continue;
        }
        _HotKeyInitIcon(slot, gesture->iconName);
        const std::uint32_t total = gesture->coolTimeMs;
        // A gesture without a cool time gets its icon alone, and its dial is left as it was.
        if (total == 0) continue;
        // Capped for the same reason as for cards: the elapsed time below is an unsigned
        // difference. Kind 2 asks for gesture cool-downs, as 0 does for skills and 1 for cards.
        const std::uint32_t left = std::min(
            total, Milliseconds(List().GetRemainCoolTime(2, gesture->key, gesture->globalCoolTimeMs)));
        if (left != 0) _CoolStart(slot, total, total - left);
        else _CoolReset(slot);
    }
    // Hides the posture display outside mazes and in a maze of map type 6. In other mazes it is
    // left as it is.
    if (!(g_bInMaze && MyPlayerWorld().GetMapType() != 6)) SetPostureVisible(false);
    skillWindow->RefreshGestureSlotIcons();
}

// Resets the dials in the movie for one kind of slot: 0 for skills, 1 for cards, 3 for items,
// while other values do nothing. The cool-downs kept in the managers are not changed, so a later
// refresh can start a dial again. Slots whose id has no table row are passed over.
void QuickSlotDialog_cl::ResetCoolTimes(int kind) {
    switch (kind) {
        case 0:
            for (int g = 0; g < kGroups; ++g)
                if (SkillRowOf(List().m_ActiveGroups[g][0])) _CoolReset(g);
            for (const auto& [id, expiry] : m_Passives)
                if (SkillRowOf(id)) InvokeMovieValue(kPassiveValueName, "RemovePassive", {static_cast<double>(id)});
            // Cleared after the loop, which still needs the ids to remove each passive from the
            // movie.
            m_Passives.clear();
            InvokeMovieValue(kValueName, "BreakSkillCoolReset", {});
            break;
        case 1:
            for (int i = 0; i < CMySkillList::kCardSlots; ++i)
                if (CardRecordOf(List().m_CardSlots[i].cardItemId)) _CoolReset(kFirstCardSlot + i);
            break;
        case 3:
            for (int i = 0; i < kItemSlots; ++i)
                if (const std::uint32_t id = ItemSlotId(i); id && CTableManager::FindItem(id))
                    _CoolReset(kFirstItemSlot + i);
            break;
        default: break;
    }
}

void QuickSlotDialog_cl::StartItemCoolTime(int slot, std::uint32_t ms) {
    // Expects the slot number on the bar and not the item index; a number outside the item range
    // is ignored.
    if (slot >= kFirstItemSlot && slot < kFirstItemSlot + kItemSlots) _CoolStart(slot, ms, 0);
}

void QuickSlotDialog_cl::SetQuickSlotPageList() {
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = value ? value->GetGFxValue().GetMovie() : nullptr;
    // The drop-downs show in a district and in a town maze only.
    const int worldType = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : (g_bInMaze ? 1 : 0);
    const bool visible = worldType == 0 || (g_bInMaze && MyPlayerWorld().GetMapType() == kPageListTownMapType);
    InvokeMovieValue(kValueName, "SetVisibleQuickSlotPageDropdownMenu", {visible});
    // The visibility has been sent by now, so a hidden menu needs no lists. The movie is needed
    // because it creates the arrays.
    if (!visible || !movie) return;
    Scaleform::GFx::Value cards;
    movie->CreateArray(&cards);
    for (int i = 0; i < List().GetItemQuickSlotPageCount(); ++i) {
        const AkashicQuickSlotPage* page = List().FindItemQuickSlotPage(i);
        const std::wstring name = PageName(kCardNameText, i, page ? page->name : std::wstring());
        cards.PushBack(Scaleform::GFx::Value(name.c_str()));
    }
    InvokeMovieValue(kValueName, "SetQuickSlotAkashicPageList",
                     {cards, static_cast<double>(List().GetCurrentAkashicPage())});
    Scaleform::GFx::Value skills;
    movie->CreateArray(&skills);
    // The list takes pages from 0 upwards, so leaving out the second set's page means counting one
    // less: with six pages, the last being page 5, the list holds pages 0 to 4.
    const int count = List().GetSkillPageCount() - (List().FindSkillPage(kSecondSetPage) ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const SkillQuickSlotPage* page = List().FindSkillPage(i);
        const std::wstring name = PageName(kSkillPageNameText, i, page ? page->name : std::wstring());
        skills.PushBack(Scaleform::GFx::Value(name.c_str()));
    }
    InvokeMovieValue(kValueName, "SetQuickSlotSkillPageList",
                     {skills, static_cast<double>(List().GetCurrentSkillPage())});
}

void QuickSlotDialog_cl::SetDesireBuffMode(int mode) {
    m_iDesireBuffMode = mode;
    // Just the groups showing a skill of that type are told, so the others keep the mark they
    // have.
    for (int g = 0; g < kGroups; ++g)
        if (IsSkillTypeOne(SkillRowOf(m_ShownSkill[g])))
            InvokeMovieValue(kValueName, "SetHotKeyDesireBuff", {static_cast<double>(g), mode != 0});
}

void QuickSlotDialog_cl::SetSkillUseCount(std::uint32_t divideId, int count) {
    // Skills without a divide id carry no use count. The cast also turns away ids above the signed
    // range, which become negative.
    if (static_cast<std::int32_t>(divideId) <= 0) return;
    for (int g = 0; g < kGroups; ++g) {
        const TB_SKILL* row = SkillRowOf(List().m_ActiveGroups[g][0]);
        if (!row || row->divideId != divideId) continue;
        InvokeMovieValue(kValueName, "HotKeySetCount", {static_cast<double>(g), static_cast<double>(count)});
        // The first group whose row 0 skill has this divide id gets the count; later groups with
        // the same id are not updated.
        return;
    }
}

// Sends state 3 for locked and 0 for usable. No cache is involved as there is in _SetSlotState, so
// each call reaches the movie for every item slot.
void QuickSlotDialog_cl::SetItemSlotsUsable(bool usable) {
    const double state = usable ? 0.0 : 3.0;
    for (int i = 0; i < kItemSlots; ++i)
        InvokeMovieValue(kValueName, "SetHotKeyState", {static_cast<double>(kFirstItemSlot + i), state});
}

void QuickSlotDialog_cl::PlayCardSlotEffect(int deckSlot) {
    if (deckSlot < 0 || deckSlot >= CMySkillList::kCardSlots) return;
    InvokeMovieValue(kValueName, "SlotEffectStart", {static_cast<double>(kFirstCardSlot + deckSlot)});
}

// Resets the cache without telling the movie. The next RefreshCombatTypeMarks therefore sends the
// mark again for each group that should have it.
void QuickSlotDialog_cl::ResetCombatTypeMarks() { std::fill(m_CombatTypeMark, m_CombatTypeMark + kGroups, false); }

// ---- The periodic refresh -----------------------------------------------------

void QuickSlotDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // The marks are polled at an interval and not on each frame. The timer restarts from zero, so
    // a long frame causes one refresh and not several to catch up.
    m_fUpdateTimer += seconds;
    if (m_fUpdateTimer < kRefreshInterval) return;
    m_fUpdateTimer = 0.0f;
    RefreshSlotStates();
    RefreshChainMarks();
    RefreshChainReadyStates();
    RefreshCombatTypeMarks();
    PollBreakSkill();
    _ExpirePassives();
}

// Sends a state just when it differs from the last one sent, which keeps the periodic refresh from
// calling the movie for each slot every time. The cache is passed in by reference because skills,
// cards and gestures each have their own array.
void QuickSlotDialog_cl::_SetSlotState(int slot, std::uint8_t& cache, std::uint8_t state) {
    if (cache == state) return;
    cache = state;
    InvokeMovieValue(kValueName, "SetHotKeyState", {static_cast<double>(slot), static_cast<double>(state)});
}

void QuickSlotDialog_cl::RefreshSlotStates() {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    for (int g = 0; g < kGroups; ++g) {
        std::int32_t skill = List().GetUsableSkillOfGroup(g, true);
        // When the group offers no usable skill, its first one is judged instead, so the slot can
        // show as disabled.
        if (skill == 0) skill = List().m_ActiveGroups[g][0];
        const TB_SKILL* row = SkillRowOf(skill);
        std::uint8_t disabled = 0;
        if (row) {
            const TB_SKILL* alternative = List().FindAlternativeSkillRow(static_cast<std::uint32_t>(skill));
            // A result of 0 from CheckUseSkill means the skill can be used. Failing any one of the
            // three checks disables the slot, while a group without a skill row stays at state 0.
            if (List().CheckUseSkill(player, row, alternative, true, true) != 0 ||
                !player->CanApplyHitReaction(row->hitReactionKind, row->hitReactionFlags, skill) ||
                !player->IsFreeStanding())
                disabled = 1;
        }
        _SetSlotState(g, m_SkillState[g], disabled);
    }
    // Cards of skill types 1 and 2 wait for a world that allows them.
    const bool blocked = player->IsStatus(4) || player->IsStatus(2);
    const bool cardsAllowed = CPacketParser::GetInstance().m_iWorldFlag != 0;
    for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
        const TB_AKASHIC_RECORDS* card = CardRecordOf(List().m_CardSlots[i].cardItemId);
        // Passed over without a state change; _ClearCardSlot already put emptied slots back to 0.
        if (!card) continue;
        // A card of kind 1 is locked while the world flag is 0, whereas a card of kind 3 is then
        // held back by the two player statuses alone.
        const bool typeLocked = !cardsAllowed && (card->kind == 1 || card->kind == 2);
        _SetSlotState(kFirstCardSlot + i, m_CardState[i], blocked || typeLocked ? 1 : 0);
    }
    // Gestures are locked in a maze of map type 7.
    const bool gesturesLocked = g_bInMaze && MyPlayerWorld().GetMapType() == kNoGestureMapType;
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i) {
        const std::int32_t id = List().m_SocialSlots[i];
        if (id <= 0 || !CTableManager::FindGesture(static_cast<std::uint32_t>(id))) continue;
        const bool disabled = !player->CanApplyHitReaction(0, 0, 0) || gesturesLocked;
        _SetSlotState(kFirstGestureSlot + i, m_GestureState[i], disabled ? 1 : 0);
    }
}

// Compares each group with the mark last sent, so the movie hears of a chain just when one forms
// or breaks up.
void QuickSlotDialog_cl::RefreshChainMarks() {
    for (int g = 0; g < kGroups; ++g) {
        const bool chain = List().IsChainGroup(g);
        if (chain == m_ChainMark[g]) continue;
        m_ChainMark[g] = chain;
        InvokeMovieValue(kValueName, "HotKeyIsChain", {static_cast<double>(g), chain});
    }
}

// A group is ready when it has at least two known skills, none of them is cooling down, and the
// player's points pay for all of them together.
void QuickSlotDialog_cl::RefreshChainReadyStates() {
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    for (int g = 0; g < kGroups; ++g) {
        bool ready = false;
        if (List().m_ActiveGroups[g][0] > 0) {
            // The soul points the group's skills would spend together.
            float budget = std::floor(player->GetCurrentValue(2));
            int counted = 0;
            ready = true;
            for (const std::int32_t id : List().m_ActiveGroups[g]) {
                const TB_SKILL* row = SkillRowOf(id);
                // Empty rows are skipped, so a gap between two skills does not break the chain.
                if (!row) continue;
                // Both cool-down queries must report time left before the skill counts as cooling
                // down.
                if (List().GetRemainCoolTime(0, row->coolGroup, row->globalCoolTimeMs) > 0.0f &&
                    List().GetRemainingCoolTime(row->coolGroup) > 0.0f) {
                    ready = false;
                    break;
                }
                // Costs add up across the group. With 45.8 points the budget is 45; costs of 20
                // and 20 leave 5 and the group is ready, but a third skill costing 10 brings it to
                // -5 and it is not.
                budget -= List().GetSkillCost(row);
                if (budget < 0.0f) {
                    ready = false;
                    break;
                }
                ++counted;
            }
            // A single skill is no combination, however affordable it is.
            ready = ready && counted >= 2;
        }
        if (ready == m_ChainReady[g]) continue;
        m_ChainReady[g] = ready;
        InvokeMovieValue(kValueName, "SetHotKeyDecTotalReady", {static_cast<double>(g), ready});
    }
}

void QuickSlotDialog_cl::RefreshCombatTypeMarks() {
    // While the player's combat type is changed, the groups whose shown
    // skill changes the combat type are marked.
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    const bool changed = player->GetCombatTypeValue() > 0.0f;
    for (int g = 0; g < kGroups; ++g) {
        // Once the combat type value is back at 0 the row is null for each group, so marks still
        // set compare as changed and are taken off in the same loop.
        const TB_SKILL* row = changed ? SkillRowOf(m_ShownSkill[g]) : nullptr;
        const bool marked = row && row->combatTypeFlag != 0;
        if (marked == m_CombatTypeMark[g]) continue;
        m_CombatTypeMark[g] = marked;
        InvokeMovieValue(kValueName, "HotkeySetChangeCombatType", {static_cast<double>(g), marked});
    }
}
