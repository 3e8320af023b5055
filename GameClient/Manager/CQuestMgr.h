#pragma once
// The local player's quest state between the server's quest messages and
// everything that shows quests: the quest windows and alarms, the NPCs'
// quest marks, the marks over quest-target monsters, the effects of
// quest-bound portals and the main script's quest functions. A quest is an
// episode (a tb_Quest_Episode row) with up to ten conditions
// (tb_Quest_Condition rows). The server says which episodes are completed,
// which are accepted with which progress, and each change; the manager
// derives from the tables which further episodes are offered, at which NPC
// and level. It also holds the hidden-quest guide the server drives.
//
// The program's one manager is a static object (GetInstance), registered on
// the engine's per-frame scene update from Init to Release, where it
// refreshes what depends on quest state at most every 0.5 s of engine time.
// Scripts can make more managers: those stay empty and are never on the
// callback.
//
// Records live until the next change of the state they belong to; windows
// keep episode and condition ids and look the records up again.
//
// Other parts of the client name some operations differently; they are the
// same operations:
//   SetCompleteEpisodeBits = ApplyCompletedList
//   SetProgressEpisode = ApplyAcceptedEpisode
//   FindAcceptedEpisode = FindCompleteEpisode
//   FindEpisode = FindProgressEpisode
//   SetRepeatInfo = ApplyRepeatCounts
//   ShowConditionAlarm = ShowConditionProgress
//   ResetCompletedEpisode = ResetEpisode
//   GetConditionText = GetEpisodeText
//   OpenJournalTab = SetQuestTab
//   StartHiddenQuest / UpdateHiddenQuest / EndHiddenQuest
//       = SetHiddenQuest / SetHiddenQuestProgress / CloseHiddenQuest
//   HideHiddenQuestEffect = CloseHiddenQuest(false)
//   ShowPendingMazeHelp = ShowPendingHiddenQuest
//   RefreshMainAlarm = ShowPendingFailMessage
//   GetHiddenQuestState = GetHiddenQuestGuide
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/VCallback.h"
#include "Manager/IntToPtrMap.h"

struct TB_EVENT_CONDITION;
struct TB_MONSTER;
struct TB_QUEST_CONDITION;
struct TB_QUEST_EPISODE;
struct QuestEpisodeState;

// One condition of a tracked episode; its episode owns it.
struct QuestConditionState {
    static constexpr std::uint32_t kRunning = 4;
    static constexpr std::uint32_t kDone = 7;
    std::uint32_t conditionId = 0;
    std::uint32_t progress = 0;
    std::uint32_t state = kRunning;  // 4 running, 7 done (1 also counts as done)
    const TB_QUEST_CONDITION* row = nullptr;
    QuestEpisodeState* episode = nullptr;

    bool IsDone() const { return state == 1 || state == kDone; }
};

// One tracked episode with its conditions (packed from the front).
struct QuestEpisodeState {
    static constexpr int kMaxConditions = 10;
    // 1 completed, 2 offered below the minimum level, 3 offered, 4 (never
    // set here), 5 accepted and running, 7 every condition done.
    enum : std::uint32_t { kCompleted = 1, kTooLow = 2, kOffered = 3, kAccepted = 5, kReady = 7 };
    std::uint32_t episodeId = 0;
    const TB_QUEST_EPISODE* row = nullptr;
    std::unique_ptr<QuestConditionState> conditions[kMaxConditions];
    std::uint32_t conditionCount = 0;
    std::uint32_t repeatCount = 0;
    bool hasRewardItems = false;
    bool alarmRegistered = false;
    std::uint32_t state = 0;
};

// The hidden-quest (event) guide.
struct HiddenQuestGuide {
    std::uint32_t eventConditionId = 0;  // 0: none
    const TB_EVENT_CONDITION* row = nullptr;
    std::wstring text;
    std::uint32_t progress = 0;
};

class CQuestMgr : public IVisCallbackHandler_cl {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // The dirty bits of the refresh pass.
    enum : std::uint32_t {
        kDirtyNpcMarks = 1u << 0,
        kDirtyNpcStatus = 1u << 1,
        kDirtyMonsterMarks = 1u << 2,
        kDirtyPortals = 1u << 3,
        kDirtyAll = 0xFu,
    };
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr std::size_t kCompletedListBytes = 256;
    // Help pop-ups and UI texts the manager shows.
    static constexpr int kHelpPopupAccept = 102;
    static constexpr int kHelpPopupGuide = 309;

    using EpisodeMap = IntToPtrMap<QuestEpisodeState>;
    using ConditionMap = IntToPtrMap<QuestConditionState>;

    static CQuestMgr& GetInstance() {
        static CQuestMgr instance{ProgramOwned{}};
        return instance;
    }
    // A further manager (made by a script): empty, never on the callback.
    CQuestMgr();
    ~CQuestMgr() override;
    CQuestMgr(const CQuestMgr&) = delete;
    CQuestMgr& operator=(const CQuestMgr&) = delete;

