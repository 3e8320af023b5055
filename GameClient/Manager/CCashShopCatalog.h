#pragma once
// The premium shop's model: the products that can be sold (built from
// "tb_CashShop" and the server's product records), the tab tree, the
// filtered and paged lists, the cart and the buy list with their checks,
// the owned appearances, the per-class try-on states and the saved sets.
// No window code: the shop window and the equipment window each hold one
// and drive it; the world (player, bags, clock, login values) is read
// through ICashShopWorld, which they install and tests fake.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Network/Records/ShopRecords.h"

struct TB_APPEARANCE;
struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_ITEM_SCRIPT;

// What the catalogue reads of the world. Every answer is a plain value; the
// default answers are those of a client with no local player.
class ICashShopWorld {
public:
    static constexpr int kCubeBag = 52;  // the cube inventory among the bags

    virtual ~ICashShopWorld() = default;
    virtual bool HasPlayer() const { return false; }
    virtual int PlayerClass() const { return 0; }
    virtual int PlayerLevel() const { return 0; }
    virtual std::int64_t PlayerCash() const { return 0; }
    // Look kinds 0..3: the created look and the current one (0: the created).
    virtual std::uint16_t CreatedLook(int /*kind*/) const { return 0; }
    virtual std::uint16_t CurrentLook(int /*kind*/) const { return 0; }
    virtual std::uint16_t FaceId() const { return 0; }
    // Whether bag 2, 13 or 4, or the cube inventory (kCubeBag), has an n-th
    // (1-based) free place.
    virtual bool HasFreePlace(int /*bag*/, int /*n*/) const { return true; }
    // Whether the inventory's bag or the equipment holds an item of the id.
    virtual bool HoldsItem(std::uint32_t /*itemId*/, int /*bag*/) const { return false; }
    // The worn items of the equipment pages 0 and 3 whose slot has both
    // state flags set: item id and serial.
    virtual std::vector<std::pair<std::uint32_t, std::int64_t>> WornCostumeItems() const { return {}; }
    // The server clock, 0 before it is known.
    virtual std::int64_t Now() const { return 0; }
    virtual int AccountAge() const { return 100; }
    virtual bool IsClassOpen(int /*characterClass*/) const { return true; }
    // Appends the charge number received at login, when it is known.
    virtual void AppendChargeNumber(std::wstring& /*text*/) const {}
};

// ---- Products

struct CashShopPurchaseOption {
    std::uint32_t itemId = 0;
    std::uint32_t amount = 0;
    std::uint32_t listPrice = 0;
    std::uint32_t price = 0;
    bool operator==(const CashShopPurchaseOption&) const = default;
};

struct CashShopItem {
    std::uint32_t productId = 0;
    std::uint32_t itemId = 0;
    std::uint32_t billingId = 0;
    std::uint32_t mainCategoryId = 0;
    std::uint32_t subCategoryId = 0;
    std::uint32_t displayOrder = 0;
    std::int32_t amountUnitKind = 1;
    std::int32_t levelLimit = 0;
    bool onSale = true;
    bool badge0 = false, badge1 = false, badge2 = false;
    bool giftable = false;
    bool purchaseLimited = false;
    std::uint32_t purchaseLimitKind = 0;
    std::uint32_t purchaseLimit = 0;
    std::uint32_t boughtCount = 0;
    bool timeLimited = false;
    std::int64_t saleStart = 0;
    std::int64_t saleEnd = 0;
    std::int32_t paymentGroup = 0;
    std::int16_t extraMark = 0;
    std::uint32_t probabilityPageKind = 0;
    std::wstring probabilityPageAddress;
    const TB_ITEM* itemRow = nullptr;
    const TB_ITEM_CLASSIFY* classifyRow = nullptr;
    const TB_ITEM_SCRIPT* scriptRow = nullptr;
    std::vector<CashShopPurchaseOption> options;

    // The item's class (0: every class); 0 without an item row.
    int ItemClass() const;
};

