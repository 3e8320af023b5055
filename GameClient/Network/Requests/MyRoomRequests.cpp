// Requests of the personal-room group (main 38).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/SmallCodecLayouts.h"

#include "Network/Requests/MyRoomRequests.inc"
