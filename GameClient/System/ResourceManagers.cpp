#include "System/ResourceManagers.h"

void RegisterGameResourceManagers() {}
void UnregisterGameResourceManagers() {}
