// The play scene's maze progress messages (main 17): the maze notices,
// sectors cleared, gates and portals opened, spawn boxes emptied, the raid
// timer and the unity points. The server decides the progress; these
// handlers show it and tell the maze's scene script what happened.
#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/ServerNumbers.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "PacketHandler/MazeProgress.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace MazeProgress {

// Kind -> what the notice does. Texts of 0 set none; a script value of 0
// calls no script.
const NoticeRow* FindNoticeRow(std::uint32_t kind) {
    // A kind listed with Nothing is not the same as a kind left out. The handler gives an unlisted
    // kind the empty notice line, so 11 and 12 are listed here to keep that line from being set,
    // while 41 acts just as an unlisted kind does.
    static constexpr NoticeRow kRows[] = {
        {1, 1351, 1, NoticeStep::ChatLine, true},
        {2, 1352, 2, NoticeStep::DefenceMode, true},  // V != 1: text 1353, value 3
        {11, 0, 0, NoticeStep::Nothing, false},
        {12, 0, 0, NoticeStep::Nothing, false},
        {21, 1311, 0, NoticeStep::RaidTimerStart, false},
        {22, 1312, 0, NoticeStep::RaidTimerHide, false},
        {31, 0, 0, NoticeStep::UnityStart, false},
        {32, 0, 0, NoticeStep::UnityEnd, false},
        {41, 0, 0, NoticeStep::Nothing, true},
        {43, 0, 0, NoticeStep::WarlordEnd, true},
        {61, 0, 0, NoticeStep::RaidTimerByValue, true},
        {71, 8201, 0, NoticeStep::SkillGaugeByValue, true},
        {72, 8202, 0, NoticeStep::SkillGaugeBySeconds, true},
        {80, 31169, 0, NoticeStep::ChatLine, true},
    };
    // The table is static, so the pointer returned stays valid and callers may keep it. Kinds must
    // be unique, because the first match wins.
    for (const NoticeRow& row : kRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The product is formed in double, so it is checked before it is narrowed to int: 1.5 seconds give
// 1500, while a value too large for int is refused and does not wrap.
bool ReadMilliseconds(float seconds, int& milliseconds, const char* handler) {
    return ServerNumbers::ReadInteger(static_cast<double>(seconds) * 1000.0, milliseconds, handler, "the seconds");
}

// Tenths are split off first and the rest is divided as whole seconds. For 36754 the tenths are 4
// and 3675 seconds remain, which give 1 hour, 1 minute and 15 seconds. Hours are not capped at a
// day.
ClearTime SplitClearTime(std::uint32_t tenthsTotal) {
    ClearTime t;
    t.tenths = static_cast<int>(tenthsTotal % 10);
    const std::uint32_t s = tenthsTotal / 10;
    t.hours = static_cast<int>(s / 3600);
    t.minutes = static_cast<int>((s % 3600) / 60);
    t.seconds = static_cast<int>(s % 60);
    return t;
}

// The completing episode is evaluated last and overwrites the opening one. With the opening
// episode done and the completing one not, both steps give 0; once the completing one is done too,
// the result turns to 1. The start value -1 is never returned, since at least one episode is set
// by then.
int PortalState(std::uint32_t opening, std::uint32_t completing) {
    if (opening == 0 && completing == 0) return 0;
    const CQuestMgr& quests = CQuestMgr::GetInstance();
    int state = -1;
    if (opening != 0) {
        const std::vector<std::uint32_t>& done = quests.GetCompletedEpisodes();
        bool complete = false;
        for (std::uint32_t id : done)
            if (id == opening) complete = true;
        // The opening episode counts as done if either the completed list or the quest manager's
        // own check says so. The completing episode below relies on the check alone.
        state = complete || quests.IsCompleteEpisode(opening) ? 0 : 1;
    }
    if (completing != 0) state = quests.IsCompleteEpisode(completing) ? 1 : 0;
    return state;
}

}  // namespace MazeProgress

namespace {

using MazeProgress::NoticeStep;

VGamePlugInSceneManager& MazeBoxes() { return VGamePlugInSceneManager::GetInstance(); }

// The result is null both for an unknown id and for a box of another type, so a caller's null test
// also checks the kind of box.
template <class Box>
Box* FindMazeBox(std::uint32_t id) {
    return dynamic_cast<Box*>(MazeBoxes().SearchEventBoxID(static_cast<int>(id)));
}

// The HUD pieces the maze drives, null when missing or while the panel
// keeps its windows suppressed.
InGamePanel_cl* MazePanel(const PlayScene& scene) {
    InGamePanel_cl* panel = scene.GetInGamePanel();
    return panel && !panel->AreDialogsSuppressed() ? panel : nullptr;
}
// A null timer makes the handlers skip their timer step. Nothing is stored for later, so a message
// that comes while the windows are suppressed leaves no trace on the timer.
CasualRaidTimerUI_cl* MazeRaidTimer(const PlayScene& scene) {
    return MazePanel(scene) ? FindInGameDialog<CasualRaidTimerUI_cl>() : nullptr;
}
HeadUpDisplay_cl* MazeHud(const PlayScene& scene) {
    return MazePanel(scene) ? FindInGameDialog<HeadUpDisplay_cl>() : nullptr;
}

// Null when the current maze id does not fit in 16 bits or has no row. The range check keeps a
// larger id from being cut down to that of another maze.
const TB_MAZE_INFO* CurrentMazeRow() {
    const std::uint32_t id = GameWorldManager::GetInstance().GetCurrentMazeId();
    return id <= 0xFFFF ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(id)) : nullptr;
}

// Starting and removing must use the same owner number, or RemoveTimer would not name the timer
// that StartTimer set.
constexpr int kRaidTimerOwner = 1;
// Notice kinds 71 and 72 share this slot, so a removal by one kind addresses the same gauge as the
// other kind.
constexpr int kMonsterGaugeSlot = 0;
constexpr int kSystemLineType = 7;
constexpr int kUnityWindow = 33;
constexpr int kWarlordTimerKind = 9;
constexpr float kWarlordTimerSeconds = 3.0f;

}  // namespace

