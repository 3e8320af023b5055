/*
 * Runs the client side of a room match: EnterRoom stores both sides and opens the two windows, the
 * message handlers then move the round state and the windows along, and LeaveRoom closes the
 * windows and clears the room. m_bActive is set only once the panel, both dialogs and the role row
 * have been found, and most handlers return at once without it. A ban travels from the opponent's
 * layout through SetExcludeChoice and SendExcludeChoice, and comes back for both sides with room
 * state 2. A win pose that cannot start yet is left to the frame callback.
 */
#include "Manager/CBattleRoomManager.h"

#include <algorithm>

#include "Combat/CMySkillList.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Maze/PvpResultDialog.h"
#include "UI/Dialog/Maze/PvpScoreDialog.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace {

// The team value of a member record: the second of its last three values.
std::uint32_t RoomTeamOf(const STPvpMatchEntry& record) { return record.matchValueI; }

// The excluded skill ids of a character in one keyed list (empty when absent).
std::set<std::uint32_t> RoomExcludedOf(const std::map<std::uint32_t, STIdValueList>& lists, std::uint32_t id) {
    // Building a set drops repeated ids and sorts the rest. An absent character gives the same
    // empty set as one with no exclusions, so callers need no separate test.
    auto found = lists.find(id);
    if (found == lists.end()) return {};
    return std::set<std::uint32_t>(found->second.values.begin(), found->second.values.end());
}

}  // namespace

// The room is cleared before the callback is registered, so the first frame update finds no
// pending pose. Reset leaves m_bRegistered alone, which is how the destructor still knows to
// deregister after many rooms.
CBattleRoomManager::CBattleRoomManager() {
    Reset();
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
    m_bRegistered = true;
}

CBattleRoomManager::~CBattleRoomManager() {
    if (m_bRegistered) Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
}

void CBattleRoomManager::OnHandleCallback(IVisCallbackDataObject_cl*) {
    // Without a current scene the pending flag is kept, so the pose is tried again once a scene is
    // there.
    if (!SceneManager::GetInstance().GetCurrentScene()) return;
    if (m_bWinPosePending) _TryWinPose();
}

// Called at once by OnGameResult and afterwards from the frame callback. A missing player leaves
// the request pending; only an answer of 1 ends it.
void CBattleRoomManager::_TryWinPose() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // 0: the player is being put on its feet first; the pose follows on a
    // later frame.
    if (me->StartVictoryPose() == 1) m_bWinPosePending = false;
}

// Clears the data of the room but closes no window. LeaveRoom therefore closes the windows first
// and calls this last, because its own test needs m_bActive.
void CBattleRoomManager::Reset() {
    m_wRoleId = 0;
    m_bActive = false;
    m_nMyTeam = 0;
    for (TeamBlock& team : m_Team) team = TeamBlock{};
    m_ExcludeChoice.clear();
    m_nRoundState = 0;
    m_bFinalRound = false;
    m_bWinPosePending = false;
}

void CBattleRoomManager::EnterRoom(std::uint16_t roleId, const std::map<std::uint32_t, STPvpMatchEntry>& members) {
    Reset();
    InGamePanel_cl* panel = GetInGamePanel();
    PvpScoreDialog* score = InGameWindows::Dialog<PvpScoreDialog>(CBattleRoomManager::kScoreWindow);
    PvpResultDialog* result = InGameWindows::Dialog<PvpResultDialog>(CBattleRoomManager::kResultWindow);
    // If one of the three is missing, the manager stays as Reset left it: inactive, so later room
    // messages change no window.
    if (!panel || !score || !result) return;
    // Toggle flips a window, so it may be called only while the window is closed. Both windows are
    // opened ahead of need with their movies hidden; the result movie appears at round start or
    // with a result.
    if (!score->IsOpen()) panel->Toggle(kScoreWindow, nullptr);
    score->SetMovieVisible(false);
    if (!result->IsOpen()) panel->Toggle(kResultWindow, nullptr);
    result->SetMovieVisible(false);
    const TB_PVP_ROLE* role = CTableManager::FindPvPRole(roleId);
    if (!role) {
        CDebugLog::ShowLog(2, "EnterRoom>> no tb_PvP_Role row %u", static_cast<unsigned>(roleId));
        return;
    }
    m_wRoleId = roleId;
    m_bActive = true;
    const std::uint32_t own = (g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u);
    for (const auto& [id, record] : members) {
        const std::uint32_t team = RoomTeamOf(record);
        // Teams count from 1 and blocks from 0, so team 2 is stored in m_Team[1]. Another team
        // value would index outside the two blocks. If two members name the same team, the one
        // with the higher id is stored last and stays.
        if (team != 1 && team != 2) continue;
        if (id == own) m_nMyTeam = static_cast<int>(team);
        TeamBlock& block = m_Team[team - 1];
        block.record = record;
        block.nPhotoFrame = CPhotoManager::GetPhotoFrameIndex(record.matchByteA, record.matchByteC,
                                                              static_cast<int>(record.matchValueC));
        block.strPhotoPath = CPhotoManager::GetPhotoImagePath(static_cast<int>(record.matchValueC), 8);
    }
}

