/*
 * Drives the maze entrance window: it fills the movie with a portal's mazes, or with a district
 * map of portals, and turns the player's choice into a maze creation or party matching request.
 * The open mode decides the path: portal mode shows one portal's list, while district mode builds
 * the map first and SelectPortal then shows a list over it. Movie clicks and keys arrive as
 * callbacks, and EnterMaze and RequestMazeCreate carry the choice to the socket. Portal key, box
 * id, NPC id and mode are shared by these steps, and closing clears them, so they must be read
 * before SetOpenUI(false).
 */
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"

#include <algorithm>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Manager/QuestMgrSupport.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_APPLYCHALLENGE.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_CHALLENGEOPTION.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_MAZE_SELECT.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/Maze/MazeEntranceRules.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(MazeEnterUI_cl);

namespace {

using GValue = Scaleform::GFx::Value;

constexpr int kPartySearchDialog = 47;
constexpr int kNpcEntranceFunction = 12;
// ShowHeroMode hides the hero maze when its required level is above this value: 76 is still shown,
// 77 is not.
constexpr int kMaxHeroLevel = 76;
constexpr std::uint32_t kProgressText = 8000;
constexpr std::uint32_t kHeroLevelText = 2122;
constexpr std::uint32_t kHeroShareTitleText = 10119;
constexpr std::uint32_t kPointsTooLowTitle = 49600;
constexpr std::uint32_t kPointsTooLowBody = 21032;
constexpr std::uint32_t kButtonText = 1;
constexpr int kInPartyBox = 20000;
constexpr int kMatchingRunsBox = 20005;
constexpr int kMatchingPointsBox = 20030;
// Length of the id array BuildPortalList copies from the selection row; it must grow together with
// that initializer.
constexpr int kPortalBoxes = 15;
constexpr int kSoundCategory = 4;
// The engine key codes the entrance steers with, and the movie's calls.
struct EntranceKey {
    int code;
    const char* call;
};
// Codes that are not in this table are left unhandled by HandleKeyName, so a new steering key
// needs both an entry here and a function of that name in the movie.
constexpr EntranceKey kEntranceKeys[] = {
    {159, "SpaceKey"}, {192, "LeftKey"}, {195, "RightKey"}, {210, "DownKey"}, {214, "UpKey"},
};

// tb_Maze_Info columns the entrance reads.
namespace MazeCol {
}  // namespace MazeCol

// tb_Maze_Portal: the three lists of four maze ids.
std::uint16_t PortalMaze(const TB_MAZE_PORTAL& r, int slot, int difficulty) {
    // The row stores its twelve ids flat, four per difficulty, so an id sits at difficulty * 4 +
    // slot. Slot 2 of difficulty 1 is mazes[6].
    const std::uint16_t lists[3][4] = {
        {r.mazes[0], r.mazes[1], r.mazes[2], r.mazes[3]}, {r.mazes[4], r.mazes[5], r.mazes[6], r.mazes[7]}, {r.mazes[8], r.mazes[9], r.mazes[10], r.mazes[11]}};
    // Zero stands for "no maze" throughout: _MazeOf passes it on, and EnterMaze and _AutoMatching
    // stop on it.
    if (slot < 0 || slot > 3) return 0;
    // Every difficulty other than 0 and 1 selects the third list, negative values included, so a
    // caller that can hold an unset difficulty has to test it first, as EnterSelected does.
    return lists[difficulty == 0 ? 0 : difficulty == 1 ? 1 : 2][slot];
}

// Id 0 means that a table row has no text; it gives an empty string without a lookup, so optional
// labels can be passed straight to the movie.
std::wstring MazeText(std::uint32_t id) { return id ? GetUITextW(id) : std::wstring(); }

CQMSocket& MazeSocket() { return CPacketParser::GetInstance().GetSocket(); }

// While this search dialog is open it takes precedence: Enter clicks and EnterSelected are
// refused, steering keys are swallowed and Escape cancels the search. A missing panel or dialog
// counts as closed, since dynamic_cast of a null pointer gives null.
bool IsPartySearchOpen() {
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchUIBase_cl* search = panel ? panel->GetDialog(kPartySearchDialog) : nullptr;
    auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(search);
    return dialog && dialog->IsOpen();
}

void ShowMazeBox(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

// Whether a share group's clear record lists the maze.
bool IsCleared(std::uint16_t shareGroup, std::uint32_t mazeId) {
    return PlaySceneServices::HasClearedMaze(shareGroup, mazeId);
}

// For calls whose argument count is known only at run time. Each element becomes its own argument
// of the movie function, not one array argument. Returns false without calling when the movie has
// no root value.
bool InvokeList(const QuillmarchUIBase_cl& ui, const char* function, const std::vector<GValue>& values) {
    VSmartPtr<VScaleformValue> root = ui.GetRootValue();
    if (!root) return false;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const GValue& v : values) args->Add(v);
    root->Invoke(function, args.GetPtr());
    return true;
}

// Arrays and objects have to be created by the movie that will receive them, so this reaches the
// GFx movie behind the in-game panel. Null at any stage gives null, which BuildPortalList checks.
Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// The force window makes way while the entrance is shown, and comes back
// when it closes as long as the player is in a force.
void HandOverForceWindow(bool entranceOpen) {
    InGamePanel_cl* panel = GetInGamePanel();
    ForceDialog_cl* force = panel ? panel->GetDialogAs<ForceDialog_cl>(ForceDialog_cl::kWindowIndex) : nullptr;
    if (!force) return;
    // Toggle flips the window's state, so the current state is tested first. On opening, an open
    // force window is hidden; on closing, a hidden one is shown if the force id is not 0. Without
    // the test an already hidden window would pop up when the entrance opens.
    const bool toggle = entranceOpen ? force->IsOpen() : !force->IsOpen() && CForceMgr::GetInstance().GetForceId() != 0;
    if (toggle) panel->Toggle(ForceDialog_cl::kWindowIndex, nullptr);
}

}  // namespace

