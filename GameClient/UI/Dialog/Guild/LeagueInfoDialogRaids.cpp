// The guild window's raid and attendance pages: the raid list popup, the
// ranking (asked for at most every 2 s of the engine timer), opening a raid
// for the league, entering it with the party, the reward tooltip, the
// check-in, the attendance test and today's league reward.
#include <algorithm>
#include <ctime>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueManagementRecords.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEAGUE_ATTENDANCE.h"
#include "Table/Rows/TB_LEAGUE_RAID.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace LeagueRaidPages {

using GValue = Scaleform::GFx::Value;

constexpr float kRankingInterval = 2.0f;
constexpr int kOpenRaidBox = 38110;
constexpr int kNotInDistrictBox = 38117;
constexpr int kNotLeaderBox = 58604;
constexpr int kScoredMemberBox = 38112;
// The rank test is "at least", so a member at position 5 or 7 may open a raid while one at
// position 4 may not. The list's button and the click handler both use this value and must agree.
constexpr int kMinimumOpenPosition = 5;
constexpr int kNoRaidDistrictType = 2;
constexpr std::uint32_t kOfflineText = 55040;
constexpr std::uint32_t kElsewhereText = 55041;
constexpr std::uint32_t kOtherChannelText = 55047;
constexpr std::uint32_t kNoticeTitle = 49600;
constexpr std::uint32_t kNoticeButton = 1;
// Counted in wchar_t units, over the joined names and the group's text together. The names come
// first, so an overlong notice loses its end.
constexpr std::size_t kNoticeBodyUnits = 511;
constexpr std::uint32_t kRaidPointsText = 38106;
constexpr std::uint32_t kRaidOpeningsText = 38103;
// The row's value is the number of openings allowed. A missing row counts as 0, which leaves no
// raid to open.
constexpr std::uint32_t kRaidOpeningsRow = 21101;  // tb_Common
constexpr std::uint32_t kTodayRewardText = 28719;
constexpr std::uint32_t kOwnTodayRewardText = 28718;
// Day titles of days 1 (Sunday) to 7 (Saturday).
constexpr std::uint32_t kDayTitle[7] = {37016, 37010, 37011, 37012, 37013, 37014, 37015};
// Day 1 reads index 0 (37016) and day 7 reads index 6 (37015). The range test also catches 0, the
// value AttendanceWeekday gives when a time can't be converted, and turns it into an empty title.
std::wstring DayTitle(int day) { return day >= 1 && day <= 7 ? GetUITextW(kDayTitle[day - 1]) : std::wstring(); }

// What the attendance page shows of a reward item: its icon, its grade's
// slot mask and its name, all empty without the item's script row.
struct AttendanceRewardTexts {
    std::wstring icon, grade, name;
};
AttendanceRewardTexts RewardTextsOf(const TB_ITEM& item) {
    // The icon and the name come from the script row, but the grade comes from the item itself.
    // All three are still dropped together when the script row is missing, so no half-filled
    // reward is shown.
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item.scriptId);
    if (!script) return {};
    return {script->iconName + L".png", UIManager::GetSlotMaskIconPathW(item.grade), script->markedText};
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
// The id is passed twice and no answer handler is given, so this fits notices that need no
// decision. Without a message box nothing appears, and callers must still stop on their own.
void ShowBox(int id) {
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(id, id, nullptr);
}

float EngineNow() {
    // Without a timer the time is 0. The first ranking request still goes out then, but later ones
    // wait, since 0 is not at or past 0 + 2.
    const IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() : 0.0f;
}

// The raid list's texts.
constexpr std::uint32_t kRaidOpenButtonText = 38104;
constexpr std::uint32_t kRaidActiveButtonText = 38105;
constexpr std::uint32_t kRaidScoreText = 38107;
constexpr std::uint32_t kRaidOpeningValueText = 38108;
constexpr std::uint32_t kRaidConditionText = 38109;
constexpr std::uint32_t kRaidEndText = 38113;
constexpr int kRaidRewardSlots = 5;

