#pragma once
// The flower-pot cultivation window (in-game window 75, root value
// "CultivationDialog"): the owner's view of one flower pot of the own room,
// opened with the pot's number. It shows the seed, the growth stage with the
// time left, the result item, the two care items and the helpers, and sends
// the planting, cancelling, care-item and harvest requests. The pot's record
// is the room manager's; the room answers refresh or empty the window.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

struct MyRoomPollenInfo;
struct TB_CULTIVATION;

class CultivationDialog_cl : public InGameWindow_cl<CultivationDialog_cl, 75> {
public:
    static constexpr const char* kClassName = "CultivationDialog_cl";
    static constexpr const char* kValueName = "CultivationDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr std::uint32_t kCareItem1 = 890012050;
    static constexpr std::uint32_t kCareItem2 = 890012060;
    static constexpr int kSeedCategory = 100;
    static constexpr int kNotSeedBox = 34024;
    static constexpr int kPlantBox = 34038;
    static constexpr int kCancelBox = 34029;
    static constexpr int kCareItemBox = 34022;
    static constexpr int kAlreadyFriendBox = 55101;
    static constexpr int kHelperMenuType = 5;
    static constexpr int kSeedStorage = 19;

    CultivationDialog_cl();

    // ---- UI base
    void Update(float seconds) override;
    bool OnMoveItemIcon(VUserInterfaceItem* source, int targetSlot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    // The argument is the pot number (0 keeps the current one).
    void Open(void* openData) override;
    void Close() override;
    // A toggle before the movie has loaded keeps its pot number for the open
    // that follows the load (the base keeps only game objects).
    bool ReserveToggle(int kind, int index, void* argument) override;
    void ProcessToggleReservation() override;

    // ---- what the room answers call
    void RefreshAll();
    void ClearAll();
    void OnHarvestResult(std::uint32_t itemId, std::int16_t count, std::uint8_t kind);
    // The helper menu's choice: 0 the helper's info, 1 a whisper, 2 a friend
    // invitation.
    void OnHelperMenuClick(int choice);

    // ---- the window's parts
    // Stage, status text, time left and progress from the pot's record and
    // the server clock; run once a second while open.
    void UpdateCultivationStatus();
    // "SetProgressEffect" while open, then the state (0 to 4).
    void SetCultivationState(int state);
    void SetBtnInfo();
    void SetCultivationInfo();
    void SetSubItem();
    void SetHelperList();
    void SetHelperNewMark();

    // ---- answers of the boxes
    void OnPlantAnswer(int button);
    void OnCancelAnswer(int button);
    void OnCareItemAnswer(int button, std::uint32_t itemId);

    int GetPotNumber() const { return m_nPotNumber; }
    int GetCultivationState() const { return m_nState; }
    int GetSelectedHelper() const { return m_nSelectedHelper; }
    const VUserInterfaceItem& GetSeedSlot() const { return m_SeedSlot; }
    bool HasSeed() const { return m_SeedSlot.HasItemData(); }
    int GetSeedBag() const { return m_nSeedBag; }
    int GetSeedSlotIndex() const { return m_nSeedSlotIndex; }
    // The result item the window shows for the state: stage 3 and 4 results,
    // else (and once care item 2 was used) the default one.
    static std::uint32_t ResultItemOf(const TB_CULTIVATION& row, int state, bool careItem2Used);

private:
    ScaleformListenerResult_t* onClickCultivationBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCultivationItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCultivationResult(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRightClickHelper(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverCultivationItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutCultivationItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeCultivationTab(VOnExternalInterfaceCall* call);

    MyRoomPollenInfo* Pot() const;
    // Fills the seed slot with the planted seed of the record.
    void FillPlantedSeed(std::uint32_t seedId);
    // Frees the seed's inventory slot of its in-use mark and empties the slot.
    void DropSeed(bool hideDisplay);

    VUserInterfaceItem m_SeedSlot;
    std::uint8_t m_nSeedBag = 0;
    std::uint16_t m_nSeedSlotIndex = 0;
    int m_nPotNumber = 0;
    int m_nReservedPot = 0;  // the pot of a toggle waiting for the load
    int m_nSelectedHelper = 0;
    int m_nState = 0;
    float m_fRefreshTimer = 0.0f;
};