void CBattleRoomManager::LeaveRoom() {
    if (m_bActive) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (panel) {
            if (PvpScoreDialog* score = InGameWindows::Dialog<PvpScoreDialog>(CBattleRoomManager::kScoreWindow); score && score->IsOpen()) panel->Toggle(kScoreWindow, nullptr);
            if (PvpResultDialog* result = InGameWindows::Dialog<PvpResultDialog>(CBattleRoomManager::kResultWindow); result && result->IsOpen())
                panel->Toggle(kResultWindow, nullptr);
            // State 2 locks the cursor mode and state 3 unlocks it. A player who leaves between
            // the two would otherwise keep the lock after the room is gone.
            panel->SetCursorModeLock(false);
        }
    }
    Reset();
}

void CBattleRoomManager::ShowRoomInfo() {
    if (!m_bActive) return;
    const TB_PVP_ROLE* role = CTableManager::FindPvPRole(m_wRoleId);
    PvpScoreDialog* score = InGameWindows::Dialog<PvpScoreDialog>(CBattleRoomManager::kScoreWindow);
    if (!role || !score) return;
    // The names are passed in team order, not with the local player first; m_nMyTeam tells the
    // window which side is the local one.
    score->Setup(role->maxWins, m_Team[0].record.matchName, m_Team[1].record.matchName, role->roundSeconds, role->banSeconds, role->banCount,
                 m_nMyTeam);
}

void CBattleRoomManager::SetOpponentSkillLayout(const STBattleRoomEntry& record) {
    if (!m_bActive) return;
    // The message can describe either player. The local player's own layout is ignored, since only
    // the opponent's is kept and offered for banning.
    if (record.value == (g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u)) return;
    TeamBlock& opponent = _Opponent();
    opponent.SkillLayout.clear();
    // The table starts at zero, so a group without an entry gives three zeros and the layout keeps
    // its fixed length. A slot key of 8 falls in group 8 % 6 = 2, and its values end up at layout
    // indices 6, 7 and 8. A later entry of the same group replaces an earlier one.
    std::uint32_t table[kLayoutGroups][3] = {};
    for (const STSkillQuickSlotEntry& entry : record.quickSlots) {
        const int group = entry.slotKey % kLayoutGroups;
        for (int v = 0; v < 3; ++v) table[group][v] = entry.values[v];
    }
    for (const auto& group : table) opponent.SkillLayout.insert(opponent.SkillLayout.end(), group, group + 3);
    const TB_PVP_ROLE* role = CTableManager::FindPvPRole(m_wRoleId);
    if (PvpScoreDialog* score = InGameWindows::Dialog<PvpScoreDialog>(CBattleRoomManager::kScoreWindow))
        score->SetSkillBanPopup(opponent.nPhotoFrame, opponent.record.matchName, role ? role->banCount : 0,
                                opponent.SkillLayout);
}

