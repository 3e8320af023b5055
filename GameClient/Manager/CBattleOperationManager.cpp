/*
 * Runs the client's side of a team battle in a maze, turning incoming records into stored state
 * and HUD updates. Setup begins a battle from an empty state, score records then refresh the
 * timer, the board and the point notices, and a death of the local player fixes the respawn wait.
 * The result record stores the ranking and raises a message box, while the result window itself is
 * opened later by the per-frame callback; m_nResultState links the two. HUD pieces are looked up
 * on every call, and a missing one is skipped while the stored state still advances.
 */
#include "Manager/CBattleOperationManager.h"

#include <string>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaHud_cl.h"
#include "UI/Dialog/Maze/BattleArenaResultDialog_cl.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

// A null panel yields a null piece, so callers need to test only the piece, and a piece that was
// found proves the panel exists.
template <class T>
T* OperationPiece(InGamePanel_cl* panel, int index) {
    return panel ? panel->GetDialogAs<T>(index) : nullptr;
}

// The shown name: the local player's own as it is, any other masked.
std::wstring OperationShownName(std::uint32_t id, const std::wstring& name) {
    // Without an object manager the own id is 0, and then every name is masked, including the
    // local player's.
    const std::uint32_t own = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u;
    if (own != 0 && id == own) return name;
    return MaskNameW(name.c_str(), false);
}

// The scene has to be both the current one and activated, so a play scene that is not yet
// activated does not count.
bool OperationPlaySceneActive() {
    const SceneManager& scenes = SceneManager::GetInstance();
    const SceneInterface* current = scenes.GetCurrentScene();
    return current && current->IsActivated() && scenes.IsCurrentScene("PlayScene");
}

// Returns 0 while the server clock is not valid; GetRemainingRespawnWait treats a death time of 0
// as no recorded death.
std::int64_t OperationServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

}  // namespace

CBattleOperationManager::CBattleOperationManager() {
    // The engine keeps a pointer to this object from here on, so the destructor has to take it
    // back before the object is gone.
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
    m_bRegistered = true;
}

CBattleOperationManager::~CBattleOperationManager() {
    if (m_bRegistered) Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
}

InGamePanel_cl* CBattleOperationManager::_Panel() { return GetInGamePanel(); }

void CBattleOperationManager::Reset() {
    // Clearing this flag lets the first score record of the next battle start the timer and lay
    // out the board again.
    m_bHudStarted = false;
    m_nScore1 = 0;
    m_nScore2 = 0;
    m_nResultState = 0;
    m_nMazeId = 0;
    m_ScoreEntries.clear();
    m_ResultEntries.clear();
    m_DeathCounts.clear();
    m_nRespawnWait = 0;
    m_DeathTime = 0;
}

void CBattleOperationManager::Setup(int mazeId) {
    // Reset comes first because it sets the maze id to 0; the early returns below then leave no
    // maze set when there is no local player.
    Reset();
    InGamePanel_cl* panel = _Panel();
    if (auto* board = OperationPiece<BattleArenaScoreBoard_cl>(panel, BattleArenaScoreBoard_cl::kWindowIndex)) {
        board->SetExtend(true, 0);
        CMyPlayer* me = GetMyPlayer();
        if (!me) return;
        board->UpdateScore(0, 0, me->GetClass(), me->GetCharInfo().base.classVariant, std::wstring(), 0, false);
        // The other rows get placeholder values with empty names until OnScoreUpdate overwrites
        // them by list position.
        for (int row = 1; row < kBoardRows; ++row) board->UpdateScore(row, 0, 1, 0, std::wstring(), 0, false);
    } else if (!GetMyPlayer()) {
        return;
    }
    m_nMazeId = mazeId;
}

void CBattleOperationManager::HideHud() {
    InGamePanel_cl* panel = _Panel();
    if (auto* board = OperationPiece<BattleArenaScoreBoard_cl>(panel, BattleArenaScoreBoard_cl::kWindowIndex))
        board->SetVisible(false);
    if (auto* alarm = OperationPiece<BattleArenaKillAlarm_cl>(panel, BattleArenaKillAlarm_cl::kWindowIndex))
        alarm->SetVisible(false);
    if (auto* timer = OperationPiece<CasualRaidTimerUI_cl>(panel, CasualRaidTimerUI_cl::kWindowIndex))
        timer->SetVisible(false);
}

