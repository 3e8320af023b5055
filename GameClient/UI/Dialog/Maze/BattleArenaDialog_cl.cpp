/*
 * Fills the arena window's two lists from the battle arena table and turns its clicks into server
 * requests. Opening asks the server options which tabs are on and sends the rows for each; the
 * movie calls back with a row key, which is looked up in the table again. A match click passes a
 * list of refusals and then a confirmation box, and its request leaves only from that box's
 * answer. The selected key in m_nSelectedArenaId ties the reward count request to the answer
 * handled in OnRewardCountInfo.
 */
#include "UI/Dialog/Maze/BattleArenaDialog_cl.h"

#include <cstdio>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Network/Records/SmallCodecs.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallbackCatalogue.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(BattleArenaDialog_cl);

namespace {

// Kinds of an arena row. The same numbers 1 and 2 go to the movie as literals, in InitTab and as
// the last argument of SetBattleArenaList.
constexpr std::uint8_t kArenaPvpKind = 1;
constexpr std::uint8_t kArenaContentsKind = 2;
// Compared with a row's type, not its kind, and only for the PvP list; contents rows are listed
// whatever their type.
constexpr std::uint8_t kArenaHiddenType = 3;
// Has to agree with the elements of rankRewards that SetBattleArenaInfo copies one by one.
constexpr int kArenaRewardRanks = 8;

// The window's fixed texts, in the order "SetText" takes them.
constexpr std::uint32_t kArenaTextIds[] = {10014, 60514, 60510, 60511, 60512, 60548,
                                           60579, 1481,  1480,  1482,  1483,  1484};

MessageBoxDialog_cl* ArenaBoxes() { return UIManager::GetInstance().GetMessageBox(); }

// The id serves as both of the box's first two arguments. Without a message box window the answer
// is dropped, so a request waiting for it is not sent.
void ArenaShowBox(int id, MessageBoxCallback answer) {
    if (MessageBoxDialog_cl* boxes = ArenaBoxes()) boxes->ShowMessageBox(id, id, std::move(answer));
}

CQMSocket& ArenaSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The confirmation of a PvP entry: the matching request with the role's
// matching byte, or box 1495 without the role row.
void ArenaConfirmPvp(int button, int key) {
    if (button != 0) return;
    // The box's answer carries only the key, so the row is looked up anew here.
    const TB_BATTLE_ARENA_INFO* row = CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(key));
    if (!row) return;
    const TB_PVP_ROLE* role = CTableManager::FindPvPRole(row->target);
    if (!role) {
        ArenaShowBox(BattleArenaDialog_cl::kNoRoleBox, nullptr);
        return;
    }
    STPvpMatchingEnterRequest request;
    request.values16[0] = row->key;
    request.values16[1] = row->target;
    request.valueByte = role->matchingValue;
    ArenaSocket().send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER(request);
}

// The refusals of the match button, asked in order; the first that holds
// shows its box and ends the click.
struct ArenaRefusal {
    // The row kind this check applies to; rows of the other kind skip it.
    std::uint8_t kind;
    // A plain function pointer, so a check keeps no state and reads what else it needs from the
    // managers and the local player.
    bool (*holds)(const TB_BATTLE_ARENA_INFO& row);
    // More than a text: onClickBattleMatch compares this id to choose what the box's answer does.
    int box;
};

// Reads the target as a maze key, which fits contents rows only; for a PvP row ArenaConfirmPvp
// takes the same field as a role key. Null when the maze has no row.
const TB_MAZE_INFO* ArenaMaze(const TB_BATTLE_ARENA_INFO& row) { return CTableManager::FindMazeInfo(row.target); }

