/*
 * Runs the card book window: its card widgets, list, deck slots, deck pages, liberation and movie
 * callbacks. m_CardStore owns the widgets by book index, and m_ShownList holds raw pointers into
 * it, so a widget's pointer has to go whenever the widget does. The movie names cards by list
 * position, which is turned into a book index and then a widget. The deck itself lives in
 * CMySkillList; RefreshCardList copies its state to widgets and movie. Page names and the chosen
 * page are sent to the server on closing.
 */
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"

#include <algorithm>
#include <cmath>

#include "Combat/CMySkillList.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SkillRecords.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_AKASHIC_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

#include "UI/Dialog/Cards/AkashicRecordBookLocal.h"

QM_REGISTER_INGAME_UI(AkashicRecordBookDialog_cl);

// ---- Card groups ----------------------------------------------------------------------

std::uint32_t AkashicCardGroup::FindNormalCard(int rank) const {
    // The first entry of the wanted rank wins, and 0 means there is none. With entries (rank 1,
    // card 100) and (rank 2, card 101), rank 2 gives 101.
    for (const Entry& e : m_Normal)
        if (e.rank == rank) return e.cardId;
    return 0;
}

std::uint32_t AkashicCardGroup::FindHiddenCard(int rank) const {
    for (const Entry& e : m_Hidden)
        if (e.rank == rank) return e.cardId;
    return 0;
}

void AkashicCardGroup::Clear() {
    m_Normal.clear();
    m_Hidden.clear();
}

// ---- Frame ----------------------------------------------------------------------------

std::span<const UICallbackEntry> AkashicRecordBookDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadAkashicRecordBook"),
        UICallback<&CardBookDialog::onChangeAkashicRecordBookTab>("onChangeAkashicRecordBookTab", "?"),
        UICallback<&CardBookDialog::onChangeSelectCardGroup>("onChangeSelectCardGroup", "n"),
        UICallback<&CardBookDialog::onClickAkashicList>("onClickAkashicList", "n"),
        UICallback<&CardBookDialog::onClickAkashicCollectionList>("onClickAkashicCollectionList", "n"),
        UICallback<&CardBookDialog::onChangeAkashicCollectionFilter>("onChangeAkashicCollectionFilter", "n"),
        UICallback<&CardBookDialog::onOverAkashicCollectionList>("onOverAkashicCollectionList", "n"),
        UICallback<&CardBookDialog::onOutAkashicCollectionList>("onOutAkashicCollectionList", "*"),
        UICallback<&CardBookDialog::onClickLiberationConfirm>("onClickLiberationConfirm", "*"),
        UICallback<&CardBookDialog::onClickLiberationCancel>("onClickLiberationCancel", "*"),
        UICallback<&CardBookDialog::onChangeAkashicPage>("onChangeAkashicPage", "n"),
        UICallback<&CardBookDialog::onChangeAkashicPageName>("onChangeAkashicPageName", "s"),
        UICallback<&CardBookDialog::onChangeAkashicLiberateMode>("onChangeAkashicLiberateMode", "?"),
        UICallback<&CardBookDialog::onClickMultiLiberation>("onClickMultiLiberation", "o"),
        UICallback<&CardBookDialog::onClickAkashicUnEquipAll>("onClickAkashicUnEquipAll", "*"),
    };
    // The table is static, so the returned span stays valid after the call.
    return kTable;
}

AkashicRecordBookDialog_cl::AkashicRecordBookDialog_cl() = default;
AkashicRecordBookDialog_cl::~AkashicRecordBookDialog_cl() = default;

void AkashicRecordBookDialog_cl::Create() {
    InGameWindow_cl::Create();
    // The store has to have its full size before cards arrive, because CreateCard refuses a book
    // index beyond it.
    ReserveCardSlots();
    BuildCardGroups();
}

void AkashicRecordBookDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    ClearCards();
    ClearCardGroups();
}

bool AkashicRecordBookDialog_cl::IsEquipRestricted() {
    // Outside a maze, or in the one exempt maze kind, equipping is free. Elsewhere only an admin
    // level above 0 lifts the restriction, and a missing player counts as restricted.
    if (!g_bInMaze || g_nCurrentMazeKind == kBookUnrestrictedMazeKind) return false;
    const CMyPlayer* me = GetMyPlayer();
    return !me || static_cast<int>(me->GetCharInfo().adminLevel) <= 0;
}

void AkashicRecordBookDialog_cl::_SetStaticTexts() const {
    SetText(CardBookTextsOf(kBookSetTextIds));
    SetTextEx(CardBookTextsOf(kBookSetTextExIds));
    SetLiberationPopupText(CardBookTextsOf(kBookLiberationTextIds));
}

void AkashicRecordBookDialog_cl::SetText(std::span<const std::wstring> texts) const { CardBookInvokeTexts(*this, "SetText", texts); }
void AkashicRecordBookDialog_cl::SetTextEx(std::span<const std::wstring> texts) const {
    CardBookInvokeTexts(*this, "SetTextEx", texts);
}
void AkashicRecordBookDialog_cl::SetLiberationPopupText(std::span<const std::wstring> texts) const {
    CardBookInvokeTexts(*this, "SetLiberationPopupText", texts);
}

void AkashicRecordBookDialog_cl::_RedrawTab() {
    // With the tab at 0, as Close leaves it, neither branch runs and nothing is drawn.
    if (m_iTab == kTabCardList) {
        RefreshCardList();
        RefreshHotKeyTexts();
    } else if (m_iTab == kTabCollection) {
        RefreshCollectionList();
    }
}

void AkashicRecordBookDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // The rest talks to the movie, so it waits for the load. The static texts are sent from here
    // and not from Open.
    if (!IsLoaded()) return;
    _SetStaticTexts();
    // Zero stands for "not chosen yet" in both fields; the defaults must be set before _RedrawTab,
    // which draws nothing for tab 0.
    if (m_iTab == 0) m_iTab = kTabCardList;
    if (m_iCollectionFilter == 0) m_iCollectionFilter = 1;
    _RedrawTab();
}

void AkashicRecordBookDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // This block runs once per dialog object, as Close leaves the flag set.
    if (!m_bTooltipBound) {
        m_bTooltipBound = true;
        m_dwState |= eDialogState_Initialized;
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    }
    SetEnabledPCAkashicSort(CGeneral::GetInstance().m_bPCRoom);
    // A key left from an earlier opening must not survive, or a later confirm would liberate that
    // old card.
    m_u64PendingLiberationKey = 0;
    // Starting from the skill list's own page lets _CommitPages tell on closing whether the player
    // moved to another one.
    m_iCurrentDeckPage = CMySkillList::GetInstance().GetCurrentAkashicPage();
    m_iRequestedDeckPage = 0;
    if (m_iTab == 0) m_iTab = kTabCardList;
    if (m_iCollectionFilter == 0) m_iCollectionFilter = 1;
    m_bLiberateMode = false;
    if (m_iTab == kTabCardList) {
        RefreshCardList();
        RefreshHotKeyTexts();
        SetAkashicPageList();
        SetSelectedAkashicPage(m_iCurrentDeckPage);
    } else if (m_iTab == kTabCollection) {
        RefreshCollectionList();
    }
}

void AkashicRecordBookDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Must run before the page is reset below: _CommitPages reads m_iCurrentDeckPage, and after
    // the reset it would compare, and perhaps send, page 0.
    _CommitPages();
    RemoveShownTooltip();
    m_iTab = 0;
    m_uSelectedCardId = 0;
    m_u64PendingLiberationKey = 0;
    m_iCurrentDeckPage = 0;
    m_iRequestedDeckPage = 0;
}

bool AkashicRecordBookDialog_cl::CloseIfOpen() {
    if (!IsOpen()) return false;
    // Closing goes through the panel's toggle instead of calling Close directly.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return true;
}

bool AkashicRecordBookDialog_cl::OnRClickIcon(int slot) {
    const CMyPlayer* me = GetMyPlayer();
    if ((me && me->IsFlying()) || m_iTab != kTabCardList || m_bLiberateMode || !GetIconManagerValue()) return false;
    VUserInterfaceCard* card = GetCardAtListPosition(slot);
    if (!card || IsEquipRestricted()) return false;
    // The starting states suit an equipped card: only entry 1, taking it out of the deck, is
    // offered. An unequipped card gets entry 0, putting it in, and entry 2, liberating it.
    int states[3] = {kBookMenuHidden, kBookMenuEnabled, kBookMenuHidden};
    if (!card->IsEquipped()) {
        const int free = CMySkillList::GetInstance().FindFreeCardSlot();
        // With no free deck slot the equip entry is still listed, but greyed out.
        states[0] = free >= 0 && free < kBookDeckEntries ? kBookMenuEnabled : kBookMenuDisabled;
        states[1] = kBookMenuHidden;
        states[2] = kBookMenuEnabled;
    }
    std::vector<RightMenuEntry> entries;
    // Each entry carries its original index i, so leaving out hidden ones does not renumber the
    // rest: an unequipped card lists 0 and 2, and 2 still means liberation in OnRightMenuClick.
    for (int i = 0; i < 3; ++i)
        if (states[i] != kBookMenuHidden) entries.push_back({GetUITextW(kBookMenuTexts[i]), i, states[i] == kBookMenuEnabled});
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpen(true);
    return OpenRightMenu(kBookRightMenuCardBook, entries);
}

bool AkashicRecordBookDialog_cl::OnRightMenuClick(int slot, int menuChoice) {
    if (m_iTab != kTabCardList) return false;
    VUserInterfaceCard* card = GetCardAtListPosition(slot);
    QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>(kBookQuickSlotBarIndex);
    if (!card || !bar) return false;
    switch (menuChoice) {
    case 0: {
        // The free slot is looked up again, since the deck may have changed while the menu was
        // open and OnDoubleClickIcon arrives here without having searched.
        const int entry = CMySkillList::GetInstance().FindFreeCardSlot();
        if (entry < 0 || entry >= kBookDeckEntries) return false;
        bar->OnMoveAkashicIcon(card, kFirstDeckEntry + entry);
        return true;
    }
    case 1: {
        // Deck positions count from 1, so position 1 maps to kFirstDeckEntry + 0. Anything below 1
        // means the card is not in the deck.
        const int position = card->GetDeckPosition();
        if (position < 1) return false;
        bar->OnDeleteIcon(position + kFirstDeckEntry - 1, 0);
        return true;
    }
    case 2: return _LiberateCard(*card);
    default: return true;
    }
}

bool AkashicRecordBookDialog_cl::OnDoubleClickIcon(int slot) {
    if (IsEquipRestricted() || m_bLiberateMode) return false;
    VUserInterfaceCard* card = GetCardAtListPosition(slot);
    if (!card) return false;
    // A double click acts as a toggle through the menu's own choices: 1 takes an equipped card
    // out, 0 puts another in. The result is ignored, so the click counts as handled even when the
    // deck is full.
    OnRightMenuClick(slot, card->IsEquipped() ? 1 : 0);
    return true;
}