void CBattleOperationManager::OnScoreUpdate(const STBattleOperationInfo& record) {
    m_nScore1 = static_cast<std::int32_t>(record.values[2]);
    m_nScore2 = static_cast<std::int32_t>(record.values[3]);
    // Both values are widened to 64 bits before the subtraction, so an end before the current time
    // gives a negative number instead of wrapping. For example, 160 - 100 leaves 60 seconds,
    // passed on as 60000 ms.
    const std::int64_t remaining =
        static_cast<std::int64_t>(record.values[5]) - static_cast<std::int64_t>(record.values[4]);
    const int remainingMs = static_cast<int>(remaining * 1000);
    InGamePanel_cl* panel = _Panel();
    auto* timer = OperationPiece<CasualRaidTimerUI_cl>(panel, CasualRaidTimerUI_cl::kWindowIndex);
    auto* board = OperationPiece<BattleArenaScoreBoard_cl>(panel, BattleArenaScoreBoard_cl::kWindowIndex);
    const int count = static_cast<int>(record.entries.size());
    // The start needs both pieces. If either is missing the flag stays clear, and the next score
    // record tries again.
    if (!m_bHudStarted && timer && board) {
        m_bHudStarted = true;
        timer->StartScoreTimer(remainingMs, true);
        board->SetExtend(true, count);
        auto* matching = OperationPiece<QuillmarchDialogBase_cl>(panel, kAutoMatchingWindow);
        // Toggle flips the window, so it is called only after the open test; otherwise it would
        // open a closed one.
        if (matching && matching->IsOpen()) panel->Toggle(kAutoMatchingWindow, nullptr);
    }
    if (timer) {
        timer->UpdateTimer(remainingMs);
        timer->SetScore(m_nScore1, m_nScore2);
    }
    std::vector<std::wstring> notices;
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    for (int i = 0; i < count; ++i) {
        const ScoreEntry& entry = record.entries[static_cast<std::size_t>(i)];
        const std::uint32_t id = entry.characterId;
        const std::wstring name = OperationShownName(id, entry.name);
        const std::uint32_t points = entry.points;
        // Points are compared by position in the list, not by character.
        if (i < static_cast<int>(m_ScoreEntries.size()) &&
            m_ScoreEntries[static_cast<std::size_t>(i)].points < points) {
            const std::wstring digits = std::to_wstring(points);
            notices.push_back(FormatUITextW(kPointNoticeText, {name.c_str(), digits.c_str()}));
        }
        if (CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(id) : nullptr)
            player->SetHeadUpDisplayValues(1, static_cast<int>(entry.team));
        if (board) {
            // The maze members come from the arena manager's match data. A character not listed
            // there is still drawn, with 0 for both member bytes.
            const STMatchMemberInfo* member = arena.FindMazeMember(id);
            const int state = entry.value16;
            board->UpdateScore(i, state, member ? member->bytes[0] : 0, member && state == 1 ? member->bytes[2] : 0,
                               name, static_cast<int>(points), entry.valueByte != 0);
        }
    }
    if (!notices.empty() && panel) panel->SetNotics(std::wstring(), notices);
    // Replaced only after the loop, since the loop compares the new points with the previous
    // record's.
    m_ScoreEntries = record.entries;
}

// The team and death count are stored only when the character is in the last score list and also
// exists as a player object; otherwise the update leaves no trace.
void CBattleOperationManager::OnMemberUpdate(std::uint32_t characterId, std::uint32_t team,
                                             std::uint32_t deathCount) {
    for (ScoreEntry& entry : m_ScoreEntries) {
        if (entry.characterId != characterId) continue;
        CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(characterId) : nullptr;
        if (!player) continue;
        entry.team = team;
        player->SetHeadUpDisplayValues(1, static_cast<int>(team));
        SetDeathCount(characterId, static_cast<std::int32_t>(deathCount));
        return;
    }
}

// The local respawn wait is worked out before the player lookups, so it is set even when the
// killer cannot be found and no alarm is shown.
void CBattleOperationManager::OnCharacterKilled(std::uint32_t dead, std::uint32_t killer) {
    const std::uint32_t own = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u;
    if (own != 0 && dead == own) {
        m_DeathTime = OperationServerNow();
        // Cleared first so that a maze without a table row leaves no wait from an earlier death.
        m_nRespawnWait = 0;
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(m_nMazeId))) {
            // Each death counted so far adds 5 seconds to the maze's base. With a base of 10 and 2
            // deaths the sum is 20 and 21 is stored; with 5 deaths the sum is 35 and 30 is stored.
            const std::int64_t wait =
                static_cast<int>(row->respawnWaitSeconds) + std::int64_t{kDeathWaitStep} * GetDeathCount(dead);
            m_nRespawnWait = wait > kLongestRespawnWait ? kLongestRespawnWait : static_cast<std::int32_t>(wait + 1);
        }
    }
    CPlayer* deadPlayer = g_pObjectMng ? g_pObjectMng->GetPlayer(dead) : nullptr;
    CPlayer* killerPlayer = g_pObjectMng ? g_pObjectMng->GetPlayer(killer) : nullptr;
    if (!deadPlayer || !killerPlayer) return;
    auto* alarm = OperationPiece<BattleArenaKillAlarm_cl>(_Panel(), BattleArenaKillAlarm_cl::kWindowIndex);
    if (!alarm) return;
    alarm->SetVisible(true);
    alarm->AddKillAlarm(OperationShownName(killer, killerPlayer->GetNameW()), killerPlayer->GetClass(),
                        OperationShownName(dead, deadPlayer->GetNameW()), deadPlayer->GetClass());
}

