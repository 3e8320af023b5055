/*
 * Binds the control options to one key table that drives construction, reset, load, save, compare,
 * copy and display. A method hands this object and Keys() to an OptionTable helper, so a new
 * option needs a field and a row in kKeys, not new code per method.
 */
#include "Manager/CControlOption.h"

#include "Manager/COptionManager.h"

using namespace OptionTable;
using ControlOpt = CControlOption;

// field, ini key, text read when missing, reset, construction; indexes.
const Key<ControlOpt> ControlOpt::kKeys[7] = {
    Int(&ControlOpt::cameraMode, "Camera Mode", nullptr, 1, 1).Server(1),
    Flag(&ControlOpt::evadeFromMoveKey, "EvadeFromMoveKey", "1", 1, 0).DisplayInverted(2).Server(2),
    Flag(&ControlOpt::cameraLookAtToAttack, "CameraLookAtToAttack", "1", 1, 0).DisplayInverted(3).Server(3),
    Flag(&ControlOpt::evadeAfterDash, "EvadeAfterDash", "1", 1, 0).DisplayInverted(1),
    Int(&ControlOpt::useGamePad, "UseGamePad", "1", 1, 1).Display(0),
    Int(&ControlOpt::useCameraInversion, "UseCameraInversion", "1", 1, 1).Display(4),
    Int(&ControlOpt::useSuboAttackAssist, "UseSuboAttackAssist", "0", 0, 0).Display(5),
};

CControlOption::CControlOption() { Construct(*this, Keys()); }

void CControlOption::Reset() { OptionTable::Reset(*this, Keys()); }

// Migrate comes second because it works on the fields that the load has just filled. Reading uses
// the file passed in, while Save takes its path from COptionManager.
bool CControlOption::Load(int version, const char* file) {
    OptionTable::Load(*this, Keys(), kSection, file);
    Migrate(*this, Keys(), eOptionGroup_Control, version);
    return false;
}

void CControlOption::Save() {
    OptionTable::Save(*this, Keys(), kSection, COptionManager::GetCommonOptionPath().c_str());
}

// A null pointer or another option class makes the cast null and gives false, so false does not
// prove that the two are equal.
bool CControlOption::IsChanged(const COptionBase* other) const {
    const auto* o = dynamic_cast<const CControlOption*>(other);
    return o && Differs(*this, *o, Keys());
}

void CControlOption::CopyFrom(const CControlOption& other) { Copy(*this, other, Keys()); }

int CControlOption::GetDisplayValue(int index) const { return DisplayValue(*this, Keys(), index); }
