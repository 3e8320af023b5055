// The play scene's handlers of the skill group.
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/SkillRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"

// The own skill list ends the road to the world: the scene the own
// character's data reserved follows.
void PlayScene::receive_eSUB_CMD_SKILL_LIST(XPacket& packet) {
    STSkillListInfo info;
    if (!ReadSkillListInfo(packet, info)) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_LIST");
    SceneManager::GetInstance().ChangeToReservedScene();
}
