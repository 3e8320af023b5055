#pragma once
// The option change window (in-game window 84), the NPC service window with
// three tabs sharing one movie: 1 random option re-roll, 2 option rank
// change, 3 title tag change. The window shows a copy of the inventory slot
// it works on and locks that slot (by serial); a re-roll goes through a
// confirmation box, an effect the movie plays and a request at the effect's
// end; an answer that is not final waits for the player's choice.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/Npc/NpcFunctionLink.h"
#include "Network/Records/ItemRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InventoryDialog_cl;
struct STItemRefineResult;
struct TB_ITEM;
struct TB_RANDOM_CHANGE;
struct TB_RANDOM_OPTION;

class RandomOptionChangeDlg_cl : public InGameWindow_cl<RandomOptionChangeDlg_cl, 84> {
public:
    static constexpr const char* kClassName = "RandomOptionChangeDlg_cl";
    static constexpr int kOptionChangeTab = 1;
    static constexpr int kRankChangePage = 2;
    static constexpr int kTagChangeTab = 3;
    static constexpr int kOptionLines = 5;
    static std::span<const UICallbackEntry> CallbackTable();

    void OnLoadMovieValue(const char* name) override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    // Open data: the CNpc offering the service (may be null).
    void Open(void* openData) override;
    void Close() override;

    // ---- Frame
    int GetPage() const { return m_nTab; }
    void SetPage(int page) { m_nTab = page; }
    void ChangeConvertTab(int tab);
    void SetSimilarItemList(std::uint32_t itemId);
    // An error reply to one of the window's requests.
    void SetErrorPacket(int sub);

    // ---- Re-roll
    // The line's text and whether the line holds an option.
    static std::wstring OptionLineText(const STItemOption& line, bool* present);
    void SetMaterial(int pin, std::uint32_t baseMaterial);
    void SetItemOption();
    void SetItemOptionInfoList();
    void ApplyOptionChangeResult(const STItemInfo& item, bool final);
    void SetItemOptionResult(const STItemInfo& item);
    // The option-change mileage and what a mileage re-roll needs
    // ("SetItemOptionChangeMileage" on tab 1).
    void RefreshMileage();
    int GetShownMileage() const { return m_iShownMileage; }
    int GetMileageRefreshCount() const { return m_iMileageRefreshes; }
    int GetResultCount() const { return m_iResults; }

    // ---- Rank change
    // The four material choices ("SetItemRankChangeMaterialInfo"); also
    // called when an item leaves a bag while the tab is shown.
    void SetItemRankChangeMaterialInfo();
    int GetMaterialRefreshCount() const { return m_iMaterialRefreshes; }
    void RefreshProtectItem();
    // The answer: the slot takes the item, which is placed again and
    // compared with the value before the change.
    void ApplyRankChangeResult(const STItemRefineResult& result);
    void SetRankChangeFlag(bool flag) { m_bRankChangeFlag = flag; }
    bool GetRankChangeFlag() const { return m_bRankChangeFlag; }

    // ---- Tag change
    static constexpr int kTagMaterialSlot = 3;
    static constexpr int kFirstExtraSlot = 4;
    static constexpr int kMaxExtras = 10;
    int GetTagChangeStep() const { return m_nTagChangeStep; }
    // The tag's name and its effect lines joined by new lines.
    static std::pair<std::wstring, std::wstring> BuildTagText(std::uint32_t tagId);
    // 0 fits, 1 refused, 2 the fixed tag the target already has.
    int CheckTagMaterial(const TB_ITEM* material) const;
    bool IsRandomTagMaterial(const TB_ITEM* material) const;
    float GetExtraMaterialPoints() const;
    int GetExtraMaterialCount() const;
    float GetTagChangeProbability() const;
    void RefreshTagChangeCost();
    void ApplyTagChangeResult(bool success, std::int64_t serial);
    // The serials of the held target, material and extras (0: none). The
    // window keeps inventory stacks by serial and finds them again on use.
    std::int64_t GetTagTargetSerial() const { return m_nTagTargetSerial; }
    std::int64_t GetTagMaterialSerial() const { return m_nTagMaterialSerial; }
    std::int64_t GetExtraMaterialSerial(int i) const { return i >= 0 && i < kMaxExtras ? m_nExtraSerials[i] : 0; }
    const VUserInterfaceItem& GetTagShownSlot(int movieSlot) const;