    // ---- Life cycle and feeding -------------------------------------------------------
    // Start-up: the bit index map from every tb_Quest_Episode row; the
    // program's manager goes on the per-frame scene update.
    void Init();
    // Shutdown: every record and map emptied; off the callback.
    void Release();
    void SetClassInfo(int playerClass, int subClass);
    void SetPlayerLevel(std::uint32_t level);
    // Everything of the played quest state goes (character entry, the
    // server's reset, the return to the lobby).
    void ClearAll();
    // The common step: tracks the episode in a state (see the .cpp).
    QuestEpisodeState* AddEpisode(std::uint32_t episodeId, std::uint32_t state, bool offer);
    void ApplyCompletedList(const std::uint8_t* bitmap, std::size_t length);
    void ApplyAcceptedEpisode(std::uint32_t episodeId, std::uint32_t conditionMask);
    // True when the condition's episode became ready (every condition done).
    bool UpdateCondition(std::uint32_t conditionId, std::uint32_t progress);
    struct RepeatCount {
        std::uint32_t episodeId = 0;
        std::uint32_t count = 0;
    };
    void ApplyRepeatCounts(const std::vector<RepeatCount>& list);
    void AcceptEpisode(std::uint32_t episodeId);
    void GiveUpEpisode(std::uint32_t episodeId);
    void CompleteEpisode(std::uint32_t episodeId, std::uint32_t repeatCount);
    void FailEpisode(std::uint32_t episodeId);
    void ShowPendingFailMessage();
    void ResetEpisode(std::uint32_t episodeId);
    void ShowConditionProgress(std::uint32_t conditionId);
    void SetQuestTab(std::uint32_t tab);
    std::uint32_t GetQuestTab() const { return m_dwQuestTab; }
    // Only stores the journal tab asked for (the quest alarm panel opens
    // the journal itself).
    void SetRequestedQuestTab(std::uint32_t tab) { m_dwQuestTab = tab; }

    // ---- Hidden-quest guide -----------------------------------------------------------
    void SetHiddenQuest(std::uint32_t eventConditionId);
    void SetHiddenQuestProgress(std::uint32_t eventConditionId, std::uint32_t value);
    void CloseHiddenQuest(bool flag);
    void ShowPendingHiddenQuest();
    // While set, the guide is held but not shown (a world change runs).
    void SetGuideSuppressed(bool suppressed) { m_bGuideSuppressed = suppressed; }
    bool IsGuideSuppressed() const { return m_bGuideSuppressed; }
    HiddenQuestGuide GetHiddenQuestGuide() const { return m_HiddenQuestGuide; }
    // The guide text of an event-condition row, built from its script row
    // (empty without one).
    static std::wstring BuildGuideText(const TB_EVENT_CONDITION& row);

    // ---- Requirement tests ------------------------------------------------------------
    bool PassesLevel(const TB_QUEST_EPISODE& row) const;
    bool PassesClass(const TB_QUEST_EPISODE& row) const;
    bool ArePrerequisitesComplete(const TB_QUEST_EPISODE& row) const;
    // Kinds 1 and 2 against the game option "QuestMarkLevel"; fails without
    // a row, passes without a local player.
    bool PassesMarkLevel(const TB_QUEST_EPISODE* row) const;

    // ---- Queries (the first nine are the scripts' too) --------------------------------
    int IsRegisterEpisodeAlarm(std::uint32_t episodeId) const;
    int HasEpisode(std::uint32_t episodeId) const;
    int GetEpisodeStatus(std::uint32_t episodeId) const;
    bool GetIssueEpisodeFromNPC(std::uint32_t npcId) const;
    int GetEpisodeStatusByNPCID(std::uint32_t npcId, std::uint32_t& episodeId) const;
    // While a refresh pass redraws the NPCs, their statuses come from one
    // walk over the episodes for all NPCs (the state does not change
    // meanwhile); dropped when the NPCs are done.
    void BuildNpcStatusTable();
    void DropNpcStatusTable();
    std::uint32_t GetEpisodeTalkFromNPC(std::uint32_t npcId) const;
    int IsCompleteEpisode(std::uint32_t episodeId) const;
    int IsProgressCondition(std::uint32_t conditionId) const;
    int IsCompleteCondition(std::uint32_t conditionId) const;

    QuestEpisodeState* FindProgressEpisode(std::uint32_t episodeId) const { return m_mapTracked.Lookup(episodeId); }
    QuestConditionState* FindCondition(std::uint32_t conditionId) const {
        return m_mapConditions.Lookup(conditionId);
    }
    QuestEpisodeState* FindCompleteEpisode(std::uint32_t episodeId) const {
        return m_mapAccepted.Lookup(episodeId);
    }
    // The accepted episode's state (NPC presence); false when not accepted.
    bool FindCompleteEpisode(std::uint32_t episodeId, int& state) const;
    ConditionMap GetConditionMap() const { return m_mapConditions; }
    const EpisodeMap& GetAcceptedEpisodes() const { return m_mapAccepted; }
    const EpisodeMap& GetOfferedEpisodes() const { return m_mapOffered; }
    const EpisodeMap& GetTrackedEpisodes() const { return m_mapTracked; }
    bool IsQuestTargetMonster(const TB_MONSTER& monsterRow) const;
    bool IsQuestTargetMonster(std::uint32_t monsterTableId) const;
    QuestEpisodeState* FirstAcceptedMainEpisode() const;
    // The script text of the condition's row (its script row's text); false
    // when the condition has no row, true with an empty text when the text
    // is missing.
    bool GetEpisodeText(const QuestConditionState& condition, std::wstring& text) const;

