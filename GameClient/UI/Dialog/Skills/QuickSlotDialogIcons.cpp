// QuickSlotDialog_cl: the slot numbers, the icon protocol the in-game panel
// drives (drops, removal, clicks, hover and the drag icons) and the page
// drop-downs.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CHelperManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/InventoryRecords.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

namespace QuickSlotIconRules {

using Info = QuickSlotDialog_cl::SlotInfo;
using Kind = QuickSlotDialog_cl::SlotKind;

constexpr int kInventoryDialog = 0;
constexpr int kTownMapType = 6;
constexpr int kOneDeckType = 7;  // of the cards of this skill type only one sits in the deck
constexpr int kSkillDropHelp = 6;
// The equipSlot value an item's TB_ITEM_CLASSIFY row must carry for OnMoveItemIcon to accept it on
// the bar.
constexpr std::uint8_t kItemQuickSlotKind = 200;
// Skill pages and card pages share the request SendSkillPageSelect, so this first argument is what
// tells the two apart.
constexpr std::uint8_t kSkillPageKind = 0;
constexpr std::uint8_t kCardPageKind = 1;

// Splits the bar's single slot numbering into ranges and gives each slot its kind, the first slot
// and size of its range, and its index within that range. Skill slots also get a group and a row:
// they run through all groups of row 0 first, then row 1 and so on, so the group is the remainder
// and the row the quotient. A number outside the ranges gives a default Info.
constexpr Info MakeInfo(int slot) {
    if (slot >= 0 && slot < QuickSlotDialog_cl::kSkillSlots)
        return {Kind::kSkill, 0, QuickSlotDialog_cl::kSkillSlots, slot, slot % QuickSlotDialog_cl::kGroups,
                slot / QuickSlotDialog_cl::kGroups};
    if (slot >= QuickSlotDialog_cl::kFirstCardSlot && slot < QuickSlotDialog_cl::kFirstCardSlot + 5)
        return {Kind::kCard, QuickSlotDialog_cl::kFirstCardSlot, 5, slot - QuickSlotDialog_cl::kFirstCardSlot};
    if (slot >= QuickSlotDialog_cl::kFirstGestureSlot && slot < QuickSlotDialog_cl::kFirstGestureSlot + 6)
        return {Kind::kGesture, QuickSlotDialog_cl::kFirstGestureSlot, 6, slot - QuickSlotDialog_cl::kFirstGestureSlot};
    if (slot >= QuickSlotDialog_cl::kFirstItemSlot &&
        slot < QuickSlotDialog_cl::kFirstItemSlot + QuickSlotDialog_cl::kItemSlots)
        return {Kind::kItem, QuickSlotDialog_cl::kFirstItemSlot, QuickSlotDialog_cl::kItemSlots,
                slot - QuickSlotDialog_cl::kFirstItemSlot};
    return {};
}

// Filled at compile time, so GetSlotInfo is a bounds check and an array read. A change to the
// ranges in MakeInfo reaches every caller through this table.
constexpr std::array<Info, QuickSlotDialog_cl::kSlotCount> kSlots = [] {
    std::array<Info, QuickSlotDialog_cl::kSlotCount> table{};
    for (int slot = 0; slot < QuickSlotDialog_cl::kSlotCount; ++slot) table[slot] = MakeInfo(slot);
    return table;
}();
// Pins the layout from both directions: with six groups, 13 % 6 is group 1 and 13 / 6 is row 2,
// and SkillSlotOf must lead back to 13. Code that computes the group and row by itself, such as
// ReplaceSkill, depends on the same layout.
static_assert(kSlots[13].group == 1 && kSlots[13].row == 2);
static_assert(QuickSlotDialog_cl::SkillSlotOf(1, 2) == 13);

CMySkillList& Skills() { return CMySkillList::GetInstance(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

AkashicRecordBookDialog_cl* Book() { return InGameWindows::Dialog<AkashicRecordBookDialog_cl>(); }

// Goes from the card's item id to its item row, and from that row's key to the record. Null comes
// back for id 0, for an unknown item and for an item without a record, so an empty deck slot needs
// no separate test.
const TB_AKASHIC_RECORDS* DeckCardRecord(std::uint32_t cardItemId) {
    const TB_ITEM* item = cardItemId ? CTableManager::FindItem(cardItemId) : nullptr;
    return item ? CTableManager::FindAkashicRecords(item->key) : nullptr;
}

// True outside mazes, and also inside a maze whose kind is the town type. Both the card
// restriction and the right-click menu depend on it.
bool InTownOrDistrict() { return !g_bInMaze || g_nCurrentMazeKind == kTownMapType; }

// The menu text, cut to at most `units` UTF-16 units without splitting a
// surrogate pair.
std::wstring CutMenuText(std::wstring text, std::size_t units) {
    if (text.size() <= units) return text;
    std::size_t end = units;
    if constexpr (sizeof(wchar_t) == 2) {
        // With 16-bit wchar_t a character beyond the basic plane takes two units. If the last unit
        // kept is the first half of such a pair, it goes too: a limit of 10 with a high surrogate
        // at index 9 leaves 9 units. With a wider wchar_t this step is not compiled.
        const wchar_t last = text[end - 1];
        if (last >= 0xD800 && last <= 0xDBFF) --end;
    }
    text.resize(end);
    return text;
}

// Copies the deck into the page's edited cards, with the item id in both fields in place of the
// deck's own cardId. It has to run after the deck has its final content and before
// _SendChangedCardPages, which collects its data from the pages. Taking the deck by array
// reference makes the compiler reject an array of another size.
void DeckToPage(const AkashicCardSlot (&deck)[CMySkillList::kCardSlots], AkashicQuickSlotPage& page) {
    for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
        const std::uint32_t id = deck[i].cardItemId;
        page.edited[i] = AkashicCardSlot{id, id};
    }
}

}  // namespace QuickSlotIconRules

// Any int is accepted: a number outside the bar gives a default SlotInfo instead of reading past
// the table. Callers therefore test the kind and not the range.
QuickSlotDialog_cl::SlotInfo QuickSlotDialog_cl::GetSlotInfo(int slot) {
    return slot >= 0 && slot < kSlotCount ? QuickSlotIconRules::kSlots[slot] : SlotInfo{};
}

// Looks at the stored ids alone, so a slot whose id has no table row still counts as filled.
// Skills and gestures are signed and must be above 0, while card and item ids just have to differ
// from 0.
bool QuickSlotDialog_cl::IsSlotFilled(int slot) const {
    const SlotInfo info = GetSlotInfo(slot);
    const CMySkillList& skills = QuickSlotIconRules::Skills();
    switch (info.kind) {
        case SlotKind::kSkill: return skills.GetActiveGroupSkill(info.group, info.row) > 0;
        case SlotKind::kCard: return skills.m_CardSlots[info.index].cardItemId != 0;
        case SlotKind::kGesture: return skills.m_SocialSlots[info.index] > 0;
        case SlotKind::kItem: return skills.GetItemQuickSlotId(info.index) != 0;
        default: return false;
    }
}

// Decides whether deck cards may be taken out here. In a maze that is not of the town type the
// player needs a positive card edit value, and having no player counts as restricted. In town or a
// district the player is not looked at.
bool QuickSlotDialog_cl::IsRestrictedPlace() {
    const CMyPlayer* player = GetMyPlayer();
    return !QuickSlotIconRules::InTownOrDistrict() && (!player || player->GetCardEditValue() <= 0);
}

// The dialog owns the four drag icons. They are created on first use, so some may still be null
// here, which delete accepts.
QuickSlotDialog_cl::~QuickSlotDialog_cl() {
    delete m_pSkillIcon;
    delete m_pCardIcon;
    delete m_pItemIcon;
    delete m_pSocialIcon;
}

void QuickSlotDialog_cl::Destroy() {
    QuillmarchDialogBase_cl::Destroy();
    delete m_pSkillIcon;
    delete m_pCardIcon;
    delete m_pItemIcon;
    delete m_pSocialIcon;
    // The pointers are nulled because the destructor deletes them again, and because the icon
    // getters create a new object just when they find null.
    m_pSkillIcon = nullptr;
    m_pCardIcon = nullptr;
    m_pItemIcon = nullptr;
    m_pSocialIcon = nullptr;
}

// ---- Skills

void QuickSlotDialog_cl::_WriteSkillSlot(int slot, std::int32_t skillId) {
    // Shared by both halves of a skill swap. It stores the skill in the active groups, updates the
    // movie, and then copies the change into the page the skill window has selected. Nothing is
    // sent from here; the page's groupChanged entry records which group was touched.
    const SlotInfo info = GetSlotInfo(slot);
    if (info.kind != SlotKind::kSkill) return;
    CMySkillList& skills = QuickSlotIconRules::Skills();
    skills.SetActiveGroupSkill(info.group, info.row, skillId);
    // Row 0 is the skill the bar displays for its group, so just that row needs its icon, marks
    // and cool-down drawn. A skill in a lower row can alter whether the group is a chain, and that
    // is all it updates on the bar.
    if (info.row == 0) {
        // Has to come before _RefreshDesireBuff, which looks up the group's skill in m_ShownSkill
        // and would otherwise judge the former one.
        m_ShownSkill[info.group] = skillId;
        _HotKeyInit(slot, skillId);
        _RefreshDesireBuff(info.group);
        _RefreshAttitudeConversion(slot, skillId);
        _RefreshSkillCoolTime(slot, skillId);
    } else {
        InvokeMovieValue(kValueName, "HotKeyIsChain",
                         {static_cast<double>(info.group), skills.IsChainGroup(info.group)});
    }
    if (SkillDialog_cl* window = InGameWindows::Dialog<SkillDialog_cl>())
        if (SkillQuickSlotPage* page = skills.FindSkillPage(window->GetCurrentPage())) {
            page->groups[info.group][info.row] = skillId;
            page->groupChanged[info.group] = 1;
        }
}

// Handles a skill icon dropped on the bar. False means the drop was refused and no slot was
// written; the checks all come before the first write.
bool QuickSlotDialog_cl::OnMoveSkillIcon(VUserInterfaceSkill* dragged, int targetSlot) {
    const SlotInfo target = GetSlotInfo(targetSlot);
    if (!dragged || !dragged->GetSkillRow() || target.kind != SlotKind::kSkill) return false;
    SkillDialog_cl* window = InGameWindows::Dialog<SkillDialog_cl>();
    CMySkillList& skills = QuickSlotIconRules::Skills();
    // The selected page must exist up front, because _WriteSkillSlot silently leaves out the page
    // copy when it finds none, and the bar and the page would then differ.
    if (!window || !skills.FindSkillPage(window->GetCurrentPage())) return false;
    if (CMyPlayer* player = GetMyPlayer(); player && player->IsFlying()) {
        if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>())
            chat->AddSystemMessage(kFlyingRefusalText);
        return false;
    }
    CHelperManager::GetInstance().SetHelperDone(QuickSlotIconRules::kSkillDropHelp);
    // Read before the write below replaces it; the swap needs to know what the target held.
    const std::int32_t old = skills.GetActiveGroupSkill(target.group, target.row);
    const auto skillId = static_cast<std::int32_t>(dragged->GetSkillId());
    _WriteSkillSlot(targetSlot, skillId);
    // A skill dragged along the bar swaps with the one it lands on; one
    // landing on an empty slot stays in its own slot too.
    const SlotInfo source = GetSlotInfo(dragged->GetSlotIndex());
    // With skill 100 in slot 0 and skill 200 in slot 13, dragging slot 0 onto 13 leaves 100 in 13
    // and 200 in 0. The list index must be the bar's own, since a slot index from another window
    // could fall into the bar's skill range by chance. The last test keeps a drop on the same slot
    // from writing twice.
    if (old > 0 && dragged->GetListIndex() == kDialogNumber && source.kind == SlotKind::kSkill &&
        dragged->GetSlotIndex() != targetSlot)
        _WriteSkillSlot(dragged->GetSlotIndex(), old);
    window->RefreshSlots();
    return true;
}