struct CashShopTab {
    std::uint8_t special = 0;
    std::uint32_t mainCategoryId = 0;
    std::vector<std::uint32_t> subCategoryIds;
    bool operator==(const CashShopTab&) const = default;
};

struct CashShopBuyListEntry {
    const CashShopItem* product = nullptr;
    std::uint32_t optionIndex = 0;
};

enum class CashShopCheckResult : int {
    Ok = 0,
    BagFull = 1,
    CubeInventoryFull = 2,
    NotEnoughCash = 3,
    EmptyList = 4,
    NotGiftable = 5,
    PurchaseLimit = 6,
    SaleEnded = 7,
    WrongClass = 8,
    AlreadyOwned = 9,
    NotOnSale = 10,
    AlreadyInCart = 11,
    CartFull = 12,
};

// ---- Owned appearances and try-on

// One owned appearance of a loaded list.
struct CashShopAppearance {
    std::uint16_t appearanceId = 0;
    std::int64_t value = 0;
};

// The appearance parts a character's change put on: each the newly shown
// value, or 0 where it did not change.
struct FashionChange {
    std::uint16_t hairStyle = 0;
    std::uint16_t hairColour = 0;
    std::uint16_t eyeTexture = 0;
    std::uint16_t skinColour = 0;
    std::uint16_t face = 0;
    bool operator==(const FashionChange&) const = default;
};

// One owned appearance of a kind: its row, its expiry on the server clock
// (0: none) and whether it is the kind's default look.
struct CashShopAppearanceEntry {
    std::uint16_t id = 0;
    const TB_APPEARANCE* row = nullptr;
    std::int64_t expiry = 0;
    bool isDefault = false;
    std::uint32_t itemId = 0;  // the item it came from, 0: none known
};

// An owned item worn by a preview character: its equip part code, serial
// and item id (default clothes have serial 0).
struct CashShopPreviewCostume {
    int part = 0;
    std::int64_t serial = 0;
    std::uint32_t itemId = 0;
};

// What a class's try-on shows.
struct CashShopTryOnState {
    bool built = false;
    std::vector<std::uint32_t> selectedIds;
    std::uint32_t extraId = 0;
    std::vector<const CashShopItem*> triedOnProducts;
    std::vector<CashShopPreviewCostume> costumes;  // owned costume items chosen
    std::map<int, std::uint32_t> wornLook;         // look kind -> look id
    std::map<int, std::uint32_t> triedOnLook;      // look kind -> appearance id, 0: none
    std::map<int, std::uint32_t> pickedLook;       // the looks picked since the body was built
    std::uint32_t furnitureProductId = 0;
};

// One stored set: its slot index (0..5), name, products and owned marks.
struct CashShopSetSlot {
    std::uint32_t index = 0;
    std::wstring name;
    std::vector<const CashShopItem*> products;
    std::vector<bool> owned;
};

class CCashShopCatalog {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kCartSize = 8;
    static constexpr int kNoOrder = 9999;
    static constexpr int kNoTryOnClass = 10;
    static constexpr int kHiddenSubCategory = 1026;
    static constexpr int kAdultAge = 15;

    CCashShopCatalog();
    ~CCashShopCatalog();
    CCashShopCatalog(const CCashShopCatalog&) = delete;
    CCashShopCatalog& operator=(const CCashShopCatalog&) = delete;

    // The world the catalogue reads; null restores the empty world.
    void SetWorld(const ICashShopWorld* world);
    const ICashShopWorld& World() const { return *m_pWorld; }

    // ---- Products, tabs, counts and banners
    // The records wait (the latest per product); the last part rebuilds.
    void Build(const std::vector<STCashShopProduct>& records, bool last);
    // The records wait too; the last part copies every waiting record's
    // on-sale state to its product.
    void ApplyServerUpdate(const std::vector<STCashShopProduct>& records, bool last);
    bool IsBuilt() const { return m_bBuilt; }
    std::size_t GetPendingCount() const { return m_Pending.size(); }
    const CashShopItem* FindProduct(std::uint32_t productId) const;
    // The products in product-id order.
    const std::vector<CashShopItem>& GetProducts() const { return m_Products; }
    std::vector<CashShopTab> GetTabs() const { return m_Tabs; }
    const std::vector<CashShopTab>& Tabs() const { return m_Tabs; }
    void SortTabs(const std::vector<STCashShopTab>& orders);
    void SetBuyCounts(const std::vector<STCashBuyCount>& counts);
    void SetBanners(const std::vector<STCashShopBanner>& banners) { m_Banners = banners; }
    const std::vector<STCashShopBanner>& GetBanners() const { return m_Banners; }

