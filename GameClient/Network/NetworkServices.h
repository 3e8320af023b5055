#pragma once
// What the network layer needs of the rest of the client, as small
// interfaces that start-up installs (System/NetworkServicesSetup.cpp): the
// connection boxes of the UI, the application's quitting and frame rate, the
// deferred-packet manager, the state the content requests check and change,
// and the world the reported drops land in. Without them the network layer
// logs instead of showing a box, reports a frame rate of 0, defers nothing,
// sends the content requests without their checks and marks (and with maze
// 0), and places
// no boss drops. The network layer includes no header of the windows,
// scenes or managers (a check of the build keeps it so).
#include <cstdint>
#include <functional>
#include <string>

class XPacket;
class hkvVec3;

// The common message box with one "OK" button, for the connection notices.
class IConnectionNotice {
public:
    virtual ~IConnectionNotice() = default;
    // Opens the box; onOk runs when the user confirms it. False when no box
    // could be opened.
    virtual bool OpenConnectionBox(const wchar_t* title, const std::wstring& body, std::function<void()> onOk) = 0;
};

// The running application.
class IApplicationControl {
public:
    virtual ~IApplicationControl() = default;
    virtual void Quit() = 0;
    virtual float GetFramesPerSecond() const = 0;
};

// Takes a received message out of the way to hand it back later (true), or
// leaves it to be handled now (false).
class IPacketDeferral {
public:
    virtual ~IPacketDeferral() = default;
    virtual bool Defer(const XPacket& packet) = 0;
};

// The client state around the content requests: the current maze, the
// force match, the personal room's enter cool-down and entry mark, the maze
// entry status.
class IContentRequestState {
public:
    virtual ~IContentRequestState() = default;
    // The maze stored when the current maze finished loading (0: none).
    virtual std::uint32_t GetCurrentMazeId() = 0;
    // True while a force match keeps the player where it is (the check
    // shows its notice).
    virtual bool IsForceMatchBlocking() = 0;
    // Starts the personal room's enter cool-down; false while it runs.
    virtual bool StartRoomEnterCoolTime() = 0;
    // The world entry that follows is the entry into a personal room.
    virtual void MarkRoomEntry() = 0;
    // Leaving a maze ends its entry status.
    virtual void ClearMazeEntryStatus() = 0;
};

// The world the server's drops land in.
class IDropWorld {
public:
    virtual ~IDropWorld() = default;
    // The current world is not a town.
    virtual bool IsDungeonWorld() = 0;
    // Moves the point onto the ground found within the range; false when
    // there is none.
    virtual bool SnapToGround(hkvVec3& point, float range) = 0;
    // The play scene's white fade out and back in over the seconds, the
    // callback run once it has ended; false (nothing done) while the play
    // scene is not the current scene.
    virtual bool FadeOutIn(float seconds, bool keep, std::function<void()> done) = 0;
};

// What the player sees and is told of drops and their pick-ups, and the
// checks a pick-up request makes first.
class IDropPresentation {
public:
    virtual ~IDropPresentation() = default;
    // The in-game panel is the current panel.
    virtual bool IsInGamePanelCurrent() = 0;
    // The panel's jackpot display (kind 0 gold, 1 ether) with its value.
    virtual void ShowJackpot(int kind, int value) = 0;
    // A system line of the chat (type 8, channel 10).
    virtual void AddChatLine(const std::wstring& text) = 0;
    // The ether gained so far, shown over the own player's head.
    virtual void ShowEtherSum(std::uint32_t sum) = 0;
    // The gained item's pop-up over the own player's head.
    virtual void ShowItemPop(const std::string& iconPath, const std::wstring& text, int grade) = 0;
    virtual void PlayItemGetPopSound() = 0;
    // The inventory window exists.
    virtual bool HasInventoryWindow() = 0;
    // The bag has an empty slot or one that stacks the count.
    virtual bool HasRoomFor(int bag, std::uint32_t itemId, std::uint32_t count) = 0;
    // A table text as a system message of the chat.
    virtual void AddSystemMessage(std::uint32_t textId) = 0;
    virtual void ShowHelpPopup(int number) = 0;
    virtual void MarkHelpDone(std::uint32_t entry) = 0;
};

// The installed services the network layer reaches without a socket; null
// until start-up installs them.
namespace NetworkServices {
IContentRequestState* ContentRequestState();
void SetContentRequestState(IContentRequestState* state);
IDropWorld* DropWorld();
void SetDropWorld(IDropWorld* world);
IDropPresentation* DropPresentation();
void SetDropPresentation(IDropPresentation* presentation);
}  // namespace NetworkServices
