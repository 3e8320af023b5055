// The play scene's handlers of the character group.
#include "Network/XPacket.h"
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