    // ---- Lists and pages
    // An empty text stands for no text.
    void FilterProducts(int characterClass, std::uint32_t mainId, std::uint32_t subId, const std::wstring& text);
    void FilterSpecialList(int characterClass);
    std::vector<const CashShopItem*> GetPage(int page) const { return _Page(m_CategoryList, page); }
    std::vector<const CashShopItem*> GetSpecialPage(int page) const { return _Page(m_SpecialList, page); }
    int GetPageCount() const { return _PageCount(m_CategoryList); }
    int GetSpecialPageCount() const { return _PageCount(m_SpecialList); }
    const std::vector<const CashShopItem*>& GetCategoryList() const { return m_CategoryList; }
    const std::vector<const CashShopItem*>& GetSpecialList() const { return m_SpecialList; }

    // ---- Cart and buy list
    CashShopCheckResult AddToCart(std::uint32_t productId);
    void RemoveFromCart(int index);
    void ClearCart() { m_Cart.clear(); }
    std::vector<const CashShopItem*> GetCart() const { return m_Cart; }
    void AddToBuyList(std::uint32_t productId);
    void RemoveFromBuyList(int index);
    void SetBuyListOption(int entryIndex, int optionIndex);
    void ClearBuyList() { m_BuyList.clear(); }
    std::vector<CashShopBuyListEntry> GetBuyList() const { return m_BuyList; }
    // The price of an entry's chosen option (0 when the index is out of range).
    static std::uint32_t EntryPrice(const CashShopBuyListEntry& entry);
    CashShopCheckResult CheckBuyList() const;
    CashShopCheckResult CheckGiftList() const;
    // Start <= now <= end for a time-limited product; a product that is not
    // time limited is outside only while now < a start above 0.
    bool IsInSaleWindow(const CashShopItem& product) const;

    // ---- Owned appearances
    // The server's value of an owned appearance is its expiry on the server
    // clock; 0 never expires and a negative value marks the kind's default.
    void UpdateAppearance(std::uint16_t appearanceId, std::int64_t value);
    // The load adds the local player's created looks as the defaults.
    static constexpr std::int64_t kDefaultAppearance = -1;
    void LoadAppearances(std::span<const CashShopAppearance> list);
    void AddAppearances(std::span<const CashShopAppearance> list);
    bool HasAppearance(std::uint16_t appearanceId) const { return m_Appearances.count(appearanceId) != 0; }
    std::int64_t GetAppearanceValue(std::uint16_t appearanceId) const;
    std::size_t GetAppearanceCount() const { return m_Appearances.size(); }
    static constexpr int kAppearanceCategories = 5;
    // The fashion lists' title text of each look kind (by kind; the windows
    // list the kinds in orders of their own).
    static constexpr std::uint32_t kAppearanceCategoryTitles[kAppearanceCategories] = {24546, 24547, 24548, 24549, 24341};
    // The owned entries of a look kind in appearance-id order; empty for others.
    const std::vector<CashShopAppearanceEntry>& GetOwnedAppearances(int kind) const;
    const CashShopAppearanceEntry* FindOwnedAppearance(std::uint32_t id) const;
    // Drops the timed entries whose expiry the server clock reached (none
    // before the clock is known); true when one went. Allocates nothing.
    bool ExpireAppearances();
    bool IsAppearanceOwned(const CashShopItem& product) const;
    bool IsOwned(const CashShopItem& product) const;

