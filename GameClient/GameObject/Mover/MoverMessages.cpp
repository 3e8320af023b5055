/*
 * Turns scene-wide messages into calls on the sound system, the object registry, the main camera,
 * the plug-in and an installed fade callback. The handlers ignore the mover and treat their
 * integer parameters as addresses, cast to the type each message carries. Nothing verifies that
 * type, so sender and handler must agree on it and the data must stay readable during the call.
 * The fade callback is the one state kept here between messages.
 */
#include "GameObject/Mover/MoverMessages.h"

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VColorRef.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Scene/VGamePlugInListener_cl.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace MoverMessages {

namespace {

ScreenFadeHandler g_screenFade = nullptr;

// Reads one byte, and any non-zero value counts as true, so 2 acts like 1. The address is not
// checked here; callers rule out 0 first.
bool ByteAt(std::intptr_t pointer) { return *reinterpret_cast<const std::uint8_t*>(pointer) != 0; }

void ShowPlayers(bool visible) {
    if (!g_pObjectMng) return;
    for (CPlayer* player : g_pObjectMng->GetPlayers())
        if (player) player->SetVisible(visible);
    // Set separately, so the local player follows the flag whether or not the list holds it.
    if (CMyPlayer* me = GetMyPlayer()) me->SetVisible(visible);
}

void ShowMonsters(bool visible) {
    if (!g_pObjectMng) return;
    for (CMonster* monster : g_pObjectMng->GetMonsters())
        if (monster) monster->SetVisible(visible);
}

}  // namespace

void PlaySound(CMoverEx&, int, std::intptr_t name, std::intptr_t position) {
    if (name == 0 || position == 0) return;
    const auto* p = reinterpret_cast<const float*>(position);
    GameSoundSystem::GetInstance().PlaySound3D(GameSoundSystem::kMainProject, reinterpret_cast<const char*>(name),
                                               hkvVec3(p[0], p[1], p[2]), nullptr, -1.0f, -1.0f, false);
}

void ChangeMusic(CMoverEx&, int, std::intptr_t name, std::intptr_t) {
    if (name == 0) return;
    GameSoundSystem::GetInstance().ChangeBGM(reinterpret_cast<const char*>(name),
                                             COptionManager::GetInstance().GetBGSoundVolume());
}

void ScreenFade(CMoverEx&, int id, std::intptr_t time, std::intptr_t colour) {
    if (time == 0 || colour == 0) return;
    // The id goes along because three messages share this handler and the callback has to tell
    // them apart.
    if (g_screenFade) g_screenFade(id, *reinterpret_cast<const float*>(time), *reinterpret_cast<const VColorRef*>(colour));
}

void SetScreenFadeHandler(ScreenFadeHandler handler) { g_screenFade = handler; }

void ShowMovers(CMoverEx&, int id, std::intptr_t visible, std::intptr_t) {
    if (visible == 0) return;
    // Every id other than MSG_SHOW_PLAYERS ends up at the monsters.
    if (id == MSG_SHOW_PLAYERS)
        ShowPlayers(ByteAt(visible));
    else
        ShowMonsters(ByteAt(visible));
}

void MuteSound(CMoverEx&, int, std::intptr_t mute, std::intptr_t) {
    if (mute == 0) return;
    VFmodManager::GlobalManager().SetMuteAll(ByteAt(mute));
}

void PerformanceTraveler(CMoverEx&, int, std::intptr_t visibleByte, std::intptr_t) {
    if (visibleByte == 0) return;
    VGamePlugInListener_cl::ApplyPerformanceTraveler(ByteAt(visibleByte));
}

void CameraVectors(CMoverEx&, int, std::intptr_t first, std::intptr_t second) {
    // Checked together before either write, so the camera never gets a new position with its old
    // target.
    if (first == 0 || second == 0 || !g_spMainCamera) return;
    const auto* a = reinterpret_cast<const float*>(first);
    const auto* b = reinterpret_cast<const float*>(second);
    g_spMainCamera->m_vPosition = hkvVec3(a[0], a[1], a[2]);
    g_spMainCamera->m_vTarget = hkvVec3(b[0], b[1], b[2]);
}

}  // namespace MoverMessages
