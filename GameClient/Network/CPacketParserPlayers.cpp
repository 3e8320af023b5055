// The packet parser's part in building players from their records.
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/CObjectMng.h"
#include "GameObject/CPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"

void CPacketParser::ClearObjects() { m_pMyCharInfo->Clear(); }

CPlayer* CPacketParser::ApplyPlayerInfo(const STCharInfoEx& info, int create, bool ownPlayer) {
    if (!g_pObjectMng) return nullptr;
    if (CPlayer* existing = g_pObjectMng->GetPlayer(info.objectId, true)) return existing;
    const hkvVec3 position{info.header.x, info.header.y, info.header.z};
    if (create == 0) {
        g_pObjectMng->AddPendingPlayer(info.objectId).position = position;
        return nullptr;
    }
    const std::string name = TextConvert::WideToUtf8(info.base.name);
    CPlayer* player = g_pObjectMng->CreatePlayer(position, name.c_str(), info.base.charClass, info.objectId,
                                                 info.base.classVariant, info.level, info.roomId, ownPlayer);
    if (player) player->ApplyCharInfo(info);
    return player;
}
