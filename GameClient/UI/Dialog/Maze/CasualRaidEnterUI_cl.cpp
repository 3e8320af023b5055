/*
 * Runs the entry window of the daily special maze. The portal row and the server's weekday give
 * today's entry, and RefreshMazeInfo turns its maze row into the texts, counts, images and lists
 * the movie shows. Clicks come back as an element and a level index, from which _MazeOfAction
 * finds the maze again. Entering sends a create request and closes the window; auto matching first
 * checks level, points, count and ticket, then sends a party or a forced matching request.
 * SetOpenUI is where the window state changes: closing resets mode, portal key, box and NPC, so
 * whatever needs them has to run before it.
 */
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"

#include <cstdio>
#include <ctime>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_ENTER_COUNT_GROUP.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_OPENCONTROL.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Dialog/Maze/MazeEntranceRules.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(CasualRaidEnterUI_cl);

namespace {

using RaidValue = Scaleform::GFx::Value;

constexpr int kRaidPartySearchDialog = 47;
constexpr int kRaidForceMatchingDialog = 79;
// The maze day runs from nine to nine: before this hour the previous weekday still counts, both
// for today's entry and for the day bonus.
constexpr int kDayStartHour = 9;
constexpr int kForcedMatchingKind = 5;
constexpr int kMaxOpeningTimes = 4;
// Highest opening index tried per weekday; _OpeningTimes probes the keys from 1 up to this number.
constexpr int kOpeningIndexes = 20;
constexpr int kRaidSoundCategory = 4;
constexpr std::uint32_t kNoLimitText = 18700;
constexpr std::uint32_t kNoOpeningText = 37019;
// Indexed by the server weekday 1 to 7; slot 0 only fills the gap, as weekdays of 0 or less are
// turned away before the lookup.
constexpr std::uint32_t kDayNameText[8] = {0, 37016, 37010, 37011, 37012, 37013, 37014, 37015};
constexpr int kRaidInPartyBox = 20000;
constexpr int kRaidMatchingRunsBox = 20005;
constexpr int kRaidPointsBox = 20030;
constexpr int kLevelBox = 55031;
constexpr int kTicketBox = 55035;
constexpr int kLimitBox = 55053;
constexpr int kForceBusyBox = 60292;
constexpr std::uint32_t kRaidPointsText = 21032;
struct RaidKey {
    int code;
    const char* call;
};
// HandleKeyName passes on only these key codes, each as a call of the named function on the
// movie's root.
constexpr RaidKey kRaidKeys[] = {
    {159, "SpaceKey"}, {192, "LeftKey"}, {195, "RightKey"}, {210, "DownKey"}, {214, "UpKey"},
};

// tb_Maze_Info columns the special maze reads.
namespace RaidCol {
}  // namespace RaidCol

// Id 0 means "no text" in the table rows and gives an empty string without a lookup.
std::wstring RaidText(std::uint32_t id) { return id ? GetUITextW(id) : std::wstring(); }
CQMSocket& RaidSocket() { return CPacketParser::GetInstance().GetSocket(); }

void ShowRaidBox(int id, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, nullptr, text);
}

bool IsRaidDialogOpen(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    // A missing panel, a missing dialog and one that is not a QuillmarchDialogBase_cl all count as
    // closed.
    auto* dialog = panel ? dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index)) : nullptr;
    return dialog && dialog->IsOpen();
}

std::wstring LevelText(int level) {
    wchar_t text[16];
    std::swprintf(text, sizeof text / sizeof *text, L"Lv.%d", level);
    return text;
}

// Label texts of a limit label kind: first and second.
std::uint32_t LimitLabel(int kind, bool second) {
    // Kinds 3 to 6 have a label for each of two lines, kind 1 only for the first. A result of 0
    // makes CountText leave the label out.
    if (kind == 1) return second ? 0 : 10119;
    if (kind == 3 || kind == 4) return second ? 52084 : 52083;
    if (kind == 5 || kind == 6) return second ? 52097 : 52096;
    return 0;
}

bool TwoLineKind(int kind) { return kind >= 3 && kind <= 6; }

// The used count of an entry-count group (with the café extra count).
int GroupUsed(std::uint16_t group, bool cafe) {
    // A group without a record has not been entered yet and counts as 0.
    const auto& groups = CSharePointManager::GetInstance().GetEnterLimitGroups();
    const auto it = groups.find(group);
    if (it == groups.end()) return 0;
    return it->second.count + (cafe ? it->second.extraCount : 0);
}

// The limit passed in must already contain the extra, which is only repeated in brackets: used 1,
// limit 5 and extra 2 give "1 / 5(+2)".
std::wstring CountText(std::uint32_t label, int used, int limit, int extra) {
    std::wstring line;
    // The label is checked in the string table first, so an id without a string adds neither text
    // nor a blank.
    if (label && CTableManager::FindUIString(label)) line = GetUITextW(label) + L" ";
    line += std::to_wstring(used) + L" / " + std::to_wstring(limit);
    if (extra >= 1) line += L"(+" + std::to_wstring(extra) + L")";
    return line;
}

