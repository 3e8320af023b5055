/*
 * Presents the outcome of a maze run, sells its two bonus offers and hands the screen back
 * afterwards. The reward, time, share points and rank rows are stored first through setters; Open
 * then pushes them to the movie through InvokeRoot and covers the other windows. A purchase goes
 * from the button to a request and back through OnRewardItem, with a pending flag holding off a
 * second one. CloseMazeResultUI and SetResultDelete both end in _HideResult, which restores the
 * windows and resets the run's data, so the setters have to run again before the next Open.
 */
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "Script/VGameHelper.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

QM_REGISTER_INGAME_UI(MazeResultDialog_cl);

namespace {

constexpr int kMazeResultAttribute = 17;
constexpr int kMazeResultLayer = 8;

// What a maze kind shows: kinds 14 and 18 no time and no second score, 19
// the time but no second score, every other kind everything.
enum class ResultLayout { Score, ScoreAndTime, Full };
// An unknown kind, including the -1 of _CurrentMazeKind, gets the full layout.
ResultLayout LayoutOfKind(int kind) {
    if (kind == 14 || kind == 18) return ResultLayout::Score;
    if (kind == 19) return ResultLayout::ScoreAndTime;
    return ResultLayout::Full;
}

// The icon path and "name X count" label of an item; both empty without its
// rows.
struct ResultItemLabel {
    std::wstring icon;
    std::wstring label;
};
// A found item always has a non-empty icon because ".png" is appended, so callers test the icon
// alone to learn whether the rows exist. A count of 3 gives a label ending in " X 3".
ResultItemLabel ResultItemText(std::uint32_t itemId, int count) {
    ResultItemLabel out;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    if (!script) return out;
    out.icon = script->iconName + L".png";
    out.label = script->markedText + L" X " + std::to_wstring(count);
    return out;
}

// Movie numbers are doubles; integers up to 2^53 pass through exactly.
double Num(std::int64_t v) { return static_cast<double>(v); }

// The close button's alpha from which escape may close the result; see OnEscapeEvent.
constexpr double kCloseButtonShown = 0.9;
constexpr int kDailyMazeKind = 2;

// The name of the portal the run came through: the special-maze portal's in
// a daily maze, else the maze portal's; empty without the row or its text.
std::wstring ResultPortalLabel(std::uint32_t portalKey, int mazeKind) {
    // Both portal tables are searched with a 16-bit key, so the wider key is narrowed once here.
    const auto key = static_cast<std::uint16_t>(portalKey);
    std::uint16_t textId = 0;
    if (mazeKind == kDailyMazeKind) {
        if (const TB_DAILYMAZE_PORTAL* row = CTableManager::FindDailyMazePortal(key)) textId = row->nameTextId;
    } else if (const TB_MAZE_PORTAL* row = CTableManager::FindMazePortal(key)) {
        textId = row->nameTextId;
    }
    return textId ? GetUITextW(textId) : std::wstring();
}

// The windows the result covers while it is up, by their in-game index.
constexpr int kTalkWindow = 13;
constexpr int kQuestAlarmWindow = 19;
constexpr int kChatWindow = 9;
constexpr int kPartyWindow = 10;
constexpr int kForceWindow = 78;

// A window that does not exist counts as closed, so asking for it to be open still reaches the
// panel's Toggle.
bool IsResultCoveredWindowOpen(const InGamePanel_cl& panel, int index) {
    const auto* window = panel.GetDialogAs<QuillmarchDialogBase_cl>(index);
    return window && window->IsOpen();
}

// Toggles the window of an index when it is open (open: false) or closed
// (open: true).
void ToggleResultCoveredWindow(InGamePanel_cl& panel, int index, bool open) {
    // Toggle flips the state, so it is called only when the state differs from the wanted one;
    // otherwise a window already open would be closed by a request to open it.
    if (IsResultCoveredWindowOpen(panel, index) != open) panel.Toggle(index, nullptr);
}

void SetResultMiniMapVisible(InGamePanel_cl& panel, bool visible) {
    if (auto* miniMap = panel.GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex))
        miniMap->SetVisible(visible);
}

constexpr const char* kResultSound = "Maze_Result";

}  // namespace

