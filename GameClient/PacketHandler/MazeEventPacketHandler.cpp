// Scripted maze events (main 17): a numbered event played by an entity's
// directing, and a script-function box made ready to fire again.
#include <cstdint>

#include "Engine/VisGame.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "GamePlugin/VEventBoxes.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

// An entity that is not loaded, or has no directing, only writes the line.
void PlayScene::receive_eSUB_CMD_MAZE_PLAY_EVENT(XPacket& packet) {
    STMazePlayEvent body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_PLAY_EVENT")) return;
    if (body.text.empty()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MAZE_PLAY_EVENT : unreadable body");
        return;
    }
    if (VisBaseEntity_cl* entity = VisGame_cl::SearchEntity(body.text.c_str()))
        if (auto* directing = static_cast<VDirectingOfEntityComponent*>(
                entity->GetComponentOfType(V_RUNTIME_CLASS(VDirectingOfEntityComponent))))
            directing->PlayEvent(static_cast<int>(body.value));
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_PLAY_EVENT %s - %d", body.text.c_str(), static_cast<int>(body.value));
}

// The box of the id, when it is a script-function box, may fire again.
void PlayScene::receive_eSUB_CMD_MAZE_RESET_LUA_FUNCTION_BOX(XPacket& packet) {
    STValueBody<std::uint32_t> box;
    if (!HandlerBody::Read(packet, box, "receive_eSUB_CMD_MAZE_RESET_LUA_FUNCTION_BOX")) return;
    const int id = box.value <= 0x7FFFFFFFu ? static_cast<int>(box.value) : -1;
    if (auto* lua = dynamic_cast<VLuaFunctionBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(id)))
        lua->m_byArmed = 1;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_RESET_LUA_FUNCTION_BOX %d", id);
}
