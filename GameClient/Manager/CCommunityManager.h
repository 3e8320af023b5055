#pragma once
// The player's community as the server keeps it: the friend list, the block
// list, the recommended players, ten recruit lists (one per character class)
// and the results of a friend search, with the helper companions' data. The
// friend handlers fill it; windows ask it whether an id is a friend or
// blocked. Its per-frame step declines friend requests whose answer time has
// run out.
#include <cstdint>
#include <string>
#include <vector>

#include "Manager/CHelperDatacontroller.h"

struct STFriendInfo;
struct STBlockInfo;
struct STFriendRecruitInfo;
struct STFriendRecommendInfo;
struct STFriendFindResult;

class CommunityUserInfoBase {
public:
    virtual ~CommunityUserInfoBase() = default;
    std::uint32_t characterId = 0;
    std::wstring name;
};

// The record of every friend-shaped list.
class CommunityFriendInfo : public CommunityUserInfoBase {
public:
    std::uint8_t level = 0;
    std::uint16_t locationId = 0;  // 1xxxx a district, 2xxxx a maze
    std::wstring locationText;
    std::wstring mazeText;
    std::uint8_t channel = 1;
    std::uint8_t online = 0;
    std::uint8_t iconNumber = 0;
    std::uint8_t characterClass = 0;
    std::uint8_t portraitVariant = 0;
    std::uint32_t photoId = 0;
    std::uint32_t rankingPoints = 0;
    std::wstring greeting;
    std::uint8_t state = kStateNone;
    std::int64_t valueA = 0;
    std::int64_t answerDeadline = 0;  // server time of the automatic decline; 0 none
    std::int64_t valueB = 0;

    static constexpr std::uint8_t kStateFriend = 1;
    static constexpr std::uint8_t kStatePending = 2;  // a request waiting for this player's answer
    static constexpr std::uint8_t kStateHidden = 3;
    static constexpr std::uint8_t kStateNone = 255;
};

class CommunityBlockInfo : public CommunityUserInfoBase {
public:
    std::uint8_t level = 0;
};

class CCommunityManager {
public:
    static constexpr int kClassLists = 10;
    static constexpr int kCommunityWindow = 23;
    static constexpr int kPendingAlarm = 9;  // the general message alarm of friend requests
    static constexpr std::uint32_t kOfflineText = 531;

    static CCommunityManager& GetInstance() {
        static CCommunityManager instance;
        return instance;
    }
    ~CCommunityManager() { Clear(); }

    // ---- Lookups (null when absent)
    const CommunityFriendInfo* FindFriend(std::uint32_t characterId) const;
    // Exact name, case counts.
    const CommunityFriendInfo* FindFriendByName(const std::wstring& name) const;
    // Never the own character's id (nor id 0).
    const CommunityBlockInfo* FindBlock(std::uint32_t characterId) const;
    const CommunityBlockInfo* FindBlockByName(const std::wstring& name) const;
    // A record of the recommended list.
    const CommunityFriendInfo* FindRecruit(std::uint32_t characterId) const;
    // A record of the ten recruit lists, searched in class order.
    const CommunityFriendInfo* FindInRecruitLists(std::uint32_t characterId) const;
    bool IsStranger(std::uint32_t characterId) const { return !FindFriend(characterId) && !FindBlock(characterId); }
    int CountPendingRequests() const;
    // False for states 1, 10 and 11 (blocking asks for no confirmation), true otherwise.
    static bool IsBlockConfirmState(std::uint8_t state);

    // ---- Changes from the server's rows
    void LoadFriends(const std::vector<STFriendInfo>& rows);
    bool AddFriend(const STFriendInfo& row);
    void UpdateFriend(const STFriendInfo& row);
    bool RemoveFriend(std::uint32_t characterId);
    void LoadBlockList(const std::vector<STBlockInfo>& rows);
    bool AddBlock(const STBlockInfo& row);
    bool RemoveBlockByName(const std::wstring& name);
    // The block of that id; when none has it, the first of exactly that name.
    bool RemoveBlock(std::uint32_t characterId, const std::wstring& name);
    void LoadRecommendList(const std::vector<STFriendRecommendInfo>& rows);
    void PruneRecommendList();
    // A row whose class lies outside 1 to 10 is dropped with a log line.
    void LoadRecruitLists(const std::vector<STFriendRecruitInfo>& rows);
    void LoadSearchResults(const std::vector<STFriendFindResult>& rows);
    void ClearSearchResults() { m_SearchResults.clear(); }
    // Every list and the three flags go.
    void Clear();

    // ---- Window glue
    // The community window (23) refreshes when it exists.
    void RefreshCommunityWindow();
    // The recruit answers' registration state for the window's register control.
    void SetRecruitCondition(std::uint8_t registered);
    // The recruit-board display: the window's begin call, one add call per
    // list to show (class 0 and levels 0 to 0: the ten class lists in class
    // order; a class alone: its list; else one list of the records within
    // the levels), then its end call. Nothing without the window or when
    // the upper level is below the lower one.
    void ShowRecruitLists(int characterClass, int minLevel, int maxLevel);

    // ---- Friend requests
    // The community stage of each frame: every pending request whose
    // deadline has come is declined once (the deadline becomes 0).
    void Update();
    // Declines every pending request, in list order; nothing without a local player.
    void DeclineAllPendingRequests();

    // The record of a row; its location texts built.
    static CommunityFriendInfo MakeRecord(const STFriendInfo& row);
    // Location texts: 531 offline; the district's name, else the maze's
    // portal name (its second name for maze types 6 and 7) and the maze's name.
    static void SetLocationText(CommunityFriendInfo& record);

    const std::vector<CommunityFriendInfo>& GetFriends() const { return m_Friends; }
    const std::vector<CommunityBlockInfo>& GetBlocks() const { return m_Blocks; }
    const std::vector<CommunityFriendInfo>& GetRecommended() const { return m_Recommended; }
    const std::vector<CommunityFriendInfo>& GetRecruitList(int characterClass) const;
    const std::vector<CommunityFriendInfo>& GetSearchResults() const { return m_SearchResults; }
    bool IsFriendsLoaded() const { return m_bFriendsLoaded != 0; }
    bool IsBlocksLoaded() const { return m_bBlocksLoaded != 0; }
    bool IsRecommendChanged() const { return m_bRecommendChanged != 0; }
    void ClearRecommendChanged() { m_bRecommendChanged = 0; }
    CHelperDatacontroller& GetHelperDatacontroller() { return m_HelperData; }

    // Seeds of the lists by id and name (friends in state 1), for callers
    // that set the lists up whole.
    struct SCommunityEntry {
        std::uint32_t characterId = 0;
        std::wstring name;
    };
    void SetFriendList(const std::vector<SCommunityEntry>& entries);
    void SetBlockList(const std::vector<SCommunityEntry>& entries);

private:
    void _SortFriends();
    void _SortBlocks();
    static bool _FriendRequestsOn();
    static void _QueuePendingAlarm(int count);

    std::uint8_t m_bFriendsLoaded = 0;
    std::uint8_t m_bBlocksLoaded = 0;
    std::uint8_t m_bRecommendChanged = 0;
    std::vector<CommunityFriendInfo> m_Friends;
    std::vector<CommunityBlockInfo> m_Blocks;
    std::vector<CommunityFriendInfo> m_Recommended;
    std::vector<CommunityFriendInfo> m_RecruitLists[kClassLists];
    std::vector<CommunityFriendInfo> m_SearchResults;
    CHelperDatacontroller m_HelperData;
};
