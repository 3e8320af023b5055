// Requests of the world group (main 4).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ValueBodyLayouts.h"

#include "Network/Requests/WorldRequests.inc"
