/*
 * Runs the screens before the game world (logo, log-in, server choice, character selection and
 * creation) as a series of steps kept in one table. A change of step has two phases: SetLoginPanel
 * only reserves the step and sets flags, and UpdatePanelTransition, driven by DoUpdateScene, waits
 * for the change effect, enters the step through OnTransitionPanelStep, puts its panel up in
 * ShiftCurrentPanel and ends the effect. The flag word, the current, previous and reserved steps
 * and the intro state are shared by these methods. UpdateIntroMovie holds step changes back until
 * the intro has ended or been skipped. The input part maps the skip keys and turns pad triggers
 * into mouse messages.
 */
#include "Scene/LoginScene.h"

#include <cctype>
#include <iterator>
#include <string>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisMessage.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/CBattlePassManager.h"
#include "Manager/CDailyMissionMgr.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CRankingManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CWMAuthManager.h"
#include "Network/CPacketParser.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/ShutdownNotice.h"
#include "Sound/VFmodManager.h"
#include "Scene/VGamePlugInListener_cl.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CKeyboardBuffer.h"
#include "System/ClientLifecycle.h"
#include "System/QMFramework.h"
#include "System/GameSoundSystem.h"
#include "System/GameVideoSystem.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"
#include "UI/OutGame/ServerSelectPanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/WinMouseMessages.h"
#include "Win32/Window.h"

namespace {

// The steps in order: name, panel, intro state set on entry (-1 unchanged).
constexpr LoginScene::StepRow kSteps[] = {
    {VPanelStep_None, "VPanelStep_None", nullptr, LoginScene::kIntroLogoDelay},
    {VPanelStep_Logo, nullptr, nullptr, LoginScene::kIntroLogo},
    {VPanelStep_TestClient, "VPanelStep_TestClient", nullptr, LoginScene::kIntroNone},
    {VPanelStep_Login, "VPanelStep_Login", "LoginPanel_cl", LoginScene::kIntroLoginMovie},
    {VPanelStep_ServerSelect, "VPanelStep_ServerSelect", "ServerSelectPanel_cl", LoginScene::kIntroServerMovie},
    {VPanelStep_CharacterSelect, "VPanelStep_CharacterSelect", "CharacterSelectPanel_cl", LoginScene::kIntroNone},
    {VPanelStep_ClassSelect, "VPanelStep_ClassSelect", "CharacterCreatePanel_cl", LoginScene::kIntroNone},
    {VPanelStep_Custormizing, "VPanelStep_Custormizing", "CharacterCustormizingPanel_cl", LoginScene::kIntroNone},
    {VPanelStep_ClassConfirm, "VPanelStep_ClassConfirm", "CharacterCreatePanel_cl", -1},
    {VPanelStep_End, "VPanelStep_End", nullptr, -1},
};

// The entity sorting of the game's scenes (the login scene sorts by 2).
constexpr int kGameSortingCriterion = 1;

// The logo is played once, since its end moves the scene on; the log-in movie loops behind the
// log-in and server steps until a later step drops it.
constexpr const char* kLogoMovie = "\\Movie\\Logo.avi";
constexpr const char* kLoginMovie = "\\Movie\\Login.avi";

// A step name for a log line: never null.
const char* LogName(int step) {
    // The lookup gives null for the logo step and for values outside the table, and a null must
    // not reach a %s in the log calls.
    const char* name = LoginScene::GetPanelStepName(step);
    return name ? name : "";
}

// The ID log-in: with the publisher's automatic log-in off ([Network Info]
// AUTO 0) the log-in panel asks for ID and password.
bool IsIdLogin() { return CGeneral::GetInstance().m_iAuto == 0; }

bool FeatureEnabled(int index) { return CGeneral::GetInstance().IsFeatureEnabled(index); }

}  // namespace

// Searches by the step value, not by index, so the rows need not match the enum's numbers. The
// result points into a constant table and stays valid; a step without a row gives null.
const LoginScene::StepRow* LoginScene::FindStep(int step) {
    for (const StepRow& row : kSteps)
        if (row.step == step) return &row;
    return nullptr;
}

const char* LoginScene::GetPanelStepName(int step) {
    const StepRow* row = FindStep(step);
    return row ? row->name : nullptr;
}

// m_fDBLoadSyncDeadline is compared with this clock, so a deadline has to be computed from the
// same one.
float LoginScene::_Now() {
    return EngineClock::Now();
}

// The listener is only created here; ActivateScene registers its callbacks, so a scene that was
// never entered receives none.
LoginScene::LoginScene()
    : AbstractScene("LoginScene"), m_pGamePluginListener(std::make_unique<VGamePlugInListener_cl>()) {}

