#include "Network/NetworkServices.h"

namespace {
IContentRequestState* g_pInstalledContentRequestState = nullptr;
IDropWorld* g_pInstalledDropWorld = nullptr;
}  // namespace

namespace NetworkServices {
IContentRequestState* ContentRequestState() { return g_pInstalledContentRequestState; }
void SetContentRequestState(IContentRequestState* state) { g_pInstalledContentRequestState = state; }
IDropWorld* DropWorld() { return g_pInstalledDropWorld; }
void SetDropWorld(IDropWorld* world) { g_pInstalledDropWorld = world; }
}  // namespace NetworkServices
