// Requests of the daily-mission group (main 36).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/DailyMissionRequests.inc"
