// CMySkillList: the quick-slot groups, the flight set, the saved skill and
// card pages and the battle room's strip and restore.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_SLOT_EXTEND.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Skills/SkillNaviUI_cl.h"

namespace {

constexpr std::uint32_t kSkillPageCountRow = 80001;
constexpr std::uint32_t kCardPageCountRow = 80002;
constexpr int kSlotsRoguelikeMazeKind = 15;
constexpr int kSecondSetPage = 5;
constexpr std::size_t kPageNameUnits = 12;  // and a terminator: 13 units

int PageLimit(std::uint32_t row) {
    const TB_COMMON* common = CTableManager::FindCommon(row);
    // A missing row gives a limit of 0, and PageAccepted then refuses every page.
    return common ? static_cast<int>(common->value) : 0;
}

// Pages count from 0, so a limit of 5 accepts 0 to 4.
bool PageAccepted(int page, int limit) { return page >= 0 && page <= limit - 1; }

using Groups = std::int32_t[CMySkillList::kGroups][CMySkillList::kGroupSize];
void CopyGroups(Groups& to, const Groups& from) {
    // The groups lie in memory as one continuous run, so a single copy from the first element
    // covers them all.
    std::copy(&from[0][0], &from[0][0] + CMySkillList::kGroups * CMySkillList::kGroupSize, &to[0][0]);
}
void ClearGroups(Groups& groups) {
    std::fill(&groups[0][0], &groups[0][0] + CMySkillList::kGroups * CMySkillList::kGroupSize, 0);
}

// Free pages of a slot-extension table, as page numbers counted from 1 in
// page-number order: rows of price 0.
template <class Row, class PageOf, class PriceOf>
std::vector<std::pair<int, bool>> ExtensionRows(PageOf pageOf, PriceOf priceOf) {
    std::vector<std::pair<int, bool>> rows;
    for (const Row& row : CTableManager::GetTable<Row>()) rows.emplace_back(pageOf(row), priceOf(row) == 0);
    // Sorts by page number, the first member of the pair. The card pages depend on it, because
    // their loop stops at the first priced row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

// ---- Windows -----------------------------------------------------------------

QuickSlotDialog_cl* CMySkillList::_QuickSlotDialog() const {
    // Null until there is a panel, so each user of these three window getters has to test the
    // result.
    return m_pInGamePanel ? m_pInGamePanel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex)
                          : nullptr;
}
SkillNaviUI_cl* CMySkillList::_SkillNaviUI() const {
    return m_pInGamePanel ? m_pInGamePanel->GetDialogAs<SkillNaviUI_cl>(SkillNaviUI_cl::kWindowIndex) : nullptr;
}
AkashicRecordBookDialog_cl* CMySkillList::_CardBook() const {
    return m_pInGamePanel
               ? m_pInGamePanel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex)
               : nullptr;
}

void CMySkillList::_SetPageName(std::wstring& field, const wchar_t* text, int page) {
    // The field is emptied first, so text must not point into it. A null text leaves an empty
    // name.
    field.clear();
    if (!text) return;
    // Read to the terminator, but never past the field and one more unit.
    std::size_t length = 0;
    while (length <= kPageNameUnits && text[length] != L'\0') ++length;
    // The scan stops at 13 units, which is enough to tell "too long" from "exactly 12". A name of
    // 12 is kept whole; one of 20 stops at 13 and is cut to 12.
    if (length > kPageNameUnits) {
        CDebugLog::ShowLog(1, "CMySkillList>> the name of page %d is longer than %u units and is cut.", page,
                           static_cast<unsigned>(kPageNameUnits));
        length = kPageNameUnits;
    }
    field.assign(text, length);
}

// ---- Page counts -----------------------------------------------------------------

int CMySkillList::GetSkillPageLimit() { return PageLimit(kSkillPageCountRow); }
int CMySkillList::GetAkashicPageLimit() { return PageLimit(kCardPageCountRow); }

// ---- Flight set ----------------------------------------------------------------

