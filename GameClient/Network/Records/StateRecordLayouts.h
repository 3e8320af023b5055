/*
 * Ties the shared small records and the character state records to the field lists their codecs
 * walk. Larger records embed smaller ones, so an inner change also alters the outer message. Count
 * widths differ: the maze share states use an int16, while the other lists here use one signed
 * byte.
 */
#pragma once
// Wire layouts of the shared fixed-field and character state records, in wire order.
#include "Network/Records/ModeRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/StateRecords.h"

// An array field stands for all its elements in index order, here three words or 12 bytes.
QM_RECORD(STThreeU32, Field(&R::values));
QM_RECORD(STFourU32, Field(&R::values));
QM_RECORD(STByteU32, Field(&R::kind), Field(&R::value));
QM_RECORD(STU32U64, Field(&R::first), Field(&R::second));
QM_RECORD(STU32TwoU16, Field(&R::first), Field(&R::second), Field(&R::third));
QM_RECORD(STServerOptionFlags, Field(&R::flags));
QM_RECORD(STMazeShareState,
          Field(&R::stateValueA), Field(&R::stateType), Field(&R::stateKey), Field(&R::stateValueB),
          Field(&R::stateValueC), Field(&R::stateByte));
QM_RECORD(STMazeShareStateList, List<std::int16_t>(&R::states));
QM_RECORD(STDistrictShareState, Field(&R::districtKey), Field(&R::districtValue), Field(&R::districtByte));
QM_RECORD(STDistrictShareStateList, List<std::int8_t>(&R::districts));
QM_RECORD(STSharePointValues, Field(&R::values), Field(&R::valuesByte));
// Nine bytes of its own come first, then the nested values with 5 * 4 + 1 = 21, so 30 in all.
QM_RECORD(STSharePointUpdate, Field(&R::pointId), Field(&R::pointValue), Field(&R::pointByte), Field(&R::values));
// The last two fields follow a list of variable length, so they can be located only once the
// entries have been read.
QM_RECORD(STMazeClearInfo, List<std::int8_t>(&R::entries), Field(&R::clearValue), Field(&R::clearByte));
QM_RECORD(STMazeInteraction,
          Field(&R::interactionKind), Field(&R::interactionState), Field(&R::interactionId),
          Field(&R::interactionValue));
QM_RECORD(STMazeInteractionList, List<std::int8_t>(&R::interactions));
// The state is part of the body whatever the status is, so a refusal carries it as well.
QM_RECORD(STMazeInteractionRun, Field(&R::status), Field(&R::state));
// Many neighbouring fields share a type, so swapping two of them would still compile and keep the
// size while filling the wrong members.
QM_RECORD(STPvpMatchEntry,
          Field(&R::matchValueA), Field(&R::matchValueB), Field(&R::matchValue16), Field(&R::matchByteA),
          Field(&R::matchByteB), Field(&R::matchByteC), Field(&R::matchValueC), WStr<20>(&R::matchName),
          Field(&R::matchValueD), Field(&R::matchValueE), Field(&R::matchByteD), Field(&R::matchValueF),
          Field(&R::matchValueG), Field(&R::matchValue64), Field(&R::matchValueH), Field(&R::matchValueI),
          Field(&R::matchValueJ));
