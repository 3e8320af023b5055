/*
 * Runs the infinite tower's stage window: shows the select or in-game panel, turns a finished
 * stage into a clear or fail panel, and sends the requests for the next stage or for leaving.
 * Calls made before the movie is loaded are queued, and ProcessToggleReservation replays the last
 * one. m_nPadState records which panel is up and decides what escape and enter do in in-game mode.
 * m_nSelectedStage picks the table columns for monsters and rewards, m_nCurrentStage counts the
 * stage being played, and the chapter comes from the entrance window. Both requests share one
 * cool-down, which runs in the engine's per-frame callback.
 */
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "UI/Dialog/Maze/InfiniteTowerEnterUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UI/InGame/InGamePanel_cl.h"

QM_REGISTER_INGAME_UI(InfiniteTowerDialog_cl);

namespace {

constexpr std::uint32_t kTowerBpText = 3114;
constexpr const char* kTowerBpIcon = "Icon/Item/Goods/Goods_BP.png";
// The column count of a monster list row. The arrays in the two helpers below and the loop in
// _SetMonsterList all depend on it, so a change here needs new initializers there too.
constexpr int kTowerMonsterSlots = 10;

// A chapter row's columns of stage 1 to 5 (0 outside).
struct TowerStage {
    std::uint16_t maze = 0;
    std::uint32_t rewardItem = 0;
    std::uint8_t rewardCount = 0;
    std::uint32_t bp = 0;
    std::uint16_t monsterList = 0;
};

// Stages count from 1 and the row's arrays from 0, so stage 3 reads index 2. The default case
// matters: m_nCurrentStage reaches 6 after the last stage, and the movie passes stage numbers in
// unchecked; both then give zero ids instead of reading past the arrays.
TowerStage TowerStageOf(const TB_INFINITE_TOWER& r, int stage) {
    switch (stage) {
    case 1: return {r.stageMazes[0], r.stageRewardItems[0], r.stageRewardCounts[0], r.stageBattlePoints[0], r.stageMonsterLists[0]};
    case 2: return {r.stageMazes[1], r.stageRewardItems[1], r.stageRewardCounts[1], r.stageBattlePoints[1], r.stageMonsterLists[1]};
    case 3: return {r.stageMazes[2], r.stageRewardItems[2], r.stageRewardCounts[2], r.stageBattlePoints[2], r.stageMonsterLists[2]};
    case 4: return {r.stageMazes[3], r.stageRewardItems[3], r.stageRewardCounts[3], r.stageBattlePoints[3], r.stageMonsterLists[3]};
    case 5: return {r.stageMazes[4], r.stageRewardItems[4], r.stageRewardCounts[4], r.stageBattlePoints[4], r.stageMonsterLists[4]};
    default: return {};
    }
}

// The index must be 0 to 9 and is not checked here; the loop in _SetMonsterList keeps to that
// range. The same index in TowerMonsterCount belongs to the same monster.
std::uint32_t TowerMonsterId(const TB_INFINITE_TOWER_MONSTER& r, int i) {
    const std::uint32_t ids[kTowerMonsterSlots] = {r.monsterIds[0], r.monsterIds[1], r.monsterIds[2], r.monsterIds[3], r.monsterIds[4], r.monsterIds[5], r.monsterIds[6], r.monsterIds[7], r.monsterIds[8], r.monsterIds[9]};
    return ids[i];
}
int TowerMonsterCount(const TB_INFINITE_TOWER_MONSTER& r, int i) {
    const std::uint16_t counts[kTowerMonsterSlots] = {r.monsterCounts[0], r.monsterCounts[1], r.monsterCounts[2], r.monsterCounts[3], r.monsterCounts[4],
                                                      r.monsterCounts[5], r.monsterCounts[6], r.monsterCounts[7], r.monsterCounts[8], r.monsterCounts[9]};
    return counts[i];
}

// Null when there is no such scene or it is of another type, so callers test the result before
// using it.
PlayScene* TowerPlayScene() { return dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene")); }

std::string TowerIconPath(const std::wstring& name) { return UIManager::WideToString(name.c_str()) + ".png"; }

// A count of 3 becomes "X 3". The longest int text takes 13 characters and the terminator, so 32
// are enough.
std::wstring TowerCountText(int count) {
    wchar_t text[32];
    std::swprintf(text, 32, L"X %d", count);
    return text;
}

// What the escape and enter keys do in in-game mode, by pad state.
enum class TowerKey { None, Close, Next, Exit };
struct TowerKeyRow {
    std::int32_t padState;
    TowerKey escape;
    TowerKey enter;
};
// Only the panels of in-game mode have a row. A pad state without one, such as kTowerPadNone after
// the result panels are hidden, leaves both keys unhandled. On the fail panel escape does nothing
// and enter leaves the tower.
constexpr TowerKeyRow kTowerKeys[] = {
    {kTowerPadInGame, TowerKey::Close, TowerKey::Close},
    {kTowerPadClear, TowerKey::Next, TowerKey::Next},
    {kTowerPadFail, TowerKey::None, TowerKey::Exit},
};

}  // namespace

// The strings are the names the movie calls, so they must stay the same as in the movie; the
// member functions may be renamed freely.
std::span<const UICallbackEntry> InfiniteTowerDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadInfiniteMaze"),
        UICallback<&InfiniteTowerDialog_cl::OnClickStageCall>("onClickInfiniteSelectMazeStageBtn", "n"),
        UICallback<&InfiniteTowerDialog_cl::OnClickSelectCall>("onClickInfiniteSelectMazeBtn", "n"),
        UICallback<&InfiniteTowerDialog_cl::OnClickClearCall>("onClickInfiniteMazeClearBtn", "*"),
        UICallback<&InfiniteTowerDialog_cl::OnClickFailedCall>("onClickInfiniteMazeFailedBtn", "*"),
        UICallback<&InfiniteTowerDialog_cl::OnPadPositionCall>("InfiniteMazePadPosition", "*"),
    };
    return kTable;
}