// Binds the function names the movie calls to the handlers. The handlers read their arguments by
// position, so a changed argument pattern must be matched by the UIArg reads in the handler.
std::span<const UICallbackEntry> MazeEnterUI_cl::CallbackTable() {
    using M = MazeEnterUI_cl;
    // Static storage keeps the returned span valid after the function ends.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMaze"),
        UICallback<&M::onClickEnterBtn>("onClickEnterBtn", "nn*"),
        UICallback<&M::onClickCancelBtn>("onClickCancelBtn", "b"),
        UICallback<&M::onClickAutoMatchingBtn>("onClickAutoMatchingBtn", "nn*"),
        UICallback<&M::onClickMazeList>("onClickMazeList", "n"),
        UICallback<&M::onChangeMazeDifficulty>("onChangeMazeDifficulty", "n"),
        UICallback<&M::onOverProgressRewardItem>("onOverProgressRewardItem", "n"),
        UICallback<&M::onOutProgressRewardItem>("onOutProgressRewardItem", ""),
        UICallback<&M::onSelectPortal>("onSelectPortal", "n"),
        UICallback<&M::onEnterHeroMode>("onEnterHeroMode", "o"),
        UICallback<&M::onOverHeroModeChallengeOption>("onOverHeroModeChallengeOption", "n"),
        UICallback<&M::onOutHeroModeChallengeOption>("onOutHeroModeChallengeOption", ""),
    };
    return kTable;
}

MazeEnterUI_cl::MazeEnterUI_cl() { SetRootValueName(kMovieKey); }

// The name is set again after the base Create has run, so that the root lookups, such as the one
// in AddQuestList, find kMovieKey whatever the base did to it.
void MazeEnterUI_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kMovieKey);
}

// Only the key is stored and the row is looked up on each use. Key 0 means no portal is shown, and
// callers must handle null.
const TB_MAZE_PORTAL* MazeEnterUI_cl::_PortalRow() const {
    return m_wPortalKey ? CTableManager::FindMazePortal(m_wPortalKey) : nullptr;
}

// A separate flag, not a zero key, marks that no row is chosen, because OpenDistrictMap can pass 0
// as the selection key.
const TB_MAZE_SELECT* MazeEnterUI_cl::_SelectionRow() const {
    return m_bSelectionRow ? CTableManager::FindMazeSelect(m_wSelectionRowKey) : nullptr;
}

// The NPC is held by id and found again on each use, so no pointer outlives an NPC that leaves the
// world. Callers test the result.
CNpc* MazeEnterUI_cl::_Npc() const { return CNpc::Find(m_dwNpcId); }

void MazeEnterUI_cl::_RemoveTooltip() {
    if (ToolTip_cl* tip = InGameWindows::Dialog<ToolTip_cl>()) tip->RemoveTooltip(false);
}

// A box with no remembered choice starts at difficulty 0. The entries are written by EnterMaze and
// onChangeMazeDifficulty and survive closing the window.
int MazeEnterUI_cl::RememberedDifficulty(std::int32_t portalBoxId) const {
    const auto it = m_DifficultyMemory.find(portalBoxId);
    return it == m_DifficultyMemory.end() ? 0 : it->second;
}

// ---- Loading and opening

void MazeEnterUI_cl::OnLoadMovieValue(const char* name) {
    (void)name;
    // Without the root value there is nothing to label. The texts below are positional arguments,
    // so their order is a contract with the movie's SetText and SetHeroModeText functions.
    if (!FindMovieValue(kMovieKey)) return;
    const std::wstring space = FormatTextW(GetUITextW(8005), {L"SPACE"});
    const std::wstring escape = FormatTextW(GetUITextW(8006), {L"ESC"});
    InvokeRoot("SetText", {L"W", L"S", MazeText(8003), L"A", L"D", MazeText(8004), space, escape, MazeText(31049),
                           MazeText(735), MazeText(736), MazeText(737), MazeText(60503), MazeText(37360),
                           MazeText(37361), MazeText(37362)});
    InvokeRoot("SetHeroModeText", {MazeText(56100), MazeText(56101), MazeText(56102), MazeText(56103),
                                   MazeText(56104), MazeText(56105), MazeText(56112), MazeText(750), MazeText(56114),
                                   MazeText(56115), MazeText(740), MazeText(12), MazeText(2)});
}

// The index and argument are dropped because the window's own members already hold the mode,
// portal and NPC that ProcessToggleReservation needs. A window that is already open refuses the
// reservation.
bool MazeEnterUI_cl::ReserveToggle(int kind, int index, void* argument) {
    (void)index, (void)argument;
    if (m_bOpen) return false;
    return QuillmarchUIBase_cl::ReserveToggle(kind, -1, nullptr);
}

// Runs a reserved opening. The contents are rebuilt from the stored keys before the window is
// shown, and nothing happens if the mode has been reset in the meantime.
void MazeEnterUI_cl::ProcessToggleReservation() {
    if (m_iMode == kModePortal) {
        ShowPortalMazes(m_wPortalKey, m_iPortalBoxId);
        SetOpenUI(true);
    } else if (m_iMode == kModeDistrict) {
        BuildPortalList(m_iSelectionKey, _Npc());
        SetOpenUI(true);
    }
}

void MazeEnterUI_cl::MazeOnOff(bool shown, int difficulty) {
    InvokeRoot("MazeOnOff", {shown, static_cast<double>(difficulty)});
}

