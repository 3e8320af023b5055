#pragma once
// The social item window (in-game window 74, movie "socialitem"): while the
// local player uses a social item it shows the item's icon and name, the
// time left in hours and minutes, whether a user place is free and how many
// players use it, and a button that stops the use. The social-item handlers
// hand it the used object and open and close it; the stop request is the
// window's own.
//
// The use's start and the time left are read on one clock, the game
// server's: a use taken over while the client has no server time yet shows
// its full duration and starts counting at the first frame that has one.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class CSocialItemObject;

class SocialItemUseDialog_cl : public InGameWindow_cl<SocialItemUseDialog_cl, 74> {
public:
    static constexpr const char* kClassName = "SocialItemUseDialog_cl";
    static constexpr std::uint32_t kLabelText = 18037;
    static std::span<const UICallbackEntry> CallbackTable();

    SocialItemUseDialog_cl() { Reset(); }

    void Destroy() override;
    void Update(float seconds) override;
    void OnUnload() override;
    // The base's reserved toggle, then Refresh.
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;

    // Takes the object over (null does nothing): its ids, the duration, the
    // start on the server clock, the places.
    void SetSocialItemObject(const CSocialItemObject* object);
    // Stores the places and calls "UpdateSocialUserNum".
    void UpdateUserCount(bool hasFreeSlot, int userCount, int maxUsers);
    // Inactive: the stop request only; else "InitSocialItem" with its nine
    // values.
    void Refresh();
    // Open and active: the stop request and true (the cancel key was used).
    bool StopIfActive();
    // Clears every field.
    void Reset();

    bool IsActive() const { return m_bActive; }
    std::uint32_t GetSocialObjectId() const { return m_dwSocialObjectId; }
    std::int32_t GetItemId() const { return m_iItemId; }
    std::uint16_t GetSocialItemKey() const { return m_wSocialItemKey; }
    std::int64_t GetDurationSeconds() const { return m_i64DurationSeconds; }
    std::int64_t GetStartServerTime() const { return m_i64StartServerTime; }
    bool HasStartTime() const { return m_bStartKnown; }
    int GetShownHours() const { return m_iShownHours; }
    int GetShownMinutes() const { return m_iShownMinutes; }
    bool HasFreeSlot() const { return m_bHasFreeSlot; }
    int GetUserCount() const { return m_iUserCount; }
    int GetMaxUsers() const { return m_iMaxUsers; }

protected:
    ScaleformListenerResult_t* onOverSocialItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSocialClose(VOnExternalInterfaceCall* call);

private:
    bool m_bActive = false;
    std::uint32_t m_dwSocialObjectId = 0;
    std::int32_t m_iItemId = 0;
    std::uint16_t m_wSocialItemKey = 0;
    std::int64_t m_i64DurationSeconds = 0;
    std::int64_t m_i64StartServerTime = 0;
    bool m_bStartKnown = false;
    int m_iShownHours = 0;
    int m_iShownMinutes = 0;
    bool m_bHasFreeSlot = false;
    int m_iUserCount = 0;
    int m_iMaxUsers = 0;
};