void PlayScene::receive_eSUB_CMD_MAZE_NOTICE(XPacket& packet) {
    STMazeNotice notice;
    if (!HandlerBody::Read(packet, notice, "receive_eSUB_CMD_MAZE_NOTICE")) return;
    // The seconds become whole milliseconds (timers) and a whole percent
    // (gauges): seconds that cannot refuse the notice.
    static constexpr const char* kHandler = "receive_eSUB_CMD_MAZE_NOTICE";
    int milliseconds = 0;
    // The percent is rounded down: 0.257 seconds give 25. It feeds only the gauge label, while the
    // gauge itself gets the seconds as they came.
    int percent = 0;
    // Both conversions run before any state changes and for each kind, even one that does not use
    // the seconds. A notice with unusable seconds is therefore dropped whole, not half applied.
    if (!MazeProgress::ReadMilliseconds(notice.seconds, milliseconds, kHandler) ||
        !ServerNumbers::ReadInteger(std::floor(static_cast<double>(notice.seconds) * 100.0), percent, kHandler,
                                    "the gauge percent"))
        return;
    InGamePanel_cl* panel = GetInGamePanel();
    ChattingDialog_cl* chat = panel ? FindInGameDialog<ChattingDialog_cl>() : nullptr;
    const MazeProgress::NoticeRow* row = MazeProgress::FindNoticeRow(notice.kind);
    // Only the chat line and defence mode steps fill this text. A kind that ends with the notice
    // line but took another step sets that line with an empty text.
    std::wstring text;
    // The text is captured by reference and read when the lambda is called, so a case must assign
    // it before calling chatLine.
    const auto chatLine = [&] {
        if (chat)
            chat->AddMessage(text, 0, nullptr, kSystemLineType, ChattingDialog_cl::kSystemChannel, nullptr, L"", 0,
                             L"");
    };
    // The lambda reads the row without a check, so it may be called only from cases that are
    // reached with a row. When removing, the label is built but not used.
    const auto gauge = [&](bool remove, int kind) {
        const std::wstring label = FormatUITextNumberW(row->textId, percent);
        HeadUpDisplay_cl* hud = MazeHud(*this);
        if (!hud) return;
        if (remove)
            hud->DeleteMonsterSkillGauge(kMonsterGaugeSlot);
        else
            hud->ShowMonsterSkillGauge(kMonsterGaugeSlot, kind, notice.seconds, label);
    };
    GameWorldManager& world = GameWorldManager::GetInstance();
    // A missing row is treated as Nothing, which is what lets the other cases use the row without
    // testing it.
    switch (row ? row->step : NoticeStep::Nothing) {
        case NoticeStep::ChatLine:
            text = GetUITextW(row->textId);
            // Kind 1 passes 1 to the script, while kind 80 has the script value 0 and writes its
            // chat line alone.
            if (row->scriptValue != 0) GameScriptManager::CallScriptFunction(ScriptFunction::OnDefenceMode, row->scriptValue);
            chatLine();
            break;
        case NoticeStep::DefenceMode: {
            // A value other than 1 counts as off. The texts and script values are chosen here, so
            // changing 1352 or 2 in this kind's table row has no effect on what is shown or
            // called.
            const bool on = notice.value == 1;
            text = GetUITextW(on ? 1352 : 1353);
            GameScriptManager::CallScriptFunction(ScriptFunction::OnDefenceMode, on ? 2 : 3);
            chatLine();
            break;
        }
        case NoticeStep::RaidTimerStart:
            // The timer goes through the suppression check, but the tutorial notice uses the panel
            // directly. While windows are suppressed the text is still set and the timer is not
            // started.
            if (CasualRaidTimerUI_cl* timer = MazeRaidTimer(*this)) timer->StartTimer(milliseconds, kRaidTimerOwner);
            if (panel) panel->SetTutorialNotics(GetUITextW(row->textId));
            break;
        case NoticeStep::RaidTimerHide:
            if (panel) panel->SetTutorialNotics(GetUITextW(row->textId));
            if (CasualRaidTimerUI_cl* timer = MazeRaidTimer(*this)) timer->SetVisible(false);
            break;
        case NoticeStep::UnityStart:
            // Value 1 begins afresh: points, end flag and stages are reset in the world manager,
            // and the panel is set to match. Other values keep the points reached so far. The
            // world's part runs without a panel too, so the state does not depend on the UI.
            if (notice.value == 1) {
                if (panel) {
                    panel->SetUnityPointNotics(GetUITextW(1314), GetUITextW(1315));
                    panel->SetUpdateUnityPoint(0, 0);
                }
                world.SetUnityPoints(0, 0);
                world.SetUnityEndFlag(0);
                world.RecountUnityStages();
            }
            if (panel) panel->SetUnityStartNotics(notice.value);
            world.SetUnityStartValue(notice.value);
            break;
        case NoticeStep::UnityEnd:
            // The flag is the reverse of the value: 0 sets it, another value clears it. It is
            // stored even when there is no panel.
            world.SetUnityEndFlag(notice.value == 0 ? 1 : 0);
            if (panel) {
                panel->DeleteUnityPointNotics();
                panel->Toggle(kUnityWindow, nullptr);
            }
            break;
        case NoticeStep::WarlordEnd:
            if (!panel) break;
            if (notice.value == 0) {
                panel->SetWarlordEndNotics(GetUITextW(1341), 0);
            } else if (notice.value == 1) {
                panel->SetWarlordEndNotics(GetUITextW(1342), 1);
                panel->ShowHelpText(1343);
                // The flag belongs to this one timer, so the handle returned by AddTimer is needed
                // to set it.
                const InGameTimerList::Handle timer = panel->AddTimer(kWarlordTimerKind, kWarlordTimerSeconds);
                panel->GetTimers().SetParameterFlag(timer, InGameTimerList::kFlagSendMessage);
            }
            break;
        case NoticeStep::RaidTimerByValue:
            if (CasualRaidTimerUI_cl* timer = MazeRaidTimer(*this)) {
                // Seconds of exactly 0 leave a running timer as it is. The text below depends on
                // the value alone, so seconds 0 with value 1311 change the notice and nothing
                // else, and a negative value sets no text.
                if (notice.seconds > 0.0f)
                    timer->StartTimer(milliseconds, kRaidTimerOwner);
                else if (notice.seconds < 0.0f)
                    timer->RemoveTimer(kRaidTimerOwner);
            }
            if (panel && notice.value >= 0) panel->SetTutorialNotics(GetUITextW(static_cast<std::uint32_t>(notice.value)));
            break;
        case NoticeStep::SkillGaugeByValue:
            // Kind 71 takes the removal from the sign of the value, kind 72 from the sign of the
            // seconds. In both, the seconds are what the gauge shows.
            gauge(notice.value < 0, 0);
            break;
        case NoticeStep::SkillGaugeBySeconds:
            gauge(notice.seconds < 0.0f, 1);
            break;
        case NoticeStep::Nothing:
            break;
    }
    // An unlisted kind ends with the notice line as well. Its text is empty, so the call sets the
    // line without words.
    const bool noticeLine = row ? row->endsWithNotice : true;
    if (noticeLine && panel) panel->SetNotics(std::wstring(), {text});
}