// The single switch between shown and hidden. It tells the movie, sets or clears the NPC's active
// function, locks or frees player input, swaps the force window and plays the sound. Calls that do
// not change the state return at once, so the mode must be set before opening: with no mode,
// neither movie call is made although the window counts as open.
void MazeEnterUI_cl::SetOpenUI(bool open) {
    if (open == m_bOpen) return;
    // Read before the closing branch below resets the portal box id to 0, which would look up a
    // different entry.
    const int remembered = RememberedDifficulty(m_iPortalBoxId);
    m_iSelectedIndex = -1;
    m_bOpen = open;
    m_bPortalListShown = false;
    // This must run before the mode is reset, because the mode decides which movie part is hidden
    // on closing.
    if (m_iMode == kModePortal)
        MazeOnOff(open, remembered);
    else if (m_iMode == kModeDistrict)
        InvokeRoot("DistrictOnOff", {open});
    if (open) {
        // The callback finds the dialog when it runs instead of capturing this, so it does nothing
        // if the dialog is not there at that time.
        MazeEntranceRules::PromptRunningMatching([] {
            if (MazeEnterUI_cl* self = FindInGameDialog<MazeEnterUI_cl>()) self->CloseUI();
        });
        if (CNpc* npc = _Npc()) npc->SetActiveFunction(kNpcEntranceFunction);
    } else {
        // The NPC is found through m_dwNpcId, so its function has to be cleared before the id is
        // zeroed a few lines down.
        if (CNpc* npc = _Npc()) npc->ClearActiveFunction(kNpcEntranceFunction);
        m_wPortalKey = 0;
        m_iPortalBoxId = 0;
        m_iSelectionKey = 0;
        m_iMode = kModeNone;
        m_bSelectionRow = false;
        m_wSelectionRowKey = 0;
        m_dwNpcId = 0;
        _RemoveTooltip();
    }
    // Opening or closing ends the wait begun by a matching request, so the Enter button and the
    // steering keys work again on the next opening.
    m_bBusy = false;
    if (CMyPlayer* me = GetMyPlayer()) {
        CDebugLog::ShowLog(1,
                           "GetMyPlayer()->SetEnableInputProcess(bOpen) => from 'MazeEnterUI_cl::SetOpenUI(bool "
                           "bOpen)' bOpen:%s",
                           open ? "true" : "false");
        const CasualRaidEnterUI_cl* raid = FindInGameDialog<CasualRaidEnterUI_cl>();
        // On closing, the lock stays if the raid entrance is open, because SelectPortal opens that
        // window before it closes this one. Unlocking here would free the player's input
        // underneath the raid window.
        if (open || !(raid && raid->IsOpenUI())) me->SetUIInputLock(!open, &MazeEntranceRules::kInputHold);
        me->StopMoving();
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorMode(true);
    HandOverForceWindow(open);
    CUISoundManager::PlayButtonSound("Window_Normal", open ? 2 : 3);
}

void MazeEnterUI_cl::ReleasePlayer() {
    if (CMyPlayer* me = GetMyPlayer()) me->StepAwayFromUsedObject();
}

// Goes back one level. In portal mode the player steps away from the used object and the window
// closes. In district mode the first call hides an open maze list and returns to the map, and the
// next one closes the window. With no mode it does nothing.
void MazeEnterUI_cl::CloseUI() {
    if (m_iMode == kModePortal) {
        ReleasePlayer();
        SetOpenUI(false);
    } else if (m_iMode == kModeDistrict) {
        if (m_bPortalListShown) {
            MazeOnOff(false, 0);
            m_bPortalListShown = false;
        } else {
            SetOpenUI(false);
        }
    }
}

// Handles Escape only while the party search is open, by cancelling the search as its own button
// would. In other cases it returns false, which leaves the key to the caller.
bool MazeEnterUI_cl::HandleEscape() {
    if (!m_bOpen || !IsPartySearchOpen()) return false;
    if (auto* search = FindInGameDialog<PartyAutoSearchDialog_cl>()) search->onClickPartyautomatchingCancelBtn();
    return true;
}

// The result tells whether the key was consumed. A closed window, an unknown key or a missing
// movie value gives false.
bool MazeEnterUI_cl::HandleKeyName(int keyCode, int ignored) {
    (void)ignored;
    if (!m_bOpen) return false;
    for (const EntranceKey& key : kEntranceKeys) {
        if (key.code != keyCode) continue;
        // The key is swallowed without reaching the movie, so the list does not move behind the
        // search dialog or while a matching request is pending.
        if (IsPartySearchOpen() || m_bBusy) return true;
        if (!FindMovieValue(kMovieKey)) return false;
        InvokeRoot(key.call);
        return true;
    }
    return false;
}

// ---- The portal's maze list

MazeEnterUI_cl::ShareProgress MazeEnterUI_cl::ProgressOf(bool hasList, int grade, int maximum, int rate) {
    ShareProgress p;
    // Without a share record the caller's numbers are replaced, which yields grade 1 of 5 at rate
    // 0.
    if (!hasList) grade = 0, maximum = 5, rate = 0;
    p.maximum = maximum;
    p.rate = rate;
    if (grade > maximum) {
        p.capped = true;
        grade = maximum;
    }
    if (grade > 0 && !p.capped) grade -= 1;
    p.rewardGrade = grade;
    p.grade = p.capped ? grade : grade + 1;
    return p;
}

// Refills the maze list, hero mode and progress bar for one portal. It only fills the movie;
// SetOpenUI or MazeOnOff makes the list visible. An unknown portal id still clears the old rows
// and sends default progress, with an empty name and portal key 0.
void MazeEnterUI_cl::ShowPortalMazes(std::uint16_t portalId, std::int32_t portalBoxId) {
    if (!GetMyPlayer()) return;
    InvokeRoot("MazeClear");
    // Stored even when the portal row is missing. It is the key of the remembered difficulty and
    // is sent with the entry and matching requests.
    m_iPortalBoxId = portalBoxId;
    m_iRowCount = 0;
    const TB_MAZE_PORTAL* portal = CTableManager::FindMazePortal(portalId);
    m_wPortalKey = portal ? portalId : 0;
    std::wstring portalName;
    const SharePointMazeRecord* conditions = nullptr;
    std::uint16_t shareGroup = 0;
    if (portal) {
        portalName = MazeText(portal->nameTextId);
        for (int d = 0; d < 3; ++d) InvokeRoot("SetNewDifficultyMark", {d, false});
        bool hard = false, third = false;
        for (int slot = 0; slot < 4; ++slot) {
            if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(PortalMaze(*portal, slot, 0))) {
                // The first maze with a share record supplies the progress for the whole portal;
                // later slots do not replace it.
                if (!conditions)
                    conditions = CSharePointManager::GetInstance().FindMazeRecordAnyDistrict(row->mazeGroup);
                shareGroup = row->mazeGroup;
                AddMazeRow(slot, 0, *row);
                ++m_iRowCount;
            }
            // AddMazeRow returns whether the prerequisite is met, so one reachable maze is enough
            // to enable the difficulty. A row is still added when its prerequisite is missing.
            if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(PortalMaze(*portal, slot, 1)))
                if (AddMazeRow(slot, 1, *row)) hard = true;
            if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(PortalMaze(*portal, slot, 2)))
                if (AddMazeRow(slot, 2, *row)) third = true;
        }
        // An available third difficulty enables the second one as well: third alone sends {true,
        // true}, hard alone sends {true, false}.
        InvokeRoot("SetEnableDifficulty", {hard || third, third});
        ShowHeroMode(portal->heroMazeId);
    }
    int grade = 0, maximum = 5, rate = 0;
    if (conditions) rate = static_cast<int>(CSharePointManager::CalcProgressRate(conditions->key, grade, conditions->points, maximum));
    const ShareProgress progress = ProgressOf(conditions != nullptr, grade, maximum, rate);
    std::wstring progressText;
    if (CTableManager::FindUIString(kProgressText)) {
        const std::wstring g = std::to_wstring(progress.grade), m = std::to_wstring(progress.maximum),
                           r = std::to_wstring(progress.rate);
        progressText = FormatTextW(GetUITextW(kProgressText), {g.c_str(), m.c_str(), r.c_str()});
    }
    InvokeRoot("SetTotalProgressText", {portalName, progressText});
    MazeEntranceRules::StepReward reward;
    MazeEntranceRules::FindStepReward(shareGroup, progress.rewardGrade, reward);
    InvokeRoot("SetDSProgressBar", {static_cast<double>(progress.grade), static_cast<double>(progress.rate),
                                    progress.capped, static_cast<double>(reward.itemId), reward.icon, reward.value,
                                    reward.count});
    RefreshBoostInfo();
}

