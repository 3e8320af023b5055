#pragma once
// The in-game windows and views the local player's records, decks, totals
// and transport talk to: the skill, market, inventory and equipment windows,
// the fashion-point gauge of the in-game panel, the quick-slot bar and the
// camera's transport view. One interface; the installed service answers
// (tests install a recording fake), otherwise the built-in one reaches the
// windows that exist (in-game panel, quick-slot bar) and answers "no window"
// for the others.
#include <cstdint>
#include <string>
#include <vector>

class IMyPlayerWindows {
public:
    virtual ~IMyPlayerWindows() = default;

    // ---- Skill window
    virtual bool HasSkillWindow() = 0;
    // The window rebuilds its list of motions (gestures and victory motions).
    virtual void RefreshSkillMotionList() = 0;

    // ---- Market window (in-game panel dialog 64)
    virtual bool IsMarketWindowOpen() = 0;
    virtual void ToggleMarketWindow() = 0;

    // ---- Inventory window: the first item of the id (its slot and bag
    // position); false when the window or the item is missing.
    virtual bool FindInventoryItem(std::uint32_t itemId, int& slot, int& bagPosition) = 0;

    // ---- Equipment window: slot list 0 (equipment) or 1 (fashion).
    struct EquipSlot {
        std::uint32_t flags = 0;     // bit 2: the slot is empty
        std::int64_t itemId = -1;    // -1: none
        bool hasItem = false;
        std::uint8_t enhancement = 0;
        std::uint32_t brooch[2] = {0, 0};
    };
    // False without the window (the list is then left empty).
    virtual bool GetEquipmentSlotList(int list, std::vector<EquipSlot>& out) = 0;

    // ---- In-game panel: the fashion-point gauge and its tool tip
    virtual void SetFashionPointGauge(int total, int booster, int bonus, const std::wstring& text) = 0;
    virtual void SetFashionPointToolTip(const std::wstring& title, const std::wstring& body) = 0;

    // ---- Quick-slot bar: the second form shown (the classes with two forms)
    virtual void SetPostureState(bool secondForm) = 0;
    // ---- Quick-slot bar: the battle look of the player's stance
    virtual void UpdateBattleMode() {}

    // ---- Camera: the transport view of a transport row: the byte before
    // the six camera values, the six values, the byte after them.
    struct TransportView {
        std::uint8_t before = 0;
        std::int16_t values[6] = {};
        std::uint8_t after = 0;
    };
    virtual void SetTransportView(const TransportView& view) = 0;
    // The transport has been left: the camera goes back from the ride.
    virtual void EndTransportView() {}
};

// The installed service, or the built-in one (never null).
IMyPlayerWindows& MyPlayerWindows();
// Installs a service (null: back to the built-in one).
void SetMyPlayerWindows(IMyPlayerWindows* windows);
