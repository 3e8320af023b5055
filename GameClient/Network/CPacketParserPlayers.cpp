// The packet parser's part in building players from their records.
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"

void CPacketParser::ClearObjects() { m_pMyCharInfo->Clear(); }

CPlayer* CPacketParser::ApplyPlayerInfo(const STCharInfoEx& info, int create, bool ownPlayer) {
    if (!g_pObjectMng) return nullptr;
    IRegistryCharacterLoads* loads = GetObjectMngNeighbours().characterLoads;
    // A queued load's steps still to run use the newer record.
    if (loads && loads->RefreshQueuedRecord(info)) return g_pObjectMng->GetPlayer(info.objectId, true);
    if (CPlayer* existing = g_pObjectMng->GetPlayer(info.objectId, true)) return existing;
    const hkvVec3 position{info.header.x, info.header.y, info.header.z};
    if (create == 0) {
        g_pObjectMng->AddPendingPlayer(info);
        return nullptr;
    }
    // Other players in a district are built over several frames.
    if (!ownPlayer && loads && CObjectMng::IsDeferredLoadingPlace()) {
        return loads->Add(info);
    }
    const std::string name = TextConvert::WideToUtf8(info.base.name);
    CPlayer* player = g_pObjectMng->CreatePlayer(position, name.c_str(), info.base.charClass, info.objectId,
                                                 info.base.classVariant, info.level, info.roomId, ownPlayer);
    if (!player) return nullptr;
    player->ApplyCharInfo(info);
    // Every step of the creation at once; the own player's run also logs
    // what it wears.
    if (CMyPlayer* me = GetMyPlayer(); ownPlayer && me && me == player)
        me->ApplyCharInfoEquipment(info);
    else
        player->RunAllCreationSteps(info);
    return player;
}
