// Requests of the market group (main 43).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestValues.h"

#include "Network/Requests/ExchangeRequests.inc"