bool AkashicRecordBookDialog_cl::OnOverSlot(int slot) {
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    m_nSelectedSlot = slot;
    if (m_iTab != kTabCardList) {
        RemoveShownTooltip();
        return true;
    }
    if (CardBookDragging()) return false;
    if (VUserInterfaceCard* card = GetCardAtListPosition(slot)) {
        int mode = 0;
        const VUserInterfaceCard* match = nullptr;
        const TB_AKASHIC_RECORDS* hovered = card->GetCardRecord();
        // Only a card outside the deck is compared with the deck, to show the equipped card it
        // clashes with beside it.
        if (!card->IsEquipped() && hovered) {
            for (const AkashicCardSlot& entry : CMySkillList::GetInstance().m_CardSlots) {
                const VUserInterfaceCard* deckCard = FindCard(entry.cardId);
                const TB_AKASHIC_RECORDS* record = deckCard ? deckCard->GetCardRecord() : nullptr;
                if (!record) continue;
                // Mode 1 means the same compareKey, mode 2 that both cards are of kind 7. The
                // search stops at the first match in deck order, so an earlier kind 7 card gives
                // mode 2 even when a later slot shares the compareKey.
                if (record->compareKey == hovered->compareKey) mode = 1;
                else if (record->kind == 7 && hovered->kind == 7) mode = 2;
                if (mode != 0) {
                    match = deckCard;
                    break;
                }
            }
        }
        m_dwState |= eDialogState_SlotHover;
        tooltip->ShowAkashicTooltip(*card, mode ? match : nullptr, 0, static_cast<std::uint8_t>(mode));
    }
    // OnOutSlot tests this flag to decide whether there is a tooltip to take down.
    m_dwState |= eDialogState_ToolTipShown;
    return true;
}

bool AkashicRecordBookDialog_cl::OnOutSlot(int) {
    // The hover flag is cleared ahead of the tooltip check, so it can't stay set when there is no
    // tooltip.
    m_dwState &= ~eDialogState_SlotHover;
    if (!GetToolTip()) return false;
    if (m_dwState & eDialogState_ToolTipShown) RemoveShownTooltip();
    return true;
}

// ---- The card store -------------------------------------------------------------------

void AkashicRecordBookDialog_cl::ReserveCardSlots() {
    // The store only ever grows here, so calling this again keeps the cards already in it.
    if (m_CardStore.size() < static_cast<std::size_t>(kStoreSize)) m_CardStore.resize(kStoreSize);
}

VUserInterfaceCard* AkashicRecordBookDialog_cl::CreateCard(std::uint32_t bookIndex, std::uint32_t cardId,
                                                           std::uint32_t progress) {
    // The caller must pass the book index of the card's own record: FindCardById looks in the slot
    // the record names and would miss a card stored elsewhere. Unknown cards and indexes outside
    // the store give null and change nothing.
    if (!CardBookRecordOf(cardId)) return nullptr;
    if (bookIndex >= m_CardStore.size()) {
        CDebugLog::ShowLog(1, "AkashicRecordBookDialog_cl::CreateCard>> book index out of range (%u, card %u)",
                           bookIndex, cardId);
        return nullptr;
    }
    auto card = std::make_unique<VUserInterfaceCard>();
    card->Init(kWindowIndex, static_cast<int>(bookIndex), static_cast<int>(bookIndex), cardId,
               static_cast<std::int32_t>(progress));
    // The unique id is the card id itself, which is why the liberation code can cut the 64-bit key
    // to its low 32 bits without losing anything.
    card->SetUniqueId(cardId);
    std::unique_ptr<VUserInterfaceCard>& slot = m_CardStore[bookIndex];
    // Only a slot that was empty raises the count; replacing a card leaves it as it was.
    if (!slot) ++m_iOwnedCardCount;
    // A card replaced in its slot leaves the shown list too.
    std::erase(m_ShownList, slot.get());
    // This assignment destroys the previous widget, so its pointer had to leave the shown list
    // first. The new card joins that list at the next BuildCardList.
    slot = std::move(card);
    return slot.get();
}

void AkashicRecordBookDialog_cl::ClearCards() {
    for (std::unique_ptr<VUserInterfaceCard>& slot : m_CardStore) {
        if (!slot) continue;
        // The widget is hidden and the movie's equip mark taken off while the card still exists,
        // because both need its data.
        slot->Show(false, 0, nullptr);
        if (slot->IsEquipped()) SetAkashicListEquipState(slot->GetSlotIndex(), false);
        slot.reset();
    }
    // After the loop these pointers lead to destroyed widgets, so the list is emptied before
    // anything can read it.
    m_ShownList.clear();
    m_iOwnedCardCount = 0;
}

VUserInterfaceCard* AkashicRecordBookDialog_cl::GetCardAt(int bookIndex) const {
    // Negative indexes give null, so the -1 that GetBookIndexAt returns for a bad position needs
    // no check in between.
    if (bookIndex < 0 || bookIndex >= static_cast<int>(m_CardStore.size())) return nullptr;
    return m_CardStore[static_cast<std::size_t>(bookIndex)].get();
}

int AkashicRecordBookDialog_cl::GetBookIndexAt(int listPosition) const {
    if (listPosition < 0 || listPosition >= static_cast<int>(m_ShownList.size())) return -1;
    const TB_AKASHIC_RECORDS* record = m_ShownList[static_cast<std::size_t>(listPosition)]->GetCardRecord();
    return record ? record->bookIndex : -1;
}

VUserInterfaceCard* AkashicRecordBookDialog_cl::GetCardAtListPosition(int listPosition) const {
    // Goes from position to book index to store slot. If the shown cards have book indexes 4 and
    // 9, position 1 gives 9 and then the widget in m_CardStore[9].
    return GetCardAt(GetBookIndexAt(listPosition));
}