void CMySkillList::SetFlightQuickSlots(bool flying) {
    // Ignoring a repeated call protects the saved groups: a second take-off would store the flight
    // skills as the ground set.
    if (flying == (m_byFlightSetShown != 0)) return;
    QuickSlotDialog_cl* dialog = _QuickSlotDialog();
    // Comes before the flag is changed, so a call without the dialog leaves the state alone and
    // can be repeated later.
    if (!dialog) return;
    m_byFlightSetShown = flying ? 1 : 0;
    const int mazeKind = MyPlayerWorld().GetMazeKind();
    if (flying) {
        // Saved before the loop below overwrites the active groups; landing restores from this
        // copy.
        CopyGroups(m_SavedGroundGroups, m_ActiveGroups);
        // The first position of group 0 stands for the whole set: 0 there means it has to be
        // built. The page functions rely on this and clear only group 0 to force a rebuild.
        if (m_FlightGroups[0][0] == 0 && mazeKind != kSlotsRoguelikeMazeKind) BuildFlightQuickSlots();
        for (int g = 0; g < kGroups; ++g) {
            // A group without a flight skill keeps its ground skills in the air, and the landing
            // branch skips it by the same test.
            if (m_FlightGroups[g][0] == 0) continue;
            std::copy(m_FlightGroups[g], m_FlightGroups[g] + kGroupSize, m_ActiveGroups[g]);
            dialog->RefreshSlotGroup(g);
        }
    } else {
        for (int g = 0; g < kGroups; ++g) {
            if (m_FlightGroups[g][0] == 0) continue;
            std::copy(m_SavedGroundGroups[g], m_SavedGroundGroups[g] + kGroupSize, m_ActiveGroups[g]);
            dialog->RefreshSlotGroup(g);
        }
        // A chain that was running keeps its place during the flight, so on landing its next entry
        // goes back on the bar over the restored group.
        if (m_iNaviGroup >= 0 && m_iNaviGroup < kGroups && m_iNaviPosition + 1 < kGroupSize) {
            const std::int32_t next = m_NaviSkills[m_iNaviPosition + 1];
            if (next > 0) dialog->ShowGroupSkill(m_iNaviGroup, next);
        }
    }
    dialog->SetChainCoolTime();
    dialog->ClearPressedSlots();
}

void CMySkillList::BuildFlightQuickSlots() {
    // All groups are cleared before the set is looked up, so without one the flight groups stay
    // empty.
    ClearGroups(m_FlightGroups);
    const ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet);
    if (!set) return;
    int count = 0;
    for (const SkillSlotRecord& slot : set->divide) {
        // Further learned skills are ignored once each position of each group is taken.
        if (count >= kGroups * kGroupSize) break;
        if (slot.level == 0) continue;
        const TB_SKILL* row = CTableManager::FindSkill(slot.skillId);
        if (!row || row->usageKind != 1 || row->type != 0) continue;
        // Fills across the groups first: position 0 of every group, then position 1. The skill
        // with count equal to kGroups therefore lands in group 0, position 1.
        m_FlightGroups[count % kGroups][count / kGroups] = static_cast<std::int32_t>(slot.skillId);
        ++count;
    }
}

// ---- Groups ----------------------------------------------------------------------

std::int32_t CMySkillList::GetQuickSlotSkill(int linearIndex) const {
    if (linearIndex < 0) return 0;
    // Uses the same layout as BuildFlightQuickSlots: remainder for the group, quotient for the
    // position. An index past the end is held at the last position, so it returns that skill and
    // not 0.
    return m_ActiveGroups[linearIndex % kGroups][std::min(linearIndex / kGroups, kGroupSize - 1)];
}

bool CMySkillList::IsChainGroup(int group) const {
    if (group < 0) return false;
    // The remainder lets callers pass a linear slot index as well as a group number.
    const std::int32_t* skills = m_ActiveGroups[group % kGroups];
    return std::count_if(skills, skills + kGroupSize, [](std::int32_t id) { return id > 0; }) > 1;
}