Scaleform::GFx::Movie* RaidPanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// Takes a list built at run time, where InvokeRoot is used with arguments written out in the call.
// Returns false when the root is not bound.
bool InvokeRaidList(const QuillmarchUIBase_cl& ui, const char* function, const std::vector<RaidValue>& values) {
    VSmartPtr<VScaleformValue> root = ui.GetRootValue();
    if (!root) return false;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const RaidValue& v : values) args->Add(v);
    root->Invoke(function, args.GetPtr());
    return true;
}

std::string NarrowName(const std::wstring& name) {
    std::string out;
    // Characters outside ASCII become '?', so only names in plain ASCII come through unchanged.
    for (wchar_t c : name) out += static_cast<char>(c < 0x80 ? c : '?');
    return out;
}

}  // namespace

std::span<const UICallbackEntry> CasualRaidEnterUI_cl::CallbackTable() {
    using C = CasualRaidEnterUI_cl;
    // Both "out" events share one handler, because all either has to do is take the tooltip away.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSpecialMazeEnterance"),
        UICallback<&C::onClickSpecialMazeEnter>("onClickSpecialMazeEnter", "nn"),
        UICallback<&C::onClickSpecialMazeCancel>("onClickSpecialMazeCancel", ""),
        UICallback<&C::onClickSpecialMazeAutoMatch>("onClickSpecialMazeAutoMatch", "nn"),
        UICallback<&C::onOverSpecialMazeTicket>("onOverSpecialMazeTicket", ""),
        UICallback<&C::onOutSpecialMazeTicket>("onOutSpecialMazeTicket", ""),
        UICallback<&C::onOverSpecialMazeRewardItem>("onOverSpecialMazeRewardItem", "n"),
        UICallback<&C::onOutSpecialMazeTicket>("onOutSpecialMazeRewardItem", ""),
    };
    return kTable;
}

CasualRaidEnterUI_cl::CasualRaidEnterUI_cl() { SetRootValueName(kMovieKey); }

void CasualRaidEnterUI_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kMovieKey);
}

bool CasualRaidEnterUI_cl::ReserveToggle(int kind, int index, void* argument) {
    (void)index, (void)argument;
    // An open window refuses a new reservation. Otherwise the base gets index -1 and no argument,
    // whatever the caller passed.
    if (m_bOpen) return false;
    return QuillmarchUIBase_cl::ReserveToggle(kind, -1, nullptr);
}

void CasualRaidEnterUI_cl::ProcessToggleReservation() {
    // The open forgets the stored state, so it is taken first.
    const int mode = m_iMode;
    const std::uint16_t key = m_wDailyKey;
    const std::int32_t box = m_iPortalBoxId, npc = m_iNpcId;
    SetOpenUI(true);
    // Key 0 means no portal was chosen; the window then opens without being filled.
    if (key) RefreshMazeInfo(mode, key, box, npc);
}

const TB_DAILYMAZE_PORTAL* CasualRaidEnterUI_cl::_DailyRow() const {
    return m_wDailyKey ? CTableManager::FindDailyMazePortal(m_wDailyKey) : nullptr;
}

CasualRaidEnterUI_cl::DayEntry CasualRaidEnterUI_cl::EntryOfDay(const TB_DAILYMAZE_PORTAL& r, int index) {
    // The row's 42 values are read as seven days of six columns: element, name text, base maze and
    // three level mazes. Index 2, for example, starts at dayEntries[12], so its first level maze
    // is dayEntries[15].
    const std::uint16_t v[7][6] = {
        {r.dayEntries[0], r.dayEntries[1], r.dayEntries[2], r.dayEntries[3], r.dayEntries[4], r.dayEntries[5]},       {r.dayEntries[6], r.dayEntries[7], r.dayEntries[8], r.dayEntries[9], r.dayEntries[10], r.dayEntries[11]},
        {r.dayEntries[12], r.dayEntries[13], r.dayEntries[14], r.dayEntries[15], r.dayEntries[16], r.dayEntries[17]},    {r.dayEntries[18], r.dayEntries[19], r.dayEntries[20], r.dayEntries[21], r.dayEntries[22], r.dayEntries[23]},
        {r.dayEntries[24], r.dayEntries[25], r.dayEntries[26], r.dayEntries[27], r.dayEntries[28], r.dayEntries[29]},    {r.dayEntries[30], r.dayEntries[31], r.dayEntries[32], r.dayEntries[33], r.dayEntries[34], r.dayEntries[35]},
        {r.dayEntries[36], r.dayEntries[37], r.dayEntries[38], r.dayEntries[39], r.dayEntries[40], r.dayEntries[41]},
    };
    DayEntry e;
    // An index outside the seven days returns the entry with its defaults; callers need no range
    // check of their own.
    if (index < 0 || index > 6) return e;
    e.element = v[index][0];
    e.nameText = v[index][1];
    e.baseMaze = v[index][2];
    for (int i = 0; i < 3; ++i) e.levelMaze[i] = v[index][3 + i];
    return e;
}