// Covers destruction while the scene is still current. After a normal DeactivateScene the
// callbacks are deregistered here a second time.
LoginScene::~LoginScene() {
    _DropMovie();
    m_pGamePluginListener->DeregisterCallbacks();
}

// The scene keeps only a handle and looks the video up again at each use, so a video removed
// elsewhere, for example by a scene load, shows up as null instead of a dangling pointer.
GameVideo* LoginScene::GetMovie() const { return GameVideoSystem::GetInstance().FindVideo(m_uMovie); }

// Handle 0 means that no movie is held, which makes repeated calls harmless: the steps and
// UpdateIntroMovie call this without checking first.
void LoginScene::_DropMovie() {
    if (m_uMovie == 0) return;
    GameVideoSystem::GetInstance().RemoveVideo(m_uMovie);
    m_uMovie = 0;
}

// Brings the scene up in one of two ways. With a step reserved beforehand it goes straight to that
// panel; otherwise it starts at VPanelStep_None, whose table row starts the logo delay. Camera,
// background and key mapping are set up before either path is taken.
int LoginScene::ActivateScene() {
    CDebugLog::ShowLog(0, "ActivateScene(LoginScene) Start...");
    AbstractScene::ActivateScene();
    PreloadInGamePanel();
    // The flags of a transition cut short by the last exit would otherwise be taken up again by
    // UpdatePanelTransition. kFlagReapplyBackground is not in this list, so if set it is still
    // there when the character selection is entered.
    ClearFlags(kFlagWorldLoaded);
    ClearFlags(kFlagTestEntry);
    ClearFlags(kFlagShifted);
    ClearFlags(kFlagStartEffect);
    ClearFlags(kFlagEndEffect);
    ClearFlags(kFlagShiftPending);
    MapLoginKeys();
    if (FeatureEnabled(kGamePadFeature)) InitGamePad();
    CLoginBackgroundManager& backgrounds = CLoginBackgroundManager::GetInstance();
    backgrounds.Load(static_cast<std::uint32_t>(COptionManager::GetInstance().m_iBackgroundID));
    SetupLoginCamera();
    // The background counts as applied only when its world really loaded. After a failed load the
    // applied and chosen values can differ, and the transition to the character selection then
    // applies the chosen one again.
    if (const std::uint32_t background = backgrounds.GetCurrentBackground();
        background != 0 && LoadLoginWorld(background))
        backgrounds.SetAppliedBackground(background);
    VFmodManager::GlobalManager().SetSceneFlag(false);
    if (IVisApp_cl* app = Vision::GetApplication()) app->SetAuxiliaryFlag(true);
    // DeactivateScene has set the current step to None, so SetLoginPanel does not reject the
    // reserved step as already shown. The server selection comes up without the change effect,
    // other steps with it.
    if (m_eReservedPanelStep != VPanelStep_None) {
        SetLoginPanel(m_eReservedPanelStep, m_eReservedPanelStep != VPanelStep_ServerSelect);
    } else {
        // Effect sounds stay muted through the logo delay and the logo; the log-in, server, test
        // client and character selection steps switch them on again.
        GameSoundSystem::GetInstance().SetMuteEffectSounds(true);
        OnTransitionPanelStep(VPanelStep_None);
        m_eReservedPanelStep = VPanelStep_None;
    }
    ResetOutGameState();
    // The scene can be entered many times in one run, and the check keeps the callbacks from being
    // registered twice.
    if (!m_pGamePluginListener->IsRegistered()) m_pGamePluginListener->RegisterCallbacks();
    VGamePlugInSceneManager::GetInstance().SetRenderLoopLock(0);
    UIManager::GetInstance().SetRenderLoopLock(false);
    if (g_pWorldResourceHandler) g_pWorldResourceHandler->ResetPreloadCache();
    CDebugLog::ShowLog(0, "ActivateScene(LoginScene) End...");
    return 0;
}

// Builds the in-game panel ahead of time through the play scene. If that scene is not found the
// flag stays false, so the next activation tries again.
void LoginScene::PreloadInGamePanel() {
    // Once per process: the flag is never cleared.
    if (s_bInGamePanelPreloaded) return;
    auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
    if (!play) return;
    play->PreloadInGamePanel();
    s_bInGamePanelPreloaded = true;
}