// Empties the slot in the active groups, on the bar and in the selected page. A slot that is not a
// skill slot is left alone and still answers true. Unlike _WriteSkillSlot it redraws the hot key
// for lower rows too.
bool QuickSlotDialog_cl::ClearSkillSlot(int slot) {
    const SlotInfo info = GetSlotInfo(slot);
    if (info.kind != SlotKind::kSkill) return true;
    CMySkillList& skills = QuickSlotIconRules::Skills();
    skills.SetActiveGroupSkill(info.group, info.row, 0);
    // Cleared ahead of _RefreshDesireBuff for the same reason as in _WriteSkillSlot: that call
    // reads the shown skill.
    if (info.row == 0) m_ShownSkill[info.group] = 0;
    _HotKeyInit(slot, 0);
    _RefreshDesireBuff(info.group);
    _RefreshAttitudeConversion(slot, 0);
    if (info.row == 0) _CoolReset(slot);
    if (SkillDialog_cl* window = InGameWindows::Dialog<SkillDialog_cl>()) {
        if (SkillQuickSlotPage* page = skills.FindSkillPage(window->GetCurrentPage())) {
            page->groups[info.group][info.row] = 0;
            page->groupChanged[info.group] = 1;
        }
        window->RefreshSlots();
    }
    return true;
}

