// The play scene's world entry, game-server entry and its database
// synchronisation: the server's word on which world the player is in.
// A body that fails to read applies nothing (one log line).
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

float PlaySceneEngineTime();

namespace {

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

hkvVec3 PositionOf(const STObjectInfoHeader& header) { return hkvVec3(header.x, header.y, header.z); }

}  // namespace

// World entry: deferred messages are handled before anything else; then the
// player either reconnects to another game server or changes world through
// the loading scene; every character still being built is finished and a
// fade's pending closure is dropped (it belongs to the world being left).
void PlayScene::receive_eSUB_CMD_WORLD_ENTER_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_ENTER_RES");
    if (g_pAsyncPacketProcessManager) g_pAsyncPacketProcessManager->ProcessAllNow();
    STWorldEnterAnswer answer;
    const bool read = ReadWorldEnterInfo(packet, answer);
    const std::uint8_t challenge = packet.Read<std::uint8_t>();
    const std::uint8_t versus = packet.Read<std::uint8_t>();
    if (!read || packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_ENTER_RES : unreadable body");
        return;
    }
    g_byVersusMode = versus;
    if (answer.result != 0) return;
    // Leaving a battle zone ends the arena's battle state.
    if (CBattleArenaManager& arena = CBattleArenaManager::GetInstance(); arena.m_nMatchingStatus == 3)
        arena.ClearBattleState();
    // Entering a world after an operation battle ends it.
    if (CBattleOperationManager& operation = CBattleOperationManager::GetInstance(); !operation.m_ScoreEntries.empty()) {
        operation.Reset();
        operation.HideHud();
    }

    const STWorldEnterInfo& head = answer.head;
    const int worldId = static_cast<std::uint16_t>(head.GetWorldId());
    Socket().SetServerEnterInfo(static_cast<std::int32_t>(head.values[3]), worldId, head.GetKeyLow(),
                                head.GetKeyHigh());
    if (answer.mazeFlag == 1) {
        Socket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort),
                             head.GetChannel(), CQMSocket::kPurposeWorldChange, 0);
    } else {
        g_byCurrentChannel = head.GetSignedChannel();
        if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>()) minimap->SetChannelSelect(g_byCurrentChannel);
        // The hidden-quest guide waits for the next world's activation.
        CQuestMgr::GetInstance().SetGuideSuppressed(true);
        ChangeWorld(worldId, PositionOf(head.position), head.position.direction);
        // The local player leaves what it used (the furniture it sat on).
        if (CMyPlayer* player = GetMyPlayer()) player->ResetForWarp();
        if (worldId < kFirstMazeId) {
            if (GetMyPlayer()) ShowZoneName();
            g_bDistrictEntered = true;
        }
    }

    if (g_pAsyncLoadManager) g_pAsyncLoadManager->FinishAll();
    if (CMyPlayer* player = GetMyPlayer()) player->m_byChallenge = challenge;
    // A warp's closure must not run in the world entered next.
    m_fnFadeCallback = nullptr;
    m_bFadeCallbackPending = 0;
}

// The game-server entry answer while playing: into the same world the
// requests wait (packet lock) for the database synchronisation or 5 s; into
// another world the world changes.
void PlayScene::receive_eSUB_CMD_ENTER_GAMESERVER_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ENTER_GAMESERVER_RES - PlayScene Active = %s",
                       IsActivated() ? "TRUE" : "FALSE");
    if (!IsActivated()) return;
    STEnterGameServerResult result;
    if (!Wire::ReadRecord(packet, result)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_ENTER_GAMESERVER_RES : unreadable body");
        return;
    }
    if (result.result != 0 || result.value8 != 0) return;
    if (InGamePanel_cl* panel = GetInGamePanel())
        for (int index = 0; index < InGamePanel_cl::kUICount; ++index)
            if (QuillmarchUIBase_cl* ui = panel->GetDialog(index)) ui->OnEnterGameServer();
    const int current = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : -1;
    const int worldId = static_cast<std::uint16_t>(result.header.mapId);
    if (worldId == current) {
        Socket().SetPacketLock(true);
        StartWorldReenter(PlaySceneEngineTime());
        return;
    }
    ChangeWorld(worldId, PositionOf(result.header), result.header.direction);
}

// The database synchronisation ends the server move at once.
void PlayScene::receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC - PlayScene Active = %s",
                       IsActivated() ? "TRUE" : "FALSE");
    if (!IsActivated()) return;
    FinishServerMove();
}