VUserInterfaceCard* AkashicRecordBookDialog_cl::FindCardById(std::uint32_t cardId) const {
    if (cardId == 0 || m_CardStore.empty()) return nullptr;
    const TB_AKASHIC_RECORDS* record = CardBookRecordOf(cardId);
    if (!record) return nullptr;
    return GetCardAt(record->bookIndex);
}

bool AkashicRecordBookDialog_cl::IsCardEquipped(std::uint32_t cardId) const {
    const VUserInterfaceCard* card = FindCardById(cardId);
    return card && card->IsEquipped();
}

void AkashicRecordBookDialog_cl::BuildCardList() {
    m_ShownList.clear();
    // Cards without a record are left out. The sort below and the rows in RefreshCardList
    // dereference the record without a check and rely on this.
    for (const std::unique_ptr<VUserInterfaceCard>& slot : m_CardStore)
        if (slot && slot->GetCardRecord()) m_ShownList.push_back(slot.get());
    std::stable_sort(m_ShownList.begin(), m_ShownList.end(), [](const VUserInterfaceCard* a, const VUserInterfaceCard* b) {
        return a->GetCardRecord()->bookIndex < b->GetCardRecord()->bookIndex;
    });
}

void AkashicRecordBookDialog_cl::RefreshCardList() {
    ++m_iCardListRefreshes;
    // Deck slots come first because they set the equipped marks that the rows below read for
    // "_bEquip".
    RefreshDeckSlots();
    BuildCardList();
    // The deck and the shown list are refreshed on either tab, since position lookups depend on
    // the list; only the movie rows need the card list tab.
    if (m_iTab != kTabCardList) return;
    Value list;
    CreatePanelMovieArray(list, true);
    if (!list.IsArray()) return;
    for (std::size_t i = 0; i < m_ShownList.size(); ++i) {
        VUserInterfaceCard& card = *m_ShownList[i];
        // Stores the row number in the widget. SetCardEquipState later sends the widget's slot
        // index to the movie as the list position, so it has to follow each reordering.
        card.SetSlot(card.GetListIndex(), static_cast<int>(i), card.GetOwnerIndex());
        // The card's own record (the one its id finds): no table search per row.
        const TB_AKASHIC_RECORDS& record = *card.GetCardRecord();
        Value* kept = CardBookKeptRow(m_CardListRows, i);
        if (!kept) return;
        Value& row = *kept;
        row.SetMember("_nSlotIndex", static_cast<double>(i));
        row.SetMember("_sIconPath", Value(CardIconPathOf(record)));
        row.SetMember("_nSkillType", CardSkillTypeOf(record));
        row.SetMember("_nRare", static_cast<int>(record.rarity));
        row.SetMember("_nRank", static_cast<int>(record.rank));
        row.SetMember("_bHidden", (record.hidden != 0));
        row.SetMember("_bEquip", card.IsEquipped());
        // Bit 8 of the flags is the same test IsNetCafeCard makes.
        row.SetMember("_bIsPCAkashic", ((record.flags & 8) != 0));
        list.PushBack(row);
    }
    InvokeRoot("SetAkashicList", {list});
}

void AkashicRecordBookDialog_cl::ShowCardInfo(std::uint32_t cardId, float percent) {
    const std::wstring icon = GetCardIconPath(cardId);
    const std::wstring name = GetCardName(cardId);
    SetSelectCardInfo(icon, name, GetCardRare(cardId), GetCardRank(cardId), IsHiddenCard(cardId), IsNetCafeCard(cardId));
    // A card without a record still sends both calls, with empty title and text, so details of the
    // card shown before are overwritten.
    const TB_AKASHIC_RECORDS* record = CardBookRecordOf(cardId);
    const std::wstring title = record ? UIManager::GetAkashicEffectNameW(record) : std::wstring();
    const std::wstring text = record ? UIManager::GetAkashicEffectDescriptionW(record) : std::wstring();
    SetSelectCardOption(GetCardSkillType(cardId), title, text, percent);
}

// ---- Record lookups -------------------------------------------------------------------

std::wstring AkashicRecordBookDialog_cl::GetCardIconPath(std::uint32_t cardId) {
    // The lookups from here on share one rule: a card without a record gives a neutral value
    // instead of failing, which is empty text, 0 or false, and -1 for the skill type.
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r ? CardIconPathOf(*r) : std::wstring();
}
std::wstring AkashicRecordBookDialog_cl::GetCardCollectionIconPath(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r ? r->listImageName + L".png" : std::wstring();
}
std::wstring AkashicRecordBookDialog_cl::GetCardName(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r ? GetUITextW(r->nameTextId) : std::wstring();
}
int AkashicRecordBookDialog_cl::GetCardSkillType(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r ? CardSkillTypeOf(*r) : -1;
}
int AkashicRecordBookDialog_cl::GetCardRare(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r ? r->rarity : 0;
}
int AkashicRecordBookDialog_cl::GetCardRank(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r ? r->rank : 0;
}
double AkashicRecordBookDialog_cl::GetCardProgressMax(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r ? static_cast<double>(r->maxExp) : 0.0;
}
bool AkashicRecordBookDialog_cl::IsHiddenCard(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r && (r->hidden != 0);
}
bool AkashicRecordBookDialog_cl::IsNetCafeCard(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* r = CardBookRecordOf(cardId);
    return r && ((r->flags & 8) != 0);
}

// ---- Deck pages and equip marks -------------------------------------------------------

