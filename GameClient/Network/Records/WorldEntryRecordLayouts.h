#pragma once
// Wire layouts of the server list, world entry and channel bodies, in wire order.
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/WorldEntryRecords.h"

QM_RECORD(STWorldEnterInfo,
          Field(&R::values), Field(&R::enterKey), Field(&R::value), NStr<512>(&R::serverAddress),
          Field(&R::serverPort), Field(&R::position), Field(&R::value8));
QM_RECORD(STWorldEnterAnswer,
          Field(&R::head), Field(&R::mazeFlag), Field(&R::value8b), Field(&R::result), Field(&R::value8c),
          Field(&R::value32), List<std::int8_t>(&R::list));
QM_RECORD(STBattleZoneEnterInfo,
          Field(&R::head), Field(&R::value16), Field(&R::value8), Field(&R::value32), Field(&R::secondPosition),
          Field(&R::value64), Field(&R::secondValue32), Field(&R::thirdValue32), List<std::int8_t>(&R::pairs),
          List<std::int8_t>(&R::values));
QM_RECORD(STServerInfo,
          Field(&R::serverId), Field(&R::serverPort), NStr<20>(&R::serverName), NStr<512>(&R::serverAddress),
          Field(&R::loadLevel), Field(&R::value));
QM_RECORD(STServerListEntry, Field(&R::server), Field(&R::flag));
QM_RECORD(STServerList, Field(&R::value), List<std::int8_t>(&R::servers));
QM_RECORD(STEnterServerNotice, NStr<20>(&R::serverName), Field(&R::value));
QM_RECORD(STEnterServerResult, Field(&R::result), Field(&R::accountKey), Field(&R::backgrounds));
QM_RECORD(STGameServerEnter,
          Field(&R::accountNumber), Field(&R::characterId), Field(&R::entrySession), Field(&R::prologueEntry),
          Field(&R::loginSession));
QM_RECORD(STEnterGameServerResult,
          Field(&R::result), Field(&R::value8), Field(&R::header), Field(&R::secondValue8), Field(&R::value32));
QM_RECORD(STCharacterInfoAnswer,
          Field(&R::character), Field(&R::playerState), Field(&R::worldType), Field(&R::serverFlag));
QM_RECORD(STWorldEnterRequest,
          Field(&R::value1), Field(&R::value2), Field(&R::byte1), Field(&R::value3), Field(&R::value16a),
          Field(&R::value16b), Field(&R::value4), Field(&R::value5), Field(&R::value64), Field(&R::position),
          Field(&R::byte2), Field(&R::values), List<std::int8_t>(&R::list));
QM_RECORD(STDistrictTransportRequest, Field(&R::request), Field(&R::first), Field(&R::second), Field(&R::third));
QM_RECORD(STWarpResult, Field(&R::result), Field(&R::values));
QM_RECORD(STChannelEntry, Field(&R::channel), Field(&R::state));
QM_RECORD(STChannelInfo, Field(&R::value), List<std::int8_t>(&R::channels));
QM_RECORD(STGobackLobbyInfo,
          Field(&R::result), Field(&R::value), NStr<512>(&R::serverAddress), Field(&R::serverPort),
          Field(&R::resultByte), Field(&R::validByte));
