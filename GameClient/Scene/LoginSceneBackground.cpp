// The login scene's background world and its camera.
#include "Scene/LoginScene.h"

#include "Camera/CLogicCamera_cl.h"
#include "Combat/InterActionManager.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_BACKGROUND.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIManager.h"

namespace {

// The marker is looked up after a background has loaded and again when the login camera is set up,
// so a scene that contains this entity decides the view over the configured lobby position.
constexpr const char* kCameraMarker = "Camera_Position";
constexpr float kLoginFieldOfView = 60.0f;
constexpr int kLoginSortingCriterion = 2;

// The scene's render flag the intro switches: off while the logo waits,
// on with the logo (the headless renderer has no renderer nodes).
constexpr unsigned kSceneRenderFlag = 0x1;

}  // namespace

// Without a camera or a marker the camera simply stays where it was, so both callers can run this
// unconditionally.
void LoginScene::PlaceCameraAtMarker() {
    if (!g_spMainCamera) return;
    VisBaseEntity_cl* marker = VisGame_cl::SearchEntity(kCameraMarker);
    if (!marker) return;
    g_spMainCamera->SetPosition(marker->GetPosition());
    g_spMainCamera->SetOrientation(marker->GetOrientation());
}

void LoginScene::SetSceneRendering(bool on) {
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    if (!context) return;
    const unsigned flags = context->GetRenderFlags();
    // Only the one bit changes and the other render flags survive: 0x5 switched off becomes 0x4,
    // and switched on again becomes 0x5.
    context->SetRenderFlags(on ? (flags | kSceneRenderFlag) : (flags & ~kSceneRenderFlag));
}

std::string LoginScene::BackgroundSceneFile(std::uint32_t backgroundId) {
    // A row whose scene name is "Lobby" gives "World/Scenes/Lobby.vscene". The empty string is the
    // failure value that LoadLoginWorld tests for.
    const TB_CHARACTER_BACKGROUND* row = CTableManager::GetTable<TB_CHARACTER_BACKGROUND>().Find(backgroundId);
    if (!row || row->sceneName.empty()) return {};
    return "World/Scenes/" + UIManager::WideToString(row->sceneName.c_str()) + ".vscene";
}

bool LoginScene::LoadLoginWorld(std::uint32_t backgroundId) {
    const std::string file = BackgroundSceneFile(backgroundId);
    // Both refusals come before any flag or object is touched, so the world that is showing stays
    // as it is.
    if (file.empty() || !g_pWorldResourceHandler) {
        CDebugLog::ShowLog(1, "LoginScene::LoadLoginWorld - background %u has no scene", backgroundId);
        return false;
    }
    g_bChangingWorld = true;
    g_bWorldLoaded = 0;
    // The old world's objects have to go while their scene is still loaded, so this stands before
    // LoadScene.
    if (g_pObjectMng) {
        g_pObjectMng->DestroyAllForWorldChange();
        g_pObjectMng->BeforeSceneChange();
    }
    InterActionManager::GetInstance().Reset();
    // The head-up display may still show a monster of the world being left, so its target is
    // dropped as well. The panel and the dialog are optional here.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex))
            hud->ClearMonsterTarget();
    if (!g_pWorldResourceHandler->LoadScene(file.c_str(), false)) {
        CDebugLog::ShowLog(0, "LoginScene::LoadLoginWorld - %s did not load", file.c_str());
        return false;
    }
    SetFlags(kFlagWorldLoaded);
    PlaceCameraAtMarker();
    if (g_spMainCamera) g_spMainCamera->m_bPaused = false;
    g_pWorldResourceHandler->SetWorldType(2);
    if (g_pObjectMng) {
        g_pObjectMng->DestroyMyPlayer();
        g_pObjectMng->ResetForNewWorld();
    }
    // The old value has to be saved before the next line clears it, or the fact that the player
    // came from a maze is lost.
    g_bWasInMaze = g_bInMaze;
    g_bInMaze = 0;
    g_bWorldLoaded = 1;
    g_bChangingWorld = false;
    CDebugLog::ShowLog(1, "LoginScene::LoadLoginWorld - %s", file.c_str());
    return true;
}

void LoginScene::SetupLoginCamera() {
    if (!g_spMainCamera) CLogicCamera_cl::CreateMainCamera();
    // Creating the camera can leave the pointer null, so it is tested a second time before it is
    // used.
    if (!g_spMainCamera) return;
    float position[3];
    float angle[3];
    CGeneral::GetInstance().GetLobbyCamera(position, angle);
    g_spMainCamera->SetPosition(hkvVec3(position[0], position[1], position[2]));
    g_spMainCamera->SetOrientation(hkvVec3(angle[0], angle[1], angle[2]));
    g_spMainCamera->m_bPaused = true;
    // This comes after the configured position and angle so that a marker in the loaded scene
    // replaces them; without one the configured values stand.
    PlaceCameraAtMarker();
    if (VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext())
        context->SetFOV(kLoginFieldOfView, 0.0f);
    Vision::Renderer().entitySortingCriterion = kLoginSortingCriterion;
}
