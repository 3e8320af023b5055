/*
 * Keeps one plain pointer per service and hands it out through getter and setter pairs; nothing
 * here owns or deletes the objects, so an installed one must outlive its use, and callers must
 * expect null before installation.
 */
#include "Network/NetworkServices.h"

namespace {
IContentRequestState* g_pInstalledContentRequestState = nullptr;
IDropWorld* g_pInstalledDropWorld = nullptr;
IDropPresentation* g_pInstalledDropPresentation = nullptr;
}  // namespace

namespace NetworkServices {
IContentRequestState* ContentRequestState() { return g_pInstalledContentRequestState; }
void SetContentRequestState(IContentRequestState* state) { g_pInstalledContentRequestState = state; }
IDropWorld* DropWorld() { return g_pInstalledDropWorld; }
void SetDropWorld(IDropWorld* world) { g_pInstalledDropWorld = world; }
IDropPresentation* DropPresentation() { return g_pInstalledDropPresentation; }
void SetDropPresentation(IDropPresentation* presentation) { g_pInstalledDropPresentation = presentation; }
}  // namespace NetworkServices
