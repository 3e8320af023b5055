/*
 * Lists the scheduled world bosses, shows the details of one, counts down its entry time and asks
 * the server for the boss maze. RefreshList gives each row its schedule index, the movie names an
 * index through onChangeWorldBossList, and ShowBoss fills the details and passes the entry times
 * to UpdateEnterButton. That method keeps the remaining time, which Update compares with the clock
 * to redraw the button. The enter click takes a separate path through CheckEnter, which judges
 * player, party and place and answers with a message box.
 */
#include "UI/Dialog/Events/WorldBossInfoDialog_cl.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MODE_DISTRICT6.h"
#include "Table/Rows/TB_MODE_DISTRICT6_DATE.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(WorldBossInfoDialog_cl);

namespace WorldBossWindow {

using Value = Scaleform::GFx::Value;

// The order is that of the arguments of "SetText".
constexpr std::uint32_t kFixedTexts[] = {37140, 37141, 37142, 37143, 37144, 37145};
constexpr std::uint32_t kHuntRewardText = 37146;
constexpr std::uint32_t kTimeText = 37147;
constexpr std::uint32_t kEntryText = 37148;
constexpr std::uint32_t kLevelText = 37149;
constexpr std::uint32_t kEnterText = 37150;
constexpr std::uint32_t kTotalHuntText = 37151;
constexpr int kRewardSteps = 6;
constexpr int kDropItems = 5;
constexpr int kNoWorldType = 0;
constexpr std::uint8_t kForceMazeKinds[] = {8, 21};

// Columns of the boss and date rows as the window reads them.
std::uint16_t HuntCount(const TB_MODE_DISTRICT6_DATE& r, int k) {
    // k must lie in 0 to 5, which ShowBoss's loop over kRewardSteps keeps. Step k here belongs to
    // step k of RewardBooster.
    const std::uint16_t counts[kRewardSteps] = {r.rewardCounts[0], r.rewardCounts[1], r.rewardCounts[2], r.rewardCounts[3], r.rewardCounts[4], r.rewardCounts[5]};
    return counts[k];
}
std::uint32_t RewardBooster(const TB_MODE_DISTRICT6_DATE& r, int k) {
    const std::uint32_t ids[kRewardSteps] = {r.rewardIds[0], r.rewardIds[1], r.rewardIds[2], r.rewardIds[3], r.rewardIds[4], r.rewardIds[5]};
    return ids[k];
}
std::uint32_t DropItem(const TB_MODE_DISTRICT6_DATE& r, int k) {
    // k must lie in 0 to 4; the loop over kDropItems in ShowBoss keeps to that.
    const std::uint32_t ids[kDropItems] = {r.dropItems[0], r.dropItems[1], r.dropItems[2], r.dropItems[3], r.dropItems[4]};
    return ids[k];
}
// The minimum level byte of a maze row.

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
CWorldModeManager& Modes() { return CWorldModeManager::GetInstance(); }

struct Rows {
    const District6ScheduleEntry* entry = nullptr;
    const TB_MODE_DISTRICT6* boss = nullptr;
    const TB_MODE_DISTRICT6_DATE* date = nullptr;
};
// An entry with both its table rows, or an empty result.
Rows RowsAt(int index) {
    Rows rows;
    const District6ScheduleEntry* entry = Modes().GetScheduleEntry(index);
    if (!entry) return rows;
    const TB_MODE_DISTRICT6* boss = CTableManager::FindModeDistrict6(entry->districtId);
    const TB_MODE_DISTRICT6_DATE* date = CTableManager::FindModeDistrict6Date(entry->dateId);
    // The result is filled only when both rows exist, so a set entry means that boss and date are
    // set too, and callers test entry alone.
    if (!boss || !date) return rows;
    rows.entry = entry;
    rows.boss = boss;
    rows.date = date;
    return rows;
}

std::wstring BossName(const TB_MODE_DISTRICT6& boss) {
    const TB_MONSTER* monster = CTableManager::FindMonster(boss.bossMonster);
    const TB_MONSTER_SCRIPT* script =
        monster ? CTableManager::FindMonsterScript(monster->scriptId) : nullptr;
    // A missing monster or script row gives an empty name, and the boss still gets its row in the
    // list.
    return script ? script->text : std::wstring();
}

// The local hour and minute of a server time as text 37147; -1 and -1
// when the time cannot be converted.
std::wstring StartTimeText(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return WorldBossInfoDialog_cl::TwoPartTime(-1, -1);
    return WorldBossInfoDialog_cl::TwoPartTime(local.tm_hour, local.tm_min);
}

// Yields null when any link from the panel to the movie is missing. Callers need the movie itself
// to create arrays and objects, which InvokeRoot does not do for them.
Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

}  // namespace WorldBossWindow

