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
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHALLENGEOPTION.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

float PlaySceneEngineTime();

namespace {

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The maze entry's consent box the party leader may still have up.
constexpr int kWorldEntryLeaderBox = 651;
// "The companions were sent back." (a maze entry with companions out).
constexpr std::uint32_t kCompanionsBackText = 21534;

void RemoveWorldEntryBox() {
    if (MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox()) boxes->RemoveMessageBox(kWorldEntryLeaderBox);
}

hkvVec3 PositionOf(const STObjectInfoHeader& header) { return hkvVec3(header.x, header.y, header.z); }

}  // namespace

// World entry: deferred messages are handled before anything else; then the
// shop and trade windows close and the player either reconnects to another
// game server or changes world through the loading scene; every character
// still being built is finished, the challenge of the entry is taken and a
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
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->CloseShopAndTradeDialogs();
    const STWorldEnterInfo& head = answer.head;
    const int worldId = static_cast<std::uint16_t>(head.GetWorldId());
    Socket().SetServerEnterInfo(static_cast<std::int32_t>(head.values[3]), worldId, head.GetKeyLow(),
                                head.GetKeyHigh());
    const bool maze = worldId >= kFirstMazeId;
    if (answer.mazeFlag == 1) {
        if (maze && CParty::GetInstance().IsPartyLeader()) RemoveWorldEntryBox();
        Socket().ConnectGame(head.serverAddress.c_str(), static_cast<std::uint16_t>(head.serverPort),
                             head.GetChannel(), CQMSocket::kPurposeWorldChange, 0);
    } else {
        g_byCurrentChannel = head.GetSignedChannel();
        // The next world's channels are asked for again.
        Socket().SetChannelList({});
        if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>()) minimap->SetChannelSelect(g_byCurrentChannel);
        // The hidden-quest guide waits for the next world's activation.
        CQuestMgr::GetInstance().SetGuideSuppressed(true);
        ChangeWorld(worldId, PositionOf(head.position), head.position.direction);
        CMyPlayer* player = GetMyPlayer();
        if (!maze) {
            // The local player ends its skill and lets go of what it used.
            if (player) {
                player->PrepareWarp();
                ShowZoneName();
            }
            g_bDistrictEntered = true;
        } else {
            if (player) {
                player->PrepareWarp();
                player->ClearStatus(0xFFFFFFFFu);
                player->SetStatus(CMoverEx::ST_RUN);
                player->SetMotionClass(1);
            }
            // The companions go back: a summoned one says so in the chat.
            CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
            if (helpers.GetSummonedCount() > 0)
                if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessage(kCompanionsBackText);
            helpers.ResetForWorldChange();
            SceneManager::GetInstance().ChangeScene("LoadingScene");
            if (CParty::GetInstance().IsPartyLeader()) RemoveWorldEntryBox();
        }
    }

    // Entering a world after an operation battle ends it.
    if (CBattleOperationManager& operation = CBattleOperationManager::GetInstance(); !operation.m_ScoreEntries.empty()) {
        operation.Reset();
        operation.HideHud();
    }
    // Leaving a battle zone ends the arena's battle state.
    if (CBattleArenaManager& arena = CBattleArenaManager::GetInstance(); arena.m_nMatchingStatus == 3)
        arena.ClearBattleState();
    if (g_pAsyncLoadManager) g_pAsyncLoadManager->FinishAll();
    if (CMyPlayer* player = GetMyPlayer()) {
        // The entry's challenge: a listed option whose row runs (its third
        // byte 0) starts the challenge anew.
        player->m_byChallenge = challenge;
        player->m_fChallengeTimer = 0.0f;
        player->m_bChallengeActive = false;
        for (std::uint16_t id : answer.list)
            if (const TB_CHALLENGEOPTION* option = CTableManager::FindChallengeOption(id); option && option->f2 == 0)
                player->m_bChallengeActive = true;
    }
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
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->CloseShopAndTradeDialogs();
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
