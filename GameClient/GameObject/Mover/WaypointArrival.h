#pragma once
// The waypoint route's arrival check after a movement step, shared by
// monsters and NPCs: a mover on a route that stands within 3 units of its
// current waypoint moves the route on.
class CMoverEx;

void CheckWaypointArrivalOf(CMoverEx& mover);