// Runs on each activation, the first one included, so the player, the panel and the dialogs are
// reset only if they are found, while the managers are reset in any case.
void LoginScene::ResetOutGameState() {
    // What an earlier visit to the game may have left.
    if (CMyPlayer* player = GetMyPlayer()) player->ApplyEquipDisplayMode(0, false);
    g_nPlaceKind = 0;
    // The next character sees none of the last one's lists.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->ClearCacheIconData();
    if (MailMainDialog_cl* mail = FindInGameDialog<MailMainDialog_cl>()) mail->ResetMailLists();
    CDailyMissionMgr::GetInstance().ClearAll();
    CBattlePassManager::GetInstance().Reset();
    COptionManager::GetInstance().ReapplyGraphicOptions(false, -1, false);
    // The stored option is used as on or off only: any nonzero value becomes 2, zero stays 0.
    SystemOption::GetInstance().SetAntiAliasing(COptionManager::GetInstance().GetGraphic().antiAliasing ? 2 : 0);
    if (CashShopUI_cl* shop = FindInGameDialog<CashShopUI_cl>()) shop->ResetForCharacter();
    CSharePointManager::GetInstance().OnLoginSceneActivated();
    CRankingManager::GetInstance().Clear();
    CForceMgr::GetInstance().OnLeaveForce();
}

// Undoes what ActivateScene switched on: scene flags, out-game panels and listener callbacks. The
// reserved step is not touched, so a step still reserved at this point is where the next
// activation begins.
int LoginScene::DeactivateScene() {
    AbstractScene::DeactivateScene();
    VFmodManager::GlobalManager().SetSceneFlag(true);
    // Back to None, so that the next activation can request any panel, even the one shown last;
    // SetLoginPanel ignores a request for the current step.
    _SetCurrentPanelStep(VPanelStep_None);
    if (IVisApp_cl* app = Vision::GetApplication()) app->SetAuxiliaryFlag(false);
    Vision::Renderer().entitySortingCriterion = kGameSortingCriterion;
    UIManager& ui = UIManager::GetInstance();
    ui.CloseOutGamePanels();
    ui.CloseOutGameOption();
    m_pGamePluginListener->DeregisterCallbacks();
    m_nPresetSlot = 0;
    // A negative value means no preset, which is what _PrepareCustomizing tests; 0 would already
    // select one.
    m_nPresetValue = -1;
    return 0;
}

// The order matters: a shutdown notice stops the rest of the update, and so does a transition that
// returns true, which happens during the logo delay and in the update that starts the end effect.
// Pad input, intro and sound update are then skipped for that update.
void LoginScene::DoUpdateScene(float dt) {
    AbstractScene::DoUpdateScene(dt);
    // The application is closing: a logged-in server is told once.
    if (g_spApplication && g_spApplication->WantsToQuit()) CGeneral::GetInstance().OnAppQuit();
    if (ShowPendingShutdownNotice("LoginScene")) return;
    UIManager& ui = UIManager::GetInstance();
    if (!ui.IsMouseCursorShown()) ui.ShowMouseCursor(true);
    if (UpdatePanelTransition()) return;
    if (FeatureEnabled(kGamePadFeature)) UpdateGamePad();
    UpdateIntroMovie(dt);
    // A deadline of 0 means nothing is awaited. Once it has passed, the character info is
    // requested and the deadline goes back to 0, so the request goes out once and not in each
    // update.
    if (m_fDBLoadSyncDeadline > 0.0f && _Now() > m_fDBLoadSyncDeadline) {
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_INFO_REQ();
        m_fDBLoadSyncDeadline = 0.0f;
        CDebugLog::ShowLog(0, "Not packet recieve!!! (eSUB_CMD_CHARACTER_DB_LOAD_SYNC)");
    }
    VisMessage_cl::SetTextColor(0xFFFFFFFFu);
    VisMessage_cl::Print(1, 10, ui.GetStageHeight() - 15, CGeneral::GetInstance().GetVersionText());
    if (CharacterSelectPanel_cl* panel = FindUIPanel<CharacterSelectPanel_cl>())
        panel->UpdateRepresentResetTime(m_nRepresentativeTime);
    GameSoundSystem::GetInstance().Update(dt);
}

// The previous step is kept because later decisions depend on where the scene came from: whether
// the creation panel must be set again, and whether the server selection is a first entry.
void LoginScene::_SetCurrentPanelStep(VPanelStep step) {
    m_eBeforePanelStep = m_eCurrentPanelStep;
    m_eCurrentPanelStep = step;
    CDebugLog::ShowLog(2, "_SetCurrentPanelStep : Before (%s), Current (%s)", LogName(m_eBeforePanelStep),
                       LogName(m_eCurrentPanelStep));
}

// The panel gets the list before the step is requested, so the selection appears already filled.
// If the selection is the current step, only the list is refreshed.
void LoginScene::ApplyStoredCharacterList() {
    RefreshCharacterSelectPanel(m_CharacterList);
    SetLoginPanel(VPanelStep_CharacterSelect, true);
}