// Handles the end of one sector, as cleared or not. A cleared boss sector also marks the maze as
// ended here, and the reward follows in a message of its own, handled by EndMazeProcess2.
void PlayScene::EndMazeProcess1(XPacket& packet) {
    STMazeSectorClear clear;
    if (!HandlerBody::Read(packet, clear, "EndMazeProcess1")) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (clear.cleared == 0) {
        // A sector that was not cleared gives a help text, 55038 in a party and 55039 alone, and
        // leaves the sector state, the script and the zone flag untouched.
        if (panel) panel->ShowHelpText(CParty::GetInstance().IsParty() ? 55038 : 55039);
        return;
    }
    if (VSectorBox* sector = FindMazeBox<VSectorBox>(clear.sectorId)) {
        // The sector handler is told before the script is called, so the script runs with the
        // sector already reported as cleared.
        if (g_pSectorHandler) g_pSectorHandler->OnSectorClear(static_cast<int>(clear.sectorId));
        GameScriptManager::CallScriptFunction(ScriptFunction::OnSectorClearFromServer, static_cast<int>(clear.sectorId));
        // The boss state needs a row for the current maze as well. Without one the sector still
        // counts as cleared, but the maze is not marked as ended.
        if (sector->GetSectorType() == VSectorBox::kBossSector && CurrentMazeRow()) {
            SetMazeEndState(kMazeEndBossCleared);
            CDebugLog::ShowLog(2, "EndMazeProcess1: BossSector Clear.");
            SetFlags(kStateBossCleared);
        }
    }
    constexpr int kZoneFlagMazeKind = 15;
    CMyPlayer* me = GetMyPlayer();
    // This step does not depend on the sector box, so in a maze of this kind the zone flag at the
    // player's position is set to 0 even if the sector id is unknown here.
    if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetCurrentMazeKind() == kZoneFlagMazeKind && me)
        g_pWorldResourceHandler->SetZoneFlagAt(me->GetPosition(), 0);
}