std::span<const UICallbackEntry> MazeResultDialog_cl::CallbackTable() {
    using D = MazeResultDialog_cl;
    // The returned span only refers to this array, so the array has to be static to outlive the
    // call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadResult"),
        UICallback<&D::OnClickClose>("onClickMazeResultCloseBtn", ""),
        UICallback<&D::OnClickBuyItem>("onClickBuyItem", "n"),
        UICallback<&D::OnResultGoldEffectStart>("onResultGoldEffectStart", "*"),
        UICallback<&D::OnShowHiddenBoxItem>("ShowHiddenBoxItem", "*"),
    };
    return kTable;
}

MazeResultDialog_cl::MazeResultDialog_cl() {
    SetRootValueName(kMovieKey);
    _ResetResultData();
}

void MazeResultDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kMovieKey);
}

// Without a resource handler the -1 matches no special kind: the layout is the full one and the
// portal name comes from the maze portal table.
int MazeResultDialog_cl::_CurrentMazeKind() const {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : -1;
}

bool MazeResultDialog_cl::_HasBonusItem() const {
    // The id is compared as signed, so 0 and values with the top bit set both count as an empty
    // slot.
    for (const STMazeBonusItem& slot : m_Reward.bonusItems)
        if (static_cast<std::int32_t>(slot.itemId) > 0) return true;
    return false;
}

void MazeResultDialog_cl::Open(void* openData) {
    // A second Open while the result is up is ignored, which keeps the windows from being covered
    // and the sound from being started again. CloseMazeResultUI and SetResultDelete clear the
    // flag.
    if (m_bResultShown) return;
    InGameWindow_cl::Open(openData);
    m_bResultShown = true;
    _SetTitleTexts();
    _ShowResultInfo();
    ShowPartyRank();
    // The force rows go through the same movie calls as the party rows, so coming second they
    // replace them from the top. Without force rows nothing is sent and the party's stay.
    ShowForceRank();
}

void MazeResultDialog_cl::SetResultData(const STMazeReward* reward, int hours, int minutes, int seconds, int tenths,
                                        const std::wstring& label) {
    if (!reward) return;
    // The whole reward is copied, so the caller's structure need not outlive the call. A null
    // reward leaves the earlier data as it was.
    m_Reward = *reward;
    m_iHours = hours, m_iMinutes = minutes, m_iSeconds = seconds, m_iTenths = tenths;
    m_strLabel = label;
    // Only the last mark is set here, from the PC room flag; _ShowResultInfo sends the four in a
    // different order.
    m_BonusMarks = {false, false, false, CGeneral::GetInstance().m_bPCRoom};
    // A purchase left unanswered in an earlier result must not block the offers of this one.
    m_bPurchasePending = false;
}

std::wstring MazeResultDialog_cl::ClearTimeText(int hours, int minutes, int seconds, int tenths) {
    const std::wstring h = std::to_wstring(hours), m = std::to_wstring(minutes), s = std::to_wstring(seconds),
                       t = std::to_wstring(tenths);
    // Text 472 takes four values and 473 three. With 1, 2, 3, 4 all are filled in; with 0, 2, 3, 4
    // the hours are dropped. Nothing is carried over, so 75 minutes stay 75 minutes.
    if (hours > 0) return FormatTextW(GetUITextW(472), {h.c_str(), m.c_str(), s.c_str(), t.c_str()});
    return FormatTextW(GetUITextW(473), {m.c_str(), s.c_str(), t.c_str()});
}

void MazeResultDialog_cl::_SetTitleTexts() {
    // Id 0 stands for a blank label, which lets every layout pass the same six arguments.
    const auto t = [](std::uint32_t id) { return id ? GetUITextW(id) : std::wstring(); };
    switch (LayoutOfKind(_CurrentMazeKind())) {
        case ResultLayout::Score:
            // With a single score the second label is 648 in place of 478, and the labels of the
            // values this layout leaves out are blank.
            InvokeRoot("SetText", {t(477), t(648), t(0), t(0), t(0), t(720)});
            break;
        case ResultLayout::ScoreAndTime:
            InvokeRoot("SetText", {t(477), t(648), t(479), t(0), t(0), t(720)});
            break;
        case ResultLayout::Full:
            InvokeRoot("SetText", {t(477), t(478), t(479), t(480), t(481), t(720)});
            break;
    }
}

