#pragma once
// The community window (in-game window 23, movie "community"): the friend
// tree (waiting requests, online and offline friends), the block list with
// its unblock button and the recommendation tab with the friend-recruit
// board. It keeps no community data: it reads CCommunityManager, which calls
// Refresh after every friend, block and recruit message. While closed a
// refresh only keeps the quick menu's counter of waiting requests current.
// Buttons open the add-friend (24) and add-block (25) windows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class CommunityFriendInfo;

class CommunityDialog_cl : public InGameWindow_cl<CommunityDialog_cl, 23> {
public:
    static constexpr const char* kClassName = "CommunityDialog_cl";
    static constexpr const char* kValueName = "CommunityDialog";
    static constexpr int kCommunityAlarm = 23;
    static constexpr int kAddFriendWindow = 24;
    static constexpr int kAddBlockWindow = 25;
    static constexpr int kClassSlots = 11;
    static constexpr int kTabRecommend = 0;
    static constexpr int kTabFriends = 1;
    static constexpr int kTabBlocks = 3;
    static constexpr std::size_t kRecommendSlots = 3;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    void OnEnterGameServer() override;
    // Opens the window when closed and closes it when open.
    virtual bool ToggleWindow(void* openData) { return DialogToggle(openData); }

    // Rebuilds the current tab while open (0 the recruit board and the
    // recommendations, 1 the friend tree, 3 the blocks); while closed sets
    // the quick menu's counter to the number of waiting requests.
    void Refresh();
    // Switches the movie's tab; before the movie is bound the tab waits for
    // the next Open.
    void SelectTab(int tab);
    void RefreshFriendList();
    void ShowFriendGroups();
    void AddList(const std::wstring& header, const CommunityFriendInfo& record);
    void ClearFriendGroups();
    void EndAddFriendList();
    void RefreshBlock();
    void SetupTexts();
    void OpenAddFriendWindow();
    // The status text of a friend-tree row (request expiry or location).
    static std::wstring StatusText(const CommunityFriendInfo& record, std::int64_t serverTime);

    // --- What the movie's controls do (also the callbacks' work).
    void OnChangeTab(int tab);
    void OnCommunityEvent(int event, bool hasFlag, bool flag);
    void OnUnblock(std::uint32_t characterId);

    // --- Recommendations and the recruit board (tab 0).
    // Draws the first three recommended players while the community
    // manager's changed flag is set and the movie is bound; the flag is
    // cleared once drawn.
    void RefreshRecommendFriends();
    // The board's rows, between the begin and end calls of the community
    // manager's recruit-board display: Begin empties "recommendDataArray",
    // each Add appends its records behind the rows already there, End hands
    // the array to "StileList" in a new data provider.
    void BeginAddFriendRecruit();
    void AddFriendRecruit(const std::vector<CommunityFriendInfo>& records);
    void EndAddFriendRecruit();
    // The register control's state as the server answered it.
    void SetRecruitCondition(bool registered);
    // The search: the dropdown position (0 to 10) picks the class; a and b
    // are the movie's two search numbers, each sent as one byte.
    void SearchRecruits(int position, double a, double b);
    void ResetRecruitSearch();

    // --- Context menus (menu type 3 of the in-game panel).
    static constexpr int kRightMenuType = 3;
    enum MenuSource : int { eMenuSource_None = -1, eMenuSource_Board = 0, eMenuSource_Recommended = 1, eMenuSource_Friends = 2 };
    enum MenuKind : int {
        eMenuKind_Information = 0,
        eMenuKind_Whisper = 1,
        eMenuKind_AddFriend = 2,
        eMenuKind_Accept = 3,
        eMenuKind_Refuse = 4,
        eMenuKind_Party = 5,
        eMenuKind_Guild = 6,
        eMenuKind_Delete = 7,
        eMenuKind_Room = 8,
        eMenuKind_Force = 9,
    };
    struct MenuEntry {
        int kind = 0;
        bool enabled = false;
        bool operator==(const MenuEntry&) const = default;
    };
    // The entries of a friend-tree row and of a recommended or board row.
    static std::vector<MenuEntry> FriendMenuEntries(const CommunityFriendInfo& record);
    static std::vector<MenuEntry> RecommendMenuEntries(const CommunityFriendInfo& record);
    // The situation rules the entries are enabled by.
    static bool PartyRule(std::uint32_t characterId);
    static bool GuildRule();
    static bool ForceRule(std::uint32_t characterId);
    static bool RoomRule(std::uint32_t characterId);
    // A chosen entry of the open menu; nothing when its record is gone.
    void OnRightMenuChoice(int kind);
    // Box 2126 naming the friend; button 0 deletes the id given here.
    void ConfirmDeleteFriend(int characterId);

    int GetCurrentTab() const { return m_iCurrentTab; }
    int GetPendingTab() const { return m_iPendingTab; }
    int GetMenuTargetId() const { return m_iMenuTargetId; }
    int GetMenuSource() const { return m_iMenuSource; }
    void SetMenuTarget(int id, int source) { m_iMenuTargetId = id, m_iMenuSource = source; }
    int GetRequestCount() const { return m_iRequestCount; }
    int GetOnlineCount() const { return m_iOnlineCount; }
    int GetOfflineCount() const { return m_iOfflineCount; }
    int GetClassAtPosition(int position) const {
        return position >= 0 && position < kClassSlots ? m_aClassByPosition[position] : -1;
    }
    int GetRefreshCount() const { return m_iRefreshCount; }

protected:
    ScaleformListenerResult_t* onChangeCommunityTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCommunityEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCommunityTreeListRightClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCommunityBlockList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCommunityRecommendRightClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCommunityRecommendResetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCommunitySearchClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCommunityRecommendListClick(VOnExternalInterfaceCall* call);

private:
    // Text 2122 with the level for an online record, else empty.
    static std::wstring LevelText(const CommunityFriendInfo& record);
    void OpenFriendMenu();
    void OpenRecommendMenu(bool fromRecommended);
    void OpenRightMenu(const std::vector<MenuEntry>& entries);
    void OnRecommendMenuChoice(int kind);
    void OnFriendMenuChoice(int kind);
    void ExecuteMenuEntry(int kind, const CommunityFriendInfo& record);
    void WhisperTo(const std::wstring& name);

    int m_iCurrentTab = kTabFriends;
    int m_iPendingTab = -1;
    int m_iMenuTargetId = -1;
    int m_iMenuSource = -1;
    int m_iRequestCount = 0;
    int m_iOnlineCount = 0;
    int m_iOfflineCount = 0;
    // The friend tree's groups: filled and emptied within one friends-tab
    // refresh (RefreshFriendList draws them at once), as character ids found
    // in the community manager's list when drawn.
    std::vector<std::uint32_t> m_OnlineGroup;
    std::vector<std::uint32_t> m_OfflineGroup;
    std::vector<std::uint32_t> m_RequestGroup;
    int m_aClassByPosition[kClassSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_iRefreshCount = 0;
};