// The raid information as the guild window reads it: the openings used this
// week (the 16-bit value) and the end of the current opening (the second
// 64-bit value, signed).
std::int64_t RaidOpeningsUsed(const STLeagueRaidInfo& raid) { return static_cast<std::int16_t>(raid.value16); }
// Signed, so it can be compared with the server time and handed to LocalTimeOf without mixing
// signed and unsigned values.
std::int64_t RaidEndTime(const STLeagueRaidInfo& raid) { return static_cast<std::int64_t>(raid.values64[1]); }

// tb_League_Raid: five reward items for the representative character, their
// five conditions and five reward items for the other characters (0 past
// the fifth slot).
std::uint32_t RaidRewardItem(const TB_LEAGUE_RAID& row, int slot, bool representative) {
    // Both reward arrays and the condition array are indexed by the same slot, so the bounds test
    // here and in RaidRewardCondition must stay the same. Item 0 is then looked up like any other
    // id, and the caller skips the slot when no item is found.
    if (slot < 0 || slot >= kRaidRewardSlots) return 0;
    return representative ? row.representativeRewardItems[slot] : row.otherRewardItems[slot];
}
std::uint32_t RaidRewardCondition(const TB_LEAGUE_RAID& row, int slot) {
    return slot >= 0 && slot < kRaidRewardSlots ? row.rewardConditions[slot] : 0;
}

// The ranking's marks: ".png" alone for a missing row.
std::wstring MarkPath(std::uint32_t id) {
    const std::wstring path = CLeagueManager::GetMarkIconPath(id);
    return path.empty() ? L".png" : path;
}

}  // namespace LeagueRaidPages

// ---- Raid list and ranking -----------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueRaidPopup(VOnExternalInterfaceCall*) {
    // Nothing is requested from the server here. The popup is shown and then filled from the raid
    // information the manager holds at this moment.
    SetVisibleLeagueRaidList(true);
    RefreshRaidInfo();
    RefreshRaidList();
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueRankingPopup(VOnExternalInterfaceCall*) {
    namespace R = LeagueRaidPages;
    const float now = R::EngineNow();
    // The first request of the window goes out at once, whatever the clock.
    if (!m_bRankingRequested || now >= m_fLastRankingRequestTime + R::kRankingInterval) {
        R::Socket().send_eSUB_CMD_LEAGUE_RAID_RANKING();
        // The time is stamped only when a request is sent, so clicks in between don't prolong the
        // wait. After a request at 10.0, a click at 11.5 sends nothing and one at 12.0 sends
        // again.
        m_fLastRankingRequestTime = now;
        m_bRankingRequested = true;
    }
    // This runs whether or not a request went out, so a click inside the interval still opens the
    // popup with the ranking held so far.
    SetVisibleLeagueRaidRanking(true);
    RefreshRaidRanking();
    return nullptr;
}

void LeagueInfoDialog_cl::RefreshRaidInfo() {
    namespace R = LeagueRaidPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    if (!manager.GetMyLeagueInfo()) return;
    const STLeagueRaidInfo& raid = manager.GetRaidInfo();
    const TB_COMMON* row = CTableManager::FindCommon(R::kRaidOpeningsRow);
    const std::int64_t limit = row ? static_cast<std::int64_t>(row->value) : 0;
    const std::wstring points = std::to_wstring(static_cast<std::int64_t>(raid.values64[0]));
    // The text shows openings left, not openings used: a limit of 3 with 1 used gives 2.
    const std::wstring left = std::to_wstring(limit - R::RaidOpeningsUsed(raid));
    InvokeRoot("SetLeagueRaidInfo", {FormatUITextW(R::kRaidPointsText, {points.c_str()}),
                                     FormatUITextW(R::kRaidOpeningsText, {left.c_str()})});
}

