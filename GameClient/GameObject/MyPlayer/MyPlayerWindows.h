#pragma once
// The in-game windows and views the local player's records, decks, totals
// and transport talk to: the skill, market, inventory and equipment windows,
// the fashion-point gauge of the in-game panel, the quick-slot bar and the
// camera's transport view. One interface; the installed service answers
// (start-up installs the client's own, tests a recording fake); the client's
// own reaches the windows that exist (in-game panel, quick-slot bar, chat,
// quick menu, tutorial window) and answers "no window" for the others.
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
    // The inventory window's money; false without the window.
    virtual bool GetInventoryMoney(std::int64_t& money) { (void)money; return false; }

    // ---- Equipment window: the slot list of an equipment container (1 the
    // gear, 0 the costumes, 3 the second costume layer).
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
    // ---- Quick-slot bar: every slot drawn again (a new scene)
    virtual void RefreshQuickSlots() {}
    // ---- Quick-slot bar: its posture part shown, with the second form
    virtual void ShowPosture(bool secondForm) { (void)secondForm; }
    // ---- The revival window (in-game window 17) closes and gives the
    // cursor back; the head-up display's super-armour gauge is whole again.
    virtual void CloseRevivalDialog() {}
    virtual void ResetSuperArmourGauge() {}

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

    // ---- The windows a tutorial map restricts: the chat window (in-game
    // window 9), the quick-slot bar's hot keys (4) and the quick menu (32).
    enum class WindowState { kAbsent, kClosed, kOpen };
    virtual WindowState GetChatWindowState() { return WindowState::kAbsent; }
    virtual void ToggleChatWindow() {}
    // Both the quick-slot bar and the quick menu exist.
    virtual bool HasQuickSlotAndQuickMenu() { return false; }
    virtual void SetQuickSlotHotKeys(bool on) { (void)on; }
    virtual void SetQuickMenuToggle(bool on) { (void)on; }
    // ---- The tutorial window (in-game window 14): its control tutorial of
    // the kind, and its end.
    virtual void ShowControlTutorial(int kind) { (void)kind; }
    virtual void HideControlTutorial() {}
    // ---- Furniture in use: the in-game panel's item-select mode (26 while
    // seated, 0 after), the inventory's slots redrawn, the equipment window
    // set up once (opened and closed when it never was) and its slots
    // redrawn in the mode.
    virtual void SetFurnitureItemMode(int mode) { (void)mode; }
    // ---- A skill's own scene: the in-game panel, the head-up display's
    // cross-hair and the floating combat texts hidden while it plays and
    // shown again after it.
    virtual void ShowForSkillScene(bool shown) { (void)shown; }
    // ---- The retry key: while the in-game panel offers the maze retry,
    // its prompt opens; false when it offers none (or there is no panel).
    virtual bool OpenMazeRetryPrompt() { return false; }
    // ---- A skill key: the in-game panel's cursor mode ends; true while
    // the skill window is open (the key then starts nothing).
    virtual bool EndCursorModeForSkillKey() { return false; }
};

// The installed service, or the client's own windows (never null).
IMyPlayerWindows& MyPlayerWindows();
// The client's own windows, which start-up installs (InstallInGamePorts).
IMyPlayerWindows& ClientMyPlayerWindows();
// Installs a service (null: back to the client's own, uninstalled).
void SetMyPlayerWindows(IMyPlayerWindows* windows);
bool IsMyPlayerWindowsInstalled();
