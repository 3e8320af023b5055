#pragma once
// The community window (in-game window 23), least form: a refresh redraws
// the lists through the hook journal while open and, while closed, sets the
// quick menu's community alarm (content type 23) to the number of pending
// friend requests; it keeps the recruit-registered flag and receives the
// recruit lists between its begin and end calls.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

class CommunityFriendInfo;

class CommunityDialog_cl : public InGameWindow_cl<CommunityDialog_cl, 23> {
public:
    static constexpr const char* kClassName = "CommunityDialog_cl";
    static constexpr const char* kValueName = "CommunityDialog";
    static constexpr int kCommunityAlarm = 23;
    static std::span<const UICallbackEntry> CallbackTable();

    void Refresh();
    int GetRefreshCount() const { return m_iRefreshCount; }
    void SetRecruitRegistered(std::uint8_t flag);
    std::uint8_t GetRecruitRegistered() const { return m_byRecruitRegistered; }
    void BeginRecruitList();
    void AddRecruitList(const std::vector<CommunityFriendInfo>& records);
    void EndRecruitList();

private:
    int m_iRefreshCount = 0;
    std::uint8_t m_byRecruitRegistered = 0;
};