// ---- Items

bool QuickSlotDialog_cl::_SendItemSlots(const std::uint32_t (&ids)[kItemSlots]) {
    // The request carries the ids of all four slots and not a single change, so callers start from
    // the current ids and alter the entries they mean to change.
    return QuickSlotIconRules::Socket().send_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM(ids[0], ids[1], ids[2], ids[3]);
}

// Works out the new item row in a local array and requests it. Neither the stored slots nor the
// movie is changed here, so the bar goes on showing the former items after this returns.
bool QuickSlotDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    const SlotInfo target = GetSlotInfo(targetSlot);
    if (!dragged || !dragged->HasItemData() || target.kind != SlotKind::kItem) return false;
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(dragged->GetItemRow()->classifyId);
    if (!classify || classify->equipSlot != QuickSlotIconRules::kItemQuickSlotKind) return false;
    const bool fromBar = dragged->GetListIndex() == kDialogNumber;
    // Refused because the exchange below would put the same item back and request a list without
    // any change.
    if (fromBar && dragged->GetSlotIndex() == targetSlot) return false;
    const CMySkillList& skills = QuickSlotIconRules::Skills();
    std::uint32_t ids[kItemSlots];
    for (int i = 0; i < kItemSlots; ++i) ids[i] = skills.GetItemQuickSlotId(i);
    const std::uint32_t former = ids[target.index];
    ids[target.index] = dragged->GetItemId();
    // Only an item taken from another item slot of the bar leaves the
    // target's former item behind in its place.
    const SlotInfo source = GetSlotInfo(dragged->GetSlotIndex());
    // With items A, B, C, D, dragging slot 0 onto slot 2 requests C, B, A, D. Dragging X there
    // from the inventory requests A, B, X, D, and C is dropped from the bar.
    if (fromBar && source.kind == SlotKind::kItem) ids[source.index] = former;
    (void)_SendItemSlots(ids);
    return true;
}

