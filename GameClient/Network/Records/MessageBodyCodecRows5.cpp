// The codec rows of the bodies numbered 2400 to 2799 (see kCodecSplits in
// MessageBodyCodecs.h).
#include "Network/Records/MessageBodyCodecRows.h"

template void MessageBodies::AddCodecRows<5>(std::vector<MessageBodies::BodyCodec>& rows);
