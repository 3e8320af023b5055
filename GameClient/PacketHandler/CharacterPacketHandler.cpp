// The play scene's handlers of the character group.
#include <cstdint>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestMgr.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"

// The quick-menu switch is the login scene's handler: the play scene hands the
// message on to it, so both scenes apply the switch the same way.
void PlayScene::receive_eSUB_CMD_CHARACTER_QUICK_MENU_SWITCH(XPacket& packet) {
    if (auto* login = static_cast<LoginScene*>(SceneManager::GetInstance().GetScene("LoginScene"))) {
        login->receive_eSUB_CMD_CHARACTER_QUICK_MENU_SWITCH(packet);
    }
}

// The server's answer to a cutscene's skip request: 0 accepted, 1 skip now,
// 2 wait for the others.
void PlayScene::receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE")) return;
    const int answer = static_cast<int>(body.value);
    if (g_pCutSceneManager) g_pCutSceneManager->OnPlayCutsceneAnswer(answer);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE%d", answer);
}

// A level-up (player id, level, effect flag): so far the player takes the
// level, and the local player's quest state follows it (the level-up's
// effects and windows are not built yet).
void PlayScene::receive_eSUB_CMD_CHARACTER_LEVEL_UP(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LEVEL_UP");
    STTwoIdsAndByte body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_LEVEL_UP")) return;
    if (!g_pObjectMng) return;
    const bool own = body.first == g_pObjectMng->GetMyPlayerID();
    CPlayer* player = own ? g_pObjectMng->GetMyPlayer() : g_pObjectMng->GetPlayer(body.first);
    if (!player) return;
    player->SetLevel(static_cast<std::uint8_t>(body.second > 255 ? 255 : body.second));
    if (own) CQuestMgr::GetInstance().SetPlayerLevel(body.second);
}