void AkashicRecordBookDialog_cl::RefreshDeckSlots() {
    ++m_iDeckSlotRefreshes;
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int e = 0; e < kBookDeckEntries; ++e) {
        const int entry = kFirstDeckEntry + e;
        VUserInterfaceCard* card = FindCard(skills.m_CardSlots[e].cardId);
        const TB_AKASHIC_RECORDS* record = card ? card->GetCardRecord() : nullptr;
        if (!record) {
            // An empty entry is drawn explicitly, with rank 1 and skill type -1, so a card that
            // has left the deck does not stay visible in the movie.
            SetAkashicEquipSlot(entry, false, std::wstring(), 0, 1, -1, false, false);
            continue;
        }
        const int skillType = card->GetCardTypeGroup();
        if (skillType == -1) continue;
        // Marks are only set here, never taken off. Whoever changes the deck page has to call
        // _ClearDeckMarks first, or cards of the old page keep their mark.
        card->SetEquipped(true);
        SetAkashicEquipSlot(entry, true, GetCardIconPath(card->GetCardItemId()), record->rarity,
                            record->rank, skillType, (record->hidden != 0), ((record->flags & 8) != 0));
    }
}

void AkashicRecordBookDialog_cl::SetCardEquipState(bool equipped, std::uint64_t cardKey) {
    VUserInterfaceCard* card = FindCard(cardKey);
    // A card outside the deck is left untouched here, whereas SetCardWidgetEquipState still
    // changes the widget's mark and only skips the movie call.
    if (!card || card->GetDeckPosition() == -1) return;
    card->SetEquipped(equipped);
    SetAkashicListEquipState(card->GetSlotIndex(), equipped);
}

void AkashicRecordBookDialog_cl::SetCardWidgetEquipState(bool equipped, VUserInterfaceCard* card) {
    if (!card) return;
    card->SetEquipped(equipped);
    if (card->GetDeckPosition() != -1) SetAkashicListEquipState(card->GetSlotIndex(), equipped);
}

void AkashicRecordBookDialog_cl::_ClearDeckMarks() {
    // Reads the deck entries held at this moment, so it has to run before CMySkillList switches
    // pages; afterwards the outgoing cards could no longer be found this way.
    for (const AkashicCardSlot& entry : CMySkillList::GetInstance().m_CardSlots) SetCardEquipState(false, entry.cardId);
}

void AkashicRecordBookDialog_cl::SetDeckSlotsEnabled(bool enabled) {
    for (int e = 0; e < kBookDeckEntries; ++e) SetAkashicEquipSlotEnabled(kFirstDeckEntry + e, enabled);
}

void AkashicRecordBookDialog_cl::RefreshHotKeyTexts() {
    std::vector<std::wstring> texts;
    // The texts keep the order of kBookHotKeyActions, and the movie receives them by position.
    for (int action : kBookHotKeyActions) texts.push_back(COptionManager::GetInstance().GetKeyText(action));
    SetAkashicHotKeyText(texts);
}

void AkashicRecordBookDialog_cl::SetAkashicPageList() {
    if (!GetRootValue()) return;
    Value names;
    CreatePanelMovieArray(names, true);
    if (!names.IsArray()) return;
    CMySkillList& skills = CMySkillList::GetInstance();
    const int held = skills.GetItemQuickSlotPageCount();
    std::vector<std::wstring> texts;
    const int count = CMySkillList::GetAkashicPageLimit();
    // The clamp keeps a negative limit from becoming a huge size. Reserving also keeps the strings
    // in place, since the movie values below are given pointers to them.
    texts.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int n = 0; n < count; ++n) {
        // Pages not yet held, and held pages without a name, show a default text with their number
        // from 1. With 2 held of 5, n = 2 to 4 read as pages 3 to 5.
        const AkashicQuickSlotPage* page = held >= n + 1 ? skills.FindItemQuickSlotPage(n) : nullptr;
        texts.push_back(page && !page->name.empty() ? page->name : CardBookPageText(n + 1));
        names.PushBack(Value(texts.back().c_str()));
    }
    InvokeRoot("SetAkashicPageList", {held, names});
    SetAkashicPageEnabled(!IsEquipRestricted());
}

void AkashicRecordBookDialog_cl::ChangeAkashicPage(int page) {
    // Pages count from 0 here. Choosing the current page again does nothing, so its marks aren't
    // cleared and redrawn.
    if (page < 0 || page >= CMySkillList::GetAkashicPageLimit() || page == m_iCurrentDeckPage) return;
    CMySkillList& skills = CMySkillList::GetInstance();
    if (skills.FindItemQuickSlotPage(page)) {
        // The order matters: marks come off while the old deck is still loaded, then the skill
        // list switches, then the refresh marks the new page's cards.
        _ClearDeckMarks();
        m_iCurrentDeckPage = page;
        skills.ChangeItemQuickSlotPage(page, true);
        RefreshCardList();
        return;
    }
    // The extension table counts pages from 1, so page 2 here reads row 3. A page without a row or
    // a price item can't be bought, and the request ends.
    const TB_AKASHIC_SLOT_EXTEND* row = CTableManager::FindAkashicSlotExtend(static_cast<std::uint8_t>(page + 1));
    const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!row || !inventory || row->priceItemId == 0) return;
    MessageBoxDialog_cl* box = CardBookMessageBox();
    if (inventory->GetItemCount(row->priceItemId) < static_cast<int>(row->priceCount)) {
        // Sends the selection back to the current page, because the requested one was not opened.
        SetSelectedAkashicPage(m_iCurrentDeckPage);
        if (box) box->ShowMessageBox(kBookTextNotEnoughItems, kBookTextNotEnoughItems, nullptr);
        return;
    }
    if (!box) return;
    // The box answers later, so the callback takes just the page number and looks the window up
    // again instead of holding a pointer that may be gone by then.
    box->ShowMessageBox(kBookTextOpenPage, kBookTextOpenPage, [page](int button) {
        auto* book = FindInGameDialog<AkashicRecordBookDialog_cl>();
        if (!book) return;
        if (button == 0) {
            // Remembers the page until the server answers, when OnDeckPageOpen switches to it. The
            // packet itself carries no page argument.
            book->m_iRequestedDeckPage = page;
            CardBookSocket().send_eSUB_CMD_CARD_DECK_PAGE_OPEN();
        } else {
            book->SetSelectedAkashicPage(book->m_iCurrentDeckPage);
        }
    });
}