bool ArenaOutsideDistrict(const TB_BATTLE_ARENA_INFO&) {
    // A missing world handler refuses as well.
    return !g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() != 0;
}
bool ArenaSocialItemInUse(const TB_BATTLE_ARENA_INFO&) {
    const CMyPlayer* me = GetMyPlayer();
    return me && me->GetSocialObjectID() != 0;
}
bool ArenaAtEntryLimit(const TB_BATTLE_ARENA_INFO& row) {
    const TB_MAZE_INFO* maze = ArenaMaze(row);
    // Reaching the limit is enough to refuse: with a limit of 3, a count of 2 passes and 3 does
    // not. Without a maze row this check does not hold.
    return maze && CSharePointManager::GetInstance().GetEnterCount(maze->key) >= maze->entryLimit;
}
bool ArenaLevelTooLow(const TB_BATTLE_ARENA_INFO&) {
    const CMyPlayer* me = GetMyPlayer();
    // Without a local player the check does not hold and the click moves on to the next one.
    return me && me->GetLevel() < BattleArenaDialog_cl::kMinimumContentsLevel;
}
bool ArenaPointsTooLow(const TB_BATTLE_ARENA_INFO& row) {
    const CMyPlayer* me = GetMyPlayer();
    const TB_MAZE_INFO* maze = ArenaMaze(row);
    if (!me || !maze) return false;
    // Widening the first term makes the whole sum run in 64 bits, so three large values cannot
    // overflow an int. Points of 1000, 900 and 1000 make 2900: a maze that requires 3000 refuses,
    // one that requires 2900 does not.
    const long long points =
        static_cast<long long>(me->GetFashionPoint(0)) + me->GetFashionPoint(1) + me->GetFashionPoint(2);
    return maze->requiredPoints > points;
}
bool ArenaInAnotherMaze(const TB_BATTLE_ARENA_INFO&) {
    // Holds for every maze kind but kArenaMazeKind, and also without a world handler.
    return !g_pWorldResourceHandler ||
           g_pWorldResourceHandler->GetCurrentMazeKind() != BattleArenaDialog_cl::kArenaMazeKind;
}

// The order counts within a kind, as the first entry that holds ends the search. The social item
// entry has to stay the last of the PvP ones: its answer leads straight to the PvP confirmation
// without returning to this table, so a PvP check placed after it would be passed over.
constexpr ArenaRefusal kArenaRefusals[] = {
    {kArenaPvpKind, ArenaOutsideDistrict, BattleArenaDialog_cl::kNotInDistrictBox},
    {kArenaPvpKind, ArenaSocialItemInUse, BattleArenaDialog_cl::kSocialItemBox},
    {kArenaContentsKind, ArenaAtEntryLimit, BattleArenaDialog_cl::kEntryLimitBox},
    {kArenaContentsKind, ArenaLevelTooLow, BattleArenaDialog_cl::kLevelBox},
    {kArenaContentsKind, ArenaPointsTooLow, BattleArenaDialog_cl::kPointsBox},
    {kArenaContentsKind, ArenaInAnotherMaze, BattleArenaDialog_cl::kInMazeBox},
};

}  // namespace

BattleArenaDialog_cl::BattleArenaDialog_cl() { m_pInGamePanel = GetInGamePanel(); }

std::span<const UICallbackEntry> BattleArenaDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleArena"),
        UICallback<&BattleArenaDialog_cl::OnSelectBattleArena>("onSelectBattleArena", "n"),
        UICallback<&BattleArenaDialog_cl::OnClickBattleMatchCall>("onClickBattleMatch", "n"),
        UICallback<&BattleArenaDialog_cl::OnClickBattleRankingCall>("onClickBattleRanking", "n"),
        UICallback<&BattleArenaDialog_cl::OnSelectBattleRoomList>("onSelectBattleRoomList", "n"),
    };
    return kTable;
}

void BattleArenaDialog_cl::OnLoadMovieValue(const char* name) {
    m_pInGamePanel = GetInGamePanel();
    InGameWindow_cl::OnLoadMovieValue(name);
    SetText();
}

void BattleArenaDialog_cl::UnregisterCallbacks() {
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

void BattleArenaDialog_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "BattleArenaDialog_cl::ProcessToggleReservation()");
    InGameWindow_cl::ProcessToggleReservation();
    // The base has opened the window when it kept the reserved index; a
    // second toggle would close it again.
    if (m_pInGamePanel && !IsOpen()) m_pInGamePanel->Toggle(kWindowIndex, nullptr);
}

void BattleArenaDialog_cl::SetText() {
    // The ids are picked by index, so a text added to kArenaTextIds reaches the movie only when
    // another t(i) is added to the call below.
    const auto t = [](int i) { return Scaleform::GFx::Value(GetUITextW(kArenaTextIds[i])); };
    InvokeRoot("SetText", {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11)});
}

void BattleArenaDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    const CServerOptionManager& options = CServerOptionManager::GetInstance();
    const bool pvp = options.IsSwitchOn(kPvpTabOption);
    const bool contents = options.IsSwitchOn(kContentsTabOption);
    // Tabs that are on move to the front and a slot left over stays undefined: with only the
    // contents switch on, the movie gets 2 and an undefined value.
    Scaleform::GFx::Value tabs[2];
    int shown = 0;
    if (pvp) tabs[shown++] = Scaleform::GFx::Value(1);
    if (contents) tabs[shown++] = Scaleform::GFx::Value(2);
    InvokeRoot("InitTab", {tabs[0], tabs[1]});
    if (pvp) {
        // The list has to be built before the request, because it selects the first listed row
        // when nothing is selected yet, and the request sends that selection.
        SetArenaList();
        ArenaSocket().send_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO(static_cast<std::uint32_t>(m_nSelectedArenaId));
    }
    if (contents) SetContentsList();
}

void BattleArenaDialog_cl::SetArenaList() {
    if (!GetRootValue()) return;
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    const CMyPlayer* me = GetMyPlayer();
    const auto& rows = CTableManager::GetTable<TB_BATTLE_ARENA_INFO>();
    // Without a player or table rows the movie is not called at all, not even with an empty list.
    if (!list.IsArray() || rows.empty() || !me) return;
    // The record shows the player's own PvP points and not a figure of the row, so one string is
    // built for all entries.
    const std::wstring points = std::to_wstring(CBattleArenaManager::GetInstance().m_dwMyPvpPoint);
    const std::wstring record = FormatTextW(GetUITextW(kRecordText), {points.c_str()});
    for (const TB_BATTLE_ARENA_INFO& row : rows) {
        if (row.kind != kArenaPvpKind || row.type == kArenaHiddenType) continue;
        // Only an empty selection is filled; a key chosen earlier is kept when the list is built
        // again.
        if (m_nSelectedArenaId == 0) m_nSelectedArenaId = row.key;
        Scaleform::GFx::Value entry;
        CreatePanelMovieObject(entry, true);
        entry.SetMember("nType", Scaleform::GFx::Value(static_cast<int>(row.type)));
        entry.SetMember("sTitle", Scaleform::GFx::Value(GetUITextW(row.nameTextId)));
        entry.SetMember("sRecord", Scaleform::GFx::Value(record));
        entry.SetMember("id", Scaleform::GFx::Value(static_cast<int>(row.key)));
        list.PushBack(entry);
    }
    InvokeRoot("SetBattleArenaList", {list, 1});
}

void BattleArenaDialog_cl::SetContentsList() {
    if (!GetRootValue() || !SceneManager::GetInstance().GetScene("PlayScene")) return;
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    if (!list.IsArray()) return;
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    const CSharePointManager& limits = CSharePointManager::GetInstance();
    const std::wstring condition = GetUITextW(kEnterConditionText);
    for (const TB_BATTLE_ARENA_INFO& row : CTableManager::GetTable<TB_BATTLE_ARENA_INFO>()) {
        if (row.kind != kArenaContentsKind) continue;
        // A row whose maze is not found is still listed, with 0 for the points and the maximum.
        const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(row.target);
        Scaleform::GFx::Value entry;
        CreatePanelMovieObject(entry, true);
        entry.SetMember("nType", Scaleform::GFx::Value(static_cast<int>(row.kind)));
        entry.SetMember("sContentsName", Scaleform::GFx::Value(GetUITextW(row.nameTextId)));
        entry.SetMember("nFP", Scaleform::GFx::Value(maze ? static_cast<int>(maze->requiredPoints) : 0));
        entry.SetMember("nRemainEnter", Scaleform::GFx::Value(limits.GetEnterCount(maze ? maze->key : 0)));
        entry.SetMember("nMaxEnter", Scaleform::GFx::Value(maze ? static_cast<int>(maze->entryLimit) : 0));
        entry.SetMember("bHottime", Scaleform::GFx::Value(false));
        entry.SetMember("id", Scaleform::GFx::Value(static_cast<int>(row.key)));
        entry.SetMember("sEnterCondition", Scaleform::GFx::Value(condition));
        list.PushBack(entry);
        std::wstring message;
        // The schedule is asked by kind and not by row, so the button and the message speak for
        // the whole tab. With no contents row neither is set.
        arena.GetScheduleText(kArenaContentsKind, message);
        SetEnabledMatchBtn(arena.IsScheduleOpen(kArenaContentsKind));
        SetBattleArenaInfoMessageText(message);
    }
    // Sent even when no row matched; the movie then gets an empty list.
    InvokeRoot("SetBattleArenaList", {list, 2});
}