// Only reserves the step; the change happens in a later UpdatePanelTransition. A second call
// before that replaces the reserved step, and the effect is not begun again while kFlagStartEffect
// is set. Without the effect, kFlagNoShiftEffect lets the transition pass both waits at once.
void LoginScene::SetLoginPanel(VPanelStep step, bool withShiftEffect) {
    if (step == m_eCurrentPanelStep) return;
    ClearFlags(kFlagShifted);
    CDebugLog::ShowLog(2, "SetLoginPanel (%s), Enable ShiftEffect(%s)", LogName(step),
                       withShiftEffect ? "TRUE" : "FALSE");
    m_eReservedPanelStep = step;
    if (withShiftEffect) {
        if (!(GetFlags() & kFlagStartEffect)) UIManager::GetInstance().BeginSceneChange();
        ClearFlags(kFlagNoShiftEffect);
    } else {
        SetFlags(kFlagNoShiftEffect);
    }
    SetFlags(kFlagStartEffect);
}

// Advances a pending step change and returns true when the caller should skip the rest of its
// update. Start effect, step entry and panel shift can all pass in one call, but the end effect is
// checked before it is started, so completion comes in a later update at the earliest.
bool LoginScene::UpdatePanelTransition() {
    if (GetFlags() == 0) return false;
    if (m_nIntroState == kIntroLogoDelay) {
        // The counter drops before the test: a delay of 3 enters the logo step in the third
        // update, and 0 or less enters it in the first.
        if (--m_nLogoDelayFrames <= 0) OnTransitionPanelStep(VPanelStep_Logo);
        return true;
    }
    // Until the intro has ended, reserved steps and flags wait here untouched; false lets
    // DoUpdateScene go on to UpdateIntroMovie, which sets this flag.
    if (!m_bIntroDone) return false;
    UIManager& ui = UIManager::GetInstance();
    if (GetFlags() & kFlagStartEffect) {
        const bool finished = ui.IsSceneChangeBeginDone();
        CLoginBackgroundManager& backgrounds = CLoginBackgroundManager::GetInstance();
        if (finished && (GetFlags() & kFlagBackgroundOnly)) {
            // A background change behind the effect: the effect ends on the
            // new background.
            ClearFlags(kFlagStartEffect | kFlagBackgroundOnly);
            ui.EndSceneChange();
            backgrounds.ApplyCurrent(true);
        } else if (finished || (GetFlags() & kFlagNoShiftEffect)) {
            ClearFlags(kFlagStartEffect);
            CDebugLog::ShowLog(2, "SceneChange StartEffect : Complete");
            // The selection shows the chosen background; class choice and
            // customising show the first one.
            if (m_eReservedPanelStep == VPanelStep_CharacterSelect) {
                const std::uint32_t chosen = backgrounds.GetCurrentBackground();
                if (chosen != 0 && backgrounds.GetAppliedBackground() != chosen) backgrounds.ApplyCurrent(true);
            } else if (m_eReservedPanelStep >= VPanelStep_ClassSelect &&
                       m_eReservedPanelStep <= VPanelStep_ClassConfirm) {
                if (backgrounds.GetAppliedBackground() != CLoginBackgroundManager::kDefaultBackground)
                    backgrounds.Apply(CLoginBackgroundManager::kDefaultBackground);
            }
            // This sets kFlagShiftPending, so the panel shift further down follows in the same
            // call.
            OnTransitionPanelStep(m_eReservedPanelStep);
        }
    }
    QuillmarchPanelBase_cl* current = UIManager::GetCurrentPanel();
    // Completion also needs a current panel, because that panel is told that the shift has ended.
    // With no panel up the transition stays open.
    if ((GetFlags() & kFlagEndEffect) && (ui.IsSceneChangeEndDone() || (GetFlags() & kFlagNoShiftEffect)) &&
        current) {
        m_eReservedPanelStep = VPanelStep_None;
        // The flags are wiped before the panel is notified; a step that OnPanelShiftEnd requests
        // would lose its flags if the order were reversed.
        m_uiFlags = 0;
        CDebugLog::ShowLog(2, "SceneChange EndEffect : Complete");
        current->OnPanelShiftEnd();
        return false;
    }
    if (GetFlags() & kFlagShiftPending) ShiftCurrentPanel();
    if (!(GetFlags() & kFlagShifted) || (GetFlags() & kFlagEndEffect)) return false;
    // A new 3-D model runs twelve updates before the change effect ends.
    current = UIManager::GetCurrentPanel();
    if (current && current->HasPreviewModel() && current->GetPreviewThinkCount() <= 11) return false;
    if (!(GetFlags() & kFlagNoShiftEffect)) ui.EndSceneChange();
    SetFlags(kFlagEndEffect);
    return true;
}

