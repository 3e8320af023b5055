#pragma once
// The personal-room board: the current post, the listed posts, the
// favourite rooms, the two rank lists with the player's own entries, and
// whether the rank information has arrived. The room handlers fill it; the
// room board window reads it.
#include <cstdint>
#include <map>
#include <vector>

#include "Network/Records/MyRoomBoardRecords.h"

class CMyRoomNoticeManager {
public:
    static CMyRoomNoticeManager& GetInstance() {
        static CMyRoomNoticeManager instance;
        return instance;
    }
    virtual ~CMyRoomNoticeManager() = default;

    void InitData();
    void ReleaseData();

    // ---- posts (a post's first word is the owner account id of its room)
    void AddBoardPost(const STRoomBoardPost& post) { m_Posts.push_back(post); }
    void ClearBoardPosts() { m_Posts.clear(); }
    // Copies the post into the current post and over the first listed post of
    // the same owner.
    void UpdateBoardPost(const STRoomBoardPost& post);
    const STRoomBoardPost& GetCurrentPost() const { return m_CurrentPost; }
    const std::vector<STRoomBoardPost>& GetBoardPosts() const { return m_Posts; }

    // ---- favourites (keyed by the room owner's account id)
    void SetFavorite(const STRoomFavoriteInfo& favorite) { m_Favorites[favorite.roomId] = favorite; }
    void RemoveFavorite(std::uint32_t key) { m_Favorites.erase(key); }
    void ClearFavorites() { m_Favorites.clear(); }
    const STRoomFavoriteInfo* FindFavorite(std::uint32_t key) const;
    bool IsFavorite(std::uint32_t key) const { return m_Favorites.contains(key); }
    const std::map<std::uint32_t, STRoomFavoriteInfo>& GetFavorites() const { return m_Favorites; }

    // ---- ranks
    void AddRankEntryA(const STRoomRankInfo& row) { m_RankA.push_back(row); }
    void AddRankEntryB(const STRoomRankInfo& row) { m_RankB.push_back(row); }
    void ClearRankListA() { m_RankA.clear(); }
    void ClearRankListB() { m_RankB.clear(); }
    // A null argument leaves that entry as it is.
    void SetMyRankEntries(const STRoomRankInfo* a, const STRoomRankInfo* b);
    const std::vector<STRoomRankInfo>& GetRankListA() const { return m_RankA; }
    const std::vector<STRoomRankInfo>& GetRankListB() const { return m_RankB; }
    const STRoomRankInfo& GetMyRankA() const { return m_MyRankA; }
    const STRoomRankInfo& GetMyRankB() const { return m_MyRankB; }
    void ResetRankFlag() { m_bRankInfoReceived = false; }
    void SetRankInfoReceived() { m_bRankInfoReceived = true; }
    bool IsRankInfoReceived() const { return m_bRankInfoReceived; }

private:
    STRoomBoardPost m_CurrentPost;
    std::vector<STRoomBoardPost> m_Posts;
    std::map<std::uint32_t, STRoomFavoriteInfo> m_Favorites;
    std::vector<STRoomRankInfo> m_RankA, m_RankB;
    STRoomRankInfo m_MyRankA, m_MyRankB;
    bool m_bRankInfoReceived = false;
};