InfiniteTowerDialog_cl::~InfiniteTowerDialog_cl() {
    // The engine keeps a pointer to this handler while it is registered; without this a later
    // frame would call a destroyed object.
    if (m_bCallbackRegistered) Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
}

void InfiniteTowerDialog_cl::Create() {
    InGameWindow_cl::Create();
    m_bFinished = false;
    m_nClearedChapter = 0;
    m_nSelectedStage = m_nCurrentStage = 1;
    // Below zero means no cool-down. m_bCallbackRegistered is not reset with the rest, because it
    // mirrors a registration the engine may still hold; if so, the next visible frame ends it.
    m_fCoolDown = -1.0f;
    m_bCountdownActive = false;
    m_bInGame = m_bOpen = false;
    m_nPadState = kTowerPadNone;
    m_Queued = {};
    m_strChapterName.clear();
}

void InfiniteTowerDialog_cl::UnregisterCallbacks() {
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

// Replays through the same public methods, so an action that still finds the movie not loaded is
// just queued again. Kind 0 does nothing.
void InfiniteTowerDialog_cl::ProcessToggleReservation() {
    const TowerQueuedAction action = m_Queued;
    if (action.kind == 1) SetOpenUI(action.open, action.inGame);
    else if (action.kind == 2) ShowStageResult(action.clear);
}

// Callers return at once on true, before they change any state. The load is reserved once, while
// m_Queued is overwritten on each call: an open followed by a close before the movie is ready
// replays only the close. Without a panel the action is stored but no load is asked for.
bool InfiniteTowerDialog_cl::_QueueUntilLoaded(const TowerQueuedAction& action) {
    if (IsLoaded()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!(GetFlags() & UI_FLAG_TOGGLE_RESERVED) && panel) {
        ReserveToggle(2, kHudPosition, nullptr);
        panel->LoadDialogUI(kHudPosition);
    }
    m_Queued = action;
    return true;
}

// ---- Panels and pad navigation -------------------------------------------------------

void InfiniteTowerDialog_cl::_PadNavigation() {
    // Only with the cursor shown and the pad in use (the control option).
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->IsPadNavigationOn()) return;
    // The state goes out before the pad start, so the movie knows which panel is up when
    // navigation begins. The show methods therefore set m_nPadState before they call this.
    SetPadMode(m_nPadState);
    SendPadStart(0);
}

void InfiniteTowerDialog_cl::StartPadMode() { _PadNavigation(); }

void InfiniteTowerDialog_cl::SetPadMode(int state) {
    // kTowerPadNone is -1 and stops here, so the movie is not told of it.
    if (!GetRootValue() || state < 0) return;
    InvokeRoot("SetPadMode", {static_cast<double>(state)});
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    pad.SetActivePanel("InfiniteTower");
    pad.m_iActiveGroup = 0;
}

