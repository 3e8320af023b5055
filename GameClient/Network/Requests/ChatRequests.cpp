// Requests of the chat group (main 7).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/ChatRequests.inc"