void AkashicRecordBookDialog_cl::OnDeckPageOpen(bool success) {
    // A refusal takes the same path with the current page, so the marks cleared next are put back
    // by the refresh and the movie's selection returns to that page.
    const int page = success ? m_iRequestedDeckPage : m_iCurrentDeckPage;
    _ClearDeckMarks();
    m_iCurrentDeckPage = page;
    // The list is rebuilt only on success, when the number of pages held has changed.
    if (success) SetAkashicPageList();
    SetSelectedAkashicPage(m_iCurrentDeckPage);
    CMySkillList::GetInstance().ChangeItemQuickSlotPage(m_iCurrentDeckPage, true);
    RefreshCardList();
    m_iRequestedDeckPage = 0;
}

void AkashicRecordBookDialog_cl::ChangeAkashicPageName(const std::wstring& text) {
    // The wire keeps 12 units and a terminator: a longer name is refused
    // like a name of bad characters.
    if (text.size() > kPageNameLimit || (!text.empty() && !UIManager::CheckTextCharacters(text.c_str()))) {
        if (MessageBoxDialog_cl* box = CardBookMessageBox()) box->ShowMessageBox(kBookTextBadPageName, kBookTextBadPageName, nullptr);
        return;
    }
    // An unnamed page reads as the page list shows it: its number + 1.
    const std::wstring name = text.empty() ? CardBookPageText(m_iCurrentDeckPage + 1) : text;
    AkashicQuickSlotPage* page = CMySkillList::GetInstance().FindItemQuickSlotPage(m_iCurrentDeckPage);
    // An unchanged name stops here, so the page is not flagged and nothing is sent for it. That
    // covers clearing the name of a page that already carries its default text.
    if (!page || page->name == name) return;
    page->name = name;
    // No packet goes out yet; changed names are gathered and sent together by _CommitPages when
    // the window closes.
    page->nameChanged = 1;
    SetUpdateAkashicPageName(m_iCurrentDeckPage, name);
}

void AkashicRecordBookDialog_cl::_CommitPages() {
    CMySkillList& skills = CMySkillList::GetInstance();
    STSkillPageNames names;
    skills.CollectChangedPageNames(names);
    if (!names.names.empty()) CardBookSocket().SendSkillPageNames(names);
    // The selection is sent only when it differs from the page the skill list reports.
    if (m_iCurrentDeckPage != skills.GetCurrentAkashicPage())
        CardBookSocket().SendSkillPageSelect(1, static_cast<std::uint8_t>(m_iCurrentDeckPage));
}

// ---- Liberation -----------------------------------------------------------------------

void AkashicRecordBookDialog_cl::OpenLiberationPopup(std::uint32_t cardId, std::uint64_t cardKey) {
    if (cardId == 0) return;
    // The popup shows the card, but this stored key is what ConfirmLiberation sends.
    m_u64PendingLiberationKey = cardKey;
    SetLiberationPopup(GetCardCollectionIconPath(cardId), GetCardIconPath(cardId), GetCardName(cardId),
                       GetCardRare(cardId), GetCardRank(cardId), GetCardSkillType(cardId), IsHiddenCard(cardId));
    SetVisibleLiberationPopup(true);
}

bool AkashicRecordBookDialog_cl::_LiberateCard(VUserInterfaceCard& card) {
    // A card in the deck is refused; it has to be taken out first.
    if (card.GetDeckPosition() != -1) return false;
    const std::uint32_t cardId = card.GetCardItemId();
    if (cardId == 0) return true;
    const std::uint64_t key = card.GetUniqueId();
    // A card saved on a deck page needs an extra question before the popup. The result is false
    // then, as nothing has been opened yet. The callback copies the id and key instead of the
    // card, which may be gone when the player answers.
    if (CMySkillList::GetInstance().IsCardInItemPages(cardId)) {
        if (MessageBoxDialog_cl* box = CardBookMessageBox())
            box->ShowMessageBox(kBookTextCardInPage, kBookTextCardInPage, [cardId, key](int button) {
                if (button != 0) return;
                if (auto* book = FindInGameDialog<AkashicRecordBookDialog_cl>()) book->OpenLiberationPopup(cardId, key);
            });
        return false;
    }
    OpenLiberationPopup(cardId, key);
    return true;
}

void AkashicRecordBookDialog_cl::ConfirmLiberation() {
    // The signed test turns away 0, meaning nothing is pending, as well as any key with its top
    // bit set.
    if (static_cast<std::int64_t>(m_u64PendingLiberationKey) > 0) {
        CardBookSendLiberation({static_cast<std::uint32_t>(m_u64PendingLiberationKey & 0xFFFFFFFFu)});
        // Clearing the key makes a second confirm do nothing, so one popup sends at most one
        // request.
        m_u64PendingLiberationKey = 0;
    }
    CancelLiberation();
}