CasualRaidEnterUI_cl::DayEntry CasualRaidEnterUI_cl::GetTodayEntry(std::uint16_t portalId) const {
    (void)portalId;  // the held row is read
    const TB_DAILYMAZE_PORTAL* row = _DailyRow();
    // Without a valid server clock there is no "today", and a default entry is returned rather
    // than one based on local time.
    if (!row || !CGameServerTimeManager::GetInstance().IsValid()) return {};
    int day = CRaidOpenTimeManager::GetServerDayOfWeek();
    if (day <= 0) return {};
    // Before nine the previous day counts, with day 1 going back to 7: day 3 at 08:00 is treated
    // as day 2.
    if (CRaidOpenTimeManager::GetServerHour() < kDayStartHour) day = day == 1 ? 7 : day - 1;
    // The row starts with weekday 2, so weekday 1 takes the last slot: day 2 gives index 0, day 7
    // index 5 and day 1 index 6.
    return EntryOfDay(*row, day == 1 ? 6 : day - 2);
}

CasualRaidEnterUI_cl::DayEntry CasualRaidEnterUI_cl::GetElementEntry(int elementId) const {
    const TB_DAILYMAZE_PORTAL* row = _DailyRow();
    if (!row) return {};
    // Element 0 asks for today's entry instead of a search.
    if (elementId == 0) return GetTodayEntry(m_wDailyKey);
    // Only the first six days are searched and the first match wins; the seventh entry is reached
    // through GetTodayEntry alone.
    for (int i = 0; i < 6; ++i) {
        const DayEntry e = EntryOfDay(*row, i);
        if (e.element == elementId) return e;
    }
    return {};
}

int CasualRaidEnterUI_cl::DayBonus(const TB_MAZE_INFO& maze, std::int64_t serverTime) {
    // An empty weekday mask means no bonus day. Callers pass time 0 when the server clock is not
    // valid, which ends here too.
    if (static_cast<int>(maze.bonusWeekdayMask) == 0 || serverTime <= 0) return 0;
    const std::time_t t = static_cast<std::time_t>(serverTime);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    int wday = tm.tm_wday;
    // Adding 6 modulo 7 steps one day back without going negative: Sunday, 0, becomes Saturday, 6.
    if (tm.tm_hour < kDayStartHour) wday = (wday + 6) % 7;
    // Bit n of the mask stands for tm_wday n. With mask 65, bits 0 and 6, a Sunday at 08:30 is
    // treated as Saturday, bit 6 is set and the bonus is added.
    return (static_cast<int>(maze.bonusWeekdayMask) >> wday) & 1 ? static_cast<int>(maze.bonusEntries) : 0;
}

int CasualRaidEnterUI_cl::EntryLimit(const TB_MAZE_INFO& maze, bool cafe, std::int64_t serverTime) {
    // A row with 3 entries, a day bonus of 1 and a café extra of 2 gives 6 in the café and 4
    // elsewhere.
    return static_cast<int>(maze.entryLimit) + DayBonus(maze, serverTime) + (cafe ? static_cast<int>(maze.netCafeExtraEntries) : 0);
}

// Returns one or two lines, and RefreshMazeInfo picks the movie call by that number: one line goes
// into the value list, two go to "SetMazeEnterLimitInfo".
std::vector<std::wstring> CasualRaidEnterUI_cl::CountLines(const TB_MAZE_INFO& maze, const DayEntry& today, bool cafe,
                                                           std::int64_t serverTime) {
    if (static_cast<int>(maze.entryLimit) == 0) return {RaidText(kNoLimitText)};
    // The café only matters when this row grants café entries; otherwise neither the extra limit
    // nor the extra used count is added.
    cafe = cafe && static_cast<int>(maze.netCafeExtraEntries) != 0;
    const CSharePointManager& points = CSharePointManager::GetInstance();
    // Starts from the count of today's base maze; the two-line kinds replace it below with the
    // count of the maze's own group.
    int used = points.GetEnterCount(today.baseMaze) + (cafe ? points.GetEnterExtraCount(today.baseMaze) : 0);
    const int kind = static_cast<int>(maze.limitLabelKind);
    // Each line takes group, limit and bonus from its own row, so the base and the level maze can
    // have different limits.
    const auto lineOf = [&](const TB_MAZE_INFO& row, bool second) {
        const int extra = DayBonus(row, serverTime) + (cafe ? static_cast<int>(row.netCafeExtraEntries) : 0);
        return CountText(LimitLabel(kind, second), GroupUsed(row.entryCountGroup, cafe),
                         static_cast<int>(row.entryLimit) + extra, extra);
    };
    if (TwoLineKind(kind)) {
        const TB_MAZE_INFO* base = CTableManager::FindMazeInfo(today.baseMaze);
        // Two lines are worth showing only when the base maze and the level maze count in
        // different groups. With a shared group both would show the same used count, so one line
        // is built from that group.
        if (today.levelMaze[0] != 0 && base && base->entryCountGroup != maze.entryCountGroup)
            return {lineOf(*base, false), lineOf(maze, true)};
        used = GroupUsed(maze.entryCountGroup, cafe);
    }
    const int extra = DayBonus(maze, serverTime) + (cafe ? static_cast<int>(maze.netCafeExtraEntries) : 0);
    // With 3 entries, a day bonus of 1, a café extra of 1 and 2 used, the line ends in "2 /
    // 5(+2)".
    return {CountText(LimitLabel(kind, false), used, static_cast<int>(maze.entryLimit) + extra, extra)};
}

// ---- Filling the panel