void InfiniteTowerDialog_cl::_ShowInGamePanel() {
    InvokeRoot("InfiniteMazeInGameVisible", {true});
    m_nPadState = kTowerPadInGame;
    _PadNavigation();
}

void InfiniteTowerDialog_cl::_ShowSelectPanel(bool shown) {
    m_bFinished = false;
    InvokeRoot("InfiniteMazeVisible", {shown});
    // The pad state is set on hiding as well; otherwise the keys and the next pad start would
    // still act for a panel that is gone.
    m_nPadState = shown ? kTowerPadSelect : kTowerPadNone;
    if (shown) _PadNavigation();
}

void InfiniteTowerDialog_cl::_ShowResultPanel(bool clear) {
    InvokeRoot(clear ? "InfiniteMazeClearVisible" : "InfiniteMazeFailedVisible", {true});
    m_nPadState = clear ? kTowerPadClear : kTowerPadFail;
    _PadNavigation();
}

void InfiniteTowerDialog_cl::_HideResultPanels() {
    InvokeRoot("InfiniteMazeClearVisible", {false});
    InvokeRoot("InfiniteMazeFailedVisible", {false});
    // Clearing the state is more than tidying: while it stays kTowerPadClear, Update shows the
    // clear panel again whenever the window is not visible.
    m_nPadState = kTowerPadNone;
}

// ---- Opening and results -------------------------------------------------------------

void InfiniteTowerDialog_cl::SetOpenUI(bool open, bool inGame) {
    if (_QueueUntilLoaded({1, open, inGame, false})) return;
    if (!TowerPlayScene()) return;
    // The lists are filled before the panel appears, and only when the select panel was not
    // already open. As in-game opening does not set m_bOpen, it refreshes them each time while
    // that flag is false.
    if (open && !m_bOpen) {
        _RefreshStageInfo();
        _RefreshChapterList();
    }
    m_bInGame = inGame;
    InGamePanel_cl* panel = GetInGamePanel();
    if (inGame && open) {
        if (panel) panel->SetCursorMode(true);
        _ShowInGamePanel();
    } else {
        if (CMyPlayer* me = GetMyPlayer()) {
            CDebugLog::ShowLog(1,
                               "GetMyPlayer()->SetEnableInputProcess(bOpen) => from 'MazeEnterUI_cl::SetOpenUI(bool "
                               "bOpen)' bOpen:%s",
                               open ? "true" : "false");
            me->SetUIInputLock(!open);
            if (!me->IsSteppingAway()) me->StopMoving();
        }
        m_bOpen = open;
        if (panel) panel->SetCursorMode(true);
        _ShowSelectPanel(open);
    }
    CUISoundManager::PlayButtonSound("Window_SG", open ? 2 : 3);
}

// Reads m_Result for the clear time and the mission reward, so SetResultRecord has to come first.
// With a queued call the record is read at the replay, not at the time of the first call.
void InfiniteTowerDialog_cl::ShowStageResult(bool clear) {
    if (_QueueUntilLoaded({2, false, false, clear})) return;
    // Ends a countdown left from an earlier failure, which could otherwise send an exit request
    // while the clear panel is up.
    _StopFailCountdown();
    _ShowResultPanel(clear);
    if (clear) {
        const bool last = m_nCurrentStage >= kStages;
        // The player may have clicked another stage in the list; the reward list below works on
        // the selected stage, so it is put back to the one just cleared.
        m_nSelectedStage = m_nCurrentStage;
        // The server's tenths as milliseconds; a time past what the text
        // takes (some 24 days) shows as that limit.
        const std::int64_t ms = std::min<std::int64_t>(std::int64_t{m_Result.clearTenths} * 100,
                                                       std::numeric_limits<int>::max());
        const std::wstring time = FormatDurationHMSById(static_cast<int>(ms), 771, 770, 769, false, true);
        InvokeRoot("SetInfiniteMazeClearText",
                   {GetUITextW(46100), GetUITextW(46101), GetUITextW(46102), GetUITextW(46103),
                    GetUITextW(last ? 46106 : 46104), GetUITextW(last ? 46107 : 46105), GetUITextW(46304), time});
        _SetRewardLists(1);
        CUISoundManager::PlayActSound("Clear_SG", 4);
    } else {
        m_fFailCountdown = kFailSeconds;
        // Starts one above the first whole second Update will see. After a frame of 0.02 s the
        // countdown is 9.98, whole is 9 and differs from 10, so the text is written at once.
        m_nShownSeconds = static_cast<std::int32_t>(kFailSeconds);
        m_bCountdownActive = true;
        InvokeRoot("SetInfiniteMazeFailedText",
                   {GetUITextW(46200), GetUITextW(46201), GetUITextW(46203), GetUITextW(46204)});
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorMode(true);
}

void InfiniteTowerDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (m_nPadState == kTowerPadClear && !IsVisible()) _ShowResultPanel(true);
    if (!m_bCountdownActive) return;
    m_fFailCountdown -= seconds;
    if (m_fFailCountdown < 0.0f) {
        // Running out of time sends the same request as the button on the fail panel.
        RequestExitMaze();
        _StopFailCountdown();
        return;
    }
    // The text is rounded up, and the movie is called only when the whole second changes: 9.98
    // gives 9 and shows 10, 8.99 gives 8 and shows 9, and the last second, 0.5, shows 1 rather
    // than 0.
    const auto whole = static_cast<std::int32_t>(m_fFailCountdown);
    if (whole == m_nShownSeconds) return;
    const std::wstring digits = std::to_wstring(whole + 1);
    InvokeRoot("SetInfiniteMazeFailedMessage", {FormatUITextW(46202, {digits.c_str()})});
    m_nShownSeconds = whole;
}

