#pragma once
// The akashic card book (in-game window 97): the owned cards in a store of
// 1700 card widgets indexed by book index, the card list of tab 1 with the
// card info panel, the five deck entries of the displayed deck page, the page
// list and names, liberation of single and several cards, and the collection
// of every card group on tab 2. The quick-slot bar, the skill list, the
// inventory and the in-game panel's drag code find cards here.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

struct TB_AKASHIC_RECORDS;

// One card group of the collection: its rank-ordered normal and hidden cards
// (ascending card id) and whether the server lists it as collected.
class AkashicCardGroup {
public:
    struct Entry {
        std::int32_t rank = 0;
        std::uint32_t cardId = 0;
        bool operator==(const Entry&) const = default;
    };
    explicit AkashicCardGroup(std::uint32_t key) : m_uKey(key) {}
    // The card id of the first entry of that rank, 0 when none.
    std::uint32_t FindNormalCard(int rank) const;
    std::uint32_t FindHiddenCard(int rank) const;
    void Clear();

    std::uint32_t m_uKey = 0;
    std::int32_t m_iRarity = 0;
    std::vector<Entry> m_Normal;
    std::vector<Entry> m_Hidden;
    bool m_bCollected = false;
};

// The book's card store: owned widgets, index = book index.
using VUserInterfaceCardInventory = std::vector<std::unique_ptr<VUserInterfaceCard>>;

class AkashicRecordBookDialog_cl : public InGameWindow_cl<AkashicRecordBookDialog_cl, 97> {
public:
    static constexpr const char* kClassName = "AkashicRecordBookDialog_cl";
    static constexpr int kTabCardList = 1;
    static constexpr int kTabCollection = 2;
    static constexpr int kCardListPage = kTabCardList;
    static constexpr int kStoreSize = 1700;
    static constexpr int kFirstDeckEntry = 26;  // deck entries 26 to 30 = quick slots 26 to 30
    static constexpr int kMultiLiberationLimit = 10;
    static std::span<const UICallbackEntry> CallbackTable();

    AkashicRecordBookDialog_cl();
    ~AkashicRecordBookDialog_cl() override;

