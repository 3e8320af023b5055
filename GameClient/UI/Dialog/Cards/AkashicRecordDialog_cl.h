#pragma once
// The card-making window (in-game window 50), opened on an NPC. One target
// card is placed from the inventory and material cards are added to it; four
// pages (synthesis, imprint, hidden convert, combine) each show what their
// action gives and costs, ask for confirmation, play the effect and send one
// request. The server's answers reset the page and show the result display.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InventoryDialog_cl;
struct TB_AKASHIC_RECORDS;
struct TB_AKASHIC_MAKE;

class AkashicRecordDialog_cl : public InGameWindow_cl<AkashicRecordDialog_cl, 50> {
public:
    static constexpr const char* kClassName = "AkashicRecordDialog_cl";
    static constexpr const char* kRootValue = "AkashicRecordDialog";
    static constexpr int kPageSynthesis = 0;
    static constexpr int kPageImprint = 1;
    static constexpr int kPageHiddenConvert = 2;
    static constexpr int kPageCombine = 3;
    static constexpr int kSynthesisMaterials = 10;
    static constexpr int kOtherMaterials = 5;
    static constexpr int kCursorSingleCard = 13;
    static constexpr int kCursorStackCard = 14;
    static constexpr int kSingleCardBox = 1468;
    static constexpr int kSecondConfirmBox = 6064;
    static constexpr int kImprintHelpPopup = 502;

    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Open(void* openData) override;
    void Close() override;
    // The dropped inventory card becomes the target card; false at a refusal.
    bool OnMoveItemIcon(VUserInterfaceItem* slot, int ignored) override;
    // A double-clicked inventory card (by serial) as a material of the page.
    bool AddMaterialFromInventory(std::int64_t serial);
    void RefreshPage();
    void ResetCurrentPage();
    void SetStaticTexts();
    void SetTargetCardGroupInfo(std::uint32_t groupId);

    struct ResultShown {
        int kind = 0;
        std::uint32_t cardItemId = 0;
        int value = 0;
        std::uint32_t previous = 0;
        std::uint32_t progress = 0;
        bool operator==(const ResultShown&) const = default;
    };
    // The target card's item id, 0 without one (the slot rules read it).
    std::uint32_t GetCurrentCard() const { return m_nTargetCardId < 0 ? 0u : static_cast<std::uint32_t>(m_nTargetCardId); }
    void SetCurrentCard(std::uint32_t card) { m_nTargetCardId = static_cast<std::int32_t>(card); }
    bool HasTargetCard() const { return !m_TargetSlot.IsSlotEmpty() && m_nTargetCardId >= 0; }
    void ShowResultUI(int kind, std::uint32_t cardItemId, int value, std::uint32_t previous, std::uint32_t progress);
    // The last result handed to the result display, and how many were.
    const ResultShown& GetLastResultShown() const { return m_LastResult; }
    int GetResultShownCount() const { return m_iResultsShown; }
    void OnMakeResult();
    int GetMakeResultCount() const { return m_iMakeResults; }
    int GetPageResetCount() const { return m_iPageResets; }
    // The synthesis answer's hand-back: the composed card (bag, slot) becomes
    // the target again.
    void OnItemDrop(int type, int slot, const STItemInfo& item);
    std::int64_t GetComposeSlotSerial() const { return m_i64ComposeSerial; }
    int GetItemDropCount() const { return m_iDrops; }

    // ---- Pages
    bool InsertSynthesisMaterial(VUserInterfaceItem& slot);
    void RemoveSynthesisMaterial(int index);
    bool RefreshSynthesisState(bool checkMode);
    bool InsertImprintMaterial(VUserInterfaceItem& slot);
    void RemoveImprintMaterial(int index);
    bool RefreshImprintState();
    bool InsertHiddenConvertMaterial(VUserInterfaceItem& slot);
    void RemoveHiddenConvertMaterial(int index);
    bool RefreshHiddenConvertState();
    bool InsertCombineMaterial(VUserInterfaceItem& slot);
    void RemoveCombineMaterial(int index);
    bool RefreshCombineState();
    int FindFreeMaterialEntry() const;
    void ClearMaterials();
    // The confirmation of the current page's action and its answer.
    void ConfirmAction();
    void OnConfirmAnswer(int button, bool askAgain);
    // The end of the page's effect: the request.
    void OnEffectEnd(int page);