// Moves the filled positions to the front and keeps their order: {0, 5, 0, 7} becomes {5, 7, 0,
// 0}.
void CMySkillList::CompactQuickSlotGroup(int group) {
    if (group < 0 || group >= kGroups) return;
    std::int32_t* skills = m_ActiveGroups[group];
    int front = 0;
    bool moved = false;
    for (int p = 0; p < kGroupSize; ++p) {
        if (skills[p] <= 0) continue;
        if (p != front) {
            // front never runs ahead of p, so the target has already been read and no id is lost.
            skills[front] = skills[p];
            skills[p] = 0;
            moved = true;
        }
        ++front;
    }
    // The dialog is refreshed only if something moved. A caller that has emptied the last filled
    // position must refresh the group itself.
    if (!moved) return;
    if (QuickSlotDialog_cl* dialog = _QuickSlotDialog()) {
        dialog->RefreshSlotGroup(group);
        dialog->SetChainCoolTime();
    }
}

// ---- Skill pages -------------------------------------------------------------------

void CMySkillList::CreateDefaultSkillPages() {
    const int limit = GetSkillPageLimit();
    if (limit <= 0) return;
    for (const auto& [page, free] :
         ExtensionRows<TB_SKILL_SLOT_EXTEND>([](const auto& r) { return static_cast<int>(r.key); },
                                             [](const auto& r) { return r.priceItemId; })) {
        // A priced row is only skipped, so free pages after it are still created. Table pages
        // count from 1: with a limit of 5, rows 1 to 5 give pages 0 to 4.
        if (!free || page > limit) continue;
        CreateSkillPage(page - 1);
    }
}

void CMySkillList::CreateSkillPage(int page) {
    if (!PageAccepted(page, GetSkillPageLimit()) || HasSkillPage(page)) return;
    AddSkillPage(page);
}

// Null means either a page number out of range or a page that has not been created yet.
SkillQuickSlotPage* CMySkillList::FindSkillPage(int page) {
    if (!PageAccepted(page, GetSkillPageLimit())) return nullptr;
    const auto it = m_SkillPages.find(page);
    return it == m_SkillPages.end() ? nullptr : it->second;
}

void CMySkillList::SetSkillPageGroup(const STSkillQuickSlotEntry& record) {
    // slotKey packs both numbers as page * kGroups + group, the form CollectChangedSkillGroups
    // writes. The remainder is always a valid group, so only the page needs a check.
    const int page = record.slotKey / kGroups;
    const int group = record.slotKey % kGroups;
    if (!PageAccepted(page, GetSkillPageLimit())) return;
    SkillQuickSlotPage* target = AddSkillPage(page);
    // groupChanged is not set, so values taken from a record are not collected as changes of the
    // player.
    for (int p = 0; p < kGroupSize; ++p) target->groups[group][p] = static_cast<std::int32_t>(record.values[p]);
}

void CMySkillList::SetSkillPageInfo(const STSkillPageEntry& record) {
    const int page = record.pageIndex;
    if (!PageAccepted(page, GetSkillPageLimit())) return;
    SkillQuickSlotPage* target = AddSkillPage(page);
    _SetPageName(target->name, record.pageName.c_str(), page);
    for (int i = 0; i < 4; ++i) target->deckBonuses[i] = static_cast<std::uint16_t>(record.pageValues[i]);
}

// Changes an existing page only, whereas SetSkillPageInfo adds the page if needed.
void CMySkillList::SetSkillPageDeckBonus(const STSkillPageDeck& record) {
    SkillQuickSlotPage* target = FindSkillPage(record.page);
    if (!target) return;
    for (int i = 0; i < 4; ++i) target->deckBonuses[i] = record.values[i];
}

void CMySkillList::SetSkillPageName(int page, const wchar_t* text) {
    // A null text ends here too, so it neither clears the name nor touches the flight set.
    SkillQuickSlotPage* target = text ? FindSkillPage(page) : nullptr;
    if (!target) return;
    // The flight set is built again from the learned skills at the next take-off.
    std::fill(m_FlightGroups[0], m_FlightGroups[0] + kGroupSize, 0);
    _SetPageName(target->name, text, page);
}

