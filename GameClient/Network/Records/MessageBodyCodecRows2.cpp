// The codec rows of the bodies numbered 600 to 1099 (see kCodecSplits in
// MessageBodyCodecs.h).
#include "Network/Records/MessageBodyCodecRows.h"

template void MessageBodies::AddCodecRows<2>(std::vector<MessageBodies::BodyCodec>& rows);