std::span<const UICallbackEntry> WorldBossInfoDialog_cl::CallbackTable() {
    using D = WorldBossInfoDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadWorldBoss", kValueName),
        UICallback<&D::onChangeWorldBossList>("onChangeWorldBossList", "n"),
        UICallback<&D::onOverWorldBossItem>("onOverWorldBossItem", "n"),
        UICallback<&D::onOutWorldBossItem>("onOutWorldBossItem", "*"),
        UICallback<&D::onClickWorldBossEnter>("onClickWorldBossEnter", "*"),
    };
    return kTable;
}

// Serves both the clock time (hour, minute) and the countdown (minutes, seconds). Two digits are
// the minimum and not a limit: 5 gives "05", 125 stays "125" and -1 stays "-1". The buffers hold
// any 64-bit number with its sign.
std::wstring WorldBossInfoDialog_cl::TwoPartTime(std::int64_t first, std::int64_t second) {
    char a[24], b[24];
    std::snprintf(a, sizeof a, "%02lld", static_cast<long long>(first));
    std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(second));
    const std::wstring wa(a, a + std::char_traits<char>::length(a));
    const std::wstring wb(b, b + std::char_traits<char>::length(b));
    return FormatTextWEx(GetUITextW(WorldBossWindow::kTimeText), 2, {wa.c_str(), wb.c_str()});
}

void WorldBossInfoDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    InGamePanel_cl* panel = GetInGamePanel();
    // Set before the movie test, so the window has its tooltip even when the texts cannot be sent.
    SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr);
    Scaleform::GFx::Movie* movie = WorldBossWindow::PanelMovie();
    if (!movie) return;
    std::wstring texts[6];
    for (int i = 0; i < 6; ++i) texts[i] = GetUITextW(WorldBossWindow::kFixedTexts[i]);
    InvokeRoot("SetText", {WorldBossWindow::Value(texts[0]), WorldBossWindow::Value(texts[1]),
                           WorldBossWindow::Value(texts[2]), WorldBossWindow::Value(texts[3]),
                           WorldBossWindow::Value(texts[4]), WorldBossWindow::Value(texts[5])});
}

void WorldBossInfoDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void WorldBossInfoDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // Keeps Open from filling a list into an unloaded movie until ProcessToggleReservation has run
    // again.
    m_bMovieReady = false;
}

void WorldBossInfoDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    m_bMovieReady = true;
    // An Open that ran before the flag was set has skipped the list, so it is sent here.
    RefreshList();
}

void WorldBossInfoDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Drops the countdown of an earlier showing; Update then stays idle until UpdateEnterButton
    // finds an open entry time again.
    _ClearEntryWindow();
    if (m_bMovieReady) RefreshList();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void WorldBossInfoDialog_cl::Close() {
    InGameWindow_cl::Close();
    _ClearEntryWindow();
    // The pointer may still be over an item when the window closes, so the tooltip is removed
    // without waiting for the out callback.
    _HideItemTooltip();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void WorldBossInfoDialog_cl::_ClearEntryWindow() {
    m_iRemaining = 0;
    m_iEntryStart = 0;
    m_iEntryEnd = 0;
}

void WorldBossInfoDialog_cl::_HideItemTooltip() {
    m_bMouseOverItem = false;
    // The tooltip dialog belongs to the panel and is shared, so it is removed only if this window
    // showed it.
    if (m_bItemTooltipShown)
        if (ToolTip_cl* tip = GetToolTip()) tip->RemoveTooltip(false);
    m_bItemTooltipShown = false;
}

void WorldBossInfoDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // A remaining time of 0 means that no countdown is running.
    if (!IsOpen() || m_iRemaining <= 0) return;
    const std::int64_t now = CWorldModeManager::Now();
    if (m_iEntryStart <= now && now < m_iEntryEnd) {
        // The clock counts whole seconds, so the button is redrawn when the second changes and not
        // on every update. With an end of 1000 and a time of 940, 60 is stored; the next redraw
        // comes at 941, when 59 differs from it.
        if (m_iEntryEnd - now != m_iRemaining) UpdateEnterButton(m_iEntryStart, m_iEntryEnd);
    } else {
        // Zero times disable the button and set m_iRemaining to 0, so this branch runs once per
        // countdown.
        UpdateEnterButton(0, 0);
    }
}

