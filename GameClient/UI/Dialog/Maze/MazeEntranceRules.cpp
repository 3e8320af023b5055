/*
 * Backs the dungeon entrances with free functions that keep no state of their own and read the
 * managers, tables and local player afresh on each call. Before an entry, CheckPartyLocation sorts
 * the party into problem groups, builds a message with PartyRefusalBody and shows it through
 * ShowErrorBox. PromptRunningMatching asks the arena manager for the running kind and passes it to
 * ShowMatchingPrompt, whose button callback sends the matching exit. The reward lookup and the
 * point sum only read data, and OpenOrReserve decides between opening now and waiting for the
 * movie.
 */
#include "UI/Dialog/Maze/MazeEntranceRules.h"

#include <algorithm>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace MazeEntranceRules {

namespace {
constexpr int kPvpMatchingKind = 1;
constexpr int kMazeMatchingKind = 2;
constexpr int kPvpMatchingBox = 1493;
constexpr int kMazeMatchingBox = 29102;
constexpr std::uint32_t kButtonText = 1;
// The index is the group number in CheckPartyLocation, so the order here has to match the order of
// its tests.
constexpr std::uint32_t kPartyTexts[3] = {55040, 55041, 55047};  // offline, another zone, another channel
constexpr int kRewardKindItem = 1;
constexpr int kRewardKindQuestReward = 2;
constexpr int kSteps = 5;
constexpr int kClassCount = 9;

CQMSocket& EntranceSocket() { return CPacketParser::GetInstance().GetSocket(); }
}  // namespace

void ShowMatchingPrompt(int matchingKind, std::function<void()> closeOnOtherButton) {
    if (matchingKind != kPvpMatchingKind && matchingKind != kMazeMatchingKind) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const int id = matchingKind == kPvpMatchingKind ? kPvpMatchingBox : kMazeMatchingBox;
    // The callback runs when a button is pressed, after this function has returned, so it owns the
    // kind and the close function instead of referring to the parameters.
    box->ShowMessageBox(id, id, [matchingKind, close = std::move(closeOnOtherButton)](int button) {
        if (button != 0) {
            if (close) close();
            return;
        }
        if (matchingKind == kPvpMatchingKind)
            EntranceSocket().send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT();
        else
            EntranceSocket().send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT();
    });
}

void PromptRunningMatching(std::function<void()> closeOnOtherButton) {
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    if (arena.IsMatching()) ShowMatchingPrompt(arena.GetMatchingKind(), std::move(closeOnOtherButton));
}

std::wstring PartyRefusalBody(const std::vector<std::wstring>& names, const std::wstring& text) {
    std::wstring body;
    // The separator goes before every name but the first: names A and B with text T give "A, BT".
    // Nothing is put between the last name and the text.
    for (std::size_t i = 0; i < names.size(); ++i) body += (i ? L", " : L"") + names[i];
    return body + text;
}

void ShowErrorBox(const std::wstring& body) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = L"ERROR";
    request.m_sBody = body;
    request.m_iBoxId = -1;
    // The row is looked up first, so a missing text falls back to "Ok".
    request.m_sButton[0] = CTableManager::FindUIString(kButtonText) ? GetUITextW(kButtonText) : L"Ok";
    box->OpenMessageBox(std::move(request));
}

bool CheckPartyLocation() {
    const CParty& party = CParty::GetInstance();
    CMyPlayer* me = GetMyPlayer();
    const int zone = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    std::vector<std::wstring> groups[3];
    for (const SPartyInfo& member : party.GetMemberList()) {
        if (me && member.dwMemberID == me->GetID()) continue;
        // The tests form a chain, so a member lands in at most one group: an offline member's map
        // and channel are not looked at, nor is the channel of one in another zone.
        if (!member.bLogin)
            groups[0].push_back(member.GetName());
        else if (member.nMapID != zone)
            groups[1].push_back(member.GetName());
        else if (member.nChannel != g_byCurrentChannel)
            groups[2].push_back(member.GetName());
    }
    // One refusal at a time: with one member offline and two in another zone, the box names just
    // the offline one.
    for (int g = 0; g < 3; ++g) {
        if (groups[g].empty()) continue;
        ShowErrorBox(PartyRefusalBody(groups[g], GetUITextW(kPartyTexts[g])));
        return false;
    }
    return true;
}

int PointSum() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return 0;
    // A value not received yet (-1) counts as 0.
    int sum = 0;
    // Values of 120, -1 and 30 give 150.
    for (int i = 0; i < 3; ++i) sum += std::max(0, me->GetFashionPoint(i));
    return sum;
}

bool FindStepReward(std::uint16_t shareGroup, int step, StepReward& out) {
    const TB_DS_POINT* row = CTableManager::FindDSPoint(shareGroup);
    if (!row || step < 0 || step >= kSteps) return false;
    const std::uint8_t kinds[kSteps] = {row->rewardKinds[0], row->rewardKinds[1], row->rewardKinds[2], row->rewardKinds[3], row->rewardKinds[4]};
    const std::uint32_t values[kSteps] = {row->rewardIds[0], row->rewardIds[1], row->rewardIds[2], row->rewardIds[3], row->rewardIds[4]};
    const std::uint8_t counts[kSteps] = {row->rewardCounts[0], row->rewardCounts[1], row->rewardCounts[2], row->rewardCounts[3], row->rewardCounts[4]};
    std::int64_t itemId = 0;
    if (values[step] == 0) return false;
    if (kinds[step] == kRewardKindItem) {
        itemId = values[step];
    } else if (kinds[step] == kRewardKindQuestReward) {
        const TB_QUEST_REWARD* reward = CTableManager::FindQuestReward(static_cast<std::uint16_t>(values[step]));
        CMyPlayer* me = GetMyPlayer();
        const int cls = me ? me->GetClass() : 0;
        // Classes run from 1 to 9 and index the row from 0, so class 3 reads entry 2. Without a
        // player the class is 0 and is refused here.
        if (!reward || cls < 1 || cls > kClassCount) return false;
        itemId = reward->classItemId[cls - 1];
    }
    if (static_cast<std::int32_t>(itemId) <= 0) return false;
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(itemId));
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    if (!script) return false;
    // The output is written only after every lookup has succeeded, which keeps it unchanged on
    // failure.
    out.itemId = static_cast<std::uint32_t>(itemId);
    out.icon = script->iconName + L".png";
    out.gradeMask = UIManager::GetSlotMaskIconPathW(item->grade);
    out.value = item->grade;
    out.count = counts[step];
    return true;
}

void OpenOrReserve(QuillmarchUIBase_cl& piece, int hudIndex, const std::function<void()>& open) {
    if (piece.IsLoaded()) {
        open();
        return;
    }
    // The given function is not kept for later: once the movie loads, the piece has to open itself
    // from its reservation. A refused reservation loads nothing.
    if (!piece.ReserveToggle(2, hudIndex, nullptr)) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(hudIndex);
}

}  // namespace MazeEntranceRules
