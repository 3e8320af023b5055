/*
 * Decodes photo lists and single photo updates through the shared record codec.
 */
#include "Network/Records/PhotoRecords.h"

#include "Network/Records/PhotoRecordLayouts.h"

// 4 + 1 + 1 + 1 + 8, without padding.
static_assert(Wire::kWireSize<STPhotoInfo> == 15);

bool ReadPhotoList(XPacket& packet, STPhotoList& list) { return Wire::ReadRecord(packet, list); }
bool ReadPhotoUpdate(XPacket& packet, STPhotoUpdate& update) { return Wire::ReadRecord(packet, update); }
