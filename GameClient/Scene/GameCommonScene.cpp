/*
 * Runs what the game's scenes share: activation, the update of each frame, and screen fades with
 * the work that waits on them. A fade consists of one modifier on the main camera, one timer and
 * at most one stored callback. Starting a fade sets them up, and WarpFunction, called from
 * DoUpdateScene, moves the timer on, runs the callback and ends the fade. A zone loading delay
 * uses the same parts but keeps the screen covered until DoZoneLoadingScreenDelayFinish finds the
 * zone loaded.
 */
#include "Scene/GameCommonScene.h"

#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CutSceneManager_cl.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VInputManager.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Scene/EventDirectionManager.h"
#include "Scene/LoginScene.h"
#include "Scene/VGamePlugInListener_cl.h"
#include "Scene/VObjectPickingTestListener_cl.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptHandler.h"
#include "Script/GameScriptManager.h"
#include "System/CKeyboardBuffer.h"
#include "System/GameSoundSystem.h"
#include "System/General.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"

namespace {

// The zone's file name without directory and extension.
std::string ZoneTitle(const std::string& name) {
    // "Maps/Field.A/zone01.vres" gives "zone01". The directory is cut first, so that a dot in a
    // directory name is not taken for the start of the extension.
    std::string title = name;
    if (const auto slash = title.find_last_of("/\\"); slash != std::string::npos) title.erase(0, slash + 1);
    if (const auto dot = title.rfind('.'); dot != std::string::npos) title.erase(dot);
    return title;
}

// The argument reads the other way round from the name: false takes the input away when a fade
// starts, true gives it back when the fade ends. Without a player nothing happens.
void LockMyPlayerInput(bool enable) {
    if (CMyPlayer* player = GetMyPlayer()) player->SetUIInputLock(enable);
}

}  // namespace

GameCommonScene::GameCommonScene(const char* name, int id)
    : AbstractScene(name, id),
      m_pPicking(std::make_unique<VObjectPickingTestListener_cl>()),
      m_pPlugInListener(std::make_unique<VGamePlugInListener_cl>()),
      m_pScriptHandler(std::make_unique<GameScriptHandler>()) {
    // Picking stays off until ActivateScene turns it on.
    m_pPicking->SetEnabled(false);
}

GameCommonScene::~GameCommonScene() = default;

// Looked up at each use instead of being kept. Null without a main camera, or when the camera's
// modifier of this type is missing or of another class, so callers must test the result.
ScreenFadeInOut* GameCommonScene::FadeModifier() {
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    return camera ? dynamic_cast<ScreenFadeInOut*>(camera->GetModifier(kFadeModifierType)) : nullptr;
}

int GameCommonScene::ActivateScene() {
    CDebugLog::ShowLog(0, "GameCommon Scene ActivateScene >> begin");
    AbstractScene::ActivateScene();
    CDebugLog::ShowLog(0, "GameCommon Scene ActivateScene >> AbstractScene::ActivateScene");
    GameScriptManager::GetInstance().RunMainScript();
    CDebugLog::ShowLog(0, "GameCommon Scene ActivateScene >> RunGameScript");
    m_bScriptHandlerEnabled = true;
    g_DamageVisualizer.Init();
    // The stamina gauge is never left showing over a scene change.
    if (CMyPlayer* me = GetMyPlayer()) me->ShowStaminaDisplay(false, 0, 0);
    GameSoundSystem::GetInstance().AttachListenerToPlayer();
    m_pPicking->SetEnabled(true);
    m_pPlugInListener->RegisterCallbacks();
    // Made only when none exists. DeactivateScene deletes it and sets the pointer to null, so the
    // next activation makes a new one with this scene's input map.
    if (!g_pGameTestingSuit) {
        g_pGameTestingSuit = new GameTestingSuit(m_pInputMap);
        g_pGameTestingSuit->Init();
        CDebugLog::ShowLog(1, "Memory allocation<GameTestingSuit, size(%d)> within 'GameCommonScene::ActivateScene' function.",
                           72);
    }
    if (CGeneral::GetInstance().IsFeatureEnabled(4)) {
        const bool active = VInputManagerPC::GetPad(0).IsActive();
        COptionManager& options = COptionManager::GetInstance();
        // For this option 0 means that DoUpdateScene reads the pad, so an inactive pad switches
        // the option to 1 before GamePadSetup runs.
        if (!active && options.m_Control.useGamePad == 0) options.m_Control.useGamePad = 1;
        GamePadSetup();
        g_bGamePadConnected = active;
        CDebugLog::ShowLog(0, "GameCommon Scene ActivateScene >> GamePadSetup");
    }
    // The pick state starts empty, so that nothing picked before this activation is acted on.
    m_iPickedId = -1;
    m_iPickedKind = ePick_None;
    m_pLastPressed = nullptr;
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->ReleaseCameraAnimations();
    // Ends a zone delay that is still open if its zone is loaded by now; without one the call
    // returns at once.
    DoZoneLoadingScreenDelayFinish();
    CDebugLog::ShowLog(0, "GameCommon Scene ActivateScene >> End");
    return 0;
}