    const std::vector<std::uint32_t>& GetCompletedEpisodes() const { return m_vecCompletedEpisodes; }
    const std::vector<std::uint32_t>& GetCompletedChapters() const { return m_vecCompletedChapters; }
    const std::vector<std::uint32_t>& GetCompletedSeasons() const { return m_vecCompletedSeasons; }
    bool IsCompletedListChanged() const { return m_bCompletedListChanged; }
    void SetCompletedListChanged(bool changed) { m_bCompletedListChanged = changed; }
    const std::set<std::uint32_t>& GetTargetMonsters() const { return m_setTargetMonsters; }
    const std::set<std::uint32_t>& GetTargetMonsterGroups() const { return m_setTargetMonsterGroups; }
    int GetClass() const { return m_iClass; }
    int GetSubClass() const { return m_iSubClass; }
    std::uint32_t GetPlayerLevel() const { return m_dwPlayerLevel; }
    std::uint32_t GetFailedEpisode() const { return m_dwFailedEpisode; }
    std::uint32_t GetDirtyFlags() const { return m_dwDirty; }
    void SetDirtyFlags(std::uint32_t bits) { m_dwDirty |= bits; }
    std::size_t GetBitIndexCount() const { return m_mapBitIndex.size(); }

    // ---- Per-frame refresh ------------------------------------------------------------
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    // One refresh pass over the dirty bits (the callback's work once due).
    void RefreshPass();

private:
    struct ProgramOwned {};
    explicit CQuestMgr(ProgramOwned) : m_bProgramInstance(true) {}

    // Takes an episode out of every map, its conditions out of the
    // condition map, and frees it.
    void _RemoveEpisode(std::uint32_t episodeId);
    // The condition of that id held by a tracked episode (the first in the
    // tracked map's order), or null.
    QuestConditionState* _FindTrackedCondition(std::uint32_t conditionId) const;
    void _FreeAll();
    // Appends to the completed episodes (and drops a tracked record).
    void _MarkComplete(std::uint32_t episodeId);
    void _ResetConditions(QuestEpisodeState& episode);
    void _StartConditions(QuestEpisodeState& episode, std::uint32_t afterCondition);
    void _RebuildTargetSets();
    void _RecomputeChaptersAndSeasons();
    QuestEpisodeState* _AddEpisode(std::uint32_t episodeId, std::uint32_t state, bool offer, bool rebuild);
    void _ShowMainAlarm(std::uint32_t textId, const QuestEpisodeState* episode) const;
    void _ShowGuide();
    // The first episode found per (kind slot, step) for one NPC.
    struct NpcStatusFound {
        std::uint32_t ids[6][5] = {};
    };
    template <class Note>
    void _WalkNpcStatus(Note&& note) const;
    static int _ResolveNpcStatus(const NpcStatusFound& found, std::uint32_t& episodeId);

    bool m_bProgramInstance = false;
    bool m_bRegistered = false;

    std::map<std::uint32_t, std::uint32_t> m_mapBitIndex;
    std::vector<std::uint32_t> m_vecCompletedSeasons;
    std::vector<std::uint32_t> m_vecCompletedChapters;
    std::vector<std::uint32_t> m_vecCompletedEpisodes;
    std::set<std::uint32_t> m_setCompleted;  // the completed episodes again, for lookups
    std::set<std::uint32_t> m_setTargetMonsters;
    std::set<std::uint32_t> m_setTargetMonsterGroups;
    EpisodeMap m_mapTracked;   // owns the records
    EpisodeMap m_mapOffered;   // newly offered, not yet accepted
    EpisodeMap m_mapAccepted;  // accepted, not yet completed
    ConditionMap m_mapConditions;
    std::uint32_t m_dwPlayerLevel = 0;
    int m_iClass = -1;
    int m_iSubClass = -1;
    bool m_bGuideSuppressed = false;
    std::uint32_t m_dwFailedEpisode = 0;
    HiddenQuestGuide m_HiddenQuestGuide;
    bool m_bCompletedListChanged = false;
    std::uint32_t m_dwDirty = 0;
    bool m_bNpcStatusTable = false;
    std::unordered_map<std::uint32_t, NpcStatusFound> m_mapNpcStatus;
    float m_fLastRefreshTime = 0.0f;
    std::uint32_t m_dwQuestTab = 1;
};