void MazeResultDialog_cl::_ShowResultInfo() {
    const STMazeReward& r = m_Reward;
    ResultItemLabel itemX, offerA;
    // An item needs both a positive id and a positive count; otherwise its icon and label go to
    // the movie as empty strings.
    if (static_cast<std::int32_t>(r.itemXId) > 0 && r.itemXCount > 0) itemX = ResultItemText(r.itemXId, r.itemXCount);
    if (static_cast<std::int32_t>(r.offerA.rewardItemId) > 0 && r.offerA.rewardCount > 0)
        offerA = ResultItemText(r.offerA.rewardItemId, r.offerA.rewardCount);
    const bool cafe = CGeneral::GetInstance().m_bPCRoom;
    InvokeRoot("SetConsiderationItem",
               {GetUITextW(21004), GetUITextW(49003), GetUITextW(cafe ? 499 : 491), itemX.icon, itemX.label,
                offerA.icon, offerA.label, GetUITextW(492), Num(r.offerA.costCount), GetUITextW(494),
                Num(r.offerB.costCount), GetUITextW(498), cafe});

    // Both offers start as not buyable and stay so without an inventory window, since the held
    // amount is then unknown.
    m_bOfferABuyable = m_bOfferBBuyable = false;
    if (const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>()) {
        // Holding exactly the cost is enough: a cost of 2 with 2 held can be bought. Offer A also
        // needs its own reward item, offer B at least one filled bonus slot.
        m_bOfferABuyable = static_cast<std::int32_t>(r.offerA.rewardItemId) > 0 &&
                           inventory->GetItemCount(r.offerA.costItemId) >= r.offerA.costCount;
        m_bOfferBBuyable = _HasBonusItem() && inventory->GetItemCount(r.offerB.costItemId) >= r.offerB.costCount;
    }
    InvokeRoot("SetConsiderationButtonEnabled", {m_bOfferABuyable, m_bOfferBBuyable});
    // The points are not sent in index order: 4, 5 and 6 come first, then 0, 2, 1 and 3.
    InvokeRoot("SetMazePoint", {GetUITextW(495), GetUITextW(470), Num(r.points[4]), Num(r.points[5]),
                                Num(r.points[6]), GetUITextW(482), Num(r.points[0]), Num(r.points[2]),
                                Num(r.points[1]), Num(r.points[3])});
    // The marks go out as 2, 1, 3, 0, so the PC room mark, stored at index 3, is the third one
    // sent.
    InvokeRoot("SetMazeBonus", {GetUITextW(486), GetUITextW(487), GetUITextW(488), GetUITextW(485), m_BonusMarks[2],
                                m_BonusMarks[1], m_BonusMarks[3], m_BonusMarks[0]});
    // A portal key of 0 means no portal was set for the run; the condition line, score, grade and
    // share gauge are then left out.
    if (m_dwPortalKey > 0) _ShowCondition();
    _ShowRandomBonusList();
    _ShowHiddenQuestItem();
    // Comes last here, so the movie is switched on after the values above have reached it. The
    // rank rows follow from Open.
    _PrepareResultScreen();
}

// The bonus box's possible items, empty slots and slots without rows left
// out (no gap): one array of icon paths and one of labels.
void MazeResultDialog_cl::_ShowRandomBonusList() {
    if (!_HasBonusItem() || !GetInGamePanel() || !FindMovieValue(GetRootValueName())) return;
    Scaleform::GFx::Value icons, labels;
    CreatePanelMovieArray(icons, true);
    CreatePanelMovieArray(labels, true);
    if (!icons.IsArray() || !labels.IsArray()) return;
    for (const STMazeBonusItem& slot : m_Reward.bonusItems) {
        if (static_cast<std::int32_t>(slot.itemId) <= 0) continue;
        const ResultItemLabel shown = ResultItemText(slot.itemId, slot.count);
        // An item without rows is skipped before either array is touched, so an index always names
        // the same item in both.
        if (shown.icon.empty()) continue;
        icons.PushBack(shown.icon);
        labels.PushBack(shown.label);
    }
    InvokeRoot("SetRandomBonusItemList", {icons, labels});
}

// The hidden quest's item: text 49914, the kind's text (49916 for kind 1,
// else 49915) and the item's icon.
void MazeResultDialog_cl::_ShowHiddenQuestItem() {
    if (static_cast<std::int32_t>(m_Reward.hiddenQuestItemId) <= 0) return;
    // Only the icon is used, so the count of 0 never reaches the screen.
    const ResultItemLabel shown = ResultItemText(m_Reward.hiddenQuestItemId, 0);
    if (shown.icon.empty()) return;
    InvokeRoot("SetHiddenQuestItem",
               {GetUITextW(49914), GetUITextW(m_Reward.hiddenQuestKind == 1 ? 49916 : 49915), shown.icon});
}

