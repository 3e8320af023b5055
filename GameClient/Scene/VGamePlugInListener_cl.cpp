/*
 * Turns callbacks raised by the game plug-in into calls on the sound, camera, player, HUD and
 * world interfaces. A single table pairs each callback with a handler: registration walks it to
 * sign the listener up, and an incoming callback is matched to its row by sender. The handler then
 * casts the data to the type it expects and does nothing when the cast fails.
 * ApplyPerformanceTraveler can also be called directly, without a callback.
 */
#include "Scene/VGamePlugInListener_cl.h"

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "Engine/VisionApp.h"
#include "Manager/COptionManager.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Script/VGameHelper.h"
#include "System/AreaPorts.h"
#include "System/General.h"
#include "System/VisionAppAccess.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Event direction kinds a performance asks for and stops.
constexpr int kDirectionOnHide = 3;
constexpr int kDirectionStopOnShow = 4;

// A missing text is passed as an empty one.
const char* Text(const char* text) { return text ? text : ""; }

// A sound at a place: the voice play with the flag, else a 3-D event; the
// directing component, when named, keeps the event.
void OnPlayDirectedSound(IVisCallbackDataObject_cl* data) {
    const auto* sound = dynamic_cast<VDirectedSoundDataObject_cl*>(data);
    if (!sound) return;
    GameSoundSystem& sounds = GameSoundSystem::GetInstance();
    const char* name = Text(sound->m_pszEventName);
    const char* second = Text(sound->m_pszSecondText);
    VFmodEvent* event = sound->m_byFlag
                            ? sounds.PlayVoiceAt(name, second, sound->m_vPosition, -1.0f)
                            : sounds.PlaySound3D(name, second, sound->m_vPosition, nullptr, 0.0f, -1.0f, false);
    // The play call may yield no event; the component then keeps whatever it had.
    if (event && sound->m_pDirecting) sound->m_pDirecting->SetSoundEvent(event);
}

void OnStopSound(IVisCallbackDataObject_cl* data) {
    const auto* sound = dynamic_cast<VSoundEventDataObject_cl*>(data);
    if (sound) VFmodManager::GlobalManager().StopEvent(Text(sound->m_pszEventName));
}

void OnChangeBGM(IVisCallbackDataObject_cl* data) {
    const auto* sound = dynamic_cast<VSoundEventDataObject_cl*>(data);
    // The volume is read from the options at the moment of the change, so the new music starts at
    // the player's current setting.
    if (sound)
        GameSoundSystem::GetInstance().ChangeBGM(Text(sound->m_pszEventName),
                                                 COptionManager::GetInstance().GetBGSoundVolume());
}

void OnCameraVectors(IVisCallbackDataObject_cl* data) {
    const auto* vectors = dynamic_cast<VCameraVectorsDataObject_cl*>(data);
    // The vectors are dropped, not kept for later, when no camera exists yet.
    if (vectors && CameraPort().Exists()) CameraPort().SetVectors(vectors->m_vFirst, vectors->m_vSecond);
}

void OnPerformanceTraveler(IVisCallbackDataObject_cl* data) {
    const auto* performance = dynamic_cast<VPerformanceTravelerDataObject_cl*>(data);
    if (performance) VGamePlugInListener_cl::ApplyPerformanceTraveler(performance->m_byVisible != 0);
}

void OnFadeOutObjectAdded(IVisCallbackDataObject_cl* data) {
    const auto* fade = dynamic_cast<VFadeOutObjectDataObject_cl*>(data);
    // A zero m_byAdd makes this a no-op; it does not remove the object, which is the work of the
    // other callback.
    if (fade && PlayerPort().Exists() && fade->m_pObject && fade->m_byAdd) PlayerPort().AddAlphaObject(fade->m_pObject);
}

void OnFadeOutObjectRemoved(IVisCallbackDataObject_cl* data) {
    const auto* fade = dynamic_cast<VFadeOutObjectDataObject_cl*>(data);
    if (!fade || !PlayerPort().Exists() || !fade->m_pObject) return;
    if (fade->m_pObject->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl))) PlayerPort().RemoveAlphaObject(fade->m_pObject);
}

void OnRefreshWeaponVisibility(IVisCallbackDataObject_cl* data) {
    const auto* mover = dynamic_cast<VMoverDataObject_cl*>(data);
    // Two casts are needed: one for the data object, one for the mover it carries. A mover that is
    // not a CMoverEx is ignored.
    if (auto* moverEx = mover ? dynamic_cast<CMoverEx*>(mover->m_pMover) : nullptr) moverEx->RefreshWeaponVisibility();
}