void PlayScene::receive_eSUB_CMD_MAZE_SECTOR_CLEAR_INFO(XPacket& packet) {
    STMazeBoxIdList sectors;
    if (!HandlerBody::Read(packet, sectors, "receive_eSUB_CMD_MAZE_SECTOR_CLEAR_INFO")) return;
    // Reports a list of cleared sectors through a script function of its own, without the boss
    // handling of EndMazeProcess1. Here the script is called before the sector handler, and the
    // handler is told even of ids that have no sector box.
    for (std::uint32_t id : sectors.ids) {
        if (FindMazeBox<VSectorBox>(id))
            GameScriptManager::CallScriptFunction(ScriptFunction::OnSectorClearInfoFromServer, static_cast<int>(id));
        if (g_pSectorHandler) g_pSectorHandler->OnSectorClear(static_cast<int>(id));
    }
}

void PlayScene::receive_eSUB_CMD_MAZE_GATE_OPEN(XPacket& packet) {
    STMazeGateOpen gates;
    if (!HandlerBody::Read(packet, gates, "receive_eSUB_CMD_MAZE_GATE_OPEN")) return;
    // Called once for each message and before the gates, even when the gate list is empty, so the
    // script knows whether this is a re-entry by the time the gates open.
    GameScriptManager::CallScriptFunction(ScriptFunction::OnEnterAgain, gates.reentry != 0);
    for (std::uint32_t id : gates.gateIds)
        if (FindMazeBox<VServerGateBox>(id))
            GameScriptManager::CallScriptFunction(ScriptFunction::OnGateOpenFromServer, static_cast<int>(id));
}