void LeagueInfoDialog_cl::RefreshRaidList() {
    namespace R = LeagueRaidPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    const auto& raids = CTableManager::GetTable<TB_LEAGUE_RAID>();
    const bool me = LocalPlayer::Exists();
    const auto* login = dynamic_cast<const LoginScene*>(SceneManager::GetInstance().GetScene("LoginScene"));
    // Everything the list needs is checked before the movie is touched. If one part is missing,
    // SetLeagueRaidList is not called and the movie keeps the list it had.
    if (!rootValue || !movie || raids.empty() || !me || !manager.GetMyLeagueInfo() || !login) return;
    const std::uint32_t myId = LocalPlayer::GetID();
    // The choice is made once for the whole list: it decides which of the two item columns of each
    // raid row is shown. The conditions are the same for both.
    const bool representative = static_cast<std::uint32_t>(login->GetRepresentativeValue()) == myId;
    const std::int64_t now = CLeagueManager::ServerNow();
    const STLeagueRaidInfo& raid = manager.GetRaidInfo();
    const std::int64_t endTime = R::RaidEndTime(raid);
    // The end second still counts as active: with an end of 1000, a server time of 1000 is active
    // and 1001 is not. There is one end time for the league, so all rows are active or inactive
    // together.
    const bool active = endTime >= now;
    const LeagueMemberInfo* mine = manager.FindMember(myId);
    const TB_COMMON* common = CTableManager::FindCommon(R::kRaidOpeningsRow);
    const std::int64_t allowed = common ? static_cast<std::int64_t>(common->value) : 0;
    // All three parts must hold. At position 5 with 2 of 3 openings used the button is offered; at
    // position 4, or with 3 of 3 used, it is not. A character absent from the member list can't
    // open either.
    const bool mayOpen = mine && mine->position >= R::kMinimumOpenPosition && R::RaidOpeningsUsed(raid) < allowed;
    const std::int32_t score = manager.GetRaidScore(myId);
    std::wstring endText;
    {
        LocalTimeParts end;
        // Month 0 and hour -1 can't come from a converted time, so a failed conversion can't be
        // taken for a real date.
        if (!LocalTimeOf(endTime, end)) end = LocalTimeParts{0, 0, 0, -1, -1, 0};
        // The strings are held in an array because the format call receives only their c_str()
        // pointers, which must stay valid until it returns. The text is the same for each raid, so
        // it is built once before the loop.
        const std::wstring parts[5] = {std::to_wstring(end.year), std::to_wstring(end.month),
                                       std::to_wstring(end.day), std::to_wstring(end.hour),
                                       std::to_wstring(end.minute)};
        endText = FormatUITextW(R::kRaidEndText, {parts[0].c_str(), parts[1].c_str(), parts[2].c_str(),
                                                  parts[3].c_str(), parts[4].c_str()});
    }
    R::GValue list;
    movie->CreateArray(&list);
    unsigned count = 0;
    for (const TB_LEAGUE_RAID& row : raids) {
        std::wstring info, button;
        bool enabled = false;
        // An active raid wins over the right to open one, so every member gets an enabled button
        // and the end time. Otherwise a member who may open sees the opening value, and the rest
        // get a disabled button with empty texts.
        if (active) {
            button = GetUITextW(R::kRaidActiveButtonText);
            info = endText;
            enabled = true;
        } else if (mayOpen) {
            const std::wstring value = std::to_wstring(row.openingValue);
            info = FormatUITextW(R::kRaidOpeningValueText, {value.c_str()});
            button = GetUITextW(R::kRaidOpenButtonText);
            enabled = true;
        }
        // A raid's key is also the id of its maze, which is how the title is found. The entry's
        // nId carries the same number.
        const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(row.key);
        const std::wstring title = maze ? GetUITextW(maze->nameTextId) : std::wstring();
        // A negative score means there is none and shows a dash in either state. A score of 120
        // shows as 120 while the raid is active and as 0 once it has ended.
        const std::wstring shownScore = score < 0 ? L" - " : active ? std::to_wstring(score) : L"0";
        R::GValue rewards;
        movie->CreateArray(&rewards);
        unsigned rewardCount = 0;
        for (int i = 0; i < R::kRaidRewardSlots; ++i) {
            const TB_ITEM* item = CTableManager::FindItem(R::RaidRewardItem(row, i, representative));
            // rewardCount advances only for items that exist, so the movie's array has no holes:
            // items in slots 0, 2 and 4 become elements 0, 1 and 2. The condition is still read by
            // the slot number, which keeps it paired with its item.
            if (!item) continue;
            const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId);
            const std::wstring condition = std::to_wstring(R::RaidRewardCondition(row, i));
            R::GValue reward;
            movie->CreateObject(&reward);
            reward.SetMember("sIconPath", R::GValue(script ? script->iconName + L".png" : std::wstring()));
            reward.SetMember("sCondition", R::GValue(FormatUITextW(R::kRaidConditionText, {condition.c_str()})));
            reward.SetMember("nQuantity", R::GValue(1));
            reward.SetMember("nId", R::GValue(static_cast<int>(item->key)));
            rewards.SetElement(rewardCount++, reward);
        }
        R::GValue entry;
        movie->CreateObject(&entry);
        entry.SetMember("bActivate", R::GValue(active));
        entry.SetMember("bEnabledBtn", R::GValue(enabled));
        entry.SetMember("sActivateInfo", R::GValue(info));
        entry.SetMember("sBtnString", R::GValue(button));
        entry.SetMember("sTitle", R::GValue(title));
        entry.SetMember("sMyScore", R::GValue(FormatUITextW(R::kRaidScoreText, {shownScore.c_str()})));
        entry.SetMember("sBannerPath", R::GValue(row.bannerImage + L".png"));
        entry.SetMember("nId", R::GValue(static_cast<int>(row.key)));
        entry.SetMember("arrRewardList", rewards);
        list.SetElement(count++, entry);
    }
    // The list goes over in a single call after the loop, so the movie gets whole entries with
    // their rewards already attached.
    rootValue->Invoke("SetLeagueRaidList", {list});
}

