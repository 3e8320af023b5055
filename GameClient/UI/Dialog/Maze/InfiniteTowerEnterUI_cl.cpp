/*
 * Runs the entrance window of the infinite tower, where the player picks a chapter and asks the
 * server to enter it. SetOpenUI is the centre: it loads the movie if needed, takes the progress
 * from the play scene, chooses the next chapter and then fills the texts, the chapter list and the
 * maze facts, in that order. m_nChapterId is shared beyond this window, as the stage window finds
 * its chapter through it. At most one enter request goes out between two calls of SetOpenUI that
 * reach the loaded movie.
 */
#include "UI/Dialog/Maze/InfiniteTowerEnterUI_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"
#include "UI/Dialog/Maze/MazeEntranceRules.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(InfiniteTowerEnterUI_cl);

namespace {

constexpr int kTowerChatWindow = 9;

PlayScene* TowerEnterPlayScene() {
    return dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
}

// The chapter's first stage maze, or null.
const TB_MAZE_INFO* TowerEnterFirstMaze(const TB_INFINITE_TOWER& chapter) {
    return CTableManager::FindMazeInfo(chapter.stageMazes[0]);
}

// Equipment slot 0 must be filled. A player without an equipment object counts as unarmed.
bool TowerEnterArmed(const CMyPlayer& player) {
    const CEquipItem* equip = player.GetEquip();
    return equip && equip->GetEquipItem(0) != nullptr;
}

}  // namespace

std::span<const UICallbackEntry> InfiniteTowerEnterUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadInfiniteMazeEnterance"),
        UICallback<&InfiniteTowerEnterUI_cl::OnClickEnterCall>("onClickInfiniteMazeEnter", "*"),
        UICallback<&InfiniteTowerEnterUI_cl::OnClickCancelCall>("onClickInfiniteMazeCancel", "*"),
        UICallback<&InfiniteTowerEnterUI_cl::OnClickChapterListCall>("onClickChapterList", "n"),
    };
    return kTable;
}

void InfiniteTowerEnterUI_cl::UnregisterCallbacks() {
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

// Only the open flag was kept, so the replay steps away from the used object on closing, whatever
// the first call asked for.
void InfiniteTowerEnterUI_cl::ProcessToggleReservation() { SetOpenUI(m_bReservedOpen, true); }

void InfiniteTowerEnterUI_cl::SetOpenUI(bool open, bool stepAway) {
    InGamePanel_cl* panel = GetInGamePanel();
    PlayScene* scene = TowerEnterPlayScene();
    if (!panel || !scene) return;
    if (!IsLoaded()) {
        if (!(GetFlags() & UI_FLAG_TOGGLE_RESERVED)) {
            ReserveToggle(2, kHudPosition, nullptr);
            panel->LoadDialogUI(kHudPosition);
        }
        // Written even when a load is already reserved, so the last call before the movie is ready
        // decides whether the window opens.
        m_bReservedOpen = open;
        return;
    }
    if (!GetRootValue()) return;
    // Allows a new enter request after each opening or closing; without it the enter button would
    // work only once.
    m_bRequestSent = false;
    CMyPlayer* me = GetMyPlayer();
    if (open) {
        const PlayScene::InfiniteTowerState& state = scene->GetInfiniteTowerState();
        m_nClearedChapter = state.clearedStage;
        m_nEntryCount = state.value4;
        const int next = m_nClearedChapter + 1;
        // Proposes the chapter after the last cleared one, and stays at the last when all are
        // done: 3 cleared gives 4. It must be set before the list and the maze facts are built, as
        // both read it.
        m_nChapterId = static_cast<std::int16_t>(next > kLastChapter ? kLastChapter : next);
        SetText();
        InitInfiniteChapterList();
        SetMazeInfo();
        if (auto* hud = panel->GetDialogAs<InfiniteTowerDialog_cl>(InfiniteTowerDialog_cl::kWindowIndex))
            hud->ResetStageProgress();
        // SetMazeInfo has just stored the name, so this has to follow it. Names of one or two
        // characters count as no sound.
        if (m_strSoundName.size() > 2)
            CUISoundManager::PlaySound(UIManager::WideToString(m_strSoundName.c_str()).c_str(), 4);
    } else {
        m_strSoundName.clear();
        if (stepAway && me) me->StepAwayFromUsedObject();
    }
    InvokeRoot("SetVisible", {open});
    m_bOpen = open;
    InGameWindow_cl::SetVisible(open);
    if (open) panel->SetCursorMode(true);
    if (me) {
        me->SetUIInputLock(!open);
        if (!me->IsSteppingAway()) me->StopMoving();
    }
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    // Comes last because the prompt's callback closes this window again through SetOpenUI, which
    // needs the opening to be complete.
    if (open && arena.IsMatching())
        MazeEntranceRules::ShowMatchingPrompt(arena.GetMatchingKind(), [this] { SetOpenUI(false, true); });
}

bool InfiniteTowerEnterUI_cl::HandleEscape() {
    if (!m_bOpen) return false;
    SetOpenUI(false, true);
    return true;
}

void InfiniteTowerEnterUI_cl::SpaceKey(int key) {
    // The key is only handed to the movie; no enter request is made here.
    if (key == kSpaceKeyCode && IsVisible()) InvokeRoot("SpaceKey");
}

void InfiniteTowerEnterUI_cl::RequestEnterChapter() {
    if (m_bRequestSent) return;
    m_bRequestSent = true;
    // The cast through 16 unsigned bits prevents sign extension: an id of -1 would go out as
    // 65535, not as 4294967295.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_INFINITE_TOWER_ENTER_CHAPTER(
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(m_nChapterId)));
}