// The plug-in's callbacks the listener takes, and what each does.
struct Route {
    // A pointer to member, not an address: the table can be constexpr, and the callback is looked
    // up in the GamePluginCallbacks singleton at each use.
    VCallback GamePluginCallbacks::*callback;
    void (*handle)(IVisCallbackDataObject_cl*);
};
// A screen-fade sequence runs on the play scene's main-camera fade: kind 0
// fades in, 1 fades out.
void OnScreenFadeSequence(IVisCallbackDataObject_cl* data) {
    const auto* fade = dynamic_cast<VScreenFadeSeqObject_cl*>(data);
    if (!fade) return;
    // The colour is unpacked from the lowest byte up: 0x80FF4020 passes 0x20, 0x40, 0xFF and 0x80,
    // in that order.
    const VColorRef colour(static_cast<std::uint8_t>(fade->m_uColour & 0xFF),
                           static_cast<std::uint8_t>((fade->m_uColour >> 8) & 0xFF),
                           static_cast<std::uint8_t>((fade->m_uColour >> 16) & 0xFF),
                           static_cast<std::uint8_t>((fade->m_uColour >> 24) & 0xFF));
    // A kind other than 0 or 1 starts no fade.
    if (fade->m_iKind == 0) VGameHelper::GetInstance().DoScreenFadeIn(fade->m_fSeconds, colour, fade->m_iFlag != 0);
    else if (fade->m_iKind == 1) VGameHelper::GetInstance().DoScreenFadeOut(fade->m_fSeconds, colour, fade->m_iFlag != 0);
}
// Registering, deregistering and dispatch all read this table, so a new callback needs just a
// handler and a row here. Each callback should appear once, since dispatch stops at the first
// match.
constexpr Route kRoutes[] = {
    {&GamePluginCallbacks::OnPlayDirectedSound, &OnPlayDirectedSound},
    {&GamePluginCallbacks::OnStopSound, &OnStopSound},
    {&GamePluginCallbacks::OnChangeBGM, &OnChangeBGM},
    {&GamePluginCallbacks::OnCameraVectors, &OnCameraVectors},
    {&GamePluginCallbacks::OnPerformanceTraveler, &OnPerformanceTraveler},
    {&GamePluginCallbacks::OnFadeOutObjectAdded, &OnFadeOutObjectAdded},
    {&GamePluginCallbacks::OnFadeOutObjectRemoved, &OnFadeOutObjectRemoved},
    {&GamePluginCallbacks::OnRefreshWeaponVisibility, &OnRefreshWeaponVisibility},
    {&GamePluginCallbacks::OnScreenFadeSequence, &OnScreenFadeSequence},
};

}  // namespace

// A staged performance takes the player's view over (hidden) or gives it
// back (shown), in this order.
void VGamePlugInListener_cl::ApplyPerformanceTraveler(bool visible) {
    // The crosshair follows the panel: without an in-game panel its visibility is left as it was.
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        panel->SetVisible(visible);
        HudPort().SetCrossHairVisible(visible);
    }
    IPlayerPort& player = PlayerPort();
    if (player.Exists()) {
        CDebugLog::ShowLog(1,
                           "GetMyPlayer()->SetEnableInputProcess(bVisible) => from 'CMoverEx::MessageFunction( INT "
                           "iID, INT_PTR iParamA, INT_PTR iParamB )' iID:GAME_MSG_PERFORMANCETRAVELER, bVisible:%s",
                           visible ? "true" : "false");
        player.SetPerformanceVisible(visible);
    }
    // The world's physics stands still while the performance hides it.
    if (IVisPhysicsModule_cl* physics = GetOrCreateVisionApp()->GetPhysicsModule()) physics->SetPaused(!visible);
    // The registry, world and camera calls below run even when there is no panel, player or
    // physics module.
    IObjectRegistryPort& objects = ObjectRegistryPort();
    objects.SetObjectsVisible(visible);
    if (visible)
        objects.ShowNpcs();
    else
        objects.HideNpcs();
    objects.SetOtherObjectsVisible(visible);
    CGeneral& general = CGeneral::GetInstance();
    // The two directions are not mirror images: hiding requests kind 3, while showing stops kind
    // 4. In both branches the flag in CGeneral is set first, so code run by the direction call
    // already sees the new state.
    if (!visible) {
        general.m_byPerformanceHidden = 1;
        WorldPort().RequestDirection(kDirectionOnHide);
    } else {
        general.m_byPerformanceHidden = 0;
        WorldPort().StopDirection(kDirectionStopOnShow);
    }
    CameraPort().SetFollowCameraEnable(visible);
}

// Inside a destructor the virtual call resolves to this class's own DeregisterCallbacks; an
// override in a derived class is not reached from here, so such a class must undo its own
// registrations itself.
VGamePlugInListener_cl::~VGamePlugInListener_cl() { DeregisterCallbacks(); }

void VGamePlugInListener_cl::RegisterCallbacks() {
    // A repeated call returns here, so the listener is not added to the callbacks twice. After
    // DeregisterCallbacks the flag is false again and registering anew works.
    if (m_bRegistered) return;
    GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
    for (const Route& route : kRoutes) (callbacks.*route.callback).RegisterCallback(this);
    m_bRegistered = true;
}

// The flag is not consulted, so the whole table is walked even for a listener that never
// registered, as happens when one is destroyed unused.
void VGamePlugInListener_cl::DeregisterCallbacks() {
    GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
    for (const Route& route : kRoutes) (callbacks.*route.callback).DeregisterCallback(this);
    m_bRegistered = false;
}

void VGamePlugInListener_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
    for (const Route& route : kRoutes) {
        // The sender is compared by address with the callback members of the singleton, so the
        // data's type plays no part in choosing the row. Data from a sender outside the table
        // falls through the loop and is ignored.
        if (data->m_pSender == &(callbacks.*route.callback)) return route.handle(data);
    }
}
