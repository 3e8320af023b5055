// The codec rows of the bodies numbered 300 to 599 (see kCodecSplits in
// MessageBodyCodecs.h).
#include "Network/Records/MessageBodyCodecRows.h"

template void MessageBodies::AddCodecRows<1>(std::vector<MessageBodies::BodyCodec>& rows);
