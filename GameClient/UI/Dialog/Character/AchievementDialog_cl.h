#pragma once
// The game-progress window (in-game window 38): the achievement tab and the
// share-point tab with its reward popup. It keeps no achievement state of
// its own: it draws what the achievement and share-point managers hold, as
// row objects appended to the three arrays its list values carry, and the
// managers call its refresh operations (or raise its pending flags while it
// is closed). Its per-frame update announces newly completed achievements on
// the in-game panel, open or not.
//
// Names the managers used for the pending flags: rebuild = refresh pending,
// refill = fill pending, announce = alarm running.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UiMovie/ScaleformValue.h"

class AchievementDialog_cl : public InGameWindow_cl<AchievementDialog_cl, 38> {
public:
    static constexpr const char* kClassName = "AchievementDialog_cl";
    static constexpr const char* kValueName = "AchievementDialog";
    static constexpr const char* kListValue = "AchievementList";
    static constexpr const char* kShareValue = "ShareList";
    static constexpr float kAlarmInterval = 3.0f;
    static constexpr int kAlarmType = 6;
    static constexpr int kAlarmHelpPopup = 310;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Update(float seconds) override;
    void UnregisterCallbacks() override;
    void OnLoadMovieValue(const char* name) override;
    void OnEnterGameServer() override;
    bool OnEnterKey() override;
    void Open(void* openData) override;
    void Close() override;

    // The achievements that follow the level changed: rebuilt now when the
    // window is open, else at its next opening.
    void RefreshForLevel();

    // ---- The achievement lists
    void ClearAchievementList();
    // The whole list again from the manager; `select` also selects the
    // first category with a claimable achievement.
    void RefreshAchievementList(bool select);
    // The manager's change sets applied to the list, then emptied.
    void FillAchievementList(bool select);
    // Header texts and "new" marks of the categories.
    void SelectCategory(bool select);
    void UpdateCategoryCounts();
    void UpdateTabButtons();
    void UpdateCategoryProgress();
    // One row: removes the element of the same id and appends the new one.
    void AddAchievementRow(int category, std::uint32_t id, int group, int button, int current, int target,
                           bool update);
    void AddCategoryActiveRows(int category, int group);
    void AddCategoryFinishedRows(int category, int group);

    void SetRefreshPending() { m_bRefreshPending = true; }
    void SetFillPending() { m_bFillPending = true; }
    void SetAlarmRunning() { m_bAlarmRunning = true; }
    void SetShareRefreshPending() { m_bShareRefreshPending = true; }
    bool IsRefreshPending() const { return m_bRefreshPending; }
    bool IsFillPending() const { return m_bFillPending; }
    bool IsAlarmRunning() const { return m_bAlarmRunning; }
    bool IsShareRefreshPending() const { return m_bShareRefreshPending; }
    int GetRebuildCount() const { return m_iRebuilds; }

    // ---- The share lists
    void ClearShareList();
    void FillShareMainList(int id, const wchar_t* season, const wchar_t* name, float percent, int button);
    void FillShareSubList(int id, int index, const wchar_t* name, int level, float percent, int button,
                          int maxLevel);
    void SelectShareMainList(int id, const wchar_t* season, const wchar_t* name, float percent, int button);
    void SelectShareSubList(int id, const wchar_t* text1, const wchar_t* text2, int level, float percent,
                            int button, int maxLevel);
    void UpdateShareLists();
    // The reward popup of a tb_DS_Point row; nothing for a key without one.
    void SetRewardPopup(std::uint16_t key);
    // The percent text of the share lists: two decimals, cut, the fraction
    // only when not zero.
    static std::wstring SharePercentText(float percent);

