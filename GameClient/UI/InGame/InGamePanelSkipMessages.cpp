// The in-game panel's cutscene messages: the skip hint and its text, the
// wait message while a skip request waits for the server, the subtitle, and
// the HUD hidden for a cutscene, and the small info movie.
#include <cwchar>
#include <memory>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Scene/WorldFlags.h"
#include "UI/Dialog/Hud/GeneralMessageAlarmUI_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr int kNpcTalkWindowIndex = 13;
constexpr int kTargetFrameIndex = 128;
constexpr int kArenaMatchingIndex = 91;
constexpr std::uint32_t kCutsceneSkipText = 53304;
constexpr std::uint32_t kWaitTitleText = 49629, kWaitBodyText = 49628;
constexpr const char* kInfoMovieBitmap = "movie_info";
constexpr int kInfoMovieWidth = 400;
constexpr int kInfoMovieHeight = 300;
constexpr std::size_t kInfoMoviePathBytes = 260;

bool IsCutscenePlayingForPanel() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }

// The container is bound and is a display object.
bool HasDisplayObjectRoot(const InGamePanel_cl& panel) {
    VSmartPtr<VScaleformValue> root = panel.GetRootValue();
    return root && root->IsDisplayObject();
}

}  // namespace

void InGamePanel_cl::ShowSkipMessage(bool show) {
    if (!HasDisplayObjectRoot(*this)) return;
    InvokeRoot("ShowSkipMessage", {show});
}

void InGamePanel_cl::SetSkipMessage(const wchar_t* text, int value) {
    // Null text becomes an empty string, and the third argument is sent as an undefined value.
    InvokeRoot("SetSkipMessage", {text ? text : L"", value, Scaleform::GFx::Value()});
}

void InGamePanel_cl::StartWaitMessage(const wchar_t* title, const wchar_t* text) {
    if (!HasDisplayObjectRoot(*this)) return;
    // Marked active even while a cutscene plays and the movie call below is held back, so that
    // SetUIHiddenForCutscene can start the message when the cutscene ends.
    m_iWaitMessageActive = 1;
    if (!IsCutscenePlayingForPanel()) InvokeRoot("StartWaitMessage", {title ? title : L"", text ? text : L""});
}

void InGamePanel_cl::EndWaitMessage() {
    if (!HasDisplayObjectRoot(*this)) return;
    InvokeRoot("EndWaitMessage");
    m_iWaitMessageActive = 0;
}

void InGamePanel_cl::DeleteSubtitle() {
    if (HasDisplayObjectRoot(*this)) InvokeRoot("DeleteSubtitle");
}

void InGamePanel_cl::SetSubtitle(int id, const std::wstring& text, float seconds) {
    // A subtitle needs a positive duration and an id other than -1. Otherwise the call does
    // nothing, and a subtitle already on screen stays.
    if (seconds <= 0.0f || id == -1 || !HasDisplayObjectRoot(*this)) return;
    InvokeRoot("SetSubtitle", {text, seconds, id});
}

void InGamePanel_cl::ShowInfoMovie(const wchar_t* path) {
    // The text "0" means no movie, just as null does.
    if (!path || std::wcscmp(path, L"0") == 0) return;
    // The player is created on first use and kept for later movies. If the panel has no movie
    // instance yet, nothing is stored and the next call tries again.
    if (!m_pInfoMovie) {
        VScaleformMovieInstance* movie = GetMovieInstance();
        if (!movie) return;
        m_pInfoMovie = std::make_unique<VUserInterfaceMovie>(movie);
    }
    char file[kInfoMoviePathBytes] = {};
    UIManager::WideToMultiByte(file, sizeof(file), path);
    // The flag and the visibility change after a successful start, so a movie that fails to play
    // does not bring up an empty frame.
    if (!m_pInfoMovie->Play(kInfoMovieBitmap, file, kInfoMovieWidth, kInfoMovieHeight, 0, 0, 0)) return;
    m_bInfoMoviePlaying = true;
    SetVisibleInfoMov(true);
}

// The player object is kept, so the next ShowInfoMovie can use it again.
void InGamePanel_cl::CloseInfoMovie() {
    m_bInfoMoviePlaying = false;
    SetVisibleInfoMov(false);
}

void InGamePanel_cl::SetVisibleInfoMov(bool visible) {
    if (HasDisplayObjectRoot(*this)) InvokeRoot("SetVisibleInfoMov", {visible});
}

void InGamePanel_cl::SetFPGage(int value, int bonus, bool flag, const wchar_t* text) {
    if (!HasDisplayObjectRoot(*this)) return;
    // The arguments are positional: the value and the bonus are each followed by a fixed 200.0,
    // with the flag and 400.0 between the two pairs.
    InvokeRoot("SetFPGage", {static_cast<double>(value), 200.0, flag, 400.0, static_cast<double>(bonus), 200.0,
                             text ? text : L""});
}

