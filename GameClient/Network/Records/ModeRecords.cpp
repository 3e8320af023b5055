/*
 * Decodes an id and its counted values through the shared record codec.
 */
#include "Network/Records/ModeRecords.h"

#include "Network/Records/ModeRecordLayouts.h"

bool ReadIdValueList(XPacket& packet, STIdValueList& list) { return Wire::ReadRecord(packet, list); }