    int GetPage() const { return m_nPage; }
    std::uint32_t GetNpcId() const { return m_nNpcId; }
    const VUserInterfaceItem& GetTargetSlot() const { return m_TargetSlot; }
    float GetSynthesisAddPercent() const { return m_fSynthesisAddPercent; }
    std::uint32_t GetSynthesisExp() const { return m_nSynthesisExp; }
    std::int32_t GetBoostSum() const { return m_nBoostSum; }
    std::int32_t GetPrice() const { return m_nPrice; }
    bool IsEffectPlaying() const { return m_bEffectPlaying; }
    int GetMaterialCount() const;

    // One material: the inventory place and serial it was taken from (the
    // slot is found again when used) and what it added to the page's sums.
    struct Material {
        bool used = false;
        int bag = 0;
        int slot = 0;
        std::int64_t serial = 0;
        std::uint32_t cardId = 0;
        std::uint32_t gainedExp = 0;
        std::int32_t boost = 0;
        std::int32_t price = 0;
        bool recipeCard = false;
    };
    const std::vector<Material>& GetMaterials() const { return m_Materials; }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onAkashicrecordMakeTabClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickClearTargetCard(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverAkashicGroupCard(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutAkashicGroupCard(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickActionButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSynthesisEffectAniEnd(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndImprintEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndHiddenConvertEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndCombineEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRemoveAkashicMaterial(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory();
    // The inventory slot still holding the material's serial, else null.
    VUserInterfaceItem* _MaterialSlot(const Material& material);
    VUserInterfaceItem* _TargetInventorySlot();
    bool _CommonInsertChecks(VUserInterfaceItem& slot) const;
    void _TakeMaterial(VUserInterfaceItem& slot, const Material& material, bool append);
    bool _ReleaseMaterial(int index);
    bool _EmptyTargetRefresh(const char* page, const char* button, const char* price);
    bool _Affordable() const;
    void _SetPrice(const char* page, const char* function);
    void _UpdateCombineGauge();
    bool _PlaceImprintTarget(const TB_AKASHIC_RECORDS& target);
    bool _PlaceHiddenConvertTarget(const TB_AKASHIC_RECORDS& target);
    bool _PlaceCombineTarget(const TB_AKASHIC_RECORDS& target);
    bool _HiddenMaterialAccepted(const TB_AKASHIC_RECORDS& material) const;
    std::vector<STItemPos> _MaterialPlaces();
    int _SlotRuleType() const;

    InventoryDialog_cl* m_pInventory = nullptr;
    std::uint32_t m_nNpcId = 0;
    bool m_bOpenedOnNpc = false;
    std::int32_t m_nPage = 0;
    VUserInterfaceItem m_TargetSlot;
    std::int32_t m_nTargetCardId = -1;
    float m_fSynthesisAddPercent = 0.0f;
    std::uint32_t m_nSynthesisExp = 0;
    std::int32_t m_nBoostSum = 0;
    std::int32_t m_nBoostMax = 0;
    std::int32_t m_nBoostMaxPercent = 0;
    std::int32_t m_nPrice = 0;
    std::uint8_t m_nImprintOtherCount = 0;
    bool m_bImprintRecipeCard = false;
    bool m_bHiddenMaterial = false;
    bool m_bEffectPlaying = false;
    std::vector<Material> m_Materials;

    ResultShown m_LastResult;
    int m_iResultsShown = 0;
    int m_iMakeResults = 0;
    int m_iPageResets = 0;
    int m_iDrops = 0;
    std::int64_t m_i64ComposeSerial = 0;
};