// Sends one maze with its clear mark, level and point checks, then its quests. The level does not
// affect the return value, so a player below the required level can still open the difficulty tab
// and see the row as not enterable.
bool MazeEnterUI_cl::AddMazeRow(int listIndex, int difficulty, const TB_MAZE_INFO& row) {
    const bool cleared = IsCleared(row.mazeGroup, row.key);
    bool prerequisiteMet = true;
    if (const std::uint32_t before = row.prerequisiteMazeId; before != 0) {
        // The prerequisite is stored wider than a table key. An id above 65535 is treated as not
        // found, since narrowing would wrap 65537 to 1 and test the wrong maze. An unknown
        // prerequisite counts as not met.
        const TB_MAZE_INFO* beforeRow = before <= 0xFFFF ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(before)) : nullptr;
        prerequisiteMet = beforeRow && IsCleared(beforeRow->mazeGroup, before);
    }
    CMyPlayer* me = GetMyPlayer();
    const bool levelReached = me && me->GetLevel() >= static_cast<int>(row.requiredLevel);
    wchar_t levelText[16];
    std::swprintf(levelText, sizeof levelText / sizeof *levelText, L"Lv.%d", static_cast<int>(row.requiredLevel));
    const bool pointsReached = static_cast<int>(row.requiredPoints) <= MazeEntranceRules::PointSum();
    // The seventh value combines prerequisite and level. The points check travels separately, so
    // the movie can tell the reasons apart.
    InvokeRoot("SetMazeList", {static_cast<double>(listIndex), static_cast<double>(difficulty), cleared,
                               row.listString, MazeText(row.detailTextId), std::wstring(levelText),
                               prerequisiteMet && levelReached, levelReached,
                               static_cast<double>(static_cast<int>(row.requiredPoints)), pointsReached});
    AddQuestList(listIndex, row.key, row.mazeGroup, difficulty);
    return prerequisiteMet;
}

// Marks a maze row with the accepted quests that lead to it. Two parallel arrays are filled, so
// kinds and names must always be pushed as a pair.
void MazeEnterUI_cl::AddQuestList(int listIndex, std::uint32_t mazeId, std::uint32_t shareGroup, int difficulty) {
    if (!FindMovieValue(GetRootValueName())) return;
    Scaleform::GFx::Value kinds, names;
    CreatePanelMovieArray(kinds, true);
    CreatePanelMovieArray(names, true);
    if (!kinds.IsArray() || !names.IsArray()) return;
    bool any = false;
    CQuestMgr::GetInstance().GetAcceptedEpisodes().ForEach([&](std::uint32_t, QuestEpisodeState* episode) {
        if (!episode || !episode->row) return;
        for (std::uint32_t i = 0; i < episode->conditionCount && i < QuestEpisodeState::kMaxConditions; ++i) {
            const QuestConditionState* quest = episode->conditions[i].get();
            // Conditions in a state other than 4 or 5 are skipped and do not end the scan.
            if (!quest || !quest->row || (quest->state != 4 && quest->state != 5)) continue;
            const TB_QUEST_CONDITION& data = *quest->row;
            bool listsMazes = false, listsThis = false;
            for (const std::uint32_t target : data.destinationMazes) {
                if (target == 0) continue;
                listsMazes = true;
                listsThis = listsThis || target == mazeId;
            }
            // The group must match in each case. A condition that lists no maze ids applies to the
            // whole group, while one that lists ids applies to those alone. With targets {12, 0},
            // maze 12 is marked and maze 13 of the same group is not.
            if (data.destinationMazeGroup == shareGroup && (!listsMazes || listsThis)) {
                kinds.PushBack(static_cast<double>(episode->row->kind));
                const std::wstring* name = QuestMgrSupport::FindScriptText(data.scriptTextId);
                names.PushBack(name ? *name : std::wstring());
                any = true;
            }
            // The first condition in state 4 is the last one looked at, whether or not it matched.
            // States 5, 4, 5 therefore consider the first two.
            if (quest->state == 4) break;
        }
    });
    if (any) InvokeRoot("AddQuestList", {static_cast<double>(listIndex), static_cast<double>(difficulty), kinds, names});
}

