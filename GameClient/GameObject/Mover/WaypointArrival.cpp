/*
 * Nudges a route onward with a tiny Update once its mover is near the waypoint; a current id of 0
 * is skipped.
 */
#include "GameObject/Mover/WaypointArrival.h"

#include "GameObject/Mover/CMoverEx.h"

namespace {
constexpr float kArrivalDistanceSq = 9.0f;  // closer than 3 units
}

void CheckWaypointArrivalOf(CMoverEx& mover) {
    CWaypointWalker& route = mover.GetWaypointWalker();
    if (route.GetCurrentId() == 0) return;
    if ((mover.GetPosition() - route.GetWaypointPosition()).getLengthSquared() < kArrivalDistanceSq)
        route.Update(0.001f);
}
