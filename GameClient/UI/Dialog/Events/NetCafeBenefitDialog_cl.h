#pragma once
// The internet-café benefit window (in-game window 98), with three tabs:
// the costume page (the catalogue's costumes by category, a text search,
// pages of 8, a try-on list and a cart of at most 8 items received with one
// request), the akashic page (the catalogue's cards by category, pages of
// 10, the selected card's picture and options) and the mission reward page
// (the café missions with their milestones, rewards and the own progress).
// The catalogues are built from the read-only tables when the window is
// created and never asked from the server.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <memory>

#include "Engine/VCallback.h"
#include "UI/Framework/InGameWindow_cl.h"

class CPlayer;
class MoverPreviewComponent;
struct TB_ITEM;
struct TB_PC_REWARD_SYSTEM;

// One akashic category: its shop-string id and text and its cards in table
// order (duplicates kept).
struct NetCafeCardCategory {
    std::uint32_t id = 0;
    std::wstring name;
    std::vector<std::uint32_t> cards;
};

// One mission category: its shop-string id and text and the mission row.
struct NetCafeMissionCategory {
    std::uint32_t id = 0;
    std::wstring name;
    const TB_PC_REWARD_SYSTEM* mission = nullptr;
};

class NetCafeBenefitDialog_cl : public InGameWindow_cl<NetCafeBenefitDialog_cl, 98>, public IVisCallbackHandler_cl {
public:
    NetCafeBenefitDialog_cl();
    ~NetCafeBenefitDialog_cl() override;
    static constexpr const char* kClassName = "NetCafeBenefitDialog_cl";
    static constexpr const char* kValueName = "NetCafeBenefitDialog";
    static constexpr const char* kCostumeValue = "NetCafeBenefitCostume";
    static constexpr const char* kAkashicValue = "NetCafeBenefitAkashic";
    static constexpr const char* kRewardValue = "NetCafeBenefitReward";
    static constexpr int kCostumeTab = 0;
    static constexpr int kAkashicTab = 1;
    static constexpr int kRewardTab = 2;
    static constexpr int kNoClass = 10;
    static constexpr int kCostumeCategorySlots = 8;
    static constexpr int kCostumesPerPage = 8;
    static constexpr int kCardsPerPage = 10;
    static constexpr std::size_t kCartSize = 8;
    static constexpr int kCartFullBox = 62009;
    static constexpr int kNoRoomBox = 21100;
    static constexpr float kMissionRefreshSeconds = 3.0f;
    using CostumeLists = std::array<std::vector<std::uint32_t>, kCostumeCategorySlots>;

    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Destroy() override;
    void OnLoadMovieValue(const char* name) override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEscKey() override;
    bool OnEnterKey() override { return IsOpen(); }
    void Update(float seconds) override;
    // The engine's mouse callbacks: the buttons turn (0) or lift (1) the
    // preview while pressed over it; the wheel moves its camera
    // (OnPreviewWheel).
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Stores the tab and draws it (0 costume, 1 akashic, 2 reward).
    void ChangeTab(int tab);
    int GetCurrentTab() const { return m_iTab; }
    int GetTabChangeCount() const { return m_iTabChanges; }

    // ---- The catalogues
    void BuildCostumeCatalogue();
    void BuildAkashicCatalogue();
    void BuildRewardCatalogue();
    void ClearCatalogues();
    const std::vector<std::uint32_t>& GetCostumeCategories() const { return m_CostumeCategories; }
    const std::map<std::uint8_t, CostumeLists>& GetCostumeLists() const { return m_CostumeLists; }
    const std::vector<std::uint32_t>& GetAkashicCategories() const { return m_AkashicCategories; }
    const std::vector<std::uint32_t>& GetRewardCategories() const { return m_RewardCategories; }
    const NetCafeMissionCategory* FindRewardCategory(std::uint32_t id) const;

    // ---- The costume page
    void RefreshCostumeList(int categoryIndex, int page);
    void RefreshCartList();
    bool IsCostumeAvailable(std::uint32_t itemId) const;
    bool AddCartItem(std::uint32_t itemId);
    void RemoveCartItemAt(std::size_t index);
    // The receive request: false when nothing was sent.
    bool RequestReceive();
    const std::vector<std::uint32_t>& GetCart() const { return m_Cart; }
    // The item-move handler's step: set while a receive is on its way.
    bool IsReceivePending() const { return m_bReceivePending; }
    void SetReceivePending(bool pending) { m_bReceivePending = pending; }
    // The item move that follows a receive: the cart is emptied and the tab
    // drawn again while the window is open.
    void OnReceivedItemsMoved();
    int GetCostumePage() const { return m_iCostumePage; }
    int GetCostumePageCount() const { return m_iCostumePageCount; }
    const std::wstring& GetSearchText() const { return m_sSearchText; }
    // The search: at most 255 characters; shorter than 2 leaves it as it was.
    bool ApplySearchText(std::wstring text);
    const std::vector<std::uint32_t>& GetTryOnList() const { return m_TryOnList; }
    int GetCharacterClass() const { return m_iCharacterClass; }

    // ---- The akashic page
    void RefreshAkashicList(int categoryIndex, int page);
    // False when nothing changed (no card, no row, already selected).
    bool SelectCard(std::uint32_t cardId);
    std::uint32_t GetSelectedCard() const { return m_dwSelectedCard; }