void WorldBossInfoDialog_cl::RefreshList() {
    CWorldModeManager& modes = WorldBossWindow::Modes();
    const int count = modes.GetScheduleCount();
    // An empty schedule sends nothing, and the movie keeps the list it has.
    if (count <= 0) return;
    Scaleform::GFx::Movie* movie = WorldBossWindow::PanelMovie();
    if (!movie) return;
    WorldBossWindow::Value rows;
    movie->CreateArray(&rows);
    unsigned n = 0;
    for (int i = 0; i < count; ++i) {
        const WorldBossWindow::Rows found = WorldBossWindow::RowsAt(i);
        if (!found.entry) continue;
        WorldBossWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("sBossTitle", WorldBossWindow::Value(WorldBossWindow::BossName(*found.boss)));
        row.SetMember("sEnterTime", WorldBossWindow::Value(WorldBossWindow::StartTimeText(found.entry->windowStart)));
        row.SetMember("sBannerPath", WorldBossWindow::Value(found.date->listBanner + L".png"));
        // The id is the schedule index i and not the row's place n, since entries without table
        // rows are skipped: if entry 1 is skipped, entry 2 becomes element 1 with id 2. ShowBoss
        // expects the schedule index.
        row.SetMember("nId", WorldBossWindow::Value(static_cast<double>(i)));
        rows.SetElement(n++, row);
    }
    // A negative result means that no entry was found for today, and 0 is selected instead.
    const int selected = modes.FindTodayScheduleIndex(false);
    InvokeRoot("SetWorldBossList", {rows, WorldBossWindow::Value(static_cast<double>(selected < 0 ? 0 : selected))});
}

