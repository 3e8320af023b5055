#pragma once
// The NPC conversation window (in-game window 13, movie "NPC_conv"). Picking
// an NPC opens it with the NPC: the 3-D view is blurred, the windows that
// give way to a conversation close, the local player's input goes off, and
// the window shows the NPC's function buttons, its quest list and its
// default speech. A conversation moves through the states of m_nState
// (0 default speech ... 10 free speech); each state shows one button layer
// and answers the window keys by one state x key table. Closing gives the
// player the controls back.
//
// The quest list keeps episode ids, not the quest manager's records: the
// manager can drop a record while the window is closed or between two
// rebuilds; the records are looked up where they are used, and a missing
// one reads as not listed.
//
// Other parts of the client name some operations differently; they are the
// same operations:
//   OnEpisodeCompleted = OnQuestCompleted
//   CMyPlayer::SetEnableInputProcess = CMyPlayer::SetUIInputLock (owner: this window)
//   VGameHelper::IsScreenFadeRunning = VGameHelper::IsScreenFadeEnabled
//   GameSoundSystem mute mode = GameSoundSystem::m_iBlockPlay
//   the NPC's conversation flags = CNpc open-UI flags (CNpc::UI_TALK)
//   the NPC's active-function fields = CNpc::SetFunctionParams (value, type)
//   CTableManager::FindQuestCondition = CTableManager::GetTable<TB_QUEST_CONDITION>().Find
//   QuillmarchDialogBase_cl::HideTooltip = QuillmarchDialogBase_cl::RemoveShownTooltip
//   QuillmarchDialogBase_cl::ShowItemToolTip (item, comparison item)
//       = ToolTip_cl::ShowItemTooltipWithCompare
//   the reward list's selectable-reward flag = QuestEpisodeState::hasRewardItems
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceHandler.h"

class CNpc;
class InGamePanel_cl;
struct TB_HELPER;
struct TB_ITEM;
struct TB_NPC;
struct TB_SPEECH;
struct QuestConditionState;
struct QuestEpisodeState;

// One function button of the NPC.
struct NPCFunctionEntry {
    std::int16_t type = 0;
    std::int32_t dialogIndex = -1;
    std::int32_t hudIndex = -1;
    std::uint16_t value = 0;
    std::uint16_t textId = 0;
    std::wstring text;
};

// One reward of the chosen quest (0 item, 1 helper companion), with the
// episode row's reward slot it came from (-1 for the helper).
struct NPCRewardEntry {
    static constexpr std::int32_t kItem = 0;
    static constexpr std::int32_t kHelper = 1;
    std::int32_t kind = kItem;
    const TB_ITEM* item = nullptr;
    const TB_HELPER* helper = nullptr;
    std::int32_t count = 0;
    std::int32_t sourceSlot = -1;
};

class NPCTalkDialog_cl : public InGameWindow_cl<NPCTalkDialog_cl, 13>, public IUIPopupKeyTarget {
public:
    static constexpr const char* kClassName = "NPCTalkDialog_cl";
    static constexpr const char* kUIName = "RenewalNPCTalkDialogThis";
    static std::span<const UICallbackEntry> CallbackTable();

    // Conversation states.
    enum State : int {
        eState_Default = 0, eState_QuestList = 1, eState_Offer = 2, eState_AcceptPrompt = 3, eState_Accepted = 4,
        eState_InProgress = 5, eState_TalkTarget = 6, eState_Report = 7, eState_CompletePrompt = 8,
        eState_Completed = 9, eState_FreeSpeech = 10,
    };
    // The window keys (a key's code + 127).
    static constexpr int kKeyConfirm = 159;
    static constexpr int kKeyFunction1 = 176;
    static constexpr int kKeyFunction3 = 178;
    static constexpr int kKeyBack = 196;
    static constexpr int kKeyHome = 208;
    static constexpr int kKeySkip = 209;
    // The matching guard's boxes.
    static constexpr int kPvpMatchingBox = 1493;
    static constexpr int kMazeMatchingBox = 29102;
    // The function type of the regional transport.
    static constexpr int kFunctionRegionalMove = 8;
    // The first-opening bit of the state word.
    static constexpr unsigned kFirstOpeningBit = 2;
    // The depth of field while the window is open.
    static constexpr float kDepthOfField[3] = {0.0f, 1.0f, 5.0f};
    static constexpr float kCloseFadeSeconds = 1.0f;

    NPCTalkDialog_cl();

    void Create() override;
    // The open and close slots.
    void Open(void* openData) override;
    void Close() override;

