/*
 * Forwards leader and crosshair changes to named values of the HUD movie and keeps a time for each
 * monster target id. The movie calls go through the in-game panel's updater, which is looked up
 * for each call; without a panel a null updater is passed on. The monster times stay in the map
 * and reach no movie here.
 */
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

void HeadUpDisplay_cl::CreateMonsterTarget(std::uint32_t id, int a, int b) {
    (void)a, (void)b;
    // emplace keeps the time of an id already in the map, while NewCreateMonterTarget overwrites
    // it.
    m_MonsterTargets.emplace(id, 0.0f);
}

void HeadUpDisplay_cl::NewCreateMonterTarget(std::uint32_t id, float seconds) { m_MonsterTargets[id] = seconds; }

float HeadUpDisplay_cl::GetMonsterTargetTime(std::uint32_t id) const {
    const auto it = m_MonsterTargets.find(id);
    return it == m_MonsterTargets.end() ? 0.0f : it->second;
}