void WorldBossInfoDialog_cl::ShowBoss(int index) {
    const WorldBossWindow::Rows found = WorldBossWindow::RowsAt(index);
    // An index without a complete entry changes nothing, so the details and countdown of the
    // previous boss stay.
    if (!found.entry) return;
    Scaleform::GFx::Movie* movie = WorldBossWindow::PanelMovie();
    if (!movie) return;
    const District6ScheduleEntry& entry = *found.entry;
    const TB_MODE_DISTRICT6_DATE& date = *found.date;

    // Only the heading depends on the monster row; drops, hunt count, rewards and button are
    // updated without it.
    if (CTableManager::FindMonster(found.boss->bossMonster)) {
        const std::wstring start = WorldBossWindow::StartTimeText(entry.windowStart);
        const std::wstring entryLine = FormatTextWEx(GetUITextW(WorldBossWindow::kEntryText), 1, {start.c_str()});
        std::wstring levelLine;
        if (const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(kWorldBossMaze)) {
            // The maze row's elementId is used as the minimum level. CheckEnter compares the
            // player's level with the same field of the same maze, so the level shown is the level
            // required.
            const std::wstring level = std::to_wstring(static_cast<int>(maze->elementId));
            levelLine = FormatTextWEx(GetUITextW(WorldBossWindow::kLevelText), 1, {level.c_str()});
        }
        InvokeRoot("SetWorldBossInfo",
                   {WorldBossWindow::Value(WorldBossWindow::BossName(*found.boss)), WorldBossWindow::Value(entryLine),
                    WorldBossWindow::Value(levelLine),
                    WorldBossWindow::Value(GetUITextW(date.descriptionTextId)),
                    WorldBossWindow::Value(date.infoBanner + L".png")});
    }

    WorldBossWindow::Value drops;
    movie->CreateArray(&drops);
    unsigned n = 0;
    for (int k = 0; k < WorldBossWindow::kDropItems; ++k) {
        const std::uint32_t id = WorldBossWindow::DropItem(date, k);
        const TB_ITEM* item = CTableManager::FindItem(id);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // The script is null when the item is missing as well, so this one test also covers the
        // use of item below.
        if (!script) continue;
        WorldBossWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("sIconPath", WorldBossWindow::Value(script->iconName + L".png"));
        row.SetMember("nRank", WorldBossWindow::Value(static_cast<double>(item->grade)));
        // The date row is read for item ids only, so the quantity is fixed at 1.
        row.SetMember("nQuantity", WorldBossWindow::Value(1.0));
        row.SetMember("nId", WorldBossWindow::Value(static_cast<double>(id)));
        drops.SetElement(n++, row);
    }
    // The list is sent even when it is empty, to replace the drops of the boss shown before.
    InvokeRoot("SetWorldBossDropItemList", {drops});

    const std::wstring hunts = std::to_wstring(entry.value);
    InvokeRoot("SetWorldBossTotalHuntNum",
               {WorldBossWindow::Value(FormatTextWEx(GetUITextW(WorldBossWindow::kTotalHuntText), 1, {hunts.c_str()}))});

    WorldBossWindow::Value rewards;
    movie->CreateArray(&rewards);
    // The counter is shared with the drop list; without the reset the rewards would start at the
    // index where the drops ended.
    n = 0;
    for (int k = 0; k < WorldBossWindow::kRewardSteps; ++k) {
        // Only the low 16 bits of the reward id name the booster: 65541 (0x10005) looks up booster
        // 5.
        const std::uint16_t boosterId = static_cast<std::uint16_t>(WorldBossWindow::RewardBooster(date, k) & 0xFFFF);
        const TB_BOOSTER* booster = CTableManager::FindBooster(boosterId);
        const TB_BOOSTER_SCRIPT* script = booster ? CTableManager::FindBoosterScript(booster->scriptId) : nullptr;
        if (!script) continue;
        const std::wstring count = std::to_wstring(WorldBossWindow::HuntCount(date, k));
        WorldBossWindow::Value row;
        movie->CreateObject(&row);
        row.SetMember("sHuntNum",
                      WorldBossWindow::Value(FormatTextWEx(GetUITextW(WorldBossWindow::kHuntRewardText), 1, {count.c_str()})));
        row.SetMember("sIconPath", WorldBossWindow::Value(script->iconName + L".png"));
        row.SetMember("sBoosterOption", WorldBossWindow::Value(script->optionText));
        rewards.SetElement(n++, row);
    }
    InvokeRoot("SetWorldBossTotalRewardList", {rewards});

    // Replaces the countdown of the boss shown before, so the button always belongs to the one
    // shown last.
    UpdateEnterButton(entry.windowStart, entry.windowEnd);
}

void WorldBossInfoDialog_cl::UpdateEnterButton(std::int64_t start, std::int64_t end) {
    std::wstring label = GetUITextW(WorldBossWindow::kEnterText);
    std::int64_t remaining = 0;
    bool enabled = false;
    // A time of 0 or less means that there is no entry time; Update passes zeros to end a
    // countdown.
    if (start > 0 && end > 0) {
        const std::int64_t now = CWorldModeManager::Now();
        // The start counts as inside and the end as outside, so an enabled button has at least one
        // second left. Update tests the same bounds.
        if (start <= now && now < end) {
            remaining = end - now;
            enabled = true;
        }
    }
    if (remaining > 0)
        label += L" " + TwoPartTime(remaining / 60, remaining % 60);
    else
        label += L" " + TwoPartTime(0, 0);
    // The three fields are set together or are all 0, so Update can rely on both times whenever
    // m_iRemaining is above 0.
    m_iRemaining = remaining;
    m_iEntryStart = remaining > 0 ? start : 0;
    m_iEntryEnd = remaining > 0 ? end : 0;
    InvokeRoot("SetWorldBossEnterBtn", {WorldBossWindow::Value(enabled), WorldBossWindow::Value(label)});
}

namespace WorldBossWindow {
// In a district; in a maze of kind 5 only from inside an event box of type
// 18 (the recruit places), anywhere in a maze of kind 6.
bool EnterAllowedHere(const CMyPlayer* me) {
    // Without the world handler the place is unknown, and entry is refused.
    if (!g_pWorldResourceHandler) return false;
    if (g_pWorldResourceHandler->GetWorldType() == kNoWorldType) return true;
    switch (g_pWorldResourceHandler->GetCurrentMazeKind()) {
        // A missing player counts as being outside the box.
        case 5: return me && me->IsInAreaEventBox(false);
        case 6: return true;
        default: return false;
    }
}
}  // namespace WorldBossWindow