// The screen is the result's while it is up: the talk, quest alarm, chat,
// party and force windows close, the minimap and the HUD hide; a Feralogue
// entry gained during the run shows its signal now.
void MazeResultDialog_cl::_PrepareResultScreen() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // The talk window is only closed here; _HideResult does not bring it back.
    if (FindInGameDialog<NPCTalkDialog_cl>() && IsResultCoveredWindowOpen(*panel, kTalkWindow))
        panel->Toggle(kTalkWindow, nullptr);
    SetResultMiniMapVisible(*panel, false);
    ToggleResultCoveredWindow(*panel, kQuestAlarmWindow, false);
    ToggleResultCoveredWindow(*panel, kChatWindow, false);
    // The party and force windows are touched only while the player belongs to one, here and again
    // in _HideResult.
    if (CParty::GetInstance().IsParty()) ToggleResultCoveredWindow(*panel, kPartyWindow, false);
    if (CForceMgr::GetInstance().IsInForce()) ToggleResultCoveredWindow(*panel, kForceWindow, false);
    panel->SetHudHidden(true);
    _ToggleResultUI(true);
    // The signal needs both a pending id and a matching entry; an id that is not found shows
    // nothing.
    if (m_dwPendingFeralogueId > 0)
        if (const FeralogueEntry* entry =
                CFeralogueMgr::GetInstance().FindFeralogue(static_cast<std::uint16_t>(m_dwPendingFeralogueId)))
            panel->ShowGetFeralogueSignal(*entry, true, true);
}

// The condition line, score, grade and share gauge of a run through a portal.
void MazeResultDialog_cl::_ShowCondition() {
    const STMazeReward& r = m_Reward;
    InvokeRoot("SetConditionText",
               {GetUITextW(471), ResultPortalLabel(m_dwPortalKey, _CurrentMazeKind()), GetUITextW(7003)});
    const std::wstring time = ClearTimeText(m_iHours, m_iMinutes, m_iSeconds, m_iTenths);
    switch (LayoutOfKind(_CurrentMazeKind())) {
        case ResultLayout::Score:
            // Layouts without a second score pass the first one in both score places, keeping the
            // argument count the same for all three.
            InvokeRoot("SetScore", {Num(r.scoreA), Num(r.scoreA), L"", L"", 0.0});
            break;
        case ResultLayout::ScoreAndTime:
            InvokeRoot("SetScore", {Num(r.scoreA), Num(r.scoreA), time, L"", 0.0});
            break;
        case ResultLayout::Full:
            InvokeRoot("SetScore", {Num(r.scoreA), Num(r.scoreB), time, m_strLabel, Num(r.scoreC)});
            break;
    }
    InvokeRoot("SetRank", {Num(r.grade)});

    // The share gauge before and after the run; the steps are 1-based and
    // capped at the step count of the later one.
    const TB_MAZE_INFO* maze =
        m_dwMazeId > 0 ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(m_dwMazeId)) : nullptr;
    // The record is searched by the maze's group, with 0 when the maze has no row. Without a
    // record both rates and both steps are sent as 0.
    const SharePointMazeRecord* list =
        CSharePointManager::GetInstance().FindMazeRecordAnyDistrict(maze ? maze->mazeGroup : 0);
    double before = 0.0, after = 0.0;
    int stepBefore = 0, stepAfter = 0;
    if (list) {
        int countBefore = 5, countAfter = 5;
        before = CSharePointManager::CalcProgressRate(list->key, stepBefore, m_iSharePointsBefore, countBefore);
        after = CSharePointManager::CalcProgressRate(list->key, stepAfter, m_iSharePointsAfter, countAfter);
        // Both steps are held to the later count, so with a count of 5 a step of 6 is sent as 5.
        stepBefore = std::min(stepBefore, countAfter);
        stepAfter = std::min(stepAfter, countAfter);
    }
    InvokeRoot("SetConditionGage", {before, after, Num(stepBefore), Num(stepAfter)});
}