int GameCommonScene::DeactivateScene() {
    CDebugLog::ShowLog(0, "GameCommon Scene DeactivateScene >> begin");
    AbstractScene::DeactivateScene();
    CDebugLog::ShowLog(0, "GameCommon Scene DeactivateScene >> AbstractScene::DeactivateScene");
    m_pPicking->SetEnabled(false);
    m_pPlugInListener->DeregisterCallbacks();
    GameSoundSystem::GetInstance().DetachListener();
    g_DamageVisualizer.DeInit();
    if (CMyPlayer* me = GetMyPlayer()) me->ShowStaminaDisplay(false, 0, 0);
    m_bScriptHandlerEnabled = false;
    delete g_pGameTestingSuit;
    // The pointer must be null again, because ActivateScene and DoUpdateScene test it to tell
    // whether the object exists.
    g_pGameTestingSuit = nullptr;
    CDebugLog::ShowLog(0, "GameCommon Scene DeactivateScene >> end");
    return 0;
}

void GameCommonScene::DoUpdateScene(float dt) {
    AbstractScene::DoUpdateScene(dt);
    // The pad is read only while the option is 0. It works the cursor while the in-game panel is
    // in UI mode; without that panel it counts as game input.
    if (COptionManager::GetInstance().m_Control.useGamePad == 0) {
        auto* panel = dynamic_cast<InGamePanel_cl*>(UIManager::GetInstance().FindPanel("InGamePanel_cl"));
        if (panel && panel->IsUIMode())
            ProcessPadCursorInput();
        else
            ProcessPadInput();
    }
    UpdatePicking();
    WarpFunction(dt);
    EventDirectionManager::GetInstance().Update();
    if (g_pGameTestingSuit) g_pGameTestingSuit->Update(dt);
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    const float x = mouse.GetControlValue(CT_MOUSE_ABS_X);
    const float y = mouse.GetControlValue(CT_MOUSE_ABS_Y);
    // The tests are strict, so the edge itself is still inside: at a width of 1920, x = 1920 keeps
    // the keyboard buffer and x = 1921 clears it.
    if (x < 0.0f || y < 0.0f || x > static_cast<float>(Vision::Video::GetXRes()) ||
        y > static_cast<float>(Vision::Video::GetYRes())) {
        if (g_pKeyboardBuffer) g_pKeyboardBuffer->Clear();
    }
}

// ---- fades ----

void GameCommonScene::_FireStoredCallback() {
    if (!m_fnFadeCallback) return;
    // Moved out and cleared before the call, so that a callback which starts a fade of its own
    // does not have its new callback wiped.
    FadeCallback earlier = std::move(m_fnFadeCallback);
    m_fnFadeCallback = nullptr;
    m_bFadeCallbackPending = 0;
    earlier();
}

// The pending flag follows the callback: an empty one leaves it at 0, and WarpFunction then has
// nothing to run.
void GameCommonScene::_StoreCallback(FadeCallback callback) {
    m_fnFadeCallback = std::move(callback);
    m_bFadeCallbackPending = m_fnFadeCallback ? 1 : 0;
}

