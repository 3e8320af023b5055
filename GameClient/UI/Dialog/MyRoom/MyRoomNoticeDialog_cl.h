#pragma once
// The personal room's board window (in-game window 81). What is built so
// far: its tab (0 posts, 1 rank list A, 2 rank list B, 3 favourites), page
// mode and page total, and the redraws the room's answers ask for, each one
// call on the root "MyRoomBoard" (none while unbound) drawn from the board
// manager.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

class MyRoomNoticeDialog_cl : public InGameWindow_cl<MyRoomNoticeDialog_cl, 81> {
public:
    static constexpr const char* kClassName = "MyRoomNoticeDialog_cl";
    static constexpr const char* kValueName = "MyRoomBoard";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetTab(int tab) { m_iTab = tab; }
    int GetTab() const { return m_iTab; }
    void SetPageMode(int mode) { m_iPageMode = mode; }
    int GetPageMode() const { return m_iPageMode; }
    void SetPageTotal(std::uint32_t total) { m_dwPageTotal = total; }
    std::uint32_t GetPageTotal() const { return m_dwPageTotal; }

    // "OnBoardList"(count).
    void OnBoardList();
    // "FillBoardPosts"(owner, text).
    void FillBoardPosts();
    void CloseMyroomBoardWritePopup();
    // "SetMyroomboardWriteItemList"(count, ids...).
    void SetMyroomboardWriteItemList(const std::vector<std::uint32_t>& itemIds);
    // "SetBoardFavoriteList"(count).
    void SetBoardFavoriteList();
    // "ShowRankListA"(count), "ShowRankListB"(count).
    void ShowRankListA();
    void ShowRankListB();

private:
    int m_iTab = 0;
    int m_iPageMode = 0;
    std::uint32_t m_dwPageTotal = 0;
};
