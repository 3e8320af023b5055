// What the registry's scene-wide switches ask of a mover: the return to the
// stand motion when a cutscene starts.
#include "GameObject/Mover/CMoverEx.h"

void CMoverEx::ResetStandMotion() {
    if (IsStatus(1)) SetMotion(MOTION_STAND, true, 1);
}
