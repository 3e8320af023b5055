#pragma once
// What the option manager asks of other areas, one small interface per area.
// Each is absent (null) until that area installs itself; the manager then
// leaves the step out (or answers as the area's absence means). Start-up
// fills the party, force, friends, quick-slot and objects ports, the main
// camera and the windows fill their own; the play scene's activation reports
// any left empty (ClientPortCheck). Tests install recording fakes.
#include <cstdint>
#include <functional>
#include <string>

class CGraphicOption;
class CMover;

// The in-game option window (dialog 41).
class IOptionWindow {
public:
    virtual ~IOptionWindow() = default;
    // The window's graphic working copy takes these values.
    virtual void SetGraphicWorkingCopy(const CGraphicOption& live) = 0;
    // Refreshes a tab (1..6); the window's result.
    virtual int RefreshTab(int tab) = 0;
    // A captured binding is shown in the row of the capture mode's action
    // (mode 2: the screenshot key, action -1); an empty text clears the
    // row's binding.
    virtual void ShowKeyText(int mode, int action, const std::wstring& text) = 0;
    virtual void ShowPadText(int mode, int action, const std::wstring& text) = 0;
    // The row of the action leaves its input state.
    virtual void SetKeySettingInputOut(int action) = 0;
};

// The quick menu window, while the in-game panel is loaded.
class IOptionQuickMenu {
public:
    virtual ~IOptionQuickMenu() = default;
    // Re-sends its key texts from the current bindings.
    virtual void SetQuickMenuKey() = 0;
};

// The quick slot window.
class IOptionQuickSlot {
public:
    virtual ~IOptionQuickSlot() = default;
    virtual bool IsLocked() const = 0;
};

// The minimap of the in-game panel.
class IOptionMiniMap {
public:
    virtual ~IOptionMiniMap() = default;
    virtual void SetRotationMode(bool rotate) = 0;
    virtual void SetViewOperation(bool on) = 0;
};

// The chat window of the in-game panel.
class IOptionChatWindow {
public:
    virtual ~IOptionChatWindow() = default;
    // Moves the window to the chat group's stored position.
    virtual void RestoreWindowPosition(bool force) = 0;
};

// The main camera, while it exists.
class IOptionCamera {
public:
    virtual ~IOptionCamera() = default;
    // The screen size changed.
    virtual void OnVideoChanged() = 0;
};

// The local player's party.
class IOptionParty {
public:
    virtual ~IOptionParty() = default;
    virtual bool IsPartyMember(int objectId) const = 0;
};

// The local force.
class IOptionForce {
public:
    virtual ~IOptionForce() = default;
    virtual bool IsForceMember(int objectId) const = 0;
};

// The friend list.
class IOptionFriends {
public:
    virtual ~IOptionFriends() = default;
    virtual bool IsFriendName(const wchar_t* name) const = 0;
    virtual bool IsFriend(int characterId) const = 0;
    // Answers every pending friend invitation with a refusal.
    virtual void DeclineAllPendingRequests() {}
};

// The object registry and the world the player is in.
class IOptionObjects {
public:
    virtual ~IOptionObjects() = default;
    // The local player's object id; -1 without one.
    virtual int GetMyPlayerID() const = 0;
    // The local player, then every object of the player, monster, NPC and
    // interactive-object maps (missing entries skipped).
    virtual void ForEachCharacter(const std::function<void(CMover&)>& visit) = 0;
    // Every other player's effect level (0 shown, 1 reduced).
    virtual void SetOtherPlayerEffectLevel(std::uint8_t level) = 0;
    // The type byte of the current map's record; -1 without one.
    virtual int GetCurrentMapType() const = 0;
};

struct OptionNeighbours {
    IOptionWindow* optionWindow = nullptr;
    IOptionQuickMenu* quickMenu = nullptr;
    IOptionQuickSlot* quickSlot = nullptr;
    IOptionMiniMap* miniMap = nullptr;
    IOptionChatWindow* chatWindow = nullptr;
    IOptionCamera* camera = nullptr;
    IOptionParty* party = nullptr;
    IOptionForce* force = nullptr;
    IOptionFriends* friends = nullptr;
    IOptionObjects* objects = nullptr;
};

// The installed services (all null at start).
OptionNeighbours& GetOptionNeighbours();
// Installs the option window (null: removes it). A window that goes ends
// any key or pad capture it started.
void SetOptionWindow(IOptionWindow* window);