// ---- Gestures

bool QuickSlotDialog_cl::OnMoveSocialIcon(VUserInterfaceSocial* dragged, int targetSlot) {
    // Builds the complete gesture list with the two slots exchanged. In test client mode the list
    // is applied and drawn at once; otherwise it is sent and the stored slots stay as they are.
    const SlotInfo target = GetSlotInfo(targetSlot);
    if (!dragged || !dragged->GetGestureRow() || target.kind != SlotKind::kGesture) return false;
    CMySkillList& skills = QuickSlotIconRules::Skills();
    STGestureSlotInfo list;
    // Slots are signed but the request is not: without the clamp a stored -1 would turn into
    // 4294967295 instead of an empty slot.
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
        list.gestureIds[i] = static_cast<std::uint32_t>(std::max(skills.m_SocialSlots[i], 0));
    // The slot number alone tells a gesture taken from the bar.
    const SlotInfo source = GetSlotInfo(dragged->GetSlotIndex());
    const std::uint32_t former = list.gestureIds[target.index];
    list.gestureIds[target.index] = dragged->GetGestureId();
    // A gesture dropped on its own slot gets the former id written back over the dragged one, so
    // the list ends up unchanged.
    if (source.kind == SlotKind::kGesture) list.gestureIds[source.index] = former;
    if (IsTestClientMode()) {
        for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
            skills.m_SocialSlots[i] = static_cast<std::int32_t>(list.gestureIds[i]);
        RefreshGestureSlots();
        return true;
    }
    (void)QuickSlotIconRules::Socket().send_eSUB_CMD_GESTURE_SLOT_UPDATE(list);
    return true;
}

// ---- Cards

void QuickSlotDialog_cl::_SendChangedCardPages() {
    // Sends the card pages that CMySkillList reports as changed, all in one request, and sends
    // nothing when there are none. Callers must have written the deck into its page first, or the
    // change is not collected.
    std::vector<STQuickSlotCard> pages;
    QuickSlotIconRules::Skills().CollectChangedAkashicPages(pages);
    if (!pages.empty()) (void)QuickSlotIconRules::Socket().send_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD(pages);
}