void CBattleRoomManager::OnRoomState(const STBattleRoomInfo& record) {
    if (!m_bActive) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) {
        auto* menu = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(kSystemMenuWindow));
        // Tested first because Toggle would open a menu that is closed.
        if (menu && menu->IsOpen()) panel->Toggle(kSystemMenuWindow, nullptr);
    }
    m_nRoundState = record.bytes[1];
    PvpScoreDialog* score = InGameWindows::Dialog<PvpScoreDialog>(CBattleRoomManager::kScoreWindow);
    PvpResultDialog* result = InGameWindows::Dialog<PvpResultDialog>(CBattleRoomManager::kResultWindow);
    const TB_PVP_ROLE* role = CTableManager::FindPvPRole(m_wRoleId);
    switch (m_nRoundState) {
    case 1:
        if (score) score->StartBanSelection();
        break;
    case 2: {
        // groupA is read for team 1 and groupB for team 2, each looked up by that side's
        // matchValueB.
        m_Team[0].Excluded = RoomExcludedOf(record.groupA, m_Team[0].record.matchValueB);
        m_Team[1].Excluded = RoomExcludedOf(record.groupB, m_Team[1].record.matchValueB);
        if (m_nMyTeam == 1 || m_nMyTeam == 2) {
            const std::set<std::uint32_t>& own = m_Team[m_nMyTeam - 1].Excluded;
            // Only the local side's exclusions are taken off the quick slots. OnGameResult puts
            // the saved slots back.
            CMySkillList::GetInstance().RemoveSkillsFromQuickSlots(std::vector<std::int32_t>(own.begin(), own.end()));
        }
        if (score) score->ShowBanResult(m_Team[0].Excluded, m_Team[1].Excluded);
        if (result) result->SetMovieVisible(false);
        if (score && role) score->SetRemainTimeStart(role->roundSeconds);
        if (panel) {
            if (role) panel->SetBattleRoomEnterCountDown(role->enterCountDown);
            panel->SetCursorModeLock(true);
        }
        break;
    }
    case 3:
        if (CMyPlayer* me = GetMyPlayer()) me->OnBattleStart();
        if (panel) {
            panel->SetCursorModeLock(false);
            if (panel->IsUIMode()) panel->SetCursorMode(false);
        }
        if (result) {
            result->SetMovieVisible(true);
            result->SetRoundStart();
        }
        if (score) score->StartRound();
        CUISoundManager::PlayPvpSound("BR/BattleStart", 4);
        break;
    case 4:
        // This state touches no window; the flag is handed to the result window by the next result
        // call.
        m_bFinalRound = true;
        break;
    case 8:
        if (score) score->SetRoundScore(record.moreBytes[4], record.moreBytes[5]);
        break;
    default:
        break;
    }
}

void CBattleRoomManager::OnRoundResult(std::uint8_t value) {
    if (!m_bActive) return;
    if (PvpResultDialog* result = InGameWindows::Dialog<PvpResultDialog>(CBattleRoomManager::kResultWindow)) {
        result->SetMovieVisible(true);
        result->SetRoundResult(m_bFinalRound, value != 0);
    }
    m_bFinalRound = false;
}

void CBattleRoomManager::OnGameResult(const STBattleRoomResult& record) {
    // Done before the active test, so quick slots emptied in state 2 come back even when the room
    // has already been left.
    CMySkillList::GetInstance().RestoreSavedQuickSlots();
    if (!m_bActive) return;
    if (PvpResultDialog* result = InGameWindows::Dialog<PvpResultDialog>(CBattleRoomManager::kResultWindow)) {
        result->SetMovieVisible(true);
        result->SetGameResult(m_bFinalRound, record.bytes[0] != 0, static_cast<int>(record.values[1]), record.bytes[1],
                              static_cast<int>(record.values[0]));
    }
    if (CMyPlayer* me = GetMyPlayer()) me->SetBattleRoomResult(record.values[2], record.bytes[1]);
    // A won game plays the win presentation (the pose and its camera), at
    // once or, while the player first has to stand, on the next frames.
    if (record.bytes[0] == 1) {
        // Set before the attempt, so a player who is absent or still getting up leaves the request
        // for the frame callback. _TryWinPose clears it once the pose starts.
        m_bWinPosePending = true;
        _TryWinPose();
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && !panel->IsUIMode()) panel->SetCursorMode(false);
}

// Choosing an id twice or dropping one that was not chosen changes nothing. The number of bans is
// not limited here.
void CBattleRoomManager::SetExcludeChoice(std::uint32_t skillId, bool on) {
    if (on) m_ExcludeChoice.insert(skillId);
    else m_ExcludeChoice.erase(skillId);
}

// An empty choice is sent too, with no ids, and the choice is kept afterwards until Reset.
void CBattleRoomManager::SendExcludeChoice() {
    STPvpSkillExcludeRequest request;
    request.value = _Opponent().record.matchValueB;
    request.skillIds.assign(m_ExcludeChoice.begin(), m_ExcludeChoice.end());
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MODE_MAZE_PVP_SKILL_EXCLUDE(request);
}

std::uint32_t CBattleRoomManager::GetOpponentSkill(int index) const {
    const TeamBlock& opponent = _Opponent();
    // Before a layout has arrived the vector is empty, so each index counts as outside and gives
    // 0.
    if (index < 0 || index >= static_cast<int>(opponent.SkillLayout.size())) return 0;
    return opponent.SkillLayout[static_cast<std::size_t>(index)];
}