void InGamePanel_cl::SetFPToolTip(const wchar_t* title, const wchar_t* text) {
    if (!HasDisplayObjectRoot(*this)) return;
    InvokeRoot("SetFPToolTip", {title ? title : L"", text ? text : L""});
}

void InGamePanel_cl::SetJackPotInfo(int kind, int value) { InvokeRoot("SetJackPotInfo", {kind, value}); }

// The position is passed on unchanged here, whereas the auto-targeting calls below convert theirs
// to stage coordinates first.
void InGamePanel_cl::SetEtherInfo(std::uint32_t sum, int x, int y) {
    InvokeRoot("SetEtherInfo", {static_cast<double>(sum), x, y});
}

// The movie places things in stage coordinates, so the screen position is converted before it is
// sent; RemoveMonsterAutoTargeting does the same.
void InGamePanel_cl::SetMonsterAutoTargeting(std::uint32_t id, int x, int y) {
    int sx = 0, sy = 0;
    ScreenToStage(x, y, sx, sy);
    InvokeRoot("SetMonsterAutoTargeting", {static_cast<double>(id), sx, sy});
}

void InGamePanel_cl::RemoveMonsterAutoTargeting(std::uint32_t id, int x, int y) {
    int sx = 0, sy = 0;
    ScreenToStage(x, y, sx, sy);
    InvokeRoot("RemoveMonsterAutoTargeting", {static_cast<double>(id), sx, sy});
}

void InGamePanel_cl::UpdateMonsterNameShow() {
    auto* hud = GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay);
    if (!hud || !GetRootValue()) return;
    // The option is inverted: a stored 0 shows the names, and any other value hides them.
    hud->ShowName(COptionManager::GetInstance().m_Game.monsterNameShow == 0 ? 1 : 0);
}

void InGamePanel_cl::UpdateMonsterHpShow() {
    auto* hud = GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay);
    if (!hud || !GetRootValue()) return;
    // Inverted in the same way as the name option, so 0 shows the bars.
    hud->ShowHpBar(COptionManager::GetInstance().m_Game.monsterHPShow == 0 ? 1 : 0);
}

// The hide and show paths below all come through here, which keeps the target frame, the movie's
// HUD and the head-up display in step. The flag records the request even if one of those windows
// is missing.
void InGamePanel_cl::ShowHudUI(bool show) {
    m_bHudShown = show;
    if (QuillmarchUIBase_cl* target = GetDialog(kTargetFrameIndex)) target->SetVisible(show);
    InvokeRoot("ShowHudUI", {show});
    if (auto* hud = GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay)) hud->SetDisplayVisible(show);
}

void InGamePanel_cl::CopyQuestEffectState(HiddenQuestGuide& out) const {
    out = CQuestMgr::GetInstance().GetHiddenQuestGuide();
}

// A request to show is not always granted: a playing cutscene or an open NPC conversation keeps
// the HUD hidden.
void InGamePanel_cl::SetHudHidden(bool hide) {
    bool show = !hide && !IsCutscenePlayingForPanel();
    if (const auto* talk = dynamic_cast<const QuillmarchDialogBase_cl*>(GetDialog(kNpcTalkWindowIndex)))
        if (talk->IsOpen()) show = false;
    ShowHudUI(show);
    // The pieces follow the request and not the result above. With hide false and the conversation
    // open, the HUD stays hidden while the pieces are restored.
    if (hide) _HideHudPieces();
    else _ShowHudPieces(false);
}

void InGamePanel_cl::ToggleDialogsWithAttribute(unsigned attribute, bool open, int skipIndex) {
    for (int index = 0; index < kDialogCount; ++index) {
        if (index == skipIndex) continue;
        QuillmarchDialogBase_cl* window = GetDialogAs<QuillmarchDialogBase_cl>(index);
        // Toggle flips a window, so one already in the wanted state has to be skipped; with open
        // false, toggling a closed window would open it.
        if (!window || window->IsOpen() == open || !(window->GetAttribute() & attribute)) continue;
        Toggle(index, nullptr);
    }
}

// What hides with the HUD beside the windows: the message alarms, the
// hidden-quest effect, the bar's hot keys and the tutorial's end button.
void InGamePanel_cl::_HideHudPieces() {
    if (auto* alarms = FindInGameDialog<GeneralMessageAlarmUI_cl>()) alarms->SetVisible(false);
    InvokeMovieValue("HiddenQuestMainEffect", "SetVisible", {false});
    if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->SetHotKeyUseToggle(false);
    ShowTutorialEndButton(false);
}

