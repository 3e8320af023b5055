// Requests of the restart group (main 52).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/SmallCodecLayouts.h"

#include "Network/Requests/RestartRequests.inc"