// Puts up the panel of the current step. kFlagShifted is set even when no panel changes, since the
// transition cannot finish without it. The steps that read FindStep without a null check must keep
// a row in the table.
void LoginScene::ShiftCurrentPanel() {
    const char* panel = nullptr;
    switch (m_eCurrentPanelStep) {
    case VPanelStep_Login:
    case VPanelStep_ServerSelect:
    case VPanelStep_CharacterSelect:
    case VPanelStep_Custormizing:
        panel = FindStep(m_eCurrentPanelStep)->panel;
        break;
    case VPanelStep_ClassSelect:
        // Class choice and confirmation share CharacterCreatePanel_cl, so moving between the two
        // leaves the panel up instead of setting it again.
        if (m_eBeforePanelStep != VPanelStep_ClassConfirm) panel = FindStep(m_eCurrentPanelStep)->panel;
        break;
    case VPanelStep_ClassConfirm:
        // A movie still held also keeps the current panel in place.
        if (m_eBeforePanelStep != VPanelStep_ClassSelect && !GetMovie()) panel = FindStep(m_eCurrentPanelStep)->panel;
        break;
    default:
        break;
    }
    if (panel) UIManager::SetCurrentPanelByName(panel);
    SetFlags(kFlagShifted);
    ClearFlags(kFlagShiftPending);
    const bool panelStep =
        m_eCurrentPanelStep == VPanelStep_ClassSelect || m_eCurrentPanelStep == VPanelStep_ClassConfirm;
    CDebugLog::ShowLog(1, "Shift the current panel (%s)", panel ? panel : (panelStep ? "" : "VPanelStep_None"));
}

// Does the entry work of a step: sound, movie, camera and intro state. The step is recorded first,
// because the cases below read the previous one. The panel itself follows in ShiftCurrentPanel
// through kFlagShiftPending.
void LoginScene::OnTransitionPanelStep(VPanelStep step) {
    _SetCurrentPanelStep(step);
    SetFlags(kFlagShiftPending);
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    const StepRow* row = FindStep(step);
    switch (step) {
    case VPanelStep_None:
        PlaceCameraAtMarker();
        SetSceneRendering(false);
        CDebugLog::ShowLog(2, "OnTransitionPanelStep : VPanelStep_None");
        break;
    case VPanelStep_Logo:
        _DropMovie();
        // While the logo plays the effect sounds are muted and new ones refused.
        sound.SetMuteEffectSounds(true);
        sound.SetMuteMode(1);
        PlayIntroMovie(kLogoMovie, 0, 0, 0, 0, false);
        SetSceneRendering(true);
        break;
    case VPanelStep_TestClient:
        sound.SetMuteEffectSounds(false);
        sound.SetMuteMode(0);
        TestLoadScene();
        break;
    case VPanelStep_Login:
    case VPanelStep_ServerSelect: {
        // Back from the character selection is no first entry.
        const bool first = step == VPanelStep_Login || m_eBeforePanelStep != VPanelStep_CharacterSelect;
        // An empty error string means that sound works. The notice is asked for only on a first
        // entry to the server selection and while it has not been shown yet.
        const bool soundError = *VFmodManager::GlobalManager().GetLastErrorString() != '\0';
        if (auto* servers = FindUIPanel<ServerSelectPanel_cl>())
            servers->SetSoundErrorNotice(!m_bSoundNoticeShown && first && step == VPanelStep_ServerSelect && soundError);
        // Coming back from the character selection sends no second publisher log-in, and with the
        // ID log-in none is sent at all.
        if (!IsIdLogin() && first) CWMAuthManager::GetInstance().SendPublisherLogin();
        sound.SetMuteEffectSounds(false);
        sound.SetMuteMode(0);
        _DropMovie();
        PlayIntroMovie(kLoginMovie, 0, 0, 0, 0, true);
        CDebugLog::ShowLog(2, "OnTransitionPanelStep : VPanelStep_Login, VPanelStep_ServerSelect");
        break;
    }
    case VPanelStep_CharacterSelect:
        if (GetFlags() & kFlagReapplyBackground) {
            CLoginBackgroundManager::GetInstance().ApplyCurrent(false);
            ClearFlags(kFlagReapplyBackground);
        }
        sound.SetMuteEffectSounds(false);
        sound.SetMuteMode(0);
        _DropMovie();
        PlaceCameraAtMarker();
        CDebugLog::ShowLog(2, "OnTransitionPanelStep : VPanelStep_CharacterSelect");
        break;
    case VPanelStep_ClassSelect:
        PlaceCameraAtMarker();
        CDebugLog::ShowLog(2, "OnTransitionPanelStep : VPanelStep_ClassSelect");
        break;
    case VPanelStep_Custormizing:
        _PrepareCustomizing();
        PlaceCameraAtMarker();
        CDebugLog::ShowLog(2, "OnTransitionPanelStep : VPanelStep_ClassSelect");
        break;
    case VPanelStep_ClassConfirm: {
        auto* create = FindUIPanel<CharacterCreatePanel_cl>();
        auto* customizing = FindUIPanel<CharacterCustormizingPanel_cl>();
        if (create && customizing) create->ReserveSelectedScene(customizing->GetCharacterClass());
        CDebugLog::ShowLog(2, "OnTransitionPanelStep : VPanelStep_CharacterCreateComplete");
        break;
    }
    default:
        break;
    }
    // A row with -1 keeps the state of the step before, so the class confirmation does not change
    // the intro state.
    if (row && row->introState >= 0) m_nIntroState = row->introState;
    // Relies on the numeric order of the steps: those up to and including the test client start no
    // music.
    if (step > VPanelStep_TestClient) _PlayLoginMusic();
}