// The entries must be stored before GetMyResultEntry searches them. The returns further down only
// skip the reward's chat line; the result state and the box are already set by then.
void CBattleOperationManager::OnResult(const STBattleOperationRankList& record) {
    m_nResult = record.trailer;
    m_ResultEntries.clear();
    m_ResultEntries = record.ranks;
    InGamePanel_cl* panel = _Panel();
    if (auto* timer = OperationPiece<CasualRaidTimerUI_cl>(panel, CasualRaidTimerUI_cl::kWindowIndex))
        timer->RemoveScoreTimer();
    // Arms OnHandleCallback, which waits for the box raised next to close before it opens the
    // result window.
    m_nResultState = 1;
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBoxEx(kResultBox, nullptr, nullptr, nullptr, 0, 0.0f, false);
    const ResultEntry* mine = GetMyResultEntry();
    if (!mine) return;
    const std::uint32_t count = mine->rewardCount;
    if (count < 1) return;
    const TB_ITEM* item = CTableManager::FindItem(mine->rewardItem);
    if (!item || item->scriptId == 0) return;
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId);
    if (!script) return;
    std::wstring text = script->markedText;
    // A single item is announced by name alone; a count of 3 gives the name followed by "x 3".
    if (count >= 2) {
        const std::wstring digits = std::to_wstring(count);
        text = FormatTextW(L"{0} x {1}", {text.c_str(), digits.c_str()});
    }
    if (auto* chat = OperationPiece<ChattingDialog_cl>(panel, kChatWindow))
        chat->ReceiveSystemMessage(8, 10, text, std::wstring(), 0);
}

// Uses find rather than the index operator, so asking about an unknown id returns 0 without adding
// an entry.
std::int32_t CBattleOperationManager::GetDeathCount(std::uint32_t id) const {
    auto found = m_DeathCounts.find(id);
    return found == m_DeathCounts.end() ? 0 : found->second;
}

const CBattleOperationManager::ResultEntry* CBattleOperationManager::GetMyResultEntry() const {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return nullptr;
    for (const ResultEntry& entry : m_ResultEntries)
        if (entry.id == me->GetID()) return &entry;
    return nullptr;
}

// The pointer refers into m_ResultEntries and is valid only until the next OnResult or Reset
// changes the list.
const CBattleOperationManager::ResultEntry* CBattleOperationManager::GetResultEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(m_ResultEntries.size())) return nullptr;
    return &m_ResultEntries[static_cast<std::size_t>(index)];
}

std::int64_t CBattleOperationManager::GetRemainingRespawnWait(std::int64_t now) const {
    if (m_DeathTime <= 0) return 0;
    const std::int64_t elapsed = now > m_DeathTime ? now - m_DeathTime : 0;
    // With a wait of 21 and a death at 1000, 16 seconds are left at 1005; at 1030 the difference
    // is -9 and 0 is returned.
    const std::int64_t remaining = std::int64_t{m_nRespawnWait} - elapsed;
    return remaining > 0 ? remaining : 0;
}

void CBattleOperationManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    if (!OperationPlaySceneActive()) return;
    // State 1 lasts until the window has been handled, so an inactive scene, an open box or a
    // missing window just postpones the work to a later frame.
    if (m_nResultState != 1) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (box && (box->GetCurrentBoxId() == kResultBox || box->IsMessageBoxOpen(kResultBox))) return;
    InGamePanel_cl* panel = _Panel();
    auto* window = OperationPiece<BattleArenaResultDialog_cl>(panel, kResultWindow);
    if (!window) return;
    // The open test keeps Toggle from closing a window that is already showing.
    if (!window->IsOpen()) panel->Toggle(kResultWindow, nullptr);
    HideHud();
    // State 2 ends the per-frame work, so the window is not reopened after the player closes it.
    m_nResultState = 2;
}
