// Requests of the feralogue group (main 33).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/SmallCodecLayouts.h"

#include "Network/Requests/FeralogueRequests.inc"