// Answers false only when the result is not open or has no movie. Otherwise the answer is true
// even if nothing closes.
bool MazeResultDialog_cl::OnEscapeEvent() {
    const Scaleform::GFx::Value* root = IsOpen() ? FindMovieValue(GetRootValueName()) : nullptr;
    if (!root) return false;
    Scaleform::GFx::Value box, alpha;
    if (!root->GetMember("closeBox", &box) || !box.GetMember("alpha", &alpha) || !alpha.IsNumeric()) {
        CDebugLog::ShowLog(1, "MazeResultDialog_cl::OnEscapeEvent invalid close button");
        return true;
    }
    // The button's alpha serves as the sign that closing is allowed: at 0.5 escape does nothing,
    // at 0.95 it takes the same path as a click.
    if (alpha.GetNumber() >= kCloseButtonShown) CloseMazeResultUI();
    return true;
}

void MazeResultDialog_cl::_ToggleResultUI(bool show) {
    // Without the movie neither the sound nor the call happens.
    if (!FindMovieValue(GetRootValueName())) return;
    if (show) CUISoundManager::PlayInSound(kResultSound, 0);
    else CUISoundManager::StopSound(kResultSound, CUISoundManager::kIn);
    InvokeRoot("ToggleUI", {show});
}

ScaleformListenerResult_t* MazeResultDialog_cl::OnResultGoldEffectStart(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* MazeResultDialog_cl::OnShowHiddenBoxItem(VOnExternalInterfaceCall*) {
    CUISoundManager::PlayActSound("Hidden_Reward_Pop", 4);
    return nullptr;
}

// ---- Rank rows

void MazeResultDialog_cl::AddPartyRankRow(int index, const std::wstring& name, int grade, std::uint32_t objectId,
                                          std::uint32_t score, int characterClass, int portrait,
                                          std::uint32_t photoItemId) {
    // The -1 is the rank of a row not sorted yet; SortPartyRank replaces it.
    _StoreRankRow(m_PartyRows, m_iPartyCount, index,
                  RankRow{grade, objectId, score, -1, characterClass, portrait, photoItemId, name});
}

void MazeResultDialog_cl::AddForceRankRow(int index, const std::wstring& name, int grade, std::uint32_t objectId,
                                          std::uint32_t score, int characterClass, int portrait,
                                          std::uint32_t photoItemId) {
    _StoreRankRow(m_ForceRows, m_iForceCount, index,
                  RankRow{grade, objectId, score, -1, characterClass, portrait, photoItemId, name});
}

// The count grows with each stored row, up to the capacity, and the other rank methods read rows 0
// to count - 1. Rows therefore have to be added once each and without gaps: storing only indices 0
// and 3 gives a count of 2, and row 3 is not read. An index outside the array is dropped.
void MazeResultDialog_cl::_StoreRankRow(std::span<RankRow> rows, int& count, int index, RankRow row) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
    rows[static_cast<std::size_t>(index)] = std::move(row);
    if (static_cast<std::size_t>(count) < rows.size()) ++count;
}

void MazeResultDialog_cl::SortPartyRank() {
    _RankRows(m_PartyRows, m_iPartyCount);
    // Rows that arrive while the result is up are drawn at once; before that, Open draws them.
    if (IsOpen()) ShowPartyRank();
}

void MazeResultDialog_cl::SortForceRank() {
    _RankRows(m_ForceRows, m_iForceCount);
    if (IsOpen()) ShowForceRank();
}

// Gives out ranks from 0 by picking the highest score among the unranked rows each time. The rows
// stay in place and only their rank changes. The comparison is strict, so on a tie the lower index
// goes first: scores 50, 80, 80 get ranks 2, 0, 1.
void MazeResultDialog_cl::_RankRows(std::span<RankRow> rows, int count) {
    for (int next = 0; next < count; ++next) {
        int best = -1;
        for (int i = 0; i < count; ++i) {
            const RankRow& row = rows[static_cast<std::size_t>(i)];
            if (row.rank != -1) continue;
            if (best < 0 || row.score > rows[static_cast<std::size_t>(best)].score) best = i;
        }
        // Every row has a rank already, so a repeated sort changes nothing.
        if (best < 0) break;
        rows[static_cast<std::size_t>(best)].rank = next;
    }
}

void MazeResultDialog_cl::ShowPartyRank() { _ShowRankRows(m_PartyRows, m_iPartyCount); }