void AkashicRecordBookDialog_cl::CancelLiberation() {
    // Blanks the popup before hiding it, so the last card's data does not stay in the movie.
    SetLiberationPopup(std::wstring(), std::wstring(), std::wstring(), 0, 1, 0, false);
    SetVisibleLiberationPopup(false);
}

void AkashicRecordBookDialog_cl::LiberateListPositions(const std::vector<int>& positions) {
    if (positions.empty()) return;
    std::vector<std::uint32_t> ids;
    bool inPage = false;
    CMySkillList& skills = CMySkillList::GetInstance();
    // Positions beyond the limit are silently dropped, not refused.
    const std::size_t count = std::min<std::size_t>(positions.size(), kMultiLiberationLimit);
    for (std::size_t i = 0; i < count; ++i) {
        const VUserInterfaceCard* card = GetCardAtListPosition(positions[i]);
        // One bad position or one card in the deck cancels the whole request: nothing has been
        // sent at this point, and liberate mode stays on.
        if (!card || card->GetDeckPosition() != -1) return;
        const std::uint32_t id = static_cast<std::uint32_t>(card->GetUniqueId() & 0xFFFFFFFFu);
        // A position named twice is sent once.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        // A single card saved on a page is enough to ask, so the lookup stops after the first hit
        // and one question covers the whole batch.
        if (card->GetCardItemId() != 0 && !inPage) inPage = skills.IsCardInItemPages(card->GetCardItemId());
        ids.push_back(id);
    }
    if (inPage) {
        if (MessageBoxDialog_cl* box = CardBookMessageBox())
            box->ShowMessageBox(kBookTextCardInPage, kBookTextCardInPage, [ids](int button) {
                if (button == 0) CardBookSendLiberation(ids);
            });
    } else {
        CardBookSendLiberation(ids);
    }
    // The mode ends as soon as the request is made, even while the question is still open.
    m_bLiberateMode = false;
}

void AkashicRecordBookDialog_cl::OnDisassemble(std::uint32_t bookIndex) {
    if (bookIndex >= m_CardStore.size()) return;
    std::unique_ptr<VUserInterfaceCard>& slot = m_CardStore[bookIndex];
    if (!slot) return;
    VUserInterfaceCard* card = slot.get();
    if (card->IsEquipped()) {
        if (QuickSlotDialog_cl* bar = GetInGameUI<QuickSlotDialog_cl>()) {
            // The deck entry is emptied before the bar refreshes, otherwise the bar would still
            // find the liberated card there.
            for (AkashicCardSlot& entry : CMySkillList::GetInstance().m_CardSlots)
                if (entry.cardId == card->GetUniqueId()) entry = AkashicCardSlot{};
            bar->RefreshAkashicSlots();
        }
        SetCardWidgetEquipState(false, card);
    }
    card->SetEquipped(false);
    --m_iOwnedCardCount;
    // The raw pointer has to leave the shown list before the reset below destroys the widget.
    std::erase(m_ShownList, card);
    slot.reset();
    // Cards after the removed one move up a position, so the rows are sent again with new numbers.
    if (m_iTab == kTabCardList) RefreshCardList();
}

// ---- Flash setters --------------------------------------------------------------------

void AkashicRecordBookDialog_cl::SetSelectCardInfo(const std::wstring& icon, const std::wstring& name, int rare,
                                                   int rank, bool hidden, bool netCafe) const {
    // The movie reads these values by position, so the argument order is fixed here and in the
    // setters below.
    InvokeRoot("SetSelectCardInfo", {icon, name, rare, rank, hidden, netCafe});
}
void AkashicRecordBookDialog_cl::SetSelectCardOption(int skillType, const std::wstring& title,
                                                     const std::wstring& text, double percent) const {
    InvokeRoot("SetSelectCardOption", {skillType, title, text, percent});
}
void AkashicRecordBookDialog_cl::SetAkashicEquipSlot(int entry, bool filled, const std::wstring& icon, int rare,
                                                     int rank, int skillType, bool hidden, bool netCafe) const {
    InvokeRoot("SetAkashicEquipSlot",
               {static_cast<double>(entry), filled, icon, rare, rank, skillType, hidden, netCafe});
}
void AkashicRecordBookDialog_cl::SetAkashicEquipSlotEnabled(int entry, bool enabled) const {
    InvokeRoot("SetAkashicEquipSlotEnabled", {static_cast<double>(entry), enabled});
}
void AkashicRecordBookDialog_cl::SetAkashicListEquipState(int listPosition, bool equipped) const {
    InvokeRoot("SetAkashicListEquipState", {static_cast<double>(listPosition), equipped});
}
void AkashicRecordBookDialog_cl::SetAkashicHotKeyText(std::span<const std::wstring> texts) const {
    CardBookInvokeTexts(*this, "SetAkashicHotKeyText", texts);
}
void AkashicRecordBookDialog_cl::SetSelectedAkashicPage(int page) const { InvokeRoot("SetSelectedAkashicPage", {page}); }
void AkashicRecordBookDialog_cl::SetUpdateAkashicPageName(int page, const std::wstring& name) const {
    InvokeRoot("SetUpdateAkashicPageName", {page, name});
}
void AkashicRecordBookDialog_cl::SetAkashicPageEnabled(bool enabled) const {
    InvokeRoot("SetAkashicPageEnabled", {enabled});
}
void AkashicRecordBookDialog_cl::SetEnabledPCAkashicSort(bool enabled) const {
    InvokeRoot("SetEnabledPCAkashicSort", {enabled});
}
void AkashicRecordBookDialog_cl::SetLiberationPopup(const std::wstring& collectionIcon, const std::wstring& icon,
                                                    const std::wstring& name, int rare, int rank, int skillType,
                                                    bool hidden) const {
    InvokeRoot("SetLiberationPopup", {collectionIcon, icon, name, rare, rank, skillType, hidden});
}
void AkashicRecordBookDialog_cl::SetVisibleLiberationPopup(bool visible) const {
    InvokeRoot("SetVisibleLiberationPopup", {visible});
}
void AkashicRecordBookDialog_cl::SetAkashicCollectionNum(int owned, int total) const {
    InvokeRoot("SetAkashicCollectionNum", {owned, total});
}

