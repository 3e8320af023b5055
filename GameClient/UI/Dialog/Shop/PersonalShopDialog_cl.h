#pragma once
// The personal-shop window (in-game window 35): the owner lists items with
// prices, a visitor browses and buys. It shows one shop at a time, known by
// its owner id. The in-game window set holds no window at 35, so in a run
// the shop handlers find none and skip the window steps; the class is put
// under 35 with InGamePanel_cl::SetInGameUI where a window is wanted.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"

class PersonalShopDialog_cl : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "PersonalShopDialog_cl";
    static constexpr int kWindowIndex = 35;
    static constexpr int kMaxEntries = 5;
    // The window's title field: 21 characters and its terminator.
    static constexpr std::size_t kTitleUnits = 21;
    // The slot type of the listed items' widgets.
    static constexpr int kSlotType = 35;

    // One listed item: where it lies in the owner's inventory, its record
    // and its price.
    struct ShopEntry {
        STItemPos pos;
        STItemInfo item;
        std::int64_t price = 0;
        bool operator==(const ShopEntry&) const = default;
    };

    PersonalShopDialog_cl();
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

    std::uint32_t GetShopOwnerId() const { return m_dwOwnerId; }
    void SetShopOwnerId(std::uint32_t ownerId) { m_dwOwnerId = ownerId; }
    int GetShopState() const { return m_iState; }
    const std::wstring& GetShopName() const { return m_strTitle; }
    const std::vector<ShopEntry>& GetEntries() const { return m_Entries; }

    // Redraws for a state: 0 resets the window; 1 and 2 show the owner's
    // buttons when the local player owns the shop.
    void SetShopState(int state);
    // The title, cut to the window's 21 characters (logged), then shown.
    void SetShopName(const std::wstring& title);
    // A listed position takes the price, or leaves the list with price 0
    // (unlock: its inventory slot is unlocked too); an unlisted position
    // lists the pending item at that price.
    void SetItemPrice(int invenType, int slot, std::int64_t price, bool unlock);
    // The item the owner is about to list (what SetItemPrice adds).
    void SetPendingItem(const STItemPos& pos, const STItemInfo& item) {
        m_Pending = ShopEntry{pos, item, 0};
        m_bPending = true;
    }
    const ShopEntry* FindShopItem(std::int64_t serial) const;
    // Appends an entry; false with five listed.
    bool AddShopItem(const ShopEntry& entry, bool ownerSide);
    // Shows the window on a shop: its state, the owner's name and title; a
    // shop opened with a licence names the licence's bag, position and serial.
    void OpenWithShopInfo(int state, int index, const std::wstring& ownerName, const std::string& title,
                          int licenceBag = -1, int licencePosition = -1, std::int64_t licenceSerial = 0);
    std::int64_t GetLicenceSerial() const { return m_iLicenceSerial; }
    const STItemPos& GetLicencePos() const { return m_LicencePos; }
    const std::wstring& GetOwnerName() const { return m_strOwnerName; }
    // The owner starts the shop: a start (not 0) asks the trade password
    // first (context 3); 0 is the start the settled password carries out,
    // recorded in the script journal ("PersonalShopDialog_cl.RequestShopStart 0").
    void RequestShopStart(int start);

private:
    void _Reset();

    std::uint32_t m_dwOwnerId = 0;
    int m_iState = 0;
    std::wstring m_strTitle;
    std::wstring m_strOwnerName;
    std::vector<ShopEntry> m_Entries;
    ShopEntry m_Pending;
    bool m_bPending = false;
    std::int64_t m_iLicenceSerial = 0;
    STItemPos m_LicencePos{};
};