void CasualRaidEnterUI_cl::RefreshMazeInfo(int mode, std::uint16_t portalId, std::int32_t portalBoxId,
                                           std::int32_t npcId) {
    CMyPlayer* me = GetMyPlayer();
    // Mode -1 is the value a closed window holds, so there is nothing to fill.
    if (!me || mode == -1) return;
    m_iMode = mode;
    m_iPortalBoxId = portalBoxId;
    m_iNpcId = npcId;
    const TB_DAILYMAZE_PORTAL* daily = CTableManager::FindDailyMazePortal(portalId);
    // Must be stored before GetTodayEntry runs, because that reads the row through m_wDailyKey and
    // ignores its argument. An unknown portal stores 0, which makes later lookups return nothing.
    m_wDailyKey = daily ? portalId : 0;
    std::uint32_t ticket = 0;
    if (daily) {
        const DayEntry today = GetTodayEntry(portalId);
        const bool cafe = CGeneral::GetInstance().m_bPCRoom;
        // In mode 0 every element can be chosen when today's entry is the free-choice one, or on
        // any day in a PC room.
        const bool freeChoice = mode == 0 && (today.element == kFreeChoiceElement || cafe);
        // Free choice has no single maze of the day, so the first day's first level maze stands in
        // for the panel's details. The other modes fall back to the base maze when today has no
        // level maze.
        const std::uint16_t mazeId = mode == 0 ? (freeChoice ? EntryOfDay(*daily, 0).levelMaze[0] : today.levelMaze[0])
                                               : (today.levelMaze[0] ? today.levelMaze[0] : today.baseMaze);
        m_iChosenMaze = mazeId;
        if (const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(mazeId)) {
            const std::uint32_t modeText = mode == 2 ? 60251 : mode == 3 ? 0 : 31049;
            InvokeRoot("SetText", {RaidText(maze->descriptionTextId), RaidText(46108), RaidText(46110),
                                   RaidText(modeText), RaidText(37020), RaidText(48401), RaidText(48402),
                                   RaidText(48403), RaidText(48404), RaidText(48405), RaidText(48407),
                                   RaidText(48406), RaidText(48408), RaidText(48409), RaidText(10120)});
            ticket = maze->ticketItemId;
            // Group 0 makes _MazeList select by portal key, which lists the mazes of every
            // element; otherwise only the shown maze's group is listed.
            _MazeList(freeChoice ? 0 : maze->mazeGroup, portalId);
            // 1 leads onClickSpecialMazeAutoMatch to forced matching, 0 to the party search.
            m_iMatchingType = static_cast<int>(maze->matchingKind) == kForcedMatchingKind ? 1 : 0;
            m_sEntranceSound = maze->soundName;
            int step = 0, steps = 5, percent = 0;
            const SharePointMazeRecord* list =
                CSharePointManager::GetInstance().FindMazeRecordAnyDistrict(maze->mazeGroup);
            if (list)
                percent = static_cast<int>(CSharePointManager::CalcProgressRate(list->key, step, list->points, steps));
            else
                steps = 0;
            // A step from 1 up to steps is lowered by one before the reward lookup: step 3 of 5
            // becomes 2, while 0 stays 0.
            if (step > 0 && step <= steps) --step;
            MazeEntranceRules::StepReward reward;
            reward.value = 0;
            MazeEntranceRules::FindStepReward(maze->mazeGroup, step, reward);
            // Time 0 stands for an invalid clock and makes DayBonus return 0.
            const std::int64_t now = CGameServerTimeManager::GetInstance().IsValid()
                                         ? CGameServerTimeManager::GetInstance().GetServerTime()
                                         : 0;
            const std::vector<std::wstring> lines = CountLines(*maze, today, cafe, now);
            Scaleform::GFx::Movie* movie = RaidPanelMovie();
            // Two parallel arrays: the label at a position belongs to the value at the same
            // position, so each row must be pushed to both in the same order.
            RaidValue labels, values;
            if (movie) {
                movie->CreateArray(&labels);
                movie->CreateArray(&values);
                labels.PushBack(RaidValue(RaidText(750)));
                labels.PushBack(RaidValue(RaidText(maze->secondDescriptionTextId)));
                labels.PushBack(RaidValue(RaidText(TwoLineKind(static_cast<int>(maze->limitLabelKind)) ? 52078 : 744)));
                labels.PushBack(RaidValue(RaidText(740)));
                values.PushBack(RaidValue(LevelText(static_cast<int>(maze->requiredLevel))));
                // This row consists of its label alone; the empty value keeps the following rows
                // aligned.
                values.PushBack(RaidValue(std::wstring()));
                // Two lines do not fit a single value, so the slot stays empty and they are sent
                // separately below.
                values.PushBack(RaidValue(lines.size() == 1 ? lines[0] : std::wstring()));
                values.PushBack(RaidValue(std::to_wstring(static_cast<int>(maze->requiredPoints))));
                if (static_cast<int>(maze->extraNumber) != 0) {
                    labels.PushBack(RaidValue(RaidText(753)));
                    values.PushBack(RaidValue(std::to_wstring(static_cast<int>(maze->extraNumber))));
                }
            }
            if (lines.size() == 2) InvokeRoot("SetMazeEnterLimitInfo", {lines[0], lines[1]});
            if (static_cast<int>(maze->entryLimit) != 0 && maze->entryCountGroup != 0) {
                std::vector<RaidValue> names;
                if (const TB_MAZE_ENTER_COUNT_GROUP* group =
                        CTableManager::FindMazeEnterCountGroup(maze->entryCountGroup))
                    for (std::uint16_t id : {group->mazeIds[0], group->mazeIds[1], group->mazeIds[2], group->mazeIds[3], group->mazeIds[4], group->mazeIds[5],
                                             group->mazeIds[6], group->mazeIds[7], group->mazeIds[8], group->mazeIds[9]})
                        if (const TB_MAZE_INFO* member = id ? CTableManager::FindMazeInfo(id) : nullptr)
                            if (std::wstring name = RaidText(member->nameTextId); !name.empty())
                                names.emplace_back(name);
                // A group with one named maze shares its count with nothing, so the list is sent
                // only for two or more names.
                if (names.size() > 1) InvokeRaidList(*this, "SetMazeGroupList", names);
            }
            std::vector<RaidValue> order;
            // The same six days that GetElementEntry searches, so an element sent here can be
            // found again when it is clicked.
            for (int i = 0; i < 6; ++i) order.emplace_back(static_cast<int>(EntryOfDay(*daily, i).element));
            InvokeRaidList(*this, "SetElementSort", order);
            // A table name of "0" means no picture and is sent as an empty string; any other name
            // gets the extension, "abc" becoming "abc.png".
            const auto image = [](const std::wstring& name) { return name == L"0" ? std::wstring() : name + L".png"; };
            InvokeRoot("SetMazeImage", {image(daily->images[0]), image(daily->images[1]), image(daily->images[2]), image(daily->images[3])});
            // The movie reads these arguments by position. The item id goes as a double, which
            // holds any 32-bit value exactly.
            InvokeRaidList(*this, "SetMazeInfo",
                           {RaidValue(mode), RaidValue(static_cast<int>(maze->panelValue)),
                            RaidValue(RaidText(maze->nameTextId)), RaidValue(RaidText(8001)),
                            RaidValue(percent), RaidValue(static_cast<int>(maze->difficulty)), labels, values,
                            RaidValue(freeChoice ? kFreeChoiceElement : static_cast<int>(maze->elementId)),
                            RaidValue(reward.icon), RaidValue(reward.gradeMask), RaidValue(reward.count),
                            RaidValue(static_cast<double>(reward.itemId)), RaidValue(false),
                            RaidValue(static_cast<int>(maze->limitLabelKind))});
            if (CRaidOpenTimeManager::GetInstance().HasGroup(mazeId)) _OpeningTimes(mazeId);
        }
    }
    // Modes 1 and 2 are also the ones in which auto matching asks for the ticket, so the icon is
    // shown just where a ticket is needed.
    if (ticket > 0 && (mode == 1 || mode == 2)) {
        const TB_ITEM* item = CTableManager::FindItem(ticket);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        InvokeRoot("SetDistrictInfo", {script ? script->iconName + L".png" : std::wstring(),
                                       item ? UIManager::GetSlotMaskIconPathW(item->grade)
                                            : std::wstring(),
                                       RaidText(741)});
    }
}

