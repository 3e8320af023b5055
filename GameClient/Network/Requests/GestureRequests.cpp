// Requests of the gesture group (main 35).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"

#include "Network/Requests/GestureRequests.inc"
