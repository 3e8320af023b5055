/*
 * Holds one process-wide pointer to the installed hooks; while it is null, callers reach a static
 * built-in object instead.
 */
#include "GameObject/Player/PlayerCreationHooks.h"

namespace {
IPlayerCreationHooks g_builtIn;
IPlayerCreationHooks* g_hooks = nullptr;
}  // namespace

IPlayerCreationHooks& PlayerCreationHooks() { return g_hooks ? *g_hooks : g_builtIn; }

void SetPlayerCreationHooks(IPlayerCreationHooks* hooks) { g_hooks = hooks; }

bool ArePlayerCreationHooksInstalled() { return g_hooks != nullptr; }
