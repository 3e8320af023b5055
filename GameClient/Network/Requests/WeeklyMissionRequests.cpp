// Requests of the weekly-mission group (main 50).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/WeeklyMissionRequests.inc"