// Makes the groups and deck bonuses of a stored page the active ones. With keepCurrent the page is
// loaded while m_iCurSkillPage still names the old one.
void CMySkillList::ChangeSkillQuickSlotPage(int page, bool keepCurrent) {
    if (!PageAccepted(page, GetSkillPageLimit())) return;
    // Set before the page is looked up: for an accepted page that does not exist, the index
    // changes but the active groups stay.
    if (!keepCurrent) m_iCurSkillPage = page;
    const auto it = m_SkillPages.find(page);
    if (it == m_SkillPages.end()) return;
    const SkillQuickSlotPage& source = *it->second;
    // Emptying group 0 is enough to have the flight set built anew, since SetFlightQuickSlots
    // tests its first position and the build clears the rest.
    std::fill(m_FlightGroups[0], m_FlightGroups[0] + kGroupSize, 0);
    CopyGroups(m_ActiveGroups, source.groups);
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    // A missing row leaves the player's bonus of that position as it was; the
    // fourth id has no position.
    for (int i = 0; i < 3; ++i)
        if (const TB_DECK_BONUS* row = CTableManager::FindDeckBonus(static_cast<std::uint16_t>(source.deckBonuses[i])))
            player->SetDeckBonus(i, row);
}

// Collecting also clears the change flags, so a second call returns nothing new. The caller holds
// the only notice of the change and has to pass it on.
void CMySkillList::CollectChangedSkillGroups(std::vector<STSkillQuickSlotEntry>& out) {
    out.clear();
    for (auto& [index, page] : m_SkillPages) {
        for (int g = 0; g < kGroups; ++g) {
            if (!page->groupChanged[g]) continue;
            STSkillQuickSlotEntry record;
            record.slotKey = static_cast<std::uint16_t>(index * kGroups + g);
            // Counts the filled positions separately from p, so gaps are closed in the record: {5,
            // 0, 7, 0} is written as 5, 7. The page itself keeps its gap.
            int front = 0;
            for (int p = 0; p < kGroupSize; ++p)
                if (page->groups[g][p] > 0) record.values[front++] = static_cast<std::uint32_t>(page->groups[g][p]);
            out.push_back(record);
            page->groupChanged[g] = 0;
        }
    }
}

// Works like the group collection, with one flag for all four bonuses: a change to one of them
// sends the whole set.
void CMySkillList::CollectChangedDeckBonuses(std::vector<STSkillPageDeck>& out) {
    out.clear();
    for (auto& [index, page] : m_SkillPages) {
        if (!page->deckBonusChanged) continue;
        STSkillPageDeck record;
        record.page = static_cast<std::uint8_t>(index);
        for (int i = 0; i < 4; ++i) record.values[i] = static_cast<std::uint16_t>(page->deckBonuses[i]);
        out.push_back(record);
        page->deckBonusChanged = 0;
    }
}

// The page name records of the renamed pages of one map; the first member
// tells skill pages (0) from card pages (1).
template <class Pages>
void CMySkillList::_CollectChangedNames(Pages& pages, std::uint8_t kind, STSkillPageNames& out) {
    out.currentPage = kind;
    out.names.clear();
    for (auto& [index, page] : pages) {
        if (!page->nameChanged) continue;
        STSkillPageName record;
        record.pageIndex = static_cast<std::uint8_t>(index);
        // Goes through _SetPageName so that the record also respects the limit of 12 units.
        _SetPageName(record.name, page->name.c_str(), index);
        out.names.push_back(std::move(record));
        page->nameChanged = 0;
    }
}

void CMySkillList::CollectChangedSkillPageNames(STSkillPageNames& out) { _CollectChangedNames(m_SkillPages, 0, out); }

void CMySkillList::ReplaceSkillInPages(int set, std::int32_t oldId, std::int32_t newId) {
    // No old skill names no position: an empty position is not a skill.
    if (oldId <= 0 || oldId == newId) return;
    for (auto& [index, page] : m_SkillPages) {
        // The page is skipped unless both sides agree: set 1 touches page 5 alone, and any other
        // set touches the pages except 5.
        if ((set == 1) != (index == kSecondSetPage)) continue;
        for (int g = 0; g < kGroups; ++g) {
            for (std::int32_t& id : page->groups[g]) {
                if (id != oldId) continue;
                // There is no break, so each occurrence in the group is replaced. A newId of 0
                // empties the position.
                id = newId;
                // Marks the group for CollectChangedSkillGroups. The active groups are not altered
                // here.
                page->groupChanged[g] = 1;
            }
        }
    }
}