// The weapon test comes before the request, so an unarmed player gets a chat message and
// m_bRequestSent stays false for another try.
void InfiniteTowerEnterUI_cl::onClickInfiniteMazeEnter() {
    InGamePanel_cl* panel = GetInGamePanel();
    CMyPlayer* me = GetMyPlayer();
    if (!panel || !me) return;
    if (TowerEnterArmed(*me)) {
        RequestEnterChapter();
        return;
    }
    if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(kTowerChatWindow)) chat->AddSystemMessage(kNoWeaponText);
}

void InfiniteTowerEnterUI_cl::SetText() {
    InvokeRoot("SetText", {GetUITextW(734), FormatUITextW(8005, {L"SPACE"}), FormatUITextW(8006, {L"ESC"})});
}

void InfiniteTowerEnterUI_cl::InitInfiniteChapterList() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!movie || !root) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    int selected = 0, position = 0;
    for (const TB_INFINITE_TOWER& row : CTableManager::GetTable<TB_INFINITE_TOWER>()) {
        if (!CTableManager::FindUIString(row.chapterNameText)) continue;
        Scaleform::GFx::Value entry;
        movie->CreateObject(&entry);
        entry.SetMember("label", Scaleform::GFx::Value(GetUITextW(row.chapterNameText)));
        // True for chapters beyond the next one to clear: with 3 cleared, key 4 gets false and key
        // 5 true.
        entry.SetMember("complete", Scaleform::GFx::Value(m_nClearedChapter + 1 < row.key));
        entry.SetMember("index", Scaleform::GFx::Value(static_cast<int>(row.key)));
        list.PushBack(entry);
        // The selection is a place in the list, not a chapter key, and the two differ once a row
        // without a name is skipped: with keys 1, 2 and 3 and no name for 2, key 3 is at position
        // 1. If no row matches, the first entry is selected.
        if (row.key == static_cast<std::uint16_t>(m_nChapterId)) selected = position;
        ++position;
    }
    Scaleform::GFx::Value provider;
    movie->CreateObject(&provider, "scaleform.clik.data.DataProvider", &list, 1);
    Scaleform::GFx::Value info, tiles;
    if (!root->GetGFxValue().GetMember("MazeInfo", &info) || !info.IsDisplayObject()) return;
    if (!info.GetMember("StileList", &tiles) || !tiles.IsDisplayObject()) return;
    if (!tiles.SetMember("dataProvider", provider))
        CDebugLog::ShowLog(1, "InitInfiniteChapterList error setmember dataprovider");
    // CLIK components take over new data only at their next validation. Forcing it here makes sure
    // the entries exist before the selection is set.
    tiles.Invoke("validateNow", nullptr, nullptr, 0);
    tiles.SetMember("selectedIndex", Scaleform::GFx::Value(static_cast<double>(selected)));
}