    // The window keys; true while open (whether a key did something or not),
    // false while closed or while a cutscene plays.
    bool HandleKey(int keyCode);
    bool OnPopupKey(int popupKeyCode) override { return HandleKey(popupKeyCode); }
    // Closes the window through the panel when it is open.
    void CloseWindow();
    // "ClearNPCImageArr"(); the local player's reset calls it.
    void ClearNPCImageArr();

    // "SetNpcTalkBtnText" with the eight button texts.
    void SetNpcTalkBtnText();

    // ---- Button layers (each sets its state as the layer table says)
    void ShowDefaultButtonLayer();
    void ShowQuestListButtonLayer();
    void ShowQuestConvButtonLayer();
    void ShowSpeechOnlyButtonLayer();
    void ShowQuestAcceptButtonLayer();
    void ShowQuestCompleteButtonLayer();
    // Home: the quest list rebuilt, the default layer, the free speech again
    // when one was on show.
    void GoHome();

    // ---- Function and quest lists
    void _MakeFuncList();
    void _MakeQuestList();
    void ExecuteFunction(int index);
    // The listed record of an episode (null when it is not listed or the
    // manager no longer has it).
    QuestEpisodeState* FindListedEpisode(std::int32_t episodeId) const;
    // The quest list's order: ranks by group and episode type, then the
    // higher required level.
    struct QuestListLess {
        const NPCTalkDialog_cl* window = nullptr;
        bool operator()(const QuestEpisodeState* a, const QuestEpisodeState* b) const;
        int Rank(const QuestEpisodeState* record) const;
    };

    // ---- Speech steps
    void ShowSpeech(const TB_SPEECH* row);
    const TB_SPEECH* FindShowableSpeech(std::int32_t speechId) const;
    bool IsSpeechShowable(const TB_SPEECH* row) const;
    void OpenNpcImg(const std::wstring& file, double frame, bool leftSide);
    void NextSpeech();
    void SkipSpeech();
    void StepBack();

    // ---- The quest conversation
    // A quest chosen in the list: its title and rewards, then the speech of
    // its state (offer, talk condition here, in progress at its start NPC,
    // report).
    void SelectQuest(std::int32_t episodeId);
    // The accept, the talk event or the complete of the chosen quest, each
    // after its room check (and the accept and complete after their 5 s
    // request cool-downs).
    void ConfirmQuest();
    // The first open talk condition of an in-progress quest that targets
    // this NPC (the second target byte is not read here), or null.
    const QuestConditionState* FindTalkCondition(const QuestEpisodeState& record) const;
    // The quest's title and both reward lists to the movie.
    void SetQuestInfo(std::int32_t episodeId, bool showBooster);
    const std::vector<NPCRewardEntry>& GetBasicRewards() const { return m_vecBasicReward; }
    const std::vector<NPCRewardEntry>& GetChoiceRewards() const { return m_vecChoiceReward; }
    // A message box whose answer does nothing (box id = message id).
    void ShowNoticeBox(int id);

    // ---- Speech texts, free speeches and the script hook
    void StartSpeech(std::int32_t speechId);
    // "OnCompleteNPCSpeech" of the main script with the last speech id of
    // the chain on show (once per chain).
    void NotifySpeechComplete();
    // The text with the tb_Speech_tag rows applied in ascending id.
    std::wstring FormatSpeechText(const std::wstring& text) const;
    static void ReplaceClassTag(std::wstring& text, const std::wstring& tag, const std::uint32_t (&classTexts)[9]);
    static void ReplaceUserNameTag(std::wstring& text, const std::wstring& tag);
    // Every occurrence of the token replaced, the search going on after each
    // inserted text; an empty token replaces nothing.
    static void ReplaceAllInText(std::wstring& text, const std::wstring& token, const std::wstring& replacement);
    // The NPC still shows a quest mark (its mark refreshed first).
    bool HasQuestMark() const;
    // Closes the window through the panel when it is open; whether it was.
    bool CloseIfOpen();

    // ---- The affinity bar
    void RefreshFeelingBar();
    void SetFeelingBarVisible(bool visible);
    void SetFeelingToolTipText(const std::wstring& first, const std::wstring& second, const std::wstring& third,
                               const std::wstring& fourth);
    void SetFeelingToolTipVisible(bool visible);
    // "SetFeelingBar", "SetFeelingToolTip" and "SetFeelingToolTipItem" with
    // their values in the movie's order.
    void SetFeelingBar(int state, const std::wstring& gradeLabel, double progress, double maximum, int grade);
    void SetFeelingToolTip(int state, const std::wstring& gradeLabel, const std::wstring& npcName,
                           const std::wstring& title, const std::wstring& benefits, double value, double maximum);
    void SetFeelingToolTipItem(const std::wstring& icon, const std::wstring& frame, const std::wstring& name,
                               const std::wstring& contents);
    // The affinity tooltip of a grade (1-based) with its benefits and gift.
    void ShowFeelingGradeToolTip(std::int32_t grade);
    void ShowFeelingGiftItem(std::int32_t packageItemId);

