/*
 * Maps the room, furniture and flowerpot bodies to their wire order for the shared codec. Small
 * records are composed into larger ones: help entries sit inside a flowerpot, and flowerpots
 * inside the list, the help answer and the room index. Count types belong to the message, so the
 * same element can travel behind different counts.
 */
#pragma once
// Wire layouts of the personal-room room, furniture and flowerpot bodies, in wire order.
#include "Network/Records/MyRoomRecords.h"
#include "Network/Records/RecordCodec.h"

// The text in the middle has no fixed length, so the offsets of values and bytes after it depend
// on the room.
QM_RECORD(STMyRoomInfo,
          Field(&R::roomValue), Field(&R::values16), Field(&R::value), Field(&R::setupValue), WStr<19>(&R::setupText),
          Field(&R::values), Field(&R::bytes));
QM_RECORD(STFurniture, Field(&R::serial), Field(&R::itemId), Field(&R::placementByte), Field(&R::placementValue));
// The edit list counts in uint16 and the load answer below in int16; the entries are the same 17
// bytes.
QM_RECORD(STFurnitureEditList, List<std::uint16_t>(&R::furniture));
QM_RECORD(STFurnitureList, List<std::int16_t>(&R::furniture));
QM_RECORD(STFurnitureUser, Field(&R::userId), Field(&R::furnitureSerial), Field(&R::bytes));
// Shares its first 24 bytes with the release record, then ends in two bytes where that one has a
// 32-bit facing.
QM_RECORD(STFurnitureUse, Field(&R::userId), Field(&R::serial), Field(&R::position), Field(&R::bytes));
QM_RECORD(STFurnitureRelease, Field(&R::userId), Field(&R::serial), Field(&R::position), Field(&R::facing));
QM_RECORD(STFurnitureUserList, List<std::int8_t>(&R::users));
QM_RECORD(STPollenHelp, Field(&R::bytes), Field(&R::values), WStr<20>(&R::name));
QM_RECORD(STPollenInfo, Field(&R::values), Field(&R::times), Field(&R::state), List<std::int8_t>(&R::helps));
QM_RECORD(STPollenHelpAnswer, Field(&R::value), Field(&R::pollen));
QM_RECORD(STHarvestResult, Field(&R::kind), Field(&R::itemId), Field(&R::count));
QM_RECORD(STPollenList, List<std::int8_t>(&R::pollens));
QM_RECORD(STMyRoomIndex, Field(&R::room), List<std::int8_t>(&R::pollens));
QM_RECORD(STPollenCultivation, Field(&R::values), Field(&R::times));
QM_RECORD(STDoorStates, List<std::int8_t>(&R::states));
QM_RECORD(STByteAndText, Field(&R::value), WStr<STByteAndText::kMaxTextUnits>(&R::text));
QM_RECORD(STMyRoomSetup, Field(&R::setupValue), WStr<19>(&R::setupText));
