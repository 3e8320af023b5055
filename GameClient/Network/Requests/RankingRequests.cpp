// Requests of the ranking group (main 44).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/RankingRecordLayouts.h"

#include "Network/Requests/RankingRequests.inc"