// ---- Card pages ---------------------------------------------------------------------

void CMySkillList::CreateDefaultAkashicPages() {
    const int limit = GetAkashicPageLimit();
    if (limit <= 0) return;
    // The card rule stops at the first priced row or at a page number of the
    // count or more (so N free rows give pages 0..N-2).
    for (const auto& [page, free] :
         ExtensionRows<TB_AKASHIC_SLOT_EXTEND>([](const auto& r) { return static_cast<int>(r.key); },
                                               [](const auto& r) { return r.priceItemId; })) {
        if (!free || page >= limit) break;
        CreateAkashicPage(page - 1);
    }
}

void CMySkillList::CreateAkashicPage(int page) {
    // The test for an existing page is also a matter of ownership: emplace would keep the old
    // entry, and the newly allocated page would have no owner.
    if (!PageAccepted(page, GetAkashicPageLimit()) || m_CardPages.count(page)) return;
    auto* record = new AkashicQuickSlotPage;
    record->index = page;
    // The map stores a raw pointer, so removing an entry does not free its page.
    m_CardPages.emplace(page, record);
}

AkashicQuickSlotPage* CMySkillList::FindItemQuickSlotPage(int page) {
    if (!PageAccepted(page, GetAkashicPageLimit())) return nullptr;
    const auto it = m_CardPages.find(page);
    return it == m_CardPages.end() ? nullptr : it->second;
}

namespace {
// One slot as the server confirmed it, with the card book's item key.
AkashicCardSlot ConfirmedSlot(std::uint32_t cardId, const AkashicRecordBookDialog_cl* book) {
    const VUserInterfaceCard* card = book ? book->FindCardById(cardId) : nullptr;
    // Without the book, or for a card it does not hold, the slot keeps its card id with an item id
    // of 0.
    return AkashicCardSlot{cardId, card ? card->GetCardItemId() : 0u};
}
}  // namespace

void CMySkillList::SetAkashicPage(const STCardDeckPage* record) {
    if (!record || !PageAccepted(record->pageIndex, GetAkashicPageLimit())) return;
    const AkashicRecordBookDialog_cl* book = _CardBook();
    // Does nothing for a page that exists. As the page number has passed the same limit above, the
    // at() below finds an entry.
    CreateAkashicPage(record->pageIndex);
    AkashicQuickSlotPage& page = *m_CardPages.at(record->pageIndex);
    page.index = record->pageIndex;
    _SetPageName(page.name, record->name.c_str(), page.index);
    for (int i = 0; i < kCardSlots; ++i) {
        page.confirmed[i] = ConfirmedSlot(record->cards[i], book);
        // Starting the edited slots equal to the confirmed ones means that
        // CollectChangedAkashicPages sees no change until the player edits.
        page.edited[i] = page.confirmed[i];
    }
}

void CMySkillList::UpdateAkashicPageSlots(const STQuickSlotCard& record) {
    // Unlike SetAkashicPage this does not create the page; a record for an unknown page is
    // dropped.
    AkashicQuickSlotPage* page = FindItemQuickSlotPage(record.slotIndex);
    if (!page) return;
    const AkashicRecordBookDialog_cl* book = _CardBook();
    for (int i = 0; i < kCardSlots; ++i) {
        page->confirmed[i] = ConfirmedSlot(record.values[i], book);
        page->edited[i] = page->confirmed[i];
        m_CardSlots[i] = page->confirmed[i];
    }
}

void CMySkillList::SetAkashicCardItem(std::uint32_t cardId) {
    for (auto& [index, page] : m_CardPages) {
        for (int i = 0; i < kCardSlots; ++i) {
            if (page->confirmed[i].cardId != cardId) continue;
            page->confirmed[i].cardItemId = cardId;
            if (index == m_iCurCardPage) m_CardSlots[i] = AkashicCardSlot{cardId, cardId};
        }
    }
}

void CMySkillList::SetAkashicPageName(int page, const wchar_t* text) {
    AkashicQuickSlotPage* target = text ? FindItemQuickSlotPage(page) : nullptr;
    if (target) _SetPageName(target->name, text, page);
}