void BattleArenaDialog_cl::SetBattleArenaInfo(int key) {
    if (!GetRootValue()) return;
    const TB_BATTLE_ARENA_INFO* row = CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(key));
    // The texts and rewards belong to the operation row that the arena row points to. If either
    // row is missing, the movie is not called.
    const TB_OPERATION_INFO* operation = row ? CTableManager::FindOperationInfo(row->operationKey) : nullptr;
    Scaleform::GFx::Value rewards;
    CreatePanelMovieArray(rewards, true);
    if (!operation || !rewards.IsArray()) return;
    const std::int32_t values[kArenaRewardRanks] = {operation->rankRewards[0], operation->rankRewards[1], operation->rankRewards[2], operation->rankRewards[3],
                                                    operation->rankRewards[4], operation->rankRewards[5], operation->rankRewards[6], operation->rankRewards[7]};
    for (int i = 0; i < kArenaRewardRanks; ++i) {
        // Ranks start at 1 on screen and at 0 in the table, so rankRewards[0] is labelled rank 1
        // and rankRewards[7] rank 8.
        const std::wstring rank = std::to_wstring(i + 1);
        Scaleform::GFx::Value reward;
        CreatePanelMovieObject(reward, true);
        reward.SetMember("sRewardTarget", Scaleform::GFx::Value(FormatUITextW(kRewardTargetText, {rank.c_str()})));
        reward.SetMember("nRewardValue", Scaleform::GFx::Value(values[i]));
        rewards.PushBack(reward);
    }
    InvokeRoot("SetBattleArenaInfo", {GetUITextW(operation->nameTextId), GetUITextW(operation->descriptionTextId),
                                      GetUITextW(operation->rewardTextId), rewards});
}

void BattleArenaDialog_cl::SetMyBattleRoomInfo() {
    const CMyPlayer* me = GetMyPlayer();
    if (!GetRootValue() || !me) return;
    std::wstring titles;
    for (int i = 0; i < 2; ++i) {
        // The space goes in whether or not a title is found, so the text is never fully empty.
        if (i == 1) titles += L' ';
        if (const TB_TITLE_STRING* title = CTableManager::FindTitleString(static_cast<std::uint32_t>(me->GetTitle(i))))
            titles += title->name;
    }
    InvokeRoot("SetMyBattleRoomInfo", {titles, std::wstring(me->GetNameW()), me->GetClass()});
}

std::wstring BattleArenaDialog_cl::BuildRewardCountText(int key, int maximum, int count) {
    const TB_BATTLE_ARENA_INFO* row = CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(key));
    const TB_PVP_ROLE* role = row ? CTableManager::FindPvPRole(row->target) : nullptr;
    // An empty text stands for a role that is missing or does not count its rewards.
    if (!role || role->rewardCounted == 0) return std::wstring();
    // The count comes before the maximum: 3 of 10 gives "3 / 10". A maximum of 0 means no limit
    // and puts the unlimited text after the slash.
    std::wstring text = std::to_wstring(count) + L" / ";
    text += maximum != 0 ? std::to_wstring(maximum) : GetUITextW(kUnlimitedCountText);
    return text;
}

void BattleArenaDialog_cl::OnRewardCountInfo(const STIdTwoBytes& record) {
    // The record holds the maximum first and the count second, the reverse of how they are shown.
    // The text goes to the row selected when the answer arrives.
    SetSelectedBattleRoomDesc(m_nSelectedArenaId, BuildRewardCountText(m_nSelectedArenaId, record.first, record.second));
}

void BattleArenaDialog_cl::SetSelectedBattleRoomDesc(int key, const std::wstring& rewardCount) {
    const TB_BATTLE_ARENA_INFO* row = CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(key));
    if (!row) return;
    InvokeRoot("SetSelectedBattleRoomDesc", {GetUITextW(row->descriptionTextId), rewardCount});
}

void BattleArenaDialog_cl::SetEnabledMatchBtn(bool enabled) { InvokeRoot("SetEnabledMatchBtn", {enabled}); }

void BattleArenaDialog_cl::SetBattleArenaInfoMessageText(const std::wstring& text) {
    InvokeRoot("SetBattleArenaInfoMessageText", {text});
}

