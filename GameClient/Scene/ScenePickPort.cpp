/*
 * Forwards the world port's calls to the singletons and globals that hold the state; the port
 * keeps none of its own. Picks go to the scene manager's current scene, and world queries read the
 * world resource handler, with a fallback while that is null.
 */
#include "Scene/ScenePickPort.h"

#include "Manager/CBattleArenaManager.h"
#include "Scene/EventDirectionManager.h"
#include "Scene/GameCommonScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneInterface.h"
#include "Scene/WorldResourceHandler.h"

ScenePickPort& ScenePickPort::GetInstance() {
    static ScenePickPort port;
    return port;
}

void ScenePickPort::OnPick(VTypedObject* object, bool press) {
    if (!object) return;
    // The cast also gives null when no scene is current, so such a pick is dropped.
    if (auto* scene = dynamic_cast<GameCommonScene*>(SceneManager::GetInstance().GetCurrentScene()))
        (void)scene->SetPickedObject(object, press);
}

void ScenePickPort::RequestDirection(int kind) { EventDirectionManager::GetInstance().RequestDirection(kind); }

void ScenePickPort::StopDirection(int kind) { EventDirectionManager::GetInstance().StopDirection(kind); }

namespace {
constexpr int kWorldTypeMazeForKeys = 1;
}  // namespace

int ScenePickPort::GetWorldType() {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : IWorldPort::GetWorldType();
}

int ScenePickPort::GetCurrentMazeNumber() {
    const WorldResourceHandler* world = g_pWorldResourceHandler;
    // The cast keeps the low 16 bits of the world id, unsigned: 70001 would give 4465.
    return world && world->GetWorldType() == kWorldTypeMazeForKeys ? static_cast<std::uint16_t>(world->GetCurrentWorldId()) : 0;
}

int ScenePickPort::GetCurrentMazeKind() {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : IWorldPort::GetCurrentMazeKind();
}

int ScenePickPort::GetAutoMatchingKind() {
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    return arena.IsMatching() ? arena.GetMatchingKind() : 0;
}

bool ScenePickPort::IsSkillWindowAllowed() {
    // Looked up by name, so the play scene's flag decides even while another scene is current.
    const auto* play = dynamic_cast<const PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
    return !play || play->IsSkillListLoaded();
}

void ScenePickPort::Install() { SetWorldPort(&GetInstance()); }

void ScenePickPort::Remove() {
    // A different port installed in the meantime stays in place.
    if (&WorldPort() == &GetInstance()) SetWorldPort(nullptr);
}