// The list can arrive before or after a portal is shown. It is stored and applied here, and
// ShowPortalMazes applies the stored copy again, so either order gives the marks.
void MazeEnterUI_cl::OnBoosterList(const std::map<std::uint16_t, std::uint16_t>& boosters) {
    m_DayBoosters = boosters;
    RefreshBoostInfo();
}

// Walks all twelve slots of the current portal and matches their maze ids against the stored map
// of maze id to booster id. Slots without a booster or without its script row are passed over, and
// with no portal shown nothing is sent.
void MazeEnterUI_cl::RefreshBoostInfo() {
    const TB_MAZE_PORTAL* portal = _PortalRow();
    if (!portal) return;
    for (int d = 0; d < 3; ++d)
        for (int slot = 0; slot < 4; ++slot) {
            const auto it = m_DayBoosters.find(PortalMaze(*portal, slot, d));
            if (it == m_DayBoosters.end()) continue;
            const TB_BOOSTER* booster = CTableManager::FindBooster(it->second);
            const TB_BOOSTER_SCRIPT* script = booster ? CTableManager::FindBoosterScript(booster->scriptId) : nullptr;
            if (!script) continue;
            InvokeRoot("SetEventBoostInfo", {slot, d, script->iconName + L".png", script->optionText});
        }
}

// ---- The district map

void MazeEnterUI_cl::BuildPortalList(int selectionKey, const CNpc* npc) {
    m_iSelectionKey = selectionKey;
    m_dwNpcId = npc ? npc->GetID() : 0;
    CDebugLog::ShowLog(1, "MazeEnterUI_cl::BuildPortalList>> map %d, NPC %u", selectionKey, m_dwNpcId);
    // Table keys are 16 bits wide, so the upper half is cut off here: 65541 looks up row 5. The
    // full value stays in m_iSelectionKey.
    const auto key = static_cast<std::uint16_t>(selectionKey & 0xFFFF);
    const TB_MAZE_SELECT* selection = FindMovieValue(kMovieKey) ? CTableManager::FindMazeSelect(key) : nullptr;
    Scaleform::GFx::Movie* movie = PanelMovie();
    if (!selection || !movie) return;
    m_bSelectionRow = true;
    m_wSelectionRowKey = key;
    InvokeRoot("SetDistrictMap", {selection->mapImage + L".png"});
    GValue portals;
    movie->CreateArray(&portals);
    const std::vector<VEventBox*>& boxes =
        VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VPortalBox::BOX_TYPE);
    const std::uint16_t ids[kPortalBoxes] = {selection->portals[0],  selection->portals[1],  selection->portals[2],  selection->portals[3],
                                             selection->portals[4],  selection->portals[5],  selection->portals[6], selection->portals[7],
                                             selection->portals[8], selection->portals[9], selection->portals[10], selection->portals[11],
                                             selection->portals[12], selection->portals[13], selection->portals[14]};
    for (std::uint16_t id : ids) {
        const TB_MAZE_PORTAL* portal = id ? CTableManager::FindMazePortal(id) : nullptr;
        if (!portal) continue;
        int point = 0, grade = 0;
        // The portal's progress comes from the first difficulty 0 maze that has a share record.
        // Without one, grade and points stay 0.
        for (int slot = 0; slot < 4; ++slot) {
            const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(PortalMaze(*portal, slot, 0));
            const SharePointMazeRecord* list =
                row ? CSharePointManager::GetInstance().FindMazeRecordAnyDistrict(row->mazeGroup) : nullptr;
            if (!list) continue;
            int maximum = 5;
            point = static_cast<int>(CSharePointManager::CalcProgressRate(list->key, grade, list->points, maximum));
            grade = std::min(grade, maximum);
            break;
        }
        // A portal with no matching event box in the scene stays enabled. If several boxes carry
        // the id, the last one in the list decides.
        bool enabled = true;
        for (VEventBox* box : boxes)
            if (auto* portalBox = dynamic_cast<VPortalBox*>(box); portalBox && portalBox->GetGUI() == id)
                enabled = portalBox->GetEffectType() == 0;
        GValue item;
        movie->CreateObject(&item);
        // Kind 1 is sent as type 0 and all other kinds as type 1.
        item.SetMember("nPortalType", GValue(portal->kind == 1 ? 0 : 1));
        item.SetMember("nPortalID", GValue(static_cast<int>(id)));
        item.SetMember("nPosX", GValue(portal->posX));
        item.SetMember("nPosY", GValue(portal->posY));
        item.SetMember("sPortalName", GValue(MazeText(portal->nameTextId)));
        // The table writes "0" for a portal without a banner, which becomes an empty path instead
        // of "0.png".
        item.SetMember("sBannerPath", GValue(portal->bannerName == L"0" ? std::wstring() : portal->bannerName + L".png"));
        item.SetMember("nShareGrade", GValue(grade));
        item.SetMember("nSharePoint", GValue(point));
        item.SetMember("bEnabled", GValue(enabled));
        portals.PushBack(item);
    }
    InvokeRoot("SetDistrictPortal", {portals});
    InvokeRoot("SelectSkipCutScene", {CGeneral::GetInstance().m_bSkipCutScene});
}

// The map is built and the mode set before OpenOrReserve, because the window may open at once
// through the callback or later through ProcessToggleReservation, and both rely on that state.
void MazeEnterUI_cl::OpenDistrictMap(const CNpc& npc) {
    if (m_bOpen) return;
    BuildPortalList(g_pWorldResourceHandler ? static_cast<int>(g_pWorldResourceHandler->GetCurrentWorldId()) : 0, &npc);
    SetOpenMode(kModeDistrict);
    // The NPC keeps the entrance as a part opened on it (closed when the
    // player walks away).
    if (CNpc* owner = CNpc::Find(npc.GetID())) owner->SetActiveHudComponent(kHudPosition);
    MazeEntranceRules::OpenOrReserve(*this, kHudPosition, [this] { SetOpenUI(true); });
}