// ---- Requests and their cool-down ------------------------------------------------------

void InfiniteTowerDialog_cl::_StartCoolDown() {
    m_fCoolDown = kRequestCoolDown;
    // The flag keeps one registration at a time, so a request made before the callback has removed
    // itself restarts the time without registering twice, which could make it run down too fast.
    if (!m_bCallbackRegistered) {
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
        m_bCallbackRegistered = true;
    }
}

// Hidden frames return early, so the cool-down stands still while the window is not visible. With
// frames of 0.25 s it goes from 1.0 to 0, where requests pass again, then to -0.25, and the
// visible frame after that removes the callback.
void InfiniteTowerDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin || !IsVisible()) return;
    if (m_fCoolDown >= 0.0f) {
        const IVTimer* timer = Vision::GetTimer();
        m_fCoolDown -= timer ? timer->GetTimeDifference() : 0.0f;
        return;
    }
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    m_bCallbackRegistered = false;
}

// A call during the cool-down is dropped, not queued. The stage counter moves on when the request
// is sent, without waiting for an answer: from stage 5 it goes to 6, which is past kStages and
// marks the tower as finished.
void InfiniteTowerDialog_cl::RequestNextStage() {
    if (m_fCoolDown > 0.0f) return;
    _HideResultPanels();
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_INFINITE_TOWER_ENTER_NEXT_STAGE();
    ++m_nCurrentStage;
    if (m_nCurrentStage > kStages) m_bFinished = true;
    _StartCoolDown();
}

void InfiniteTowerDialog_cl::RequestExitMaze() {
    if (m_fCoolDown > 0.0f) return;
    m_bFinished = false;
    _HideResultPanels();
    // Keeps the countdown from asking to leave again after the player has left by button or key.
    _StopFailCountdown();
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
    _StartCoolDown();
}

// ---- Keys ---------------------------------------------------------------------------------

bool InfiniteTowerDialog_cl::HandleEscape() {
    if (!IsVisible()) return false;
    if (!m_bInGame) {
        SetOpenUI(false, g_bInMaze != 0);
        return true;
    }
    for (const TowerKeyRow& row : kTowerKeys) {
        if (row.padState != m_nPadState) continue;
        if (row.escape == TowerKey::Close) SetOpenUI(false, g_bInMaze != 0);
        else if (row.escape == TowerKey::Next) RequestNextStage();
        return row.escape != TowerKey::None;
    }
    return false;
}

bool InfiniteTowerDialog_cl::HandleEnter() {
    if (!IsVisible() || !m_bInGame) return false;
    for (const TowerKeyRow& row : kTowerKeys) {
        if (row.padState != m_nPadState) continue;
        if (row.enter == TowerKey::Close) SetOpenUI(false, g_bInMaze != 0);
        else if (row.enter == TowerKey::Next) RequestNextStage();
        else if (row.enter == TowerKey::Exit) RequestExitMaze();
        return row.enter != TowerKey::None;
    }
    return false;
}