// Fills the customising panel before it is shown. Without a preset the class comes from the
// creation panel; with one, value, byte and name come from the character in the preset slot, and
// if that slot has no character only the name is cleared.
void LoginScene::_PrepareCustomizing() {
    auto* customizing = FindUIPanel<CharacterCustormizingPanel_cl>();
    if (!customizing) return;
    customizing->SetCharacterName(L"");
    if (m_nPresetValue < 0) {
        if (auto* create = FindUIPanel<CharacterCreatePanel_cl>())
            customizing->SetCharacterClass(create->GetSelectedClass());
    } else if (const STCharacterListEntry* preset = GetPresetCharacter(m_nPresetSlot)) {
        customizing->SetPreset(m_nPresetValue, preset->entryByte, preset->name);
    }
}

// The music name comes from the log-in district's table row. It is changed only when it differs
// from the one playing, so moving between panels does not restart the track; without a row the
// current music stays.
void LoginScene::_PlayLoginMusic() {
    const TB_DISTRICT* district = CTableManager::FindDistrict(kLoginDistrict);
    if (!district) return;
    const std::string music = TextConvert::WideToUtf8(district->bgmName);
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    if (sound.GetBGMName().empty() || sound.GetBGMName() != music) sound.ChangeBGM(music.c_str(), -1.0f);
}

// Watches the intro movie and chooses the first panel after it. In the states that can be skipped,
// a key, a mouse button, a finished movie or no movie at all ends the intro; otherwise the plug-in
// scene is ticked.
void LoginScene::UpdateIntroMovie(float dt) {
    if (m_nIntroState == kIntroNone) {
        _DropMovie();
        return;
    }
    const bool skippable = m_nIntroState == 2 || m_nIntroState == 3 || m_nIntroState == 4 || m_nIntroState == 8 ||
                           m_nIntroState == 9;
    // Any other state, or a logo still playing: the plug-in's scene runs on
    // (the video system's own frame hook has nothing to do).
    auto tickScene = [dt] { VGamePlugInSceneManager::GetInstance().Tick(dt, hkvVec3(0.0f, 0.0f, 0.0f)); };
    if (!skippable) {
        tickScene();
        return;
    }
    bool done = false;
    if (m_pInputMap && (m_pInputMap->GetTriggerState(kTriggerSkip) != 0.0f ||
                        m_pInputMap->GetTriggerState(kTriggerSkipMouse) != 0.0f))
        done = true;
    else if (GameVideo* movie = GetMovie(); !movie || movie->IsFinished())
        // A finished movie, or none to wait for (never started, or deleted
        // by a scene load): the intro ends here.
        done = true;
    if (!done) {
        tickScene();
        return;
    }
    // Opens the gate in UpdatePanelTransition; without it the step requested below would never be
    // entered.
    m_bIntroDone = true;
    const CGeneral& general = CGeneral::GetInstance();
    VPanelStep next = VPanelStep_ServerSelect;
    // The test client setting wins over the log-in mode. With neither test client nor ID log-in,
    // the server selection comes first and the publisher log-in is sent on entering it.
    if (general.m_iTestClient != 0)
        next = VPanelStep_TestClient;
    else if (IsIdLogin())
        next = VPanelStep_Login;
    SetLoginPanel(next, false);
}