// With 2 entries, a limit of 5 and 3 extra, the text is "2 / 8(+3)" with cafe set and "2 / 5"
// without. A limit of 0 or less gives the unlimited text, and the extra entries are then ignored.
std::wstring InfiniteTowerEnterUI_cl::BuildEntryText(int entryCount, int limit, int extra, bool cafe) {
    if (limit <= 0) return GetUITextW(kUnlimitedText);
    std::wstring text = std::to_wstring(entryCount) + L" / " + std::to_wstring(limit + (cafe ? extra : 0));
    if (cafe && extra > 0) text += L"(+" + std::to_wstring(extra) + L")";
    return text;
}

void InfiniteTowerEnterUI_cl::SetMazeInfo() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->GetMovieInstance() || !GetRootValue()) return;
    const TB_INFINITE_TOWER* chapter = CTableManager::FindInfiniteTower(static_cast<std::uint16_t>(m_nChapterId));
    // The first stage's maze stands for the whole chapter: its description, entry limit and sound
    // are used. Without it the method returns before the sound name is changed.
    const TB_MAZE_INFO* maze = chapter ? TowerEnterFirstMaze(*chapter) : nullptr;
    if (!maze) return;
    const TB_INFINITE_TOWER* cleared =
        CTableManager::FindInfiniteTower(static_cast<std::uint16_t>(m_nClearedChapter));
    const std::wstring clearedName = cleared ? GetUITextW(cleared->chapterNameText) : std::wstring();
    m_strSoundName = maze->soundName;
    const std::wstring entry =
        BuildEntryText(m_nEntryCount, maze->entryLimit, maze->netCafeExtraEntries, CGeneral::GetInstance().m_bPCRoom);
    Scaleform::GFx::Value details, facts;
    CreatePanelMovieArray(details, true);
    CreatePanelMovieArray(facts, true);
    details.PushBack(Scaleform::GFx::Value(GetUITextW(maze->descriptionTextId)));
    details.PushBack(Scaleform::GFx::Value(GetUITextW(744)));
    details.PushBack(Scaleform::GFx::Value(GetUITextW(46010)));
    // Both arrays hold three items in matching order. The description has no value of its own, so
    // this empty string keeps the entry count and the cleared chapter beside their labels.
    facts.PushBack(Scaleform::GFx::Value(std::wstring()));
    facts.PushBack(Scaleform::GFx::Value(entry));
    facts.PushBack(Scaleform::GFx::Value(clearedName));
    InvokeRoot("SetMazeInfo", {GetUITextW(46000), GetUITextW(46001), details, facts});
}

ScaleformListenerResult_t* InfiniteTowerEnterUI_cl::OnClickEnterCall(VOnExternalInterfaceCall*) {
    onClickInfiniteMazeEnter();
    return nullptr;
}

ScaleformListenerResult_t* InfiniteTowerEnterUI_cl::OnClickCancelCall(VOnExternalInterfaceCall*) {
    if (GetInGamePanel()) SetOpenUI(false, true);
    return nullptr;
}

ScaleformListenerResult_t* InfiniteTowerEnterUI_cl::OnClickChapterListCall(VOnExternalInterfaceCall* call) {
    // Only stores the choice; the next enter request sends it, and the stage window reads it for
    // its titles, monsters and rewards.
    m_nChapterId = static_cast<std::int16_t>(UIArgInt(call, 0));
    return nullptr;
}