void MazeResultDialog_cl::ShowForceRank() {
    constexpr std::uint32_t kNoOwnPlayer = 0xFFFFFFFFu;
    // The id with all bits set means there is no own player yet, and the force rows are then not
    // shown.
    if (!g_pObjectMng || g_pObjectMng->GetMyPlayerID() == kNoOwnPlayer) return;
    _ShowRankRows(m_ForceRows, m_iForceCount);
}

// Walks the ranks in order and looks up the row holding each one, so the rows have to be sorted
// first: with every rank still at -1 no row is found and none is sent.
void MazeResultDialog_cl::_ShowRankRows(std::span<const RankRow> rows, int count) {
    const std::wstring rankFormat = GetUITextW(731);
    if (!FindMovieValue(GetRootValueName()) || count <= 0 || rankFormat.empty() || !g_pObjectMng) return;
    const std::uint32_t me = g_pObjectMng->GetMyPlayerID();
    // Stays at the first rank when the local player is not among the rows shown.
    int selected = 0;
    for (int r = 0; r < count; ++r) {
        const RankRow* row = nullptr;
        for (int i = 0; i < count; ++i)
            if (rows[static_cast<std::size_t>(i)].rank == r) row = &rows[static_cast<std::size_t>(i)];
        if (!row) continue;
        const CPlayer* player = g_pObjectMng->GetPlayer(row->objectId);
        // A player the object manager no longer knows is skipped, but the ranks after it keep
        // their numbers.
        if (!player) continue;
        if (row->objectId == me) selected = r;
        const std::wstring number = std::to_wstring(r + 1);
        const std::wstring rankText = FormatTextW(rankFormat, {number.c_str()});
        // Character rows are keyed by class times 1000, so class 3 reads row 3000. Without the row
        // the class name is empty.
        const TB_CHARACTER_INFO* info = CTableManager::FindCharacterInfo(player->GetClass() * 1000);
        const std::wstring className = info ? GetUITextW(info->classNameTextId) : std::wstring();
        const int photoItem = static_cast<int>(row->photoItemId);
        InvokeRoot("SetPartyRank",
                   {Num(r), Num(row->grade), rankText, className, row->name, Num(count),
                    CPhotoManager::GetPhotoFrameIndex(row->characterClass, row->portrait, photoItem),
                    CPhotoManager::GetPhotoImagePath(photoItem, 1)});
    }
    // Sent after the rows, so the selection falls on rows the movie already has.
    InvokeRoot("SelectedPartyRank", {Num(selected), Num(count)});
}

// ---- Offers

ScaleformListenerResult_t* MazeResultDialog_cl::OnClickBuyItem(VOnExternalInterfaceCall* call) {
    const int n = UIArgInt(call, 0);
    // One purchase at a time: until OnRewardItem clears the flag, further clicks are ignored.
    if (m_bPurchasePending) return nullptr;
    // 0 is offer A; any other number is handled as offer B.
    const bool offerA = n == 0;
    const STMazeReward& r = m_Reward;
    if (offerA ? !(static_cast<std::int32_t>(r.offerA.rewardItemId) > 0 && r.offerA.rewardCount > 0)
               : !_HasBonusItem())
        return nullptr;
    const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!inventory) return nullptr;
    CUISoundManager::PlayButtonSound(offerA ? "Cash_Key_Use" : "Cash_Key_Use_2", 4);
    const int have = inventory->GetItemCount(offerA ? r.offerA.costItemId : r.offerB.costItemId);
    if (offerA) {
        m_bOfferABuyable = false;
        // The count still includes the cost of this purchase, so it is taken off by hand before
        // judging the other offer. With 5 held and both offers costing 3, buying A leaves 2 and B
        // goes off. An offer already off is never turned on here.
        m_bOfferBBuyable = m_bOfferBBuyable && have - r.offerA.costCount >= r.offerB.costCount;
    } else {
        m_bOfferABuyable = m_bOfferABuyable && have - r.offerB.costCount >= r.offerA.costCount;
        m_bOfferBBuyable = false;
    }
    InvokeRoot("SetConsiderationButtonEnabled", {m_bOfferABuyable, m_bOfferBBuyable});
    m_bPurchasePending = true;
    // OnRewardItem picks the reward to show from this, since it does not read its second argument.
    m_iBoughtOffer = offerA ? 0 : 1;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_MAZE_REWARD_ITEM(static_cast<std::uint8_t>(n));
    return nullptr;
}

