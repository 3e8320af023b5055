/*
 * Binds each movement struct to the run of members it has on the wire, so that one declaration
 * serves both encoding and decoding. The order of the entries is the byte order, so reordering
 * them changes the message. The position report is laid out ahead of the move stop, which builds
 * on it.
 */
#pragma once
// Wire layouts of the movement records, in wire order.
#include "Network/Records/MovementRecords.h"
#include "Network/Records/RecordCodec.h"

// moveKind ends at byte 37, but pitch then sits at wire offset 37 and memory offset 40, so a
// single copy of the struct would carry three padding bytes.
QM_RECORD(STMoveInfo,
          QM_FIELD(objectId), QM_FIELD(entrySession), QM_FIELD(position), QM_FIELD(yaw),
          QM_FIELD(destination), QM_FIELD(moveKind), QM_FIELD(pitch), QM_FIELD(moveSpeed),
          QM_FIELD(firstFlag), QM_FIELD(secondFlag));
// Copied in two blocks: objectId to moveKind (37 bytes), pitch to secondFlag
// (10 bytes, behind the padding that aligns pitch).
static_assert(Wire::Elem<STMoveInfo>::kBlocks == 2);

QM_RECORD(STPositionSyncInfo,
          Field(&R::objectId), Field(&R::entrySession), Field(&R::position), Field(&R::yaw), Field(&R::pitch));

// The inherited report fills offsets 0 to 31 and stopKind follows at 32, so a change to the base
// layout changes this message too.
QM_RECORD(STMoveStopInfo, Base<STPositionSyncInfo>(), Field(&R::stopKind));

QM_RECORD(STMoveIgnoreMotionDeltaInfo,
          Field(&R::objectId), Field(&R::position), Field(&R::yaw), Field(&R::pitch), Field(&R::reserved));

QM_RECORD(STMoveRotationInfo, Field(&R::objectId), Field(&R::yaw));

QM_RECORD(STJumpInfo,
          Field(&R::objectId), Field(&R::entrySession), Field(&R::position), Field(&R::yaw), Field(&R::landing),
          Field(&R::jumpFlags));

QM_RECORD(STStanceInfo,
          Field(&R::objectId), Field(&R::position), Field(&R::yaw), Field(&R::stance), Field(&R::motionPlayed));

QM_RECORD(STMotionSyncInfo, Field(&R::objectId), Field(&R::motion), Field(&R::secondValue));

QM_RECORD(STTransportTakeInfo,
          Field(&R::objectId), Field(&R::routeIndex), Field(&R::transportNpcId), Field(&R::value));

QM_RECORD(STLoopMotionInfo, Field(&R::objectId), Field(&R::position), Field(&R::yaw), Field(&R::loopValues));

QM_RECORD(STPositionInfo, Field(&R::objectId), Field(&R::position));

QM_RECORD(STGroundStateInfo, Field(&R::objectId), Field(&R::onGround), Field(&R::groundHeight));