void LeagueInfoDialog_cl::RefreshRaidRanking() {
    namespace R = LeagueRaidPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!rootValue || !movie || !manager.GetMyLeagueInfo()) return;
    R::GValue array;
    movie->CreateArray(&array);
    // The manager may have no ranking yet. The movie is then still called, with an empty array,
    // place 0, the percentage flag set and score 0.
    const STLeagueRaidRanking* ranking = manager.GetRaidRanking();
    unsigned count = 0;
    if (ranking)
        for (const STLeagueRaidRank& rank : ranking->ranks) {
            R::GValue entry;
            movie->CreateObject(&entry);
            entry.SetMember("nRanking", R::GValue(static_cast<int>(rank.ranking)));
            entry.SetMember("sLeagueName", R::GValue(rank.leagueName));
            entry.SetMember("sLeagueMaster", R::GValue(rank.masterName));
            entry.SetMember("nScore", R::GValue(static_cast<int>(static_cast<std::uint32_t>(rank.score))));
            // One 32-bit value holds two mark ids, the core in the low 16 bits and the background
            // in the high 16. For example, 0x00020005 gives core 5 and background 2.
            entry.SetMember("sLeagueMarkCore", R::GValue(R::MarkPath(rank.leagueMark & 0xFFFF)));
            entry.SetMember("sLeagueMarkBG", R::GValue(R::MarkPath(rank.leagueMark >> 16)));
            array.SetElement(count++, entry);
        }
    // The own rank and the number of ranked leagues; 1 to 5 are shown as
    // places, others as the top percentage.
    const std::int64_t own = ranking ? ranking->values[1] : 0;
    const std::int64_t ranked = ranking ? ranking->values[2] : 0;
    int place = 0;
    bool percent = true;
    // Own rank 3 is sent as place 3. Rank 30 of 120 is sent as 30 * 100 / 120 = 25 with the
    // percentage flag. Multiplying first keeps the integer division from giving 0, and the ranked
    // > 0 test prevents a division by zero. Rank 0 leaves place 0.
    if (own >= 1 && own <= 5) {
        place = static_cast<int>(own);
        percent = false;
    } else if (own > 5 && ranked > 0) {
        place = static_cast<int>(own * 100 / ranked);
    }
    const int score = ranking ? static_cast<int>(static_cast<std::uint32_t>(ranking->value64)) : 0;
    rootValue->Invoke("SetLeagueRaidRanking", {array, place, percent, score});
}