    // ---- The reward page
    void RefreshRewardPage(int index);
    // The mission-info request, at most once every 3 seconds of the engine
    // timer: false when nothing was sent.
    bool RequestMissionInfo();
    struct MissionProgress {
        std::wstring text;
        float percent = 0.0f;
        int count = 0;
    };
    // The progress text, the percent towards the next milestone (0-100; 100
    // when every positive milestone is reached, 0 when none is positive) and
    // the reached milestones.
    static MissionProgress GetMissionProgress(const TB_PC_REWARD_SYSTEM& row, std::int32_t value);

    // ---- The try-on list (the preview's state)
    // Try on or take off; false when the item cannot be tried on.
    bool TryOnItem(std::uint32_t itemId);
    std::uint32_t GetShownItemOfSlot(int slot) const;
    bool IsShowingCostumes() const { return m_bShowCostumes; }

    // ---- The 3-D preview of the own character (object id 16698624 + class,
    // kept hidden between openings)
    static constexpr std::uint32_t kPreviewObjectBase = 16698624;
    static constexpr float kPreviewStep = 18.0f;
    void OpenPreview();
    void ClosePreview();
    // The render hooks: the component goes and comes back while open.
    void ReleasePreview();
    void RestorePreview() { OpenPreview(); }
    CPlayer* GetPreviewCharacter() const;
    CPlayer* CreatePreviewCharacter(int characterClass);
    // The own worn equipment copied at every opening (slots 0..17).
    void CaptureBaseEquipment();
    std::uint32_t GetBaseItem(int slot) const {
        return slot >= 0 && slot < kPreviewSlots ? m_BaseEquipment[slot].itemId : 0;
    }
    // One slot of the preview character (none: taken off); the weapon shows
    // while slot 0 or 14 holds something.
    void SetPreviewSlot(const TB_ITEM* row, int slot, std::uint32_t dyeId);
    // Dresses the preview character: the base parts, the base equipment
    // (only slot 7 while costumes are hidden), then the tried-on items in
    // click order, then the own looks.
    void RefreshPreviewEquipment();
    MoverPreviewComponent* GetPreviewComponent() const { return m_pPreview.get(); }
    bool IsPointerOverPreview() const { return m_bPointerOverPreview; }
    // The mouse steps of OnHandleCallback.
    void OnPreviewButton(int button, bool down, float x, float y);
    void OnPreviewWheel(float delta);
    void SetPointerPosition(float x, float y) { m_fPointerX = x, m_fPointerY = y; }

    // ---- Movie calls
    ScaleformListenerResult_t* onChangeNetCafeMenuTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeNetCafeCostumeCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverNetCafeItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutNetCafeItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafeCostumeAddCart(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafePreviewItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafeCostumePage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRemoveNetCafeCart(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafeCostumeCartClear(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSearchNetCafeCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafePrevewReset(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafeShowCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafeHideCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverNetCafeCostumePreviewArea(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutNetCafeCostumePreviewArea(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickReceiptCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeNetCafeAkashicCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverNetCafeAkashic(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafeAkashic(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNetCafeAkashicPage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSearchNetCafeAkashic(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeNetCafeMissionCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRefreshNetCafeMission(VOnExternalInterfaceCall* call);

private:
    void SendCostumeCategoryNames();
    void SendAkashicCategoryNames();
    void SendMissionCategoryNames();
    void ShowBox(int boxId);

    int m_iCharacterClass = kNoClass;
    int m_iTab = -1;
    int m_iTabChanges = 0;
    int m_iCostumeCategory = 0;
    std::vector<std::uint32_t> m_CostumeCategories;
    std::map<std::uint8_t, CostumeLists> m_CostumeLists;
    int m_iCostumePageCount = 1;
    int m_iCostumePage = 0;
    std::vector<std::uint32_t> m_Cart;
    std::vector<std::uint32_t> m_TryOnList;
    bool m_bShowCostumes = true;
    std::wstring m_sSearchText;
    bool m_bReceivePending = false;
    int m_iAkashicCategory = 0;
    int m_iAkashicPageCount = 1;
    int m_iAkashicPage = 0;
    std::vector<std::uint32_t> m_AkashicCategories;
    std::map<std::uint32_t, NetCafeCardCategory> m_AkashicCatalogue;
    std::uint32_t m_dwSelectedCard = 0;
    int m_iRewardCategory = 0;
    std::vector<std::uint32_t> m_RewardCategories;
    std::map<std::uint32_t, NetCafeMissionCategory> m_RewardCatalogue;
    float m_fLastMissionRequest = 0.0f;
    static constexpr int kPreviewSlots = 18;
    struct BasePiece {
        std::uint32_t itemId = 0;
        std::uint32_t dyeId = 0;
    };
    BasePiece m_BaseEquipment[kPreviewSlots] = {};
    bool m_bHasBaseEquipment = false;
    bool m_bPointerOverPreview = false;
    std::unique_ptr<MoverPreviewComponent> m_pPreview;
    bool m_bTurning = false;
    bool m_bLifting = false;
    float m_fLastPointerX = 0.0f;
    float m_fLastPointerY = 0.0f;
    float m_fPointerX = 0.0f;
    float m_fPointerY = 0.0f;
    bool m_bMouseRegistered = false;
};
