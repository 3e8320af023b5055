// Requests of the drop group (main 20).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Requests/RequestValues.h"

#include "Network/Requests/DropRequests.inc"