// ---- Opening and entering a raid -------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickActivateLeagueRaid(VOnExternalInterfaceCall* call) {
    namespace R = LeagueRaidPages;
    const bool me = LocalPlayer::Exists();
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!call || call->m_iArgCount < 1 || !me || !league) return nullptr;
    const LeagueMemberInfo* mine = manager.FindMember(LocalPlayer::GetID());
    // The position is looked up again at the click instead of relying on the button's state,
    // because it may have changed since the list was drawn.
    if (!mine || mine->position < R::kMinimumOpenPosition) return nullptr;
    MessageBoxDialog_cl* box = R::Box();
    if (!box) return nullptr;
    // The request is filled before the question is shown and copied into the answer handler. It
    // therefore still names the raid, the player and the league of the click when the answer comes
    // after this method has returned.
    STLeagueRaidOpenRequest open;
    open.value = LocalPlayer::GetID();
    open.value16 = static_cast<std::uint16_t>(UIArgInt(call, 0) & 0xFFFF);
    open.lastValue = league->leagueId;
    box->ShowMessageBox(R::kOpenRaidBox, R::kOpenRaidBox, [open](int button) {
        if (button == 0) R::Socket().send_eSUB_CMD_LEAGUE_RAID_OPEN(open);
    });
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickEnterLeagueRaid(VOnExternalInterfaceCall* call) {
    namespace R = LeagueRaidPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    if (!call || call->m_iArgCount < 1 || !GetMyPlayer() || !manager.GetMyLeagueInfo()) return nullptr;
    const auto mazeId = static_cast<std::uint16_t>(UIArgInt(call, 0) & 0xFFFF);
    const WorldResourceHandler* world = g_pWorldResourceHandler;
    const int zone = world ? world->GetCurrentWorldId() : 0;
    // The zone is used below as a district id, which makes sense only in world type 0. A missing
    // world handler is treated as being in the wrong place.
    if (!world || world->GetWorldType() != 0) {
        R::ShowBox(R::kNotInDistrictBox);
        return nullptr;
    }
    // Only a district row with the excluded type refuses entry. A zone without a row passes on to
    // the party checks.
    if (const TB_DISTRICT* district = CTableManager::FindDistrict(static_cast<std::int16_t>(zone)))
        if (district->districtType == R::kNoRaidDistrictType) {
            R::ShowBox(R::kNotInDistrictBox);
            return nullptr;
        }
    const CParty& party = CParty::GetInstance();
    // A player without a party skips these checks and enters alone. In a party only the leader can
    // ask, and only once every member passes.
    if (party.IsParty()) {
        if (!party.IsPartyLeader()) {
            R::ShowBox(R::kNotLeaderBox);
            return nullptr;
        }
        // The check has already put up its own message, so there is nothing more to show here.
        if (!_AllPartyMembersReady(zone)) return nullptr;
    }
    R::Socket().send_eSUB_CMD_MAZE_CREATE_REQ(mazeId, mazeId, 0, {});
    return nullptr;
}

// Sorts the members into groups by what holds them back and reports only the first group that
// isn't empty. With one member offline and another on a different map, only the offline one is
// named; the second shows up at the next try.
bool LeagueInfoDialog_cl::_AllPartyMembersReady(int zone) {
    namespace R = LeagueRaidPages;
    const CParty& party = CParty::GetInstance();
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    std::vector<std::wstring> groups[3];  // offline, elsewhere, other channel
    for (int i = 0; i < party.GetPartyMemberCount(); ++i) {
        const SPartyInfo* member = party.GetPartyMember(i);
        if (!member) continue;
        // A member who already has a raid score ends the check at once. The groups are reported
        // only after the loop, so this message also wins over an offline member met earlier.
        if (manager.HasRaidScore(member->dwMemberID)) {
            R::ShowBox(R::kScoredMemberBox);
            return false;
        }
        // The chain puts a member in one group at most. The channel matters only for someone
        // online on the same map as the player.
        if (!member->bLogin) groups[0].push_back(member->GetName());
        else if (member->nMapID != zone) groups[1].push_back(member->GetName());
        else if (member->nChannel != g_byCurrentChannel) groups[2].push_back(member->GetName());
    }
    // These texts follow the order of the groups above, as the same index reads both. Reordering
    // one without the other would give members the wrong reason.
    constexpr std::uint32_t kTexts[3] = {R::kOfflineText, R::kElsewhereText, R::kOtherChannelText};
    for (int g = 0; g < 3; ++g) {
        if (groups[g].empty()) continue;
        // Every name of the group, joined by ", ", then the group's text.
        std::wstring body;
        // Without the group's text the names are left out as well, but the box still opens with
        // its title and button. Two names A and B give "A, B" followed directly by the text.
        if (CTableManager::FindUIString(kTexts[g])) {
            for (std::size_t n = 0; n < groups[g].size(); ++n) body += (n ? L", " : L"") + groups[g][n];
            body += GetUITextW(kTexts[g]);
            if (body.size() > R::kNoticeBodyUnits) body.resize(R::kNoticeBodyUnits);
        }
        if (MessageBoxDialog_cl* box = R::Box()) {
            MessageBoxRequest notice;
            notice.m_sTitle = GetUITextW(R::kNoticeTitle);
            notice.m_sBody = body;
            notice.m_iBoxId = -1;
            notice.m_sButton[0] = GetUITextW(R::kNoticeButton);
            box->OpenMessageBox(std::move(notice));
        }
        // The refusal doesn't depend on the message box: even if none could be shown, the caller
        // must not send the entry request.
        return false;
    }
    return true;
}