// Copies one of the page's two slot sets into m_CardSlots. useEdited takes the unconfirmed edits
// and leaves the current page number as it is.
void CMySkillList::ChangeItemQuickSlotPage(int page, bool useEdited) {
    if (!PageAccepted(page, GetAkashicPageLimit())) return;
    if (!useEdited) m_iCurCardPage = page;
    const auto it = m_CardPages.find(page);
    if (it == m_CardPages.end()) return;
    const AkashicCardSlot* source = useEdited ? it->second->edited : it->second->confirmed;
    // The slots are copied, so later changes to the page do not show in m_CardSlots until it is
    // copied again.
    std::copy(source, source + kCardSlots, m_CardSlots);
}

// Finds changes by comparing the two slot sets instead of using a flag. A page is therefore
// reported on each call until a server record makes both sets equal again.
void CMySkillList::CollectChangedAkashicPages(std::vector<STQuickSlotCard>& out) const {
    out.clear();
    for (const auto& [index, page] : m_CardPages) {
        bool changed = false;
        for (int i = 0; i < kCardSlots; ++i) changed |= page->edited[i].cardItemId != page->confirmed[i].cardItemId;
        if (!changed) continue;
        STQuickSlotCard record;
        record.slotIndex = static_cast<std::uint8_t>(index);
        // One changed slot sends the whole page, and the values are item ids, not card ids.
        for (int i = 0; i < kCardSlots; ++i) record.values[i] = page->edited[i].cardItemId;
        out.push_back(record);
    }
}

void CMySkillList::CollectChangedPageNames(STSkillPageNames& out) { _CollectChangedNames(m_CardPages, 1, out); }

// Searches confirmed and edited slots alike, so a card placed but not yet confirmed is found too.
// The first matching page ends the search.
std::pair<bool, AkashicQuickSlotPage*> CMySkillList::FindAkashicPageByCardItem(std::uint32_t cardItemId) {
    for (auto& [index, page] : m_CardPages)
        for (int i = 0; i < kCardSlots; ++i)
            if (page->confirmed[i].cardItemId == cardItemId || page->edited[i].cardItemId == cardItemId)
                return {true, page};
    return {false, nullptr};
}

void CMySkillList::ResetAkashicQuickSlots() {
    // Needed before the defaults are created, because CreateAkashicPage leaves existing pages, and
    // thus their old cards, alone.
    ClearAkashicPages();
    CreateDefaultAkashicPages();
    m_iCurCardPage = 0;
    std::fill(m_CardSlots, m_CardSlots + kCardSlots, AkashicCardSlot{});
}

int CMySkillList::FindFreeCardSlot() const {
    for (int i = 0; i < kCardSlots; ++i)
        if (m_CardSlots[i].IsEmpty()) return i;
    return -1;
}

// ---- Battle room ----------------------------------------------------------------------

void CMySkillList::RemoveSkillsFromQuickSlots(const std::vector<std::int32_t>& skillIds) {
    if (skillIds.empty()) return;
    // Only the first removal saves the groups. A second one before the restore would otherwise
    // save the already reduced set and lose the original.
    if (m_bySavedSet == 0) {
        CopyGroups(m_SavedActiveGroups, m_ActiveGroups);
        m_bySavedSet = 1;
    }
    for (auto& group : m_ActiveGroups)
        for (std::int32_t& id : group)
            if (std::find(skillIds.begin(), skillIds.end(), id) != skillIds.end()) id = 0;
    QuickSlotDialog_cl* dialog = _QuickSlotDialog();
    if (!dialog) return;
    for (int g = 0; g < kGroups; ++g) {
        CompactQuickSlotGroup(g);
        // Refreshed here in any case, because compacting stays silent when nothing moves: removing
        // 7 from {5, 7, 0, 0} leaves no gap to close.
        dialog->RefreshSlotGroup(g);
    }
}

void CMySkillList::RestoreSavedQuickSlots() {
    // Without a saved set the copy would replace the active groups with zeros.
    if (m_bySavedSet != 1) return;
    CopyGroups(m_ActiveGroups, m_SavedActiveGroups);
    ClearGroups(m_SavedActiveGroups);
    // Lets the next removal save the groups afresh.
    m_bySavedSet = 0;
}
