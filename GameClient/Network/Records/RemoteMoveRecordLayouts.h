/*
 * Ties the members of each movement record to the codec by member pointer, so a single list per
 * record sets its byte order and field widths. Reordering or retyping an entry changes the
 * protocol itself.
 */
#pragma once
// Wire layouts of the relayed movement bodies, in wire order.
#include "Network/Records/RecordCodec.h"
#include "Network/Records/RemoteMoveRecords.h"

QM_RECORD(STTurnStateNotice, Field(&R::objectId), Field(&R::position), Field(&R::yaw), Field(&R::state));

QM_RECORD(STTracePoint, Field(&R::pointId), Field(&R::value));

// The points come last behind a one-byte count, so the values before them keep fixed offsets; 3
// points add 24 bytes.
QM_RECORD(STTraceInfoNotice,
          Field(&R::objectId), Field(&R::traceValues), Field(&R::traceFlags), Field(&R::fieldValues),
          Field(&R::word), List<std::uint8_t>(&R::points));

QM_RECORD(STStopMotionNotice,
          Field(&R::objectId), Field(&R::position), Field(&R::yaw), Field(&R::animKey), Field(&R::stopByte),
          Field(&R::moveValue));

QM_RECORD(STActorStateNotice, Field(&R::objectId), Field(&R::kind), Field(&R::value));

QM_RECORD(STHitSlowNotice, Field(&R::objectId), Field(&R::count), Field(&R::rate));

QM_RECORD(STUpdateDirNotice, Field(&R::objectId), Field(&R::yaw), Field(&R::pitch), Field(&R::turn));

QM_RECORD(STRideOffNotice, Field(&R::objectId), Field(&R::position), Field(&R::yaw), Field(&R::place));

QM_RECORD(STTransportBoardNotice, Field(&R::objectId), Field(&R::transportId), Field(&R::value));

// The carrier's id goes first here, while the other notices start with objectId.
QM_RECORD(STAttachNotice,
          Field(&R::carrierId), Field(&R::objectId), Field(&R::offset), Field(&R::value));