// Places a card in the deck while keeping one card per record and one card of the one-per-deck
// type. It first finds the slot that must give way, then builds the new deck in a separate array,
// and at the end stores that deck, copies it to the book's current page and sends the changed
// pages. False is returned just for drops that are refused at the start.
bool QuickSlotDialog_cl::OnMoveAkashicIcon(VUserInterfaceCard* dragged, int targetSlot) {
    const SlotInfo target = GetSlotInfo(targetSlot);
    if (!dragged || !dragged->GetCardRecord() || target.kind != SlotKind::kCard) return false;
    // A bar card let go over its own slot stays (it would make way for
    // itself and leave the deck).
    if (dragged->GetListIndex() == kDialogNumber && dragged->GetSlotIndex() == targetSlot) return false;
    CMySkillList& skills = QuickSlotIconRules::Skills();
    AkashicRecordBookDialog_cl* book = QuickSlotIconRules::Book();
    const TB_AKASHIC_RECORDS& card = *dragged->GetCardRecord();
    // A reference to the live deck and not a copy, which is why the new content is collected in
    // next: writing in place would change slots the loop has yet to read.
    const AkashicCardSlot (&deck)[CMySkillList::kCardSlots] = skills.m_CardSlots;
    const std::uint32_t former = deck[target.index].cardItemId;
    // The first slot holding a card of the same record, or (failing that,
    // in the same pass) a second card of the one-per-deck type, gives way.
    int cleared = -1;
    // Stops at the first match, so one slot at most gives way. With record R in slot 0, dropping a
    // card of record R on empty slot 3 clears slot 0 and fills slot 3. The slot a bar card was
    // dragged from takes part in the comparison as well.
    for (int i = 0; i < CMySkillList::kCardSlots && cleared < 0; ++i) {
        const TB_AKASHIC_RECORDS* held = QuickSlotIconRules::DeckCardRecord(deck[i].cardItemId);
        // An empty slot, or a card without a record, can not conflict with the dragged one.
        if (!held) continue;
        const bool sameRecord = held->recordKey == card.recordKey;
        const bool bothOneType = held->kind == QuickSlotIconRules::kOneDeckType &&
                                 card.kind == QuickSlotIconRules::kOneDeckType;
        if (sameRecord || bothOneType) cleared = i;
    }
    const std::uint64_t draggedId = dragged->GetUniqueId();
    AkashicCardSlot next[CMySkillList::kCardSlots];
    bool placed = false;
    for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
        // Tested before the target, so when the slot that gives way is the target itself, the slot
        // ends up empty and placed stays false. The book update below depends on that.
        if (i == cleared) {
            if (book) book->SetCardEquipState(false, static_cast<std::uint32_t>(deck[i].cardId));
            next[i] = AkashicCardSlot{};
        } else if (i == target.index) {
            next[i] = AkashicCardSlot{draggedId, dragged->GetCardItemId()};
            placed = true;
            if (former && book) book->SetCardEquipState(false, former);
        } else if (deck[i].cardId == draggedId && draggedId != 0) {
            next[i] = AkashicCardSlot{former, former};
        } else {
            next[i] = deck[i];
        }
    }
    // Test client mode stops here: the deck is stored and redrawn, without a page copy and without
    // a request.
    if (IsTestClientMode()) {
        std::copy(std::begin(next), std::end(next), skills.m_CardSlots);
        RefreshAkashicSlots();
        return true;
    }
    // The deck is stored under the page the book has selected. Without the book or that page, the
    // stored deck keeps its cards and no request is sent.
    AkashicQuickSlotPage* page = book ? skills.FindItemQuickSlotPage(book->GetCurrentDeckPage()) : nullptr;
    if (!page) return true;
    std::copy(std::begin(next), std::end(next), skills.m_CardSlots);
    // A card that made way for itself (same record on its own target slot)
    // is not in the deck: the book shows it unequipped.
    if (placed) book->SetCardEquipState(true, draggedId);
    else book->SetCardWidgetEquipState(false, book->FindCard(draggedId));
    book->RefreshDeckSlots();
    // The page is filled from the deck stored above, and has to be before the send, which looks at
    // pages and not at the deck.
    QuickSlotIconRules::DeckToPage(skills.m_CardSlots, *page);
    _SendChangedCardPages();
    return true;
}

// Takes one card out of the deck; the double click, the delete and the right-click menu all end up
// here for cards. False means a bad deck slot or a restricted place. Without the book or its page
// it answers true and the deck array stays as it was.
bool QuickSlotDialog_cl::_RemoveCard(int deckSlot) {
    if (deckSlot < 0 || deckSlot >= CMySkillList::kCardSlots || IsRestrictedPlace()) return false;
    CMySkillList& skills = QuickSlotIconRules::Skills();
    AkashicRecordBookDialog_cl* book = QuickSlotIconRules::Book();
    if (!book) return true;
    // Done before the loop, which overwrites the cardId this needs.
    book->SetCardEquipState(false, static_cast<std::uint32_t>(skills.m_CardSlots[deckSlot].cardId));
    AkashicQuickSlotPage* page = skills.FindItemQuickSlotPage(book->GetCurrentDeckPage());
    if (!page) return true;
    for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
        // The cards that stay are rewritten with their item id in both fields, the same form
        // DeckToPage gives the page.
        const std::uint32_t id = i == deckSlot ? 0 : skills.m_CardSlots[i].cardItemId;
        skills.m_CardSlots[i] = AkashicCardSlot{id, id};
    }
    QuickSlotIconRules::DeckToPage(skills.m_CardSlots, *page);
    book->RefreshDeckSlots();
    _SendChangedCardPages();
    return true;
}

