#pragma once
// Small encoders that content requests of several groups share.
#include "Network/Records/SmallCodecs.h"

class XPacket;

// uint32, uint32, uint8.
bool WritePacketTwoU32AndU8(XPacket& packet, const STTwoIdsAndByte& values);