// ---- Reward tooltip --------------------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onOverLeagueRaidReward(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 1 || !call->m_pArgs[0].IsNumeric()) return nullptr;
    const double id = call->m_pArgs[0].GetNumber();
    // The test is written as a negation so that NaN, which fails both comparisons, is refused too.
    // The range must be checked before the cast, because converting a double outside it to a
    // 32-bit integer is undefined.
    if (!(id >= 0.0 && id <= 4294967295.0)) return nullptr;
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(id));
    if (!item || !GetToolTip()) return nullptr;
    GetToolTip()->ShowItemTooltipByData(*item);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onOutLeagueRaidReward(VOnExternalInterfaceCall*) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return nullptr;
}

// ---- Attendance -------------------------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueAttendanceCheck(VOnExternalInterfaceCall*) {
    LeagueRaidPages::Socket().send_eSUB_CMD_LEAGUE_ATTENDANCE_CHECK();
    return nullptr;
}

bool LeagueInfoDialog_cl::NeedsAttendanceCheck() const {
    // Compares the member's last check-in with the start of the current attendance day. With a day
    // start of 1000, a check-in at 900 is still due and one at 1000 is done. An unknown day start
    // (0 or less) counts as due; without a league or member entry nothing is.
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const LeagueMemberInfo* mine = manager.GetMyLeagueInfo() ? manager.FindMember(_MyId()) : nullptr;
    if (!mine) return false;
    const std::int64_t dayStart = manager.GetAttendanceDayStart();
    return dayStart <= 0 || static_cast<std::int64_t>(mine->attendanceTime) < dayStart;
}

bool LeagueInfoDialog_cl::LocalTimeOf(std::int64_t serverTime, LocalTimeParts& out) {
    // Converts to the device's time zone. The C structure counts years from 1900 and months and
    // weekdays from 0, so the additions turn weekday 0 (Sunday) into 1, as the day tables expect.
    // On failure the output is left untouched.
    const auto t = static_cast<std::time_t>(serverTime);
    std::tm local{};
    if (!localtime_r(&t, &local)) return false;
    out = LocalTimeParts{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_wday + 1};
    return true;
}

int LeagueInfoDialog_cl::AttendanceWeekday(std::int64_t serverTime) {
    LocalTimeParts local;
    return LocalTimeOf(serverTime, local) ? local.weekday : 0;
}

void LeagueInfoDialog_cl::RefreshAttendance() {
    // Each of the three steps has its own guards, so a missing reward row or item in one doesn't
    // keep the others from updating.
    SetAttendanceCheckList();
    SetTodayAttendanceCheck();
    SetTodayLeagueAttendanceCheck();
}

