#pragma once
// The infinite tower's stage HUD (in-game UI 123, HUD piece 17): on a tower
// floor the chapter's five stage titles, the monsters and the reward of a
// stage; when the stage ends the clear panel (texts, clear time, rewards) or
// the fail panel with its 10-second countdown, from which the player asks
// for the next stage or leaves the tower. Requests wait one second of
// visible frames between them (the engine's per-frame callback).
#include <cstdint>
#include <span>
#include <string>

#include "Engine/VCallback.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

class InfiniteTowerEnterUI_cl;
struct TB_INFINITE_TOWER;

// The reward record of a stage in wire order: three values the HUD does not
// use, the mission reward's item-script id and count, the clear time in
// tenths of a second.
struct TowerResultRecord {
    std::uint32_t unused[3] = {};
    std::uint32_t missionItemScript = 0;
    std::int16_t missionCount = 0;
    std::uint32_t clearTenths = 0;
};

enum TowerPadState : std::int32_t {
    kTowerPadNone = -1,
    kTowerPadSelect = 0,
    kTowerPadInGame = 1,
    kTowerPadClear = 2,
    kTowerPadFail = 3,
};

struct TowerQueuedAction {
    std::int32_t kind = 0;  // 0 none, 1 SetOpenUI, 2 ShowStageResult
    bool open = false;
    bool inGame = false;
    bool clear = false;
};

class InfiniteTowerDialog_cl : public InGameWindow_cl<InfiniteTowerDialog_cl, 123, QuillmarchUIBase_cl>,
                               public IVisCallbackHandler_cl,
                               public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "InfiniteTowerDialog_cl";
    static constexpr int kHudPosition = 17;
    static constexpr int kStages = 5;
    static constexpr float kFailSeconds = 10.0f;
    static constexpr float kRequestCoolDown = 1.0f;
    static std::span<const UICallbackEntry> CallbackTable();

    ~InfiniteTowerDialog_cl() override;
    void Create() override;
    void Update(float seconds) override;
    void UnregisterCallbacks() override;
    void ProcessToggleReservation() override;
    bool OnEscKey() override { return HandleEscape(); }
    bool OnEnterKey() override { return HandleEnter(); }
    // The per-frame callback of the request cool-down.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    void SetOpenUI(bool open, bool inGame);
    void ShowStageResult(bool clear);
    void SetPadMode(int state);
    // The pad navigates the HUD while it is open; its start sends the
    // stored pad state and the pad start of the first tab.
    bool IsPadMode() const override { return m_bOpen; }
    void StartPadMode() override;
    void ResetStageProgress();
    bool HandleEscape();
    bool HandleEnter();
    void RequestNextStage();
    void RequestExitMaze();
    void onClickInfiniteSelectMazeStageBtn(int stage);

    void SetResultRecord(const TowerResultRecord& record) { m_Result = record; }
    const TowerResultRecord& GetResultRecord() const { return m_Result; }
    bool IsFinished() const { return m_bFinished; }
    bool IsOpenUI() const { return m_bOpen; }
    int GetPadState() const { return m_nPadState; }
    int GetCurrentStage() const { return m_nCurrentStage; }
    int GetSelectedStage() const { return m_nSelectedStage; }
    float GetCoolDown() const { return m_fCoolDown; }
    bool IsFailCountdownActive() const { return m_bCountdownActive; }
    const std::wstring& GetChapterName() const { return m_strChapterName; }
    const TowerQueuedAction& GetQueuedAction() const { return m_Queued; }

private:
    ScaleformListenerResult_t* OnClickStageCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSelectCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickClearCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickFailedCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnPadPositionCall(VOnExternalInterfaceCall* call);

    // Reserves the load when the movie is not loaded; true when it is not.
    bool _QueueUntilLoaded(const TowerQueuedAction& action);
    void _PadNavigation();
    void _ShowInGamePanel();
    void _ShowSelectPanel(bool shown);
    void _ShowResultPanel(bool clear);
    void _HideResultPanels();
    void _RefreshStageInfo();
    void _RefreshChapterList();
    void _SetMonsterList();
    void _SetRewardLists(int mode);
    void _StartCoolDown();
    void _StopFailCountdown() { m_bCountdownActive = false; }
    const TB_INFINITE_TOWER* _ChapterRow() const;
    std::wstring _StageTitle(const TB_INFINITE_TOWER& chapter, int stage) const;

    bool m_bFinished = false;
    std::int16_t m_nClearedChapter = 0;
    std::int16_t m_nSelectedStage = 1;
    std::int16_t m_nCurrentStage = 1;
    float m_fCoolDown = -1.0f;
    float m_fFailCountdown = 0.0f;
    std::int32_t m_nShownSeconds = 0;
    bool m_bCountdownActive = false;
    TowerResultRecord m_Result;
    bool m_bInGame = false;
    bool m_bOpen = false;
    std::int32_t m_nPadState = kTowerPadNone;
    TowerQueuedAction m_Queued;
    std::wstring m_strChapterName;
    bool m_bCallbackRegistered = false;
};