// Called by the entrance window each time it opens, so a new run starts at stage 1 with the
// progress the play scene holds.
void InfiniteTowerDialog_cl::ResetStageProgress() {
    PlayScene* scene = TowerPlayScene();
    if (!scene) return;
    m_nSelectedStage = 1;
    m_nClearedChapter = scene->GetInfiniteTowerState().clearedStage;
    m_nCurrentStage = 1;
}

// ---- Lists --------------------------------------------------------------------------------

const TB_INFINITE_TOWER* InfiniteTowerDialog_cl::_ChapterRow() const {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* entrance = panel ? panel->GetDialogAs<InfiniteTowerEnterUI_cl>(InfiniteTowerEnterUI_cl::kWindowIndex)
                           : nullptr;
    return entrance ? CTableManager::FindInfiniteTower(static_cast<std::uint16_t>(entrance->GetChapterId()))
                    : nullptr;
}

std::wstring InfiniteTowerDialog_cl::_StageTitle(const TB_INFINITE_TOWER& chapter, int stage) const {
    // A stage is titled by its maze's list text, not by the maze's name.
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(TowerStageOf(chapter, stage).maze);
    return maze && maze->detailTextId ? GetUITextW(maze->detailTextId) : std::wstring();
}

void InfiniteTowerDialog_cl::_RefreshStageInfo() {
    m_nSelectedStage = m_nCurrentStage;
    // After the last stage the counter is 6, for which no title or reward exists; the movie then
    // keeps what it showed before.
    if (m_nSelectedStage > kStages) return;
    const TB_INFINITE_TOWER* chapter = _ChapterRow();
    if (!chapter) return;
    const bool named = CTableManager::FindUIString(chapter->chapterNameText) != nullptr;
    if (named) m_strChapterName = GetUITextW(chapter->chapterNameText);
    InvokeRoot("SetInfiniteMazeStage", {_StageTitle(*chapter, 1), _StageTitle(*chapter, 2), _StageTitle(*chapter, 3),
                                        _StageTitle(*chapter, 4), _StageTitle(*chapter, 5)});
    const std::wstring title = _StageTitle(*chapter, m_nSelectedStage);
    if (named && !title.empty()) InvokeRoot("SetInfiniteSelectMazeChapter", {GetUITextW(chapter->chapterNameText), title});
    InvokeRoot("SetText", {GetUITextW(46001), GetUITextW(46000), GetUITextW(46002), GetUITextW(46003),
                           FormatUITextW(8005, {L"SPACE"}), FormatUITextW(8006, {L"ESC"}), GetUITextW(1)});
    _SetRewardLists(0);
    InvokeRoot("SetInfiniteMazeSelectedStage", {static_cast<int>(m_nCurrentStage)});
}

void InfiniteTowerDialog_cl::_RefreshChapterList() {
    InvokeRoot("SetInfiniteMazeListClear", {Scaleform::GFx::Value()});
    const CSharePointManager& points = CSharePointManager::GetInstance();
    int position = 1;
    for (const TB_INFINITE_TOWER& row : CTableManager::GetTable<TB_INFINITE_TOWER>()) {
        // The list ends at the first chapter without a share record; later rows are not looked at
        // even if they have one.
        if (!points.HasShareRecord(row.sharePoint)) break;
        // The last argument is true for chapters beyond the next one to clear: with 3 cleared,
        // positions 1 to 4 pass false and 5 onwards true. A row without a name is left out but
        // still counted, so later positions do not shift.
        if (CTableManager::FindUIString(row.chapterNameText))
            InvokeRoot("SetInfiniteMazeList", {GetUITextW(row.chapterNameText), position, position > m_nClearedChapter + 1});
        ++position;
    }
}

void InfiniteTowerDialog_cl::onClickInfiniteSelectMazeStageBtn(int stage) {
    // Has to be stored first, because both list methods below take the stage from this member.
    m_nSelectedStage = static_cast<std::int16_t>(stage);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->GetDialogAs<InfiniteTowerEnterUI_cl>(InfiniteTowerEnterUI_cl::kWindowIndex)) return;
    _SetMonsterList();
    _SetRewardLists(0);
    const TB_INFINITE_TOWER* chapter = _ChapterRow();
    if (!chapter || !CTableManager::FindUIString(chapter->chapterNameText)) return;
    const std::wstring title = _StageTitle(*chapter, m_nSelectedStage);
    if (!title.empty()) InvokeRoot("SetInfiniteSelectMazeChapter", {GetUITextW(chapter->chapterNameText), title});
}