void PlayScene::receive_eSUB_CMD_MAZE_MONSTER_DIE_INFO(XPacket& packet) {
    STMazeBoxIdList boxes;
    if (!HandlerBody::Read(packet, boxes, "receive_eSUB_CMD_MAZE_MONSTER_DIE_INFO")) return;
    for (std::uint32_t id : boxes.ids) {
        // The id is read as signed, so 0 and values from 0x80000000 up are skipped; 4294967295
        // reads as -1.
        if (static_cast<std::int32_t>(id) <= 0) continue;
        // The script gets the object key of the box's monster and not the box id that came in the
        // message.
        if (VMonsterSpawnBox* box = FindMazeBox<VMonsterSpawnBox>(id))
            GameScriptManager::CallScriptFunction(ScriptFunction::OnDieMonsterFromServer, box->GetMonsterObjectKey());
    }
}

void PlayScene::receive_eSUB_CMD_MAZE_PORTAL_ENABLE(XPacket& packet) {
    STMazePortalEnable portals;
    if (!HandlerBody::Read(packet, portals, "receive_eSUB_CMD_MAZE_PORTAL_ENABLE")) return;
    IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons;
    for (std::uint32_t id : portals.enabled) {
        VPortalBox* portal = FindMazeBox<VPortalBox>(id);
        if (!portal) continue;
        // The server enables the portal, but the player's own episodes decide whether it looks
        // usable. With state 1 the enable script is not called, though the portal still gets its
        // closed effect and its map icon.
        const int state = MazeProgress::PortalState(portal->GetOpeningEpisode(), portal->GetCompletingEpisode());
        if (state == 0)
            GameScriptManager::CallScriptFunction(ScriptFunction::OnPortalEnableFromServer, static_cast<int>(id));
        portal->SetEffectType(state);
        if (icons) icons->AddObjectMapIcon(portal);
    }
    // The closed list is worked through last, so a portal named in both lists ends up closed.
    // Closing calls no script and adds no icon.
    for (std::uint32_t id : portals.closed)
        if (VPortalBox* portal = FindMazeBox<VPortalBox>(id)) portal->SetEffectType(1);
}