// Opens what lies behind a portal chosen on the map: kinds 3, 4, 5 and 7 hand over to the raid
// entrance, and the other kinds show their maze list over the map.
void MazeEnterUI_cl::SelectPortal(std::uint16_t portalId) {
    const TB_MAZE_PORTAL* portal = CTableManager::FindMazePortal(portalId);
    if (!GetInGamePanel() || !portal) return;
    // Stays 0 when no enabled event box matches. The list is still shown, and 0 then serves as the
    // box id for the remembered difficulty and the requests.
    std::int32_t boxId = 0;
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VPortalBox::BOX_TYPE))
        if (auto* portalBox = dynamic_cast<VPortalBox*>(box);
            portalBox && portalBox->GetGUI() == portalId && portalBox->GetEffectType() == 0) {
            boxId = portalBox->GetID();
            break;
        }
    const int kind = portal->kind;
    if (kind == 3 || kind == 4 || kind == 5 || kind == 7) {
        int raidMode = 3;
        if (kind != 7) {
            const TB_DAILYMAZE_PORTAL* daily = CTableManager::FindDailyMazePortal(portalId);
            if (!daily) return;
            // Kinds 3 to 5 take the raid mode from the daily maze row, so a row of kind 5 gives
            // mode 2. Portal kind 7 needs no such row and keeps mode 3.
            raidMode = daily->kind - 3;
        }
        CasualRaidEnterUI_cl* raid = FindInGameDialog<CasualRaidEnterUI_cl>();
        if (!raid) return;
        // The NPC id has to be passed before CloseUI, which can reset it to 0. The raid window is
        // also opened first, so that the closing entrance can see it and leave the input lock in
        // place.
        raid->RefreshMazeInfo(raidMode, portalId, boxId,
                              m_iMode == kModeDistrict ? static_cast<std::int32_t>(m_dwNpcId) : 0);
        MazeEntranceRules::OpenOrReserve(*raid, CasualRaidEnterUI_cl::kHudPosition, [raid] { raid->SetOpenUI(true); });
        CloseUI();
        return;
    }
    ShowPortalMazes(portalId, boxId);
    const int remembered = RememberedDifficulty(boxId);
    m_iSelectedIndex = -1;
    // Only the list is switched on, since the window itself is already open. The flag set below
    // makes the next CloseUI return to the map.
    MazeOnOff(true, remembered);
    m_bPortalListShown = true;
}

// ---- Entering

std::uint16_t MazeEnterUI_cl::_MazeOf(int listIndex, int difficulty) const {
    const TB_MAZE_PORTAL* portal = _PortalRow();
    return portal ? PortalMaze(*portal, listIndex, difficulty) : 0;
}

// Turns a list position into a maze id and requests it. A negative index means nothing is
// selected.
void MazeEnterUI_cl::EnterMaze(int listIndex, int difficulty, bool skipCutScene) {
    if (listIndex < 0) return;
    // Saved before the checks, so the difficulty is remembered even if the entry is then refused.
    m_DifficultyMemory[m_iPortalBoxId] = difficulty;
    if (!MazeEntranceRules::CheckPartyLocation()) return;
    const std::uint16_t mazeId = _MazeOf(listIndex, difficulty);
    if (mazeId == 0) return;
    RequestMazeCreate(mazeId, skipCutScene);
}

// The common end of normal and hero entry. After the points check it either sends the request and
// closes, or starts a cut-scene whose end action sends it.
void MazeEnterUI_cl::RequestMazeCreate(std::uint16_t mazeId, bool skipCutScene,
                                       const std::vector<std::uint16_t>& options) {
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(mazeId);
    if (!row) return;
    // The requirement is met by an equal sum: 100 points pass for a required 100, 99 do not. On
    // refusal the window stays open, so another maze can be chosen.
    if (GetMyPlayer() && static_cast<int>(row->requiredPoints) > MazeEntranceRules::PointSum()) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            MessageBoxRequest request;
            request.m_sTitle = GetUITextW(kPointsTooLowTitle);
            request.m_sBody = GetUITextW(kPointsTooLowBody);
            request.m_iBoxId = -1;
            request.m_sButton[0] = GetUITextW(kButtonText);
            box->OpenMessageBox(std::move(request));
        }
        return;
    }
    if (m_iMode == kModePortal || (m_iMode == kModeDistrict && skipCutScene)) {
        // The request goes out before SetOpenUI(false), which resets the box id to 0.
        MazeSocket().send_eSUB_CMD_MAZE_CREATE_REQ(mazeId, static_cast<std::uint32_t>(m_iPortalBoxId), 0, options);
        SetOpenUI(false);
        return;
    }
    if (m_iMode != kModeDistrict) return;
    const TB_MAZE_SELECT* selection = _SelectionRow();
    // A cut-scene is played only when none is running and the row names one; "0" in the table
    // means there is none.
    const bool playable = selection && g_pCutSceneManager && !g_pCutSceneManager->IsPlay() && selection->cutScene != L"0";
    const auto boxId = static_cast<std::uint32_t>(m_iPortalBoxId);
    if (!playable) {
        // Without a cut-scene to play first the entry goes at once.
        MazeSocket().send_eSUB_CMD_MAZE_CREATE_REQ(mazeId, boxId, 0, {});
        SetOpenUI(false);
        return;
    }
    // Maze and box id are captured by value because the window closes, and clears its members,
    // before the scene ends. The action is registered before Start so that it is in place when
    // playback begins.
    g_pCutSceneManager->SetEndAction(
        [mazeId, boxId] { MazeSocket().send_eSUB_CMD_MAZE_CREATE_REQ(mazeId, boxId, 0, {}); });
    std::string name;
    // The cut-scene manager takes a narrow string. ASCII characters are copied and anything else
    // becomes '?', so scene names in the table need to be ASCII.
    for (wchar_t c : selection->cutScene) name += static_cast<char>(c < 0x80 ? c : '?');
    g_pCutSceneManager->Start(name.c_str());
    SetOpenUI(false);
}

