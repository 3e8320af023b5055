#include "UI/HeadUpDisplay_cl.h"

#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UI/VUserInterfaceUpdater.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(HeadUpDisplay_cl);

namespace {
VUserInterfaceUpdater* PanelUpdater() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetUpdater() : nullptr;
}
}  // namespace

void HeadUpDisplay_cl::SetLeader(bool leader) {
    VUserInterfaceUpdater::InvokeOrQueue(PanelUpdater(), this, "HpState", "SetLeader", new VScaleformValueArg{leader});
}

void HeadUpDisplay_cl::SetCrossHairVisible(bool visible) {
    VUserInterfaceUpdater::SetVisibleOrQueue(PanelUpdater(), this, "CrossHair", visible);
}

void HeadUpDisplay_cl::SetCrossHairType(int type) {
    m_iCrossHairType = type;
    VUserInterfaceUpdater::InvokeOrQueue(PanelUpdater(), this, "CrossHair", "SetCrossHairType",
                                         new VScaleformValueArg{type});
}
