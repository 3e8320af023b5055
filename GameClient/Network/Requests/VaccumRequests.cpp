// Requests of the vacuum-object group (main 37).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/SmallCodecLayouts.h"

#include "Network/Requests/VaccumRequests.inc"
