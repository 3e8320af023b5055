// The codec rows of the bodies numbered 1600 to 2399 (see kCodecSplits in
// MessageBodyCodecs.h).
#include "Network/Records/MessageBodyCodecRows.h"

template void MessageBodies::AddCodecRows<4>(std::vector<MessageBodies::BodyCodec>& rows);