// Empties the whole deck but touches no slot unless the book and its selected page both exist. The
// pages are sent once after the loop, so five removals make one request. There is no check for a
// restricted place here, unlike in _RemoveCard.
void QuickSlotDialog_cl::ClearCardDeck() {
    CMySkillList& skills = QuickSlotIconRules::Skills();
    AkashicRecordBookDialog_cl* book = QuickSlotIconRules::Book();
    AkashicQuickSlotPage* page = book ? skills.FindItemQuickSlotPage(book->GetCurrentDeckPage()) : nullptr;
    if (!page) return;
    for (AkashicCardSlot& slot : skills.m_CardSlots) {
        // The card is marked unequipped while the slot still holds its id; the next line wipes it.
        if (!slot.IsEmpty()) book->SetCardEquipState(false, static_cast<std::uint32_t>(slot.cardId));
        slot = AkashicCardSlot{};
    }
    QuickSlotIconRules::DeckToPage(skills.m_CardSlots, *page);
    book->RefreshDeckSlots();
    _SendChangedCardPages();
}

// ---- Removal and clicks

bool QuickSlotDialog_cl::OnDeleteIcon(int slot, int /*fromDrag*/) {
    // Removes what the slot holds, by kind. Cards change the deck directly and items go out as a
    // complete new list. Skill slots and unknown numbers lose nothing and just have the skill
    // window redraw its slots.
    const SlotInfo info = GetSlotInfo(slot);
    CMySkillList& skills = QuickSlotIconRules::Skills();
    switch (info.kind) {
        case SlotKind::kCard: return _RemoveCard(info.index);
        case SlotKind::kItem: {
            std::uint32_t ids[kItemSlots];
            const InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(QuickSlotIconRules::kInventoryDialog);
            for (int i = 0; i < kItemSlots; ++i) {
                ids[i] = skills.GetItemQuickSlotId(i);
                // Items the inventory no longer has are dropped in the same request. With ids 10,
                // 20, 0, 30 and none of item 20 left, deleting slot 0 sends 0, 0, 0, 30. While
                // there is no inventory window the counts are unknown, and just the chosen slot is
                // cleared.
                if (inventory && ids[i] && inventory->GetItemCount(ids[i]) <= 0) ids[i] = 0;
            }
            ids[info.index] = 0;
            (void)_SendItemSlots(ids);
            return true;
        }
        case SlotKind::kGesture: {
            STGestureSlotInfo list;
            // The chosen slot becomes 0 and the others keep their gestures, with negative ids
            // clamped so that they do not turn into huge unsigned ones.
            for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
                list.gestureIds[i] = i == info.index ? 0u : static_cast<std::uint32_t>(std::max(skills.m_SocialSlots[i], 0));
            if (IsTestClientMode()) {
                for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
                    skills.m_SocialSlots[i] = static_cast<std::int32_t>(list.gestureIds[i]);
                RefreshGestureSlots();
            }
            (void)QuickSlotIconRules::Socket().send_eSUB_CMD_GESTURE_SLOT_UPDATE(list);
            return true;
        }
        default:
            // Skills leave the bar through the right-click menu only.
            if (SkillDialog_cl* window = InGameWindows::Dialog<SkillDialog_cl>()) window->RefreshSlots();
            return true;
    }
}

// A double click removes a card and does nothing for other kinds. While the book is open in
// liberate mode the click is refused and the card stays in the deck.
bool QuickSlotDialog_cl::OnDoubleClickIcon(int slot) {
    const SlotInfo info = GetSlotInfo(slot);
    if (info.kind != SlotKind::kCard) return true;
    if (const AkashicRecordBookDialog_cl* book = QuickSlotIconRules::Book(); book && book->IsOpen() && book->IsLiberateMode())
        return false;
    return _RemoveCard(info.index);
}

// Opens the menu with the single remove entry. It needs a filled slot, the panel, a town or
// district and a book that is not in liberate mode. The choice comes back through
// OnRightMenuClick.
bool QuickSlotDialog_cl::OnRClickIcon(int slot) {
    InGamePanel_cl* panel = QuickSlotIconRules::Skills().GetInGamePanel();
    if (!IsSlotFilled(slot) || !panel) return false;
    if (const AkashicRecordBookDialog_cl* book = QuickSlotIconRules::Book(); book && book->IsOpen() && book->IsLiberateMode())
        return false;
    if (!QuickSlotIconRules::InTownOrDistrict()) return false;
    // Kept in a local because the movie call below takes a raw pointer into the text. The id of
    // the text is also passed as the entry's id, and OnRightMenuClick compares the choice with it.
    const std::wstring text = QuickSlotIconRules::CutMenuText(GetUITextW(kRemoveMenuId), kMenuTextUnits);
    VSmartPtr<VScaleformValue> iconManager = panel->GetMovieValue("IconManager");
    if (!iconManager) return false;
    panel->SetRightMenuOpened(true);
    iconManager->Invoke("RightMenuType", {1.0});
    return iconManager->Invoke("RightMenuOpen", {text.c_str(), static_cast<double>(kRemoveMenuId), true});
}