ScaleformListenerResult_t* MazeEnterUI_cl::onClickEnterBtn(VOnExternalInterfaceCall* call) {
    // The third argument, the skip choice, is optional, so two or three arguments are accepted.
    if (!call || call->m_iArgCount < 2 || call->m_iArgCount > 3) return nullptr;
    if (IsPartySearchOpen() || m_bBusy || CForceMgr::GetInstance().CheckForceAvailable(true)) return nullptr;
    bool skip = true;
    if (m_iMode == kModeDistrict && call->m_iArgCount == 3) {
        skip = UIArgBool(call, 2);
        // Stores the player's own choice. The override for parties and forces comes afterwards, so
        // playing in a group does not change the saved setting.
        CGeneral::GetInstance().SetSkipCutScene(skip);
    }
    // Members of a party or force enter without the cut-scene, whatever the box says.
    if (CParty::GetInstance().IsParty() || CForceMgr::GetInstance().IsInForce()) skip = true;
    EnterMaze(UIArgInt(call, 0), UIArgInt(call, 1), skip);
    return nullptr;
}

ScaleformListenerResult_t* MazeEnterUI_cl::onClickAutoMatchingBtn(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 2 || call->m_iArgCount > 3) return nullptr;
    _AutoMatching(call);
    return nullptr;
}

// Starts party matching for the chosen maze. A party member or a search already running gets a
// message box instead, and so does a player short of points.
void MazeEnterUI_cl::_AutoMatching(VOnExternalInterfaceCall* call) {
    if (CParty::GetInstance().IsParty()) {
        ShowMazeBox(kInPartyBox);
        return;
    }
    PartyAutoSearchDialog_cl* search = FindInGameDialog<PartyAutoSearchDialog_cl>();
    if (search && search->IsRunning()) {
        ShowMazeBox(kMatchingRunsBox);
        return;
    }
    // The skip choice is saved before the maze is checked, so it is kept even when matching is
    // refused below.
    if (m_iMode == kModeDistrict && call->m_iArgCount == 3) CGeneral::GetInstance().SetSkipCutScene(UIArgBool(call, 2));
    const std::uint16_t mazeId = _MazeOf(UIArgInt(call, 0), UIArgInt(call, 1));
    const TB_MAZE_INFO* row = mazeId ? CTableManager::FindMazeInfo(mazeId) : nullptr;
    if (!row || !GetMyPlayer()) return;
    if (static_cast<int>(row->requiredPoints) > MazeEntranceRules::PointSum()) {
        ShowMazeBox(kMatchingPointsBox);
        return;
    }
    // Blocks the Enter button and the steering keys until SetOpenUI next changes the window's
    // state.
    m_bBusy = true;
    MazeSocket().send_eSUB_CMD_PARTY_MATCHING_ENTER(mazeId, static_cast<std::uint32_t>(m_iPortalBoxId));
    // The request has already been sent, so the search dialog is only prepared to display it;
    // matching does not depend on the dialog being there.
    if (search) {
        search->SetMazeName(row);
        search->ClearList();
        search->SetTime(0.0f, false);
        search->SetReopenPending(true);
    }
}

// True closes the whole window; false hides the maze list and leaves the district map open.
ScaleformListenerResult_t* MazeEnterUI_cl::onClickCancelBtn(VOnExternalInterfaceCall* call) {
    if (UIArgBool(call, 0)) {
        SetOpenUI(false);
    } else {
        MazeOnOff(false, 0);
        m_bPortalListShown = false;
    }
    return nullptr;
}

