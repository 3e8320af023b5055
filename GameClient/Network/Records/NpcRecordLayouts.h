/*
 * Lays out NPCs, monsters and move notices for the shared codec. A monster is the NPC record with
 * more fields behind it, and the lists differ only in element and count type. The stat record is
 * described before the monster that holds a list of it.
 */
#pragma once
// Wire layouts of the NPC and monster in/out records, in wire order.
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/NpcRecords.h"
#include "Network/Records/RecordCodec.h"

// Only four header members travel, 16 bytes that put hp at wire offset 20; the map id is not among
// them.
QM_RECORD(STNpcInfo,
          Field(&R::objectId),
          Inner(&R::header, Field(&STObjectInfoHeader::x), Field(&STObjectInfoHeader::y),
                Field(&STObjectInfoHeader::z), Field(&STObjectInfoHeader::direction)),
          Field(&R::hp), Field(&R::maxHp), Field(&R::waypointId), Field(&R::sectorId), Field(&R::level),
          Field(&R::tableId));
QM_RECORD(STStatValue, Field(&R::statIndex), Field(&R::statValue));
// Holds because the struct is packed to 5 bytes; with normal alignment it would take 8 and no
// longer match the wire.
QM_WIRE_IMAGE(STStatValue);
QM_RECORD(STMonsterInfo,
          Base<STNpcInfo>(), Field(&R::ownerId), Field(&R::spawnBoxId), Field(&R::actionState),
          Field(&R::monsterFlag), Field(&R::superArmor), Field(&R::maxSuperArmor), List<std::uint8_t>(&R::stats),
          Field(&R::monsterHp), Field(&R::monsterMaxHp), Field(&R::gaugeValue), List<std::uint8_t>(&R::buffs));
QM_RECORD(STObjectMoveSync,
          Field(&R::objectId), Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::direction), Field(&R::animKey),
          Field(&R::moveValue));
QM_RECORD(STNpcInList, List<std::int8_t>(&R::npcs));
QM_RECORD(STNpcInfos, List<std::int16_t>(&R::npcs));
QM_RECORD(STMonsterInList, List<std::int8_t>(&R::monsters));
QM_RECORD(STMonsterInfos, List<std::int16_t>(&R::monsters));
QM_RECORD(STObjectIdList, List<std::int8_t>(&R::objectIds));
QM_RECORD(STObjectMoveSyncList, List<std::int8_t>(&R::moves));
