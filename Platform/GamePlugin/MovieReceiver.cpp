/*
 * Keeps one manager pointer per receiver type without owning it; a type outside 0 to 63 is ignored
 * on set and reads back as null.
 */
#include "GamePlugin/MovieReceiver.h"

namespace {
IVMovieReceiverManager_cl* g_managers[IVMovieReceiverManager_cl::kTypeCount] = {};
}

void IVMovieReceiverManager_cl::SetInstance(int type, IVMovieReceiverManager_cl* manager) {
    if (type >= 0 && type < kTypeCount) g_managers[type] = manager;
}

IVMovieReceiverManager_cl* IVMovieReceiverManager_cl::GetInstance(int type) {
    return type >= 0 && type < kTypeCount ? g_managers[type] : nullptr;
}
