// The play scene's handlers of the character group.
#include <cstdint>

#include "Camera/CutSceneManager_cl.h"
#include "GamePlugin/CDebugLog.h"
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