// The reward shown is the bought offer's, with its own count.
void MazeResultDialog_cl::OnRewardItem(std::uint8_t result, std::uint8_t) {
    // Cleared before the result is looked at, so a refused purchase does not leave the pending
    // flag set.
    m_bPurchasePending = false;
    // Only a result of 1 counts as bought; anything else leaves the reward display as it was.
    if (result != 1) return;
    const STMazeRewardOffer& offer = m_iBoughtOffer == 0 ? m_Reward.offerA : m_Reward.offerB;
    const ResultItemLabel shown = ResultItemText(offer.rewardItemId, offer.rewardCount);
    if (shown.icon.empty()) return;
    InvokeRoot("SetRandomBonusItem", {shown.icon, shown.label});
}

// ---- Closing

ScaleformListenerResult_t* MazeResultDialog_cl::OnClickClose(VOnExternalInterfaceCall*) {
    CloseMazeResultUI();
    return nullptr;
}

void MazeResultDialog_cl::CloseMazeResultUI() {
    // Cleared first, so the result counts as gone for everything that follows. Unlike
    // SetResultDelete, this path also moves the maze's end on, ends the player's pose and runs the
    // script.
    m_bResultShown = false;
    // The maze's end moves on past the result, which would otherwise open
    // again at the next frame.
    if (PlayScene* scene = VGameHelper::CurrentPlayScene(); scene && scene->GetMazeEndState() == PlayScene::kMazeEndResult)
        scene->SetMazeEndState(PlayScene::kMazeEndResultClosed);
    // The player is handed back: the pose's hold on its input, its motion,
    // the HUD, the drops and the follow camera.
    if (CMyPlayer* me = GetMyPlayer()) me->EndVictoryPose();
    _HideResult();
    // The script runs last, when the windows and the HUD are already back and the run's data is
    // reset.
    if (GameScriptManager::CallScriptFunction(ScriptFunction::OnMazeResultEnd))
        CDebugLog::ShowLog(1, "CloseMazeResultUI>> Lua execute OnMazeResultEnd()");
}

void MazeResultDialog_cl::SetResultDelete() {
    // Does nothing once the result is gone, so calling it after a normal close does not restore
    // the windows a second time.
    if (!m_bResultShown) return;
    // Sent before _HideResult closes the window.
    InvokeRoot("SetResultDelete");
    _HideResult();
    m_bResultShown = false;
}

// The covered windows come back whether or not they were open before the
// result (the chat window on every map).
void MazeResultDialog_cl::_HideResult() {
    InGameWindow_cl::Close();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    SetResultMiniMapVisible(*panel, true);
    ToggleResultCoveredWindow(*panel, kQuestAlarmWindow, true);
    // The mazes the run opened, held back while the result was up.
    if (PlayScene* scene = VGameHelper::CurrentPlayScene()) scene->ShowMazeOpenNotices();
    ToggleResultCoveredWindow(*panel, kChatWindow, true);
    if (CParty::GetInstance().IsParty()) ToggleResultCoveredWindow(*panel, kPartyWindow, true);
    if (CForceMgr::GetInstance().IsInForce()) ToggleResultCoveredWindow(*panel, kForceWindow, true);
    panel->HideGetFeralogueSignal();
    panel->SetHudHidden(false);
    // Comes after the windows are restored. From here the portal key, maze id and share points are
    // 0 until they are set for the next run.
    _ResetResultData();
    _ToggleResultUI(false);
}

void MazeResultDialog_cl::_ResetResultData() {
    m_dwPortalKey = 0;
    m_dwMazeId = 0;
    m_iSharePointsBefore = m_iSharePointsAfter = 0;
    m_iHours = m_iMinutes = m_iSeconds = 0;
    m_BonusMarks = {};
    m_bOfferABuyable = m_bOfferBBuyable = m_bPurchasePending = false;
    m_iBoughtOffer = 0;
    m_dwPendingFeralogueId = 0;
    // Setting the counts to 0 is enough to drop the rank rows: the old entries stay in the arrays,
    // but no loop reaches them, and new rows overwrite them.
    m_iPartyCount = 0;
    m_iForceCount = 0;
}

// The values are read only by _ShowCondition while the result opens, so a call after Open does not
// move the gauge.
void MazeResultDialog_cl::SetSharePoints(int before, int after) {
    m_iSharePointsBefore = before;
    m_iSharePointsAfter = after;
}