void PlayScene::receive_eSUB_CMD_MAZE_RAID_TIMER(XPacket& packet) {
    STFourU32 timerBody;
    if (!HandlerBody::Read(packet, timerBody, "receive_eSUB_CMD_MAZE_RAID_TIMER")) return;
    CasualRaidTimerUI_cl* timer = MazeRaidTimer(*this);
    if (!timer) return;
    // What the last three numbers mean depends on the kind, so each case below reads them in its
    // own way.
    const auto [kind, b, c, d] = timerBody.values;
    const int mazeKind = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : 0;
    const bool scoreMaze = mazeKind == 14 || mazeKind == 18;
    switch (kind) {
        case 0:
            // The score timer is started only in mazes of kind 14 and 18. Elsewhere the message
            // does nothing.
            if (scoreMaze) timer->StartScoreTimer(static_cast<int>(b), true);
            break;
        case 1:
            // The last number is in whole seconds and read as signed, so 5 adds 5000 milliseconds.
            // With 0 or less neither the time nor the bonus is touched, and just the score is
            // shown.
            if (static_cast<std::int32_t>(d) > 0) {
                timer->UpdateTimer(static_cast<int>(b));
                timer->AddPlusTime(static_cast<int>(d) * 1000);
            }
            timer->ShowScore(static_cast<int>(c));
            break;
        case 2:
            // The end differs by maze: kinds 14 and 18 set the timer to 0, kind 19 removes its
            // score-only timer, and other kinds do nothing.
            if (scoreMaze)
                timer->UpdateTimer(0);
            else if (mazeKind == 19)
                timer->RemoveScoreOnlyTimer();
            break;
        default:
            break;
    }
}

void PlayScene::receive_eSUB_CMD_MAZE_TIMER_NOTICE(XPacket& packet) {
    STMazeTimerNotice notice;
    if (!HandlerBody::Read(packet, notice, "receive_eSUB_CMD_MAZE_TIMER_NOTICE")) return;
    static constexpr const char* kHandler = "receive_eSUB_CMD_MAZE_TIMER_NOTICE";
    int milliseconds = 0;
    int addedMilliseconds = 0;
    // Both times must convert before the timer is touched, so one bad number refuses the message
    // with its text.
    if (!MazeProgress::ReadMilliseconds(notice.seconds, milliseconds, kHandler) ||
        !MazeProgress::ReadMilliseconds(notice.addedSeconds, addedMilliseconds, kHandler))
        return;
    if (CasualRaidTimerUI_cl* timer = MazeRaidTimer(*this)) {
        // The timer starts before time is added, so the bonus lands on the new run: 60 and 5
        // seconds start 60000 milliseconds and then add 5000. A time of 0 skips its step, so the
        // message can also carry a bonus alone.
        if (notice.seconds > 0.0f) timer->StartTimer(milliseconds, kRaidTimerOwner);
        if (notice.addedSeconds > 0.0f) timer->AddPlusTime(addedMilliseconds);
        if (notice.seconds < 0.0f) timer->RemoveTimer(kRaidTimerOwner);
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetTutorialNotics(GetUITextW(notice.textId));
}

void PlayScene::receive_eSUB_CMD_MAZE_UNITY_POINT(XPacket& packet) {
    STMazeUnityPoint points;
    if (!HandlerBody::Read(packet, points, "receive_eSUB_CMD_MAZE_UNITY_POINT")) return;
    const int a = static_cast<int>(points.a), b = static_cast<int>(points.b);
    // The world manager is updated first and without regard to the panel, so the points are kept
    // even when there is nothing to show them on.
    GameWorldManager::GetInstance().SetUnityPoints(a, b);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetUpdateUnityPoint(a, b);
}

// ---- the clear records and the mazes a first clear opens --------------------------

namespace {

// The notices a first clear of the maze just played opens: its opened maze,
// then its open group's mazes (one notice each), or for a maze of another
// kind one notice of the whole group by its text.
void QueueOpenNotices(PlayScene& scene, const TB_MAZE_INFO& row) {
    // An id of 0 means that the maze opens no single other maze. The group below is looked at
    // independently, so one clear can queue both kinds of notice.
    if (row.openedMazeId != 0) scene.AddMazeOpenNotice({{static_cast<int>(row.openedMazeId)}, {}, false, false});
    const TB_MAZE_OPEN_GROUP* group = row.openGroupId ? CTableManager::FindMazeOpenGroup(row.openGroupId) : nullptr;
    if (!group) return;
    const std::uint16_t ids[] = {group->f2, group->f3, group->f4, group->f5, group->f6,
                                 group->f7, group->f8, group->f9, group->f10, group->f11};
    // The kind of the maze just played decides the form: kind 0 queues a notice for each id in the
    // group that is not 0, other kinds gather the group into one.
    if (row.mazeKind == 0) {
        for (std::uint16_t id : ids)
            if (id != 0) scene.AddMazeOpenNotice({{static_cast<int>(id)}, {}, false, false});
        return;
    }
    STMazeOpenNotice notice;
    notice.kind = true;
    std::wstring name;
    std::vector<std::wstring> labels;
    // Ids without a maze row are left out. The name comes from the first maze that has one, and a
    // category is listed once, in the order first met: Normal, Hard, Normal become "[Normal] /
    // [Hard]".
    for (std::uint16_t id : ids) {
        const TB_MAZE_INFO* opened = id ? CTableManager::FindMazeInfo(id) : nullptr;
        if (!opened) continue;
        notice.worldIds.push_back(id);
        std::wstring label = GetItemCategoryTextW(opened);
        if (name.empty()) name = GetUITextW(opened->nameTextId);
        if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(std::move(label));
    }
    std::wstring list;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i) list += L" / ";
        list += L"[" + labels[i] + L"]";
    }
    notice.text = FormatUITextW(group->textId, {name.c_str(), list.c_str()});
    scene.AddMazeOpenNotice(std::move(notice));
}

}  // namespace

