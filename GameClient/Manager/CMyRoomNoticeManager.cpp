/*
 * Keeps the room board's lists in step with incoming records: both clearing methods leave the
 * current post and the player's own rank entries untouched.
 */
#include "Manager/CMyRoomNoticeManager.h"

void CMyRoomNoticeManager::InitData() {
    m_Posts.clear();
    m_Favorites.clear();
    m_RankA.clear();
    m_RankB.clear();
    m_bRankInfoReceived = false;
}

void CMyRoomNoticeManager::ReleaseData() {
    m_Posts.clear();
    m_Favorites.clear();
    m_RankA.clear();
    m_RankB.clear();
}

// The current post changes even when no listed post shares its first word; the list then stays as
// it is.
void CMyRoomNoticeManager::UpdateBoardPost(const STRoomBoardPost& post) {
    m_CurrentPost = post;
    for (STRoomBoardPost& listed : m_Posts)
        if (listed.values[0] == post.values[0]) {
            listed = post;
            return;
        }
}

// The pointer refers into the map, so it dangles once that favourite is removed or the map is
// cleared.
const STRoomFavoriteInfo* CMyRoomNoticeManager::FindFavorite(std::uint32_t key) const {
    auto found = m_Favorites.find(key);
    return found == m_Favorites.end() ? nullptr : &found->second;
}

void CMyRoomNoticeManager::SetMyRankEntries(const STRoomRankInfo* a, const STRoomRankInfo* b) {
    if (a) m_MyRankA = *a;
    if (b) m_MyRankB = *b;
}
