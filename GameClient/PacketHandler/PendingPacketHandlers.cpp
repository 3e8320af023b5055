// The play scene's handlers whose work is not written yet (the
// QM_RECEIVE_PENDING rows of the group lists): each logs its own name, so the
// message is seen to arrive and is otherwise dropped.
#include "GamePlugin/CDebugLog.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"

#define QM_RECEIVE_PENDING(command) \
    void PlayScene::receive_##command(XPacket& packet) { CDebugLog::ShowLog(2, "receive_" #command); }
#include "Scene/PlaySceneMessages.inc"
