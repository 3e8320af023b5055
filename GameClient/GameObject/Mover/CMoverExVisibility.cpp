// What the registry's visibility budget and scene-wide switches ask of a
// mover: the effect states dropped when it is hidden, and the return to the
// stand motion when a cutscene starts.
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/AppearanceJournal.h"

void CMoverEx::ResetEffectStates() {
    ClearDamageEffect();
    ClearMouseOverEffect();
    AppearanceJournal::Add("ResetEffectStates %u", GetID());
}

void CMoverEx::ResetStandMotion() {
    if (IsStatus(1)) SetMotion(MOTION_STAND, true, 1);
}
