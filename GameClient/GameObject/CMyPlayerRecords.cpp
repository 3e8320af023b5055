// Small records the local player keeps for the rest of the client: players
// out of the server's view, objects to destroy, owned gestures, equalizers,
// emoticons and voice rings, the helper release pace, the movement-report
// profile of a world, and the deck questions of the skill actions.
#include <algorithm>

#include "Combat/CMySkillList.h"
#include "Combat/SkillColumns.h"
#include "GameObject/CMyPlayer.h"
#include "GameObject/CObjectMng.h"
#include "GameObject/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"

namespace {

template <class T>
bool Listed(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ===== Out of view and zombies ============================================

void CMyPlayer::AddOutOfViewPlayer(std::uint32_t id) {
    // In these maze kinds every player stays in view.
    if (g_bInMaze && (g_nCurrentMazeKind == 5 || g_nCurrentMazeKind == 11 || g_nCurrentMazeKind == 12)) return;
    if (!Listed(m_vecOutOfViewPlayers, id)) m_vecOutOfViewPlayers.push_back(id);
}

bool CMyPlayer::IsOutOfViewPlayer(std::uint32_t id) const { return Listed(m_vecOutOfViewPlayers, id); }

bool CMyPlayer::IsInZombieList(std::uint32_t id) const { return Listed(m_vecZombieList, id); }

void CMyPlayer::AddZombie(std::uint32_t id) {
    if (Listed(m_vecZombieList, id)) return;
    m_vecZombieList.push_back(id);
    // The mover may have no object any more; its ID is listed all the same and the log shows
    // "null" for the name.
    const CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr;
    CDebugLog::ShowLog(0, "Adding to Zombie List : %d(%s)", static_cast<int>(id), mover ? mover->GetName() : "null");
}

void CMyPlayer::OnMoverDeInit(std::uint32_t id) {
    // Dropped before OnMoverGone runs, so the push-out mover no longer names an object that is
    // going away.
    if (m_dwPushOutMover == id) m_dwPushOutMover = kNoObject;
    OnMoverGone(id);
}

// ===== Owned lists ========================================================

void CMyPlayer::SetOwnedList(OwnedKind kind, std::vector<std::uint32_t> ids) {
    // The kind indexes the array directly, so values out of range are ignored. The new list
    // replaces the old one as given, duplicates included.
    if (kind >= 0 && kind < eOwned_Count) m_vecOwned[kind] = std::move(ids);
}

void CMyPlayer::AddOwned(OwnedKind kind, std::uint32_t id) {
    // The range test has to come first, because Listed already reads the array at this index.
    if (kind < 0 || kind >= eOwned_Count || Listed(m_vecOwned[kind], id)) return;
    m_vecOwned[kind].push_back(id);
}

bool CMyPlayer::IsOwned(OwnedKind kind, std::uint32_t id) const {
    return kind >= 0 && kind < eOwned_Count && Listed(m_vecOwned[kind], id);
}

// ===== Helpers and movement profile =======================================

bool CMyPlayer::ReleaseAllHelpers() {
    const std::uint64_t now = TickCount();
    // A last tick of 0 means no release has been requested yet, so the first request passes
    // without a wait.
    if (m_nLastHelperReleaseTick != 0 && now - m_nLastHelperReleaseTick < kHelperReleaseIntervalMs) {
        // Whole seconds, rounded down but at least 1: 4500 ms left is shown as 4, and 300 ms as 1
        // instead of 0.
        const std::uint64_t left = (kHelperReleaseIntervalMs - (now - m_nLastHelperReleaseTick)) / 1000;
        Record("HelperReleaseWait", kTextHelperReleaseWait, static_cast<int>(std::max<std::uint64_t>(left, 1)));
        return false;
    }
    // Stored before sending, so the interval starts even when the send reports failure.
    m_nLastHelperReleaseTick = now;
    const bool sent = CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_HELPER_ALL_RELEASE();
    Record("HelperCoolTime", static_cast<int>(kHelperReleaseIntervalMs), static_cast<int>(kHelperReleaseIntervalMs));
    return sent;
}

void CMyPlayer::SetMoveSyncModeForWorld(int worldId) {
    // The first matching rule wins: world 30031 gets mode 3 only if it is not the recorded entry
    // world and the map type is not 10. An entry world ID of 0 matches nothing.
    int mode = 2;
    if (worldId == 30021 || (s_nWorldEntryWorldId != 0 && worldId == s_nWorldEntryWorldId))
        mode = 1;
    else if (MyPlayerWorld().GetMapType() == 10)
        mode = 1;
    else if (worldId == 30031)
        mode = 3;
    SetMoveSyncMode(mode);
}

// ===== Decks ==============================================================

bool CMyPlayer::IsSkillInAnyDeck(std::uint32_t skillId) const {
    // Looks through every page, whereas ShouldTurnDeck looks only at the current one.
    const CMySkillList& list = CMySkillList::GetInstance();
    for (const auto& page : list.m_ActiveGroups)
        for (const std::int32_t id : page)
            if (static_cast<std::uint32_t>(id) == skillId) return true;
    return false;
}

// Finds the skill on the current page and judges the slot after it: true when that slot is empty
// or its skill is refused for a reason that counts.
bool CMyPlayer::ShouldTurnDeck(std::uint32_t skillId) {
    CMySkillList& list = CMySkillList::GetInstance();
    const int page = list.GetSkillNaviGroup();
    if (page < 0 || page >= CMySkillList::kGroups) return false;
    const std::int32_t* slots = list.m_ActiveGroups[page];
    int slot = -1;
    // Stops one short of the end so that slot + 1 stays inside the page. A skill found only in the
    // last slot therefore answers false, and with duplicates the first slot decides.
    for (int i = 0; i < CMySkillList::kGroupSize - 1 && slot < 0; ++i)
        if (static_cast<std::uint32_t>(slots[i]) == skillId) slot = i;
    if (slot < 0) return false;
    const std::int32_t next = slots[slot + 1];
    if (next == 0) return true;
    // Negative entries and IDs without a table row end in false, unlike the empty slot above.
    const TB_SKILL* row = next > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(next)) : nullptr;
    if (!row) return false;
    const int result = list.CheckUseSkill(this, row, nullptr, true, true);
    if (result == 0 || result == CMySkillList::kUseNoValue2) return false;
    // A cooldown counts only while time remains on it; refusals other than those handled here
    // answer true.
    if (result == CMySkillList::kUseCoolingDown)
        return list.GetRemainCoolTime(0, SkillColumns::CoolGroup(*row), SkillColumns::GlobalCoolTime(*row)) != 0.0f;
    return true;
}
