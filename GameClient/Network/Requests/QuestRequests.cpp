// Requests of the quest group (main 21).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/Requests/RequestValues.h"

#include "Network/Requests/QuestRequests.inc"