// The id tells WarpFunction which half of a fade is running; setting the timer replaces the time
// of any earlier fade.
void GameCommonScene::_StartTimer(int id, float duration) {
    m_FadeTimer.SetID(id);
    m_FadeTimer.SetTimer(duration, true);
    m_fFadeDuration = duration;
}

// Starts a fade and stores the work that goes with it. eFade_OutIn covers the screen, runs the
// callback in the middle and uncovers it again; eFade_Out only covers it and any other kind only
// uncovers it, with the callback at the end. A fade still running is replaced.
void GameCommonScene::DoScreenFadeInOut(float duration, int kind, VColorRef colour, bool keep, FadeCallback callback,
                                        bool lockInput) {
    ScreenFadeInOut* fade = FadeModifier();
    if (!fade) {
        // Without a camera nothing can be faded; the caller's work still runs.
        CDebugLog::ShowLog(1, "DoScreenFadeInOut without main camera: callback runs at once");
        if (callback) callback();
        return;
    }
    m_bInputLockedByFade = lockInput ? 1 : 0;
    if (lockInput) LockMyPlayerInput(false);
    int id = kFadeInTimerId;
    switch (kind) {
        case eFade_OutIn:
            id = kFadeOutTimerId;
            // The modifier gets half the time, the timer below the whole: with a duration of 2 the
            // screen is covered after 1 second and WarpFunction starts the way back.
            fade->StartFade(1.0f, 0.0f, duration / 2.0f, 2);
            break;
        case eFade_Out:
            id = kFadeOutTimerId;
            fade->StartFade(1.0f, 0.0f, duration, 1);
            break;
        default:
            fade->StartFade(0.0f, 1.0f, duration, 0);
            break;
    }
    SetFadeColor(colour);
    fade->SetEnable(true);
    fade->m_bHold = keep;
    _StartTimer(id, duration);
    // A callback still waiting from an earlier fade runs now, since the timer it waited for has
    // just been replaced. The new one is stored only afterwards, or it would be fired here at
    // once.
    _FireStoredCallback();
    _StoreCallback(std::move(callback));
    CDebugLog::ShowLog(1, "DoScreenFadeInOut %d", m_bFadeCallbackPending);
}

// Moves the running fade on by dt and does nothing while the timer is disabled. The pending flag
// is cleared before the callback is called, so one callback runs at most once.
void GameCommonScene::WarpFunction(float dt) {
    ScreenFadeInOut* fade = FadeModifier();
    if (!fade || !m_FadeTimer.IsEnable()) return;
    if (m_FadeTimer.Update(dt)) {
        // Input comes back before the callback runs, so a callback that starts another locking
        // fade has the last word.
        if (m_bInputLockedByFade) {
            LockMyPlayerInput(true);
            m_bInputLockedByFade = 0;
        }
        CDebugLog::ShowLog(1, "UpdateScreenFadeInOut Complete (%d / %d)", fade->IsEnabled() ? 1 : 0,
                           fade->m_bHold ? 1 : 0);
        m_fFadeDuration = 0.0f;
        // A held fade stays enabled after its time is up, which keeps a covered screen covered.
        if (!fade->m_bHold) fade->SetEnable(false);
        // Must come before the callback: if the callback starts a new fade on this timer,
        // disabling it afterwards would stop that fade.
        m_FadeTimer.Disable(false);
        if (m_bFadeCallbackPending) {
            m_bFadeCallbackPending = 0;
            if (m_fnFadeCallback) {
                CDebugLog::ShowLog(1, "WarpFunction");
                FadeCallback callback = std::move(m_fnFadeCallback);
                m_fnFadeCallback = nullptr;
                callback();
            } else {
                CDebugLog::ShowLog(1, "WarpFunction missing");
            }
        }
        return;
    }
    const float length = m_FadeTimer.GetMaxTimer();
    // The middle of eFade_OutIn: with a duration of 2 this is reached when 1 second or less
    // remains. A frame long enough to end the timer skips this step, and the callback then runs in
    // the branch above.
    if (fade->m_iMode == 2 && m_FadeTimer.GetID() == kFadeOutTimerId && m_FadeTimer.GetRemaining() <= length / 2.0f) {
        // The changed id keeps this step from running again in the next frame.
        m_FadeTimer.SetID(kFadeInTimerId);
        fade->StartFade(0.0f, 1.0f, length / 2.0f, 0);
        fade->SetEnable(true);
        if (m_bFadeCallbackPending) {
            m_bFadeCallbackPending = 0;
            if (m_fnFadeCallback) {
                CDebugLog::ShowLog(1, "WarpFunction - SCREENFADEOUT");
                FadeCallback callback = std::move(m_fnFadeCallback);
                m_fnFadeCallback = nullptr;
                callback();
            } else {
                CDebugLog::ShowLog(1, "WarpFunction missing - SCREENFADEOUT");
            }
        }
    }
}