    // ---- State the callers and the tests read
    int GetPinCount() const { return m_nPinCount; }
    bool IsRequestPending() const { return m_bRequestPending; }
    bool IsTagChangePending() const { return m_bTagChangePending; }
    bool IsResultChoicePending() const { return m_bResultChoicePending; }
    bool IsOpeningEffect() const { return m_bOpeningEffect; }
    bool IsKeepFixedOption() const { return m_bKeepFixedOption; }
    bool HoldsCursorLock() const { return m_bCursorLockHeld; }
    const VUserInterfaceItem& GetMainItemSlot() const { return m_MainItemSlot; }
    const TB_ITEM* GetMaterialItemRow() const { return m_pMaterialItemRow; }
    void SetPendingFlags(bool request, bool tag, bool choice) {
        m_bRequestPending = request, m_bTagChangePending = tag, m_bResultChoicePending = choice;
    }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onClickItemOptionChangeBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverMaterial(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutMaterial(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeOptionPinNum(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndItemOptionChangeEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeItemConvertTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverSimilarInfo(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeKeepFixedOption(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickItemOptionChangeEx(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickItemOptionChangeResult(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndItemOptionChangeExEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OpeningEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickItemRankChangeBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndItemRankChangeEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickItemTagChangeBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndItemTagChangeEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRemoveTagMaterial(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory() const;
    void _SendTexts();
    // The first open's texts, once the movie is bound.
    void _SendFirstOpenTexts();
    // What every open draws: tab kinds, the button, rank costs, mileage.
    void _DrawOpened();
    void _SetSlotState(int type) const;
    void _LockSerial(std::int64_t serial, bool locked) const;
    void _LockCursor(bool lock);
    // Empties the main slot and unlocks its inventory slot.
    void _ReleaseMainItem();
    // The item text of the placed item: title, name and level.
    std::wstring _ItemText() const;
    bool _PlaceOnOptionTab(const STItemInfo& record);
    void _ConfirmReroll();
    // The inventory slot of the placed item, or null.
    VUserInterfaceItem* _PlacedInventorySlot() const;
    // The slot keeps its own stat and tag values through CopyFrom: the
    // placements take the dragged record.
    bool _PlaceOnRankTab(const STItemInfo& record, std::uint32_t previousAttack, std::uint32_t previousDefence);
    // The mileage a rank change of the placed item needs.
    int _RankMileageNeeded() const;
    // ---- Tag change
    bool _PlaceOnTagTab(VUserInterfaceItem* dragged, int movieSlot);
    void _LeaveTagTab();
    void _StartTagChange();
    void ShowTagTarget();
    void ShowTagMaterial();
    void ShowExtraMaterials();
    void ClearTagTarget();
    void ClearTagMaterial();
    void ClearExtraMaterials();
    void ClearExtraMaterialList();
    // Target kind: 18 weapon, 19 armour, 24 other.
    int _TagTargetKind() const;
    VUserInterfaceItem* _Stack(std::int64_t serial) const;
    const TB_ITEM* _StackRow(std::int64_t serial) const;

    // The NPC a request goes to: null when the window is on none, or when
    // the NPC has gone (the window then closes as its close button would).
    const CNpc* _RequestNpc(const char* action);

    int m_nPinCount = 0;
    // The NPC the window is open on, by id: each request looks it up.
    NpcFunctionLink m_Npc{kWindowIndex};
    VUserInterfaceItem m_MainItemSlot;
    const TB_ITEM* m_pMaterialItemRow = nullptr;
    const TB_RANDOM_CHANGE* m_pRandomChangeRow = nullptr;
    bool m_bKeepPinOnRegister = false;
    bool m_bKeepFixedOption = true;
    int m_nTab = kOptionChangeTab;
    bool m_bRequestPending = false;
    int m_nTagChangeStep = -1;
    bool m_bTagChangePending = false;
    bool m_bRankChangeFlag = false;
    bool m_bResultChoicePending = false;
    bool m_bOpeningEffect = true;
    // Whether this window holds the in-game panel's cursor-mode lock, so
    // that every way out of a busy state releases exactly the lock it took.
    bool m_bCursorLockHeld = false;
    const TB_ITEM* m_pRankItemRow = nullptr;
    std::int64_t m_nTagTargetSerial = 0;
    VUserInterfaceItem m_TagTargetSlot;
    std::int64_t m_nTagMaterialSerial = 0;
    VUserInterfaceItem m_TagMaterialSlot;
    // Packed from the front: the first 0 ends the list.
    std::int64_t m_nExtraSerials[kMaxExtras] = {};
    VUserInterfaceItem m_ExtraMaterialSlots[kMaxExtras];

    int m_iMaterialRefreshes = 0;
    int m_iResults = 0;
    int m_iShownMileage = 0;
    int m_iMileageRefreshes = 0;
};