void LeagueInfoDialog_cl::SetAttendanceCheckList() {
    namespace R = LeagueRaidPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!rootValue || !movie || !manager.GetMyLeagueInfo()) return;
    std::vector<const TB_LEAGUE_ATTENDANCE*> rows;
    for (const TB_LEAGUE_ATTENDANCE& row : CTableManager::GetTable<TB_LEAGUE_ATTENDANCE>()) rows.push_back(&row);
    if (rows.empty()) return;
    // Pointers are sorted so the shared table keeps its order. The stable sort leaves rows of the
    // same day in table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TB_LEAGUE_ATTENDANCE* a, const TB_LEAGUE_ATTENDANCE* b) { return a->day < b->day; });
    // Today is taken from the attendance day the manager holds, not from the device's clock, so
    // the marked day fits the one NeedsAttendanceCheck compares with.
    const int today = AttendanceWeekday(manager.GetAttendanceDayStart());
    R::GValue array;
    movie->CreateArray(&array);
    unsigned count = 0;
    for (const TB_LEAGUE_ATTENDANCE* row : rows) {
        const TB_ITEM* item = CTableManager::FindItem(row->personalRewardItem);
        if (!item) continue;
        const R::AttendanceRewardTexts texts = R::RewardTextsOf(*item);
        R::GValue entry;
        movie->CreateObject(&entry);
        entry.SetMember("sDayTitle", R::GValue(R::DayTitle(row->day)));
        entry.SetMember("sIconPath", R::GValue(texts.icon));
        entry.SetMember("sGradePath", R::GValue(texts.grade));
        entry.SetMember("nQuantity", R::GValue(static_cast<int>(row->personalRewardQuantity)));
        entry.SetMember("nId", R::GValue(static_cast<int>(row->personalRewardItem)));
        entry.SetMember("bToday", R::GValue(static_cast<int>(row->day) == today));
        array.SetElement(count++, entry);
    }
    rootValue->Invoke("SetAttendanceCheckList", {array});
}

void LeagueInfoDialog_cl::SetTodayAttendanceCheck() {
    namespace R = LeagueRaidPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    if (!rootValue || !manager.GetMyLeagueInfo()) return;
    const int today = AttendanceWeekday(manager.GetAttendanceDayStart());
    const TB_LEAGUE_ATTENDANCE* row = CTableManager::FindLeagueAttendance(static_cast<std::uint32_t>(today));
    const TB_ITEM* item = row ? CTableManager::FindItem(row->personalRewardItem) : nullptr;
    // This one test covers both lookups: a missing row leaves the item null, so the row can be
    // used below without another check.
    if (!item) return;
    const std::wstring title = R::DayTitle(today);
    const R::AttendanceRewardTexts texts = R::RewardTextsOf(*item);
    rootValue->Invoke("SetTodayAttendanceCheck",
                      {FormatUITextW(R::kOwnTodayRewardText, {title.c_str()}), texts.icon, texts.grade, texts.name,
                       static_cast<std::int32_t>(row->personalRewardQuantity),
                       static_cast<double>(row->personalRewardItem), !NeedsAttendanceCheck()});
}

void LeagueInfoDialog_cl::SetTodayLeagueAttendanceCheck() {
    namespace R = LeagueRaidPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    if (!rootValue || !manager.GetMyLeagueInfo()) return;
    const int today = AttendanceWeekday(manager.GetAttendanceDayStart());
    const TB_LEAGUE_ATTENDANCE* row = CTableManager::FindLeagueAttendance(static_cast<std::uint32_t>(today));
    if (!row) return;
    const std::wstring title = R::DayTitle(today);
    const TB_ITEM* item = CTableManager::FindItem(row->leagueRewardItem);
    if (!item) return;
    const R::AttendanceRewardTexts texts = R::RewardTextsOf(*item);
    // The last two numbers are the league's current attendance count and the count set in today's
    // row, so the movie can show one against the other.
    rootValue->Invoke("SetTodayLeagueAttendanceCheck",
                      {FormatUITextW(R::kTodayRewardText, {title.c_str()}), texts.icon, texts.grade, texts.name,
                       static_cast<std::int32_t>(row->leagueRewardQuantity), static_cast<double>(row->leagueRewardItem),
                       manager.GetAttendanceCount(), static_cast<int>(row->leagueRewardCount)});
}