// Drops the movie held before, so at most one is owned. When the video cannot be played the handle
// stays 0, which UpdateIntroMovie treats as finished, so a failed intro does not hold up the
// log-in.
void LoginScene::PlayIntroMovie(const char* path, int left, int top, int right, int bottom, bool loop) {
    _DropMovie();
    GameVideo* movie = GameVideoSystem::GetInstance().PlayVideoA(path, left, top, right, bottom, loop);
    m_uMovie = movie ? movie->GetHandle() : 0;
    if (!movie) CDebugLog::ShowLog(1, "LoginScene::PlayIntroMovie() - no video (%s)", path);
}

// ---- Input ---------------------------------------------------------------

namespace {

// Keyboard and mouse controls of the intro skip.
constexpr unsigned kKeySkipA = 154;
constexpr unsigned kKeySkipB = 222;
constexpr unsigned kMouseLeft = 100;
constexpr unsigned kMouseRight = 102;

// Digital and reported once per press, so a held key does not count as a new skip in each update.
VInputOptions SkipOptions() {
    VInputOptions o;
    o.bAnalog = false;
    o.bOnceOnKeyDown = true;
    o.bAlwaysInRange = false;
    o.fDeadZone = 0.0f;
    o.fHoldTime = 0.0f;
    o.fSensitivity = 1.0f;
    o.iOnValue = 1;
    o.iOffValue = -1;
    return o;
}

// Starts from the skip options but reports continuously while the stick is held. The dead zone
// matters because ProcessPadCursorInput tests only for nonzero: a slight drift would otherwise
// move the cursor by a full step.
VInputOptions AxisOptions() {
    VInputOptions o = SkipOptions();
    o.bAnalog = true;
    o.bOnceOnKeyDown = false;
    o.fDeadZone = 0.25f;
    return o;
}

// Pad button layouts by device name, the fallback last.
constexpr LoginScene::PadLayoutRow kPadLayouts[] = {
    {"xbox", true, {26, 27, 28, 29, 15, 25, 14}},
    {"Vantoro", false, {27, 28, 26, 29, 15, 25, 14}},
    {nullptr, false, {26, 27, 29, 28, 14, 24, 15}},
};
// The seven controls of a layout go to consecutive triggers, 92 to 98. For the first row, trigger
// 92 gets control 26 and trigger 98 gets control 14.
constexpr int kFirstLayoutTrigger = 92;

}  // namespace

bool g_bGamePadConnected = false;
bool g_bRepresentativeCharacter = false;

// The first row whose text occurs in the device name wins. A name such as "XBOX Pad" is lowered to
// "xbox pad" and matches the first row, whose text must therefore be lower case; the second row is
// compared with exact case. The row with a null match accepts any name and has to stay last.
const LoginScene::PadLayoutRow& LoginScene::FindPadLayout(const std::string& deviceName) {
    std::string lower = deviceName;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which non-ASCII characters can have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const PadLayoutRow& row : kPadLayouts) {
        if (!row.match) return row;
        const std::string& name = row.caseInsensitive ? lower : deviceName;
        if (name.find(row.match) != std::string::npos) return row;
    }
    return kPadLayouts[std::size(kPadLayouts) - 1];
}

// Both keys and the right mouse button share one trigger, while the left button has its own;
// UpdateIntroMovie accepts either. Returns false if there is no input map.
bool LoginScene::MapLoginKeys() {
    if (!m_pInputMap) {
        CDebugLog::ShowLog(0, "Error : InputMap is not a allocation 'new InputMap'. do not key mapping!!");
        return false;
    }
    VKeyboardPC& keyboard = VInputManagerPC::GetKeyboard();
    VMousePC& mouse = VInputManagerPC::GetMouse();
    const VInputOptions options = SkipOptions();
    m_pInputMap->MapTrigger(kTriggerSkip, keyboard, kKeySkipA, options);
    m_pInputMap->MapTrigger(kTriggerSkip, keyboard, kKeySkipB, options);
    m_pInputMap->MapTrigger(kTriggerSkipMouse, mouse, kMouseLeft, options);
    m_pInputMap->MapTrigger(kTriggerSkip, mouse, kMouseRight, options);
    COptionManager::GetInstance().ApplyMouseSpeed();
    return true;
}

// Forgets held buttons from an earlier visit, so the first pad press counts as new. The option
// value 0 is the one under which UpdateGamePad moves the cursor; with no active pad it is changed
// to 1.
void LoginScene::InitGamePad() {
    m_fPadLeftButton = 0.0f;
    m_fPadRightButton = 0.0f;
    const bool active = VInputManagerPC::GetPad(0).IsActive();
    COptionManager& options = COptionManager::GetInstance();
    if (!active && options.m_Control.useGamePad == 0) options.m_Control.useGamePad = 1;
    GamePadSetup();
    g_bGamePadConnected = active;
}

