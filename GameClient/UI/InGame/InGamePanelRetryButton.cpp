// The maze retry button of the in-game panel: its (shown, state, enabled)
// from the party, the force or the player alone, and the entry-limit text
// under it.
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CSharePointManager.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Table/Rows/TB_APPLYCHALLENGE.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Framework/UIText.h"

namespace {

// Map types without the button: the tutorial, the personal room and the
// arena kinds.
bool RetryMazeTypeExcluded(int type) { return type == 5 || type == 6 || type == 11; }

constexpr std::uint32_t kRetryChallengeLabelDaily = 52079;
constexpr std::uint32_t kRetryChallengeLabel = 56115;
constexpr std::uint32_t kRetryEntryText = 22697;
constexpr int kRetryDailyMazeType = 21;

bool RetryTextExists(std::uint32_t id) { return CTableManager::FindUIString(id) != nullptr; }

}  // namespace

void InGamePanel_cl::ShowMazeRetryBtn(bool shown, int state, bool enabled, const std::wstring& text) {
    InvokeRoot("ShowMazeRetryBtn", {shown, state, enabled, text});
}

void InGamePanel_cl::ActionMazeRetry() { InvokeRoot("ActionMazeRetry"); }

void InGamePanel_cl::HideMazeRetryBtn() {
    // Resetting the remembered state along with the button lets the next UpdateSharePointNotice
    // see a difference and show the button again without being forced.
    m_MazeRetry = {};
    ShowMazeRetryBtn(false, 0, false, std::wstring());
}

// The party is asked first, then the force, then the player alone. A leader or master gets state
// 2, enabled once the others are ready; a member gets 1 when ready or 0 when not, and can press
// the button in both cases.
InGamePanel_cl::MazeRetryState InGamePanel_cl::_ComputeMazeRetryState() const {
    CParty& party = CParty::GetInstance();
    if (party.IsParty()) {
        if (party.IsPartyLeader()) return {true, 2, party.AreOtherMembersReady()};
        return {true, party.GetMyReady() != 0 ? 1 : 0, true};
    }
    CForceMgr& force = CForceMgr::GetInstance();
    if (force.IsInForce()) {
        if (force.IsMaster()) return {true, 2, force.AreOtherMembersReady()};
        const bool me = LocalPlayer::Exists();
        const ForceMemberInfo* member = me ? force.FindMember(LocalPlayer::GetID()) : nullptr;
        // A member that cannot be found in the force yields the default state instead of a guessed
        // ready mark.
        if (!member) return {};
        return {true, member->ready != 0 ? 1 : 0, true};
    }
    return {true, 2, true};
}

// Builds the used and allowed entries. With an entry limit of 5, 2 extra entries in a PC room, and
// 3 counted entries plus 1 extra, the text reads 4 of 7; outside a PC room it reads 3 of 5.
std::wstring InGamePanel_cl::_MazeRetryText(const TB_MAZE_INFO& maze) const {
    const int entries = static_cast<int>(maze.entryLimit);
    // A map without a limit gets no text, but its button is still shown.
    if (entries <= 0) return {};
    const bool cafe = CGeneral::GetInstance().m_bPCRoom;
    const int limit = entries + (cafe ? static_cast<int>(maze.netCafeExtraEntries) : 0);
    const CSharePointManager& points = CSharePointManager::GetInstance();
    if (const TB_APPLYCHALLENGE* challenge = CTableManager::FindApplyChallenge(maze.key)) {
        // Challenge maps take the count from a share group rather than from the map itself; a
        // group with no record yet counts as 0.
        int count = 0;
        const auto& groups = points.GetEnterLimitGroups();
        if (auto it = groups.find(challenge->shareGroups[5]); it != groups.end())
            count = it->second.count + (cafe ? it->second.extraCount : 0);
        const std::uint32_t label =
            static_cast<int>(maze.mazeKind) == kRetryDailyMazeType ? kRetryChallengeLabelDaily : kRetryChallengeLabel;
        if (!RetryTextExists(label)) return {};
        return GetUITextW(label) + L" : " + std::to_wstring(count) + L" / " + std::to_wstring(limit);
    }
    const int count = points.GetEnterCount(maze.key) + (cafe ? points.GetEnterExtraCount(maze.key) : 0);
    if (!RetryTextExists(kRetryEntryText)) return {};
    // FormatTextW is given raw pointers into these two strings, so they must live until it
    // returns.
    const std::wstring countText = std::to_wstring(count), limitText = std::to_wstring(limit);
    return FormatTextW(GetUITextW(kRetryEntryText), {countText.c_str(), limitText.c_str()});
}

void InGamePanel_cl::UpdateSharePointNotice(bool force) {
    // Counts every call, including those that return early below.
    ++m_iSharePointNoticeUpdates;
    const WorldResourceHandler* world = g_pWorldResourceHandler;
    if (!world || world->GetWorldType() == 0) return;
    // In a maze, the current map's type decides first.
    if (world->GetWorldType() == 1 && RetryMazeTypeExcluded(world->GetCurrentMazeKind())) return;
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(world->GetCurrentWorldId()));
    // This and the other early returns leave the button and the remembered state as they were;
    // hiding is left to HideMazeRetryBtn.
    if (!maze || static_cast<int>(maze->retryMode) == 0) return;
    const SceneInterface* play = SceneManager::GetInstance().GetScene("PlayScene");
    if (!play || !play->IsActivated()) return;
    const MazeRetryState state = _ComputeMazeRetryState();
    // Just the state is compared, not the text. When the entry counts change but the state does
    // not, the new numbers reach the button only if the caller passes force.
    if (state == m_MazeRetry && !force) return;
    m_MazeRetry = state;
    ShowMazeRetryBtn(state.shown, state.state, state.enabled, _MazeRetryText(*maze));
}