void PlayScene::receive_eSUB_CMD_MAZE_CLEAR_INFO(XPacket& packet) {
    STMazeClearInfo info;
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_MAZE_CLEAR_INFO")) return;
    // A set clear byte empties the stored records, so the entries below replace them. Otherwise
    // the entries are merged in, and a first clear is looked for before that happens.
    if (info.clearByte != 0) {
        ClearMazeClearInfos();
    } else if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 1 &&
               g_pWorldResourceHandler->GetCurrentMazeKind() == 0) {
        const std::uint32_t mazeId = GameWorldManager::GetInstance().GetCurrentMazeId();
        // f3: the maze group whose record lists the maze once cleared.
        if (const TB_MAZE_INFO* row = CurrentMazeRow(); row && !HasClearedMaze(row->f3, mazeId))
            QueueOpenNotices(*this, *row);
    }
    // The records are stored after the check for a first clear. Stored earlier, they would already
    // list the maze as cleared and no opening notice would be queued.
    for (const STIdValueList& entry : info.entries) SetMazeClearInfo(entry.id, entry.values);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_CLEAR_INFO");
}

// ---- the maze's end: the reward and the members' results ------------------------

void PlayScene::EndMazeProcess2(XPacket& packet) {
    STMazeReward result;
    if (!HandlerBody::Read(packet, result, "EndMazeProcess2")) return;
    CDebugLog::ShowLog(2, "EndMazeProcess2: receive mazeReward ");
    const MazeProgress::ClearTime time = MazeProgress::SplitClearTime(result.clearTime);
    const TB_MAZE_INFO* row = CurrentMazeRow();
    // Without a row for the current maze nothing is shown and the reward flag stays unset.
    if (!row) return;
    // A missing result window does not stop the rest: the reward flag is set and the experience
    // line is written either way.
    if (MazeResultDialog_cl* window = FindInGameDialog<MazeResultDialog_cl>()) {
        window->SetPortalKey(row->f39);  // the row's portal key
        window->SetMazeId(row->key);
        // The result lives on this function's stack, so the pointer is good only for the duration
        // of the call.
        window->SetResultData(&result, time.hours, time.minutes, time.seconds, time.tenths,
                              GetItemCategoryTextW(row));
    }
    SetFlags(kStateMazeReward);
    const std::uint32_t experience = result.points[1];
    // Read as signed, so 0 and values from 0x80000000 up write no line.
    if (static_cast<std::int32_t>(experience) > 0)
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
            constexpr int kRewardLineKind = 8, kRewardLineColour = 10;
            const std::wstring amount = std::to_wstring(experience);
            chat->ReceiveSystemMessage(kRewardLineKind, kRewardLineColour,
                                       FormatUITextStringW(391, amount.c_str()), L"", 0);
        }
}

