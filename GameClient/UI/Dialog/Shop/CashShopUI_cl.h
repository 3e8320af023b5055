#pragma once
// The premium shop of the head-up display (in-game UI 122, HUD member 16):
// the "CashShop" movie over the catalogue. The frame (show, hide, the first
// setup, the open and close steps, the answers of the server and the
// per-frame work) is CashShopUI_cl.cpp; the tabs, rows, cart and popups
// CashShopPages.cpp; buying and giving CashShopPurchase.cpp; search, pages,
// class filter and try-on CashShopBrowsing.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VisCallback.h"
#include "Manager/CCashShopCatalog.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceHandler.h"

class CPlayer;
struct TB_ITEM;
struct TB_GESTURE;
struct TB_MILEAGE;
class ItemPreviewStage;
class CBatchObject;
class InGamePanel_cl;

class CashShopUI_cl : public InGameWindow_cl<CashShopUI_cl, 122, QuillmarchUIBase_cl>,
                      public IVisCallbackHandler_cl,
                      public IUICashShopAccept {
public:
    static constexpr const char* kClassName = "CashShopUI_cl";
    static constexpr const char* kMovieName = "CashShop";
    static constexpr int kHudMember = 16;
    static constexpr int kNoClass = 10;
    // The movie area (and bitmap) the banner view draws into.
    static constexpr const char* kBannerAreaName = "web_area";
    static constexpr int kBannerAreaWidth = 700, kBannerAreaHeight = 178;
    static std::span<const UICallbackEntry> CallbackTable();

    CashShopUI_cl();
    ~CashShopUI_cl() override;

    // ---- Slots
    void Create() override;
    void Destroy() override;
    // The base unload, then the banner web view made on this movie goes.
    void OnUnload() override;
    void Update(float seconds) override;
    void ProcessToggleReservation() override { SetVisible(m_bRequestedVisible); }
    void SetVisible(bool show) override;
    bool IsVisible() override { return m_bRequestedVisible; }
    bool OnEscKey() override { return OnEscapeEvent(); }
    bool OnEscapeEvent();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override { OnEngineEvent(data); }
    void OnEngineEvent(IVisCallbackDataObject_cl* data);
    // The key action that opens the shop: shown unless it is open.
    int GetShowCount() const { return m_iShowCount; }

    // ---- The search's arming (the input handler disarms it when an Enter
    // ends a composition)
    void SetSearchArmed(bool armed) override { m_bSearchArmed = armed; }
    bool IsSearchArmed() const { return m_bSearchArmed; }

    // ---- Steps of the frame
    void FirstSetup();
    void OnOpen();
    void OnClose();
    void ResetForCharacter();
    void RegisterPreviewBitmap();
    void SetMainPageText();
    void SetMainCategories();
    void SetCash();
    void SetBuyCash();

    // ---- Entry points of the server's answers
    void OnCashLoad(const std::vector<STCashShopProduct>& list, bool last);
    void OnCashUpdate(const std::vector<STCashShopProduct>& list, bool last);
    void OnTabLoad(const std::vector<STCashShopTab>& tabs);
    void OnBuyCountLoad(const std::vector<STCashBuyCount>& counts);
    void OnBannerLoad(const std::vector<STCashShopBanner>& banners);
    void OnBuyResult(const std::vector<std::uint32_t>& ids, bool gift);
    void OnCashBuy(const std::vector<STSerialValue>& appearances);
    void OnSetPresetLoad(const std::vector<STCashShopSet>& sets);
    void OnSetPresetSave(const STCashShopSet& set);
    void OnSetPresetDelete(int index);

    const CCashShopCatalog& GetCatalog() const { return m_Catalog; }
    CCashShopCatalog& Catalog() { return m_Catalog; }
    std::size_t GetPendingProductCount() const { return m_Catalog.GetPendingCount(); }
    const std::vector<std::uint32_t>& GetLastBoughtIds() const { return m_LastBoughtIds; }
    bool WasLastBuyAGift() const { return m_bLastBuyGift; }

    // ---- Pages (CashShopPages.cpp)
    void SetSubCategoryString(int tabIndex);
    void SetClassDropdown();
    void SelectClassDropDown(int characterClass);
    void MakeNormalItemPageBtn(bool special);
    void SetNormalItemPage(int page, bool special);
    void AddNormalItems(int page, bool special);
    void ClearNormalItemList();
    void RebuildCurrentList();
    void ChangeCategory(std::uint32_t mainId, std::uint32_t subId);
    void RefreshCart();
    void ClearCartRows();
    void AddCartRow(const CashShopItem& product);
    static std::wstring FormatDDay(std::uint64_t seconds);
    void SetBuyPopupString();
    void ShowBuyPopup(bool shown);
    void AddBuyPopupRows();
    void ClearBuyPopupRows();
    void ShowGiftPopup(bool shown);
    void SetBannerChangeBtnVisible(bool visible);
    void LoadLocalBanner();
    void SetPreviewBtnEnable(bool a, bool b, bool c, bool d);
    void SetMouseControl(bool on);
    void SetRefreshCashButton(bool enabled);
    void SetShowCostume(bool show);
    // The banner at index (negative: the last, past the end: the first) into
    // the banner view; false with no banners or while the view is busy.
    bool ShowBanner(int index);
    // Hands the banner's page to the banner view, making the view first;
    // true when a page was handed over.
    bool LoadBannerPage(const STCashShopBanner& banner);
    int GetBannerViewId() const { return m_iBannerViewId; }
    void SetMileageTooltip(const std::wstring& text);
    // The mileage tooltip of a tb_Mileage row: the header, then one line per
    // amount above 0.
    static std::wstring MileageTooltipText(const TB_MILEAGE& mileage);

    // ---- Saved-set popups (CashShopSets.cpp)
    void ShowSetSavePopup(bool shown);
    void ShowSetManagePopup(bool shown);
    void ShowSetManageItems(int index);
    int GetShownSetIndex() const { return m_iShownSetIndex; }
    // The 15 values of a product row, in the movie's order.
    struct ProductRow {
        std::uint32_t productId = 0;
        std::wstring name;
        std::wstring icon;
        int listPrice = 0;
        int price = 0;
        bool badge2 = false, badge0 = false, badge1 = false, group2 = false;
        std::wstring dDay;
        int remainingLimit = -1;
        int limitKind = 0;
        bool owned = false;
        std::wstring probabilityAddress;
        bool extraMark = false;
    };
    ProductRow MakeProductRow(const CashShopItem& product) const;

    int GetClassFilter() const { return m_iClassFilter; }
    const std::vector<int>& GetClassFilterEntries() const { return m_ClassFilterEntries; }
    int GetMainCategoryIndex() const { return m_iMainCategoryIndex; }
    int GetSubCategoryIndex() const { return m_iSubCategoryIndex; }
    int GetPageIndex() const { return m_iPageIndex; }
    bool IsSearchActive() const { return m_bSearchActive; }
    bool IsCostumeShown() const { return m_bShowCostume; }
    int GetPreviewClass() const { return m_iPreviewClass; }
    bool IsBuyFromCart() const { return m_bBuyFromCart; }
    int GetBannerIndex() const { return m_iBannerIndex; }

    // ---- Try-on lists and the stage
    static constexpr std::uint32_t kPreviewObjectBase = 0xFEDCBA00u;
    void OpenPreview();
    CPlayer* CreatePreviewCharacter(std::uint8_t characterClass);
    CPlayer* GetPreviewCharacter() const;
    const ItemPreviewStage* GetStage() const { return m_pStage.get(); }
    // The furniture model of a furniture try-on (an empty one from each
    // open until the close; none while closed).
    const CBatchObject* GetPreviewFurniture() const { return m_pPreviewFurniture.get(); }
    // The stage's frame: the drags, the held buttons, the backdrop.
    void UpdatePreview(float seconds);
    void ReleasePreview();
    void RestorePreview();
    void MakeFashionList();
    void MakeCostumeList();
    void MakeGestureBtnList(int characterClass);
    void RefreshItemSelected();
    void RefreshPreviewEquipment();
    // One item on one slot of the preview character (no row: the slot off).
    void SetPreviewSlot(const TB_ITEM* row, int slot, int dyeId);
    void OnItemMove() {}
    // The rows of the gesture buttons, in button order.
    const std::vector<const TB_GESTURE*>& GetGestureRows() const { return m_GestureRows; }
    bool IsPreviewWeaponShown() const { return m_bShowWeapon; }
    int GetPreviewRefreshCount() const { return m_iPreviewRefreshes; }

    // ---- Balance and appearances
    // The balance answer: the refresh cool-down shortened, the button back
    // and the new balance shown.
    void OnUpdateCash(std::int32_t cash);
    bool IsCashRefreshPending() const { return m_bCashRefreshPending; }
    float GetCashRefreshReadyAt() const { return m_fCashRefreshReadyAt; }
    // The server switch 4 turns the shop off (hidden and disabled).
    void SetEnableContents(int index, bool enable) override;
    std::int32_t GetShownCash() const { return m_iShownCash; }
    void OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value);
    void OnAppearanceLoad(std::span<const CashShopAppearance> list);
    void SetSelectFashionItem(const FashionChange& change);
    const FashionChange& GetSelectedFashion() const { return m_SelectedFashion; }

    // ---- Purchase and gift (CashShopPurchase.cpp)
    // What a check result shows for each of the four callers.
    enum class BuyCaller { ItemBuy, BuyAll, ItemGift, PopupBuy };
    // The message id (0: none) of a result for a caller; n is the buy
    // list's size.
    static int ResultMessage(CashShopCheckResult result, BuyCaller caller, std::size_t n);
    std::function<void(int)> ConfirmBuy() const;
    std::function<void(int)> ConfirmGift(const std::wstring& name) const;
    void StoreCart() const;

    // ---- Callbacks
    ScaleformListenerResult_t* OnClickBtnMainCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnSubCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnClose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnPreviewReset(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnBuyAll(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnShowCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnHideCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickShowWeaponCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnBuyEquipItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnSearch(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickRemoveCartItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickPreviewItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickItemAddCart(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickItemGift(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickItemBuy(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickNormalItemPage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBuyPopupBtnBuy(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBuyPopupBtnCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBuyItemRemove(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBuyPopupUpdateOption(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickPreviewTurn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickFashionItemSelect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClassDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickGiftPopupBtnBuy(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickGiftPopupBtnCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnShopIconMouseOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnShopIconMouseOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnShopFashionIconMouseOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnClearCart(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickShopGestureBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBannerChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnNothing(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnSetManageSave(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSetSavePopupDropdownSelect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSaveSet(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSetSavePopupBtnCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnSetManageOpen(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSetListIndexChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSetManagePopupBtnClose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnRefreshCash(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBtnBuyCash(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickItemProbability(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverMileageInfo(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickCashshopBanner(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverPreviewArea(VOnExternalInterfaceCall* call);

private:
    void _ReopenSocialItemUse(InGamePanel_cl& panel);
    bool _OpenBuyPopup(CashShopCheckResult result, BuyCaller caller);
    void _ShowBox(int id) const;
    void _CloseBuyPopup();
    void _CloseGiftPopup();
    const CashShopTab* _CurrentTab() const;
    std::uint32_t _CurrentSubId() const;
    void _ApplyCostumeRule(std::uint32_t subId);
    // The character back on the stage in place of a furniture model (the
    // stage's framing with the distance factor); the furniture taken off.
    void _ShowCharacterAgain(float distance);
    // A furniture product's model on the stage in place of the character.
    void _ShowFurniture(const CashShopItem& product);
    void _HideFurniture();
    // The owned costume items chosen, on the preview character (the costume
    // view off: only slot types 0, 7 and 14).
    void _PutOnOwnedCostumes(bool costumeView);
    // The worn and tried-on looks on the preview character.
    void _ApplyPreviewLook(CPlayer& model, const CashShopTryOnState& state);
    // After a dressing or a weapon switch: the weapon's look, no summons,
    // the gesture buttons rebuilt and the idle pose.
    void _StopToIdle(CPlayer& model);
    void _SettlePreviewPose(CPlayer& model);
    // The fashion and costume lists rebuilt and the marks redrawn.
    void _RefreshTryOnLists();
    // The set-manage popup's set shown again with fresh owned marks.
    void _ReshowShownSet();
    bool _IsSetDropdownIndex(int index) const;
    bool _IsProductProbabilityAddress(const std::string& address) const;
    static float _Now();

    CCashShopCatalog m_Catalog;
    std::unique_ptr<ItemPreviewStage> m_pStage;
    std::unique_ptr<CBatchObject> m_pPreviewFurniture;
    bool m_bRequestedVisible = false;
    bool m_bShown = false;
    bool m_bSetupDone = false;
    bool m_bSearchArmed = false;
    bool m_bBuyFromCart = false;
    bool m_bSearchActive = false;
    bool m_bShowCostume = true;
    bool m_bShowWeapon = true;
    bool m_bOverPreview = false;
    bool m_bCallbacksRegistered = false;
    bool m_bCashRefreshPending = false;
    int m_iShownSetIndex = -1;
    int m_iPreviewClass = kNoClass;
    int m_iClassFilter = 0;
    std::vector<int> m_ClassFilterEntries;
    int m_iMainCategoryIndex = 0;
    int m_iSubCategoryIndex = 0;
    int m_iPageIndex = 0;
    int m_iBannerIndex = 0;
    float m_fBannerShownAt = 0.0f;
    float m_fLastPageSendTime = 0.0f;
    float m_fCashRefreshReadyAt = 0.0f;
    int m_iBannerViewId = -1;
    int m_iShowCount = 0;
    int m_iPreviewRefreshes = 0;
    std::int32_t m_iShownCash = 0;
    FashionChange m_SelectedFashion;
    std::vector<const TB_GESTURE*> m_GestureRows;
    std::vector<std::uint32_t> m_LastBoughtIds;
    bool m_bLastBuyGift = false;
};
