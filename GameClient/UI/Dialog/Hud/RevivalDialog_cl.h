#pragma once
// The revival window (in-game window 17, display object "RevivalThis"),
// opened by the local player's death. It counts down from 100 seconds
// (300 after a party member's offer), shows which way of reviving is
// available now (the kinds below), how many revivals the maze still allows,
// and sends the matching request when a button is pressed or the time runs
// out. It announces the killer in the chat window. The UI manager keeps it
// updating once a second while the game window is minimised.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class RevivalDialog_cl : public InGameWindow_cl<RevivalDialog_cl, 17> {
public:
    static constexpr const char* kClassName = "RevivalDialog_cl";
    static constexpr const char* kValueName = "RevivalThis";
    static std::span<const UICallbackEntry> CallbackTable();

    // The revival kinds: the value shown and the request code.
    enum Kind : int {
        kKindBuff = 0,
        kKindItem = 1,
        kKindItemGrade2 = 2,
        kKindParty = 3,
        kKindCash = 4,
        kKindRule1 = 5,
        kKindLeaveButton = 6,
        kKindTimeOut = 7,
        kKindNone = 8,
        kKindRespawnWait = 9,
        kKindFree = 10,
    };
    static constexpr float kOpenSeconds = 100.0f;
    static constexpr float kPartySeconds = 300.0f;
    static constexpr int kConfirmLeaveBox = 29110;
    static constexpr std::uint32_t kFreeRevivalItem = 640101011;
    static constexpr std::uint32_t kCashRevivalItem = 640101022;
    static constexpr int kCashRevivalType = 13;
    static constexpr int kFlagBoxActive = 8;
    static constexpr int kEscapeBoxList = 10;

    void Open(void* openData) override;
    void Close() override;
    void Update(float seconds) override;

    // A party member's offer: kind 3 and 300 seconds until the window closes.
    void RecvRevivalParty(std::uint32_t reviverId, std::uint32_t itemId);
    // Closes the window while its box is shown, then gives the cursor back
    // to the game.
    void CloseAndRestoreCursor();
    // (17, 112): the revivals already used in this maze.
    void SetMazeRevivalValue(std::uint8_t value) { usedRevivals = value; }
    std::uint8_t GetMazeRevivalValue() const { return static_cast<std::uint8_t>(usedRevivals); }
    // The revival entries waiting for the window (64 bytes each); while one
    // waits, a warp over no floor leaves the zone loading to the revival.
    using RevivalEntry = std::array<std::uint8_t, 64>;
    static std::vector<RevivalEntry>& PendingRevivalEntries();
    std::uint32_t GetPartyRevivalValue(int index) const {
        return index == 0 ? static_cast<std::uint32_t>(reviverId)
                          : index == 1 ? static_cast<std::uint32_t>(reviverItemId) : 0u;
    }

    // The window's steps, also run by the buttons and the countdown.
    void RefreshKind();
    // The revival item search over bags 2 and 13: 1, 2 or 8.
    int SearchRevivalItem();
    void ShowKindInfo(int kind);
    void Send(int kind);
    void RunExitFlow();
    bool IsBoxActive() const { return m_bBoxActive; }

    float countdown = 0.0f;
    int reviveInPlace = 0;
    int revivalKind = kKindNone;
    int revivalItemId = 0;
    int reviverId = 0;
    int reviverItemId = 0;
    int usedRevivals = 0;
    bool infoShown = false;

private:
    ScaleformListenerResult_t* onRevivalBtnClick(VOnExternalInterfaceCall* call);
    // The message of "OpenRevivalBox" and "SetRevivalTime": text 515 when
    // reviving in place, else 511 with the whole seconds.
    std::wstring _TimeMessage() const;
    void _LeaveAction();
    void _RestoreCursor();
    bool m_bBoxActive = false;
};