// The fade itself goes on; only the work waiting for it is given up without being run.
void GameCommonScene::DropFadeCallback() {
    m_fnFadeCallback = nullptr;
    m_bFadeCallbackPending = 0;
}

// Covers the screen, takes the input away and asks for the zone at the position. The callback runs
// in WarpFunction when the fade's time is up, or in DoZoneLoadingScreenDelayFinish if that
// succeeds earlier.
void GameCommonScene::DoZoneLoadingScreenDelay(VColorRef colour, const hkvVec3& position, FadeCallback callback) {
    ScreenFadeInOut* fade = FadeModifier();
    if (!fade) {
        CDebugLog::ShowLog(1, "DoZoneLoadingScreenDelay without main camera: callback runs at once");
        if (callback) callback();
        return;
    }
    fade->StartFade(1.0f, 0.0f, kZoneDelayFade, 1);
    SetFadeColor(colour);
    fade->SetEnable(true);
    // Held, because loading may take longer than the fade and the screen must stay covered after
    // the timer ends.
    fade->m_bHold = true;
    _StartTimer(kFadeOutTimerId, kZoneDelayFade);
    _FireStoredCallback();
    _StoreCallback(std::move(callback));
    m_bZoneDelay = 1;
    m_vZoneDelayPosition = position;
    CDebugLog::ShowLog(1, "DoZoneLoadingScreenDelay %d", m_bFadeCallbackPending);
    LockMyPlayerInput(false);
    if (g_pWorldResourceHandler) g_pWorldResourceHandler->RequestZoneAt(position);
}

// Ends the delay once the zone is loaded. Until then, or while there is no fade modifier, it
// returns with m_bZoneDelay still set, so that a later call can try again.
void GameCommonScene::DoZoneLoadingScreenDelayFinish() {
    if (!m_bZoneDelay) return;
    ScreenFadeInOut* fade = FadeModifier();
    if (!fade) return;
    if (!IsZoneLoadedAt(m_vZoneDelayPosition)) {
        // A zone that is neither loaded nor loading is requested again, as the wait might
        // otherwise not end; a load under way is left alone.
        if (g_pWorldResourceHandler && !g_pWorldResourceHandler->IsZoneLoadingAt(m_vZoneDelayPosition))
            g_pWorldResourceHandler->RequestZoneAt(m_vZoneDelayPosition);
        return;
    }
    _GatherPlayersAtMyPlayer();
    // No longer pending if WarpFunction has already run the callback at the end of the fade-out.
    if (m_bFadeCallbackPending) {
        m_bFadeCallbackPending = 0;
        if (m_fnFadeCallback) {
            CDebugLog::ShowLog(1, "DoZoneLoadingScreenDelayFinish - WarpFunction");
            FadeCallback callback = std::move(m_fnFadeCallback);
            m_fnFadeCallback = nullptr;
            callback();
        } else {
            CDebugLog::ShowLog(1, "DoZoneLoadingScreenDelayFinish - WarpFunction missing");
        }
    }
    fade->StartFade(0.0f, 1.0f, kZoneDelayFade, 0);
    fade->SetEnable(true);
    // With the hold off, WarpFunction disables the modifier when this last fade ends.
    fade->m_bHold = false;
    _StartTimer(kFadeInTimerId, kZoneDelayFade);
    m_fnFadeCallback = nullptr;
    m_bFadeCallbackPending = 0;
    m_bZoneDelay = 0;
    CDebugLog::ShowLog(1, "DoZoneLoadingScreenDelayFinish");
    LockMyPlayerInput(true);
}


