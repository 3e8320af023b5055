// Requests of the mail group (main 32).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/MailRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/PostRequests.inc"
