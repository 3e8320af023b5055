/*
 * Builds the one instance on the first GetInstance call.
 */
#include "GameObject/VLocationSnapshotManager.h"

VLocationSnapshotManager_cl& VLocationSnapshotManager_cl::GetInstance() {
    static VLocationSnapshotManager_cl instance;
    return instance;
}