void InfiniteTowerDialog_cl::_SetMonsterList() {
    InvokeRoot("SetInfiniteMazeMonsterListClear", {Scaleform::GFx::Value()});
    const TB_INFINITE_TOWER* chapter = _ChapterRow();
    if (!chapter) return;
    const TB_INFINITE_TOWER_MONSTER* list =
        CTableManager::GetTable<TB_INFINITE_TOWER_MONSTER>().Find(TowerStageOf(*chapter, m_nSelectedStage).monsterList);
    if (!list) return;
    for (int i = 0; i < kTowerMonsterSlots; ++i) {
        // Empty slots and monsters without a table or script row are skipped, so the movie's list
        // has no gaps.
        const std::uint32_t id = TowerMonsterId(*list, i);
        const TB_MONSTER* monster = id != 0 ? CTableManager::FindMonster(id) : nullptr;
        const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(monster->scriptId)
                                                  : nullptr;
        if (!script) continue;
        const int count = TowerMonsterCount(*list, i);
        InvokeRoot("SetInfiniteMazeMonsterList", {std::wstring(script->text),
                                                  count > 0 ? TowerCountText(count) : std::wstring(L"X ?"),
                                                  TowerIconPath(monster->iconName)});
    }
}

// Mode 0 fills the list of the select panel, any other value that of the clear panel. The old rows
// are removed before the lookups, so a missing chapter or item leaves an empty list instead of the
// previous stage's rewards.
void InfiniteTowerDialog_cl::_SetRewardLists(int mode) {
    const char* row = mode == 0 ? "SetInfiniteMazeRewordList" : "SetInfiniteMazeClearRewordList";
    InvokeRoot(mode == 0 ? "SetInfiniteMazeRewordListClear" : "SetInfiniteMazeClearRewordListClear",
               {Scaleform::GFx::Value()});
    const TB_INFINITE_TOWER* chapter = _ChapterRow();
    if (!chapter) return;
    const TowerStage stage = TowerStageOf(*chapter, m_nSelectedStage);
    const TB_ITEM* item = CTableManager::FindItem(stage.rewardItem);
    // Without an item row the method ends here, so the battle points and the mission reward are
    // not listed either.
    if (!item) return;
    if (stage.bp > 0 && CTableManager::FindUIString(kTowerBpText))
        InvokeRoot(row, {GetUITextW(kTowerBpText), TowerCountText(static_cast<int>(stage.bp)), kTowerBpIcon});
    if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId))
        InvokeRoot(row, {script->markedText, TowerCountText(stage.rewardCount),
                         TowerIconPath(script->iconName)});
    InvokeRoot("SetInfiniteMazeClearMissionRewordListClear", {Scaleform::GFx::Value()});
    if (const TB_ITEM_SCRIPT* mission = CTableManager::FindItemScript(m_Result.missionItemScript))
        InvokeRoot("SetInfiniteMazeClearMissionRewordList",
                   {mission->markedText, TowerCountText(m_Result.missionCount),
                    TowerIconPath(mission->iconName)});
}

// ---- Movie calls ----------------------------------------------------------------------

ScaleformListenerResult_t* InfiniteTowerDialog_cl::OnClickStageCall(VOnExternalInterfaceCall* call) {
    onClickInfiniteSelectMazeStageBtn(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* InfiniteTowerDialog_cl::OnClickSelectCall(VOnExternalInterfaceCall* call) {
    const int button = UIArgInt(call, 0);
    // Button 1 closes in both modes, button 0 only in in-game mode.
    if (button == 1 || (button == 0 && m_bInGame)) SetOpenUI(false, g_bInMaze != 0);
    return nullptr;
}

ScaleformListenerResult_t* InfiniteTowerDialog_cl::OnClickClearCall(VOnExternalInterfaceCall*) {
    RequestNextStage();
    return nullptr;
}

ScaleformListenerResult_t* InfiniteTowerDialog_cl::OnClickFailedCall(VOnExternalInterfaceCall*) {
    RequestExitMaze();
    return nullptr;
}

// The movie's pad position is accepted but not used.
ScaleformListenerResult_t* InfiniteTowerDialog_cl::OnPadPositionCall(VOnExternalInterfaceCall*) { return nullptr; }
