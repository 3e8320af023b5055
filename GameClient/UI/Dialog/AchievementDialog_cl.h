#pragma once
// The achievement (game-progress) window (in-game window 38). What the
// achievement and share-point managers need of it so far: the list
// operations (each a call of the same name on the movie value its load call
// binds, skipped while that is unbound), the share lists, and four flags the
// managers set while it is closed: rebuild, refill, announce and share
// refresh. Opening the window runs a pending rebuild. The window counts its
// rebuilds.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class AchievementDialog_cl : public InGameWindow_cl<AchievementDialog_cl, 38> {
public:
    static constexpr const char* kClassName = "AchievementDialog_cl";
    static constexpr const char* kValueName = "onLoadGameprogressWindow";
    static std::span<const UICallbackEntry> CallbackTable();

    // The achievements that follow the level changed: rebuilt now when the
    // window is visible, else on its next opening.
    void RefreshForLevel();
    // The whole list again ("RebuildAchievementList").
    void RebuildList();
    // Opening the window runs a pending rebuild.
    void Open(void* openData) override;
    bool IsRebuildPending() const { return m_bRebuildPending; }
    int GetRebuildCount() const { return m_iRebuilds; }

    // ---- The achievement lists
    void ClearAchievementList();
    // Rebuilds the whole list (the argument passes to the movie).
    void RefreshAchievementList(int mode);
    // Refills the changed rows (the argument passes to the movie).
    void FillAchievementList(int mode);
    void SetRebuildPending() { m_bRebuildPending = true; }
    void SetRefillPending() { m_bRefillPending = true; }
    void SetAnnouncePending() { m_bAnnouncePending = true; }
    void SetShareRefreshPending() { m_bShareRefreshPending = true; }
    bool IsRefillPending() const { return m_bRefillPending; }
    bool IsAnnouncePending() const { return m_bAnnouncePending; }
    bool IsShareRefreshPending() const { return m_bShareRefreshPending; }

    // ---- The share lists (main list = districts, sub list = mazes)
    void SelectCategory(int category);
    void ClearShareList();
    void FillShareMainList(int districtId, const wchar_t* name, const wchar_t* secondName, float percent, int state);
    void FillShareSubList(int mazeKey, int mainRow, const wchar_t* name, int level, float percent, int state,
                          int levelCount);
    void SelectShareMainList(int districtId, const wchar_t* name, const wchar_t* secondName, float percent,
                             int state);
    void SelectShareSubList(int mazeKey, const wchar_t* name, const wchar_t* extra, int level, float percent,
                            int state, int levelCount);
    void UpdateShareLists();

    // ---- List callbacks
    // The tooltip-state bit of the pointer over a reward item.
    static constexpr unsigned kOverRewardItem = 0x1;
    int GetCurrentTab() const { return m_iCurrentTab; }
    // "onGameprogressWindowChangeTab"(tab).
    ScaleformListenerResult_t* onGameprogressWindowChangeTab(VOnExternalInterfaceCall* call);
    // "onOverAchievementListSlot"(achievement id, reward slot 1 or 2): the
    // reward's item tooltip beside the worn item of its equipment slot.
    ScaleformListenerResult_t* onOverAchievementListSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutAchievementListSlot(VOnExternalInterfaceCall* call);
    // "onClickAchievementListBtn"(achievement id): the reward request.
    ScaleformListenerResult_t* onClickAchievementListBtn(VOnExternalInterfaceCall* call);
    // The share lists' reward buttons: the share-point reward request of a
    // known district (kind 0) or maze (kind 1).
    ScaleformListenerResult_t* onClickShareListBtn_District(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShareListBtn_Maze(VOnExternalInterfaceCall* call);
    // Both share-reward buttons: the reward popup of a share-point row.
    ScaleformListenerResult_t* OnShareRewardClickBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutRewardItem(VOnExternalInterfaceCall* call);
    // The popup of a tb_DS_Point row ("SetRewardPopup"(key)); nothing for a
    // key without a row.
    void SetRewardPopup(std::uint16_t key);
    int GetRewardPopupKey() const { return m_iRewardPopupKey; }

private:
    void RequestShareReward(std::uint32_t kind, VOnExternalInterfaceCall* call);
    int m_iCurrentTab = 0;
    int m_iRewardPopupKey = -1;
    bool m_bRebuildPending = false;
    bool m_bRefillPending = false;
    bool m_bAnnouncePending = false;
    bool m_bShareRefreshPending = false;
    int m_iRebuilds = 0;
};