// A zone counts only when it is completely loaded and contains the position; one still loading
// gives false.
bool GameCommonScene::IsZoneLoadedAt(const hkvVec3& position) const {
    const VisZoneResourceManager_cl& zones = VisZoneResourceManager_cl::GlobalManager();
    for (int i = 0; i < zones.GetResourceCount(); ++i) {
        VisZoneResource_cl* zone = zones.GetResourceByIndex(i);
        if (!zone || zone->GetState() != VisZoneResource_cl::STATE_LOADED || !zone->ContainsPosition(position))
            continue;
        CDebugLog::ShowLog(0, "[%s] This zone has already been loaded .", ZoneTitle(zone->GetName()).c_str());
        return true;
    }
    return false;
}

void GameCommonScene::SetScreenMaskColor(VColorRef colour) {
    ScreenFadeInOut* fade = FadeModifier();
    if (!fade) return;
    SetFadeColor(colour);
    // Packed with alpha in the top byte: a 255, r 16, g 32, b 48 give 0xFF102030. The casts keep
    // the shift of alpha by 24 out of signed arithmetic.
    fade->ShowColor(unsigned(colour.a) << 24 | unsigned(colour.r) << 16 | unsigned(colour.g) << 8 | unsigned(colour.b));
}

void GameCommonScene::SetFadeColor(VColorRef colour) {
    ScreenFadeInOut* fade = FadeModifier();
    if (!fade) return;
    fade->m_r = colour.r;
    fade->m_g = colour.g;
    fade->m_b = colour.b;
    fade->m_a = colour.a;
}

// Stops the modifier alone. The timer and a stored callback stay, so the callback can still run
// unless DropFadeCallback is called.
void GameCommonScene::StopFade() {
    if (ScreenFadeInOut* fade = FadeModifier()) fade->Stop();
}

// -1 stands for a missing modifier, because 0 is a mode in use.
int GameCommonScene::GetFadeMode() const {
    const ScreenFadeInOut* fade = FadeModifier();
    return fade ? fade->m_iMode : -1;
}

bool GameCommonScene::GetFadeKeep() const {
    const ScreenFadeInOut* fade = FadeModifier();
    return fade && fade->m_bHold;
}

// Still 1 for a held fade whose time is up, since its modifier stays enabled.
int GameCommonScene::GetFadeState() const {
    const ScreenFadeInOut* fade = FadeModifier();
    return fade && fade->IsEnabled() ? 1 : 0;
}

// Covers the screen for at most the given duration: the hold is off, so WarpFunction lifts the
// cover when the timer ends. The cutscene manager's user lock stays on until EndScreenCover.
void GameCommonScene::BeginScreenCover(float duration, VColorRef colour) {
    ScreenFadeInOut* fade = FadeModifier();
    if (!fade) return;
    if (g_pCutSceneManager) g_pCutSceneManager->SetUserLock(true);
    m_bScreenCover = 1;
    m_FadeTimer.SetID(kFadeInTimerId);
    // From 0 to 0 there is no transition; the screen is at once at the value a fade-out ends on.
    fade->StartFade(0.0f, 0.0f, duration, 0);
    SetFadeColor(colour);
    fade->m_bHold = false;
    fade->SetEnable(true);
    m_FadeTimer.SetTimer(duration, true);
}

void GameCommonScene::EndScreenCover() {
    // Without this test a call with no cover open would release the user lock and cut short
    // whatever fade is using the timer.
    if (!m_bScreenCover) return;
    m_bScreenCover = 0;
    if (g_pCutSceneManager) g_pCutSceneManager->SetUserLock(false);
    // With no time left, the next WarpFunction ends the cover in the usual way. The enabled state
    // is passed on unchanged, so a timer that has already finished is not started again.
    m_FadeTimer.SetTimer(0.0f, m_FadeTimer.IsEnable());
}

