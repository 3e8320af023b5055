/*
 * Pins the packed sizes of the fixed-length movement records at build time, so a changed field
 * stops the build.
 */
#include "Network/Records/RemoteMoveRecords.h"

#include "Network/Records/RemoteMoveRecordLayouts.h"

static_assert(Wire::kWireSize<STTurnStateNotice> == 24);
static_assert(Wire::kWireSize<STTracePoint> == 8);
static_assert(Wire::kWireSize<STStopMotionNotice> == 29);
static_assert(Wire::kWireSize<STActorStateNotice> == 12);
static_assert(Wire::kWireSize<STHitSlowNotice> == 12);
static_assert(Wire::kWireSize<STUpdateDirNotice> == 13);
static_assert(Wire::kWireSize<STRideOffNotice> == 21);
// 4 + 2 + 4 bytes: the wire form has no padding after the 16-bit id.
static_assert(Wire::kWireSize<STTransportBoardNotice> == 10);
static_assert(Wire::kWireSize<STAttachNotice> == 24);