    // ---- Reward-slot tooltips: an item beside the worn item of its slot,
    // a helper companion among the fixed rewards only.
    void ShowRewardTooltip(const std::vector<NPCRewardEntry>& rewards, int index, bool helpers);
    void ShowHelperRewardTooltip(const TB_HELPER* helper);

    // The answers of the quest messages while the window is open.
    void OnQuestAccepted(std::uint32_t episodeId);
    void OnQuestConditionUpdated(std::uint32_t conditionId, bool episodeDone);
    void OnQuestCompleted(std::uint32_t episodeId);

    // ---- State for the tests and the neighbours
    int GetTalkState() const { return m_nState; }
    void SetTalkState(int state) { m_nState = state; }
    std::uint32_t GetNpcID() const { return m_dwNpcID; }
    const TB_SPEECH* GetCurSpeech() const { return m_pCurSpeech; }
    std::int32_t GetSelectedEpisodeID() const { return m_nSelectedEpisodeID; }
    std::int32_t GetSelectedChoiceReward() const { return m_nSelectedChoiceReward; }
    const std::vector<NPCFunctionEntry>& GetFunctions() const { return m_vecFunction; }
    const std::vector<std::uint32_t>& GetQuestList() const { return m_vecQuest; }
    const std::vector<const TB_SPEECH*>& GetSpeechHistory() const { return m_vecSpeechHistory; }
    bool HasNextSpeech() const { return m_bHasNextSpeech; }
    std::int32_t GetFreeSpeechID() const { return m_nFreeSpeechID; }
    // The NPC of the conversation when it still exists.
    CNpc* GetTalkNpc() const;

    // ---- Movie events
    ScaleformListenerResult_t* onOverRewardSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutRewardSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverChoiceRewardSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutChoiceRewardSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickChoiceRewardSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickQuestList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNpcQuestList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickFunction(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNPCBtnNext(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNPCBtnEsc(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickGotoHome(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBtnPrevConv(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBtnQuestComplete(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBtnQuest(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBtnSkip(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverFeelingBar(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutFeelingBar(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverFeelingLockBar(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutFeelingLockBar(VOnExternalInterfaceCall* call);

private:
    // The local player's input off: the UI lock, stopped, the keyboard
    // buffer and the pending skill input cleared.
    void _SwitchInputOff();
    void _SetObjectLayout(std::initializer_list<double> numbers);
    void _MatchingGuard(const TB_NPC& row);
    const TB_NPC* _TalkNpcRow(CNpc*& npc, const char* operation) const;

    int m_nState = eState_Default;
    InGamePanel_cl* m_pOwnerPanel = nullptr;
    std::uint32_t m_dwNpcID = 0;
    const TB_SPEECH* m_pCurSpeech = nullptr;
    std::int32_t m_nSelectedEpisodeID = -1;
    std::int32_t m_nSelectedChoiceReward = -1;
    std::vector<NPCFunctionEntry> m_vecFunction;
    std::vector<std::uint32_t> m_vecQuest;  // episode ids in display order
    std::vector<NPCRewardEntry> m_vecBasicReward;
    std::vector<NPCRewardEntry> m_vecChoiceReward;
    std::vector<const TB_SPEECH*> m_vecSpeechHistory;
    std::int32_t m_nFreeSpeechID = 0;
    bool m_bHasNextSpeech = false;

    // ---- The NPC's guild functions (function kind 7), in their own file
    // (NPCTalkDialogLeague.cpp).
public:
    static constexpr int kLeagueFoundLevel = 20;
    static constexpr std::int64_t kLeagueFoundMoney = 100000;
    static constexpr int kLeagueFoundLevelBox = 21000;
    static constexpr int kLeagueFoundMoneyBox = 21001;
    // Sub-function 1: founding, refused below level 20 (21000) or 100,000
    // money (21001); else window 37 in mode 1, toggled with the NPC.
    static void RunLeagueFound(CNpc& npc);
    // Sub-function 2: window 37 in mode 2, toggled with the NPC.
    static void RunLeagueDissolve(CNpc& npc);
    // Sub-function 5: the NPC into the guild list window, then the list
    // request (its answer opens the window).
    static void RunLeagueList(CNpc& npc);
    // Runs sub-function 1, 2 or 5; false for any other.
    static bool RunLeagueFunction(int subFunction, CNpc& npc);
};