// Checks the slot again, since it may have been emptied while the menu was open. Another choice
// than remove is answered with true and changes nothing.
bool QuickSlotDialog_cl::OnRightMenuClick(int slot, int menuChoice) {
    if (!IsSlotFilled(slot)) return false;
    if (menuChoice != static_cast<int>(kRemoveMenuId)) return true;
    // Skills take their own path because OnDeleteIcon does not remove them.
    if (GetSlotInfo(slot).kind == SlotKind::kSkill) return ClearSkillSlot(slot);
    return OnDeleteIcon(slot, 0);
}

// ---- Hover

bool QuickSlotDialog_cl::OnOverSlot(int slot) {
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    const SlotInfo info = GetSlotInfo(slot);
    CMySkillList& skills = QuickSlotIconRules::Skills();
    // Remembered before the slot's content is checked, so hovering an empty slot also moves the
    // selection.
    m_nSelectedSlot = slot;
    switch (info.kind) {
        case SlotKind::kSkill: {
            const std::int32_t skill = skills.GetActiveGroupSkill(info.group, std::min(info.row, 3));
            // The tooltip needs the skill's record in the current skill set. A skill that is on
            // the bar but not in that set shows none.
            const SkillSlotRecord* record =
                skill > 0 ? skills.FindSlotBySkill(skills.GetCurrentSkillSet(), static_cast<std::uint32_t>(skill))
                          : nullptr;
            if (!record) return false;
            tooltip->ShowSkillTooltip(*record);
            m_dwState |= eDialogState_ToolTipShown;
            return true;
        }
        case SlotKind::kCard: {
            const AkashicRecordBookDialog_cl* book = QuickSlotIconRules::Book();
            const AkashicCardSlot& held = skills.m_CardSlots[info.index];
            const VUserInterfaceCard* card = book && !held.IsEmpty() ? book->FindCard(held.cardId) : nullptr;
            // A temporary stand-alone widget for the tooltip call: it carries the book's window
            // index with the bar's slot number, and gets the real card's unique id so that it
            // describes that very card. It is gone when this case ends.
            VUserInterfaceCard widget;
            if (!card || !widget.Init(AkashicRecordBookDialog_cl::kWindowIndex, slot, info.index, card->GetCardItemId()))
                return false;
            widget.SetUniqueId(card->GetUniqueId());
            tooltip->ShowAkashicTooltip(widget, nullptr, 1, 0);
            m_dwState |= eDialogState_ToolTipShown;
            return true;
        }
        case SlotKind::kItem: {
            const std::uint32_t id = skills.GetItemQuickSlotId(info.index);
            const TB_ITEM* row = id ? CTableManager::FindItem(id) : nullptr;
            if (!row) return false;
            tooltip->ShowItemTooltipByData(*row);
            m_dwState |= eDialogState_ToolTipShown;
            return false;
        }
        default: return false;
    }
}

bool QuickSlotDialog_cl::OnOutSlot(int /*slot*/) {
    RemoveShownTooltip();
    return true;
}

// ---- Drag icons

VUserInterfaceSkill* QuickSlotDialog_cl::GetSlotSkill(int slot) {
    // Fills the dialog's one skill icon for a drag. The object is created on first use, reused by
    // the next call and still owned by the dialog, so the caller must not delete it or expect it
    // to keep its content. Null means there is nothing to drag. The other three icon getters work
    // the same way.
    const SlotInfo info = GetSlotInfo(slot);
    if (info.kind != SlotKind::kSkill) return nullptr;
    const std::int32_t skill = QuickSlotIconRules::Skills().GetActiveGroupSkill(info.group, info.row);
    if (skill <= 0) return nullptr;
    if (!m_pSkillIcon) m_pSkillIcon = new VUserInterfaceSkill;
    // The bar's own dialog number goes in as the list index, and the drop handlers use it to
    // recognise an icon that came from the bar.
    return m_pSkillIcon->Set(kDialogNumber, slot, slot, static_cast<std::uint32_t>(skill)) ? m_pSkillIcon : nullptr;
}

