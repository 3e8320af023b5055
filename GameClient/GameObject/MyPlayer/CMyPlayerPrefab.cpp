// Skill prefab scenes of the local player and the revert of a refused
// skill move. The player's placement is saved on entry and given back on
// leave; the made objects live from the entry to the leave.
#include "Engine/IVTimer.h"
#include "Engine/EngineClock.h"
#include "Engine/VPrefab.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include <cstdint>
#include <string>
#include "Table/Rows/ItemRules.h"
#include "Table/CTableManager.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "Scene/EventDirectionManager.h"
#include "Scene/GameWorldManager.h"
#include "Physics/vHavokCharacterController.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_WIN_POSE.h"

bool CMyPlayer::GetSkillPrefabScene(SkillPrefabScene& out) const {
    const int skill = GetCurSkillRow();
    const TB_SKILL* row = skill > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skill)) : nullptr;
    if (!row) return false;
    out.sceneKind = row->prefabSceneKind;
    out.prefabName = TextConvert::WideToUtf8(row->prefabName);
    out.directionFile = TextConvert::WideToUtf8(row->cameraDirectionFile);
    out.directionFlag = row->cameraDirectionFlag;
    return true;
}

void CMyPlayer::EnterSkillPrefab() {
    SkillPrefabScene scene;
    if (GetSkillPrefabScene(scene)) EnterSkillPrefab(scene);
}

void CMyPlayer::LeaveSkillPrefab() {
    SkillPrefabScene scene;
    if (GetSkillPrefabScene(scene)) LeaveSkillPrefab(scene);
}

bool CMyPlayer::EnterSkillPrefab(const SkillPrefabScene& scene) {
    if (scene.sceneKind != kPrefabSceneKind) return false;
    const std::string file = "World\\" + scene.prefabName + ".vprefab";
    const VPrefab* prefab = VPrefabManager::GlobalManager().LoadPrefab(file.c_str());
    // A prefab that cannot be loaded leaves the skill to run in the world.
    if (!prefab) return false;
    m_vSkillStartPos = GetPosition();
    m_vSavedOrientation = GetOrientation();
    m_PrefabInstances.Clear();
    m_PrefabInstances.m_vInstancePos = m_vPrefabAnchor;
    m_PrefabInstances.m_vInstanceEuler = hkvVec3(0.0f, 0.0f, 0.0f);
    m_PrefabInstances.m_bOutputInstances = true;
    prefab->Instantiate(m_PrefabInstances, true);
    // The scene's meshes are drawn for the player and sorted into the zones
    // around the anchor.
    for (int i = 0; i < m_PrefabInstances.GetCount(); ++i) {
        VisStaticMeshInstance_cl* mesh = m_PrefabInstances.GetStaticMesh(i);
        if (!mesh) continue;
        for (int sub = 0; sub < mesh->GetSubmeshInstanceCount(); ++sub) mesh->GetSubmeshInstance(sub)->SetOwner(this);
        mesh->RemoveFromAllVisibilityZones();
        mesh->AssignToVisibilityZones();
    }
    GameWorldManager::GetInstance().BeginContextCamera();
    // The jump to the anchor is placed as the scene's own update.
    IVisApp_cl* app = Vision::GetApplication();
    if (app) app->SetSceneUpdateSwitch(true);
    if (vHavokCharacterController* controller = GetPhysicsControl()) controller->SetPosition(m_vPrefabAnchor);
    SetPosition(m_vPrefabAnchor);
    SetYaw(0.0f);
    if (app) app->SetSceneUpdateSwitch(false);
    Record("InGamePanelVisible", 0);
    MyPlayerWindows().ShowForSkillScene(false);
    if (scene.directionFile != "0") {
        Record("StartDirection", scene.directionFlag);
        EventDirectionManager::GetInstance().StartDirection(scene.directionFile.c_str(), GetPosition(), 0.0f, GetYaw(),
                                                            scene.directionFlag, 0);
    }
    m_bSkillPrefabActive = true;
    return true;
}

void CMyPlayer::LeaveSkillPrefab(const SkillPrefabScene& scene) {
    if (scene.sceneKind != kPrefabSceneKind) return;
    m_PrefabInstances.Clear();
    RestoreSavedPlacement();
    GameWorldManager::GetInstance().EndContextCamera();
    Record("InGamePanelVisible", 1);
    MyPlayerWindows().ShowForSkillScene(true);
    // The scene's camera direction ends with it: the follow camera again.
    MyPlayerWorld().ResetToFollowCamera();
    m_bSkillPrefabActive = false;
}

void CMyPlayer::RestoreSavedPlacement() {
    if (vHavokCharacterController* controller = GetPhysicsControl()) controller->SetPosition(m_vSkillStartPos);
    SetPosition(m_vSkillStartPos);
    SetYaw(m_vSavedOrientation.x);
}

void CMyPlayer::RevertSkillMove() {
    ReturnToDefaultMotion();
    ResetMotionDelta();
    RestoreSavedPlacement();
    m_fLastRevertTime = EngineClock::Now();
}
