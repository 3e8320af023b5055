// Requests of the dungeon-mode group (main 51).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"

#include "Network/Requests/ModeRequests.inc"