void LoginScene::UpdateGamePad() {
    COptionManager& options = COptionManager::GetInstance();
    options.WatchGamePadConnection();
    if (options.m_Control.useGamePad == 0) ProcessPadCursorInput();
}

// Does nothing without an input map or an active pad. Controls 0 to 3 go to triggers 80 to 83, two
// control pairs form the cursor axes, and the layout found by device name supplies the remaining
// buttons.
void LoginScene::GamePadSetup() {
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    if (!m_pInputMap || !pad.IsActive()) return;
    const VInputOptions axis = AxisOptions();
    for (int i = 0; i < 4; ++i) m_pInputMap->MapTrigger(80 + i, pad, static_cast<unsigned>(i));
    m_pInputMap->MapTriggerAxis(kTriggerPadCursorX, pad, 9, 10, axis);
    m_pInputMap->MapTriggerAxis(kTriggerPadCursorY, pad, 7, 8, axis);
    const PadLayoutRow& layout = FindPadLayout(pad.GetName());
    for (int i = 0; i < 7; ++i) m_pInputMap->MapTrigger(kFirstLayoutTrigger + i, pad, layout.controls[i]);
    VScaleformManager::GlobalManager().RegisterGamePadTrigger();
}

// Packs the position as Windows mouse messages expect it, x in the low and y in the high 16 bits:
// x 100 and y 50 give 0x00320064. The masks keep a negative x from spilling into y.
void LoginScene::_SendToWindow(unsigned message, unsigned wParam, int x, int y) {
    const LPARAM lParam = static_cast<LPARAM>((static_cast<unsigned>(x) & 0xFFFFu) | ((static_cast<unsigned>(y) & 0xFFFFu) << 16));
    SendMessageA(Vision::Video::GetWindow(), message, wParam, lParam);
}

// Lets the pad act as the mouse. Each update moves the cursor by 10 units per deflected axis, or
// by 1 with the slow trigger held; how far the stick is pushed makes no difference. Clicks use the
// position after the move.
void LoginScene::ProcessPadCursorInput() {
    VMousePC& mouse = VInputManagerPC::GetMouse();
    int x = static_cast<int>(mouse.GetControlValue(CT_MOUSE_ABS_X));
    int y = static_cast<int>(mouse.GetControlValue(CT_MOUSE_ABS_Y));
    const float dx = m_pInputMap ? m_pInputMap->GetTriggerState(kTriggerPadCursorX) : 0.0f;
    const float dy = m_pInputMap ? m_pInputMap->GetTriggerState(kTriggerPadCursorY) : 0.0f;
    const bool slow = m_pInputMap && m_pInputMap->GetTriggerState(kTriggerPadSlow) > 0.0f;
    const int step = slow ? 1 : 10;
    if (dx != 0.0f) x += dx > 0.0f ? step : -step;
    if (dy != 0.0f) y += dy > 0.0f ? step : -step;
    if (dx != 0.0f || dy != 0.0f) mouse.SetPosition(static_cast<float>(x), static_cast<float>(y));

    struct Button {
        int trigger;
        float* held;
        unsigned down, up, flag;
    };
    const Button buttons[] = {
        {kTriggerPadLeftButton, &m_fPadLeftButton, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
        {kTriggerPadRightButton, &m_fPadRightButton, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
    };
    for (const Button& b : buttons) {
        const float value = m_pInputMap ? m_pInputMap->GetTriggerState(b.trigger) : 0.0f;
        // Messages are sent only when the state changes: a press when nothing was held, a release
        // when something was. A button held over many updates therefore gives one down message.
        // Without an input map the value reads 0, which releases a held button.
        if (value > 0.0f && *b.held == 0.0f) {
            _SendToWindow(b.down, b.flag, x, y);
            *b.held = value;
        } else if (!(value > 0.0f) && *b.held > 0.0f) {
            _SendToWindow(b.up, 0, x, y);
            _SendToWindow(WM_MOUSEMOVE, 0, x, y);
            *b.held = 0.0f;
        }
    }
}

// State 0 is a press, any other value a release. The key number is passed on lowered by 127, so
// 157 arrives as 30. The event object lives on the stack and is valid only during the call.
void LoginScene::OnKeyInput(int keyState, int key) {
    if (!g_pKeyboardBuffer) return;
    VCallback* sender = keyState == 0 ? &VInputCallbacks::OnKeyDown : &VInputCallbacks::OnKeyUp;
    VInputKeyDataObject data(sender, key - 127);
    g_pKeyboardBuffer->OnHandleCallback(&data);
}