int WorldBossInfoDialog_cl::CheckEnter() {
    const CMyPlayer* me = GetMyPlayer();
    int box = kConfirmBox;
    // World id 0 stands in when there is no handler; EnterAllowedHere then refuses unless an
    // earlier reason applies.
    const int worldId = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    const CParty& party = CParty::GetInstance();
    const TB_MAZE_INFO* forceMaze = CForceMgr::GetInstance().GetMembersMazeType();
    // The level is checked against the maze the request creates, the one
    // whose level the window shows.
    const TB_MAZE_INFO* bossMaze = CTableManager::FindMazeInfo(kWorldBossMaze);
    // Without a player object level 1 is assumed, so a maze that asks for more answers with the
    // level box.
    const int level = me ? me->GetLevel() : 1;
    // The first reason that applies decides the box, so the order sets which message a player sees
    // when several hold. The confirm box remains only when none does.
    if (me && me->IsOnPublicTransport())
        box = kTransportBox;
    else if (worldId == kWorldBossMaze)
        box = kInBossMazeBox;
    else if (party.IsParty() && party.FindMemberDungeon())
        box = kMemberInDungeonBox;
    else if (forceMaze && (forceMaze->mazeKind == WorldBossWindow::kForceMazeKinds[0] ||
                           forceMaze->mazeKind == WorldBossWindow::kForceMazeKinds[1]))
        box = kMemberInDungeonBox;
    else if (bossMaze && level < bossMaze->elementId)
        box = kLevelBox;
    else if (!WorldBossWindow::EnterAllowedHere(me))
        box = kNotHereBox;
    MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox();
    // The result is the same whether or not a box could be shown, but without one no request can
    // follow.
    if (!boxes) return box;
    if (box == kConfirmBox) {
        boxes->ShowMessageBox(kConfirmBox, kConfirmBox, [](int button) {
            // The request is sent only from here, when button 0 is pressed, so a returned
            // kConfirmBox means that the player was asked and not that entry was requested. The
            // lambda captures nothing and so does not depend on this window still existing.
            if (button == 0) WorldBossWindow::Socket().send_eSUB_CMD_MAZE_CREATE_REQ(kWorldBossMaze, 0, 0, {});
        });
    } else {
        boxes->ShowMessageBox(box, box, nullptr);
    }
    return box;
}

ScaleformListenerResult_t* WorldBossInfoDialog_cl::onChangeWorldBossList(VOnExternalInterfaceCall* call) {
    ShowBoss(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* WorldBossInfoDialog_cl::onOverWorldBossItem(VOnExternalInterfaceCall* call) {
    // Comes first because it also clears m_bMouseOverItem. The tooltip of the previous item is
    // gone even if the new item cannot be shown.
    _HideItemTooltip();
    m_bMouseOverItem = true;
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    const TB_ITEM_SCRIPT* script = classify ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    ToolTip_cl* tip = GetToolTip();
    // The lookups are chained, so a script means that item and classify are set too; both are used
    // below without further tests.
    if (!script || !tip) return nullptr;
    const TB_ITEM copy = *item;
    // The piece worn on the item's part is shown beside it.
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex) : nullptr;
    // Without a panel or an equipment window, null is passed as the piece to compare with.
    tip->ShowItemTooltipWithCompare(copy, equipment ? equipment->FindItemSlot(classify->equipSlot, false) : nullptr);
    // Set only after a tooltip was really shown, which is what _HideItemTooltip relies on.
    m_bItemTooltipShown = true;
    return nullptr;
}

ScaleformListenerResult_t* WorldBossInfoDialog_cl::onOutWorldBossItem(VOnExternalInterfaceCall*) {
    _HideItemTooltip();
    return nullptr;
}

ScaleformListenerResult_t* WorldBossInfoDialog_cl::onClickWorldBossEnter(VOnExternalInterfaceCall*) {
    // The returned box id is not needed here, since the message box already gives the player the
    // answer.
    CheckEnter();
    return nullptr;
}