    // ---- Try-on states
    void SetPreviewClass(int characterClass) { m_iPreviewClass = characterClass; }
    int GetPreviewClass() const { return m_iPreviewClass; }
    const CashShopTryOnState& GetTryOnState(int characterClass) const;
    void ResetTryOnStates() { m_TryOnStates.clear(); }
    void BuildPreviewBody(int characterClass);
    void PutOn(int characterClass, std::uint32_t productId);
    void TakeOff(int characterClass, std::uint32_t productId);
    void PutOnInventoryItem(int characterClass, const CashShopPreviewCostume& item);
    void TakeOffInventoryItem(int characterClass, std::int64_t serial);
    void SetPreviewAppearance(int characterClass, int kind, std::uint32_t id);
    bool HasTriedOnKind(int slotType) const;
    static bool SharesBodyPart(const TB_ITEM& a, const TB_ITEM& b);
    // The class's default clothes (class 0..9, six item ids, 0: none).
    const std::array<std::uint32_t, 6>& GetDefaultClothes(int characterClass) const;
    // Equipment window picks (the selection of its own list).
    void AddPreviewCostume(int characterClass, const CashShopPreviewCostume& costume);
    void RemovePreviewCostume(int characterClass, std::int64_t serial);
    void ClearPreviewSelections();

    // ---- Saved sets
    void LoadSetPresets(const std::vector<STCashShopSet>& records);
    void UpdateSetPreset(const STCashShopSet& record);
    void StoreSetPreset(std::uint32_t index, const std::wstring& name, std::span<const std::uint32_t> ids);
    void ResetSetPreset(std::uint32_t index);
    void ResetSetPresets();
    void RefreshSetOwnedBits(int index);
    const std::vector<CashShopSetSlot>& GetSets() const { return m_Sets; }
    // The cart as the set record of slot 0.
    STCashShopSet MakeCartRecord() const;

private:
    static std::vector<const CashShopItem*> _Page(const std::vector<const CashShopItem*>& list, int page);
    static int _PageCount(const std::vector<const CashShopItem*>& list);
    void _Rebuild(std::span<const STCashShopProduct> lastPart);
    CashShopItem* _FindProduct(std::uint32_t productId);
    static void _ApplyRecord(CashShopItem& product, const STCashShopProduct& record);
    void _SortList(std::vector<const CashShopItem*>& list) const;
    bool _PassesClass(const CashShopItem& product, int characterClass) const;
    void _RebuildEntries();
    void _SetDefault(std::uint16_t appearanceId, int kind);
    CashShopTryOnState& _State(int characterClass);
    void _ClearTriedLook(CashShopTryOnState& state, const CashShopItem& product, bool appearanceItems);
    void _FillCart(std::span<const std::uint32_t> ids);

    const ICashShopWorld* m_pWorld = nullptr;
    bool m_bBuilt = false;
    std::unordered_map<std::uint32_t, STCashShopProduct> m_Pending;
    // By value in product-id order (the table's key order). A build fills
    // the slots of the last one again, keeping the room of their texts and
    // option lists; every list of product addresses is emptied by a build.
    std::vector<CashShopItem> m_Products;
    std::vector<CashShopTab> m_Tabs;
    std::vector<const CashShopItem*> m_SpecialCandidates;
    std::vector<const CashShopItem*> m_CategoryList;
    std::vector<const CashShopItem*> m_SpecialList;
    std::vector<STCashShopBanner> m_Banners;
    std::vector<const CashShopItem*> m_Cart;
    std::vector<CashShopBuyListEntry> m_BuyList;

    std::map<std::uint16_t, std::int64_t> m_Appearances;
    std::map<std::uint16_t, int> m_DefaultKinds;  // created look -> the kind it is the default of
    std::vector<CashShopAppearanceEntry> m_Entries[kAppearanceCategories];
    std::int64_t m_i64NextExpiry = 0;  // the earliest expiry, 0: none
    std::map<int, CashShopTryOnState> m_TryOnStates;
    int m_iPreviewClass = kNoTryOnClass;
    std::array<std::array<std::uint32_t, 6>, 10> m_DefaultClothes{};
    std::vector<CashShopSetSlot> m_Sets;
};
