// The codec rows of the bodies numbered 0 to 299 (see kCodecSplits in
// MessageBodyCodecs.h).
#include "Network/Records/MessageBodyCodecRows.h"

template void MessageBodies::AddCodecRows<0>(std::vector<MessageBodies::BodyCodec>& rows);