// And what comes back: the alarms while one is held, the hidden-quest
// effect while the quest manager's hidden quest runs, the tutorial's end
// button on a tutorial map and the player's tutorial-restricted windows.
void InGamePanel_cl::_ShowHudPieces(bool fullScreen) {
    // The arena matching window returns just after a full-screen window closes, while matching is
    // under way, and if it is not open already, since toggling it would then close it.
    if (fullScreen && CBattleArenaManager::GetInstance().GetMatchingState() != 0)
        if (const auto* matching = dynamic_cast<const QuillmarchDialogBase_cl*>(GetDialog(kArenaMatchingIndex));
            matching && !matching->IsOpen())
            Toggle(kArenaMatchingIndex, nullptr);
    if (auto* alarms = FindInGameDialog<GeneralMessageAlarmUI_cl>();
        alarms && !CGeneralMessageAlarmManager::GetInstance().GetAlarms().empty())
        alarms->SetVisible(true);
    HiddenQuestGuide quest;
    CopyQuestEffectState(quest);
    // A guide with a row means a hidden quest is running; without one the effect stays hidden.
    if (quest.row) InvokeMovieValue("HiddenQuestMainEffect", "SetVisible", {true});
    // The tutorial button, the restricted windows and the room's HUD depend on the player, so they
    // are skipped until one exists.
    if (GetMyPlayer()) {
        if (g_bInMaze && g_nCurrentMazeKind == 1) CheckShowTutorialEndButton();
        LocalPlayer::RefreshTutorialRestrictedUI();
        if (fullScreen && CMyRoomMgr::GetInstance().IsInRoom()) ShowMyRoomHudUI(0, false);
    }
}

// Hides or restores the whole HUD around a full-screen window, although the name speaks of the
// quest effect; that effect is one of the pieces handled below.
void InGamePanel_cl::SetHiddenQuestMainEffect(bool hide) {
    m_bHiddenForFullScreen = hide;
    // A cutscene keeps the HUD hidden whatever the window does.
    ShowHudUI(!hide && !IsCutscenePlayingForPanel());
    if (hide) {
        ToggleDialogsWithAttribute(eDialogAttribute_HideWithHud, false);
        _HideHudPieces();
    } else {
        // Closing and opening go by separate attributes, and no list of closed windows is kept. A
        // window closed above reopens if it carries this attribute, and one that was closed
        // beforehand opens too if it carries it.
        ToggleDialogsWithAttribute(eDialogAttribute_ShowWithHud, true);
        _ShowHudPieces(true);
    }
}

// Unlike SetHudHidden, this does not ask whether a cutscene is playing: the argument and an open
// NPC conversation alone decide whether the HUD shows.
void InGamePanel_cl::SetUIHiddenForCutscene(bool hide) {
    bool show = !hide;
    if (const auto* talk = dynamic_cast<const QuillmarchDialogBase_cl*>(GetDialog(kNpcTalkWindowIndex)))
        if (talk->IsOpen()) show = false;
    ShowHudUI(show);
    // The skip hint is hidden in both directions. When a cutscene begins just its text is
    // prepared, and showing it takes a separate ShowSkipMessage call.
    ShowSkipMessage(false);
    if (hide) {
        SetSkipMessage(GetUITextW(kCutsceneSkipText).c_str(), 0);
        // The NPC conversation that plays a cut on its way stays open (its
        // own bits would close it; the HUD stays hidden while it is open).
        ToggleDialogsWithAttribute(eDialogAttribute_HideForCutscene, false, kNpcTalkWindowIndex);
        _HideHudPieces();
        if (auto* hud = GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay)) hud->SetVisibleAll(false);
        // The wait message is made invisible but not ended, so it still counts as active when the
        // HUD returns and is started again there.
        if (IsWaitMessageActive()) SetWaitMessageVisible(false);
    } else {
        ToggleDialogsWithAttribute(eDialogAttribute_ShowAfterCutscene, true);
        if (auto* hud = GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay)) hud->SetVisibleAll(true);
        _ShowHudPieces(false);
        // StartWaitMessage itself holds back the movie call while a cutscene plays, so the message
        // reappears here only if the cutscene manager has already stopped.
        if (IsWaitMessageActive())
            StartWaitMessage(GetUITextW(kWaitTitleText).c_str(), GetUITextW(kWaitBodyText).c_str());
    }
}

void InGamePanel_cl::SetWaitMessageVisible(bool visible) {
    if (HasDisplayObjectRoot(*this)) InvokeRoot("SetWaitMessageVisible", {visible});
}
