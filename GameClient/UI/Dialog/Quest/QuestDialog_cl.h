#pragma once
// The quest journal (in-game window 8, movie "quest", UI name
// "QuestDialog_cl"): the quests in progress in their kind order, the tree of
// completed story quests, the information pane of the selected quest, and
// the daily missions by category. The journal keeps no quest data: it reads
// the quest and daily-mission managers and the tables when it draws. Its
// own state is the selection, the tab the movie reports and the deferred
// rebuild: every quest change calls ResetContents(false), which (re)arms a
// 0.6 s delay that runs down only while the window is open, so a burst of
// quest messages gives one rebuild.
//
// Other parts of the client name some operations differently; they are the
// same operations:
//   SetSelectedEpisode / GetSelectedEpisode = the selected quest in
//   progress (m_nSelectedEpisodeID).
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

struct DailyMission;
struct QuestEpisodeState;
struct TB_QUEST_EPISODE;
class InGamePanel_cl;
namespace Scaleform::GFx {
class Movie;
class Value;
}  // namespace Scaleform::GFx

class QuestDialog_cl : public InGameWindow_cl<QuestDialog_cl, 8> {
public:
    static constexpr const char* kClassName = "QuestDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr float kRefreshDelaySeconds = 0.6f;
    // The quick menu's quest alarm count (its content type).
    static constexpr int kQuickMenuQuestCount = 8;
    // The captions of "SetQuestText", in order.
    static constexpr std::uint32_t kCaptionTexts[8] = {49989, 49002, 49003, 49004, 49000, 49001, 49925, 49311};
    static constexpr std::uint32_t kTextLevelHeading = 49975;
    static constexpr std::uint32_t kTextFulfilled = 49986;
    static constexpr std::uint32_t kTextMissionStates[4] = {49921, 49922, 49924, 49923};
    static constexpr std::uint32_t kTextKindDaily = 70100;
    static constexpr std::uint32_t kTextKindDistrict = 70101;
    static constexpr std::uint32_t kTextKindEvent = 49336;
    static constexpr std::uint32_t kEventPassTooltip = 21030;
    // A quest alarm panel full from this window's side.
    static constexpr std::size_t kTrackedQuestLimit = 7;
    static constexpr int kTrackedMissionLimit = 4;
    // A sub quest this many levels below the player is late.
    static constexpr int kLateQuestLevels = 7;

    QuestDialog_cl();

    // ---- The window ----
    void Create() override;
    void Update(float seconds) override;
    void OnUnload() override;
    void ProcessToggleReservation() override;
    bool OnOverSlot(int) override { return true; }
    bool OnOutSlot(int) override { return true; }
    void Open(void* openData) override;
    void Close() override;

    // The single entry point of every quest change: false arms (or
    // restarts) the deferred rebuild, true rebuilds at once. (The UI base's
    // reset without arguments stays callable beside it.)
    using InGameWindow_cl<QuestDialog_cl, 8>::ResetContents;
    void ResetContents(bool now);
    // "SetQuestText" with the eight captions.
    void SetQuestText();
    // "SelectTab"(tab).
    void SelectTab(int tab);

    // ---- Lists (quests in progress, completed tree) ----
    // The order of the list: kind rank (0, 4, 3, 5, 1, 2, then any other
    // kind), then level, highest first.
    static bool CompareProgressEpisodes(const QuestEpisodeState& a, const QuestEpisodeState& b);
    static int KindRank(int kind);
    // Rebuilds "questList0"'s "m_aList"; answers the episode to select.
    std::uint32_t BuildProgressList();
    // Rebuilds the tree while the quest manager's flag is set.
    void BuildCompletedTree();
    // Selects an accepted episode ("SelectQuestList" and its information);
    // nothing for one that is not accepted.
    void SelectQuestList(std::uint32_t episodeId);

    // ---- Information pane ----
    void _SetProcessQuestInfo(std::uint32_t episodeId);
    void _SetCompleteQuestInfo(std::uint32_t episodeId);
    void SetQuestContents(const TB_QUEST_EPISODE& row);
    void SetRewardContent(const TB_QUEST_EPISODE& row);
    void SetRewardItem(const TB_QUEST_EPISODE& row);
    void SetSelectRewardItem(const TB_QUEST_EPISODE& row);
    void AddCompletedConditions(const QuestEpisodeState& episode);
    void SetProgressCondition(const QuestEpisodeState& episode);

    // ---- Missions ----
    void ClearMissionList();
    // Every mission of the daily-mission manager but kind-3 missions with a
    // timer.
    void AddMissions();
    void AddMission(const DailyMission& mission);
    void SetMissionInfo(std::uint32_t missionId);
    void RefreshMissionCategories();
    void SetEnableMissionCategory(const std::wstring& category, bool enabled);

    // ---- State ----
    std::uint32_t GetSelectedEpisode() const { return m_nSelectedEpisodeID; }
    void SetSelectedEpisode(std::uint32_t episodeId) { m_nSelectedEpisodeID = episodeId; }
    std::uint32_t GetSelectedCompleteEpisode() const { return m_nSelectedCompleteEpisodeID; }
    bool IsRebuilding() const { return m_bRebuilding; }
    int GetCurrentTab() const { return m_nCurrentTab; }
    float GetRefreshDelay() const { return m_fRefreshDelay; }

    // The open-request flag the journal reads when it opens: set to 1 by the
    // quick menu's journal and status buttons before their toggle.
    static void SetOpenRequest(int value) { s_iOpenRequest = value; }
    static int GetOpenRequest() { return s_iOpenRequest; }

    // ---- Movie events ----
    ScaleformListenerResult_t* QuestChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickQuestChackbtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickQuestListSelected(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onQuestTreeListClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickQuestGiveupButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onQuestDlgRewardSelectSlotOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onQuestDlgRewardSlotOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onQuestDlgRewardSlotOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMissionAcceptBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShowMissionAlrambtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onQuestDlgMissionRewardSlotOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* QuestListPadPosition(VOnExternalInterfaceCall* call);

private:
    InGamePanel_cl* _Panel() const;
    // The Flash movie of the owning in-game panel (null when missing).
    Scaleform::GFx::Movie* _Movie() const;
    // The four parallel reward arrays of one reward kind appended to.
    struct RewardArrays;
    void _AppendRewardItems(Scaleform::GFx::Movie& movie, RewardArrays& arrays, std::uint8_t kind,
                            const std::uint32_t (&ids)[5], const std::uint32_t (&counts)[5]) const;
    void _HideTooltip();

    InGamePanel_cl* m_pOwnerPanel = nullptr;
    std::uint32_t m_nSelectedEpisodeID = 0;
    std::uint32_t m_nSelectedCompleteEpisodeID = 0;
    bool m_bRebuilding = false;
    int m_nCurrentTab = 0;
    float m_fRefreshDelay = 0.0f;
    static inline int s_iOpenRequest = 0;
};