// Remembers the row for EnterSelected. SetOpenUI and SelectPortal reset it to -1, so a row picked
// in one portal is not carried over to the next.
ScaleformListenerResult_t* MazeEnterUI_cl::onClickMazeList(VOnExternalInterfaceCall* call) {
    m_iSelectedIndex = UIArgInt(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* MazeEnterUI_cl::onChangeMazeDifficulty(VOnExternalInterfaceCall* call) {
    m_iSelectedDifficulty = UIArgInt(call, 0);
    // Saved on every tab change, so the difficulty returns for this box even if the player leaves
    // without entering.
    m_DifficultyMemory[m_iPortalBoxId] = m_iSelectedDifficulty;
    RefreshBoostInfo();
    return nullptr;
}

ScaleformListenerResult_t* MazeEnterUI_cl::onOverProgressRewardItem(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    ToolTip_cl* tip = InGameWindows::Dialog<ToolTip_cl>();
    // Item id 0 means the current step has no reward item, and any tooltip already shown is left
    // alone.
    if (id == 0 || !tip) return nullptr;
    tip->RemoveTooltip(false);
    if (const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(id))) tip->ShowItemTooltipByData(*item);
    return nullptr;
}

ScaleformListenerResult_t* MazeEnterUI_cl::onOutProgressRewardItem(VOnExternalInterfaceCall*) {
    _RemoveTooltip();
    return nullptr;
}

ScaleformListenerResult_t* MazeEnterUI_cl::onSelectPortal(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // The range is checked before narrowing, since 65537 would otherwise wrap to portal 1.
    if (id > 0 && id <= 0xFFFF) SelectPortal(static_cast<std::uint16_t>(id));
    return nullptr;
}

// Enters the selected row without the district cut-scene. The result says whether the input was
// taken, so it is true even when no row is selected.
bool MazeEnterUI_cl::EnterSelected() {
    if (!m_bOpen || IsPartySearchOpen()) return false;
    if (m_iSelectedIndex >= 0 && m_iSelectedDifficulty >= 0) EnterMaze(m_iSelectedIndex, m_iSelectedDifficulty, true);
    return true;
}

// ---- Hero mode

void MazeEnterUI_cl::ShowHeroMode(std::uint16_t heroMazeId) {
    bool shown = false, pointsReached = false;
    std::wstring name, levelText, description, shareText;
    int required = 0;
    const TB_MAZE_INFO* row = heroMazeId ? CTableManager::FindMazeInfo(heroMazeId) : nullptr;
    if (row && static_cast<int>(row->requiredLevel) <= kMaxHeroLevel) {
        shown = true;
        name = MazeText(row->nameTextId);
        required = static_cast<int>(row->requiredPoints);
        pointsReached = required <= MazeEntranceRules::PointSum();
        levelText = FormatTextW(GetUITextW(kHeroLevelText), {std::to_wstring(static_cast<int>(row->requiredLevel)).c_str()});
        description = MazeText(row->descriptionTextId);
        const bool cafe = CGeneral::GetInstance().m_bPCRoom;
        int current = 0;
        // The entries used are found by the maze's entry count group; without such a group the
        // count is 0.
        for (const auto& [id, group] : CSharePointManager::GetInstance().GetEnterLimitGroups())
            if (id == row->entryCountGroup) current = group.count + (cafe ? group.extraCount : 0);
        // In a café the extra entries are added to both sides. A count of 1 with 1 extra, against
        // a limit of 3 with 1 extra, reads "2/4"; elsewhere it reads "1/3".
        const int maximum = static_cast<int>(row->entryLimit) + (cafe ? static_cast<int>(row->netCafeExtraEntries) : 0);
        const std::wstring title = row->limitLabelKind != 0 ? GetUITextW(kHeroShareTitleText) : std::wstring();
        shareText = title + L" " + std::to_wstring(current) + L"/" + std::to_wstring(maximum);
    }
    // Called for hidden hero mazes too, so the option list is replaced on every portal change.
    ShowChallengeOptions(heroMazeId);
    std::wstring rewardName;
    if (const TB_APPLYCHALLENGE* challenge = heroMazeId ? CTableManager::FindApplyChallenge(heroMazeId) : nullptr) {
        const TB_ITEM* item = CTableManager::FindItem(challenge->itemId);
        // The reward name stays empty if the challenge row, the item or its script is missing.
        if (const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr)
            rewardName = script->markedText;
    }
    InvokeRoot("SetHeroModeRewardInfo", {rewardName, 1, rewardName});
    // The row pointer is not null here, because shown is set only after the row was found.
    if (shown) {
        std::string sound;
        for (wchar_t c : row->soundName) sound += static_cast<char>(c < 0x80 ? c : '?');
        CUISoundManager::PlaySound(sound.c_str(), kSoundCategory);
    }
    InvokeRoot("SetHeroModeInfo", {shown, shown, name, required, pointsReached, levelText, description, shareText});
}

// Rebuilds the option ids for a hero maze. Zero entries in the table are unused and dropped, so
// ids {5, 0, 9, 0, 0, 0} are stored as {5, 9}.
void MazeEnterUI_cl::ShowChallengeOptions(std::uint16_t heroMazeId) {
    m_ChallengeOptions.clear();
    if (const TB_APPLYCHALLENGE* row = heroMazeId ? CTableManager::FindApplyChallenge(heroMazeId) : nullptr)
        for (std::uint16_t id : {row->shareGroups[0], row->shareGroups[1], row->shareGroups[2], row->shareGroups[3], row->shareGroups[4], row->shareGroups[5]})
            if (id != 0) m_ChallengeOptions.push_back(id);
    std::vector<GValue> names;
    for (std::uint16_t id : m_ChallengeOptions)
        if (const TB_CHALLENGEOPTION* option = CTableManager::FindChallengeOption(id))
            names.emplace_back(MazeText(option->nameTextId));
    // The movie function is not called for an empty list.
    if (!names.empty()) InvokeList(*this, "SetHeroModeChallengeOption", names);
}

ScaleformListenerResult_t* MazeEnterUI_cl::onOverHeroModeChallengeOption(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    ToolTip_cl* tip = InGameWindows::Dialog<ToolTip_cl>();
    // The negative test comes first, because casting -1 to size_t would give a huge value and the
    // check would rest on wrap-around.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ChallengeOptions.size() || !tip) return nullptr;
    const TB_CHALLENGEOPTION* option = CTableManager::FindChallengeOption(m_ChallengeOptions[index]);
    if (!option) return nullptr;
    tip->ShowTextTooltip(MazeText(option->nameTextId), MazeText(option->descriptionTextId));
    return nullptr;
}

ScaleformListenerResult_t* MazeEnterUI_cl::onOutHeroModeChallengeOption(VOnExternalInterfaceCall*) {
    _RemoveTooltip();
    return nullptr;
}

// Collects the ticked challenge options and requests the hero maze of the current portal. An
// argument that is not an array, or more entries than kMaxChallengeOptions, is ignored.
ScaleformListenerResult_t* MazeEnterUI_cl::onEnterHeroMode(VOnExternalInterfaceCall* call) {
    const GValue& flags = call->m_pArgs[0].GetGFxValue();
    if (!flags.IsArray()) return nullptr;
    const std::uint32_t count = flags.GetArraySize();
    if (m_ChallengeOptions.size() > kMaxChallengeOptions || count > kMaxChallengeOptions) return nullptr;
    std::vector<std::uint16_t> chosen;
    // Flags and options are paired by position and the shorter list ends the loop. Options {5, 8,
    // 9} with flags {true, false, true} choose {5, 9}; an element that is not a boolean counts as
    // unticked.
    for (std::uint32_t i = 0; i < count && i < m_ChallengeOptions.size(); ++i) {
        GValue element;
        if (flags.GetElement(i, &element) && element.IsBool() && element.GetBool()) chosen.push_back(m_ChallengeOptions[i]);
    }
    const TB_MAZE_PORTAL* portal = _PortalRow();
    const std::uint16_t hero = portal ? portal->heroMazeId : 0;
    // With no portal shown, or a portal without a hero maze, the id is 0 and nothing is requested.
    if (hero > 0) RequestMazeCreate(hero, false, chosen);
    return nullptr;
}