void CasualRaidEnterUI_cl::_MazeList(std::uint16_t shareGroup, std::uint16_t portalId) {
    CMyPlayer* me = GetMyPlayer();
    // Without a player the level counts as 0, and rows that ask for a higher one show as not
    // reached.
    const int level = me ? me->GetLevel() : 0;
    const int points = MazeEntranceRules::PointSum();
    for (const TB_MAZE_INFO& row : CTableManager::GetTable<TB_MAZE_INFO>()) {
        // A share group other than 0 selects by group, 0 selects by portal.
        if (shareGroup != 0 ? row.mazeGroup != shareGroup : row.portalKey != portalId) continue;
        bool prerequisite = true;
        if (const std::uint32_t before = row.prerequisiteMazeId; before != 0) {
            // The prerequisite id is wider than a maze key, so it is range-checked before the
            // cast: 65537 would otherwise be cut down to maze 1.
            const TB_MAZE_INFO* beforeRow =
                before <= 0xFFFF ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(before)) : nullptr;
            // A prerequisite whose row is missing counts as not met; only id 0 means there is
            // none.
            prerequisite = beforeRow && PlaySceneServices::HasClearedMaze(beforeRow->mazeGroup, before);
        }
        const bool levelReached = level >= static_cast<int>(row.requiredLevel);
        // The test for 0 is needed because GetElementEntry(0) returns today's entry, which would
        // give a maze without an element today's name.
        const std::wstring element =
            static_cast<int>(row.elementId) != 0 ? RaidText(GetElementEntry(static_cast<int>(row.elementId)).nameText) : std::wstring();
        // One call per maze. The combined condition and the level alone are separate arguments, so
        // the movie can tell a missing prerequisite from a level that is too low.
        InvokeRoot("SetMazeList", {static_cast<int>(row.elementId), static_cast<int>(row.difficulty), GetItemCategoryTextW(&row),
                                   PlaySceneServices::HasClearedMaze(row.mazeGroup, row.key),
                                   RaidText(row.detailTextId), LevelText(static_cast<int>(row.requiredLevel)),
                                   prerequisite && levelReached, levelReached, static_cast<int>(row.requiredPoints),
                                   points >= static_cast<int>(row.requiredPoints), element});
    }
}

