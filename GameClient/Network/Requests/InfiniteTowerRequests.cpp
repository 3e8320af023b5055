// Requests of the infinite-tower group (main 40).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ValueBodyLayouts.h"

#include "Network/Requests/InfiniteTowerRequests.inc"
