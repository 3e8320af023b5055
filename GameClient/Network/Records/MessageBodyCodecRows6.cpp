// The codec rows of the bodies numbered 2800 and up (see kCodecSplits in
// MessageBodyCodecs.h).
#include "Network/Records/MessageBodyCodecRows.h"

template void MessageBodies::AddCodecRows<6>(std::vector<MessageBodies::BodyCodec>& rows);