void CasualRaidEnterUI_cl::_OpeningTimes(std::uint16_t mazeId) {
    Scaleform::GFx::Movie* movie = RaidPanelMovie();
    if (!movie || !GetRootValue()) return;
    const int day = CRaidOpenTimeManager::GetServerDayOfWeek();
    // Keeps the weekday within 1 to 7, as it is used as an index into kDayNameText and as part of
    // the table key.
    if (day <= 0 || day > 7) return;
    RaidValue days, starts, ends;
    movie->CreateArray(&days);
    movie->CreateArray(&starts);
    movie->CreateArray(&ends);
    int count = 0;
    for (int d : {day, day == 7 ? 1 : day + 1})
        for (int index = 1; index <= kOpeningIndexes && count < kMaxOpeningTimes; ++index) {
            // The key joins maze, weekday and index: maze 1234, day 3, index 2 gives 12340302. A
            // missing key does not end the search, so the indexes may have gaps.
            const std::uint32_t key = static_cast<std::uint32_t>(mazeId) * 10000u + static_cast<std::uint32_t>(d * 100 + index);
            const TB_MAZE_OPENCONTROL* row = CTableManager::FindMazeOpenControl(key);
            if (!row || row->weekday != day) continue;
            // Start times are stored as hour * 100 + minute. A start of 2130 with 90 minutes gives
            // 21 and 30, then 30 + 90 = 120 minutes, so the end reads 23:00.
            const int startH = row->startTime / 100, startM = row->startTime % 100;
            const int endMinutes = startM + row->durationMinutes;
            wchar_t start[16], end[16];
            std::swprintf(start, 16, L"%02d:%02d", startH, startM);
            std::swprintf(end, 16, L"%02d:%02d", startH + endMinutes / 60, endMinutes % 60);
            days.PushBack(RaidValue(RaidText(kDayNameText[day])));
            starts.PushBack(RaidValue(std::wstring(start)));
            ends.PushBack(RaidValue(std::wstring(end)));
            ++count;
        }
    // Without any opening a message is sent instead of three empty lists.
    if (count == 0)
        InvokeRoot("SetEnteranceTimeMessage", {RaidText(kNoOpeningText)});
    else
        InvokeRoot("SetEnteranceTimeInfo", {days, starts, ends});
}

// ---- Opening and closing

void CasualRaidEnterUI_cl::SetOpenUI(bool open) {
    // A call that changes nothing returns here, so player input, movement and sound are touched
    // once per real change.
    if (open == m_bOpen) return;
    if (open) {
        if (!m_pToolTip) {
            InGamePanel_cl* panel = GetInGamePanel();
            // Looked up at the first open and then kept; until then the tooltip handlers find a
            // null pointer and do nothing.
            m_pToolTip = panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr;
        }
    } else {
        // Mode -1 and key 0 mark the window as empty: _DailyRow then returns null and the actions
        // find no maze.
        m_iMode = -1;
        m_wDailyKey = 0;
        m_iPortalBoxId = 0;
        m_iNpcId = 0;
        if (m_pToolTip) m_pToolTip->RemoveTooltip(false);
    }
    // Cleared on opening and closing alike, so a request from an earlier visit does not block the
    // clicks of the next one.
    m_bRequestPending = false;
    if (CMyPlayer* me = GetMyPlayer()) {
        CDebugLog::ShowLog(1,
                           "GetMyPlayer()->SetEnableInputProcess(bOpen) => from 'MazeEnterUI_cl::SetOpenUI(bool "
                           "bOpen)' bOpen:%s",
                           open ? "true" : "false");
        const MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>();
        // Passed false on opening and true on closing. When MazeEnterUI_cl is still open the
        // closing call is skipped, so the setting made on opening stays in force for that window.
        if (open || !(maze && maze->IsOpenUI())) me->SetUIInputLock(!open, &MazeEntranceRules::kInputHold);
        me->StopMoving();
        me->PlaceOnGround();
    }
    // Set before the matching prompt below, whose answer may call CloseUI; with the old value the
    // close would return at once as "no change".
    m_bOpen = open;
    InvokeRoot("SetVisible", {open});
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorMode(true);
    if (open) {
        // Names of one or two characters are not played.
        if (m_sEntranceSound.size() > 2) CUISoundManager::PlaySound(NarrowName(m_sEntranceSound).c_str(), kRaidSoundCategory);
        // The callback looks the window up again instead of capturing this, so an answer that
        // comes late never uses a stale pointer.
        MazeEntranceRules::PromptRunningMatching([] {
            if (CasualRaidEnterUI_cl* self = FindInGameDialog<CasualRaidEnterUI_cl>()) self->CloseUI();
        });
    } else {
        m_sEntranceSound.clear();
    }
}

void CasualRaidEnterUI_cl::ReleasePlayer() {
    if (CMyPlayer* me = GetMyPlayer()) me->StepAwayFromUsedObject();
}

void CasualRaidEnterUI_cl::CloseUI() {
    // The full close also makes the player step away from the used object. EnterMaze calls
    // SetOpenUI directly and leaves out that step.
    ReleasePlayer();
    SetOpenUI(false);
}

// ---- Actions