void BattleArenaDialog_cl::onClickBattleMatch(int key) {
    // Both copies of the selection are set before anything is checked, so they hold the clicked
    // key even when the click is refused.
    m_nSelectedArenaId = key;
    CBattleArenaManager::GetInstance().m_nSelectedArenaId = key;
    const TB_BATTLE_ARENA_INFO* row = CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(key));
    if (!row || (row->kind != kArenaPvpKind && row->kind != kArenaContentsKind)) return;
    for (const ArenaRefusal& refusal : kArenaRefusals) {
        // The kind is tested first, so a check sees only rows whose target it can interpret.
        if (refusal.kind != row->kind || !refusal.holds(*row)) continue;
        if (refusal.box == kSocialItemBox) {
            // This box is a question and not an end: button 0 goes on to the PvP confirmation,
            // which is reserved from inside the first box's answer.
            ArenaShowBox(refusal.box, [key](int button) {
                if (button != 0) return;
                if (MessageBoxDialog_cl* boxes = ArenaBoxes())
                    boxes->ReserveMessageBox(kPvpConfirmBox, [key](int answer) { ArenaConfirmPvp(answer, key); },
                                             false, nullptr, 0);
            });
        } else {
            // The points box gets an empty callback and the others one that does nothing, so none
            // of them leads to a request.
            ArenaShowBox(refusal.box, refusal.box == kPointsBox ? MessageBoxCallback() : [](int) {});
        }
        return;
    }
    if (row->kind == kArenaPvpKind) _ClickPvpEntry(key);
    else _ClickContentsEntry(key);
}

void BattleArenaDialog_cl::_ClickPvpEntry(int key) {
    // The answer comes after this method has returned, so it takes the key by value and holds no
    // pointer to the window.
    ArenaShowBox(kPvpConfirmBox, [key](int button) { ArenaConfirmPvp(button, key); });
}

void BattleArenaDialog_cl::_ClickContentsEntry(int key) {
    ArenaShowBox(kContentsConfirmBox, [key](int button) {
        if (button != 0) return;
        const TB_BATTLE_ARENA_INFO* row = CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(key));
        if (!row) return;
        STMatchingEnterRequest request;
        request.values16[0] = row->key;
        // The second value is the operation key here, where the PvP request carries the target.
        // The field has 16 bits, so only the low half of the key is sent.
        request.values16[1] = static_cast<std::uint16_t>(row->operationKey & 0xFFFF);
        ArenaSocket().send_eSUB_CMD_MODE_MAZE_MATCHING_ENTER(request);
    });
}

void BattleArenaDialog_cl::onClickBattleRanking(int key) {
    m_nSelectedArenaId = key;
    if (!CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(key))) return;
    const TB_RANK_INFO* ranking = nullptr;
    for (const TB_RANK_INFO& row : CTableManager::GetTable<TB_RANK_INFO>()) {
        // The first row of this total type is taken; any later one is ignored.
        if (row.totalType != kArenaRankTotalType) continue;
        ranking = &row;
        break;
    }
    InGamePanel_cl* panel = m_pInGamePanel ? m_pInGamePanel : GetInGamePanel();
    if (!ranking || !panel) return;
    auto* window = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(kRankingWindow));
    // Toggle would close a window that is already open, so a repeated click leaves the ranking as
    // it is.
    if (!window || window->IsOpen()) return;
    // The key itself travels in the pointer argument. It is a number and not an address, so the
    // receiver must cast it back and never dereference it.
    panel->Toggle(kRankingWindow, reinterpret_cast<void*>(static_cast<std::uintptr_t>(ranking->key)));
}

ScaleformListenerResult_t* BattleArenaDialog_cl::OnSelectBattleArena(VOnExternalInterfaceCall* call) {
    // Shows the row's details only; unlike the other three handlers it leaves the selection
    // unchanged.
    SetBattleArenaInfo(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* BattleArenaDialog_cl::OnClickBattleMatchCall(VOnExternalInterfaceCall* call) {
    onClickBattleMatch(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* BattleArenaDialog_cl::OnClickBattleRankingCall(VOnExternalInterfaceCall* call) {
    onClickBattleRanking(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* BattleArenaDialog_cl::OnSelectBattleRoomList(VOnExternalInterfaceCall* call) {
    m_nSelectedArenaId = UIArgInt(call, 0);
    // The selection is stored even for an unknown key, but only a known row asks the server for
    // its reward count. The player's own details need no answer and are shown at once.
    if (CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(m_nSelectedArenaId))) {
        ArenaSocket().send_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO(static_cast<std::uint32_t>(m_nSelectedArenaId));
        SetMyBattleRoomInfo();
    }
    return nullptr;
}
