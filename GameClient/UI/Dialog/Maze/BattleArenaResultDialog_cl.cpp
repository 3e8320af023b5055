/*
 * Shows the outcome that CBattleOperationManager holds once a battle is over. Open runs the base
 * open and then Refresh, which sends the own rank and the hot-time mark and has SetRankInfo build
 * one movie object per result entry. The window stores no results itself, so each Refresh reads
 * the manager again. Close also sends the request to leave the maze and then shows a box.
 */
#include "UI/Dialog/Maze/BattleArenaResultDialog_cl.h"

#include "Manager/CBattleOperationManager.h"
#include "Network/CPacketParser.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(BattleArenaResultDialog_cl);

namespace {

// The position in this array is the argument position in the movie's "SetText", so reordering the
// ids moves the captions.
constexpr std::uint32_t kResultTextIds[] = {60525, 60526, 60533, 60534, 60527, 60528, 60529, 60530, 49222};

}  // namespace

BattleArenaResultDialog_cl::BattleArenaResultDialog_cl() {
    m_dwState &= ~eDialogState_ToolTipShown;
    m_pInGamePanel = GetInGamePanel();
}

std::span<const UICallbackEntry> BattleArenaResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleArenaResult"),
    };
    return kTable;
}

void BattleArenaResultDialog_cl::OnLoadMovieValue(const char* name) {
    // Fetched again at load, so the pointer taken in the constructor is not relied on.
    m_pInGamePanel = GetInGamePanel();
    InGameWindow_cl::OnLoadMovieValue(name);
    SetText();
}

void BattleArenaResultDialog_cl::UnregisterCallbacks() {
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

void BattleArenaResultDialog_cl::SetText() {
    const auto t = [](int i) { return Scaleform::GFx::Value(GetUITextW(kResultTextIds[i])); };
    InvokeRoot("SetText", {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)});
}

void BattleArenaResultDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    Refresh();
}

void BattleArenaResultDialog_cl::Refresh() {
    const CBattleOperationManager& operation = CBattleOperationManager::GetInstance();
    const auto* mine = operation.GetMyResultEntry();
    // Rank 0 is sent when the results hold no entry for the own player.
    InvokeRoot("SetMyRank", {mine ? static_cast<int>(mine->rank) : 0});
    InvokeRoot("SetHottime", {operation.m_nResult != 0});
    SetRankInfo();
}

void BattleArenaResultDialog_cl::SetRankInfo() {
    if (!GetRootValue()) return;
    Scaleform::GFx::Value rows;
    CreatePanelMovieArray(rows, true);
    // Rows can only be pushed into a real movie array; if none could be made, the list is left as
    // it is.
    if (!rows.IsArray()) return;
    const CBattleOperationManager& operation = CBattleOperationManager::GetInstance();
    const auto* mine = operation.GetMyResultEntry();
    // Walks the indexes from 0 until the manager returns null, so no separate count is needed.
    for (int index = 0; const auto* row_entry = operation.GetResultEntry(index); ++index) {
        const auto& entry = *row_entry;
        Scaleform::GFx::Value row;
        CreatePanelMovieObject(row, true);
        row.SetMember("nRank", Scaleform::GFx::Value(static_cast<int>(entry.rank)));
        row.SetMember("nCharacter", Scaleform::GFx::Value(static_cast<int>(entry.characterClass)));
        row.SetMember("nLevel", Scaleform::GFx::Value(static_cast<int>(entry.level)));
        // The own row is recognised by address, not by name, so both getters must return pointers
        // to the same stored entries. Without an own entry every name is masked.
        row.SetMember("sNick", Scaleform::GFx::Value(&entry == mine
                                                         ? entry.name
                                                         : MaskNameW(entry.name.c_str(), false)));
        row.SetMember("nPoint", Scaleform::GFx::Value(static_cast<std::int32_t>(entry.points)));
        row.SetMember("nReward", Scaleform::GFx::Value(static_cast<std::int32_t>(entry.rewardItem)));
        row.SetMember("bLeave", Scaleform::GFx::Value(entry.left != 0));
        rows.PushBack(row);
    }
    InvokeRoot("SetRankInfo", {rows});
}

void BattleArenaResultDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Sent on every call of Close, after the base has closed the window.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 0);
    // The exit request is already out, so the box's handler is empty and its answer changes
    // nothing.
    if (MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox())
        boxes->ShowMessageBoxEx(kLeavePopup, [](int) {}, nullptr, nullptr, 5, 0.0f, false);
}