std::uint16_t CasualRaidEnterUI_cl::_MazeOfAction(int elementId, int levelIndex, DayEntry* entryOut) {
    // Returns 0 without touching entryOut when there is no portal row or the level is not 0 to 2;
    // callers treat 0 as "no maze".
    if (!_DailyRow() || levelIndex < 0 || levelIndex > 2) return 0;
    const DayEntry entry = GetElementEntry(elementId);
    if (entryOut) *entryOut = entry;
    // Element 0 means today's base maze and ignores the level; any other element takes one of its
    // three level mazes, index 2 being the third.
    const std::uint16_t mazeId = elementId == 0 ? entry.baseMaze : entry.levelMaze[levelIndex];
    // Remembered for the ticket tooltip, which shows the ticket of the maze last chosen.
    m_iChosenMaze = mazeId;
    return mazeId;
}

ScaleformListenerResult_t* CasualRaidEnterUI_cl::onClickSpecialMazeEnter(VOnExternalInterfaceCall* call) {
    // A matching request is still waiting for its answer, so the click is dropped without a box.
    if (m_bRequestPending) return nullptr;
    if (GetInGamePanel()) {
        // A running party search swallows the click silently, while forced matching tells the
        // player why nothing happens.
        if (IsRaidDialogOpen(kRaidPartySearchDialog)) return nullptr;
        if (IsRaidDialogOpen(kRaidForceMatchingDialog)) {
            ShowRaidBox(kForceBusyBox);
            return nullptr;
        }
    }
    EnterMaze(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

void CasualRaidEnterUI_cl::EnterMaze(int elementId, int levelIndex) {
    if (!MazeEntranceRules::CheckPartyLocation()) return;
    const std::uint16_t mazeId = _MazeOfAction(elementId, levelIndex);
    const TB_MAZE_INFO* maze = mazeId ? CTableManager::FindMazeInfo(mazeId) : nullptr;
    if (!maze) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->CloseShopAndTradeDialogs();
    // The points are the one maze requirement tested on this path; level, count and ticket tests
    // belong to auto matching.
    if (GetMyPlayer() && MazeEntranceRules::PointSum() < static_cast<int>(maze->requiredPoints)) {
        MazeEntranceRules::ShowErrorBox(GetUITextW(kRaidPointsText));
        return;
    }
    // Must be sent before SetOpenUI(false), which resets m_iPortalBoxId to 0.
    RaidSocket().send_eSUB_CMD_MAZE_CREATE_REQ(mazeId, static_cast<std::uint32_t>(m_iPortalBoxId), 0, {});
    SetOpenUI(false);
}

ScaleformListenerResult_t* CasualRaidEnterUI_cl::onClickSpecialMazeAutoMatch(VOnExternalInterfaceCall* call) {
    // The entry is kept as well as the maze, because the used count, the caption and the forced
    // request go by its base maze.
    DayEntry entry;
    const std::uint16_t mazeId = _MazeOfAction(UIArgInt(call, 0), UIArgInt(call, 1), &entry);
    const TB_MAZE_INFO* maze = mazeId ? CTableManager::FindMazeInfo(mazeId) : nullptr;
    const TB_MAZE_INFO* base = entry.baseMaze ? CTableManager::FindMazeInfo(entry.baseMaze) : nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!maze || !base || !panel) return nullptr;
    // The checks run in a fixed order, level, points, count, ticket, and the first one that fails
    // shows its box and ends the click.
    if (CMyPlayer* me = GetMyPlayer()) {
        if (me->GetLevel() < static_cast<int>(maze->requiredLevel)) {
            ShowRaidBox(kLevelBox, std::to_wstring(static_cast<int>(maze->requiredLevel)).c_str());
            return nullptr;
        }
        if (MazeEntranceRules::PointSum() < static_cast<int>(maze->requiredPoints)) {
            ShowRaidBox(kRaidPointsBox);
            return nullptr;
        }
    }
    // The limit is the one the count line shows: the entry limit with the
    // day bonus and the café extra; the server judges the entry itself.
    const bool cafe = CGeneral::GetInstance().m_bPCRoom;
    const CSharePointManager& points = CSharePointManager::GetInstance();
    // Entries are counted on the base maze, whichever level was chosen, while the limit comes from
    // the chosen maze's row.
    const int used = points.GetEnterCount(entry.baseMaze) + (cafe ? points.GetEnterExtraCount(entry.baseMaze) : 0);
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const int limit = EntryLimit(*maze, cafe, clock.IsValid() ? clock.GetServerTime() : 0);
    if (used >= 1 && used >= limit) {
        ShowRaidBox(kLimitBox);
        return nullptr;
    }
    // Ticket id 0 means the maze needs none, and mode 0 does not ask for one.
    if (const std::uint32_t ticket = maze->ticketItemId; ticket > 0 && (m_iMode == 1 || m_iMode == 2)) {
        auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        const TB_ITEM* item = CTableManager::FindItem(ticket);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        if (inventory && !inventory->HasItemCount(ticket, 1) && script) {
            ShowRaidBox(kTicketBox, script->markedText.c_str());
            return nullptr;
        }
    }
    if (m_iMatchingType == 0) {
        // The party search is for players without a party, so a member is refused before anything
        // is sent.
        if (CParty::GetInstance().IsParty()) {
            ShowRaidBox(kRaidInPartyBox);
            return nullptr;
        }
        PartyAutoSearchDialog_cl* search = FindInGameDialog<PartyAutoSearchDialog_cl>();
        if (search && search->IsRunning()) {
            ShowRaidBox(kRaidMatchingRunsBox);
            return nullptr;
        }
        // From here the enter button and the keys are held back until SetOpenUI next changes the
        // window state.
        m_bRequestPending = true;
        RaidSocket().send_eSUB_CMD_PARTY_MATCHING_ENTER(mazeId, static_cast<std::uint32_t>(m_iPortalBoxId));
        // The search window is prepared for this maze with an empty list and the time at 0;
        // without the window the request still stands.
        if (search) {
            search->SetMazeName(maze);
            search->ClearList();
            search->SetTime(0.0f, false);
            search->SetReopenPending(true);
        }
        return nullptr;
    }
    if (m_iMatchingType == 1) {
        // Forced matching is already showing, so a second request is not sent.
        if (IsRaidDialogOpen(kRaidForceMatchingDialog)) return nullptr;
        if (auto* force = FindInGameDialog<ForceAutoMatchingDialog_cl>())
            force->SetCaptionText(RaidText(base->nameTextId));
        m_bRequestPending = true;
        // Forced matching is requested for the base maze, unlike the party search, which sends the
        // chosen level maze.
        RaidSocket().send_eSUB_CMD_FORCE_MATCHING_ENTER(entry.baseMaze, static_cast<std::uint32_t>(m_iPortalBoxId));
        return nullptr;
    }
    CDebugLog::ShowLog(2, "onClickSpecialMazeAutoMatch invalid matchingtype(%d)", m_iMatchingType);
    return nullptr;
}

ScaleformListenerResult_t* CasualRaidEnterUI_cl::onClickSpecialMazeCancel(VOnExternalInterfaceCall*) {
    // Has to come before CloseUI, which sets m_iNpcId to 0 and would leave no NPC to open the map
    // for.
    OpenForNpc();
    CloseUI();
    return nullptr;
}

void CasualRaidEnterUI_cl::OpenForNpc() {
    // An id of 0 or less means the window was not opened through an NPC, so no district map
    // follows the cancel.
    if (m_iNpcId <= 0 || !GetMyPlayer() || !g_pWorldResourceHandler || !g_pObjectMng) return;
    CNpc* npc = g_pObjectMng->GetNpc(static_cast<std::uint32_t>(m_iNpcId));
    if (!npc) return;
    if (MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>()) maze->OpenDistrictMap(*npc);
}

bool CasualRaidEnterUI_cl::HandleEscape() {
    // Escape is used up here only to cancel a party search running over this window; false leaves
    // the key to its usual handling.
    if (!m_bOpen || m_iMatchingType != 0 || !IsRaidDialogOpen(kRaidPartySearchDialog)) return false;
    if (auto* search = FindInGameDialog<PartyAutoSearchDialog_cl>()) search->onClickPartyautomatchingCancelBtn();
    return true;
}

bool CasualRaidEnterUI_cl::HandleKeyName(int keyCode, int ignored) {
    (void)ignored;
    if (!m_bOpen) return false;
    // While a request waits every key is reported as handled, so none of them acts elsewhere.
    if (m_bRequestPending) return true;
    for (const RaidKey& key : kRaidKeys) {
        if (key.code != keyCode) continue;
        // One of the window's own keys is swallowed while the party search is open, so the covered
        // selection does not move.
        if (IsRaidDialogOpen(kRaidPartySearchDialog)) return true;
        // Without the movie the key could not act, so it is reported as not handled.
        if (!FindMovieValue(kMovieKey)) return false;
        InvokeRoot(key.call);
        return true;
    }
    return false;
}

ScaleformListenerResult_t* CasualRaidEnterUI_cl::onOverSpecialMazeTicket(VOnExternalInterfaceCall*) {
    if (!m_pToolTip) return nullptr;
    m_pToolTip->RemoveTooltip(false);
    // The stored maze is an int and the table key 16 bits wide, so the range is tested before the
    // cast. No valid maze means no tooltip.
    const TB_MAZE_INFO* maze =
        m_iChosenMaze > 0 && m_iChosenMaze <= 0xFFFF ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(m_iChosenMaze)) : nullptr;
    if (const TB_ITEM* item = maze ? CTableManager::FindItem(maze->ticketItemId) : nullptr)
        m_pToolTip->ShowItemTooltipByData(*item);
    return nullptr;
}

ScaleformListenerResult_t* CasualRaidEnterUI_cl::onOutSpecialMazeTicket(VOnExternalInterfaceCall*) {
    if (m_pToolTip) m_pToolTip->RemoveTooltip(false);
    return nullptr;
}

ScaleformListenerResult_t* CasualRaidEnterUI_cl::onOverSpecialMazeRewardItem(VOnExternalInterfaceCall* call) {
    if (!m_pToolTip) return nullptr;
    // The old tooltip goes first, so an id without an item leaves none on screen.
    m_pToolTip->RemoveTooltip(false);
    const int id = UIArgInt(call, 0);
    // Tested before the cast, since a negative id such as -1 would turn into 4294967295.
    if (const TB_ITEM* item = id > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(id)) : nullptr)
        m_pToolTip->ShowItemTooltipByData(*item);
    return nullptr;
}
