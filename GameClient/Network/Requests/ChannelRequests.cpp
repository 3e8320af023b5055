// Requests of the channel group (main 241).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ValueBodyLayouts.h"

#include "Network/Requests/ChannelRequests.inc"