// The deck holds ids alone, so the card itself is looked up in the book; without the book, or for
// a card it does not know, there is no icon.
VUserInterfaceCard* QuickSlotDialog_cl::GetSlotCard(int slot) {
    const SlotInfo info = GetSlotInfo(slot);
    const AkashicRecordBookDialog_cl* book = QuickSlotIconRules::Book();
    if (info.kind != SlotKind::kCard || !book) return nullptr;
    const AkashicCardSlot& held = QuickSlotIconRules::Skills().m_CardSlots[info.index];
    const VUserInterfaceCard* card = held.IsEmpty() ? nullptr : book->FindCard(held.cardId);
    if (!card) return nullptr;
    if (!m_pCardIcon) m_pCardIcon = new VUserInterfaceCard;
    if (!m_pCardIcon->Init(kDialogNumber, slot, info.index, card->GetCardItemId())) return nullptr;
    // The deck's cardId becomes the unique id that OnMoveAkashicIcon reads from the dragged icon.
    m_pCardIcon->SetUniqueId(held.cardId);
    return m_pCardIcon;
}

VUserInterfaceSocial* QuickSlotDialog_cl::GetSocialIcon(int slot) {
    const SlotInfo info = GetSlotInfo(slot);
    if (info.kind != SlotKind::kGesture || !InGameWindows::Dialog<SkillDialog_cl>()) return nullptr;
    const std::int32_t gesture = QuickSlotIconRules::Skills().m_SocialSlots[info.index];
    if (gesture <= 0) return nullptr;
    if (!m_pSocialIcon) m_pSocialIcon = new VUserInterfaceSocial;
    return m_pSocialIcon->Set(kDialogNumber, slot, info.index, static_cast<std::uint32_t>(gesture)) ? m_pSocialIcon
                                                                                                   : nullptr;
}

// An item the inventory no longer holds gives no icon even if the slot still has its id. The bar
// has no item record of its own, so one is put together from the id and the count for the icon to
// be filled from.
VUserInterfaceItem* QuickSlotDialog_cl::GetSlotItem(int slot) {
    const SlotInfo info = GetSlotInfo(slot);
    const InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(QuickSlotIconRules::kInventoryDialog);
    if (info.kind != SlotKind::kItem || !inventory) return nullptr;
    const std::uint32_t id = QuickSlotIconRules::Skills().GetItemQuickSlotId(info.index);
    const int count = id ? inventory->GetItemCount(id) : 0;
    const TB_ITEM* row = count > 0 ? CTableManager::FindItem(id) : nullptr;
    if (!row) return nullptr;
    if (!m_pItemIcon) m_pItemIcon = new VUserInterfaceItem;
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(id);
    record.count = static_cast<std::uint16_t>(count);
    const bool filled = m_pItemIcon->Init(kDialogNumber, slot, info.index, record, VUserInterfaceItem::kDefaultContainer,
                                          false);
    return filled ? m_pItemIcon : nullptr;
}

// ---- Movie events and the page drop-downs

ScaleformListenerResult_t* QuickSlotDialog_cl::onClickBtnDec(VOnExternalInterfaceCall* call) {
    m_bDecButton = UIArgBool(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* QuickSlotDialog_cl::onChangeQuickSlotSkillPage(VOnExternalInterfaceCall* call) {
    (void)RequestSkillPage(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* QuickSlotDialog_cl::onChangeQuickSlotAkashicPage(VOnExternalInterfaceCall* call) {
    (void)RequestAkashicPage(UIArgInt(call, 0));
    return nullptr;
}

// Asks for another skill page; the current page is not switched here. False is returned for a
// refused page or when the send reports failure. Requests are refused while the arena matching
// state is not 0.
bool QuickSlotDialog_cl::RequestSkillPage(int page) {
    CMySkillList& skills = QuickSlotIconRules::Skills();
    if (CBattleArenaManager::GetInstance().GetMatchingState() != 0) return false;
    // Pages count from 0 and the limit is a number of pages, so a limit of 3 admits pages 0 to 2.
    // The bound of 255 keeps the cast to one byte below from turning page 256 into page 0.
    if (page < 0 || page > 255 || page + 1 > CMySkillList::GetSkillPageLimit()) return false;
    if (page == skills.GetCurrentSkillPage() || !skills.FindSkillPage(page)) return false;
    return QuickSlotIconRules::Socket().SendSkillPageSelect(QuickSlotIconRules::kSkillPageKind,
                                                            static_cast<std::uint8_t>(page));
}

// The same checks as for skill pages, made against the card page limit, the current card page and
// the card page list.
bool QuickSlotDialog_cl::RequestAkashicPage(int page) {
    CMySkillList& skills = QuickSlotIconRules::Skills();
    if (CBattleArenaManager::GetInstance().GetMatchingState() != 0) return false;
    if (page < 0 || page > 255 || page + 1 > CMySkillList::GetAkashicPageLimit()) return false;
    if (page == skills.GetCurrentAkashicPage() || !skills.FindItemQuickSlotPage(page)) return false;
    return QuickSlotIconRules::Socket().SendSkillPageSelect(QuickSlotIconRules::kCardPageKind,
                                                            static_cast<std::uint8_t>(page));
}