    // ---- Callbacks
    // The tooltip-state bit of the pointer over a reward item.
    static constexpr unsigned kOverRewardItem = 0x1;
    int GetCurrentTab() const { return m_iSelectedTab; }
    ScaleformListenerResult_t* onGameprogressWindowChangeTab(VOnExternalInterfaceCall* call);
    // "onOverAchievementListSlot"(achievement id, reward slot 1 or 2): the
    // reward's item tooltip beside the worn item of its equipment slot.
    ScaleformListenerResult_t* onOverAchievementListSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutAchievementListSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAchievementListBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShareListBtn_District(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShareListBtn_Maze(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnShareRewardClickBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* GameprogressAchievementListPadPosition(VOnExternalInterfaceCall* call);

    // The bound row arrays (undefined while unbound).
    const Scaleform::GFx::Value& GetAchievementRows() const { return m_AchievementRows; }
    const Scaleform::GFx::Value& GetShareSubRows() const { return m_ShareSubRows; }
    const Scaleform::GFx::Value& GetShareMainRows() const { return m_ShareMainRows; }

private:
    void SetStaticTexts();
    void BindListArrays();
    void RequestShareReward(std::uint32_t kind, VOnExternalInterfaceCall* call);
    // Index of the first row whose "nId" equals the id (a number, or also an
    // integer unless numberOnly); -1 when none.
    int FindRowIndex(std::uint32_t id, bool numberOnly);
    // The ids of the row array's elements in order, kept beside the array so
    // that a row's search costs no member reads; read from the array again
    // whenever its size is not the one the window left.
    void SyncRowIds();
    // Forgets the ids: the counts drop to 0 but keep their entries (a list
    // rebuilt every refresh enters the same ids again without allocating),
    // unless more ids than kKeptRowIds were seen.
    void ForgetRowIds();
    static constexpr std::size_t kKeptRowIds = 8192;
    void RemoveRow(std::uint32_t index);
    void AppendRow(const Scaleform::GFx::Value& element, std::uint32_t id);
    void ClearRows();
    void AppendShareRow(Scaleform::GFx::Value& rows, const Scaleform::GFx::Value& row);

    // What a row object was made from: the same inputs make the same members.
    struct RowInputs {
        const void* row = nullptr;     // the tb_Achievement row
        const void* script = nullptr;  // its tb_Achievement_Script row (a marked copy while text ids show)
        int category = 0, group = 0, button = 0, current = 0, target = 0;
        int playerClass = 0;  // titles and class rewards follow it
        int textIds = 0;      // the text-id display (marks the title texts)
        bool operator==(const RowInputs&) const = default;
    };
    // The row objects of the last rebuild by id. A rebuild shows again the
    // object of an id whose inputs did not change instead of making it anew
    // (a rebuild of thousands of rows mostly repeats itself); an object
    // changed in place, or of a movie no longer shown, is made anew.
    struct MadeRow {
        Scaleform::GFx::Value element;
        RowInputs inputs;
        int rebuild = 0;  // the last rebuild that showed it
    };
    // AddAchievementRow once the list and the movie are known: during a
    // rebuild the object kept for the id when it still fits, else a new one
    // (kept when a rebuild runs).
    void ShowRow(Scaleform::GFx::Movie& movie, int category, std::uint32_t id, int group, int button, int current,
                 int target, bool update);
    Scaleform::GFx::Value BuildRow(Scaleform::GFx::Movie& movie, std::uint32_t id, const RowInputs& inputs);
    void ForgetMadeRows() { m_MadeRows.clear(); }

    int m_iSelectedTab = 0;
    bool m_bFillPending = false;
    bool m_bAlarmRunning = false;
    bool m_bAlarmShown = false;
    float m_fAlarmInterval = kAlarmInterval;
    float m_fAlarmTimer = 0.0f;
    bool m_bRefreshPending = false;
    bool m_bShareRefreshPending = false;
    bool m_bTextsPending = false;
    Scaleform::GFx::Value m_AchievementRows;
    struct RowId {
        std::uint32_t id;
        bool number;  // "nId" was a number (else an integer)
        bool valid;   // "nId" was an id at all
    };
    std::vector<RowId> m_RowIds;
    std::unordered_map<std::uint32_t, int> m_RowIdCounts;
    std::unordered_map<std::uint32_t, MadeRow> m_MadeRows;
    bool m_bRebuilding = false;
    Scaleform::GFx::Value m_ShareSubRows;
    Scaleform::GFx::Value m_ShareMainRows;
    int m_iRebuilds = 0;
};