// ---- Movie callbacks ------------------------------------------------------------------

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onChangeAkashicRecordBookTab(VOnExternalInterfaceCall* call) {
    // Any non-zero argument selects the collection tab, and 0 the card list.
    m_iTab = UIArgInt(call, 0) != 0 ? kTabCollection : kTabCardList;
    m_bLiberateMode = false;
    _RedrawTab();
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onChangeSelectCardGroup(VOnExternalInterfaceCall* call) {
    m_uSelectedCardId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // Progress is given as 0 because only the id is known here, not an owned card.
    if (m_uSelectedCardId != 0) ShowCardInfo(m_uSelectedCardId, 0.0f);
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onClickAkashicList(VOnExternalInterfaceCall* call) {
    const int position = UIArgInt(call, 0);
    // The position comes from the movie and may be out of date after a removal, so it is checked
    // against the list before use.
    if (position < 0 || position >= static_cast<int>(m_ShownList.size())) return nullptr;
    const VUserInterfaceCard* card = m_ShownList[static_cast<std::size_t>(position)];
    m_uSelectedCardId = card->GetCardItemId();
    const double maximum = GetCardProgressMax(m_uSelectedCardId);
    // The percentage is cut, not rounded: 999 of 1000 is 99.9 and shows as 99. A maximum of 0,
    // also given for a card without a record, yields 0 instead of a division by zero.
    const float percent =
        maximum > 0.0 ? std::trunc(static_cast<float>(card->GetProgress()) / static_cast<float>(maximum) * 100.0f) : 0.0f;
    ShowCardInfo(m_uSelectedCardId, percent);
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onClickAkashicCollectionList(VOnExternalInterfaceCall* call) {
    m_uSelectedCardId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    if (m_uSelectedCardId == 0) return nullptr;
    ShowCardInfo(m_uSelectedCardId, 0.0f);
    const TB_AKASHIC_RECORDS* record = CardBookRecordOf(m_uSelectedCardId);
    // A card without a record asks for group 0.
    ShowCardGroupInfo(record ? record->groupKey : 0);
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onChangeAkashicCollectionFilter(VOnExternalInterfaceCall* call) {
    // The filter is kept on either tab, so a change made outside the collection takes effect at
    // its next redraw.
    m_iCollectionFilter = UIArgInt(call, 0);
    if (m_iTab == kTabCollection) RefreshCollectionList();
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onOverAkashicCollectionList(VOnExternalInterfaceCall* call) {
    const std::uint32_t cardId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip || !CardBookRecordOf(cardId)) return nullptr;
    if (m_iTab != kTabCollection) {
        RemoveShownTooltip();
        return nullptr;
    }
    if (CardBookDragging()) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    // Collection cards need not be owned, so there may be no widget in the store. This temporary
    // one with no progress serves just for the tooltip call and is destroyed on return.
    VUserInterfaceCard card;
    card.Init(kWindowIndex, 0, 0, cardId, 0);
    tooltip->ShowAkashicTooltip(card, nullptr, 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onOutAkashicCollectionList(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    if (GetToolTip() && (m_dwState & eDialogState_ToolTipShown)) RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onClickLiberationConfirm(VOnExternalInterfaceCall*) {
    ConfirmLiberation();
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onClickLiberationCancel(VOnExternalInterfaceCall*) {
    CancelLiberation();
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onChangeAkashicPage(VOnExternalInterfaceCall* call) {
    ChangeAkashicPage(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onChangeAkashicPageName(VOnExternalInterfaceCall* call) {
    // One unit past the limit is enough to tell a name that is too long.
    ChangeAkashicPageName(UIArgText(call, 0, kPageNameLimit + 1));
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onChangeAkashicLiberateMode(VOnExternalInterfaceCall* call) {
    m_bLiberateMode = UIArgBool(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onClickMultiLiberation(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    const Value& array = call->m_pArgs[0].GetGFxValue();
    if (!array.IsArray()) return nullptr;
    std::vector<int> positions;
    const unsigned size = array.GetArraySize();
    for (unsigned i = 0; i < size && positions.size() < static_cast<std::size_t>(kMultiLiberationLimit); ++i) {
        Value element;
        // One element that can't be read or isn't a number drops the whole request, so no partial
        // batch goes out.
        if (!array.GetElement(i, &element) || !element.IsNumeric()) return nullptr;
        const double n = element.GetNumber();
        // Converting NaN, infinity or a value too large for int is undefined, so those become -1,
        // which LiberateListPositions refuses together with the batch. A fraction is cut, so 12.7
        // gives 12.
        positions.push_back(std::isfinite(n) && std::fabs(n) < 1e9 ? static_cast<int>(n) : -1);
    }
    LiberateListPositions(positions);
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordBookDialog_cl::onClickAkashicUnEquipAll(VOnExternalInterfaceCall*) {
    // The quick slot bar does the clearing; without a bar the click has no effect.
    if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>(kBookQuickSlotBarIndex)) bar->ClearCardDeck();
    return nullptr;
}
