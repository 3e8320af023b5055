// The codec rows of the bodies numbered 1100 to 1599 (see kCodecSplits in
// MessageBodyCodecs.h).
#include "Network/Records/MessageBodyCodecRows.h"

template void MessageBodies::AddCodecRows<3>(std::vector<MessageBodies::BodyCodec>& rows);