    // ---- Frame
    void Create() override;
    void Destroy() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    // Toggles the open book closed; false when it is not open. The panel's
    // Escape offers the key to its windows through it.
    bool CloseIfOpen();
    bool OnEscKey() override { return CloseIfOpen(); }
    bool OnRClickIcon(int slot) override;
    bool OnRightMenuClick(int slot, int menuChoice) override;
    bool OnDoubleClickIcon(int slot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    VUserInterfaceCard* GetSlotCard(int slot) override { return GetCardAtListPosition(slot); }
    // Equipping cards and changing card pages is refused inside a maze whose
    // kind is not 6 for a local player of command authority 0 or less. The
    // page list and the panel's card drag test the same.
    static bool IsEquipRestricted();

    int GetTab() const { return m_iTab; }
    void SetTab(int tab) { m_iTab = tab; }
    int GetShownPage() const { return m_iTab; }
    void SetShownPage(int tab) { m_iTab = tab; }
    int GetCollectionFilter() const { return m_iCollectionFilter; }
    std::uint32_t GetSelectedCardId() const { return m_uSelectedCardId; }
    bool IsLiberateMode() const { return m_bLiberateMode; }
    void SetLiberateMode(bool on) { m_bLiberateMode = on; }

    // ---- The card store and the card list
    void ReserveCardSlots();
    // A card from the server's record; null (nothing changed) for a card id
    // without a record or a book index outside the store.
    VUserInterfaceCard* CreateCard(std::uint32_t bookIndex, std::uint32_t cardId, std::uint32_t progress);
    void ClearCards();
    VUserInterfaceCard* GetCardAt(int bookIndex) const;
    // The book index of the listed card; -1 outside the list or without a
    // record.
    int GetBookIndexAt(int listPosition) const;
    VUserInterfaceCard* GetCardAtListPosition(int listPosition) const;
    VUserInterfaceCard* FindCardById(std::uint32_t cardId) const;
    VUserInterfaceCard* FindCard(std::uint64_t cardKey) const {
        return FindCardById(static_cast<std::uint32_t>(cardKey & 0xFFFFFFFFu));
    }
    bool IsCardEquipped(std::uint32_t cardId) const;
    void BuildCardList();
    void RefreshCardList();
    int GetCardListRefreshCount() const { return m_iCardListRefreshes; }
    int GetOwnedCardCount() const { return m_iOwnedCardCount; }
    const std::vector<VUserInterfaceCard*>& GetShownList() const { return m_ShownList; }
    // The info panel ("SetSelectCardInfo", "SetSelectCardOption").
    void ShowCardInfo(std::uint32_t cardId, float percent);

    // Record lookups by card id, with their defaults without a record.
    static std::wstring GetCardIconPath(std::uint32_t cardId);
    static std::wstring GetCardCollectionIconPath(std::uint32_t cardId);
    static std::wstring GetCardName(std::uint32_t cardId);
    static int GetCardSkillType(std::uint32_t cardId);
    static int GetCardRare(std::uint32_t cardId);
    static int GetCardRank(std::uint32_t cardId);
    static double GetCardProgressMax(std::uint32_t cardId);
    static bool IsHiddenCard(std::uint32_t cardId);
    static bool IsNetCafeCard(std::uint32_t cardId);

    // ---- Deck pages and equip marks
    void RefreshDeckSlots();
    int GetDeckSlotRefreshCount() const { return m_iDeckSlotRefreshes; }
    void SetCardEquipState(bool equipped, std::uint64_t cardKey);
    void SetCardWidgetEquipState(bool equipped, VUserInterfaceCard* card);
    void SetDeckSlotsEnabled(bool enabled);
    void RefreshHotKeyTexts();
    void SetAkashicPageList();
    void OnDeckPageOpen(bool success);
    int GetCurrentDeckPage() const { return m_iCurrentDeckPage; }
    void SetCurrentDeckPage(int page) { m_iCurrentDeckPage = page; }
    int GetRequestedDeckPage() const { return m_iRequestedDeckPage; }
    void ChangeAkashicPage(int page);
    void ChangeAkashicPageName(const std::wstring& name);
    static constexpr std::size_t kPageNameLimit = 12;

    // ---- Liberation
    void OpenLiberationPopup(std::uint32_t cardId, std::uint64_t cardKey);
    // A card the server took away leaves the book: its deck entries are
    // emptied, the store's slot is freed with the card (the store is its
    // only owner) and the list is drawn again.
    void OnDisassemble(std::uint32_t bookIndex);
    std::uint64_t GetPendingLiberationKey() const { return m_u64PendingLiberationKey; }
    void ConfirmLiberation();
    void CancelLiberation();
    void LiberateListPositions(const std::vector<int>& positions);

    // ---- Collection
    void BuildCardGroups();
    void ClearCardGroups();
    AkashicCardGroup* FindCardGroup(std::uint32_t groupKey) const;
    void SetGroupCollected(std::uint32_t groupKey);
    void ResetCollectedGroups();
    void RefreshCollectionList();
    void RefreshCollectionCount();
    void ShowCardGroupInfo(std::uint32_t groupKey);
    int GetRecordCount() const { return m_iRecordCount; }
    int GetCardGroupCount() const { return static_cast<int>(m_CardGroups.size()); }

    // ---- Flash functions, one setter each
    void SetText(std::span<const std::wstring> texts) const;
    void SetTextEx(std::span<const std::wstring> texts) const;
    void SetLiberationPopupText(std::span<const std::wstring> texts) const;
    void SetSelectCardInfo(const std::wstring& icon, const std::wstring& name, int rare, int rank, bool hidden,
                           bool netCafe) const;
    void SetSelectCardOption(int skillType, const std::wstring& title, const std::wstring& text, double percent) const;
    void SetAkashicEquipSlot(int entry, bool filled, const std::wstring& icon, int rare, int rank, int skillType,
                             bool hidden, bool netCafe) const;
    void SetAkashicEquipSlotEnabled(int entry, bool enabled) const;
    void SetAkashicListEquipState(int listPosition, bool equipped) const;
    void SetAkashicHotKeyText(std::span<const std::wstring> texts) const;
    void SetSelectedAkashicPage(int page) const;
    void SetUpdateAkashicPageName(int page, const std::wstring& name) const;
    void SetAkashicPageEnabled(bool enabled) const;
    void SetEnabledPCAkashicSort(bool enabled) const;
    void SetLiberationPopup(const std::wstring& collectionIcon, const std::wstring& icon, const std::wstring& name,
                            int rare, int rank, int skillType, bool hidden) const;
    void SetVisibleLiberationPopup(bool visible) const;
    void SetAkashicCollectionNum(int owned, int total) const;

    // ---- Movie callbacks
    ScaleformListenerResult_t* onChangeAkashicRecordBookTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeSelectCardGroup(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAkashicList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAkashicCollectionList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeAkashicCollectionFilter(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverAkashicCollectionList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutAkashicCollectionList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLiberationConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLiberationCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeAkashicPage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeAkashicPageName(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeAkashicLiberateMode(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMultiLiberation(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAkashicUnEquipAll(VOnExternalInterfaceCall* call);

private:
    void _SetStaticTexts() const;
    void _RedrawTab();
    void _ClearDeckMarks();
    void _CommitPages();
    bool _LiberateCard(VUserInterfaceCard& card);
    bool _IsEquipTarget(int listPosition) const;

    std::map<std::uint32_t, std::unique_ptr<AkashicCardGroup>> m_CardGroups;
    int m_iTab = 0;
    int m_iCollectionFilter = 0;
    std::uint32_t m_uSelectedCardId = 0;
    VUserInterfaceCardInventory m_CardStore;
    std::vector<VUserInterfaceCard*> m_ShownList;
    int m_iOwnedCardCount = 0;
    int m_iRecordCount = 0;
    std::uint64_t m_u64PendingLiberationKey = 0;
    bool m_bLiberateMode = false;
    int m_iCurrentDeckPage = 0;
    int m_iRequestedDeckPage = 0;
    bool m_bTooltipBound = false;
    int m_iCardListRefreshes = 0;
    int m_iDeckSlotRefreshes = 0;
    // The row objects of the card list and of the collection list, kept from
    // one redraw to the next: a redraw sets the same members of the same
    // rows again instead of making an object per card (dropped with the
    // movie that made them).
    std::vector<Scaleform::GFx::Value> m_CardListRows;
    std::vector<Scaleform::GFx::Value> m_CollectionRows;
};