namespace {

// A result row's portrait: the class, the portrait variant and the photo
// item. The own row takes the local player's; another row the group
// record's, or class 1 without one.
struct RankPortrait {
    // These defaults are what a member shows when no party or force record is found.
    int characterClass = 1;
    int portrait = 0;
    std::uint32_t photoItemId = 0;
};
// The own portrait is read from the player itself, so it does not depend on the player being
// listed in the party or the force.
RankPortrait OwnPortrait(const CMyPlayer& me) {
    return {me.GetClass(), me.GetPromotionLevel(), me.GetCharInfo().base.profilePhoto};
}

}  // namespace

void PlayScene::receive_eSUB_CMD_MAZE_RESULT_MEMBER(XPacket& packet) {
    STMazeRankEntry members;
    if (!HandlerBody::Read(packet, members, "receive_eSUB_CMD_MAZE_RESULT_MEMBER")) return;
    MazeResultDialog_cl* window = FindInGameDialog<MazeResultDialog_cl>();
    if (!window) return;
    // The count goes back to 0 before rows are added, so a repeated message does not append to the
    // rows of the last one.
    window->SetPartyRankCount(0);
    const CMyPlayer* me = GetMyPlayer();
    const CParty& party = CParty::GetInstance();
    int index = 0;
    for (const STMazeRankRow& member : members.members) {
        RankPortrait look;
        if (me && member.objectId == me->GetID()) {
            look = OwnPortrait(*me);
        } else {
            // The record is searched by member id. Empty places are skipped, and a member who has
            // left the party keeps the default look but still gets a row.
            for (int i = 0; i < party.GetPartyMemberCount(); ++i) {
                const SPartyInfo* info = party.GetPartyMember(i);
                if (!info || info->dwMemberID != member.objectId) continue;
                look = {info->byClass, info->byPortrait, info->dwPhotoItemID};
                break;
            }
        }
        window->AddPartyRankRow(index++, member.name, member.grade, member.objectId, member.score,
                                look.characterClass, look.portrait, look.photoItemId);
    }
    // Rows go in by the order of the message and are sorted once at the end, when the whole table
    // is there to compare.
    window->SortPartyRank();
}

// The force's results (sub 115): the same rows for the force table, the
// portraits from the force's member records.
void PlayScene::receive_MazeResultPartyList(XPacket& packet) {
    STMazeRankEntry members;
    if (!HandlerBody::Read(packet, members, "receive_MazeResultPartyList")) return;
    MazeResultDialog_cl* window = FindInGameDialog<MazeResultDialog_cl>();
    if (!window) return;
    // The force table is cleared and sorted apart from the party table, so the two messages can
    // arrive in either order without disturbing each other's rows.
    window->ClearForceRank();
    const CMyPlayer* me = GetMyPlayer();
    const CForceMgr& force = CForceMgr::GetInstance();
    int index = 0;
    for (const STMazeRankRow& member : members.members) {
        RankPortrait look;
        if (me && member.objectId == me->GetID()) {
            look = OwnPortrait(*me);
        } else if (const ForceMemberInfo* info = force.FindMember(member.objectId)) {
            // The force record's character number fills the class field, so the row call below is
            // the same as for the party table.
            look = {info->characterNumber, info->portraitSet, info->photoItemId};
        }
        window->AddForceRankRow(index++, member.name, member.grade, member.objectId, member.score,
                                look.characterClass, look.portrait, look.photoItemId);
    }
    window->SortForceRank();
}

void PlayScene::receive_eSUB_CMD_MAZE_FOCUS_REQUEST(XPacket& packet) {
    CMyPlayer* me = GetMyPlayer();
    // The exit is requested once. A repeated message finds it already under way and does nothing.
    if (me && !me->IsMazeExitRequested()) me->RequestMazeExit();
}
